/*
 * Stores one unit's available cash by trying an INSERT first and turning to an UPDATE of the same
 * key when the insert answers 1. Both run in one unit of work, which is committed only when the
 * last statement gave 0.
 */
#include "treasury/available_cash/PINSERTADISPLIQ_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;

namespace PINSERTADISPLIQ_MOD {

int Execute(short branch, short unit, short period, short year, const qv::Currency& amount)
{
    qvcsgral_MOD::ConnectOnce();
    const QString object = QStringLiteral("PINSERTADISPLIQ");
    qv::data::UnitOfWork work;
    Cursor& ins = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P07472"), object,
        QStringLiteral("INSERT INTO ZEP.CAPDISPONIBLE (SucCve, UopCve, numper, anio, periodo, impdisponible, "
                       "impdisponible2, UsuAutoriza) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    ins.SetLockRetry(true);
    ins.SetShort(1, branch).SetShort(2, unit).SetShort(3, period).SetShort(4, year).SetShort(5, period);
    // The amount goes into both impdisponible columns, as the period above goes into both numper
    // and periodo, so each pair starts equal.
    ins.SetCurrency(6, amount).SetCurrency(7, amount).SetText(8, QStringLiteral(" "));
    int st = ins.Execute();
    if (st == 1) {
        // The key is stored already (by hand or by an earlier run).
        Cursor& upd = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("P07473"), object,
            QStringLiteral("UPDATE ZEP.CAPDISPONIBLE SET periodo = ?, impdisponible = ?, impdisponible2 = ? "
                           "WHERE SucCve = ? AND UopCve = ? AND numper = ? AND anio = ?"));
        upd.SetLockRetry(true);
        // UsuAutoriza is not in the update, so an authorising user already on the row is kept.
        upd.SetShort(1, period).SetCurrency(2, amount).SetCurrency(3, amount);
        upd.SetShort(4, branch).SetShort(5, unit).SetShort(6, period).SetShort(7, year);
        st = upd.Execute();
    }
    if (st != 0)
        return st;
    st = work.Commit();
    // RolledBack reaches the caller as 999, which PDISPLIQSUCS_MOD takes as a failure and stops
    // on.
    return st == qv::data::UnitOfWork::RolledBack ? 999 : st;
}

} // namespace PINSERTADISPLIQ_MOD
