/*
 * Asks the shared name lookup for the branch's name through the view and reduces the answer to 1
 * or 0.
 */
#include "common/lookups/PBUSCASUCURSAL_MOD.h"

#include "common/lookups/BranchUnitNames.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PBUSCASUCURSAL_MOD {

void Execute(short branch, short& found)
{
    found = qv::lookups::ReadBranchName(branch, qv::lookups::NameSource::View,
                                        {QStringLiteral("P01011"), QStringLiteral("PBUSCASUCURSAL")})
                ? 1
                : 0;
}

} // namespace PBUSCASUCURSAL_MOD
