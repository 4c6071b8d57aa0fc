// Status decoding, statement adaptation, settings and table definitions.
#include "db/Schema.h"
#include "runtime/core/Error.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/data/Status.h"

#include <QFileInfo>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Each row is decoded first, and what comes out is fed to the policy, so a row pins both steps.
// The flags change the outcome for one and the same code: 54 alone gives status 103, with ULCK it
// gives 999 and ends in the exception; 942 with FNF counts as success, 0 and 0.
TEST(StatusDecoding, ResultsAndFlags) {
    struct Case {
        int result;
        const char* flags;
        short status;
        short action;
        bool lockRetry;
        short afterPolicy;   // action after the policy (-1: fatal)
    } cases[] = {
        {0, "", 0, 0, false, 0},
        {100, "", 101, 3, false, 0},
        {54, "", 103, 3, false, 0},
        {54, "", 103, 3, true, 1},        // retry asked
        {54, "ULCK", 999, 3, false, -1},
        {942, "FNF", 0, 0, false, 0},
        {942, "", 999, 3, false, -1},
        {2291, "", 500, 4, false, 0},
        {2291, "FKNF", 500, 3, false, -1},
        {2292, "", 999, 3, false, -1},
    };
    for (const Case& c : cases) {
        // No row expects -7, so an output that DecodeError left unwritten fails the comparisons
        // below instead of passing by chance.
        short status = -7, action = -7;
        int native = -7;
        QString text;
        qvcsgral_MOD::DecodeError(-1, -1, c.result, c.flags, status, native, text, action, 2);
        EXPECT_EQ(status, c.status) << c.result << c.flags;
        EXPECT_EQ(action, c.action) << c.result << c.flags;
        // DecodeError also leaves the status in this global, successes included: the rows with
        // status 0 expect it to read 0.
        EXPECT_EQ(qvcsgral_MOD::LastErrCode, c.status);
        // The policy either returns, with the action changed in place, or throws. No FAIL() is
        // needed for a row marked -1 that returns: its action is then compared with -1 and
        // differs. With 54 and a retry asked, the action goes in as 3 and comes back as 1.
        try {
            qvcsgral_MOD::ErrorPolicy(action, status, native, text, c.lockRetry, "OBJ");
            EXPECT_EQ(action, c.afterPolicy) << c.result << c.flags;
        } catch (const qv::QvError& e) {
            // A row that should have returned but threw is caught here, its expected action not
            // being -1.
            EXPECT_EQ(c.afterPolicy, -1) << c.result << c.flags;
            EXPECT_EQ(e.number(), 1060);
            // For these rows the decoded text is empty, hence the bare quotes, and the number is
            // the result itself: 54 with ULCK gives "Error code:  54 in OBJ Text is: ''.", with
            // two spaces after the colon.
            EXPECT_EQ(e.text(), QStringLiteral("Error code:  %1 in OBJ Text is: ''.").arg(c.result));
            // The action is passed by reference and is already changed when the exception leaves,
            // from 3 to 2 in the fatal rows.
            EXPECT_EQ(action, 2);
        }
    }
}

TEST(StatusDecoding, FailureWithoutNativeCodeIsFatal) {
    short status, action;
    int native;
    QString text;
    qvcsgral_MOD::DecodeError(-1, -1, 1, "", status, native, text, action, 2);   // no datastore: native 3114
    EXPECT_EQ(status, 999);
    // Only the end of the text is pinned: the native code is added on a line of its own, after a
    // carriage return and a line feed.
    EXPECT_TRUE(text.endsWith("\r\nNative Code: 3114")) << text.toStdString();
}

TEST(StatusDecoding, SetupFailureEndsTheLayer) {
    qvdatadc_mod::CheckSetupStatus(0, "TVTABCO");   // nothing happens
    try {
        qvdatadc_mod::CheckSetupStatus(5, "TVTABCO");
        // Reached only if status 5 did not throw; without it a silent return would skip the checks
        // in the handler and pass.
        FAIL();
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), 1060);
        EXPECT_EQ(e.text(), "CS / Error # 5 Module TVTABCO");
    }
    EXPECT_FALSE(qvcsgral_MOD::LibraryReady);
}

