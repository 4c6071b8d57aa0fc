/*
 * Turns one services supplier's free contra-recibos into up to two payment requests, cheque before
 * transfer, under a single unit of work. Execute checks the request numbers, reads the signatories
 * and the supplier, then runs the same steps for each payment form: markForm claims the rows and
 * adds them up, and the request row and the letter are built from that result. Marking therefore
 * has to come before the insert, as amount and document list hold only what was really taken. One
 * RequestRun gathers what both forms left out or had refused, and EndRequestRun closes the run
 * with it and the letters.
 */
#include "single_window/payment/PVUENVSER_MOD.h"

#include "single_window/payment/PaymentRequestLetter.h"

#include "common/factoring/ContraReciboHold.h"
#include "common/factoring/PaymentHold.h"
#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <optional>

using qv::data::Cursor;
using namespace Qt::StringLiterals;
using single_window::PaymentRequest;
using single_window::PaymentRequestLetter;

namespace PVUENVSER_MOD {

namespace {

const QString kObject = u"PVUENVSER"_s;

// Looks the supplier up by trimmed RFC, then its bank data by the number just found, so the two
// reads cannot change places. When several rows share the RFC, the last one read gives number and
// name. With no row, the result keeps its default values and the bank lookup still runs with the
// default number.
single_window::RequestSupplier readSupplier(const QString& rfc)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    single_window::RequestSupplier s;
    Cursor& c = Cursor::Declare(conn, u"P05311"_s, kObject,
                                u"SELECT CPprovrfc, CPprovnum, CPprovtipo, CPprovrazonsocial, CPprovapmat, CPprovappat "
                                "FROM ZEP.CPPROVEEDORES WHERE TRIM(CPprovrfc) = ? ORDER BY CPprovrfc"_s);
    c.SetFetchSize(10).SetText(1, qv::Trim(rfc));
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        s.number = c.GetLong(2);
        // Type 2 takes column 4 as it stands. For the other types the name joins columns 4, 6 and
        // 5, in that order and not in the order of the SELECT, so a change to the column list must
        // be carried over to these indexes.
        s.name = c.GetShort(3) == 2 ? c.GetText(4)
                                    : qv::Trim(c.GetText(4)) + u' ' + qv::Trim(c.GetText(6)) + u' '
                                          + qv::Trim(c.GetText(5));
    }
    c.SetClosable();
    Cursor& bank = Cursor::Declare(conn, u"P05312"_s, kObject,
                                   u"SELECT provcta, provbco FROM ZEP.PROV WHERE provcls = 7 AND provnum = ? "
                                   "ORDER BY provcls, provnum"_s);
    bank.SetFetchSize(10).SetLong(1, s.number);
    // Only the first bank row is used; without one, account and bank stay at their defaults and
    // the request goes on.
    if (bank.FetchFirst() == 0) {
        s.account = bank.GetText(1);
        s.bank = bank.GetText(2);
    }
    bank.SetClosable();
    return s;
}

// What one payment form took. The three fields grow together, once a mark is confirmed; `taken`
// counts rows, while `list` names a repeated number once, so the two can differ.
struct Form {
    QString list;
    qv::Currency total;
    int taken = 0;
};

