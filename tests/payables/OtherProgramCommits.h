#pragma once

// Two programs on one row: the other program holds the row in an open
// transaction and commits at this program's first wait for it.

#include "runtime/data/DataLayer.h"

#include <QString>

#include <functional>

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

} // namespace zeptest
