// The login as a user meets it: the login screen with the sites file, the
// directory, the user table, the work area, the main window and the log; the
// launcher session; the version check.

#include "SecFixture.h"
#include "tests/support/QtPrint.h"
#include "tests/support/TestSettings.h"
#include "tests/support/UserInput.h"

#include "db/DefinitionsRecord.h"
#include "db/DefinitionsStamp.h"
#include "db/Schema.h"
#include "revenue/shell/UTERVAL.h"
#include "runtime/core/Clock.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/QVMenuBar.h"
#include "security/SecurityProgram.h"
#include "security/PINICIASESION_MOD.h"
#include "security/PCREASESIONDB_MOD.h"
#include "security/PLOGIN_MOD.h"
#include "security/Usuario.h"

#include "runtime/crypt/QVCrypt.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QSettings>
#include <QTest>
#include <QWidget>

#include <memory>

namespace sectest {
namespace {

// Expected in two of the refused attempts: an account that the directory accepts but the user
// table does not hold, and a site whose database refuses. The clerk gets the same words for both.
const QString kNotAuthorised =
    QStringLiteral("Error: No esta autorizado para ingresar al SISTEMA, verifique Cuenta y Contraseña");

// What the program's first readings were asked for where the login ended.
struct FirstReadingsAsked {
    // Counts the calls, so that a plan made twice for one login shows as well as one never made.
    int times = 0;
    bool workAreaShown = false;
    // The work area handed over by the latest call.
    qv::security::LoginArea area;
};
// One record shared by the planner installed in the program's parameters and by the tests that
// read it afterwards. The planner captures nothing and reaches it through this function, so it
// holds no reference to a fixture object that may be gone.
FirstReadingsAsked& firstReadingsAsked() {
    static FirstReadingsAsked asked;
    return asked;
}

// The tests drive the screens with a Script of steps, each a condition and the action to take when
// it holds. The Script is made before the call that opens the screens, and Done() is asked once
// that call has returned, which tells whether the screens expected did come up.
class LoginTest : public SecTest {
protected:
    // The program's first readings recorded, not planned.
    void RecordFirstReadings() {
        // Cleared for each test that records, since the record is static and outlives a single
        // test.
        firstReadingsAsked() = {};
        // A copy of the parameters is changed in one member and set back whole, so the program
        // keeps its other parameters as they were.
        qv::security::ProgramParams p = qv::security::Program();
        p.planFirstReadings = [](const qv::security::LoginArea& area) {
            FirstReadingsAsked& asked = firstReadingsAsked();
            ++asked.times;
            asked.area = area;
            // allWidgets also lists hidden widgets, so the name alone would not prove that the
            // clerk could see the screen while the readings were planned. The flag is set and
            // never taken back here, so one such call is enough.
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == u"WSELAREATRABAJO" && w->isVisible()) asked.workAreaShown = true;
        };
        qv::security::SetProgram(p);
    }
    // Steps that log CAPTURA in and take the work area as offered.
    std::vector<Script::Step> LoginAs(const QString& account, const QString& password, int site = 0) {
        // One step, for the login screen; callers add TakeWorkArea() when the login is to go on.
        // The account, password and site are copied into the action, because it runs after this
        // function has returned.
        return {
            {IsOpen("WLOGIN"),
             [=, this] {
                 // Site 0 leaves the list as the screen offers it; another number is the index to
                 // choose.
                 if (site) zeptest::Choose(Child<QComboBox>("WLOGIN", "cmbQVVSitios"), site);
                 Type("WLOGIN", "edtQVVUsuario", account);
                 Type("WLOGIN", "edtQVVPassword", password);
                 Click("WLOGIN", "Btn_enter");
             }},
        };
    }
    // Accepts the branch, unit and warehouse just as the screen shows them.
    Script::Step TakeWorkArea() {
        return {IsOpen("WSELAREATRABAJO"), [this] { Click("WSELAREATRABAJO", "Btn_enter"); }};
    }
    // Its condition needs the main window, so as the last step of a script it makes Done() mean
    // that the login got that far. The refused launcher logins use it the other way round: there
    // it must stay undone.
    Script::Step CloseMain() {
        return {IsOpen("UTERVAL"), [this] { Open("UTERVAL")->Unload(); }};
    }
};

TEST_P(LoginTest, InteractiveLoginReachesTheRevenueMenu) {
    // The steps store here what the screens show, and the checks come after QVObjDsp returns, when
    // those screens have been closed.
    QStringList sites;
    QString area, caption, branchLabel, unitLabel;
    bool branchLocked = false, menuBuilt = false;
    std::vector<Script::Step> steps = {
        {IsOpen("WLOGIN"),
         [&] {
             auto* c = Child<QComboBox>("WLOGIN", "cmbQVVSitios");
             for (int i = 0; i < c->count(); ++i) sites << c->itemText(i);
             Type("WLOGIN", "edtQVVUsuario", "captura");   // typed in lower case
             // Checked right after typing, before the button is pressed: the field itself puts the
             // account in capitals, not the login that follows.
             EXPECT_EQ(Child<QLineEdit>("WLOGIN", "edtQVVUsuario")->text(), "CAPTURA");
             Type("WLOGIN", "edtQVVPassword", "Captura1");
             Click("WLOGIN", "Btn_enter");
         }},
        // the clerk confirms the work area after the program's first
        // readings were asked for (a while after the screen came up), or
        // after five seconds without them
        {[this, open = IsOpen("WSELAREATRABAJO"), shown = std::make_shared<QElapsedTimer>()] {
             // The condition is asked repeatedly. The timer starts the first time the screen is
             // found open and not when the step is made, so time spent in the login does not count
             // towards the five seconds. It sits behind a shared pointer, so copies of the step
             // share one timer.
             if (!open()) return false;
             if (!shown->isValid()) shown->start();
             // The time limit keeps the script from waiting for ever if the readings are never
             // planned; the test then goes on and fails on the count below.
             return firstReadingsAsked().times > 0 || shown->elapsed() > 5000;
         },
         [&] {
             EXPECT_EQ(Child<QLabel>("WSELAREATRABAJO", "Lblwelcome")->text(), "JUAN CAPTURISTA");
             auto* branch = Child<QComboBox>("WSELAREATRABAJO", "dynQVVSucursal");
             // CAPTURA's record fixes the branch, so the clerk may see it but not change it.
             branchLocked = !branch->isEnabled();
             auto* wh = Child<QComboBox>("WSELAREATRABAJO", "cmbQVVAlmacen");
             // Joined with bars to compare the three texts at once. The warehouse is read before
             // one is chosen, so it still shows its prompt.
             area = branch->currentText() + "|" + Child<QComboBox>("WSELAREATRABAJO", "cmbQVVUnidad")->currentText() +
                    "|" + wh->currentText();
             // Choose takes a position in the list, so the warehouse with key 3 is looked up
             // first.
             zeptest::Choose(wh, wh->findData(3));
             Click("WSELAREATRABAJO", "Btn_enter");
         }},
        {IsOpen("UTERVAL"),
         [&] {
             auto* u = static_cast<UTERVAL*>(Open("UTERVAL"));
             caption = u->windowTitle();
             branchLabel = u->findChild<QLabel*>("Txtsuc")->text();
             unitLabel = u->findChild<QLabel*>("Txtuop")->text();
             // Two things have to hold: the menu bar knows an entry of the revenue menu, and that
             // menu is the current one.
             menuBuilt = BQVM_MOD::MenuBar().GetLevel("Id_bancos") > 0 && BQVM_MOD::CurrentMenu == "BMENUING";
             u->Unload();
         }},
    };
    Script script(steps);
    // Set before QVObjDsp, as the plan is made during the login that this call runs.
    RecordFirstReadings();
    UTERVAL u;
    qv::StartValues v;
    u.QVObjDsp(v);

    EXPECT_TRUE(script.Done());
    // the program's first readings were planned once, while the work area's
    // screen was up, for the user record's work area
    const FirstReadingsAsked& asked = firstReadingsAsked();
    // Exactly one: none would mean the login did not ask, two that the same readings were planned
    // again.
    EXPECT_EQ(asked.times, 1);
    EXPECT_TRUE(asked.workAreaShown);
    // Branch and unit, then home branch and home unit, all 1 as CAPTURA's record has them.
    EXPECT_EQ(QString("%1 %2 %3 %4").arg(asked.area.branch).arg(asked.area.unit).arg(asked.area.homeBranch)
                  .arg(asked.area.homeUnit), "1 1 1 1");
    EXPECT_EQ(sites, QStringList({"Sitio de Pruebas", "Sitio Ajeno"}));
    EXPECT_TRUE(branchLocked);
    EXPECT_EQ(area, "OFICINAS CENTRALES DE LA ORGANIZACION EN LA CIUDAD|UNIDAD CENTRAL|-- SELECCIONE ALMACEN --");
    EXPECT_EQ(caption, "Módulo de Ingresos");
    EXPECT_EQ(branchLabel, "OFICINAS CENTRALES DE LA ORGAN");   // first 30 characters
    EXPECT_EQ(unitLabel, "UNIDAD CENTRAL");
    EXPECT_TRUE(menuBuilt);
    // The message after << is evaluated just when the check fails, and then there is one, so
    // front() is never called on an empty list.
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    EXPECT_EQ(u.Answer, "S");
    // The warehouse chosen on the screen reaches the logged user, while the start values below get
    // branch and unit 1 and keep 0 as their warehouse.
    EXPECT_EQ(u.LoggedUser.UsuAlm, 3);
    EXPECT_EQ(v.SucCve, 1);
    EXPECT_EQ(v.UopCve, 1);
    EXPECT_EQ(v.AlmCve, 0);
    EXPECT_EQ(v.User, "CAPTURA");
    EXPECT_EQ(qv::security::Session::Account(), "CAPTURA");
    // one log row for the session start, with the full date
    EXPECT_EQ(LogRows(), 1);
    EXPECT_EQ(Peek("SELECT LogUser FROM ZEP.LOGSYSTEM"), "CAPTURA");
    EXPECT_EQ(Peek("SELECT LogObjName FROM ZEP.LOGSYSTEM"), "***INICIO DE SESION***");
    EXPECT_EQ(Peek("SELECT LogMode FROM ZEP.LOGSYSTEM"), "MNU");
    // The first ten characters are the date, so the time of the run does not matter.
    EXPECT_EQ(Peek("SELECT LogDate FROM ZEP.LOGSYSTEM").left(10), qv::clock::Today().toString("yyyy-MM-dd"));
    // the setting is written for the launcher, and the flag reset
    EXPECT_EQ(QSettings("ZEP", "ZEP").value("Administracion/UserLogin").toString(), "CAPTURA");
    EXPECT_EQ(QSettings("ZEP", "ZEP").value("Administracion/Ingresos").toString(), "N");
    // the database password key was made once, in the key table
    EXPECT_EQ(Peek("SELECT CtrlSisKeyPlus FROM ZEP.CONTROLSISTEMA WHERE CtrlSisNombre = 'ZEP'").size(), 32);
}

// Runs five refused attempts on one login screen, which must stay open between them, and then
// leaves it by its cancel button.
TEST_P(LoginTest, RefusedAttemptsKeepTheScreenOpenAndLogNothing) {
    struct Attempt { QString account, password, message; int site; };
    const Attempt attempts[] = {
        {"", "", "Usuario y Contraseña son obligatorios", 0},
        {"captura", "", "Usuario y Contraseña son obligatorios", 0},
        {"captura", "Incorrecta", "Usuario o Contraseña incorrecta", 0},
        {"nadie", "Nadie1", kNotAuthorised, 0},    // the directory knows it, the user table does not
        {"captura", "Captura1", kNotAuthorised, 1},   // the site's database refuses
    };
    std::vector<QString> seen;
    std::vector<Script::Step> steps;
    size_t finished = 0;   // each attempt waits for the previous one to end (the directory call waits in a loop)
    for (const Attempt& a : attempts) {
        // The number of steps so far equals the number of attempts that must have ended before
        // this one: the first waits for 0, the fifth for 4.
        const size_t index = steps.size();
        // The attempt and its index are copied into the step; the counter and the list of messages
        // are shared by reference, since all the steps work on the same ones.
        steps.push_back({[this, index, &finished] { return finished == index && Open("WLOGIN"); }, [=, &seen, &finished, this] {
                             // Emptied for each attempt, so that a message left by the one before
                             // cannot pass as this one's.
                             messages.clear();
                             zeptest::Choose(Child<QComboBox>("WLOGIN", "cmbQVVSitios"), a.site);
                             Type("WLOGIN", "edtQVVUsuario", a.account);
                             Type("WLOGIN", "edtQVVPassword", a.password);
                             Click("WLOGIN", "Btn_enter");
                             // An attempt without a message is stored as an empty text. That keeps
                             // one entry per attempt, and the comparison by position stays right.
                             seen.push_back(messages.empty() ? QString() : messages.back());
                             // Last in the action, after the click has returned: it is what allows
                             // the next attempt to begin.
                             ++finished;
                         }});
    }
    steps.push_back({[&] { return finished == std::size(attempts) && Open("WLOGIN"); },
                     [this] { Click("WLOGIN", "Btn_cancel"); }});
    Script script(steps);
    RecordFirstReadings();
    UTERVAL u;
    qv::StartValues v;
    // A value other than the default, so that the check at the end can tell start values given
    // back from ones that were reset.
    v.SucCve = 4;
    u.QVObjDsp(v);

    ASSERT_TRUE(script.Done());
    EXPECT_EQ(firstReadingsAsked().times, 0);   // no login ended
    // Has to stop the test if it fails, because the loop below uses the positions of one list in
    // the other.
    ASSERT_EQ(seen.size(), std::size(attempts));
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], attempts[i].message) << i;
    EXPECT_EQ(u.Answer, "N");
    EXPECT_FALSE(u.isLoaded());
    EXPECT_EQ(v.SucCve, 4);   // the start values come back as they were
    EXPECT_EQ(LogRows(), 0);
    EXPECT_FALSE(qv::security::Session::LoggedIn());
    // after the refused site the previous session still serves the program
    EXPECT_EQ(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).size(), 19);
}

