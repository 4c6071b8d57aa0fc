/*
 * Turns a comma-separated setting into a list of accounts and tests whether an account is in it,
 * under the chosen match rule.
 */
#include "runtime/ui/AccountList.h"

#include "runtime/core/IniFile.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/ui/QV_DISP_MOD.h"

namespace qv {

AccountList::AccountList(const QString& section, const QString& key, AccountMatch match) : match_(match)
{
    // With no ini file set, the list stays empty and Contains answers false.
    if (!QV_DISP_MOD::IniFile.isEmpty())
        *this = FromText(QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, section, key), match);
}

AccountList::AccountList(const IniFile& ini, const QString& section, const QString& key, AccountMatch match)
    : AccountList(FromText(ini.Value(section, key), match))
{
}

// Blank parts are dropped: "430, ,572" gives "430" and "572".
AccountList AccountList::FromText(const QString& text, AccountMatch match)
{
    AccountList list;
    list.match_ = match;
    for (const QString& part : text.split(u','))
        if (const QString account = part.trimmed(); !account.isEmpty())
            list.accounts_ << account;
    return list;
}

bool AccountList::Contains(const QString& account) const
{
    // Entries were trimmed at both ends, so outside Trimmed an account with a leading blank, "
    // 430", does not match "430".
    const QString cut = match_ == AccountMatch::Trimmed ? account.trimmed() : qv::RTrim(account);
    if (cut.isEmpty()) return false;
    if (match_ != AccountMatch::TrailingBlanksCapitals) return accounts_.contains(cut);
    const QString capitals = cut.toUpper();
    for (const QString& a : accounts_)
        if (a.toUpper() == capitals) return true;
    return false;
}

} // namespace qv
