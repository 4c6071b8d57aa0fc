#pragma once
// The accounts whose contra-recibo reports take the maize contra-recibos
// (type 3): the setting CrReportsType3Users of section [UPELDORIX] of the
// program's INI file, comma-separated, each account compared trimmed.

#include "runtime/ui/AccountList.h"

#include <QString>

namespace single_window::cr_reports {

qv::AccountList CrReportsType3Users();
// The user's contra-recibo type of the reports: 3 for a listed account, else
// 0; 4 for the home branches 20 and 21 whatever the account.
[[nodiscard]] short CrReportsUserType(const QString& account, short homeBranch);

} // namespace single_window::cr_reports
