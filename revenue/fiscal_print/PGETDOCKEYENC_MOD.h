#pragma once
// A new document key, enciphered with the master key, ready to be stored in
// ZEP.FACT llaveaut (the clear key is not returned: decipher it with
// PGETDOCKEYDEC_MOD). Empty when the master key cannot be had.

#include <QString>

namespace PGETDOCKEYENC_MOD {
void Execute(QString& encipheredKey);
}
