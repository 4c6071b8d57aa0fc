// Units of work across datastores: one step the user sees as one commits all
// of its writes or none, whichever datastores they go through.
#include "DbFixture.h"
#include "tests/support/SiteIsolation.h"

#include "runtime/core/Error.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/data/Status.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <unistd.h>

using namespace zeptest;
using qv::data::Cursor;
using qv::data::UnitOfWork;

namespace {

int Insert(short conn, int cve, const QString& nombre) {
    Cursor& c = Cursor::Declare(conn, "QU0001", "QVTEST", "INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (?, ?)");
    return c.SetShort(1, short(cve)).SetText(2, nombre).Execute();
}

QString One(short conn, const char* cursor, const char* sql) {
    Cursor& c = Cursor::Declare(conn, cursor, "QVTEST", sql);
    if (c.FetchFirst() != 0) return {};
    const QString v = c.GetText(1);
    c.SetClosable();
    return v;
}

class UnitOfWorkTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Use({QStringLiteral("Default"), QStringLiteral("finan")});
        qvcsgral_MOD::ConnectOnce();
    }
    static short Def() { return qvmdlcon_MOD::ConnDefault; }
    static short Fin() { return qvmdlcon_MOD::Connfinan; }
    QString Rows() { return Peek("SELECT COUNT(*) FROM ZEP.QVTPADRE"); }
    QString Names() {
        return Peek(GetParam() == Engine::Sqlite
                        ? "SELECT GROUP_CONCAT(NOMBRE, ',') FROM (SELECT NOMBRE FROM ZEP.QVTPADRE ORDER BY CVE)"
                        : "SELECT STRING_AGG(NOMBRE, ',' ORDER BY CVE) FROM ZEP.QVTPADRE");
    }
};

// A screen writes through Default and calls a procedure that writes through
// finan and commits at its end, as procedures do; the screen's next write
// fails. Nothing of the step may stay.
TEST_P(UnitOfWorkTest, ASecondWriteThatFailsUndoesTheFirstAcrossDatastores) {
    {
        UnitOfWork step;
        ASSERT_EQ(Insert(Def(), 1, "PANTALLA"), 0);
        ASSERT_EQ(Insert(Fin(), 2, "PROCEDIMIENTO"), 0);
        EXPECT_EQ(qv::data::CommitAll(), 0);   // the procedure's commit waits for the step
        EXPECT_EQ(Rows(), "0");
        EXPECT_EQ(Insert(Def(), 2, "OTRA"), 1);  // duplicate: the screen gives up
    }
    EXPECT_EQ(Rows(), "0");
    {
        UnitOfWork step;
        ASSERT_EQ(Insert(Def(), 1, "PANTALLA"), 0);
        ASSERT_EQ(Insert(Fin(), 2, "PROCEDIMIENTO"), 0);
        EXPECT_EQ(qv::data::CommitAll(), 0);
        EXPECT_EQ(step.Commit(), 0);
    }
    EXPECT_EQ(Rows(), "2");
    if (GetParam() == Engine::Postgres)   // one session, so one transaction
        EXPECT_EQ(One(Def(), "QU0002", "SELECT pg_backend_pid()"), One(Fin(), "QU0002", "SELECT pg_backend_pid()"));
}

TEST_P(UnitOfWorkTest, ANestedUnitUndoesOnlyItsOwnWork) {
    {
        UnitOfWork outer;
        ASSERT_EQ(Insert(Def(), 1, "FUERA"), 0);
        {
            UnitOfWork inner;
            ASSERT_EQ(Insert(Fin(), 2, "DENTRO"), 0);
            ASSERT_EQ(Insert(Def(), 3, "DENTRO"), 0);
        }   // not committed: its two rows go, the outer one stays
        {
            UnitOfWork inner;
            ASSERT_EQ(Insert(Fin(), 4, "GUARDADA"), 0);
            EXPECT_EQ(inner.Commit(), 0);   // part of the outer unit now, not committed yet
        }
        EXPECT_EQ(Rows(), "0");
        EXPECT_EQ(outer.Commit(), 0);
    }
    EXPECT_EQ(Names(), "FUERA,GUARDADA");
    {
        UnitOfWork outer;
        ASSERT_EQ(Insert(Def(), 5, "CINCO"), 0);
        UnitOfWork inner;
        ASSERT_EQ(Insert(Def(), 6, "SEIS"), 0);
        EXPECT_EQ(inner.Commit(), 0);
    }   // the outer unit was not committed: neither row stays
    EXPECT_EQ(Names(), "FUERA,GUARDADA");
}

