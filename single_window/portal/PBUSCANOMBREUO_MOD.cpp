/*
 * Connects, hands the read to the shared unit-name lookup and copies the result out only when
 * there is one.
 */
#include "single_window/portal/PBUSCANOMBREUO_MOD.h"

#include "common/lookups/BranchUnitNames.h"
#include "runtime/data/DataLayer.h"

namespace PBUSCANOMBREUO_MOD {

void Execute(short branch, short unit, QString& name)
{
    qvcsgral_MOD::ConnectOnce();
    if (const auto n = qv::lookups::ReadUnitName(branch, unit, qv::lookups::NameSource::Catalog,
                                                 {QStringLiteral("PW0101"), QStringLiteral("PBUSCANOMBREUO")}))
        name = *n;
}

} // namespace PBUSCANOMBREUO_MOD
