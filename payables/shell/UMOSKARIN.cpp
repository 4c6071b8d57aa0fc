#include "payables/shell/UMOSKARIN.h"

#include "payables/shell/BMNUCUENTASXPAGAR_MOD.h"
#include "payables/shell/UMOSKARINFactory.h"
#include "payables/shell/PayablesTargets.h"

#include "payables/catalogs/TPERSONAS.h"

#include "security/PINICIASESIONMOD_MOD.h"
#include "security/PINICIASESION_MOD.h"
#include "security/PLOGIN_MOD.h"
#include "security/PayablesSession.h"
#include "security/SecurityProgram.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"

#include <QFile>
#include <QFont>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

using qv::data::Cursor;

namespace {

QHash<QString, UMOSKARIN::Target>& targets() {
    static QHash<QString, UMOSKARIN::Target> t;
    return t;
}
QHash<QString, UMOSKARIN::StartJob>& startJobs() {
    static QHash<QString, UMOSKARIN::StartJob> j;
    return j;
}
std::optional<UMOSKARIN::Settings>& overrideSettings() {
    static std::optional<UMOSKARIN::Settings> s;
    return s;
}
QStringList listOf(const QString& text) {
    QStringList out;
    for (const QString& p : text.split(u',', Qt::SkipEmptyParts))
        if (!qv::RTrim(p).trimmed().isEmpty()) out << qv::RTrim(p).trimmed();
    return out;
}

const QString kVersion = QStringLiteral("2.2.8");
const QString kUnavailable = QStringLiteral("Opción no disponible");

// The handlers' own messages.
constexpr const char* kModule = "No esta autorizado para accesar a este módulo";
constexpr const char* kModuleNotes = "No está autorizado para accesar a este módulo";
constexpr const char* kOption = "No esta autorizado para accesar a esta opción del modulo...";
constexpr const char* kDaz = "El programa DAZ, no esta autorizado para realizar pagos vía sistema...";

QLabel* nameLabel(QWidget* parent, const char* name, const QString& text, double pointSize, bool bold,
                  Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    l->setFont(f);
    l->setAlignment(align);
    return l;
}

} // namespace

using R = UMOSKARIN::Rule;

