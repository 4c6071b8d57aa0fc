/*
 * Turns an answer file into records of raw text and checks them against the caller's layout before
 * handing over any. The suffix picks one of two readers, the workbook's first sheet or text
 * decoded from ANSI, and both fill the same local list. One loop then checks the fields the layout
 * lists, and the list moves into the result only if nothing was refused. Records keep text, not
 * values: their accessors parse again with the helpers the check used, so a listed field gives the
 * value that passed.
 */
#include "common/factoring/AnswerFile.h"

#include "common/factoring/DocumentNumber.h"

#include "runtime/core/Ansi.h"
#include "runtime/core/DateText.h"
#include "runtime/workbook/WorkbookReader.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace qv::factoring {

namespace {

// An answer of the platform is a few thousand lines at most.
constexpr qint64 kMaxTextBytes = 64ll * 1024 * 1024;

// A blank text is a valid, empty date, so an optional date does not refuse the file. Only text
// that does not parse, or parses to an empty date, clears ok.
qv::Date TextDate(const QString& text, bool* ok)
{
    *ok = true;
    if (text.trimmed().isEmpty())
        return {};
    short invalid = 0;
    const qv::Date d = qv_stdfu_mod::TextToDateTime(text.trimmed(), QStringLiteral("dd/mm/yy"), invalid);
    if (invalid != 0 || d.isEmpty()) {
        *ok = false;
        return {};
    }
    return d.datePart();
}

// A cell holding a day serial loses its time by rounding down, so 45000.75 counts as day 45000.
// Other text, blank included, goes the way of a text file's dates.
qv::Date CellDate(const QString& text, bool* ok)
{
    double serial = 0;
    if (qv::workbook::CellDaySerial(text, &serial)) {
        *ok = true;
        return qv::Date::fromDayCount(std::floor(serial)).datePart();
    }
    // a date typed as text in the sheet
    return TextDate(text, ok);
}

// Text without a leading number succeeds with the default amount; false is kept for numbers that
// are too large or do not convert.
bool AmountOf(const QString& text, qv::Currency* value)
{
    const QString n = LeadingNumberText(text);
    if (n.isEmpty()) {
        *value = {};
        return true;
    }
    const qsizetype dot = n.indexOf(u'.');
    QString whole = dot < 0 ? n : n.left(dot);
    if (whole.startsWith(u'-') || whole.startsWith(u'+'))
        whole.remove(0, 1);
    // The digits before the point are counted as written, without the sign: -123456789012.5 has 12
    // and goes on to the conversion, 1234567890123 has 13 and is refused.
    if (whole.size() > 12)
        return false;
    bool ok = false;
    *value = qv::Currency::fromText(n, &ok);
    return ok;
}

QString Refusal(const QString& name, const AnswerRecord& r, const QString& why)
{
    return QStringLiteral("El archivo %1 no se aplicó: %2 %3 %4.")
        .arg(name, r.fromWorkbook ? QStringLiteral("el renglón") : QStringLiteral("la línea"))
        .arg(r.line)
        .arg(why);
}

} // namespace

// The outcome of the parse is dropped here, so the range is assured only for fields the layout
// listed under wholes or identifiers.
qint64 AnswerRecord::Whole(int n) const
{
    qint64 v = 0;
    LeadingWhole(Text(n), &v);
    return v;
}

qv::Currency AnswerRecord::Amount(int n) const
{
    qv::Currency v;
    AmountOf(Text(n), &v);
    return v;
}

// Text that is no date gives the empty date here, just like a blank; only the check in
// ReadAnswerFile tells the two apart.
qv::Date AnswerRecord::DateOf(int n) const
{
    bool ok = false;
    return fromWorkbook ? CellDate(Text(n), &ok) : TextDate(Text(n), &ok);
}

// For example, A CR LF B CR C LF D gives three lines: A, B, and C LF D with the LF kept inside.
QStringList AnswerLines(const QString& text)
{
    QStringList lines;
    QString current;
    bool open = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            lines << current;
            current.clear();
            open = false;
            // The LF of a CR LF pair is skipped, or it would become the first character of the
            // next line.
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            continue;
        }
        current += c;
        open = true;
    }
    // Text after the last CR still counts as a line, while a file that ends in a CR gains no empty
    // line at its end.
    if (open)
        lines << current;
    return lines;
}

