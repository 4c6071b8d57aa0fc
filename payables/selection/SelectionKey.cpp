#include "payables/selection/SelectionKey.h"

#include "payables/contra_recibo_elaboration/PBUSCA1_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/StdFunctions.h"

namespace payables::selection {

QString SupplierStatus(short provcls, std::int32_t provnum)
{
    short kind = 3, branch = 0, unit = 0, cls = provcls;
    std::int32_t number = provnum;
    QString branchName, unitName, name, status, third, rfc;
    qv::Currency accumulator;
    qv::Date due;
    PBUSCA1_MOD::Execute(kind, branch, unit, branchName, unitName, cls, number, name, status, third, accumulator, due,
                         rfc);
    return qv::Trim(status);
}

} // namespace payables::selection
