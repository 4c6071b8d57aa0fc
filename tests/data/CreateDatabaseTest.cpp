// Creating the database over one that is already there: a database that holds
// rows is refused and kept whole unless the caller says it replaces it, both
// through the database tool an administrator runs and through the library.
#include "tests/support/BuildPaths.h"
#include "tests/support/TestDb.h"

#include "db/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

using namespace zeptest;

namespace {

class CreateDatabaseTest : public DbTest {
protected:
    CreateDatabaseTest() : DbTest({.resetTables = {"ZEP.QVTPADRE"}}) {}

    // The tool's arguments naming the test's database.
    QStringList Target() const {
        return GetParam() == Engine::Sqlite ? QStringList{"--sqlite", settings.sqlitePath}
                                            : QStringList{"--pg", settings.connInfo};
    }
    struct Run {
        int exitCode = -1;
        QString out;
    };
    Run Zepdb(const QStringList& extra) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(BuildFile("db/zepdb"), QStringList{"create"} + Target() + extra);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "zepdb did not end within a minute";
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
    }
    // Whether a statement reading the table runs.
    bool Readable(const QString& table) {
        auto c = OtherProgram();
        auto st = c ? c->prepare(QStringLiteral("SELECT count(*) FROM ") + table) : nullptr;
        return st && st->execute({}) == 0;
    }
    bool Create(qv::db::Existing existing, QString* error) {
        return GetParam() == Engine::Sqlite
                   ? qv::db::CreateSqlite(qv::db::Catalog::Builtin(), settings.sqlitePath, false, existing, error)
                   : qv::db::CreatePostgres(qv::db::Catalog::Builtin(), settings.connInfo, false, existing, error);
    }
};

TEST_P(CreateDatabaseTest, ADatabaseHoldingRowsIsRefusedAndKeptUnlessReplaced) {
    if (IsSkipped()) return;
    Exec({"INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (7, 'kept')",
          "INSERT INTO ZEP.QVTHIJO (CVE, LINEA) VALUES (7, 1)"});
    if (HasFailure()) return;

    // without --replace: refused, naming the schema and its rows; nothing changed
    const Run refused = Zepdb({});
    EXPECT_EQ(refused.exitCode, 1) << refused.out.toStdString();
    EXPECT_TRUE(refused.out.contains("ZEP 2 rows")) << refused.out.toStdString();
    EXPECT_TRUE(refused.out.contains("--replace")) << refused.out.toStdString();
    EXPECT_EQ(Peek("SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 7"), "kept");

    // the library refuses the same way, whoever calls it
    QString error;
    EXPECT_FALSE(Create(qv::db::Existing::Keep, &error));
    EXPECT_TRUE(error.contains("ZEP 2 rows")) << error.toStdString();
    EXPECT_EQ(Peek("SELECT count(*) FROM ZEP.QVTHIJO"), "1");

    // with --replace: made anew without a question
    const Run replaced = Zepdb({"--replace"});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.out.toStdString();
    EXPECT_EQ(Peek("SELECT count(*) FROM ZEP.QVTPADRE"), "0");
    EXPECT_EQ(Peek("SELECT count(*) FROM ZEP.QVTHIJO"), "0");
}

// One row is a database in use as much as many: refused, named in the
// singular, and kept.
TEST_P(CreateDatabaseTest, ASchemaHoldingOneRowIsRefusedAndKept) {
    if (IsSkipped()) return;
    Exec({"INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (7, 'kept')"});
    if (HasFailure()) return;

    const Run refused = Zepdb({"--demo"});
    EXPECT_EQ(refused.exitCode, 1) << refused.out.toStdString();
    EXPECT_TRUE(refused.out.contains("(ZEP 1 row)")) << refused.out.toStdString();
    QString error;
    EXPECT_FALSE(Create(qv::db::Existing::Keep, &error));
    EXPECT_TRUE(error.contains("(ZEP 1 row)")) << error.toStdString();
    EXPECT_EQ(Peek("SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 7"), "kept");
    EXPECT_EQ(Peek("SELECT count(*) FROM ZEP.FACT"), "0") << "no demo row was written";
}

