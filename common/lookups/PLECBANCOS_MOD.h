#pragma once
// The account numbers (right-trimmed) of a bank for a branch and operative
// unit, in account-sequence order. accounts[0] is the first account; the list
// grows as needed and entries beyond count keep what the caller had. Without
// accounts count is 0 and the list is left untouched.

#include <QStringList>

namespace PLECBANCOS_MOD {
void Execute(short bank, short branch, short unit, short& count, QStringList& accounts);
}
