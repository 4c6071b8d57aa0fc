/*
 * Carries the treasury shell from login to the opened screen. MakeUKRAVEN sets the login
 * parameters, the factory and the targets; QVStart then logs the user in and reads the requesting
 * area and the work area. A menu id goes through RunMenuId to its row in Handlers, RunHandler
 * checks the right and the branch and unit rule, and open runs the target registered under the
 * object name the row returns. frValues and UserArea are the state shared by these steps, and a
 * target may change them unless its row hands over copies.
 */
#include "treasury/shell/UKRAVEN.h"

#include "common/lookups/BranchUnitNames.h"
#include "treasury/shell/BCONDIS_MOD.h"
#include "treasury/shell/TreasuryTargets.h"
#include "treasury/shell/UKRAVENFactory.h"
#include "treasury/shell/UKRAVENFirstReadings.h"

#include "security/PLOGIN_MOD.h"
#include "security/SecurityProgram.h"
#include "security/ShellLogin.h"

#include "runtime/core/Format.h"
#include "runtime/core/IniFile.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/AccountList.h"
#include "runtime/ui/ScreenTargets.h"

#include "common/catalogs/TVTABCO.h"
#include "treasury/signatories/Signatories.h"
#include "treasury/signatories/TFIRMASTESORERIA.h"
#include "treasury/signatories/TFIRMSOL.h"
#include "treasury/signatories/WABCCODIAREASAUT.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>


using qv::data::Cursor;

