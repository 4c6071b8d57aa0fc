#include "single_window/shell/UPELDORIXFirstReadings.h"

#include "single_window/invoices/WVUMAESTRO.h"

#include <QString>

namespace {

void planFirstReadings(const qv::security::LoginArea& area)
{
    single_window::WVUMAESTRO::PlanFirstReadings(area.branch, area.unit);
}

} // namespace

qv::security::ProgramParams UPELDORIXParams()
{
    qv::security::ProgramParams p = qv::security::ParamsFor(QStringLiteral("UPELDORIX"));
    p.planFirstReadings = planFirstReadings;
    return p;
}
