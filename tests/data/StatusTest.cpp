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

namespace {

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
        short status = -7, action = -7;
        int native = -7;
        QString text;
        qvcsgral_MOD::DecodeError(-1, -1, c.result, c.flags, status, native, text, action, 2);
        EXPECT_EQ(status, c.status) << c.result << c.flags;
        EXPECT_EQ(action, c.action) << c.result << c.flags;
        EXPECT_EQ(qvcsgral_MOD::LastErrCode, c.status);
        try {
            qvcsgral_MOD::ErrorPolicy(action, status, native, text, c.lockRetry, "OBJ");
            EXPECT_EQ(action, c.afterPolicy) << c.result << c.flags;
        } catch (const qv::QvError& e) {
            EXPECT_EQ(c.afterPolicy, -1) << c.result << c.flags;
            EXPECT_EQ(e.number(), 1060);
            EXPECT_EQ(e.text(), QStringLiteral("Error code:  %1 in OBJ Text is: ''.").arg(c.result));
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
    EXPECT_TRUE(text.endsWith("\r\nNative Code: 3114")) << text.toStdString();
}

TEST(StatusDecoding, SetupFailureEndsTheLayer) {
    qvdatadc_mod::CheckSetupStatus(0, "TVTABCO");   // nothing happens
    try {
        qvdatadc_mod::CheckSetupStatus(5, "TVTABCO");
        FAIL();
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), 1060);
        EXPECT_EQ(e.text(), "CS / Error # 5 Module TVTABCO");
    }
    EXPECT_FALSE(qvcsgral_MOD::LibraryReady);
}

TEST(SqlAdaptation, DialectPoints) {
    struct Case {
        const char* in;
        const char* sqlite;
        const char* pg;
        qv::data::StmtKind kind;
    } cases[] = {
        {"SELECT A, B FROM ZEP.T WHERE K = ? FOR UPDATE OF A, B NOWAIT", "SELECT A, B FROM ZEP.T WHERE K = ?",
         "SELECT A, B FROM ZEP.T WHERE K = $1 FOR UPDATE NOWAIT", qv::data::StmtKind::LockingQuery},
        {"SELECT /*+ FIRST_ROWS(10) */ K FROM ZEP.T WHERE K >= ? AND N = '?' ORDER BY K",
         "SELECT   K FROM ZEP.T WHERE K >= ? AND N = '?' ORDER BY K",
         "SELECT   K FROM ZEP.T WHERE K >= $1 AND N = '?' ORDER BY K", qv::data::StmtKind::Query},
        {"update ZEP.T set D = SYSDATE, N = nvl(?, 0) where K = ?",
         "update ZEP.T set D = ZEP_SYSDATE(), N = COALESCE(?, 0) where K = ?",
         "update ZEP.T set D = LOCALTIMESTAMP(0), N = COALESCE($1, 0) where K = $2", qv::data::StmtKind::Write},
        {"SELECT EXTRACT(YEAR FROM FECHA) FROM ZEP.T", "SELECT ZEP_EXTRACT('YEAR', FECHA) FROM ZEP.T",
         "SELECT ZEP_EXTRACT('YEAR', FECHA) FROM ZEP.T", qv::data::StmtKind::Query},
    };
    for (const Case& c : cases) {
        const auto s = qv::data::AdaptForSqlite(c.in);
        const auto p = qv::data::AdaptForPostgres(c.in);
        EXPECT_EQ(s.text, c.sqlite);
        EXPECT_EQ(p.text, c.pg);
        EXPECT_EQ(s.kind, c.kind) << c.in;
    }
}

TEST(DataSettingsFile, ReadAndWrittenPrivately) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("UTERVAL.INI");
    qv::data::DataSettings d;
    d.engine = qv::data::Engine::Postgres;
    d.connInfo = "host=db port=5432";
    d.datastores["Default"] = {"zep", "pw;with=odd chars", "zepprod"};
    d.datastores["finan"] = {"zozidizer3", "", ""};
    ASSERT_TRUE(qv::data::SaveDataSettings(ini, d));
    EXPECT_EQ(QFile(ini).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                          QFileDevice::WriteOther),
              QFileDevice::Permissions());
    const auto r = qv::data::LoadDataSettings(ini);
    EXPECT_EQ(r.engine, qv::data::Engine::Postgres);
    EXPECT_EQ(r.connInfo, d.connInfo);
    EXPECT_EQ(r.datastores.value("Default").password, "pw;with=odd chars");
    EXPECT_EQ(r.datastores.value("Default").service, "zepprod");
    EXPECT_EQ(r.datastores.value("finan").user, "zozidizer3");
}

TEST(DataLayerStart, WithoutSettingsRaises1055) {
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
    const qv::db::Table* t = cat.table("zep.qvthijo");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->description, "Hijos de prueba");
    EXPECT_EQ(t->primaryKey, QStringList({"CVE", "LINEA"}));
    ASSERT_TRUE(t->column("IMPORTE"));
    EXPECT_EQ(t->column("IMPORTE")->scale, 4);
    const QString sq = qv::db::SqliteDdl(cat, "ZEP").join("\n");
    EXPECT_TRUE(sq.contains("CLAVE TEXT COLLATE RTRIM")) << sq.toStdString();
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

} // namespace

namespace {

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
    writeFile(src.filePath("views/ZEPFACTURAS_VIEW.sqlite.sql"),
              "CREATE VIEW KELD2009.ZEPFACTURAS_VIEW AS SELECT NUM, TOTAL FROM FACTURAS WHERE TOTAL > 0");
    writeFile(src.filePath("views/ZEPFACTURAS_VIEW.pg.sql"),
              "CREATE VIEW KELD2009.ZEPFACTURAS_VIEW AS SELECT NUM, TOTAL FROM KELD2009.FACTURAS WHERE TOTAL > 0");
    writeFile(src.filePath("demo/10_fact.sql"),
              "-- two rows\nINSERT INTO KELD2009.FACTURAS (NUM, TOTAL)\n VALUES (1, 10.5);\n"
              "INSERT INTO KELD2009.FACTURAS (NUM, TOTAL) VALUES (2, 0);\n");
    const auto cat = qv::db::Catalog::FromFolder(src.path());
    ASSERT_TRUE(cat.errors.isEmpty()) << cat.errors.join("\n").toStdString();
    ASSERT_EQ(cat.views.size(), 1);
    ASSERT_EQ(cat.demoStatements.size(), 2);
    QString err;
    ASSERT_TRUE(qv::db::CreateSqlite(cat, out.path(), true, &err)) << err.toStdString();
    qv::data::DbError e;
    auto c = qv::data::OpenSqlite(out.path(), e);
    ASSERT_TRUE(c);
    auto st = c->prepare("SELECT COUNT(*), SUM(TOTAL) FROM KELD2009.ZEPFACTURAS_VIEW");
    ASSERT_TRUE(st);
    ASSERT_EQ(st->execute({}), 0);
    EXPECT_EQ(st->int64(0), 1);
    EXPECT_EQ(st->currencyRaw(1), 105000);
}

} // namespace
