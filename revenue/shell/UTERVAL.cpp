#include "revenue/shell/UTERVAL.h"

#include "revenue/shell/BMENUING_MOD.h"
#include "revenue/shell/UTERVALFactory.h"

#include "security/PINICIASESIONMOD_MOD.h"
#include "security/PINICIASESION_MOD.h"
#include "security/PLOGIN_MOD.h"
#include "security/SecurityProgram.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"

#include "revenue/catalogs/Catalogs.h"
#include "revenue/catalogs/TUOPERATIVAS.h"
#include "revenue/cfd32/WWKGENERACFDOLDNC.h"
#include "revenue/collections/WFACKELD.h"
#include "revenue/collections/WWCONSULTASX.h"
#include "revenue/collections/WWPCONTROLCOBRANZAVW.h"
#include "revenue/collections/WWSEGUIMIENTOX.h"
#include "revenue/cfdi/WWKGENERACFDOLD.h"
#include "revenue/cfdi/WWKREIMPRESIONCFDI.h"
#include "revenue/payments/WABCPORCOBRAR.h"
#include "revenue/payments/WCONSULTA_BONI.h"
#include "revenue/collected_invoice_selection/WCONSULTA_FACT.h"
#include "revenue/payments/WREPORTEPPDPUE.h"
#include "revenue/payments/WSELECCCEGAPEXCEL.h"
#include "revenue/drafts/Drafts.h"
#include "revenue/draftsupport/DraftSupport.h"
#include "revenue/issue/WABCFACTURAS.h"
#include "revenue/penalty/WABCNNOTACARGOIVA.h"
#include "revenue/receipts/Receipts.h"
#include "revenue/receipts/WABCRECIBOS.h"
#include "revenue/draftsupport/RULTDOC_MOD.h"
#include "revenue/queries/WCARGADECFDI.h"
#include "revenue/queries/WCONSULTAFACTURAS.h"
#include "revenue/queries/WPASOBANCOS.h"
#include "revenue/catalogs/TVTABCO.h"
#include "revenue/lookups/Lookups.h"
#include "revenue/lookups/TCATPROV.h"
#include "revenue/reports/RFACCAN_MOD.h"
#include "revenue/reports/RREPING_MOD.h"
#include "revenue/reports/WFACEMI.h"
#include "revenue/reports/WFACEMIDETA.h"
#include "revenue/reports/WFACEMISHCP.h"
#include "revenue/reports/WINFOME.h"
#include "revenue/reports/ClientStatements.h"
#include "revenue/reports/WREPINGFECHAS.h"
#include "revenue/reports/WVALIDAFACTU.h"
#include "revenue/receivables/Receivables.h"
#include "revenue/receivables/WCONSULTA_CXC1.h"
#include "revenue/receivables/WCXC_EDOCTA.h"
#include "revenue/receivables/WRES_CXC_RFC.h"
#include "revenue/receivables/WWPRPTFACTURASCXC.h"
#include "revenue/receivables/WWPRPTMOVCXC.h"
#include "revenue/mov151/WCONSULTA151.h"
#include "revenue/mov151/WDESMARCA151.h"
#include "revenue/mov151/WDESMARCATXTSUID.h"
#include "revenue/zavod151/WSELECCIONCEGAP151.h"
#include "revenue/fiscal_print/WABCCANCELACFDI.h"
#include "revenue/fiscal_print/FiscalDocumentEvents.h"
#include "revenue/fiscal_print/WCANCELFFISCAL.h"
#include "revenue/pending_stamping/PendingStamping.h"
#include "revenue/pending_stamping/WABCPORTIMBRAR.h"
#include "revenue/clients/Clients.h"
#include "revenue/clients/WABCCLIEXT.h"
#include "revenue/clients/WMASCARAFACT.h"
#include "revenue/concepts/ChannelScreens.h"
#include "revenue/concepts/ConceptScreens.h"
#include "revenue/concepts/ProgrammeScreens.h"
#include "revenue/concepts/PACTEMPLEA_MOD.h"
#include "revenue/concepts/TMOTCAN.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using qv::data::Cursor;

