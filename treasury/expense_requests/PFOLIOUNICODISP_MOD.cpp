/*
 * Gives the headers of one request their unique folio and copies it to the lines of each header it
 * numbers. Execute first reads the headers to see whether one lacks the folio; if so, the
 * allocator supplies the next number to the number lambda, which reads the headers again and
 * writes. The commit comes last, after every write has been accepted.
 */
#include "treasury/expense_requests/PFOLIOUNICODISP_MOD.h"

#include "treasury/expense_requests/DispersionFolios.h"

#include "runtime/core/Date.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/NumberAllocator.h"

#include <QList>
#include <cstdint>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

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
        // Read anew because another session may have numbered a header between the first reading
        // and the lock.
        int read = 0;
        const auto headers =
            treasury::RequestHeaders(u"P08351"_s, u"PFOLIOUNICODISP_MOD"_s, branch, unit, folio, year, &read);
        if (read != 0)
            return read;
        for (const treasury::RequestHeader& h : headers) {
            // All headers still without a folio get the same next one: with 0 and 57 stored and 58
            // next, the first takes 58 and the second keeps 57.
            const int unique = h.unique > 0 ? h.unique : next;
            // The lines are matched by the header's own date, and 101, no line to update, is
            // accepted.
            if (h.unique <= 0) {
                if (const int st = write(lines, unique, h.date); st != 0 && st != 101)
                    return st;
            }
            if (const int st = write(header, unique, h.date); st != 0 && st != 101)
                return st;
        }
        return 0;
    };
    int read = 0;
    const QList<treasury::RequestHeader> before =
        treasury::RequestHeaders(u"P08351"_s, u"PFOLIOUNICODISP_MOD"_s, branch, unit, folio, year, &read);
    if (read != 0)
        return read;
    bool needed = false;
    for (const treasury::RequestHeader& h : before)
        needed = needed || h.unique <= 0;
    int st = 0;
    if (needed) {
        std::int64_t n = 0;
        st = qv::data::AllocateNumber(treasury::DispersionFolioSeries(u"PFOLIOUNICODISP_MOD"_s), {},
                                      [&](std::int64_t next) { return number(int(next)); }, &n);
    } else {
        // The first reading found no header without a folio, so no number is used up; the headers
        // are written back with their own.
        st = number(0);
    }
    if (st != 0)
        return st;
    return qv::data::CommitAll();
}

} // namespace PFOLIOUNICODISP_MOD
