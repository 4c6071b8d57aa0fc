#include "payables/contra_recibo_elaboration/WVENFOLIO.h"

namespace payables {

void WVENFOLIO::QVObjDsp(short, short, short, std::int32_t) {}

} // namespace payables
