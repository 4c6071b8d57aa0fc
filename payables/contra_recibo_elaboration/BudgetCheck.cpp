#include "payables/contra_recibo_elaboration/BudgetCheck.h"

namespace WWS {
std::int32_t Execute(short&, short&, qv::Date&, std::int32_t&, std::int32_t&, qv::Currency&) { return 0; }
} // namespace WWS

namespace PPRC01_MOD {
void Execute(short&, short&, qv::Date&, std::int32_t&, std::int32_t&, std::int32_t&, qv::Currency&, QString&,
             short& result)
{
    result = 0;
}
} // namespace PPRC01_MOD

namespace PCPDISPONIBILIDAD_BIG_BANG_MOD {
void Execute(short&, short&, qv::Date&, std::int32_t&, std::int32_t&, qv::Currency&, QString&, short& result)
{
    result = 0;
}
} // namespace PCPDISPONIBILIDAD_BIG_BANG_MOD

namespace payables {
double BuscaDisponibleCECOPRENAL(short&, short&, std::int32_t&, qv::Currency&, qv::Currency&, qv::Currency&, short&)
{
    return 0;
}
} // namespace payables
