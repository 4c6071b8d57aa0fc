// Rights per option and the system log, through the revenue menu: only the
// session's account counts, never a setting the user can edit.

#include "SecFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/QtPrint.h"

#include "revenue/shell/BMENUING_MOD.h"
#include "revenue/shell/UTERVAL.h"
#include "revenue/shell/UTERVALFactory.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Error.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/net/DataType.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/QVMenuBar.h"
#include "security/PLOGIN_MOD.h"
#include "security/PasswordKeys.h"
#include "security/SecurityProgram.h"
#include "security/Usuario.h"

#include "runtime/crypt/QVCrypt.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSettings>
#include <QString>
#include <QTest>
#include <QThread>

#include <openssl/evp.h>

#include <map>
#include <memory>
#include <thread>

namespace sectest {
namespace {

const QString kRefused = QStringLiteral("No esta Autorizado para Utilizar esta Opcion");

class RightsTest : public SecTest {
protected:
    // Sends a menu id to UTERVAL as the frame does; counts the targets opened.
    void Choose(UTERVAL& u, const QString& id) { u.QVDspMnu(BQVM_MOD::MenuBar(), id); }
    void SetUp() override {
        SecTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        UTERVAL::RegisterTarget("TVTABCO", [this](UTERVAL& u) {
            ++openedTargets;
            lastBranch = u.frValues.SucCve;
        });
    }
    void TearDown() override {
        UTERVAL::RegisterTarget("TVTABCO", [](UTERVAL&) {});
        SecTest::TearDown();
    }
    // The options of the entries that write data or stamp, granted to CAPTURA.
    void GrantWritingOptions() {
        for (const WritingEntry& e : kWriting) {
            Exec(QStringLiteral("INSERT INTO ZEP.OPCIONES (OpcID, OpcDesc) VALUES ('%1', '%2')")
                     .arg(QLatin1String(e.option), QLatin1String(e.description)));
            Exec(QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', '%1')")
                     .arg(QLatin1String(e.option)));
        }
    }
    // Holds the log table (PostgreSQL) or the whole database (SQLite) the way
    // another program's write does.
    std::unique_ptr<qv::data::DriverConnection> HoldWrites(const QString& pgTable) {
        auto other = OtherProgram();
        if (!other) return other;
        if (IsPg()) {
            EXPECT_EQ(other->exec("BEGIN"), 0);
            EXPECT_EQ(other->exec("LOCK TABLE " + pgTable + " IN EXCLUSIVE MODE"), 0)
                << other->error().message.toStdString();
        } else {
            EXPECT_EQ(other->exec("BEGIN IMMEDIATE"), 0) << other->error().message.toStdString();
        }
        return other;
    }
    // Lets the other program's write end once this program waits for it: on
    // the server when this program's statement waits for the lock, on SQLite
    // at this program's first wait between tries.
    class ReleaseOnWait {
    public:
        ReleaseOnWait(RightsTest& test, qv::data::DriverConnection& other) {
            if (test.IsPg()) {
                waiter_ = std::thread([&test, &other] {
                    const QDeadlineTimer deadline(30000);
                    while (test.Peek("SELECT COUNT(*) FROM pg_locks WHERE NOT granted AND database = (SELECT oid FROM pg_database "
                                                 "WHERE datname = current_database())") == "0" && !deadline.hasExpired())
                        QThread::msleep(5);
                    other.commit();
                });
            } else {
                previous_ = qv::data::SetLockWaitHook([&other, released = false](int, const QString&) mutable {
                    if (!released)
                        other.commit();
                    released = true;
                    return true;
                });
                hooked_ = true;
            }
        }
        ~ReleaseOnWait() {
            if (waiter_.joinable())
                waiter_.join();
            if (hooked_)
                qv::data::SetLockWaitHook(previous_);
        }

