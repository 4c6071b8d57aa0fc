/*
 * Drives the contra-recibo validation panel: the choices on it become one ValidationRequest, and
 * the report type together with the output picks the name of the report that receives it. The
 * constructor registers the known reports, and the start callback fills the lists and applies
 * three sets of rules, which run again when their fields are left. The branch rules keep ranges
 * and titles in members that Request() later copies, so they must have run after a change of
 * branch or unit. Enter looks the report up by name and, for a spreadsheet, announces and opens
 * the file written.
 */
#include "payables/validation_reports/WCPVALIDACR.h"
#include "payables/validation_reports/PaymentsRegistration.h"

#include "payables/validation_reports/RVALIDA1XLS_MOD.h"
#include "payables/validation_reports/RVALIDA1_MOD.h"
#include "payables/validation_reports/RVALIDAAJUSTE_MOD.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/ui/ProgramShell.h"
#include "runtime/ui/ShellAccess.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QPair>

#include <utility>

using namespace qv::report;
using qv::data::Cursor;

namespace payables::validation {

namespace {

const QString kObject = QStringLiteral("WCPVALIDACR");
const QString kType = QStringLiteral("cmbQVVFechade");
const QString kFrom = QStringLiteral("edtQVVFein");
const QString kTo = QStringLiteral("edtQVVFefi");
const QString kPay = QStringLiteral("cmbQVVPago");
const QString kSuppliers = QStringLiteral("cmbQVVProveedor");
const QString kProv1 = QStringLiteral("edtQVVProv1");
const QString kProv2 = QStringLiteral("edtQVVProv2");
const QString kBranch = QStringLiteral("cmbQVVSucursal");
const QString kUnit = QStringLiteral("cmbQVVUnidad");
const QString kStatus = QStringLiteral("cmbQVVEstatus");
const QString kFolio = QStringLiteral("edtQVVCorefolio");
const QString kResource = QStringLiteral("cmbQVVRecursos");
const QString kBank = QStringLiteral("dynQVVBanco");
const QString kConcept = QStringLiteral("cmbQVVConnumero");
const QString kReport = QStringLiteral("cmbQVVReport");

using Entries = QList<QPair<int, QString>>;

const QString kPrompt = QStringLiteral("== Seleccione una opción ==");

// The numbers are the keys of the type list, and typeTitle(), typeRules() and the switch in
// enter() rely on the same ones, so a new type has to be added in each. In a mode other than 1 the
// prompt stands alone and enter() runs nothing.
Entries reportTypes(short mode)
{
    Entries e{{0, kPrompt}};
    if (mode == 1)
        e << Entries{{1, QStringLiteral("Vencimiento proveedor")},       {2, QStringLiteral("Pago directo a proveedores")},
                     {3, QStringLiteral("Vencimiento NAFIN")},           {4, QStringLiteral("Pago Institución financiera")},
                     {5, QStringLiteral("Publicación")},                 {6, QStringLiteral("Descontados")},
                     {7, QStringLiteral("Folio de referencia")},         {8, QStringLiteral("Ajustes")},
                     {9, QStringLiteral("Pago a proveedores")}};
    return e;
}

// Built anew for each panel, since the type list depends on the mode. Choices known by a letter
// become whole-number keys through LetterKey, and Request() turns the payment key back with
// KeyLetter. Banks, concepts, branches and units are loaded at start-up.
ReportPanelDecl declaration(short mode, bool waiting)
{
    return {.object = kObject,
            .caption = QStringLiteral("Validación de contra recibos"),
            .dateTitle = QStringLiteral("CPValidaCR"),
            .helpTopic = QStringLiteral("HLP_WCPValidaCR.htm"),
            .top = 375,
            .width = 4440,
            .height = 6675,
            .fields = {ListField(kType, QStringLiteral("Fecha de:"), reportTypes(mode)),
                       {.widget = kFrom, .label = QStringLiteral("Inicial:")},
                       {.widget = kTo, .label = QStringLiteral("Final:"), .beside = true},
                       ListField(kPay, QStringLiteral("Tipo de Pago:"),
                            {{LetterKey('T'), QStringLiteral("Todos")}, {LetterKey('C'), QStringLiteral("Centralizado")},
                             {LetterKey('L'), QStringLiteral("Local")}, {LetterKey('P'), QStringLiteral("DAZ")}}),
                       ListField(kSuppliers, QStringLiteral("Proveedor:"),
                            {{1, QStringLiteral("Todos los Proveedores")}, {2, QStringLiteral("Un Solo Proveedor")}}),
                       {.widget = kProv1, .label = QStringLiteral("Nº de Proveedor:"), .kind = PanelFieldKind::Number,
                        .digits = 6, .picture = QStringLiteral("###0;-##0")},
                       {.widget = kProv2, .label = QStringLiteral("-"), .kind = PanelFieldKind::Number, .digits = 6,
                        .picture = QStringLiteral("###0;-##0"), .beside = true},
                       ListField(kBranch, QStringLiteral("Sucursal:"), {{0, QStringLiteral("= = Seleccione una opción = =")}}),
                       ListField(kUnit, QStringLiteral("U.Operativa:"), {{0, QStringLiteral("= = Seleccionar una opción = =")}}),
                       ListField(kStatus, QStringLiteral("Estatus :"),
                            {{LetterKey('C'), QStringLiteral("Adeudos")}, {LetterKey('P'), QStringLiteral("Pagos")},
                             {LetterKey('T'), QStringLiteral("Todo")}}),
                       {.widget = kFolio, .label = QStringLiteral("Folio:"), .kind = PanelFieldKind::Number,
                        .digits = 4, .picture = QStringLiteral("###0;-##0"), .beside = true},
                       ListField(kResource, QStringLiteral("Recursos:"),
                            {{10, QStringLiteral("= Seleccione una opción =")}, {0, QStringLiteral("Sin recurso")},
                             {1, QStringLiteral("Propios")}, {2, QStringLiteral("Fiscales")},
                             {3, QStringLiteral("Fronterizos")}, {4, QStringLiteral("Complementario")},
                             {9, QStringLiteral("Todo")}}),
                       ListField(kBank, QStringLiteral("Banco:"), {}),
                       ListField(kConcept, QStringLiteral("Ajustes:"), {{0, QStringLiteral("= = Seleciones una opción = =")}}),
                       ListField(kReport, QStringLiteral("Reporte:"),
                            {{1, QStringLiteral("Normal")}, {2, QStringLiteral("Excel")}})},
            .waiting = waiting};
}

// The caption of a branch: its first 20 characters for head office, the
// rest from the 22nd for every other branch.
QString branchCaption(short branch, const QString& desc)
{
    const QString d = desc.trimmed();
    // mid() past the end gives an empty string, so a description of 21 characters or fewer leaves
    // such a branch without a caption.
    return branch == 1 ? d.left(20).trimmed() : d.mid(21).trimmed();
}

Entries banks()
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("DC30Banco"), kObject,
                                QStringLiteral("SELECT numbco, nombco FROM ZEP.BANFA ORDER BY nombco"));
    c.SetFetchSize(10);
    Entries e;
    // Status 0 means a row is in hand; any other status ends the loop, so a failed fetch ends the
    // list just as the last row does.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        e << qMakePair(int(c.GetShort(1)), c.GetText(2));
    c.SetClosable();
    return e;
}

