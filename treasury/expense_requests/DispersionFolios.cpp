#include "treasury/expense_requests/DispersionFolios.h"

#include "runtime/core/Date.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/NumberAllocator.h"

#include <QList>
#include <QString>
#include <cstdint>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace {

qv::data::NumberSeries series(const QString& object)
{
    return {qvmdlcon_MOD::ConnDefault, u"ZEP.V_FOLIOSDIS"_s, object, u"P08331"_s,
            u"SELECT MAX(foliounicodis2) FROM ZEP.V_FOLIOSDIS"_s};
}

struct Header {
    qv::Date date;
    int unique = 0;
};

// The headers of a folio, in payment-request date order.
QList<Header> headersOf(const QString& cursorName, const QString& object, short branch, short unit, int folio,
                        short year)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursorName, object,
                                u"SELECT fecha_solpago, ayodis, foldis, UopCve, SucCve, foldis2 FROM ZEP.DISPERSION "
                                "WHERE SucCve = ? and UopCve = ? and foldis = ? and ayodis = ? "
                                "ORDER BY SucCve, UopCve, foldis, ayodis, fecha_solpago"_s);
    c.SetFetchSize(10);
    c.SetShort(1, branch).SetShort(2, unit).SetLong(3, folio).SetShort(4, year);
    QList<Header> headers;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        headers.append({c.GetDateValue(1), c.GetLong(6)});
    c.SetClosable();
    return headers;
}

} // namespace

namespace treasury {

int NewRequestFolio(const std::function<int(int)>& write, int* folio)
{
    qvcsgral_MOD::ConnectOnce();
    std::int64_t n = 0;
    const int st = qv::data::AllocateNumber(series(u"WABCDISPERSIONSUC"_s), {},
                                            [&](std::int64_t next) { return write(int(next)); }, &n);
    if (st == 0 && folio)
        *folio = int(n);
    return st;
}

} // namespace treasury

namespace PBUSCAFOLDIS_MOD {

void Execute(short branch, short unit, int folio, short year, qv::Currency& total)
{
    qvcsgral_MOD::ConnectOnce();
    const QList<Header> headers = headersOf(u"P08341"_s, u"PBUSCAFOLDIS_MOD"_s, branch, unit, folio, year);
    Cursor& lines = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P08342"_s, u"PBUSCAFOLDIS_MOD"_s,
                                    u"SELECT importetotal FROM ZEP.DISPERSION1 WHERE SucCve = ? and UopCve = ? "
                                    "and foldis = ? and ayodis = ? and fecha_solpago = ? "
                                    "ORDER BY SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, area_registro"_s);
    lines.SetFetchSize(10);
    for (const Header& h : headers) {
        lines.SetShort(1, branch).SetShort(2, unit).SetLong(3, folio).SetShort(4, year).SetDate(5, h.date);
        qv::Currency sum;
        bool any = false;
        for (int st = lines.FetchFirst(); st == 0; st = lines.FetchNext()) {
            sum += lines.GetCurrency(1);
            any = true;
        }
        if (any)
            total = sum;
    }
    lines.SetClosable();
}

} // namespace PBUSCAFOLDIS_MOD

namespace PFOLIOUNICODISP_MOD {

int Execute(short branch, short unit, int folio, short year)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    Cursor& header = Cursor::Declare(conn, u"P08352"_s, u"PFOLIOUNICODISP_MOD"_s,
                                     u"UPDATE ZEP.DISPERSION SET foldis2=? WHERE SucCve = ? and UopCve = ? "
                                     "and foldis = ? and ayodis = ? and fecha_solpago = ?"_s);
    Cursor& lines = Cursor::Declare(conn, u"P08353"_s, u"PFOLIOUNICODISP_MOD"_s,
                                    u"UPDATE ZEP.DISPERSION1 SET foldis3=? WHERE SucCve = ? and UopCve = ? "
                                    "and foldis = ? and ayodis = ? and fecha_solpago = ?"_s);
    const auto write = [&](Cursor& c, int unique, const qv::Date& date) {
        return c.SetLong(1, unique).SetShort(2, branch).SetShort(3, unit).SetLong(4, folio).SetShort(5, year)
            .SetDate(6, date).Execute();
    };
    // The number is taken under the series' lock, held until the commit, and
    // only when a header still lacks one.
    const auto number = [&](int next) {
        for (const Header& h : headersOf(u"P08351"_s, u"PFOLIOUNICODISP_MOD"_s, branch, unit, folio, year)) {
            const int unique = h.unique > 0 ? h.unique : next;
            if (h.unique <= 0) {
                if (const int st = write(lines, unique, h.date); st != 0 && st != 101)
                    return st;
            }
            if (const int st = write(header, unique, h.date); st != 0 && st != 101)
                return st;
        }
        return 0;
    };
    const QList<Header> before = headersOf(u"P08351"_s, u"PFOLIOUNICODISP_MOD"_s, branch, unit, folio, year);
    bool needed = false;
    for (const Header& h : before)
        needed = needed || h.unique <= 0;
    int st = 0;
    if (needed) {
        std::int64_t n = 0;
        st = qv::data::AllocateNumber(series(u"PFOLIOUNICODISP_MOD"_s), {},
                                      [&](std::int64_t next) { return number(int(next)); }, &n);
    } else {
        st = number(0);
    }
    if (st != 0)
        return st;
    return qv::data::CommitAll();
}

} // namespace PFOLIOUNICODISP_MOD