// Account and work area are both accepted here and the login still ends with answer N, because a
// later version is published. The script has no step for the main window, which must not be
// loaded.
TEST_P(LoginTest, OutdatedVersionWarnsOpensTheDownloadAndEnds) {
    PublishVersion("2.2.8");
    std::vector<Script::Step> steps = LoginAs("captura", "Captura1");
    steps.push_back(TakeWorkArea());
    Script script(steps);
    UTERVAL u;
    qv::StartValues v;
    u.QVObjDsp(v);

    EXPECT_TRUE(script.Done());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "ADVERTENCIA: Esta version NO es VALIDA, la ultima versión es 2.2.8 liberada el día 30/11/26. "
                           "Obtengala desde el siguiente sitio:\r\nhttps://descargas.zep.example/ingresos/2.2.8");
    // One entry, equal to the address in the message: it is opened once and as published.
    EXPECT_EQ(opened, std::vector<QString>({"https://descargas.zep.example/ingresos/2.2.8"}));
    EXPECT_EQ(u.Answer, "N");
    EXPECT_FALSE(u.isLoaded());
    EXPECT_FALSE(qv::security::Session::LoggedIn());
}

TEST_P(LoginTest, DownloadLocationIsOpenedOnlyWhenItIsAWebAddress) {
    // The published location is a command line instead of a web address. The clerk must still get
    // the version warning, but nothing may be opened.
    Exec("INSERT INTO ZEP.CONTROLSISTEMAVER (CtrlSisNombre, CtrlSisVersion, CtrlSisDownload, CtrlSisFecha) "
         "VALUES ('INGRESOS2', '2.3.0', '/usr/bin/xterm -e evil', '2026-12-01 00:00:00')");
    std::vector<Script::Step> steps = LoginAs("captura", "Captura1");
    steps.push_back(TakeWorkArea());
    Script script(steps);
    UTERVAL u;
    qv::StartValues v;
    u.QVObjDsp(v);
    EXPECT_TRUE(script.Done());
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages[0].startsWith("ADVERTENCIA: Esta version NO es VALIDA, la ultima versión es 2.3.0"));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(u.Answer, "N");
}

