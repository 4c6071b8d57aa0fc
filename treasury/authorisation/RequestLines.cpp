#include "treasury/authorisation/RequestLines.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace treasury {

int UniqueFolioOf(const QString& object, const RequestKey& key)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P06833"_s, object,
                                u"SELECT foldis2 FROM ZEP.DISPERSION WHERE SucCve = ? AND UopCve = ? AND foldis = ? "
                                "AND ayodis = ? AND fecha_solpago = ?"_s);
    c.SetShort(1, key.branch).SetShort(2, key.unit).SetLong(3, key.folio).SetShort(4, key.year).SetDate(5, key.date);
    const int unique = c.FetchFirst() == 0 ? int(c.GetLong(1)) : -1;
    c.SetClosable();
    return unique;
}

QList<RequestKey> MarkedRequests(const QString& object, const QString& cursor, short year)
{
    const QString sql = u"SELECT SucCve, UopCve, foldis, ayodis, fecha_solpago FROM ZEP.DISPERSION "
                        "WHERE movimientoimpreso0 = 1%1 ORDER BY SucCve, UopCve, foldis, ayodis, fecha_solpago"_s
                            .arg(year > 0 ? u" AND ayodis = ?"_s : QString());
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, year > 0 ? cursor + u"Y"_s : cursor, object, sql);
    if (year > 0)
        c.SetShort(1, year);
    QList<RequestKey> out;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        out.append({c.GetShort(1), c.GetShort(2), int(c.GetLong(3)), c.GetShort(4), c.GetDateValue(5)});
    c.SetClosable();
    return out;
}

void ClearMarks(const QString& object, const QString& linesCursor, const QString& requestCursor,
                const QList<RequestKey>& requests, bool unitsBelowSix)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    Cursor& lines = Cursor::Declare(conn, linesCursor, object,
                                    u"UPDATE ZEP.DISPERSION1 SET movimientoimpreso3 = 0 WHERE SucCve = ? AND UopCve = ? "
                                    "AND foldis = ? AND ayodis = ? AND fecha_solpago = ? AND movimientoimpreso3 = 1%1"_s
                                        .arg(unitsBelowSix ? u" AND UopCve < 6"_s : QString()));
    Cursor& request = Cursor::Declare(conn, requestCursor, object,
                                      u"UPDATE ZEP.DISPERSION SET movimientoimpreso0 = 0 WHERE SucCve = ? AND UopCve = ? "
                                      "AND foldis = ? AND ayodis = ? AND fecha_solpago = ?"_s);
    for (const RequestKey& k : requests) {
        for (Cursor* c : {&lines, &request}) {
            c->SetShort(1, k.branch).SetShort(2, k.unit).SetLong(3, k.folio).SetShort(4, k.year).SetDate(5, k.date);
            c->Execute();
        }
    }
    lines.SetClosable();
    request.SetClosable();
}

} // namespace treasury
