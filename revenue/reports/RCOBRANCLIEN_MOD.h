#pragma once
// "Reporte de Cobranza (Clientes)": the invoice copies of ZEP.FACTURACION
// that pass the billing validation panel's filters, one line per invoice with
// its branch and unit, client, date, folio, amounts (an invoice of this
// program from its own lines, one of the commercial system as copied),
// whether it is paid, the payment date and form, and the discount under it;
// then the month block and the grand total. On the viewer.

#include "runtime/core/Date.h"

#include <QString>

namespace revenue::reports {

// The values the billing validation panel passes, in its order.
struct CollectionFilter {
    qv::Date invoiceFrom, invoiceTo, paymentFrom, paymentTo;
    QString dateTitle;
    short branchFrom = 0, branchTo = 0, unitFrom = 0, unitTo = 0;
    short status = 0, statusCode1 = 0, statusCode2 = 0;
    qv::Date from, to;
    short paymentForm = 0, chequeFlag = 0, transferFlag = 0, cashFlag = 0;
    short subprogramme = 0, channelFrom = 0, channelTo = 0;
};

} // namespace revenue::reports

namespace RCOBRANCLIEN_MOD {
void Execute(const revenue::reports::CollectionFilter& filter);
}