// The launcher hands over user, password, work area and site in the start values, so no login
// screen takes part and the script holds just the step for the main window.
TEST_P(LoginTest, LauncherSession) {
    // CAPTURA's record fixes branch 1 and unit 1; ADMIN's fixes nothing.
    struct Case { QString user, password; short branch, unit; QString message, answer; };
    // Both users ask for branch 5 in one case. It is refused for CAPTURA, whose record says 1, and
    // accepted for ADMIN, whose record leaves the choice to the launcher. The unit is held to the
    // record in the same way.
    const Case cases[] = {
        {"captura", "Captura1", 1, 1, "", "S"},
        {"captura", "Mala", 1, 1, "Usuario o Contraseña incorrecta", "N"},
        {"nadie", "Nadie1", 1, 1, "ERROR: Usuario no se encuentra registrado.", "N"},
        {"captura", "Captura1", 5, 1,
         "ERROR: El Área de Trabajo recibida (Sucursal 5, Unidad Operativa 1) no corresponde a la asignada al usuario "
         "CAPTURA.",
         "N"},
        {"captura", "Captura1", 1, 2,
         "ERROR: El Área de Trabajo recibida (Sucursal 1, Unidad Operativa 2) no corresponde a la asignada al usuario "
         "CAPTURA.",
         "N"},
        {"admin", "Admin1", 5, 1, "", "S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.toStdString() + "/" + c.password.toStdString());
        messages.clear();
        // A case that logged in leaves its session and the display module's state behind. Without
        // these two calls a refused case after it could find a user still logged in.
        qv::security::Session::End();
        QV_DISP_MOD::ResetForTests();
        QSettings("ZEP", "ZEP").setValue("Administracion/Ingresos", "S ");   // trailing blank still counts
        std::vector<Script::Step> steps = {CloseMain()};
        Script script(steps);
        UTERVAL u;
        // In order: branch, unit, warehouse, user, password, server and service. Warehouse 7 is
        // looked for again in the logged user below.
        qv::StartValues v{c.branch, c.unit, 7, c.user, c.password, GoodServer(), GoodService()};
        u.QVObjDsp(v);
        EXPECT_EQ(u.Answer, c.answer);
        EXPECT_EQ(messages.empty() ? QString() : messages.front(), c.message);
        // The flag is used up by a refused login too, so one start from the launcher does not
        // serve for a second.
        EXPECT_EQ(QSettings("ZEP", "ZEP").value("Administracion/Ingresos").toString(), "N");
        // Checked for accepted and refused logins alike: the password does not stay in the start
        // values once the login has ended.
        EXPECT_TRUE(v.Password.isEmpty());
        if (c.answer == "S") {
            EXPECT_TRUE(script.Done());
            EXPECT_EQ(qv::security::Session::Account(), c.user.toUpper());
            // For ADMIN this is the launcher's branch 5, so the work area received fills what the
            // record leaves open.
            EXPECT_EQ(u.LoggedUser.UsuSuc, c.branch);
            EXPECT_EQ(u.LoggedUser.UsuUni, c.unit);
            EXPECT_EQ(u.LoggedUser.UsuAlm, 7);
            EXPECT_TRUE(u.Environment.isEmpty());
        } else {
            EXPECT_FALSE(qv::security::Session::LoggedIn());
        }
    }
    EXPECT_EQ(LogRows(), 0);   // the launcher session writes no log row
}

TEST_P(LoginTest, EnvironmentFromTheSiteService) {
    // Three settings each name a service, and the site's own is given as the production one, so it
    // is the match between the two that decides the environment.
    const zeptest::TestSettings settings(
        "[UTERVAL]\nServiceDevelopment=DESARROLLO\nServiceProduction=" + GoodService() + "\nServiceQA=QA\n");
    std::vector<Script::Step> steps = LoginAs("captura", "Captura1");
    steps.push_back(TakeWorkArea());
    QString servi;
    steps.push_back({IsOpen("UTERVAL"), [&, this] {
                         // Read before Unload, while the window and its label are still there.
                         servi = Open("UTERVAL")->findChild<QLabel*>("Servi")->text();
                         Open("UTERVAL")->Unload();
                     }});
    Script script(steps);
    UTERVAL u;
    qv::StartValues v;
    u.QVObjDsp(v);
    // The label shows a text for the clerk and Environment keeps the short name; both have to come
    // from the same setting.
    EXPECT_EQ(servi, "SERVIDOR DE PRODUCCION");
    EXPECT_EQ(u.Environment, "Produccion");
}

TEST_P(LoginTest, MissingSiteKeyIsAConfigurationErrorBeforeAnyScreen) {
    // The folder of this path is not there either, so no key can be read from it.
    const QString file = files->filePath("no/site.key");
    qputenv("ZEP_SITE_KEY_FILE", file.toLocal8Bit());
    // The fixture's key would otherwise stay in use and the file named above would not be looked
    // for.
    qv::crypt::QVCrypt::ResetSiteKey();
    bool loginShown = false;
    // This step is not expected to run. If the login screen did come up, it records that and
    // cancels, so the test fails on its check instead of waiting at an open screen.
    std::vector<Script::Step> steps = {{IsOpen("WLOGIN"), [&, this] {
                                            loginShown = true;
                                            Click("WLOGIN", "Btn_cancel");
                                        }}};
    Script script(steps);
    Usuario user;
    Sitios_SitioItem site;
    QString answer;
    PINICIASESION_MOD::Execute("ZEP", "2.2.7", user, site, answer);
    // The environment and the key are put back before the checks, because an ASSERT that fails
    // leaves the test at once and the tests after it need the key.
    qunsetenv("ZEP_SITE_KEY_FILE");
    qv::crypt::QVCrypt::SetSiteKey(QStringLiteral("00112233445566778899aabbccddeeff"));
    EXPECT_EQ(answer, "N");
    EXPECT_FALSE(loginShown);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(file)) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("ZEP_SITE_KEY")) << messages[0].toStdString();
    // A key file that is not there is reported, not created: a new one made here would hide the
    // configuration error.
    EXPECT_FALSE(QFile::exists(file));
    // No database password key is made either, whereas a login that goes through leaves one of 32
    // characters in this column.
    EXPECT_EQ(Peek("SELECT CtrlSisKeyPlus FROM ZEP.CONTROLSISTEMA WHERE CtrlSisNombre = 'ZEP'"), "<NONE>");
}

