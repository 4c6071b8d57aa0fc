// The calendar of weekly periods: the period of a date, the Friday of a
// period, and the generation of a year as one step.

#include "SecFixture.h"
#include "tests/support/QtPrint.h"
#include "tests/support/WaitWindow.h"

#include "payables/periods/PBUSPER_MOD.h"
#include "runtime/core/Date.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"

#include <vector>

namespace sectest {
namespace {

qv::Date day(int y, int m, int d) { return qv::Date::fromYmd(y, m, d); }

class PeriodsTest : public SecTest {
protected:
    void SetUp() override {
        SecTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(Exec(QStringLiteral("DELETE FROM ZEP.PERIODOS")));
    }
    // Writes the weeks of a year from its first Monday, as another program would.
    void Weeks(short year, qv::Date monday, int from, int to) {
        QStringList rows;
        for (int p = from; p <= to; ++p) {
            const qv::Date first = monday.addDays(7 * (p - 1));
            QStringList days;
            for (int d = 0; d < 7; ++d) days << "'" + first.addDays(d).toQDate().toString("yyyy-MM-dd") + " 00:00:00'";
            ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO ZEP.PERIODOS (anio, periodo, fein, fema, femi, feju, fefi, "
                                            "fesa, fedo) VALUES (%1, %2, %3)")
                                 .arg(year)
                                 .arg(p)
                                 .arg(days.join(", "))));
        }
    }
    int Rows(short year) { return Count(QStringLiteral("SELECT COUNT(*) FROM ZEP.PERIODOS WHERE anio = %1").arg(year)); }
};

TEST_P(PeriodsTest, PeriodOfADateAndFridayOfAPeriod) {
    Weeks(2015, day(2015, 1, 5), 1, 52);
    const qv::Date untouched = day(1999, 9, 9);
    struct Case {
        short mode;
        qv::Date date;
        short periodIn;
        short periodOut;
        qv::Date fridayOut;
    };
    const qv::Date p10 = day(2015, 3, 9);   // Monday of period 10
    const Case cases[] = {
        {1, p10.addDays(2), 0, 10, p10.addDays(4)},                   // the Wednesday
        {1, p10, 0, 10, p10.addDays(4)},                              // the Monday
        {3, p10.addDays(4), 0, 10, untouched},                        // the Friday
        {1, day(2016, 6, 1), 7, 7, untouched},                        // outside every period
        {1, p10.addDays(2).withTime(3600), 7, 7, untouched},          // a time of day matches nothing
        {2, qv::Date(), 10, 10, p10.addDays(4)},
        {2, qv::Date(), 60, 60, untouched},                           // no such period
        {3, day(2015, 1, 5).addDays(7 * 51 + 6), 0, 52, untouched},   // the Sunday of period 52
        {0, p10, 4, 4, untouched},
        {4, p10, 4, 4, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.date.toQDate().toString(Qt::ISODate).toStdString());
        short year = 2015, mode = c.mode, period = c.periodIn;
        qv::Date date = c.date, friday = untouched;
        PBUSPER_MOD::Execute(year, date, mode, period, friday);
        EXPECT_EQ(period, c.periodOut);
        EXPECT_EQ(friday, c.fridayOut);
        EXPECT_EQ(date, c.date);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_P(PeriodsTest, SearchLeavesTheCallersWorkUncommitted) {
    Weeks(2015, day(2015, 1, 5), 1, 3);
    qv::data::UnitOfWork work;
    qv::data::Cursor& w = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("T_PER1"), QStringLiteral("TEST"),
        QStringLiteral("INSERT INTO ZEP.PERIODOS (anio, periodo) VALUES (2015, 40)"));
    ASSERT_EQ(w.Execute(), 0);
    short year = 2015, mode = 2, period = 2;
    qv::Date date, friday;
    PBUSPER_MOD::Execute(year, date, mode, period, friday);
    EXPECT_EQ(friday, day(2015, 1, 16));
    work.Rollback();
    EXPECT_EQ(Rows(2015), 3);   // the caller's insert went with its rollback
}

TEST_P(PeriodsTest, GeneratingAYearWritesItsFiftyTwoWeeks) {
    // A year already there, with a period typed by hand beyond the 52nd.
    Weeks(2026, day(2026, 1, 12), 1, 52);
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO ZEP.PERIODOS (anio, periodo, fein) VALUES (2026, 53, '2027-01-11 00:00:00')")));
    short year = 2026, mode = 10, period = 0;
    qv::Date start = day(2026, 1, 6);   // a Tuesday: the weeks begin on Tuesdays
    qv::Date friday = day(1999, 9, 9);
    PBUSPER_MOD::Execute(year, start, mode, period, friday);
    EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("PROCESO DE CARGA TERMINADO...")});
    EXPECT_EQ(period, 53);
    EXPECT_EQ(start, day(2026, 1, 6).addDays(364));
    EXPECT_EQ(friday, day(1999, 9, 9));
    EXPECT_EQ(Rows(2026), 53);
    EXPECT_EQ(Peek("SELECT fein FROM ZEP.PERIODOS WHERE anio = 2026 AND periodo = 1").left(10), "2026-01-06");
    EXPECT_EQ(Peek("SELECT fedo FROM ZEP.PERIODOS WHERE anio = 2026 AND periodo = 52").left(10), "2027-01-04");
    EXPECT_EQ(Peek("SELECT fein FROM ZEP.PERIODOS WHERE anio = 2026 AND periodo = 53").left(10), "2027-01-11");
    // a new year, seen whole by another program once the message shows
    messages.clear();
    year = 2027;
    start = day(2027, 1, 4);
    period = 0;
    PBUSPER_MOD::Execute(year, start, mode, period, friday);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(Rows(2027), 52);
}

// A week that cannot be written (another program holds it) leaves the year
// as it was: no week of the generation stays, and nothing is announced.
// (On the embedded engine: there the other program's write refuses this
// one's at once; a server waits for the row without end.)
// A week of the year another program writes and does not commit (on the
// embedded engine: it holds the database, and the generation's first write
// is refused at once): on the server the generation waits for it on the
// program's own "Registro ocupado" window. Once the clerk gives up, no week
// of the year is written and the clerk is told why.
TEST_P(PeriodsTest, GenerationIsAllOrNothing) {
    Weeks(2028, day(2028, 1, 3), 30, 30);
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec("UPDATE ZEP.PERIODOS SET fein = fein WHERE anio = 2028"), 0);
    short year = 2028, mode = 10, period = 0;
    qv::Date start = day(2028, 1, 3), friday;
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        PBUSPER_MOD::Execute(year, start, mode, period, friday);
        if (IsPg())
            EXPECT_TRUE(window.GaveUpAtOnce());
        else
            EXPECT_EQ(window.Shown(), 0);
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("Los periodos del año 2028 están siendo modificados por "
                                                            "otro usuario; NO se cargó ninguno, intente más tarde...")});
    EXPECT_EQ(Rows(2028), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, PeriodsTest, zeptest::BothEngines(), EngineName);

} // namespace
} // namespace sectest
