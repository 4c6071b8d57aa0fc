/*
 * Sends money to another branch for a supplier's maize lines of payment type 3. Execute asks for
 * the folio and hands over to Send, which checks the number and then opens one unit of work for
 * the rest. markLines takes the free lines and builds the total, the document list, the contract
 * and the last line type; insertSending stores these as one row, and print draws the letter from
 * them. The marking has to come first, because the row and the letter carry what was really taken.
 * A RequestRun gathers what went wrong on the way and goes to EndRequestRun with the unit of work.
 */
#include "single_window/payment/PMAENVMAIZSUC_MOD.h"

#include "single_window/payment/PMAENVMAIZ_MOD.h"
#include "single_window/payment/PaymentRequestLetter.h"
#include "single_window/payment/PaymentRequests.h"

#include "common/lookups/BranchUnitNames.h"
#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/ui/Dialogs.h"

#include <QList>
#include <QPair>

#include <optional>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PMAENVMAIZSUC_MOD {

namespace {

const QString kObject = u"PMAENVMAIZSUC"_s;
const QString kDocument = u"Envío de facturas de maíz para su pago sucursales"_s;
// kWrapped goes with the boxes several lines high; the other three place a text of one line at the
// left, right or centre of its box.
constexpr int kLeftLine = 256, kRightLine = 258, kCentred = 257, kWrapped = 16;
const QString kSans = u"MS Sans Serif"_s;

// Filled completely by Send before the report opens, so that print reads nothing from the
// database.
struct Letter {
    std::int32_t folio = 0;
    qv::Date date;
    QString request, amountInWords, paragraph, support, documents;
    qv::Currency amount;
    single_window::LetterSignature prepared, authorised;
};

void print(const Letter& l)
{
    qv::report::ReportRun run(15, qv::report::FrameRules{.pageRule = qv::report::PageRule::WholePage});
    // A report that does not open simply ends the printing; the caller gets no sign of it, as
    // nothing is returned.
    if (!run.OpenGraphic(u"SCR"_s, kDocument, {.orientation = 1, .resolution = 120, .maximised = true}))
        return;
    // At the letter's 120 units an inch a 10-point line is 20 units high and
    // "Solicitud de pago No. " about 187 wide: each box of the header holds
    // its text whole, descenders included (22 high). The folio keeps its right
    // edge and holds four digits; the title ends where the folio's box begins,
    // so that it is not cut at the folio; the date keeps its right edge and
    // holds the longest date.
    run.SetHeading([&](qv::report::ReportRun& r) {
        r.Font(kSans, 10);
        r.Text(u"Solicitud de pago No. "_s, 664, 222, 856, 244, kLeftLine);
        r.Text(qv_stdfu_mod::FormatNumber(int(l.folio), u"###0;-##0"_s), 856, 220, 904, 242, kRightLine);
        r.Text(single_window::LetterDateText(l.date), 580, 192, 886, 214, kRightLine);
        return 253;
    });
    // Inside a band the coordinates are counted from its y, so a band can change height without
    // moving the boxes of the others. Keep the lowest offset within the height given: here 52 of
    // 73.
    run.Band(73, [&](int y) {
        run.Font(kSans, 10, true);
        run.Text(u"Coordinación de Bancos"_s, 50, y + 13, 289, y + 28, kLeftLine);
        run.Text(u"Presente"_s, 50, y + 37, 112, y + 52, kLeftLine);
    });
    run.Band(92, [&](int y) {
        run.Font(kSans, 10);
        run.Text(l.request, 48, y + 5, 883, y + 78, kWrapped);
    });
    run.Band(104, [&](int y) {
        run.Font(kSans, 10, true);
        run.Text(qv_stdfu_mod::FormatNumber(l.amount, u"###,###,##0.00;-##,###,##0.00"_s), 252, y + 8, 364, y + 23,
                 kRightLine);
        run.Text(l.amountInWords, 50, y + 35, 888, y + 96, kWrapped);
        run.Text(u"Por la cantidad de  $"_s, 50, y + 7, 193, y + 22, kLeftLine);
    });
    run.Band(106, [&](int y) {
        run.Font(kSans, 10);
        run.Text(l.paragraph, 49, y + 7, 884, y + 60, kWrapped);
        run.Font(kSans, 10, true);
        run.Text(u"Para lo cual, anexamos: Factura(s) original(es) No. "_s, 48, y + 85, 403, y + 100, kLeftLine);
    });
    // The list takes as many bands as it has lines, and the texts after it move down with it. Each
    // band is 24 high for a text of 15, which leaves 9 units between lines.
    for (const QString& line : single_window::LetterListLines(l.documents))
        run.Band(24, [&](int y) {
            run.Font(kSans, 10);
            run.Text(line, 48, y, 782, y + 15, kLeftLine);
        });
    run.Band(65, [&](int y) {
        run.Font(kSans, 10);
        run.Text(l.support, 50, y + 7, 885, y + 61, kWrapped);
    });
    // The captions stand at y + 79 and the rules at y + 280, which leaves the space to sign
    // between them. The posts end at y + 316, just inside the 320 of the band.
    run.Band(320, [&](int y) {
        run.Rule(105, y + 280, 396, y + 280);
        run.Rule(591, y + 280, 882, y + 280);
        run.Font(kSans, 9);
        run.Text(l.prepared.name, 76, y + 287, 325, y + 299, kCentred);
        run.Text(l.authorised.name, 562, y + 287, 811, y + 299, kCentred);
        run.Text(l.prepared.post, 76, y + 304, 325, y + 316, kCentred);
        run.Text(l.authorised.post, 562, y + 304, 811, y + 316, kCentred);
        run.Font(kSans, 9, true);
        run.Text(u"Elaboró"_s, 223, y + 79, 266, y + 91, kLeftLine);
        run.Text(u"Autorizó"_s, 708, y + 79, 754, y + 91, kLeftLine);
    });
    run.End();
}

// A number that is not in the list gives a blank signature, so the letter still comes out, with
// nothing printed under that rule.
single_window::LetterSignature signatureOf(const QList<single_window::Person>& persons, short number)
{
    const single_window::Person* p = single_window::FindPerson(persons, number);
    return p ? single_window::LetterSignature{qv::Trim(p->name), qv::Trim(p->post)}
             : single_window::LetterSignature{};
}

// The sending office's signatories, by number.
QList<single_window::Person> officePersons(short branch, short unit)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P05341"_s, kObject,
                                u"SELECT numero, emplea, puesemplea FROM ZEP.PERSONAS WHERE SucCve = ? AND UopCve = ? "
                                "ORDER BY SucCve, UopCve, numero"_s);
    c.SetFetchSize(10).SetShort(1, branch).SetShort(2, unit);
    QList<single_window::Person> persons;
    // The columns are read in the order of Person's fields: number, name, post. Any status but 0
    // ends the reading, and the persons read so far are returned.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        persons.append({c.GetShort(1), c.GetText(2), c.GetText(3)});
    c.SetClosable();
    return persons;
}