// Amounts are integers of ten-thousandths: 12.34567 is 123456.7 of them and reads as 123457. The
// limits are those of 64 bits, so the lowest amount, ending in .5808, has no positive twin.
// Rounding comes before the range check: 922337203685477.58075 lies below the next step but rounds
// to .5808 and is refused.
TEST(MoneyFromDatabaseText, RoundedToTenThousandthsNeverWrapped) {
    // Doubles as the mark of a refused row, so no row may stand for a real amount of -0.0007,
    // whose raw value is also -7.
    const std::int64_t none = -7;   // out of range: reported, nothing read
    struct Case {
        QByteArray text;
        std::int64_t raw;
    } cases[] = {
        {"12.34567", 123457},
        {"-12.34565", -123457},   // halves away from zero
        {"0.00005", 1},
        {"0.000049999", 0},
        {"  7", 70000},
        {"7 ", 70000},
        {"5.", 50000},
        {"-0.00004", 0},
        {"99999999999999.99995", 1000000000000000000},   // the longest read as it goes, rounded up
        {"100000000000000.00005", 1000000000000000001},   // one whole digit more
        {".5", 5000},
        {"12.3e-1", 12300},
        {"1e3", 10000000},
        {"", 0},
        {QByteArray(70, '0') + "1.5", 15000},
        {"123456789012345678901234567890e-20", 12345678901235},   // digits beyond the first 24
        {"922337203685477.5807", INT64_MAX},
        {"-922337203685477.5808", INT64_MIN},
        {"922337203685477.5808", none},
        {"922337203685477.58075", none},   // rounds up past the largest amount
        {"-922337203685477.58085", none},
        {"1" + QByteArray(70, '0'), none},
        {"1e2147483647", none},
        {"1e99999999999999999999", none},
        {"1e-2147483648", 0},
        {"NaN", none},
        {"Infinity", none},
        {"-Infinity", none},
    };
    for (const Case& c : cases) {
        std::int64_t raw = none;
        const bool ok = qv::data::DecimalTextToRaw(c.text.constData(), size_t(c.text.size()), &raw);
        EXPECT_EQ(ok, c.raw != none) << c.text.constData();
        // For a refused text this also demands that the output was left as it was, since it
        // started as the mark. An empty text is no refusal: it reads as 0.
        EXPECT_EQ(raw, c.raw) << c.text.constData();
    }
}

