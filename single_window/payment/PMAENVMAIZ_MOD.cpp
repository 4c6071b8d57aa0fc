/*
 * Makes up to two payment requests for a supplier's free maize lines, one by cheque and one by
 * transfer, inside one unit of work. Execute checks the numbers, reads the signatories and the
 * supplier, then runs the same local function for each form wanted. That function has markForm
 * take the lines and add them up, stores the request row from the result and keeps the letter in a
 * list. No letter is printed on the way: EndRequestRun receives them together with the unit of
 * work and the messages gathered in the RequestRun.
 */
#include "single_window/payment/PMAENVMAIZ_MOD.h"

#include "single_window/payment/PaymentRequestLetter.h"

#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;
using namespace Qt::StringLiterals;
using single_window::PaymentRequest;
using single_window::PaymentRequestLetter;

namespace PMAENVMAIZ_MOD {

namespace {

const QString kObject = u"PMAENVMAIZ"_s;

// Two steps in a fixed order: the bank data are looked up by the supplier number that the first
// query finds.
single_window::RequestSupplier readSupplier(const PaymentRequest& r)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    single_window::RequestSupplier s;
    Cursor& c = Cursor::Declare(conn, u"P05321"_s, kObject,
                                u"SELECT CPprovrfc, CPprovnum, CPprovtipo, CPprovnombre, CPprovappat, CPprovapmat, "
                                "CPprovrazonsocial FROM ZEP.CPPROVEEDORES WHERE TRIM(CPprovrfc) = ? ORDER BY CPprovrfc"_s);
    c.SetFetchSize(10).SetText(1, qv::Trim(r.supplierRfc));
    // When several rows share the RFC, the last one read gives both number and name. With no row
    // the number keeps its starting value and the name stays empty.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        s.number = c.GetLong(2);
        // Type 1 is named by its three name parts, any other type by its business name. An empty
        // last part leaves a blank at the end, which Execute trims before using the name.
        s.name = c.GetShort(3) == 1 ? qv::Trim(c.GetText(4)) + u' ' + qv::Trim(c.GetText(5)) + u' '
                                          + qv::Trim(c.GetText(6))
                                    : qv::Trim(c.GetText(7));
    }
    c.SetClosable();
    Cursor& bank = Cursor::Declare(conn, u"P05322"_s, kObject,
                                   u"SELECT provctacve, provbanco FROM ZEP.TBLPROV WHERE provcls = 6 AND provnum = ? AND "
                                   "ProvSucCve = ? AND ProvUopCve = ? ORDER BY provcls, provnum, ProvSucCve, "
                                   "ProvUopCve"_s);
    bank.SetFetchSize(10).SetLong(1, s.number).SetShort(2, r.branch).SetShort(3, r.unit);
    // Only the first row counts. Without one, account and bank stay empty and the request goes on.
    if (bank.FetchFirst() == 0) {
        s.account = bank.GetText(1);
        s.bank = bank.GetText(2);
    }
    bank.SetClosable();
    return s;
}

// What one payment form gathered, counted from the lines really taken and not from those listed as
// pending. `taken` at 0 tells the caller that there is no request to store.
struct Form {
    QString documents, contraRecibos, contract;
    qv::Currency total;
    short lastType = 0;
    int taken = 0;
};

