#pragma once
// Whether an issued document (ZEP.FACT) of a branch and unit, by series and
// folio compared without blanks at either end, is cancelled: cancelled 1
// when its cancellation mark is "X", 0 otherwise. Several documents with that
// series and folio (other warehouses or types): the last in branch and unit
// order decides. No document leaves cancelled as passed.

#include <QString>

namespace PCANCELAFACTX_MOD {
void Execute(short& branch, short& unit, QString& series, QString& folio, short& cancelled);
}
