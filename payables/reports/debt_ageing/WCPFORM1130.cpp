/*
 * Runs the panel that collects a branch, a unit, a cut-off date and a signatory and writes the
 * Formato 1130 file from them. startUp reads the signatories, then lets fillLists build the branch
 * and unit lists according to the work area; a change in either list calls fillLists again.
 * generate checks the input and hands the choices to RCPFORMATO1130_MOD through SaveAndOpen. The
 * signatory list carries positions as keys, so signatories_ must stay in step with it.
 */
#include "payables/reports/debt_ageing/WCPFORM1130.h"

#include "common/lookups/BranchUnitNames.h"
#include "payables/reports/debt_ageing/DebtAgeing.h"
#include "payables/reports/debt_ageing/RCPFORMATO1130_MOD.h"
#include "payables/reports/debt_ageing/SheetFile.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"


using namespace qv::report;
using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace payables {

namespace {
const QString kBranch = u"cmbQVVSuc"_s;
const QString kUnit = u"cmbQVVUop"_s;
const QString kDate = u"edtQVVFecha"_s;
const QString kSignatory = u"cmbQVVEmplea"_s;

} // namespace

const ReportPanelDecl& WCPFORM1130::Declaration()
{
    // Built once, on the first call, and shared by later panels. The three lists are declared
    // without entries because startUp and fillLists supply them from the database.
    static const ReportPanelDecl decl{
        .object = u"WCPFORM1130"_s,
        .caption = u"Formato 1130"_s,
        .dateTitle = u"CPForm1130"_s,
        .helpTopic = u"HLP_WCPForm1130.htm"_s,
        .top = 510,
        .width = 7125,
        .height = 2595,
        .fields = {
            {.widget = kBranch, .label = u"SUCURSAL:"_s, .kind = PanelFieldKind::List},
            {.widget = kUnit, .label = u"UNIDAD:"_s, .kind = PanelFieldKind::List},
            {.widget = kDate, .label = u"FECHA DE CORTE:"_s, .kind = PanelFieldKind::Date},
            {.widget = kSignatory, .label = u"RESPONSABLE:"_s, .kind = PanelFieldKind::List},
        },
    };
    return decl;
}

QString WCPFORM1130::FileName(short branch, short unit, const qv::Date& day)
{
    // Two runs on the same day for the same branch and unit get the same name, even when their
    // cut-off dates differ.
    return u"E78_S%1_U%2_%3.XLS"_s.arg(branch).arg(unit).arg(qvdtfun_mod::FormatDate(day, u"ddmmyy"_s));
}

WCPFORM1130::WCPFORM1130()
    : ReportPanel(
          Declaration(), [this](ReportPanel&) { return generate(); }, [this](ReportPanel&) { startUp(); },
          [this](ReportPanel&, const QString& widget) {
              if (widget == kBranch || widget == kUnit)
                  fillLists(true);
          })
{
}

void WCPFORM1130::startUp()
{
    signatories_.clear();
    Cursor& p = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00172"_s, u"WCPFORM1130"_s,
                                u"SELECT numero, UopCve, SucCve, emplea FROM ZEP.PERSONAS WHERE SucCve = ? "
                                "and UopCve = ? ORDER BY SucCve, UopCve, numero"_s);
    p.SetFetchSize(10);
    p.SetShort(1, branch);
    p.SetShort(2, unit);
    QList<QPair<int, QString>> people;
    for (int st = p.FetchFirst(); st == 0; st = p.FetchNext()) {
        signatories_ << p.GetText(4);
        // The key is the list size after the append, so the first person gets key 1 and key 0
        // stays free for no choice.
        people.append({int(signatories_.size()), signatories_.last()});
    }
    p.SetClosable();
    SetEntries(kSignatory, people);
    // The keys are cleared before fillLists, which returns early for a work area with nothing to
    // choose and then leaves branch and unit at 0.
    SetKey(kSignatory, 0);
    SetKey(kBranch, 0);
    SetKey(kUnit, 0);
    fillLists(false);
    EnableField(kBranch, branch < 2);
    // Proposes the last day of the current month: opened on 16 December, the panel shows 31
    // December.
    SetDate(kDate, qvdtfun_mod::DateOnly(qvdtfun_mod::EndOfMonth(qv::Date::Today())));
}

void WCPFORM1130::fillLists(bool refill)
{
    QList<QPair<int, QString>> branches, units;
    if (branch == 1 && unit == 1) {
        Cursor& b = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00173"_s, u"WCPFORM1130"_s,
                                    u"SELECT SucCve, SucDesc FROM ZEP.BCSUCURSALES WHERE SucCve >= 1 ORDER BY SucCve"_s);
        b.SetFetchSize(10);
        branches = debt_ageing::ListEntries(b, 1, 2);
        // On the first fill the user has not picked a branch yet, so the work area's own branch
        // decides which units are read.
        const short chosen = refill ? short(Key(kBranch)) : branch;
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00174"_s, u"WCPFORM1130"_s,
                                    u"SELECT UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? "
                                    "ORDER BY SucCve, UopCve"_s);
        u.SetFetchSize(10);
        u.SetShort(1, chosen);
        // Head office lists only its own unit 1 under branch 1.
        units = debt_ageing::ListEntries(u, 1, 2, chosen == 1 ? 1 : -1);
    } else if (branch > 1 && unit >= 0) {
        if (const auto name = qv::lookups::ReadBranchName(branch, qv::lookups::NameSource::Catalog,
                                                          {u"W00175"_s, u"WCPFORM1130"_s}))
            branches = {{branch, *name}};
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00176"_s, u"WCPFORM1130"_s,
                                    u"SELECT UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? "
                                    "ORDER BY SucCve, UopCve"_s);
        u.SetFetchSize(10);
        u.SetShort(1, branch);
        units = debt_ageing::ListEntries(u, 1, 2);
    } else {
        // Any other work area: nothing to choose from.
        SetEntries(kBranch, {});
        SetEntries(kUnit, {});
        return;
    }
    SetEntries(kBranch, branches);
    SetEntries(kUnit, units);
    // The work area's branch and unit are preset on the first fill alone; doing it on a refill
    // would overwrite what the user has just picked.
    if (!refill) {
        SetKey(kBranch, branch);
        SetKey(kUnit, unit);
    }
}

bool WCPFORM1130::generate()
{
    const qv::Date cutoff = DateValue(kDate);
    // Both conditions are tested again inside, so a user who fails both sees both messages. The
    // unit tested is the work area's, not the one picked in the list.
    if (unit == 0 || cutoff.isEmptyDay()) {
        if (cutoff.isEmptyDay())
            qv::ShowMessage(u"Error: Digite una fecha de corte..."_s, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        if (unit == 0)
            qv::ShowMessage(u"Error: El reporte no se puede generar en Modo Consolidado, por favor seleccione la "
                            "Unidad Operativa que le corresponde..."_s,
                            qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return false;
    }
    const short chosenBranch = short(Key(kBranch)), chosenUnit = short(Key(kUnit));
    const int who = Key(kSignatory);
    // Key n maps to entry n - 1. A key of 0 or one beyond the list gives an empty signatory, and
    // the page is still written.
    const QString signatory = who >= 1 && who <= signatories_.size() ? signatories_.at(who - 1) : QString();
    debt_ageing::SaveAndOpen(FileName(chosenBranch, chosenUnit, qv::Date::Today()), this, [&](const QString& path) {
        return RCPFORMATO1130_MOD::Execute(chosenBranch, chosenUnit, cutoff, path, signatory);
    });
    return false;
}

} // namespace payables