    private:
        std::thread waiter_;
        qv::data::LockWaitHook previous_;
        bool hooked_ = false;
    };
    struct WritingEntry {
        const char* id;
        const char* option;
        const char* target;
        const char* description;
    };
    static constexpr WritingEntry kWriting[] = {
        {"Id_datos_de_la_u_operativa", "Uoperativas", "TUOPERATIVAS", "DATOS DE LA UNIDAD OPERATIVA"},
        {"Id_zez__menus", "Difmenu", "TDIFMENU", "D.I.F. MENUS"},
        {"Id_nota_de_cargo__iva", "Ncargoiva", "WABCNNOTACARGOIVA", "NOTA DE CARGO COMPLEMENTO IVA"},
        {"Id_genera_cfd", "Gencfdi", "WWKGENERACFDOLD", "GENERAR CFDI"},
        {"Pendientetimbre", "Portimbrar", "WABCPORTIMBRAR", "DOCUMENTOS PENDIENTES POR TIMBRAR"},
    };
    int openedTargets = 0;
    short lastBranch = -1;
};

const QString kLogBusy = QStringLiteral(
    "No se pudo registrar el uso de la opción en la bitácora del sistema: la base de datos está ocupada por otro "
    "programa. Intente de nuevo en un momento.");

TEST_P(RightsTest, OptionWithoutRightIsRefusedAndNotLogged) {
    qv::security::Session::Start("CAPTURA");
    UTERVAL u;
    Choose(u, "Id_prov");   // VTACATPROV is not granted
    EXPECT_EQ(messages, std::vector<QString>({kRefused}));
    EXPECT_EQ(LogRows(), 0);
    EXPECT_EQ(u.LastRight, "N");
}

TEST_P(RightsTest, GrantedOptionOpensItsScreenAndLogsOnce) {
    qv::security::Session::Start("CAPTURA");
    UTERVAL u;
    u.frValues.SucCve = 5;
    Choose(u, "Id_bancos");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(openedTargets, 1);
    EXPECT_EQ(lastBranch, 5);
    ASSERT_EQ(LogRows(), 1);
    EXPECT_EQ(Peek("SELECT LogUser FROM ZEP.LOGSYSTEM"), "CAPTURA");
    EXPECT_EQ(Peek("SELECT LogObjName FROM ZEP.LOGSYSTEM"), "CATALOGO DE BANCOS");
    EXPECT_EQ(Peek("SELECT LogMode FROM ZEP.LOGSYSTEM"), "MNU");
    EXPECT_EQ(Peek("SELECT LogDate FROM ZEP.LOGSYSTEM").left(10), qv::clock::Today().toString("yyyy-MM-dd"));
}

TEST_P(RightsTest, HandlerKinds) {
    qv::security::Session::Start("CAPTURA");
    UTERVAL u;
    struct Case { QString id; QString message; QString panel; int logRows; };
    const Case cases[] = {
        {"Id_empleados", "", "", 1},                                    // check only: logged, nothing opens
        {"Id_ingresos", "", "", 1},                                     // granted: the panel opens
        {"Id_zavod_servicios", "", "", 1},                              // granted, branch 5 fails the extra rule
        {"Penalizacion", "", "", 0},                                    // no handler: nothing at all
        {"Id_catlgos", "", "", 0},
        {"Id_programas_keld", "", "", 0},               // free screen: no check, no log
        {"Pendientetimbre", kRefused, "", 0},                               // stamps: an option of its own
    };
    u.frValues.SucCve = 5;
    // The programmes' screen and the invoices panel are stand-ins here: the
    // cases count the checks and the opening (the real screens may have been
    // registered by an earlier test of the same run).
    UTERVAL::RegisterTarget("TPROGRAKELD", [](UTERVAL&) {});
    auto invoicesOpened = std::make_shared<int>(0);
    UTERVAL::RegisterTarget("WABCFACTURAS", [invoicesOpened](UTERVAL&) { ++*invoicesOpened; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        messages.clear();
        frame->SetPanel(3, QString());
        const int before = LogRows();
        Choose(u, c.id);
        EXPECT_EQ(messages.empty() ? QString() : messages.front(), c.message);
        EXPECT_EQ(frame->Panel(3), c.panel);
        EXPECT_EQ(LogRows() - before, c.logRows);
    }
    EXPECT_EQ(*invoicesOpened, 1);
    RegisterUTERVALTargets();   // the real screens again for the tests that follow
}

TEST_P(RightsTest, EntriesThatWriteOrStampAreCheckedAndLogged) {
    // shared with the targets, which outlive the test in the program's registry
    auto counts = std::make_shared<std::map<QString, int>>();
    std::map<QString, int>& opened = *counts;
    for (const WritingEntry& e : kWriting)
        UTERVAL::RegisterTarget(QLatin1String(e.target), [counts, t = QString::fromLatin1(e.target)](UTERVAL&) {
            ++(*counts)[t];
        });
    struct Phase {
        const char* what;
        const char* account;
        bool grant;
        bool opens;
    };
    const Phase phases[] = {
        {"without the right", "CAPTURA", false, false},
        {"with the right", "CAPTURA", true, true},
        {"the administrator", "ADMIN", false, true},
    };
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.what);
        if (p.grant) GrantWritingOptions();
        qv::security::Session::Start(QLatin1String(p.account));
        UTERVAL u;
        u.frValues.SucCve = 7;   // the work area the D.I.F. menus entry asks for
        u.frValues.UopCve = 1;
        for (const WritingEntry& e : kWriting) {
            SCOPED_TRACE(e.id);
            messages.clear();
            opened.clear();
            Exec("DELETE FROM ZEP.LOGSYSTEM");
            Choose(u, QLatin1String(e.id));
            EXPECT_EQ(opened[QLatin1String(e.target)], p.opens ? 1 : 0);
            if (p.opens) {
                EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
                ASSERT_EQ(LogRows(), 1);
                EXPECT_EQ(Peek("SELECT LogObjName FROM ZEP.LOGSYSTEM"), e.description);
            } else {
                EXPECT_EQ(messages, std::vector<QString>({kRefused}));
                EXPECT_EQ(LogRows(), 0);
            }
        }
    }
    RegisterUTERVALTargets();   // the real screens again for the tests that follow
}

TEST_P(RightsTest, GrantIsLoggedOrRefusedWhileAnotherProgramWrites) {
    qv::security::Session::Start("CAPTURA");
    UTERVAL u;
    u.frValues.SucCve = 5;
    // The other program's write ends within the wait: the row is written.
    {
        auto other = HoldWrites("zep.logsystem");
        ASSERT_TRUE(other);
        {
            ReleaseOnWait release(*this, *other);
            Choose(u, "Id_bancos");
        }
        EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
        EXPECT_EQ(openedTargets, 1);
        EXPECT_EQ(LogRows(), 1);
        EXPECT_EQ(u.LastRight, "S");
    }
    if (IsPg()) return;   // on the server a write waits for the lock, as every write does
    // It goes on past the wait: no row, no option, and the user is told why.
    messages.clear();
    auto other = HoldWrites("zep.logsystem");
    ASSERT_TRUE(other);
    Choose(u, "Id_bancos");
    other->rollback();
    EXPECT_EQ(messages, std::vector<QString>({kLogBusy}));
    EXPECT_EQ(openedTargets, 1);
    EXPECT_EQ(LogRows(), 1);
    EXPECT_EQ(u.LastRight, "N");
}

TEST_P(RightsTest, SystemKeyIsStoredBeforeItIsUsed) {
    const QString none = "SELECT CtrlSisKeyPlus FROM ZEP.CONTROLSISTEMA WHERE CtrlSisNombre = 'ZEP'";
    if (!IsPg()) {
        // the database stays locked past the wait: an error, never a key nobody stored
        auto other = HoldWrites("zep.controlsistema");
        ASSERT_TRUE(other);
        try {
            PENCRIPTAPLUS_MOD::DatabasePassword("ZEP", "Clave123");
            ADD_FAILURE() << "a password formed with a key that was not stored";
        } catch (const qv::QvError& e) {
            EXPECT_EQ(e.number(), 1001);
            // why, in the clerk's words, and never the table's name
            EXPECT_TRUE(e.text().startsWith("No se pudo guardar la llave del sistema ZEP: la base de datos está "
                                            "ocupada por otro programa"))
                << e.text().toStdString();
            EXPECT_FALSE(e.text().contains("CONTROLSISTEMA")) << e.text().toStdString();
        }
        other->rollback();
        EXPECT_EQ(Peek(none), "<NONE>");
    }
    // released within the wait: the key is made, stored and used
    auto other = HoldWrites("zep.controlsistema");
    ASSERT_TRUE(other);
    QString a;
    {
        ReleaseOnWait release(*this, *other);
        a = PENCRIPTAPLUS_MOD::DatabasePassword("ZEP", "Clave123");
    }
    EXPECT_EQ(Peek(none).size(), 32);
    EXPECT_EQ(PENCRIPTAPLUS_MOD::DatabasePassword("ZEP", "Clave123"), a);
}

TEST_P(RightsTest, EditedSettingsNamingAnotherAccountChangeNothing) {
    qv::security::Session::Start("CAPTURA");
    QSettings s("ZEP", "ZEP");
    s.setValue("Administracion/UserLogin", "ADMIN");
    s.setValue("Administracion/UserAdm", "CAPTURA");
    s.sync();
    UTERVAL u;
    u.frValues.User = "ADMIN";   // a start value naming the administrator
    Choose(u, "Id_prov");
    EXPECT_EQ(messages, std::vector<QString>({kRefused}));
    EXPECT_EQ(LogRows(), 0);
    Choose(u, "Id_bancos");
    EXPECT_EQ(Peek("SELECT LogUser FROM ZEP.LOGSYSTEM"), "CAPTURA");
    // asking for another account than the session's is refused
    messages.clear();
    QString answer;
    PLOGIN_MOD::Execute("ZEP", "ADMIN", "VISTABANCO", answer);
    EXPECT_EQ(answer, "N");
    EXPECT_EQ(messages, std::vector<QString>({kRefused}));
}

TEST_P(RightsTest, AdministratorProfilePassesEveryOption) {
    qv::security::Session::Start("ADMIN ");
    QString answer;
    PLOGIN_MOD::Execute("ZEP", "ADMIN", "VTACATPROV", answer);
    EXPECT_EQ(answer, "S");
    EXPECT_EQ(LogRows(), 1);
    PLOGIN_MOD::Execute("ZEP", "ADMIN", "NO_EXISTE", answer);   // granted, but nothing to log
    EXPECT_EQ(answer, "S");
    EXPECT_EQ(LogRows(), 1);
    EXPECT_TRUE(messages.empty());
}

// Only a profile marked "S" is the administrator's: every other mark, a
// profile that is not there and an account without its user row pass only
// the options granted to the account.
TEST_P(RightsTest, OnlyTheProfileMarkedSIsAdministrator) {
    ASSERT_TRUE(Exec("INSERT INTO ZEP.PERFILES (PerCve, PerDesc, PerAdmin) VALUES (3, 'MARCA EN BLANCO', ' ')"));
    ASSERT_TRUE(Exec("INSERT INTO ZEP.PERFILES (PerCve, PerDesc, PerAdmin) VALUES (4, 'SIN MARCA', NULL)"));
    ASSERT_TRUE(Exec("INSERT INTO ZEP.PERFILES (PerCve, PerDesc, PerAdmin) VALUES (5, 'MINUSCULA', 's')"));
    struct Case {
        const char* account;
        const char* profile;   // the user row's profile; nullptr: no user row
        const char* granted;   // the answer for a granted option
        const char* other;     // the answer for an option nobody granted
    };
    const Case cases[] = {
        {"PERFIL_S", "1", "S", "S"},
        {"PERFIL_N", "2", "S", "N"},
        {"PERFIL_BLANCO", "3", "S", "N"},
        {"PERFIL_NULO", "4", "S", "N"},
        {"PERFIL_MINUSC", "5", "S", "N"},
        {"PERFIL_NO_HAY", "9", "S", "N"},
        {"SIN_USUARIO", nullptr, "N", "N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        if (c.profile) {
            ASSERT_TRUE(Exec(QStringLiteral(
                "INSERT INTO ZEP.USUARIOS (UsuCta, UsuNom, UsuPwd, PerCve, UsuSuc, UsuUni, UsuAlm, UsuExped, "
                "UsuFecAlta, UsuArea, UsuPassw) VALUES ('%1', 'PRUEBA', ' ', %2, 0, 0, 0, 0, '0001-01-01 00:00:00', "
                "0, ' ')").arg(QLatin1String(c.account), QLatin1String(c.profile))));
            ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('%1', 'Vistabanco')")
                                 .arg(QLatin1String(c.account))));
        }
        qv::security::Session::Start(QString::fromLatin1(c.account));
        QString answer;
        PLOGIN_MOD::Execute("ZEP", QString::fromLatin1(c.account), "VISTABANCO", answer);
        EXPECT_EQ(answer, c.granted);
        PLOGIN_MOD::Execute("ZEP", QString::fromLatin1(c.account), "VTACATPROV", answer);
        EXPECT_EQ(answer, c.other);
    }
}

