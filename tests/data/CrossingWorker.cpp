// One of two programs whose units of work cross (tests/support/Worker.h):
// once told to go, it runs its steps in one unit of work, as a program's
// writer does, and gives what came of it: "done", or "refused" and what the
// clerk would be told (the refusal's cause in the clerk's words). Its
// operation's start is the moment its last statement began, where the
// units meet.
//
//   crossing_worker CONNINFO STEP...
//     sql:STATEMENT   a write of the unit (waits for a row another program holds)
//     post:NAME       tells the other program NAME (a row of ZEP.ZZ_GATE, committed apart)
//     await:NAME      waits until the other program has told NAME
//     blocked         waits until another session waits for a row this one holds

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/data/Status.h"
#include "tests/support/Worker.h"

#include <QCoreApplication>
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

// Polls `sql` on the gate until it gives a positive count (30 seconds at most).
bool Until(qv::data::DriverConnection& gate, const QString& sql)
{
    for (const QDeadlineTimer deadline(30000); !deadline.hasExpired(); QThread::msleep(10))
        if (One(gate, sql) > 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    qv::data::DataSettings settings;
    settings.engine = qv::data::Engine::Postgres;
    settings.connInfo = args[1];
    qv::data::ConfigureDatastores({QStringLiteral("Default")}, settings);
    qv::data::DbError error;
    const std::unique_ptr<qv::data::DriverConnection> gate = qv::data::OpenPostgres(settings.connInfo, {}, {}, {}, error);
    if (!gate) {
        std::fprintf(stderr, "gate: %s\n", error.message.toLocal8Bit().constData());
        return 3;
    }
    const zepworker::Connected program;
    qv::data::Cursor& pid = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("TX0001"), QStringLiteral("WORKER"),
                                            QStringLiteral("SELECT pg_backend_pid() FROM DUAL"));
    if (pid.FetchFirst() != 0)
        return 4;
    const int own = pid.GetLong(1);
    pid.SetClosable();
    qint64 start = zepworker::Now();
    QStringList gave{QStringLiteral("done")};
    {
        qv::data::UnitOfWork work;
        int st = 0;
        for (int k = 2; k < args.size() && st == 0; ++k) {
            const QString step = args[k];
            const QString what = step.section(u':', 1);
            if (step.startsWith(u"sql:")) {
                start = zepworker::Now();
                qv::data::Cursor& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("TX1%1").arg(k),
                                                      QStringLiteral("WORKER"), what);
                c.SetLockRetry(true);
                st = c.Execute();
            } else if (step.startsWith(u"post:")) {
                if (gate->exec(QStringLiteral("INSERT INTO ZEP.ZZ_GATE (NAME) VALUES ('%1')").arg(what)) != 0 ||
                    gate->commit() != 0)
                    return 5;
            } else if (step.startsWith(u"await:")) {
                if (!Until(*gate, QStringLiteral("SELECT COUNT(*) FROM ZEP.ZZ_GATE WHERE NAME = '%1'").arg(what)))
                    return 6;
            } else if (step == u"blocked") {
                if (!Until(*gate, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE %1 = "
                                                 "ANY(pg_blocking_pids(pid))")
                                      .arg(own)))
                    return 7;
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
