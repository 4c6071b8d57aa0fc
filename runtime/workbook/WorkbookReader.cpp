#include "runtime/workbook/WorkbookReader.h"

#include "runtime/workbook/Workbook.h"
#include "runtime/workbook/WorkbookLibraries.h"

#include "runtime/core/IniFile.h"

#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStringView>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv::workbook {

namespace {

// "A1" for row 0, column 0.
QString CellName(int row, int column) {
    return ColumnName(column + 1) + QString::number(qint64(row) + 1);
}

void fail(QString* error, const QString& why) {
    if (error)
        *error = why;
}

// The rows being read, within the sheet's limits. Every position the rows
// hold counts against MaxCells, the empty ones before a filled cell as well,
// and a position is counted before it is made: what the file names can never
// make the rows larger than that.
class Sheet {
public:
    Sheet(QList<QStringList>& rows, QString file) : rows_(rows), file_(std::move(file)) {}

    // False (and *error says which cell) when the cell lies past the limits.
    bool put(int row, int column, const QString& text, QString* error)
    {
        if (row < 0 || column < 0 || row >= MaxRows || column >= MaxColumns) {
            fail(error, refusal(QStringLiteral("la celda %1 está fuera de la hoja (la última es %2)")
                                    .arg(CellName(row, column), CellName(MaxRows - 1, MaxColumns - 1))));
            return false;
        }
        if (text.isEmpty())
            return true;
        qint64 added = 0;
        if (rows_.size() <= row)
            added += row + 1 - rows_.size();
        const qsizetype width = rows_.size() > row ? rows_.at(row).size() : 0;
        if (width <= column)
            added += column + 1 - width;
        if (positions_ + added > MaxCells) {
            fail(error, refusal(QStringLiteral("la hoja pasa de %1 celdas en la celda %2")
                                    .arg(MaxCells)
                                    .arg(CellName(row, column))));
            return false;
        }
        positions_ += added;
        while (rows_.size() <= row)
            rows_.append(QStringList());
        QStringList& r = rows_[row];
        while (r.size() <= column)
            r.append(QString());
        r[column] = text;
        return true;
    }

