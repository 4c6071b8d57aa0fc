// User maintenance: the panel driven like a user, the saved rows, the
// database account on PostgreSQL, and passwords that are never shown.

#include "SecFixture.h"
#include "tests/support/QtPrint.h"
#include "tests/support/TestDb.h"
#include "tests/support/UserInput.h"

#include "db/Accounts.h"
#include "db/DefinitionsStamp.h"
#include "db/Schema.h"
#include "security/PTRNUSER_MOD.h"
#include "security/PasswordKeys.h"
#include "security/POBTENUSUARIO_MOD.h"
#include "security/PINICIASESION_MOD.h"
#include "security/SecurityProgram.h"
#include "security/Usuario.h"
#include "security/WUSUARIOS.h"

#include "runtime/data/Cursor.h"
#include "runtime/core/Error.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

namespace sectest {
namespace {

class UsersTest : public SecTest {
protected:
    QString Account() const { return QStringLiteral("NU%1").arg(getpid()); }
    void ChooseProfile(short key) {
        auto* c = Child<QComboBox>("WUSUARIOS", "dynQVVPercve");
        zeptest::Choose(c, c->findData(key));
    }
    QStringList Checked() {
        QStringList out;
        auto* g = Child<QTableWidget>("WUSUARIOS", "ctrS25gs");
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 2)->checkState() == Qt::Checked) out << g->item(r, 0)->text();
        out.sort();
        return out;
    }
    void LeaveAccount() { QTest::keyClick(Child<QLineEdit>("WUSUARIOS", "edtQVVUsuario"), Qt::Key_Return); }
    // The panel's navigation command (7 confirms), as the tool bar gives it.
    std::function<void(int)> panelMove;
    // "Usuarios del Sistema" as the clerk works it for one user: the account
    // typed and left, its name, a profile where one is given, the password
    // twice, "Guardar", then "Cerrar". Whether the panel went through it all.
    bool SaveThroughThePanel(const QString& account, const QString& name, const QString& password, short profile = -1) {
        std::vector<Script::Step> steps = {
            {IsOpen("WUSUARIOS"),
             [&, this] {
                 Type("WUSUARIOS", "edtQVVUsuario", account);
                 LeaveAccount();
                 Type("WUSUARIOS", "edtQVVNombre", name);
                 if (profile >= 0) ChooseProfile(profile);
                 Type("WUSUARIOS", "edtQVVPassword", password);
                 Type("WUSUARIOS", "edtQVVPwdconf", password);
                 Click("WUSUARIOS", "Btn_enter1");
                 Click("WUSUARIOS", "Btn_cance1");
             }},
        };
        Script script(steps);
        WUSUARIOS panel;
        QString sys = "ZEP", mode = "U";
        panel.QVObjDsp(sys, mode);
        return script.Done();
    }
    void TearDown() override {
        if (IsPg() && !IsSkipped()) Exec(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(Account()));
        SecTest::TearDown();
    }
};