TEST_P(RightsTest, NobodyLoggedInGetsNothing) {
    QString answer;
    PLOGIN_MOD::Execute("ZEP", "", "VISTABANCO", answer);
    EXPECT_EQ(answer, "N");
    EXPECT_EQ(LogRows(), 0);
}

TEST_P(RightsTest, DatabasePasswordKeys) {
    // the key is made once, stored, and the form is stable
    const QString a = PENCRIPTAPLUS_MOD::DatabasePassword("ZEP", "Clave123");
    const QString key = Peek("SELECT CtrlSisKeyPlus FROM ZEP.CONTROLSISTEMA WHERE CtrlSisNombre = 'ZEP'");
    EXPECT_EQ(key.size(), 32);
    EXPECT_EQ(PENCRIPTAPLUS_MOD::DatabasePassword("ZEP", "  Clave123 "), a);
    EXPECT_EQ(Peek("SELECT CtrlSisKeyPlus FROM ZEP.CONTROLSISTEMA WHERE CtrlSisNombre = 'ZEP'"), key);
    EXPECT_NE(PENCRIPTAPLUS_MOD::DatabasePassword("INGRESOS", "Clave123"), a);
    EXPECT_FALSE(a.contains("Clave123"));
    EXPECT_EQ(a.size(), 32);
    // another installation (site key) forms another password from the same rows
    qv::crypt::QVCrypt::SetSiteKey("ffeeddccbbaa99887766554433221100");
    EXPECT_NE(PENCRIPTAPLUS_MOD::DatabasePassword("ZEP", "Clave123"), a);
    qv::crypt::QVCrypt::SetSiteKey("00112233445566778899aabbccddeeff");
    EXPECT_EQ(PENCRIPTAPLUS_MOD::DatabasePassword("ZEP", "Clave123"), a);
}