namespace {
using Args = UKRAVEN::Args;
// One table serves the whole program. Being local to the function it is built at first use, so
// registering does not depend on the order in which static objects of other files are initialised.
qv::ShellTargets<UKRAVEN, Args>& targets() {
    static qv::ShellTargets<UKRAVEN, Args> t;
    return t;
}
const qv::MenuModule kMenu{.buildMenu = BCONDIS_MOD::BuildMenu,
                           .buildToolBar = BCONDIS_MOD::BuildToolBar,
                           .keyDown = BCONDIS_MOD::KeyDown,
                           .formMenu = BCONDIS_MOD::FormMenu};
const QString kVersion = QStringLiteral("2.0.7");
// Shown alone for entries with ownMessage, and as the beginning of the longer weekly-expenses
// refusal.
const QString kRefusal = QStringLiteral("Usuario No Autorizado!");

// Tests the branch only; callers for which the unit matters check it themselves.
bool headOffice(short branch) { return branch == 1 || branch == 20; }

// What each entry opens for the work area.
template <const char* Object> QString always(const UKRAVEN&) { return QString::fromLatin1(Object); }
// A string literal cannot be a template argument, so each object name is a named array.
// always<name> is then a plain function that fits the pointer Handler::target.
constexpr char kTFIRMASTESORERIA[] = "TFIRMASTESORERIA";
constexpr char kWABCCODIAREASAUT[] = "WABCCODIAREASAUT";
constexpr char kTFIRMSOL[] = "TFIRMSOL";
constexpr char kTVTABCO[] = "TVTABCO";
constexpr char kTCAPDISPONIBLE[] = "TCAPDISPONIBLE";
constexpr char kWABCCONCENTRACION[] = "WABCCONCENTRACION";
constexpr char kWAUTORIZADIS[] = "WAUTORIZADIS";
constexpr char kWDETAPLPAGOS[] = "WDETAPLPAGOS";
constexpr char kWXCONSULTA[] = "WXCONSULTA";
constexpr char kWIMPTRAMITE[] = "WIMPTRAMITE";
constexpr char kRCONCENTRACIONREC_MOD[] = "RCONCENTRACIONREC_MOD";
constexpr char kRDETCONDIS_MOD[] = "RDETCONDIS_MOD";
constexpr char kWREP_CONSOLIDA[] = "WREP_CONSOLIDA";
// The empty name makes open return without a message, so the entry's right is checked but no
// screen follows.
QString nothing(const UKRAVEN&) { return {}; }
// Branch 20 unit 1 gets head office's panel, while branch 20 unit 2 gets the branch requests
// panel. Whether the user may enter at all is decided earlier, in RunHandler.
QString weeklyExpenses(const UKRAVEN& u) {
    return headOffice(u.frValues.SucCve) && u.frValues.UopCve == 1 ? QStringLiteral("WABCDIS")
                                                                   : QStringLiteral("WABCDISPERSIONSUC");
}
QString filedMovements(const UKRAVEN& u) {
    return headOffice(u.frValues.SucCve) ? QStringLiteral("RGASTOSSUCCONSDIS_MOD") : QStringLiteral("RGASTOSSUCDIS_MOD");
}
// The branch's report, the consolidated one (unit 0) or head office's (1/1);
// branch 1 with any other unit runs none.
QString dispersionDetail(const UKRAVEN& u) {
    const short branch = u.frValues.SucCve, unit = u.frValues.UopCve;
    // The order of the tests matters. Branch 20 unit 1 stops here and gets the branch's report,
    // since this entry treats only branch 1 as head office. What passes on has unit 0 or branch 1:
    // 20/0 and 1/0 take the consolidated report, 1/1 takes head office's, and 1/2 falls through to
    // the empty name.
    if (branch != 1 && unit != 0) return QStringLiteral("RRELDETDISPDIS_MOD");
    if (unit == 0) return QStringLiteral("RRELDETDISPCONS_MOD");
    if (branch == 1 && unit == 1) return QStringLiteral("RRELDETDISPOFCDIS_MOD");
    return {};
}
// Only branch 1 counts here; branch 20 runs the report like any other branch, unlike the entries
// that use headOffice.
QString sentSummary(const UKRAVEN& u) {
    return u.frValues.SucCve == 1 ? QStringLiteral("WRESUMENRECENV") : QStringLiteral("RRESUMENRECENVDIS_MOD");
}
// For a branch other than 1 the name is empty and the command ends silently in open.
QString sentByRequestDate(const UKRAVEN& u) {
    return u.frValues.SucCve == 1 ? QStringLiteral("WRESUMENRECENVDETA") : QString();
}
QString concentrationSummary(const UKRAVEN& u) {
    return headOffice(u.frValues.SucCve) ? QStringLiteral("WRESUMENCON") : QStringLiteral("RRESUMENCON_MOD");
}
QString concentrationDispersion(const UKRAVEN& u) {
    return headOffice(u.frValues.SucCve) ? QStringLiteral("WRESUMENCONDIS") : QStringLiteral("RCONDIS_MOD");
}
} // namespace

using A = UKRAVEN::Admit;

