/*
 * Picks the description for a payment-request series and lets the shared folio counter allocate
 * the next number, turning the result into a 0 or 1 status.
 */
#include "payables/sending/PCPNUMSOLTEMP_MOD.h"

#include "payables/contra_recibo_elaboration/PUPDATE_MOD.h"

#include "common/lookups/NumberCounters.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace PCPNUMSOLTEMP_MOD {

int Execute(short branch, short unit, short series, std::int32_t& folio)
{
    // The description is written only when the counter is created.
    QString description;
    if (series == qv::lookups::kMerchandisePaymentRequests.folio1)
        description = u"MG - Folio Solicitud de Pago"_s;
    else if (series == qv::lookups::kSingleWindowPaymentRequests.folio1)
        description = u"VU - Folio Solicitud de Pago"_s;
    // The series goes in twice, once for each folio key; a series other than the two above passes
    // an empty description.
    folio = PUPDATE_MOD::AllocateFolio(branch, unit, series, series, description);
    return folio > 0 ? 0 : 1;
}

} // namespace PCPNUMSOLTEMP_MOD
