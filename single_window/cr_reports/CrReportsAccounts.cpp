/*
 * Derives an account's report user type: home branches 20 and 21 give 4 without consulting the
 * list, otherwise a listed account gives 3 and others 0.
 */
#include "single_window/cr_reports/CrReportsAccounts.h"


using namespace Qt::StringLiterals;

namespace single_window::cr_reports {

qv::AccountList CrReportsType3Users()
{
    return {u"UPELDORIX"_s, u"CrReportsType3Users"_s, qv::AccountMatch::Trimmed};
}

short CrReportsUserType(const QString& account, short homeBranch)
{
    if (homeBranch == 20 || homeBranch == 21)
        return 4;
    return CrReportsType3Users().Contains(account) ? 3 : 0;
}

} // namespace single_window::cr_reports
