#include "payables/contra_recibo_print/WCPIMPOCR.h"

namespace payables {

void WCPIMPOCR::QVObjDsp(short, short, short, std::int32_t, const QString&) {}

} // namespace payables
