/*
 * Looks up one request header by its full key and returns its foldis2, with the read's status
 * handed back separately.
 */
#include "treasury/authorisation/RequestLines.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace treasury {

int UniqueFolioOf(const QString& object, const RequestKey& key, int& status)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P06833"_s, object,
                                u"SELECT foldis2 FROM ZEP.DISPERSION WHERE SucCve = ? AND UopCve = ? AND foldis = ? "
                                "AND ayodis = ? AND fecha_solpago = ?"_s);
    c.SetShort(1, key.branch).SetShort(2, key.unit).SetLong(3, key.folio).SetShort(4, key.year).SetDate(5, key.date);
    status = c.FetchFirst();
    // The column is read only when a row arrived. Since -1 covers both no row and a failure, only
    // status tells them apart.
    const int unique = status == 0 ? int(c.GetLong(1)) : -1;
    c.SetClosable();
    return unique;
}

} // namespace treasury
