/*
 * Builds a supplier's display name from its parts, either handed in by the caller or read from the
 * catalog by RFC.
 */
#include "common/lookups/SupplierDisplayName.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace qv::lookups {

QString SupplierDisplayName(short type, const QString& companyName, const QString& paternal, const QString& maternal)
{
    if (type != 1)
        return qv::Trim(companyName);
    // The blanks are added even around an empty part: "ANA", "" and "RUIZ" give two blanks between
    // the names, and an empty maternal surname leaves one at the end.
    return qv::Trim(companyName) + u' ' + qv::Trim(paternal) + u' ' + qv::Trim(maternal);
}

bool ReadSupplierDisplayName(const QString& rfc, QString& name, const QString& cursor, const QString& object)
{
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursor, object,
        QStringLiteral("SELECT CPprovrfc, CPprovtipo, CPprovapmat, CPprovappat, CPprovrazonsocial "
                       "FROM ZEP.CPPROVEEDORES WHERE TRIM(CPprovrfc) = ? ORDER BY CPprovrfc"));
    c.SetFetchSize(10).SetText(1, qv::Trim(rfc));
    const bool found = c.FetchFirst() == 0;
    // The query selects maternal, paternal and company name as columns 3, 4 and 5, so they are
    // passed in reverse.
    if (found)
        name = SupplierDisplayName(c.GetShort(2), c.GetText(5), c.GetText(4), c.GetText(3));
    c.SetClosable();
    return found;
}

} // namespace qv::lookups