TEST_P(UsersTest, RoundTripNeverShowsAPassword) {
    const QString acct = Account();
    QStringList proposed, afterReload, grantedOnReload;
    QString passwordShown = "x", status;
    std::vector<Script::Step> steps = {
        {IsOpen("WUSUARIOS"),
         [&, this] {
             Type("WUSUARIOS", "edtQVVUsuario", acct.toLower());
             LeaveAccount();
             status = frame->Panel(3);
             Type("WUSUARIOS", "edtQVVNombre", "maria lopez");
             ChooseProfile(2);
             proposed = Checked();   // the profile proposes its options
             Type("WUSUARIOS", "edtQVVPassword", "Clave123");
             Type("WUSUARIOS", "edtQVVPwdconf", "Clave123");
             // one more option by hand
             auto* g = Child<QTableWidget>("WUSUARIOS", "ctrS25gs");
             for (int r = 0; r < g->rowCount(); ++r)
                 if (g->item(r, 0)->text() == "Empleados") g->item(r, 2)->setCheckState(Qt::Checked);
             Click("WUSUARIOS", "Btn_enter1");
             // the account again: nothing of the password comes back
             Type("WUSUARIOS", "edtQVVUsuario", "OTRO");
             LeaveAccount();
             Type("WUSUARIOS", "edtQVVUsuario", acct);
             LeaveAccount();
             passwordShown = Child<QLineEdit>("WUSUARIOS", "edtQVVPassword")->text() +
                             Child<QLineEdit>("WUSUARIOS", "edtQVVPwdconf")->text();
             grantedOnReload = Checked();
             // a blank password keeps the stored one
             Type("WUSUARIOS", "edtQVVNombre", "MARIA LOPEZ PEREZ");
             Click("WUSUARIOS", "Btn_enter1");
             Click("WUSUARIOS", "Btn_cance1");
         }},
    };
    Script script(steps);
    WUSUARIOS panel;
    QString sys = "ZEP", mode = "U";
    panel.QVObjDsp(sys, mode);

    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.front().toStdString());
    EXPECT_EQ(status, "Nuevo Usuario");
    EXPECT_EQ(proposed, QStringList({"Id_ingresos", "Vistabanco"}));
    EXPECT_TRUE(passwordShown.isEmpty());
    EXPECT_EQ(grantedOnReload, QStringList({"Empleados", "Id_ingresos", "Vistabanco"}));
    const QString where = " WHERE UsuCta = '" + acct + "'";
    EXPECT_EQ(Peek("SELECT UsuNom FROM ZEP.USUARIOS" + where), "MARIA LOPEZ PEREZ");
    EXPECT_EQ(Peek("SELECT PerCve FROM ZEP.USUARIOS" + where), "2");
    EXPECT_EQ(Peek("SELECT UsuExped FROM ZEP.USUARIOS" + where), "0");
    EXPECT_EQ(Peek("SELECT UsuFecAlta FROM ZEP.USUARIOS" + where).left(10), "0001-01-01");
    const QString stored = Peek("SELECT UsuPwd FROM ZEP.USUARIOS" + where);
    EXPECT_FALSE(stored.contains("Clave123"));
    EXPECT_TRUE(qv::security::VerifyPassword("Clave123", stored));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.USUARIO1" + where), 3);
    if (IsPg()) {
        EXPECT_EQ(Count("SELECT COUNT(*) FROM pg_roles WHERE rolname = '" + acct + "' AND rolcanlogin"), 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.member "
                        "JOIN pg_roles g ON g.oid = m.roleid WHERE r.rolname = '" + acct + "' AND g.rolname = 'zep_usuarios'"),
                  1);
        // the application role reaches the schemas, no table
        EXPECT_EQ(Peek("SELECT has_table_privilege('zep_usuarios', 'zep.usuarios', 'SELECT')"), "f");
        EXPECT_EQ(Peek("SELECT has_schema_privilege('zep_usuarios', 'zep', 'USAGE')"), "t");
    }

    // delete: rows and database account go
    Usuario u;
    u.UsuCta = acct;
    EXPECT_TRUE(PTRNUSER_MOD::Execute("ZEP", u, "B"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.USUARIOS" + where), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.USUARIO1" + where), 0);
    if (IsPg()) EXPECT_EQ(Count("SELECT COUNT(*) FROM pg_roles WHERE rolname = '" + acct + "'"), 0);
}

