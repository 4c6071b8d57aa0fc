// The demo's counters against the numbers its own rows use: every counter
// the programs number from stands, for every key the demo's rows use, at or
// above the highest number the tables holding its numbers carry, so the
// first numbers a clerk is handed on the demo are free; and no unique folio
// of the branches' requests is held by two requests.

#include "tests/support/TestDb.h"

#include "common/lookups/NumberCounters.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

using namespace Qt::StringLiterals;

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

// The statement of a counter's last numbers by key, and of the highest
// number a numbered column's rows carry by the same key.
QString LastNumbers(const qv::lookups::NumberCounter& c)
{
    const QString key = c.key.isEmpty() ? QString() : c.key + u", "_s;
    return u"SELECT %1MAX(%2) FROM %3%4%5"_s.arg(key, c.last, c.table,
                                               c.rows.isEmpty() ? QString() : u" WHERE "_s + c.rows,
                                               c.key.isEmpty() ? QString() : u" GROUP BY "_s + c.key);
}

QString HighestUsed(const qv::lookups::NumberedColumn& n)
{
    const QString key = n.key.isEmpty() ? QString() : n.key + u", "_s;
    return u"SELECT %1MAX(%2) FROM %3 WHERE %2 > 0%4%5"_s.arg(
        key, n.number, n.table, n.rows.isEmpty() ? QString() : u" AND ("_s + n.rows + u")"_s,
        n.key.isEmpty() ? QString() : u" GROUP BY "_s + n.key);
}

// Every counter the allocators number from (common/lookups/NumberCounters),
// against every table that holds its numbers, for every key (branch, unit,
// year, series) those rows use.
TEST_P(DemoCounters, EveryCounterStandsAtTheHighestNumberItsRowsUse)
{
    ASSERT_FALSE(qv::lookups::NumberCounters().isEmpty());
    for (const qv::lookups::NumberCounter& c : qv::lookups::NumberCounters()) {
        SCOPED_TRACE(c.name.toStdString());
        const QMap<QString, std::int64_t> counters = Numbers(LastNumbers(c));
        for (const qv::lookups::NumberedColumn& n : c.numbered) {
            SCOPED_TRACE((n.table + u'.' + n.number).toStdString());
            EXPECT_EQ(n.key.count(u',') + !n.key.isEmpty(), c.key.count(u',') + !c.key.isEmpty())
                << "the key has another width than the counter's";
            const QMap<QString, std::int64_t> used = Numbers(HighestUsed(n));
            for (auto it = used.cbegin(); it != used.cend(); ++it)
                EXPECT_GE(counters.value(it.key(), 0), it.value())
                    << "key " << it.key().toStdString() << ": the counter "
                    << (counters.contains(it.key()) ? "stands below" : "has no row for") << " the number "
                    << it.value();
        }
    }
}

// Every series the demo's ZEP.FOLIOS holds is one the allocators number
// from, and so is checked above.
TEST_P(DemoCounters, EverySeriesOfTheDemoIsRegistered)
{
    const QMap<QString, std::int64_t> series =
        Numbers(u"SELECT folio1, folio2, COUNT(*) FROM ZEP.FOLIOS GROUP BY folio1, folio2"_s);
    EXPECT_FALSE(series.isEmpty());
    for (auto it = series.cbegin(); it != series.cend(); ++it) {
        const QStringList k = it.key().split(u'/');
        ASSERT_EQ(k.size(), 2);
        EXPECT_NE(qv::lookups::FolioCounter({short(k[0].toInt()), k[1].toInt()}), nullptr)
            << "series " << it.key().toStdString();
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
