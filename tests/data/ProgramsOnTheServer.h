#pragma once
// Programs of clerks on the test's server database (tests/data/clerk_worker,
// started through tests/support/Programs.h), for the tests of their waits:
// the gate through which they tell each other where they are (ZEP.ZZ_GATE),
// and the site's deadlock_timeout for the sessions they open, put back at
// the case's end.

#include "tests/support/CoreApplication.h"
#include "tests/support/TestDb.h"

#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QRegularExpressionMatchIterator>
#include <QString>

namespace zeptest {

class ProgramsOnTheServer : public DbTest {
protected:
    using DbTest::DbTest;
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        EnsureCoreApplication();   // the programs are found beside this one
        Exec({QStringLiteral("DROP TABLE IF EXISTS ZEP.ZZ_GATE"), QStringLiteral("CREATE TABLE ZEP.ZZ_GATE (NAME varchar(20))")});
        static const QRegularExpression dbname(QStringLiteral("\\bdbname=(\\S+)"));
        for (const QRegularExpressionMatch& m : dbname.globalMatch(settings.connInfo))
            database_ = m.captured(1);
    }
    void TearDown() override
    {
        if (!database_.isEmpty())
            OnServer(settings.connInfo, QStringLiteral("ALTER DATABASE %1 RESET deadlock_timeout").arg(database_));
        Exec({QStringLiteral("DROP TABLE IF EXISTS ZEP.ZZ_GATE")});
        DbTest::TearDown();
    }
    // The site's deadlock_timeout, for the sessions opened from now on; the gate emptied.
    void SetDeadlockTimeout(int ms)
    {
        ASSERT_EQ(OnServer(settings.connInfo,
                           QStringLiteral("ALTER DATABASE %1 SET deadlock_timeout = '%2ms'").arg(database_).arg(ms)),
                  QString());
        Exec({QStringLiteral("DELETE FROM ZEP.ZZ_GATE")});
    }
    QString database_;
};

} // namespace zeptest
