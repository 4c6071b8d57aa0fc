#include "payables/contra_recibo_elaboration/PCPPENALIZACIONES_MOD.h"

namespace PCPPENALIZACIONES_MOD {

void Execute(short&, short&) {}

} // namespace PCPPENALIZACIONES_MOD
