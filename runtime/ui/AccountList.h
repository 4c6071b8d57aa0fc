#pragma once
// The accounts that a setting of the program's INI file names:
//
//   [UPELDORIX]
//   PaymentMarkUsers=CAPTURA, TESORERO
//
// The value is split at ","; each account is kept without the blanks around
// it, empty ones are skipped. An account is looked up in the list with the
// comparison the setting's rule names: the account trimmed, or only its
// trailing blanks dropped (leading blanks count), letter case kept in both;
// or without its trailing blanks and in capitals, as the list's accounts.
// Without an INI file (QV_DISP_MOD::IniFile empty) the list is empty.

#include <QString>
#include <QStringList>

namespace qv {

class IniFile;

enum class AccountMatch {
    Trimmed,          // the account without the blanks around it
    TrailingBlanks,   // the account without its trailing blanks
    TrailingBlanksCapitals,   // the account without its trailing blanks, any letter case
};

class AccountList {
public:
    AccountList() = default;
    // The setting `key` of `section` of the program's INI file, read now.
    AccountList(const QString& section, const QString& key, AccountMatch match);
    // The setting of an INI file already read (several settings, one reading).
    AccountList(const IniFile& ini, const QString& section, const QString& key, AccountMatch match);
    // The accounts of a setting's text.
    static AccountList FromText(const QString& text, AccountMatch match);

    // Whether the account, cut as the match says, is one of the list's.
    bool Contains(const QString& account) const;
    const QStringList& Accounts() const { return accounts_; }
    bool IsEmpty() const { return accounts_.isEmpty(); }

private:
    QStringList accounts_;
    AccountMatch match_ = AccountMatch::Trimmed;
};

} // namespace qv
