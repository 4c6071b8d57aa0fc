/*
 * Forwards its arguments to IssuedViewer with the Dates span, which selects one read over the
 * whole date range.
 */
#include "revenue/reports/RFACEMIFECHAS_MOD.h"

#include "revenue/reports/IssuedReports.h"

namespace RFACEMIFECHAS_MOD {
void Execute(short branch, short unit, short docType, const qv::Date& start, const qv::Date& end,
             std::int32_t client)
{
    revenue::reports::IssuedViewer(revenue::reports::IssuedSpan::Dates, branch, unit, docType, start, end, client);
}
} // namespace RFACEMIFECHAS_MOD
