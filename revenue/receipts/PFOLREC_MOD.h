#pragma once
// The number proposed for a new receipt of a unit's receipt series: the
// greatest receipt number of the series (document type 2 of the branch and
// unit, whatever its warehouse, client type or state) plus one, and the same
// as eight digits with leading zeros (124 gives "00000124"). It reserves
// nothing: the receipt takes its definitive number when it is written (see
// TFACT). A series that has used 99999999 gives 100000000, which no receipt
// can take.

#include <QString>

namespace PFOLREC_MOD {

void Execute(short branch, short unit, QString& numberText, const QString& series, int& number);

} // namespace PFOLREC_MOD
