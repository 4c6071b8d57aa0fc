/*
 * Reduces the shared unit-name lookup, read from the catalog source under this procedure's own
 * cursor and object names, to 1 or 0.
 */
#include "common/lookups/PBUSCAUOP_MOD.h"

#include "common/lookups/BranchUnitNames.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PBUSCAUOP_MOD {

void Execute(short branch, short unit, short& found)
{
    found = qv::lookups::ReadUnitName(branch, unit, qv::lookups::NameSource::Catalog,
                                      {QStringLiteral("P01021"), QStringLiteral("PBUSCAUOP")})
                ? 1
                : 0;
}

} // namespace PBUSCAUOP_MOD
