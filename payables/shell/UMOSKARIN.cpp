/*
 * Runs the payables main menu, from start-up and login to the route that leads from a menu id to a
 * screen. The start step logs the user in, copies the user's branch, unit and warehouse to
 * frValues, shows the branch and unit names and then runs the start-up jobs; each stage relies on
 * the one before. A menu command goes from its row in the handler table through the right, the
 * further rule and an optional preliminary procedure to the target registered under the object
 * name. Targets and jobs sit in process-wide tables that are looked up at the moment of use.
 */
#include "payables/shell/UMOSKARIN.h"

#include "payables/shell/BMNUCUENTASXPAGAR_MOD.h"
#include "payables/shell/UMOSKARINFactory.h"
#include "payables/shell/UMOSKARINFirstReadings.h"

#include "payables/contra_recibo_elaboration/PCPPENALIZACIONES_MOD.h"

#include "security/PLOGIN_MOD.h"
#include "security/PayablesSession.h"
#include "security/SecurityProgram.h"
#include "security/ShellLogin.h"

#include "runtime/core/IniFile.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QPushButton>


using qv::data::Cursor;

namespace {

// Built on the first call, so a registration made during the static initialisation of another
// source file finds the table ready. One table serves all UMOSKARIN objects.
qv::ShellTargets<UMOSKARIN, UMOSKARIN::Call>& targets() {
    static qv::ShellTargets<UMOSKARIN, UMOSKARIN::Call> t;
    return t;
}
// Built on first use like the target table; inserting a name that is already there replaces its
// job.
QHash<QString, UMOSKARIN::StartJob>& startJobs() {
    static QHash<QString, UMOSKARIN::StartJob> j;
    return j;
}

// Shown on lbl8 and handed to StartLogin, so one change here reaches both.
const QString kVersion = QStringLiteral("2.2.8");

// The handlers' own messages.
constexpr const char* kModule = "No esta autorizado para accesar a este módulo";
// Differs from kModule only by the accent on "está"; the delivery-note entry uses this one. The
// messages are read with fromUtf8, so their accented letters depend on the source staying in
// UTF-8.
constexpr const char* kModuleNotes = "No está autorizado para accesar a este módulo";
constexpr const char* kOption = "No esta autorizado para accesar a esta opción del modulo...";
constexpr const char* kDaz = "El programa DAZ, no esta autorizado para realizar pagos vía sistema...";

const qv::MenuModule kMenu{.buildMenu = BMNUCUENTASXPAGAR_MOD::BuildMenu,
                           .buildToolBar = BMNUCUENTASXPAGAR_MOD::BuildToolBar,
                           .keyDown = BMNUCUENTASXPAGAR_MOD::KeyDown,
                           .formMenu = BMNUCUENTASXPAGAR_MOD::FormMenu};

} // namespace

using R = UMOSKARIN::Rule;

