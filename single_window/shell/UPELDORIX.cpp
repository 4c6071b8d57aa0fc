/*
 * Drives the main menu: login, the work area shown on the form, and the path from a menu id to the
 * screen behind it. QVStart loads the settings and runs startStep, which settles branch, unit and
 * warehouse in frValues and then reads their names. A menu command goes from RunMenuId to
 * RunHandler, which checks the right and then the gate, and on to open, which runs the target
 * found under the object name. Targets live in one registry shared by the static registration
 * methods and the two ways of opening, so they must be plugged in before a command can reach them.
 * Company and frValues are the state that login, gates and targets have in common.
 */
#include "single_window/shell/UPELDORIX.h"

#include "common/lookups/BranchUnitNames.h"
#include "single_window/shell/BMNUVENTANILLA_MOD.h"
#include "single_window/shell/UPELDORIXFactory.h"
#include "single_window/shell/UPELDORIXFirstReadings.h"

#include "common/catalogs/TPERSONAS.h"
#include "single_window/catalogs/CatalogTargets.h"
#include "single_window/contra_recibos/ContraReciboTargets.h"
#include "single_window/cr_reports/CrReportsTargets.h"
#include "single_window/invoices/InvoiceTargets.h"
#include "single_window/maize_payment/MaizeTargets.h"
#include "single_window/maize_queries/MaizeQueryTargets.h"
#include "single_window/maize_zavod/ZavodTargets.h"
#include "single_window/nafin/NafinFilesTargets.h"
#include "single_window/nafin/NafinZavodTargets.h"
#include "single_window/nafin/PublicationTargets.h"
#include "single_window/payment/PaymentTargets.h"
#include "single_window/portal/PortalTargets.h"
#include "single_window/providers/ProviderTargets.h"

#include "security/PLOGIN_MOD.h"
#include "security/SecurityProgram.h"
#include "security/ShellLogin.h"

#include "runtime/core/IniFile.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>


using qv::data::Cursor;

namespace {

// The registry is built on the first call, so a registration that runs during static
// initialisation still finds it ready. Registering, looking up and running go through this one
// object.
qv::ShellTargets<UPELDORIX, UPELDORIX::Call>& targets() {
    static qv::ShellTargets<UPELDORIX, UPELDORIX::Call> t;
    return t;
}

// Handed to StartLogin, while kCaption is the window's title. The two version texts are
// independent, so changing one leaves the other as it is.
const QString kVersion = QStringLiteral("2.1.3");
const QString kCaption = QStringLiteral("Módulo de Ventanilla Única 1.8.5");
// The gates' own message.
const QString kGateRefusal = QStringLiteral("Opcion No Disponible");

const qv::MenuModule kMenu{.buildMenu = BMNUVENTANILLA_MOD::BuildMenu,
                           .buildToolBar = BMNUVENTANILLA_MOD::BuildToolBar,
                           .keyDown = BMNUVENTANILLA_MOD::KeyDown,
                           .formMenu = BMNUVENTANILLA_MOD::FormMenu};
} // namespace

using G = UPELDORIX::Gate;

