// The payables program's database sessions: the site's service picks one of
// three configured environments, only the Default datastore moves, and the
// credentials table of the other programs is not read.

#include "SecFixture.h"
#include "tests/support/QtPrint.h"
#include "tests/support/TestDb.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "security/PCREASESIONDB_MOD.h"
#include "security/PayablesSession.h"
#include "security/SecurityProgram.h"
#include "security/Usuario.h"

#include <QFile>
#include <unistd.h>

namespace sectest {
namespace {

using qv::security::PayablesSession::Environment;

// Both engines run the same cases, but sessions can be told apart by account only on PostgreSQL,
// so the roles are made and compared only there. The program's parameters and the chosen
// environments are shared by the whole process, which is why TearDown puts them back.
class PayablesSessionTest : public SecTest {
protected:
    void SetUp() override {
        SecTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be looked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        qv::security::SetProgram(qv::security::ParamsFor("UMOSKARIN"));
        qv::data::Configure("UMOSKARIN", settings);
        qvcsgral_MOD::InitDataLayer();
        if (IsPg()) {
            // CREATE ROLE has no IF NOT EXISTS in PostgreSQL, so the block swallows the duplicate
            // error and a role left by an earlier run does no harm.
            for (const QString& r : {Role("dev"), Role("prod")})
                Exec(QStringLiteral("DO $$ BEGIN CREATE ROLE %1 LOGIN%2; EXCEPTION WHEN duplicate_object THEN NULL; END $$")
                         .arg(r, zeptest::AccountPasswordClause()));
        }
        // a credentials row for the site that would fail every connection
        Exec(QStringLiteral("UPDATE ZEP.ZEPBD SET ZepBdUs = 'no_such_role_at_all'"));
    }
    void TearDown() override {
        qv::security::PayablesSession::Reset();
        qv::security::SetProgram(qv::security::ParamsFor("UTERVAL"));
        // IF EXISTS covers a SetUp that ended before the roles were made.
        if (IsPg() && !IsSkipped())
            for (const QString& r : {Role("dev"), Role("prod")}) Exec("DROP ROLE IF EXISTS " + r);
        SecTest::TearDown();
    }
    // Roles belong to the whole server, not to one database, so the process id keeps simultaneous
    // runs apart: process 4242 gets zep_cxp_dev_4242.
    QString Role(const char* what) const { return QStringLiteral("zep_cxp_%1_%2").arg(QLatin1String(what)).arg(getpid()); }
    // The account the datastore's session runs as ("" on the embedded engine).
    QString SessionUser(short conn, const QString& cursor) {
        if (!IsPg()) return {};
        qv::data::Cursor& c = qv::data::Cursor::Declare(conn, cursor, "TEST", "SELECT current_user");
        // A failed fetch gives "?", which can't be mistaken for the embedded engine's empty
        // answer.
        const QString u = c.FetchFirst() == 0 ? c.GetText(1) : QStringLiteral("?");
        c.SetClosable();
        return u;
    }
};

TEST_P(PayablesSessionTest, TheSiteServiceChoosesTheEnvironment) {
    // Both accounts are read before the first Execute, so they are the start-up ones that later
    // cases compare with.
    const QString configured = SessionUser(qvmdlcon_MOD::ConnDefault, "X00001");
    const QString finance = SessionUser(qvmdlcon_MOD::ConnFinanzas, "X00002");
    struct Case {
        const char* what;
        QString service;
        Environment development, production;
        // 0 covers both a switch and a site that matches no environment; 3 means the matching
        // environment could not be used.
        short result;
        QString user;   // expected session account of Default (PostgreSQL)
    };
    const QString good = GoodService();
    const QString pw = QString::fromLatin1(zeptest::kAccountPassword);
    // In the first case the site's service equals production's and not development's, so Default
    // must end up as Role("prod").
    const Case cases[] = {
        {"production", good, {"ZEP_DESARROLLO", Role("dev"), pw}, {good, Role("prod"), pw}, 0, Role("prod")},
        {"development", good, {good, Role("dev"), pw}, {"ZEP_PRODUCCION", Role("prod"), pw}, 0, Role("dev")},
        {"no environment of its own", good, {"ZEP_DESARROLLO", Role("dev"), pw}, {"", Role("prod"), pw}, 0,
         configured},
        {"an account the database refuses", good, {good, "no_such_role_either", ""}, {}, short(IsPg() ? 3 : 0),
         configured},   // the embedded engine has no accounts
        {"another database", BadService(), {BadService(), Role("dev"), ""}, {}, 3, configured},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one process: the second leaves Default on Role("dev"), yet the third
        // expects the start-up account again.
        PCREASESIONDB_MOD::Reset();
        // The middle environment, QA, stays empty in every case.
        qv::security::PayablesSession::SetCurrent({c.development, {}, c.production});
        Sitios_SitioItem site;
        site.SitioSvc = c.service + "  ";   // compared right-trimmed
        site.SitioSrv = GoodServer();
        Usuario user;
        // No case expects -1, so an Execute that leaves the result unset fails the check.
        short result = -1;
        PCREASESIONDB_MOD::Execute(user, site, result);
        EXPECT_EQ(result, c.result);
        // refused or not, the program goes on with a working session
        EXPECT_EQ(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).size(), 19);
        EXPECT_EQ(SessionUser(qvmdlcon_MOD::ConnDefault, "X00001"), IsPg() ? c.user : QString());
        // the finance datastore keeps its start-up session
        EXPECT_EQ(SessionUser(qvmdlcon_MOD::ConnFinanzas, "X00002"), finance);
    }
}

TEST_P(PayablesSessionTest, EnvironmentsAreSettingsOfTheProgram) {
    const QString ini = files->filePath("UMOSKARIN.INI");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The values try the parsing: an unquoted semicolon stays in the password, blanks around an
    // unquoted value go, and quotes keep them.
    f.write("[UMOSKARIN]\nServiceDevelopment=ZEPDES\nUserDevelopment=cxp_des\nPasswordDevelopment=a;b c\n"
            "ServiceQA = ZEPQA \nUserQA=cxp_qa\nPasswordQA=\" q \"\nServiceProduction=ZEPPRO\n");
    // Closing flushes the buffered text, so LoadSettings finds it on disk.
    f.close();
    const auto s = qv::security::PayablesSession::LoadSettings(ini);
    EXPECT_EQ(s.development.service, "ZEPDES");
    EXPECT_EQ(s.development.user, "cxp_des");
    EXPECT_EQ(s.development.password, "a;b c");
    EXPECT_EQ(s.qa.service, "ZEPQA");
    EXPECT_EQ(s.qa.password, " q ");
    EXPECT_EQ(s.production.service, "ZEPPRO");
    // UserProduction is not in the file, and a missing key reads as empty.
    EXPECT_TRUE(s.production.user.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesSessionTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
} // namespace sectest
