#pragma once
// Installation settings of the provider catalog, read from the program's INI
// file (section "UPELDORIX"):
//   ProviderAccounts=ADMIN,JPEREZ   accounts that may change a provider's
//                                   identity, address and number

#include <QString>
#include <QStringList>

namespace single_window {

struct ProviderSettings {
    QStringList privilegedAccounts;
};

ProviderSettings LoadProviderSettings();
// The account, right-trimmed, is one of the privileged ones.
bool IsPrivilegedAccount(const QString& account);

} // namespace single_window
