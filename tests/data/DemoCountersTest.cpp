// The demo's counters against the numbers its own rows use: every counter
// table the programs number from stands, for every key the demo's rows use,
// at or above the highest number those rows carry, so the first numbers a
// clerk is handed on the demo are free; and no unique folio of the branches'
// requests is held by two requests.

#include "tests/support/TestDb.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace {

class DemoCounters : public zeptest::DbTest {
protected:
    DemoCounters()
        : DbTest({.demo = true,
                  .resetTables = {QStringLiteral("ZEP.DISPERSION1"), QStringLiteral("ZEP.DISPERSION"),
                                  QStringLiteral("ZEP.CARGA1"), QStringLiteral("ZEP.CORE1"),
                                  QStringLiteral("ZEP.FOLIOS"), QStringLiteral("ZOZIDIZER3.FOLIOSCEGAPNACIONAL")}})
    {
    }
    // The rows of a statement whose last column is a number and whose other
    // columns are its key: key ("a/b/c") -> number.
    QMap<QString, std::int64_t> Numbers(const QString& sql)
    {
        QMap<QString, std::int64_t> out;
        auto c = OtherProgram();
        EXPECT_TRUE(c);
        if (!c)
            return out;
        auto st = c->prepare(sql);
        EXPECT_TRUE(st) << sql.toStdString() << ": " << c->error().message.toStdString();
        if (!st)
            return out;
        int len = 0;
        for (int r = st->execute({}); r == 0; r = st->next()) {
            QStringList key;
            for (int i = 0; i + 1 < st->columnCount(); ++i) {
                const char* t = st->text(i, &len);
                key << QString::fromUtf8(t, len).trimmed();
            }
            out[key.join(u'/')] = st->int64(st->columnCount() - 1);
        }
        return out;
    }
};

// Each counter as its allocator reads it (key columns, then the last number
// given), and the demo's rows that carry its numbers (the same key, then the
// highest number).
struct Counter {
    const char* what;
    const char* counter;
    const char* numbered;
};

