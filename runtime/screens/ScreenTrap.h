#pragma once
// The error trap around every entry point of a generated screen (buttons,
// keys, focus, grid events, menu commands): a raised error goes to the
// standard error trap, which shows it (and ends the program for the fatal
// data-layer error) instead of letting it cross the event loop.

#include "runtime/core/Error.h"
#include "runtime/core/ErrorTrap.h"

#include <utility>

namespace qv::screens {

template <class F>
bool Trapped(F&& body)
{
    try {
        std::forward<F>(body)();
        return true;
    } catch (const qv::QvError& e) {
        int code = 0;
        QV_LOCFU_MOD::ErrorTrap(code, e);
        return false;
    }
}

} // namespace qv::screens