    // The message of a file that is refused.
    QString refusal(const QString& why) const { return QStringLiteral("%1: %2").arg(file_, why); }

private:
    QList<QStringList>& rows_;
    QString file_;
    qint64 positions_ = 0;
};

// ------------------------------------------------------------------- .xls

// The program that decodes an .xls: beside this program, as the installation
// puts them (/usr/bin), else in ../bin from its folder (the build's test
// programs find the build's programs so).
QString xlsReaderProgram() {
    const QString folder = qv::ExecutableFolder();
    for (const QString& relative : {QStringLiteral("zepxls"), QStringLiteral("../bin/zepxls")}) {
        const QString program = QDir::cleanPath(QDir(folder).filePath(relative));
        if (QFileInfo(program).isExecutable())
            return program;
    }
    return {};
}

// The decoding library reads past its data on some damaged files, so an .xls
// is decoded in a child process (zepxls) with limits of its own on memory and
// processor time; this side bounds the time it waits and what it takes back,
// and puts every cell through the sheet's limits.
bool readXls(const QString& path, Sheet& sheet, QList<QStringList>& rows, QString* error) {
    const auto refuse = [&](const QString& why) {
        fail(error, sheet.refusal(why));
        rows.clear();
        return false;
    };
    const QString program = xlsReaderProgram();
    if (program.isEmpty())
        return refuse(QStringLiteral("no se encontró el lector de libros .xls (zepxls) junto al programa"));
    QProcess child;
    child.setProgram(program);
    child.setArguments({QFileInfo(path).absoluteFilePath()});
    child.setStandardInputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(QIODevice::ReadOnly);
    if (!child.waitForStarted())
        return refuse(QStringLiteral("no se pudo iniciar el lector de libros .xls: %1").arg(child.errorString()));
    // An answer can be larger than the file (one line a cell), never larger
    // than this.
    constexpr qint64 kLargestAnswer = 256ll * 1024 * 1024;
    QByteArray answer;
    QDeadlineTimer deadline(XlsSeconds * 1000);
    bool tooLong = false, tooLarge = false;
    while (child.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            tooLong = true;
            break;
        }
        child.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 1000)));
        answer += child.readAllStandardOutput();
        if (answer.size() > kLargestAnswer) {
            tooLarge = true;
            break;
        }
    }
    if (tooLong || tooLarge) {
        child.kill();
        child.waitForFinished();
        return refuse(tooLong ? QStringLiteral("el libro tarda más de %1 segundos en leerse").arg(XlsSeconds)
                              : QStringLiteral("el libro ocupa más de lo que un libro ocupa al leerse"));
    }
    answer += child.readAllStandardOutput();
    const QList<QByteArray> lines = answer.split('\n');
    const bool finished = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (!finished || lines.isEmpty())
        return refuse(QStringLiteral("el libro está dañado: su lectura se detuvo"));
    if (lines.constFirst() == "NOBOOK")
        return refuse(QStringLiteral("no es un libro de Excel que se pueda leer"));
    // the lines, an "END" and the empty text after its line end
    if (lines.size() < 2 || lines.at(lines.size() - 2) != "END" || !lines.constLast().isEmpty())
        return refuse(QStringLiteral("la primera hoja del libro no se pudo leer"));
    for (qsizetype i = 0; i + 2 < lines.size(); ++i) {
        const QList<QByteArray> f = lines.at(i).split(' ');
        bool okRow = false, okColumn = false;
        const int r = f.size() == 4 ? f.at(1).toInt(&okRow) : -1;
        const int c = f.size() == 4 ? f.at(2).toInt(&okColumn) : -1;
        if (!okRow || !okColumn || f.at(0).size() != 1)
            return refuse(QStringLiteral("la primera hoja del libro no se pudo leer"));
        QString text;
        bool ok = true;
        switch (f.at(0).at(0)) {
        case 'I':
            text = QString::number(f.at(3).toLongLong(&ok));
            break;
        case 'N': {
            const double d = f.at(3).toDouble(&ok);
            text = NumberText(d);
            break;
        }
        case 'T':
            text = QString::fromUtf8(QByteArray::fromHex(f.at(3)));
            break;
        default:
            ok = false;
        }
        if (!ok)
            return refuse(QStringLiteral("la primera hoja del libro no se pudo leer"));
        if (!sheet.put(r, c, text, error)) {
            rows.clear();
            return false;
        }
    }
    return true;
}

// ------------------------------------------------------------------ .xlsx

// The package of a workbook, opened for reading its parts. Through minizip,
// the zip library the workbook writer is linked with. All the parts read
// together unpack to no more than a budget set by the file's size (a
// workbook's XML packs to a small fraction of itself, never to a thousandth),
// so a small file that unpacks to gigabytes is refused early.
class Package {
public:
    explicit Package(const QString& path)
        : zip_(Zip().unzOpen64(QFile::encodeName(path).constData())),
          budget_(std::clamp<qint64>(QFileInfo(path).size() * UnpackedPerPackedByte, MinUnpackedBytes,
                                     MaxUnpackedBytes))
    {
    }
    ~Package()
    {
        if (zip_)
            Zip().unzClose(zip_);
    }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    bool isOpen() const { return zip_ != nullptr; }
    // The last read failed because the parts unpack to more than the budget,
    // or because the part is there but damaged.
    bool overBudget() const { return overBudget_; }
    bool damaged() const { return damaged_; }

