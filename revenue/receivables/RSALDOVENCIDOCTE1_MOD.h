#pragma once
// The ageing of one client's balances, written as an HTML table into a file
// that a spreadsheet program opens ("SaldoCte_cxc1_ 1 3.XLS"): a heading with
// the branch, the unit, the title, the cut-off date and the client; one row
// per open, stamped document of the client in the branch and unit with its
// amounts and its total in one of thirteen ageing columns (by the days since
// its date, counted from the server's date); the column totals; and the
// balance receivable, the opening balance plus the ageing totals.
//
// Two members: RSALDOVENCIDOCTE1_MOD (the cut-off panel's; it prints the
// opening balance in the heading) and RSALDOVENCIDOCTE3_MOD (the date-range
// panel's). A document of the day ages in the first column ("De 1 a 30
// dias"); one dated later is listed and counted in the amount totals but in
// no ageing column nor in the balance receivable.
//
//   const bool written = RSALDOVENCIDOCTE1_MOD::Execute(1, 3, first, last, opening,
//                                                      "SaldoCte_cxc1_ 1 3.XLS", units, rfc, name);

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>

namespace revenue::receivables {
// The ageing report of either member; true when the file was written.
bool WriteAgeingReport(bool cutOff, short branch, short unit, const qv::Date& first, const qv::Date& last,
                       const qv::Currency& openingBalance, const QString& fileName, const QString& rfc,
                       const QString& clientName);
// The file name of the ageing export: "SaldoCte_cxc1_", branch and unit two
// characters each, right-aligned, ".XLS".
QString AgeingFileName(short branch, short unit);
} // namespace revenue::receivables

namespace RSALDOVENCIDOCTE1_MOD {
// The units list is not part of the selection.
bool Execute(short branch, short unit, const qv::Date& first, const qv::Date& last, const qv::Currency& openingBalance,
             const QString& fileName, const QString& units, const QString& rfc, const QString& clientName);
} // namespace RSALDOVENCIDOCTE1_MOD

namespace RSALDOVENCIDOCTE3_MOD {
bool Execute(short branch, short unit, const qv::Date& first, const qv::Date& last, const qv::Currency& openingBalance,
             const QString& fileName, const QString& units, const QString& rfc, const QString& clientName);
} // namespace RSALDOVENCIDOCTE3_MOD
