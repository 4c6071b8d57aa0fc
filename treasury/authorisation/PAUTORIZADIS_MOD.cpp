/*
 * Marks request lines as authorised by working from a list: it first collects the candidate keys,
 * then asks UniqueFolioOf which request each key belongs to, and locks and updates only the
 * matches. The lookup is needed because the candidate query filters by branch, unit, year, item
 * and area, not by unique folio. Any status other than 0 or 101 ends the run before Commit is
 * reached.
 */
#include "treasury/authorisation/PAUTORIZADIS_MOD.h"

#include "treasury/authorisation/RequestLines.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PAUTORIZADIS_MOD {

// A call that matches no line still goes through to Commit and returns its result, so a 0 alone
// does not show that a line was written.
int Execute(short SucCve, short UopCve, int foldis2, short ayodis, int ppartida, int area_registro,
            const QString& letter, const QString& user)
{
    qvcsgral_MOD::ConnectOnce();
    const QString object = u"PAUTORIZADIS"_s;
    const short conn = qvmdlcon_MOD::ConnDefault;
    // All the lines of the call, or none of them.
    qv::data::UnitOfWork unit;
    // The candidate lines: any folio and date of the branch, unit and year.
    Cursor& lines = Cursor::Declare(conn, u"P06832"_s, object,
                                    u"SELECT foldis, fecha_solpago FROM ZEP.DISPERSION1 WHERE SucCve = ? AND UopCve = ? "
                                    "AND ayodis = ? AND ppartida = ? AND area_registro = ? "
                                    "ORDER BY SucCve, UopCve, foldis, ayodis, ppartida"_s);
    lines.SetShort(1, SucCve).SetShort(2, UopCve).SetShort(3, ayodis).SetLong(4, ppartida).SetLong(5, area_registro);
    QList<treasury::RequestKey> found;
    // The loop ends on the first non-zero status, which is why the status is looked at again
    // afterwards: 101 is the normal end of the rows, also when there are none, and anything else
    // is returned as a failure.
    for (int st = lines.FetchFirst(); st == 0; st = lines.FetchNext())
        found.append({SucCve, UopCve, int(lines.GetLong(1)), ayodis, lines.GetDateValue(2)});
    if (lines.Status() != 101 && lines.Status() != 0)
        return lines.Status();
    lines.SetClosable();

    Cursor& update = Cursor::Declare(conn, u"P06834"_s, object,
                                     u"UPDATE ZEP.DISPERSION1 SET oficioautorizacion = ?, nivel_tramite = 1, "
                                     "movimientoimpreso = 0, UsuAutorizaOfi = ? WHERE SucCve = ? AND UopCve = ? "
                                     "AND foldis = ? AND ayodis = ? AND fecha_solpago = ? AND ppartida = ? "
                                     "AND area_registro = ?"_s);
    // The line is taken before it is written: one another user holds is
    // waited for as the user decides, never silently.
    Cursor& hold = Cursor::Declare(conn, u"P06835"_s, object,
                                   u"SELECT ppartida FROM ZEP.DISPERSION1 WHERE SucCve = ? AND UopCve = ? AND foldis = ? "
                                   "AND ayodis = ? AND fecha_solpago = ? AND ppartida = ? AND area_registro = ? "
                                   "FOR UPDATE OF oficioautorizacion NOWAIT"_s);
    for (const treasury::RequestKey& k : found) {
        // Only the lines of the request that carries the unique folio.
        int read = 0;
        // With foldis2 = 40, a key that yields 40 goes on to the lock and one that yields 41 is
        // skipped. A 101 from the lookup is not an error here, and the number returned is still
        // compared.
        const int unique = treasury::UniqueFolioOf(object, k, read);
        if (read != 0 && read != 101)
            return read;
        if (unique != foldis2)
            continue;
        hold.SetShort(1, k.branch).SetShort(2, k.unit).SetLong(3, k.folio).SetShort(4, k.year).SetDate(5, k.date)
            .SetLong(6, ppartida).SetLong(7, area_registro);
        // One fetched row is enough to take the lock, since the WHERE clause carries the same key
        // as the update. A 101 does not skip the line: the update still runs, and its own 101 is
        // accepted too.
        const int held = hold.FetchFirst();
        hold.SetClosable();
        if (held != 0 && held != 101)
            return held;
        update.SetText(1, letter).SetText(2, user).SetShort(3, k.branch).SetShort(4, k.unit).SetLong(5, k.folio)
            .SetShort(6, k.year).SetDate(7, k.date).SetLong(8, ppartida).SetLong(9, area_registro);
        if (const int st = update.Execute(); st != 0 && st != 101)
            return st;
    }
    update.SetClosable();
    const int st = unit.Commit();
    return st == qv::data::UnitOfWork::RolledBack ? 999 : st;
}

} // namespace PAUTORIZADIS_MOD