// "Cédula de Solicitud de Recursos" and "Concentración de Fondos" write data:
// they are checked options of their own ("Firmsol", "Concentra"), checked and
// logged like the others. The rights check always takes the account of the
// session that logged in.
const std::vector<UKRAVEN::Handler>& UKRAVEN::Handlers() {
    // A row gives the menu id, the option id of the right, the admission rule, whether a refusal
    // is shown, the function naming the object, and optionally the mode and the copies flag. The
    // mode lets two entries share a target: WDETAPLPAGOS opens with 2 from "Procesos" and with 1
    // from "Reportes". The table is static because RunMenuId holds a pointer into it while the
    // handler runs.
    static const std::vector<Handler> h = {
        {"Id_partidas", "Catpartidas", A::Right, false, nothing},
        {"Id_tesorera", "Teso", A::RightHeadOffice, true, always<kTFIRMASTESORERIA>, 1},
        {"Id_reas_de_autorizacin", "Areasauto", A::RightHeadOfficeUnit1, true, always<kWABCCODIAREASAUT>},
        {"Id_cdula_de_solicitud_de_recursos", "Firmsol", A::Right, true, always<kTFIRMSOL>, 1},
        {"Id_bancos", "Vtabco", A::Right, false, always<kTVTABCO>},
        {"Id_captura_de_disponible", "Capdis", A::RightHeadOfficeUnit1, true, always<kTCAPDISPONIBLE>},
        {"Id_gastos_semanal", "Gastosemanal", A::WeeklyExpenses, true, weeklyExpenses, 0, true},
        {"Id_concentracin_de_recursos", "Concentra", A::Right, true, always<kWABCCONCENTRACION>, 0, true},
        {"Id_autoriza", "Autoriza", A::RightHeadOfficeUnit1, true, always<kWAUTORIZADIS>},
        {"Id_generacin_de_disponibilidad_lquida", "GENERADISPONIBILIDADLIQUIDA", A::Right, false,
         always<kWDETAPLPAGOS>, 2},
        {"Id_consulta_concentracin_y_dispersin_de_fondos", "", A::Always, false, always<kWXCONSULTA>},
        {"Id_estado_tramite", "Reptra", A::Right, true, always<kWIMPTRAMITE>},
        {"Id_movimientos_a_radicar", "", A::Always, false, filedMovements},
        {"Id_relacin_a_detalle_de_concentracin_de_recursos", "", A::Always, false, always<kRCONCENTRACIONREC_MOD>},
        {"Id_relacin_a_detalle_de_dispersin_de_recursos", "", A::Always, false, dispersionDetail},
        {"Id_resmen_de_recursos_enviados_a_sucursales", "", A::Always, false, sentSummary},
        {"Id_resumen_de_recursos_enviados_a_sucursales_por_fecha_de_solicitud_de_pago", "", A::Always, false,
         sentByRequestDate},
        {"Id_resmen_de_concentracin_de_fondos", "", A::Always, false, concentrationSummary},
        {"Id_concentracin_y_dispersin_de_fondos", "", A::Always, false, concentrationDispersion},
        {"Id_detalle_de_concentracin_y_dispersin_de_fondos", "", A::Always, false, always<kRDETCONDIS_MOD>},
        {"Id_detalle_de_pagos_de_aplicacin", "", A::Always, false, always<kWDETAPLPAGOS>, 1},
        {"Id_rep_consolida", "Rep_Consolida", A::RightHeadOffice, true, always<kWREP_CONSOLIDA>},
    };
    return h;
}

void UKRAVEN::RegisterTarget(const QString& objectName, Opening target) {
    // An Opening takes no object name, so this wrapper drops the one the table passes.
    targets().Register(objectName, [target = std::move(target)](UKRAVEN& self, const QString&, Args& a) { target(self, a); });
}
void UKRAVEN::RegisterTargets(std::span<const TargetRow> rows) { targets().RegisterRows(rows); }
bool UKRAVEN::HasTarget(const QString& objectName) { return targets().Has(objectName); }
void UKRAVEN::RemoveTarget(const QString& objectName) { targets().Unregister(objectName); }

UKRAVEN::Settings UKRAVEN::LoadSettings() {
    Settings s;
    // Without an INI file the settings stay empty: no account is exempt and no service name is
    // known.
    if (QV_DISP_MOD::IniFile.isEmpty()) return s;
    const qv::IniFile ini(QV_DISP_MOD::IniFile);
    const QString sec = QStringLiteral("UKRAVEN");
    s.exemptAccounts =
        qv::AccountList(ini, sec, QStringLiteral("ExemptAccounts"), qv::AccountMatch::TrailingBlanksCapitals);
    s.serviceDevelopment = qv::RTrim(ini.Value(sec, QStringLiteral("ServiceDevelopment")));
    s.serviceProduction = qv::RTrim(ini.Value(sec, QStringLiteral("ServiceProduction")));
    s.serviceQA = qv::RTrim(ini.Value(sec, QStringLiteral("ServiceQA")));
    return s;
}


