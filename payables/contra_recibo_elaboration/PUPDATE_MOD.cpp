#include "payables/contra_recibo_elaboration/PUPDATE_MOD.h"

#include "runtime/data/DataLayer.h"
#include "runtime/lookups/FolioSeries.h"

namespace PUPDATE_MOD {

void Execute(short&, short&, short&, short&, qv::Date&, short&, short&, std::int32_t&)
{
    // The numbering run comes with the due-date dialog.
}

std::int32_t AllocateFolio(short branch, short unit, short folio1, std::int32_t folio2, const QString& description)
{
    qv::data::UnitOfWork work;
    const std::int64_t number = qv::lookups::NextFolio(
        qvmdlcon_MOD::ConnDefault, {branch, unit, folio1, folio2, description, {}},
        {QStringLiteral("PUPDATE"), QStringLiteral("P00040"), QStringLiteral("P00041"), QStringLiteral("P00042")});
    if (number == 0)
        return 0;
    if (work.Commit() != 0)
        return 0;
    return std::int32_t(number);
}

} // namespace PUPDATE_MOD
