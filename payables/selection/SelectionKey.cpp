#include "payables/selection/SelectionKey.h"

#include "payables/contra_recibo_elaboration/PBUSCA1_MOD.h"

#include "common/factoring/CoreMarks.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/DataLayer.h"

#include <QLatin1StringView>

namespace payables::selection {

bool LockedMarks(const QString& name, const QString& object, const ContraReciboKey& k,
                 qv::factoring::PayableMarks& marks, bool* publishedFactored)
{
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, name, object,
        QStringLiteral("SELECT corepublicado, corefacto, %1 FROM ZEP.CORE1 WHERE %2 FOR UPDATE OF corepaga NOWAIT")
            .arg(QLatin1StringView(qv::factoring::kCoreMarkColumns), KeyWhere()));
    c.SetLockRetry(true);
    BindKey(c, k, 1);
    const bool found = c.FetchFirst() == 0;
    if (found) {
        marks = qv::factoring::CoreMarks(c, 3);
        if (publishedFactored)
            *publishedFactored = !c.GetDateValue(1).isEmptyDay() && qv::Trim(c.GetText(2)) == QLatin1String("S");
    }
    c.SetClosable();
    return found;
}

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
