/*
 * Looks up the area that must authorise a budget item in the CATALOGOS.V_PARTIDA view, by year and
 * item.
 */
#include "treasury/expense_requests/PBUSCAREASOL_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QString>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PBUSCAREASOL_MOD {
void Execute(short year, int item, int& area)
{
    qvcsgral_MOD::ConnectOnce();
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Conncataoracle), u"P08312"_s, u"PBUSCAREASOL_MOD"_s,
                                u"SELECT PARTCVE, PARTAYO, partusuario, CONCPTCVE, CAPITCVE FROM CATALOGOS.V_PARTIDA "
                                "WHERE (PARTAYO = ?) AND (PARTCVE = ?) ORDER BY PARTAYO, CAPITCVE, CONCPTCVE, PARTCVE"_s);
    c.SetFetchSize(10);
    c.SetShort(1, year).SetLong(2, item);
    // Column 3 is partusuario. The last row in the sort order wins, and without a row area keeps
    // what the caller passed, so callers start it at 0.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        area = c.GetLong(3);
    c.SetClosable();
}
} // namespace PBUSCAREASOL_MOD