const Counter kCounters[] = {
    {"single window contra-recibos (FOLIOS 3, 3)",
     "SELECT SucCve, UopCve, CPfolio FROM ZEP.FOLIOS WHERE folio1 = 3 AND folio2 = 3",
     "SELECT b, u, MAX(n) FROM (SELECT SucCve AS b, UopCve AS u, FactCR AS n FROM ZEP.FFACTURAS1 WHERE FactCR > 0 "
     "UNION ALL SELECT SucCve, UopCve, macorenume FROM ZEP.MAIZ1 WHERE macorenume > 0) t GROUP BY b, u"},
    {"payables contra-recibos (FOLIOS 1, 1)",
     "SELECT SucCve, UopCve, CPfolio FROM ZEP.FOLIOS WHERE folio1 = 1 AND folio2 = 1",
     "SELECT b, u, MAX(n) FROM (SELECT emprempr AS b, emprsuc AS u, crecib AS n FROM ZEP.CARGA1 WHERE crecib > 0 "
     "UNION ALL SELECT emprempr, emprsuc, corenume FROM ZEP.CORE1 WHERE corenume > 0) t GROUP BY b, u"},
    {"payables fee invoices (FOLIOS 6, 6)",
     "SELECT SucCve, UopCve, CPfolio FROM ZEP.FOLIOS WHERE folio1 = 6 AND folio2 = 6",
     "SELECT b, u, MAX(n) FROM (SELECT emprempr AS b, emprsuc AS u, notent AS n FROM ZEP.CARGA1 WHERE tiporne = 19 "
     "UNION ALL SELECT emfctmp, scfctmp, CAST(TRIM(numfacttmp) AS INTEGER) FROM ZEP.FACTTMP WHERE tipctetmp = 3 "
     "AND ctrlinttmp = 99) t GROUP BY b, u"},
    {"payables adjustments (FOLIOS 1, 1, 4, 4)",
     "SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 4 AND folio2 = 4",
     "SELECT n FROM (SELECT MAX(n) AS n FROM (SELECT ajufolio AS n FROM ZEP.AJUSTE UNION ALL SELECT ajufolio "
     "FROM ZEP.AJUSTE1 UNION ALL SELECT coreajufolio FROM ZEP.CORE1) t) m WHERE n > 0"},
    {"single window providers (FOLIOS 1, 1, 2, 2)",
     "SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 2 AND folio2 = 2",
     "SELECT n FROM (SELECT MAX(CPprovnum) AS n FROM ZEP.CPPROVEEDORES) m WHERE n > 0"},
    {"national ZAVOD folios (FOLIOSCEGAPNACIONAL)",
     "SELECT SucCve, UniCve, CnAyo, MAX(CnFolio) FROM ZOZIDIZER3.FOLIOSCEGAPNACIONAL GROUP BY SucCve, UniCve, CnAyo",
     "SELECT b, u, y, MAX(n) FROM (SELECT SUCCVE AS b, UNICVE AS u, CGAYO AS y, CGFOLIO AS n FROM ZOZIDIZER3.ZAVOD "
     "WHERE SUCCVE = 1 UNION ALL SELECT SucCve, UopCve, tprovayo, tprefolio FROM ZEP.PROVTEM WHERE SucCve = 1 "
     "AND tprefolio > 0) t GROUP BY b, u, y"},
    {"branches' ZAVOD folios (FOLIO, type 3)",
     "SELECT SucCve, UniCve, FolioAyo, MAX(FolioNum) FROM ZOZIDIZER3.FOLIO WHERE TipoDoc = 3 "
     "GROUP BY SucCve, UniCve, FolioAyo",
     "SELECT SUCCVE, UNICVE, CGAYO, MAX(CGFOLIO) FROM ZOZIDIZER3.ZAVOD WHERE SUCCVE <> 1 "
     "GROUP BY SUCCVE, UNICVE, CGAYO"},
    {"consecutives of documents in capture (FACTTMPCONSEC)",
     "SELECT emfctmp, scfctmp, alfctmp, numsertmp, tipdoctmp, consecfactmp FROM ZEP.FACTTMPCONSEC",
     "SELECT emfctmp, scfctmp, alfctmp, numsertmp, tipdoctmp, MAX(consecfactmp) FROM ZEP.FACTTMP "
     "WHERE consecfactmp > 0 GROUP BY emfctmp, scfctmp, alfctmp, numsertmp, tipdoctmp"},
};

TEST_P(DemoCounters, EveryCounterStandsAtTheHighestNumberItsRowsUse)
{
    for (const Counter& c : kCounters) {
        SCOPED_TRACE(c.what);
        const QMap<QString, std::int64_t> counters = Numbers(QString::fromLatin1(c.counter));
        const QMap<QString, std::int64_t> used = Numbers(QString::fromLatin1(c.numbered));
        for (auto it = used.cbegin(); it != used.cend(); ++it)
            EXPECT_GE(counters.value(it.key(), 0), it.value())
                << "key " << it.key().toStdString() << ": the counter "
                << (counters.contains(it.key()) ? "stands below" : "has no row for") << " the number " << it.value();
    }
}

TEST_P(DemoCounters, NoUniqueFolioIsHeldByTwoRequests)
{
    // A request is a branch, unit, folio and year; its headers (one per
    // payment-request date) share its unique folio, and so do its lines.
    const QMap<QString, std::int64_t> shared = Numbers(QStringLiteral(
        "SELECT foldis2, COUNT(*) FROM (SELECT DISTINCT SucCve, UopCve, foldis, ayodis, foldis2 FROM ZEP.DISPERSION "
        "WHERE foldis2 > 0) t GROUP BY foldis2 HAVING COUNT(*) > 1"));
    EXPECT_TRUE(shared.isEmpty()) << "unique folios of two requests: " << shared.keys().join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.DISPERSION1 l JOIN ZEP.DISPERSION h ON h.SucCve = l.SucCve "
                                  "AND h.UopCve = l.UopCve AND h.foldis = l.foldis AND h.ayodis = l.ayodis AND "
                                  "h.fecha_solpago = l.fecha_solpago WHERE l.foldis3 <> h.foldis2")),
              QStringLiteral("0"));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, DemoCounters, zeptest::BothEngines(), zeptest::EngineName);
