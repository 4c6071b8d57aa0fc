/*
 * Draws new request folios and reads back the headers stored under a folio. NewRequestFolio gives
 * the allocator the series and a callback that writes the request, so the number is used while the
 * allocator still holds the series; committing is left to the caller. RequestHeaders is a plain
 * read.
 */
#include "treasury/expense_requests/DispersionFolios.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <cstdint>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace treasury {

qv::data::NumberSeries DispersionFolioSeries(const QString& object)
{
    return {qvmdlcon_MOD::ConnDefault, u"ZEP.V_FOLIOSDIS"_s, object, u"P08331"_s,
            u"SELECT MAX(foliounicodis2) FROM ZEP.V_FOLIOSDIS"_s};
}

int NewRequestFolio(const std::function<int(int)>& write, int* folio)
{
    qvcsgral_MOD::ConnectOnce();
    std::int64_t n = 0;
    const int st = qv::data::AllocateNumber(DispersionFolioSeries(u"WABCDISPERSIONSUC"_s), {},
                                            [&](std::int64_t next) { return write(int(next)); }, &n);
    // The folio is handed out only after the write succeeded; on failure *folio keeps its old
    // value.
    if (st == 0 && folio)
        *folio = int(n);
    return st;
}

QList<RequestHeader> RequestHeaders(const QString& cursorName, const QString& object, short branch, short unit,
                                    int folio, short year, int* status)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursorName, object,
                                u"SELECT fecha_solpago, ayodis, foldis, UopCve, SucCve, foldis2 FROM ZEP.DISPERSION "
                                "WHERE SucCve = ? and UopCve = ? and foldis = ? and ayodis = ? "
                                "ORDER BY SucCve, UopCve, foldis, ayodis, fecha_solpago"_s);
    c.SetFetchSize(10);
    c.SetShort(1, branch).SetShort(2, unit).SetLong(3, folio).SetShort(4, year);
    QList<RequestHeader> headers;
    int st = c.FetchFirst();
    for (; st == 0; st = c.FetchNext())
        headers.append({c.GetDateValue(1), c.GetLong(6)});
    c.SetClosable();
    if (status)
        *status = st == 101 ? 0 : st;
    return headers;
}

} // namespace treasury
