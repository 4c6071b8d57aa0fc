/*
 * Builds the login parameters with a callback that plans the first panels' readings from the
 * login's work area; WCPTEMPORAL also takes the current branch.
 */
#include "payables/shell/UMOSKARINFirstReadings.h"

#include "payables/payment_requests/WCPTEMPORAL.h"
#include "payables/selection/WSELEC01.h"

#include <QString>

qv::security::ProgramParams UMOSKARINParams()
{
    return qv::security::ParamsFor(QStringLiteral("UMOSKARIN"), [](const qv::security::LoginArea& area) {
        payables::WSELEC01::PlanFirstReadings(area.homeBranch, area.homeUnit);
        payables::WCPTEMPORAL::PlanFirstReading(area.branch, area.homeBranch, area.homeUnit);
    });
}
