#include "runtime/data/UpgradeMark.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace qv::data {

namespace {
const char* const kMarkName = "zepdb-upgrade.running";
constexpr qint64 kMarkMaxBytes = 4096;

QString thisMachine() { return QSysInfo::machineHostName(); }

// The account the process runs as (not what its environment says): none
// when the system knows no name for it.
QString account() {
    const passwd* pw = ::getpwuid(::geteuid());
    return pw && pw->pw_name ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

bool writeAll(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}
} // namespace

UpgradeMark::UpgradeMark(const QString& folder) : path_(QDir(folder).filePath(QString::fromLatin1(kMarkName))) {
    // Written beside its name and put there whole, locked from before it is
    // there until the object goes: the lock, not the process number, says
    // the upgrade still runs (the system lets it go when the process ends,
    // however it ends; a number is another process's once it is reused).
    QByteArray temp = QFile::encodeName(path_) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        path_.clear();
        return;
    }
    // one line each: the tool, the machine, the process, the account, since
    const QStringList lines{QStringLiteral("zepdb upgrade"), thisMachine(), QString::number(::getpid()), account(),
                            QDateTime::currentDateTime().toString(QStringLiteral("HH:mm"))};
    // every program's clerk reads it, whatever the account
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fchmod(fd, 0644) != 0 ||
        !writeAll(fd, (lines.join(u'\n') + u'\n').toUtf8()) ||
        ::rename(temp.constData(), QFile::encodeName(path_).constData()) != 0) {
        ::unlink(temp.constData());
        ::close(fd);
        path_.clear();
        return;
    }
    fd_ = fd;
}

UpgradeMark::~UpgradeMark() {
    if (fd_ < 0) return;
    // gone before its lock is: a program that still finds it finds it let go
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
}

UpgradeMarkRead UpgradeMark::Read(const QString& folder) {
    UpgradeMarkRead read;
    QFile f(QDir(folder).filePath(QString::fromLatin1(kMarkName)));
    if (folder.isEmpty() || !f.open(QIODevice::ReadOnly)) return read;
    const QStringList lines = QString::fromUtf8(f.read(kMarkMaxBytes)).split(u'\n');
    if (lines.size() < 5 || lines.value(0) != u"zepdb upgrade") return read;
    // A mark no upgrade holds locked was left by one that ended without its
    // clean-up (killed): no upgrade holds the database. Where the files'
    // system keeps no such locks, the process it names says it, on this
    // machine.
    if (::flock(f.handle(), LOCK_SH | LOCK_NB) == 0) {
        ::flock(f.handle(), LOCK_UN);
        return read;
    }
    if (errno != EWOULDBLOCK) {
        bool number = false;
        const long pid = lines.value(2).toLong(&number);
        if (!number || pid <= 0) return read;
        if (lines.value(1) == thisMachine() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return read;
    }
    read.present = true;
    read.account = lines.value(3).trimmed();
    read.since = lines.value(4).trimmed();
    return read;
}

} // namespace qv::data
