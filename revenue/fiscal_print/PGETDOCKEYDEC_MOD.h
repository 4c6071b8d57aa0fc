#pragma once
// The clear document key of a stored llaveaut; empty when it does not
// decipher under the master key (another master key, a damaged text).

#include <QString>

namespace PGETDOCKEYDEC_MOD {
void Execute(const QString& encipheredKey, QString& key);
}