// Items in menu order; the last three have no menu item and are reached only
// by their ids.
const std::vector<UPELDORIX::Handler>& UPELDORIX::Handlers() {
    // Fields left out of a row take the defaults of Handler: no right to ask for, Gate::None, the
    // work area taken back, variant 0. Mr_m_mensual, for example, names no right, so RunHandler
    // goes straight to its gate and opens it only while the work area is branch 1. The object text
    // is the key under which a target must be registered, so renaming one side alone makes the
    // option unavailable.
    static const std::vector<Handler> h = {
        {.id = "Mc_almacenes", .right = "VUAlmaCorp", .object = "TALMACENES", .accessMode = "E"},
        {.id = "Mc_conceptos", .right = "VUConcepmaiz", .object = "TMCONCEPTOS"},
        {.id = "Mc_contratos", .right = "VUContratos", .object = "TCONTRATOS"},
        {.id = "Mc_firmas_maiz", .right = "DATAFIRMAS", .object = "TPERSONAS"},
        {.id = "Mc_bienes_servicios", .right = "VUMCPROVBIENES", .object = "WCPCATPROV", .variant = 1},
        {.id = "Mc_proveedores", .right = "DATAPROVEE", .object = "WCPCATPROV", .variant = 2},
        {.id = "Id_ddescanso", .right = "RptVuforsolpgo", .object = "WGENERADIADESCANSO", .gate = G::Nafin},
        {.id = "Mp_v_captura_documentos", .right = "VenuFacturas", .object = "WVUMAESTRO", .copies = true},
        {.id = "Mp_v_seleccion_pago", .right = "Vuselcr", .object = "WVUSELECCCR"},
        {.id = "Mp_m_captura_facturas", .right = "Vucapmaiz", .object = "TMAIZ"},
        {.id = "Mp_m_seleccion_pago", .right = "Vuselmaiz", .object = "WMASELPAGO"},
        {.id = "Mp_m_consulta_pagos", .right = "Vuselmaiz", .object = "TVENTAUTEM", .variant = 2},
        {.id = "Id_cfdi_maiz", .right = "Vuselmaiz", .object = "WMAIZ_CONTRATOS", .variant = 2},
        {.id = "Id_canasta", .right = "Vuselmaiz", .object = "WCANASTA_BAS", .variant = 2},
        {.id = "Mv_m_consulta_maiz", .right = "VuCons2", .object = "WMAREPORTES"},
        {.id = "Id_contratos", .right = "VuCons2", .object = "WMAREPORTES1"},
        {.id = "Mr_b_bienes_servicios", .object = "WVUREPORTES", .copies = true},
        {.id = "Id_recibo__contrato", .right = "VuCons2", .object = "WVUREPORTESAUDITA", .copies = true},
        {.id = "Mr_m_mensual", .object = "RMAMENSUAL_MOD", .gate = G::CentralOffice},
        {.id = "Id_for_sol_pgo", .right = "RptVuforsolpgo", .object = "WVUSOLPAGSERV", .copies = true},
        {.id = "Generar_nafin", .right = "RptVuforsolpgo", .object = "WGENERANAFINSA", .gate = G::NafinOrBranch20,
         .copies = true, .variant = 2},
        {.id = "Id_zavod_descontados", .right = "Vuselcr", .object = "WCEGAP_DESCONTADOS", .gate = G::Nafin,
         .copies = true},
        {.id = "Id_zavod_factoraje", .right = "Vuselcr", .object = "WCEGAP_FACTORAJE1", .gate = G::Nafin,
         .copies = true},
        {.id = "Id_cancelacion_cr", .right = "CencelacionCR11", .object = "WCANCELACR1", .gate = G::Cancellation},
        {.id = "Id_mensual_cancelados", .right = "CencelacionCR11", .object = "WCANCELACR2", .gate = G::Cancellation},
        {.id = "Id_consultacr", .right = "RptVuforsolpgo", .object = "WCONSULTACRPUBLICA", .gate = G::Nafin,
         .variant = 2},
        {.id = "Id_a_negociables", .right = "RptVuforsolpgo", .object = "WCONVERTIRNEGOCIABLES", .gate = G::Nafin,
         .variant = 2},
        {.id = "Id_rel_cegaps", .right = "Vuselcr", .object = "WCONSULTACEGAP", .gate = G::RefusedTold,
         .copies = true},
        {.id = "Id_desm", .right = "CencelacionCR11", .object = "WDESM1", .gate = G::Cancellation},
        {.id = "Id_xml33", .right = "CencelacionCR11", .object = "WLEEXML", .gate = G::Cancellation},
    };
    return h;
}

void UPELDORIX::RegisterTarget(const QString& objectName, Target target) {
    // The registry calls its entries with three arguments; the wrapper drops the object name,
    // which a plain Target does not take.
    targets().Register(objectName, [target = std::move(target)](UPELDORIX& self, const QString&, Call& c) { target(self, c); });
}
void UPELDORIX::RegisterTargets(std::span<const TargetRow> rows) { targets().RegisterRows(rows); }
void UPELDORIX::UnregisterTarget(const QString& objectName) { targets().Unregister(objectName); }
bool UPELDORIX::HasTarget(const QString& objectName) { return targets().Has(objectName); }

