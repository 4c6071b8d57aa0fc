// A database made by an earlier version of the definitions (those of version
// 1.0.0, kept in definitions-1.0.0/ beside this test), with the demo's rows,
// brought to the present ones by `zepdb upgrade` on both engines: every row
// as it was, the weeks' sums worked out again from their rows, the
// definitions then equal to those of a fresh `zepdb create`, and a second
// upgrade with nothing to do. What cannot be brought without losing what
// the database holds is refused by name and nothing is changed; the site's
// own objects are left and named. The version's changelog entry names the
// definitions it carries.
#include "tests/support/BuildPaths.h"
#include "tests/support/TestDb.h"

#include "db/DefinitionsStamp.h"
#include "db/Schema.h"

#include "runtime/data/SqliteLibrary.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

#include <libpq-fe.h>
#include <unistd.h>

using namespace zeptest;
using qv::data::Sqlite;

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
};

ToolRun Zepdb(const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(BuildFile("db/zepdb"), args);
    if (!p.waitForFinished(100000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "zepdb did not end in time";
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// The definitions of version 1.0.0 with the demo's rows as that version
// loaded them (the system's own rows among them).
qv::db::Catalog EarlierCatalog() {
    qv::db::Catalog old = qv::db::Catalog::FromFolder(SourceFile("tests/data/definitions-1.0.0"));
    old.demoStatements = qv::db::Catalog::Builtin().baseStatements + qv::db::Catalog::Builtin().demoStatements;
    return old;
}

// A database of the test's own on either engine, and what it holds as text.
class Database {
public:
    Database(Engine engine, const QString& name) : engine_(engine) {
        if (engine_ == Engine::Sqlite) {
            folder_ = dir_.filePath(name);
        } else {
            base_ = QString::fromLocal8Bit(qgetenv("ZEP_PG_CONNINFO"));
            database_ = QStringLiteral("zep_upgrade_%1_%2").arg(name).arg(getpid());
            OnServer(base_, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database_));
            made_ = OnServer(base_, QStringLiteral("CREATE DATABASE %1").arg(database_));
        }
    }
    ~Database() {
        if (engine_ == Engine::Postgres) OnServer(base_, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database_));
    }
    QString Made() const { return made_; }
    // the tool's arguments that name it
    QStringList Target() const {
        return engine_ == Engine::Sqlite ? QStringList{"--sqlite", folder_} : QStringList{"--pg", ConnInfo()};
    }
    QString ConnInfo() const { return base_ + QStringLiteral(" dbname=") + database_; }
    bool Create(const qv::db::Catalog& cat, bool demo, QString* error) const {
        return engine_ == Engine::Sqlite
                   ? qv::db::CreateSqlite(cat, folder_, demo, qv::db::Existing::Replace, error)
                   : qv::db::CreatePostgres(cat, ConnInfo(), demo, qv::db::Existing::Replace, error);
    }

    // The rows of one statement, each as its columns' text joined by "|"
    // (NULL as "<null>"); the failure as the one row.
    QStringList Rows(const QString& sql) const {
        QStringList out;
        if (engine_ == Engine::Postgres) {
            PGconn* c = PQconnectdb(ConnInfo().toUtf8().constData());
            PGresult* r = PQexec(c, sql.toUtf8().constData());
            if (PQresultStatus(r) == PGRES_TUPLES_OK) {
                for (int i = 0; i < PQntuples(r); ++i) {
                    QStringList row;
                    for (int j = 0; j < PQnfields(r); ++j)
                        row << (PQgetisnull(r, i, j) ? QStringLiteral("<null>") : QString::fromUtf8(PQgetvalue(r, i, j)));
                    out << row.join(u'|');
                }
            } else if (PQresultStatus(r) != PGRES_COMMAND_OK) {
                out << QStringLiteral("failed: ") + QString::fromUtf8(PQresultErrorMessage(r)) + sql;
            }
            PQclear(r);
            PQfinish(c);
            return out;
        }
        QString why;
        if (!qv::data::LoadSqlite(&why)) return {why};
        sqlite3* db = nullptr;
        Sqlite().sqlite3_open(":memory:", &db);
        for (const QString& s : qv::db::SchemaNames())
            if (QFile::exists(QDir(folder_).filePath(s + ".db")))
                Exec(db, QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(QDir(folder_).filePath(s + ".db"), s));
        sqlite3_stmt* st = nullptr;
        if (Sqlite().sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            out << QStringLiteral("failed: ") + QString::fromUtf8(Sqlite().sqlite3_errmsg(db)) + sql;
        } else {
            while (Sqlite().sqlite3_step(st) == SQLITE_ROW) {
                QStringList row;
                for (int j = 0; j < Sqlite().sqlite3_column_count(st); ++j) {
                    const auto* t = reinterpret_cast<const char*>(Sqlite().sqlite3_column_text(st, j));
                    row << (t ? QString::fromUtf8(t) : QStringLiteral("<null>"));
                }
                out << row.join(u'|');
            }
        }
        Sqlite().sqlite3_finalize(st);
        Sqlite().sqlite3_close(db);
        return out;
    }
    // A statement that changes the database; its failure, or "".
    QString Change(const QString& sql) const {
        if (engine_ == Engine::Postgres) return OnServer(ConnInfo(), sql);
        const QStringList r = Rows(sql);
        return r.isEmpty() ? QString() : r.join(u'\n');
    }

    // Every row of every table of the schemas (but `except`), table by table.
    QStringList AllRows(const QStringList& except) const {
        QStringList out, parts;
        for (const QString& table : Tables()) {
            if (except.contains(table, Qt::CaseInsensitive)) continue;
            if (engine_ == Engine::Postgres)
                out << table + QStringLiteral(": ") +
                           Rows(QStringLiteral("SELECT ROW(%2)::text FROM %1 t ORDER BY 1").arg(table, SqliteRowText(table)))
                               .join(QStringLiteral(" / "));
            else   // one statement for them all: each statement opens the files anew
                parts << QStringLiteral("SELECT '%1', %2 FROM %1").arg(table, SqliteRowText(table));
        }
        if (!parts.isEmpty()) out = Rows(parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2"));
        return out;
    }

    // The definitions the database holds, as the engine writes them out.
    QStringList Definitions() const {
        if (engine_ == Engine::Sqlite) {
            QStringList out;
            for (const QString& s : qv::db::SchemaNames())
                out << Rows(QStringLiteral("SELECT '%1', type, name, tbl_name, sql FROM %1.sqlite_master WHERE name NOT "
                                           "LIKE 'sqlite%' ORDER BY type, name").arg(s));
            // The engine keeps each object's text as it was written: a column
            // added to a table later stands on the line of the one before it.
            static const QRegularExpression blanks(QStringLiteral("\\s+"));
            for (QString& d : out) d.replace(blanks, QStringLiteral(" "));
            return out;
        }
        const QString ns = QStringLiteral(
            "(SELECT oid FROM pg_namespace WHERE nspname IN ('zep', 'catalogos', 'zozidizer3', 'cfd', 'keld2015', "
            "'keld2009', 'plonda', 'finanzas', 'rec_hum'))");
        return Rows(QStringLiteral(
                        "SELECT 'column', c.oid::regclass::text, a.attnum, a.attname, format_type(a.atttypid, a.atttypmod), "
                        "a.attnotnull, a.attcollation::regcollation FROM pg_attribute a JOIN pg_class c ON c.oid = "
                        "a.attrelid WHERE c.relnamespace IN %1 AND a.attnum > 0 AND NOT a.attisdropped ORDER BY 2, 3")
                        .arg(ns)) +
               Rows(QStringLiteral("SELECT 'relation', oid::regclass::text, relkind, reloptions, obj_description(oid, 'pg_class') "
                                   "FROM pg_class WHERE relnamespace IN %1 ORDER BY 2").arg(ns)) +
               Rows(QStringLiteral("SELECT 'index', indexrelid::regclass::text, pg_get_indexdef(indexrelid) FROM pg_index "
                                   "WHERE indrelid IN (SELECT oid FROM pg_class WHERE relnamespace IN %1) ORDER BY 2")
                        .arg(ns)) +
               Rows(QStringLiteral("SELECT 'constraint', conrelid::regclass::text, conname, pg_get_constraintdef(oid) FROM "
                                   "pg_constraint WHERE connamespace IN %1 ORDER BY 2, 3").arg(ns)) +
               Rows(QStringLiteral("SELECT 'trigger', tgrelid::regclass::text, tgname, pg_get_triggerdef(oid) FROM pg_trigger "
                                   "WHERE NOT tgisinternal AND tgrelid IN (SELECT oid FROM pg_class WHERE relnamespace "
                                   "IN %1) ORDER BY 2, 3").arg(ns)) +
               Rows(QStringLiteral("SELECT 'function', oid::regprocedure::text, pg_get_functiondef(oid) FROM pg_proc WHERE "
                                   "pronamespace IN %1 OR (pronamespace = 'public'::regnamespace AND proname LIKE "
                                   "'zep\\_%') ORDER BY 2").arg(ns)) +
               Rows(QStringLiteral("SELECT 'view', c.oid::regclass::text, pg_get_viewdef(c.oid) FROM pg_class c WHERE "
                                   "c.relkind = 'v' AND (c.relnamespace IN %1 OR c.oid = 'public.dual'::regclass) "
                                   "ORDER BY 2").arg(ns));
    }

private:
    static void Exec(sqlite3* db, const QString& sql) {
        Sqlite().sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
    QStringList Tables() const {
        QStringList rows;
        if (engine_ == Engine::Postgres) {
            rows = Rows("SELECT n.nspname || '.' || c.relname, string_agg('t.' || quote_ident(a.attname), ', ' ORDER BY "
                        "a.attnum) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_attribute a ON "
                        "a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped WHERE c.relkind = 'r' AND n.nspname IN "
                        "('zep', 'catalogos', 'zozidizer3', 'cfd', 'keld2015', 'keld2009', 'plonda', 'finanzas', "
                        "'rec_hum') GROUP BY 1 ORDER BY 1");
        } else {
            QStringList parts;
            for (const QString& s : qv::db::SchemaNames())
                parts << QStringLiteral("SELECT '%1.' || name, group_concat('quote(' || c.name || ')', ' || '','' || ') "
                                        "FROM %1.sqlite_master m, pragma_table_info(m.name, '%1') c WHERE m.type = 'table' "
                                        "AND m.name NOT LIKE 'sqlite%' GROUP BY m.name").arg(s);
            rows = Rows(parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1"));
        }
        QStringList out;
        for (const QString& row : rows) {
            out << row.section(u'|', 0, 0);
            // a table's columns as they stood when first read: the rows of a
            // table compared before and after a column was added
            if (!columns_.contains(out.last())) columns_.insert(out.last(), row.section(u'|', 1));
        }
        return out;
    }
    // A row of the table as one text: its columns (those it had when first
    // read) quoted and joined.
    QString SqliteRowText(const QString& table) const { return columns_.value(table); }
    mutable QMap<QString, QString> columns_;

    Engine engine_;
    QTemporaryDir dir_;
    QString folder_, base_, database_, made_;
};

// What one list of definitions has that the other has not, both ways.
QString Differences(const QStringList& has, const QStringList& wants) {
    // An object on both sides (the same schema, kind and name) is told by the
    // first line its two texts differ in.
    const auto key = [](const QString& d) { return d.section(u'|', 0, 2); };
    QStringList out;
    for (const QString& d : has) {
        if (wants.contains(d)) continue;
        const auto other = std::find_if(wants.begin(), wants.end(), [&](const QString& w) { return key(w) == key(d); });
        if (other == wants.end()) {
            out << QStringLiteral("only upgraded: ") + d.left(300);
            continue;
        }
        const QStringList a = d.split(u'\n'), b = other->split(u'\n');
        qsizetype i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        out << QStringLiteral("%1 differs at line %2: upgraded \"%3\", fresh \"%4\"")
                   .arg(key(d))
                   .arg(i + 1)
                   .arg(i < a.size() ? a[i].trimmed() : QStringLiteral("(end)"),
                        i < b.size() ? b[i].trimmed() : QStringLiteral("(end)"));
    }
    for (const QString& d : wants) {
        if (has.contains(d)) continue;
        if (std::none_of(has.begin(), has.end(), [&](const QString& h) { return key(h) == key(d); }))
            out << QStringLiteral("only fresh: ") + d.left(300);
    }
    return out.mid(0, 20).join(u'\n');
}

class UpgradeTest : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        if (GetParam() == Engine::Postgres && qEnvironmentVariableIsEmpty("ZEP_PG_CONNINFO")) {
            if (qgetenv("ZEP_REQUIRE_PG") == "1") FAIL() << "ZEP_PG_CONNINFO is not set";
            GTEST_SKIP() << "no PostgreSQL server (ZEP_PG_CONNINFO)";
        }
    }
    bool Pg() const { return GetParam() == Engine::Postgres; }
};

// The weeks' sums, per group, as the panels total them (a group the server's
// triggers left with no contra-recibo, all its sums zero, is no group).
const QString kWeekSums = QStringLiteral(
    "SELECT anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo, ROUND(SUM(neto), 2), ROUND(SUM(paga), 2), "
    "ROUND(SUM(publicado), 2), ROUND(SUM(nafin), 2), ROUND(SUM(papel), 2), SUM(filas) FROM ZEP.CORE1SUMA GROUP BY anio, corestat, coreiden, "
    "emprempr, emprsuc, provcls, periodo, coreflujo HAVING SUM(filas) <> 0 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8");
// The same from the contra-recibos themselves.
const QString kWeekSumsFromRows = QStringLiteral(
    "SELECT anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo, ROUND(SUM(COALESCE(coreimtot, "
    "0)), 2), ROUND(SUM(CASE WHEN corepaga = 'S' THEN COALESCE(coreimtot, 0) ELSE 0 END), 2), ROUND(SUM(CASE WHEN "
    "coreselec = 1 THEN COALESCE(coreimtot, 0) ELSE 0 END), 2), ROUND(SUM(CASE WHEN corepaga = 'S' AND "
    "COALESCE(coreiva, 0) = 0 THEN COALESCE(coreimtot, 0) ELSE 0 END), 2), ROUND(SUM(CASE WHEN corepapel = 'S' THEN "
    "COALESCE(coreimtot, 0) ELSE 0 END), 2), COUNT(*) FROM ZEP.CORE1 WHERE corestat IS NOT NULL AND coreiden IS NOT NULL AND coreflujo IS NOT NULL GROUP BY "
    "anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo ORDER BY 1, 2, 3, 4, 5, 6, 7, 8");

// The numbers the suppliers' catalog lacks, as kept, and as worked out from
// the catalog's rows (every class's ranges between its suppliers and beyond
// its first and last).
const char* const kGaps = "SELECT provcls, desde, hasta FROM ZEP.PROVHUECO ORDER BY 1, 2";
const char* const kGapsFromRows =
    "SELECT provcls, desde, hasta FROM (SELECT provcls, LAG(provnum, 1, -1000000) OVER (PARTITION BY provcls ORDER BY "
    "provnum) AS desde, provnum AS hasta FROM ZEP.PROV UNION ALL SELECT provcls, MAX(provnum), 1000000 FROM ZEP.PROV "
    "GROUP BY provcls) R WHERE hasta > desde + 1 ORDER BY 1, 2";

TEST_P(UpgradeTest, AnEarlierDatabaseIsBroughtToTheDefinitionsWithEveryRowKept) {
    if (IsSkipped()) return;
    Database earlier(GetParam(), "earlier"), fresh(GetParam(), "fresh");
    ASSERT_EQ(earlier.Made(), QString());
    ASSERT_EQ(fresh.Made(), QString());
    QString error;
    ASSERT_TRUE(earlier.Create(EarlierCatalog(), true, &error)) << error.toStdString();
    ASSERT_TRUE(fresh.Create(qv::db::Catalog::Builtin(), false, &error)) << error.toStdString();
    // a week's pay marks put on through the earlier triggers
    ASSERT_EQ(earlier.Change("UPDATE ZEP.CORE1 SET corepaga = 'S' WHERE corepaga IS NULL OR corepaga <> 'S'"), QString());
    ASSERT_NE(earlier.Rows(kWeekSums), QStringList());
    ASSERT_NE(earlier.Definitions(), fresh.Definitions()) << "the fixture is of other definitions";
    const QStringList rows = earlier.AllRows({"ZEP.CORE1SUMA", "ZEP.PROVHUECO"});
    // On the server an earlier version's triggers could leave a document's
    // receivables total off its lines (two programs writing them at once):
    // the upgrade works them out again.
    if (Pg())
        ASSERT_EQ(earlier.Change("UPDATE ZEP.FACT SET TotalCxc = TotalCxc + 1 WHERE tipdoc IN (1, 3, 4)"), QString());

    const ToolRun upgraded = Zepdb(QStringList{"upgrade"} + earlier.Target());
    ASSERT_EQ(upgraded.exitCode, 0) << upgraded.out.toStdString();
    for (const char* done : {"made index zep.core1_semana", "made index zep.core1suma_grupo",
                             "made index zep.dispersion_periodo", "made index zep.fact_rfc_upper anew",
                             "made table zep.zepdefinicion"})
        EXPECT_TRUE(upgraded.out.contains(QLatin1String(done))) << done << "\n" << upgraded.out.toStdString();
    if (!Pg())
        EXPECT_TRUE(upgraded.out.contains("made the triggers of CORE1_SUMA anew, and worked out again from their rows "
                                          "what they keep"))
            << upgraded.out.toStdString();
    else
        EXPECT_TRUE(upgraded.out.contains("made the triggers of FACT_CXC anew, and worked out again from their rows "
                                          "what they keep"))
            << upgraded.out.toStdString();
    EXPECT_TRUE(upgraded.out.contains(QStringLiteral("brought to the definitions %1 (zep %2)")
                                          .arg(qv::db::Catalog::Builtin().shortFingerprint(),
                                               QString::fromLatin1(qv::db::PackageVersion()))))
        << upgraded.out.toStdString();
    EXPECT_FALSE(upgraded.out.contains("left as they are")) << upgraded.out.toStdString();

    // every row kept, the sums those of the rows, the definitions a fresh creation's
    const QStringList kept = earlier.AllRows({"ZEP.CORE1SUMA", "ZEP.PROVHUECO", "ZEP.ZEPDEFINICION"});
    EXPECT_EQ(kept, rows) << Differences(kept, rows).toStdString();
    EXPECT_EQ(earlier.Rows(kWeekSums), earlier.Rows(kWeekSumsFromRows));
    ASSERT_NE(earlier.Rows(kGapsFromRows), QStringList()) << "the fixture's catalog has no suppliers";
    EXPECT_EQ(earlier.Rows(kGaps), earlier.Rows(kGapsFromRows)) << "the catalog's gaps of a table the definitions add";
    EXPECT_EQ(earlier.Rows("SELECT huella, version FROM ZEP.ZEPDEFINICION"),
              QStringList{qv::db::Catalog::Builtin().fingerprint + u'|' + QString::fromLatin1(qv::db::PackageVersion())});
    const QStringList wanted = fresh.Definitions();
    EXPECT_EQ(earlier.Definitions(), wanted) << Differences(earlier.Definitions(), wanted).toStdString();

    // and again: nothing to do
    const ToolRun again = Zepdb(QStringList{"upgrade"} + earlier.Target());
    EXPECT_EQ(again.exitCode, 0) << again.out.toStdString();
    EXPECT_EQ(again.out.trimmed(), QStringLiteral("already at the definitions %1 (zep %2)")
                                       .arg(qv::db::Catalog::Builtin().shortFingerprint(),
                                            QString::fromLatin1(qv::db::PackageVersion())));
    EXPECT_EQ(earlier.Definitions(), wanted);
}

// A column the definitions do not have, one whose type is not theirs: the
// rows would lose values. Refused, each named, and nothing changed (the
// index that is missing as well stays missing); the site's own index and
// view are left and named once the database can be brought.
TEST_P(UpgradeTest, WhatWouldLoseValuesIsRefusedByNameAndTheSitesObjectsAreLeft) {
    if (IsSkipped()) return;
    Database db(GetParam(), "refused");
    ASSERT_EQ(db.Made(), QString());
    QString error;
    ASSERT_TRUE(db.Create(qv::db::Catalog::Builtin(), false, &error)) << error.toStdString();
    ASSERT_EQ(db.Change("INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (7, 'kept')"), QString());
    ASSERT_EQ(db.Change("ALTER TABLE ZEP.QVTPADRE ADD COLUMN K1_NOTA varchar(10)"), QString());
    ASSERT_EQ(db.Change("DROP INDEX ZEP.CORE1_SEMANA"), QString());
    if (Pg()) ASSERT_EQ(db.Change("ALTER TABLE ZEP.QVTHIJO ALTER COLUMN LINEA TYPE numeric(12,0)"), QString());
    const QStringList definitions = db.Definitions();

    const ToolRun refused = Zepdb(QStringList{"upgrade"} + db.Target());
    EXPECT_EQ(refused.exitCode, 1) << refused.out.toStdString();
    QStringList named{"the column zep.qvtpadre.k1_nota, which the definitions no longer have (dropping it would lose "
                      "its values)",
                      "nothing was changed"};
    if (Pg()) named << "the column zep.qvthijo.linea (numeric(12,0) not null in the database, numeric(4,0) not null in the definitions)";
    for (const QString& n : named) EXPECT_TRUE(refused.out.contains(n)) << n.toStdString() << "\n" << refused.out.toStdString();
    EXPECT_EQ(db.Definitions(), definitions);
    EXPECT_EQ(db.Rows("SELECT NOMBRE FROM ZEP.QVTPADRE"), QStringList{"kept"});

    // brought once the column is gone; the site's index and view left
    ASSERT_EQ(db.Change("ALTER TABLE ZEP.QVTPADRE DROP COLUMN K1_NOTA"), QString());
    if (Pg()) ASSERT_EQ(db.Change("ALTER TABLE ZEP.QVTHIJO ALTER COLUMN LINEA TYPE numeric(4,0)"), QString());
    ASSERT_EQ(db.Change(Pg() ? "CREATE INDEX K1_NOMBRE ON ZEP.QVTPADRE (NOMBRE)" : "CREATE INDEX ZEP.K1_NOMBRE ON QVTPADRE (NOMBRE)"),
              QString());
    ASSERT_EQ(db.Change(Pg() ? "CREATE VIEW ZEP.K1_VISTA AS SELECT CVE FROM ZEP.QVTPADRE"
                             : "CREATE VIEW ZEP.K1_VISTA AS SELECT CVE FROM QVTPADRE"),
              QString());
    const ToolRun brought = Zepdb(QStringList{"upgrade"} + db.Target());
    EXPECT_EQ(brought.exitCode, 0) << brought.out.toStdString();
    EXPECT_TRUE(brought.out.contains("made index zep.core1_semana\n")) << brought.out.toStdString();
    EXPECT_TRUE(brought.out.contains("left as they are, not made by this tool: index zep.k1_nombre, view zep.k1_vista"))
        << brought.out.toStdString();
    EXPECT_EQ(db.Rows("SELECT CVE FROM ZEP.K1_VISTA"), QStringList{"7"});
}

INSTANTIATE_TEST_SUITE_P(Engines, UpgradeTest, BothEngines(), EngineName);

// The definitions carried are those the build's programs compare a database
// with, and the package's version names them: each version raised where they
// change has its changelog entry, which names them.
TEST(DefinitionsVersionTest, TheProgramsAndTheChangelogNameTheDefinitionsTheToolCarries) {
    const qv::db::Catalog& cat = qv::db::Catalog::Builtin();
    ASSERT_TRUE(cat.errors.isEmpty()) << cat.errors.join(u'\n').toStdString();
    EXPECT_EQ(cat.fingerprint, QString::fromLatin1(qv::db::DefinitionsFingerprint()));
    QFile changelog(SourceFile("install/changelog"));
    ASSERT_TRUE(changelog.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(changelog.readAll());
    const QString version = QString::fromLatin1(qv::db::PackageVersion());
    const QString head = text.section(u'\n', 0, 0);
    EXPECT_EQ(head, QStringLiteral("zep (%1) unstable; urgency=medium").arg(version))
        << "the changelog's first entry is of the package's version (CMakeLists.txt)";
    const QString entry = text.section(QStringLiteral("\n -- "), 0, 0);
    EXPECT_TRUE(entry.contains(QStringLiteral("Database definitions %1").arg(cat.shortFingerprint())))
        << "the definitions changed: raise the version in CMakeLists.txt and give it a changelog entry naming "
           "\"Database definitions "
        << cat.shortFingerprint().toStdString() << "\" (zepdb upgrade brings the databases to them)";
}

// A comment changes no definition: the fingerprint leaves out blank and
// comment lines, and each kind's comments are its own.
TEST(DefinitionsVersionTest, CommentsAndBlankLinesChangeNoFingerprint) {
    EXPECT_EQ(qv::db::FingerprintText("schema/a.tbl", "# one\n\ntable ZEP.A  \r\n  # two\n  X number(2)\t\nend"),
              "table ZEP.A\n  X number(2)\nend\n");
    EXPECT_EQ(qv::db::FingerprintText("views/a.sql", "-- one\nCREATE VIEW ZEP.A AS\n  -- two\n  SELECT 1 -- kept\n"),
              "CREATE VIEW ZEP.A AS\n  SELECT 1 -- kept\n");
    EXPECT_EQ(qv::db::FingerprintText("views/a.sql", "# not a comment here\n"), "# not a comment here\n");
}

} // namespace