Entries concepts()
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W00308"), kObject,
                                QStringLiteral("SELECT connumero, condescripcion FROM ZEP.CPCONCEPTOS WHERE "
                                               "conceptoid = 1 ORDER BY conceptoid, connumero"));
    c.SetFetchSize(10);
    Entries e{{0, QStringLiteral("Todos")}};
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        e << qMakePair(int(c.GetShort(1)), c.GetText(2).trimmed());
    c.SetClosable();
    return e;
}

// The week that starts (fein) or ends (fefi) on the day; 0 when none does.
short period(const QString& cursor, const QString& column, const qv::Date& day)
{
    // The column name is joined into the statement text, because a name can't be bound like a
    // value. It must stay a literal from the code, as fein and fefi are, and not text from a
    // field. The two statements differ, so each call brings its own cursor name.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, kObject,
                                QStringLiteral("SELECT periodo FROM ZEP.PERIODOS WHERE anio > 0 AND ") + column +
                                    QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ? ORDER BY anio, periodo"));
    c.SetFetchSize(10);
    // The whole day, whatever time the column holds.
    c.SetDate(1, day).SetDate(2, day.addDays(1));
    // For 5 March the bounds are 5 March inclusive and 6 March exclusive, so a value of 5 March
    // 14:30 matches. Should several rows match, the last by anio and periodo wins.
    short week = 0;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        week = c.GetShort(1);
    c.SetClosable();
    return week;
}

