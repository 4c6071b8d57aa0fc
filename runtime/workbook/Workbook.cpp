#include "runtime/workbook/Workbook.h"

#include "runtime/workbook/WorkbookLibraries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <QXmlStreamReader>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace qv::workbook {

namespace {

// Characters XML 1.0 cannot carry are left out of texts.
QString XmlSafe(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        const ushort u = c.unicode();
        if (u >= 0x20 || u == 0x09 || u == 0x0A || u == 0x0D)
            if (u != 0xFFFE && u != 0xFFFF)
                out.append(c);
    }
    return out;
}

// Day serial of the spreadsheet programs: day 1 is 1900-01-01, and the
// serials from 1900-03-01 on count the non-existent 1900-02-29 as well.
double DateSerial(const QDate& d)
{
    static const QDate base(1899, 12, 30), march(1900, 3, 1), jan(1899, 12, 31);
    return double(d < march ? jan.daysTo(d) : base.daysTo(d));
}

QString LibraryError(lxw_error e)
{
    return QString::fromUtf8(Xlsx().lxw_strerror(e));
}

QString SystemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Whether the package in that file is whole: its directory readable, every
// part unpacking to the size and checksum the directory gives, and every XML
// part well-formed to its end. The writer does not check its own writes, so
// a disk that filled while it wrote shows here.
bool PackageIsWhole(const QString& file)
{
    const ZipApi& z = Zip();
    unzFile zip = z.unzOpen64(QFile::encodeName(file).constData());
    if (!zip)
        return false;
    bool whole = z.unzGoToFirstFile(zip) == UNZ_OK;
    int parts = 0;
    for (int next = UNZ_OK; whole && next == UNZ_OK; next = z.unzGoToNextFile(zip)) {
        char name[512] = {};
        unz_file_info64 info{};
        whole = z.unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) == UNZ_OK &&
                z.unzOpenCurrentFile(zip) == UNZ_OK;
        if (!whole)
            break;
        QByteArray data;
        char buffer[65536];
        int n = 0;
        while ((n = z.unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            data.append(buffer, n);
        // a short read or a wrong checksum shows at the close
        whole = z.unzCloseCurrentFile(zip) == UNZ_OK && n == 0 && quint64(data.size()) == info.uncompressed_size;
        const QByteArray partName(name);
        if (whole && (partName.endsWith(".xml") || partName.endsWith(".rels"))) {
            QXmlStreamReader x(data);
            while (!x.atEnd())
                x.readNext();
            whole = !x.hasError();
        }
        ++parts;
    }
    z.unzClose(zip);
    return whole && parts > 0;
}

// The permissions a new file gets under the process's file-creation mask.
QFileDevice::Permissions NewFilePermissions()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions p;
    if (mode & S_IRUSR) p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & S_IWUSR) p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & S_IRGRP) p |= QFileDevice::ReadGroup;
    if (mode & S_IWGRP) p |= QFileDevice::WriteGroup;
    if (mode & S_IROTH) p |= QFileDevice::ReadOther;
    if (mode & S_IWOTH) p |= QFileDevice::WriteOther;
    return p;
}

} // namespace

