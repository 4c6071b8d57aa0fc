// The scale benchmark's cases (bench/scale/BenchScale.h) over the small scale
// database (a hundredth of the organisation's rows), on both engines: every
// figure shows the rows its case expects (none is timed on an empty grid, and
// those empty by design stay empty), whichever day the run starts on. The
// cases run on the day the data is made for: the day itself, and the first
// day of the next year (the machine's clock gone past the data).
#include "bench/scale/BenchScale.h"
#include "bench/scale/ScaleData.h"

#include "tests/support/TestDb.h"

#include "runtime/core/Clock.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using qv::data::Engine;

// The day the run starts on: the data's own day, or the day after it.
enum class StartDay { DataDay, NextYear };

QDate dayOf(StartDay d) { return d == StartDay::DataDay ? scale::LastDay() : scale::LastDay().addDays(1); }

void PrintTo(StartDay d, std::ostream* os) { *os << (d == StartDay::DataDay ? "the data's day" : "the next year"); }

class ScaleCases : public testing::TestWithParam<std::tuple<Engine, StartDay>> {
protected:
    void TearDown() override
    {
        if (!database_.isEmpty())
            zeptest::OnServer(server_, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database_));
    }

    // The engine's place: a folder of its own, or the test's server (its
    // database made by the benchmark, dropped afterwards). Empty when the
    // case is skipped.
    QString Place(Engine engine, scale::BenchOptions& options)
    {
        if (engine == Engine::Sqlite)
            return folder_.path();
        server_ = QString::fromLocal8Bit(qgetenv("ZEP_PG_CONNINFO"));
        if (server_.isEmpty())
            return {};
        database_ = QStringLiteral("zep_bench_cases_%1").arg(QCoreApplication::applicationPid());
        options.pgDatabase = database_;
        return server_;
    }

    QTemporaryDir folder_;
    QString server_, database_;
};

TEST_P(ScaleCases, EveryCaseShowsTheRowsItExpects)
{
    const auto [engine, start] = GetParam();
    scale::BenchOptions options;
    options.options = scale::ScaleOptions::Divided(100);
    // The suite's server serves many tests at once.
    options.options.sessions = 2;
    // One run of each figure, three of each of the payment selection's
    // clerk's cases (the benchmark runs twelve).
    options.runs = 1;
    options.clerkRuns = 3;
    const QString place = Place(engine, options);
    if (place.isEmpty()) {
        if (qgetenv("ZEP_REQUIRE_PG") == "1")
            FAIL() << "ZEP_PG_CONNINFO is not set";
        GTEST_SKIP() << "ZEP_PG_CONNINFO is not set";
    }
    // The machine's day as the run starts.
    qv::clock::FixTodayForTests(dayOf(start));

    scale::BenchSession session;
    std::vector<scale::Figure> figures;
    QString error;
    ASSERT_TRUE(scale::RunEngine(engine, options, place, &figures, &error)) << error.toStdString();

    // It ran the whole list, the payment selection's clerk's cases among them.
    ASSERT_GE(figures.size(), 110u);
    const auto named = [&](const char* start) {
        return std::count_if(figures.begin(), figures.end(),
                             [&](const scale::Figure& f) { return f.name.startsWith(QLatin1String(start)); });
    };
    ASSERT_EQ(named("WSELEC01 F5: \"Adeudos\", weeks 1 to 52"), 1);
    ASSERT_EQ(named("WSELEC01 a tick"), 1);
    ASSERT_EQ(named("collections control: "), 7);
    ASSERT_EQ(named("collections follow-up: "), 5);
    // On the data's day, whatever the day it started on.
    EXPECT_EQ(qv::clock::Today(), scale::LastDay());

    QStringList failed;
    for (const scale::Figure& f : figures)
        if (!f.failure.isEmpty())
            failed << QStringLiteral("%1 (%2 %3: %4)").arg(f.name).arg(f.counted).arg(f.unit, f.failure);
    EXPECT_EQ(scale::Failures(figures), 0) << failed.join(QStringLiteral("\n")).toStdString();
    // Those empty by design say so, and were empty.
    for (const scale::Figure& f : figures)
        if (f.expect == scale::Expect::None)
            EXPECT_TRUE(f.name.contains(QLatin1String("empty by design")) && f.counted == 0) << f.name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    EnginesAndDays, ScaleCases,
    testing::Combine(zeptest::BothEngines(), testing::Values(StartDay::DataDay, StartDay::NextYear)),
    [](const testing::TestParamInfo<std::tuple<Engine, StartDay>>& i) {
        return std::string(std::get<0>(i.param) == Engine::Sqlite ? "Sqlite" : "Postgres")
               + (std::get<1>(i.param) == StartDay::DataDay ? "_OnTheDataDay" : "_OnTheNextYear");
    });

} // namespace
