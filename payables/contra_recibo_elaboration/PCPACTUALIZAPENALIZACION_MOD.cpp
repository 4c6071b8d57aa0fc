#include "payables/contra_recibo_elaboration/PCPACTUALIZAPENALIZACION_MOD.h"

namespace PCPACTUALIZAPENALIZACION_MOD {

void Execute(short&, short&, short&, short&, QString&, std::int32_t&, short&, std::int32_t&) {}

} // namespace PCPACTUALIZAPENALIZACION_MOD
