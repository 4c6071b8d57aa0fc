#pragma once
// The receipt queue of the treasury (ZEP.BKTEMREC): one row per receipt
// number of an operative unit, holding the receipt's date, total, bank,
// account, and the description and budget item of the last line confirmed.
// Execute inserts the row, or rewrites it when it is there already (the flag
// tembande back to 0, the ZAVOD mark temreccegap kept). Rows are never
// deleted.
//
// The procedure commits nothing: it writes in the caller's transaction, so
// the receipt screen commits the queue row with the receipt it belongs to.

#include <QString>

namespace qv {
class Currency;
class Date;
} // namespace qv

namespace PTEMREC_MOD {

// 0 when the row was inserted, 1 when it existed and was rewritten; any other
// status (103: another program writes the row and the wait was given up)
// wrote nothing. A row another program is writing is waited for.
[[nodiscard]] int Execute(short SucCve, short UopCve, const QString& numrec, const qv::Date& fecrec, short numbanrec,
            const QString& cuentarec, const QString& conceptorec, const qv::Currency& imprec, int tempartcve);

} // namespace PTEMREC_MOD
