/*
 * Shared steps for recording payment requests in ZEP.VENTAUTEM. A run checks that its numbers are
 * free, takes the rows to be paid through MarkRow or TakeFreeRow, inserts the request row and
 * hands each outcome to a RequestRun. EndRequestRun then weighs those outcomes and either rolls
 * back or passes on to CommitAndPrint, the one place here that commits. Until that commit the
 * marks and the inserted row belong to one unit of work, so a refusal late in the run can still
 * undo them all.
 */
#include "single_window/payment/PaymentRequests.h"

#include "common/amount/RMONTO_MOD.h"
#include "common/factoring/ContraReciboHold.h"

#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QApplication>
#include <QStringList>

#include <utility>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

QString cut(const QString& text, int width)
{
    return text.left(width);
}

// A blank for an empty text where the column is written with one.
QString blankIfEmpty(const QString& text)
{
    return text.isEmpty() ? u" "_s : text;
}

void refuseStored()
{
    qv::ShowMessage(u"Ya existe el registro"_s, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
}

void printLetters(const QString& documentName, const QList<PaymentRequestLetter>& letters)
{
    PaymentLetterOutput out;
    if (!out.Open(documentName))
        return;   // stored; the engine has told why nothing shows
    for (const PaymentRequestLetter& l : letters)
        out.Print(l);
    out.Close();
}

} // namespace

bool RequestNumbersFree(const QString& object, const PaymentRequest& r)
{
    // A form with a zero total adds no number, so the list holds none, one or two. With none the
    // loop has nothing to ask and the answer is true.
    QList<std::int32_t> numbers;
    if (!r.chequeTotal.isZero())
        numbers << r.chequeNumber;
    if (!r.bankTotal.isZero())
        numbers << r.bankNumber;
    // Two forms sharing a number would both pass the query, since neither is stored yet, so they
    // are compared with each other first. Cheque 501 and transfer 501 make this false, and the
    // loop then leaves before its first fetch.
    bool free = !(numbers.size() == 2 && numbers[0] == numbers[1]);
    Cursor& stored = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P05301"_s, object,
                                     u"SELECT tffolio FROM ZEP.VENTAUTEM WHERE tfsuccve = ? AND tfuopcve = ? AND "
                                     "tffolio = ?"_s);
    for (std::int32_t n : numbers) {
        if (!free)
            break;
        stored.SetShort(1, r.branch).SetShort(2, r.unit).SetLong(3, n);
        // Status 0 means a row was found, so the number is taken. The answer holds only for this
        // moment: a number stored by another run afterwards comes to light as status 1 from
        // InsertRequestRow.
        free = stored.FetchFirst() != 0;
        stored.SetClosable();
    }
    if (!free)
        refuseStored();
    return free;
}

bool SendingNumberFree(const QString& object, short branch, short unit, std::int32_t folio)
{
    Cursor& stored = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P05304"_s, object,
                                     u"SELECT bkvufolio FROM ZEP.BKVUNICATMP WHERE SucCve = ? AND UopCve = ? AND "
                                     "bkvufolio = ?"_s);
    stored.SetShort(1, branch).SetShort(2, unit).SetLong(3, folio);
    const bool free = stored.FetchFirst() != 0;
    stored.SetClosable();
    if (!free)
        refuseStored();
    return free;
}

int InsertRequestRow(const QString& object, const RequestRow& row)
{
    // Thirty columns are filled from 21 bound values and nine literals. A column added or moved in
    // the middle shifts the bind positions after it, so the column list, the VALUES list and the
    // numbers below must be changed together.
    Cursor& insert = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"P05302"_s, object,
        u"INSERT INTO ZEP.VENTAUTEM (SucCve, UopCve, tfsuccve, tfuopcve, tffolio, tfprovrfc, tfprovcls, tfprovnume, "
        "tfprovnombre, tfcorenumt, tfactimpneto, tfactfepago, tfactnuchek, tfactnumbco, tfactnumcta, tfactprovebco, "
        "tfactprovecta, tfactstatus, tfactcoreiden, tfactsuccvepag, tfactuopcvepag, tfpagotxt, tfbandera, tfobser11, "
        "tfobser22, tfobser33, tfcorenum, tfZAVOD, tfSelec, tfmovto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, "
        "' ', ?, ?, 'C', ' ', ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ' ')"_s);
    // Branch and unit are bound three times: here as SucCve/UopCve and as tfsuccve/tfuopcve, and
    // at 15 and 16 as tfactsuccvepag/tfactuopcvepag. The number checks and the query screen look
    // rows up by the tf pair.
    insert.SetShort(1, row.branch).SetShort(2, row.unit).SetShort(3, row.branch).SetShort(4, row.unit);
    insert.SetLong(5, row.number).SetText(6, blankIfEmpty(cut(row.rfc, 13))).SetShort(7, row.providerClass);
    insert.SetLong(8, row.supplierNumber).SetText(9, cut(row.supplierName, 45)).SetText(10, cut(row.documents, 240));
    insert.SetCurrency(11, row.amount).SetDate(12, qv::Date::empty());
    insert.SetText(13, cut(row.bank, 30)).SetText(14, cut(row.account, 18));
    insert.SetShort(15, row.branch).SetShort(16, row.unit).SetText(17, row.paymentText).SetShort(18, row.flag);
    insert.SetText(19, cut(row.observation1, 80)).SetText(20, cut(row.observation2, 80));
    insert.SetText(21, cut(row.observation3, 80));
    const int st = insert.Execute();
    insert.SetClosable();
    return st;
}

