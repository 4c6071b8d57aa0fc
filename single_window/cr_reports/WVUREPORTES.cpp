/*
 * Turns the filters on the form into one CrFilter and runs either the viewer report or a
 * spreadsheet with it. The enter button and the confirm hook both lead to Generate, which calls
 * ranges() for the branch and unit limits and copies the other fields before it picks the output.
 * filter_ lives as long as the panel, so limits set by QVStart or by a change of unit can stay in
 * force until ranges() replaces them. The unit list depends on the branch list and is filled again
 * after the branch changes.
 */
#include "single_window/cr_reports/WVUREPORTES.h"

#include "single_window/cr_reports/CrReportPanels.h"
#include "single_window/cr_reports/CrReportsAccounts.h"
#include "single_window/cr_reports/CrValidationReports.h"
#include "single_window/providers/WCPLISTAPROV.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/WindowActivation.h"


using namespace qv::screens;
using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace single_window {

namespace {

const QString kObject = u"WVUREPORTES"_s;
const QString kKind = u"cmbQVVFechade"_s;
const QString kFrom = u"edtQVVFechain"_s;
const QString kTo = u"edtQVVFechafi"_s;
const QString kType = u"cmbQVVServmaiz"_s;
const QString kFactoring = u"chkQVVPorfactoraje"_s;
const QString kStatus = u"cmbQVVEstatus"_s;
const QString kZavod = u"edtQVVNocegap"_s;
const QString kSupplier = u"edtQVVFprovnum"_s;
const QString kRfc = u"edtQVVFprovrfc"_s;
const QString kBranch = u"cmbQVVSucursal"_s;
const QString kUnit = u"cmbQVVUnidad"_s;
const QString kFormat = u"cmbQVVReport"_s;
const QString kDetailed = u"chkQVVRep_deta"_s;

void info(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

// The branches the home branch reports on, after the list's heading entry.
QList<FormEntry> branches(const DeclaredForm& f)
{
    // The form hands over only itself, so the home branch is fetched through its parent. The cast
    // gives null when the parent is not this panel, and 0 is then passed as the home branch.
    const auto* panel = qobject_cast<const WVUREPORTES*>(f.parent());
    static const cr_reports::HomeBranchList kList{
        .object = kObject,
        .cursors = {u"W00512"_s, u"W00513"_s, u"W00514"_s},
        .headings = {u"=   TODAS LAS SUCURSALES   ="_s, u"==   TODAS LAS SUCURSALES   =="_s,
                     u"==   sSELECCIONA SUCURSAL   =="_s},
    };
    return cr_reports::HomeBranchEntries(panel ? panel->frAV11SucCve : 0, kList);
}

// Builds a fixed list from key and caption pairs. The keys are variants because the status list
// uses letters while the others use whole numbers; Generate reads the two kinds differently.
// Captions are decoded as UTF-8, which the accented ones need.
QList<FormEntry> entries(std::initializer_list<std::pair<QVariant, const char*>> list)
{
    QList<FormEntry> out;
    for (const auto& [key, caption] : list)
        out << FormEntry{.key = key, .caption = QString::fromUtf8(caption)};
    return out;
}

FormFieldDecl number(const QString& name, const QString& caption, bool newRow)
{
    return {.name = name, .caption = caption, .kind = FormFieldKind::Whole, .digits = 6, .picture = u"#####0;-####0"_s,
            .calculator = true, .tooLong = TooLong::ClampWithBeep, .newRow = newRow};
}

} // namespace

const FormDecl& WVUREPORTES::Declaration()
{
    // Built once, on the first call, and shared by every panel of this class, so nothing that
    // belongs to one panel may be stored in it. What differs per panel, such as the branches,
    // comes from the read and bind functions, which receive the form.
    static const FormDecl decl{
        .object = kObject,
        .caption = u"CRS de ventanilla única"_s,
        .helpTopic = u"HLP_WVUreportes.htm"_s,
        .dateTitle = u"VUreportes"_s,
        .left = 45,
        .top = 375,
        // wider than first drawn, so that the final date, the factoring
        // tick and the RFC beside the lists show whole
        .width = 7800,
        .height = 6975,
        .fields = {
            {.name = kKind, .caption = u"Fecha de:"_s, .kind = FormFieldKind::List,
             .entries = entries({{0, "= Seleccione una opción ="}, {1, "Elaboración"}, {2, "Vencimiento"},
                                 {3, "Pago"}, {4, "Publicación"}, {5, "Descontado"}, {6, "Vencimiento Nafin"},
                                 {7, "Pago a Instituciones"}}),
             .initial = 0},
            {.name = kFrom, .caption = u"Inicial:"_s, .kind = FormFieldKind::Date, .calendar = true},
            {.name = kTo, .caption = u"Final:"_s, .kind = FormFieldKind::Date, .calendar = true, .newRow = false},
            {.name = kType, .caption = u"Tipo :"_s, .kind = FormFieldKind::List,
             .entries = entries({{1, "Servicios"}, {2, "Maiz"}})},
            {.name = kFactoring, .caption = u"Solo Factoraje"_s, .kind = FormFieldKind::Tick, .newRow = false},
            {.name = kStatus, .caption = u"Estatus :"_s, .kind = FormFieldKind::List,
             .entries = entries({{u"C"_s, "Adeudos"}, {u"P"_s, "Pagos"}, {u"T"_s, "Adeudos y Pagos"}}),
             .initial = u"C"_s},
            number(kZavod, u"ZAVOD :"_s, true),
            number(kSupplier, u"Proveedor :"_s, true),
            {.name = kRfc, .chars = 13, .length = 13, .upper = true, .enabledWhen = Never, .newRow = false},
            {.name = kBranch, .caption = u"Sucursal:"_s, .kind = FormFieldKind::List,
             .source = {.read = branches}},
            {.name = kUnit, .caption = u"U.Operativa:"_s, .kind = FormFieldKind::List,
             .entries = {{.key = 0, .caption = u"= =   TODAS LAS UNIDADES   = ="_s}},
             .source = {.cursor = u"W00515"_s,
                        .sql = u"SELECT UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? ORDER BY SucCve, UopCve"_s,
                        .bind = [](Cursor& c, const DeclaredForm& f) { c.SetShort(1, short(f.KeyNumber(kBranch))); }},
             .initial = 0},
            {.name = kFormat, .caption = u"Reporte:"_s, .kind = FormFieldKind::List,
             .entries = entries({{1, "Normal"}, {2, "Excel"}}), .initial = 1},
            {.name = kDetailed, .caption = u"Reporte Detallado de Contra Recibos :"_s, .kind = FormFieldKind::Tick},
        },
        .buttons = {
            {.name = u"Btn_enter"_s, .text = u"Aceptar"_s, .action = u"enter"_s},
            {.name = u"Btn_prompt"_s, .text = u"Proveedor :"_s, .action = u"prompt"_s},
            {.name = u"Btn_cancel1"_s, .text = u"Cerrar"_s, .closes = true},
        },
        .actions = {u"enter"_s, u"prompt"_s},
    };
    return decl;
}

WVUREPORTES::WVUREPORTES() : DeclaredPanel(Declaration(), {})
{
    Form()->changed = [this](const QString& field) {
        if (field == kBranch) {
            // the unit held stays chosen when the new branch has it
            const QVariant unit = Form()->KeyOf(kUnit);
            Form()->FillList(kUnit);
            Form()->SetKey(kUnit, unit);
            Form()->ShowAll();
        } else if (field == kUnit && Form()->KeyNumber(kUnit) == 0) {
            // Entry 0 means all units. The limits are set here as well because ranges() does not
            // touch them when the branch entry is 0 and the home branch is neither 1 nor 20.
            filter_.unitFrom = 1;
            filter_.unitTo = 99;
        }
    };
    SetHooks({.confirm = [this] { Generate(); }});
    On(u"enter"_s, [this] { Generate(); });
    On(u"prompt"_s, [this] { prompt(); });
}

WVUREPORTES::~WVUREPORTES() = default;

void WVUREPORTES::qv_Init_all()
{
    // A fresh filter keeps limits and values of an earlier opening from leaking into the next one.
    filter_ = {};
    userType_ = 0;
    today_ = qv::Date::Today();
    DeclaredPanel::qv_Init_all();
}

void WVUREPORTES::QVStart()
{
    DeclaredPanel::QVStart();
    userType_ = cr_reports::CrReportsUserType(frAV29Usuari, frAV11SucCve);
    // The day is fixed when the panel starts. Generate names the spreadsheet from it, so a panel
    // left open past midnight still uses the day it was opened.
    today_ = qv::Date::Today();
    // the ranges until a generation sets them: the home branch, no unit
    filter_.branchFrom = filter_.branchTo = frAV11SucCve;
    filter_.unitFrom = filter_.unitTo = 0;
    // The branch must be set before the unit list is filled, because the query of that list binds
    // the branch key shown in the form.
    Form()->SetKey(kBranch, int(frAV11SucCve));
    Form()->FillList(kUnit);
    Form()->SetKey(kUnit, 0);
    Form()->ShowAll();
}

QString WVUREPORTES::FileName(const qv::Date& day)
{
    return cr_reports::DayFileName(u"VU_CRS_"_s, day);
}

// Derives the limits from the two lists. Branch 7 with unit 3 gives branches 7 to 7 and units 3 to
// 3; branch 7 with unit 0 gives units 1 to 99. With branch 0 and home branch 20 the result is
// branches 20 to 39 and units 1 to 99, whatever unit is shown.
void WVUREPORTES::ranges()
{
    const short branch = short(Form()->KeyNumber(kBranch));
    const short unit = short(Form()->KeyNumber(kUnit));
    if (branch == 0) {
        if (frAV11SucCve == 1) {
            filter_.branchFrom = 1, filter_.branchTo = 59, filter_.unitFrom = 1, filter_.unitTo = 99;
        } else if (frAV11SucCve == 20) {
            filter_.branchFrom = 20, filter_.branchTo = 39, filter_.unitFrom = 1, filter_.unitTo = 99;
        }
        return;   // any other home branch: the ranges as they were
    }
    // A branch chosen by name counts alone, and the home branch plays no part from here on.
    filter_.branchFrom = filter_.branchTo = branch;
    if (unit == 0)
        filter_.unitFrom = 1, filter_.unitTo = 99;
    else
        filter_.unitFrom = filter_.unitTo = unit;
}

void WVUREPORTES::Generate()
{
    DeclaredForm& f = *Form();
    f.TakeAll();
    ranges();
    const short type = short(f.KeyNumber(kType));
    // The type list has only the keys 1 and 2 and no heading entry, so a number of 0 or less means
    // that no type is chosen.
    if (type <= 0) {
        f.ShowAll();
        info(u"Para continuar debe seleccionar el Tipo = Servicios o Maiz ..."_s);
        return;
    }
    const short kind = short(f.KeyNumber(kKind));
    const int format = f.KeyNumber(kFormat);
    const short detailed = f.Ticked(kDetailed) ? 1 : 0;
    // Both outputs receive this same filter, so each field is copied before the branches below;
    // only the RFC is left to them.
    filter_.dateKind = kind;
    filter_.from = f.DateOf(kFrom);
    filter_.to = f.DateOf(kTo);
    filter_.status = f.KeyOf(kStatus).toString();
    filter_.zavod = f.WholeOf(kZavod);
    filter_.supplier = f.WholeOf(kSupplier);
    filter_.factoring = f.Ticked(kFactoring) ? 1 : 0;
    filter_.type = type;
    filter_.company = frAV47No_Emp;
    // Date kind 0 is the list's heading entry. It fails this test and the next one, so a missing
    // date kind ends in the message whichever format is chosen.
    if (kind > 0 && format == 1) {
        // The RFC field cannot be typed in and keeps the value of the last supplier picked. With
        // supplier number 0 it is emptied first, so that the RFC of a supplier no longer chosen
        // does not reach the report.
        if (filter_.supplier == 0)
            f.SetText(kRfc, QString());
        filter_.rfc = f.TextOf(kRfc);
        Trapped([&] { RVUVALCRS_MOD::Execute(filter_, detailed); });
        // the viewer took the focus: the panel takes it back
        if (isEnabled() && !isActiveWindow())
            qv::ActivateWindow(this);
    } else if (kind > 0 && format == 2) {
        filter_.rfc = f.TextOf(kRfc);
        const QString name = FileName(today_);
        // an existing file of the day is replaced only when the user says so
        const QString path = qv::report::PrepareOutputFile(name);
        // An empty path ends the action before anything is written, and the form keeps its filters
        // and stays open.
        if (path.isEmpty())
            return;
        // Starts as false so that a call that never reaches the assignment inside Trapped counts
        // as not written, and no file is opened.
        bool written = false;
        Trapped([&] {
            written = detailed == 1 ? PVUVALCRSXLS3_MOD::Execute(filter_, path, detailed)
                                    : PVUVALCRSXLS2_MOD::Execute(filter_, path);
        });
        if (!written) {
            qv::report::AnnounceFile(path, false);
            return;
        }
        cr_reports::AnnounceAndOpen(path, this);
        RequestClose();
        return;
    } else {
        f.ShowAll();
        info(u"Para continuar debe capturar todos los datos que se piden en pantalla..."_s);
    }
    // Reached after the viewer report and after the message about missing data; the spreadsheet
    // branch returns earlier. Supplier and ZAVOD go back to 0, so a further report needs them
    // entered again, while dates, type and lists stay as they are.
    f.SetWhole(kSupplier, 0);
    f.SetWhole(kZavod, 0);
    f.ShowAll();
}

void WVUREPORTES::prompt()
{
    Form()->TakeAll();
    // The list fills the four variables, of which only the RFC and the number go to the form. They
    // start empty or 0, which is what makes a list closed without a choice clear the field.
    WCPLISTAPROV list;
    QString rfc, name;
    int number = 0;
    short group = 0;
    list.QVObjDsp(rfc, number, name, group);
    // a list closed without a choice clears the supplier
    Form()->SetText(kRfc, rfc.toUpper());
    Form()->SetWhole(kSupplier, number);
    Form()->ShowAll();
}

} // namespace single_window