// The account and the confirmation are checked every time the clerk leaves
// them, typed into or not; an account left as it was read is not read again
// (what was typed for it stays); the save checks them again however it is
// reached, and a click whose leave told something saves nothing: each
// refusal is told once.
TEST_P(UsersTest, FieldChecks) {
    std::vector<QString> seen;
    QString nameKept;
    int toldDiffer = 0;
    QStringList told;
    std::vector<Script::Step> steps = {
        {IsOpen("WUSUARIOS"),
         [&, this] {
             auto* account = Child<QLineEdit>("WUSUARIOS", "edtQVVUsuario");
             account->setFocus();
             QTest::keyClick(account, Qt::Key_Tab);   // left blank, nothing typed
             seen.push_back(messages.empty() ? QString() : messages.back());
             Type("WUSUARIOS", "edtQVVUsuario", "CAPTURA");
             LeaveAccount();
             seen.push_back(frame->Panel(3));
             Type("WUSUARIOS", "edtQVVNombre", "OTRO NOMBRE");
             account->setFocus();
             QTest::keyClick(account, Qt::Key_Tab);   // the same account: not read again
             nameKept = Child<QLineEdit>("WUSUARIOS", "edtQVVNombre")->text();
             Type("WUSUARIOS", "edtQVVPassword", "Uno");
             auto* confirmation = Child<QLineEdit>("WUSUARIOS", "edtQVVPwdconf");
             confirmation->setFocus();
             messages.clear();
             QTest::keyClick(confirmation, Qt::Key_Tab);   // left empty after a new password
             seen.push_back(messages.empty() ? QString() : messages.back());
             Type("WUSUARIOS", "edtQVVPwdconf", "Dos");
             Click("WUSUARIOS", "Btn_enter1");   // the leave tells; the click saves nothing
             QApplication::processEvents();
             Type("WUSUARIOS", "edtQVVPwdconf", "Tres");
             panelMove(7);   // the confirm command, the keyboard in the box: the save checks it
             toldDiffer = int(std::count(messages.cbegin(), messages.cend(),
                                         QStringLiteral("Error: La contraseña no es la misma, intente de nuevo")));
             told = QStringList(messages.begin(), messages.end());
             Click("WUSUARIOS", "Btn_cance1");
         }},
    };
    Script script(steps);
    WUSUARIOS panel;
    QString sys = "ZEP", mode = "U";
    panelMove = [&panel](int n) { panel.QVMoveMnu(n); };
    panel.QVObjDsp(sys, mode);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(seen, std::vector<QString>({"Error:No se permiten Cuentas NULAS", "Modificando Usuario",
                                          "Error: La contraseña no es la misma, intente de nuevo"}));
    EXPECT_EQ(nameKept, QStringLiteral("OTRO NOMBRE"));
    EXPECT_EQ(toldDiffer, 3) << "the empty confirmation, the click and the confirm command: once each\n"
                             << told.join(u'\n').toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.USUARIO1 WHERE UsuCta = 'CAPTURA'"), 3);   // nothing saved
    EXPECT_NE(Peek("SELECT UsuNom FROM ZEP.USUARIOS WHERE UsuCta = 'CAPTURA'"), QStringLiteral("OTRO NOMBRE"));
}

TEST_P(UsersTest, SavingIsOneTransaction) {
    // the database refuses the option rows: the account row must not stay
    if (IsPg()) {
        Exec("CREATE OR REPLACE FUNCTION zep.refuse_opc() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
             "LANGUAGE plpgsql");
        Exec("CREATE TRIGGER refuse_opc BEFORE INSERT ON zep.usuario1 FOR EACH ROW EXECUTE FUNCTION zep.refuse_opc()");
    } else {
        Exec("CREATE TRIGGER ZEP.refuse_opc BEFORE INSERT ON USUARIO1 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    Usuario u;
    u.UsuCta = Account();
    u.UsuNom = "PRUEBA";
    u.PerCve = 2;
    u.AddOption("Vistabanco");
    const bool saved = PTRNUSER_MOD::Execute("ZEP", u, "A");
    if (IsPg()) Exec("DROP TRIGGER refuse_opc ON zep.usuario1");
    EXPECT_FALSE(saved);
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().startsWith("Error: No se guardó el usuario " + Account()));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.USUARIOS WHERE UsuCta = '" + Account() + "'"), 0);
}

// An account whose name cannot name a database role is saved all the same;
// on the server it gets no role, and the administrator is told so.
TEST_P(UsersTest, AnAccountThatIsNoSimpleIdentifierIsSavedWithoutALogin) {
    EXPECT_TRUE(SaveThroughThePanel("j.perez", "JUAN PEREZ", "Clave123", 2));
    const QString where = " WHERE UsuCta = 'J.PEREZ'";
    EXPECT_EQ(Peek("SELECT UsuNom FROM ZEP.USUARIOS" + where), "JUAN PEREZ");
    EXPECT_TRUE(qv::security::VerifyPassword("Clave123", Peek("SELECT UsuPwd FROM ZEP.USUARIOS" + where)));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.USUARIO1" + where), 2);   // the profile's options
    if (IsPg()) {
        EXPECT_EQ(messages, std::vector<QString>({"La cuenta J.PEREZ se guardó sin usuario de base de datos propio: para "
                                         "tenerlo debe iniciar con una letra y llevar sólo letras, dígitos y '_'"}));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM pg_roles WHERE rolname ILIKE 'j.perez'"), 0);
    } else {
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.front().toStdString());
    }
}

// The database accounts are the server's: the embedded engine has none.
class UsersOnServer : public UsersTest {};