// A database that holds other definitions than the program's: told at the
// login, before the user is read, with what the database's administrator
// runs (an earlier version's) or the version this machine must install (a
// later one's); the login ends as a refused one, nothing logged and no
// first use offered. The interactive login and the launcher's alike.
TEST_P(LoginTest, ADatabaseOfOtherDefinitionsIsToldWithWhatToRun) {
    // What the administrator is told to run depends on the engine: PostgreSQL gets the database's
    // name and an account to fill in, SQLite the folder that holds ZEP.db.
    const QString upgrade =
        IsPg() ? QStringLiteral("zepdb upgrade --pg \"dbname=%1 user=<administrador>\"").arg(GoodService())
               : QStringLiteral("zepdb upgrade --sqlite %1").arg(QFileInfo(GoodService() + "/ZEP.db").absolutePath());
    const QString mine = QString::fromLatin1(qv::db::PackageVersion());
    const QString database = IsPg() ? GoodService() : QFileInfo(GoodService() + "/ZEP.db").absolutePath();
    // the last set the record names before this package's own, of its version
    qv::db::RecordedSet earlierSet;
    const QList<qv::db::RecordedSet> sets = qv::db::RecordedSets();
    // Stops before the last set, which is this package's own, and keeps overwriting, so that what
    // remains is the latest earlier set with this program's version.
    for (qsizetype i = 0; i + 1 < sets.size(); ++i)
        if (sets[i].version == mine) earlierSet = sets[i];
    // The record keeps 12 digits of a set, and the case below adds 52 zeros to reach the 64 of the
    // stored column. A size of 0 means that no earlier set was found, and that case would have
    // nothing to name.
    ASSERT_EQ(earlierSet.digits.size(), 12) << "the record names an earlier set of version " << mine.toStdString();
    // Each case changes the row that says which definitions the database holds and gives the whole
    // message expected. The version decides first; when it equals the program's, the leading
    // digits tell an earlier package known to the record, to be upgraded, from one it does not
    // name.
    const struct {
        const char* what;
        QString change, told;
    } cases[] = {
        {"an earlier version's",
         "UPDATE ZEP.ZEPDEFINICION SET huella = '" + QString(64, u'0') + "', version = '1.0.0'",
         QStringLiteral("La base de datos %1 tiene las definiciones de otra versión del sistema (1.0.0) y este programa "
                        "es de la versión %2: el administrador de la base de datos la pone al día, con la cuenta que "
                        "la creó: %3 (man zepdb); después vuelva a entrar.")
             .arg(database, mine, upgrade)},
        {"one that does not say", "DELETE FROM ZEP.ZEPDEFINICION",
         QStringLiteral("La base de datos %1 tiene las definiciones de una versión anterior del sistema y este programa "
                        "es de la versión %2: el administrador de la base de datos la pone al día, con la cuenta que "
                        "la creó: %3 (man zepdb); después vuelva a entrar.")
             .arg(database, mine, upgrade)},
        {"a build of this same version",
         "UPDATE ZEP.ZEPDEFINICION SET huella = '" + QString(64, u'0') + "', version = '" + mine + "'",
         QStringLiteral("La base de datos %1 tiene definiciones distintas de las de este programa, de la misma versión "
                        "del sistema (%2), que hizo otro paquete de esa versión: instale en esta máquina el paquete con "
                        "que se puso al día la base de datos y vuelva a entrar.")
             .arg(database, mine)},
        {"an earlier package of this same version's, as the record of the sets carried names it",
         "UPDATE ZEP.ZEPDEFINICION SET huella = '" + earlierSet.digits + QString(52, u'0') + "', version = '" +
             earlierSet.version + "'",
         QStringLiteral("La base de datos %1 tiene las definiciones de un paquete anterior de la misma versión del "
                        "sistema (%2, definiciones %3) y este programa es de la versión %4: el administrador de la base "
                        "de datos la pone al día, con la cuenta que la creó: %5 (man zepdb); después vuelva a entrar.")
             .arg(database, earlierSet.version, earlierSet.digits, mine, upgrade)},
        {"a later version's",
         "UPDATE ZEP.ZEPDEFINICION SET huella = '" + QString(64, u'f') + "', version = '9.0.0'",
         QStringLiteral("La base de datos %1 tiene las definiciones de la versión 9.0.0 del sistema, posterior a la de "
                        "este programa (%2): instale en esta máquina el paquete de la versión 9.0.0 o posterior y "
                        "vuelva a entrar.")
             .arg(database, mine)},
    };
    // The statements that write the row of the program's own definitions. They run after each
    // case, so that the next begins from a matching database, even after the case that deletes the
    // row.
    const QStringList kept = qv::db::DefinitionsRow(qv::db::Catalog::Builtin());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Exec(c.change));
        // Each change is tried through both entrances, and the message must be the same word for
        // word.
        for (const bool launcher : {false, true}) {
            SCOPED_TRACE(launcher ? "launcher" : "login");
            messages.clear();
            qv::security::Session::End();
            QV_DISP_MOD::ResetForTests();
            if (launcher) QSettings("ZEP", "ZEP").setValue("Administracion/Ingresos", "S");
            // The interactive script ends at the login screen, with no step for the work area,
            // since the refusal comes before it.
            std::vector<Script::Step> steps = launcher ? std::vector<Script::Step>{CloseMain()} : LoginAs("captura", "Captura1");
            Script script(steps);
            UTERVAL u;
            qv::StartValues v;
            if (launcher) v = {1, 1, 7, "captura", "Captura1", GoodServer(), GoodService()};
            u.QVObjDsp(v);
            // The login's one step is done when the screen has been filled in. The launcher's one
            // step waits for the main window, so there it is right that it stays undone.
            EXPECT_EQ(script.Done(), !launcher) << "the login's screen, and no main window";
            // Compares the whole list, so a second message, such as one offering the first use,
            // fails too.
            EXPECT_EQ(messages, std::vector<QString>{c.told});
            EXPECT_EQ(u.Answer, "N");
            EXPECT_FALSE(qv::security::Session::LoggedIn());
        }
        for (const QString& sql : kept) ASSERT_TRUE(Exec(sql));
    }
    EXPECT_EQ(LogRows(), 0);
}

