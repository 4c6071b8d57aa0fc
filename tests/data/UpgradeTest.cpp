// A database made by an earlier version of the definitions (those of version
// 1.0.0, kept in definitions-1.0.0/ beside this test), with the demo's rows,
// brought to the present ones by `zepdb upgrade` on both engines: every row
// as it was, the weeks' sums (left off by their triggers) worked out again
// from their rows, the definitions then equal to those of a fresh `zepdb
// create`, and a second upgrade with nothing to do. What cannot be brought
// without losing what the database holds is refused by name and nothing is
// changed; the site's own objects are left and named, those over what the
// upgrade makes anew kept as they were, or refused by name before anything
// is done. A later version's database is never taken back, and an upgrade
// behind a program's unfinished work says who holds the database. The
// version's changelog entry names the definitions it carries.
#include "tests/support/BuildPaths.h"
#include "tests/support/TestDb.h"
#include "tests/support/ToolRun.h"

#include "db/DefinitionsRecord.h"
#include "db/DefinitionsStamp.h"
#include "db/Schema.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/SqliteFunctions.h"
#include "runtime/data/SqliteLibrary.h"
#include "runtime/data/Status.h"
#include "runtime/data/UpgradeMark.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QVersionNumber>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <thread>

#include <csignal>

#include <libpq-fe.h>
#include <poll.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zeptest;
using qv::data::Sqlite;