// The entries that delete data ("&Cancelación de contra recibos") are checked
// options of their own, checked and logged like every other option; the
// reports open for every logged user and are not logged.
const std::vector<UMOSKARIN::Handler>& UMOSKARIN::Handlers() {
    // Fields left out of a row keep the defaults of Handler: no right, Rule::None, no message,
    // variant 0. One object can serve several entries through id2, as WCPVALIDARNE does with 21 to
    // 24. The table is built once and stays in place, so a pointer to a row remains valid.
    static const std::vector<Handler> h = {
        {.id = "Id_control", .right = "DATAEMPRE", .object = "TDATOS"},
        {.id = "Id_periodos", .right = "CATPERIODOS", .object = "TPERIODOS"},
        {.id = "Id_sucursales", .right = "DATASUCUR", .object = "TEMPRE", .rule = R::BranchCatalog, .refusal = kModule},
        {.id = "Id_proveedores", .right = "CATPERIODOS", .object = "TTBLPROV", .rule = R::Privileged,
         .otherObject = "WCPREPPROV"},
        {.id = "Id_conceptos_ajustes", .right = "DATACONCEPTOS", .object = "TCPCONCEPTOS", .id2 = 1},
        {.id = "Id_personal", .right = "DATAFIRMAS", .object = "TPERSONAS"},
        {.id = "Mp_captura_modificacion_notas_entrada", .right = "MODNOTENT", .object = "TCARGA",
         .rule = R::Privileged, .refusal = kModuleNotes, .refusalAfterDenied = true},
        {.id = "Mp_elaboracion_contra_recibos", .right = "GENCOTRARE", .object = "WSELEC03",
         .before = "PCPPENAYDEV_MOD"},
        {.id = "Mp_captura_documentos", .right = "CAPTUDOCTOS", .object = "TCORE", .rule = R::Privileged,
         .refusal = kModule},
        {.id = "Mp_captura_ajustes", .right = "CAPTURAAJUSTE", .object = "TAJUSTE", .refusal = kModule,
         .refusalAfterDenied = true},
        {.id = "Mp_seleccion_documentos_pago", .right = "SELECCPAGO", .object = "WSELEC01"},
        {.id = "Mp_envio_actualizacion_documentos_seleccionados", .right = "ENVIOPAGO", .object = "WCPENVIOCHE",
         .rule = R::NotDaz, .refusal = kDaz, .id2 = 1},
        {.id = "Mp_consulta_documentos_pago", .right = "CONSUENVIO", .object = "WCPTEMPORAL"},
        {.id = "Rm_01_valida_contra_recibos", .object = "WCPVALIDACR", .id2 = 1},
        {.id = "Rm_02_01_valida_rne", .object = "WCPVALIDARNE", .id2 = 21},
        {.id = "Rm_02_02_valida_rne", .object = "WCPVALIDARNE", .id2 = 22},
        {.id = "Rm_02_03_valida_rne", .object = "WCPVALIDARNE", .id2 = 23},
        {.id = "Rm_02_04_valida_rne", .object = "WCPVALIDARNE", .id2 = 24},
        {.id = "Rm_03_cancelacion_crs", .object = "WCPESTADOCTAGRL", .id2 = 98},
        {.id = "Rm_04_hoja_liquidacion", .object = "WCPGENSOLICITUD", .id2 = 1},
        {.id = "Rm_05_estado_cuenta_general", .object = "WCPESTADODECUENTA", .id2 = 99},
        {.id = "Rm_06_resumen_antiguedad_proveedor", .object = "WCPSABANAS", .id2 = 1},
        {.id = "Rm_07_formato1130", .object = "WCPFORM1130"},
        {.id = "Rm_08_ajustes_aplicados_oficina_central", .object = "WCPAJUSTEREPORTE", .id2 = 1},
        {.id = "Mu_cancelacion_crs", .right = "CANCELACR", .object = "WCPCANCELACR", .id2 = 1},
        {.id = "Mu_nafin", .right = "PRGENNAFINSA", .object = "WCPNAFINSA", .rule = R::CentralOffice,
         .refusal = kOption, .id2 = 1},
        {.id = "Mu_presupuesto_fiscal", .right = "PRGENNAFINSA", .object = "TCPFISCALES", .refusal = kOption,
         .refusalAfterDenied = true},
        {.id = "Id_zavod_desc_banco", .right = "PRGENNAFINSA", .object = "WCPGENCEGAPBANCO",
         .rule = R::CentralOffice, .refusal = kOption},
        {.id = "Mu_consulta_documentos_pago", .right = "PRGENNAFINSA", .object = "TPROVTEM",
         .rule = R::CentralOffice, .refusal = kOption},
    };
    return h;
}

// The table's callables also receive the object name; the wrapper drops it for targets that do not
// need it.
void UMOSKARIN::RegisterTarget(const QString& objectName, Target target) {
    targets().Register(objectName, [target = std::move(target)](UMOSKARIN& self, const QString&, Call& c) { target(self, c); });
}
void UMOSKARIN::RegisterTargets(std::span<const TargetRow> rows) { targets().RegisterRows(rows); }
void UMOSKARIN::UnregisterTarget(const QString& objectName) { targets().Unregister(objectName); }
bool UMOSKARIN::HasTarget(const QString& objectName) { return targets().Has(objectName); }

