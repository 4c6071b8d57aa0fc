#include "single_window/providers/ProviderSettings.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/ui/QV_DISP_MOD.h"


namespace single_window {

namespace {

std::optional<ProviderSettings>& overridden()
{
    static std::optional<ProviderSettings> s;
    return s;
}

QStringList listOf(const QString& text)
{
    QStringList out;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString t = qv::Trim(part);
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

} // namespace

ProviderSettings LoadProviderSettings()
{
    if (overridden())
        return *overridden();
    ProviderSettings s;
    const QString ini = QV_DISP_MOD::IniFile;
    const QString sec = QStringLiteral("UPELDORIX");
    if (!ini.isEmpty()) {
        s.privilegedAccounts = listOf(QV_DISP_MOD::ReadIniValue(ini, sec, QStringLiteral("ProviderAccounts")));
    }
    return s;
}

void OverrideProviderSettings(std::optional<ProviderSettings> settings) { overridden() = std::move(settings); }

bool IsPrivilegedAccount(const QString& account)
{
    const QString a = qv::RTrim(account);
    return !a.isEmpty() && LoadProviderSettings().privilegedAccounts.contains(a, Qt::CaseInsensitive);
}

} // namespace single_window