namespace {

ToolRun Zepdb(const QStringList& args) { return RunZepdb(args); }

// The account this process runs as, by the system's name for it.
QString SystemAccount() {
    const passwd* pw = ::getpwuid(::geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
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
        qv::data::RegisterSqliteFunctions(db);   // the indexes over expressions call them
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
    // a week's pay marks put on with the sums' triggers left off, as an
    // earlier version's fault would leave them: the sums no longer those of
    // the rows
    ASSERT_NE(earlier.Rows(kWeekSums), QStringList());
    if (Pg())
        ASSERT_EQ(earlier.Change("ALTER TABLE ZEP.CORE1 DISABLE TRIGGER core1_suma_ins, DISABLE TRIGGER core1_suma_upd, "
                                 "DISABLE TRIGGER core1_suma_del"),
                  QString());
    else
        for (const char* t : {"CORE1_SUMA_INS", "CORE1_SUMA_DEL", "CORE1_SUMA_UPD", "CORE1_SUMA_UPD_EN"})
            ASSERT_EQ(earlier.Change(QStringLiteral("DROP TRIGGER ZEP.%1").arg(QLatin1String(t))), QString());
    ASSERT_EQ(earlier.Change("UPDATE ZEP.CORE1 SET corepaga = 'S' WHERE corepaga IS NULL OR corepaga <> 'S'"), QString());
    ASSERT_NE(earlier.Rows(kWeekSums), earlier.Rows(kWeekSumsFromRows)) << "the sums follow the rows without triggers";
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
    EXPECT_TRUE(upgraded.out.contains("made the triggers of CORE1_SUMA anew, and worked out again from their rows "
                                      "what they keep"))
        << upgraded.out.toStdString();
    if (Pg())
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

// A trigger file made anew works out again what its triggers keep only where
// their change can have moved it. The receivables total's functions as
// packages of 1.2.0 carried them, each with its own wait for another
// program's row (lock_timeout, on the server): made anew, and every
// document's kept total left as it stands (those set off their lines here
// stay off: the upgrade wrote none of them). Then a function of the file
// that computes otherwise, one with another setting than a wait, a trigger
// left off, a trigger missing: each time the file is made anew and the
// totals worked out again from the lines.
TEST_P(UpgradeTest, ATriggerFileMadeAnewWorksOutAgainOnlyWhatItsChangeCanHaveMoved) {
    if (IsSkipped()) return;
    Database db(GetParam(), "kept");
    ASSERT_EQ(db.Made(), QString());
    QString error;
    ASSERT_TRUE(db.Create(qv::db::Catalog::Builtin(), true, &error)) << error.toStdString();
    const QString total = QStringLiteral("SELECT SUM(TotalCxc) FROM ZEP.FACT WHERE tipdoc IN (1, 3, 4)");
    const QStringList right = db.Rows(total);
    ASSERT_EQ(db.Rows("SELECT COUNT(*) > 0 FROM ZEP.FACT WHERE tipdoc IN (1, 3, 4) AND TotalCxc IS NOT NULL").value(0),
              Pg() ? "t" : "1")
        << "the demo has documents with a receivables total";
    // the totals set off their lines: worked out again, they are right once more
    const auto setOff = [&] {
        ASSERT_EQ(db.Change("UPDATE ZEP.FACT SET TotalCxc = TotalCxc + 1 WHERE tipdoc IN (1, 3, 4)"), QString());
        ASSERT_NE(db.Rows(total), right);
    };
    const QString fresh = QStringLiteral("already at the definitions %1").arg(qv::db::Catalog::Builtin().shortFingerprint());
    if (Pg()) {
        setOff();
        for (const char* f : {"fact_cxc_new", "fact_cxc_old", "fact_cxc_line"})
            ASSERT_EQ(db.Change(QStringLiteral("ALTER FUNCTION ZEP.%1() SET lock_timeout = '1s'").arg(QLatin1String(f))),
                      QString());
        const QStringList off = db.Rows(total);
        const ToolRun waits = Zepdb(QStringList{"upgrade"} + db.Target());
        EXPECT_EQ(waits.exitCode, 0) << waits.out.toStdString();
        EXPECT_TRUE(waits.out.contains("made the triggers of FACT_CXC anew (only how long they wait changed: what they "
                                       "keep stands as it was)\n"))
            << waits.out.toStdString();
        EXPECT_EQ(db.Rows(total), off) << "the totals were worked out again";
        EXPECT_EQ(db.Rows("SELECT COUNT(*) FROM pg_proc WHERE proname LIKE 'fact\\_cxc%' AND proconfig IS NOT NULL"),
                  QStringList{"0"})
            << "the functions are the definitions' again";
        EXPECT_TRUE(Zepdb(QStringList{"upgrade"} + db.Target()).out.contains(fresh));
    }
    const struct {
        const char* what;
        const char* pg;
        const char* sqlite;   // nullptr: the server's alone
    } moved[] = {
        {"a function that computes otherwise",
         "CREATE OR REPLACE FUNCTION ZEP.fact_cxc_head() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN NEW.TotalCxc := "
         "CASE WHEN NEW.tipdoc IN (1, 3, 4) THEN ZEP.fact_cxc_total(NEW) + 0 END; RETURN NEW; END $$",
         nullptr},
        {"a function with a setting other than a wait", "ALTER FUNCTION ZEP.fact_cxc_line() SET work_mem = '8MB'", nullptr},
        {"a trigger left off", "ALTER TABLE ZEP.FACT1 DISABLE TRIGGER fact1_cxc", nullptr},
        {"a trigger missing", "DROP TRIGGER fact1_cxc_ins ON ZEP.FACT1", "DROP TRIGGER ZEP.FACT1_CXC_INS"},
    };
    for (const auto& m : moved) {
        SCOPED_TRACE(m.what);
        if (!Pg() && !m.sqlite) continue;
        setOff();
        ASSERT_EQ(db.Change(QString::fromLatin1(Pg() ? m.pg : m.sqlite)), QString());
        const ToolRun upgraded = Zepdb(QStringList{"upgrade"} + db.Target());
        EXPECT_EQ(upgraded.exitCode, 0) << upgraded.out.toStdString();
        EXPECT_TRUE(upgraded.out.contains("made the triggers of FACT_CXC anew, and worked out again from their rows what "
                                          "they keep"))
            << upgraded.out.toStdString();
        EXPECT_EQ(db.Rows(total), right);
        EXPECT_TRUE(Zepdb(QStringList{"upgrade"} + db.Target()).out.contains(fresh));
    }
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
    QStringList named{"the column zep.qvtpadre.k1_nota, which the site added (the definitions have no such column, "
                      "and dropping it would lose its values",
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

// Statements run one after the other on the test's database; the first failure.
QString Changes(const Database& db, const QStringList& statements) {
    for (const QString& sql : statements)
        if (const QString failed = db.Change(sql); !failed.isEmpty()) return failed;
    return {};
}

// A role of the server the test makes and drops (roles belong to the whole
// server): dropped after the databases of the test that name it.
struct ServerRole {
    explicit ServerRole(const QString& prefix) : name(QStringLiteral("%1_%2").arg(prefix).arg(getpid())) {}
    // (by its name as it is written: a program user's is in capitals)
    ~ServerRole() {
        if (!made.isEmpty()) OnServer(made, QStringLiteral("DROP ROLE IF EXISTS %1").arg(QuotedName(name)));
    }
    QString Make(const QString& options) {
        made = QString::fromLocal8Bit(qgetenv("ZEP_PG_CONNINFO"));
        OnServer(made, QStringLiteral("DROP ROLE IF EXISTS %1").arg(QuotedName(name)));
        return OnServer(made, QStringLiteral("CREATE ROLE %1 %2").arg(QuotedName(name), options));
    }
    QString name, made;
};

// A site's own objects over what the upgrade makes anew, of the kinds a site
// makes: a report view over the system's view that an earlier version made
// otherwise (same columns, one condition more), with its description and the
// right given on it to a reader, and a view of another schema over that
// view; a trigger of its own that runs the system's function an earlier
// version wrote otherwise, left off as the site left it; a table of its own
// whose foreign key rests on the system's key (a unique index an earlier
// version made with its columns in another order). Each is kept as it was
// (on the server set aside and made again inside the upgrade), goes on
// answering, and is named; the system's objects are the definitions'.
TEST_P(UpgradeTest, TheSitesObjectsOverWhatTheUpgradeMakesAnewAreKeptAsTheyWere) {
    if (IsSkipped()) return;
    ServerRole reader(QStringLiteral("zep_k1_lector"));
    if (Pg()) ASSERT_EQ(reader.Make(QStringLiteral("NOLOGIN")), QString());
    Database db(GetParam(), "site"), fresh(GetParam(), "sitefresh");
    ASSERT_EQ(db.Made(), QString());
    ASSERT_EQ(fresh.Made(), QString());
    QString error;
    ASSERT_TRUE(db.Create(EarlierCatalog(), true, &error)) << error.toStdString();
    ASSERT_TRUE(fresh.Create(qv::db::Catalog::Builtin(), false, &error)) << error.toStdString();
    const QString folios = QStringLiteral(
        "SELECT CASE WHEN COALESCE(foldis2, 0) > foldis THEN foldis2 ELSE foldis END AS foliounicodis2, foldis AS "
        "foliounicodis FROM %1 WHERE foldis > 0");
    const QString key = QStringLiteral("anio, emprempr, emprsuc, provcls, provnum, periodo");
    QString site;   // the site's objects as the database writes them
    if (Pg()) {
        ASSERT_EQ(Changes(db, {QStringLiteral("CREATE OR REPLACE VIEW ZEP.V_FOLIOSDIS AS ") + folios.arg("ZEP.DISPERSION"),
                               "CREATE VIEW ZEP.SITIO_FOLIOS AS SELECT foliounicodis FROM ZEP.V_FOLIOSDIS",
                               "COMMENT ON VIEW ZEP.SITIO_FOLIOS IS 'los folios, para el reporte del sitio'",
                               "GRANT SELECT ON ZEP.SITIO_FOLIOS TO " + reader.name,
                               "GRANT SELECT ON ZEP.V_FOLIOSDIS TO " + reader.name,
                               "CREATE SCHEMA sitio",
                               "CREATE VIEW sitio.folios_altos AS SELECT foliounicodis FROM ZEP.SITIO_FOLIOS WHERE "
                               "foliounicodis > 1",
                               "CREATE OR REPLACE FUNCTION ZEP.fact_anio() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                               "NEW.AnioFact := CAST(EXTRACT(YEAR FROM NEW.fecfact) AS integer); RETURN NEW; END $$",
                               "CREATE TRIGGER sitio_anio BEFORE UPDATE OF fecfact ON ZEP.FACT FOR EACH ROW EXECUTE "
                               "FUNCTION ZEP.fact_anio()",
                               "ALTER TABLE ZEP.FACT DISABLE TRIGGER sitio_anio",
                               "DROP INDEX ZEP.CORE_SEMANA",
                               "CREATE UNIQUE INDEX CORE_SEMANA ON ZEP.CORE (periodo, anio, emprempr, emprsuc, provcls, provnum)",
                               QStringLiteral("CREATE TABLE ZEP.SITIO_SEMANAS (anio numeric(4), emprempr numeric(2), emprsuc "
                                              "numeric(2), provcls numeric(2), provnum numeric(6), periodo numeric(2), "
                                              "CONSTRAINT sitio_semana FOREIGN KEY (%1) REFERENCES ZEP.CORE (%1))")
                                   .arg(key)}),
                  QString());
        site = QStringLiteral(
            "SELECT pg_get_viewdef('zep.sitio_folios'::regclass), pg_get_viewdef('sitio.folios_altos'::regclass), "
            "obj_description('zep.sitio_folios'::regclass, 'pg_class'), has_table_privilege('%1', "
            "'zep.sitio_folios', 'SELECT'), has_table_privilege('%1', 'zep.v_foliosdis', 'SELECT'), "
            "(SELECT pg_get_triggerdef(oid) || ' ' || tgenabled::text FROM pg_trigger WHERE tgname = 'sitio_anio'), "
            "(SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE conname = 'sitio_semana')")
                   .arg(reader.name);
    } else {
        ASSERT_EQ(Changes(db, {"DROP VIEW ZEP.V_FOLIOSDIS", QStringLiteral("CREATE VIEW ZEP.V_FOLIOSDIS AS ") + folios.arg("DISPERSION"),
                               "CREATE VIEW ZEP.SITIO_FOLIOS AS SELECT foliounicodis FROM V_FOLIOSDIS",
                               "CREATE VIEW ZEP.SITIO_FOLIOS_ALTOS AS SELECT foliounicodis FROM SITIO_FOLIOS WHERE "
                               "foliounicodis > 1",
                               "CREATE TRIGGER ZEP.SITIO_ANIO AFTER UPDATE OF fecfact ON FACT BEGIN SELECT foliounicodis "
                               "FROM V_FOLIOSDIS LIMIT 1; END",
                               "DROP INDEX ZEP.CORE_SEMANA",
                               "CREATE UNIQUE INDEX ZEP.CORE_SEMANA ON CORE (periodo, anio, emprempr, emprsuc, provcls, provnum)",
                               QStringLiteral("CREATE TABLE ZEP.SITIO_SEMANAS (anio NUMERIC(4), emprempr NUMERIC(2), emprsuc "
                                              "NUMERIC(2), provcls NUMERIC(2), provnum NUMERIC(6), periodo NUMERIC(2), "
                                              "FOREIGN KEY (%1) REFERENCES CORE (%1))")
                                   .arg(key)}),
                  QString());
        site = "SELECT type, name, sql FROM ZEP.sqlite_master WHERE name LIKE 'SITIO%' ORDER BY name";
    }
    ASSERT_EQ(db.Change(QStringLiteral("INSERT INTO ZEP.SITIO_SEMANAS (%1) SELECT %1 FROM ZEP.CORE WHERE emprempr IS NOT "
                                       "NULL AND emprsuc IS NOT NULL AND periodo = (SELECT MIN(periodo) FROM ZEP.CORE "
                                       "WHERE emprempr IS NOT NULL AND emprsuc IS NOT NULL)")
                            .arg(key)),
              QString());
    const QStringList siteBefore = db.Rows(site), weeks = db.Rows("SELECT * FROM ZEP.SITIO_SEMANAS ORDER BY 1, 2, 3, 4, 5, 6");
    ASSERT_EQ(siteBefore.size(), Pg() ? 1 : 4) << siteBefore.join(u'\n').toStdString();
    ASSERT_FALSE(siteBefore.join(u'\n').contains(QLatin1String("ERROR"))) << siteBefore.join(u'\n').toStdString();
    ASSERT_NE(weeks, QStringList());

    const ToolRun upgraded = Zepdb(QStringList{"upgrade"} + db.Target());
    ASSERT_EQ(upgraded.exitCode, 0) << upgraded.out.toStdString();
    QStringList said{"made the views of V_FOLIOSDIS anew", "made index zep.core_semana anew"};
    if (Pg())
        said << "made the triggers of FACT_ANIO anew"
             << "set aside the site's view zep.sitio_folios, which rests on view zep.v_foliosdis, and made it again as it was"
             << "set aside the site's view sitio.folios_altos, which rests on view zep.sitio_folios, and made it again"
             << "set aside the site's trigger sitio_anio on zep.fact, which rests on function zep.fact_anio(), and made it"
             << "set aside the site's table constraint sitio_semana on zep.sitio_semanas, which rests on index zep.core_semana";
    said << (Pg() ? "left as they are, not made by this tool: table zep.sitio_semanas, trigger zep.fact.sitio_anio, view "
                    "zep.sitio_folios"
                  : "left as they are, not made by this tool: table zep.sitio_semanas, trigger zep.sitio_anio, view "
                    "zep.sitio_folios, view zep.sitio_folios_altos");
    for (const QString& s : said) EXPECT_TRUE(upgraded.out.contains(s)) << s.toStdString() << "\n" << upgraded.out.toStdString();

    // the site's objects as they were, answering over the system's objects
    // as the definitions make them
    EXPECT_EQ(db.Rows(site), siteBefore);
    EXPECT_EQ(db.Rows("SELECT * FROM ZEP.SITIO_SEMANAS ORDER BY 1, 2, 3, 4, 5, 6"), weeks);
    EXPECT_EQ(db.Rows("SELECT foliounicodis FROM ZEP.SITIO_FOLIOS ORDER BY 1"),
              db.Rows("SELECT foliounicodis FROM ZEP.V_FOLIOSDIS ORDER BY 1"));
    EXPECT_NE(db.Rows("SELECT foliounicodis FROM ZEP.SITIO_FOLIOS ORDER BY 1"), QStringList());
    EXPECT_EQ(db.Rows(Pg() ? "SELECT count(*) FROM sitio.folios_altos" : "SELECT count(*) FROM ZEP.SITIO_FOLIOS_ALTOS"),
              db.Rows("SELECT count(*) FROM ZEP.V_FOLIOSDIS WHERE foliounicodis > 1"));
    const QString systems = Pg() ? QStringLiteral("SELECT pg_get_viewdef('zep.v_foliosdis'::regclass), pg_get_indexdef("
                                                  "'zep.core_semana'::regclass), pg_get_functiondef('zep.fact_anio'::regproc)")
                                 : QStringLiteral("SELECT name, sql FROM ZEP.sqlite_master WHERE name IN ('V_FOLIOSDIS', "
                                                  "'CORE_SEMANA') ORDER BY name");
    EXPECT_EQ(db.Rows(systems), fresh.Rows(systems));
    if (Pg()) {
        // the key holds as before
        EXPECT_TRUE(db.Change(QStringLiteral("INSERT INTO ZEP.SITIO_SEMANAS (%1) VALUES (1999, 1, 1, 1, 1, 1)").arg(key))
                        .contains("sitio_semana"));
    }

    const ToolRun again = Zepdb(QStringList{"upgrade"} + db.Target());
    EXPECT_EQ(again.exitCode, 0) << again.out.toStdString();
    EXPECT_TRUE(again.out.contains("already at the definitions")) << again.out.toStdString();
    EXPECT_EQ(db.Rows(site), siteBefore);
}

// A site's objects that cannot be kept over the new definitions: on the
// server a function of the site's whose body reads the system's view (no
// such object is set aside), then a view of the site's over a column the
// system's view had in an earlier version and no longer has. Each is refused
// by name, with what it rests on and what the administrator does, before the
// upgrade changes anything (never the server's own error, nor its advice to
// drop what rests on it); once the site drops it, the upgrade goes through.
TEST_P(UpgradeTest, TheSitesObjectsThatCannotBeKeptAreRefusedByNameAndNothingIsChanged) {
    if (IsSkipped()) return;
    Database db(GetParam(), "sitelost");
    ASSERT_EQ(db.Made(), QString());
    QString error;
    ASSERT_TRUE(db.Create(qv::db::Catalog::Builtin(), false, &error)) << error.toStdString();
    const QString earlier = QStringLiteral(
        "SELECT CASE WHEN COALESCE(foldis2, 0) > foldis THEN foldis2 ELSE foldis END AS foliounicodis2, foldis AS "
        "foliounicodis, foldis AS anterior FROM %1");
    if (Pg())
        ASSERT_EQ(Changes(db, {QStringLiteral("CREATE OR REPLACE VIEW ZEP.V_FOLIOSDIS AS ") + earlier.arg("ZEP.DISPERSION"),
                               "CREATE VIEW ZEP.SITIO_ANTERIOR AS SELECT anterior FROM ZEP.V_FOLIOSDIS",
                               "CREATE FUNCTION ZEP.SITIO_CUENTA() RETURNS bigint LANGUAGE sql BEGIN ATOMIC SELECT "
                               "count(*) FROM ZEP.V_FOLIOSDIS; END"}),
                  QString());
    else
        ASSERT_EQ(Changes(db, {"DROP VIEW ZEP.V_FOLIOSDIS", QStringLiteral("CREATE VIEW ZEP.V_FOLIOSDIS AS ") + earlier.arg("DISPERSION"),
                               "CREATE VIEW ZEP.SITIO_ANTERIOR AS SELECT anterior FROM V_FOLIOSDIS"}),
                  QString());
    QStringList definitions = db.Definitions();
    const auto refusedBy = [&](const QString& named) {
        const ToolRun refused = Zepdb(QStringList{"upgrade"} + db.Target());
        EXPECT_EQ(refused.exitCode, 1) << refused.out.toStdString();
        EXPECT_TRUE(refused.out.contains(named)) << named.toStdString() << "\n" << refused.out.toStdString();
        EXPECT_TRUE(refused.out.trimmed().endsWith("nothing was changed")) << refused.out.toStdString();
        for (const char* raw : {"ERROR", "CASCADE", "HINT", "DETAIL"})
            EXPECT_FALSE(refused.out.contains(QLatin1String(raw))) << raw << "\n" << refused.out.toStdString();
        EXPECT_EQ(db.Definitions(), definitions);
    };
    if (Pg()) {
        refusedBy("the site's own objects rest on what the upgrade makes anew, and cannot be set aside and made again as "
                  "they are: function zep.sitio_cuenta(), which rests on view zep.v_foliosdis (no such object is set "
                  "aside and made again); drop each (or make it rest on no object of the system's), run zepdb upgrade, "
                  "then make it again");
        ASSERT_EQ(db.Change("DROP FUNCTION ZEP.SITIO_CUENTA()"), QString());
        definitions = db.Definitions();
    }
    refusedBy(Pg() ? "the site's view zep.sitio_anterior rests on view zep.v_foliosdis, which the upgrade makes anew, "
                     "and cannot be made again as it was over the new definitions (column v_foliosdis.anterior does not "
                     "exist): drop it, run zepdb upgrade, then make it again to fit them"
                   : "the site's view zep.sitio_anterior does not answer over the new definitions (no such column: "
                     "anterior): drop it, run zepdb upgrade, then make it again to fit them");
    ASSERT_EQ(db.Change("DROP VIEW ZEP.SITIO_ANTERIOR"), QString());
    const ToolRun brought = Zepdb(QStringList{"upgrade"} + db.Target());
    EXPECT_EQ(brought.exitCode, 0) << brought.out.toStdString();
    EXPECT_TRUE(brought.out.contains("made the views of V_FOLIOSDIS anew")) << brought.out.toStdString();
}

// A database a later version of the package brought to its definitions (a
// function of its own making, its version recorded): this package's upgrade
// refuses it, naming both versions and what to install, and changes nothing;
// nor does its creation make it anew, with --replace or without. Nor is a
// database of this same version with other definitions (another build of
// it) brought to these: which of the two builds is the later cannot be told.
TEST_P(UpgradeTest, ALaterVersionsDatabaseIsNeverTakenBack) {
    if (IsSkipped()) return;
    Database db(GetParam(), "later");
    ASSERT_EQ(db.Made(), QString());
    QString error;
    ASSERT_TRUE(db.Create(qv::db::Catalog::Builtin(), false, &error)) << error.toStdString();
    const QString mine = QString::fromLatin1(qv::db::PackageVersion());
    const QVersionNumber ours = QVersionNumber::fromString(mine);
    const QString next = QStringLiteral("%1.%2.0").arg(ours.majorVersion()).arg(ours.minorVersion() + 1);
    const QString other = QString(64, u'a');
    ASSERT_EQ(Changes(db, QStringList{QStringLiteral("UPDATE ZEP.ZEPDEFINICION SET huella = '%1', version = '%2'").arg(other, next)} +
                              (Pg() ? QStringList{"CREATE OR REPLACE FUNCTION ZEP.fact_anio() RETURNS trigger LANGUAGE "
                                                  "plpgsql AS $$ BEGIN NEW.AnioFact := CAST(EXTRACT(YEAR FROM "
                                                  "NEW.fecfact) AS integer); RETURN NEW; END $$"}
                                    : QStringList{"DROP TRIGGER ZEP.FACT_ANIO_INS",
                                                  "CREATE TRIGGER ZEP.FACT_ANIO_INS AFTER INSERT ON FACT BEGIN UPDATE "
                                                  "FACT SET AnioFact = CAST(SUBSTR(NEW.fecfact, 1, 4) AS INTEGER) WHERE "
                                                  "rowid = NEW.rowid; END"})),
              QString());
    const QStringList definitions = db.Definitions();
    const QString later = QStringLiteral("the database holds the definitions of zep %2, a later version than this "
                                         "package's (zep %1): this zepdb does not take it back to its own; install the "
                                         "package of version %2 or later on this machine and run its zepdb; nothing "
                                         "was changed")
                              .arg(mine, next);
    for (const QStringList& args : {QStringList{"upgrade"}, QStringList{"create"}, QStringList{"create", "--replace"}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const ToolRun refused = Zepdb(args + db.Target());
        EXPECT_EQ(refused.exitCode, 1) << refused.out.toStdString();
        EXPECT_EQ(refused.out.trimmed(), QStringLiteral("zepdb: ") + later);
        EXPECT_EQ(db.Definitions(), definitions);
        EXPECT_EQ(db.Rows("SELECT huella, version FROM ZEP.ZEPDEFINICION"), QStringList{other + u'|' + next});
    }

    // the same version, other definitions: refused too, nothing changed
    ASSERT_EQ(db.Change(QStringLiteral("UPDATE ZEP.ZEPDEFINICION SET version = '%1'").arg(mine)), QString());
    const ToolRun same = Zepdb(QStringList{"upgrade"} + db.Target());
    EXPECT_EQ(same.exitCode, 1) << same.out.toStdString();
    EXPECT_EQ(same.out.trimmed(),
              QStringLiteral("zepdb: the database holds other definitions of this same version, zep %1 (aaaaaaaaaaaa, "
                             "where this package's are %2): another build of the version made them, and this zepdb "
                             "does not take them to its own; bring it up with the package whose build made them; "
                             "nothing was changed")
                  .arg(mine, qv::db::Catalog::Builtin().shortFingerprint()));
    EXPECT_EQ(db.Definitions(), definitions);
    EXPECT_EQ(db.Rows("SELECT huella, version FROM ZEP.ZEPDEFINICION"), QStringList{other + u'|' + mine});
    // an earlier version's, whatever its definitions: brought to these
    ASSERT_EQ(db.Change(QStringLiteral("UPDATE ZEP.ZEPDEFINICION SET version = '1.0.0'")), QString());
    const ToolRun brought = Zepdb(QStringList{"upgrade"} + db.Target());
    EXPECT_EQ(brought.exitCode, 0) << brought.out.toStdString();
    EXPECT_TRUE(brought.out.contains("made the triggers of FACT_ANIO anew")) << brought.out.toStdString();
    EXPECT_EQ(db.Rows("SELECT huella, version FROM ZEP.ZEPDEFINICION"),
              QStringList{qv::db::Catalog::Builtin().fingerprint + u'|' + mine});
}

// The upgrade behind a program's unfinished work (a clerk's transaction that
// read the invoices and is still open): within seconds it says who holds what
// (the clerk's account and program on the server), changes nothing, and says
// to run it again once they close; then it goes through. On the embedded
// engine another program's write holds the whole database.
TEST_P(UpgradeTest, AnUpgradeBehindAProgramsUnfinishedWorkSaysWhoHoldsItAndChangesNothing) {
    if (IsSkipped()) return;
    ServerRole clerk(QStringLiteral("zep_k1_ana"));
    if (Pg()) ASSERT_EQ(clerk.Make(QStringLiteral("LOGIN") + zeptest::AccountPasswordClause()), QString());
    Database db(GetParam(), "busy");
    ASSERT_EQ(db.Made(), QString());
    QString error;
    ASSERT_TRUE(db.Create(EarlierCatalog(), false, &error)) << error.toStdString();
    const QStringList definitions = db.Definitions();
    ToolRun waited;
    QElapsedTimer clock;
    if (Pg()) {
        ASSERT_EQ(Changes(db, {"GRANT USAGE ON SCHEMA ZEP TO " + clerk.name, "GRANT SELECT ON ZEP.FACT TO " + clerk.name}),
                  QString());
        PGconn* c = PQconnectdb((zeptest::AccountLogin(db.ConnInfo(), clerk.name) + QStringLiteral(" application_name=UKRAVEN"))
                                    .toUtf8().constData());
        ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
        for (const char* sql : {"BEGIN", "SELECT count(*) FROM zep.fact"}) PQclear(PQexec(c, sql));
        clock.start();
        waited = Zepdb(QStringList{"upgrade"} + db.Target() + QStringList{"--wait", "2"});
        const qint64 took = clock.elapsed();
        PQclear(PQexec(c, "COMMIT"));
        PQfinish(c);
        EXPECT_LT(took, 30000);
        for (const QString& s : {QStringLiteral("the database is in use: the upgrade waited 2 seconds for the sessions "
                                                "that hold its tables: account \"%1\" with UKRAVEN (session ")
                                     .arg(clerk.name),
                                 QStringLiteral("idle in transaction since "), QStringLiteral(": zep.fact)"),
                                 QStringLiteral("; nothing was changed: have them close the programs (or end those "
                                                "sessions), then run zepdb upgrade again")})
            EXPECT_TRUE(waited.out.contains(s)) << s.toStdString() << "\n" << waited.out.toStdString();
    } else {
        QString why;
        ASSERT_TRUE(qv::data::LoadSqlite(&why)) << why.toStdString();
        sqlite3* other = nullptr;
        Sqlite().sqlite3_open(QDir(db.Target().value(1)).filePath("ZEP.db").toUtf8().constData(), &other);
        ASSERT_EQ(Sqlite().sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        clock.start();
        waited = Zepdb(QStringList{"upgrade"} + db.Target() + QStringList{"--wait", "1"});
        const qint64 took = clock.elapsed();
        Sqlite().sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        Sqlite().sqlite3_close(other);
        EXPECT_LT(took, 30000);
        EXPECT_TRUE(waited.out.contains(QStringLiteral("the database in %1 is in use: the upgrade waited 1 second for a "
                                                       "program's unfinished work")
                                            .arg(db.Target().value(1))))
            << waited.out.toStdString();
        EXPECT_TRUE(waited.out.contains("nothing was changed: close the programs that work it, then run zepdb upgrade "
                                        "again"))
            << waited.out.toStdString();
    }
    EXPECT_EQ(waited.exitCode, 1) << waited.out.toStdString();
    EXPECT_EQ(db.Definitions(), definitions);
    // once they close
    const ToolRun brought = Zepdb(QStringList{"upgrade"} + db.Target());
    EXPECT_EQ(brought.exitCode, 0) << brought.out.toStdString();
    EXPECT_TRUE(brought.out.contains("brought to the definitions")) << brought.out.toStdString();
}

// A clerk who left a program open while the database is brought up: the
// program's write waits for the upgrade, told at once as a wait for the
// upgrade (what holds the database named, where it would otherwise be
// another program's row), and the clerk's give-up refuses the write with
// that cause; once the upgrade is over, nothing names it, and the upgrade
// ends as if no program had been waiting.
TEST_P(UpgradeTest, AClerksWriteBehindTheUpgradeIsToldWhatHoldsTheDatabase) {
    if (IsSkipped()) return;
    Database db(GetParam(), "behind");
    ASSERT_EQ(db.Made(), QString());
    QString error;
    ASSERT_TRUE(db.Create(qv::db::Catalog::Builtin(), false, &error)) << error.toStdString();
    PGconn* holder = nullptr;
    if (Pg()) {
        // a trigger function the upgrade makes anew, on a table a third
        // program reads in an open transaction: the upgrade waits there,
        // holding the database, for as long as the test needs
        ASSERT_EQ(Changes(db, {"CREATE OR REPLACE FUNCTION zep.fact_anio() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                               "NEW.AnioFact := CAST(EXTRACT(YEAR FROM NEW.fecfact) AS integer); RETURN NEW; END $$"}),
                  QString());
        holder = PQconnectdb((db.ConnInfo() + QStringLiteral(" application_name=UPELDORIX")).toUtf8().constData());
        ASSERT_EQ(PQstatus(holder), CONNECTION_OK) << PQerrorMessage(holder);
        for (const char* sql : {"BEGIN", "SELECT count(*) FROM zep.fact"}) PQclear(PQexec(holder, sql));
    } else {
        // a trigger the upgrade makes anew over documents enough that its
        // sums take it a while
        ASSERT_EQ(Changes(db, {"DROP TRIGGER ZEP.FACT_CXC_INS"}), QString());
    }
    // the clerk's program, open on the database
    qv::data::DataSettings settings;
    settings.engine = GetParam();
    settings.sqlitePath = Pg() ? QString() : db.Target().value(1);
    settings.connInfo = Pg() ? db.ConnInfo() : QString();
    qv::data::ConfigureDatastores({"Default"}, settings);
    qvcsgral_MOD::InitDataLayer();
    ASSERT_EQ(qv::data::DatabaseHolder(), QString());
    if (!Pg()) {
        qv::data::Cursor& documents = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, "QU0002", "TCAPFACT",
            "INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, fecfact, ncliente) WITH RECURSIVE "
            "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150000) SELECT 1, 1, 1, 'ZUP', printf('%08d', i), "
            "1, 1, '2026-03-01', i % 500 FROM n");
        ASSERT_EQ(documents.Execute(), 0);
        ASSERT_EQ(qv::data::CommitAll(), 0);
    }
    ToolRun upgraded;
    std::thread upgrade([&] { upgraded = Zepdb(QStringList{"upgrade"} + db.Target() + QStringList{"--wait", "60"}); });
    // until the upgrade holds the database: on the server its session waits
    // for the third program's table; on the embedded engine its mark is there
    const auto upgrading = [&] {
        if (!Pg()) return QFile::exists(QDir(db.Target().value(1)).filePath("zepdb-upgrade.running"));
        return db.Rows("SELECT count(*) FROM pg_catalog.pg_locks l JOIN pg_catalog.pg_stat_activity a USING (pid) "
                       "WHERE a.datname = current_database() AND a.application_name = 'zepdb upgrade' AND NOT l.granted") != QStringList{"0"};
    };
    QElapsedTimer clock;
    clock.start();
    while (!upgrading() && clock.elapsed() < 30000) QThread::msleep(10);
    const bool reached = upgrading();
    QString toldHolder, readHolder;
    int attempts = 0, namedAt = 0;
    int status = -1, readStatus = -1, readAttempts = 0;
    if (reached) {
        // What the wait window names, at each look at the wait (on the
        // server once the wait has lasted past the deadlock_timeout, on the
        // embedded engine at once); the window's limit reached two looks
        // after it named the holder (or at the 200th).
        qv::data::SetLockWaitHook([&](int attempt, const QString&) {
            if (attempt == 1) namedAt = 0;
            if (namedAt == 0) {
                toldHolder = qv::data::DatabaseHolder();
                if (!toldHolder.isEmpty()) namedAt = attempt;
            }
            attempts = attempt;
            return namedAt == 0 ? attempt < 200 : attempt < namedAt + 2;
        });
        qv::data::Cursor& write = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, "QU0001", "TCAPFACT", "UPDATE ZEP.FACT SET comentfact = ? WHERE numser = 'ZUP'");
        write.SetLockRetry(true);
        status = write.SetText(1, "escrito").Execute();
        EXPECT_GT(namedAt, 0) << "the wait was not told what holds the database";
        EXPECT_EQ(attempts, namedAt + 2);
        qv::data::RollbackAll();
        // a reading behind the upgrade's hold on the server, told and given
        // up the same way (the embedded engine reads what was committed)
        const QString writeHolder = toldHolder;
        attempts = 0;
        toldHolder.clear();
        qv::data::Cursor& read =
            qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, "QU0003", "TCAPFACT", "SELECT COUNT(*) FROM ZEP.FACT");
        readStatus = read.FetchFirst();
        readAttempts = attempts;
        readHolder = toldHolder;
        toldHolder = writeHolder;
        read.SetClosable();
        qv::data::SetLockWaitHook({});
    }
    const QString cause = qv::data::RefusalCause(103);
    if (holder) {
        PQclear(PQexec(holder, "COMMIT"));
        PQfinish(holder);
    }
    upgrade.join();
    ASSERT_TRUE(reached) << "the upgrade was not seen holding the database: " << upgraded.out.toStdString();
    EXPECT_EQ(status, 103);
    EXPECT_EQ(readStatus, Pg() ? 103 : 0);
    EXPECT_EQ(readAttempts, Pg() ? 3 : 0);   // named at its first look: a reading is told once the server is asked what it waits for
    const QString account = Pg() ? db.Rows("SELECT current_user").value(0) : SystemAccount();
    const QString named = account.isEmpty() ? QStringLiteral("zepdb upgrade")
                                            : QStringLiteral("zepdb upgrade, con la cuenta ") + account;
    EXPECT_TRUE(toldHolder.startsWith(named)) << toldHolder.toStdString();
    if (Pg()) EXPECT_TRUE(readHolder.startsWith(named)) << readHolder.toStdString();
    EXPECT_TRUE(cause.startsWith(QStringLiteral("la base de datos la está poniendo al día ") + named))
        << cause.toStdString();
    EXPECT_EQ(upgraded.exitCode, 0) << upgraded.out.toStdString();
    EXPECT_EQ(qv::data::DatabaseHolder(), QString());
    EXPECT_EQ(qv::data::RefusalCause(103), QStringLiteral("la base de datos está ocupada por otro programa"));
    qv::data::RollbackAll();
    qvdatadc_mod::EndDataLayer();
}

INSTANTIATE_TEST_SUITE_P(Engines, UpgradeTest, BothEngines(), EngineName);

// The embedded engine's mark of a running upgrade, made by a process of its
// own (the upgrade's), which ends as the test says: the mark names the
// account the process runs as, goes when the upgrade ends, and says nothing
// once no running upgrade holds it, whatever process its number now names.
class MarkingProcess {
public:
    explicit MarkingProcess(const QString& folder) {
        int up[2], down[2];
        if (::pipe(up) != 0 || ::pipe(down) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(up[0]);
            ::close(down[1]);
            char word = 0;
            {
                const qv::data::UpgradeMark mark(folder);
                (void)!::write(up[1], "m", 1);
                (void)!::read(down[0], &word, 1);   // then ends, the mark with it
            }
            ::_exit(0);
        }
        ::close(up[1]);
        ::close(down[0]);
        up_ = up[0];
        down_ = down[1];
    }
    ~MarkingProcess() {
        if (pid_ > 0) Kill();
        if (up_ >= 0) ::close(up_);
        if (down_ >= 0) ::close(down_);
    }
    // The mark is made (within a deadline).
    bool Marked() {
        pollfd p{up_, POLLIN, 0};
        char c = 0;
        return pid_ > 0 && ::poll(&p, 1, 10000) == 1 && ::read(up_, &c, 1) == 1;
    }
    // The upgrade ends as it ends well, or is killed.
    bool End() { return pid_ > 0 && ::write(down_, "e", 1) == 1 && Reaped(); }
    bool Kill() { return pid_ > 0 && ::kill(pid_, SIGKILL) == 0 && Reaped(); }

private:
    bool Reaped() {
        int status = 0;
        const bool ok = ::waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return ok;
    }
    pid_t pid_ = -1;
    int up_ = -1, down_ = -1;
};

QString MarkFile(const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("zepdb-upgrade.running")); }

TEST(UpgradeMarkTest, ARunningUpgradesMarkNamesTheAccountItRunsAsAndGoesWhenItEnds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // what its environment says is not who runs it
    const QByteArray user = qgetenv("USER");
    qputenv("USER", "otra-cuenta");
    MarkingProcess upgrade(dir.path());
    const bool marked = upgrade.Marked();
    qputenv("USER", user);
    ASSERT_TRUE(marked);
    const qv::data::UpgradeMarkRead running = qv::data::UpgradeMark::Read(dir.path());
    EXPECT_TRUE(running.present);
    EXPECT_EQ(running.account, SystemAccount());
    EXPECT_FALSE(running.since.isEmpty());
    ASSERT_TRUE(upgrade.End());
    EXPECT_FALSE(QFile::exists(MarkFile(dir))) << "the mark was left behind";
    EXPECT_FALSE(qv::data::UpgradeMark::Read(dir.path()).present);
}

TEST(UpgradeMarkTest, AMarkNoRunningUpgradeHoldsSaysNothingWhateverProcessItsNumberNames) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // the upgrade killed: its mark left behind
    MarkingProcess upgrade(dir.path());
    ASSERT_TRUE(upgrade.Marked());
    ASSERT_TRUE(qv::data::UpgradeMark::Read(dir.path()).present);
    ASSERT_TRUE(upgrade.Kill());
    ASSERT_TRUE(QFile::exists(MarkFile(dir)));
    EXPECT_FALSE(qv::data::UpgradeMark::Read(dir.path()).present) << "a killed upgrade's mark";
    // the same mark once its process number is another running process's
    // (this test's)
    QFile mark(MarkFile(dir));
    ASSERT_TRUE(mark.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(mark.readAll()).split(u'\n');
    mark.close();
    ASSERT_GE(lines.size(), 5);
    lines[2] = QString::number(::getpid());
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly | QIODevice::Truncate));
    mark.write(lines.join(u'\n').toUtf8());
    mark.close();
    EXPECT_FALSE(qv::data::UpgradeMark::Read(dir.path()).present) << "a mark naming a process its upgrade is not";
}

// The lines of the record of the sets of definitions the packages carried
// (db/definitions.versions) in a text of it: "<version> <digits>" each.
QStringList RecordLines(const QString& text) {
    QStringList out;
    for (const QString& line : text.split(u'\n')) {
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        out << line.split(u' ', Qt::SkipEmptyParts).join(u' ');
    }
    return out;
}

// What to do when the definitions changed and the record did not follow.
std::string WhatToDoForNewDefinitions(const qv::db::Catalog& cat) {
    return "the definitions changed: add the line \"" + std::string(qv::db::PackageVersion()) + ' ' +
           cat.shortFingerprint().toStdString() +
           "\" at the end of db/definitions.versions (never change nor take out a line there: a database of each set "
           "recorded may be out there) and give it an entry of its own at the top of install/changelog naming "
           "\"Database definitions " +
           cat.shortFingerprint().toStdString() + "\" and what changed (zepdb upgrade brings the databases to them)";
}

// The definitions carried are those the build's programs compare a database
// with, and the record of the sets the packages carried names them last,
// with the package's version: each set a line of its own, in the order they
// were carried (several may share a version), with its changelog entry of
// its own naming them, the entries in the record's order from the newest.
// The record the build compiled in is the file's. A change of the
// definitions that the record does not follow fails here, saying what to do.
TEST(DefinitionsVersionTest, TheRecordNamesEachSetCarriedLastTheseAndTheChangelogGivesEachItsEntry) {
    const qv::db::Catalog& cat = qv::db::Catalog::Builtin();
    ASSERT_TRUE(cat.errors.isEmpty()) << cat.errors.join(u'\n').toStdString();
    EXPECT_EQ(cat.fingerprint, QString::fromLatin1(qv::db::DefinitionsFingerprint()));
    EXPECT_EQ(cat.accountsFingerprint, QString::fromLatin1(qv::db::AccountsFingerprint()));
    const QString version = QString::fromLatin1(qv::db::PackageVersion());
    QFile record(SourceFile("db/definitions.versions"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QStringList lines = RecordLines(QString::fromUtf8(record.readAll()));
    QStringList versions, fingerprints;
    for (const QString& line : lines) {
        const QStringList parts = line.split(u' ');
        ASSERT_EQ(parts.size(), 2) << line.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{12}$")).match(parts[1]).hasMatch()) << line.toStdString();
        if (!versions.isEmpty())
            EXPECT_GE(QVersionNumber::compare(QVersionNumber::fromString(parts[0]), QVersionNumber::fromString(versions.last())), 0)
                << "each line's version is that of the line above or a later one: " << line.toStdString();
        EXPECT_FALSE(fingerprints.contains(parts[1])) << "a set recorded twice: " << line.toStdString();
        versions << parts[0];
        fingerprints << parts[1];
    }
    ASSERT_FALSE(versions.isEmpty());
    EXPECT_EQ(fingerprints.last(), cat.shortFingerprint()) << WhatToDoForNewDefinitions(cat);
    EXPECT_EQ(versions.last(), version)
        << "the last set recorded is of the package's version (CMakeLists.txt): " << WhatToDoForNewDefinitions(cat);
    // the record the build compiled in, which the upgrade and the programs read
    QStringList compiled;
    for (const qv::db::RecordedSet& set : qv::db::RecordedSets()) compiled << set.version + u' ' + set.digits;
    EXPECT_EQ(compiled, lines) << "build again: the build compiles db/definitions.versions in";

    QFile changelog(SourceFile("install/changelog"));
    ASSERT_TRUE(changelog.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(changelog.readAll());
    EXPECT_EQ(text.section(u'\n', 0, 0), QStringLiteral("zep (%1) unstable; urgency=medium").arg(version))
        << "the changelog's first entry is of the package's version (CMakeLists.txt)";
    // each entry, from the newest, and the sets it names
    const QStringList entries = text.split(QRegularExpression(QStringLiteral("^ -- [^\n]*\n"),
                                                              QRegularExpression::MultilineOption),
                                           Qt::SkipEmptyParts);
    static const QRegularExpression named(QStringLiteral("Database definitions ([0-9a-f]{12})"));
    QStringList told;
    for (const QString& entry : entries) {
        QStringList sets;
        for (auto m = named.globalMatch(entry); m.hasNext();) sets << m.next().captured(1);
        EXPECT_LE(sets.size(), 1) << "an entry of its own for each set: " << entry.left(200).toStdString();
        if (sets.isEmpty()) continue;
        const qsizetype at = fingerprints.indexOf(sets.first());
        EXPECT_GE(at, 0) << "an entry names definitions the record has not: " << sets.first().toStdString();
        if (at >= 0)
            EXPECT_TRUE(entry.trimmed().startsWith(QStringLiteral("zep (%1) unstable").arg(versions[at])))
                << "the entry of " << sets.first().toStdString() << " is of its version " << versions[at].toStdString();
        told.prepend(sets.first());
    }
    EXPECT_EQ(told, fingerprints) << "each set recorded has an entry of its own, the newest first; "
                                  << WhatToDoForNewDefinitions(cat);
}

// A set of definitions once recorded stays as it was: every line the record
// had in any commit of the tree's history is in it still, in the same order
// (a line rewritten would leave the databases of its set, which a package
// built from that commit made, with no way forward). A tree without its
// history (a shallow clone) holds what it has.
TEST(DefinitionsVersionTest, NoSetOnceRecordedIsChangedOrTakenOut) {
    const auto git = [](const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral("git"), QStringList{"-C", SourceFile({})} + args);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    QFile record(SourceFile("db/definitions.versions"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QStringList now = RecordLines(QString::fromUtf8(record.readAll()));
    const QStringList commits = git({"log", "--format=%H", "--", "db/definitions.versions"}).split(u'\n', Qt::SkipEmptyParts);
    if (commits.isEmpty()) GTEST_SKIP() << "the tree has no history of db/definitions.versions to compare with";
    for (const QString& commit : commits) {
        SCOPED_TRACE(commit.left(8).toStdString());
        const QStringList then = RecordLines(git({"show", commit + QStringLiteral(":db/definitions.versions")}));
        qsizetype at = 0;
        for (const QString& line : then) {
            const qsizetype found = now.indexOf(line, at);
            EXPECT_GE(found, 0) << "the line \"" << line.toStdString() << "\" of commit " << commit.left(8).toStdString()
                                << " is no longer in db/definitions.versions, or no longer in its place: put it back as "
                                   "it was (a database of that set may be out there) and record new definitions on a "
                                   "line of their own at the end";
            if (found >= 0) at = found + 1;
        }
    }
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

// --- databases as the released versions left them ----------------------------

// A released version's database as that version's own zepdb made it, kept
// beside this test in released/ (each file says what made it): on the
// server, that version's zepdb create, grant and, where the case says so,
// roles, with its first user; on SQLite its create and first user.
struct Released {
    const char* name;
    Engine engine;
    const char* version;
    bool roles;   // the server's superuser ran that version's zepdb roles
    const char* definitions;   // the first 12 digits of those it recorded ("" for none)
};
void PrintTo(const Released& r, std::ostream* os) { *os << r.name; }

// The fixture's text with the case's names for the owner, the clerk, the
// database and the first user.
QString ReleasedFixture(const QString& file, const QMap<QString, QString>& names) {
    QFile f(SourceFile(QStringLiteral("tests/data/released/") + file));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(f.readAll());
    for (auto n = names.begin(); n != names.end(); ++n)
        text.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(n.key())), n.value());
    return text;
}

// The embedded database of a fixture: each schema's file made from its dump,
// with the program's SQL functions the indexes over expressions call, in WAL
// mode as the version made them. The first failure, or "".
QString RestoreSqlite(const QString& text, const QString& folder) {
    QString why;
    if (!qv::data::LoadSqlite(&why)) return why;
    QDir().mkpath(folder);
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("^-- file "), QRegularExpression::MultilineOption));
    for (const QString& part : parts.mid(1)) {
        const QString file = part.section(u'\n', 0, 0).trimmed(), dump = part.section(u'\n', 1);
        sqlite3* db = nullptr;
        Sqlite().sqlite3_open_v2(QDir(folder).filePath(file).toUtf8().constData(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        qv::data::RegisterSqliteFunctions(db);
        char* msg = nullptr;
        for (const QString& sql : {dump, QStringLiteral("PRAGMA journal_mode = WAL")})
            if (!why.isEmpty() || Sqlite().sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK)
                if (why.isEmpty()) why = file + QStringLiteral(": ") + QString::fromUtf8(msg ? msg : "");
        Sqlite().sqlite3_free(msg);
        Sqlite().sqlite3_close(db);
        if (!why.isEmpty()) return why;
    }
    return parts.size() > 1 ? QString() : QStringLiteral("no schema's file in the fixture");
}

// The first value of a statement on a connection of an account, "" for none
// or NULL, or "ERROR: " and the server's words.
QString ValueAs(const QString& conninfo, const QString& sql) {
    PGconn* c = PQconnectdb(conninfo.toUtf8().constData());
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const QString out = PQresultStatus(r) == PGRES_TUPLES_OK
                            ? (PQntuples(r) > 0 && !PQgetisnull(r, 0, 0) ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString())
                        : PQresultStatus(r) == PGRES_COMMAND_OK
                            ? QString()
                            : QStringLiteral("ERROR: ") + QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    PQclear(r);
    PQfinish(c);
    return out;
}

class ReleasedVersion : public testing::TestWithParam<Released> {
protected:
    void SetUp() override {
        if (GetParam().engine == Engine::Postgres && qEnvironmentVariableIsEmpty("ZEP_PG_CONNINFO")) {
            if (qgetenv("ZEP_REQUIRE_PG") == "1") FAIL() << "ZEP_PG_CONNINFO is not set";
            GTEST_SKIP() << "no PostgreSQL server (ZEP_PG_CONNINFO)";
        }
    }
};

// A database of each released version, in the state that version's own
// steps left it, is brought up by the order the README gives: the owner's
// zepdb upgrade, then whatever it says to run (the server's superuser's
// zepdb roles where that version's roles ran, and the owner's upgrade
// again), each step saying truly what comes next and none told as another
// account's. Then it holds a fresh creation's definitions and every row it
// had, the upgrade finds nothing more to do, and on the server the clerk
// named saves through the new functions the user whose login role the old
// ones made.
TEST_P(ReleasedVersion, TheReadmesOrderBringsItUp) {
    const Released& r = GetParam();
    const bool pg = r.engine == Engine::Postgres;
    // the roles the case makes, dropped after its databases
    ServerRole owner(QStringLiteral("zep_dueno_rel")), clerk(QStringLiteral("zep_ana_rel")), user(QStringLiteral("R"));
    Database db(r.engine, QStringLiteral("released")), fresh(r.engine, QStringLiteral("released_fresh"));
    ASSERT_EQ(db.Made(), QString());
    ASSERT_EQ(fresh.Made(), QString());
    const qv::db::Catalog& cat = qv::db::Catalog::Builtin();
    QString error;
    ASSERT_TRUE(fresh.Create(cat, false, &error)) << error.toStdString();
    const QString base = QString::fromLocal8Bit(qgetenv("ZEP_PG_CONNINFO"));
    const QString server = QString(base).remove(QRegularExpression(QStringLiteral("(dbname|user|password)=\\S*"))).simplified();
    const QString dbname = db.ConnInfo().section(QStringLiteral("dbname="), -1);
    const QMap<QString, QString> names{{QStringLiteral("zepfixowner"), owner.name},
                                       {QStringLiteral("zepfixclerk"), clerk.name},
                                       {QStringLiteral("zepfix"), dbname},
                                       {QStringLiteral("ZEPFIXUSER"), user.name}};
    const QString ownerLogin = AccountLogin(server + QStringLiteral(" dbname=") + dbname, owner.name);
    const QString clerkLogin = AccountLogin(server + QStringLiteral(" dbname=") + dbname, clerk.name);
    const auto verifier = [&](const char* password) {
        PGconn* c = PQconnectdb(base.toUtf8().constData());
        char* v = PQencryptPasswordConn(c, password, user.name.toUtf8().constData(), "scram-sha-256");
        const QString out = v ? QString::fromLatin1(v) : QString();
        PQfreemem(v);
        PQfinish(c);
        return out;
    };
    if (pg) {
        ASSERT_EQ(owner.Make(QStringLiteral("LOGIN CREATEDB") + AccountPasswordClause()), QString());
        ASSERT_EQ(clerk.Make(QStringLiteral("LOGIN") + AccountPasswordClause()), QString());
        ASSERT_EQ(db.Change(QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(dbname, owner.name)), QString());
        // the server's roles as that version's roles made them (the server
        // keeps them for every database)
        if (r.roles)
            ASSERT_EQ(OnServer(base, R"(DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zep_usuarios') THEN CREATE ROLE zep_usuarios NOLOGIN; END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zep_cuentas') THEN CREATE ROLE zep_cuentas NOLOGIN CREATEROLE; END IF;
END $$)"),
                      QString());
        ASSERT_EQ(db.Change(ReleasedFixture(QStringLiteral("%1.pg.sql").arg(QLatin1String(r.version)), names)), QString());
        if (r.roles) {
            ASSERT_EQ(db.Change(ReleasedFixture(QStringLiteral("%1.roles.pg.sql").arg(QLatin1String(r.version)), names)),
                      QString());
            // the first user's login role, made by that version's function
            // as the clerk's save made it
            user.made = base;
            ASSERT_EQ(ValueAs(clerkLogin, QStringLiteral("SELECT zep_cuentas.guarda_usuario('%1', '%2')")
                                              .arg(user.name, verifier("Clave1"))),
                      QString());
        }
    } else {
        ASSERT_EQ(RestoreSqlite(ReleasedFixture(QStringLiteral("%1.sqlite.sql").arg(QLatin1String(r.version)), names),
                                db.Target().value(1)),
                  QString());
    }
    // that version's own state
    const QStringList recorded = db.Rows("SELECT version || ' ' || substr(huella, 1, 12) FROM ZEP.ZEPDEFINICION");
    if (QLatin1String(r.definitions).isEmpty())
        EXPECT_TRUE(recorded.value(0).startsWith(QLatin1String("failed"))) << r.version << " recorded no definitions";
    else
        EXPECT_EQ(recorded, QStringList{QStringLiteral("%1 %2").arg(QLatin1String(r.version), QLatin1String(r.definitions))});
    const QString usersSql = QStringLiteral("SELECT usucta, usunom, percve FROM ZEP.USUARIOS ORDER BY 1");
    const QStringList users = db.Rows(usersSql);
    ASSERT_EQ(users.size(), 1) << users.join(u'\n').toStdString();

    // what the accounts' role may read of the owner's schema: 1.1.0's roles
    // gave it the users' names there, which the functions read no longer
    const QString readByTheAccounts = QStringLiteral(
        "SELECT has_schema_privilege('zep_cuentas', 'zep', 'USAGE')::text || ' ' || "
        "has_column_privilege('zep_cuentas', 'zep.usuarios', 'usucta', 'SELECT')::text");
    if (r.roles)
        EXPECT_EQ(db.Rows(readByTheAccounts),
                  QStringList{QLatin1String(r.version) == QLatin1String("1.1.0") ? QStringLiteral("true true")
                                                                                  : QStringLiteral("false false")});

    // the owner's upgrade, then what it says
    const QStringList target = pg ? QStringList{"--pg", ownerLogin} : db.Target();
    const QString definitions = QStringLiteral("at the definitions %1 (zep %2)")
                                    .arg(cat.shortFingerprint(), QString::fromLatin1(qv::db::PackageVersion()));
    ToolRun up = Zepdb(QStringList{"upgrade"} + target);
    for (const char* never : {"permission denied", "run zepdb upgrade with the account that made the database"})
        EXPECT_FALSE(up.out.contains(QLatin1String(never))) << up.out.toStdString();
    if (r.roles) {
        EXPECT_EQ(up.exitCode, 1) << up.out.toStdString();
        // taken back by the owner's own upgrade, before the superuser's roles
        EXPECT_EQ(db.Rows(readByTheAccounts), QStringList{QStringLiteral("false false")}) << up.out.toStdString();
        EXPECT_TRUE(up.out.contains(QStringLiteral("brought to the definitions %1 (zep %2), but not up yet: ")
                                        .arg(cat.shortFingerprint(), QString::fromLatin1(qv::db::PackageVersion()))))
            << up.out.toStdString();
        const QString asked = up.out.section(QStringLiteral("sudo -u postgres zepdb roles --pg \"dbname=%1\" ").arg(dbname), 1)
                                  .section(QStringLiteral("; then run zepdb upgrade again"), 0, 0);
        ASSERT_EQ(asked, clerk.name) << up.out.toStdString();
        const ToolRun roles = Zepdb(QStringList{"roles", "--pg", base + QStringLiteral(" dbname=") + dbname} + asked.split(u' '));
        EXPECT_EQ(roles.exitCode, 0) << roles.out.toStdString();
        EXPECT_TRUE(roles.out.contains(QStringLiteral("its owner runs next: zepdb upgrade --pg \"dbname=%1 user=%2\"")
                                           .arg(dbname, owner.name)))
            << roles.out.toStdString();
        // told as what roles knows: the owner's full hand-over has not run,
        // not whether each user was saved since
        EXPECT_TRUE(roles.out.contains(QLatin1String("the owner's full hand-over of them (zepdb create and zepdb upgrade "
                                                     "hand them all over at once) has not run here yet")))
            << roles.out.toStdString();
        EXPECT_FALSE(roles.out.contains(QLatin1String("has not handed them all over"))) << roles.out.toStdString();
        up = Zepdb(QStringList{"upgrade"} + target);
        EXPECT_EQ(up.exitCode, 0) << up.out.toStdString();
        EXPECT_TRUE(up.out.contains(QStringLiteral("already ") + definitions)) << up.out.toStdString();
    } else {
        EXPECT_EQ(up.exitCode, 0) << up.out.toStdString();
        EXPECT_TRUE(up.out.contains(QStringLiteral("brought to the definitions %1 (zep %2)")
                                        .arg(cat.shortFingerprint(), QString::fromLatin1(qv::db::PackageVersion()))))
            << up.out.toStdString();
    }

    // up: a fresh creation's definitions, its rows kept, nothing left to do
    const QStringList wanted = fresh.Definitions();
    EXPECT_EQ(db.Definitions(), wanted) << Differences(db.Definitions(), wanted).toStdString();
    EXPECT_EQ(db.Rows(usersSql), users);
    EXPECT_EQ(db.Rows("SELECT huella, version FROM ZEP.ZEPDEFINICION"),
              QStringList{cat.fingerprint + u'|' + QString::fromLatin1(qv::db::PackageVersion())});
    const ToolRun again = Zepdb(QStringList{"upgrade"} + target);
    EXPECT_EQ(again.exitCode, 0) << again.out.toStdString();
    EXPECT_EQ(again.out.trimmed(), QStringLiteral("already ") + definitions);
    if (r.roles) {
        // the names handed over, the user made by the old functions still
        // the functions' own: its password changed through the new ones
        EXPECT_EQ(ValueAs(clerkLogin, QStringLiteral("SELECT zep_cuentas.guarda_usuario('%1', '%2')")
                                          .arg(user.name, verifier("Clave2"))),
                  QString());
        const ToolRun roles = Zepdb({"roles", "--pg", base + QStringLiteral(" dbname=") + dbname, clerk.name});
        EXPECT_EQ(roles.exitCode, 0) << roles.out.toStdString();
        EXPECT_FALSE(roles.out.contains(QLatin1String("runs next"))) << roles.out.toStdString();
        EXPECT_FALSE(roles.out.contains(user.name)) << roles.out.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, ReleasedVersion,
                         testing::Values(Released{"Sqlite_1_0_0", Engine::Sqlite, "1.0.0", false, ""},
                                         Released{"Sqlite_1_1_0", Engine::Sqlite, "1.1.0", false, "caca893c7c0a"},
                                         Released{"Sqlite_1_2_0", Engine::Sqlite, "1.2.0", false, "424a54444874"},
                                         Released{"Postgres_1_0_0", Engine::Postgres, "1.0.0", false, ""},
                                         Released{"Postgres_1_1_0", Engine::Postgres, "1.1.0", false, "caca893c7c0a"},
                                         Released{"Postgres_1_1_0_WithRoles", Engine::Postgres, "1.1.0", true, "caca893c7c0a"},
                                         Released{"Postgres_1_2_0", Engine::Postgres, "1.2.0", false, "424a54444874"},
                                         Released{"Postgres_1_2_0_WithRoles", Engine::Postgres, "1.2.0", true, "424a54444874"}),
                         [](const testing::TestParamInfo<Released>& i) { return std::string(i.param.name); });

} // namespace