void UMOSKARIN::RegisterStartJob(const QString& name, StartJob job) { startJobs().insert(name, std::move(job)); }
void UMOSKARIN::UnregisterStartJob(const QString& name) { startJobs().remove(name); }

// Opens the INI file on each call and returns the lists by value. With no file name set, the three
// lists stay as default-constructed.
UMOSKARIN::Settings UMOSKARIN::LoadSettings() {
    Settings s;
    if (QV_DISP_MOD::IniFile.isEmpty()) return s;
    const qv::IniFile ini(QV_DISP_MOD::IniFile);
    const QString sec = QStringLiteral("UMOSKARIN");
    s.privilegedUsers = qv::AccountList(ini, sec, QStringLiteral("PrivilegedUsers"), qv::AccountMatch::TrailingBlanks);
    s.branchCatalogUsers =
        qv::AccountList(ini, sec, QStringLiteral("BranchCatalogUsers"), qv::AccountMatch::TrailingBlanks);
    s.selectionUsers = qv::AccountList(ini, sec, QStringLiteral("SelectionUsers"), qv::AccountMatch::TrailingBlanks);
    return s;
}

// The name labels hold a dash, and Servi nothing, until the start step fills them. lbl8 is created
// with the form as its parent, so Qt deletes it with the form.
UMOSKARIN::UMOSKARIN() : ProgramShell(QStringLiteral("UMOSKARIN"), kMenu, {.escapeCloses = true}) {
    setCaption(QStringLiteral("Módulo de Cuentas por Pagar"));
    setDesignedPlacement(45, 375, 20130, 8970);
    setBorderless(true);
    setBackground(Qt::white);

    lbl5 = MakeLabel("lbl5", QStringLiteral("Módulo de Cuentas por Pagar"), 12, Qt::AlignLeft | Qt::AlignTop);
    Txtsuc = MakeLabel("Txtsuc", QStringLiteral("-"), 11.25, Qt::AlignRight);
    Txtuop = MakeLabel("Txtuop", QStringLiteral("-"), 9, Qt::AlignRight);
    Txtalmac = MakeLabel("Txtalmac", QStringLiteral("-"), 8.25, Qt::AlignRight);
    Servi = MakeLabel("Servi", QString(), 9, Qt::AlignRight);
    bmp7 = MakePicture("bmp7", true);
    qvBtnSalir = MakeExitButton("qvBtnSalir");
    lbl8 = new QLabel(kVersion, this);
    lbl8->setObjectName(QStringLiteral("lbl8"));
    lbl8->setAlignment(Qt::AlignRight);
    lbl8->setFont(QFont(QStringLiteral("Courier New"), 8));
    LayOutForm({.title = lbl5, .names = {Txtsuc, Txtuop, Txtalmac, Servi}, .picture = bmp7, .exit = qvBtnSalir,
                .rowEnd = lbl8});
}

void UMOSKARIN::qv_Init_all() {
    ProgramShell::qv_Init_all();
    LoggedUser.initialize();
    Site.initialize();
    WarehouseName.clear();
}

void UMOSKARIN::QVStart() {
    settings_ = LoadSettings();
    ShowGraphPicture(bmp7, QStringLiteral("VIVIZIZARIRI1.jpg"));
    startStep();
}