namespace {
QHash<QString, UTERVAL::Target>& targets() {
    static QHash<QString, UTERVAL::Target> t;
    return t;
}
std::optional<UTERVAL::Settings>& overrideSettings() {
    static std::optional<UTERVAL::Settings> s;
    return s;
}
QStringList listOf(const QString& text) {
    QStringList out;
    for (const QString& p : text.split(u',', Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty()) out << p.trimmed();
    return out;
}
const QString kVersion = QStringLiteral("2.2.7");
} // namespace

using E = UTERVAL::Extra;

// The entries that write data or stamp fiscal documents are checked options
// of their own (UOPERATIVAS, DIFMENU, NCARGOIVA, GENCFDI, PORTIMBRAR), checked
// and logged like every other option.
const std::vector<UTERVAL::Handler>& UTERVAL::Handlers() {
    static const std::vector<Handler> h = {
        {"Id_datos_de_la_u_operativa", 'A', "UOPERATIVAS", "TUOPERATIVAS", E::None},
        {"Id_empleados", 'E', "EMPLEADOS", "", E::None},
        {"Id_diversos", 'A', "PROVSERV", "WABCCLIEXT", E::None},
        {"Id_bancos", 'A', "VISTABANCO", "TVTABCO", E::None},
        {"Id_prov", 'A', "VTACATPROV", "TCATPROV", E::None},
        {"Id_con_ing", 'A', "CONCEPFACTU", "TCONCEPFAC", E::None},
        {"Id_programas_keld", 'C', "", "TPROGRAKELD", E::None},
        {"Id_prog_keld", 'C', "", "TCATPROGSKELD", E::None},
        {"Id_canales", 'C', "", "TCATCANALES", E::None},
        {"Id_mascara_fact", 'A', "PROVSERV", "WMASCARAFACT", E::None},
        {"Id_zez__menus", 'A', "DIFMENU", "TDIFMENU", E::Dif},
        {"Id_ingresos", 'A', "ID_INGRESOS", "WABCFACTURAS", E::None},
        {"Id_nota_de_cargo__iva", 'A', "NCARGOIVA", "WABCNNOTACARGOIVA", E::None},
        {"Id_paso_a_bancos", 'A', "ID_INGRESOS", "WPASOBANCOS", E::None},
        {"Id_genera_cfd", 'A', "GENCFDI", "WWKGENERACFDOLD", E::None},
        {"Id_reimpresion_cfdi", 'C', "", "WWKREIMPRESIONCFDI", E::None},
        {"Id_reimpresin_nota_de_cargo_complemento", 'C', "", "WWKGENERACFDOLDNC", E::None},
        {"Modi_fact", 'E', "ID_INGRESOS", "", E::None},
        {"Id_cancelaciondoctos_fiscales", 'A', "ID_INGRESOS", "WABCCANCELACFDI", E::None},
        {"Id_facturas_movimientos_151", 'A', "ID_INGRESOS", "WCONSULTA151", E::None},
        {"Id_zavod_mov151", 'A', "ID_INGRESOS", "WSELECCIONCEGAP151", E::None},
        {"Sustitucion", 'A', "ID_INGRESOS", "WCFDI_SUSTITUYE", E::None},
        {"Id_zavod_servicios", 'A', "ID_INGRESOS", "WSELECCIONFACTURASERVICIO", E::Branch1or20},
        {"Pendientetimbre", 'A', "PORTIMBRAR", "WABCPORTIMBRAR", E::None},
        {"Id_consulta_de_documentos_fiscales", 'C', "", "WCONSULTAFACTURAS", E::None},
        {"Id_ltimos_documentos", 'B', "ULTIMDOCS", "RULTDOC_MOD", E::None},
        {"Id_rep_diario_de_ing", 'B', "REPINGRES", "RREPING_MOD", E::None},
        {"Id_reporte_recibos", 'A', "REPINGRES", "WREPINGFECHAS", E::None},
        {"Id_facturas_emitidas", 'A', "FACTEMIT", "WFACEMI", E::None},
        {"Id_doctos_fisca_emit_clite", 'A', "FACTEMIT", "WFACEMIDETA", E::None},
        {"Id_doctos_emi_fechas", 'A', "FACTEMIT", "WFACEMIFECHAS", E::None},
        {"Id_facturas_canceladas", 'D', "", "RFACCAN_MOD", E::None},
        {"Id_facturacion", 'A', "VALIFAC", "WVALIDAFACTU", E::None},
        {"Cegapexcel", 'A', "ID_INGRESOS", "WSELECCCEGAPEXCEL", E::None},
        {"Id_recibos", 'A', "ID_RECIBOS", "WABCRECIBOS", E::None},
        {"Rec_fact", 'A', "ID_INGRESOS", "WCONSULTA_FACT", E::None},
        {"Rec_boni", 'A', "ID_INGRESOS", "WCONSULTA_BONI", E::None},
        {"Gene_reci", 'A', "ID_INGRESOS", "WABCPORCOBRAR", E::None},
        {"Id_rep_ppd", 'A', "ID_INGRESOS", "WREPORTEPPDPUE", E::None},
        {"Id_edocta", 'A', "ID_INGRESOS", "WCXC_EDOCTA", E::None},
        {"Id_edoctaglobal", 'A', "ID_INGRESOS", "WCXC_EDOCTAGLOBAL", E::Branch1or20},
        {"Id_antiguedad", 'A', "ID_INGRESOS", "WCONSULTA_CXC1", E::None},
        {"Id_antiguedad2", 'A', "ID_INGRESOS", "WCONSULTA_CXC3", E::None},
        {"Desmarca151", 'A', "ID_INGRESOS", "WDESMARCA151", E::Privileged},
        {"Desmaruid", 'A', "ID_INGRESOS", "WDESMARCATXTSUID", E::Privileged},
        // handlers without a menu entry
        {"Id_conceptos", 'A', "CONCEPING", "TCONCEPTO", E::None},
        {"Id_kandr", 'A', "ID_INGRESOS", "WCARGADECFDI", E::None},
        {"Consulta151a", 'A', "ID_INGRESOS", "WCONSULTA151PASE", E::None},
        {"Seleexcel", 'A', "ID_INGRESOS", "WCON_FAC_EXC", E::SpreadsheetUsers},
        {"Id_rmov_rfc", 'A', "ID_INGRESOS", "WRES_CXC_RFC", E::None},
        {"Cancela_doc", 'A', "ID_INGRESOS", "WCANCELFFISCAL", E::Privileged},
        {"Id_seguimiento", 'A', "FACTUZEP", "WWSEGUIMIENTOX", E::None},
        {"Id_actualiza_cobranza", 'A', "FACTUZEP", "WWPCONTROLCOBRANZAVW", E::None},
        {"Id_consulta_cob", 'A', "FACTUZEP", "WWCONSULTASX", E::None},
        {"Id_informe_hacienda", 'A', "FACTEMIT", "WFACEMISHCP", E::None},
        {"Id_cartera_de_programas_especiales", 'C', "", "WWPRPTFACTURASCXC", E::None},
        {"Id_historico_de_saldos", 'C', "", "WWPRPTMOVCXC", E::None},
        {"Id_informe_2", 'C', "", "WINFOME2", E::None},
        {"Id_informe_3", 'C', "", "WINFOME3", E::None},
        {"Id_consulta_y_envo_de_documentos", 'A', "FACTUZEP", "WFACKELD", E::None},
        {"Id_conceptos_de_cancelacin", 'C', "", "TMOTCAN", E::None},
        {"Idemplea", 'D', "", "PACTEMPLEA_MOD", E::None},
        {"Id_estado_de_cuenta", 'D', "", "REDOCTACLIENTE_MOD", E::None},
        {"Id_estado_de_cuenta_programas_especiales", 'D', "", "REDOCTAPE_MOD", E::None},
        {"Id_resmen_anlisis_de_documentos", 'D', "", "RANADOCU_MOD", E::None},
    };
    return h;
}

void UTERVAL::RegisterTarget(const QString& objectName, Target target) { targets().insert(objectName, std::move(target)); }
bool UTERVAL::HasTarget(const QString& objectName) { return targets().contains(objectName); }

UTERVAL::Settings UTERVAL::LoadSettings() {
    if (overrideSettings()) return *overrideSettings();
    Settings s;
    const QString ini = QV_DISP_MOD::IniFile;
    if (ini.isEmpty()) return s;
    const QString sec = QStringLiteral("UTERVAL");
    s.privilegedUsers = listOf(QV_DISP_MOD::ReadIniValue(ini, sec, QStringLiteral("PrivilegedUsers")));
    s.spreadsheetUsers = listOf(QV_DISP_MOD::ReadIniValue(ini, sec, QStringLiteral("SpreadsheetUsers")));
    s.serviceDevelopment = QV_DISP_MOD::ReadIniValue(ini, sec, QStringLiteral("ServiceDevelopment")).trimmed();
    s.serviceProduction = QV_DISP_MOD::ReadIniValue(ini, sec, QStringLiteral("ServiceProduction")).trimmed();
    s.serviceQA = QV_DISP_MOD::ReadIniValue(ini, sec, QStringLiteral("ServiceQA")).trimmed();
    return s;
}

void UTERVAL::SetSettings(const Settings& s) { overrideSettings() = s; }

UTERVAL::UTERVAL() : QVScreen(QStringLiteral("UTERVAL")) {
    setCaption(QStringLiteral("Módulo de Ingresos"));
    setMenuMode(MenuMode::ProgramMenu);
    setDesignedPlacement(45, 375, 11700, 7890);

    auto* lay = new QVBoxLayout(this);
    lbl6 = new QLabel(QStringLiteral("Módulo de Ingresos"), this);
    lbl6->setObjectName(QStringLiteral("lbl6"));
    QFont f = lbl6->font();
    f.setPointSizeF(f.pointSizeF() * 1.8);
    f.setBold(true);
    lbl6->setFont(f);
    lbl6->setAlignment(Qt::AlignCenter);
    lay->addWidget(lbl6);
    bmp2 = new QLabel(this);
    bmp2->setObjectName(QStringLiteral("bmp2"));
    bmp2->setAlignment(Qt::AlignCenter);
    lay->addWidget(bmp2, 1);
    Txtsuc = new QLabel(this);
    Txtsuc->setObjectName(QStringLiteral("Txtsuc"));
    Txtuop = new QLabel(this);
    Txtuop->setObjectName(QStringLiteral("Txtuop"));
    Servi = new QLabel(this);
    Servi->setObjectName(QStringLiteral("Servi"));
    for (auto* l : {Txtsuc, Txtuop, Servi}) {
        l->setAlignment(Qt::AlignCenter);
        lay->addWidget(l);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    qvBtn3 = new QPushButton(QStringLiteral("&Salir"), this);
    qvBtn3->setObjectName(QStringLiteral("qvBtn3"));
    qvBtn3->setAutoDefault(false);
    buttons->addWidget(qvBtn3);
    lay->addLayout(buttons);
    connect(qvBtn3, &QPushButton::clicked, this, [this] {
        if (!InCall) Unload();
    });
}

UTERVAL::~UTERVAL() = default;

void UTERVAL::qv_Init_all() {
    frValues = {};
    LoggedUser.initialize();
    Site.initialize();
    Answer.clear();
    LauncherFlag.clear();
    Environment.clear();
    SiteService.clear();
    BranchName.clear();
    UnitName.clear();
    LastRight.clear();
    InCall = false;
}

void UTERVAL::QVStart() {
    settings_ = LoadSettings();
    // pictures of the graphics folder; a missing file leaves them empty
    const QString logo = QV_DISP_MOD::GraphPath + QStringLiteral("VIVIZIZARIRI1.jpg");
    if (QFile::exists(logo)) {
        QPixmap pm(logo);
        if (!pm.isNull()) bmp2->setPixmap(pm);
    }
    startStep();
}

void UTERVAL::startStep() {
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
        SiteService = Site.SitioSvc.trimmed();
        const QString svc = qv::RTrim(Site.SitioSvc);
        QString caption = SiteService;
        Environment.clear();
        if (!svc.isEmpty() && svc == settings_.serviceDevelopment) {
            caption = QStringLiteral("SERVIDOR DE PRUEBAS");
            Environment = QStringLiteral("Desarrollo");
        } else if (!svc.isEmpty() && svc == settings_.serviceProduction) {
            caption = QStringLiteral("SERVIDOR DE PRODUCCION");
            Environment = QStringLiteral("Produccion");
        } else if (!svc.isEmpty() && svc == settings_.serviceQA) {
            caption = QStringLiteral("SERVIDOR QA");
            Environment = QStringLiteral("Ambiente QA");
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
        frValues.AlmCve = 0;
    }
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
    workAreaNames();
}

void UTERVAL::workAreaNames() {
    Cursor& br = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("U00101"), QStringLiteral("UTERVAL"),
        QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? ORDER BY SucCve"));
    br.SetShort(1, frValues.SucCve);
    if (br.FetchFirst() == 0) {
        const short branch = br.GetShort(1);
        BranchName = qv::RTrim(br.GetText(2)).left(60);
        Txtsuc->setText(BranchName.left(30));
        br.SetClosable();
        Cursor& un = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("U00102"), QStringLiteral("UTERVAL"),
            QStringLiteral("SELECT SucCve, UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND UopCve = ? "
                           "ORDER BY SucCve, UopCve"));
        un.SetShort(1, branch);
        un.SetShort(2, frValues.UopCve);
        if (un.FetchFirst() == 0) {
            UnitName = qv::RTrim(un.GetText(3)).left(50);
            Txtuop->setText(UnitName);
        }
        un.SetClosable();
    } else {
        br.SetClosable();
    }
}

void UTERVAL::QVActivated() {
    qv::MainForm* frame = qv::MainForm::Instance();
    if (!frame) return;
    qv::QVMenuBar& mb = BQVM_MOD::MenuBar();
    frame->menuBar()->setVisible(true);
    BMENUING_MOD::BuildMenu(mb, frame, 0);
    mb.ClearOptions();
    mb.CurrentForm = screenName();
    mb.setEventsForm(this);
    mb.setUserForm(this);
    mb.LoadStatus(screenName());
    frame->setUpdatesEnabled(false);
    BMENUING_MOD::BuildToolBar(BQVM_MOD::ToolBar(), frame->toolBar());
    frame->setUpdatesEnabled(true);
    for (int p = 1; p <= 3; ++p) frame->SetPanel(p, QString());
}

void UTERVAL::QVRelease() { InCall = false; }

bool UTERVAL::QVKeyDown(QKeyEvent* e) {
    BMENUING_MOD::KeyDown(e->key(), int(e->modifiers()), qv::MainForm::Instance(), BQVM_MOD::MenuBar());
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier)) {
        QVMoveMnu(7);
        return true;
    }
    return false;
}