// A procedure that fails rolls back: inside a unit that undoes the unit's
// work, and the unit can no longer commit what came before.
TEST_P(UnitOfWorkTest, RollbackInsideAUnitMarksItRolledBack) {
    {
        UnitOfWork outer;
        ASSERT_EQ(Insert(Def(), 1, "UNO"), 0);
        {
            UnitOfWork inner;
            ASSERT_EQ(Insert(Fin(), 2, "DOS"), 0);
            EXPECT_EQ(qv::data::RollbackAll(), 0);   // the procedure failed
            ASSERT_EQ(Insert(Fin(), 3, "TRES"), 0);
            EXPECT_EQ(inner.Commit(), UnitOfWork::RolledBack);
        }
        EXPECT_EQ(outer.Commit(), 0);
    }
    EXPECT_EQ(Names(), "UNO");
    {
        UnitOfWork step;
        ASSERT_EQ(Insert(Def(), 4, "CUATRO"), 0);
        EXPECT_EQ(qv::data::RollbackAll(), 0);
        ASSERT_EQ(Insert(Def(), 5, "CINCO"), 0);
        EXPECT_EQ(step.Commit(), UnitOfWork::RolledBack);
    }
    EXPECT_EQ(Names(), "UNO");
    EXPECT_EQ(qv::data::CommitAll(), 0);   // no unit open: commits again
    EXPECT_EQ(Names(), "UNO");
}

TEST_P(UnitOfWorkTest, AFatalErrorLosesTheWholeUnit) {
    UnitOfWork step;
    ASSERT_EQ(Insert(Def(), 1, "UNO"), 0);
    Cursor& bad = Cursor::Declare(Fin(), "QU0003", "QVTEST", "SELECT X FROM ZEP.NO_SUCH_TABLE");
    EXPECT_THROW(qv::data::IgnoreStatus(bad.FetchFirst(), "raises: no status comes back"), qv::QvError);
    EXPECT_FALSE(qvcsgral_MOD::LibraryReady);
    EXPECT_EQ(step.Commit(), UnitOfWork::RolledBack);
    EXPECT_EQ(Rows(), "0");
}

