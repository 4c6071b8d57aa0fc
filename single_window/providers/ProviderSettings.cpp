/*
 * Builds the account list anew for each question; no settings object is kept here between calls.
 */
#include "single_window/providers/ProviderSettings.h"

#include "runtime/ui/AccountList.h"

namespace single_window {

ProviderSettings LoadProviderSettings()
{
    ProviderSettings s;
    s.privilegedAccounts = qv::AccountList(QStringLiteral("UPELDORIX"), QStringLiteral("ProviderAccounts"),
                                           qv::AccountMatch::TrailingBlanksCapitals);
    return s;
}

bool IsPrivilegedAccount(const QString& account)
{
    // The match rule was fixed when the list was built, so the account is passed on unchanged.
    return LoadProviderSettings().privilegedAccounts.Contains(account);
}

} // namespace single_window
