#include "single_window/payment/PMAACTUAPAG_MOD.h"

#include "single_window/payment/PaymentFeedback.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>
#include <QString>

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

} // namespace

void Execute(short branch, short unit, short group)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::UnitOfWork work;
    const QList<single_window::PaidRequest> requests =
        single_window::PaidRequests(kObject, u"P05351"_s, branch, unit, group);

    Cursor& select = Cursor::Declare(
        conn, u"P05352"_s, kObject,
        u"SELECT maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, maconsecutivo, "
        "matidocumento, macorenume FROM ZEP.MAIZ1 WHERE mafolsolpag = ? AND MaProvNum = ? AND mamovto = ? "
        "ORDER BY maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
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

    for (const single_window::PaidRequest& r : requests) {
        select.SetLong(1, r.number).SetLong(2, r.supplierNumber).SetText(3, MovementOf(r.paymentText));
        QList<Line> lines;
        for (int st = select.FetchFirst(); st == 0; st = select.FetchNext())
            lines.append({select.GetText(1), select.GetShort(2), select.GetShort(3), select.GetShort(4),
                          select.GetLong(5), select.GetShort(6), select.GetText(7), select.GetShort(8),
                          select.GetShort(9), select.GetLong(10)});
        select.SetClosable();

        for (const Line& l : lines) {
            invoices.SetDate(1, r.paymentDate).SetShort(2, branch).SetShort(3, unit).SetText(4, r.rfc);
            invoices.SetLong(5, l.contraRecibo);
            invoices.Execute();
            pay.SetLong(1, r.cheque).SetDate(2, r.paymentDate).SetCurrency(3, r.amount).SetShort(4, r.bank);
            pay.SetText(5, r.account.left(18)).SetText(6, r.paymentText.left(18)).SetShort(7, r.payingBranch);
            pay.SetShort(8, r.payingUnit).SetText(9, l.contract).SetShort(10, l.branch).SetShort(11, l.unit);
            pay.SetShort(12, l.warehouse).SetLong(13, l.supplier).SetShort(14, l.kind).SetText(15, l.document);
            pay.SetShort(16, l.number).SetShort(17, l.type);
            pay.Execute();
        }
    }
    single_window::FinishFeedback(work, u"Proceso de actualización de maíz Terminado..."_s);
}

} // namespace PMAACTUAPAG_MOD