// Without an INI path the settings come back as constructed, with blank texts and no accounts
// read. QVStart calls this once at start and RunHandler again before each command.
UPELDORIX::Settings UPELDORIX::LoadSettings() {
    Settings s;
    if (QV_DISP_MOD::IniFile.isEmpty()) return s;
    const qv::IniFile ini(QV_DISP_MOD::IniFile);
    const QString sec = QStringLiteral("UPELDORIX");
    const auto value = [&](const char* key) { return ini.Value(sec, QString::fromLatin1(key)).trimmed(); };
    s.cancellationUsers =
        qv::AccountList(ini, sec, QStringLiteral("CancellationUsers"), qv::AccountMatch::TrailingBlanks);
    s.nafinUsers = qv::AccountList(ini, sec, QStringLiteral("NafinUsers"), qv::AccountMatch::TrailingBlanks);
    s.serviceTest = value("ServiceTest");
    s.serviceProduction = value("ServiceProduction");
    s.serviceQA = value("ServiceQA");
    s.backgroundPicture = value("BackgroundPicture");
    return s;
}

// Both ends belong to company 2: branches 20 and 39 give 2, while 19 and 40 give 1.
short UPELDORIX::CompanyOf(short branch) { return branch >= 20 && branch <= 39 ? 2 : 1; }

std::pair<QString, QString> UPELDORIX::EnvironmentOf(const QString& service, const Settings& s) {
    // compared exactly, letter case included, in this order
    const qv::ServiceEnvironment e = qv::EnvironmentOfService(
        service,
        {{s.serviceTest, QStringLiteral("SERVIDOR DE PRUEBAS"), QStringLiteral("Desarrollo")},
         {s.serviceProduction, QStringLiteral("SERVIDOR DE PRODUCCION"), QStringLiteral("Produccion")},
         {s.serviceQA, QStringLiteral("SERVIDOR QA"), QStringLiteral("Ambiente QA")}},
        service);
    return {e.caption, e.name};
}

// The dashes stand in the labels until startStep runs. LayOutForm comes last because it is handed
// the widgets made just above it.
UPELDORIX::UPELDORIX()
    : ProgramShell(QStringLiteral("UPELDORIX"), kMenu, {.escapeCloses = true}) {
    setCaption(kCaption);
    setDesignedPlacement(45, 375, 12495, 7890);
    setBorderless(true);
    setBackground(Qt::white);

    const QString arial = QStringLiteral("Arial");
    lbl2 = MakeLabel("lbl2", QStringLiteral("Módulo de Ventanilla Unica"), 12, Qt::AlignLeft | Qt::AlignTop, arial);
    Txtsuc = MakeLabel("Txtsuc", QStringLiteral("-"), 11.25, Qt::AlignRight, arial);
    Txtuop = MakeLabel("Txtuop", QStringLiteral("-"), 9, Qt::AlignRight, arial);
    Servi = MakeLabel("Servi", QStringLiteral("-"), 8.25, Qt::AlignRight, arial);
    bmp6 = MakePicture("bmp6", true);
    qvBtn7 = MakeExitButton("qvBtn7");
    LayOutForm({.title = lbl2, .names = {Txtsuc, Txtuop, Servi}, .picture = bmp6, .exit = qvBtn7});
}

// The base part is reset first, then the shell's own state. Company returns to 1 here and gets its
// real value in startStep, once the branch is known.
void UPELDORIX::qv_Init_all() {
    ProgramShell::qv_Init_all();
    LoggedUser.initialize();
    Site.initialize();
    Company = 1;
    WarehouseName.clear();
}

void UPELDORIX::QVStart() {
    // Must come before the picture and startStep: the first needs BackgroundPicture, the second
    // matches the site's service against the configured ones.
    settings_ = LoadSettings();
    // the exit button's and the background's pictures; a missing or broken
    // file leaves them empty
    if (const QPixmap pm = GraphPicture(QStringLiteral("Qv_salir.bmp")); !pm.isNull()) qvBtn7->setIcon(QIcon(pm));
    ShowGraphPicture(bmp6, settings_.backgroundPicture);
    startStep();
}

void UPELDORIX::startStep() {
    using namespace qv::security;
    // Cleared before login, so that a start that stops early shows no work area.
    Txtsuc->clear();
    Txtuop->clear();
    // through the module launcher the start values stay the work area
    if (!StartLogin(*this, kVersion, LoggedUser, Site)) {
        // The environment is shown and kept before the refusal check, so Servi already names the
        // server when a login is refused. When StartLogin returns true this block is skipped and
        // the label keeps its dash.
        const auto [caption, environment] = EnvironmentOf(Site.SitioSvc.trimmed(), settings_);
        Servi->setText(caption);
        Environment = environment;
        if (LoginRefused(*this)) return;   // the launcher flag stays as it was
        // From here on the work area is the user's own branch, unit and warehouse. A refused login
        // has returned above and leaves frValues and Company untouched.
        frValues.SucCve = LoggedUser.UsuSuc;
        frValues.UopCve = LoggedUser.UsuUni;
        frValues.AlmCve = LoggedUser.UsuAlm;
    }
    // Derived from frValues, so it holds for both ways of starting: branch 25 gives company 2,
    // branch 1 gives company 1. It has to follow the block above, which may replace the branch.
    Company = CompanyOf(frValues.SucCve);
    // A false result ends the start before any name is read, and both work area labels stay blank.
    if (!EndStartStep(*this, LoggedUser)) return;
    workAreaNames();
}