// The entries that delete data ("&Cancelación de contra recibos") are checked
// options of their own, checked and logged like every other option; the
// reports open for every logged user and are not logged.
const std::vector<UMOSKARIN::Handler>& UMOSKARIN::Handlers() {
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

void UMOSKARIN::RegisterTarget(const QString& objectName, Target target) {
    targets().insert(objectName, std::move(target));
}
void UMOSKARIN::UnregisterTarget(const QString& objectName) { targets().remove(objectName); }
bool UMOSKARIN::HasTarget(const QString& objectName) { return targets().contains(objectName); }

void UMOSKARIN::RegisterStartJob(const QString& name, StartJob job) { startJobs().insert(name, std::move(job)); }
void UMOSKARIN::UnregisterStartJob(const QString& name) { startJobs().remove(name); }

UMOSKARIN::Settings UMOSKARIN::LoadSettings() {
    if (overrideSettings()) return *overrideSettings();
    Settings s;
    const QString ini = QV_DISP_MOD::IniFile;
    if (ini.isEmpty()) return s;
    const QString sec = QStringLiteral("UMOSKARIN");
    s.privilegedUsers = listOf(QV_DISP_MOD::ReadIniValue(ini, sec, QStringLiteral("PrivilegedUsers")));
    s.branchCatalogUsers = listOf(QV_DISP_MOD::ReadIniValue(ini, sec, QStringLiteral("BranchCatalogUsers")));
    return s;
}
void UMOSKARIN::SetSettings(const Settings& s) { overrideSettings() = s; }
void UMOSKARIN::ResetSettings() { overrideSettings().reset(); }

UMOSKARIN::UMOSKARIN() : QVScreen(QStringLiteral("UMOSKARIN")) {
    setCaption(QStringLiteral("Módulo de Cuentas por Pagar"));
    setMenuMode(MenuMode::ProgramMenu);
    setDesignedPlacement(45, 375, 20130, 8970);

    auto* lay = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    lbl5 = nameLabel(this, "lbl5", QStringLiteral("Módulo de Cuentas por Pagar"), 12, true,
                     Qt::AlignLeft | Qt::AlignTop);
    top->addWidget(lbl5, 1);
    auto* names = new QVBoxLayout;
    Txtsuc = nameLabel(this, "Txtsuc", QStringLiteral("-"), 11.25, true, Qt::AlignRight);
    Txtuop = nameLabel(this, "Txtuop", QStringLiteral("-"), 9, true, Qt::AlignRight);
    Txtalmac = nameLabel(this, "Txtalmac", QStringLiteral("-"), 8.25, true, Qt::AlignRight);
    Servi = nameLabel(this, "Servi", QString(), 9, true, Qt::AlignRight);
    for (auto* l : {Txtsuc, Txtuop, Txtalmac, Servi}) names->addWidget(l);
    top->addLayout(names);
    lay->addLayout(top);
    bmp7 = new QLabel(this);
    bmp7->setObjectName(QStringLiteral("bmp7"));
    bmp7->setAlignment(Qt::AlignCenter);
    bmp7->setScaledContents(true);
    lay->addWidget(bmp7, 1);
    auto* bottom = new QHBoxLayout;
    qvBtnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    qvBtnSalir->setObjectName(QStringLiteral("qvBtnSalir"));
    qvBtnSalir->setAutoDefault(false);
    bottom->addWidget(qvBtnSalir);
    bottom->addStretch();
    lbl8 = nameLabel(this, "lbl8", kVersion, 8.25, false, Qt::AlignRight);
    lbl8->setFont(QFont(QStringLiteral("Courier New"), 8));
    bottom->addWidget(lbl8);
    lay->addLayout(bottom);
    connect(qvBtnSalir, &QPushButton::clicked, this, [this] {
        if (!InCall) Unload();
    });
    qv::SetTargetOpener(this, [this](const QString& object, qv::TargetArgs& args) { return OpenTarget(object, args); });
}

UMOSKARIN::~UMOSKARIN() { qv::RemoveTargetOpener(this); }

void UMOSKARIN::qv_Init_all() {
    frValues = {};
    LoggedUser.initialize();
    Site.initialize();
    Answer.clear();
    LauncherFlag.clear();
    Environment.clear();
    BranchName.clear();
    UnitName.clear();
    WarehouseName.clear();
    LastRight.clear();
    InCall = false;
}

void UMOSKARIN::QVStart() {
    settings_ = LoadSettings();
    // the picture of the graphics folder; a missing or broken file leaves it empty
    const QString logo = QV_DISP_MOD::GraphPath + QStringLiteral("VIVIZIZARIRI1.jpg");
    bmp7->clear();
    if (QFile::exists(logo)) {
        QPixmap pm(logo);
        if (!pm.isNull()) bmp7->setPixmap(pm);
    }
    startStep();
}

void UMOSKARIN::startStep() {
    using namespace qv::security;
    const ProgramParams& p = Program();
    qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);   // the first statement connects every datastore
    LauncherFlag = PREADADMSYS_MOD::Read(p.launcherFlagKey);
    if (qv::RTrim(LauncherFlag) == u"S") {
        PINICIASESIONMOD_MOD::Execute(p.launcherSystemName, kVersion, frValues.SucCve, frValues.UopCve, frValues.AlmCve,
                                      frValues.User, frValues.Password, frValues.Server, frValues.Service, LoggedUser,
                                      Site, Answer);
        Environment.clear();
    } else {
        PINICIASESION_MOD::Execute(p.application, kVersion, LoggedUser, Site, Answer);
        // The environment of the site's service: one of the three services
        // the payables sessions are configured with, or none.
        const QString svc = qv::RTrim(Site.SitioSvc);
        const auto& env = PayablesSession::Current();
        QString caption;
        Environment.clear();
        if (!svc.isEmpty() && svc == env.development.service) {
            caption = QStringLiteral("SERVIDOR DE DESARROLLO");
            Environment = QStringLiteral("Desarrollo");
        } else if (!svc.isEmpty() && svc == env.qa.service) {
            caption = QStringLiteral("SERVIDOR DE PRUEBAS QA");
            Environment = QStringLiteral("Ambiente QA");
        } else if (!svc.isEmpty() && svc == env.production.service) {
            caption = QStringLiteral("SERVIDOR DE PRODUCCION");
            Environment = QStringLiteral("Produccion");
        }
        Servi->setText(caption);
        if (qv::RTrim(Answer) == u"N") {
            frValues.Password.fill(u' ');
            frValues.Password.clear();
            RequestClose();
            return;
        }
        frValues.SucCve = LoggedUser.UsuSuc;
        frValues.UopCve = LoggedUser.UsuUni;
        frValues.AlmCve = LoggedUser.UsuAlm;
    }
    workAreaNames();
    // the next start is interactive unless the launcher sets the flag again
    PWRITEADMSYS_MOD::Execute(p.application, p.launcherFlagKey, QStringLiteral("N"));
    frValues.Password.fill(u' ');
    frValues.Password.clear();   // not needed any longer
    LoggedUser.ForgetPasswords();
    if (qv::RTrim(Answer) == u"N") {
        RequestClose();
        return;
    }
    frValues.User = Session::Account();
    runStartJobs();
}

