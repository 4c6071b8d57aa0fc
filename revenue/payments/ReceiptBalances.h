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

// What marking the documents a receipt pays came to.
struct Balances {
    enum State {
        Applied,      // every document written, committed
        NotPending,   // the receipt's balances were applied already (or never were to be): nothing written
        Busy,         // another program writes `busy`: nothing written
        Failed,       // a write or the commit failed: nothing written
    };
    State state = Applied;
    QString busy;              // Busy (and Failed at a document): "series-number"
    bool receiptBusy = false;  // Busy: `busy` is the receipt itself
};
} // namespace revenue::payments

// Both procedures below write their documents as one unit of work: a
// document another program is writing is waited for, and once the clerk
// gives up that wait (or it runs out) none of them is written and the answer
// names it.

namespace PFAC_RECI_ACT_MOD {
// The balances of a stamped receipt, applied once: under the receipt's row
// lock, while its FacSaldosPend is 1, every document it pays gets DoctoB 6
// and FactSaldoAct its total and the receipt's FacSaldosPend goes to 0, in
// one unit of work. A receipt whose balances were applied already (or that
// was never marked) is left: NotPending.
[[nodiscard]] revenue::payments::Balances Execute(short branch, short unit, const QString& series, const QString& number);
// Marks a receipt's balances as still to apply (FacSaldosPend 1), committed:
// the state a receipt is sent to be stamped in, so that a stamp whose
// balances are not applied then is recognised and completed later. Decided
// on the receipt as it stands, under its row lock: a receipt stamped
// meanwhile (by another program) is not marked. The status: 0,
// ReceiptStamped, 103 (another program writes the receipt, the wait given
// up), or that of the read, the write or the commit that failed.
inline constexpr int ReceiptStamped = 2;
[[nodiscard]] int MarkPending(short branch, short unit, const QString& series, const QString& number);
} // namespace PFAC_RECI_ACT_MOD

namespace PACT_FAC_RECI_MOD {
// The client's invoices paid by compensation (DoctoB 1) with FechaPagoB in
// the period: DoctoB 5 and FactSaldoAct their total.
[[nodiscard]] revenue::payments::Balances Execute(short branch, short unit, const QString& rfc, const qv::Date& from,
                                    const qv::Date& to);
} // namespace PACT_FAC_RECI_MOD

namespace PELIMINARECING_MOD {
enum class Outcome {
    Cancelled,      // its payments taken off the documents, the receipt marked "X"
    NotPending,     // no live receipt without fiscal folio: nothing changed
    Busy,           // another program holds it (or is stamping it): nothing changed
    Refused,        // the database refused a write or the commit (`cause`): nothing changed
};
struct Cancellation {
    Outcome outcome = Outcome::NotPending;
    QString cause;   // Refused: why, in the clerk's words (qv::data::RefusalCause)
};
// Cancels a pending receipt, under its row lock, as one unit of work: only a
// live receipt without fiscal folio, and its payments are taken off once.
[[nodiscard]] Cancellation Execute(short tipdoc, short tipcte, int client, const QString& number, short branch,
                                   short unit, short warehouse, int numberValue, const QString& series);
} // namespace PELIMINARECING_MOD
