// The single-window program's main object as the clerk meets it: the start
// (launcher session or login), the work-area names and the environment, and
// each menu entry's right, list of accounts, work-area condition and message.

#include "SecFixture.h"

#include "tests/support/TestSettings.h"
#include "tests/support/FactoryCases.h"

#include "single_window/shell/BMNUVENTANILLA_MOD.h"
#include "single_window/shell/UPELDORIX.h"
#include "single_window/shell/UPELDORIXFactory.h"
#include "runtime/net/DataType.h"
#include "runtime/net/ObjectFactory.h"
#include "runtime/net/QVSCollection.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "security/SecurityProgram.h"
#include "security/Usuario.h"

#include <QAction>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QSettings>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sectest {
namespace {

// Drives the main object in two ways on each database engine. Menu tests start a session by hand,
// fill the work area directly and pass an entry's id to the object, then compare the messages, the
// recorded target calls and the log rows. Start tests set the stored flag and run QVObjDsp, while
// a Script acts on the windows that come up. The fixture replaces the registered targets with
// recorders, and the session, target registry, menu state and QSettings values are shared by the
// process, so tests reset or rewrite them before relying on them.
const QString kRefused = QStringLiteral("No esta Autorizado para Utilizar esta Opcion");
// Told when a user list or branch condition stops an entry. It can follow kRefused: in the table
// below, a missing right on the cancellation entry gives both messages in that order.
const QString kGate = QStringLiteral("Opcion No Disponible");
// The QSettings key the start tests write before QVObjDsp and read again after it returns.
const QString kFlag = QStringLiteral("Administracion/DuzIdovo");

// The single-window options (as the rights store them), and the clerk's.
const char* const kOptions[] = {"Vualmacorp", "Vuconcepmaiz", "Vucontratos", "Datafirmas", "Vumcprovbienes",
                                "Dataprovee", "Rptvuforsolpgo", "Venufacturas", "Vuselcr", "Vucapmaiz",
                                "Vuselmaiz", "Vucons2", "Cencelacioncr11"};
// The rights each test begins with. A case's grant list must name options missing here: the Revoke
// that undoes the case deletes the clerk's rows for that option, a starting grant included.
const char* const kClerkOptions[] = {"Vualmacorp", "Vumcprovbienes", "Dataprovee", "Rptvuforsolpgo", "Vucons2"};

// Holds a clerk's starting rights and a recorder for each handler's target. The recorders capture
// the fixture's address, so they must leave the static registry before the fixture is destroyed;
// TearDown does that.
class SingleWindowShellTest : public SecTest {
protected:
    void SetUp() override {
        SecTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone. Without this
        // check the statements below would go on without the base's setup.
        if (IsSkipped() || HasFatalFailure()) return;
        // The security parameters are process-wide. TearDown sets those of UTERVAL again, so later
        // tests don't run under this program's parameters.
        qv::security::SetProgram(qv::security::ParamsFor(QStringLiteral("UPELDORIX")));
        UPELDORIXFactory::Install();
        for (const char* o : kOptions)
            Exec(QStringLiteral("INSERT INTO ZEP.OPCIONES (OpcID, OpcDesc) VALUES ('%1', 'OPCION %1')")
                     .arg(QLatin1String(o)));
        for (const char* o : kClerkOptions) Grant(QLatin1String(o));
        // Every object behind the menu answers by recording its call.
        for (const UPELDORIX::Handler& h : UPELDORIX::Handlers()) {
            // Handlers may share an object, as Mc_bienes_servicios and Mc_proveedores share
            // WCPCATPROV. Its name is then listed and registered more than once, yet one choice
            // must still record one opening.
            const QString name = QString::fromLatin1(h.object);
            objects << name;
            // The name is captured by value because the loop's variable is gone by the time an
            // entry is chosen.
            UPELDORIX::RegisterTarget(name, [this, name](UPELDORIX&, UPELDORIX::Call& c) {
                opened << name;
                // Assigned to a member so that a test can inspect the call after the choice has
                // returned. A later call overwrites it, while opened keeps adding names.
                handed = c;
            });
        }
    }
    // GoogleTest calls this after a skipped or failed SetUp too. The list then holds just the
    // names collected so far, possibly none, and the loop copes with either.
    void TearDown() override {
        for (const QString& o : objects) UPELDORIX::UnregisterTarget(o);
        qv::security::SetProgram(qv::security::ParamsFor(QStringLiteral("UTERVAL")));
        SecTest::TearDown();
    }
    void Grant(const QString& option) {
        Exec(QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', '%1')").arg(option));
    }
    // Deletes by account and option, so it also serves to undo a Grant, and does nothing when the
    // clerk has no such row.
    void Revoke(const QString& option) {
        Exec(QStringLiteral("DELETE FROM ZEP.USUARIO1 WHERE UsuCta = 'CAPTURA' AND OpcID = '%1'").arg(option));
    }
    // Hands the id straight to the object's menu handler, so no menu has to be built first. This
    // also reaches handlers that have no item in the tree, such as Id_desm, and ids that no
    // handler knows.
    void Choose(UPELDORIX& u, const QString& id) { u.QVDspMnu(BQVM_MOD::MenuBar(), id); }
    // Tests that run a whole start through QVObjDsp insert this row first; the menu tests, which
    // skip the start, do without it.
    void PublishOwnVersion() {
        Exec(QStringLiteral("INSERT INTO ZEP.CONTROLSISTEMAVER (CtrlSisNombre, CtrlSisVersion, CtrlSisDownload, "
                            "CtrlSisFecha) VALUES ('ROVIVIZAR2', '2.1.3', "
                            "'https://descargas.zep.example/ventanilla/2.1.3', '2026-09-14 00:00:00')"));
    }

    // Names registered by SetUp, kept so that TearDown can remove the same ones.
    QStringList objects;
    // Target names in order of opening. Tests that make several choices clear it before each one
    // they check.
    QStringList opened;
    // The last recorded call. It keeps its old contents when a choice opens nothing, so it means
    // something only together with opened.
    UPELDORIX::Call handed;
};

// Each row changes the starting rights and lists, makes one choice on a fresh object and puts the
// rights back, so rows don't depend on their order.
TEST_P(SingleWindowShellTest, EachEntryAnswersByItsRightListAndWorkArea) {
    struct Case {
        const char* id;
        // Differences from kClerkOptions for this row alone. Both are undone at the end of the
        // loop body.
        QStringList grant, revoke;
        // Accounts written to the two user lists of the settings. An empty list still writes its
        // key, with no value.
        QStringList cancellation, nafin;
        short branch;
        // Messages in the order told; the comparison covers order and number as well as text.
        QStringList shown;
        QStringList opened;
        // Log rows left by the choice. A row follows a granted right, not an opened target:
        // Id_cancelacion_cr with its right but an empty cancellation list shows kGate, opens
        // nothing and still logs 1.
        int logged;
    };
    const QStringList me{"CAPTURA"};
    // The rows pair conditions to tell them apart. For Id_cancelacion_cr, being on the Nafin list
    // doesn't help, and "captura" doesn't match the account CAPTURA, so list names are compared
    // with their letter case. For Id_ddescanso, branch 20 with an empty Nafin list is stopped,
    // while branch 5 with the clerk listed opens the target.
    const Case cases[] = {
        {"Mc_almacenes", {}, {}, {}, {}, 1, {}, {"TALMACENES"}, 1},
        {"Mc_conceptos", {}, {}, {}, {}, 1, {kRefused}, {}, 0},
        {"Mc_conceptos", {"Vuconcepmaiz"}, {}, {}, {}, 1, {}, {"TMCONCEPTOS"}, 1},
        {"Mc_bienes_servicios", {}, {}, {}, {}, 1, {}, {"WCPCATPROV"}, 1},
        {"Mc_proveedores", {}, {}, {}, {}, 1, {}, {"WCPCATPROV"}, 1},
        // the cancellation list: a refused right is told twice, a granted
        // right outside the list once
        {"Id_cancelacion_cr", {}, {}, me, {}, 1, {kRefused, kGate}, {}, 0},
        {"Id_cancelacion_cr", {"Cencelacioncr11"}, {}, {}, me, 1, {kGate}, {}, 1},
        {"Id_cancelacion_cr", {"Cencelacioncr11"}, {}, {"captura"}, {}, 1, {kGate}, {}, 1},
        {"Id_cancelacion_cr", {"Cencelacioncr11"}, {}, me, {}, 1, {}, {"WCANCELACR1"}, 1},
        {"Id_mensual_cancelados", {}, {}, me, me, 1, {kRefused, kGate}, {}, 0},
        {"Id_xml33", {"Cencelacioncr11"}, {}, me, {}, 1, {}, {"WLEEXML"}, 1},
        {"Id_desm", {}, {}, {}, {}, 1, {kRefused, kGate}, {}, 0},
        {"Id_desm", {"Cencelacioncr11"}, {}, me, {}, 1, {}, {"WDESM1"}, 1},
        // the Nafin list, checked only after a granted right; branch 20
        // opens the files' generation and nothing else
        {"Generar_nafin", {}, {}, {}, {}, 1, {kGate}, {}, 1},
        {"Generar_nafin", {}, {}, {}, {}, 20, {}, {"WGENERANAFINSA"}, 1},
        {"Generar_nafin", {}, {"Rptvuforsolpgo"}, {}, me, 20, {kRefused}, {}, 0},
        {"Id_consultacr", {}, {}, {}, {}, 20, {kGate}, {}, 1},
        {"Id_a_negociables", {}, {}, {}, {}, 20, {kGate}, {}, 1},
        {"Id_ddescanso", {}, {}, {}, {}, 20, {kGate}, {}, 1},
        {"Id_zavod_descontados", {"Vuselcr"}, {}, {}, {}, 20, {kGate}, {}, 1},
        {"Id_zavod_factoraje", {"Vuselcr"}, {}, {}, {}, 20, {kGate}, {}, 1},
        {"Id_ddescanso", {}, {}, {}, me, 5, {}, {"WGENERADIADESCANSO"}, 1},
        {"Id_zavod_factoraje", {}, {}, {}, me, 5, {kRefused}, {}, 0},
        // the ZAVOD relation: a refused right is followed by the gate's message
        {"Id_rel_cegaps", {}, {}, {}, {}, 1, {kRefused, kGate}, {}, 0},
        {"Id_rel_cegaps", {"Vuselcr"}, {}, {}, {}, 1, {}, {"WCONSULTACEGAP"}, 1},
        // reports without a right; the monthly one from branch 1 only, silently
        {"Mr_b_bienes_servicios", {}, {}, {}, {}, 7, {}, {"WVUREPORTES"}, 0},
        {"Mr_m_mensual", {}, {}, {}, {}, 1, {}, {"RMAMENSUAL_MOD"}, 0},
        {"Mr_m_mensual", {}, {}, {}, {}, 5, {}, {}, 0},
        {"Id_recibo__contrato", {}, {}, {}, {}, 1, {}, {"WVUREPORTESAUDITA"}, 1},
        // ids no handler knows (a pop-up heading, letter case) do nothing
        {"Qv_catalogos", {}, {}, {}, {}, 1, {}, {}, 0},
        {"mc_almacenes", {}, {}, {}, {}, 1, {}, {}, 0},
    };
    for (const Case& c : cases) {
        // The same id occurs in several rows, so the trace carries the rights, lists and branch
        // needed to tell which row failed.
        SCOPED_TRACE(std::string(c.id) + " +" + c.grant.join(u',').toStdString() + " -" +
                     c.revoke.join(u',').toStdString() + " C:" + c.cancellation.join(u',').toStdString() +
                     " N:" + c.nafin.join(u',').toStdString() + " branch " + std::to_string(c.branch));
        for (const QString& g : c.grant) Grant(g);
        for (const QString& r : c.revoke) Revoke(r);
        // Lives until the end of this iteration, so the next row begins with its own lists.
        const zeptest::TestSettings settings(QStringLiteral("[UPELDORIX]\nCancellationUsers=%1\nNafinUsers=%2\n")
                                                 .arg(c.cancellation.join(u','), c.nafin.join(u',')));
        qv::security::Session::Start(QStringLiteral("CAPTURA"));
        // Cleared after the rights and session are set up, so that what is compared below comes
        // from this row's object and choice.
        messages.clear();
        opened.clear();
        Exec(QStringLiteral("DELETE FROM ZEP.LOGSYSTEM"));
        UPELDORIX u;
        // No start runs here, so the work area that the entry's conditions look at is filled by
        // hand.
        u.frValues.SucCve = c.branch;
        u.frValues.UopCve = 1;
        Choose(u, QString::fromLatin1(c.id));
        EXPECT_EQ(QStringList(messages.begin(), messages.end()), c.shown);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(LogRows(), c.logged);
        // Read only when a row is expected; otherwise the table would be empty and there would be
        // no account to compare.
        if (c.logged) EXPECT_EQ(Peek("SELECT LogUser FROM ZEP.LOGSYSTEM"), "CAPTURA");
        // The checks above are EXPECTs, which don't leave the test, so a failing row still
        // restores the rights for the next one.
        for (const QString& g : c.grant) Revoke(g);
        for (const QString& r : c.revoke) Grant(r);
    }
}

// What each target is handed: the session's account (never the per-user
// setting), the group or mode of the entry, the company of the branch, and
// the work area back only from the entries that hand it over to be changed.
TEST_P(SingleWindowShellTest, HandedValuesAndTheSessionAccount) {
    // On branch 20, Id_consultacr is stopped unless the account is on the Nafin list, so the clerk
    // is listed to let it reach its target.
    const zeptest::TestSettings settings(QStringLiteral("[UPELDORIX]\nNafinUsers=CAPTURA\n"));
    qv::security::Session::Start(QStringLiteral("CAPTURA"));
    // ADMIN is planted here and in the work area as a wrong answer: a target handed either value
    // instead of the session's CAPTURA fails the check on args.user.
    QSettings("ZEP", "ZEP").setValue("Administracion/UserLogin", "ADMIN");
    UPELDORIX u;
    u.frValues.SucCve = 20;
    u.frValues.UopCve = 3;
    u.frValues.User = QStringLiteral("ADMIN");
    // Set by hand because no start computes it. Branch 20 gives company 2, the value expected in
    // each call below.
    u.Company = UPELDORIX::CompanyOf(20);
    u.Environment = QStringLiteral("Produccion");
    struct Case {
        const char* id;
        const char* object;
        // Tells apart entries that open the same object: WCPCATPROV gets 1 from goods and services
        // and 2 from suppliers.
        int variant;
        const char* accessMode;
    };
    for (const Case& c : {Case{"Mc_almacenes", "TALMACENES", 0, "E"}, Case{"Mc_bienes_servicios", "WCPCATPROV", 1, ""},
                          Case{"Mc_proveedores", "WCPCATPROV", 2, ""}, Case{"Generar_nafin", "WGENERANAFINSA", 2, ""},
                          Case{"Id_consultacr", "WCONSULTACRPUBLICA", 2, ""}}) {
        SCOPED_TRACE(c.id);
        opened.clear();
        Choose(u, QString::fromLatin1(c.id));
        EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.object)});
        EXPECT_EQ(handed.variant, c.variant);
        EXPECT_EQ(handed.accessMode, QString::fromLatin1(c.accessMode));
        EXPECT_EQ(handed.args.user, "CAPTURA");
        EXPECT_EQ(handed.args.branch, 20);
        EXPECT_EQ(handed.args.unit, 3);
        EXPECT_EQ(handed.args.environment, "Produccion");
        EXPECT_EQ(handed.company, 2);
    }
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.LOGSYSTEM WHERE LogUser <> 'CAPTURA'"), "0");
    // a target that changes the work area: kept from an in-out entry, not
    // from one that hands over copies
    for (const char* object : {"WCPCATPROV", "WVUMAESTRO"})
        UPELDORIX::RegisterTarget(QString::fromLatin1(object), [](UPELDORIX&, UPELDORIX::Call& c) { c.args.unit += 4; });
    // Venufacturas isn't among the clerk's starting rights. An entry refused for want of it would
    // also leave the unit at 3, and the next check would pass without the target having run.
    Grant(QStringLiteral("Venufacturas"));
    Choose(u, QStringLiteral("Mp_v_captura_documentos"));
    // The target added 4 to its own copy, so the object's unit is still 3.
    EXPECT_EQ(u.frValues.UopCve, 3);
    Choose(u, QStringLiteral("Mc_bienes_servicios"));
    // This entry takes the changed work area back: 3 + 4 = 7.
    EXPECT_EQ(u.frValues.UopCve, 7);
}

