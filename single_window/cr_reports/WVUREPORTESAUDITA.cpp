/*
 * Writes one spreadsheet for a period, a range of branches and a range of units, then opens it and
 * closes the panel. The form's change handler copies the chosen branch and unit into branch_ and
 * unit_; Generate turns these two, not the lists, into limits through RangesFor. QVStart has to
 * give both members and the form their first values together, since later changes come only
 * through the handler. The dates are read from the form when the report runs.
 */
#include "single_window/cr_reports/WVUREPORTESAUDITA.h"

#include "single_window/cr_reports/CrReportPanels.h"
#include "single_window/cr_reports/CrReportsAccounts.h"

#include "common/contracts/PRECIBOSCONTRATOS_MOD.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/ScreenTrap.h"

#include <QList>
#include <functional>

using namespace qv::screens;
using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace single_window {

namespace {

const QString kObject = u"WVUREPORTESAUDITA"_s;
const QString kFrom = u"edtQVVFechain"_s;
const QString kTo = u"edtQVVFechafi"_s;
const QString kBranch = u"dynQVVSucursal"_s;
const QString kUnit = u"cmbQVVUnidad"_s;
const QString kReport = u"cmbQVVReport"_s;
const QString kAllBranches = u"<<   TODAS LAS SUCURSALES   >>"_s;

QList<FormEntry> branchEntries(const DeclaredForm& f)
{
    // A form whose parent is not this panel gives null here, and 0 then goes in as the home
    // branch.
    const auto* panel = qobject_cast<const WVUREPORTESAUDITA*>(f.parent());
    static const cr_reports::HomeBranchList kList{
        .object = kObject,
        .cursors = {u"W01312"_s, u"W01313"_s, u"W01314"_s},
        .headings = {kAllBranches, kAllBranches, u"==   SELECCIONA SUCURSAL   =="_s},
    };
    return cr_reports::HomeBranchEntries(panel ? panel->frAV11SucCve : 0, kList);
}

QList<FormEntry> unitEntries(const DeclaredForm& f)
{
    // The entry for all units comes first whatever follows, so key 0 can be chosen for every
    // branch. With branch 0 it is the only entry, and the database is not read.
    QList<FormEntry> list{{.key = 0, .caption = u"= =   TODAS LAS UNIDADES   = ="_s}};
    const short branch = short(f.KeyNumber(kBranch));
    if (branch == 0)
        return list;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W01315"_s, kObject,
                                u"SELECT SucCve, UopRazon, UopCve FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? "
                                "ORDER BY SucCve, UopCve"_s);
    c.SetFetchSize(10).SetShort(1, branch);
    // Columns are read by their place in the SELECT: 2 is UopRazon and 3 is UopCve, so a change to
    // the column list must be carried over here. Any status other than 0 ends the loop, and a
    // branch without units leaves just the first entry.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        list << FormEntry{.key = int(c.GetShort(3)), .caption = qv::RTrim(c.GetText(2)).left(50)};
    c.SetClosable();
    return list;
}

} // namespace

const FormDecl& WVUREPORTESAUDITA::Declaration()
{
    static const FormDecl decl{
        .object = kObject,
        .caption = u"Reporte de Contra Recibos y Contratos"_s,
        .helpTopic = u"HLP_WVUreportesAudita.htm"_s,
        .dateTitle = u"VUreportesAudita"_s,
        .left = 45,
        .top = 375,
        .width = 7200,
        .height = 5100,
        .fields = {
            {.name = u"lblQVVPeriodo"_s, .caption = u"Contra Recibos Pagados Durante el Periodo :"_s,
             .kind = FormFieldKind::Note},
            {.name = kFrom, .caption = u"Inicial:"_s, .kind = FormFieldKind::Date, .chars = 10, .calendar = true},
            {.name = kTo, .caption = u"Final:"_s, .kind = FormFieldKind::Date, .chars = 10, .calendar = true},
            {.name = kBranch, .caption = u"Sucursal:"_s, .kind = FormFieldKind::List, .chars = 40,
             .source = {.read = branchEntries}},
            {.name = kUnit, .caption = u"U.Operativa:"_s, .kind = FormFieldKind::List, .chars = 40,
             .entries = {{.key = 0, .caption = u"Selecciona Unidad Operativa"_s}},
             .source = {.read = unitEntries, .fixedUntilFilled = true}, .initial = 0},
            {.name = kReport, .caption = u"Reporte:"_s, .kind = FormFieldKind::List, .chars = 12,
             .entries = {{.key = 2, .caption = u"Excel"_s}}, .initial = 2},
        },
        .buttons = {
            {.name = u"Btn_enter"_s, .text = u"Confirmar"_s, .action = u"enter"_s, .picture = u"Qv_ls_comfirm.BMP"_s},
            {.name = u"Btn_cancel1"_s, .text = u"Cerrar"_s, .closes = true, .picture = u"Qv_ls_exit.bmp"_s},
        },
        .actions = {u"enter"_s},
    };
    return decl;
}

