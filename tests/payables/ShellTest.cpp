// The payables program's main object as the clerk meets it: the start
// (launcher session or login), the work-area names and the start-up jobs, and
// each menu entry's right, list, work-area condition and message.

#include "SecFixture.h"
#include "tests/support/QtPrint.h"
#include "tests/support/FactoryCases.h"
#include "tests/support/TestSettings.h"

#include "common/catalogs/TPERSONAS.h"
#include "payables/shell/BMNUCUENTASXPAGAR_MOD.h"
#include "payables/shell/UMOSKARIN.h"
#include "payables/shell/UMOSKARINFactory.h"
#include "runtime/net/DataType.h"
#include "runtime/net/ObjectFactory.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "security/PayablesSession.h"
#include "security/SecurityProgram.h"
#include "security/Usuario.h"

#include <QAction>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QToolBar>

#include <algorithm>
#include <utility>
#include <QSettings>

namespace sectest {
namespace {

// These texts are compared letter for letter with what the clerk is shown, accents included, so a
// correction of the wording in the program has to be made here too.
const QString kRefused = QStringLiteral("No esta Autorizado para Utilizar esta Opcion");
const QString kModule = QStringLiteral("No esta autorizado para accesar a este módulo");
// Differs from kModule only in the accent of "está". The delivery notes entry shows this spelling
// and the other entries show kModule's, so the two constants cannot be merged while the comparison
// is exact.
const QString kModuleNotes = QStringLiteral("No está autorizado para accesar a este módulo");
const QString kOption = QStringLiteral("No esta autorizado para accesar a esta opción del modulo...");
const QString kDaz = QStringLiteral("El programa DAZ, no esta autorizado para realizar pagos vía sistema...");
// Key of the launcher's flag in the per-user settings. The two start tests write it before
// QVObjDsp and read it back afterwards.
const QString kFlag = QStringLiteral("Administracion/VizoVovErorav");

// The payables options, and the ones the clerk is granted.
const char* const kOptions[][2] = {
    {"Dataempre", "DATOS DE LA EMPRESA"},       {"Catperiodos", "CATALOGO DE PERIODOS"},
    {"Datasucur", "SUCURSALES Y UNIDADES"},     {"Dataconceptos", "CONCEPTOS PARA AJUSTES"},
    {"Datafirmas", "PERSONAL FIRMANTE"},        {"Modnotent", "NOTAS DE ENTRADA"},
    {"Gencotrare", "ELABORACION DE CONTRA RECIBOS"}, {"Captudoctos", "CAPTURA DE DOCUMENTOS"},
    {"Capturaajuste", "CAPTURA DE AJUSTES"},    {"Seleccpago", "SELECCION PARA PAGO"},
    {"Enviopago", "ENVIO A PAGO"},              {"Consuenvio", "CONSULTA DE ENVIOS"},
    {"Cancelacr", "CANCELACION DE CONTRA RECIBOS"}, {"Prgennafinsa", "NACIONAL FINANCIERA"},
};
// Granted to the clerk before each test. A case that needs another option lists it under grant,
// and one that wants a refusal for one of these lists it under revoke.
const char* const kClerkOptions[] = {"Dataempre", "Catperiodos", "Datasucur", "Datafirmas", "Modnotent"};

// Puts recorders in place of the screens behind the menu, so a test can tell which objects a
// choice reached, in what order and with what values, without opening them.
class PayablesShellTest : public SecTest {
protected:
    void SetUp() override {
        SecTest::SetUp();
        // A skip or a fatal failure in the base SetUp does not end this one by itself; without the
        // return the statements below would run on a test that was never set up.
        if (IsSkipped() || HasFatalFailure()) return;
        qv::security::SetProgram(qv::security::ParamsFor(QStringLiteral("UMOSKARIN")));
        qv::security::PayablesSession::SetCurrent({});
        UMOSKARINFactory::Install();
        // The option rows go in before the grants that refer to them.
        for (const auto& o : kOptions)
            Exec(QStringLiteral("INSERT INTO ZEP.OPCIONES (OpcID, OpcDesc) VALUES ('%1', '%2')")
                     .arg(QLatin1String(o[0]), QLatin1String(o[1])));
        for (const char* o : kClerkOptions) Grant(QLatin1String(o));
        // Every object behind the menu answers by recording its call.
        for (const UMOSKARIN::Handler& h : UMOSKARIN::Handlers())
            for (const char* object : {h.object, h.otherObject, h.before})
                if (*object) {
                    // An empty name means that the entry has no such object and is passed over.
                    // The name is kept as a QString because the recorder and TearDown both need it
                    // later. Nothing filters repeats, so an object shared by two entries would be
                    // listed, and unregistered, twice.
                    const QString name = QString::fromLatin1(object);
                    objects << name;
                    // The recorder appends to opened but overwrites handed: when an entry calls
                    // two objects, opened holds both in call order and handed holds only the last
                    // call.
                    UMOSKARIN::RegisterTarget(name, [this, name](UMOSKARIN&, UMOSKARIN::Call& c) {
                        opened << name;
                        handed = c;
                    });
                }
    }
    void TearDown() override {
        // The recorders hold a pointer to this test object, so they have to be gone before it is
        // destroyed; one left behind would write into freed memory at the next menu choice.
        for (const QString& o : objects) UMOSKARIN::UnregisterTarget(o);
        qv::security::PayablesSession::Reset();
        // The program parameters outlive the test, so UTERVAL's are put back for whatever runs
        // next in the same process.
        qv::security::SetProgram(qv::security::ParamsFor(QStringLiteral("UTERVAL")));
        SecTest::TearDown();
    }
    // Adds the row without looking for an existing one, and always for the account CAPTURA, the
    // one the tests start the session with.
    void Grant(const QString& option) {
        Exec(QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', '%1')").arg(option));
    }
    // Deletes every matching row, whoever added it. Revoking an option of kClerkOptions therefore
    // takes away the standing grant, and only a new Grant brings it back.
    void Revoke(const QString& option) {
        Exec(QStringLiteral("DELETE FROM ZEP.USUARIO1 WHERE UsuCta = 'CAPTURA' AND OpcID = '%1'").arg(option));
    }
    // Goes through QVDspMnu with the shared menu bar, so the right, the list and the work-area
    // condition are all tested on the way to the target.
    void Choose(UMOSKARIN& u, const QString& id) { u.QVDspMnu(BQVM_MOD::MenuBar(), id); }

    QStringList objects;
    QStringList opened;
    // Copy of the call as the last target received it. It keeps its old content when a choice
    // opens nothing, so it means something only after a check that a target was reached.
    UMOSKARIN::Call handed;
};

TEST_P(PayablesShellTest, EachEntryAnswersByItsRightListAndWorkArea) {
    // One choice of one entry: the rights added to or taken from the clerk's standing ones, the
    // two configured user lists, the work area, and then what is expected. An option in grant must
    // not be one of kClerkOptions, because the clean-up revokes it and later cases would miss it;
    // one in revoke must be, because the clean-up grants it.
    struct Case {
        const char* id;
        QStringList grant, revoke;
        QStringList privileged, branchCatalog;
        short branch, unit;
        QStringList shown;
        QStringList opened;
        // Rows expected in LOGSYSTEM. For the entries that ask a right, holding it is what gets
        // logged, not the opening: Mp_captura_documentos with Captudoctos granted is refused by
        // its list and still leaves 1 row, while Mp_captura_ajustes without its right shows both
        // messages and leaves 0.
        int logged;
    };
    // Two expected messages mean that the second condition is tested even after the right was
    // refused. One message with logged at 1 means that the right was held and the list or the work
    // area refused.
    const Case cases[] = {
        {"Id_control", {}, {}, {}, {}, 1, 1, {}, {"TDATOS"}, 1},
        {"Id_conceptos_ajustes", {}, {}, {}, {}, 1, 1, {kRefused}, {}, 0},
        {"Id_conceptos_ajustes", {"Dataconceptos"}, {}, {}, {}, 1, 1, {}, {"TCPCONCEPTOS"}, 1},
        // delivery notes: the right, then the privileged list
        {"Mp_captura_modificacion_notas_entrada", {}, {}, {}, {}, 1, 1, {kModuleNotes}, {}, 1},
        {"Mp_captura_modificacion_notas_entrada", {}, {}, {"CAPTURA"}, {}, 1, 1, {}, {"TCARGA"}, 1},
        {"Mp_captura_modificacion_notas_entrada", {}, {"Modnotent"}, {"CAPTURA"}, {}, 1, 1,
         {kRefused, kModuleNotes}, {}, 0},
        // the branch catalog's list compares the letter case as written
        {"Id_sucursales", {}, {}, {}, {"captura"}, 1, 1, {kModule}, {}, 1},
        {"Id_sucursales", {}, {}, {}, {"CAPTURA"}, 1, 1, {}, {"TEMPRE"}, 1},
        {"Id_sucursales", {}, {"Datasucur"}, {}, {"CAPTURA"}, 1, 1, {kRefused}, {}, 0},
        // providers: the catalog for the privileged, the report for the others
        {"Id_proveedores", {}, {}, {"CAPTURA"}, {}, 1, 1, {}, {"TTBLPROV"}, 1},
        {"Id_proveedores", {}, {}, {"captura"}, {}, 1, 1, {}, {"WCPREPPROV"}, 1},
        {"Id_proveedores", {}, {"Catperiodos"}, {"CAPTURA"}, {}, 1, 1, {kRefused}, {}, 0},
        {"Mp_captura_documentos", {"Captudoctos"}, {}, {}, {}, 1, 1, {kModule}, {}, 1},
        {"Mp_captura_ajustes", {}, {}, {}, {}, 1, 1, {kRefused, kModule}, {}, 0},
        {"Mp_captura_ajustes", {"Capturaajuste"}, {}, {}, {}, 5, 1, {}, {"TAJUSTE"}, 1},
        {"Mp_elaboracion_contra_recibos", {"Gencotrare"}, {}, {}, {}, 1, 1, {}, {"PCPPENAYDEV_MOD", "WSELEC03"}, 1},
        // payments from the DAZ work area
        {"Mp_envio_actualizacion_documentos_seleccionados", {"Enviopago"}, {}, {}, {}, 1, 2, {kDaz}, {}, 1},
        {"Mp_envio_actualizacion_documentos_seleccionados", {"Enviopago"}, {}, {}, {}, 1, 1, {}, {"WCPENVIOCHE"}, 1},
        // Nacional Financiera: the central office only, the fiscal budget everywhere
        {"Mu_nafin", {"Prgennafinsa"}, {}, {}, {}, 2, 1, {kOption}, {}, 1},
        {"Mu_nafin", {"Prgennafinsa"}, {}, {}, {}, 1, 1, {}, {"WCPNAFINSA"}, 1},
        {"Id_zavod_desc_banco", {"Prgennafinsa"}, {}, {}, {}, 5, 1, {kOption}, {}, 1},
        {"Mu_consulta_documentos_pago", {"Prgennafinsa"}, {}, {}, {}, 5, 1, {kOption}, {}, 1},
        {"Mu_presupuesto_fiscal", {}, {}, {}, {}, 1, 1, {kRefused, kOption}, {}, 0},
        {"Mu_presupuesto_fiscal", {"Prgennafinsa"}, {}, {}, {}, 5, 1, {}, {"TCPFISCALES"}, 1},
        // reports: open to everybody, unlogged; the cancellation asks its own right
        {"Rm_02_03_valida_rne", {}, {}, {}, {}, 1, 1, {}, {"WCPVALIDARNE"}, 0},
        {"Rm_07_formato1130", {}, {}, {}, {}, 7, 1, {}, {"WCPFORM1130"}, 0},
        {"Mu_cancelacion_crs", {}, {}, {}, {}, 1, 1, {kRefused}, {}, 0},
        {"Mu_cancelacion_crs", {"Cancelacr"}, {}, {}, {}, 1, 1, {}, {"WCPCANCELACR"}, 1},
        // an id no handler knows does nothing
        {"Qv_file", {}, {}, {}, {}, 1, 1, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.grant.join(u',').toStdString() + " -" +
                     c.revoke.join(u',').toStdString() + " P:" + c.privileged.join(u',').toStdString() +
                     " B:" + c.branchCatalog.join(u',').toStdString() + " " + std::to_string(c.branch) + "/" +
                     std::to_string(c.unit));
        // Each pass changes the shared rights and undoes the change at its end, so the cases do
        // not depend on their order.
        for (const QString& g : c.grant) Grant(g);
        for (const QString& r : c.revoke) Revoke(r);
        // Lives for one pass of the loop, so each case has its own lists. An empty list is written
        // as a key with nothing after the equals sign, which lets nobody through.
        const zeptest::TestSettings settings(QStringLiteral("[UMOSKARIN]\nPrivilegedUsers=%1\nBranchCatalogUsers=%2\n")
                                                 .arg(c.privileged.join(u','), c.branchCatalog.join(u',')));
        // Started again in each pass, after the rights and the settings are in place, so that
        // nothing read at the start of a session comes from the case before.
        qv::security::Session::Start(QStringLiteral("CAPTURA"));
        messages.clear();
        opened.clear();
        // Emptied after the session starts and just before the choice, so the count below holds
        // only what the choice itself logged.
        Exec(QStringLiteral("DELETE FROM ZEP.LOGSYSTEM"));
        UMOSKARIN u;
        u.frValues.SucCve = c.branch;
        u.frValues.UopCve = c.unit;
        Choose(u, QString::fromLatin1(c.id));
        EXPECT_EQ(QStringList(messages.begin(), messages.end()), c.shown);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(LogRows(), c.logged);
        if (c.logged) EXPECT_EQ(Peek("SELECT LogUser FROM ZEP.LOGSYSTEM"), "CAPTURA");
        // Without this condition a refused case would compare its work area with the call left
        // over from an earlier case.
        if (!c.opened.isEmpty()) {
            EXPECT_EQ(handed.args.branch, c.branch);
            EXPECT_EQ(handed.args.unit, c.unit);
        }
        // The checks above are EXPECTs, which do not leave the loop, so this clean-up is reached
        // even when a case fails.
        for (const QString& g : c.grant) Revoke(g);
        for (const QString& r : c.revoke) Grant(r);
    }
}

TEST_P(PayablesShellTest, HandedValuesAndTheSessionAccount) {
    // CAPTURA is on the privileged list so that Id_proveedores opens the catalog TTBLPROV and not
    // the report.
    const zeptest::TestSettings settings(QStringLiteral("[UMOSKARIN]\nPrivilegedUsers=CAPTURA\n"));
    qv::security::Session::Start(QStringLiteral("CAPTURA"));
    // An edited per-user setting naming another account changes nothing.
    QSettings("ZEP", "ZEP").setValue("Administracion/UserLogin", "ADMIN");
    UMOSKARIN u;
    u.frValues.SucCve = 5;
    u.frValues.UopCve = 1;
    // The shell starts with another account in its values. The choice has to replace it with the
    // session's, both in what the target receives and in the shell's own values, as the two checks
    // on the user show.
    u.frValues.User = QStringLiteral("ADMIN");
    Choose(u, QStringLiteral("Id_proveedores"));
    EXPECT_EQ(opened, QStringList{"TTBLPROV"});
    EXPECT_EQ(handed.args.user, "CAPTURA");
    EXPECT_EQ(u.frValues.User, "CAPTURA");
    // the reports get their variant
    for (const auto& [id, variant] : {std::pair{"Rm_01_valida_contra_recibos", 1}, {"Rm_02_01_valida_rne", 21},
                                      {"Rm_02_04_valida_rne", 24}, {"Rm_03_cancelacion_crs", 98},
                                      {"Rm_05_estado_cuenta_general", 99}}) {
        Choose(u, QString::fromLatin1(id));
        // The five variants all differ, so a choice that failed to reach its target would leave
        // the previous number in handed and fail here.
        EXPECT_EQ(handed.variant, variant) << id;
    }
    // a target that changes the work area changes the shell's
    UMOSKARIN::RegisterTarget(QStringLiteral("TDATOS"), [](UMOSKARIN&, UMOSKARIN::Call& c) { c.args.unit = 9; });
    Choose(u, QStringLiteral("Id_control"));
    EXPECT_EQ(u.frValues.UopCve, 9);
}

TEST_P(PayablesShellTest, UnbuiltTargetAnswersUnavailableAndNamesIt) {
    // Removes the recorder set up for this object, leaving the entry with its right intact but
    // nothing to open. TearDown unregisters the same name once more.
    UMOSKARIN::UnregisterTarget(QStringLiteral("TDATOS"));
    qv::security::Session::Start(QStringLiteral("CAPTURA"));
    UMOSKARIN u;
    Choose(u, QStringLiteral("Id_control"));
    EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("Opción no disponible")});
    // The message alone does not say which object was asked for; the frame's panel 3 carries its
    // name.
    EXPECT_EQ(frame->Panel(3), "TDATOS");
    EXPECT_TRUE(opened.isEmpty());
}

TEST_P(PayablesShellTest, MenuTreeAndEmptyToolBar) {
    // The menu bar is shared by the whole process, so it is emptied first; entries left by an
    // earlier test would upset the counts and positions below.
    BQVM_MOD::Reset();
    qv::QVMenuBar& mb = BQVM_MOD::MenuBar();
    qv::security::Session::Start(QStringLiteral("CAPTURA"));
    UMOSKARIN u;
    // built as the main object's activation builds it
    BMNUCUENTASXPAGAR_MOD::BuildMenu(mb, frame.get(), 0);
    BMNUCUENTASXPAGAR_MOD::BuildToolBar(BQVM_MOD::ToolBar(), frame->toolBar());
    EXPECT_EQ(BQVM_MOD::CurrentMenu, "BMNUCUENTASXPAGAR");
    EXPECT_EQ(BQVM_MOD::CurrentToolBar, "BMNUCUENTASXPAGAR");
    EXPECT_EQ(mb.ItemTotal(), 39);
    EXPECT_EQ(mb.ItemCount(), 39);
    // The trailing blanks are part of the caption: 12 here and 14 for the next one, so a trimmed
    // caption fails.
    EXPECT_EQ(mb.Caption("Qv_file"), "&Catálogos" + QString(12, u' '));
    EXPECT_EQ(mb.Caption("Qv_actions"), "&Utilerias" + QString(14, u' '));
    EXPECT_EQ(mb.QVMnuId(39), "Mu_consulta_documentos_pago");
    EXPECT_TRUE(mb.entry(7)->separator);
    EXPECT_TRUE(mb.entry(13)->separator);
    // Separators and hidden actions may be there; what must not be is a visible button.
    EXPECT_TRUE(BQVM_MOD::ToolBar().TBar()->actions().isEmpty() ||
                std::ranges::none_of(BQVM_MOD::ToolBar().TBar()->actions(), [](QAction* a) { return a->isVisible() && !a->isSeparator(); }));
    // every item of the tree has its handler, and every handler its item
    QStringList items;
    // Positions count from 1, and the walk starts at the second. Popups and separators open
    // nothing and so have no handler.
    for (int i = 2; i <= 39; ++i)
        if (const auto* e = mb.entry(i); e && !e->popup && !e->separator) items << mb.QVMnuId(i);
    QStringList handlers;
    for (const UMOSKARIN::Handler& h : UMOSKARIN::Handlers()) handlers << QString::fromLatin1(h.id);
    // Both lists are sorted because only their content has to agree, not the order of the tree and
    // the handler table. A missing, extra or repeated id on either side makes them differ.
    items.sort();
    handlers.sort();
    EXPECT_EQ(items, handlers);
    EXPECT_EQ(handlers.size(), 29);
    // a screen asking for room for its own entries, once the tree is built
    BMNUCUENTASXPAGAR_MOD::BuildMenu(mb, frame.get(), 3);
    // The second build must not add the tree again. The 3 places asked for count in ItemCount, 39
    // + 3 = 42, while ItemTotal stays at the 39 entries really there.
    EXPECT_EQ(mb.ItemCount(), 42);
    EXPECT_EQ(mb.ItemTotal(), 39);
}

TEST_P(PayablesShellTest, FactoryMakesTheLoggedUserUnderItsPayablesNames) {
    // The program's names alone: name asked for, and the type of the object it gives.
    qv::net::QVObjectFactory names;
    // Registered into an empty factory of its own, so that a name known to some other program's
    // factory cannot answer for a missing one.
    UMOSKARINFactory::Register(names);
    const std::pair<const char*, const char*> table[] = {
        {"Web_CFDI_Polizas", "Web_CFDI_Polizas"},
        {"raridevodizido_FolioZavodNacional_WS", "raridevodizido_FolioZavodNacional_WS"},
        {"raridevodizido_ZavodNacional_BCBC", "raridevodizido_ZavodNacional_BCBC"},
        {"ZavodNac1", "ZavodNac1"},
        {"ZavodNacional", "ZavodNacional"},
        {"Messages.Message", "Messages.Message"},
        {"sdtUsuario", "sdtUsuario"},
        {"Pelvanox_PenaContra", "Pelvanox_PenaContra"},
        {"raridevodizido_FolioErogacion_WS", "raridevodizido_FolioErogacion_WS"},
        {"raridevodizido_AmpliaReduceAdCecopre_WS", "raridevodizido_AutorizacionCecopre_WS"},
        {"raridevodizido_BuscaDisponibleCECOPRENAL_WS", "raridevodizido_BuscaDisponibleCECOPRENAL_WS"},
        {"raridevodizido_CreaAdecRemanentePartIntCap_WS", "raridevodizido_CreaAdecRemanentePartIntCap_WS"},
        {"sdtUsuario.Opcion", "sdtUsuario.Opcion"},
        {"Sitios.SitioItem", "Sitios.SitioItem"},
        {"WS_LOGIN_WSLoginLdap", "WS_LOGIN_WSLoginLdap"},
        {"STDlogin", "STDlogin"},
    };
    // The names in the second list are near misses: another letter case, a trailing blank, or a
    // type's own name where the program asks for it under a different one, as with
    // raridevodizido_AutorizacionCecopre_WS.
    zeptest::ExpectFactoryTable([&](const QString& n) { return names.Create(n); }, table,
                                {"sdtusuario", "Usuario", "Usuario.Opcion", "ZavodNac2", "ZavodNac3",
                                 "raridevodizido_AutorizacionCecopre_WS", "CFD", "sdtUsuario "},
                                [](const QString& n) { return UMOSKARINFactory::Create(n); });
    EXPECT_FALSE(UMOSKARINFactory::Create(QStringLiteral("sdtusuario")));
    auto user = std::dynamic_pointer_cast<Usuario>(UMOSKARINFactory::Create(QStringLiteral("sdtUsuario")));
    // Fatal, because the pointer is used right below; the cast gives null if the object is not a
    // Usuario.
    ASSERT_TRUE(user);
    user->UsuCta = QStringLiteral("CAPTURA");
    user->UsuPwd = QStringLiteral("secreto");
    user->UsuPwdIni = QStringLiteral("Captura1");
    const QString xml = user->toxml(QString(), QString());
    EXPECT_TRUE(xml.contains("CAPTURA"));
    // Neither password may travel in the XML. The two values differ so that each field is checked
    // by itself, and the search minds letter case, so the account found above cannot be mistaken
    // for part of a password.
    EXPECT_FALSE(xml.contains("secreto"));
    EXPECT_FALSE(xml.contains("Captura1"));
}

// The launcher session: the flag "S" (trailing blanks ignored) takes the
// start values; the flag reads "N" afterwards, refused or not.
TEST_P(PayablesShellTest, LauncherStartShowsTheWorkAreaAndRunsTheStartJobs) {
    Exec(QStringLiteral("INSERT INTO ZEP.CONTROLSISTEMAVER (CtrlSisNombre, CtrlSisVersion, CtrlSisDownload, "
                        "CtrlSisFecha) VALUES ('PROVEEDORES2', '2.2.8', 'https://descargas.zep.example/p/2.2.8', "
                        "'2026-09-14 00:00:00')"));
    // Longer than the shell keeps. The branch has 60 characters and is cut at 40, ending in
    // "ORGANIZACION EN"; the unit has 50 and is cut at 30, ending in "ADQUISICIONE".
    const QString longBranch = QStringLiteral("OFICINAS CENTRALES DE LA ORGANIZACION EN LA CIUDAD DE MEXICO");
    const QString longUnit = QStringLiteral("UNIDAD CENTRAL DE ADQUISICIONES Y PAGOS A PROVEEDO");
    Exec(QStringLiteral("DELETE FROM ZEP.BCSUCURSALES"));
    Exec(QStringLiteral("INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (1, '%1')").arg(longBranch));
    Exec(QStringLiteral("UPDATE ZEP.BCUOPERATIVAS SET UopRazon = '%1' WHERE SucCve = 1 AND UopCve = 1").arg(longUnit));
    QStringList jobs;
    // The jobs write into a local list held by reference, so both are unregistered at the end of
    // the test, before that list goes away.
    UMOSKARIN::RegisterStartJob(QStringLiteral("PCPPENALIZACIONES_MOD"), [&](UMOSKARIN& u) {
        jobs << QStringLiteral("penalties %1/%2").arg(u.frValues.SucCve).arg(u.frValues.UopCve);
    });
    UMOSKARIN::RegisterStartJob(QStringLiteral("PCPLIMITES_MOD"), [&](UMOSKARIN& u) {
        jobs << QStringLiteral("limits %1/%2 %3").arg(u.frValues.SucCve).arg(u.frValues.UopCve).arg(u.frValues.User);
    });
    struct Case {
        QString flag, user, password;
        short branch, unit;
        QString answer;
        QStringList jobs;
        QString branchName, unitName;
    };
    // The first case also gives the account in lower case and expects CAPTURA in the limits job.
    // The second, with work area 0/0, runs the penalties job alone and finds no names. The third
    // has a wrong password: no job runs, yet the branch and unit names are already read.
    const Case cases[] = {
        {"S  ", "captura", "Captura1", 1, 1, "S", {"penalties 1/1", "limits 1/1 CAPTURA"}, longBranch.left(40),
         longUnit.left(30)},
        {"S", "admin", "Admin1", 0, 0, "S", {"penalties 0/0"}, "", ""},
        {"S", "captura", "Mala", 1, 1, "N", {}, longBranch.left(40), longUnit.left(30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.toStdString() + "/" + c.password.toStdString());
        messages.clear();
        jobs.clear();
        // The case before may have left a session open, and the refused start has to end with
        // nobody logged in.
        qv::security::Session::End();
        QV_DISP_MOD::ResetForTests();
        QSettings("ZEP", "ZEP").setValue(kFlag, c.flag);
        QString caption, version, branchLabel, unitLabel;
        bool menuBuilt = false, borderless = false, white = false;
        // Everything is read while the screen is open and kept in locals, because Unload closes it
        // at the end of the step and the checks come after QVObjDsp returns.
        std::vector<Script::Step> steps = {{IsOpen("UMOSKARIN"), [&, this] {
                                                auto* s = Open("UMOSKARIN");
                                                caption = s->windowTitle();
                                                // without border or caption bar, on white
                                                borderless = s->subWindow()->contentsRect() == s->subWindow()->rect();
                                                white = s->grab().toImage().pixelColor(s->width() / 2, s->height() / 2) == Qt::white;
                                                version = s->findChild<QLabel*>("lbl8")->text();
                                                branchLabel = s->findChild<QLabel*>("Txtsuc")->text();
                                                unitLabel = s->findChild<QLabel*>("Txtuop")->text();
                                                menuBuilt = BQVM_MOD::CurrentMenu == "BMNUCUENTASXPAGAR";
                                                s->Unload();
                                            }}};
        // Set up before QVObjDsp is called, since its step has to act while that call has the
        // screen open.
        Script script(steps);
        UMOSKARIN u;
        // A named variable because QVObjDsp writes back into it: the password comes back empty,
        // refused or not, and after a good start the account comes back in capitals.
        qv::StartValues v{c.branch, c.unit, 0, c.user, c.password, GoodServer(), GoodService()};
        u.QVObjDsp(v);
        EXPECT_EQ(u.Answer, c.answer);
        EXPECT_EQ(QSettings("ZEP", "ZEP").value(kFlag).toString(), "N");
        EXPECT_TRUE(v.Password.isEmpty());
        EXPECT_EQ(jobs, c.jobs);
        EXPECT_EQ(u.BranchName, c.branchName);
        EXPECT_EQ(u.UnitName, c.unitName);
        if (c.answer == "S") {
            EXPECT_TRUE(script.Done());
            EXPECT_EQ(caption, "Módulo de Cuentas por Pagar");
            EXPECT_TRUE(borderless);
            EXPECT_TRUE(white);
            EXPECT_EQ(version, "2.2.8");
            EXPECT_EQ(branchLabel, c.branchName);
            EXPECT_EQ(unitLabel, c.unitName);
            EXPECT_TRUE(menuBuilt);
            EXPECT_EQ(v.User, c.user.toUpper());
        } else {
            // The step never ran, so the shell's screen was not opened, and the locals still hold
            // their starting values; that is why they are checked only in the other branch.
            EXPECT_FALSE(script.Done());
            EXPECT_FALSE(qv::security::Session::LoggedIn());
        }
    }
    UMOSKARIN::UnregisterStartJob(QStringLiteral("PCPPENALIZACIONES_MOD"));
    UMOSKARIN::UnregisterStartJob(QStringLiteral("PCPLIMITES_MOD"));
}

// Any other flag value starts the login screen; a login given up leaves the
// flag as it was and ends the program.
TEST_P(PayablesShellTest, OtherFlagValuesStartTheLoginScreen) {
    // "s" and "SI" show that the flag must be exactly a capital S, and the empty text that a blank
    // flag does not count as a launcher start.
    for (const char* flag : {"s", "SI", "N", ""}) {
        SCOPED_TRACE(flag);
        QV_DISP_MOD::ResetForTests();
        QSettings("ZEP", "ZEP").setValue(kFlag, QString::fromLatin1(flag));
        std::vector<Script::Step> steps = {{IsOpen("WLOGIN"), [this] { Click("WLOGIN", "Btn_cancel"); }}};
        Script script(steps);
        UMOSKARIN u;
        // The account and password are good ones, so it is the flag alone that sends the start to
        // the login screen.
        qv::StartValues v{1, 1, 0, "captura", "Captura1", GoodServer(), GoodService()};
        u.QVObjDsp(v);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(u.Answer, "N");
        EXPECT_EQ(QSettings("ZEP", "ZEP").value(kFlag).toString(), QString::fromLatin1(flag));
    }
}

// The built screens are in the registry, and their declarations hold
// together (both empty-text rules of the signatories).
TEST(PayablesScreens, DeclarationsHoldTogether) {
    // Called before the lookups, which read the registry. This is a plain test without the
    // fixture, so it runs once and not once per engine.
    RegisterUMOSKARINTargets();
    for (const char* object : {"TPERSONAS", "TDATOS"})
        EXPECT_TRUE(qv::screens::registry::FindTransaction(QString::fromLatin1(object))) << object;
    // CheckDeclaration returns the list of problems found, and an empty list means that the
    // declaration is consistent.
    for (auto rule : {payables::TPERSONAS::EmptyTexts::Empty, payables::TPERSONAS::EmptyTexts::Null})
        EXPECT_EQ(qv::screens::CheckDeclaration(payables::TPERSONAS::Declaration(rule)), QStringList());
    for (const qv::screens::TransactionDecl* decl : qv::screens::registry::Transactions())
        EXPECT_EQ(qv::screens::CheckDeclaration(*decl), QStringList()) << decl->object.toStdString();
    for (const qv::screens::ListDecl* decl : qv::screens::registry::Lists())
        EXPECT_EQ(qv::screens::CheckDeclaration(*decl), QStringList()) << decl->object.toStdString();
    // Looked up by name because the loop below would also pass over a registry with no forms in
    // it.
    EXPECT_TRUE(qv::screens::registry::FindForm(QStringLiteral("WCPREPPROV")));
    EXPECT_TRUE(qv::screens::registry::FindForm(QStringLiteral("WCPGENCEGAPBANCO")));
    for (const qv::screens::FormDecl* decl : qv::screens::registry::Forms())
        EXPECT_EQ(qv::screens::CheckDeclaration(*decl), QStringList()) << decl->object.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesShellTest, zeptest::BothEngines(), EngineName);

} // namespace
} // namespace sectest