// The free contra-recibos of one payment form, marked with the request
// number. Each is read again with its row locked and taken only while no
// other path holds it for payment (another request, the bank's discount or
// offer, a payment recorded): one held meanwhile stays out of this request
// and is named in `run`, and so is one whose mark the write did not leave.
// Only a contra-recibo that carries the mark counts in the request.
Form markForm(const PaymentRequest& r, const QString& paymentForm, std::int32_t number,
              single_window::RequestRun& run)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    Cursor& select = Cursor::Declare(conn, u"P05313"_s, kObject,
                                     u"SELECT Crprovrfc, CrNumCore, CrImpNetoFact FROM ZEP.CONTRAR1 WHERE SucCve = ? AND "
                                     "UopCve = ? AND TRIM(Crprovrfc) = ? AND CrStatus = 'C' AND CrCorepaga = ? AND "
                                     "CrBandera = 0 ORDER BY SucCve, UopCve, Crprovrfc, CrNumCore"_s);
    select.SetShort(1, r.branch).SetShort(2, r.unit).SetText(3, qv::Trim(r.supplierRfc)).SetText(4, paymentForm);
    struct Row {
        // Kept exactly as read, blanks included: the SELECT compares trimmed RFCs, but the UPDATE
        // and the read-back compare the column untrimmed and need the stored value.
        QString rfc;
        std::int32_t number;
        qv::Currency amount;
    };
    // The candidates are read whole and the cursor released before the first row is locked or
    // updated, so the marks do not disturb the read they come from.
    QList<Row> rows;
    for (int st = select.FetchFirst(); st == 0; st = select.FetchNext())
        rows.append({select.GetText(1), select.GetLong(2), select.GetCurrency(3)});
    select.SetClosable();

    // Taken row by row; a row another program holds is waited for, and one it
    // requested, discounted, offered or paid meanwhile no longer qualifies.
    Cursor& mark = Cursor::Declare(conn, u"P05314"_s, kObject,
                                   u"UPDATE ZEP.CONTRAR1 SET CrBandera = 1, Crfolsolpag = ? WHERE SucCve = ? AND "
                                   "UopCve = ? AND Crprovrfc = ? AND CrNumCore = ? AND CrBandera = 0"_s);
    // Reads a row back after its mark. It asks for this request's number as well as the flag, so a
    // row flagged for another request is not taken for ours.
    Cursor& marked = Cursor::Declare(conn, u"P05316"_s, kObject,
                                     u"SELECT CrNumCore FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? AND "
                                     "Crprovrfc = ? AND CrNumCore = ? AND CrBandera = 1 AND Crfolsolpag = ?"_s);
    Form f;
    // Number of the last row taken, to list neighbouring repeats once: rows 101, 101 and 102 list
    // 101 and 102, while all three amounts are added and `taken` is 3.
    std::optional<std::int32_t> previous;
    for (const Row& row : rows) {
        const QString document = QString::number(row.number);
        const qv::factoring::LockedContraRecibo held =
            qv::factoring::ReadContraReciboLocked(kObject, u"P05315"_s, {r.branch, r.unit, row.rfc, row.number},
                                                  qv::factoring::LockWait::InServer);
        // A row that no longer exists is passed over without a word to the clerk, unlike the cases
        // below, which are all noted in `run`.
        if (held.kind == qv::factoring::LockedContraRecibo::Gone)
            continue;
        // The row could not be read under lock, so nothing is known of its state; it is noted and
        // the loop goes on with the next one.
        if (held.kind == qv::factoring::LockedContraRecibo::Failed) {
            run.Busy(u"el contra recibo "_s + document, number);
            continue;
        }
        if (const auto h = qv::factoring::HeldForPayment(held.marks, qv::factoring::PayableWriter::Request);
            h != qv::factoring::Hold::Free) {
            run.Left(u"El contra recibo %1 %2; no se incluyó en la solicitud de pago %3."_s
                         .arg(document, qv::factoring::HeldWhy(h, held))
                         .arg(number));
            continue;
        }
        // The request number is the first parameter of the UPDATE, in its SET clause, but the last
        // one of the read-back.
        mark.SetLong(1, number).SetShort(2, r.branch).SetShort(3, r.unit).SetText(4, row.rfc).SetLong(5, row.number);
        marked.SetShort(1, r.branch).SetShort(2, r.unit).SetText(3, row.rfc).SetLong(4, row.number).SetLong(5, number);
        const single_window::Marked m = single_window::MarkRow(mark, marked);
        // A refused write ends the loop. What was gathered so far is still returned, so the caller
        // must look at run.Failed() before it uses the form.
        if (m == single_window::Marked::Failed) {
            run.Refused(u"el contra recibo "_s + document, number);
            break;
        }
        if (m != single_window::Marked::Taken) {
            run.Missed(u"el contra recibo "_s + document, number);
            continue;
        }
        // Reached only with a confirmed mark. With 101 for 500.00 taken and 102 for 300.00 missed,
        // the total is 500.00 and the list names 101 alone.
        ++f.taken;
        f.total += row.amount;
        if (previous != row.number)
            single_window::AppendListed(f.list, qv::Trim(qv_stdfu_mod::StrNumber(double(row.number), 10, 0)));
        previous = row.number;
    }
    mark.SetClosable();
    return f;
}

} // namespace

