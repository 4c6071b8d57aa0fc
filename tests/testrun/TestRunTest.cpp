// Every case CTest runs has a time limit, and the platform it is meant for:
// the offscreen one, or the X server (with a display to run on) for the
// user paths, whether each case is a test of its own or the cases run in
// groups (as scripts/test runs them). Read from what CTest itself would run,
// so a helper that loses a property on the way (a list of labels that shifts
// the pairs after it) shows here. And a group's run: a case that stops its
// process or overruns its time limit is named and the rest run on; every case
// of a group starts as in a fresh process.
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>

namespace {

QJsonValue Property(const QJsonObject& test, const QString& name)
{
    for (const QJsonValue& p : test.value(QStringLiteral("properties")).toArray())
        if (p.toObject().value(QStringLiteral("name")).toString() == name)
            return p.toObject().value(QStringLiteral("value"));
    return QJsonValue(QJsonValue::Undefined);
}

QStringList Strings(const QJsonValue& v)
{
    QStringList out;
    if (v.isString())
        out << v.toString();
    for (const QJsonValue& e : v.toArray())
        out << e.toString();
    return out;
}

// What CTest would run, its tests as it lists them (--show-only=json-v1),
// with the cases each a test of their own or in groups. CTest writes its
// record of a run (Testing/Temporary/LastTest.log, which the run's report of
// its failures is read from) into the folder it runs in, a listing too: the
// listing runs in a folder of its own that names the build's tests, so that
// the run this case is part of keeps its record.
QJsonArray Listing(bool grouped)
{
    QTemporaryDir own;
    EXPECT_TRUE(own.isValid());
    QFile listing(own.filePath(QStringLiteral("CTestTestfile.cmake")));
    EXPECT_TRUE(listing.open(QIODevice::WriteOnly));
    listing.write("subdirs([==[" + QFile::encodeName(zeptest::BuildFile(QString())) + "]==])\n");
    listing.close();
    QProcess ctest;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ZEP_TEST_CASES"));
    if (grouped)
        env.insert(QStringLiteral("ZEP_TEST_GROUPS"), QStringLiteral("1"));
    else
        env.remove(QStringLiteral("ZEP_TEST_GROUPS"));
    ctest.setProcessEnvironment(env);
    ctest.setWorkingDirectory(own.path());
    ctest.start(QStringLiteral(ZEP_CTEST_COMMAND), {QStringLiteral("--show-only=json-v1")});
    if (!ctest.waitForFinished(100000)) {
        ADD_FAILURE() << "ctest did not list the cases";
        return {};
    }
    EXPECT_EQ(ctest.exitCode(), 0) << ctest.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(own.filePath(QStringLiteral("Testing/Temporary/LastTest.log"))))
        << "the listing kept its record in its own folder, not in the run's";
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(ctest.readAllStandardOutput(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object().value(QStringLiteral("tests")).toArray();
}

QStringList Command(const QJsonObject& test)
{
    return Strings(test.value(QStringLiteral("command")));
}

bool IsGroup(const QStringList& command)
{
    return !command.isEmpty() && command.first().endsWith(QStringLiteral("/zep_case_group"));
}

TEST(TestRun, EveryCaseHasATimeLimitAndItsPlatform)
{
    for (const bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "in groups" : "each case a test of its own");
        const QJsonArray tests = Listing(grouped);
        int userPaths = 0, labelled = 0;
        for (const QJsonValue& t : tests) {
            const QJsonObject test = t.toObject();
            const QString name = test.value(QStringLiteral("name")).toString();
            SCOPED_TRACE(name.toStdString());
            EXPECT_GT(Property(test, QStringLiteral("TIMEOUT")).toDouble(), 0.0) << "no time limit";
            const QStringList env = Strings(Property(test, QStringLiteral("ENVIRONMENT")));
            const bool onDisplay = !Property(test, QStringLiteral("RESOURCE_GROUPS")).isUndefined();
            if (onDisplay) {
                ++userPaths;
                EXPECT_TRUE(env.contains(QStringLiteral("QT_QPA_PLATFORM=xcb"))) << env.join(u' ').toStdString();
                EXPECT_FALSE(IsGroup(Command(test))) << "a user path is a process of its own";
            } else {
                EXPECT_TRUE(env.contains(QStringLiteral("QT_QPA_PLATFORM=offscreen"))) << env.join(u' ').toStdString();
            }
            const QStringList labels = Strings(Property(test, QStringLiteral("LABELS")));
            EXPECT_FALSE(labels.isEmpty()) << "no label";
            // A program with two labels keeps both.
            if (Command(test).join(u' ').contains(QStringLiteral("/test_testrun "))) {
                ++labelled;
                EXPECT_EQ(labels, (QStringList{QStringLiteral("build"), QStringLiteral("testrun")}));
            }
        }
        EXPECT_GT(tests.size(), 100) << "CTest lists the whole run";
        EXPECT_GT(userPaths, 0) << "the user paths run on a display";
        EXPECT_GE(labelled, 1) << "this case is in the list";
    }
}

// In groups, CTest runs every case it lists case by case, once: each group
// names its program and cases and gives each case the time limit it has as a
// test of its own, and the group as a whole as long as all its cases; a case
// of its own in a group's run keeps its name.
TEST(TestRun, InGroupsEveryCaseRunsOnceWithItsOwnTimeLimit)
{
    struct Case {
        QString name;
        double timeout = 0;
    };
    // a case by its program, its name and its environment (the user paths'
    // walks run again on other days)
    const auto keyOf = [](const QString& program, const QString& c, const QJsonObject& test) {
        return program + u' ' + c + u' ' + Strings(Property(test, QStringLiteral("ENVIRONMENT"))).join(u' ');
    };
    QMap<QString, Case> alone;   // the case as a test of its own
    for (const QJsonValue& t : Listing(false)) {
        const QJsonObject test = t.toObject();
        const QStringList command = Command(test);
        ASSERT_EQ(command.size(), 3) << command.join(u' ').toStdString();
        ASSERT_TRUE(command.at(1).startsWith(QStringLiteral("--gtest_filter="))) << command.join(u' ').toStdString();
        alone.insert(keyOf(command.at(0), command.at(1).mid(15), test),
                     {test.value(QStringLiteral("name")).toString(), Property(test, QStringLiteral("TIMEOUT")).toDouble()});
    }
    QSet<QString> seen;
    int groups = 0;
    for (const QJsonValue& t : Listing(true)) {
        const QJsonObject test = t.toObject();
        const QString name = test.value(QStringLiteral("name")).toString();
        SCOPED_TRACE(name.toStdString());
        const QStringList command = Command(test);
        QStringList cases;
        QString program;
        double limit = 0;
        if (IsGroup(command)) {
            ++groups;
            ASSERT_GE(command.size(), 5) << command.join(u' ').toStdString();
            ASSERT_EQ(command.at(1), QStringLiteral("--limit"));
            limit = command.at(2).toDouble();
            program = command.at(3);
            cases = command.mid(4);
            EXPECT_GE(Property(test, QStringLiteral("TIMEOUT")).toDouble(), limit * cases.size())
                << "the group has the time of all its cases";
            if (cases.size() == 1) EXPECT_EQ(name, alone.value(keyOf(program, cases.first(), test)).name);
        } else {
            ASSERT_EQ(command.size(), 3) << command.join(u' ').toStdString();
            program = command.at(0);
            cases = {command.at(1).mid(15)};
            limit = Property(test, QStringLiteral("TIMEOUT")).toDouble();
        }
        for (const QString& c : cases) {
            const QString key = keyOf(program, c, test);
            SCOPED_TRACE(key.toStdString());
            ASSERT_TRUE(alone.contains(key)) << "a case CTest does not list on its own, or not so";
            EXPECT_FALSE(seen.contains(key)) << "run twice";
            seen.insert(key);
            EXPECT_EQ(limit, alone.value(key).timeout);
        }
    }
    EXPECT_EQ(seen.size(), alone.size()) << "cases a group's run leaves out";
    EXPECT_GT(groups, 10);
}

// A group's run of the trial cases (GroupedCases.cpp), its output and status.
struct GroupRun {
    QString out;
    int status = -1;
    double seconds = 0;
};

GroupRun RunGroup(const QStringList& cases, int limit = 120)
{
    QProcess runner;
    runner.setProcessChannelMode(QProcess::MergedChannels);
    // as CTest starts a test program: with settings places of its own
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ZEP_TEST_SETTINGS_ROOT"));
    runner.setProcessEnvironment(env);
    const auto started = std::chrono::steady_clock::now();
    runner.start(zeptest::BuildFile(QStringLiteral("tests/support/zep_case_group")),
                 QStringList{QStringLiteral("--limit"), QString::number(limit),
                             zeptest::BuildFile(QStringLiteral("tests/testrun/test_testrun_cases"))} +
                     cases);
    GroupRun run;
    if (!runner.waitForFinished(90000)) {
        runner.kill();
        runner.waitForFinished(5000);
        ADD_FAILURE() << "the group's run did not end";
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    run.out = QString::fromUtf8(runner.readAll());
    run.status = runner.exitStatus() == QProcess::NormalExit ? runner.exitCode() : -1;
    return run;
}

TEST(CaseGroup, ACaseThatStopsItsProcessOrOverrunsItsTimeIsNamedAndTheRestRunOn)
{
    const GroupRun run = RunGroup({QStringLiteral("Trial.Passes"), QStringLiteral("Trial.Fails"),
                                   QStringLiteral("Trial.Skips"), QStringLiteral("Trial.ExitsMidway"),
                                   QStringLiteral("Trial.Aborts"), QStringLiteral("Trial.Hangs"),
                                   QStringLiteral("Trial.PassesAfterTheOthers")},
                                  3);
    const std::string out = run.out.toStdString();
    EXPECT_EQ(run.status, 1) << out;
    // each reached, each told by its own name
    for (const char* c : {"[       OK ] Trial.Passes ", "the failure of Trial.Fails", "[  SKIPPED ] Trial.Skips",
                          "[ RUN      ] Trial.ExitsMidway", "[ RUN      ] Trial.Aborts", "[ RUN      ] Trial.Hangs",
                          "[       OK ] Trial.PassesAfterTheOthers"})
        EXPECT_TRUE(run.out.contains(QString::fromLatin1(c))) << c << "\n" << out;
    EXPECT_TRUE(run.out.contains(QStringLiteral(
        "zep_case_group: Trial.ExitsMidway: the process was stopped during the test (status 1); the tests after it "
        "run in a new process")))
        << out;
    EXPECT_TRUE(run.out.contains(QStringLiteral("zep_case_group: Trial.Aborts: the process was stopped during the test "
                                                "(signal 6")))
        << out;
    EXPECT_TRUE(run.out.contains(QStringLiteral("zep_case_group: Trial.Hangs: the process was stopped during the test "
                                                "(over its time limit of 3 s)")))
        << out;
    EXPECT_TRUE(run.out.contains(QStringLiteral("7 tests of test_testrun_cases: 2 passed, 4 failed, 1 skipped"))) << out;
    for (const char* failed : {"Trial.Fails", "Trial.ExitsMidway", "Trial.Aborts", "Trial.Hangs"})
        EXPECT_TRUE(run.out.contains(QStringLiteral("zep_case_group: FAILED ") + QString::fromLatin1(failed) + u'\n'))
            << failed << "\n" << out;
    EXPECT_FALSE(run.out.contains(QStringLiteral("FAILED Trial.Passes"))) << out;
    EXPECT_LT(run.seconds, 30) << "the case past its limit was stopped at it";
}

TEST(CaseGroup, AGroupEndsWellOnlyWhenItsProcessDoes)
{
    {
        const GroupRun run = RunGroup({QStringLiteral("Trial.Skips")});
        EXPECT_EQ(run.status, 0) << run.out.toStdString();
        EXPECT_TRUE(run.out.endsWith(QStringLiteral("zep_case_group: every test was skipped\n"))) << run.out.toStdString();
    }
    {
        const GroupRun run = RunGroup({QStringLiteral("Trial.Passes"), QStringLiteral("Trial.EndsItsProcessBadlyAfterPassing")});
        EXPECT_EQ(run.status, 1) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("zep_case_group: the program ended with status 3 after its last test")))
            << run.out.toStdString();
    }
    {
        // a case the program does not have is not run: the group fails
        const GroupRun run = RunGroup({QStringLiteral("Trial.Passes"), QStringLiteral("Trial.NoSuchCase")});
        EXPECT_EQ(run.status, 1) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("zep_case_group: FAILED Trial.NoSuchCase"))) << run.out.toStdString();
    }
}