// Removing the recorder puts the entry in the state of one whose object was never registered. The
// right is granted first so that the refusal message can't come before the one under test.
TEST_P(SingleWindowShellTest, UnbuiltTargetAnswersUnavailableAndNamesIt) {
    UPELDORIX::UnregisterTarget(QStringLiteral("TCONTRATOS"));
    Grant(QStringLiteral("Vucontratos"));
    qv::security::Session::Start(QStringLiteral("CAPTURA"));
    UPELDORIX u;
    Choose(u, QStringLiteral("Mc_contratos"));
    // This wording differs from kGate in accent and letter case, so the check also tells a missing
    // target from a list or branch condition.
    EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("Opción no disponible")});
    EXPECT_EQ(frame->Panel(3), "TCONTRATOS");
    EXPECT_TRUE(opened.isEmpty());
}

TEST_P(SingleWindowShellTest, CompanyOfTheBranch) {
    // The values sit on both sides of each edge: 19 gives 1 and 20 gives 2, then 39 gives 2 and 40
    // gives 1. Branch 0 falls to company 1 as well.
    for (const auto& [branch, company] : {std::pair<short, short>{0, 1}, {1, 1}, {19, 1}, {20, 2}, {39, 2}, {40, 1}})
        EXPECT_EQ(UPELDORIX::CompanyOf(branch), company) << branch;
}

