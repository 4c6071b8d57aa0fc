#include "single_window/payment/PMAACTENVSUC_MOD.h"

#include "common/factoring/ContraReciboHold.h"
#include "common/factoring/PaymentHold.h"
#include "single_window/payment/PaymentFeedback.h"
#include "single_window/payment/PaymentRequests.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PMAACTENVSUC_MOD {

namespace {

const QString kObject = u"PMAACTENVSUC"_s;
const QString kSent = u"E"_s;   // the lines' movement mark of a sending to a branch

struct Transferred {
    short branch = 0, unit = 0;   // destination
    std::int32_t folio = 0, supplier = 0;
    QString date;   // "yyyy-mm-dd hh:nn:ss"
    qv::Currency amount;
    short bank = 0;
    QString account;
};

// A contra-recibo the sending's open lines belong to.
struct ContraRecibo {
    short branch = 0, unit = 0;
    std::int32_t number = 0;
};

// The supplier's RFC, which names its contra-recibos; empty when the
// supplier is not in the catalog.
QString SupplierRfc(short conn, std::int32_t supplier)
{
    Cursor& c = Cursor::Declare(conn, u"P05354"_s, kObject,
                                u"SELECT CPprovrfc FROM ZEP.CPPROVEEDORES WHERE CPprovnum = ?"_s);
    c.SetLong(1, supplier);
    const QString rfc = c.FetchFirst() == 0 ? c.GetText(1).trimmed() : QString();
    c.SetClosable();
    return rfc;
}

} // namespace

bool Execute(short branch, short unit)
{
    qvcsgral_MOD::ConnectOnce();
    const single_window::Hourglass hourglass;
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::UnitOfWork work;
    Cursor& sendings = Cursor::Declare(
        conn, u"P05351"_s, kObject,
        u"SELECT SucCve, UopCve, bkvufolio, provnum, bkvufecha, bkvuimporte, bkvelmbco, bkvelmcta FROM "
        "ZEP.BKVUNICATMP WHERE bksuccvepag = ? AND bkuopcvepag = ? AND bkbande = 3 ORDER BY SucCve, UopCve, "
        "bkvufolio"_s);
    sendings.SetFetchSize(10).SetShort(1, branch).SetShort(2, unit);
    QList<Transferred> rows;
    for (int st = sendings.FetchFirst(); st == 0; st = sendings.FetchNext()) {
        const QString date = sendings.GetDate(5);
        if (date.left(4).toInt() <= 100)
            continue;   // the empty date: not transferred yet
        rows.append({sendings.GetShort(1), sendings.GetShort(2), sendings.GetLong(3), sendings.GetLong(4), date,
                     sendings.GetCurrency(6), sendings.GetShort(7), sendings.GetText(8)});
    }
    sendings.SetClosable();

    // The lines this sending sent, and only those: its supplier and folio,
    // sent to its destination, still open; by the contra-recibo they belong to.
    const QString sent = u" WHERE MaProvNum = ? AND mafolsolpag = ? AND mamovto = 'E' AND masuccve = ? AND "
                         "mauopcve = ? AND maestatu = 'C'"_s;
    Cursor& documents = Cursor::Declare(
        conn, u"P05353"_s, kObject,
        u"SELECT DISTINCT SucCve, UopCve, NVL(macorenume, 0) FROM ZEP.MAIZ1"_s + sent
            + u" ORDER BY SucCve, UopCve, 3"_s);
    Cursor& pay = Cursor::Declare(
        conn, u"P05352"_s, kObject,
        u"UPDATE ZEP.MAIZ1 SET maestatu = 'P', ma_cheque = 0, mafecpag = ?, mamonpag = ?, manumbco = ?, manumcta = ?, "
        "manametipag = 'ENVIO', masuccve = ?, mauopcve = ?, masuccveenv = ?, mauopcveenv = ?"_s
            + sent + u" AND SucCve = ? AND UopCve = ? AND NVL(macorenume, 0) = ?"_s);

    QStringList notes;    // the contra-recibos left, each named with what holds it
    // The contra-recibos another program was writing when the clerk gave up
    // waiting for one (or the wait ran out; none after it is waited for),
    // named together.
    QStringList busy;
    QString failedOn;     // the sending's payment that could not be written, and why
    for (const Transferred& t : rows) {
        const auto bindSent = [&](Cursor& c, int first) {
            c.SetLong(first, t.supplier).SetLong(first + 1, t.folio).SetShort(first + 2, t.branch);
            c.SetShort(first + 3, t.unit);
        };
        bindSent(documents, 1);
        QList<ContraRecibo> open;
        for (int st = documents.FetchFirst(); st == 0; st = documents.FetchNext())
            open.append({documents.GetShort(1), documents.GetShort(2), documents.GetLong(3)});
        documents.SetClosable();
        const QString rfc = open.isEmpty() ? QString() : SupplierRfc(conn, t.supplier);

        // A contra-recibo's lines of the sending are paid together, and only
        // while nothing else holds it for payment: its row and its lines are
        // read locked and the one test asked; the sending's own lines, and
        // its lines of the other payment forms in their own requests, hold
        // nothing. A line without a contra-recibo, or whose contra-recibo has
        // no row, is paid.
        for (const ContraRecibo& cr : open) {
            const QString document = QString::number(cr.number) + u" de "_s + rfc;
            if (cr.number != 0 && !rfc.isEmpty()) {
                const qv::factoring::LockedContraRecibo locked = qv::factoring::ReadContraReciboLocked(
                    kObject, u"P05355"_s, {cr.branch, cr.unit, rfc, cr.number}, qv::factoring::LockWait::Retry,
                    {.request = t.folio, .movement = kSent});
                if (locked.kind == qv::factoring::LockedContraRecibo::Failed) {
                    busy << document;
                    continue;
                }
                if (locked.kind == qv::factoring::LockedContraRecibo::Read) {
                    if (const auto hold = qv::factoring::HeldForPayment(
                            locked.marks, qv::factoring::PayableWriter::SupplierPayment, t.folio);
                        hold != qv::factoring::Hold::Free) {
                        notes << u"El contra recibo %1 %2; no se aplicó."_s.arg(document,
                                                                              qv::factoring::HeldWhy(hold, locked));
                        continue;
                    }
                }
            }
            pay.SetDate(1, t.date).SetCurrency(2, t.amount).SetShort(3, t.bank);
            pay.SetText(4, t.account.isEmpty() ? u" "_s : t.account);
            pay.SetShort(5, branch).SetShort(6, unit).SetShort(7, t.branch).SetShort(8, t.unit);
            bindSent(pay, 9);
            pay.SetShort(13, cr.branch).SetShort(14, cr.unit).SetLong(15, cr.number);
            if (const int st = pay.Execute(); st != 0) {
                failedOn = single_window::NotWritten(u"el pago del envío %1"_s.arg(t.folio), st);
                break;
            }
        }
        if (!failedOn.isEmpty())
            break;
    }
    pay.SetClosable();

    if (!failedOn.isEmpty()) {
        work.Rollback();
        qv::ShowMessage(u"No se pudo registrar %1; no se aplicó ningún pago de los envíos."_s.arg(failedOn),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    if (!busy.isEmpty())
        notes << qv::factoring::BusyNote(busy, false);
    return single_window::FinishFeedback(work, u"Proceso de Actualización teminado..."_s, notes,
                                         [](const QString& cause) {
                                             return u"No se pudo guardar la actualización de los envíos: %1; no se "
                                                    "aplicó ningún pago."_s.arg(cause);
                                         });
}

} // namespace PMAACTENVSUC_MOD