TEST_P(RightsTest, BuiltCatalogOpensFromItsMenuEntry) {
    RegisterUTERVALTargets();   // the real screens, not the counter
    ASSERT_TRUE(UTERVAL::HasTarget("TUOPERATIVAS"));
    qv::security::Session::Start("CAPTURA");
    bool seen = false;
    std::vector<Script::Step> steps = {{IsOpen("TVTABCO"), [&, this] {
                                            seen = true;
                                            Open("TVTABCO")->Unload();
                                        }}};
    Script script(steps);
    UTERVAL u;
    u.frValues.SucCve = 1;
    u.frValues.UopCve = 1;
    Choose(u, "Id_bancos");
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }, 10000));
    EXPECT_EQ(LogRows(), 1);
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    if (Open("TVTABCO")) Open("TVTABCO")->Unload();
}

// The fiscal-documents options of the menu open their screens.
TEST_P(RightsTest, FiscalDocumentOptionsOpenTheirScreens) {
    RegisterUTERVALTargets();
    qv::security::Session::Start("CAPTURA");
    const struct {
        const char* id;
        const char* screen;
    } cases[] = {
        {"Id_nota_de_cargo__iva", "WABCNNOTACARGOIVA"},
        {"Id_ingresos", "WABCFACTURAS"},
        {"Id_paso_a_bancos", "WPASOBANCOS"},
        {"Id_consulta_de_documentos_fiscales", "WCONSULTAFACTURAS"},
        {"Id_genera_cfd", "WWKGENERACFDOLD"},
        {"Id_reimpresion_cfdi", "WWKREIMPRESIONCFDI"},
        {"Id_reimpresin_nota_de_cargo_complemento", "WWKGENERACFDOLDNC"},
    };
    bool first = true;
    for (const auto& c : cases) {
        if (!first) {   // closing the only open screen ends the program: start again
            TearDown();
            SetUp();
            RegisterUTERVALTargets();
            qv::security::Session::Start("CAPTURA");
        }
        first = false;
        GrantWritingOptions();
        UTERVAL u;
        u.frValues.SucCve = 1;
        u.frValues.UopCve = 1;
        const QString screen = QString::fromLatin1(c.screen);
        bool seen = false;
        std::vector<Script::Step> steps = {{IsOpen(screen), [&, this] {
                                                seen = true;
                                                Open(screen)->Unload();
                                            }}};
        Script script(steps);
        Choose(u, QString::fromLatin1(c.id));
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }, 10000)) << c.id;
        if (Open(screen)) Open(screen)->Unload();
    }
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, RightsTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