// The first use of a database of other definitions (no user yet, the
// login's "Cancelar"): told as the login tells it, and neither the first-use
// message nor "Usuarios del Sistema" comes, so nothing is written in it.
TEST_P(LoginTest, TheFirstUseOfADatabaseOfOtherDefinitionsOpensNoPanel) {
    // Without users the database looks like one never used. That is when cancelling the login
    // would lead on to the first use.
    ASSERT_TRUE(Exec("DELETE FROM ZEP.USUARIO1"));
    ASSERT_TRUE(Exec("DELETE FROM ZEP.USUARIOS"));
    ASSERT_TRUE(Exec("UPDATE ZEP.ZEPDEFINICION SET huella = '" + QString(64, u'0') + "', version = '1.0.0'"));
    std::vector<Script::Step> steps = {{IsOpen("WLOGIN"), [this] { Click("WLOGIN", "Btn_cancel"); }}};
    Script script(steps);
    QV_DISP_MOD::ObjCount(1);
    Usuario user;
    Sitios_SitioItem site;
    QString answer;
    PINICIASESION_MOD::Execute("ZEP", "2.2.7", user, site, answer);
    // The login screen did come up and was cancelled, so the refusal below is the answer to that
    // cancel and not to a start that failed earlier.
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(answer, "N");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages.front().contains("tiene las definiciones de otra versión del sistema (1.0.0)"))
        << messages.front().toStdString();
    // Still no users: nothing was added on the way out.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.USUARIOS"), 0);
    for (const QString& sql : qv::db::DefinitionsRow(qv::db::Catalog::Builtin())) ASSERT_TRUE(Exec(sql));
}

