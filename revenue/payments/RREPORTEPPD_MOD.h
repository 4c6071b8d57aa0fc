#pragma once
// The report of the documents still to be collected by their way of payment:
// the invoices, credit notes and charge notes of one branch and unit issued in
// a range of dates, live and not yet fully paid, each with its payment form,
// payment method (PPD or PUE), use of the CFDI and total, on the screen, the
// printer or a file. It reads ZEP.FACT and ZEP.FACT1 and writes nothing.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>
#include <vector>

namespace RREPORTEPPD_MOD {

// One document the report lists.
struct Row {
    QString rfc, name, series, folio, methodKey, useKey;
    int client = 0;
    short type = 0, paymentForm = 0;
    qv::Date date;
    qv::Currency total;
};

// The documents of the branch and unit issued from `from` to `to` (both days
// whole) that the report lists, in its order (RFC, document type, payment
// method, date): types 1, 3 and 4, not cancelled, whose amount paid so far is
// below their total.
std::vector<Row> Documents(short branch, short unit, const qv::Date& from, const qv::Date& to);

// Asks the output ("Reporte PPD") and draws the report; a cancelled dialog
// draws nothing.
void Execute(short& branch, short& unit, QString& branchName, QString& unitName, qv::Date& from, qv::Date& to);

} // namespace RREPORTEPPD_MOD