// What a case leaves in what the cases of a process share (the settings
// places, the per-user settings, the environment, the run's clock, a call
// posted to the event loop, a row of its database on either engine) is not
// found by the case after it in the same process.
TEST(CaseGroup, EveryCaseOfAGroupStartsAsInAFreshProcess)
{
    const GroupRun run = RunGroup({QStringLiteral("Marks.AreLeftInWhatEveryCaseShares"),
                                   QStringLiteral("Marks.AreNotFoundByTheNextCase"),
                                   QStringLiteral("Engines/Rows.AreLeftByACase/Sqlite"),
                                   QStringLiteral("Engines/Rows.AreLeftByACase/Postgres"),
                                   QStringLiteral("Engines/Rows.AreNotFoundByTheNextCase/Sqlite"),
                                   QStringLiteral("Engines/Rows.AreNotFoundByTheNextCase/Postgres")});
    EXPECT_EQ(run.status, 0) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("zep_case_group: 6 tests of test_testrun_cases: ")))
        << run.out.toStdString();
    // the server's cases ran where the run has a server
    if (qEnvironmentVariableIsSet("ZEP_PG_CONNINFO"))
        EXPECT_TRUE(run.out.contains(QStringLiteral("[       OK ] Engines/Rows.AreNotFoundByTheNextCase/Postgres")))
            << run.out.toStdString();
}

} // namespace
