#pragma once

// Two programs on one row: the other program holds the row in an open
// transaction and commits at this program's first wait for it.

#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"

#include <QDeadlineTimer>
#include <QString>
#include <QThread>

#include <atomic>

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

// The other program commits at this program's first wait for its row,
// however that wait comes: through the lock-wait hook (the embedded engine's
// busy database, a row refused at once) or, with `watch` (a third connection,
// the server's case), inside the server, as the sessions show it. It commits
// once, and after thirty seconds or once `action` returns all the same.
// Returns whether `action` was seen waiting.
template <class Other>
bool OtherCommitsAtFirstWait(Other& other, qv::data::DriverConnection* watch, const std::function<void()>& action)
{
    std::atomic<bool> committed = false, done = false, waited = false;
    const auto commitOnce = [&] {
        if (!committed.exchange(true))
            other->commit();
    };
    int hooked = 0;
    const auto previous = qv::data::SetLockWaitHook([&](int, const QString&) {
        waited = true;
        if (committed)
            QThread::msleep(5);   // the watcher's commit under way
        commitOnce();
        return ++hooked < 200;
    });
    std::thread watcher;
    if (watch) {
        const auto one = [](qv::data::DriverConnection& c, const QString& sql) -> std::int64_t {
            auto st = c.prepare(sql);
            std::int64_t v = -1;
            if (st && st->execute({}) == 0)
                st->integer(0, &v);
            return v;
        };
        const std::int64_t holder = one(*other, QStringLiteral("SELECT pg_backend_pid()"));
        watcher = std::thread([&, holder, one] {
            const QString blocked = QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE %1 = "
                                                   "ANY(pg_blocking_pids(pid))")
                                        .arg(holder);
            for (const QDeadlineTimer deadline(30000); !done && !committed && !deadline.hasExpired();) {
                const bool blocking = one(*watch, blocked) > 0;
                watch->rollback();
                if (blocking) {
                    waited = true;
                    commitOnce();
                } else {
                    QThread::msleep(5);
                }
            }
        });
    }
    action();
    done = true;
    if (watcher.joinable())
        watcher.join();
    qv::data::SetLockWaitHook(previous);
    commitOnce();
    return waited;
}

} // namespace zeptest
