#pragma once
// Installation settings of the provider catalog, read from the program's INI
// file (section "UPELDORIX"):
//   ProviderAccounts=ADMIN,JPEREZ   accounts that may change a provider's
//                                   identity, address and number

#include "runtime/ui/AccountList.h"

#include <QString>

namespace single_window {

struct ProviderSettings {
    qv::AccountList privilegedAccounts;   // compared without trailing blanks, any letter case
};

ProviderSettings LoadProviderSettings();
// The account, right-trimmed, is one of the privileged ones (any letter case).
[[nodiscard]] bool IsPrivilegedAccount(const QString& account);

} // namespace single_window
