// The launcher of the cancellation reasons: the configured program is started
// detached; a program that is not there shows nothing.
#include "revenue/concepts/TMOTCAN.h"

#include "runtime/core/Message.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include "support/BuildPaths.h"

namespace {

// The INI path is a static shared by the whole process, so it is saved, pointed at a file in a
// temporary directory of the test's own, and put back afterwards.
class Launcher : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ini = dir.filePath(QStringLiteral("UTERVAL.INI"));
        previousIni = QV_DISP_MOD::IniFile;
        QV_DISP_MOD::IniFile = ini;
    }
    void TearDown() override
    {
        QV_DISP_MOD::IniFile = previousIni;
        qunsetenv("ZEP_KAZOPT_MARK");
    }
    // Replaces the file, so the last call counts.
    void Configure(const QString& program)
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[UTERVAL]\nCancelReasonsProgram=" + program.toUtf8() + "\n");
    }
    QTemporaryDir dir;
    QString ini, previousIni;
};

TEST(LauncherDefault, TheProgramIsKazoptUnlessConfigured)
{
    const QString previous = QV_DISP_MOD::IniFile;
    // With no INI file named, nothing can configure a program and the built-in name is used.
    QV_DISP_MOD::IniFile.clear();
    EXPECT_EQ(revenue::TMOTCAN::Program(), "KAZOPT");
    QV_DISP_MOD::IniFile = previous;
}

TEST_F(Launcher, MissingProgramShowsNothing)
{
    QStringList shown;
    qv::ScopedMessageHandler h([&](const qv::MessageRequest& r) {
        shown << r.text;
        return qv::MsgAnswer::Ok;
    });
    Configure(dir.filePath(QStringLiteral("no-such-program")));
    // The failed start is told through the return value alone; the handler above would have caught
    // a message.
    EXPECT_FALSE(revenue::TMOTCAN::Execute());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(Launcher, TheStandInIsStartedEachTimeWithoutWaiting)
{
    const QString mark = dir.filePath(QStringLiteral("started.txt"));
    // Set before the launches, since a started program inherits the environment as it is at that
    // moment.
    qputenv("ZEP_KAZOPT_MARK", mark.toLocal8Bit());
    Configure(zeptest::BuildFile(QStringLiteral("apps/KAZOPT")));
    ASSERT_TRUE(revenue::TMOTCAN::Execute());
    ASSERT_TRUE(revenue::TMOTCAN::Execute());
    // The programs run detached, so there is no end to wait for. The file they write is read again
    // every 20 ms, for at most 10 seconds, until it has two lines. It may not exist at first, so a
    // failed open just means another try.
    QDeadlineTimer deadline(10000);
    QByteArray text;
    while (!deadline.hasExpired()) {
        QFile f(mark);
        if (f.open(QIODevice::ReadOnly))
            text = f.readAll();
        if (text.count('\n') >= 2)
            break;
        QThread::msleep(20);
    }
    EXPECT_EQ(text, "started\nstarted\n");
}

} // namespace