QString typeTitle(int type)
{
    static const char* titles[] = {"VENCIMIENTO PROV.",   "PAGO DIRECTO PROVEE.", "VENCIMIENTO NAFIN",
                                   "PAGO A INSTITUCIONES", "PUBLICADOS",           "DESCONTADOS",
                                   "FOLIO DE REFERENCIA", "RELACIÓN DE AJUSTES",  "PAGO A PROVEEDORES"};
    // Types count from 1 and the array from 0: type 4 reads titles[3]. The range check keeps type
    // 0, the prompt, from reading before the array and gives it an empty title.
    return type >= 1 && type <= 9 ? QString::fromUtf8(titles[type - 1]) : QString();
}

QString resourceTitle(int resource)
{
    switch (resource) {
    case 9: return QStringLiteral("RECURSO TODO");
    case 1: return QStringLiteral("RECURSO PROPIO");
    case 2: return QStringLiteral("RECURSO FISCAL");
    case 3: return QStringLiteral("RECURSO FRONTERIZO");
    case 4: return QStringLiteral("RECURSO COMPLEMENTARIO");
    default: return {};
    }
}

} // namespace

void WCPVALIDACR::RegisterReports()
{
    // Turns a viewer's void function into a ValidationReport that answers an empty path. The inner
    // lambda copies the function pointer because it outlives the call to viewer().
    const auto viewer = [](void (*execute)(const ValidationRequest&)) {
        return [execute](const ValidationRequest& r) {
            execute(r);
            return QString();
        };
    };
    const QList<QPair<QString, ValidationReport>> own{
        {QStringLiteral("RVALIDA1_MOD"), viewer(&RVALIDA1_MOD::Execute)},
        {QStringLiteral("RVALIDA1XLS_MOD"), &RVALIDA1XLS_MOD::Execute},
        {QStringLiteral("RVALIDAAJUSTE_MOD"), viewer(&RVALIDAAJUSTE_MOD::Execute)}};
    // A name already present is left alone: this runs for each new panel, and a report registered
    // earlier under the same name keeps its place.
    for (const auto& [name, report] : own)
        if (!HasValidationReport(name))
            RegisterValidationReport(name, report);
    // The payments reports of types 2 and 9, and the institutions' spreadsheet.
    payables::payments::RegisterPaymentsReports<ValidationRequest>(
        [](const QString& name, ValidationReport report) {
            if (!HasValidationReport(name))
                RegisterValidationReport(name, std::move(report));
        });
}

// The callbacks capture this and are handed over before mode_ is set, so the base class may keep
// them but must not call them while it is being constructed. declaration() has to take the
// parameter, as the member holds no value yet.
WCPVALIDACR::WCPVALIDACR(short mode, bool waiting)
    : ReportPanel(
          declaration(mode, waiting), [this](ReportPanel&) { return enter(); },
          [this](ReportPanel& p) {
              date_ = qv::Date::Today();
              p.SetKey(kType, mode_ == 1 ? 1 : 0);
              p.SetKey(kPay, LetterKey('T'));
              p.SetKey(kSuppliers, 1);
              p.SetKey(kStatus, LetterKey('C'));
              p.SetNumber(kFolio, 0);
              p.SetKey(kResource, 3);
              p.SetEntries(kBank, banks());
              p.SetKey(kBank, 99);
              p.SetEntries(kConcept, concepts());
              p.SetKey(kConcept, 0);
              p.EnableField(kConcept, false);
              p.SetKey(kReport, 1);
              p.SetKey(kBranch, p.branch == 1 ? 0 : p.branch);
              p.SetKey(kUnit, 0);
              // The rules come last because they read the type, branch, unit and supplier keys set
              // above. They also fill the ranges and titles that Request() needs even if no field
              // is ever left.
              typeRules();
              branchRules();
              supplierRules();
          },
          [this](ReportPanel&, const QString& widget) {
              // Leaving the unit runs the branch rules too, since the unit range and title are
              // worked out there.
              if (widget == kType)
                  typeRules();
              else if (widget == kBranch || widget == kUnit)
                  branchRules();
              else if (widget == kSuppliers)
                  supplierRules();
          }),
      mode_(mode)
{
    RegisterReports();
}

