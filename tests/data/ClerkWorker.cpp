// A clerk's program among others on the server (tests/support/Worker.h): its
// own wait window ("Registro ocupado", the frame's) stands beside each wait
// and the clerk leaves it be, as one who waits; once told to go it runs its
// steps in one unit of work, as a program's writer does, and gives what came
// of it: "done", or "refused" and what the clerk would be told. Its
// operation's start is the moment its last statement began. Its session
// names it (NAME) in the server's list of sessions; the worker's own gate,
// through which it talks with the others (opened at the first step that
// needs it), is named "gate".
//
//   clerk_worker CONNINFO NAME STEP...
//     sql:STATEMENT   a write of the unit (waits for a row another program holds)
//     post:WORD       tells the others WORD (a row of ZEP.ZZ_GATE, committed apart)
//     await:WORD      waits until another program has told WORD
//     waiting:NAME    waits until the session of program NAME waits for a lock
//     blocked         waits until another session waits for a row this one holds
//     sleep:MS        waits so many milliseconds

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/data/Status.h"
#include "runtime/ui/LockWaitIndicator.h"
#include "tests/support/Worker.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

std::int64_t One(qv::data::DriverConnection& c, const QString& sql)
{
    auto st = c.prepare(sql);
    std::int64_t v = -1;
    if (st && st->execute({}) == 0)
        st->integer(0, &v);
    st.reset();
    c.rollback();   // a fresh look each time
    return v;
}

// Polls `sql` on the gate until it gives a positive count (60 seconds at most).
bool Until(qv::data::DriverConnection& gate, const QString& sql)
{
    for (const QDeadlineTimer deadline(60000); !deadline.hasExpired(); QThread::msleep(10))
        if (One(gate, sql) > 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    qv::data::DataSettings settings;
    settings.engine = qv::data::Engine::Postgres;
    settings.connInfo = args[1];
    qv::data::ConfigureDatastores({QStringLiteral("Default")}, settings);
    // the gate, opened at the first step that needs it, named as such
    std::unique_ptr<qv::data::DriverConnection> gate;
    const auto openGate = [&] {
        if (gate)
            return true;
        QCoreApplication::setApplicationName(QStringLiteral("gate"));
        qv::data::DbError error;
        gate = qv::data::OpenPostgres(settings.connInfo, {}, {}, {}, error);
        QCoreApplication::setApplicationName(args[2]);
        if (!gate)
            std::fprintf(stderr, "gate: %s\n", error.message.toLocal8Bit().constData());
        return gate != nullptr;
    };
    QCoreApplication::setApplicationName(args[2]);
    const zepworker::Connected program;
    // the program's own wait window; the first look at each wait reported
    qv::InstallLockWaitIndicator();
    const qv::data::LockWaitHook window = qv::data::SetLockWaitHook({});
    qv::data::SetLockWaitHook([window](int attempt, const QString& object) {
        if (attempt <= 1)
            zepworker::Out() << "wait " << object << Qt::endl;
        return window(attempt, object);
    });
    qint64 start = zepworker::Now();
    QStringList gave{QStringLiteral("done")};
    {
        qv::data::UnitOfWork work;
        int st = 0;
        for (int k = 3; k < args.size() && st == 0; ++k) {
            const QString step = args[k];
            const QString what = step.section(u':', 1);
            if (step.startsWith(u"sql:")) {
                start = zepworker::Now();
                qv::data::Cursor& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("TX1%1").arg(k),
                                                                QStringLiteral("WORKER"), what);
                c.SetLockRetry(true);
                st = c.Execute();
            } else if (!step.startsWith(u"sleep:") && !openGate()) {
                return 3;
            } else if (step.startsWith(u"post:")) {
                if (gate->exec(QStringLiteral("INSERT INTO ZEP.ZZ_GATE (NAME) VALUES ('%1')").arg(what)) != 0 ||
                    gate->commit() != 0)
                    return 5;
            } else if (step.startsWith(u"await:")) {
                if (!Until(*gate, QStringLiteral("SELECT COUNT(*) FROM ZEP.ZZ_GATE WHERE NAME = '%1'").arg(what)))
                    return 6;
            } else if (step.startsWith(u"waiting:")) {
                if (!Until(*gate, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = '%1' "
                                                 "AND wait_event_type = 'Lock'")
                                      .arg(what)))
                    return 7;
            } else if (step == u"blocked") {
                qv::data::Cursor& pid = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("TX0001"),
                                                                  QStringLiteral("WORKER"),
                                                                  QStringLiteral("SELECT pg_backend_pid() FROM DUAL"));
                if (pid.FetchFirst() != 0)
                    return 4;
                const int own = pid.GetLong(1);
                pid.SetClosable();
                if (!Until(*gate, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE %1 = "
                                                 "ANY(pg_blocking_pids(pid))")
                                      .arg(own)))
                    return 7;
            } else if (step.startsWith(u"sleep:")) {
                QThread::msleep(what.toULong());
            }
        }
        if (st == 0)
            st = work.Commit();
        if (st != 0)
            gave = QStringList{QStringLiteral("refused")} << qv::data::RefusalCause(st).split(u' ');
    }
    zepworker::Operation(start, zepworker::Now(), gave);
    qvdatadc_mod::EndDataLayer();
    return 0;
}
