/*
 * Finds, deletes, reads and writes files, draws temporary names, and supplies random numbers and
 * Base64 text. File tests and deletion share one wildcard lookup. WriteTempText relies on
 * TempFileName, which reserves a name built by RandomName, which in turn draws on one process-wide
 * generator. That generator and its seeded flag are plain statics without a lock, so callers on
 * several threads must take turns.
 */
#include "runtime/core/FileFunctions.h"

#include "runtime/core/Ansi.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <random>

namespace qv_stdfu_mod {
namespace {

std::mt19937_64& generator() {
    static std::mt19937_64 g;
    return g;
}
bool& seeded() {
    static bool s = false;
    return s;
}
void seedFromClock() {
    // The process id goes into the upper half, so two processes that seed in the same millisecond
    // still start from different seeds.
    generator().seed(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()) ^
                     (static_cast<std::uint64_t>(::getpid()) << 32));
    seeded() = true;
}

// The files matching a path whose last part may hold wildcards.
QStringList matches(const QString& path) {
    if (path.trimmed().isEmpty()) return {};
    const QFileInfo fi(path);
    const QString name = fi.fileName();
    if (name.isEmpty()) return {};
    if (!name.contains(u'*') && !name.contains(u'?')) {
        // isFile is false for a folder, so only files count here, as with the QDir::Files filter
        // below.
        if (fi.isFile()) return {fi.absoluteFilePath()};
        return {};
    }
    QDir dir = fi.dir();
    QStringList out;
    const QStringList names = dir.entryList({name}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& n : names) out << dir.absoluteFilePath(n);
    return out;
}

QString withSeparator(QString folder) {
    folder = folder.trimmed();
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\')) folder += u'/';
    return folder;
}

// Creates the file only when it does not exist yet, owner-only.
bool reserve(const QString& path) {
    // O_EXCL makes the test and the creation one step: if another process takes the name first,
    // open fails and drawIn draws again.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// Leaves each drawn name in last, so that the caller still has one to return when all ten tries
// fail.
QString drawIn(const QString& folder, QString& last) {
    for (int i = 0; i < 10; ++i) {
        last = folder + RandomName() + QStringLiteral(".TMP");
        if (!QFileInfo::exists(last) && reserve(last)) return last;
    }
    return {};
}

} // namespace

bool FileExists(const QString& path) { return !matches(path).isEmpty(); }
short FileExistsFlag(const QString& path) { return FileExists(path) ? short(-1) : short(0); }

bool DeleteFile(const QString& path) {
    const QStringList files = matches(path);
    if (files.isEmpty()) return false;
    bool ok = true;
    // A failed removal does not stop the loop; the remaining files are still tried.
    for (const QString& f : files)
        if (!QFile::remove(f)) ok = false;
    return ok;
}

QString ReadTextFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return qv::FromAnsi(f.readAll());
}

QString ReadTextFileIfNamed(const QString& path) {
    if (path.trimmed().isEmpty()) return {};
    return ReadTextFile(path);
}

QString WriteTempText(const QString& text, const QString& folder) {
    if (text.isEmpty()) return {};
    const QString path = TempFileName(folder.trimmed().isEmpty() ? QString() : folder);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    f.write(qv::ToAnsi(text));
    return f.error() == QFileDevice::NoError ? path : QString();
}

QString RandomName() {
    // Adding 100000 keeps the leading zeros: a draw of 0.5 gives 105000, whose last five digits
    // are "05000".
    const int n = 100000 + int(RandomNumber() * 10000);
    return QString::number(n).right(5) + QStringLiteral("_qv");
}

QString TempFolder() {
    QString folder = qEnvironmentVariable("TEMP").trimmed();
    if (folder.isEmpty()) folder = qEnvironmentVariable("TMP").trimmed();
    if (folder.isEmpty()) folder = QDir::tempPath();
    return withSeparator(folder);
}

QString TempFileName(const QString& folder) {
    // Reseeding here ends any sequence that RandomSeed started; later numbers follow from the
    // clock.
    seedFromClock();
    const QString first = folder.trimmed().isEmpty() ? TempFolder() : withSeparator(folder);
    QString last;
    QString name = drawIn(first, last);
    if (!name.isEmpty()) return name;
    const QString programFolder =
        withSeparator(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath());
    name = drawIn(programFolder, last);
    if (!name.isEmpty()) return name;
    qv::ShowMessage(QStringLiteral("Error Cannot Open File in ") + programFolder);
    return last;
}

double RandomNumber() {
    if (!seeded()) seedFromClock();
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator());
}

short RandomSeed(double seed) {
    // The factor lets fractional seeds differ: 0.5 becomes 500001 and 0.25 becomes 250000, where a
    // bare cast would make both 0.
    generator().seed(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed * 1000003.0)));
    seeded() = true;
    return 0;
}

QString Base64Encode(const QString& text) { return QString::fromLatin1(qv::ToAnsi(text).toBase64()); }

QString Base64Decode(const QString& text) {
    return qv::FromAnsi(QByteArray::fromBase64(text.toLatin1()));
}

} // namespace qv_stdfu_mod
