// The demo's counters against the numbers its own rows use: every counter
// the programs number from stands, for every key the demo's rows use, at or
// above the highest number the tables holding its numbers carry, so the
// first numbers a clerk is handed on the demo are free; and no unique folio
// of the branches' requests is held by two requests.

#include "tests/data/CounterCheck.h"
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
    QMap<QString, std::int64_t> Numbers(const QString& sql)
    {
        auto c = OtherProgram();
        EXPECT_TRUE(c);
        if (!c)
            return {};
        QStringList errors;
        const QMap<QString, std::int64_t> out = zeptest::KeyedNumbers(*c, sql, &errors);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        return out;
    }
};

// Every counter the allocators number from (common/lookups/NumberCounters),
// against every table that holds its numbers, for every key (branch, unit,
// year, series) those rows use (the check's own cases are in
// CounterFixturesTest).
TEST_P(DemoCounters, EveryCounterStandsAtTheHighestNumberItsRowsUse)
{
    ASSERT_FALSE(qv::lookups::NumberCounters().isEmpty());
    auto c = OtherProgram();
    ASSERT_TRUE(c);
    const zeptest::CounterCheck check = zeptest::CheckCounters(*c);
    EXPECT_TRUE(check.errors.isEmpty()) << check.errors.join(u'\n').toStdString();
    EXPECT_TRUE(check.below.isEmpty()) << zeptest::Describe(check.below);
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
