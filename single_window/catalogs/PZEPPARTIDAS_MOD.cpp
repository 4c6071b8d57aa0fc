/*
 * Looks up one budget item by the year of a date and hands back its description and published
 * value through the reference arguments.
 */
#include "single_window/catalogs/PZEPPARTIDAS_MOD.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PZEPPARTIDAS_MOD {

void Execute(const qv::Date& date, int item, QString& description, short& published)
{
    // Cleared before the read, so the caller's old values cannot pass for a result.
    description.clear();
    published = 0;
    qvcsgral_MOD::ConnectOnce();
    short conn = qv::data::ConnHandle(QStringLiteral("CATALOGOS"));
    // Without a CATALOGOS connection the default one serves.
    if (conn < 0)
        conn = qvmdlcon_MOD::ConnDefault;
    auto& c = qv::data::Cursor::Declare(
        conn, QStringLiteral("P01302"), QStringLiteral("PZEPPARTIDAS"),
        QStringLiteral("SELECT Partcve, PartAyo, PartDes, PartPub, CapitCve, ConcptCve FROM catalogos.Partida "
                       "WHERE PartAyo = ? and Partcve = ? ORDER BY PartAyo, Partcve "));
    c.SetFetchSize(10);
    // An empty date asks for year 0.
    c.SetShort(1, short(date.isEmpty() ? 0 : date.year()));
    c.SetLong(2, item);
    // One row per year and item is expected; with several the last one read wins.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        // At most 35 characters are kept; a longer description is cut.
        description = qv::RTrim(c.GetText(3)).left(35);
        published = c.GetShort(4);
    }
    c.SetClosable();
}

} // namespace PZEPPARTIDAS_MOD
