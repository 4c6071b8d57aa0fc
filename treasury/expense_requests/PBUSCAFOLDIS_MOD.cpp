/*
 * Gets a request's total in two steps: RequestHeaders lists the payment dates of the folio, then
 * one cursor reads the line amounts of each date. With no headers or no lines, the caller's total
 * is untouched.
 */
#include "treasury/expense_requests/PBUSCAFOLDIS_MOD.h"

#include "treasury/expense_requests/DispersionFolios.h"

#include "runtime/core/Currency.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PBUSCAFOLDIS_MOD {

void Execute(short branch, short unit, int folio, short year, qv::Currency& total)
{
    qvcsgral_MOD::ConnectOnce();
    const QList<treasury::RequestHeader> headers =
        treasury::RequestHeaders(u"P08341"_s, u"PBUSCAFOLDIS_MOD"_s, branch, unit, folio, year);
    Cursor& lines = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P08342"_s, u"PBUSCAFOLDIS_MOD"_s,
                                    u"SELECT importetotal FROM ZEP.DISPERSION1 WHERE SucCve = ? and UopCve = ? "
                                    "and foldis = ? and ayodis = ? and fecha_solpago = ? "
                                    "ORDER BY SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, area_registro"_s);
    lines.SetFetchSize(10);
    for (const treasury::RequestHeader& h : headers) {
        // The cursor is declared once and run again for each header; only the date changes between
        // runs.
        lines.SetShort(1, branch).SetShort(2, unit).SetLong(3, folio).SetShort(4, year).SetDate(5, h.date);
        qv::Currency sum;
        bool any = false;
        for (int st = lines.FetchFirst(); st == 0; st = lines.FetchNext()) {
            sum += lines.GetCurrency(1);
            any = true;
        }
        // A date without lines leaves total alone, so an empty sum never replaces a real one. A
        // date with lines replaces it.
        if (any)
            total = sum;
    }
    lines.SetClosable();
}

} // namespace PBUSCAFOLDIS_MOD
