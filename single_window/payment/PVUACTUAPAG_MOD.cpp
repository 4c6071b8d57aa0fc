#include "single_window/payment/PVUACTUAPAG_MOD.h"

#include "single_window/payment/PaymentFeedback.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>
#include <QString>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PVUACTUAPAG_MOD {

namespace {

const QString kObject = u"PVUACTUAPAG"_s;

struct ContraRecibo {
    short branch, unit;
    QString rfc;
    std::int32_t number;
};

} // namespace

void Execute(short branch, short unit, short group)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::UnitOfWork work;
    const QList<single_window::PaidRequest> requests =
        single_window::PaidRequests(kObject, u"P05341"_s, branch, unit, group);

    Cursor& select = Cursor::Declare(
        conn, u"P05342"_s, kObject,
        u"SELECT SucCve, UopCve, Crprovrfc, CrNumCore FROM ZEP.CONTRAR1 WHERE Crfolsolpag = ? AND SucCve = ? AND "
        "UopCve = ? AND TRIM(Crprovrfc) = ? AND CrStatus = 'C' ORDER BY SucCve, UopCve, Crprovrfc, CrNumCore"_s);
    Cursor& unpaid = Cursor::Declare(
        conn, u"P05346"_s, kObject,
        u"SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE SucCve = ? AND UopCve = ? AND FProvrfc = ? AND FactCR = ? AND "
        "Fstatus = 'C'"_s);
    Cursor& invoices = Cursor::Declare(
        conn, u"P05343"_s, kObject,
        u"UPDATE ZEP.FFACTURAS1 SET Fstatus = 'P', FactFecheq = ? WHERE SucCve = ? AND UopCve = ? AND FProvrfc = ? "
        "AND FactCR = ? AND Fstatus = 'C'"_s);
    Cursor& pay = Cursor::Declare(
        conn, u"P05344"_s, kObject,
        u"UPDATE ZEP.CONTRAR1 SET CrStatus = 'P', CrFecheQ = ?, CrNuche = ?, CrImpoCheQ = ?, CrCveBanco = ?, "
        "CrNumCta = ?, CrPagoTxt = ?, CrSucPaga = ?, CrUopPaga = ? WHERE SucCve = ? AND UopCve = ? AND "
        "Crprovrfc = ? AND CrNumCore = ? AND CrStatus = 'C'"_s);
    Cursor& remove = Cursor::Declare(
        conn, u"P05345"_s, kObject,
        u"DELETE FROM ZEP.VENTAUTEM WHERE tfsuccve = ? AND tfuopcve = ? AND tffolio = ? AND tfactstatus = 'P'"_s);

    for (const single_window::PaidRequest& r : requests) {
        select.SetLong(1, r.number).SetShort(2, r.branch).SetShort(3, r.unit).SetText(4, r.rfc);
        QList<ContraRecibo> contraRecibos;
        for (int st = select.FetchFirst(); st == 0; st = select.FetchNext())
            contraRecibos.append({select.GetShort(1), select.GetShort(2), select.GetText(3), select.GetLong(4)});
        select.SetClosable();

        bool missingInvoice = false;
        for (const ContraRecibo& cr : contraRecibos) {
            unpaid.SetShort(1, cr.branch).SetShort(2, cr.unit).SetText(3, cr.rfc).SetLong(4, cr.number);
            if (unpaid.FetchFirst() != 0 || unpaid.GetLong(1) == 0)
                missingInvoice = true;
            unpaid.SetClosable();
            invoices.SetDate(1, r.paymentDate).SetShort(2, cr.branch).SetShort(3, cr.unit).SetText(4, cr.rfc);
            invoices.SetLong(5, cr.number);
            invoices.Execute();
            pay.SetDate(1, r.paymentDate).SetLong(2, r.cheque).SetCurrency(3, r.amount).SetShort(4, r.bank);
            pay.SetText(5, r.account.left(18)).SetText(6, r.paymentText.left(13)).SetShort(7, r.payingBranch);
            pay.SetShort(8, r.payingUnit).SetShort(9, cr.branch).SetShort(10, cr.unit).SetText(11, cr.rfc);
            pay.SetLong(12, cr.number);
            pay.Execute();
        }
        if (!missingInvoice) {
            remove.SetShort(1, r.branch).SetShort(2, r.unit).SetLong(3, r.number);
            remove.Execute();
        }
    }
    single_window::FinishFeedback(work, u"Proceso de actualización de ventanilla Terminado..."_s);
}

} // namespace PVUACTUAPAG_MOD