// State 23503 covers both sides of a foreign key, and only the detail tells them apart: "still
// referenced" means a parent in use, 2292, while "not present" means a missing parent, 2291. A
// null state stands for no answer from the server and counts as a lost connection.
TEST(StatusDecoding, PostgresStatesToNativeCodes) {
    struct Case {
        const char* state;
        const char* detail;
        int native;
    } cases[] = {
        {"23505", nullptr, 1},   {"55P03", nullptr, 54},    {"23503", "Key (cve)=(9) is not present", 2291},
        {"23503", "Key (cve)=(9) is still referenced from table", 2292},
        {"42P01", nullptr, 942}, {"22003", nullptr, 1438}, {"42501", nullptr, 1031},
        // the server is gone or ended the backend: the lost-connection code
        {nullptr, nullptr, 3113}, {"08006", nullptr, 3113}, {"57P01", nullptr, 3113},
        {"57P02", nullptr, 3113}, {"57P03", nullptr, 3113},
        {"XX000", nullptr, 20000}, {"57014", nullptr, 20000},   // internal error; a cancelled statement
        {"P0001", nullptr, 20000},                               // a trigger's RAISE
        {"40P01", nullptr, 60}, {"40001", nullptr, 8177},       // a deadlock; a serialization failure
        {"23514", nullptr, 2290}, {"23502", nullptr, 1400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::data::PgNativeCode(c.state, c.detail), c.native) << (c.state ? c.state : "no state");
}

// Which failures of a write, a locking read or a commit are the database
// refusing the work itself (told, the program going on) and which end the
// program: a lost session, a refused right, a failure without a code.
TEST(StatusDecoding, TheWorksRefusalsAreToldAndOnlyALostSessionARightOrNoCodeEndTheProgram) {
    // The native code alone does not decide. Code 1 is told with status 2, but not with 999 or 1;
    // with status 999 the code makes the difference, 2290 being told and 1031 not.
    const struct {
        short status;
        int native;
        bool told;
    } cases[] = {
        {999, 2290, true}, {999, 1400, true}, {999, 2292, true}, {999, 20000, true}, {999, 60, true},
        {999, 8177, true}, {999, 12899, true}, {999, 1438, true}, {2, 1, true},       {500, 2291, true},
        {999, 1, false},   {999, 1031, false}, {999, 3113, false}, {999, 3114, false},
        {1, 1, false},     {103, 54, false},   {101, 100, false},  // handled statuses, no policy to apply
    };
    for (const auto& c : cases)
        EXPECT_EQ(qvcsgral_MOD::RefusedTheWork(c.status, c.native), c.told) << c.status << " " << c.native;
}

// The whole digits allowed are precision less scale, counted after rounding: at 3 and 2 one is
// left, so 9.994 becomes 9.99 and fits, while 9.995 becomes 10.00 and does not. Leading zeros and
// surrounding spaces do not count: 0000012.50 fits 4 and 2 unchanged. A rounded result drops
// needless zeros and the sign of zero.
TEST(ColumnScale, DecimalsRoundedAndWholeDigitsChecked) {
    struct Case {
        const char* text;
        int precision, scale;
        qv::data::ScaleFit fit;
        const char* out;
    } cases[] = {
        {"1234.5678", 14, 3, qv::data::ScaleFit::Rounded, "1234.568"},
        {"1234.567", 14, 3, qv::data::ScaleFit::Same, ""},
        {"-0.125", 12, 2, qv::data::ScaleFit::Rounded, "-0.13"},   // halves away from zero
        {"0.0049999", 12, 2, qv::data::ScaleFit::Rounded, "0"},
        {"-0.004", 12, 2, qv::data::ScaleFit::Rounded, "0"},
        {"9.995", 3, 2, qv::data::ScaleFit::Overflow, ""},          // 10.00 has two whole digits
        {"9.994", 3, 2, qv::data::ScaleFit::Rounded, "9.99"},
        {"99999.5", 5, 0, qv::data::ScaleFit::Overflow, ""},
        {"2.5", 0, 0, qv::data::ScaleFit::Rounded, "3"},            // a whole number of no stated precision
        {"1e18", 0, 0, qv::data::ScaleFit::Rounded, "1000000000000000000"},
        {"1e99999999", 0, 0, qv::data::ScaleFit::Overflow, ""},    // never written out
        {"1.5e2", 12, 2, qv::data::ScaleFit::Rounded, "150"},
        {"1e-9", 12, 2, qv::data::ScaleFit::Rounded, "0"},
        {"1e20", 12, 2, qv::data::ScaleFit::Overflow, ""},
        {" 42 ", 12, 2, qv::data::ScaleFit::Same, ""},
        {"0000012.50", 4, 2, qv::data::ScaleFit::Same, ""},
        {"abc", 12, 2, qv::data::ScaleFit::NotNumber, ""},
        {"1.2.3", 12, 2, qv::data::ScaleFit::NotNumber, ""},
        {"", 12, 2, qv::data::ScaleFit::NotNumber, ""},
    };
    for (const Case& c : cases) {
        QByteArray out;
        EXPECT_EQ(qv::data::FitToColumn(c.text, std::strlen(c.text), c.precision, c.scale, &out), c.fit) << c.text;
        // The output text has a meaning to check only when the value was rounded; in the other
        // rows the empty string just fills the field.
        if (c.fit == qv::data::ScaleFit::Rounded) EXPECT_EQ(out, c.out) << c.text;
    }
}

// A marker is the zero-based place of a question mark among those of the statement, given only
// when the value is that mark and nothing else. Any other value has -1, and its begin and end
// offsets, the end excluded, cut its text out of the statement.
TEST(ColumnScale, WhereTheValuesOfAWriteGo) {
    const QString ins = QStringLiteral("INSERT INTO ZEP.T (A, B, C) VALUES (?, ROUND(?, 2), NULL)");
    const auto w = qv::data::ParseWriteTarget(ins);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.table, "ZEP.T");
    ASSERT_EQ(w.values.size(), 3);
    EXPECT_EQ(w.values[0].column, "A");
    EXPECT_EQ(w.values[0].marker, 0);
    EXPECT_EQ(w.values[1].column, "B");
    // The value holds a mark, but inside a call, so it is not the parameter itself that reaches
    // the column.
    EXPECT_EQ(w.values[1].marker, -1);
    EXPECT_EQ(ins.mid(w.values[1].begin, w.values[1].end - w.values[1].begin), "ROUND(?, 2)");
    EXPECT_TRUE(w.values[2].isNull);

    // The alias is taken off the column name, X.A giving A. The pair (C, D) set from one subquery
    // is left out, which is why two values are expected, and the marks of the WHERE clause are not
    // values.
    const QString upd = QStringLiteral("UPDATE ZEP.T X SET X.A = ?, B = B * (1 + ?), (C, D) = (SELECT 1, 2) "
                                       "WHERE K = ? AND B > ?");
    const auto u = qv::data::ParseWriteTarget(upd);
    ASSERT_TRUE(u.ok);
    ASSERT_EQ(u.values.size(), 2);
    EXPECT_EQ(u.values[0].column, "A");
    EXPECT_EQ(u.values[0].marker, 0);
    EXPECT_EQ(u.values[1].column, "B");
    EXPECT_EQ(upd.mid(u.values[1].begin, u.values[1].end - u.values[1].begin), "B * (1 + ?)");

    // Without a column list there are no names to go by, and the value's position identifies its
    // column. The comma inside 'a,b' does not split the list, so the last value is at position 2
    // while its marker is 1, the second mark.
    const auto pos = qv::data::ParseWriteTarget(QStringLiteral("INSERT INTO ZEP.T VALUES (?, 'a,b', ?)"));
    ASSERT_EQ(pos.values.size(), 3);
    EXPECT_EQ(pos.values[2].position, 2);
    EXPECT_EQ(pos.values[2].marker, 1);
    // Statements whose values cannot be paired one by one with columns are reported as not ok,
    // rather than half read.
    EXPECT_FALSE(qv::data::ParseWriteTarget(QStringLiteral("INSERT INTO ZEP.T (A) SELECT A FROM ZEP.U")).ok);
    EXPECT_FALSE(qv::data::ParseWriteTarget(QStringLiteral("DELETE FROM ZEP.T WHERE A = ?")).ok);
}

