#include "single_window/payment/PMAACTUAPAG_MOD.h"

#include "common/factoring/ContraReciboHold.h"
#include "common/factoring/PaymentHold.h"
#include "single_window/payment/PaymentFeedback.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QList>
#include <QString>
#include <QStringList>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PMAACTUAPAG_MOD {

namespace {

const QString kObject = u"PMAACTUAPAG"_s;

struct Line {
    QString contract;
    short branch, unit, warehouse;
    std::int32_t supplier;
    short kind;
    QString document;
    short number, type;
    std::int32_t contraRecibo;
};

// The line's movement mark of a request of this payment text.
QString MovementOf(const QString& paymentText)
{
    return paymentText.trimmed().compare(u"CHEQUE"_s, Qt::CaseInsensitive) == 0 ? u"C"_s : u"T"_s;
}

// Lines of one contra-recibo of the supplier in one branch and unit.
bool SameContraRecibo(const Line& a, const Line& b)
{
    return a.branch == b.branch && a.unit == b.unit && a.supplier == b.supplier && a.contraRecibo == b.contraRecibo;
}

// The marks of a line's contra-recibo, its row and its maize lines read
// locked, as the one test of "held for payment" takes them. A line without a
// contra-recibo, or whose contra-recibo has no row, is held by nothing. The
// request's own lines are paid whatever their status, and the
// contra-recibo's lines of its other payment form, in their own request, are
// theirs to pay; a line of another request of the same form, or paid
// outside a request, holds it. False when another program keeps the row or
// its lines locked.
bool ReadMarks(const single_window::PaidRequest& r, const Line& l, qv::factoring::PayableMarks& marks)
{
    marks = {.status = u"C"_s};
    if (l.contraRecibo == 0)
        return true;
    const qv::factoring::LockedContraRecibo cr = qv::factoring::ReadContraReciboLocked(
        kObject, u"P05355"_s, {l.branch, l.unit, r.rfc, l.contraRecibo}, qv::factoring::LockWait::Retry,
        {.request = r.number, .movement = MovementOf(r.paymentText)});
    if (cr.kind == qv::factoring::LockedContraRecibo::Read)
        marks = cr.marks;
    return cr.kind != qv::factoring::LockedContraRecibo::Failed;
}

} // namespace

