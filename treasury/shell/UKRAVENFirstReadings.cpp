#include "treasury/shell/UKRAVENFirstReadings.h"

#include "treasury/authorisation/WAUTORIZADIS.h"

#include <QString>

namespace {

void planFirstReadings(const qv::security::LoginArea& area)
{
    treasury::WAUTORIZADIS::PlanFirstReading(area.branch);
}

} // namespace

qv::security::ProgramParams UKRAVENParams()
{
    qv::security::ProgramParams p = qv::security::ParamsFor(QStringLiteral("UKRAVEN"));
    p.planFirstReadings = planFirstReadings;
    return p;
}