// PostgreSQL numbers the marks from $1 in order of appearance, leaving a '?' inside quotes alone.
// The column list of FOR UPDATE OF is dropped for it, while NOWAIT and SKIP LOCKED stay. A hint is
// replaced by one space, which with the spaces on either side makes the three seen in the expected
// texts.
TEST(SqlAdaptation, DialectPoints) {
    struct Case {
        const char* in;
        const char* sqlite;
        const char* pg;
        qv::data::StmtKind kind;
    } cases[] = {
        {"SELECT A, B FROM ZEP.T WHERE K = ? FOR UPDATE OF A, B NOWAIT", "SELECT A, B FROM ZEP.T WHERE K = ?",
         "SELECT A, B FROM ZEP.T WHERE K = $1 FOR UPDATE NOWAIT", qv::data::StmtKind::LockingQuery},
        {"SELECT A FROM ZEP.T WHERE K IN (?, ?) ORDER BY K FOR UPDATE OF A SKIP LOCKED",
         "SELECT A FROM ZEP.T WHERE K IN (?, ?) ORDER BY K",
         "SELECT A FROM ZEP.T WHERE K IN ($1, $2) ORDER BY K FOR UPDATE SKIP LOCKED", qv::data::StmtKind::LockingQuery},
        {"SELECT /*+ FIRST_ROWS(10) */ K FROM ZEP.T WHERE K >= ? AND N = '?' ORDER BY K",
         "SELECT   K FROM ZEP.T WHERE K >= ? AND N = '?' ORDER BY K",
         "SELECT   K FROM ZEP.T WHERE K >= $1 AND N = '?' ORDER BY K", qv::data::StmtKind::Query},
        {"update ZEP.T set D = SYSDATE, N = nvl(?, 0) where K = ?",
         "update ZEP.T set D = ZEP_SYSDATE(), N = COALESCE(?, 0) where K = ?",
         "update ZEP.T set D = LOCALTIMESTAMP(0), N = COALESCE($1, 0) where K = $2", qv::data::StmtKind::Write},
        {"SELECT EXTRACT(YEAR FROM FECHA) FROM ZEP.T", "SELECT ZEP_EXTRACT('YEAR', FECHA) FROM ZEP.T",
         "SELECT ZEP_EXTRACT('YEAR', FECHA) FROM ZEP.T", qv::data::StmtKind::Query},
        // An index hint names the index SQLite reads for the table or alias
        // it names, the first of them after the hint; PostgreSQL drops it.
        {"SELECT /*+ FIRST_ROWS(12) INDEX(F T_ORDEN) */ F.K FROM ZEP.T F LEFT JOIN ZEP.T1 D ON D.K = F.K WHERE F.K = ?",
         "SELECT   F.K FROM ZEP.T F INDEXED BY T_ORDEN LEFT JOIN ZEP.T1 D ON D.K = F.K WHERE F.K = ?",
         "SELECT   F.K FROM ZEP.T F LEFT JOIN ZEP.T1 D ON D.K = F.K WHERE F.K = $1", qv::data::StmtKind::Query},
        {"SELECT /*+ index(t t_rfc) */ A FROM ZEP.T WHERE A = ? ORDER BY A",
         "SELECT   A FROM ZEP.T INDEXED BY t_rfc WHERE A = ? ORDER BY A",
         "SELECT   A FROM ZEP.T WHERE A = $1 ORDER BY A", qv::data::StmtKind::Query},
        {"SELECT D.A FROM ZEP.T1 D JOIN ZEP.T AS X ON X.K = D.K WHERE D.K IN (SELECT /*+ INDEX(D T1_B) */ D.K "
         "FROM ZEP.T1 D WHERE D.B = ?)",
         "SELECT D.A FROM ZEP.T1 D JOIN ZEP.T AS X ON X.K = D.K WHERE D.K IN (SELECT   D.K "
         "FROM ZEP.T1 D INDEXED BY T1_B WHERE D.B = ?)",
         "SELECT D.A FROM ZEP.T1 D JOIN ZEP.T AS X ON X.K = D.K WHERE D.K IN (SELECT   D.K "
         "FROM ZEP.T1 D WHERE D.B = $1)", qv::data::StmtKind::Query},
        {"SELECT /*+ INDEX(X T_K) */ D.A FROM ZEP.T1 D JOIN ZEP.T AS X ON X.K = D.K",
         "SELECT   D.A FROM ZEP.T1 D JOIN ZEP.T AS X INDEXED BY T_K ON X.K = D.K",
         "SELECT   D.A FROM ZEP.T1 D JOIN ZEP.T AS X ON X.K = D.K", qv::data::StmtKind::Query},
    };
    for (const Case& c : cases) {
        const auto s = qv::data::AdaptForSqlite(c.in);
        const auto p = qv::data::AdaptForPostgres(c.in);
        EXPECT_EQ(s.text, c.sqlite);
        EXPECT_EQ(p.text, c.pg);
        // The kind still says LockingQuery when the SQLite text has lost its FOR UPDATE, so the
        // text alone no longer shows that a lock was asked for.
        EXPECT_EQ(s.kind, c.kind) << c.in;
    }
}