// A name made to end the role statement's quotes is stored as a name and
// never reaches a statement text.
TEST_P(UsersOnServer, AccountsThatCannotNameADatabaseRole) {
    // roles are the server's, shared by the tests running beside this one:
    // only those this name could have made are counted
    const QString roles = "SELECT COUNT(*) FROM pg_roles WHERE rolname LIKE 'X%' OR rolname LIKE 'x%'";
    const int before = Count(roles);
    Usuario u;
    u.UsuCta = "X\" SUPERUSER --";
    u.UsuNom = "PRUEBA";
    u.PerCve = 2;
    u.UsuPwd = "Clave123";
    EXPECT_TRUE(PTRNUSER_MOD::Execute("ZEP", u, "A"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.USUARIOS"), 3);
    EXPECT_EQ(Peek("SELECT UsuNom FROM ZEP.USUARIOS WHERE UsuCta = 'X\" SUPERUSER --'"), "PRUEBA");
    EXPECT_EQ(Count(roles), before);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM pg_roles WHERE rolname LIKE 'X%' AND rolsuper"), 0);
    EXPECT_TRUE(PTRNUSER_MOD::Execute("ZEP", u, "B"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.USUARIOS"), 2);
}

// The SCRAM-SHA-256 verifier of a password with the salt and count of a
// stored one, computed here from the standard's definition.
QString scramVerifier(const QByteArray& password, const QByteArray& salt, int iterations) {
    unsigned char salted[32], clientKey[32], serverKey[32], storedKey[32];
    unsigned int len = 32;
    PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                      int(salt.size()), iterations, EVP_sha256(), 32, salted);
    HMAC(EVP_sha256(), salted, 32, reinterpret_cast<const unsigned char*>("Client Key"), 10, clientKey, &len);
    HMAC(EVP_sha256(), salted, 32, reinterpret_cast<const unsigned char*>("Server Key"), 10, serverKey, &len);
    SHA256(clientKey, 32, storedKey);
    auto b64 = [](const unsigned char* p, int n) {
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(p), n).toBase64());
    };
    return QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), b64(storedKey, 32), b64(serverKey, 32));
}

TEST_P(UsersOnServer, DatabasePasswordReachesTheServerOnlyAsAVerifier) {
    // Were the password itself sent, this session would store it as md5.
    ASSERT_EQ(qv::data::RawExecImmediate(qvmdlcon_MOD::ConnDefault, "SET password_encryption = 'md5'"), 0);
    const QString acct = Account();
    const QString pwdOf = "SELECT rolpassword FROM pg_authid WHERE rolname = '" + acct + "'";
    Usuario u;
    u.UsuCta = acct;
    u.UsuNom = "PRUEBA";
    u.PerCve = 2;
    for (const char* password : {"Clave123", "Otra456"}) {   // created, then changed
        SCOPED_TRACE(password);
        u.UsuPwd = QString::fromLatin1(password);
        ASSERT_TRUE(PTRNUSER_MOD::Execute("ZEP", u, "A")) << (messages.empty() ? "" : messages.back().toStdString());
        const QString stored = Peek(pwdOf);
        ASSERT_TRUE(stored.startsWith("SCRAM-SHA-256$")) << stored.toStdString();
        // it is the verifier of the account's database password
        const QString salt = stored.section(u'$', 1, 1).section(u':', 1, 1);
        const int iterations = stored.section(u'$', 1, 1).section(u':', 0, 0).toInt();
        const QString dbPassword = PENCRIPTAPLUS_MOD::DatabasePassword("ZEP", u.UsuPwd);
        EXPECT_EQ(stored, scramVerifier(dbPassword.toUtf8(), QByteArray::fromBase64(salt.toLatin1()), iterations));
    }
}