// The supplier's free lines of one payment form, marked with the request
// number; a mark re-tests the free flag, so a line taken meanwhile by another
// run stays out of this request, and so does one whose mark the write did
// not leave (named in `run`), and one another program was writing when the
// clerk gave up waiting for it (named in `run`). Only a line that carries the
// mark counts. The lines of a contra-recibo another path holds for payment
// (discounted, offered, paid, in another request) stay out with it, named in
// `run`.
Form markForm(const QString& rfc, std::int32_t supplier, short paymentForm, std::int32_t number,
              const QString& movement, single_window::RequestRun& run)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QList<single_window::PendingMaizeLine> rows = single_window::PendingMaizeLines(kObject, supplier, paymentForm);
    // the lines of a contra-recibo another path holds for payment stay out with it
    single_window::MaizeContraRecibos contraRecibos(kObject, u"P05326"_s, rfc,
                                                    {.request = number, .movement = movement}, run);

    // Taken row by row; a line another program holds is waited for, and one
    // it requested meanwhile no longer qualifies. Once the clerk gives up
    // that wait (or it runs out), the lines another program holds are left
    // without waiting, named in `run`.
    static const QString key = u"maidcontrato = ? AND SucCve = ? AND UopCve = ? AND AlmCve = ? AND MaProvNum = ? AND "
                               "Matipodocu = ? AND madocumento = ? AND maconsecutivo = ? AND matidocumento = ?"_s;
    // The free test is repeated under the lock, since the pending list was read before and may be
    // out of date by the time a row's turn comes.
    Cursor& take = Cursor::Declare(conn, u"P05325"_s, kObject,
                                   u"SELECT maseleccion FROM ZEP.MAIZ1 WHERE "_s + key
                                       + u" AND maseleccion = 0 FOR UPDATE OF maseleccion"_s);
    take.SetLockRetry(true);
    Cursor& mark = Cursor::Declare(conn, u"P05324"_s, kObject,
                                   u"UPDATE ZEP.MAIZ1 SET maseleccion = 1, mafolsolpag = ?, mamovto = ? WHERE "_s + key
                                       + u" AND maseleccion = 0"_s);
    // Reads the row back with this request's number, so a line that another request marked does
    // not pass for one of this request.
    Cursor& marked = Cursor::Declare(conn, u"P05327"_s, kObject,
                                     u"SELECT maseleccion FROM ZEP.MAIZ1 WHERE "_s + key
                                         + u" AND maseleccion = 1 AND mafolsolpag = ?"_s);
    Form f;
    QString previousDocument;
    std::int32_t previousContraRecibo = 0;
    for (const single_window::PendingMaizeLine& row : rows) {
        if (!contraRecibos.Free(row))
            continue;
        // The nine key values start at 1 in `take` and `marked`, but at 3 in `mark`, after the
        // number and the movement. The number in `marked` follows the key at 10.
        single_window::BindMaizeLineKey(take, 1, row);
        mark.SetLong(1, number).SetText(2, movement);
        single_window::BindMaizeLineKey(mark, 3, row);
        single_window::BindMaizeLineKey(marked, 1, row);
        marked.SetLong(10, number);
        const single_window::Marked m = single_window::TakeFreeRow(take, mark, marked);
        const QString document = qv::Trim(row.document);
        // A refused write ends the loop at once; Execute then sees run.Failed() and stores no
        // request from the partial sums.
        if (m == single_window::Marked::Failed) {
            run.Refused(single_window::MaizeLineName(row), number);
            break;
        }
        if (m == single_window::Marked::Missed)
            run.Missed(single_window::MaizeLineName(row), number);
        if (m == single_window::Marked::Busy)
            run.Busy(single_window::MaizeLineName(row), number);
        if (m != single_window::Marked::Taken)
            continue;
        ++f.taken;
        f.total += row.amount;
        // The last line taken decides the contract and the type for the whole request, and with
        // the type its concept and requester.
        f.contract = row.contract;
        f.lastType = row.type;
        // Only neighbouring lines are compared, so a document is listed once as long as its lines
        // come one after another.
        if (document != previousDocument)
            single_window::AppendListed(f.documents, document);
        previousDocument = document;
        // The same test for contra-recibos. As the comparison starts at 0, first lines without a
        // contra-recibo add nothing: 0, 51, 51, 52 lists 51 and 52.
        if (row.contraRecibo != previousContraRecibo)
            single_window::AppendListed(f.contraRecibos,
                                        qv::Trim(qv_stdfu_mod::StrNumber(double(row.contraRecibo), 10, 0)));
        previousContraRecibo = row.contraRecibo;
    }
    mark.SetClosable();
    return f;
}

} // namespace

// Gives the text of the concept and the number of the person who asks for the payment, to be
// looked up among the head office persons. An unknown type has an empty text but still person 8;
// PMAENVMAIZSUC_MOD tests for that empty text, so keep it empty.
Concept ConceptOf(short lineType)
{
    switch (lineType) {
    case 1:
    case 4:
    case 5:
    case 6:
        return {u"Compra de Maíz"_s, 8};
    case 2:
        return {u"Fletes"_s, 9};
    case 3:
        return {u"Servicios Inherentes al maíz"_s, 8};
    default:
        return {QString(), 8};
    }
}

