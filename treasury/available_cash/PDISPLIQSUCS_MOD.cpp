#include "treasury/available_cash/PDISPLIQSUCS_MOD.h"

#include "treasury/available_cash/CashFlow.h"
#include "treasury/available_cash/PINSERTADISPLIQ_MOD.h"

#include "runtime/data/DataLayer.h"
#include "runtime/ui/MainForm.h"

#include <QCoreApplication>

namespace PDISPLIQSUCS_MOD {

bool Execute(short /*branch*/, short /*unit*/, const qv::Date& date, short period)
{
    const short year = short(date.year());
    qv::data::UnitOfWork work;
    int done = 0;
    treasury::ReadCashFlow({.object = QStringLiteral("PDISPLIQSUCS"), .cursorPrefix = QStringLiteral("P0746"),
                            .skipUnitZero = true, .skipBranches3And5Virtual = true},
                           date, [&](const treasury::UnitCashFlow& u) {
                               PINSERTADISPLIQ_MOD::Execute(u.branch, u.unit, period, year, u.Availability());
                               // Progress: the units stored so far.
                               if (qv::MainForm* f = qv::MainForm::Instance())
                                   f->SetPanel(2, QStringLiteral("Unidades generadas: %1").arg(++done));
                               QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                           });
    const bool ok = work.Commit() == 0;
    if (qv::MainForm* f = qv::MainForm::Instance())
        f->SetPanel(2, QString());
    return ok;
}

} // namespace PDISPLIQSUCS_MOD
