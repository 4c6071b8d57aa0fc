#pragma once
// The factoring platform's answer of discounted documents: its fields, what
// a record names, and its application to the single window's contra-recibos
// (ZEP.CONTRAR1), which either program runs with its own statements,
// report and listing.
//
//   AnswerRun run = ApplyDiscountedToContraRecibos({.object = u"PVUDESCONTADOS"_s, .import = {...},
//                                                   .find = {...}, .pay = {...}, .listing = {...}},
//                                                  answerPath, exportPath);
//
// Each contra-recibo a record names exactly (branch, unit, supplier, number,
// folio, amount and due date at the platform) is paid ("P") on the discount
// date with the bank and the document's identifier; a record of an unknown
// bank, or whose document cannot name a contra-recibo, is passed over; one
// that names none lists the contra-recibos of its branch, unit, supplier and
// number.
//
// A contra-recibo held for payment (PaymentHold.h) is left as it stands and
// named under the report's closing box as not applied: paid already (by its
// own payment, or by an earlier record), in a payment request whose cheque is
// on its way, with a payment to its supplier recorded, or, for a maize
// contra-recibo, with a line paid or selected for a request. Marked
// discounted, the bank's voucher would pay it a second time. Its marks are
// read with the row (and a maize contra-recibo's lines) locked, so a payment
// or a request another program is making at that moment is waited for and
// then seen.

#include "common/factoring/AnswerFile.h"
#include "common/factoring/AnswerImport.h"
#include "common/factoring/DocumentNumber.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/data/Cursor.h"

#include <QHash>
#include <QString>

#include <array>

namespace qv::factoring {

// The fields of the answer.
namespace discounted {
enum Field { Bank = 1, Discounted = 2, Supplier = 4, Document = 6, Due = 8, Amount = 10, NafinId = 14 };
}

// The layout of the answer; a text line closes at least `fields` fields.
AnswerLayout DiscountedLayout(int fields);

// What a record names. `named` is false for a record of an unknown bank or
// whose document has a part too long for its column: it names no
// contra-recibo and is passed over.
struct DiscountedDocument {
    bool named = false;
    short bank = 0;
    DocumentKey key;
    qint64 supplier = 0;
    qv::Currency amount;
    qv::Date due;
    qv::Date discounted;
    qint64 nafinId = 0;
};
DiscountedDocument ReadDiscounted(const AnswerRecord& record, const QHash<QString, short>& banks);

// The note of a contra-recibo a record named that was paid already on
// `paidOn`: left as it stands, for a clerk to look at.
QString PaidAlreadyNote(int line, qint64 number, int branch, int unit, qint64 supplier, const qv::Date& paidOn);
// The same for one held otherwise, `why` as HeldWhy gives it.
QString HeldLineNote(int line, qint64 number, int branch, int unit, qint64 supplier, const QString& why);

// A matched contra-recibo's status read once its row is ours (`state` is the
// caller's locking read of status and payment date, its key bound): a payment
// another program holds is waited for and then seen.
struct HeldStatus {
    enum Kind { Gone, Failed, Paid, Open } kind = Failed;
    qv::Date paidOn;   // Paid: the payment's date
};
[[nodiscard]] HeldStatus ReadHeldStatus(qv::data::Cursor& state);

struct DiscountedContraRecibosDecl {
    QString object;
    AnswerImportDecl import;
    QString banks;                    // the cursor that reads the banks
    // Columns: branch, unit, RFC, number, and with `supplierInCatalog` the
    // supplier the catalog gives the RFC. Parameters: branch, unit, supplier
    // (without `supplierInCatalog`), number, folio, amount, due date.
    Statement find;
    bool supplierInCatalog = false;   // the record's supplier is compared with the fifth column
    // Parameters: the discount date twice (three times with `factoringDate`),
    // bank, identifier, then branch, unit, RFC and number.
    Statement pay;
    bool factoringDate = false;
    // The cursor name, in the caller's program, of the read that locks a
    // matched contra-recibo and takes its marks (ContraReciboHold.h).
    QString state;
    // Parameters: branch, unit, supplier, number. Columns: issue date, due
    // date, payment, publication, discount, payment by the bank, status.
    Statement listing;
    int listingFetch = 0;             // rows per fetch, 0 the engine's own
    int lineHeight = 20;
    // The issue, due, payment and publication dates, the record's due date,
    // the discount and the bank's payment, in the listing's order.
    std::array<DateCell, 7> dates{DateCell::Field, DateCell::Field, DateCell::Field, DateCell::Field,
                                  DateCell::Field, DateCell::Field, DateCell::Field};
};

AnswerRun ApplyDiscountedToContraRecibos(const DiscountedContraRecibosDecl& decl, const QString& answerPath,
                                         const QString& exportPath);

} // namespace qv::factoring