TEST_P(SingleWindowShellTest, MenuTreeAndToolBar) {
    // The bars and current names are shared state, so entries from earlier use have to go before
    // counting.
    BQVM_MOD::Reset();
    qv::QVMenuBar& mb = BQVM_MOD::MenuBar();
    BMNUVENTANILLA_MOD::BuildMenu(mb, frame.get(), 0);
    BMNUVENTANILLA_MOD::BuildToolBar(BQVM_MOD::ToolBar(), frame->toolBar());
    EXPECT_EQ(BQVM_MOD::CurrentMenu, "BMNUVENTANILLA");
    EXPECT_EQ(BQVM_MOD::CurrentToolBar, "BMNUVENTANILLA");
    EXPECT_EQ(mb.ItemTotal(), 40);
    // Equal to ItemTotal only because the menu was built with 0 as its last argument; the second
    // build below separates the two counts.
    EXPECT_EQ(mb.ItemCount(), 40);
    EXPECT_EQ(mb.Caption("Qv_utilerias"), "Utilerías");
    // Positions count from 1, so 40 is the last entry.
    EXPECT_EQ(mb.QVMnuId(40), "Id_a_negociables");
    EXPECT_EQ(mb.QVMnuId(37), "Id_cancelacion_cr");
    EXPECT_TRUE(mb.entry(14)->separator);
    EXPECT_TRUE(mb.entry(27)->separator);
    // the tool bar's one button of its own is a separator
    const auto actions = BQVM_MOD::ToolBar().TBar()->actions();
    EXPECT_TRUE(std::ranges::none_of(actions, [](QAction* a) { return a->isVisible() && !a->isSeparator(); }));
    EXPECT_EQ(BQVM_MOD::ToolBar().ItemCount(), 2);
    // every item of the tree has its handler; three handlers have no item
    QStringList items;
    for (int i = 2; i <= 40; ++i)
        if (const auto* e = mb.entry(i); e && !e->popup && !e->separator) items << mb.QVMnuId(i);
    // Handler ids in the order of Handlers(), which is also the order expected of the three
    // without an item.
    QStringList handlers;
    for (const UPELDORIX::Handler& h : UPELDORIX::Handlers()) handlers << QString::fromLatin1(h.id);
    EXPECT_EQ(handlers.size(), 30);
    QStringList withoutItem;
    for (const QString& h : handlers)
        if (!items.contains(h)) withoutItem << h;
    EXPECT_EQ(withoutItem, QStringList({"Id_rel_cegaps", "Id_desm", "Id_xml33"}));
    items.sort();
    items.removeDuplicates();
    // This closes the check in the other direction. Of 30 handlers, 3 have no item, so 27 handler
    // ids occur in the tree; the tree has 27 different ids, so with distinct handler ids none of
    // its items lacks a handler. An id placed on two items counts once.
    EXPECT_EQ(items.size(), 27);
    // built again (the main object activated again): the entries stay once
    BMNUVENTANILLA_MOD::BuildMenu(mb, frame.get(), 3);
    BMNUVENTANILLA_MOD::BuildToolBar(BQVM_MOD::ToolBar(), frame->toolBar());
    // The last argument, now 3, is added to this count, 40 + 3 = 43, while ItemTotal stays at 40
    // because the entries weren't appended again.
    EXPECT_EQ(mb.ItemCount(), 43);
    EXPECT_EQ(mb.ItemTotal(), 40);
    // The list was taken after the first build, so an equal size shows that the second one added
    // no buttons or separators.
    EXPECT_EQ(BQVM_MOD::ToolBar().TBar()->actions().size(), actions.size());
}

