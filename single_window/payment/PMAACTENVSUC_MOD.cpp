#include "single_window/payment/PMAACTENVSUC_MOD.h"

#include "single_window/payment/PaymentRequests.h"

#include "runtime/core/Currency.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>
#include <QString>
#include <cstdint>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PMAACTENVSUC_MOD {

namespace {

const QString kObject = u"PMAACTENVSUC"_s;

struct Transferred {
    short branch = 0, unit = 0;   // destination
    std::int32_t folio = 0, supplier = 0;
    QString date;   // "yyyy-mm-dd hh:nn:ss"
    qv::Currency amount;
    short bank = 0;
    QString account;
};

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
    // sent to its destination, still open.
    Cursor& pay = Cursor::Declare(
        conn, u"P05352"_s, kObject,
        u"UPDATE ZEP.MAIZ1 SET maestatu = 'P', ma_cheque = 0, mafecpag = ?, mamonpag = ?, manumbco = ?, manumcta = ?, "
        "manametipag = 'ENVIO', masuccve = ?, mauopcve = ?, masuccveenv = ?, mauopcveenv = ? WHERE MaProvNum = ? AND "
        "mafolsolpag = ? AND mamovto = 'E' AND masuccve = ? AND mauopcve = ? AND maestatu = 'C'"_s);
    for (const Transferred& t : rows) {
        pay.SetDate(1, t.date).SetCurrency(2, t.amount).SetShort(3, t.bank).SetText(4, t.account.isEmpty() ? u" "_s : t.account);
        pay.SetShort(5, branch).SetShort(6, unit).SetShort(7, t.branch).SetShort(8, t.unit);
        pay.SetLong(9, t.supplier).SetLong(10, t.folio).SetShort(11, t.branch).SetShort(12, t.unit);
        pay.Execute();
    }
    pay.SetClosable();
    return work.Commit() == 0;
}

} // namespace PMAACTENVSUC_MOD