// A statement of a unit the database refuses for the work itself (here a
// name past its column) gives the whole work up, the enclosing units too:
// nothing more of it runs, a procedure's commit inside it and every unit's
// commit answer the refusal, nothing of it is written or held, and the
// program goes on: the next unit commits.
TEST_P(UnitOfWorkTest, AStatementTheDatabaseRefusesGivesTheWholeWorkUpAndTheProgramGoesOn) {
    ASSERT_EQ(Insert(Def(), 9, "NUEVE"), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    {
        UnitOfWork outer;
        Cursor& rename = Cursor::Declare(Def(), "QU0040", "QVTEST", "UPDATE ZEP.QVTPADRE SET NOMBRE = ? WHERE CVE = 9");
        ASSERT_EQ(rename.SetText(1, "OTRO").Execute(), 0);
        ASSERT_EQ(Insert(Def(), 1, "UNO"), 0);
        {
            UnitOfWork inner;
            ASSERT_EQ(Insert(Fin(), 2, "DOS"), 0);
            int st = 0;
            EXPECT_NO_THROW(st = Insert(Def(), 3, QString(41, u'x')));
            EXPECT_EQ(st, 999);
            EXPECT_EQ(qvcsgral_MOD::NativeCode, 12899);
            EXPECT_TRUE(qvcsgral_MOD::LibraryReady) << "the refusal ended the program";
            EXPECT_EQ(Insert(Def(), 4, "CUATRO"), 999) << "a statement of work given up ran";
            EXPECT_EQ(qv::data::CommitAll(), 999);
            EXPECT_TRUE(qv::data::RefusalCause(999).startsWith(QStringLiteral("la base de datos no lo aceptó (")))
                << qv::data::RefusalCause(999).toStdString();
            EXPECT_EQ(inner.Commit(), UnitOfWork::RolledBack);
        }
        // given up, the work holds nothing another program waits for
        if (GetParam() == Engine::Postgres) {
            qv::data::DbError error;
            auto other = qv::data::OpenPostgres(settings.connInfo, {}, {}, {}, error);
            ASSERT_TRUE(other) << error.message.toStdString();
            auto take = other->prepare(QStringLiteral("SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 9 FOR UPDATE NOWAIT"));
            ASSERT_TRUE(take);
            EXPECT_EQ(take->execute({}), 0) << other->takeError().message.toStdString();
            take.reset();
            other->rollback();
        }
        EXPECT_EQ(outer.Commit(), UnitOfWork::RolledBack);
        EXPECT_EQ(qvcsgral_MOD::NativeCode, 12899);   // the caller says why
    }
    EXPECT_EQ(Names(), "NUEVE");
    {
        UnitOfWork next;
        ASSERT_EQ(Insert(Def(), 1, "UNO"), 0);
        ASSERT_EQ(Insert(Fin(), 2, "DOS"), 0);
        EXPECT_EQ(next.Commit(), 0);
    }
    EXPECT_EQ(Names(), "UNO,DOS,NUEVE");
}

// A commit the database refuses (here a line whose parent is checked only at
// the commit) ends the work it was to keep, with or without a unit of work:
// nothing of it is left pending, so a later commit, once the parent is
// there, writes only its own work. So it is for the default datastore alone
// (on the embedded engine the connection that refused its commit is the one
// the next commit uses) and with a second datastore of the same database
// after it. On the server, a commit that meets a row another program holds
// waits there, told as any wait is; given up, it ends as a held row and is
// not tried again as committed: the server has ended its transaction.
TEST_P(UnitOfWorkTest, ARefusedCommitLeavesNothingForALaterOne) {
    const bool server = GetParam() == Engine::Postgres;
    if (server) Exec({"ALTER TABLE ZEP.QVTHIJO ALTER CONSTRAINT QVTHIJO_FK1 DEFERRABLE INITIALLY DEFERRED"});
    struct Restore {
        std::function<void()> back;
        ~Restore() { back(); }
    } restore{[&] {
        if (server) Exec({"ALTER TABLE ZEP.QVTHIJO ALTER CONSTRAINT QVTHIJO_FK1 NOT DEFERRABLE"});
    }};
    // the embedded engine checks references at the commit when told so inside the open transaction
    const auto deferChecks = [&] {
        if (!server)
            ASSERT_EQ(qv::data::ExecImmediate(Def(), "QVTEST", "PRAGMA defer_foreign_keys = ON"), 0);
    };
    const auto orphan = [](int cve) {
        Cursor& c = Cursor::Declare(Def(), "QU0020", "QVTEST", "INSERT INTO ZEP.QVTHIJO (CVE, LINEA) VALUES (?, 1)");
        return c.SetShort(1, short(cve)).Execute();
    };
    struct Case {
        const char* what;
        bool unit;
    } cases[] = {{"a procedure's commit", false}, {"a unit of work's", true}};
    const QStringList configurations[] = {{QStringLiteral("Default"), QStringLiteral("finan")},
                                          {QStringLiteral("Default")}};
    int cve = 0;
    for (const QStringList& datastores : configurations) {
        SCOPED_TRACE(datastores.join(u'+').toStdString());
        Use(datastores);
        qvcsgral_MOD::ConnectOnce();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            ++cve;
            {
                std::optional<UnitOfWork> work;
                if (c.unit) work.emplace();
                ASSERT_EQ(Insert(Def(), 10 + cve, "DEL TRABAJO"), 0);
                deferChecks();
                ASSERT_EQ(orphan(cve), 0);
                EXPECT_EQ(c.unit ? work->Commit() : qv::data::CommitAll(), 500);
                EXPECT_TRUE(qvcsgral_MOD::StatusText.contains(QLatin1String("FOREIGN KEY"), Qt::CaseInsensitive))
                    << qvcsgral_MOD::StatusText.toStdString();
            }
            ASSERT_EQ(Insert(Def(), cve, "PADRE"), 0);
            EXPECT_EQ(qv::data::CommitAll(), 0);
            EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.QVTHIJO WHERE CVE = %1").arg(cve)), "0");
            EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.QVTPADRE WHERE CVE = %1").arg(10 + cve)), "0");
            EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.QVTPADRE WHERE CVE = %1").arg(cve)), "1");
        }
    }
    if (!server) return;
    SCOPED_TRACE("the commit meets a row another program holds");
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec("DELETE FROM ZEP.QVTPADRE WHERE CVE = 1"), 0);
    int asked = 0;
    qv::data::SetLockWaitHook([&](int, const QString&) { return ++asked < 3; });   // the clerk waits, then gives up
    Cursor& line = Cursor::Declare(Def(), "QU0021", "QVTEST", "INSERT INTO ZEP.QVTHIJO (CVE, LINEA) VALUES (1, 2)");
    ASSERT_EQ(line.Execute(), 0);
    EXPECT_EQ(qv::data::CommitAll(), 103);
    qv::data::SetLockWaitHook({});
    EXPECT_EQ(asked, 3) << "the commit's wait was not told, or a commit the server ended was waited for again";
    EXPECT_EQ(other->rollback(), 0);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.QVTHIJO"), "0");
}

