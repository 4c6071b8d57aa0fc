#pragma once

// Two programs on one row: the other program holds the row in an open
// transaction and commits at this program's first wait for it.

#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"

#include <QDeadlineTimer>
#include <QString>
#include <QThread>

#include <cstdint>
#include <functional>
#include <thread>

namespace zeptest {

// Runs `action` while the other program (a connection with an open
// transaction) commits at the first lock wait; gives up after 50 waits.
// The previous wait hook is back when it returns. Returns how many times
// `action` waited.
template <class Other>
int WaitsWhileOtherCommits(Other& other, const std::function<void()>& action)
{
    int waited = 0;
    const auto previous = qv::data::SetLockWaitHook([&](int, const QString&) {
        if (++waited == 1)
            other->commit();
        return waited < 50;
    });
    action();
    qv::data::SetLockWaitHook(previous);
    return waited;
}

// The same on the server, where a statement that locks a row waits inside
// the server and calls no wait hook: the other program commits once a
// session waits for a lock of its own, as `watch` (a third connection) sees;
// it gives up waiting after thirty seconds and commits all the same. Returns
// whether `action` was seen waiting.
inline bool WaitsWhileOtherCommitsOnServer(qv::data::DriverConnection& other, qv::data::DriverConnection& watch,
                                           const std::function<void()>& action)
{
    const auto one = [](qv::data::DriverConnection& c, const QString& sql) -> std::int64_t {
        auto st = c.prepare(sql);
        std::int64_t v = -1;
        if (st && st->execute({}) == 0)
            st->integer(0, &v);
        return v;
    };
    const std::int64_t holder = one(other, QStringLiteral("SELECT pg_backend_pid()"));
    bool waited = false;
    std::thread committer([&] {
        const QString blocked =
            QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE %1 = ANY(pg_blocking_pids(pid))").arg(holder);
        for (const QDeadlineTimer deadline(30000); !waited && !deadline.hasExpired();) {
            waited = one(watch, blocked) > 0;
            watch.rollback();   // a fresh look at the sessions each time
            if (!waited)
                QThread::msleep(5);
        }
        other.commit();
    });
    action();
    committer.join();
    return waited;
}

} // namespace zeptest