bool Execute(short branch, short unit, short group)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::UnitOfWork work;
    QList<single_window::PaidRequest> requests;
    if (const int st = single_window::PaidRequests(kObject, u"P05351"_s, branch, unit, group, requests); st != 0) {
        qv::ShowMessage(u"No se leyeron las solicitudes de pago: %1; no se aplicó ningún pago de la actualización de "
                        "maíz."_s.arg(qv::data::RefusalCause(st)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }

    Cursor& select = Cursor::Declare(
        conn, u"P05352"_s, kObject,
        u"SELECT maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, maconsecutivo, "
        "matidocumento, macorenume FROM ZEP.MAIZ1 WHERE mafolsolpag = ? AND MaProvNum = ? AND mamovto = ? "
        "ORDER BY SucCve, UopCve, MaProvNum, macorenume, maidcontrato, AlmCve, Matipodocu, madocumento, "
        "maconsecutivo, matidocumento"_s);
    Cursor& invoices = Cursor::Declare(
        conn, u"P05353"_s, kObject,
        u"UPDATE ZEP.FFACTURAS1 SET FactFecheq = ?, Fstatus = 'P' WHERE SucCve = ? AND UopCve = ? AND "
        "TRIM(FProvrfc) = ? AND FactCR = ?"_s);
    Cursor& pay = Cursor::Declare(
        conn, u"P05354"_s, kObject,
        u"UPDATE ZEP.MAIZ1 SET ma_cheque = ?, mafecpag = ?, mamonpag = ?, manumbco = ?, manumcta = ?, "
        "manametipag = ?, masuccve = ?, mauopcve = ?, maestatu = 'P' WHERE maidcontrato = ? AND SucCve = ? AND "
        "UopCve = ? AND AlmCve = ? AND MaProvNum = ? AND Matipodocu = ? AND madocumento = ? AND maconsecutivo = ? "
        "AND matidocumento = ?"_s);

    QStringList notes;     // the contra-recibos left, each named with what holds it
    // The contra-recibos another program was writing when the clerk gave up
    // waiting for one (or the wait ran out; none after it is waited for),
    // named together.
    QStringList busy;
    QStringList applied;   // the contra-recibos this run pays
    QString failedOn;      // the contra-recibo whose payment could not be written
    for (const single_window::PaidRequest& r : requests) {
        select.SetLong(1, r.number).SetLong(2, r.supplierNumber).SetText(3, MovementOf(r.paymentText));
        QList<Line> lines;
        int read = select.FetchFirst();
        for (; read == 0; read = select.FetchNext())
            lines.append({select.GetText(1), select.GetShort(2), select.GetShort(3), select.GetShort(4),
                          select.GetLong(5), select.GetShort(6), select.GetText(7), select.GetShort(8),
                          select.GetShort(9), select.GetLong(10)});
        select.SetClosable();
        if (read != 101) {
            failedOn = u"de la solicitud de pago %1"_s.arg(r.number);
            break;
        }

        // A contra-recibo is paid with all its lines of the request, or not at
        // all: one that another path holds for payment (discounted or paid
        // otherwise, offered to the bank, in a request of its row, a payment
        // to its supplier on its row) keeps its lines and invoices as they
        // are, and the clerk is told.
        for (qsizetype first = 0; first < lines.size() && failedOn.isEmpty();) {
            qsizetype end = first + 1;
            while (end < lines.size() && SameContraRecibo(lines[first], lines[end]))
                ++end;
            const Line& head = lines[first];
            const QString document = QString::number(head.contraRecibo) + u" de "_s + r.rfc;
            qv::factoring::PayableMarks marks;
            if (!ReadMarks(r, head, marks)) {
                busy << document;
                first = end;
                continue;
            }
            if (const auto hold =
                    qv::factoring::HeldForPayment(marks, qv::factoring::PayableWriter::SupplierPayment, r.number);
                hold != qv::factoring::Hold::Free) {
                notes << qv::factoring::HeldNote(document, hold, marks);
                first = end;
                continue;
            }
            // Its invoices and lines together: a write that meets a row another
            // program holds leaves the contra-recibo whole, named with the
            // others held; any other failure stops the run.
            qv::data::UnitOfWork one;
            invoices.SetDate(1, r.paymentDate).SetShort(2, branch).SetShort(3, unit).SetText(4, r.rfc);
            invoices.SetLong(5, head.contraRecibo);
            int st = invoices.Execute();
            for (qsizetype i = first; st == 0 && i < end; ++i) {
                const Line& l = lines[i];
                pay.SetLong(1, r.cheque).SetDate(2, r.paymentDate).SetCurrency(3, r.amount).SetShort(4, r.bank);
                pay.SetText(5, r.account.left(18)).SetText(6, r.paymentText.left(18)).SetShort(7, r.payingBranch);
                pay.SetShort(8, r.payingUnit).SetText(9, l.contract).SetShort(10, l.branch).SetShort(11, l.unit);
                pay.SetShort(12, l.warehouse).SetLong(13, l.supplier).SetShort(14, l.kind).SetText(15, l.document);
                pay.SetShort(16, l.number).SetShort(17, l.type);
                st = pay.Execute();
            }
            if (st == 0)
                st = one.Commit();   // it ends here, committed with the run
            else
                one.Rollback();
            if (st == 103)
                busy << document;
            else if (st != 0)
                failedOn = u"del contra recibo %1: %2"_s.arg(document, qv::data::RefusalCause(st));
            else if (!applied.contains(document))
                applied << document;
            first = end;
        }
        if (!failedOn.isEmpty())
            break;
    }
    invoices.SetClosable();
    pay.SetClosable();

    // "Terminado" only once the payments are committed; else the clerk is
    // told that none was applied, naming them. What was left before the
    // stop, and why, is told either way.
    if (!busy.isEmpty())
        notes << qv::factoring::BusyNote(busy, false);
    if (!failedOn.isEmpty()) {
        work.Rollback();
        qv::ShowMessage((QStringList{u"No se pudo registrar el pago %1; no se aplicó ningún pago de la "
                                     "actualización de maíz."_s.arg(failedOn)}
                         + notes)
                            .join(u'\n'),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    return single_window::FinishFeedback(
        work, u"Proceso de actualización de maíz Terminado..."_s, notes, [&](const QString& cause) {
            return applied.isEmpty()
                       ? u"No se pudo guardar la actualización de maíz: %1."_s.arg(cause)
                       : u"No se pudo guardar la actualización de maíz: %1; no se aplicó el pago de los contra recibos "
                         "%2."_s.arg(cause, applied.join(u", "_s));
        });
}

} // namespace PMAACTUAPAG_MOD
