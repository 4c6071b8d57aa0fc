/*
 * Ties login to the invoice capture: the callback passes the login area's branch and unit to
 * WVUMAESTRO's PlanFirstReadings.
 */
#include "single_window/shell/UPELDORIXFirstReadings.h"

#include "single_window/invoices/WVUMAESTRO.h"

#include <QString>

qv::security::ProgramParams UPELDORIXParams()
{
    return qv::security::ParamsFor(QStringLiteral("UPELDORIX"), [](const qv::security::LoginArea& area) {
        single_window::WVUMAESTRO::PlanFirstReadings(area.branch, area.unit);
    });
}