TEST(DataSettingsFile, ReadAndWrittenPrivately) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("UTERVAL.INI");
    qv::data::DataSettings d;
    d.engine = qv::data::Engine::Postgres;
    d.connInfo = "host=db port=5432";
    // The leading space and the semicolon are deliberate: trimming, or taking the semicolon as the
    // start of a comment, would change the path on the way back. The password tries the same with
    // a semicolon and an equals sign.
    d.caFile = " /etc/zep/ca;cert.pem";
    d.datastores["Default"] = {"zep", "pw;with=odd chars", "zepprod"};
    d.datastores["finan"] = {"zozidizer3", "", ""};
    ASSERT_TRUE(qv::data::SaveDataSettings(ini, d));
    // Masks out the owner's bits and demands that none of the group's or others' remain, since the
    // file holds passwords.
    EXPECT_EQ(QFile(ini).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                          QFileDevice::WriteOther),
              QFileDevice::Permissions());
    const auto r = qv::data::LoadDataSettings(ini);
    EXPECT_EQ(r.engine, qv::data::Engine::Postgres);
    EXPECT_EQ(r.connInfo, d.connInfo);
    EXPECT_EQ(r.caFile, d.caFile);
    EXPECT_EQ(r.datastores.value("Default").password, "pw;with=odd chars");
    EXPECT_EQ(r.datastores.value("Default").service, "zepprod");
    EXPECT_EQ(r.datastores.value("finan").user, "zozidizer3");
}

