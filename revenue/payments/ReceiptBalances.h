#pragma once
// How far the documents a payment receipt pays are paid (ZEP.FACT
// FactSaldoAct, the amount paid so far, and DoctoB, the payment state), kept
// in step with the receipts.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>

namespace revenue::payments {
// The total of an issued document from its lines (discount, IEPS and VAT per
// line, the retention rule of retban and factreten); 0 without lines.
qv::Currency IssuedDocumentTotal(short branch, short unit, short warehouse, const QString& series,
                                 const QString& number, short tipcte, short tipdoc, const qv::Currency& discountPercent,
                                 short retban, short factreten);
} // namespace revenue::payments

// Both procedures below write their documents as one unit of work: a document
// another program is writing is waited for, and once the clerk gives up that
// wait (or it runs out) none of them is written and the answer names it
// ("series-number"; "" when every one was written).

namespace PFAC_RECI_ACT_MOD {
// Every document the receipt pays: DoctoB 6 and FactSaldoAct its total.
QString Execute(short branch, short unit, const QString& series, const QString& number);
} // namespace PFAC_RECI_ACT_MOD

namespace PACT_FAC_RECI_MOD {
// The client's invoices paid by compensation (DoctoB 1) with FechaPagoB in
// the period: DoctoB 5 and FactSaldoAct their total.
QString Execute(short branch, short unit, const QString& rfc, const qv::Date& from, const qv::Date& to);
} // namespace PACT_FAC_RECI_MOD

namespace PELIMINARECING_MOD {
enum class Outcome {
    Cancelled,      // its payments taken off the documents, the receipt marked "X"
    NotPending,     // no live receipt without fiscal folio: nothing changed
    Busy,           // another program holds it (or is stamping it): nothing changed
};
// Cancels a pending receipt, under its row lock, as one unit of work: only a
// live receipt without fiscal folio, and its payments are taken off once.
Outcome Execute(short tipdoc, short tipcte, int client, const QString& number, short branch, short unit,
                short warehouse, int numberValue, const QString& series);
} // namespace PELIMINARECING_MOD
