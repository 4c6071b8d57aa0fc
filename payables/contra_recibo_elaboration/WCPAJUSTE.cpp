#include "payables/contra_recibo_elaboration/WCPAJUSTE.h"

namespace payables {

void WCPAJUSTE::QVObjDsp(const Params&) {}

} // namespace payables
