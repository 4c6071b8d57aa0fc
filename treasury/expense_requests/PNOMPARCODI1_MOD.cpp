/*
 * Checks a budget item against the year's catalog and returns its key and its partrevisapres flag.
 * The year picks one of three statements, and one shared loop reads whichever was declared.
 */
#include "treasury/expense_requests/PNOMPARCODI1_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QString>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PNOMPARCODI1_MOD {
void Execute(int item, short year, int& found, short& review)
{
    // Both results are cleared before the year test, so an early return already means that the
    // item does not exist.
    found = 0;
    review = 0;
    if (year < 1999)
        return;
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Conncataoracle);
    // The join compares PARTAYO, CAPITCVE and CONCPTCVE but not the item key, so an item can come
    // back more than once; the loop below then keeps the last row.
    const QString join = u"SELECT T1.PARTCVE, T1.partrevisapres FROM CATALOGOS.V_PARTIDA T1 "
                         "INNER JOIN CATALOGOS.PARTIDA T2 ON T1.PARTAYO = T2.PARTAYO AND T1.CAPITCVE = T2.CAPITCVE "
                         "AND T1.CONCPTCVE = T2.CONCPTCVE "_s;
    Cursor* c = nullptr;
    // Here the year is part of the text and only the item is bound, as parameter 1; the other two
    // statements bind year, then item.
    if (year == 1999) {
        c = &Cursor::Declare(conn, u"P08321"_s, u"PNOMPARCODI1_MOD"_s,
                             join + u"WHERE T1.PARTCVE = ? AND T1.PARTAYO = 1999 ORDER BY T1.PARTCVE"_s);
        c->SetLong(1, item);
    } else if (year == 2000) {
        c = &Cursor::Declare(conn, u"P08322"_s, u"PNOMPARCODI1_MOD"_s,
                             join + u"WHERE T1.PARTAYO = ? AND T1.PARTCVE = ? ORDER BY T1.PARTAYO, T1.PARTCVE"_s);
        c->SetShort(1, year).SetLong(2, item);
    } else {
        c = &Cursor::Declare(conn, u"P08323"_s, u"PNOMPARCODI1_MOD"_s,
                             u"SELECT PARTCVE, partrevisapres FROM CATALOGOS.V_PARTIDA "
                             "WHERE PARTAYO = ? and PARTCVE = ? ORDER BY PARTAYO, PARTCVE"_s);
        c->SetShort(1, year).SetLong(2, item);
    }
    c->SetFetchSize(10);
    for (int st = c->FetchFirst(); st == 0; st = c->FetchNext()) {
        found = c->GetLong(1);
        review = c->GetShort(2);
    }
    c->SetClosable();
}
} // namespace PNOMPARCODI1_MOD