// Trailing blanks are cut from the service just as LoadSettings cuts them from the three
// configured names, so padding on either side does not spoil the match.
QString UKRAVEN::EnvironmentCaption(const QString& service, const Settings& s) {
    return qv::EnvironmentOfService(qv::RTrim(service),
                                    {{s.serviceDevelopment, QStringLiteral("SERVIDOR DE PRUEBAS"), QString()},
                                     {s.serviceProduction, QStringLiteral("SERVIDOR DE PRODUCCION"), QString()},
                                     {s.serviceQA, QStringLiteral("SERVIDOR QA"), QString()}},
                                    service.trimmed())
        .caption;
}

UKRAVEN::UKRAVEN()
    : ProgramShell(QStringLiteral("UKRAVEN"), kMenu,
                   {.enterBlockedBy = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier}),
      settings_(LoadSettings()) {
    const QString title = QStringLiteral("Módulo de Concentración y Dispersión de Fondos");
    setCaption(title);
    setDesignedPlacement(45, 375, 12795, 7875);

    lbl4 = new QLabel(title, this);
    lbl4->setObjectName(QStringLiteral("lbl4"));
    // The title font is half as large again and bold, so 10 points become 15. The branch name
    // takes the same font further down.
    QFont f = lbl4->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    lbl4->setFont(f);
    Txtsuc = new QLabel(this);
    Txtsuc->setObjectName(QStringLiteral("Txtsuc"));
    Txtsuc->setFont(f);
    Txtuop = new QLabel(this);
    Txtuop->setObjectName(QStringLiteral("Txtuop"));
    Servi = new QLabel(this);
    Servi->setObjectName(QStringLiteral("Servi"));
    for (auto* l : {Txtsuc, Txtuop, Servi}) {
        // Starts from each label's own font, so Txtsuc keeps its larger size and the other two
        // only turn bold.
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    bmp2 = MakePicture("bmp2", false);
    qvBtn3 = MakeExitButton("qvBtn3");
    LayOutForm({.title = lbl4, .names = {Txtsuc, Txtuop, Servi}, .picture = bmp2, .exit = qvBtn3, .exitAtRight = true});
}

// Another screen opening a treasury target by name: its work area and
// account, the user's area.
bool UKRAVEN::OpenByName(const QString& object, qv::TargetArgs& a) {
    // The area is that of the logged-in user, since the caller passes none, and the mode stays 0.
    // A target that depends on the menu's mode therefore sees 0 when opened by name.
    Args args{.branch = a.branch, .unit = a.unit, .area = UserArea, .user = a.user, .values = a.values};
    if (!OpenTarget(object, args)) return false;
    // Only branch, unit and values go back to the caller; a changed account or area is dropped.
    // When no target was found, the caller's arguments are left untouched.
    a.branch = args.branch;
    a.unit = args.unit;
    a.values = args.values;
    return true;
}

void UKRAVEN::qv_Init_all() {
    ProgramShell::qv_Init_all();
    // Clears user, site and area after the base class has done its own part, so a new start does
    // not begin with the values of an earlier login.
    LoggedUser.initialize();
    Site.initialize();
    UserArea = 0;
}

void UKRAVEN::QVStart() {
    // Read again before the login step, because the environment caption and the exempt accounts
    // depend on them.
    settings_ = LoadSettings();
    ShowGraphPicture(bmp2, QStringLiteral("VIVIZIZARIRI1.jpg"));   // the faint logo
    startStep();
}

void UKRAVEN::startStep() {
    using namespace qv::security;
    if (!StartLogin(*this, kVersion, LoggedUser, Site)) {
        // The caption is set before the refusal test, so the environment is shown even when the
        // login is then refused. A refusal ends the step here, with neither area nor work area
        // read.
        Servi->setText(EnvironmentCaption(Site.SitioSvc, settings_));
        if (LoginRefused(*this)) return;
    }
    userArea();
    // The work area starts as the user's own branch and unit. It must be set before workAreaNames,
    // which reads it from frValues.
    frValues.SucCve = LoggedUser.UsuSuc;
    frValues.UopCve = LoggedUser.UsuUni;
    workAreaNames();
    if (!EndStartStep(*this, LoggedUser)) return;
}

void UKRAVEN::userArea() {
    // Cleared first, so an account without a row ends with 0, the value that the weekly-expenses
    // rule in RunHandler accepts for branches.
    UserArea = 0;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W03192"), QStringLiteral("WCONDIS"),
        QStringLiteral("SELECT UsuCta, UsuAlm FROM ZEP.USUARIOS WHERE UsuCta = ? ORDER BY UsuCta"));
    // The account is brought to its normal form and cut to 20 characters before it is compared
    // with UsuCta.
    c.SetText(1, qv::security::NormalAccount(LoggedUser.UsuCta).left(20));
    // A result of 0 means a row was fetched; column 2 is UsuAlm.
    if (c.FetchFirst() == 0) UserArea = c.GetShort(2);
    c.SetClosable();
}

