#include "runtime/workbook/WorkbookReader.h"

#include <freexl.h>
#include <minizip/unzip.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include <cmath>
#include <map>

namespace qv::workbook {

namespace {

void fail(QString* error, const QString& why) {
    if (error)
        *error = why;
}

void put(QList<QStringList>& rows, int row, int column, const QString& text) {
    if (row < 0 || column < 0 || text.isEmpty())
        return;
    while (rows.size() <= row)
        rows.append(QStringList());
    QStringList& r = rows[row];
    while (r.size() <= column)
        r.append(QString());
    r[column] = text;
}

// ------------------------------------------------------------------- .xls

bool readXls(const QString& path, QList<QStringList>& rows, QString* error) {
    const void* handle = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (freexl_open(name.constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        fail(error, QStringLiteral("no es un libro de Excel que se pueda leer"));
        return false;
    }
    bool ok = freexl_select_active_worksheet(handle, 0) == FREEXL_OK;
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    ok = ok && freexl_worksheet_dimensions(handle, &rowCount, &columnCount) == FREEXL_OK;
    for (unsigned int r = 0; ok && r < rowCount; ++r) {
        for (unsigned short c = 0; ok && c < columnCount; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK) {
                ok = false;
                break;
            }
            switch (v.type) {
            case FREEXL_CELL_INT:
                put(rows, int(r), c, QString::number(v.value.int_value));
                break;
            case FREEXL_CELL_DOUBLE:
                put(rows, int(r), c, NumberText(v.value.double_value));
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                put(rows, int(r), c, QString::fromUtf8(v.value.text_value));
                break;
            default:
                break;
            }
        }
    }
    freexl_close(handle);
    if (!ok) {
        rows.clear();
        fail(error, QStringLiteral("la primera hoja del libro no se pudo leer"));
    }
    return ok;
}

// ------------------------------------------------------------------ .xlsx

// The package of a workbook, opened for reading its parts. Through minizip,
// the zip library the workbook writer is linked with.
class Package {
public:
    explicit Package(const QString& path) : zip_(unzOpen64(QFile::encodeName(path).constData())) {}
    ~Package()
    {
        if (zip_)
            unzClose(zip_);
    }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    bool isOpen() const { return zip_ != nullptr; }

    // The whole part; false when it is missing, damaged or larger than any
    // workbook the program takes.
    bool read(const QString& name, QByteArray& data)
    {
        constexpr quint64 kLargestPart = 256ull * 1024 * 1024;
        if (!zip_ || unzLocateFile(zip_, name.toUtf8().constData(), 1) != UNZ_OK)
            return false;
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
            || info.uncompressed_size > kLargestPart || unzOpenCurrentFile(zip_) != UNZ_OK)
            return false;
        data.clear();
        data.reserve(qsizetype(info.uncompressed_size));
        char buffer[65536];
        int n = 0;
        while ((n = unzReadCurrentFile(zip_, buffer, sizeof buffer)) > 0) {
            if (quint64(data.size()) + quint64(n) > kLargestPart)
                break;
            data.append(buffer, n);
        }
        // A failed read or a wrong CRC shows here.
        const int closed = unzCloseCurrentFile(zip_);
        return n == 0 && closed == UNZ_OK;
    }

private:
    unzFile zip_;
};

// "BC12" gives column 54 and row 11 (both from 0); false when it is not a reference.
bool cellReference(QStringView ref, int& row, int& column) {
    int i = 0, col = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (i == 0 || !ok || r < 1)
        return false;
    row = r - 1;
    column = col - 1;
    return true;
}

// The text of the element the reader stands on, joining its <t> pieces and
// leaving out phonetic runs; ends on its end element.
QString joinedText(QXmlStreamReader& x) {
    QString out;
    const QString element = x.name().toString();
    int phonetic = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"rPh")
                ++phonetic;
            else if (x.name() == u"t" && phonetic == 0)
                out += x.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (x.isEndElement()) {
            if (x.name() == u"rPh")
                --phonetic;
            else if (x.name() == element)
                break;
        }
    }
    return out;
}

