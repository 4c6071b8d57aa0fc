#pragma once
// Set-up of the screen tests that run on a database: the frame, the messages
// recorded and answered, a database per engine with the demo rows (SQLite
// fresh per test; PostgreSQL one database per test program, its catalog
// tables reset per test), the data layer configured on it, and a second
// connection that plays another user.

#include "db/Schema.h"
#include "runtime/core/Message.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/ui/MainForm.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace screentest {

using qv::data::Engine;

inline const char* EngineName(const testing::TestParamInfo<Engine>& i)
{
    return i.param == Engine::Sqlite ? "Sqlite" : "Postgres";
}

class ScreenDbTest : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Another user's connection on the same database.
    std::unique_ptr<qv::data::DriverConnection> Other();
    // Runs statements on a fresh connection and commits them.
    void Exec(const QStringList& sql);
    // One value through a fresh connection ("" for NULL or no row).
    QString Peek(const QString& sql);
    // Number of messages whose text contains the fragment.
    int Shown(const QString& fragment) const;
    // Lets queued events run (focus changes, deferred deletes).
    static void Pump();

    qv::data::DataSettings settings;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<qv::MainForm> frame;
    QStringList messages;
    bool answerYes = true;
    std::unique_ptr<qv::ScopedMessageHandler> handler;
};

} // namespace screentest

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
