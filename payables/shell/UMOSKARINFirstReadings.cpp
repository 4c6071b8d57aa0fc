#include "payables/shell/UMOSKARINFirstReadings.h"

#include "payables/selection/WSELEC01.h"
#include "payables/payment_requests/WCPTEMPORAL.h"

#include <QString>

namespace {

void planFirstReadings(const qv::security::LoginArea& area)
{
    payables::WSELEC01::PlanFirstReadings(area.homeBranch, area.homeUnit);
    payables::WCPTEMPORAL::PlanFirstReading(area.branch, area.homeBranch, area.homeUnit);
}

} // namespace

qv::security::ProgramParams UMOSKARINParams()
{
    qv::security::ProgramParams p = qv::security::ParamsFor(QStringLiteral("UMOSKARIN"));
    p.planFirstReadings = planFirstReadings;
    return p;
}
