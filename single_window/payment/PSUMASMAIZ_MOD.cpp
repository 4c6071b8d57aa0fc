/*
 * Sets the payment type of maize lines in ZEP.MAIZ1, for one line by its key or for a provider's
 * lines together. Both entry points open their own unit of work, run a single UPDATE and commit
 * only when it answers 0, so the caller gets a stored change or a status with nothing kept. The
 * conditions on the line's state sit in the WHERE clause, so no other session can change the line
 * between the check and the write.
 */
#include "single_window/payment/PSUMASMAIZ_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QApplication>

using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace PSUMASMAIZ_MOD {

namespace {
const QString kObject = u"PSUMASMAIZ"_s;
}

int Execute(const QString& contract, short branch, short unit, short warehouse, std::int32_t provider,
            const QString& document, short line, short lineType, short paymentType)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::UnitOfWork work;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P05311"_s, kObject,
                                u"UPDATE ZEP.MAIZ1 SET matipopago = ? WHERE maidcontrato = ? AND SucCve = ? AND "
                                "UopCve = ? AND AlmCve = ? AND MaProvNum = ? AND madocumento = ? AND "
                                "maconsecutivo = ? AND matidocumento = ? AND maestatu = 'C' AND maseleccion = 0 "
                                "AND mamovto = ' '"_s);
    c.SetLockRetry(true);
    c.SetShort(1, paymentType).SetText(2, contract).SetShort(3, branch).SetShort(4, unit).SetShort(5, warehouse);
    c.SetLong(6, provider).SetText(7, document).SetShort(8, line).SetShort(9, lineType);
    int st = c.Execute();
    c.SetClosable();
    if (st == 0)
        st = work.Commit();   // else the unit undoes it
    // Takes off one wait cursor, if one is set, whether or not the write succeeded.
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    return st;
}

int ExecuteAll(std::int32_t provider, short paymentType)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::UnitOfWork work;
    // The EXISTS ties each line to its warehouse by branch, unit and number; a line whose
    // warehouse has no catalog row keeps its type.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P05312"_s, kObject,
                                u"UPDATE ZEP.MAIZ1 SET matipopago = ? WHERE MaProvNum = ? AND maestatu = 'C' AND "
                                "maseleccion = 0 AND mamovto = ' ' AND EXISTS (SELECT 1 FROM ZEP.BCALMACENES A "
                                "WHERE A.SucCve = ZEP.MAIZ1.SucCve AND A.UopCve = ZEP.MAIZ1.UopCve AND "
                                "A.AlmCve = ZEP.MAIZ1.AlmCve)"_s);
    c.SetLockRetry(true);
    c.SetShort(1, paymentType).SetLong(2, provider);
    const int st = c.Execute();
    c.SetClosable();
    return st == 0 ? work.Commit() : st;   // else the unit undoes it
}

} // namespace PSUMASMAIZ_MOD