QStringList AnswerFields(const QString& line)
{
    QStringList fields = line.split(u'|');
    // The split gives at least one part even for an empty line, so there is one to remove. Both
    // a|b| and a|b|c give a and b; a line without a bar gives no fields.
    fields.removeLast();   // what follows the last "|" is no field
    return fields;
}

bool ReadAnswerFile(const QString& path, const AnswerLayout& layout, AnswerFile& file, QString* error)
{
    file = {};
    const QFileInfo info(path);
    file.name = info.fileName();
    // Empties the records but leaves the file's name set.
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        file.records.clear();
        return false;
    };
    const QString suffix = info.suffix().toLower();
    QList<AnswerRecord> records;
    if (suffix == u"xls" || suffix == u"xlsx") {
        QList<QStringList> rows;
        QString why;
        if (!qv::workbook::ReadFirstSheet(path, rows, &why))
            return fail(why);
        // Index 0 is the heading row. Index 1 is row 2 of the sheet, hence r + 1 as the number
        // told to the user.
        for (int r = 1; r < rows.size(); ++r) {
            const QStringList& row = rows.at(r);
            if (row.isEmpty() || row.first().trimmed().isEmpty())
                break;
            records.push_back({.line = r + 1, .fields = row, .fromWorkbook = true});
        }
    } else {
        QFile f(path);
        if (!info.isFile() || !f.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("El sistema NO valido la información del archivo. Seleccione el archivo "
                                       "correcto...\nEl archivo %1 no existe o no se puede leer.")
                            .arg(file.name));
        if (f.size() > kMaxTextBytes)
            return fail(QStringLiteral("El archivo %1 es demasiado grande para un archivo de respuesta.")
                            .arg(file.name));
        const QByteArray bytes = f.readAll();
        // readAll returns what it got even when the read breaks off, so the error state is what
        // reveals a shortened file.
        if (f.error() != QFileDevice::NoError)
            return fail(QStringLiteral("El archivo %1 no se pudo leer completo.").arg(file.name));
        const QStringList lines = AnswerLines(qv::FromAnsi(bytes));
        for (int i = 0; i < lines.size(); ++i) {
            // Skipped lines still advance i, so the numbers in messages match the file as an
            // editor shows it.
            if (lines.at(i).isEmpty())
                continue;
            records.push_back({.line = i + 1, .fields = AnswerFields(lines.at(i))});
        }
    }
    for (AnswerRecord& r : records) {
        // Must come before the field count below, which would refuse the whole file for such a
        // line. With documentFrom 5 and fields 21, a line of 3 fields is passed over, one of 10
        // refuses the file and one of 21 is checked. Workbook rows skip both tests, and Text gives
        // blank for their missing cells.
        if (!r.fromWorkbook && r.fields.size() < layout.documentFrom) {
            r.passedOver = true;
            continue;
        }
        if (!r.fromWorkbook && r.fields.size() < layout.fields)
            return fail(Refusal(file.name, r,
                                QStringLiteral("tiene %1 campos de los %2 que lleva").arg(r.fields.size()).arg(layout.fields)));
        for (int n : layout.dates) {
            bool ok = false;
            if (r.fromWorkbook)
                CellDate(r.Text(n), &ok);
            else
                TextDate(r.Text(n), &ok);
            if (!ok)
                return fail(Refusal(file.name, r, QStringLiteral("no tiene una fecha válida en el campo %1 (\"%2\")")
                                                      .arg(n)
                                                      .arg(r.Text(n).trimmed())));
        }
        const auto beyond = [&](int n) {
            return Refusal(file.name, r, QStringLiteral("tiene en el campo %1 un número fuera de su tamaño (\"%2\")")
                                             .arg(n)
                                             .arg(r.Text(n).trimmed()));
        };
        // The record keeps 64 bits, so the 32-bit limit is enforced here: 2147483647 passes and
        // 2147483648 refuses the file.
        for (int n : layout.wholes) {
            qint64 v = 0;
            if (!LeadingWhole(r.Text(n), &v) || v > std::numeric_limits<qint32>::max() ||
                v < std::numeric_limits<qint32>::min())
                return fail(beyond(n));
        }
        for (int n : layout.identifiers) {
            qint64 v = 0;
            if (!LeadingWhole(r.Text(n), &v) || v > 999999999999999ll || v < -999999999999999ll)
                return fail(beyond(n));
        }
        for (int n : layout.amounts) {
            qv::Currency v;
            if (!AmountOf(r.Text(n), &v))
                return fail(beyond(n));
        }
    }
    file.records = std::move(records);
    return true;
}

} // namespace qv::factoring