// Reads the names from the outside in: the unit only when the branch was found, the warehouse only
// when the unit was found. All three are cleared first, so a failed lookup leaves blanks and not
// the names of an earlier work area.
void UPELDORIX::workAreaNames() {
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString me = QStringLiteral("UPELDORIX");
    BranchName.clear();
    UnitName.clear();
    WarehouseName.clear();
    QString branchLabel, unitLabel;
    using namespace qv::lookups;
    if (const auto branch = ReadBranchName(frValues.SucCve, NameSource::Catalog, {QStringLiteral("U00101"), me})) {
        const short foundBranch = frValues.SucCve;
        BranchName = qv::RTrim(*branch).left(60);
        // The whole name: its first twenty characters name no branch
        // ("DIRECCION DE LA SUCU" is every regional office).
        branchLabel = BranchName;
        if (const auto unit = ReadUnitName(foundBranch, frValues.UopCve, NameSource::Catalog,
                                           {QStringLiteral("U00102"), me})) {
            // The member keeps up to 50 characters, the label at most 30. The label is trimmed
            // again because the shorter cut can end on a blank.
            UnitName = qv::RTrim(*unit).left(50);
            unitLabel = qv::RTrim(UnitName.left(30));
            Cursor& warehouse = Cursor::Declare(conn, QStringLiteral("U00103"), me,
                QStringLiteral("SELECT SucCve, UopCve, AlmCve, AlmDes FROM ZEP.BCALMACENES "
                               "WHERE SucCve = ? AND UopCve = ? AND AlmCve = ?"));
            // The values are bound by position, in the order of the question marks: branch, unit,
            // warehouse.
            warehouse.SetShort(1, foundBranch);
            warehouse.SetShort(2, frValues.UopCve);
            warehouse.SetShort(3, frValues.AlmCve);
            // Column 4 is AlmDes. It is trimmed, cut to 35 characters and trimmed again, since the
            // cut may fall just after a blank. Any result other than 0 leaves WarehouseName empty.
            if (warehouse.FetchFirst() == 0) WarehouseName = qv::RTrim(qv::RTrim(warehouse.GetText(4)).left(35));
            // Stands outside the condition, so the cursor is released for closing whether or not a
            // row came back.
            warehouse.SetClosable();
        }
    }
    Txtsuc->setText(branchLabel);
    Txtuop->setText(unitLabel);
}

// Answers only the check that follows the right; what the user is told on a refusal is decided in
// RunHandler. RefusedTold passes here because it affects only how a refused right is reported.
bool UPELDORIX::gatePasses(Gate gate) const {
    // the session's account, compared as written (trailing blanks aside)
    const QString user = qv::RTrim(qv::security::Session::Account());
    switch (gate) {
    case Gate::None:
    case Gate::RefusedTold: return true;
    case Gate::Nafin: return settings_.nafinUsers.Contains(user);
    // Either condition is enough: in branch 20 an account that is not on NafinUsers passes too.
    case Gate::NafinOrBranch20: return settings_.nafinUsers.Contains(user) || frValues.SucCve == 20;
    case Gate::Cancellation: return settings_.cancellationUsers.Contains(user);
    case Gate::CentralOffice: return frValues.SucCve == 1;
    }
    // Reached only by a value outside the enumeration, which is refused.
    return false;
}

// The target works on c.args, and the caller's args are overwritten only after a target has run.
// When the name is not registered, args stay as they were and the result is false. The access mode
// stays empty on this path.
bool UPELDORIX::OpenTarget(const QString& object, qv::TargetArgs& args, int variant) {
    Call c{.args = args, .variant = variant, .company = Company};
    if (!targets().Run(*this, object, c)) return false;
    args = c.args;
    return true;
}

