/*
 * Looks up the chapter of one budget item in the catalog view for a given year, leaving the
 * caller's value alone when no row matches.
 */
#include "treasury/expense_requests/PBUSCACAPITULO_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QString>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PBUSCACAPITULO_MOD {
void Execute(short year, int item, int& chapter)
{
    qvcsgral_MOD::ConnectOnce();
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Conncataoracle), u"P08311"_s, u"PBUSCACAPITULO_MOD"_s,
                                u"SELECT PARTAYO, PARTCVE, CONCPTCVE, CAPITCVE FROM CATALOGOS.V_PARTIDA "
                                "WHERE (PARTAYO = ?) AND (PARTCVE = ?) ORDER BY PARTAYO, CAPITCVE, CONCPTCVE, PARTCVE"_s);
    c.SetFetchSize(10);
    c.SetShort(1, year).SetLong(2, item);
    // Each row overwrites the last, and rows are ordered by chapter, so the highest chapter
    // remains.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        chapter = c.GetLong(4);
    c.SetClosable();
}
} // namespace PBUSCACAPITULO_MOD
