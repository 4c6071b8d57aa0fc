#pragma once
// A throw-away database per engine for the data-layer tests: SQLite in a
// temporary folder (fresh per test), PostgreSQL in a database of its own per
// test program (ZEP_PG_CONNINFO; skipped when unset unless ZEP_REQUIRE_PG=1).
#include "db/Schema.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace zeptest {

using qv::data::Engine;

inline const char* EngineName(const testing::TestParamInfo<Engine>& i) {
    return i.param == Engine::Sqlite ? "Sqlite" : "Postgres";
}

// The PostgreSQL test database (created on first use, dropped at exit).
QString PgTestConnInfo(QString* why);

class DbTest : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;
    // Configures the data layer on the test database (datastores of a program,
    // or the given list) and initialises it.
    void Use(const QStringList& datastores);
    void UseProgram(const QString& program);
    // A second, independent connection: another program on the same database.
    std::unique_ptr<qv::data::DriverConnection> OtherProgram();
    // One value from the database through a fresh connection ("" for NULL / none).
    QString Peek(const QString& sql);

    qv::data::DataSettings settings;
    std::unique_ptr<QTemporaryDir> dir;
};

} // namespace zeptest