TEST(DataLayerStart, WithoutSettingsRaises1055) {
    // InitDataLayer takes no arguments and works from what was configured before it, so the empty
    // settings must be put in place first.
    qv::data::Configure("UTERVAL", {});
    try {
        qvcsgral_MOD::InitDataLayer();
        FAIL();
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), 1055);
        EXPECT_EQ(e.text(), "Unable to initialize C/S DLL");
    }
    EXPECT_FALSE(qvcsgral_MOD::LibraryReady);
}

TEST(TableDefinitions, ParsedOnceAndGeneratedForBothEngines) {
    const auto& cat = qv::db::Catalog::Builtin();
    EXPECT_TRUE(cat.errors.isEmpty()) << cat.errors.join("\n").toStdString();
    // The lookup ignores case: the name is asked for in lower case, the columns in upper case.
    const qv::db::Table* t = cat.table("zep.qvthijo");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->description, "Hijos de prueba");
    EXPECT_EQ(t->primaryKey, QStringList({"CVE", "LINEA"}));
    ASSERT_TRUE(t->column("IMPORTE"));
    EXPECT_EQ(t->column("IMPORTE")->scale, 4);
    const QString sq = qv::db::SqliteDdl(cat, "ZEP").join("\n");
    // RTRIM makes SQLite ignore trailing spaces in comparisons, so a key stored padded to six
    // characters equals the same key without padding.
    EXPECT_TRUE(sq.contains("CLAVE CHAR(6) COLLATE RTRIM")) << sq.toStdString();
    // The parent is named without its schema: SQLite accepts no schema name after REFERENCES and
    // looks for the parent in the child's own database.
    EXPECT_TRUE(sq.contains("FOREIGN KEY (CVE) REFERENCES QVTPADRE (CVE)"));
    const QString pg = qv::db::PgDdlTables(cat).join("\n");
    EXPECT_TRUE(pg.contains("CLAVE char(6) COLLATE \"C\""));
    EXPECT_TRUE(pg.contains("FECHA timestamp(0)"));

    qv::db::Catalog bad;
    bad.addDefinitions("table ZEP.X\n  A number(3) not null\n  B strange(4)\n  primary key (C)\nend\n", "x.tbl");
    ASSERT_EQ(bad.errors.size(), 2);
    EXPECT_EQ(bad.errors[0], "x.tbl:3: not understood: B strange(4)");
    EXPECT_EQ(bad.errors[1], "x.tbl:5: primary key column not defined: C");
}