// Gives 0 when no supplier has the RFC. When several rows share it the last one read wins: rows
// numbered 12 and 40, in that order, give 40. Both sides are trimmed, so blanks around the stored
// RFC do not matter.
std::int32_t supplierNumber(const QString& rfc)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P05342"_s, kObject,
                                u"SELECT CPprovnum FROM ZEP.CPPROVEEDORES WHERE TRIM(CPprovrfc) = ? ORDER BY CPprovrfc"_s);
    c.SetFetchSize(10).SetText(1, qv::Trim(rfc));
    std::int32_t number = 0;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        number = c.GetLong(1);
    c.SetClosable();
    return number;
}

// The destination's branch and unit names.
QPair<QString, QString> destinationNames(short branch, short unit)
{
    // A name that is not found stays empty, and the request paragraph then shows nothing after its
    // label.
    QPair<QString, QString> names;
    using namespace qv::lookups;
    if (const auto n = ReadBranchName(branch, NameSource::Catalog, {u"P05343"_s, kObject}))
        names.first = qv::RTrim(*n);
    if (const auto n = ReadUnitName(branch, unit, NameSource::Catalog, {u"P05344"_s, kObject}))
        names.second = qv::RTrim(*n);
    return names;
}

// The supplier's pending type-3 lines marked sent; a line taken meanwhile by
// another run stays out, and so does one whose mark the write did not leave
// or that another program was writing when the clerk gave up waiting for it
// (both named in `run`). Only a line that carries the mark counts. The lines of a
// contra-recibo another path holds for payment (discounted, offered, paid,
// in another request) stay out with it, named in `run`.
Result markLines(const Sending& s, std::int32_t supplier, std::int32_t folio, QString& contract,
                 single_window::RequestRun& run, int& taken)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QList<single_window::PendingMaizeLine> rows = single_window::PendingMaizeLines(kObject, supplier, 3);
    // the lines of a contra-recibo another path holds for payment stay out with it
    single_window::MaizeContraRecibos contraRecibos(kObject, u"P05350"_s, qv::Trim(s.supplierRfc),
                                                    {.request = folio, .movement = u"E"_s}, run);

    // `line` finds one row by its nine key columns; `key` adds the tests that it is still open and
    // free. The check after the write has to use `line`, since a marked row has maseleccion = 1
    // and `key` would no longer find it.
    static const QString line = u"maidcontrato = ? AND SucCve = ? AND UopCve = ? AND AlmCve = ? AND MaProvNum = ? AND "
                                "Matipodocu = ? AND madocumento = ? AND maconsecutivo = ? AND matidocumento = ?"_s;
    static const QString key = line + u" AND matipopago = 3 AND maestatu = 'C' AND maseleccion = 0"_s;
    // Locks the row while testing again that it is free, because the list was read earlier and
    // another run may have taken the line since.
    Cursor& take = Cursor::Declare(conn, u"P05346"_s, kObject,
                                   u"SELECT maseleccion FROM ZEP.MAIZ1 WHERE "_s + key + u" FOR UPDATE OF maseleccion"_s);
    take.SetLockRetry(true);
    Cursor& mark = Cursor::Declare(conn, u"P05347"_s, kObject,
                                   u"UPDATE ZEP.MAIZ1 SET maseleccion = 1, masuccve = ?, mauopcve = ?, mafolsolpag = ?, "
                                   "mamovto = 'E' WHERE "_s + key);
    // Looks for the mark with this folio, branch and unit, so a mark left by another sending is
    // not taken for this one's.
    Cursor& marked = Cursor::Declare(conn, u"P05349"_s, kObject,
                                     u"SELECT maseleccion FROM ZEP.MAIZ1 WHERE "_s + line
                                         + u" AND maseleccion = 1 AND mafolsolpag = ? AND mamovto = 'E' AND "
                                           "masuccve = ? AND mauopcve = ?"_s);
    Result r;
    QString previous;
    for (const single_window::PendingMaizeLine& row : rows) {
        // Asked before the row is locked or written, so a line of a held contra-recibo is left
        // untouched.
        if (!contraRecibos.Free(row))
            continue;
        // The key fills nine places: 1 to 9 in `take` and `marked`, but 4 to 12 in `mark`, whose
        // first three are the values to set. The folio, branch and unit of `marked` follow at 10
        // to 12. A column added to the key moves all of these.
        single_window::BindMaizeLineKey(take, 1, row);
        mark.SetShort(1, s.branch).SetShort(2, s.unit).SetLong(3, folio);
        single_window::BindMaizeLineKey(mark, 4, row);
        single_window::BindMaizeLineKey(marked, 1, row);
        marked.SetLong(10, folio).SetShort(11, s.branch).SetShort(12, s.unit);
        const single_window::Marked m = single_window::TakeFreeRow(take, mark, marked);
        // Only a refused write ends the loop, as the whole run is then lost. A missed or busy line
        // is named and the next one is tried.
        if (m == single_window::Marked::Failed) {
            run.Refused(single_window::MaizeLineName(row), folio);
            break;
        }
        if (m == single_window::Marked::Missed)
            run.Missed(single_window::MaizeLineName(row), folio);
        if (m == single_window::Marked::Busy)
            run.Busy(single_window::MaizeLineName(row), folio);
        if (m != single_window::Marked::Taken)
            continue;
        ++taken;
        r.total += row.amount;
        // Contract and type are overwritten by each line taken, so those of the last one remain
        // and the letter speaks for the whole sending with them.
        contract = qv::RTrim(row.contract);
        r.lastType = row.type;
        const QString document = qv::Trim(row.document);
        // Compared only with the line taken just before: A1, A1, B7 lists A1 once. This leans on
        // the lines of one document coming together from PendingMaizeLines.
        if (document != previous)
            single_window::AppendListed(r.documents, document);
        previous = document;
    }
    mark.SetClosable();
    return r;
}