// A true answer from StartLogin skips the environment caption and the copy of the user's work
// area, and the step goes on with what frValues already holds. A refused login returns before any
// name is read or any job is run.
void UMOSKARIN::startStep() {
    using namespace qv::security;
    // No server date is read: the login's own first statement connects every
    // datastore.
    if (!StartLogin(*this, kVersion, LoggedUser, Site)) {
        // The environment of the site's service: one of the three services
        // the payables sessions are configured with, or none.
        const auto& env = PayablesSession::Current();
        const qv::ServiceEnvironment e = qv::EnvironmentOfService(
            qv::RTrim(Site.SitioSvc),
            {{env.development.service, QStringLiteral("SERVIDOR DE DESARROLLO"), QStringLiteral("Desarrollo")},
             {env.qa.service, QStringLiteral("SERVIDOR DE PRUEBAS QA"), QStringLiteral("Ambiente QA")},
             {env.production.service, QStringLiteral("SERVIDOR DE PRODUCCION"), QStringLiteral("Produccion")}},
            QString());
        Environment = e.name;
        Servi->setText(e.caption);
        if (LoginRefused(*this)) return;
        // This copy has to come before workAreaNames and runStartJobs, which both take the branch
        // and unit from frValues.
        frValues.SucCve = LoggedUser.UsuSuc;
        frValues.UopCve = LoggedUser.UsuUni;
        frValues.AlmCve = LoggedUser.UsuAlm;
    }
    workAreaNames();
    // A false answer ends the step with the names already on screen but none of the start-up jobs
    // run.
    if (!EndStartStep(*this, LoggedUser)) return;
    runStartJobs();
}

// One join reads both names, so a unit whose branch row is absent gives neither. The warehouse
// plays no part in the query and its name is left blank.
void UMOSKARIN::workAreaNames() {
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("M00101"), QStringLiteral("UMOSKARIN"),
        QStringLiteral("SELECT U.UopCve, U.SucCve, S.SucDesc, U.UopRazon FROM ZEP.BCUOPERATIVAS U "
                       "JOIN ZEP.BCSUCURSALES S ON S.SucCve = U.SucCve WHERE U.SucCve = ? AND U.UopCve = ? "
                       "ORDER BY U.SucCve, U.UopCve"));
    c.SetShort(1, frValues.SucCve);
    c.SetShort(2, frValues.UopCve);
    // Cleared before the fetch, so a read that fails or finds nothing shows blanks instead of the
    // names of an earlier work area.
    BranchName.clear();
    UnitName.clear();
    WarehouseName.clear();
    if (c.FetchFirst() == 0) {
        // The shorter cut decides: a branch description of 55 characters passes left(60) whole and
        // comes out of left(40) with 40. The unit name is held to 30 in the same way.
        BranchName = qv::RTrim(c.GetText(3).left(60).left(40));
        UnitName = qv::RTrim(c.GetText(4).left(50).left(30));
    }
    c.SetClosable();
    Txtsuc->setText(BranchName);
    Txtuop->setText(UnitName);
    Txtalmac->setText(WarehouseName);
}

// The penalty step runs for every work area and falls back to the built-in import when no job is
// registered. The limits job has no fallback and is left out when it is not registered or the
// branch is below 1.
void UMOSKARIN::runStartJobs() {
    // A copy of each job: a job may plug in more.
    if (auto it = startJobs().constFind(QStringLiteral("PCPPENALIZACIONES_MOD")); it != startJobs().constEnd()) {
        const StartJob job = it.value();
        job(*this);
    } else {
        // The start-up import of the delivery penalties of the work area.
        short branch = frValues.SucCve, unit = frValues.UopCve;
        // The import gets local copies, so frValues keeps its branch and unit whatever happens to
        // the arguments.
        PCPPENALIZACIONES_MOD::Execute(branch, unit);
    }
    if (frValues.SucCve >= 1)
        if (auto it = startJobs().constFind(QStringLiteral("PCPLIMITES_MOD")); it != startJobs().constEnd()) {
            const StartJob job = it.value();
            job(*this);
        }
}

// The two account lists treat letter case differently: an account "ana" is looked up as "ANA"
// among the privileged users but as "ana" among the branch catalog users.
bool UMOSKARIN::ruleHolds(Rule rule) const {
    const QString user = qv::RTrim(frValues.User);
    switch (rule) {
    case Rule::None: return true;
    case Rule::Privileged: return settings_.privilegedUsers.Contains(user.toUpper());
    case Rule::BranchCatalog: return settings_.branchCatalogUsers.Contains(user);
    // Branch 1 with unit 2 fails; branch 1 with unit 3 and branch 2 with unit 2 both pass.
    case Rule::NotDaz: return !(frValues.SucCve == 1 && frValues.UopCve == 2);
    case Rule::CentralOffice: return frValues.SucCve == 1;
    }
    // Reached only with a value outside the enumeration, which counts as a failed rule.
    return false;
}

