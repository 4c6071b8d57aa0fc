// Every case CTest runs has a time limit, and the platform it is meant for:
// the offscreen one, or the X server (with a display to run on) for the
// user paths. Read from what CTest itself would run, so a helper that loses
// a property on the way (a list of labels that shifts the pairs after it)
// shows here.
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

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

TEST(TestRun, EveryCaseHasATimeLimitAndItsPlatform)
{
    // CTest writes its record of a run (Testing/Temporary/LastTest.log, which
    // the run's report of its failures is read from) into the folder it runs
    // in, a listing too: the listing runs in a folder of its own that names
    // the build's tests, so that the run this case is part of keeps its record.
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    QFile listing(own.filePath(QStringLiteral("CTestTestfile.cmake")));
    ASSERT_TRUE(listing.open(QIODevice::WriteOnly));
    listing.write("subdirs([==[" + QFile::encodeName(zeptest::BuildFile(QString())) + "]==])\n");
    listing.close();
    QProcess ctest;
    ctest.setWorkingDirectory(own.path());
    ctest.start(QStringLiteral(ZEP_CTEST_COMMAND), {QStringLiteral("--show-only=json-v1")});
    ASSERT_TRUE(ctest.waitForFinished(100000)) << "ctest did not list the cases";
    ASSERT_EQ(ctest.exitCode(), 0) << ctest.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(own.filePath(QStringLiteral("Testing/Temporary/LastTest.log"))))
        << "the listing kept its record in its own folder, not in the run's";
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(ctest.readAllStandardOutput(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonArray tests = doc.object().value(QStringLiteral("tests")).toArray();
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
        } else {
            EXPECT_TRUE(env.contains(QStringLiteral("QT_QPA_PLATFORM=offscreen"))) << env.join(u' ').toStdString();
        }
        const QStringList labels = Strings(Property(test, QStringLiteral("LABELS")));
        EXPECT_FALSE(labels.isEmpty()) << "no label";
        // A program with two labels keeps both.
        if (name.startsWith(QStringLiteral("TestRun."))) {
            ++labelled;
            EXPECT_EQ(labels, (QStringList{QStringLiteral("build"), QStringLiteral("testrun")}));
        }
    }
    EXPECT_GT(tests.size(), 100) << "CTest lists the whole run";
    EXPECT_GT(userPaths, 0) << "the user paths run on a display";
    EXPECT_EQ(labelled, 1) << "this case is in the list";
}

} // namespace
