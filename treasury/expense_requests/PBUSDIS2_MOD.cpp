/*
 * Works out what a budget item has left in one month as modified minus exercised budget. Execute
 * calls monthOf once for each of the two views, which share their key and month columns, and
 * subtracts the results.
 */
#include "treasury/expense_requests/PBUSDIS2_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QString>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace {

// The names are the views' month columns and must stay in calendar order, as monthOf picks the
// column by position.
const char* const kMonths[12] = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                 "agosto", "septiembre", "octubre", "noviembre", "diciembre"};

// The month's column of the budget view for the five keys (0 without a row).
qv::Currency monthOf(const QString& cursorName, const QString& view, short branch, short unit, short year,
                     short month, int area, int item)
{
    qv::Currency amount;
    QString columns;
    for (const char* m : kMonths)
        columns += u", "_s + QLatin1StringView(m);
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Connfinan), cursorName, u"PBUSDIS2_MOD"_s,
                                u"SELECT succve, unicve, area, ayo, partida"_s + columns + u" FROM "_s + view
                                    + u" WHERE succve = ? and unicve = ? and area = ? and ayo = ? and partida = ? "
                                      "ORDER BY succve, unicve, area, ayo, partida"_s);
    c.SetFetchSize(10);
    c.SetShort(1, branch).SetShort(2, unit).SetLong(3, area).SetShort(4, year).SetLong(5, item);
    // The five keys take columns 1 to 5, so month 1 reads column 6 (enero) and month 12 reads
    // column 17 (diciembre). A month out of range reads nothing and leaves zero.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        if (month >= 1 && month <= 12)
            amount = c.GetCurrency(5 + month);
    c.SetClosable();
    return amount;
}

} // namespace

namespace PBUSDIS2_MOD {
void Execute(short branch, short unit, short year, short month, int area, int item, qv::Currency& available)
{
    qvcsgral_MOD::ConnectOnce();
    const qv::Currency modified = monthOf(u"P08291"_s, u"ZOZIDIZER3.V_MODIFICADO"_s, branch, unit, year, month, area, item);
    const qv::Currency exercised = monthOf(u"P08292"_s, u"ZOZIDIZER3.V_EJERCIDO"_s, branch, unit, year, month, area, item);
    // Goes negative when more was exercised than the modified budget: 100 less 130 gives -30.
    available = modified - exercised;
}
} // namespace PBUSDIS2_MOD
