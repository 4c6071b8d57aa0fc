#pragma once
// The procedures of the collected-invoice selection that keep the collected
// amount of the invoices (ZEP.FACT FactSaldoAct, the amount paid so far) and
// the invoices a collections spreadsheet names (ZEP.PASECFDIPAGO).

#include "runtime/core/Currency.h"

#include <QString>

namespace PMARCAFOLIOSING_MOD {
// Adds the amount just collected to the invoice (every client and document
// type of that branch, unit, warehouse, series and number), under the rows'
// lock and never past the document's total. False, with nothing changed,
// when the amount would pass the total, the rows are held by another session
// or the database refused a write or the commit (why in `cause`, in the
// clerk's words; "" past the total or held). Its own unit of work.
[[nodiscard]] bool Execute(short emfc, short scfc, short alfc, const QString& numser, const QString& numfact,
             const qv::Currency& amount, QString* cause = nullptr);
} // namespace PMARCAFOLIOSING_MOD

namespace PACT_SALDOS_MOD {
// Every document named by a spreadsheet line (by series and number alone,
// whatever its branch, unit, warehouse or type) gets FactSaldoAct 0 again,
// all of them as one unit of work. A document another program is writing is
// waited for; when the clerk gives up waiting (or the wait runs out) nothing
// is written and the answer says so ("" when done).
[[nodiscard]] QString Execute();
} // namespace PACT_SALDOS_MOD

namespace PMARCAEXCEL_MOD {
// Looks every spreadsheet line's invoice up (series and number without
// blanks; the first of the key order) and writes on the line NOEXISTE 'S'
// with the found document's key, or 'N' with the key cleared, every line as
// one unit of work. The document itself is not written. A line another
// program is writing is waited for; when the clerk gives up waiting (or the
// wait runs out) no line is marked and the answer says so ("" when done).
[[nodiscard]] QString Execute();
} // namespace PMARCAEXCEL_MOD