// The target works on the copy inside Call. The caller's args are overwritten only after a target
// has run, so a false answer leaves them as they were.
bool UMOSKARIN::OpenTarget(const QString& object, qv::TargetArgs& args, int variant) {
    Call c{.args = args, .variant = variant};
    if (!targets().Run(*this, object, c)) return false;
    args = c.args;
    return true;
}

// Checks for the target first, so an entry with nothing registered is reported without entering
// the busy period or touching the work area.
void UMOSKARIN::open(const QString& object, int variant) {
    if (!HasTarget(object)) {
        qv::ShowUnavailable(object);
        return;
    }
    // The work area goes to the target, which may change it.
    qv::TargetArgs args = WorkArea();
    // InCall covers both the target and the taking over of its work area, so the shell's values
    // are up to date when the busy period ends.
    InCall = true;
    OpenTarget(object, args, variant);
    TakeWorkArea(args);
    InCall = false;
}

// Checks the right, then the rule, then runs the preliminary procedure and opens the object; the
// first failed check decides what the user sees. For example, ENVIOPAGO granted in branch 1, unit
// 2 still fails NotDaz: the row names no other object, so kDaz is shown and nothing opens.
void UMOSKARIN::RunHandler(const Handler& h) {
    settings_ = LoadSettings();   // the lists as they are now
    const auto refuse = [&h] {
        qv::ShowMessage(QString::fromUtf8(h.refusal), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    };
    // An empty right starts with the terminating null character, so the report rows skip the login
    // layer altogether.
    if (*h.right) {
        // The account of the session that logged in; nothing the user can edit.
        frValues.User = qv::security::Session::Account();
        PLOGIN_MOD::Execute(QStringLiteral("ZEP"), frValues.User, QString::fromLatin1(h.right), LastRight);
        TakeFocusBack();
        // Only "S" grants the right; a blank or any other answer stops here. The row's own message
        // follows only where refusalAfterDenied is set, as for the adjustments entry but not for
        // the branch catalog.
        if (qv::RTrim(LastRight) != u"S") {
            if (h.refusalAfterDenied) refuse();
            return;
        }
    }
    QString object = QString::fromLatin1(h.object);
    // The user rules read frValues.User, which was set from the session just above. Each row with
    // a rule also has a right; a new row with a user rule and no right would test whatever account
    // was there before.
    if (!ruleHolds(h.rule)) {
        // A failed rule can switch the object instead of refusing: a user who is not privileged
        // gets WCPREPPROV from the provider entry, where a privileged one gets TTBLPROV.
        if (*h.otherObject) {
            object = QString::fromLatin1(h.otherObject);
        } else {
            if (*h.refusal) refuse();
            return;
        }
    }
    // The procedure that goes first runs only when the screen after it is there.
    if (*h.before && HasTarget(object) && HasTarget(QString::fromLatin1(h.before))) {
        // The procedure gets its own copy of the work area, and the copy is dropped afterwards;
        // changes it makes there do not reach the screen that follows.
        qv::TargetArgs args = WorkArea();
        OpenTarget(QString::fromLatin1(h.before), args);
    }
    open(object, h.id2);
    TakeFocusBack();
}

// True means the id is in the table, even when the right or the rule then refused the command.
bool UMOSKARIN::RunMenuId(const QString& id) {
    const Handler* h = qv::FindMenuId(Handlers(), id);
    if (h) RunHandler(*h);
    return h != nullptr;
}

// The login parameters, the object factory and the targets are set up before the shell is created,
// so they are in place by the time its start step needs them.
std::unique_ptr<qv::MainObject> MakeUMOSKARIN() {
    qv::security::SetProgram(UMOSKARINParams());
    UMOSKARINFactory::Install();
    RegisterUMOSKARINTargets();
    return std::make_unique<UMOSKARIN>();
}