// A clerk's own server account, given the programs' rights (zepdb grant), on
// which the program then works: the right to save the users and make their
// database users is not among them. Nothing of the user is saved or deleted,
// and the clerk is told what the server's administrator runs; once it has
// run it, the next save writes the rows and makes the login role, and the
// delete drops both.
class UsersAsClerk : public UsersTest {
protected:
    void SetUp() override {
        UsersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        clerk = QStringLiteral("zep_clerk_%1").arg(getpid());
        DropClerk();
        ASSERT_TRUE(Exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(clerk) + zeptest::AccountPasswordClause()));
        QString error;
        ASSERT_TRUE(qv::db::GrantPostgres(settings.connInfo, {clerk}, &error)) << error.toStdString();
        // the systems' keys, which the tool makes with the rows
        ASSERT_TRUE(Exec(qv::db::SystemKeysStatement(qv::db::Catalog::Builtin(), true)));
        qv::data::DataSettings own = settings;
        own.datastores[QStringLiteral("Default")].user = clerk;
        own.datastores[QStringLiteral("Default")].password = QString::fromLatin1(zeptest::kAccountPassword);
        qv::data::Configure("UTERVAL", own);
        qvcsgral_MOD::InitDataLayer();
    }
    void TearDown() override {
        if (!IsSkipped()) {
            qvdatadc_mod::EndDataLayer();
            DropClerk();
        }
        UsersTest::TearDown();
    }
    void DropClerk() {
        if (Count(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = '%1'").arg(clerk)) != 1) return;
        Exec(QStringLiteral("DROP OWNED BY %1").arg(clerk));
        Exec(QStringLiteral("DROP ROLE %1").arg(clerk));
    }
    QString clerk;
};

TEST_P(UsersAsClerk, AnAccountNotNamedSavesAndDeletesNoUserAndIsToldWhatGivesIt) {
    const QString acct = Account();
    Usuario u;
    u.UsuCta = acct;
    u.UsuNom = "PRUEBA";
    u.PerCve = 2;
    u.UsuPwd = "Clave123";
    u.AddOption("Vistabanco");
    const QString role = "SELECT COUNT(*) FROM pg_roles WHERE rolname = '" + acct + "'";
    const QString rows = "SELECT COUNT(*) FROM ZEP.USUARIOS WHERE UsuCta = '" + acct + "'";
    const QString database = GoodService();
    const QString tail = QStringLiteral("la cuenta %1 del servidor no puede guardar ni eliminar los usuarios del sistema "
                                        "en la base de datos %2 (ese permiso no es de los que da zepdb grant). El "
                                        "administrador del servidor se lo da: sudo -u postgres zepdb roles --pg "
                                        "\"dbname=%2\" %1 (man zepdb).")
                             .arg(clerk, database);
    EXPECT_FALSE(PTRNUSER_MOD::Execute("ZEP", u, "A"));
    EXPECT_EQ(Count(rows), 0) << "nothing of the user is saved";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.USUARIO1 WHERE UsuCta = '" + acct + "'"), 0);
    EXPECT_EQ(Count(role), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), QStringLiteral("No se guardó el usuario %1: ").arg(acct) + tail);
    // a user without rows: nothing to delete, nothing told
    messages.clear();
    EXPECT_TRUE(PTRNUSER_MOD::Execute("ZEP", u, "B"));
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    // one the administrator made: it stays, and the clerk is told
    ASSERT_TRUE(Exec("INSERT INTO ZEP.USUARIOS (UsuCta, UsuNom, PerCve) VALUES ('" + acct + "', 'PRUEBA', 2)"));
    EXPECT_FALSE(PTRNUSER_MOD::Execute("ZEP", u, "B"));
    EXPECT_EQ(Count(rows), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), QStringLiteral("No se eliminó el usuario %1: ").arg(acct) + tail);

    // the administrator runs it; saved again, the user has its rows and its login role
    QString error;
    ASSERT_TRUE(qv::db::UserRolesPostgres(settings.connInfo, {clerk}, &error)) << error.toStdString();
    messages.clear();
    EXPECT_TRUE(PTRNUSER_MOD::Execute("ZEP", u, "A"));
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    EXPECT_EQ(Peek("SELECT UsuNom || PerCve FROM ZEP.USUARIOS WHERE UsuCta = '" + acct + "'"), "PRUEBA2");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.USUARIO1 WHERE UsuCta = '" + acct + "' AND OpcID = 'Vistabanco'"), 1);
    EXPECT_EQ(Count(role + " AND rolcanlogin AND NOT rolcreaterole AND NOT rolsuper"), 1);
    EXPECT_TRUE(Peek("SELECT rolpassword FROM pg_authid WHERE rolname = '" + acct + "'").startsWith("SCRAM-SHA-256$"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT rolcreaterole FROM pg_roles WHERE rolname = '%1'").arg(clerk)), "f")
        << "the clerk's account got no right to make roles itself";
    EXPECT_TRUE(PTRNUSER_MOD::Execute("ZEP", u, "B"));
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    EXPECT_EQ(Count(role), 0);
    EXPECT_EQ(Count(rows), 0);
}

// The same through "Usuarios del Sistema" as the clerk works it: "Guardar"
// and the delete tell the clerk what the administrator runs, the panel keeps
// what was typed, and nothing of the user is written or taken.
TEST_P(UsersAsClerk, ThePanelOfAnAccountNotNamedSavesAndDeletesNothingAndSaysWhatGivesIt) {
    const QString acct = Account();
    ASSERT_TRUE(Exec("INSERT INTO ZEP.USUARIOS (UsuCta, UsuNom, PerCve) VALUES ('" + acct + "', 'PRIMERO', 2)"));
    const QString tail = QStringLiteral(": la cuenta %1 del servidor no puede guardar ni eliminar los usuarios del "
                                        "sistema en la base de datos %2").arg(clerk, GoodService());
    QString nameKept;
    answerYes = true;
    std::vector<Script::Step> steps = {
        {IsOpen("WUSUARIOS"),
         [&, this] {
             Type("WUSUARIOS", "edtQVVUsuario", acct);
             LeaveAccount();
             Type("WUSUARIOS", "edtQVVNombre", "OTRO NOMBRE");
             Type("WUSUARIOS", "edtQVVPassword", "Clave123");
             Type("WUSUARIOS", "edtQVVPwdconf", "Clave123");
             Click("WUSUARIOS", "Btn_enter1");
             nameKept = Child<QLineEdit>("WUSUARIOS", "edtQVVNombre")->text();
             Click("WUSUARIOS", "Btn_delete");
             Click("WUSUARIOS", "Btn_cance1");
         }},
    };
    Script script(steps);
    WUSUARIOS panel;
    QString sys = "ZEP", mode = "U";
    panel.QVObjDsp(sys, mode);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(nameKept, "OTRO NOMBRE");
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("No se guardó el usuario ") + acct + tail)) << messages[0].toStdString();
    EXPECT_EQ(messages[1], "¿Desea Eliminar el Usuario?");
    EXPECT_TRUE(messages[2].startsWith(QStringLiteral("No se eliminó el usuario ") + acct + tail)) << messages[2].toStdString();
    EXPECT_EQ(Peek("SELECT UsuNom FROM ZEP.USUARIOS WHERE UsuCta = '" + acct + "'"), "PRIMERO");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM pg_roles WHERE rolname = '" + acct + "'"), 0);
}