class MenuTreeTest : public SecTest {};

TEST_P(MenuTreeTest, BuiltOnceWithTheDisabledEntriesGreyed) {
    auto& mb = BQVM_MOD::MenuBar();
    BMENUING_MOD::BuildMenu(mb, frame.get(), 0);
    BMENUING_MOD::BuildMenu(mb, frame.get(), 0);   // the current menu: nothing added
    // The revenue menu's table: 56 places plus the screen's extra entries
    // (none here), whatever the number of entries actually in use.
    EXPECT_EQ(mb.ItemCount(), 56);
    EXPECT_EQ(mb.GetLevel("Id_bancos"), 6);
    EXPECT_FALSE(mb.Enabled("Id_recibos2"));
    EXPECT_FALSE(mb.Enabled("Id_cancelaciondoctos_fiscales"));
    EXPECT_TRUE(mb.Enabled("Penalizacion"));
    EXPECT_EQ(mb.Caption("Id_antiguedad"), "Antigûedad de Saldos ");
    // after the default menu, the whole tree comes back
    BQVM_MOD::DefaultMenu(mb, frame.get(), 0);
    EXPECT_EQ(mb.GetLevel("Id_bancos"), 0);
    BMENUING_MOD::BuildMenu(mb, frame.get(), 0);
    EXPECT_EQ(mb.GetLevel("Id_bancos"), 6);
}

