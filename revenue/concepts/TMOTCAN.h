#pragma once
// TMOTCAN: the cancellation reasons are kept by a program of their own. This
// starts it (setting "CancelReasonsProgram" of the program's INI section,
// "KAZOPT" when not set) and returns at once; a program that cannot be
// started does nothing.

#include <QString>

namespace revenue {

class TMOTCAN {
public:
    // Starts the program detached; false when it could not be started.
    static bool Execute();
    // The program line that Execute starts.
    static QString Program();
};

} // namespace revenue
