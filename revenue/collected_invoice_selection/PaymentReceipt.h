#pragma once
// The payment receipt a confirmed selection of collected invoices makes: its
// header (a ZEP.FACT document of type 2 made out to the panel's client), one
// paid-document row per invoice (ZEP.FACTCXC) with the receipt's budget
// distribution (ZEP.FACT2), and the invoices' collected amounts raised.
//
// RecordReceipt runs the whole of it as one unit of work: the receipt number
// and the distribution consecutive come from the number allocator inside it,
// and any step that fails (a number already taken, a row that exists, an
// amount that would pass the invoice's total, an invoice held by another
// session) rolls everything back, so no receipt is left half written and
// nothing joins another receipt.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>
#include <vector>

namespace PAGREGACABEZALING_MOD {
struct Args {
    short branch = 0, unit = 0, warehouse = 0;
    QString series, number;      // the receipt; number as eight digits
    short clientType = 0;        // 2 diverse client, 3 provider
    int client = 0;
    short bank = 0;
    QString account;
    qv::Currency reference;      // whole number of up to ten digits
    qv::Date paymentDate;
    short area = 0;
    int numberValue = 0;
    QString conceptText;
    short paymentForm = 0;       // 3 transfer, 2 cheque, 1 cash, 17 compensation
    short versionChoice = 0;     // 1 before 3.3, 2 CFDI 3.3 (ReciboFiscal 1)
};
// Inserts the receipt's header. 0, or the insert's status (a receipt of that
// key exists already: nothing is written and the caller stops).
[[nodiscard]] int Execute(const Args& a);
} // namespace PAGREGACABEZALING_MOD

namespace PAGREGADETING_MOD {
struct Args {
    // The receipt.
    short branch = 0, unit = 0, warehouse = 0;
    QString series, number;
    short clientType = 0;
    // The paid document.
    short emfc = 0, scfc = 0, alfc = 0;
    QString numser, numfact, uuid;
    short factreten = 0, retban = 0;
    qv::Currency total;          // its total
    qv::Currency balance;        // what was still to pay before this payment
    short paymentForm = 0;
    QString paymentMethod;       // the document's f_CveMetodoPago
    qv::Currency amount;         // collected now
    QString consecutive;         // the receipt's distribution consecutive
    QString rfc;
    short bank = 0;
    QString account;
    qv::Currency reference;
    qv::Date paymentDate;
};
// Records one paid document of the receipt: its paid-document row (the next
// cxcNoPago of the receipt) and its share of the budget distribution; marks
// the receipt as carrying retention when the document does. 0, or the status
// of the write that failed (the caller stops).
[[nodiscard]] int Execute(const Args& a);
// "<last four of the account>/<bank>/<last four of the reference>".
QString ReferenceText(const QString& account, short bank, const qv::Currency& reference);
} // namespace PAGREGADETING_MOD

namespace revenue::collected {

// One paid invoice of the selection.
struct PaidInvoice {
    short emfc = 0, scfc = 0, alfc = 0;
    QString numser, numfact, uuid, paymentMethod;
    short factreten = 0, retban = 0;
    qv::Currency total, collected;   // its total, collected before this receipt
    qv::Currency amount;             // collected now
};

struct ReceiptRequest {
    short branch = 0, unit = 0;
    QString series;
    short clientType = 0;
    int client = 0;
    QString rfc;
    short bank = 0;
    QString account;
    qv::Currency reference;
    qv::Date paymentDate;
    short area = 0;
    QString conceptText;
    short paymentForm = 0;
    short versionChoice = 2;
    std::vector<PaidInvoice> invoices;
    // The spreadsheet lines that named the invoices lose their found key.
    bool clearSpreadsheetKeys = false;
};

enum class Recorded {
    Done,
    NoNumber,     // no receipt number or consecutive could be taken
    Duplicate,    // the header or a row met an existing one
    OverTotal,    // an amount would take an invoice past its total, or it is held by another session
    NotSaved,     // the database refused a write or the commit (`cause`)
};

struct ReceiptResult {
    QString number;          // eight digits
    int numberValue = 0;
    QString consecutive;
    QString failedInvoice;   // the invoice the chain stopped at
    QString cause;           // NoNumber, NotSaved: why, in the clerk's words
};

// Number, consecutive, header, paid documents and collected amounts as one
// unit of work; nothing is written unless all of it is.
Recorded RecordReceipt(const ReceiptRequest& request, ReceiptResult& result);

} // namespace revenue::collected
