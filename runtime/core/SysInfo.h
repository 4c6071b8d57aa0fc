#pragma once
// Names of the user and of the machine.

#include <QString>

namespace qv_stdfu_mod {
// The logged-on user's name (LOGNAME, else USER, else the account's name),
// at most bufferLength - 1 characters, trimmed.
QString UserLogin(int bufferLength = 256);
// The computer's name, at most bufferLength - 1 characters, trimmed.
QString WorkstationName(int bufferLength = 256);
// LOGNAME, or "GUEST" when it is empty.
QString LogName();
} // namespace qv_stdfu_mod