// Returns the status of the insert untouched, because Send treats 0, 1 and other values
// differently. r.supplier must be filled before the call.
int insertSending(const Sending& s, std::int32_t folio, const Result& r, const QString& contract)
{
    Cursor& insert = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"P05348"_s, kObject,
        u"INSERT INTO ZEP.BKVUNICATMP (SucCve, UopCve, bkvufolio, provnum, bkidcontrato, bkvufecha, bkvuimporte, "
        "bkvubanco, bkvucuenta, bkbande, bkfacturas, bksuccvepag, bkuopcvepag, bkvelmbco, bkvelmcta) VALUES (?, ?, ?, "
        "?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0, ' ')"_s);
    // The stored list keeps what fits its column; the letter prints it whole.
    const QString documents = (r.documents + u'.').left(240);
    // The full stop is added before the cut at 240, so a list of 240 characters or more is stored
    // without it.
    insert.SetShort(1, s.branch).SetShort(2, s.unit).SetLong(3, folio).SetLong(4, r.supplier);
    insert.SetText(5, contract.left(12)).SetDate(6, qv::Date::empty()).SetCurrency(7, r.total);
    // The account is cut to 11 characters, and an empty one is stored as a single blank.
    insert.SetShort(8, s.bank).SetText(9, s.account.left(11).isEmpty() ? u" "_s : s.account.left(11));
    insert.SetText(10, documents).SetShort(11, s.fromBranch).SetShort(12, s.fromUnit);
    const int st = insert.Execute();
    insert.SetClosable();
    return st;
}

} // namespace

