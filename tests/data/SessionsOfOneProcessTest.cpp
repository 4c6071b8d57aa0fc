// Two sessions of one program on the embedded database, among other
// programs (processes of their own): what the program commits reaches the
// files every other program reads, however many sessions it has opened.
#include "DbFixture.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <sys/stat.h>
#include <unistd.h>

using namespace zeptest;
using qv::data::Cursor;

namespace {

const QString kInsert = QStringLiteral("INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (1, 'ANTES')");
const QString kUpdate = QStringLiteral("UPDATE ZEP.QVTPADRE SET NOMBRE = 'DESPUES' WHERE CVE = 1");

class SessionsOfOneProcess : public DataTest {
protected:
    // The name another program reads now, in a process of its own that
    // opens the database, reads and closes it.
    QString NameAnotherProgramReads() {
        auto other = OtherProgram();
        if (!other) return QStringLiteral("<no other program>");
        auto st = other->prepare(QStringLiteral("SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 1"));
        if (!st) return QStringLiteral("<error: ") + other->error().message + u'>';
        if (st->execute({}) != 0) return QStringLiteral("<no row>");
        int len = 0;
        const char* p = st->text(0, &len);
        return QString::fromUtf8(p, len).trimmed();
    }
};

// The program writes, opens a second session (the way every session opens:
// the driver's, or the data layer's, both checking the files first), another
// program opens the database, reads and closes it, and then the program
// commits a change: a third program reads the change. Were the program's
// locks of the files lost by the second opening, the other program would
// take itself for the files' last user, fold the write-ahead log into them
// and remove it: the change, told committed, would go into a log nobody
// reads.
TEST_P(SessionsOfOneProcess, WhatADriverSessionCommitsAfterASecondOpensReachesTheOtherPrograms) {
    qv::data::DbError e;
    auto first = qv::data::OpenSqlite(settings.sqlitePath, e);
    ASSERT_TRUE(first) << e.message.toStdString();
    ASSERT_EQ(first->exec(kInsert), 0);
    ASSERT_EQ(first->commit(), 0);
    auto second = qv::data::OpenSqlite(settings.sqlitePath, e);
    ASSERT_TRUE(second) << e.message.toStdString();
    EXPECT_EQ(NameAnotherProgramReads(), QStringLiteral("ANTES"));
    ASSERT_EQ(first->exec(kUpdate), 0) << first->error().message.toStdString();
    ASSERT_EQ(first->commit(), 0);
    EXPECT_EQ(NameAnotherProgramReads(), QStringLiteral("DESPUES"));
}

TEST_P(SessionsOfOneProcess, WhatTheDataLayerCommitsAfterASecondSessionOpensReachesTheOtherPrograms) {
    Use({QStringLiteral("Default")});
    ASSERT_EQ(Cursor::Declare(qvmdlcon_MOD::ConnDefault, "QS0001", "QVTEST", kInsert).Execute(), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    qv::data::DbError e;
    auto second = qv::data::OpenSqlite(settings.sqlitePath, e);
    ASSERT_TRUE(second) << e.message.toStdString();
    EXPECT_EQ(NameAnotherProgramReads(), QStringLiteral("ANTES"));
    ASSERT_EQ(Cursor::Declare(qvmdlcon_MOD::ConnDefault, "QS0002", "QVTEST", kUpdate).Execute(), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(NameAnotherProgramReads(), QStringLiteral("DESPUES"));
}

// The other program of a test is a process of its own: the locks of the
// files its write holds are another process's, as the system lists them.
TEST_P(SessionsOfOneProcess, TheOtherProgramsWriteIsHeldByAnotherProcess) {
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(kInsert), 0);
    QStringList inodes;
    for (const char* f : {"ZEP.db", "ZEP.db-wal", "ZEP.db-shm"}) {
        struct stat st {};
        if (::stat(QFile::encodeName(QDir(settings.sqlitePath).filePath(QString::fromLatin1(f))).constData(), &st) == 0)
            inodes << QStringLiteral(":%1").arg(st.st_ino);
    }
    // "1: POSIX  ADVISORY  WRITE 1234 08:01:5678 0 EOF": its holder and its file
    QFile locks(QStringLiteral("/proc/locks"));
    ASSERT_TRUE(locks.open(QIODevice::ReadOnly));
    QStringList holders;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QStringList f = QString::fromLatin1(line).simplified().split(u' ');
        if (f.size() < 6 || f[1] != u"POSIX") continue;
        for (const QString& inode : inodes)
            if (f[5].endsWith(inode)) holders << f[4];
    }
    holders.removeDuplicates();
    EXPECT_FALSE(holders.isEmpty());
    EXPECT_FALSE(holders.contains(QString::number(::getpid()))) << holders.join(u' ').toStdString();
    EXPECT_EQ(other->rollback(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, SessionsOfOneProcess, EmbeddedOnly(), EngineName);

} // namespace
