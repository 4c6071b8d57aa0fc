#include "payables/adjustments/PCPFOLAJUSTES_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/data/DataLayer.h"
#include "common/lookups/FolioSeries.h"
#include "common/lookups/NumberCounters.h"

using namespace Qt::StringLiterals;

namespace PCPFOLAJUSTES_MOD {

void Execute(std::int32_t& folio)
{
    folio = 0;
    qvcsgral_MOD::ConnectOnce();
    qv::data::UnitOfWork work;
    const std::int64_t next = qv::lookups::NextFolio(qvmdlcon_MOD::ConnDefault,
                                                     {1, 1, qv::lookups::kPayablesAdjustments.folio1,
                                                      qv::lookups::kPayablesAdjustments.folio2,
                                                      u"Folios de ajustes"_s, {}},
                                                     {u"PCPFOLAJUSTES"_s, u"P00681"_s, u"P00682"_s, u"P00683"_s});
    if (next <= 0) {
        work.Rollback();
        return;
    }
    if (work.Commit() == 0)
        folio = std::int32_t(next);
    else
        qv::ShowMessage(u"No se pudo obtener el folio del ajuste; intente de nuevo..."_s, qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
}

} // namespace PCPFOLAJUSTES_MOD
