/*
 * General helpers of the revenue program: per-user settings, numbered text files, value conversion
 * and formatting, exclusive-or of texts, menu and tool bar switches, zlib compression and
 * compaction of a local database. Many functions hand their result back through a reference
 * parameter as well as the return value, or report success as a short flag of 1 or 0. Text output
 * files share one table of open files, so OpenOutputFile, WriteLine and CloseFile have to be
 * called in that order with the same number. The file compression pair shares a format: a
 * four-byte length followed by the zlib data.
 */
#include "revenue/shell/PFUNCIONES_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/SqliteLibrary.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTextStream>

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace PFUNCIONES_MOD {

namespace {

QSettings store(const QString& application)
{
    // A blank application name falls back to the common "ZEP" store. QSettings can be neither
    // copied nor moved, so it has to be built in the return statement itself.
    return QSettings(QStringLiteral("ZEP"), application.trimmed().isEmpty() ? QStringLiteral("ZEP") : application);
}

// QSettings reads the slash as a group separator, so the section becomes a group and equal keys in
// different sections stay apart.
QString settingKey(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }

std::map<int, std::unique_ptr<QFile>>& files()
{
    // Created on first use and kept until the program ends. The map owns the files, so erasing an
    // entry also destroys its QFile.
    static std::map<int, std::unique_ptr<QFile>> open;
    return open;
}

// n + 1 % of n + 12 bytes, as zlib asks of a compression buffer.
uLongf bufferFor(qint64 n) { return uLongf(n + std::llround(double(n) / 100.0) + 12); }

// Writes the bytes beside the file and puts them in its place.
bool replaceFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    // Only commit() replaces the target. If opening or writing fails, the old file stays as it was
    // and the temporary one is dropped.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

bool readFile(const QString& path, QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    // readAll() returns whatever it could read, so a read that breaks off shows only in the error
    // state.
    return f.error() == QFile::NoError;
}

QString joined(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }

} // namespace

// --- per-user settings ---

void SaveUserSetting(const QString& application, const QString& section, const QString& key, const QString& value)
{
    QSettings s = store(application);
    s.setValue(settingKey(section, key), value);
}

QString GetUserSetting(const QString& application, const QString& section, const QString& key, const QString& def,
                       QString& value)
{
    // A key that is not stored yields def, in both the parameter and the return value.
    value = store(application).value(settingKey(section, key), def).toString();
    return value;
}

void DeleteUserSetting(const QString& application, const QString& section, const QString& key)
{
    QSettings s = store(application);
    s.remove(settingKey(section, key));
}

// --- text files ---

void FileExists(const QString& path, short& flag) { flag = !path.isEmpty() && QFileInfo(path).isFile() ? 1 : 0; }

int OpenOutputFile(const QString& path, int& fileNumber)
{
    fileNumber = 0;
    auto f = std::make_unique<QFile>(path);
    if (path.isEmpty() || !f->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    // Takes the lowest free number, starting at 1 because 0 means failure. With 1 and 3 open, the
    // next file gets 2.
    int n = 1;
    while (files().count(n))
        ++n;
    files()[n] = std::move(f);
    fileNumber = n;
    return n;
}

int WriteLine(int fileNumber, const QString& text, short& flag)
{
    flag = 0;
    const auto it = files().find(fileNumber);
    if (it == files().end())
        return 0;
    // The file is opened without the Text flag, so this line ending reaches the disk unchanged on
    // all platforms.
    const QByteArray line = text.toLocal8Bit() + "\r\n";
    if (it->second->write(line) != line.size())
        return 0;
    flag = 1;
    return 1;
}

int CloseFile(int fileNumber, short& flag)
{
    flag = 0;
    const auto it = files().find(fileNumber);
    if (it == files().end())
        return 0;
    // Writes are buffered, so an error may surface only here. The flush comes before close()
    // because close() returns no result. The number is freed even when the flush fails.
    const bool ok = it->second->flush();
    it->second->close();
    files().erase(it);
    flag = ok ? 1 : 0;
    return flag;
}

void ReplaceLines(const QString& input, const QString& output, const QList<QStringList>& table, int entries)
{
    QFile in(input);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly))
        return;
    // Row 0 holds the lines to look for, row 1 their replacements. A missing row gives an empty
    // list, and with nothing to look for the lines are copied.
    const QStringList from = table.value(0), to = table.value(1);
    QTextStream read(&in);
    while (!read.atEnd()) {
        QString line = read.readLine();
        // The first match wins, and both sides are compared without outer blanks. A match that has
        // no counterpart in row 1 becomes an empty line.
        for (int i = 0; i < entries && i < from.size(); ++i)
            if (line.trimmed() == from.at(i).trimmed()) {
                line = to.value(i);
                break;
            }
        out.write(line.toLocal8Bit() + "\r\n");
    }
    // Until this point the output path still has its former content.
    out.commit();
}

// --- values ---