// The report type decides the status, the folio, the dates and the bank that apply.
void WCPVALIDACR::typeRules()
{
    const int type = Key(kType);
    // The folio is closed and zeroed first and reopened for type 7 below, so a folio typed for
    // that type does not survive a change to another.
    EnableField(kFolio, false);
    SetNumber(kFolio, 0);
    EnableField(kFrom, true);
    EnableField(kTo, true);
    if (type == 1 || type == 3 || type == 5 || type == 7 || type == 8) {
        SetKey(kStatus, LetterKey('C'));
        EnableField(kStatus, true);
        // A folio replaces the date range: type 7 is fixed to status T, and both dates are emptied
        // and locked. Choosing another type later unlocks the dates but does not refill them.
        if (type == 7) {
            SetKey(kStatus, LetterKey('T'));
            EnableField(kStatus, false);
            EnableField(kFolio, true);
            SetDate(kFrom, qv::Date());
            SetDate(kTo, qv::Date());
            EnableField(kFrom, false);
            EnableField(kTo, false);
        }
    } else {
        SetKey(kStatus, LetterKey('P'));
        EnableField(kStatus, false);
    }
    EnableField(kBank, type != 1 && type != 2 && type != 5);
}

// The branches and the units of the chosen branch, their ranges and titles.
// A user of a branch other than head office lists that branch only.
void WCPVALIDACR::branchRules()
{
    Cursor& all = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W00303"), kObject,
                                  QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.BCSUCURSALES ORDER BY SucCve"));
    all.SetFetchSize(10);
    Entries branches{{0, QStringLiteral("Todas las Sucursales")}};
    QString chosenDesc;
    bool found = false;
    // Set before the key is read, so that chosen is the user's own branch for everyone outside
    // head office.
    if (branch != 1)
        SetKey(kBranch, branch);
    const int chosen = Key(kBranch);
    for (int st = all.FetchFirst(); st == 0; st = all.FetchNext()) {
        const short suc = all.GetShort(1);
        const QString desc = all.GetText(2);
        branches << qMakePair(int(suc), branchCaption(suc, desc));
        nomEmpresa_ = desc.left(20);
        if (suc == chosen) {
            chosenDesc = desc;
            found = true;
        }
    }
    all.SetClosable();
    SetEntries(kBranch, branches);
    EnableField(kBranch, branch == 1);

    Entries units{{0, QStringLiteral("Todas las Unidades")}};
    if (chosen == 0) {
        // All is expressed as open ranges, branches 1 to 99 and units 1 to 9, and not as a special
        // value in the request; a number beyond these limits would fall outside it.
        sucIni_ = 1, sucFin_ = 99, uopIni_ = 1, uopFin_ = 9;
        // The title of all branches is the organisation's unit of branch 0; none, none.
        Cursor& head = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W00304"), kObject,
                                       QStringLiteral("SELECT UopCve, SucCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE "
                                                      "SucCve = 0 ORDER BY SucCve, UopCve"));
        head.SetFetchSize(10);
        tituloSuc_.clear();
        for (int st = head.FetchFirst(); st == 0; st = head.FetchNext())
            tituloSuc_ = head.GetText(3).trimmed();
        head.SetClosable();
        // Cleared so that the unit title of a branch chosen earlier does not stay in the heading.
        tituloUop_.clear();
    } else {
        sucIni_ = sucFin_ = short(chosen);
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W00305"), kObject,
                                    QStringLiteral("SELECT SucCve, UopRazon, UopCve FROM ZEP.BCUOPERATIVAS WHERE "
                                                   "SucCve = ? ORDER BY SucCve, UopCve"));
        c.SetFetchSize(10);
        c.SetShort(1, short(chosen));
        const int unitChoice = Key(kUnit);
        // Stands for all units until a row matches the chosen one. Branch 3 with unit 2 gives the
        // ranges 3 to 3 and 2 to 2; with unit 0 they are 3 to 3 and 1 to 9.
        tituloUop_ = QStringLiteral("CONSOLIDADO");
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            const short uop = c.GetShort(3);
            units << qMakePair(int(uop), c.GetText(2).trimmed());
            if (unitChoice > 0 && uop == unitChoice)
                tituloUop_ = c.GetText(2).trimmed();
        }
        c.SetClosable();
        // A unit chosen under another branch stays in force.
        uopIni_ = unitChoice == 0 ? short(1) : short(unitChoice);
        uopFin_ = unitChoice == 0 ? short(9) : short(unitChoice);
        tituloSuc_ = found ? branchCaption(short(chosen), chosenDesc) : QString();
    }
    SetEntries(kUnit, units);
}