TEST_P(CreateDatabaseTest, SchemasWithoutRowsAreMadeAnewWithoutReplace) {
    if (IsSkipped()) return;
    // a table of this system's that a newer definition no longer has: gone
    // after the creation, since the schemas held no row
    Exec({"CREATE TABLE ZEP.QVTVIEJA (CVE integer)"});
    if (HasFailure()) return;
    ASSERT_TRUE(Readable("ZEP.QVTVIEJA"));
    const Run made = Zepdb({"--demo"});
    EXPECT_EQ(made.exitCode, 0) << made.out.toStdString();
    EXPECT_NE(Peek("SELECT count(*) FROM ZEP.FACT"), "0") << "the demo rows are in";
    EXPECT_FALSE(Readable("ZEP.QVTVIEJA")) << "the old table is dropped";

    // the demo rows now count as rows: the next creation is refused
    const Run again = Zepdb({"--demo"});
    EXPECT_EQ(again.exitCode, 1) << again.out.toStdString();
    EXPECT_TRUE(again.out.contains("CATALOGOS")) << again.out.toStdString();

    QString error;
    EXPECT_TRUE(Create(qv::db::Existing::Replace, &error)) << error.toStdString();
}

// Every database, made with the demo or without, has the rows of the
// systems whose keys encipher the passwords ("ZEP", "INGRESOS"), each with
// two keys the tool made from the engine's strong random numbers: 32
// hexadecimal digits, none shared by another key of the database or of the
// database made anew, and no digit fixed (a UUID's version digit would be).
// A database holding only those rows is still one without rows.
TEST_P(CreateDatabaseTest, TheSystemsKeysAreMadeOnEveryDatabaseFromRandomNumbers) {
    if (IsSkipped()) return;
    QStringList keys;
    for (int made = 0; made < 2; ++made) {
        QString error;
        ASSERT_TRUE(Create(qv::db::Existing::Replace, &error)) << error.toStdString();
        EXPECT_EQ(Peek("SELECT count(*) FROM ZEP.CONTROLSISTEMA WHERE CtrlSisNombre IN ('ZEP', 'INGRESOS')"), "2");
        for (const char* system : {"ZEP", "INGRESOS"})
            for (const char* column : {"CtrlSisKey", "CtrlSisKeyPlus"})
                keys << Peek(QStringLiteral("SELECT %1 FROM ZEP.CONTROLSISTEMA WHERE CtrlSisNombre = '%2'")
                                 .arg(QLatin1String(column), QLatin1String(system)))
                            .trimmed();
    }
    ASSERT_EQ(keys.size(), 8);
    for (const QString& key : keys) EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(key).hasMatch()) << key.toStdString();
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 8) << keys.join(u' ').toStdString();
    for (int digit = 0; digit < 32; ++digit) {
        QSet<QChar> seen;
        for (const QString& key : keys) seen.insert(key.at(digit));
        EXPECT_GT(seen.size(), 1) << "digit " << digit << " is the same in every key: " << keys.join(u' ').toStdString();
    }
    const Run again = Zepdb({});
    EXPECT_EQ(again.exitCode, 0) << again.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, CreateDatabaseTest, BothEngines(), EngineName);

// Objects made outside the tool that dropping the schemas would take with
// them: refused with --replace or without, each one named, nothing changed.
class CreateOverOthersObjects : public CreateDatabaseTest {
protected:
    void TearDown() override {
        if (!IsSkipped())
            Exec({"DROP MATERIALIZED VIEW IF EXISTS ZEP.K1_RESUMEN", "DROP TABLE IF EXISTS public.k1_copia"});
        CreateDatabaseTest::TearDown();
    }
};