bool CommitAndPrint(qv::data::UnitOfWork& work, bool stored, const std::function<void()>& print)
{
    if (!stored) {
        work.Rollback();
        refuseStored();
        return false;
    }
    if (const int st = work.Commit(); st != 0) {
        // nothing stored, marked or printed: the screen keeps what was typed
        qv::ShowMessage(u"No se guardó la solicitud: %1; no se marcó ni se imprimió nada. Intente de nuevo."_s.arg(
                            qv::data::RefusalCause(st)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    // Printing waits for the commit because a letter cannot be rolled back: printed earlier, it
    // could name a request the database then refused. The answer is true even if the viewer does
    // not open, since the request is stored by then.
    print();
    return true;
}

bool CommitAndPrint(qv::data::UnitOfWork& work, bool stored, const QString& documentName,
                    const QList<PaymentRequestLetter>& letters)
{
    // The lambda only borrows documentName and letters, which is enough because print is called
    // before this function returns.
    return CommitAndPrint(work, stored, [&] { printLetters(documentName, letters); });
}

QList<Person> HeadOfficePersons(const QString& object)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P05303"_s, object,
                                u"SELECT numero, emplea, puesemplea FROM ZEP.PERSONAS WHERE SucCve = 1 AND UopCve = 1 "
                                "ORDER BY SucCve, UopCve, numero"_s);
    c.SetFetchSize(10);
    QList<Person> persons;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        persons.append({c.GetShort(1), c.GetText(2), c.GetText(3)});
    c.SetClosable();
    return persons;
}

// The pointer leads into the caller's list, so it lasts only while that list lives unchanged. A
// number that is not listed gives nullptr, which the caller must test; among duplicates the first
// wins.
const Person* FindPerson(const QList<Person>& persons, short number)
{
    for (const Person& p : persons)
        if (p.number == number)
            return &p;
    return nullptr;
}

QString AmountInWordsLine(const qv::Currency& amount)
{
    QString words;
    RMONTO_MOD::Execute(amount, words);
    return u"("_s + words.toUpper() + u")."_s;
}

// The comma goes in front of each element after the first, so 41 and then 42 give "41,42" with
// nothing trailing.
void AppendListed(QString& list, const QString& element)
{
    if (!list.isEmpty())
        list += u',';
    list += element;
}

QString AccountText(const QString& account, const QString& bank)
{
    return u"No. "_s + qv::Trim(account) + u" sucursal "_s + qv::Trim(bank);
}

QString SupplierNumberText(std::int32_t number)
{
    return qv_stdfu_mod::StrNumber(double(number), 10, 0);
}

QList<PendingMaizeLine> PendingMaizeLines(const QString& object, std::int32_t supplier, short paymentType)
{
    // The list is a snapshot from a plain select. Another run may request one of these lines
    // before this run gets to it, which is why TakeFreeRow tests the row again under FOR UPDATE
    // and can answer NotFree.
    Cursor& select = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"P05305"_s, object,
        u"SELECT maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, maconsecutivo, "
        "matidocumento, mavolumen, mactounitario, maiva, maimpretension, MaIepsImporte, macorenume FROM ZEP.MAIZ1 "
        "WHERE MaProvNum = ? AND matipopago = ? AND maestatu = 'C' AND maseleccion = 0 ORDER BY MaProvNum, "
        "madocumento, macorenume"_s);
    select.SetFetchSize(100).SetLong(1, supplier).SetShort(2, paymentType);
    QList<PendingMaizeLine> lines;
    // The braces fill PendingMaizeLine by member order, so the select list, these positions and
    // the struct must stay in step. Columns 10 to 14 are folded into the net amount and not kept;
    // column 15 becomes contraRecibo.
    for (int st = select.FetchFirst(); st == 0; st = select.FetchNext())
        lines.append({select.GetText(1), select.GetShort(2), select.GetShort(3), select.GetShort(4),
                      select.GetLong(5), select.GetShort(6), select.GetText(7), select.GetShort(8),
                      select.GetShort(9),
                      qv::Currency::netAmount(select.GetCurrency(10), select.GetCurrency(11), select.GetCurrency(12),
                                              select.GetCurrency(13), select.GetCurrency(14)),
                      select.GetLong(15)});
    select.SetClosable();
    return lines;
}