INSTANTIATE_TEST_SUITE_P(Engines, MenuTreeTest, testing::Values(Engine::Sqlite), EngineName);

TEST(OptionIds, Normalised) {
    const std::pair<QString, QString> cases[] = {
        {"ID_INGRESOS", "Id_ingresos"},
        {"  ID_INGRESOS", "Id_ingresos"},
        {"VISTABANCO", "Vistabanco"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", "Abcdefghijklmnopqrstu"},   // 21 characters kept
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(PTRNSFOPC_MOD::Normalise(in), out) << in.toStdString();
}

// A stored hash made independently with the given count (OpenSSL directly).
QString hashWith(const QByteArray& password, const QByteArray& salt, int iterations) {
    unsigned char out[32];
    PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                      int(salt.size()), iterations, EVP_sha256(), sizeof out, out);
    const auto opt = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64(opt)),
             QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(out), sizeof out).toBase64(opt)));
}

TEST(PasswordHash, SaltedAndVerifiable) {
    const QString h1 = qv::security::HashPassword("Clave123");
    const QString h2 = qv::security::HashPassword("Clave123");
    EXPECT_NE(h1, h2);   // salted
    const int rounds = qv::security::PasswordHashRounds();
    EXPECT_TRUE(h1.startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(rounds))) << h1.toStdString();
    const QStringList parts = h1.split(u'$');
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(hashWith("Clave123", QByteArray::fromBase64(parts[2].toLatin1()), rounds), h1);
    // hashes stored with the earlier count still verify
    const QString old = hashWith("Clave123", "0123456789abcdef", 60000);
    EXPECT_TRUE(qv::security::VerifyPassword("Clave123", old));
    EXPECT_FALSE(qv::security::VerifyPassword("Clave124", old));
    EXPECT_FALSE(h1.contains("Clave123"));
    EXPECT_TRUE(qv::security::VerifyPassword("Clave123", h1));
    EXPECT_FALSE(qv::security::VerifyPassword("clave123", h1));
    EXPECT_FALSE(qv::security::VerifyPassword("Clave123", "Clave123"));
}