INSTANTIATE_TEST_SUITE_P(Engines, UnitOfWorkTest, BothEngines(), EngineName);

// PostgreSQL: datastores with their own accounts share the session as roles.
class SharedSessionTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const QString tag = QString::number(getpid());
        finance_ = QStringLiteral("zep_fin_") + tag;
        other_ = QStringLiteral("zep_otra_") + tag;
        Exec({QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'clave1'").arg(finance_),
              QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'clave2'").arg(other_),
              QStringLiteral("GRANT USAGE ON SCHEMA ZEP TO %1, %2").arg(finance_, other_),
              QStringLiteral("GRANT SELECT, INSERT ON ZEP.QVTPADRE TO %1").arg(finance_)});
    }
    void TearDown() override {
        DataTest::TearDown();
        if (finance_.isEmpty()) return;
        Exec({QStringLiteral("DROP OWNED BY %1, %2").arg(finance_, other_),
              QStringLiteral("DROP ROLE %1, %2").arg(finance_, other_)});
    }
    QString finance_, other_;
};

TEST_P(SharedSessionTest, EachDatastoreActsAsItsOwnAccount) {
    settings.datastores[QStringLiteral("finan")] = {finance_, QStringLiteral("clave1"), {}};
    Use({QStringLiteral("Default"), QStringLiteral("finan")});
    qvcsgral_MOD::ConnectOnce();
    const short def = qvmdlcon_MOD::ConnDefault, fin = qvmdlcon_MOD::Connfinan;
    auto whoAmI = [](short conn) { return One(conn, "QU0010", "SELECT current_user || '/' || pg_backend_pid()"); };
    const QString session = whoAmI(def).section(u'/', 1);
    EXPECT_EQ(whoAmI(def), QStringLiteral("postgres/") + session);
    EXPECT_EQ(whoAmI(fin), finance_ + u'/' + session);
    {
        UnitOfWork step;
        ASSERT_EQ(Insert(fin, 1, "FINANZAS"), 0);
        EXPECT_EQ(Insert(fin, 1, "OTRA"), 1);   // a failed statement undoes only itself
        ASSERT_EQ(Insert(def, 2, "ZEP"), 0);
    }   // rolled back: the account goes back with the transaction, and is set again
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.QVTPADRE"), "0");
    EXPECT_EQ(whoAmI(fin), finance_ + u'/' + session);
    EXPECT_EQ(whoAmI(def), QStringLiteral("postgres/") + session);
    // the role's own rights apply: finan may not touch what its account may not
    Cursor& upd = Cursor::Declare(fin, "QU0011", "QVTEST", "UPDATE ZEP.QVTPADRE SET NOMBRE = 'X'");
    try {
        qv::data::IgnoreStatus(upd.Execute(), "raises: no status comes back");
        FAIL() << "written without the right";
    } catch (const qv::QvError& e) {
        EXPECT_TRUE(e.text().contains(QLatin1String("permission denied"))) << e.text().toStdString();
    }
}