QString MaizeLineName(const PendingMaizeLine& l)
{
    return u"la factura %1, renglón %2"_s.arg(qv::Trim(l.document)).arg(l.line);
}

// Takes nine positions, in the order of the first nine columns PendingMaizeLines selects. Bound
// from 1 it fills 1 to 9, and the statement's next marker is 10.
void BindMaizeLineKey(Cursor& c, int pos, const PendingMaizeLine& l)
{
    c.SetText(pos, l.contract).SetShort(pos + 1, l.branch).SetShort(pos + 2, l.unit).SetShort(pos + 3, l.warehouse);
    c.SetLong(pos + 4, l.supplier).SetShort(pos + 5, l.kind).SetText(pos + 6, l.document);
    c.SetShort(pos + 7, l.line).SetShort(pos + 8, l.type);
}

// Qt stacks override cursors, so each one set needs exactly one restore. Nested hourglasses
// therefore work, and copying is deleted because a copy would restore once too often.
Hourglass::Hourglass()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Hourglass::~Hourglass()
{
    QApplication::restoreOverrideCursor();
}

Marked MarkRow(Cursor& mark, Cursor& marked)
{
    if (mark.Execute() != 0)
        return Marked::Failed;
    // A status of 0 from the write does not prove that this row now carries the mark, so the row
    // is looked up again with the mark as a condition. Without this, an update that matched
    // nothing would count in the request's total.
    const int found = marked.FetchFirst();
    marked.SetClosable();
    return found == 0 ? Marked::Taken : Marked::Missed;
}

// The locking select comes before the mark, so the row cannot be requested by another run between
// the test and the write. Its status decides: 103 is a row held elsewhere, 101 a row no longer
// free, and only 0 goes on to MarkRow.
Marked TakeFreeRow(Cursor& take, Cursor& mark, Cursor& marked)
{
    const int free = take.FetchFirst();
    take.SetClosable();
    if (free == 103)
        return Marked::Busy;
    if (free == 101)
        return Marked::NotFree;   // requested meanwhile
    if (free != 0)
        return Marked::Failed;
    return MarkRow(mark, marked);
}

// This adds a note but leaves failure_ empty, so the run can still commit with its other rows.
void RequestRun::Missed(const QString& document, std::int32_t number)
{
    notes_ << u"La base de datos no guardó la marca de la solicitud de pago %1 en %2; no se incluyó en ella."_s
                  .arg(number)
                  .arg(document);
}

void RequestRun::Refused(const QString& document, std::int32_t number)
{
    // Only the first failure is kept, as later ones may merely follow from it. StatusCode is
    // shared and read at this moment, so call this before running another statement; NotStored is
    // handed its status instead.
    if (failure_.isEmpty())
        failure_ = u"No se guardó la solicitud de pago %1 (la marca en %2): %3; no se marcó ni se imprimió nada. "
                   "Intente de nuevo."_s.arg(number)
                       .arg(document, qv::data::RefusalCause(qvcsgral_MOD::StatusCode));
}

void RequestRun::NotStored(const QString& what, int status)
{
    if (failure_.isEmpty())
        failure_ = u"No se guardó %1: %2; no se marcó ni se imprimió nada. Intente de nuevo."_s.arg(
            what, qv::data::RefusalCause(status));
}

