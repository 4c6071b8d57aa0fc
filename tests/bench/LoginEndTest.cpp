// What a program's login end plans ahead never makes the clerk wait: a clerk
// who presses "Seleccionar" at once on the work area's screen (the program's
// first readings asked ahead as the screen closes) has the program's next
// reading, the main window's names of the work area, as soon as in a session
// where nothing was planned; the plans are made afterwards, once the program
// is idle. Over the small scale database, each session a new one of the
// server's (its catalogs not loaded yet), on both engines.
#include "tests/bench/ScalePlace.h"

#include "bench/scale/BenchScale.h"
#include "bench/scale/FreshProcess.h"
#include "bench/scale/ScaleData.h"

#include "common/lookups/BranchUnitNames.h"
#include "revenue/shell/UTERVALFirstReadings.h"
#include "runtime/core/Clock.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "security/SecurityProgram.h"
#include "security/Usuario.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLatin1String>
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using qv::data::Engine;

// A reading right after the login waits at most for the one plan then in
// flight: it is done before a second of the plans asked ahead is. (On a
// quick machine that is within 5 ms of a session with nothing planned
// ahead; the benchmark's login figures hold that goal. Here it is the order
// that is held, and the time only against a gross wait: the server's plans
// of the collections' pages and the ageing panel at a fresh session's start
// take three to four times the goal, and a sanitizer build on two busy cores
// takes several times that for one plan.)
constexpr int kPlansBeforeIt = 1;
constexpr double kGrossMs = 100;

// The small scale database on the engine, in the test's place; *where its
// place to connect to.
bool buildSmall(Engine engine, const scaletest::Place& place, QString* where, QString* why)
{
    *where = place.Where();
    if (engine == Engine::Sqlite)
        return scale::BuildSqliteScale(*where, scaletest::SmallOptions().options, why);
    return scale::MakePostgresDatabase(place.Where(), place.Database(), QStringLiteral("bench_scale"), false, where,
                                       why)
           && scale::BuildPostgresScale(*where, scaletest::SmallOptions().options, why);
}

// The login's end of UTERVAL for the head office's clerk, "Seleccionar"
// pressed in the first turn the work area's screen is up; then, at once,
// UTERVAL's main window's two names of the clerk's work area, timed. False
// when the screen was not there to press.
bool endLoginAndReadNames(qv::security::ProgramParams params, double* ms, int* plannedBy = nullptr)
{
    qv::security::SetProgram(params);
    Usuario clerk = scale::CasesClerk();
    const short branchOf = clerk.UsuSuc, unitOf = clerk.UsuUni;
    const bool pressed = scale::ConfirmWorkAreaPressing(clerk, {.ms = 0});
    using namespace qv::lookups;
    QElapsedTimer t;
    t.start();
    const std::optional<QString> branch =
        ReadBranchName(branchOf, NameSource::View, {QStringLiteral("U00101"), QStringLiteral("UTERVAL")});
    const std::optional<QString> unit = ReadUnitName(branchOf, unitOf, NameSource::Catalog,
                                                     {QStringLiteral("U00102"), QStringLiteral("UTERVAL")});
    *ms = t.nsecsElapsed() / 1e6;
    if (plannedBy) *plannedBy = qv::data::Cursor::PlannedAhead();
    EXPECT_TRUE(branch && unit);
    return pressed;
}

// The small scale database built on the engine, the run's clock on the
// data's day, the benchmark's session (the main frame the screens open
// over).
class LoginEnd : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        if (place_.Where().isEmpty()) {
            if (qgetenv("ZEP_REQUIRE_PG") == "1")
                FAIL() << "ZEP_PG_CONNINFO is not set";
            GTEST_SKIP() << "ZEP_PG_CONNINFO is not set";
        }
        ASSERT_TRUE(buildSmall(GetParam(), place_, &where_, &why_)) << why_.toStdString();
        qv::clock::FixTodayForTests(scale::LastDay());
        session_ = std::make_unique<scale::BenchSession>();
    }
    void TearDown() override
    {
        qvdatadc_mod::EndDataLayer();
        session_.reset();
    }
    // A new session of the database, as a program's is.
    void Connect() { ASSERT_TRUE(scale::ConnectScale(GetParam(), options_, where_, &why_)) << why_.toStdString(); }

    scaletest::Place place_{GetParam()};
    const scale::BenchOptions options_ = scaletest::SmallOptions();
    QString where_, why_;
    std::unique_ptr<scale::BenchSession> session_;
};

TEST_P(LoginEnd, AReadingAtOnceAfterItDoesNotWaitForWhatItPlansAhead)
{
    // A session whose login end plans nothing, and one whose login end is
    // UTERVAL's: each a new session of the database.
    double alone = 0, atOnce = 0;
    Connect();
    ASSERT_TRUE(endLoginAndReadNames(qv::security::ParamsFor(QStringLiteral("UTERVAL"), nullptr), &alone));
    qvdatadc_mod::EndDataLayer();
    Connect();
    const int asked = qv::data::Cursor::AskedAhead(), planned = qv::data::Cursor::PlannedAhead();
    int plannedBy = 0;
    ASSERT_TRUE(endLoginAndReadNames(UTERVALParams(), &atOnce, &plannedBy));
    EXPECT_EQ(qv::data::Cursor::AskedAhead() - asked, 4);
    EXPECT_LE(plannedBy - planned, kPlansBeforeIt)
        << "plans made before the names read at once after the login end (" << atOnce << " ms, with nothing planned "
        << alone << " ms)";
    EXPECT_LE(atOnce, alone + kGrossMs) << "the names at once after the login end took " << atOnce
                                        << " ms, with nothing planned ahead " << alone << " ms";

    // The plans are made once the program is idle.
    QElapsedTimer idle;
    idle.start();
    QCoreApplication::sendPostedEvents();
    while (qv::data::Cursor::PlansAhead() > 0 && idle.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(qv::data::Cursor::PlansAhead(), 0);
    EXPECT_EQ(qv::data::Cursor::PlannedAhead() - planned, 4);
}

// A fresh process of the benchmark starts where its program's login ends:
// one whose login end planned none of its first readings is not the
// program's and fails, whenever "Seleccionar" is pressed; the program's own
// passes.
TEST_P(LoginEnd, AFreshProcessWhoseLoginEndPlansNothingFails)
{
    const Engine engine = GetParam();
    Connect();
    QString why;
    const scale::Program planless{
        "UTERVAL", +[] { return qv::security::ParamsFor(QStringLiteral("UTERVAL"), nullptr); }, {}, {}};
    const scale::Program uterval{"UTERVAL", UTERVALParams, {}, {}};
    for (const scale::AtWorkArea press : {scale::AtWorkArea{}, scale::AtWorkArea{.ms = 0}}) {
        SCOPED_TRACE(press.atOnce() ? "pressed at once" : "pressed 300 ms after the screen");
        why.clear();
        EXPECT_FALSE(scale::EndLogin(engine, planless, &why, press));
        EXPECT_TRUE(why.contains(QLatin1String("planned none of its first readings"))) << why.toStdString();
        why.clear();
        EXPECT_TRUE(scale::EndLogin(engine, uterval, &why, press)) << why.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, LoginEnd, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
