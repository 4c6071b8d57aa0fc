// The counters of ZEP.FOLIOS on both engines: a series made on first use,
// series apart from each other, a number given back with its caller's
// rolled-back work, and the end of the six digits.
#include "LookupDb.h"

#include "runtime/data/DataLayer.h"
#include "common/lookups/FolioSeries.h"

using namespace lookuptest;

namespace {

class FolioSeriesTest : public LookupDbTest {
protected:
    void SetUp() override
    {
        LookupDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({QStringLiteral("DELETE FROM ZEP.FOLIOS WHERE SucCve = 97")});
    }
    static std::int64_t Next(short folio1, std::int32_t folio2)
    {
        return qv::lookups::NextFolio(qvmdlcon_MOD::ConnDefault,
                                      {97, 1, folio1, folio2, QStringLiteral("Folios de prueba"), {}},
                                      {QStringLiteral("FOLIOTEST"), QStringLiteral("FT1"), QStringLiteral("FT2"),
                                       QStringLiteral("FT3")});
    }
    static std::int64_t Committed(short folio1, std::int32_t folio2)
    {
        qv::data::UnitOfWork work;
        const std::int64_t n = Next(folio1, folio2);
        return n != 0 && work.Commit() == 0 ? n : 0;
    }
};

TEST_P(FolioSeriesTest, SeriesStartAtOneAndGoOnApart)
{
    EXPECT_EQ(Committed(6, 6), 1);
    EXPECT_EQ(Peek(QStringLiteral("SELECT CPdesmod FROM ZEP.FOLIOS WHERE SucCve = 97 AND folio1 = 6")).trimmed(),
              "Folios de prueba");
    EXPECT_EQ(Committed(6, 6), 2);
    EXPECT_EQ(Committed(1, 1), 1);
    {
        qv::data::UnitOfWork work;   // the caller's work undone: the number is free again
        EXPECT_EQ(Next(6, 6), 3);
    }
    EXPECT_EQ(Committed(6, 6), 3);
    EXPECT_EQ(Peek(QStringLiteral("SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 97 AND folio1 = 1")), "1");
}

TEST_P(FolioSeriesTest, TheLastSixDigitNumberIsTheLast)
{
    Exec({QStringLiteral("INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) "
                         "VALUES (97, 1, 6, 6, 999998, 'Folios de prueba')")});
    EXPECT_EQ(Committed(6, 6), 999999);
    EXPECT_EQ(Committed(6, 6), 0);
    EXPECT_EQ(Shown(QStringLiteral("el último posible es 999999")), 1);
    EXPECT_EQ(Peek(QStringLiteral("SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 97")), "999999");
}

INSTANTIATE_TEST_SUITE_P(Engines, FolioSeriesTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