TEST_P(SingleWindowShellTest, FactoryAndTheLoggedUsersXml) {
    // The program's names alone (this test program also installs the revenue program's).
    qv::net::QVObjectFactory names;
    // A name asked for and the type it yields can differ. CFD_V33.Emisor.DomicilioFiscal gives an
    // object of type CFD.Emisor.DomicilioFiscal, yet asking for that type name gives nothing.
    // Matching is exact: "sdtusuario" and "CFD " with its trailing blank are refused.
    UPELDORIXFactory::Register(names);
    // Name asked for, and the type of the object it gives.
    const std::pair<const char*, const char*> table[] = {
        {"raridevodizido_BuscaDisponibleCECOPRENAL_WS", "raridevodizido_FolioZavodNacional_WS"},
        {"Web_CFDI_Polizas", "Web_CFDI_Polizas"},
        {"CFD", "CFD"},
        {"CFD_V33.Emisor.DomicilioFiscal", "CFD.Emisor.DomicilioFiscal"},
        {"CFD_V33.Emisor.ExpedidoEn_o", "CFD.Emisor.ExpedidoEn_o"},
        {"CFD_V33.Emisor.RegimenFiscal", "CFD.Emisor.RegimenFiscal"},
        {"CFD.Emisor", "CFD.Emisor"},
        {"CFD_V33.Receptor.Domicilio", "CFD.Receptor.Domicilio"},
        {"CFD.Receptor", "CFD.Receptor"},
        {"CFD.Impuestos", "CFD.Impuestos"},
        {"sdtUsuario", "sdtUsuario"},
        {"Sitios.SitioItem", "Sitios.SitioItem"},
        {"sdtUsuario.Opcion", "sdtUsuario.Opcion"},
        {"WS_LOGIN_WSLoginLdap", "WS_LOGIN_WSLoginLdap"},
        {"STDlogin", "STDlogin"},
    };
    // the table's names give their objects; the revenue program's names and
    // the other spellings give nothing
    zeptest::ExpectFactoryTable([&](const QString& n) { return names.Create(n); }, table,
                                {"sdtusuario", "Usuario", "Usuario.Opcion", "CFD.Concepto", "CFD.Traslado",
                                 "CFD.Emisor.DomicilioFiscal", "CFD.Receptor.Domicilio", "CFDI_Ingreso.Emisor.RegimenFiscal",
                                 "cfdReporteSAT_cfdReporteSATItem", "raridevodizido_FolioZavodNacional_WS", "CFD "},
                                [](const QString& n) { return UPELDORIXFactory::Create(n); });

    // The logged user's options are "sdtUsuario.Opcion" items: written under
    // that name and read back through this program's names alone.
    {
        sdtUsuarioVentanilla withOptions;
        withOptions.AddOption(QStringLiteral("Vuselcr"));
        withOptions.AddOption(QStringLiteral("Vcatprov"));
        // The collection's item type supplies the element name that the items are written under
        // and looked up by when read.
        EXPECT_EQ(withOptions.Opciones->ContainedFullType, "sdtUsuario.Opcion");
        const QString xml = withOptions.toxml();
        EXPECT_TRUE(xml.contains(QStringLiteral("<sdtUsuario.Opcion xmlns=\"Cuentas por pagar\"><OpcID>Vuselcr</OpcID>"
                                                "</sdtUsuario.Opcion>")))
            << xml.toStdString();
        sdtUsuarioVentanilla read;
        // The local factory makes the items, so the reading can't succeed through names another
        // program installed. It is passed by address and must outlive the reading; names is
        // declared outside this block.
        read.Opciones->SetFactory(&names);
        // fromxml gives a positive result on success and a negative one on failure. The test stops
        // here on failure, as the items read below wouldn't exist.
        ASSERT_GT(read.fromxml(xml), 0) << qv::net::SOAPParm_mod::LastErrText().toStdString();
        EXPECT_EQ(read.OptionIds(), QStringList({"Vuselcr", "Vcatprov"}));
        ASSERT_EQ(read.Opciones->Count(), 2);
        // Items count from 1: the first is Vuselcr, the option added first.
        EXPECT_EQ(read.Opciones->Item(1)->TypeName(), "sdtUsuario.Opcion");
        // The name passed in doesn't rename the element; the item keeps its full type name.
        EXPECT_EQ(read.Opciones->Item(1)->toxml(QStringLiteral("Otro")),
                  "<sdtUsuario.Opcion xmlns=\"Cuentas por pagar\"><OpcID>Vuselcr</OpcID></sdtUsuario.Opcion>");
    }

    auto user = std::dynamic_pointer_cast<Usuario>(UPELDORIXFactory::Create(QStringLiteral("sdtUsuario")));
    ASSERT_TRUE(user);
    // The two trailing blanks must be gone from the written element, which is expected as CAPTURA.
    user->UsuCta = QStringLiteral("CAPTURA  ");
    user->UsuPwd = QStringLiteral("secreto");
    user->UsuAlm = 7;
    // the password's element is always empty
    const QString own = user->toxml(QString(), QStringLiteral("Cuentas por pagar"));
    // The password's element stays in its place but empty, so the order of elements doesn't depend
    // on whether a password is set.
    EXPECT_TRUE(own.startsWith("<sdtUsuario><UsuCta>CAPTURA</UsuCta><UsuNom></UsuNom><UsuPwd></UsuPwd>")) << own.toStdString();
    EXPECT_TRUE(own.contains("<UsuAlm>7</UsuAlm>")) << own.toStdString();
    EXPECT_FALSE(own.contains("secreto") || own.contains("UsuPwdIni")) << own.toStdString();
    // The namespace argument decides the root's form. Left out, the object's own is declared as
    // the default; given and equal to it, as in the text above, nothing is declared; a different
    // one puts a prefix on the root and keeps the own namespace as the default for the children.
    EXPECT_TRUE(user->toxml().startsWith("<sdtUsuario xmlns=\"Cuentas por pagar\">"));
    EXPECT_TRUE(user->toxml(QString(), QStringLiteral("urn:otro"))
                    .startsWith("<ns:sdtUsuario xmlns:ns=\"urn:otro\" xmlns=\"Cuentas por pagar\">"));
    // read back, under its namespace; an element of another letter case ends the reading
    sdtUsuario back;
    // The prefix x is arbitrary: elements are found by namespace and local name, so the prefixed
    // form reads like the plain one.
    EXPECT_GT(back.fromxml("<x:sdtUsuario xmlns:x=\"Cuentas por pagar\"><x:UsuCta>PEPE</x:UsuCta>"
                           "<x:UsuSuc>5</x:UsuSuc></x:sdtUsuario>"),
              0);
    EXPECT_EQ(back.UsuCta, "PEPE");
    EXPECT_EQ(back.UsuSuc, 5);
    EXPECT_LT(back.fromxml("<sdtUsuario><UsuCta>ANA</UsuCta><usucta>X</usucta></sdtUsuario>"), 0);
    // What was read before the failing element stays in the object, so a caller can't take a
    // negative result to mean unchanged fields.
    EXPECT_EQ(back.UsuCta, "ANA");
    // a clone shares the option list
    auto clone = std::dynamic_pointer_cast<Usuario>(user->Clone());
    ASSERT_TRUE(clone);
    // A clone of a clone still reports the derived type's name, though it is held through a
    // Usuario pointer.
    EXPECT_EQ(clone->Clone()->TypeName(), "sdtUsuario");
    clone->AddOption(QStringLiteral("Vuselcr"));
    // The option was added through the clone and is seen in the source, so changing one user's
    // options changes the other's.
    EXPECT_EQ(user->OptionIds(), QStringList{"Vuselcr"});
}