// Request() reads both supplier numbers even when they are hidden, so the choice of all suppliers
// must write a full range, 0 to 999999. For a single supplier both fields appear and start from 0.
// Any other key changes nothing.
void WCPVALIDACR::supplierRules()
{
    const int choice = Key(kSuppliers);
    if (choice != 1 && choice != 2)
        return;
    const bool one = choice == 2;
    ShowField(kProv1, one);
    ShowField(kProv2, one);
    SetNumber(kProv1, 0);
    SetNumber(kProv2, one ? 0 : kAllSuppliersTo);
}

// Day and month come first, so Pago_CRS_ on 5 March begins Pago_CRS_0503, followed by the year and
// the extension. enter() passes the day noted at start-up.
QString WCPVALIDACR::FileName(const QString& prefix, const qv::Date& date)
{
    return prefix + TwoDigits(date.day()) + TwoDigits(date.month()) +
           qv_strf_mod::PadL(QString::number(date.year()), 2, QStringLiteral("0")) + QStringLiteral(".XLS");
}

// Reads the fields and the members set by branchRules(), and runs two queries for the weeks.
// ArchivoXls stays empty here; enter() fills it for a spreadsheet.
ValidationRequest WCPVALIDACR::Request()
{
    ValidationRequest r;
    r.frAV27id = mode_;
    r.TipoReporte = short(Key(kType));
    r.NomEmpresa = nomEmpresa_;
    r.TituloSuc = tituloSuc_;
    r.TituloUop = tituloUop_;
    r.TituloTipo = typeTitle(r.TipoReporte);
    r.TituloRecurso = resourceTitle(Key(kResource));
    r.Pago = KeyLetter(Key(kPay));
    // One payment kind fills both identifiers with its letter. T and P both ask for L and C, and
    // the request tells them apart by Pago and by the title.
    if (r.Pago == QLatin1String("C") || r.Pago == QLatin1String("L")) {
        r.Iden1 = r.Iden2 = r.Pago;
        r.TituloIden = r.Pago == QLatin1String("C") ? QStringLiteral("CENTRALIZADO") : QStringLiteral("LOCAL");
    } else {
        r.Iden1 = QStringLiteral("L");
        r.Iden2 = QStringLiteral("C");
        r.TituloIden = r.Pago == QLatin1String("P") ? QStringLiteral("CONSOLIDADO - DAZ") : QStringLiteral("CONSOLIDADO");
    }
    // A single status is repeated in all three slots, leaving none empty. T also brings in status
    // I, which neither of the other choices asks for.
    switch (Key(kStatus)) {
    case LetterKey('P'):
        r.Estatus1 = r.Estatus2 = r.Estatus3 = QStringLiteral("P");
        r.TituloEdoCta = QStringLiteral("ESTADO DE CUENTA DE PAGOS POR PROVEEDOR");
        break;
    case LetterKey('T'):
        r.Estatus1 = QStringLiteral("C"), r.Estatus2 = QStringLiteral("I"), r.Estatus3 = QStringLiteral("P");
        r.TituloEdoCta = QStringLiteral("ESTADO DE CUENTA GENERAL POR PROVEEDOR");
        break;
    default:
        r.Estatus1 = r.Estatus2 = r.Estatus3 = QStringLiteral("C");
        r.TituloEdoCta = QStringLiteral("ESTADO DE CUENTA DE ADEUDOS POR PROVEEDOR");
        break;
    }
    r.Prov1 = Whole(kProv1);
    r.Prov2 = Whole(kProv2);
    r.SucIni = sucIni_, r.SucFin = sucFin_, r.UopIni = uopIni_, r.UopFin = uopFin_;
    r.Banco = short(Key(kBank));
    r.Fein = DateValue(kFrom);
    r.Fefi = DateValue(kTo);
    // Both weeks hang on the exact day: PeriodoIni is 0 unless a week starts on Fein, and
    // PeriodoFin is 0 unless one ends on Fefi.
    r.PeriodoIni = period(QStringLiteral("W00302"), QStringLiteral("fein"), r.Fein);
    r.PeriodoFin = period(QStringLiteral("W00309"), QStringLiteral("fefi"), r.Fefi);
    r.CoreFolio = Number(kFolio);
    r.Recurso = short(Key(kResource));
    r.frAV68SucCve = branch;
    return r;
}

