// An index over an expression in the table definitions: PostgreSQL gets it
// with the functions the statements are mapped onto; SQLite keeps the plain
// columns of it.
#include "db/Schema.h"

#include <gtest/gtest.h>

TEST(ExpressionIndex, DefinitionsGiveEachEngineItsIndex)
{
    qv::db::Catalog cat;
    cat.addDefinitions(QStringLiteral("table ZEP.TXIDX \"t\"\n"
                                      "  a number(2) not null\n"
                                      "  r char(13)\n"
                                      "  f date\n"
                                      "  primary key (a)\n"
                                      "  index TXIDX_R (a, (UPPER(RTRIM(LTRIM(r)))), f)\n"
                                      "  index TXIDX_ONLY ((UPPER(r)))\n"
                                      "end\n"),
                       QStringLiteral("t.tbl"));
    ASSERT_TRUE(cat.errors.isEmpty()) << cat.errors.join(u'\n').toStdString();
    const qv::db::Table* t = cat.table(QStringLiteral("ZEP.TXIDX"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->indexes.value(0).columns, (QStringList{"A", "(UPPER(RTRIM(LTRIM(R))))", "F"}));

    const QStringList pg = qv::db::PgDdlTables(cat);
    EXPECT_TRUE(pg.contains(QStringLiteral("CREATE INDEX TXIDX_R ON ZEP.TXIDX (A, (ZEP_UPPER(ZEP_RTRIM(ZEP_LTRIM(R)))), F)")))
        << pg.join(u'\n').toStdString();
    const QStringList lite = qv::db::SqliteDdl(cat, QStringLiteral("ZEP"));
    EXPECT_TRUE(lite.contains(QStringLiteral("CREATE INDEX ZEP.TXIDX_R ON TXIDX (A, F)"))) << lite.join(u'\n').toStdString();
    for (const QString& s : lite)
        EXPECT_FALSE(s.contains(QStringLiteral("TXIDX_ONLY")));   // nothing left to index
}