// A reading planned ahead is planned as its datastore's account: plans of
// two accounts in a row each go out as their own (the account changes
// between them), and what the session runs next acts as its own again.
TEST_P(SharedSessionTest, AReadingPlannedAheadIsPlannedAsItsDatastoresAccount) {
    settings.datastores[QStringLiteral("finan")] = {finance_, QStringLiteral("clave1"), {}};
    Use({QStringLiteral("Default"), QStringLiteral("finan")});
    qvcsgral_MOD::ConnectOnce();
    const short def = qvmdlcon_MOD::ConnDefault, fin = qvmdlcon_MOD::Connfinan;
    // folded at the plan, it notes the account the plan was made as
    ASSERT_EQ(qv::data::ExecImmediate(def, "QVTEST",
                                      "CREATE FUNCTION pg_temp.qvt_who(v numeric) RETURNS numeric IMMUTABLE "
                                      "LANGUAGE plpgsql AS $$ BEGIN PERFORM set_config('qvt.who', "
                                      "COALESCE(current_setting('qvt.who', true), '') || current_user || ';', "
                                      "false); RETURN v; END $$"),
              0);
    const char* reading = "SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = pg_temp.qvt_who(?)";
    Cursor& ours = Cursor::Declare(def, "QU0013", "QVTEST", reading);
    Cursor& theirs = Cursor::Declare(fin, "QU0014", "QVTEST", reading);
    ours.SetShort(1, 1).PlanAhead();
    theirs.SetShort(1, 1).PlanAhead();
    ours.SetShort(1, 2).PlanAhead();
    EXPECT_EQ(One(def, "QU0015", "SELECT current_user || '|' || current_setting('qvt.who')"),
              QStringLiteral("postgres|postgres;%1;postgres;").arg(finance_));
}

TEST_P(SharedSessionTest, AnAccountTheLoginMayNotActAsIsRefused) {
    settings.datastores[QStringLiteral("Default")] = {other_, QStringLiteral("clave2"), {}};
    settings.datastores[QStringLiteral("finan")] = {finance_, QStringLiteral("clave1"), {}};
    Use({QStringLiteral("Default"), QStringLiteral("finan")});
    try {
        qvcsgral_MOD::ConnectOnce();
        FAIL() << "connected";
    } catch (const qv::QvError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("La cuenta %1 del almacén de datos finan comparte la sesión")
                                          .arg(finance_)))
            << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("otorgue el rol %1 a %2").arg(finance_, other_)))
            << e.text().toStdString();
    }
    // granted, the same settings connect
    Exec({QStringLiteral("GRANT %1 TO %2").arg(finance_, other_)});
    Use({QStringLiteral("Default"), QStringLiteral("finan")});
    qvcsgral_MOD::ConnectOnce();
    EXPECT_EQ(One(qvmdlcon_MOD::Connfinan, "QU0012", "SELECT current_user"), finance_);
}