void IsDateFlag(const QVariant& value, short& flag)
{
    flag = 0;
    if (value.isNull() || !value.isValid())
        return;
    // A value of a date type counts as a date by its type alone; only other types are judged by
    // their text.
    if (value.metaType() == QMetaType::fromType<qv::Date>() || value.metaType() == QMetaType::fromType<QDate>() ||
        value.metaType() == QMetaType::fromType<QDateTime>()) {
        flag = 1;
        return;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return;
    // Text passes as day/month/year or by its first ten characters in ISO order, so "2024-03-05
    // 10:00" is accepted.
    if (qv_stdfu_mod::IsValidDateTime(text, QStringLiteral("dd/mm/yyyy")) ||
        QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")).isValid())
        flag = 1;
}

void DateFromNumber(const QVariant& value, qv::Date& date)
{
    // Set first, so that null, non-numeric, zero and negative input leave the empty date.
    date = qv::Date();
    bool ok = false;
    const qlonglong n = value.isNull() ? 0 : value.toLongLong(&ok);
    if (!ok || n <= 0)
        return;   // 01/01/100: the empty date
    short invalid = 0;
    // The digits are read as day, month, year: 25122024 becomes 25/12/2024.
    date = qv_stdfu_mod::TextToDate(qv_stdfu_mod::FormatNumber(double(n), QStringLiteral("##/##/####")),
                                    QStringLiteral("dd/mm/yyyy"), invalid);
}

QVariant NullTo(const QVariant& value, const QVariant& def) { return value.isNull() || !value.isValid() ? def : value; }

QVariant FieldOr(const QVariant& field, const QVariant& def) { return NullTo(field, def); }

QString FormatTo(const QVariant& value, const QString& format, QString& text)
{
    text = qv::FormatValue(value, format);
    return text;
}

QString FormatOr(const QVariant& value, const QString& format, bool flag, const QVariant& sentinel,
                 const QString& replacement, QString& text)
{
    // The sentinel counts only when flag is set; otherwise an equal value is formatted like any
    // other.
    if (flag && value == sentinel)
        text = replacement;
    else
        FormatTo(value, format, text);
    return text;
}

bool MarkChange(const QVariant& now, const QVariant& before, int index, QStringList& marks)
{
    const bool changed = now != before;
    // Grows the list up to the index: index 2 on an empty list leaves two blank marks before the
    // new one. A negative index changes no mark, but the comparison is still returned.
    while (marks.size() <= index)
        marks << QString();
    if (index >= 0)
        marks[index] = changed ? QStringLiteral("S") : QStringLiteral("N");
    return changed;
}

QString CharOf(int code, QString& text)
{
    text = QString(QChar(char16_t(code)));
    return text;
}

int FindOne(const QString& start, const QString& text, int& position)
{
    // Positions count from 1, and a start that is no number or lies below 1 means the beginning.
    // Start "3" in "10010" gives 4; 0 means that no "1" follows.
    const int from = std::max(1, start.trimmed().toInt());
    position = int(text.indexOf(QLatin1Char('1'), from - 1)) + 1;
    return position;
}

QString EscapeChar(const QString& text, QChar c)
{
    QString out;
    for (const QChar x : text) {
        // Only c gets a backslash; a backslash already in the text is doubled only if c is the
        // backslash itself.
        if (x == c)
            out += QLatin1Char('\\');
        out += x;
    }
    return out;
}

// --- exclusive or ---

QString XorPadded(const QString& text, int length, const QString& key, QString& result)
{
    const QString padded = qv_strf_mod::PadL(key, length, QStringLiteral(" "));
    result.clear();
    for (int i = 0; i < text.size(); ++i) {
        // Characters beyond the padded key are combined with 0 and stay unchanged. Equal
        // characters give 0 and are dropped, so the result can be shorter than the text; "A"
        // against a blank gives "a".
        const char16_t x = text.at(i).unicode() ^ (i < padded.size() ? padded.at(i).unicode() : 0);
        if (x != 0)
            result += QChar(x);
    }
    return result;
}

QString XorFixed(const QString& value, int length, const QString& text, QString& result)
{
    const QString a = qv_strf_mod::PadL(value, 10, QStringLiteral(" "));
    const QString b = qv_strf_mod::PadL(text, length, QStringLiteral(" "));
    result.clear();
    // Unlike XorPadded, zero results are kept, so the result has exactly length characters.
    // Positions past the end of either text count as 0.
    for (int i = 0; i < length; ++i)
        result += QChar(char16_t((i < a.size() ? a.at(i).unicode() : 0) ^ (i < b.size() ? b.at(i).unicode() : 0)));
    return result;
}

// --- menu bar and tool bar ---

void EnableMenuItem(const QString& id, bool flag) { BQVM_MOD::MenuBar().Enable(id, flag); }

void EnableToolButton(const QString& id, bool flag) { BQVM_MOD::ToolBar().Enabled(id, flag); }

void Nothing() {}

// --- compression ---

int Compress(QByteArray& bytes)
{
    // On entry size is the room in the buffer, on return the bytes used. For 300 bytes the room is
    // 300 + 3 + 12 = 315.
    uLongf size = bufferFor(bytes.size());
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    const int st = compress(reinterpret_cast<Bytef*>(out.data()), &size,
                            reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()));
    if (st == Z_OK) {
        // Cuts off the uninitialised rest of the buffer. On failure the caller's bytes stay
        // untouched.
        out.truncate(qsizetype(size));
        bytes = out;
    }
    return st;
}

int Uncompress(QByteArray& bytes, qint64 hint)
{
    if (hint < 0)
        return Z_DATA_ERROR;
    // hint is the expected unpacked length. If the data needs more room than this gives, zlib
    // reports an error and bytes keeps the packed data.
    uLongf size = bufferFor(hint);
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    const int st = uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                              reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()));
    if (st == Z_OK) {
        out.truncate(qsizetype(size));
        bytes = out;
    }
    return st;
}