TEST_P(CreateOverOthersObjects, ObjectsRestingOnTheSchemasAreNamedAndKept) {
    if (IsSkipped()) return;
    Exec({"CREATE MATERIALIZED VIEW ZEP.K1_RESUMEN AS SELECT 7 AS cve, 'resumen'::text AS nombre",
          "CREATE TABLE public.k1_copia (id integer, padre ZEP.QVTPADRE)",
          "INSERT INTO public.k1_copia VALUES (1, ROW(7, 'copia', 'A1')::ZEP.QVTPADRE)"});
    if (HasFailure()) return;
    const auto kept = [this] {
        EXPECT_EQ(Peek("SELECT nombre FROM ZEP.K1_RESUMEN"), "resumen");
        EXPECT_EQ(Peek("SELECT (padre).nombre FROM public.k1_copia WHERE id = 1"), "copia");
    };
    for (const QStringList& extra : {QStringList{}, QStringList{"--replace"}}) {
        SCOPED_TRACE(extra.join(' ').toStdString());
        const Run refused = Zepdb(extra);
        EXPECT_EQ(refused.exitCode, 1) << refused.out.toStdString();
        EXPECT_TRUE(refused.out.contains("materialized view zep.k1_resumen")) << refused.out.toStdString();
        EXPECT_TRUE(refused.out.contains("table column public.k1_copia.padre")) << refused.out.toStdString();
        EXPECT_TRUE(refused.out.contains("nothing was changed")) << refused.out.toStdString();
        kept();
    }
    QString error;
    EXPECT_FALSE(Create(qv::db::Existing::Replace, &error));
    EXPECT_TRUE(error.contains("materialized view zep.k1_resumen")) << error.toStdString();
    kept();

    // once they are gone, the tool's own objects are made anew
    Exec({"DROP MATERIALIZED VIEW ZEP.K1_RESUMEN", "ALTER TABLE public.k1_copia DROP COLUMN padre"});
    const Run made = Zepdb({"--replace"});
    EXPECT_EQ(made.exitCode, 0) << made.out.toStdString();
    EXPECT_EQ(Peek("SELECT count(*) FROM public.k1_copia"), "1");
}

INSTANTIATE_TEST_SUITE_P(Engines, CreateOverOthersObjects, ServerOnly(), EngineName);

// A table, view or trigger the site made in the schemas is not the tool's,
// empty or not: refused on both engines with --replace or without, each one
// named, with no advice to replace what replacing would not take; once it
// is gone the schemas are made anew.
class CreateOverSitesObjects : public CreateDatabaseTest {
protected:
    void TearDown() override {
        if (!IsSkipped()) DropThem();
        CreateDatabaseTest::TearDown();
    }
    void DropThem() {
        Exec(GetParam() == Engine::Sqlite
                 ? QStringList{"DROP TRIGGER IF EXISTS ZEP.K1_DISPARO", "DROP VIEW IF EXISTS ZEP.K1_VISTA",
                               "DROP TABLE IF EXISTS ZEP.K1_SITIO"}
                 : QStringList{"DROP TRIGGER IF EXISTS K1_DISPARO ON ZEP.QVTPADRE", "DROP FUNCTION IF EXISTS ZEP.K1_F()",
                               "DROP VIEW IF EXISTS ZEP.K1_VISTA", "DROP TABLE IF EXISTS ZEP.K1_SITIO"});
    }
};

