/*
 * Opens the print page for the UUID and reports 0 on success, 1 on failure.
 */
#include "revenue/cfdi/RCFDIMPRIMEFACTURA_MOD.h"

#include "revenue/cfdi/CfdiSettings.h"

namespace RCFDIMPRIMEFACTURA_MOD {

void Execute(CFD& /*cfd*/, const QString& uuid, short& result, const QString& environment) {
    result = revenue::cfdi::OpenPrintPage(uuid, environment) ? 0 : 1;
}

} // namespace RCFDIMPRIMEFACTURA_MOD
