#include "payables/contra_recibo_elaboration/PCPACTFACTURA_MOD.h"

namespace PCPACTFACTURA_MOD {

void Execute(short, short, short, short, std::int32_t, const QString&, short, short, std::int32_t, short,
             const QString&, short)
{
}

} // namespace PCPACTFACTURA_MOD