TEST_P(CreateOverSitesObjects, TheSitesTablesViewsAndTriggersAreNamedAndKept) {
    if (IsSkipped()) return;
    const bool sqlite = GetParam() == Engine::Sqlite;
    Exec(sqlite ? QStringList{"CREATE TABLE ZEP.K1_SITIO (ID integer)",
                              "CREATE VIEW ZEP.K1_VISTA AS SELECT CVE FROM QVTPADRE",
                              "CREATE TRIGGER ZEP.K1_DISPARO AFTER INSERT ON QVTPADRE BEGIN SELECT 1; END"}
                : QStringList{"CREATE TABLE ZEP.K1_SITIO (ID integer)",
                              "CREATE VIEW ZEP.K1_VISTA AS SELECT CVE FROM ZEP.QVTPADRE",
                              "CREATE FUNCTION ZEP.K1_F() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RETURN NEW; END$$",
                              "CREATE TRIGGER K1_DISPARO BEFORE INSERT ON ZEP.QVTPADRE FOR EACH ROW "
                              "EXECUTE FUNCTION ZEP.K1_F()"});
    if (HasFailure()) return;
    const QStringList named = sqlite ? QStringList{"table zep.k1_sitio", "view zep.k1_vista", "trigger zep.k1_disparo"}
                                     : QStringList{"table zep.k1_sitio", "view zep.k1_vista",
                                                   "trigger k1_disparo on zep.qvtpadre", "function zep.k1_f()"};
    const auto kept = [this] {
        EXPECT_TRUE(Readable("ZEP.K1_SITIO"));
        EXPECT_TRUE(Readable("ZEP.K1_VISTA"));
    };
    for (const QStringList& extra : {QStringList{}, QStringList{"--replace"}}) {
        SCOPED_TRACE(extra.join(' ').toStdString());
        const Run refused = Zepdb(extra);
        EXPECT_EQ(refused.exitCode, 1) << refused.out.toStdString();
        for (const QString& n : named) EXPECT_TRUE(refused.out.contains(n)) << n.toStdString() << ": " << refused.out.toStdString();
        EXPECT_TRUE(refused.out.contains("nothing was changed")) << refused.out.toStdString();
        EXPECT_FALSE(refused.out.contains("give --replace")) << refused.out.toStdString();
        kept();
    }
    for (const qv::db::Existing existing : {qv::db::Existing::Keep, qv::db::Existing::Replace}) {
        QString error;
        qv::db::Refusal refusal = qv::db::Refusal::None;
        EXPECT_FALSE(sqlite ? qv::db::CreateSqlite(qv::db::Catalog::Builtin(), settings.sqlitePath, false, existing, &error,
                                                   &refusal)
                            : qv::db::CreatePostgres(qv::db::Catalog::Builtin(), settings.connInfo, false, existing,
                                                     &error, &refusal));
        EXPECT_EQ(refusal, qv::db::Refusal::Always);
        EXPECT_TRUE(error.contains("table zep.k1_sitio")) << error.toStdString();
        kept();
    }

    // once they are gone, the schemas are made anew
    DropThem();
    const Run made = Zepdb({});
    EXPECT_EQ(made.exitCode, 0) << made.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, CreateOverSitesObjects, BothEngines(), EngineName);

// A schema file that is not a database at all cannot be told empty: it is
// refused and left as it was.
TEST(CreateDatabaseFolderTest, AFileThatIsNoDatabaseIsRefusedAndKept) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath("CATALOGOS.db");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    QString error;
    EXPECT_FALSE(qv::db::CreateSqlite(qv::db::Catalog::Builtin(), dir.path(), false, qv::db::Existing::Keep, &error));
    EXPECT_TRUE(error.contains("CATALOGOS.db")) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(4096, 'x'));
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath("ZEP.db"))) << "nothing was made beside it";
}

} // namespace

namespace {

// The DDL the tool prints for SQLite creates every table of the definitions,
// whatever schema file it goes to.
TEST(CreateDatabaseFolderTest, PrintedSqliteDdlCreatesEveryTable) {
    QProcess p;
    p.start(BuildFile("db/zepdb"), {"ddl", "--sqlite"});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0);
    const QString ddl = QString::fromUtf8(p.readAllStandardOutput());
    for (const qv::db::Table& t : qv::db::Catalog::Builtin().tables)
        EXPECT_TRUE(ddl.contains(QStringLiteral("CREATE TABLE ") + t.fullName() + QStringLiteral(" ("))) << t.fullName().toStdString();
}

} // namespace
