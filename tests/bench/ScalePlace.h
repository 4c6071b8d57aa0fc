#pragma once
// The scale benchmark's small database for the suite's cases: a place of its
// own on each engine (a folder, or a database of the test's server dropped
// afterwards) and the options of the database a hundred times smaller.

#include "bench/scale/BenchScale.h"
#include "bench/scale/ScaleData.h"

#include "tests/support/TestDb.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace scaletest {

using qv::data::Engine;

// The benchmark's program, which the cases start for a fresh process and for
// another program's commit.
inline QString BenchProgram() { return QStringLiteral(ZEP_BENCH_SCALE_PROGRAM); }

// The test's place for the benchmark on one engine: a folder of its own, or
// a database of its own on the test's server (dropped afterwards).
class Place {
public:
    explicit Place(Engine engine) : engine_(engine)
    {
        if (engine == Engine::Postgres) {
            server_ = QString::fromLocal8Bit(qgetenv("ZEP_PG_CONNINFO"));
            database_ = QStringLiteral("zep_bench_cases_%1").arg(QCoreApplication::applicationPid());
        }
    }
    ~Place()
    {
        if (!server_.isEmpty())
            zeptest::OnServer(server_, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database_));
    }
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

    // Empty when the server is not given.
    QString Where() const { return engine_ == Engine::Sqlite ? folder_.path() : server_; }
    const QString& Database() const { return database_; }
    // The database's own conninfo (the server's).
    QString Conninfo() const { return server_ + QStringLiteral(" dbname=") + database_; }

private:
    Engine engine_;
    QTemporaryDir folder_;
    QString server_, database_;
};

// The small database's options, for a server that serves many tests at once.
inline scale::BenchOptions SmallOptions()
{
    scale::BenchOptions options;
    options.options = scale::ScaleOptions::Divided(100);
    options.options.sessions = 2;
    options.program = BenchProgram();
    return options;
}

#define SKIP_WITHOUT_SERVER(place)                                                                                     \
    if ((place).Where().isEmpty()) {                                                                                   \
        if (qgetenv("ZEP_REQUIRE_PG") == "1")                                                                          \
            FAIL() << "ZEP_PG_CONNINFO is not set";                                                                    \
        GTEST_SKIP() << "ZEP_PG_CONNINFO is not set";                                                                  \
    }


} // namespace scaletest
