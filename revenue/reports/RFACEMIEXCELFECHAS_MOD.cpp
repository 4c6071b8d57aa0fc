/*
 * Passes its arguments to IssuedSpreadsheet in Dates mode, which reads the whole span in one pass
 * and prints no monthly totals.
 */
#include "revenue/reports/RFACEMIEXCELFECHAS_MOD.h"

#include "revenue/reports/IssuedReports.h"

namespace RFACEMIEXCELFECHAS_MOD {
bool Execute(short branch, short unit, short docType, const qv::Date& start, const qv::Date& end,
             const QString& path)
{
    return revenue::reports::IssuedSpreadsheet(revenue::reports::IssuedSpan::Dates, branch, unit, docType, start, end,
                                               path);
}
} // namespace RFACEMIEXCELFECHAS_MOD