bool Execute(const PaymentRequest& r, const Letters& letters)
{
    qvcsgral_MOD::ConnectOnce();
    // Checked before the unit of work opens, so a number already in use ends the run with nothing
    // to undo.
    if (!single_window::RequestNumbersFree(kObject, r))
        return false;

    const qv::Date today = qv::Date::Today();
    // One unit spans both forms: the marks and request rows of the cheque and of the transfer are
    // kept or undone together.
    qv::data::UnitOfWork work;
    const QList<single_window::Person> persons = single_window::HeadOfficePersons(kObject);
    // Slots 0, 1 and 2 are prepared, reviewed and authorised, the left-to-right order of the
    // services letter. A slot whose number matches nobody keeps an empty name and post.
    std::array<single_window::LetterSignature, 3> signatures;
    for (const single_window::Person& p : persons) {
        const int at = p.number == letters.prepared     ? 0
                       : p.number == letters.reviewed   ? 1
                       : p.number == letters.authorised ? 2
                                                        : -1;
        if (at >= 0)
            signatures[size_t(at)] = {p.name, p.post};
    }
    const single_window::RequestSupplier s = readSupplier(r.supplierRfc);
    const QString numberText = single_window::SupplierNumberText(s.number);

    QList<PaymentRequestLetter> printed;
    single_window::RequestRun run;
    // A form that took no contra-recibo makes no request: nothing of it is
    // stored or printed, and the clerk is told.
    const auto request = [&](bool cheque) {
        // True lets the run continue, even for a form that took nothing; false ends it and skips
        // any form still to come.
        const std::int32_t number = cheque ? r.chequeNumber : r.bankNumber;
        const Form f = markForm(r, cheque ? u"1"_s : u"2"_s, number, run);
        // Must come before the test for an empty form: a mark refused on the very first row also
        // leaves `taken` at 0 and would otherwise be told as a form without contra-recibos.
        if (run.Failed())
            return false;
        if (f.taken == 0) {
            run.NotMade(number, u"ningún contra recibo"_s);
            return true;
        }
        // The amount is the sum of the rows taken, not the total the screen sent. A cheque request
        // repeats its document list in the third observation; a transfer leaves that one empty.
        single_window::RequestRow row{.branch = r.branch, .unit = r.unit, .number = number, .rfc = qv::Trim(r.supplierRfc),
                                      .providerClass = 1, .supplierNumber = s.number, .supplierName = qv::Trim(s.name),
                                      .documents = f.list + u'.', .amount = f.total, .bank = s.bank,
                                      .account = s.account, .paymentText = cheque ? u"CHEQUE"_s : u"Transferencia"_s,
                                      .flag = short(cheque ? 0 : 2), .observation1 = r.observation1,
                                      .observation2 = r.observation2,
                                      .observation3 = cheque ? f.list + u'.' : QString()};
        // Status 1 is the number having been stored by someone else since RequestNumbersFree
        // looked, and adds no note to `run` here; any other non-zero status is passed on with its
        // code.
        if (const int st = single_window::InsertRequestRow(kObject, row); st == 1) {
            return false;   // the number stored meanwhile
        } else if (st != 0) {
            run.NotStored(u"la solicitud de pago %1"_s.arg(number), st);
            return false;
        }
        run.Made();
        // Only built in memory at this point; printing waits for the end of the run, so that no
        // letter goes out for a request that was not kept.
        PaymentRequestLetter l{.variant = PaymentRequestLetter::Variant::Services,
                               .title = u"Solicitud de pago No. "_s,
                               .number = number,
                               .date = today,
                               .addressee = cheque ? u"Caja General"_s : u"Coordinación de Bancos"_s,
                               .request = cheque ? u"Solicito a usted se elabore cheque a favor de: "_s + u' '
                                                       + numberText + u"  "_s + qv::Trim(s.name)
                                                 : u"Solicito a usted se realice transferencia bancaria a la cuenta "_s
                                                       + single_window::AccountText(s.account, s.bank)
                                                       + u" a nombre de: "_s + u' ' + numberText + u"  "_s
                                                       + qv::Trim(s.name),
                               .amount = f.total,
                               .amountInWords = single_window::AmountInWordsLine(f.total),
                               .paragraph = letters.paragraph1,
                               .listHeading = u"Para lo cual, anexamos: Contra-recibo(s) original(es) No."_s,
                               .list = f.list,
                               .closing = letters.paragraph2,
                               .signatures = signatures};
        printed.append(l);
        return true;
    };
    // A zero total skips its form and counts as success, and a failed cheque form keeps the
    // transfer from starting. With a cheque total of 0.00 and a bank total of 1,500.00, only
    // request(false) runs.
    const bool stored = (r.chequeTotal.isZero() || request(true)) && (r.bankTotal.isZero() || request(false));
    return single_window::EndRequestRun(work, stored, run,
                                        u"Envío de contra-recibos de servicios para su pago"_s, printed);
}

} // namespace PVUENVSER_MOD
