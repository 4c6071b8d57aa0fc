#pragma once
// The document number under which a supplier's CFDI is recorded: its folio
// (trimmed, in capitals) while the supplier has no document of that number
// in the branch, unit and type; else the folio behind the next free prefix:
// A_ .. Z_, then AA_ .. ZA_, AB_ .. ZB_, AC_ .. ZC_. Reads only.
// used: 1 when the folio is taken. newNumber: set when a prefixed number is
// free and fits the 20 characters of a document number; otherwise it keeps
// what it came with and the text returned says why the folio cannot be
// recorded (empty when it can).

#include <QString>

namespace PBUSCAFOLIODUPLI_MOD {

[[nodiscard]] QString Execute(short branch, short unit, const QString& rfc, const QString& folio, short type, short& used,
                QString& newNumber);

} // namespace PBUSCAFOLIODUPLI_MOD
