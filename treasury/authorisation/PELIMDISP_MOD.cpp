/*
 * Removes one area's share of a request in two stages within a single unit of work. The first
 * stage lists the area's lines, resolves each to its unique folio and deletes the matches; the
 * second finds the headers by that folio and deletes those with no lines under them. The order
 * matters, because the test for remaining lines must not see the ones this call is removing. A
 * status other than 0 or 101 at any step returns before Commit.
 */
#include "treasury/authorisation/PELIMDISP_MOD.h"

#include "treasury/authorisation/RequestLines.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PELIMDISP_MOD {

namespace {

// Pairs a request key with the budget item, because the area's lines are read across all items and
// the delete needs the item to address each one.
struct Line {
    treasury::RequestKey key;
    int ppartida = 0;
};

} // namespace

int Execute(short SucCve, short UopCve, int foldis2, short ayodis, int area_registro)
{
    qvcsgral_MOD::ConnectOnce();
    const QString object = u"PELIMDISP"_s;
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::UnitOfWork unit;

    Cursor& lines = Cursor::Declare(conn, u"P08022"_s, object,
                                    u"SELECT foldis, fecha_solpago, ppartida FROM ZEP.DISPERSION1 WHERE SucCve = ? "
                                    "AND UopCve = ? AND ayodis = ? AND area_registro = ? "
                                    "ORDER BY SucCve, UopCve, foldis, ayodis"_s);
    lines.SetShort(1, SucCve).SetShort(2, UopCve).SetShort(3, ayodis).SetLong(4, area_registro);
    QList<Line> found;
    // The list is completed before any delete, so the deleting loop does not depend on the read
    // still being open.
    for (int st = lines.FetchFirst(); st == 0; st = lines.FetchNext())
        found.append({{SucCve, UopCve, int(lines.GetLong(1)), ayodis, lines.GetDateValue(2)}, int(lines.GetLong(3))});
    if (lines.Status() != 101 && lines.Status() != 0)
        return lines.Status();
    lines.SetClosable();

    Cursor& del = Cursor::Declare(conn, u"P08024"_s, object,
                                  u"DELETE FROM ZEP.DISPERSION1 WHERE SucCve = ? AND UopCve = ? AND foldis = ? "
                                  "AND ayodis = ? AND fecha_solpago = ? AND ppartida = ? AND area_registro = ?"_s);
    for (const Line& l : found) {
        int read = 0;
        // The line table is searched by foldis and date, so the unique folio has to be looked up
        // per line. If foldis2 is 40, a line resolving to 41 belongs to another request and stays.
        const int unique = treasury::UniqueFolioOf(object, l.key, read);
        if (read != 0 && read != 101)
            return read;
        if (unique != foldis2)
            continue;
        const treasury::RequestKey& k = l.key;
        del.SetShort(1, k.branch).SetShort(2, k.unit).SetLong(3, k.folio).SetShort(4, k.year).SetDate(5, k.date)
            .SetLong(6, l.ppartida).SetLong(7, area_registro);
        // A 101 means the row was already gone, which is the result wanted, so the loop carries
        // on.
        if (const int st = del.Execute(); st != 0 && st != 101)
            return st;
    }
    del.SetClosable();

    Cursor& heads = Cursor::Declare(conn, u"P08023"_s, object,
                                    u"SELECT foldis, fecha_solpago FROM ZEP.DISPERSION WHERE SucCve = ? AND UopCve = ? "
                                    "AND ayodis = ? AND foldis2 = ? ORDER BY foldis, fecha_solpago"_s);
    // Unlike the line query, this one can filter on foldis2 directly. It does not depend on what
    // the first stage deleted, so a header that has no lines at all is also picked up and removed.
    heads.SetShort(1, SucCve).SetShort(2, UopCve).SetShort(3, ayodis).SetLong(4, foldis2);
    QList<treasury::RequestKey> headers;
    for (int st = heads.FetchFirst(); st == 0; st = heads.FetchNext())
        headers.append({SucCve, UopCve, int(heads.GetLong(1)), ayodis, heads.GetDateValue(2)});
    if (heads.Status() != 101 && heads.Status() != 0)
        return heads.Status();
    heads.SetClosable();

    // A header goes only with its last line: lines of other registering
    // areas keep it (and it keeps them).
    Cursor& left = Cursor::Declare(conn, u"P08026"_s, object,
                                   u"SELECT ppartida FROM ZEP.DISPERSION1 WHERE SucCve = ? AND UopCve = ? AND foldis = ? "
                                   "AND ayodis = ? AND fecha_solpago = ?"_s);
    Cursor& header = Cursor::Declare(conn, u"P08025"_s, object,
                                     u"DELETE FROM ZEP.DISPERSION WHERE SucCve = ? AND UopCve = ? AND foldis = ? "
                                     "AND ayodis = ? AND fecha_solpago = ? AND foldis2 = ?"_s);
    for (const treasury::RequestKey& k : headers) {
        left.SetShort(1, k.branch).SetShort(2, k.unit).SetLong(3, k.folio).SetShort(4, k.year).SetDate(5, k.date);
        // The meaning of the status is turned round here: 0 means a line is still there and the
        // header stays, while 101 means none is left and the header may go. For a request with
        // lines of areas 3 and 5, a call for area 3 keeps the header, and a later call for area 5
        // deletes it.
        const int st = left.FetchFirst();
        left.SetClosable();
        if (st == 0)
            continue;
        if (st != 101)
            return st;
        header.SetShort(1, k.branch).SetShort(2, k.unit).SetLong(3, k.folio).SetShort(4, k.year).SetDate(5, k.date)
            .SetLong(6, foldis2);
        if (const int hs = header.Execute(); hs != 0 && hs != 101)
            return hs;
    }
    header.SetClosable();
    const int st = unit.Commit();
    // A unit that ends rolled back is reported as 999; every other commit result is passed on as
    // it is.
    return st == qv::data::UnitOfWork::RolledBack ? 999 : st;
}

} // namespace PELIMDISP_MOD