void RequestRun::Busy(const QString& document, std::int32_t number)
{
    auto it = busy_.find(number);
    if (it == busy_.end()) {
        // The first busy row reserves a place in notes_, and later rows of the same request
        // rewrite the sentence there. With two notes already present the place is index 2; it
        // stays valid because notes are only ever appended.
        it = busy_.insert(number, {notes_.size(), {}});
        notes_ << QString();
    }
    it->second << document;
    const QString notIncluded = it->second.size() == 1 ? u"no se incluyó"_s : u"no se incluyeron"_s;
    notes_[it->first] = qv::data::HeldMessage(
        u"Otro usuario está modificando %1; %2 en la solicitud de pago %3."_s.arg(it->second.join(u"; "_s), notIncluded)
            .arg(number),
        u"%1 %2 en la solicitud de pago %3"_s.arg(notIncluded, it->second.join(u"; "_s)).arg(number));
}

void RequestRun::NotMade(std::int32_t number, const QString& none)
{
    notes_ << u"No se hizo la solicitud de pago %1: no quedó %2 libre para su pago."_s.arg(number).arg(none);
}

bool EndRequestRun(qv::data::UnitOfWork& work, bool stored, const RequestRun& run, const std::function<void()>& print)
{
    // Failure is tested before `stored`, otherwise a refusal by the database could be told to the
    // clerk as a duplicate number.
    if (run.Failed()) {
        work.Rollback();
        qv::ShowMessage(run.Failure(), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    // `stored` is part of the test because a duplicate number can also leave nothing made; that
    // case must go on to CommitAndPrint, which has its own message for it.
    if (stored && !run.AnyMade()) {
        work.Rollback();
        qv::ShowMessage(run.Notes().join(u'\n'), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    const bool done = CommitAndPrint(work, stored, print);
    // Notes follow only a successful commit. After a failed one they would speak of rows left out
    // of a request that does not exist, and CommitAndPrint has already told the cause.
    if (done && !run.Notes().isEmpty())
        qv::ShowMessage(run.Notes().join(u'\n'), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    return done;
}

bool EndRequestRun(qv::data::UnitOfWork& work, bool stored, const RequestRun& run, const QString& documentName,
                   const QList<PaymentRequestLetter>& letters)
{
    return EndRequestRun(work, stored, run, [&] { printLetters(documentName, letters); });
}

Marked TakeFreeRow(Cursor& take, Cursor& mark)
{
    const int free = take.FetchFirst();
    take.SetClosable();
    if (free == 103)
        return Marked::Busy;
    if (free == 101)
        return Marked::NotFree;   // requested meanwhile
    if (free != 0)
        return Marked::Failed;
    // With no read-back, Taken rests on the status of the write alone, and this form never answers
    // Missed.
    return mark.Execute() == 0 ? Marked::Taken : Marked::Failed;
}

// The run is held by reference and must outlive this object, since Free writes its notes there.
MaizeContraRecibos::MaizeContraRecibos(QString object, QString cursor, QString rfc, qv::factoring::MaizeRequest own,
                                       RequestRun& run)
    : object_(std::move(object)), cursor_(std::move(cursor)), rfc_(std::move(rfc)), own_(std::move(own)), run_(run)
{
}

bool MaizeContraRecibos::Free(const PendingMaizeLine& l)
{
    if (l.contraRecibo == 0)
        return true;
    // Branch and unit belong to the key because the same contra-recibo number may occur in another
    // branch.
    const auto key = std::make_tuple(l.branch, l.unit, l.contraRecibo);
    // A known answer returns without a second read or note: three lines of contra-recibo 41 cause
    // one locked read and at most one sentence.
    if (const auto known = decided_.constFind(key); known != decided_.cend())
        return *known;
    const QString document = QString::number(l.contraRecibo);
    const QString into = u"la solicitud de pago %1"_s.arg(own_.request);
    const qv::factoring::LockedContraRecibo cr = qv::factoring::ReadContraReciboLocked(
        object_, cursor_, {l.branch, l.unit, rfc_, l.contraRecibo}, qv::factoring::LockWait::Retry, own_);
    bool free = true;
    if (cr.kind == qv::factoring::LockedContraRecibo::Failed) {
        run_.Busy(u"el contra recibo "_s + document, own_.request);
        free = false;
    } else if (cr.kind == qv::factoring::LockedContraRecibo::Read) {
        if (const auto h = qv::factoring::HeldForPayment(cr.marks, qv::factoring::PayableWriter::Request);
            h != qv::factoring::Hold::Free) {
            run_.Left(u"El contra recibo %1 %2; no se incluyó en %3."_s.arg(document, qv::factoring::HeldWhy(h, cr),
                                                                            into));
            free = false;
        }
    }
    // Refusals are remembered as well as approvals, so the lines of one contra-recibo are all
    // admitted or all left out within a run.
    decided_.insert(key, free);
    return free;
}

} // namespace single_window