QString firstSheetPath(Package& zip, QString* error) {
    QByteArray book, rels;
    if (!zip.read(QStringLiteral("xl/workbook.xml"), book)) {
        fail(error, QStringLiteral("no es un libro de Excel que se pueda leer"));
        return {};
    }
    QString id;
    QXmlStreamReader x(book);
    while (!x.atEnd() && id.isEmpty()) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet")
            for (const QXmlStreamAttribute& a : x.attributes())
                if (a.name() == u"id")
                    id = a.value().toString();
    }
    if (id.isEmpty() || !zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), rels)) {
        fail(error, QStringLiteral("el libro no tiene hojas"));
        return {};
    }
    QXmlStreamReader r(rels);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"Relationship" &&
            r.attributes().value(QLatin1String("Id")) == id) {
            const QString target = r.attributes().value(QLatin1String("Target")).toString();
            return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    }
    fail(error, QStringLiteral("el libro no tiene hojas"));
    return {};
}

bool readXlsx(const QString& path, QList<QStringList>& rows, QString* error) {
    Package zip(path);
    if (!zip.isOpen()) {
        fail(error, QStringLiteral("no es un libro de Excel que se pueda leer"));
        return false;
    }
    QStringList shared;
    QByteArray data;
    if (zip.read(QStringLiteral("xl/sharedStrings.xml"), data)) {
        QXmlStreamReader x(data);
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si")
                shared << joinedText(x);
        if (x.hasError()) {
            fail(error, QStringLiteral("la tabla de textos del libro está dañada"));
            return false;
        }
    }
    const QString sheet = firstSheetPath(zip, error);
    if (sheet.isEmpty())
        return false;
    if (!zip.read(sheet, data)) {
        fail(error, QStringLiteral("la primera hoja del libro no se pudo leer"));
        return false;
    }
    QXmlStreamReader x(data);
    int row = -1, nextColumn = 0;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == u"row") {
            bool ok = false;
            const int r = x.attributes().value(QLatin1String("r")).toInt(&ok);
            row = ok && r > 0 ? r - 1 : row + 1;
            nextColumn = 0;
            if (rows.size() <= row)
                while (rows.size() <= row)
                    rows.append(QStringList());
        } else if (x.name() == u"c") {
            int r = row, c = nextColumn;
            const QString ref = x.attributes().value(QLatin1String("r")).toString();
            if (!ref.isEmpty() && !cellReference(ref, r, c)) {
                fail(error, QStringLiteral("la celda %1 de la hoja no es válida").arg(ref));
                rows.clear();
                return false;
            }
            nextColumn = c + 1;
            const QString type = x.attributes().value(QLatin1String("t")).toString();
            QString value, inlineText;
            bool hasInline = false;
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == u"v")
                    value = x.readElementText();
                else if (x.isStartElement() && x.name() == u"is") {
                    inlineText = joinedText(x);
                    hasInline = true;
                } else if (x.isEndElement() && x.name() == u"c")
                    break;
            }
            QString text;
            if (type == u"s") {
                bool ok = false;
                const int i = value.toInt(&ok);
                if (!ok || i < 0 || i >= shared.size()) {
                    fail(error, QStringLiteral("la celda %1 de la hoja no es válida").arg(ref));
                    rows.clear();
                    return false;
                }
                text = shared.at(i);
            } else if (type == u"inlineStr" || hasInline) {
                text = inlineText;
            } else if (type == u"str" || type == u"e" || type == u"b") {
                text = value;
            } else if (!value.isEmpty()) {
                bool ok = false;
                const double d = value.toDouble(&ok);
                text = ok ? NumberText(d) : value;
            }
            put(rows, r, c, text);
        }
    }
    if (x.hasError()) {
        fail(error, QStringLiteral("la primera hoja del libro está dañada"));
        rows.clear();
        return false;
    }
    return true;
}

} // namespace

QString NumberText(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    QString t = QString::number(value, 'f', 10);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t;
}

bool ReadFirstSheet(const QString& path, QList<QStringList>& rows, QString* error) {
    rows.clear();
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        fail(error, QStringLiteral("el archivo no existe o no se puede leer"));
        return false;
    }
    const QString suffix = info.suffix().toLower();
    if (suffix == u"xls")
        return readXls(path, rows, error);
    if (suffix == u"xlsx")
        return readXlsx(path, rows, error);
    fail(error, QStringLiteral("solo se leen libros de Excel (.xls o .xlsx)"));
    return false;
}

} // namespace qv::workbook