bool Execute(const PaymentRequest& r)
{
    qvcsgral_MOD::ConnectOnce();
    // Tested before the unit of work opens and before any line is marked, so a number already used
    // leaves nothing to undo.
    if (!single_window::RequestNumbersFree(kObject, r))
        return false;

    const qv::Date today = qv::Date::Today();
    // Covers both forms, so the marks and rows of the cheque and of the transfer have one common
    // end.
    qv::data::UnitOfWork work;
    const QList<single_window::Person> persons = single_window::HeadOfficePersons(kObject);
    // A number missing from the list gives an empty signature instead of stopping the run.
    const auto signatory = [&](short number) {
        const single_window::Person* p = single_window::FindPerson(persons, number);
        return p ? single_window::LetterSignature{p->name, p->post} : single_window::LetterSignature{};
    };
    const single_window::RequestSupplier s = readSupplier(r);
    const QString numberText = single_window::SupplierNumberText(s.number);

    QList<PaymentRequestLetter> printed;
    single_window::RequestRun run;
    // A form that took no line makes no request: nothing of it is stored or
    // printed, and the clerk is told.
    const auto request = [&](bool cheque) {
        // Returns false to stop the run and true to let the other form go on, even when this one
        // made nothing.
        const std::int32_t number = cheque ? r.chequeNumber : r.bankNumber;
        const Form f =
            markForm(qv::Trim(r.supplierRfc), s.number, short(cheque ? 1 : 2), number, cheque ? u"C"_s : u"T"_s, run);
        // The reason is already noted in `run`, so nothing is added here.
        if (run.Failed())
            return false;
        // Not an error: the true lets the transfer be tried when the cheque found no free line.
        if (f.taken == 0) {
            run.NotMade(number, u"ninguna factura de maíz"_s);
            return true;
        }
        const Concept kind = ConceptOf(f.lastType);
        const single_window::Person* requester = single_window::FindPerson(persons, kind.requester);
        // Person 8 stands in when the concept's own requester is not listed, for instance when
        // freight asks for 9. If 8 is missing too, name and post stay blank in the closing text.
        if (!requester)
            requester = single_window::FindPerson(persons, 8);
        const QString requesterName = requester ? qv::Trim(requester->name) : QString();
        const QString requesterPost = requester ? qv::Trim(requester->post) : QString();
        // The observations depend on the form. A cheque keeps the clerk's text first, then the
        // concept, then the contra-recibos; a transfer has the concept first and the other two
        // empty. The list gets its full stop here, while the letter receives it without one.
        single_window::RequestRow row{.branch = r.branch, .unit = r.unit, .number = number, .rfc = qv::Trim(r.supplierRfc),
                                      .providerClass = 2, .supplierNumber = s.number, .supplierName = qv::Trim(s.name),
                                      .documents = f.documents + u'.', .amount = f.total, .bank = s.bank,
                                      .account = s.account, .paymentText = cheque ? u"CHEQUE"_s : u"Transferencia"_s,
                                      .flag = short(cheque ? 0 : 2),
                                      .observation1 = cheque ? r.observation1 : kind.text,
                                      .observation2 = cheque ? kind.text : QString(),
                                      .observation3 = cheque ? f.contraRecibos + u'.' : QString()};
        // Status 1 means another run stored the number after the test at the start, and it is
        // answered by the false alone. Any other error is also described in `run`.
        if (const int st = single_window::InsertRequestRow(kObject, row); st == 1) {
            return false;   // the number stored meanwhile
        } else if (st != 0) {
            run.NotStored(u"la solicitud de pago %1"_s.arg(number), st);
            return false;
        }
        run.Made();
        const QString name = qv::Trim(s.name);
        PaymentRequestLetter l{
            .variant = PaymentRequestLetter::Variant::Maize,
            .title = cheque ? u"Solicitud de Expídase Cheque No.:"_s : u"Solicitud de Transferencia No.:"_s,
            .number = number,
            .date = today,
            .addressee = cheque ? u"Caja General"_s : u"Coordinación de Bancos"_s,
            .request = cheque ? u"Solicito a usted se elabore cheque a favor de: "_s + u"   "_s + numberText + u' '
                                    + name
                              : u"Solicito a usted se realice transferencia bancaria a la cuenta "_s
                                    + single_window::AccountText(s.account, s.bank) + u" a nombre de: "_s + u"   "_s
                                    + numberText + u' ' + name,
            .observation = r.observation1,
            .amount = f.total,
            .amountInWords = single_window::AmountInWordsLine(f.total),
            .paragraph = u"Por concepto de: Pago por concepto de "_s + kind.text + u"  ,"_s + u" según "_s
                       + u"contrato "_s + f.contract + u'.',
            .listHeading = u"Para lo cual, anexamos: Factura(s) original(es) No."_s,
            .list = f.documents,
            .closing = (cheque ? u" así como documentación soporte con base en la solicitud firmada por "_s
                               : u" asi como documentación soporte con base en la solicitud firmada por "_s)
                       + requesterName + (cheque ? u",   "_s : u",  "_s) + requesterPost + u'.',
            .signatures = {signatory(7), signatory(2), {}}};
        // Reached only once the row is stored, so the list holds no letter for a request without a
        // row, and the cheque's comes before the transfer's.
        printed.append(l);
        return true;
    };
    // The totals only choose which forms to run; the amounts stored are those of the lines taken.
    // The cheque goes first, and if it returns false the transfer is not tried. A form whose total
    // is zero is skipped and counts as done.
    const bool stored = (r.chequeTotal.isZero() || request(true)) && (r.bankTotal.isZero() || request(false));
    return single_window::EndRequestRun(work, stored, run, u"Envío de facturas de maíz para su pago"_s, printed);
}

} // namespace PMAENVMAIZ_MOD