void UPELDORIX::open(const Handler& h) {
    const QString object = QString::fromLatin1(h.object);
    // Asked before InCall is set, so an object that is not plugged in changes no state.
    if (!targets().Has(object)) {
        qv::ShowUnavailable(object);
        return;
    }
    // Company travels beside the work area because a target may change the area while it runs;
    // accessMode is "E" for Mc_almacenes and empty for the other rows.
    Call c{.args = WorkArea(), .variant = h.variant, .company = Company, .accessMode = QString::fromLatin1(h.accessMode)};
    InCall = true;
    targets().Run(*this, object, c);
    // For a row with copies set, such as Id_for_sol_pgo, whatever the target did to the area is
    // dropped. For the others it becomes the shell's area, and the next gate check sees the new
    // branch.
    if (!h.copies) TakeWorkArea(c.args);   // the work area the target leaves is the session's
    InCall = false;
}

// The right is asked first and the gate second, so an account on a list still needs the right
// where the row names one. A refusal returns before open.
void UPELDORIX::RunHandler(const Handler& h) {
    settings_ = LoadSettings();   // the lists as they are now
    const auto refuse = [] { qv::ShowMessage(kGateRefusal, qv::MsgButtons::Ok, qv::MsgIcon::Information); };
    // Tests the first character: an empty right skips the login check altogether, and LastRight
    // keeps its earlier value.
    if (*h.right) {
        // The account of the session that logged in; nothing the user can edit.
        frValues.User = qv::security::Session::Account();
        PLOGIN_MOD::Execute(QStringLiteral("ZEP"), frValues.User, QString::fromLatin1(h.right), LastRight);
        TakeFocusBack();
        // Only "S", trailing blanks aside, grants the option; an empty answer counts as a refusal.
        if (qv::RTrim(LastRight) != u"S") {
            // With the other gates the shell adds no message of its own to a refused right.
            // Id_desm reports it, Id_contratos does not.
            if (h.gate == Gate::Cancellation || h.gate == Gate::RefusedTold) refuse();
            return;
        }
    }
    if (!gatePasses(h.gate)) {
        // A failed branch check ends quietly, whereas a failed account check shows the message.
        if (h.gate != Gate::CentralOffice) refuse();
        return;
    }
    open(h);
    TakeFocusBack();
}

// The result tells whether the id is in the table, not whether the option opened: a refused
// command still returns true.
bool UPELDORIX::RunMenuId(const QString& id) {
    const Handler* h = qv::FindMenuId(Handlers(), id);
    if (h) RunHandler(*h);
    return h != nullptr;
}

// Fills the registry that open and OpenTarget search. A group whose call is left out here has its
// menu entries answered as unavailable unless they are registered elsewhere.
void RegisterUPELDORIXTargets() {
    // The single-window parts' screens, by the object names of the menu's table.
    payables::RegisterSignatoriesScreen();
    static const UPELDORIX::TargetRow shellRows[] = {
        {"TPERSONAS", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            // the single-window program writes an empty text as NULL
            payables::TPERSONAS screen(payables::TPERSONAS::EmptyTexts::Null);
            // The screen is a local object and ends with this lambda. It gets only the branch and
            // unit of the work area and writes nothing back to the call.
            screen.QVObjDsp(c.args.branch, c.args.unit);
        }},
    };
    UPELDORIX::RegisterTargets(shellRows);
    single_window::RegisterCatalogTargets();
    single_window::RegisterProviderTargets();
    single_window::RegisterInvoiceTargets();
    single_window::RegisterContraReciboTargets();
    single_window::RegisterPortalTargets();
    single_window::RegisterMaizeTargets();
    single_window::RegisterMaizeZavodTargets();
    single_window::RegisterPaymentTargets();
    single_window::RegisterNafinFilesTargets();
    single_window::RegisterNafinZavodTargets();
    single_window::RegisterPublicationTargets();
    single_window::RegisterMaizeQueryTargets();
    single_window::RegisterCrReportsTargets();
}

// Login parameters, object types and targets are all set before the shell is constructed, so they
// are in place when QVStart runs. The caller owns the returned object.
std::unique_ptr<qv::MainObject> MakeUPELDORIX() {
    qv::security::SetProgram(UPELDORIXParams());
    UPELDORIXFactory::Install();
    RegisterUPELDORIXTargets();
    return std::make_unique<UPELDORIX>();
}