// The functions the server's administrator made for an earlier version
// (what the schemas record of them, or the registry missing, as an earlier
// version left them): "Guardar" goes through none of them and tells the
// clerk what the administrator runs; once it has, the same save writes the
// rows and makes the login role.
TEST_P(UsersAsClerk, ThePanelSavesNoUserThroughFunctionsOfAnEarlierVersion) {
    QString error;
    ASSERT_TRUE(qv::db::UserRolesPostgres(settings.connInfo, {clerk}, &error)) << error.toStdString();
    const QString acct = Account();
    const QString rows = "SELECT COUNT(*) FROM ZEP.USUARIOS WHERE UsuCta = '" + acct + "'";
    const QString role = "SELECT COUNT(*) FROM pg_roles WHERE rolname = '" + acct + "'";
    const QString told = QStringLiteral("No se guardó el usuario %1: las funciones del servidor que guardan los usuarios "
                                        "del sistema en la base de datos %2 son de otra versión (%3) que este programa "
                                        "(zep %4). El administrador del servidor las pone al día: sudo -u postgres zepdb "
                                        "roles --pg \"dbname=%2\" %5 (man zepdb).");
    const QString mine = QString::fromLatin1(qv::db::PackageVersion());
    // what the schemas record of them
    ASSERT_TRUE(Exec("COMMENT ON SCHEMA zep_cuentas IS 'zep 1.1.0 000000000000'"));
    EXPECT_TRUE(SaveThroughThePanel(acct, "NUEVO", "Clave123"));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), told.arg(acct, GoodService(), QStringLiteral("zep 1.1.0 000000000000"), mine, clerk));
    EXPECT_EQ(Count(rows), 0) << "nothing of the user is saved";
    EXPECT_EQ(Count(role), 0);
    // the registry an earlier version did not make
    ASSERT_TRUE(qv::db::UserRolesPostgres(settings.connInfo, {clerk}, &error)) << error.toStdString();
    ASSERT_TRUE(Exec("DROP SCHEMA zep_registro CASCADE"));
    Usuario u;
    u.UsuCta = acct;
    u.UsuNom = "NUEVO";
    u.PerCve = 2;
    u.UsuPwd = "Clave123";
    messages.clear();
    EXPECT_FALSE(PTRNUSER_MOD::Execute("ZEP", u, "A"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), told.arg(acct, GoodService(), QStringLiteral("una anterior"), mine, clerk));
    EXPECT_EQ(Count(rows), 0);
    // the administrator makes them anew: the same save goes through
    ASSERT_TRUE(qv::db::UserRolesPostgres(settings.connInfo, {clerk}, &error)) << error.toStdString();
    messages.clear();
    EXPECT_TRUE(PTRNUSER_MOD::Execute("ZEP", u, "A"));
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    EXPECT_EQ(Count(rows), 1);
    EXPECT_EQ(Count(role), 1);
    EXPECT_TRUE(PTRNUSER_MOD::Execute("ZEP", u, "B"));
}