// The launcher session: the flag "S" (trailing blanks ignored) takes the
// start values; the flag reads "N" afterwards, refused or not.
TEST_P(SingleWindowShellTest, LauncherStartShowsTheWorkArea) {
    PublishOwnVersion();
    // Texts chosen for their length: the branch name of 37 characters is shown whole, the unit
    // name of 50 is cut to 30 on its label, and the warehouse name of 40 is kept to its first 35.
    const QString longBranch = QStringLiteral("OFICINAS CENTRALES DE LA ORGANIZACION");
    const QString longUnit = QStringLiteral("UNIDAD CENTRAL DE ADQUISICIONES Y PAGOS A PROVEEDO");
    // Leaves branches 1 and 20 as the only ones in the table, so that branch 7 below has no name
    // to find.
    Exec(QStringLiteral("DELETE FROM ZEP.BCSUCURSALES"));
    Exec(QStringLiteral("INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (1, '%1')").arg(longBranch));
    Exec(QStringLiteral("INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (20, 'SUCURSAL VEINTE')"));
    Exec(QStringLiteral("UPDATE ZEP.BCUOPERATIVAS SET UopRazon = '%1' WHERE SucCve = 1 AND UopCve = 1").arg(longUnit));
    Exec(QStringLiteral("INSERT INTO ZEP.BCALMACENES (SucCve, UopCve, AlmCve, AlmDes) VALUES (1, 1, 3, "
                        "'ALMACEN CENTRAL DE LA CIUDAD DE MEXICO N')"));
    struct Case {
        QString flag, user, password;
        short branch, unit, warehouse;
        // The answer left in the object: "S" for a start that went through, "N" for one refused,
        // as with the wrong password of the last row.
        QString answer;
        QString branchLabel, unitLabel, warehouseName;
        short company;
    };
    const Case cases[] = {
        {"S  ", "captura", "Captura1", 1, 1, 3, "S", longBranch, longUnit.left(30),
         "ALMACEN CENTRAL DE LA CIUDAD DE MEX", 1},
        // a unit missing from its table leaves only its label blank
        {"S", "admin", "Admin1", 20, 9, 0, "S", "SUCURSAL VEINTE", "", "", 2},
        // a branch missing from its table leaves both blank
        {"S", "admin", "Admin1", 7, 1, 0, "S", "", "", "", 1},
        {"S", "captura", "Mala", 1, 1, 0, "N", "", "", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.toStdString() + "/" + c.password.toStdString() + " " + std::to_string(c.branch));
        messages.clear();
        // The session, display state and menu state outlive the object of the previous row, so
        // they are cleared before the next start.
        qv::security::Session::End();
        QV_DISP_MOD::ResetForTests();
        BQVM_MOD::Reset();
        // Written again for each row, because the previous start has already turned it to "N".
        QSettings("ZEP", "ZEP").setValue(kFlag, c.flag);
        QString caption, branchLabel, unitLabel, service;
        bool menuBuilt = false, borderless = false, white = false;
        // The step runs inside QVObjDsp once the main object is open. It copies what is to be
        // checked into locals, since the window is closed by the time the call returns, and ends
        // with Unload to let the start finish.
        std::vector<Script::Step> steps = {{IsOpen("UPELDORIX"), [&, this] {
                                                auto* s = Open("UPELDORIX");
                                                caption = s->windowTitle();
                                                // without border or caption bar, on white
                                                borderless = s->subWindow()->contentsRect() == s->subWindow()->rect();
                                                // A pixel in the middle of the picture stands for
                                                // the background colour.
                                                white = s->grab().toImage().pixelColor(s->width() / 2, s->height() / 2) == Qt::white;
                                                branchLabel = s->findChild<QLabel*>("Txtsuc")->text();
                                                unitLabel = s->findChild<QLabel*>("Txtuop")->text();
                                                service = s->findChild<QLabel*>("Servi")->text();
                                                menuBuilt = BQVM_MOD::CurrentMenu == "BMNUVENTANILLA";
                                                s->Unload();
                                            }}};
        Script script(steps);
        UPELDORIX u;
        qv::StartValues v{c.branch, c.unit, c.warehouse, c.user, c.password, GoodServer(), GoodService()};
        u.QVObjDsp(v);
        EXPECT_EQ(u.Answer, c.answer);
        EXPECT_EQ(QSettings("ZEP", "ZEP").value(kFlag).toString(), "N");
        // The start clears the password in the caller's own values, after a refused login as well
        // as an accepted one.
        EXPECT_TRUE(v.Password.isEmpty());
        EXPECT_EQ(u.Company, c.company);
        // A launcher start names no environment, and its service label shows "-"; the login path
        // tested further down fills both.
        EXPECT_TRUE(u.Environment.isEmpty());
        if (c.answer == "S") {
            EXPECT_TRUE(script.Done());
            EXPECT_EQ(caption, "Módulo de Ventanilla Única 1.8.5");
            EXPECT_TRUE(borderless);
            EXPECT_TRUE(white);
            EXPECT_EQ(branchLabel, c.branchLabel);
            EXPECT_EQ(unitLabel, c.unitLabel);
            EXPECT_EQ(u.WarehouseName, c.warehouseName);
            EXPECT_EQ(service, "-");
            EXPECT_TRUE(menuBuilt);
            // The account comes back in upper case in the caller's values, though it was given in
            // lower case.
            EXPECT_EQ(v.User, c.user.toUpper());
            EXPECT_EQ(v.SucCve, c.branch);
        } else {
            // The main object never opened, so the script's single step is still waiting.
            EXPECT_FALSE(script.Done());
            EXPECT_FALSE(qv::security::Session::LoggedIn());
        }
    }
}