// Every test of the suite runs once on each engine, so its expectations must hold for both; where
// the texts differ, as in the upgrade command, the test asks IsPg().
INSTANTIATE_TEST_SUITE_P(Engines, LoginTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

// The site's sessions move the Default and the finance datastores together
// or not at all: a site that refuses the finance datastore's account (on the
// server; the embedded engine has no accounts) keeps the Default one on its
// session too, the clerk is told which datastore the site refused, and the
// login is refused; with the account mended, both move.
class SiteSessions : public LoginTest {};

// Calls the step that opens the site's sessions directly, without any screen, first with a finance
// account the server does not know and then with one it accepts.
TEST_P(SiteSessions, ASiteThatRefusesTheFinanceDatastoreMovesNeither) {
    // The finance datastore's account is read from this table, so the change makes the site refuse
    // that datastore while the Default one's account stays good.
    ASSERT_TRUE(Exec("UPDATE ZEP.ZEPBD SET ZepBdFinanzasUs = 'zep_sin_cuenta'"));
    qvcsgral_MOD::ConnectOnce();
    Usuario user;
    Sitios_SitioItem site;
    site.SitioSrv = GoodServer();
    site.SitioSvc = GoodService();
    short result = 0;
    PCREASESIONDB_MOD::Execute(user, site, result);
    // The caller sees 3 for this refusal and 0 when both datastores have moved, as the end of the
    // test shows.
    EXPECT_EQ(result, 3);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), QStringLiteral("El sitio %1/%2 no aceptó la conexión del almacén de datos finan; no se "
                                               "cambió de sitio ninguno de los dos almacenes de datos (Default y "
                                               "finan).")
                                    .arg(GoodServer(), GoodService()));
    // the Default datastore works on the session it had
    EXPECT_GT(Count("SELECT COUNT(*) FROM ZEP.ZEPBD"), 0);
    // The cursor is declared on ConnDefault, the program's own connection, so a first fetch that
    // returns 0 proves that this very session still reads.
    qv::data::Cursor& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("QS0001"),
                                                    QStringLiteral("QVTEST"), QStringLiteral("SELECT COUNT(*) FROM ZEP.ZEPBD"));
    EXPECT_EQ(c.FetchFirst(), 0);
    c.SetClosable();

    // Gives the finance datastore the Default one's account, which the server is known to accept,
    // and repeats the same call with the same site.
    ASSERT_TRUE(Exec("UPDATE ZEP.ZEPBD SET ZepBdFinanzasUs = ZepBdUs"));
    messages.clear();
    PCREASESIONDB_MOD::Execute(user, site, result);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(messages.empty());
}

