/*
 * Runs one UPDATE of ZEP.FACT inside a unit of work and turns the outcome into a status for the
 * caller.
 */
#include "revenue/receipts/PCONTROLINT_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PCONTROLINT_MOD {

using qv::data::Cursor;

int Execute(short emfc, short scfc, short alfc, const QString& numser, const QString& numfact, short tipcte,
            short tipdoc, const QString& numberText)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::UnitOfWork work;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P05552"), QStringLiteral("PCONTROLINT"),
                                QStringLiteral("UPDATE ZEP.FACT SET ctrlint = ? WHERE emfc = ? AND scfc = ? AND "
                                               "alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? AND tipdoc = ?"));
    c.SetLockRetry(true);
    // Text that is no number, or one beyond int, converts to 0. The seven key values follow in the
    // order of the WHERE clause.
    c.SetLong(1, numberText.trimmed().toInt()).SetShort(2, emfc).SetShort(3, scfc).SetShort(4, alfc)
        .SetText(5, numser).SetText(6, numfact).SetShort(7, tipcte).SetShort(8, tipdoc);
    const int st = c.Execute();
    c.SetClosable();
    if (st != 0)
        return st;   // the unit of work undoes it
    // A failed commit gives the fixed RolledBack value; the database's own code is then in
    // qvcsgral_MOD::StatusCode.
    return work.Commit() == 0 ? 0 : qv::data::UnitOfWork::RolledBack;
}

} // namespace PCONTROLINT_MOD