// The rounds a build makes a new password's hash with: a clerk's build (and
// the package made from it) the full count, whatever the sanitizer build the
// tests run makes; the build's rule read from its file for either, and this
// build's hashes made by it.
TEST(PasswordHash, AClerksBuildMakesTheFullCount) {
    const auto rule = [](const char* sanitize) {
        QProcess cmake;
        cmake.start(QStringLiteral("cmake"), {QStringLiteral("-DZEP_SANITIZE=%1").arg(QLatin1String(sanitize)), "-P",
                                              zeptest::SourceFile("cmake/PasswordRounds.cmake")});
        return cmake.waitForFinished(60000) && cmake.exitCode() == 0 ? QString::fromUtf8(cmake.readAllStandardOutput()).trimmed()
                                                                     : QStringLiteral("cmake failed");
    };
    EXPECT_EQ(rule("OFF"), "600000") << "a clerk's build";
    EXPECT_EQ(rule("ON"), "20000") << "the sanitizer build, which only the tests run";
    const bool sanitized = ZEP_TESTS_SANITIZED;
    EXPECT_EQ(QString::number(qv::security::PasswordHashRounds()), rule(sanitized ? "ON" : "OFF"));
    if (!sanitized) EXPECT_EQ(qv::security::PasswordHashRounds(), 600000) << "this build is a clerk's";
    EXPECT_TRUE(qv::security::HashPassword("Clave123")
                    .startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(qv::security::PasswordHashRounds())));
}

TEST(Factory, ExactNamesAndFreshObjects) {
    UTERVALFactory::Install();
    auto a = UTERVALFactory::Create("Usuario");
    auto b = UTERVALFactory::Create("Usuario");
    ASSERT_TRUE(a);
    EXPECT_NE(a, b);
    EXPECT_TRUE(UTERVALFactory::Create("Usuario.Opcion"));
    EXPECT_TRUE(UTERVALFactory::Create("Sitios.SitioItem"));
    EXPECT_TRUE(UTERVALFactory::Create("STDlogin"));
    EXPECT_TRUE(UTERVALFactory::Create("WS_LOGIN_WSLoginLdap"));
    EXPECT_FALSE(UTERVALFactory::Create("usuario"));
    EXPECT_FALSE(UTERVALFactory::Create("Usuario "));
}

TEST(UsuarioRecord, CloneSharesTheOptionListAndXmlStopsAtUnknownElements) {
    Usuario u;
    EXPECT_TRUE(u.UsuCta.isEmpty());
    EXPECT_EQ(u.PerCve, 0);
    ASSERT_TRUE(u.Opciones);
    EXPECT_EQ(u.Opciones->Count(), 0);
    auto c = u.CloneT();
    c->AddOption("Vistabanco");
    EXPECT_EQ(u.OptionIds(), QStringList({"Vistabanco"}));
    Usuario r;
    UTERVALFactory::Install();
    EXPECT_LT(r.fromxml("<Usuario><UsuCta>PEPE</UsuCta><Raro>1</Raro><UsuNom>X</UsuNom></Usuario>"), 0);
    EXPECT_EQ(r.UsuCta, "PEPE");
    EXPECT_TRUE(r.UsuNom.isEmpty());
}

TEST(UsuarioRecord, XmlLeavesThePasswordsOut) {
    Usuario u;
    u.UsuCta = "PEPE";
    u.UsuPwd = "z0123456789abcdef";
    u.UsuPwdIni = "Secreto1";
    u.UsuSuc = 5;
    const QString xml = u.toxml();
    EXPECT_FALSE(xml.contains("UsuPwd")) << xml.toStdString();
    EXPECT_FALSE(xml.contains("Secreto1") || xml.contains("z0123456789abcdef")) << xml.toStdString();
    EXPECT_TRUE(xml.startsWith("<Usuario><UsuCta>PEPE</UsuCta><UsuNom></UsuNom><PerCve>0</PerCve><UsuSuc>5</UsuSuc>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<UsuAlmOrigen>0</UsuAlmOrigen><Opciones/></Usuario>")) << xml.toStdString();
    // what the XML holds still reads back
    Usuario r;
    EXPECT_GT(r.fromxml(xml), 0);
    EXPECT_EQ(r.UsuSuc, 5);
    EXPECT_TRUE(r.UsuPwd.isEmpty());
}

} // namespace
} // namespace sectest
