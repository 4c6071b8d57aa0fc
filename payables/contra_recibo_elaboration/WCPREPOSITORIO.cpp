#include "payables/contra_recibo_elaboration/WCPREPOSITORIO.h"

namespace payables {

int WCPREPOSITORIO4::QVObjDsp(CfdiListLine&) { return 0; }

int WCPREPOSITORIO2::QVObjDsp(CfdiListLine&, qv::Currency&, short&) { return 0; }

} // namespace payables
