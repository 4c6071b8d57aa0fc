#include "revenue/collections/PQUITAREVISION_MOD.h"

#include "revenue/collections/PPASIGNAFECHAREVISIONZEP_MOD.h"
#include "revenue/collections/PPASIGNAFECHAREVISION_MOD.h"

namespace PQUITAREVISION_MOD {

// The empty date is the review date "none".
void Execute(const revenue::collections::OwnKey& key) { PPASIGNAFECHAREVISIONZEP_MOD::Execute(key, qv::Date()); }

void Execute(const revenue::collections::CopyKey& key) { PPASIGNAFECHAREVISION_MOD::Execute(key, qv::Date()); }

} // namespace PQUITAREVISION_MOD