void UMOSKARIN::workAreaNames() {
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("M00101"), QStringLiteral("UMOSKARIN"),
        QStringLiteral("SELECT U.UopCve, U.SucCve, S.SucDesc, U.UopRazon FROM ZEP.BCUOPERATIVAS U "
                       "JOIN ZEP.BCSUCURSALES S ON S.SucCve = U.SucCve WHERE U.SucCve = ? AND U.UopCve = ? "
                       "ORDER BY U.SucCve, U.UopCve"));
    c.SetShort(1, frValues.SucCve);
    c.SetShort(2, frValues.UopCve);
    BranchName.clear();
    UnitName.clear();
    WarehouseName.clear();
    if (c.FetchFirst() == 0) {
        BranchName = qv::RTrim(c.GetText(3).left(60).left(40));
        UnitName = qv::RTrim(c.GetText(4).left(50).left(30));
    }
    c.SetClosable();
    Txtsuc->setText(BranchName);
    Txtuop->setText(UnitName);
    Txtalmac->setText(WarehouseName);
}

void UMOSKARIN::runStartJobs() {
    // A copy of each job: a job may plug in more.
    if (auto it = startJobs().constFind(QStringLiteral("PCPPENALIZACIONES_MOD")); it != startJobs().constEnd()) {
        const StartJob job = it.value();
        job(*this);
    }
    if (frValues.SucCve >= 1)
        if (auto it = startJobs().constFind(QStringLiteral("PCPLIMITES_MOD")); it != startJobs().constEnd()) {
            const StartJob job = it.value();
            job(*this);
        }
}

void UMOSKARIN::QVActivated() {
    qv::MainForm* frame = qv::MainForm::Instance();
    if (!frame) return;
    qv::QVMenuBar& mb = BQVM_MOD::MenuBar();
    frame->menuBar()->setVisible(true);
    BMNUCUENTASXPAGAR_MOD::BuildMenu(mb, frame, 0);
    mb.ClearOptions();
    mb.CurrentForm = screenName();
    mb.setEventsForm(this);
    mb.setUserForm(this);
    mb.LoadStatus(screenName());
    frame->setUpdatesEnabled(false);
    BMNUCUENTASXPAGAR_MOD::BuildToolBar(BQVM_MOD::ToolBar(), frame->toolBar());
    frame->setUpdatesEnabled(true);
    for (int p = 1; p <= 3; ++p) frame->SetPanel(p, QString());
}

void UMOSKARIN::QVRelease() { InCall = false; }

bool UMOSKARIN::QVKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_Shift || e->key() == Qt::Key_Control || e->key() == Qt::Key_Alt) return false;
    BMNUCUENTASXPAGAR_MOD::KeyDown(e->key(), int(e->modifiers()), qv::MainForm::Instance(), BQVM_MOD::MenuBar());
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier)) {
        QVMoveMnu(7);
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        if (!InCall) Unload();
        return true;
    }
    return false;
}

void UMOSKARIN::QVMoveMnu(int n) {
    if (n == 7 && closeRequested()) Unload();
}

