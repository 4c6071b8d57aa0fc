/*
 * Looks up a budget item's description by year and item over the catalogue connection and hands it
 * back through the caller's variables.
 */
#include "treasury/concentration/PNOMPARCON_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using namespace Qt::StringLiterals;

namespace PNOMPARCON_MOD {
void Execute(int item, short year, QString& name, short& found)
{
    // found is not reset on this path, so the caller must give it a value beforehand.
    if (year <= 2000)
        return;
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Conncataoracle);
    auto& c = qv::data::Cursor::Declare(conn, u"P08452"_s, u"PNOMPARCON"_s,
                                        u"SELECT PARTAYO, PARTCVE, PARTDES, CAPITCVE, CONCPTCVE FROM "
                                        "catalogos.v_partida WHERE PARTAYO = ? and PARTCVE = ? "
                                        "ORDER BY PARTAYO, PARTCVE"_s);
    c.SetFetchSize(10);
    c.SetShort(1, year).SetLong(2, item);
    found = 0;
    // Should several rows match, the last one read gives the name. The text is cut to 40
    // characters before its trailing spaces go.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        QString text = c.GetText(3).left(40);
        while (text.endsWith(u' '))
            text.chop(1);
        name = text;
        found = 1;
    }
    c.SetClosable();
}
} // namespace PNOMPARCON_MOD
