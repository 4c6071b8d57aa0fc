/*
 * Builds the UTERVAL login parameters around a callback that takes the branch and unit of the
 * login area and plans three first readings, two of them the same panel in its two variants.
 */
#include "revenue/shell/UTERVALFirstReadings.h"

#include "revenue/collections/WWPCONTROLCOBRANZAVW.h"
#include "revenue/receivables/WCONSULTA_CXC1.h"

#include <QString>

qv::security::ProgramParams UTERVALParams()
{
    return qv::security::ParamsFor(QStringLiteral("UTERVAL"), [](const qv::security::LoginArea& area) {
        using Variant = revenue::WWPCONTROLCOBRANZAVW::Variant;
        revenue::WWPCONTROLCOBRANZAVW::PlanFirstReading(Variant::Collections, area.branch, area.unit);
        revenue::WWPCONTROLCOBRANZAVW::PlanFirstReading(Variant::FollowUp, area.branch, area.unit);
        revenue::WCONSULTA_CXC1::PlanFirstReading(area.branch, area.unit);
    });
}