    // The whole part; false when it is missing, damaged or would take the
    // parts read past the budget.
    bool read(const QString& name, QByteArray& data)
    {
        data.clear();
        overBudget_ = damaged_ = false;
        if (!zip_ || Zip().unzLocateFile(zip_, name.toUtf8().constData(), 1) != UNZ_OK)
            return false;
        damaged_ = true;   // until it is read whole
        unz_file_info64 info{};
        if (Zip().unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        // The size the directory states is only believed as far as the budget.
        if (info.uncompressed_size > quint64(budget_ - used_)) {
            overBudget_ = true;
            return false;
        }
        if (Zip().unzOpenCurrentFile(zip_) != UNZ_OK)
            return false;
        data.reserve(qsizetype(info.uncompressed_size));
        char buffer[65536];
        int n = 0;
        while ((n = Zip().unzReadCurrentFile(zip_, buffer, sizeof buffer)) > 0) {
            if (used_ + n > budget_) {
                overBudget_ = true;
                break;
            }
            used_ += n;
            data.append(buffer, n);
        }
        // A failed read or a wrong CRC shows here.
        const int closed = Zip().unzCloseCurrentFile(zip_);
        if (overBudget_ || n != 0 || closed != UNZ_OK) {
            data.clear();
            damaged_ = !overBudget_;
            return false;
        }
        damaged_ = false;
        return true;
    }

private:
    unzFile zip_;
    qint64 budget_;
    qint64 used_ = 0;
    bool overBudget_ = false;
    bool damaged_ = false;
};

// "BC12" gives column 54 and row 11 (both from 0); false when it is not a
// reference of a cell inside the sheet's limits: one to three letters A-Z up
// to XFD, then a row number from 1 to MaxRows.
bool cellReference(QStringView ref, int& row, int& column) {
    qsizetype i = 0;
    int col = 0;
    while (i < ref.size() && i < 4) {
        const char16_t u = QChar::toUpper(ref[i].unicode());
        if (u < u'A' || u > u'Z')
            break;
        col = col * 26 + (u - u'A' + 1);
        ++i;
    }
    if (i == 0 || i > 3 || col > MaxColumns)
        return false;
    const QStringView digits = ref.mid(i);
    if (digits.isEmpty() || digits.size() > 7)
        return false;
    int r = 0;
    for (const QChar d : digits) {
        if (d < u'0' || d > u'9')
            return false;
        r = r * 10 + (d.unicode() - u'0');
    }
    if (r < 1 || r > MaxRows)
        return false;
    row = r - 1;
    column = col - 1;
    return true;
}

// A reference as the messages quote it: no longer than a reference can be.
QString quoted(QStringView ref) {
    return ref.size() > 12 ? ref.left(12).toString() + QStringLiteral("...") : ref.toString();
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

QString firstSheetPath(Package& zip, const Sheet& sheet, QString* error) {
    QByteArray book, rels;
    if (!zip.read(QStringLiteral("xl/workbook.xml"), book)) {
        fail(error, sheet.refusal(zip.overBudget() ? QStringLiteral("el libro se desempaca a más de lo que un libro ocupa")
                                                   : QStringLiteral("no es un libro de Excel que se pueda leer")));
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
        fail(error, sheet.refusal(QStringLiteral("el libro no tiene hojas")));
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
    fail(error, sheet.refusal(QStringLiteral("el libro no tiene hojas")));
    return {};
}

bool readXlsx(const QString& path, Sheet& sheet, QList<QStringList>& rows, QString* error) {
    if (QString why; !LoadZip(&why)) {
        fail(error, sheet.refusal(why));
        return false;
    }
    Package zip(path);
    if (!zip.isOpen()) {
        fail(error, sheet.refusal(QStringLiteral("no es un libro de Excel que se pueda leer")));
        return false;
    }
    const auto refuse = [&](const QString& why) {
        fail(error, sheet.refusal(why));
        rows.clear();
        return false;
    };
    const QString tooLarge = QStringLiteral("el libro se desempaca a más de lo que un libro ocupa");
    QStringList shared;
    QByteArray data;
    if (zip.read(QStringLiteral("xl/sharedStrings.xml"), data)) {
        QXmlStreamReader x(data);
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si") {
                if (shared.size() >= MaxSharedStrings)
                    return refuse(QStringLiteral("la tabla de textos del libro pasa de %1 textos").arg(MaxSharedStrings));
                shared << joinedText(x);
            }
        if (x.hasError())
            return refuse(QStringLiteral("la tabla de textos del libro está dañada"));
    } else if (zip.overBudget()) {
        return refuse(tooLarge);
    } else if (zip.damaged()) {
        return refuse(QStringLiteral("la tabla de textos del libro está dañada"));
    }
    data = QByteArray();
    const QString sheetPart = firstSheetPath(zip, sheet, error);
    if (sheetPart.isEmpty())
        return false;
    if (!zip.read(sheetPart, data))
        return refuse(zip.overBudget() ? tooLarge : QStringLiteral("la primera hoja del libro no se pudo leer"));
    QXmlStreamReader x(data);
    int row = -1, nextColumn = 0;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == u"row") {
            const QStringView number = x.attributes().value(QLatin1String("r"));
            if (number.isEmpty()) {
                ++row;
            } else {
                bool ok = false;
                const qint64 r = number.toLongLong(&ok);
                if (!ok || r < 1 || r > MaxRows)
                    return refuse(QStringLiteral("la fila %1 está fuera de la hoja (la última es %2)")
                                      .arg(quoted(number))
                                      .arg(MaxRows));
                row = int(r - 1);
            }
            if (row >= MaxRows)
                return refuse(QStringLiteral("la fila %1 está fuera de la hoja (la última es %2)")
                                  .arg(qint64(row) + 1)
                                  .arg(MaxRows));
            nextColumn = 0;
        } else if (x.name() == u"c") {
            int r = std::max(row, 0), c = nextColumn;
            const QStringView refView = x.attributes().value(QLatin1String("r"));
            const QString ref = quoted(refView);
            if (!refView.isEmpty() && !cellReference(refView, r, c))
                return refuse(QStringLiteral("la celda %1 no es una celda de la hoja (la última es %2)")
                                  .arg(ref, CellName(MaxRows - 1, MaxColumns - 1)));
            if (c >= MaxColumns)
                return refuse(QStringLiteral("la celda %1 está fuera de la hoja (la última es %2)")
                                  .arg(CellName(r, c), CellName(MaxRows - 1, MaxColumns - 1)));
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
                if (!ok || i < 0 || i >= shared.size())
                    return refuse(QStringLiteral("la celda %1 no es válida").arg(CellName(r, c)));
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
            if (!sheet.put(r, c, text, error)) {
                rows.clear();
                return false;
            }
        }
    }
    if (x.hasError())
        return refuse(QStringLiteral("la primera hoja del libro está dañada"));
    return true;
}

} // namespace

