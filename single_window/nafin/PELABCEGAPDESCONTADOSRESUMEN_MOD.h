#pragma once
// The summary national ZAVOD of the single-window contra-recibos that Nafin
// discounted through one financial institution on one date (status "P", the
// institution and the discount date set by the discounted-documents import,
// no discount voucher yet, of the user's contra-recibo type): one voucher of
// document type 12 under branch 1 and unit 1, with one line per line of each
// contra-recibo's own voucher (the source voucher: the header whose definitive folio is the
// contra-recibo's CrNoZAVOD, in the year of its date or else the next,
// document type 12 or 4 and not a summary itself), on budget item 7212020
// with its sign changed. Each contra-recibo then gets the
// folio (CrZavodDescon, payment mark "S"), its maize lines are paid through
// the institution and its source voucher records the discount.
//
// Each contra-recibo is taken with its row and all its maize lines read
// locked, and only while nothing else holds it for payment (the
// one test of common/factoring/PaymentHold.h): one with a payment to its
// supplier recorded (a cheque or an amount paid on the row, or a paid maize
// line) or in a payment request (on the row, or a maize line selected for
// one) is left, its line's cheque untouched, and the clerk is told which and
// why in one message once the run ends.
//
// Nothing to include: "No Existen Contra Recibos Descontados con la Fecha :"
// and the date as dd/mm/yy, no folio, nothing written. A header or line that
// exists already stops the run and nothing of it stays. The type is 3 (and
// the comprobación code 60) for the accounts of the setting
// DiscountedZavodType3Users, else 0 (62). See NafinZavod.h for the unit of work.

#include "single_window/nafin/NafinZavod.h"

#include "runtime/core/Date.h"

#include <QString>

namespace PELABCEGAPDESCONTADOSRESUMEN_MOD {

[[nodiscard]] single_window::nafin::ZavodRun Execute(const QString& environment, short branch, short unit, short institution,
                                       const qv::Date& discounted, const QString& user);

} // namespace PELABCEGAPDESCONTADOSRESUMEN_MOD
