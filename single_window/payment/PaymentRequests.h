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
#include <utility>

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
[[nodiscard]] bool RequestNumbersFree(const QString& object, const PaymentRequest& r);
// The same check for a sending of resources to a branch: its folio already
// stored for the destination branch and unit is refused with "Ya existe el
// registro" (false).
[[nodiscard]] bool SendingNumberFree(const QString& object, short branch, short unit, std::int32_t folio);
// Inserts the row (texts cut to their columns). Answers the statement status:
// 0 stored, 1 the number was stored meanwhile, any other the database's
// refusal (RequestRun::NotStored).
[[nodiscard]] int InsertRequestRow(const QString& object, const RequestRow& row);

// The end of a request run: when the rows were stored, the work is committed
// and then the letters print on one viewer document; when a number was stored
// meanwhile by another run, everything is undone and "Ya existe el registro"
// shown; a commit the database refuses stores, marks and prints nothing and
// is told with its cause. True when the requests are stored.
[[nodiscard]] bool CommitAndPrint(qv::data::UnitOfWork& work, bool stored, const QString& documentName,
                    const QList<PaymentRequestLetter>& letters);
// The same end for a run with a letter of its own: `print` runs after the commit.
[[nodiscard]] bool CommitAndPrint(qv::data::UnitOfWork& work, bool stored, const std::function<void()>& print);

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
// "la factura FM-0101, renglón 1": a line as the clerk is told of it.
QString MaizeLineName(const PendingMaizeLine& l);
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

// How the mark of one row taken into a request ended.
enum class Marked {
    Taken,    // the mark is in place
    NotFree,  // requested meanwhile by another run (TakeFreeRow): left as it is
    Busy,     // another program holds the row and the wait for it was given up (TakeFreeRow): left, to be named
    Missed,   // the write matched no row, or the row does not carry the mark
    Failed,   // the database refused the write (it undid only itself)
};
// Runs `mark` (bound to the row) and reads the row back through `marked`
// (bound to the row and to the mark it must carry: it finds the row only
// with it). Only a Taken row belongs to the request and counts in its total.
[[nodiscard]] Marked MarkRow(qv::data::Cursor& mark, qv::data::Cursor& marked);

// What one run of the request procedures tells the clerk at its end: the
// rows it left out and why, the requests it did not make, or the mark the
// database refused, which undoes the whole run.
//
//   RequestRun run;
//   switch (MarkRow(mark, marked)) {
//   case Marked::Taken: ...; break;
//   case Marked::Missed: run.Missed(u"el contra recibo 9102"_s, 501); break;
//   case Marked::Failed: run.Refused(u"el contra recibo 9102"_s, 501); return;
//   }
//   if (taken == 0) run.NotMade(501, u"ningún contra recibo"_s);   // nothing stored, no letter
//   else { store the row; run.Made(); }
//   return EndRequestRun(work, stored, run, print);
class RequestRun {
public:
    // A row left out of request `number` for the reason given (a whole
    // sentence).
    void Left(const QString& note) { notes_ << note; }
    // A row another program was writing when the clerk gave up waiting for
    // it (or the wait ran out; the rows after it are not waited for): it
    // stays out of request `number`. The rows of one request are named
    // together, in one sentence: "Otro usuario está modificando el contra
    // recibo 41; la factura FM-0102, renglón 1; no se incluyeron en la
    // solicitud de pago 501."
    void Busy(const QString& document, std::int32_t number);
    // A row whose mark the write did not leave: it stays out of the request.
    void Missed(const QString& document, std::int32_t number);
    // A row whose mark the database refused: nothing of the run is kept,
    // and why is told (the refusal as the data layer answered the mark's
    // statement, the last one run).
    void Refused(const QString& document, std::int32_t number);
    // The run's own row (`what`: "la solicitud de pago 501") the database
    // refused with `status` for another cause than its number stored
    // meanwhile: nothing of the run is kept, and the cause is told.
    void NotStored(const QString& what, int status);
    // Request `number` took nothing (`none`: "ningún contra recibo"): it is
    // not made, nothing of it is stored or printed.
    void NotMade(std::int32_t number, const QString& none);
    // A request row was stored.
    void Made() { made_ = true; }

    bool Failed() const { return !failure_.isEmpty(); }
    bool AnyMade() const { return made_; }
    const QStringList& Notes() const { return notes_; }
    const QString& Failure() const { return failure_; }

private:
    QStringList notes_;
    QString failure_;
    bool made_ = false;
    // per request: where its sentence of busy rows stands in notes_, and the rows
    QMap<std::int32_t, std::pair<qsizetype, QStringList>> busy_;
};

// The end of a request run: a refused mark undoes everything and says so; a
// number stored meanwhile (`stored` false) undoes everything with "Ya existe
// el registro"; a run that made no request undoes it and tells the notes;
// otherwise the work is committed, `print` runs and the notes are told. True
// when a request is stored.
[[nodiscard]] bool EndRequestRun(qv::data::UnitOfWork& work, bool stored, const RequestRun& run, const std::function<void()>& print);
[[nodiscard]] bool EndRequestRun(qv::data::UnitOfWork& work, bool stored, const RequestRun& run, const QString& documentName,
                   const QList<PaymentRequestLetter>& letters);

// Takes one free row into a request, both cursors bound to the row: `take`
// (a FOR UPDATE select of the row while still free) waits for a row another
// program holds, then `mark` flags it. Taken; NotFree when the row was
// requested meanwhile; Busy when the wait for it was given up (or an earlier
// wait of the same unit of work was: the row is not waited for); Failed
// when the mark failed. Only a Taken row is in this request.
[[nodiscard]] Marked TakeFreeRow(qv::data::Cursor& take, qv::data::Cursor& mark);
// The same, the mark read back through `marked` as MarkRow does.
[[nodiscard]] Marked TakeFreeRow(qv::data::Cursor& take, qv::data::Cursor& mark, qv::data::Cursor& marked);

// Whether a maize line's contra-recibo may go into a request: its row and
// its lines are read locked once per contra-recibo (a row another program
// holds is waited for) and the one test of "held for payment" is asked for a
// request's take (common/factoring/ContraReciboHold.h). The request's own
// lines and the contra-recibo's lines of its other payment form hold
// nothing; one discounted, offered, paid, in a request of its row or with a
// line of another payment is left with all its lines, named in `run`
// ("El contra recibo 41 está descontado al banco 61; no se incluyó en la
// solicitud de pago 501."). A line without a contra-recibo, or whose
// contra-recibo has no row, is free.
//
//   MaizeContraRecibos crs(kObject, u"P05326"_s, rfc, {.request = 501, .movement = u"C"_s}, run);
//   for (const PendingMaizeLine& l : rows) if (crs.Free(l)) ...take it...
class MaizeContraRecibos {
public:
    MaizeContraRecibos(QString object, QString cursor, QString rfc, qv::factoring::MaizeRequest own, RequestRun& run);
    bool Free(const PendingMaizeLine& line);

private:
    QString object_, cursor_, rfc_;
    qv::factoring::MaizeRequest own_;
    RequestRun& run_;
    QMap<std::tuple<short, short, std::int32_t>, bool> decided_;
};

} // namespace single_window
