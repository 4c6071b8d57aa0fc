// The database tool's usage: asked for (--help, -h), alone or after a
// command's name, it is the answer, on the standard output with status 0
// (after a command, that command's); given with a command the tool does not
// know (or none), it is an error, on the error stream with status 2.
#include "tests/support/BuildPaths.h"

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
                                         UsageCase{"UnknownCommand", {"drop"}, 2, false},
                                         UsageCase{"NoCommand", {}, 2, false}),
                         [](const testing::TestParamInfo<UsageCase>& i) { return i.param.name; });

} // namespace
