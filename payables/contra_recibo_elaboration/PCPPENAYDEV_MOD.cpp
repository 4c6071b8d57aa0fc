#include "payables/contra_recibo_elaboration/PCPPENAYDEV_MOD.h"

namespace PCPPENAYDEV_MOD {

void Execute(short&, short&) {}

} // namespace PCPPENAYDEV_MOD