int CompressFile(const QString& folder, const QString& name)
{
    const QString path = joined(folder, name);
    QByteArray bytes;
    // The size limit keeps the length within the signed 32-bit header. -1 stands for a file error,
    // other nonzero results come from zlib.
    if (!readFile(path, bytes) || bytes.size() > 0x7fffffff)
        return -1;
    // Taken before Compress(), which replaces bytes with the packed data.
    const qint32 lengthLess1 = qint32(bytes.size() - 1);
    if (const int st = Compress(bytes); st != Z_OK)
        return st;
    QByteArray file(4, '\0');
    // Lowest byte first: for 300 bytes the stored value is 299, written as 2B 01 00 00.
    for (int i = 0; i < 4; ++i)
        file[i] = char((quint32(lengthLess1) >> (8 * i)) & 0xff);
    return replaceFile(path, file + bytes) ? Z_OK : -1;
}

int UncompressFile(const QString& folder, const QString& name)
{
    const QString path = joined(folder, name);
    QByteArray file;
    if (!readFile(path, file))
        return -1;
    quint32 stored = 0;
    for (int i = 0; i < 4 && i < file.size(); ++i)
        stored |= quint32(quint8(file.at(i))) << (8 * i);
    QByteArray bytes = file.mid(4);
    // Widened before adding 1, so the largest stored value cannot overflow. An empty file was
    // stored as -1 and gives a hint of 0; lower values are refused by Uncompress(). A file too
    // short for the header is not unpacked at all.
    const int st = file.size() < 4 ? Z_DATA_ERROR : Uncompress(bytes, qint64(qint32(stored)) + 1);
    if (st != Z_OK) {
        qv::ShowMessage(QStringLiteral("ERROR ") + QString::number(st) +
                            QStringLiteral(": Se tratara de desencriptar el archivo, pero esta incorrecto el formato "),
                        qv::MsgButtons::Ok);
        return st;
    }
    return replaceFile(path, bytes) ? Z_OK : -1;
}

bool SwapZipMark(const QString& path, bool flag)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray head = f.read(4);
    static const QByteArray zeros("0000");
    static const QByteArray mark("PK\x03\x04", 4);
    if (head == zeros && flag) {
        // Reading the head moved the position to 4, so it has to return to the start before the
        // four bytes are overwritten in place.
        f.seek(0);
        return f.write(mark) == 4;
    }
    if (head == mark && !flag) {
        f.seek(0);
        f.write(zeros);
    }
    return false;
}

bool CompactLocalDb(const QString& name)
{
    const QString folder = QV_DISP_MOD::DataPath.trimmed().isEmpty() ? QCoreApplication::applicationDirPath()
                                                                      : QV_DISP_MOD::DataPath;
    const QString file = joined(folder, name + QStringLiteral(".mdb"));
    const QString work = joined(folder, name + QStringLiteral("$.mdb"));
    if (!QFileInfo(file).isFile() || !qv::data::LoadSqlite())
        return false;
    using qv::data::Sqlite;
    // VACUUM INTO refuses a target that already has content, so a leftover work copy has to go
    // first.
    QFile::remove(work);
    sqlite3* db = nullptr;
    bool ok = Sqlite().sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    if (ok)
        ok = Sqlite().sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &st, nullptr) == SQLITE_OK;
    if (ok) {
        const QByteArray target = QFile::encodeName(work);
        Sqlite().sqlite3_bind_text(st, 1, target.constData(), int(target.size()), SQLITE_TRANSIENT);
        ok = Sqlite().sqlite3_step(st) == SQLITE_DONE;
    }
    // Run on the failure paths too: SQLite accepts a null statement here, and a failed open may
    // still leave a handle to close. The database is closed before its file is replaced.
    Sqlite().sqlite3_finalize(st);
    Sqlite().sqlite3_close(db);
    // The compacted copy takes the file's place; the work copy goes.
    if (ok)
        ok = std::rename(QFile::encodeName(work).constData(), QFile::encodeName(file).constData()) == 0;
    // After a successful rename there is nothing left under this name; after a failure this clears
    // the partial copy.
    QFile::remove(work);
    return ok;
}

} // namespace PFUNCIONES_MOD