void UKRAVEN::workAreaNames() {
    using namespace qv::lookups;
    const QString object = QStringLiteral("WCONDIS");
    // The unit is read only when its branch exists.
    const auto branch = ReadBranchName(frValues.SucCve, NameSource::View, {QStringLiteral("W03193"), object});
    // An unknown branch leaves names and labels as they were.
    if (!branch)
        return;
    BranchName = qv::RTrim(*branch);
    // A unit that is not found gives an empty name and so clears its label, while the branch name
    // still shows.
    UnitName = qv::RTrim(ReadUnitName(frValues.SucCve, frValues.UopCve, NameSource::View,
                                      {QStringLiteral("W03194"), object})
                             .value_or(QString()));
    // The labels show at most 50 characters; BranchName and UnitName keep the whole text.
    Txtsuc->setText(BranchName.left(50));
    Txtuop->setText(UnitName.left(50));
}

bool UKRAVEN::OpenTarget(const QString& object, Args& args) { return targets().Run(*this, object, args); }

void UKRAVEN::open(const QString& target, short mode, bool copies) {
    // An empty name is a valid answer of the row's function, meaning that this work area opens
    // nothing; it must be told apart from a name without a target, which is reported below.
    if (target.isEmpty()) return;
    if (!HasTarget(target)) {
        qv::ShowUnavailable(target);
        return;
    }
    // The target works on this copy, so nothing it changes reaches the shell before the lines
    // after the call.
    Args args{.branch = frValues.SucCve, .unit = frValues.UopCve, .area = UserArea, .user = frValues.User,
              .mode = mode};
    // Marks the time during which the target runs and is taken back as soon as it returns.
    InCall = true;
    OpenTarget(target, args);
    InCall = false;
    // Rows with copies, weekly expenses and concentration of funds, stop here: a target that moves
    // from branch 20 to 35 leaves the shell at 20.
    if (copies) return;
    // For the other rows the target's values become the shell's, so a screen left at branch 35
    // makes the next menu command work for branch 35.
    frValues.SucCve = args.branch;
    frValues.UopCve = args.unit;
    UserArea = args.area;
    frValues.User = args.user;
}

