/*
 * Takes one number from the shared adjustment counter inside a unit of work that holds nothing
 * else, and hands it out only once the commit has gone through.
 */
#include "payables/adjustments/PCPFOLAJUSTES_MOD.h"

#include "runtime/data/DataLayer.h"
#include "common/lookups/FolioSeries.h"
#include "common/lookups/NumberCounters.h"

using namespace Qt::StringLiterals;

namespace PCPFOLAJUSTES_MOD {

int Execute(std::int32_t& folio)
{
    folio = 0;
    qvcsgral_MOD::ConnectOnce();
    qv::data::UnitOfWork work;
    const qv::lookups::FolioSeries series{1, 1, qv::lookups::kPayablesAdjustments.folio1,
                                          qv::lookups::kPayablesAdjustments.folio2, u"Folios de ajustes"_s, {}};
    const std::int64_t next = qv::lookups::NextFolio(qvmdlcon_MOD::ConnDefault, series,
                                                     {u"PCPFOLAJUSTES"_s, u"P00681"_s, u"P00682"_s, u"P00683"_s});
    if (next <= 0) {
        work.Rollback();
        return 1;
    }
    // A commit refused keeps no folio: told.
    if (!qv::lookups::CommitNumbered(work, series, u"el ajuste quedó sin folio"_s))
        return 1;
    // Set only after the commit: a caller that gets 1 finds the 0 written on entry, not a number
    // that was never kept.
    folio = std::int32_t(next);
    return 0;
}

} // namespace PCPFOLAJUSTES_MOD
