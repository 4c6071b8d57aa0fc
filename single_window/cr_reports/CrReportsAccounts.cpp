#include "single_window/cr_reports/CrReportsAccounts.h"

#include "runtime/ui/ProgramShell.h"
#include "runtime/ui/QV_DISP_MOD.h"

using namespace Qt::StringLiterals;

namespace single_window::cr_reports {

QStringList CrReportsType3Users()
{
    if (QV_DISP_MOD::IniFile.isEmpty())
        return {};
    return qv::SettingList(
        QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, u"UPELDORIX"_s, u"CrReportsType3Users"_s).trimmed());
}

short CrReportsUserType(const QString& account, short homeBranch)
{
    if (homeBranch == 20 || homeBranch == 21)
        return 4;
    return CrReportsType3Users().contains(account.trimmed()) ? 3 : 0;
}

} // namespace single_window::cr_reports
