/*
 * Stores each unit's liquid availability inside one outer unit of work. ReadCashFlow calls the
 * lambda once per unit; the lambda passes income less expenses to PINSERTADISPLIQ_MOD and stops
 * the reading at the first status other than 0. The outer work then commits or rolls back the
 * whole run, and Refusal turns a failed Result into the clerk's message.
 */
#include "treasury/available_cash/PDISPLIQSUCS_MOD.h"

#include "treasury/available_cash/CashFlow.h"
#include "treasury/available_cash/PINSERTADISPLIQ_MOD.h"

#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/ui/MainForm.h"

#include <QCoreApplication>
#include <QString>

using namespace Qt::StringLiterals;

namespace PDISPLIQSUCS_MOD {

Result Execute(short /*branch*/, short /*unit*/, const qv::Date& date, short period)
{
    const short year = short(date.year());
    // Opened before the first store, so that the unit of work each PINSERTADISPLIQ_MOD call opens
    // lies within it.
    qv::data::UnitOfWork work;
    int done = 0;
    Result result;
    treasury::ReadCashFlow({.object = QStringLiteral("PDISPLIQSUCS"), .cursorPrefix = QStringLiteral("P0746"),
                            .skipUnitZero = true, .skipBranches3And5Virtual = true},
                           date, [&](const treasury::UnitCashFlow& u) {
                               result.status = PINSERTADISPLIQ_MOD::Execute(u.branch, u.unit, period, year,
                                                                            u.Availability());
                               if (result.status != 0) {
                                   // The run stops: the unit rolls back what it stored.
                                   result.branch = u.branch;
                                   result.unit = u.unit;
                                   return false;
                               }
                               // Progress: the units stored so far.
                               if (qv::MainForm* f = qv::MainForm::Instance())
                                   f->SetPanel(2, QStringLiteral("Unidades generadas: %1").arg(++done));
                               // Lets the progress text repaint during the run but holds back
                               // mouse and keyboard events, so the clerk cannot start something
                               // else halfway.
                               QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                               return true;
                           });
    if (result.status == 0) {
        // A run that found no units also comes here, with status 0. A commit answered with
        // RolledBack is reported as 999.
        const int st = work.Commit();
        result.status = st == qv::data::UnitOfWork::RolledBack ? 999 : st;
    } else {
        work.Rollback();
    }
    if (qv::MainForm* f = qv::MainForm::Instance())
        f->SetPanel(2, QString());
    return result;
}

QString Refusal(const Result& result, short period, short year)
{
    const QString left = u"no se generó la disponibilidad líquida"_s;
    // A failed commit leaves branch and unit at 0, so the general message at the end does not name
    // them.
    if (result.status == 103)
        return qv::data::HeldMessage(
            u"Otro usuario está modificando la disponibilidad de la sucursal %1, unidad %2 del período %3 de %4; "_s
                    .arg(result.branch)
                    .arg(result.unit)
                    .arg(period)
                    .arg(year) +
                left + u'.',
            left);
    return u"No se generó la disponibilidad líquida: "_s + qv::data::RefusalCause(result.status) + u'.';
}

} // namespace PDISPLIQSUCS_MOD