// A suite derived from LoginTest needs its own instantiation and does not run the base's tests
// again. It runs on the server alone, as the refusal rests on accounts.
INSTANTIATE_TEST_SUITE_P(Engines, SiteSessions, zeptest::ServerOnly(), EngineName);

// A datastore of its own section on another database of the server, as the
// settings allow ([Datastore_cataoracle] Service=...): that database must
// hold the program's definitions as the Default one does, or the login is
// refused naming it and the datastore, before any screen opens on it.
class LoginOnTwoDatabases : public LoginTest {};

TEST_P(LoginOnTwoDatabases, ADatastoresOtherDatabaseOfOtherDefinitionsIsRefusedLikeTheDefaultOne) {
    // Named after the test's own service, so it cannot be taken for a database of another run with
    // another service.
    const QString other = GoodService() + "_cata";
    // Removes what an interrupted run may have left; FORCE ends sessions still open on it.
    // Dropping and creating go in separate calls because PostgreSQL runs neither inside a
    // transaction block.
    ASSERT_EQ(zeptest::OnServer(settings.connInfo, "DROP DATABASE IF EXISTS " + other + " WITH (FORCE)"), QString());
    ASSERT_EQ(zeptest::OnServer(settings.connInfo, "CREATE DATABASE " + other), QString());
    QString error;
    const QString otherInfo = settings.connInfo + " dbname=" + other;
    // The database first gets the complete, matching definitions and then just its row is changed,
    // so the refusal can come from nothing but what that row says.
    ASSERT_TRUE(qv::db::CreatePostgres(qv::db::Catalog::Builtin(), otherInfo, false, qv::db::Existing::Keep, &error))
        << error.toStdString();
    ASSERT_EQ(zeptest::OnServer(otherInfo, "UPDATE ZEP.ZEPDEFINICION SET huella = '" + QString(64, u'0') +
                                               "', version = '1.0.0'"),
              QString());
    // A copy of the fixture's settings in which cataoracle takes everything from Default except
    // the service. Account and server are therefore good, and the other database is the one
    // difference.
    qv::data::DataSettings two = settings;
    two.datastores[QStringLiteral("cataoracle")] = two.datastores.value(QStringLiteral("Default"));
    two.datastores[QStringLiteral("cataoracle")].service = other;
    qv::data::Configure("UTERVAL", two);
    // After Configure, so that the data layer starts with the changed settings.
    qvcsgral_MOD::InitDataLayer();
    for (const bool launcher : {false, true}) {
        SCOPED_TRACE(launcher ? "launcher" : "login");
        messages.clear();
        qv::security::Session::End();
        QV_DISP_MOD::ResetForTests();
        if (launcher) QSettings("ZEP", "ZEP").setValue("Administracion/Ingresos", "S");
        std::vector<Script::Step> steps = launcher ? std::vector<Script::Step>{CloseMain()} : LoginAs("captura", "Captura1");
        Script script(steps);
        UTERVAL u;
        qv::StartValues v;
        if (launcher) v = {1, 1, 7, "captura", "Captura1", GoodServer(), GoodService()};
        u.QVObjDsp(v);
        // One message, although two databases are looked at: the Default one matches and says
        // nothing.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages.front().startsWith(
            QStringLiteral("La base de datos %1 (del almacén de datos cataoracle) tiene las definiciones de otra versión "
                           "del sistema (1.0.0)")
                .arg(other)))
            << messages.front().toStdString();
        EXPECT_EQ(u.Answer, "N");
        EXPECT_FALSE(qv::security::Session::LoggedIn());
    }
    // The data layer is ended before the drop, so the program no longer works on the database that
    // goes away.
    qvdatadc_mod::EndDataLayer();
    zeptest::OnServer(settings.connInfo, "DROP DATABASE IF EXISTS " + other + " WITH (FORCE)");
}

// Needs a second database on a server, so the embedded engine is left out.
INSTANTIATE_TEST_SUITE_P(Engines, LoginOnTwoDatabases, zeptest::ServerOnly(), EngineName);

} // namespace
} // namespace sectest