// What the server refuses the clerk's account is told as what it is: a right
// on the database's objects is what zepdb grant gives; making roles is not.
TEST_P(UsersAsClerk, WhatTheServerRefusesIsToldAsWhatItIs) {
    // a table of the site's, of which the clerk was given nothing
    ASSERT_TRUE(Exec("CREATE TABLE ZEP.K1_AJENA (n integer)"));
    ASSERT_TRUE(Exec(QStringLiteral("REVOKE ALL ON ZEP.K1_AJENA FROM %1").arg(clerk)));
    const struct {
        const char* sql;
        const char* told;
        const char* notTold;
    } cases[] = {
        {"CREATE ROLE k1_nadie", "zepdb roles --pg", "zepdb grant --pg"},
        {"COMMENT ON TABLE ZEP.BCBANCO IS 'otra'", "solo hace la cuenta dueña", "zepdb grant --pg"},
        {"SELECT count(*) FROM ZEP.K1_AJENA", "zepdb grant --pg", "zepdb roles"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        QString told;
        try {
            const int status = qv::data::ExecImmediate(qvmdlcon_MOD::ConnDefault, "K1", QString::fromLatin1(c.sql));
            ADD_FAILURE() << "not refused: status " << status;
        } catch (const qv::QvError& e) {
            told = e.text();
        }
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << told.toStdString();
        EXPECT_FALSE(told.contains(QString::fromUtf8(c.notTold))) << told.toStdString();
        EXPECT_TRUE(told.contains(clerk)) << told.toStdString();
        qv::data::Configure("UTERVAL", [&] {
            qv::data::DataSettings own = settings;
            own.datastores[QStringLiteral("Default")].user = clerk;
            own.datastores[QStringLiteral("Default")].password = QString::fromLatin1(zeptest::kAccountPassword);
            return own;
        }());
        qvcsgral_MOD::InitDataLayer();
    }
    Exec("DROP TABLE ZEP.K1_AJENA");
}

// A server account of the user's name that is no program user's (another
// right than logging in, not of the users' group): its password is not set,
// nor is it dropped with the user; the rows are saved and the reason told.
TEST_P(UsersOnServer, ARoleOfTheServerThatIsNoProgramUsersIsLeftAsItIs) {
    const QString acct = Account();
    ASSERT_TRUE(Exec(QStringLiteral("CREATE ROLE \"%1\" LOGIN CREATEDB PASSWORD 'la-suya'").arg(acct)));
    const QString before = Peek("SELECT rolpassword FROM pg_authid WHERE rolname = '" + acct + "'");
    Usuario u;
    u.UsuCta = acct;
    u.UsuNom = "PRUEBA";
    u.PerCve = 2;
    u.UsuPwd = "Clave123";
    EXPECT_TRUE(PTRNUSER_MOD::Execute("ZEP", u, "A"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.USUARIOS WHERE UsuCta = '" + acct + "'"), 1);
    EXPECT_EQ(Peek("SELECT rolpassword FROM pg_authid WHERE rolname = '" + acct + "'"), before);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM pg_auth_members WHERE member = (SELECT oid FROM pg_roles WHERE rolname = '" +
                    acct + "')"),
              0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), QStringLiteral("Se guardó el usuario %1, sin su usuario de base de datos: el servidor ya "
                                               "tiene la cuenta %1, que no es la de un usuario del sistema de esta base "
                                               "de datos.")
                                    .arg(acct));
    EXPECT_TRUE(PTRNUSER_MOD::Execute("ZEP", u, "B"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM pg_roles WHERE rolname = '" + acct + "'"), 1);
}

// A new user saved without a typed password (the boxes empty, as after a
// save whose login role was not made) gets no login role without one: the
// rows are saved and the clerk is told to type it. Typed, the role is made.
// A user that has no rows and no role is deleted without a word.
TEST_P(UsersOnServer, ALoginRoleIsNeverMadeWithoutItsPassword) {
    const QString acct = Account();
    Usuario u;
    u.UsuCta = acct;
    u.UsuNom = "PRUEBA";
    u.PerCve = 2;
    const QString role = "SELECT COUNT(*) FROM pg_roles WHERE rolname = '" + acct + "'";
    EXPECT_TRUE(PTRNUSER_MOD::Execute("ZEP", u, "A"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.USUARIOS WHERE UsuCta = '" + acct + "'"), 1);
    EXPECT_EQ(Count(role), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), QStringLiteral("Se guardó el usuario %1, sin su usuario de base de datos: falta su "
                                               "contraseña: escríbala en Contraseña y en Confirmar Contraseña y guarde "
                                               "otra vez el usuario.")
                                    .arg(acct));
    messages.clear();
    u.UsuPwd = "Clave123";
    EXPECT_TRUE(PTRNUSER_MOD::Execute("ZEP", u, "A"));
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    EXPECT_TRUE(Peek("SELECT rolpassword FROM pg_authid WHERE rolname = '" + acct + "'").startsWith("SCRAM-SHA-256$"));
    // saved again with the boxes empty: the role keeps its password
    u.UsuPwd.clear();
    EXPECT_TRUE(PTRNUSER_MOD::Execute("ZEP", u, "A"));
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    EXPECT_TRUE(Peek("SELECT rolpassword FROM pg_authid WHERE rolname = '" + acct + "'").startsWith("SCRAM-SHA-256$"));
    EXPECT_TRUE(PTRNUSER_MOD::Execute("ZEP", u, "B"));
    EXPECT_EQ(Count(role), 0);
    // nothing left to delete: nothing told
    EXPECT_TRUE(PTRNUSER_MOD::Execute("ZEP", u, "B"));
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
}

TEST_P(UsersTest, FirstUseRegistersTheAdministrator) {
    Exec("DELETE FROM ZEP.USUARIO1");
    Exec("DELETE FROM ZEP.USUARIOS");
    const QString acct = Account();
    std::vector<Script::Step> steps = {
        {IsOpen("WLOGIN"), [this] { Click("WLOGIN", "Btn_cancel"); }},
        {IsOpen("WUSUARIOS"),
         [&, this] {
             Type("WUSUARIOS", "edtQVVUsuario", acct);
             LeaveAccount();
             EXPECT_FALSE(Child<QComboBox>("WUSUARIOS", "dynQVVPercve")->isEnabled());
             EXPECT_FALSE(Child<QTableWidget>("WUSUARIOS", "ctrS25gs")->isEnabled());
             Type("WUSUARIOS", "edtQVVNombre", "PRIMER ADMINISTRADOR");
             Click("WUSUARIOS", "Btn_enter1");
             Click("WUSUARIOS", "Btn_cance1");
         }},
        {IsOpen("WLOGIN"), [this] { Click("WLOGIN", "Btn_cancel"); }},
    };
    Script script(steps);
    QV_DISP_MOD::ObjCount(1);   // the start routine counts itself while the login runs
    Usuario user;
    Sitios_SitioItem site;
    QString answer;
    PINICIASESION_MOD::Execute("ZEP", "2.2.7", user, site, answer);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(answer, "N");
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), "No hay ADMINISTRADOR, se pondra al USUARIO que registre como ADMINISTRADOR");
    EXPECT_EQ(Peek("SELECT PerCve FROM ZEP.USUARIOS WHERE UsuCta = '" + acct + "'"), "1");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.USUARIO1"), 0);   // an administrator needs no grants
}

INSTANTIATE_TEST_SUITE_P(Engines, UsersTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, UsersOnServer, testing::Values(Engine::Postgres), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, UsersAsClerk, testing::Values(Engine::Postgres), EngineName);

} // namespace
} // namespace sectest
