#include "single_window/providers/ProviderSettings.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/ui/AccountList.h"

namespace single_window {

ProviderSettings LoadProviderSettings()
{
    ProviderSettings s;
    s.privilegedAccounts =
        qv::AccountList(QStringLiteral("UPELDORIX"), QStringLiteral("ProviderAccounts"), qv::AccountMatch::TrailingBlanks)
            .Accounts();
    return s;
}

bool IsPrivilegedAccount(const QString& account)
{
    const QString a = qv::RTrim(account);
    return !a.isEmpty() && LoadProviderSettings().privilegedAccounts.contains(a, Qt::CaseInsensitive);
}

} // namespace single_window