QString NumberText(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // The shortest decimal that reads back as the same number, in full:
    // 1234567.89 stays 1234567.89, 0.0001 stays 0.0001.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

bool CellDaySerial(const QString& cell, double* serial) {
    const QString text = cell.trimmed();
    if (text.isEmpty())
        return false;
    constexpr double kLast = 2958465;   // 9999-12-31
    bool number = false;
    const double value = text.toDouble(&number);
    if (number) {
        if (!std::isfinite(value) || value < 1 || value >= kLast + 1)
            return false;
        *serial = value;
        return true;
    }
    // an .xls date or date and time
    QDateTime at;
    if (text.size() == 10)
        at = QDateTime(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    else if (text.size() == 19)
        at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        return false;
    const qint64 days = QDate(1899, 12, 30).daysTo(at.date());
    if (days < 1 || days > qint64(kLast))
        return false;
    *serial = double(days) + at.time().msecsSinceStartOfDay() / 86400000.0;
    return true;
}

bool ReadFirstSheet(const QString& path, QList<QStringList>& rows, QString* error) {
    rows.clear();
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        fail(error, QStringLiteral("%1: el archivo no existe o no se puede leer").arg(info.fileName()));
        return false;
    }
    Sheet sheet(rows, info.fileName());
    const QString suffix = info.suffix().toLower();
    if (suffix == u"xls")
        return readXls(path, sheet, rows, error);
    if (suffix == u"xlsx")
        return readXlsx(path, sheet, rows, error);
    fail(error, sheet.refusal(QStringLiteral("solo se leen libros de Excel (.xls o .xlsx)")));
    return false;
}

} // namespace qv::workbook