bool UMOSKARIN::ruleHolds(Rule rule) const {
    const QString user = qv::RTrim(frValues.User);
    switch (rule) {
    case Rule::None: return true;
    case Rule::Privileged: return settings_.privilegedUsers.contains(user.toUpper());
    case Rule::BranchCatalog: return settings_.branchCatalogUsers.contains(user);
    case Rule::NotDaz: return !(frValues.SucCve == 1 && frValues.UopCve == 2);
    case Rule::CentralOffice: return frValues.SucCve == 1;
    }
    return false;
}

void UMOSKARIN::takeFocusBack() {
    qv::MainForm* frame = qv::MainForm::Instance();
    if (frame && isLoaded() && frame->ActiveScreen() != this && subWindow() && subWindow()->isEnabled())
        frame->Activate(this, true);
}

bool UMOSKARIN::OpenTarget(const QString& object, qv::TargetArgs& args, int variant) {
    auto it = targets().constFind(object);
    if (it == targets().constEnd()) return false;
    const Target call = it.value();   // a copy: the call may plug in more targets
    Call c{.args = args, .variant = variant};
    call(*this, c);
    args = c.args;
    return true;
}

void UMOSKARIN::open(const QString& object, int variant) {
    if (!HasTarget(object)) {
        if (auto* frame = qv::MainForm::Instance()) frame->SetPanel(3, object);
        qv::ShowMessage(kUnavailable, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    // The work area goes to the target, which may change it.
    qv::TargetArgs args{.branch = frValues.SucCve, .unit = frValues.UopCve, .warehouse = frValues.AlmCve,
                        .environment = Environment, .user = frValues.User};
    InCall = true;
    OpenTarget(object, args, variant);
    frValues.SucCve = args.branch;
    frValues.UopCve = args.unit;
    frValues.AlmCve = args.warehouse;
    InCall = false;
}

void UMOSKARIN::RunHandler(const Handler& h) {
    settings_ = LoadSettings();   // the lists as they are now
    const auto refuse = [&h] {
        qv::ShowMessage(QString::fromUtf8(h.refusal), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    };
    if (*h.right) {
        // The account of the session that logged in; nothing the user can edit.
        frValues.User = qv::security::Session::Account();
        PLOGIN_MOD::Execute(QStringLiteral("ZEP"), frValues.User, QString::fromLatin1(h.right), LastRight);
        takeFocusBack();
        if (qv::RTrim(LastRight) != u"S") {
            if (h.refusalAfterDenied) refuse();
            return;
        }
    }
    QString object = QString::fromLatin1(h.object);
    if (!ruleHolds(h.rule)) {
        if (*h.otherObject) {
            object = QString::fromLatin1(h.otherObject);
        } else {
            if (*h.refusal) refuse();
            return;
        }
    }
    // The procedure that goes first runs only when the screen after it is there.
    if (*h.before && HasTarget(object) && HasTarget(QString::fromLatin1(h.before))) {
        qv::TargetArgs args{.branch = frValues.SucCve, .unit = frValues.UopCve, .warehouse = frValues.AlmCve,
                            .environment = Environment, .user = frValues.User};
        OpenTarget(QString::fromLatin1(h.before), args);
    }
    open(object, h.id2);
    takeFocusBack();
}

bool UMOSKARIN::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) {
    HandlerScope scope(this);
    for (const Handler& h : Handlers()) {
        if (id == QLatin1String(h.id)) {
            RunHandler(h);
            return true;
        }
    }
    BMNUCUENTASXPAGAR_MOD::FormMenu(qv::MainForm::Instance(), menuBar, id);
    return true;
}

void RegisterUMOSKARINTargets() {
    // The payables parts' screens, by the object names of the menu's table.
    payables::RegisterCatalogScreens();
    RegisterPayablesTargets();
    UMOSKARIN::RegisterTarget(QStringLiteral("TPERSONAS"), [](UMOSKARIN&, UMOSKARIN::Call& c) {
        payables::TPERSONAS screen;
        screen.QVObjDsp(c.args.branch, c.args.unit);
    });
}

std::unique_ptr<qv::MainObject> MakeUMOSKARIN() {
    qv::security::SetProgram(qv::security::ParamsFor(QStringLiteral("UMOSKARIN")));
    UMOSKARINFactory::Install();
    RegisterUMOSKARINTargets();
    return std::make_unique<UMOSKARIN>();
}
