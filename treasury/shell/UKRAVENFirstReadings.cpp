/*
 * Builds UKRAVEN's login parameters, with a callback that passes on only the area's branch.
 */
#include "treasury/shell/UKRAVENFirstReadings.h"

#include "treasury/authorisation/WAUTORIZADIS.h"

#include <QString>

qv::security::ProgramParams UKRAVENParams()
{
    return qv::security::ParamsFor(QStringLiteral("UKRAVEN"), [](const qv::security::LoginArea& area) {
        treasury::WAUTORIZADIS::PlanFirstReading(area.branch);
    });
}