bool WCPVALIDACR::enter()
{
    const int type = Key(kType);
    if (mode_ != 1 || type < 1 || type > 9)
        return false;
    const bool file = Key(kReport) == 2;
    QString name, prefix;
    // Type and output give the report's name, and the prefix starts the file name. Types 2 and 9
    // share their reports, with the type still carried in TipoReporte. On the viewer, type 4 uses
    // the same report as types 1, 3, 5, 6 and 7.
    switch (type) {
    case 2:
    case 9:
        name = file ? QStringLiteral("RCPPAGOSCRSXLS_MOD") : QStringLiteral("RCPPAGOSCRS_MOD");
        prefix = QStringLiteral("Pago_Directo");
        break;
    case 4:
        name = file ? QStringLiteral("RCPINSTITUCIONESXLS_MOD") : QStringLiteral("RVALIDA1_MOD");
        prefix = QStringLiteral("Instituciones_");
        break;
    case 8:
        if (file) {
            qv::ShowMessage(QStringLiteral("No esta habilitada esta opción..."), qv::MsgButtons::Ok,
                            qv::MsgIcon::Information);
            return false;
        }
        name = QStringLiteral("RVALIDAAJUSTE_MOD");
        break;
    default:
        name = file ? QStringLiteral("RVALIDA1XLS_MOD") : QStringLiteral("RVALIDA1_MOD");
        prefix = QStringLiteral("Pago_CRS_");
        break;
    }
    // Stored before the run, so last_ holds this request even when no report of that name is found
    // or no file results.
    last_ = Request();
    if (file)
        last_.ArchivoXls = FileName(prefix, date_);
    QString path;
    // False means that nothing ran, as no usable report is registered under the name; an empty
    // path after true means that a report ran but has no file to show.
    if (!RunValidationReport(name, last_, path)) {
        qv::ShowUnavailable(name);
        return false;
    }
    if (!file)
        return false;   // the panel stays for another report
    // A file not written is not announced: the engine or the user has said why.
    if (path.isEmpty())
        return false;
    // Reached once a spreadsheet has been written. The message comes before the file is opened,
    // and this is the one path that answers true.
    qv::ShowMessage(QStringLiteral("El archivo quedo guardado en en ") +
                        QDir::toNativeSeparators(QFileInfo(path).absolutePath()) + QStringLiteral("> como: ") +
                        QFileInfo(path).fileName(),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
    qv::NoteWrittenFile(path);
    clsQVShell().QVOpenDoc(path);
    return true;
}

} // namespace payables::validation
