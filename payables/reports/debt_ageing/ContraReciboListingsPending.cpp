// The detail listings are not part of this library yet: the panel's
// "Detalle" level tells the user so.
#include "payables/reports/ContraReciboListings.h"

#include "runtime/core/Message.h"

namespace payables::reports {

bool RunContraReciboListing(int kind, const ListingArgs& args)
{
    Q_UNUSED(kind);
    Q_UNUSED(args);
    qv::ShowMessage(QStringLiteral("Esta opción no esta disponible por el momento..."), qv::MsgButtons::Ok,
                    qv::MsgIcon::Information);
    return false;
}

} // namespace payables::reports
