#pragma once
// The worker side of the two-program tests (see Programs.h): a worker program
// says "ready", waits for the test's word on its input, and reports each of
// its operations, and each time it starts waiting for a lock another program
// holds, on its output:
//     ready
//     wait <object>
//     op <start ms> <end ms> <what the operation gave> ...

#include "runtime/core/Message.h"
#include "runtime/data/DataLayer.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

namespace zepworker {

inline QTextStream& Out() {
    static QTextStream out(stdout);
    return out;
}

// Reports every wait for a lock (its first attempt) and keeps waiting, for up
// to two minutes, as a user who does not give up.
inline void ReportLockWaits() {
    qv::data::SetLockWaitHook([](int attempt, const QString& object) {
        if (attempt <= 1)
            Out() << "wait " << object << Qt::endl;
        QThread::msleep(5);
        return attempt < 24000;
    });
}

// "ready", then the test's word.
inline void ReadyAndWaitForGo() {
    Out() << "ready" << Qt::endl;
    std::string word;
    std::getline(std::cin, word);
}

// The database the worker's first two arguments name: "pg" and a
// connection string, or "sqlite" and a folder of the embedded engine.
inline qv::data::DataSettings DatabaseSettings(const QStringList& args) {
    qv::data::DataSettings settings;
    if (args.value(1) == u"pg") {
        settings.engine = qv::data::Engine::Postgres;
        settings.connInfo = args.value(2);
    } else {
        settings.engine = qv::data::Engine::Sqlite;
        settings.sqlitePath = args.value(2);
    }
    return settings;
}

// The data layer of `program` on that database.
inline void Configure(const QStringList& args, const QString& program) {
    qv::data::Configure(program, DatabaseSettings(args));
}

// The worker's program at work on the data layer configured before: its
// data layer started, what it would show a user written to the error output
// and answered OK, connected, every lock wait reported; then "ready" and the
// test's word. Kept for the worker's run (the messages' handler goes with it).
class Connected {
public:
    Connected() : messages_(print)
    {
        qvcsgral_MOD::InitDataLayer();
        qvcsgral_MOD::ConnectOnce();
        ReportLockWaits();
        ReadyAndWaitForGo();
    }

private:
    static qv::MsgAnswer print(const qv::MessageRequest& r)
    {
        std::fprintf(stderr, "message: %s\n", r.text.toLocal8Bit().constData());
        return qv::MsgAnswer::Ok;
    }
    qv::ScopedMessageHandler messages_;
};

inline qint64 Now() { return QDateTime::currentMSecsSinceEpoch(); }

inline void Operation(qint64 start, qint64 end, const QStringList& gave) {
    Out() << "op " << start << ' ' << end << ' ' << gave.join(u' ') << Qt::endl;
}

} // namespace zepworker
