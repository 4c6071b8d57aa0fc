// The scale benchmark's cases (bench/scale/BenchScale.h) over the small scale
// database (a hundredth of the organisation's rows), on both engines: every
// figure shows the rows its case expects (none is timed on an empty grid, and
// those empty by design stay empty) and has its page painted inside its time,
// whichever day the run starts on. The cases run on the day the data is made
// for: the day itself, and the first day of the next year (the machine's
// clock gone past the data). And the benchmark tells when it measured
// nothing: over the database with the contra-recibos emptied, every figure
// of the payment selection that expects rows fails, and the program says so
// and ends with status 1.
#include "bench/scale/BenchScale.h"
#include "bench/scale/ScaleData.h"

#include "tests/bench/ScalePlace.h"
#include "tests/support/Painting.h"
#include "tests/support/TestDb.h"

#include "runtime/core/Clock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

// (each figure is timed to its page painted)
ZEP_TESTS_PAINT_AS_ON_SCREEN();

namespace {

using qv::data::Engine;

using scaletest::BenchProgram;
using scaletest::Place;
using scaletest::SmallOptions;

// The day the run starts on: the data's own day, or the day after it.
enum class StartDay { DataDay, NextYear };

QDate dayOf(StartDay d) { return d == StartDay::DataDay ? scale::LastDay() : scale::LastDay().addDays(1); }

void PrintTo(StartDay d, std::ostream* os) { *os << (d == StartDay::DataDay ? "the data's day" : "the next year"); }

// The figures that time no page: the database's build, the report's reading
// beside its goal, the issue of a draft and the sums' own cost (a difference).
bool withoutPage(const scale::Figure& f)
{
    for (const char* name : {"database built", "ageing report's reading", "issue + XML", "the sums' own cost"})
        if (f.name.startsWith(QLatin1String(name)))
            return true;
    return f.name.contains(QLatin1String("'s login end: "));
}

class ScaleCases : public testing::TestWithParam<std::tuple<Engine, StartDay>> {};

TEST_P(ScaleCases, EveryCaseShowsTheRowsItExpectsPaintedInsideItsTime)
{
    const auto [engine, start] = GetParam();
    Place place(engine);
    SKIP_WITHOUT_SERVER(place);
    scale::BenchOptions options = SmallOptions();
    options.pgDatabase = place.Database();
    // One run of each figure, three of each of the payment selection's
    // clerk's cases (the benchmark runs twelve); the fresh processes on the
    // data's day only.
    options.runs = 1;
    options.clerkRuns = 3;
    options.freshProcesses = start == StartDay::DataDay;
    // The machine's day as the run starts.
    qv::clock::FixTodayForTests(dayOf(start));

    scale::BenchSession session;
    std::vector<scale::Figure> figures;
    QString error;
    ASSERT_TRUE(scale::RunEngine(engine, options, place.Where(), &figures, &error)) << error.toStdString();

    // It ran the whole list, the payment selection's clerk's cases among them.
    ASSERT_GE(figures.size(), 120u);
    const auto named = [&](const char* start) {
        return std::count_if(figures.begin(), figures.end(),
                             [&](const scale::Figure& f) { return f.name.startsWith(QLatin1String(start)); });
    };
    ASSERT_EQ(named("WSELEC01 F5: \"Adeudos\", weeks 1 to 52"), 1);
    ASSERT_EQ(named("WSELEC01 a tick"), 1);
    ASSERT_EQ(named("WSELEC01 F5 after another program's commit"), 1);
    ASSERT_EQ(named("collections control: "), 7);
    ASSERT_EQ(named("collections follow-up: "), 5);
    // (and in a fresh process, pressing "Seleccionar" 300 ms after the work
    // area's screen and at once)
    ASSERT_EQ(named("WCONSULTA_CXC1 F5: one client's ageing"), start == StartDay::DataDay ? 3 : 1);
    // The first open and the first F5 of each of the fourteen main panels,
    // each in a process of its own, its clerk pressing "Seleccionar" where
    // the login ends 300 ms after the screen came up, and at once.
    for (const char* end : {", the first of a fresh process", ", the first of a fresh process, \"Seleccionar\" pressed at once"})
        EXPECT_EQ(std::count_if(figures.begin(), figures.end(),
                                [end](const scale::Figure& f) { return f.name.endsWith(QLatin1String(end)); }),
                  start == StartDay::DataDay ? 28 : 0)
            << end;
    // Each of them started where its program's login ends; and each
    // program's login end, in a process of its own, sent its first readings
    // ahead and had them planned.
    for (const scale::Figure& f : figures)
        if (f.name.contains(QLatin1String("of a fresh process")))
            EXPECT_TRUE(f.note.contains(QLatin1String("'s login end: "))) << f.name.toStdString() << ": " << f.note.toStdString();
    EXPECT_EQ(std::count_if(figures.begin(), figures.end(),
                            [](const scale::Figure& f) { return f.name.contains(QLatin1String("'s login end: ")); }),
              start == StartDay::DataDay ? 12 : 0);
    // On the data's day, whatever the day it started on.
    EXPECT_EQ(qv::clock::Today(), scale::LastDay());

    QStringList failed;
    for (const scale::Figure& f : figures)
        if (!f.failure.isEmpty())
            failed << QStringLiteral("%1 (%2 %3: %4)").arg(f.name).arg(f.counted).arg(f.unit, f.failure);
    EXPECT_EQ(scale::Failures(figures), 0) << failed.join(QStringLiteral("\n")).toStdString();
    for (const scale::Figure& f : figures) {
        // Those empty by design say so, and were empty.
        if (f.expect == scale::Expect::None)
            EXPECT_TRUE(f.name.contains(QLatin1String("empty by design")) && f.counted == 0) << f.name.toStdString();
        // Every figure of a page has its page painted inside its time, and
        // a grid that shows rows some of them.
        if (withoutPage(f)) {
            EXPECT_EQ(f.paints, -1) << f.name.toStdString();
            continue;
        }
        EXPECT_GT(f.paints, 0) << f.name.toStdString() << ": no paint inside its time";
        if (f.painted >= 0 && f.counted > 0)
            EXPECT_GT(f.painted, 0) << f.name.toStdString() << ": none of its " << f.counted << " rows painted";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EnginesAndDays, ScaleCases,
    testing::Combine(zeptest::BothEngines(), testing::Values(StartDay::DataDay, StartDay::NextYear)),
    [](const testing::TestParamInfo<std::tuple<Engine, StartDay>>& i) {
        return std::string(std::get<0>(i.param) == Engine::Sqlite ? "Sqlite" : "Postgres")
               + (std::get<1>(i.param) == StartDay::DataDay ? "_OnTheDataDay" : "_OnTheNextYear");
    });

// The small database built, its contra-recibos (ZEP.CORE1, and with them the
// weeks' sums their triggers keep) deleted.
bool buildWithoutContraRecibos(Engine engine, const Place& place, QString* why)
{
    const scale::BenchOptions options = SmallOptions();
    if (engine == Engine::Sqlite) {
        if (!scale::BuildSqliteScale(place.Where(), options.options, why))
            return false;
        sqlite3* db = nullptr;
        const QByteArray file = (place.Where() + QStringLiteral("/ZEP.db")).toUtf8();
        bool ok = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                  && sqlite3_exec(db, "DELETE FROM CORE1", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok)
            *why = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return ok;
    }
    QString conninfo;
    if (!scale::MakePostgresDatabase(place.Where(), place.Database(), QStringLiteral("bench_scale"), false, &conninfo,
                                     why)
        || !scale::BuildPostgresScale(conninfo, options.options, why))
        return false;
    *why = zeptest::OnServer(conninfo, QStringLiteral("DELETE FROM ZEP.CORE1"));
    return why->isEmpty();
}

class WithoutContraRecibos : public testing::TestWithParam<Engine> {};

TEST_P(WithoutContraRecibos, EverySelectionFigureThatExpectsRowsFailsAndTheProgramEndsWithStatus1)
{
    const Engine engine = GetParam();
    Place place(engine);
    SKIP_WITHOUT_SERVER(place);
    QString why;
    ASSERT_TRUE(buildWithoutContraRecibos(engine, place, &why)) << why.toStdString();

    {
        // The payment selection's cases, on the database as it is.
        scale::BenchOptions options = SmallOptions();
        options.pgDatabase = place.Database();
        options.reuse = true;
        options.only = {QStringLiteral("selection")};
        options.runs = 1;
        options.clerkRuns = 1;
        qv::clock::FixTodayForTests(scale::LastDay());
        scale::BenchSession session;
        std::vector<scale::Figure> figures;
        ASSERT_TRUE(scale::RunEngine(engine, options, place.Where(), &figures, &why)) << why.toStdString();
        int expecting = 0;
        for (const scale::Figure& f : figures) {
            if (f.expect != scale::Expect::Rows)
                continue;
            ++expecting;
            EXPECT_FALSE(f.failure.isEmpty()) << f.name.toStdString() << " passed with " << f.counted << " "
                                              << f.unit.toStdString();
        }
        // The selection's eight cases, its mass marks and the sums' cost.
        EXPECT_GE(expecting, 14);
    }

    // The program itself, as the docs run it on that database.
    QStringList args = {QStringLiteral("--divide"), QStringLiteral("100"), QStringLiteral("--runs"),
                        QStringLiteral("1"),        QStringLiteral("--only"), QStringLiteral("selection"),
                        QStringLiteral("--reuse")};
    if (engine == Engine::Sqlite)
        args << QStringLiteral("--sqlite") << place.Where();
    else
        args << QStringLiteral("--pg") << place.Where() << QStringLiteral("--pg-database") << place.Database();
    QProcess bench;
    bench.setProcessChannelMode(QProcess::SeparateChannels);
    bench.start(BenchProgram(), args);
    ASSERT_TRUE(bench.waitForStarted(10000)) << bench.errorString().toStdString();
    ASSERT_TRUE(bench.waitForFinished(100000)) << "bench_scale did not end within 100 s";
    const QString out = QString::fromUtf8(bench.readAllStandardOutput());
    const QString err = QString::fromUtf8(bench.readAllStandardError());
    const QString firstLine = out.section(u'\n', 0, 0);
    EXPECT_TRUE(firstLine.contains(QLatin1String("10000 documents"))
                && firstLine.contains(QLatin1String("the rest divided by 100")))
        << firstLine.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("FAILURE"))) << out.toStdString();
    EXPECT_EQ(bench.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(bench.exitCode(), 1) << out.toStdString() << err.toStdString();

    // The same database marked as made by other definitions: kept, it is
    // measured by none and the run says how to build it again.
    if (engine == Engine::Sqlite) {
        sqlite3* db = nullptr;
        const QByteArray file = (place.Where() + QStringLiteral("/ZEP.db")).toUtf8();
        ASSERT_EQ(sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const int rc = sqlite3_exec(db, "UPDATE ZEPDEFINICION SET huella = 'otra'", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK);
    } else {
        const QString marked = zeptest::OnServer(place.Where() + QStringLiteral(" dbname=") + place.Database(),
                                                 QStringLiteral("UPDATE ZEP.ZEPDEFINICION SET huella = 'otra'"));
        ASSERT_TRUE(marked.isEmpty()) << marked.toStdString();
    }
    scale::BenchOptions options = SmallOptions();
    options.pgDatabase = place.Database();
    options.reuse = true;
    options.only = {QStringLiteral("selection")};
    options.runs = 1;
    scale::BenchSession session;
    std::vector<scale::Figure> figures;
    EXPECT_FALSE(scale::RunEngine(engine, options, place.Where(), &figures, &why));
    EXPECT_TRUE(why.contains(QLatin1String("run without --reuse"))) << why.toStdString();
    EXPECT_TRUE(figures.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, WithoutContraRecibos, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
