#pragma once
// What the two payment-request procedures of the single window share: the
// request they are given, the stored-number check, the request row of
// ZEP.VENTAUTEM, the head-office signatories and the amount in words.

#include "runtime/core/Currency.h"

#include "common/factoring/PaymentHold.h"
#include "single_window/payment/PaymentRequestLetter.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <tuple>

namespace qv::data {
class Cursor;
class UnitOfWork;
}

namespace single_window {

// The request as the payment-request screen hands it on. A form whose total
// is zero is not requested.
struct PaymentRequest {
    QString supplierRfc;
    qv::Currency bankTotal;
    qv::Currency chequeTotal;
    short branch = 0;
    short unit = 0;
    std::int32_t bankNumber = 0;
    std::int32_t chequeNumber = 0;
    QString observation1;
    QString observation2;
};

// The supplier of a request as the letters name it, with its bank data.
struct RequestSupplier {
    std::int32_t number = 0;
    QString name, bank, account;
};

// One row of the request queue; the payment columns start empty.
struct RequestRow {
    short branch = 0, unit = 0;
    std::int32_t number = 0;
    QString rfc;
    short providerClass = 0;   // 1 services, 2 maize
    std::int32_t supplierNumber = 0;
    QString supplierName;
    QString documents;
    qv::Currency amount;
    QString bank, account;
    QString paymentText;   // "CHEQUE" or "Transferencia"
    short flag = 0;        // 0 cheque, 2 transfer
    QString observation1, observation2, observation3;
};

// The request numbers the run will store (forms with a non-zero total). When
// one of them is already stored for the branch and unit, or both forms name
// one number, "Ya existe el registro" is shown and false answered.
bool RequestNumbersFree(const QString& object, const PaymentRequest& r);
// The same check for a sending of resources to a branch: its folio already
// stored for the destination branch and unit is refused with "Ya existe el
// registro" (false).
bool SendingNumberFree(const QString& object, short branch, short unit, std::int32_t folio);
// Inserts the row (texts cut to their columns). Answers the statement status:
// 0 stored, 1 the number was stored meanwhile.
int InsertRequestRow(const QString& object, const RequestRow& row);

// The end of a request run: when the rows were stored, the work is committed
// and then the letters print on one viewer document; when a number was stored
// meanwhile by another run, everything is undone and "Ya existe el registro"
// shown. True when the requests are stored.
bool CommitAndPrint(qv::data::UnitOfWork& work, bool stored, const QString& documentName,
                    const QList<PaymentRequestLetter>& letters);
// The same end for a run with a letter of its own: `print` runs after the commit.
bool CommitAndPrint(qv::data::UnitOfWork& work, bool stored, const std::function<void()>& print);

struct Person {
    short number = 0;
    QString name, post;
};
// The signatories of head office (branch 1, unit 1), by number.
QList<Person> HeadOfficePersons(const QString& object);
const Person* FindPerson(const QList<Person>& persons, short number);

// "(" + the amount in words in upper case + ").".
QString AmountInWordsLine(const qv::Currency& amount);
// Appends an element to a comma-separated list.
void AppendListed(QString& list, const QString& element);
// "No. <account> sucursal <bank>".
QString AccountText(const QString& account, const QString& bank);
// The supplier number as the letters show it: ten characters, right-aligned.
QString SupplierNumberText(std::int32_t number);

// A maize line of a supplier still open and not requested, by its whole
// key, with its net amount.
struct PendingMaizeLine {
    QString contract;
    short branch = 0, unit = 0, warehouse = 0;
    std::int32_t supplier = 0;
    short kind = 0;   // the header's document type
    QString document;
    short line = 0, type = 0;
    qv::Currency amount;
    std::int32_t contraRecibo = 0;
};
// The supplier's open lines ("C", not selected) of one payment type, by
// document and contra-recibo.
QList<PendingMaizeLine> PendingMaizeLines(const QString& object, std::int32_t supplier, short paymentType);
// Binds a line's whole key from `pos` on: contract, branch, unit, warehouse,
// supplier, header type, document, line number, line type.
void BindMaizeLineKey(qv::data::Cursor& c, int pos, const PendingMaizeLine& l);

// The hourglass pointer while a run lasts, given back however it ends.
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// Takes one free row into a request, both cursors bound to the row: `take`
// (a FOR UPDATE select of the row while still free) waits for a row another
// program holds, then `mark` flags it. False when the row was requested
// meanwhile or the mark failed: it stays out of this request.
bool TakeFreeRow(qv::data::Cursor& take, qv::data::Cursor& mark);

// Whether a maize line's contra-recibo may go into a request: its row and
// its lines are read locked once per contra-recibo (a row another program
// holds is waited for) and the one test of "held for payment" is asked for a
// request's take (common/factoring/ContraReciboHold.h). The request's own
// lines and the contra-recibo's lines of its other payment form hold
// nothing; one discounted, offered, paid, in a request of its row or with a
// line of another payment is left with all its lines, named in `notes`
// ("El contra recibo 41 está descontado al banco 61; no se incluyó en la
// solicitud de pago 501."). A line without a contra-recibo, or whose
// contra-recibo has no row, is free.
//
//   MaizeContraRecibos crs(kObject, u"P05326"_s, rfc, {.request = 501, .movement = u"C"_s},
//                          u"la solicitud de pago 501"_s, notes);
//   for (const PendingMaizeLine& l : rows) if (crs.Free(l)) ...take it...
class MaizeContraRecibos {
public:
    MaizeContraRecibos(QString object, QString cursor, QString rfc, qv::factoring::MaizeRequest own, QString into,
                       QStringList& notes);
    bool Free(const PendingMaizeLine& line);

private:
    QString object_, cursor_, rfc_, into_;
    qv::factoring::MaizeRequest own_;
    QStringList& notes_;
    QMap<std::tuple<short, short, std::int32_t>, bool> decided_;
};

} // namespace single_window