void UTERVAL::QVMoveMnu(int n) {
    if (n == 7 && closeRequested()) Unload();
}

bool UTERVAL::extraRuleHolds(Extra extra) const {
    const QString user = qv::RTrim(frValues.User);
    switch (extra) {
    case Extra::None: return true;
    case Extra::Dif: return (frValues.SucCve == 7 && frValues.UopCve == 1) || settings_.privilegedUsers.contains(user);
    case Extra::Branch1or20: return frValues.SucCve == 1 || frValues.SucCve == 20;
    case Extra::Privileged: return settings_.privilegedUsers.contains(user);
    case Extra::SpreadsheetUsers: return settings_.spreadsheetUsers.contains(user);
    }
    return false;
}

void UTERVAL::takeFocusBack() {
    qv::MainForm* frame = qv::MainForm::Instance();
    if (frame && isLoaded() && frame->ActiveScreen() != this && subWindow() && subWindow()->isEnabled())
        frame->Activate(this, true);
}

void UTERVAL::open(const QString& target) {
    auto it = targets().constFind(target);
    if (it == targets().constEnd()) {
        if (auto* frame = qv::MainForm::Instance()) frame->SetPanel(3, target);
        qv::ShowMessage(QStringLiteral("Opción no disponible"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    InCall = true;
    Target call = it.value();   // a copy: the call may register more targets
    call(*this);
    InCall = false;
}

void UTERVAL::RunHandler(const Handler& h) {
    const QString target = QString::fromLatin1(h.target);
    switch (h.pattern) {
    case 'A':
    case 'B':
    case 'E': {
        // The account of the session that logged in; nothing the user can edit.
        frValues.User = qv::security::Session::Account();
        PLOGIN_MOD::Execute(QStringLiteral("ZEP"), frValues.User, QString::fromLatin1(h.option), LastRight);
        takeFocusBack();
        if (qv::RTrim(LastRight) != u"S" || h.pattern == 'E' || !extraRuleHolds(h.extra)) return;
        open(target);
        break;
    }
    case 'C':
        if (!extraRuleHolds(h.extra)) return;
        open(target);
        break;
    case 'D':
        open(target);
        takeFocusBack();
        break;
    default:
        break;
    }
}

bool UTERVAL::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) {
    HandlerScope scope(this);
    for (const Handler& h : Handlers()) {
        if (id == QLatin1String(h.id)) {
            RunHandler(h);
            return true;
        }
    }
    BMENUING_MOD::FormMenu(qv::MainForm::Instance(), menuBar, id);
    return true;
}

void RegisterUTERVALTargets() {
    static bool declared = false;
    if (!declared) {
        declared = true;
        revenue::RegisterCatalogScreens();
        revenue::RegisterLookupScreens();
        revenue::RegisterDraftSupportScreens();
        revenue::RegisterDraftScreens();
        revenue::RegisterReceivablesScreens();
        revenue::RegisterReceiptScreens();
        revenue::RegisterPendingStampingScreens();
        revenue::RegisterClientScreens();
        revenue::RegisterConceptScreens();
        revenue::RegisterProgrammeScreens();
    }
    UTERVAL::RegisterTarget(QStringLiteral("TUOPERATIVAS"), [](UTERVAL& u) {
        u.KeptScreen<revenue::TUOPERATIVAS>(QStringLiteral("TUOPERATIVAS")).QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    UTERVAL::RegisterTarget(QStringLiteral("TVTABCO"), [](UTERVAL& u) {
        u.KeptScreen<revenue::TVTABCO>(QStringLiteral("TVTABCO")).QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    // Diverse clients of the user's branch and unit.
    UTERVAL::RegisterTarget(QStringLiteral("WABCCLIEXT"), [](UTERVAL& u) {
        revenue::WABCCLIEXT panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WMASCARAFACT"), [](UTERVAL& u) {
        revenue::WMASCARAFACT panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    // The cancellation reasons are kept by a program of their own.
    UTERVAL::RegisterTarget(QStringLiteral("TMOTCAN"), [](UTERVAL&) { revenue::TMOTCAN::Execute(); });
    // Concepts and school-breakfast menus.
    UTERVAL::RegisterTarget(QStringLiteral("TCONCEPFAC"), [](UTERVAL&) {
        revenue::TCONCEPFAC screen;
        screen.QVObjDsp();
    });
    UTERVAL::RegisterTarget(QStringLiteral("TCONCEPTO"), [](UTERVAL&) {
        revenue::TCONCEPTO screen;
        screen.QVObjDsp();
    });
    UTERVAL::RegisterTarget(QStringLiteral("TCATCANALES"), [](UTERVAL&) {
        revenue::TCATCANALES screen;
        screen.QVObjDsp();
    });
    // The employees brought up to date from the personnel table.
    UTERVAL::RegisterTarget(QStringLiteral("PACTEMPLEA_MOD"), [](UTERVAL&) { PACTEMPLEA_MOD::Execute(); });
    // Programmes and subprogrammes of the commercial system, one grid each.
    UTERVAL::RegisterTarget(QStringLiteral("TPROGRAKELD"), [](UTERVAL&) {
        revenue::TPROGRAKELD screen;
        screen.QVObjDsp();
    });
    UTERVAL::RegisterTarget(QStringLiteral("TCATPROGSKELD"), [](UTERVAL&) {
        revenue::TCATPROGSKELD screen;
        screen.QVObjDsp();
    });
    UTERVAL::RegisterTarget(QStringLiteral("TDIFMENU"), [](UTERVAL& u) {
        revenue::TDIFMENU screen;
        screen.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    UTERVAL::RegisterTarget(QStringLiteral("TCATPROV"), [](UTERVAL& u) {
        u.KeptScreen<revenue::TCATPROV>(QStringLiteral("TCATPROV")).QVObjDsp();
    });
    // Fiscal documents: drafts and their issue, the VAT charge-note list.
    UTERVAL::RegisterTarget(QStringLiteral("WABCFACTURAS"), [](UTERVAL& u) {
        auto& s = u.KeptScreen<revenue::WABCFACTURAS>(QStringLiteral("WABCFACTURAS"));
        QString environment = u.Environment;
        QString user = u.frValues.User;
        s.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve, u.frValues.AlmCve, environment, user);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WABCNNOTACARGOIVA"), [](UTERVAL& u) {
        revenue::WABCNNOTACARGOIVA panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve, u.frValues.AlmCve);
    });
    // Receipts without CFDI.
    UTERVAL::RegisterTarget(QStringLiteral("WABCRECIBOS"), [](UTERVAL& u) {
        revenue::WABCRECIBOS panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve, u.frValues.AlmCve);
    });
    // Fiscal documents: queries, receipts to banks, last documents, the CFDI loader.
    UTERVAL::RegisterTarget(QStringLiteral("WCONSULTAFACTURAS"), [](UTERVAL& u) {
        revenue::WCONSULTAFACTURAS panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WPASOBANCOS"), [](UTERVAL& u) {
        revenue::WPASOBANCOS panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    UTERVAL::RegisterTarget(QStringLiteral("RULTDOC_MOD"), [](UTERVAL& u) {
        RULTDOC_MOD::Execute(u.frValues.SucCve, u.frValues.UopCve, u.frValues.AlmCve);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WCARGADECFDI"), [](UTERVAL&) { WCARGADECFDI::Execute(); });
    // Receivables: ageing by client.
    UTERVAL::RegisterTarget(QStringLiteral("WCONSULTA_CXC1"), [](UTERVAL& u) {
        revenue::WCONSULTA_CXC1 panel;
        QString environment = u.Environment;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve, environment);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WCONSULTA_CXC3"), [](UTERVAL& u) {
        revenue::WCONSULTA_CXC3 panel;
        QString environment = u.Environment;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve, environment);
    });
    // Receivables: statements of account per unit and consolidated.
    UTERVAL::RegisterTarget(QStringLiteral("WCXC_EDOCTA"), [](UTERVAL& u) {
        revenue::WCXC_EDOCTA panel;
        QString environment = u.Environment;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve, environment);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WCXC_EDOCTAGLOBAL"), [](UTERVAL& u) {
        revenue::WCXC_EDOCTAGLOBAL panel;
        QString environment = u.Environment;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve, environment);
    });
    // Receivables: movements summary by RFC (no menu item; by its handler id).
    UTERVAL::RegisterTarget(QStringLiteral("WRES_CXC_RFC"), [](UTERVAL& u) {
        revenue::WRES_CXC_RFC panel;
        QString environment = u.Environment;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve, environment);
    });
    // Receivables: the monthly report of the user's work area and the report
    // for accounting (no menu items; by their handler ids).
    UTERVAL::RegisterTarget(QStringLiteral("WWPRPTFACTURASCXC"), [](UTERVAL& u) {
        revenue::WWPRPTFACTURASCXC panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WWPRPTMOVCXC"), [](UTERVAL&) {
        revenue::WWPRPTMOVCXC panel;
        short branch = 0, unit = 0, warehouse = 0;
        panel.QVObjDsp(branch, unit, warehouse);
    });
    // Electronic invoices: generation (and recovery of lost stamps) and reprint.
    UTERVAL::RegisterTarget(QStringLiteral("WWKGENERACFDOLD"), [](UTERVAL& u) {
        auto& s = u.KeptScreen<revenue::WWKGENERACFDOLD>(QStringLiteral("WWKGENERACFDOLD"));
        s.environment = u.Environment;
        s.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WWKGENERACFDOLDNC"), [](UTERVAL& u) {
        revenue::WWKGENERACFDOLDNC screen;
        screen.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WWKREIMPRESIONCFDI"), [](UTERVAL& u) {
        auto& s = u.KeptScreen<revenue::WWKREIMPRESIONCFDI>(QStringLiteral("WWKREIMPRESIONCFDI"));
        s.environment = u.Environment;
        s.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    // Reports of issued documents and income receipts.
    UTERVAL::RegisterTarget(QStringLiteral("WFACEMI"), [](UTERVAL& u) {
        revenue::reports::WFACEMI panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WFACEMIFECHAS"), [](UTERVAL& u) {
        revenue::reports::WFACEMIFECHAS panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WFACEMIDETA"), [](UTERVAL& u) {
        revenue::reports::WFACEMIDETA panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    // Shown without waiting: the panel outlives the handler.
    UTERVAL::RegisterTarget(QStringLiteral("WFACEMISHCP"), [](UTERVAL& u) {
        u.KeptScreen<revenue::reports::WFACEMISHCP>(QStringLiteral("WFACEMISHCP")).QVObjDsp();
    });
    UTERVAL::RegisterTarget(QStringLiteral("WVALIDAFACTU"), [](UTERVAL& u) {
        u.KeptScreen<revenue::reports::WVALIDAFACTU>(QStringLiteral("WVALIDAFACTU"))
            .QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    // Receivables reports 2 and 3 of the special programmes.
    UTERVAL::RegisterTarget(QStringLiteral("WINFOME2"), [](UTERVAL& u) {
        revenue::reports::WINFOME2 panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WINFOME3"), [](UTERVAL& u) {
        revenue::reports::WINFOME3 panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    // Reports over the commercial system's invoices under collection control.
    UTERVAL::RegisterTarget(QStringLiteral("REDOCTACLIENTE_MOD"), [](UTERVAL&) { REDOCTACLIENTE_MOD::Execute(); });
    UTERVAL::RegisterTarget(QStringLiteral("REDOCTAPE_MOD"), [](UTERVAL&) { REDOCTAPE_MOD::Execute(); });
    UTERVAL::RegisterTarget(QStringLiteral("RANADOCU_MOD"), [](UTERVAL&) { RANADOCU_MOD::Execute(); });
    UTERVAL::RegisterTarget(QStringLiteral("RFACCAN_MOD"), [](UTERVAL& u) {
        RFACCAN_MOD::Execute(u.frValues.SucCve, u.frValues.UopCve);
    });
    UTERVAL::RegisterTarget(QStringLiteral("RREPING_MOD"), [](UTERVAL& u) {
        RREPING_MOD::Execute(u.frValues.SucCve, u.frValues.UopCve);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WREPINGFECHAS"), [](UTERVAL& u) {
        revenue::reports::WREPINGFECHAS panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    // Collections control: the panel and the commercial system's invoice link.
    UTERVAL::RegisterTarget(QStringLiteral("WWPCONTROLCOBRANZAVW"), [](UTERVAL& u) {
        revenue::WWPCONTROLCOBRANZAVW panel;
        QString account = u.frValues.User;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve, account);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WWSEGUIMIENTOX"), [](UTERVAL& u) {
        revenue::WWSEGUIMIENTOX panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WWCONSULTASX"), [](UTERVAL& u) {
        revenue::WWCONSULTASX panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WFACKELD"), [](UTERVAL&) {
        revenue::WFACKELD panel;
        panel.QVObjDsp();
    });
    // Payment receipts: the receipts still to stamp or to get their ZAVOD.
    UTERVAL::RegisterTarget(QStringLiteral("WABCPORCOBRAR"), [](UTERVAL& u) {
        auto& s = u.KeptScreen<revenue::WABCPORCOBRAR>(QStringLiteral("WABCPORCOBRAR"));
        QString environment = u.Environment;
        s.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve, environment);
    });
    // Compensation receipts from the compensation documents received.
    UTERVAL::RegisterTarget(QStringLiteral("WCONSULTA_BONI"), [](UTERVAL& u) {
        revenue::WCONSULTA_BONI panel;
        QString environment = u.Environment;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve, environment);
    });
    // The selection of collected invoices that makes a payment receipt.
    UTERVAL::RegisterTarget(QStringLiteral("WCONSULTA_FACT"), [](UTERVAL& u) {
        revenue::WCONSULTA_FACT panel;
        QString environment = u.Environment;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve, environment);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WCON_FAC_EXC"), [](UTERVAL& u) {
        revenue::WCON_FAC_EXC panel;
        QString environment = u.Environment;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve, environment);
    });
    // The report of the documents to collect by their way of payment.
    UTERVAL::RegisterTarget(QStringLiteral("WREPORTEPPDPUE"), [](UTERVAL& u) {
        revenue::payments::WREPORTEPPDPUE panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    // The ZAVOD vouchers sent to a spreadsheet.
    UTERVAL::RegisterTarget(QStringLiteral("WSELECCCEGAPEXCEL"), [](UTERVAL& u) {
        revenue::payments::WSELECCCEGAPEXCEL panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    // Movement-151 invoicing.
    UTERVAL::RegisterTarget(QStringLiteral("WCONSULTA151"), [](UTERVAL& u) {
        revenue::WCONSULTA151 panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WCONSULTA151PASE"), [](UTERVAL& u) {
        revenue::WCONSULTA151PASE panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WCFDI_SUSTITUYE"), [](UTERVAL& u) {
        revenue::WCFDI_SUSTITUYE panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WDESMARCA151"), [](UTERVAL& u) {
        revenue::WDESMARCA151 panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve);
    });
    // Opened without waiting: the program keeps the panel while it is open.
    UTERVAL::RegisterTarget(QStringLiteral("WDESMARCATXTSUID"), [](UTERVAL& u) {
        u.KeptScreen<revenue::WDESMARCATXTSUID>(QStringLiteral("WDESMARCATXTSUID")).QVObjDsp();
    });
    // ZAVOD vouchers of the issued movement-151 invoices.
    UTERVAL::RegisterTarget(QStringLiteral("WSELECCIONCEGAP151"), [](UTERVAL& u) {
        revenue::WSELECCIONCEGAP151 panel;
        QString environment = u.Environment;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve, environment);
    });
    UTERVAL::RegisterTarget(QStringLiteral("WSELECCIONFACTURASERVICIO"), [](UTERVAL& u) {
        revenue::WSELECCIONFACTURASERVICIO panel;
        QString environment = u.Environment;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve, environment);
    });
    // Documents the issue left without a fiscal folio.
    UTERVAL::RegisterTarget(QStringLiteral("WABCPORTIMBRAR"), [](UTERVAL& u) {
        revenue::WABCPORTIMBRAR panel;
        short warehouse = 0;
        QString environment = u.Environment;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve, warehouse, environment);
    });
    // CFDI cancellations: the panel says they are not carried out here.
    UTERVAL::RegisterTarget(QStringLiteral("WABCCANCELACFDI"), [](UTERVAL& u) {
        revenue::WABCCANCELACFDI panel;
        panel.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve, u.frValues.AlmCve);
    });
    // Fiscal-folio lookup (handler without a menu entry, configured users).
    UTERVAL::RegisterTarget(QStringLiteral("WCANCELFFISCAL"), [](UTERVAL& u) {
        revenue::WCANCELFFISCAL screen;
        QString login = u.frValues.User;
        screen.QVObjDsp(u.frValues.SucCve, u.frValues.UopCve, login);
    });
    // The fiscal-documents panel's events open the issued documents' screens.
    revenue::fiscal_print::InstallFiscalDocumentEvents();
}

std::unique_ptr<qv::MainObject> MakeUTERVAL() {
    qv::security::SetProgram(qv::security::ParamsFor(QStringLiteral("UTERVAL")));
    UTERVALFactory::Install();
    RegisterUTERVALTargets();
    return std::make_unique<UTERVAL>();
}