// A table's room left free on each page is the server's alone; outside 10 to
// 100 it is refused.
TEST(TableDefinitions, AFillFactorGoesToTheServersTableOnly) {
    qv::db::Catalog cat;
    cat.addDefinitions("table ZEP.X\n  A number(3) not null\n  storage fillfactor 80\nend\n"
                       "table ZEP.Y\n  A number(3) not null\nend\n",
                       "x.tbl");
    ASSERT_TRUE(cat.errors.isEmpty()) << cat.errors.join("\n").toStdString();
    const QString pg = qv::db::PgDdlTables(cat).join("\n");
    EXPECT_TRUE(pg.contains("CREATE TABLE ZEP.X (\n  A numeric(3,0) NOT NULL\n) WITH (fillfactor = 80)")) << pg.toStdString();
    // Table Y states no fill factor and must not take over the one of X, defined before it in the
    // same text.
    EXPECT_EQ(pg.count("fillfactor"), 1);
    EXPECT_FALSE(qv::db::SqliteDdl(cat, "ZEP").join("\n").contains("fillfactor"));
    qv::db::Catalog bad;
    bad.addDefinitions("table ZEP.X\n  A number(3) not null\n  storage fillfactor 5\nend\n", "x.tbl");
    ASSERT_EQ(bad.errors.size(), 1);
    EXPECT_EQ(bad.errors[0], "x.tbl:3: fillfactor outside 10 to 100");
}

} // namespace

namespace {

// Returns void because the ASSERT macros need it. A failed assertion leaves this function only,
// and the calling test goes on. The text is on disk once the file object closes at the end of the
// function.
void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

TEST(TableDefinitions, AFolderOfDefinitionsViewsAndDemoRows) {
    QTemporaryDir src, out;
    writeFile(src.filePath("schema/fact.tbl"),
              "table KELD2009.FACTURAS \"Facturas\"\n  NUM number(8) not null\n  TOTAL number(15,4)\n"
              "  primary key (NUM)\nend\n");
    // The view has one text for each engine under the same base name, and the two count as a
    // single view below.
    writeFile(src.filePath("views/ZEPFACTURAS_VIEW.sqlite.sql"),
              "CREATE VIEW KELD2009.ZEPFACTURAS_VIEW AS SELECT NUM, TOTAL FROM FACTURAS WHERE TOTAL > 0");
    writeFile(src.filePath("views/ZEPFACTURAS_VIEW.pg.sql"),
              "CREATE VIEW KELD2009.ZEPFACTURAS_VIEW AS SELECT NUM, TOTAL FROM KELD2009.FACTURAS WHERE TOTAL > 0");
    // A statement ends at its semicolon, not at the line's end: the first runs over two lines
    // after a comment, and two statements are expected in all.
    writeFile(src.filePath("demo/10_fact.sql"),
              "-- two rows\nINSERT INTO KELD2009.FACTURAS (NUM, TOTAL)\n VALUES (1, 10.5);\n"
              "INSERT INTO KELD2009.FACTURAS (NUM, TOTAL) VALUES (2, 0);\n");
    const auto cat = qv::db::Catalog::FromFolder(src.path());
    ASSERT_TRUE(cat.errors.isEmpty()) << cat.errors.join("\n").toStdString();
    ASSERT_EQ(cat.views.size(), 1);
    ASSERT_EQ(cat.demoStatements.size(), 2);
    QString err;
    ASSERT_TRUE(qv::db::CreateSqlite(cat, out.path(), true, qv::db::Existing::Replace, &err)) << err.toStdString();
    // the files hold every datum of the system: their owner's only
    for (const QFileInfo& f : QDir(out.path()).entryInfoList(QDir::Files))
        EXPECT_EQ(f.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            << f.fileName().toStdString();
    qv::data::DbError e;
    auto c = qv::data::OpenSqlite(out.path(), e);
    ASSERT_TRUE(c);
    auto st = c->prepare("SELECT COUNT(*), SUM(TOTAL) FROM KELD2009.ZEPFACTURAS_VIEW");
    ASSERT_TRUE(st);
    ASSERT_EQ(st->execute({}), 0);
    // The view keeps totals above 0, so of the two demo rows only the first is counted.
    EXPECT_EQ(st->int64(0), 1);
    std::int64_t total = 0;
    ASSERT_TRUE(st->currencyRaw(1, &total));
    // The sum 10.5 in ten-thousandths.
    EXPECT_EQ(total, 105000);
}

} // namespace