WVUREPORTESAUDITA::WVUREPORTESAUDITA() : DeclaredPanel(Declaration(), {})
{
    // Keeps branch_ and unit_ in step with the lists. A change of branch refills the units but
    // leaves unit_ alone: with unit 4 chosen, going from branch 5 to branch 7 keeps 4 in unit_.
    Form()->changed = [this](const QString& field) {
        if (field == kBranch) {
            branch_ = short(Form()->KeyNumber(kBranch));
            // the unit chosen stays chosen, shown when the branch has it
            Form()->FillList(kUnit);
            Form()->SetKey(kUnit, int(unit_));
            Form()->ShowAll();
        } else if (field == kUnit) {
            unit_ = short(Form()->KeyNumber(kUnit));
        }
    };
    SetHooks({.confirm = [this] { Generate(); }});
    On(u"enter"_s, [this] { Generate(); });
}

WVUREPORTESAUDITA::~WVUREPORTESAUDITA() = default;

void WVUREPORTESAUDITA::qv_Init_all()
{
    // Clears what an earlier opening left behind; QVStart sets the real values later.
    branch_ = unit_ = crType_ = 0;
    fileDate_ = qv::Date();
    DeclaredPanel::qv_Init_all();
}

void WVUREPORTESAUDITA::QVStart()
{
    DeclaredPanel::QVStart();
    crType_ = single_window::cr_reports::CrReportsUserType(frAV29Usuari, frAV11SucCve);
    const qv::Date today = qvdtfun_mod::DateOnly(qv::Date::Today());
    // The file is named after the day the panel was opened, even when Generate runs after
    // midnight. The same day is the first value of both ends of the period.
    fileDate_ = today;
    Form()->SetDate(kFrom, today);
    Form()->SetDate(kTo, today);
    // The members are set directly beside the form's keys, so Generate works with the home branch
    // and all units when the user changes neither list.
    branch_ = frAV11SucCve;
    unit_ = 0;
    Form()->SetKey(kBranch, int(branch_));
    Form()->SetKey(kReport, 2);
    Form()->ShowAll();
}

QString WVUREPORTESAUDITA::FileName(const qv::Date& day)
{
    return cr_reports::DayFileName(u"VU_RecCon_"_s, day);
}

// Depends on its arguments alone, so it can be checked without a panel. With branch 0 the unit is
// ignored: home branch 1 gives branches 1 to 59 and units 1 to 99, and home branch 5 gives branch
// 5 and units 1 to 99. Branch 7 with unit 4 gives 7 to 7 and 4 to 4, for every home branch.
WVUREPORTESAUDITA::Ranges WVUREPORTESAUDITA::RangesFor(short homeBranch, short branch, short unit)
{
    if (branch == 0) {
        if (homeBranch == 1)
            return {1, 59, 1, 99};
        if (homeBranch == 20)
            return {20, 39, 1, 99};
        // the list's first entry stands for the home branch alone
        return {homeBranch, homeBranch, 1, 99};
    }
    if (unit == 0)
        return {branch, branch, 1, 99};
    return {branch, branch, unit, unit};
}

void WVUREPORTESAUDITA::Generate()
{
    Form()->TakeAll();
    // The list has the single key 2, so another value means that nothing is selected in it.
    if (Form()->KeyNumber(kReport) != 2) {
        qv::ShowMessage(u"Para continuar debe capturar todos los datos que se piden en pantalla..."_s,
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    const Ranges r = RangesFor(frAV11SucCve, branch_, unit_);
    const QString name = FileName(fileDate_);
    const QString path = qv::report::PrepareOutputFile(name);
    if (path.isEmpty())
        return;   // the user keeps the file of the same name
    // Stays false when the call inside Trapped ends before the assignment, so the panel then
    // remains open with its filters.
    bool written = false;
    Trapped([&] {
        written = PRECIBOSCONTRATOS_MOD::Execute(r.branchFrom, r.branchTo, r.unitFrom, r.unitTo, 1,
                                                 Form()->DateOf(kFrom), Form()->DateOf(kTo), u"C"_s, crType_, path,
                                                 frAV43No_Emp);
    });
    if (!written)
        return;   // the report engine has told why; nothing to open
    // The panel is handed to this call, so the request to close comes after it.
    cr_reports::AnnounceAndOpen(path, this);
    RequestClose();
}

} // namespace single_window
