// An index over an expression in the table definitions: each engine gets it
// with the functions its statements are mapped onto, so that a condition
// written "UPPER(RTRIM(LTRIM(col))) = ..." is answered from the index.
#include "db/Schema.h"
#include "runtime/data/Driver.h"
#include "runtime/data/SqliteFunctions.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const char* const kDefinition = "table ZEP.TXIDX \"t\"\n"
                                "  a number(2) not null\n"
                                "  b number(2)\n"
                                "  r char(13)\n"
                                "  f date\n"
                                "  primary key (a)\n"
                                "  index TXIDX_R (b, (UPPER(RTRIM(LTRIM(r)))), f)\n"
                                "  index TXIDX_ONLY ((UPPER(r)))\n"
                                "end\n";

qv::db::Catalog Definitions()
{
    qv::db::Catalog cat;
    cat.addDefinitions(QString::fromLatin1(kDefinition), QStringLiteral("t.tbl"));
    return cat;
}

// A raw connection on the schema file of folder, with or without the
// program's functions.
struct Raw {
    sqlite3* db = nullptr;
    Raw(const QString& folder, bool functions)
    {
        sqlite3_open(":memory:", &db);
        if (functions)
            qv::data::RegisterSqliteFunctions(db);
        exec(QStringLiteral("ATTACH DATABASE '%1/ZEP.db' AS ZEP").arg(folder));
    }
    ~Raw() { sqlite3_close(db); }
    QString exec(const QString& sql)   // "" or the error
    {
        char* msg = nullptr;
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &msg);
        const QString e = rc == SQLITE_OK ? QString() : QString::fromUtf8(msg ? msg : "error");
        sqlite3_free(msg);
        return e;
    }
    // Every row's columns joined by '|', rows by '\n'.
    QString rows(const QString& sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
        QStringList out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cols;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            out << cols.join(u'|');
        }
        sqlite3_finalize(st);
        return out.join(u'\n');
    }
};

} // namespace

TEST(ExpressionIndex, DefinitionsGiveEachEngineItsIndex)
{
    const qv::db::Catalog cat = Definitions();
    ASSERT_TRUE(cat.errors.isEmpty()) << cat.errors.join(u'\n').toStdString();
    const qv::db::Table* t = cat.table(QStringLiteral("ZEP.TXIDX"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->indexes.value(0).columns, (QStringList{"B", "(UPPER(RTRIM(LTRIM(R))))", "F"}));

    const QStringList pg = qv::db::PgDdlTables(cat);
    EXPECT_TRUE(pg.contains(QStringLiteral("CREATE INDEX TXIDX_R ON ZEP.TXIDX (B, (public.ZEP_UPPER(public.ZEP_RTRIM(public.ZEP_LTRIM(R)))), F)")))
        << pg.join(u'\n').toStdString();
    const QStringList lite = qv::db::SqliteDdl(cat, QStringLiteral("ZEP"));
    EXPECT_TRUE(lite.contains(QStringLiteral("CREATE INDEX ZEP.TXIDX_R ON TXIDX (B, (UPPER(ZEP_RTRIM(ZEP_LTRIM(R)))), F)")))
        << lite.join(u'\n').toStdString();
    EXPECT_TRUE(lite.contains(QStringLiteral("CREATE INDEX ZEP.TXIDX_ONLY ON TXIDX ((UPPER(R)))")));
}

// On SQLite the statement as the data layer gives it to the engine is
// answered from the index, rows written in any case and with blanks around
// them are found by the upper-case, trimmed key (beyond ASCII: the eñe), and
// a connection without the program's functions cannot write the table (it
// would leave the index out of step with the rows).
TEST(ExpressionIndex, SqliteStatementsUseTheIndexAndFindEveryWriting)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(qv::db::CreateSqlite(Definitions(), dir.path(), false, qv::db::Existing::Replace, &error)) << error.toStdString();
    {
        Raw raw(dir.path(), true);
        // b is 1 but for row 4; row 6 is dated before the period
        for (const char* row : {"(1, 1, 'ABC800101XY1', '2025-01-02 00:00:00')", "(2, 1, ' abc800101xy1 ', '2025-01-03 00:00:00')",
                                "(3, 1, 'ñeñ800101xy1', '2025-01-04 00:00:00')", "(4, 2, 'ABC800101XY1', '2025-01-05 00:00:00')",
                                "(5, 1, 'ABC800101XY2', '2025-01-05 00:00:00')", "(6, 1, 'ABC800101XY1', '2024-12-31 00:00:00')"})
            ASSERT_EQ(raw.exec(QStringLiteral("INSERT INTO ZEP.TXIDX (a, b, r, f) VALUES %1").arg(QString::fromUtf8(row))), "");

        const QString where = QStringLiteral("UPPER(RTRIM(LTRIM(r))) = UPPER(RTRIM(LTRIM('%1'))) AND f >= '2025-01-01 00:00:00'");
        const QString statement = qv::data::AdaptForSqlite(
                                      QStringLiteral("SELECT a FROM ZEP.TXIDX WHERE b = 1 AND ") + where.arg("x"))
                                      .text;
        EXPECT_TRUE(raw.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + statement).contains(QLatin1String("INDEX TXIDX_R")))
            << raw.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + statement).toStdString();

        const struct {
            const char* rfc;
            const char* rows;
        } cases[] = {{" abc800101xy1", "1\n2"}, {"ABC800101XY1 ", "1\n2"}, {"ÑEÑ800101XY1", "3"}, {"ABC800101XY3", ""}};
        for (const auto& c : cases) {
            const QString sql = qv::data::AdaptForSqlite(QStringLiteral("SELECT a FROM ZEP.TXIDX WHERE b = 1 AND ") +
                                                         where.arg(QString::fromUtf8(c.rfc)) + QStringLiteral(" ORDER BY a"))
                                    .text;
            EXPECT_EQ(raw.rows(sql), QString::fromUtf8(c.rows)) << c.rfc;
        }
    }
    Raw bare(dir.path(), false);
    EXPECT_TRUE(bare.exec(QStringLiteral("INSERT INTO ZEP.TXIDX (a, b, r) VALUES (7, 1, 'x')")).contains(QLatin1String("ZEP_")));
    EXPECT_EQ(bare.rows(QStringLiteral("SELECT COUNT(*) FROM ZEP.TXIDX")), "6");
}
