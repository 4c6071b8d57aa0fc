// The database tool's usage: asked for (--help, -h), alone or after a
// command's name, it is the answer, on the standard output with status 0
// (after a command, that command's); given with a command the tool does not
// know (or none), or with arguments it does not take, it is an error, on the
// error stream with status 2. Its version is the package's whole version.
#include "tests/support/BuildPaths.h"

#include "db/DefinitionsStamp.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct UsageCase {
    const char* name;
    QStringList args;
    int exitCode;
    bool asAnswer;   // on the standard output, the error stream empty; else the other way round
    const char* command = nullptr;   // only that command's usage
};

// a case is named by its name in a failure
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class ZepdbUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(ZepdbUsage, IsTheAnswerWhenAskedForAndAnErrorOtherwise) {
    const UsageCase& c = GetParam();
    QProcess p;
    p.start(zeptest::BuildFile("db/zepdb"), c.args);
    ASSERT_TRUE(p.waitForFinished(60000)) << "zepdb did not end within a minute";
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), c.exitCode) << out.toStdString() << err.toStdString();
    const QString& usage = c.asAnswer ? out : err;
    const QString& other = c.asAnswer ? err : out;
    if (c.command) {
        EXPECT_TRUE(usage.contains(QRegularExpression(QStringLiteral("^usage: zepdb %1[ \n]").arg(QLatin1String(c.command)))))
            << usage.toStdString();
        EXPECT_TRUE(usage.contains("(man zepdb)")) << usage.toStdString();
    } else {
        EXPECT_TRUE(usage.startsWith(QStringLiteral("usage: zepdb create --sqlite DIR"))) << usage.toStdString();
        for (const char* named : {"grant --pg CONNINFO ACCOUNT...", "upgrade --sqlite DIR", "roles --pg CONNINFO", "--help"})
            EXPECT_TRUE(usage.contains(QLatin1String(named))) << named << "\n" << usage.toStdString();
    }
    EXPECT_EQ(other, QString());
}

INSTANTIATE_TEST_SUITE_P(Zepdb, ZepdbUsage,
                         testing::Values(UsageCase{"Help", {"--help"}, 0, true},
                                         UsageCase{"ShortHelp", {"-h"}, 0, true},
                                         UsageCase{"CreateHelp", {"create", "--help"}, 0, true, "create"},
                                         UsageCase{"UpgradeHelp", {"upgrade", "-h"}, 0, true, "upgrade"},
                                         UsageCase{"GrantHelpAfterItsArguments", {"grant", "--pg", "dbname=x", "--help"},
                                                   0, true, "grant"},
                                         UsageCase{"TablesHelp", {"tables", "--help"}, 0, true, "tables"},
                                         UsageCase{"UpgradeWaitNoNumber", {"upgrade", "--sqlite", "/nonexistent",
                                                                           "--wait", "soon"}, 2, false},
                                         UsageCase{"UpgradeWaitNone", {"upgrade", "--pg", "dbname=x", "--wait", "0"},
                                                   2, false},
                                         UsageCase{"RolesWaitTooLong", {"roles", "--pg", "dbname=x", "--wait", "3601",
                                                                        "ana"}, 2, false},
                                         UsageCase{"RolesWaitWithoutAccounts", {"roles", "--pg", "dbname=x", "--wait", "9"},
                                                   2, false},
                                         UsageCase{"RolesHelp", {"roles", "--pg", "dbname=x", "--wait", "9", "-h"}, 0,
                                                   true, "roles --pg CONNINFO \\[--wait SECONDS\\]"},
                                         UsageCase{"UnknownCommand", {"drop"}, 2, false},
                                         UsageCase{"NoCommand", {}, 2, false}),
                         [](const testing::TestParamInfo<UsageCase>& i) { return i.param.name; });

// `zepdb --version` tells apart two packages of one version from different
// commits: the version the package is made with (the build's, which cpack
// reads), with the commit the tree is at, and the definitions it carries.
TEST(ZepdbVersion, IsThePackagesWholeVersionWithTheCommit) {
    QProcess p;
    p.start(zeptest::BuildFile("db/zepdb"), {"--version"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    QFile built(zeptest::BuildFile("package-version"));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly)) << "the build writes the package's version";
    const QString version = QString::fromUtf8(built.readAll()).trimmed();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()),
              QStringLiteral("zepdb %1 (definitions %2)\n")
                  .arg(version, QString::fromLatin1(qv::db::DefinitionsFingerprint()).left(12)));
    QProcess git;
    git.start(QStringLiteral("git"), {"-C", zeptest::SourceFile({}), "rev-parse", "--short=8", "HEAD"});
    ASSERT_TRUE(git.waitForFinished(60000));
    const QString commit = QString::fromUtf8(git.readAllStandardOutput()).trimmed();
    ASSERT_FALSE(commit.isEmpty()) << "the tests run in a clone";
    EXPECT_TRUE(version.contains(QRegularExpression(QStringLiteral("^%1\\+git[0-9]{14}\\.%2$")
                                                        .arg(QRegularExpression::escape(QString::fromLatin1(qv::db::PackageVersion())),
                                                             commit))))
        << version.toStdString() << " of commit " << commit.toStdString();
}

} // namespace
