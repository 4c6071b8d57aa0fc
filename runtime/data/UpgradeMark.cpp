#include "runtime/data/UpgradeMark.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/types.h>
#include <unistd.h>

namespace qv::data {

namespace {
const char* const kMarkName = "zepdb-upgrade.running";
constexpr qint64 kMarkMaxBytes = 4096;

QString thisMachine() { return QSysInfo::machineHostName(); }

QString account() {
    const char* user = std::getenv("USER");
    return QString::fromLocal8Bit(user ? user : "");
}
} // namespace

UpgradeMark::UpgradeMark(const QString& folder) : path_(QDir(folder).filePath(QString::fromLatin1(kMarkName))) {
    // one line each: the tool, the machine, the process, the account, since
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly)) {
        path_.clear();
        return;
    }
    const QStringList lines{QStringLiteral("zepdb upgrade"), thisMachine(), QString::number(::getpid()), account(),
                            QDateTime::currentDateTime().toString(QStringLiteral("HH:mm"))};
    f.write((lines.join(u'\n') + u'\n').toUtf8());
    if (!f.commit()) path_.clear();
}

UpgradeMark::~UpgradeMark() {
    if (!path_.isEmpty()) QFile::remove(path_);
}

UpgradeMarkRead UpgradeMark::Read(const QString& folder) {
    UpgradeMarkRead read;
    QFile f(QDir(folder).filePath(QString::fromLatin1(kMarkName)));
    if (folder.isEmpty() || !f.open(QIODevice::ReadOnly)) return read;
    const QStringList lines = QString::fromUtf8(f.read(kMarkMaxBytes)).split(u'\n');
    if (lines.size() < 5 || lines.value(0) != u"zepdb upgrade") return read;
    // a process of this machine that is gone left it behind (ended without
    // its clean-up): no upgrade holds the database
    bool number = false;
    const long pid = lines.value(2).toLong(&number);
    if (!number || pid <= 0) return read;
    if (lines.value(1) == thisMachine() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return read;
    read.present = true;
    read.account = lines.value(3).trimmed();
    read.since = lines.value(4).trimmed();
    return read;
}

} // namespace qv::data