void UKRAVEN::weeklyRefusal() {
    // Adds the answer of the rights check, the branch and the requesting area to the refusal. An
    // "S" in the text shows that the right was granted and that the branch or area rule refused.
    qv::ShowMessage(kRefusal + u' ' + LastRight + u' ' + qv_stdfu_mod::StrNumber(double(frValues.SucCve), 10, 0) +
                        u' ' + qv_stdfu_mod::StrNumber(double(UserArea), 10, 0),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

void UKRAVEN::RunHandler(const Handler& h) {
    // An empty option id means the entry has no right of its own, and the login module is not
    // called.
    const bool checked = *h.right != 0;
    if (checked) {
        // The account of the session that logged in; nothing the user can edit.
        frValues.User = qv::security::Session::Account();
        // The answer arrives in LastRight, which keeps it until the next checked entry.
        PLOGIN_MOD::Execute(QStringLiteral("ZEP"), frValues.User, QString::fromLatin1(h.right), LastRight);
        TakeFocusBack();
    }
    // An entry without a right must not look at LastRight, which may still hold the refusal of an
    // earlier command. Trailing blanks are cut before the comparison with "S".
    const bool granted = !checked || qv::RTrim(LastRight) == u"S";
    const short branch = frValues.SucCve, unit = frValues.UopCve;
    bool admitted = granted;
    switch (h.admit) {
    case Admit::Always:
    case Admit::Right: break;
    case Admit::RightHeadOffice: admitted = granted && headOffice(branch); break;
    case Admit::RightHeadOfficeUnit1: admitted = granted && unit == 1 && headOffice(branch); break;
    case Admit::WeeklyExpenses: {
        // Head office's unit 1 needs only the right; its requesting area is not looked at.
        if (granted && unit == 1 && headOffice(branch)) break;
        const QString account = qv::security::NormalAccount(LoggedUser.UsuCta);
        if (granted && branch == 1 && unit == 2) {
            // head-office accounts named in the settings work as a branch does
            if (settings_.exemptAccounts.Contains(account)) {
                // Opens the panel directly, because the next test refuses everyone else from
                // branch 1. The row's mode and copies flag still apply.
                open(QStringLiteral("WABCDISPERSIONSUC"), h.mode, h.copies);
                return;
            }
        }
        // With the right granted, branch 1 unit 2 is refused unless exempt, branch 25 with area 7
        // is refused, and branch 25 with area 0 goes on. Branch 20 with a unit other than 1 is
        // treated like branch 25.
        if (!granted || branch == 1 || UserArea != 0) {
            weeklyRefusal();
            return;
        }
        break;
    }
    }
    if (!admitted) {
        // Entries without ownMessage end silently when refused, as "Partidas" and "Bancos" do.
        if (h.ownMessage) qv::ShowMessage(kRefusal, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    // The object is chosen only after admission, from the work area as it stands now.
    open(h.target(*this), h.mode, h.copies);
    TakeFocusBack();
}

bool UKRAVEN::RunMenuId(const QString& id) {
    // True means that the id has a row, even if the user was then refused; false tells the caller
    // that no handler took it.
    const Handler* h = qv::FindMenuId(Handlers(), id);
    if (h) RunHandler(*h);
    return h != nullptr;
}

void RegisterUKRAVENTargets() {
    treasury::RegisterSignatoryScreens();
    static const UKRAVEN::TargetRow shellRows[] = {
        // The signatories: the work area and the set the menu gives (1).
        {"TFIRMASTESORERIA", [](UKRAVEN&, const QString&, Args& a) {
            // The screen lives only as long as this call. It takes branch and unit from args,
            // where open picks up what the screen leaves in them.
            treasury::TFIRMASTESORERIA screen;
            screen.QVObjDsp(a.branch, a.unit, a.mode);
        }},
        {"TFIRMSOL", [](UKRAVEN&, const QString&, Args& a) {
            treasury::TFIRMSOL screen;
            screen.QVObjDsp(a.branch, a.unit, a.mode);
        }},
        {"WABCCODIAREASAUT", [](UKRAVEN&, const QString&, Args& a) {
            treasury::WABCCODIAREASAUT panel;
            panel.QVObjDsp(a.branch, a.unit);
        }},
        // The banks catalog is the one of the operative units' banks.
        {"TVTABCO", [](UKRAVEN&, const QString&, Args& a) {
            revenue::TVTABCO screen;
            screen.QVObjDsp(a.branch, a.unit);
        }},
    };
    // The shell's own rows and those of the treasury folders go into the same table, so object
    // names must differ between them.
    UKRAVEN::RegisterTargets(shellRows);
    RegisterTreasuryTargets();
}

std::unique_ptr<qv::MainObject> MakeUKRAVEN() {
    // Parameters, factory and targets come before the object, since its start step logs in at once
    // and its menu finds screens only by registered name. Registering needs no UKRAVEN object
    // because those functions are static.
    qv::security::SetProgram(UKRAVENParams());
    UKRAVENFactory::Install();
    RegisterUKRAVENTargets();
    return std::make_unique<UKRAVEN>();
}