QString ColumnName(int column)
{
    QString name;
    for (int n = column; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

Workbook::Workbook(QString sheetName) : sheetName_(std::move(sheetName)) {}

Workbook::Cell& Workbook::cell(int row, int column) { return cells_[{row, column}]; }

void Workbook::SetText(int row, int column, const QString& text)
{
    if (row < 1 || column < 1)
        return;
    Cell& c = cell(row, column);
    c.text = XmlSafe(text);
    c.kind = c.text.isEmpty() ? Kind::Empty : Kind::Text;
}

void Workbook::SetNumber(int row, int column, double value)
{
    if (row < 1 || column < 1)
        return;
    Cell& c = cell(row, column);
    c.kind = std::isfinite(value) ? Kind::Number : Kind::Empty;
    c.number = value;
}

void Workbook::SetDate(int row, int column, const QDate& date)
{
    if (row < 1 || column < 1)
        return;
    Cell& c = cell(row, column);
    const bool shown = date.isValid() && date >= QDate(1900, 1, 1);
    c.kind = shown ? Kind::Date : Kind::Empty;
    c.number = shown ? DateSerial(date) : 0;
}

void Workbook::SetHeader(int row, int column)
{
    if (row < 1 || column < 1)
        return;
    cell(row, column).header = true;
}

void Workbook::Clear() { cells_.clear(); }

int Workbook::RowCount() const { return cells_.empty() ? 0 : cells_.rbegin()->first.first; }

bool Workbook::writeFile(const QString& file, QString* error) const
{
    // Both libraries are needed: the package written is read back whole.
    if (!LoadXlsx(error) || !LoadZip(error))
        return false;
    const XlsxApi& x = Xlsx();
    const QByteArray name = QFile::encodeName(file);
    lxw_workbook* book = x.workbook_new(name.constData());
    if (!book) {
        if (error)
            *error = LibraryError(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return false;
    }
    // A name the spreadsheet programs refuse gives the default sheet name.
    const QByteArray sheetName = XmlSafe(sheetName_).left(31).toUtf8();
    const bool nameOk = !sheetName.isEmpty() && x.workbook_validate_sheet_name(book, sheetName.constData()) == LXW_NO_ERROR;
    lxw_worksheet* sheet = x.workbook_add_worksheet(book, nameOk ? sheetName.constData() : nullptr);

    // formats: 0 plain, 1 title, 2 date, 3 title date
    lxw_format* formats[4] = {nullptr, x.workbook_add_format(book), x.workbook_add_format(book), x.workbook_add_format(book)};
    x.format_set_bold(formats[1]);
    x.format_set_num_format(formats[2], "dd/mm/yyyy");
    x.format_set_bold(formats[3]);
    x.format_set_num_format(formats[3], "dd/mm/yyyy");

    lxw_error failed = sheet ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (auto it = cells_.begin(); it != cells_.end() && failed == LXW_NO_ERROR; ++it) {
        const auto [row, column] = it->first;
        const Cell& c = it->second;
        const lxw_row_t r = lxw_row_t(row - 1);
        const lxw_col_t col = lxw_col_t(column - 1);
        lxw_format* format = formats[(c.header ? 1 : 0) + (c.kind == Kind::Date ? 2 : 0)];
        switch (c.kind) {
        case Kind::Text:
            failed = x.worksheet_write_string(sheet, r, col, c.text.toUtf8().constData(), format);
            break;
        case Kind::Number:
        case Kind::Date:
            failed = x.worksheet_write_number(sheet, r, col, c.number, format);
            break;
        case Kind::Empty:
            if (format)
                failed = x.worksheet_write_blank(sheet, r, col, format);
            break;
        }
    }
    errno = 0;
    const lxw_error closed = x.workbook_close(book);   // writes the file and frees the book
    const int closeErrno = errno;
    if (failed == LXW_NO_ERROR)
        failed = closed;
    if (failed != LXW_NO_ERROR && error) {
        *error = LibraryError(failed);
        if (failed == LXW_ERROR_CREATING_XLSX_FILE && closeErrno)
            *error += QStringLiteral(" (") + SystemError(closeErrno) + u')';
    }
    return failed == LXW_NO_ERROR;
}

QByteArray Workbook::Package(QString* error) const
{
    QTemporaryFile tmp(QDir::temp().filePath(QStringLiteral("zep-workbook-XXXXXX.xlsx")));
    if (!tmp.open()) {
        if (error)
            *error = tmp.errorString();
        return {};
    }
    tmp.close();
    if (!writeFile(tmp.fileName(), error))
        return {};
    if (!PackageIsWhole(tmp.fileName())) {
        if (error)
            *error = QStringLiteral("el libro no se pudo escribir completo (¿disco lleno?)");
        return {};
    }
    QFile written(tmp.fileName());
    if (!written.open(QIODevice::ReadOnly)) {
        if (error)
            *error = written.errorString();
        return {};
    }
    return written.readAll();
}

bool Workbook::Save(const QString& path, QString* error) const
{
    const QFileInfo target(path);
    if (target.isDir()) {
        if (error)
            *error = SystemError(EISDIR);
        return false;
    }
    // The new file is made beside the target, so the rename that puts it in
    // place stays within one file system and either happens whole or not.
    QTemporaryFile tmp(target.absoluteDir().filePath(QStringLiteral(".") + target.fileName() +
                                                     QStringLiteral(".XXXXXX")));
    if (!tmp.open()) {
        if (error)
            *error = tmp.errorString();
        return false;
    }
    tmp.close();
    if (!writeFile(tmp.fileName(), error))
        return false;
    // Only a whole package replaces the file there: a disk that filled while
    // the writer worked leaves the old file as it was.
    if (!PackageIsWhole(tmp.fileName())) {
        if (error)
            *error = QStringLiteral("el libro no se pudo escribir completo (¿disco lleno?); el archivo anterior "
                                    "queda como estaba");
        return false;
    }
    // the permissions of the file it replaces, or those of a new file under
    // the user's file-creation mask
    if (!QFile::setPermissions(tmp.fileName(), target.exists() ? QFile::permissions(path) : NewFilePermissions())) {
        if (error)
            *error = SystemError(errno);
        return false;
    }
    if (std::rename(QFile::encodeName(tmp.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        if (error)
            *error = SystemError(errno);
        return false;
    }
    return true;
}

} // namespace qv::workbook
