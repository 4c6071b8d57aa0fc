#pragma once
// The series of a document type in an operative unit (ZEP.BCUOPERATIVAS):
// invoice (1) UopSerFact, credit note (3) UopSerNoCre, charge note (4)
// UopSerNoCar, right-trimmed. A receipt (2), any other type and a unit that
// does not exist leave series as passed.

#include <QString>

namespace PNUMSERIE_MOD {
void Execute(short branch, short unit, short tipdoc, QString& series);
}