// Esc on the main object closes it, as its exit button does; Shift alone
// does nothing.
TEST_P(SingleWindowShellTest, EscapeClosesTheMainObject) {
    PublishOwnVersion();
    QSettings("ZEP", "ZEP").setValue(kFlag, QStringLiteral("S"));
    // Begins as false, so it can become true only if the step ran and found the object still
    // loaded after Shift.
    bool openAfterShift = false;
    std::vector<Script::Step> steps = {{IsOpen("UPELDORIX"), [&, this] {
                                            auto* s = Open("UPELDORIX");
                                            QTest::keyClick(s, Qt::Key_Shift);
                                            openAfterShift = s->isLoaded();
                                            // The step has no Unload of its own: the key press is
                                            // what closes the object and lets QVObjDsp return.
                                            QTest::keyClick(s, Qt::Key_Escape);
                                        }}};
    Script script(steps);
    UPELDORIX u;
    qv::StartValues v{1, 1, 0, "captura", "Captura1", GoodServer(), GoodService()};
    u.QVObjDsp(v);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(openAfterShift);
    EXPECT_FALSE(u.isLoaded());
    // Closing with Esc doesn't alter the answer given by the successful start.
    EXPECT_EQ(u.Answer, "S");
}

// Any other flag value starts the login screen. A login given up leaves the
// flag as it was and ends the program; a passed one takes the user's work
// area, names the environment of the site's service and writes "N".
TEST_P(SingleWindowShellTest, OtherFlagValuesStartTheLoginScreen) {
    PublishOwnVersion();
    // These are near misses of "S": a leading blank counts although trailing ones don't, lower
    // case isn't accepted, and an empty value is treated like any other.
    for (const char* flag : {" S", "s", "N", ""}) {
        SCOPED_TRACE(flag);
        QV_DISP_MOD::ResetForTests();
        QSettings("ZEP", "ZEP").setValue(kFlag, QString::fromLatin1(flag));
        std::vector<Script::Step> steps = {{IsOpen("WLOGIN"), [this] { Click("WLOGIN", "Btn_cancel"); }}};
        Script script(steps);
        UPELDORIX u;
        // These values would pass a launcher start, so reaching the login window shows that the
        // flag alone chose the path.
        qv::StartValues v{1, 1, 0, "captura", "Captura1", GoodServer(), GoodService()};
        u.QVObjDsp(v);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(u.Answer, "N");
        EXPECT_EQ(QSettings("ZEP", "ZEP").value(kFlag).toString(), QString::fromLatin1(flag));
    }

    struct Env {
        QString settings;   // the services of the program's INI file
        QString label, environment;
    };
    const QString svc = GoodService();
    // The service name in another letter case. Lower case is used when the name is already all
    // upper, so that the two differ wherever the name has letters.
    const QString otherCase = svc.toUpper() == svc ? svc.toLower() : svc.toUpper();
    // The rows also fix the order of the comparison. A service listed as both test and production
    // counts as test, and one listed as both production and QA as production. The last row matches
    // only if letter case is ignored, so the label falls back to the plain service name and the
    // environment stays blank.
    const Env envs[] = {
        {"ServiceTest=" + svc + "\nServiceProduction=" + svc, "SERVIDOR DE PRUEBAS", "Desarrollo"},
        {"ServiceProduction=" + svc + "\nServiceQA=" + svc, "SERVIDOR DE PRODUCCION", "Produccion"},
        {"ServiceQA=" + svc, "SERVIDOR QA", "Ambiente QA"},
        {"ServiceTest=" + otherCase, svc, ""},
    };
    for (const Env& e : envs) {
        SCOPED_TRACE(e.label.toStdString());
        QV_DISP_MOD::ResetForTests();
        // The previous row leaves its user logged in; ending that session makes this row go
        // through the login again.
        qv::security::Session::End();
        const zeptest::TestSettings settings("[UPELDORIX]\n" + e.settings + "\n");
        QSettings("ZEP", "ZEP").setValue(kFlag, QStringLiteral("s"));
        QString label;
        // Steps are in the order of the windows: login, choice of work area accepted as offered,
        // then the main object, which is read and closed.
        std::vector<Script::Step> steps = {
            {IsOpen("WLOGIN"),
             [this] {
                 Type("WLOGIN", "edtQVVUsuario", "captura");
                 Type("WLOGIN", "edtQVVPassword", "Captura1");
                 Click("WLOGIN", "Btn_enter");
             }},
            {IsOpen("WSELAREATRABAJO"), [this] { Click("WSELAREATRABAJO", "Btn_enter"); }},
            {IsOpen("UPELDORIX"),
             [&, this] {
                 auto* s = Open("UPELDORIX");
                 label = s->findChild<QLabel*>("Servi")->text();
                 s->Unload();
             }},
        };
        Script script(steps);
        UPELDORIX u;
        // Values that must not survive: the login and the chosen work area replace the user admin
        // with CAPTURA, and branch and unit 7 with 1.
        qv::StartValues v{7, 7, 7, "admin", "Admin1", GoodServer(), GoodService()};
        u.QVObjDsp(v);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(u.Answer, "S");
        EXPECT_EQ(label, e.label);
        EXPECT_EQ(u.Environment, e.environment);
        EXPECT_EQ(v.User, "CAPTURA");
        EXPECT_EQ(v.SucCve, 1);
        EXPECT_EQ(v.UopCve, 1);
        EXPECT_EQ(QSettings("ZEP", "ZEP").value(kFlag).toString(), "N");
    }
}

// Runs each test of the suite once per engine, with EngineName making the suffix that tells the
// runs apart.
INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowShellTest, zeptest::BothEngines(), EngineName);

} // namespace
} // namespace sectest