INSTANTIATE_TEST_SUITE_P(Engines, SharedSessionTest, testing::Values(Engine::Postgres), EngineName);

// The programs' sessions run at the isolation their rules are written for,
// READ COMMITTED, whatever default the site gives the database's sessions:
// a unit's transaction reads what other programs committed before each of
// its statements.
class SiteIsolationTest : public UnitOfWorkTest {};

TEST_P(SiteIsolationTest, TheSessionsRunAtReadCommittedWhateverTheSitesDefault) {
    for (const QString& level : zeptest::SiteIsolation::Levels(GetParam())) {
        SCOPED_TRACE(level.toStdString());
        qvdatadc_mod::EndDataLayer();
        const zeptest::SiteIsolation site(GetParam(), settings.connInfo, level);
        EXPECT_EQ(Peek("SELECT array_to_string(setconfig, ',') FROM pg_db_role_setting WHERE setrole = 0 AND "
                       "setdatabase = (SELECT oid FROM pg_database WHERE datname = current_database())"),
                  QStringLiteral("default_transaction_isolation=") + level)
            << "the site's default";
        Use({QStringLiteral("Default"), QStringLiteral("finan")});
        qvcsgral_MOD::ConnectOnce();
        {
            UnitOfWork work;
            ASSERT_EQ(Insert(Def(), 1, "UNO"), 0);
            EXPECT_EQ(One(Fin(), "QU0050", "SELECT current_setting('transaction_isolation')"),
                      QStringLiteral("read committed"));
            // another program's commit meanwhile is read by the unit's next statement
            Exec({"INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (2, 'DOS')"});
            EXPECT_EQ(One(Def(), "QU0051", "SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 2"), QStringLiteral("DOS"));
        }
        Exec({"DELETE FROM ZEP.QVTPADRE"});
        qvdatadc_mod::EndDataLayer();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SiteIsolationTest, zeptest::ServerOnly(), EngineName);

// Refusals only the server makes at the commit, on the same two datastores.
class ServerCommitTest : public UnitOfWorkTest {};

// A rule the database checks at the commit by a trigger of its own that
// raises (a constraint trigger deferred to the commit) refuses the work the
// way a key does: the commit answers its refusal with the database's words,
// nothing of the work stays, and the program goes on (the data layer is not
// ended): the next unit commits.
TEST_P(ServerCommitTest, ACommitATriggerRefusesIsReturnedAndTheProgramGoesOn) {
    Exec({"CREATE FUNCTION ZEP.QVT_NO_SIETE() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
          "IF NEW.CVE = 7 THEN RAISE EXCEPTION 'el siete no se guarda'; END IF; RETURN NULL; END $$",
          "CREATE CONSTRAINT TRIGGER QVT_NO_SIETE AFTER INSERT ON ZEP.QVTPADRE DEFERRABLE INITIALLY DEFERRED "
          "FOR EACH ROW EXECUTE FUNCTION ZEP.QVT_NO_SIETE()"});
    struct Restore {
        std::function<void()> back;
        ~Restore() { back(); }
    } restore{[&] { Exec({"DROP TRIGGER QVT_NO_SIETE ON ZEP.QVTPADRE", "DROP FUNCTION ZEP.QVT_NO_SIETE()"}); }};
    for (const bool unit : {false, true}) {
        SCOPED_TRACE(unit ? "a unit of work's commit" : "a procedure's commit");
        {
            std::optional<UnitOfWork> work;
            if (unit) work.emplace();
            ASSERT_EQ(Insert(Def(), 6, "SEIS"), 0);
            ASSERT_EQ(Insert(Fin(), 7, "SIETE"), 0);
            int st = 0;
            EXPECT_NO_THROW(st = unit ? work->Commit() : qv::data::CommitAll());
            EXPECT_EQ(st, 999);
            EXPECT_TRUE(qvcsgral_MOD::LibraryReady) << "the refusal ended the program";
            EXPECT_EQ(qv::data::RefusalCause(st), QStringLiteral("la base de datos no lo aceptó (el siete no se guarda)"));
        }
        EXPECT_EQ(Rows(), "0");
        {
            UnitOfWork next;
            ASSERT_EQ(Insert(Def(), 6, "SEIS"), 0);
            EXPECT_EQ(next.Commit(), 0);
        }
        EXPECT_EQ(Rows(), "1");
        Exec({"DELETE FROM ZEP.QVTPADRE"});
    }
}

// The finance datastore on a database of its own has a session of its own,
// committed after the default one's: when the default datastore's commit is
// refused, the finance work is rolled back with it, never committed.
TEST_P(ServerCommitTest, WorkOnASecondDatabaseIsNotCommittedAfterTheFirstsCommitIsRefused) {
    const QString name = QStringLiteral("zep_finan_%1").arg(getpid());
    const auto onServer = [&](const QString& sql) { return OnServer(settings.connInfo, sql); };
    ASSERT_EQ(onServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name)), QString());
    ASSERT_EQ(onServer(QStringLiteral("CREATE DATABASE %1").arg(name)), QString());
    struct Drop {
        std::function<void()> back;
        ~Drop() { back(); }
    } drop{[&] {
        qvdatadc_mod::EndDataLayer();
        onServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    }};
    QString elsewhere = settings.connInfo;
    elsewhere.replace(QRegularExpression(QStringLiteral("\\bdbname=\\S+")), QStringLiteral("dbname=") + name);
    for (const char* sql : {"CREATE SCHEMA ZOZIDIZER3", "CREATE SCHEMA ZEP",
                            "CREATE TABLE ZEP.QVTPADRE (CVE numeric(4) PRIMARY KEY, NOMBRE varchar(40), CLAVE char(6))"})
        ASSERT_EQ(OnServer(elsewhere, QString::fromLatin1(sql)), QString()) << sql;
    Exec({"ALTER TABLE ZEP.QVTHIJO ALTER CONSTRAINT QVTHIJO_FK1 DEFERRABLE INITIALLY DEFERRED"});
    struct Restore {
        std::function<void()> back;
        ~Restore() { back(); }
    } restore{[&] { Exec({"ALTER TABLE ZEP.QVTHIJO ALTER CONSTRAINT QVTHIJO_FK1 NOT DEFERRABLE"}); }};
    settings.datastores[QStringLiteral("finan")].service = name;
    Use({QStringLiteral("Default"), QStringLiteral("finan")});
    qvcsgral_MOD::ConnectOnce();
    ASSERT_NE(One(Def(), "QU0030", "SELECT pg_backend_pid()"), One(Fin(), "QU0030", "SELECT pg_backend_pid()"));
    Cursor& orphan = Cursor::Declare(Def(), "QU0031", "QVTEST", "INSERT INTO ZEP.QVTHIJO (CVE, LINEA) VALUES (9, 1)");
    ASSERT_EQ(orphan.Execute(), 0);
    ASSERT_EQ(Insert(Fin(), 1, "FINANZAS"), 0);
    EXPECT_EQ(qv::data::CommitAll(), 500);
    qvdatadc_mod::EndDataLayer();
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.QVTHIJO"), "0");
    qv::data::DbError error;
    auto check = qv::data::OpenPostgres(elsewhere, {}, {}, {}, error);
    ASSERT_TRUE(check) << error.message.toStdString();
    auto count = check->prepare(QStringLiteral("SELECT COUNT(*) FROM ZEP.QVTPADRE"));
    ASSERT_TRUE(count && count->execute({}) == 0) << check->error().message.toStdString();
    EXPECT_EQ(count->int64(0), 0) << "the finance datastore's work was committed after the default's was refused";
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerCommitTest, ServerOnly(), EngineName);

} // namespace
