// Cases for the tests of a group's run (TestRunTest.cpp), which run them
// through the group's runner: cases that pass, fail, skip, stop their
// process or overrun their time limit, and cases that leave marks in what
// every case of a process shares, each followed by one that looks for them.
// Not a test program of the suite: CTest does not list it.
#include "tests/support/RunDay.h"
#include "tests/support/SettingsIsolation.h"
#include "tests/support/TestDb.h"

#include "runtime/core/Clock.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

TEST(Trial, Passes) {}
TEST(Trial, Fails) { ADD_FAILURE() << "the failure of Trial.Fails"; }
TEST(Trial, Skips) { GTEST_SKIP() << "skipped on purpose"; }
// as a sanitizer's report ends its process
TEST(Trial, ExitsMidway) { std::_Exit(1); }
TEST(Trial, Aborts) { std::abort(); }
TEST(Trial, Hangs) { std::this_thread::sleep_for(std::chrono::seconds(60)); }
TEST(Trial, PassesAfterTheOthers) {}
// A process that stops after its last case passed.
TEST(Trial, EndsItsProcessBadlyAfterPassing) {
    std::atexit([] { std::_Exit(3); });
}

// The far day a case fixes the run's clock to.
const QDate kFarDay(2099, 1, 15);
QString g_postedDuring;   // the case during which the posted call ran

QStringList Places() {
    const QString root = zeptest::OwnSettingsRoot();
    return {root + QStringLiteral("/program"), root + QStringLiteral("/system"), root + QStringLiteral("/config")};
}

TEST(Marks, AreLeftInWhatEveryCaseShares) {
    for (const QString& place : Places()) {
        QFile f(QDir(place).filePath(QStringLiteral("UTERVAL.INI")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << place.toStdString();
        f.write("[QVFiles]\nDataPath=/left\n");
    }
    QSettings(QStringLiteral("ZEP"), QStringLiteral("Trial")).setValue(QStringLiteral("left"), true);
    qputenv("ZEP_TRIAL_MARK", "left");
    qv::clock::FixTodayForTests(kFarDay);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] { g_postedDuring = QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name()); },
        Qt::QueuedConnection);
    // the case reached what it claims
    EXPECT_EQ(qv::clock::Today(), kFarDay);
    EXPECT_TRUE(QSettings(QStringLiteral("ZEP"), QStringLiteral("Trial")).value(QStringLiteral("left")).toBool());
}

TEST(Marks, AreNotFoundByTheNextCase) {
    for (const QString& place : Places())
        EXPECT_TRUE(QDir(place).isEmpty()) << place.toStdString() << " holds what the case before left";
    EXPECT_FALSE(QSettings(QStringLiteral("ZEP"), QStringLiteral("Trial")).contains(QStringLiteral("left")));
    EXPECT_FALSE(qEnvironmentVariableIsSet("ZEP_TRIAL_MARK"));
    EXPECT_NE(qv::clock::Today(), kFarDay);
    EXPECT_EQ(qv::clock::Today(), zeptest::RunDay().isValid() ? zeptest::RunDay() : QDate::currentDate());
    // delivered as the case that posted it ended, not in this one
    EXPECT_EQ(g_postedDuring, QStringLiteral("AreLeftInWhatEveryCaseShares"));
}

// A row written and committed by one case on each engine, looked for by the
// case after it.
class Rows : public zeptest::DbTest {};

TEST_P(Rows, AreLeftByACase) {
    Exec({QStringLiteral("INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (4321, 'left')")});
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.QVTPADRE WHERE CVE = 4321")), QStringLiteral("1"));
}

TEST_P(Rows, AreNotFoundByTheNextCase) {
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.QVTPADRE WHERE CVE = 4321")), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Rows, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