// Joins the texts as they come, without trimming; destinationNames has already removed the blanks
// at the end of the names.
QString RequestParagraph(const QString& account, const QString& branchName, const QString& unitName)
{
    return u"Solicito a usted se realice transferencia bancaria a la cuenta "_s + account
         + u" a nombre de la Sucursal : "_s + branchName + u" Unidad Operativa : "_s + unitName;
}

Result Send(const Sending& s, std::int32_t folio, QString& contract)
{
    qvcsgral_MOD::ConnectOnce();
    Result r;
    // The caller's total only decides whether to send. The amount stored and printed is the sum of
    // the lines taken: with a caller's total of 1,000.00 and lines taken for 800.00, 800.00 is
    // sent.
    if (s.callerTotal.isZero())
        return r;
    if (!single_window::SendingNumberFree(kObject, s.branch, s.unit, folio))
        return r;
    // Opened after the two early returns, which therefore leave nothing to undo, and before the
    // first mark, so that the marks and the row share one end.
    qv::data::UnitOfWork work;
    // Optional so that it can be ended before the function returns.
    std::optional<single_window::Hourglass> hourglass(std::in_place);
    const QList<single_window::Person> office = officePersons(s.fromBranch, s.fromUnit);
    const std::int32_t supplier = supplierNumber(s.supplierRfc);
    const QPair<QString, QString> names = destinationNames(s.branch, s.unit);
    single_window::RequestRun run;
    int taken = 0;
    r = markLines(s, supplier, folio, contract, run, taken);
    // markLines returns a new Result without the supplier, so it is set again here, before
    // insertSending reads it.
    r.supplier = supplier;
    // A sending that took no line is not made: no row, no letter, told.
    bool stored = true;
    // After a refused mark neither branch runs: `stored` stays true and the failure travels in
    // `run` alone.
    if (!run.Failed() && taken == 0) {
        run.NotMade(folio, u"ninguna factura de maíz"_s);
    } else if (!run.Failed()) {
        // Status 1 can still come although the folio was free above, as another run may store it
        // in between. It clears `stored`, while any other error is told through `run`.
        const int st = insertSending(s, folio, r, contract);
        stored = st != 1;   // the folio stored meanwhile
        if (st != 0 && st != 1)
            run.NotStored(u"el envío con folio %1"_s.arg(folio), st);
        run.Made();
    }

    // Built even when no line was taken; whether it is printed is left to EndRequestRun, which
    // gets print as a callback. The signatories 7 and 2 are those of the sending office, not of
    // the destination.
    Letter l{.folio = folio, .date = qv::Date::Today(),
             .request = RequestParagraph(s.account, names.first, names.second),
             .amountInWords = single_window::AmountInWordsLine(r.total), .documents = r.documents,
             .amount = r.total, .prepared = signatureOf(office, 7), .authorised = signatureOf(office, 2)};
    // The last line's type gives the concept and who signed the request: type 2 gives "Fletes" and
    // person 9 of the head office. A type outside 1 to 6 has no text, so the head office is not
    // read and the requester stays blank.
    const PMAENVMAIZ_MOD::Concept kind = PMAENVMAIZ_MOD::ConceptOf(r.lastType);
    single_window::LetterSignature requester;
    if (!kind.text.isEmpty())
        requester = signatureOf(single_window::HeadOfficePersons(kObject), kind.requester);
    l.paragraph = u"Por concepto de: Pago por concepto de "_s + kind.text + u"  ,"_s + u" según "_s + u"contrato "_s
              + contract + u'.';
    l.support = u" así como documentación soporte con base en la solicitud firmada por "_s + requester.name + u",  "_s
              + requester.post + u'.';
    // The wait cursor ends here, before the closing messages and the letter.
    hourglass.reset();
    r.stored = single_window::EndRequestRun(work, stored, run, [&] { print(l); });
    return r;
}

bool Execute(const Sending& s, QString& contract)
{
    QStringList values{u"0"_s};
    short cancelled = 0;
    // The mask takes a folio of up to four digits, as many as the letter's folio box holds.
    qv_askm_mod::AskParameters(1, kDocument, {0}, {4}, {u"No. de Folio: "_s}, values, {u"ZZZ9"_s}, {0}, cancelled);
    if (cancelled == -1)
        return false;
    return Send(s, qv_stdfu_mod::ToLong(values.value(0)), contract).stored;
}

} // namespace PMAENVMAIZSUC_MOD
