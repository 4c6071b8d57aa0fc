/*
 * Reads and writes delimited text files one record at a time and reports each result as a short,
 * where 0 is success and negative values are failures or notices. Writing goes open, put fields,
 * CQVDFWNext, close; reading goes open, CQVDFRNext, get fields, close. One object handles one file
 * at a time: closed_ and writing_ decide which calls are accepted, and a call in the wrong state
 * gives -1. Put calls collect a record in line_ until CQVDFWNext writes it, while get calls move
 * next_ through the fields that CQVDFRNext has split.
 */
#include "single_window/files/QVDF.h"

#include "runtime/core/Ansi.h"
#include "runtime/core/StdFunctions.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <cmath>

namespace single_window {

namespace {

// A caller may give a tab as the two characters backslash and t; they become a real tab here.
// Other separators pass unchanged.
QString realSeparator(const QString& separator)
{
    QString s = separator;
    return s.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
}

// Why a file could not be opened: -2 when it is missing (reading) or access
// was denied, -8 for anything else (a missing folder among them).
short openFailure(const QString& fileName, bool forWriting)
{
    const QFileInfo info(fileName);
    if (!forWriting)
        return info.exists() && !info.isDir() ? (info.isReadable() ? short(-8) : short(-2)) : short(-2);
    if (!info.absoluteDir().exists())
        return -8;
    if (info.isDir())
        return -8;
    return -2;
}

// The leading numeric part of a text ("." as decimal point, blanks ignored),
// 0 when there is none.
bool leadingNumber(const QString& text, double& value)
{
    // Only accepted characters are collected, so blanks between digits vanish: "1 234.5 kg" gives
    // 1234.5. A second decimal point or any other character ends the number.
    QString digits;
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] {
        while (i < n && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
    };
    skipBlanks();
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        digits += text[i++];
    bool any = false, point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == u' ' || c == u'\t')
            continue;
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            any = true;
        } else if (c == u'.' && !point) {
            digits += c;
            point = true;
        } else {
            break;
        }
    }
    // The letter D is accepted as an exponent mark beside E, so "1.5D3" gives 1500. Without digits
    // after the mark the exponent is dropped, and "12E" gives 12.
    if (any && i < n && (text[i] == u'E' || text[i] == u'e' || text[i] == u'D' || text[i] == u'd')) {
        QString exponent = QStringLiteral("e");
        int j = i + 1;
        if (j < n && (text[j] == u'-' || text[j] == u'+'))
            exponent += text[j++];
        bool expDigits = false;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            exponent += text[j++];
            expDigits = true;
        }
        if (expDigits)
            digits += exponent;
    }
    // Text without any digit, an empty field or a lone sign included, counts as 0 and is no
    // failure. False is left for values that a double cannot hold.
    if (!any) {
        value = 0;
        return true;
    }
    bool ok = false;
    value = digits.toDouble(&ok);
    return ok && std::isfinite(value);
}

// Codes are compared exactly, in lower case; an unknown one gives an empty pattern, which
// CQVDFWPutDate reports as -10.
QString datePattern(const QString& code, const QString& sep)
{
    if (code == QStringLiteral("mdy"))
        return QStringLiteral("MM") + sep + QStringLiteral("dd") + sep + QStringLiteral("yyyy");
    if (code == QStringLiteral("ymd"))
        return QStringLiteral("yyyy") + sep + QStringLiteral("MM") + sep + QStringLiteral("dd");
    if (code == QStringLiteral("dmy"))
        return QStringLiteral("dd") + sep + QStringLiteral("MM") + sep + QStringLiteral("yyyy");
    return {};
}

bool wholeNumber(const QString& text, int& value)
{
    const QString t = qv::Trim(text);
    if (t.isEmpty())
        return false;
    // Signs, inner blanks and digits outside ASCII are refused, so a date part such as "-5" does
    // not pass. A number too large for an int fails in toInt.
    for (QChar c : t)
        if (!(c.isDigit() && c.unicode() < 128))
            return false;
    bool ok = false;
    value = t.toInt(&ok);
    return ok;
}

} // namespace

QVDF::QVDF() = default;
QVDF::~QVDF() = default;

// ------------------------------------------------------------------ writing

short QVDF::CQVDFWOpen(const QString& fileName, const QString& separator, const QString& stringDelimiter,
                       int append, const QString&)
{
    pending_.clear();
    if (!closed_)
        return -1;
    separator_ = realSeparator(separator);
    delimiter_ = stringDelimiter;
    auto f = std::make_unique<QFile>(fileName);
    const QIODevice::OpenMode mode = append != 0 ? QIODevice::WriteOnly | QIODevice::Append
                                                 : QIODevice::WriteOnly | QIODevice::Truncate;
    // file_ and the state flags change only after the open succeeds, so a failed attempt leaves
    // the object closed and ready for another.
    if (fileName.isEmpty() || !f->open(mode))
        return fileName.isEmpty() ? short(-8) : openFailure(fileName, true);
    file_ = std::move(f);
    line_.clear();
    closed_ = false;
    writing_ = true;
    return 0;
}

short QVDF::CQVDFWPutText(const QString& text, int length)
{
    if (closed_ || !writing_)
        return -1;
    QString t = text;
    // A length of 0 or more gives a fixed width: "AB" with length 4 becomes "AB" and two blanks,
    // and "ABCDE" becomes "ABCD". A negative length leaves the text as it is.
    if (length >= 0)
        t = t.size() > length ? t.left(length) : t.leftJustified(length, u' ');
    // pending_ is empty at the start of a record and holds the separator after each field, so
    // separators stand only between fields. With a comma and double quotes, the text AB followed
    // by the number 0.5 gives "AB", .5 in line_.
    line_ += pending_ + delimiter_ + t + delimiter_;
    pending_ = separator_;
    return 0;
}

short QVDF::CQVDFWPutNumber(double value, short scale)
{
    if (closed_ || !writing_)
        return -1;
    // Without a scale the value is rounded to a whole number, halves to the even neighbour.
    const double v = scale == 0 ? std::nearbyint(value) : value;
    line_ += pending_ + NumberText(v);
    pending_ = separator_;
    return 0;
}

short QVDF::CQVDFWPutDate(const QDate& date, const QString& formatCode, const QString& separator)
{
    if (closed_ || !writing_)
        return -1;
    const QString pattern = datePattern(formatCode, separator);
    if (pattern.isEmpty())
        return -10;
    // An invalid date is written as an empty field, so the columns after it keep their places.
    line_ += pending_ + (date.isValid() ? date.toString(pattern) : QString());
    pending_ = separator_;
    return 0;
}

short QVDF::CQVDFWNext()
{
    if (closed_ || !writing_)
        return -1;
    const QByteArray bytes = qv::ToAnsi(line_) + QByteArrayLiteral("\r\n");
    const bool ok = file_->write(bytes) == bytes.size();
    // The record is dropped even when the write failed, so the next one starts empty and the
    // failure is known only from the return code.
    line_.clear();
    pending_.clear();
    return ok ? short(0) : short(-1);
}

short QVDF::CQVDFWClose()
{
    if (closed_) {
        pending_.clear();
        return -1;
    }
    // A record not ended by CQVDFWNext is not written.
    line_.clear();
    pending_.clear();
    // Flushing first brings out a failure of data still held in the buffer, so that it can be
    // returned; whatever the result, the object ends closed.
    const bool ok = file_->flush();
    file_->close();
    const bool closeOk = ok && file_->error() == QFileDevice::NoError;
    file_.reset();
    closed_ = true;
    writing_ = false;
    return closeOk ? short(0) : short(-1);
}

// ------------------------------------------------------------------ reading

short QVDF::GetEncoding(const QString& fileName)
{
    // Judges by the first byte alone: 1 is read as UTF-16, 2 as UTF-8 and 0 in the ANSI code page.
    // An empty file gives 0, and so does a UTF-8 file that does not begin with its byte-order
    // mark.
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    char b = 0;
    if (f.read(&b, 1) != 1)
        return 0;
    const auto first = static_cast<unsigned char>(b);
    return first == 0xFF ? short(1) : first == 0xEF ? short(2) : short(0);
}

short QVDF::CQVDFROpen(const QString& fileName, int, const QString& separator, const QString& stringDelimiter)
{
    if (!closed_)
        return -1;
    separator_ = realSeparator(separator);
    delimiter_ = stringDelimiter;
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return -2;
    encoding_ = GetEncoding(fileName);
    auto f = std::make_unique<QFile>(fileName);
    if (!f->open(QIODevice::ReadOnly))
        return openFailure(fileName, false);
    utf16Lines_.clear();
    utf16Next_ = 0;
    // UTF-16 files are decoded and split here in one go, because reading bytes up to a line feed
    // would cut through two-byte characters. The whole file is therefore held in memory, while the
    // other encodings are read line by line.
    if (encoding_ == 1) {
        QStringDecoder decode(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        QString all = decode(f->readAll());
        if (all.startsWith(QChar(0xFEFF)))
            all.remove(0, 1);
        all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        utf16Lines_ = all.split(u'\n');
        // A line end at the close of the file leaves an empty last piece after the split; removing
        // it keeps that from being read as one more record.
        if (!utf16Lines_.isEmpty() && utf16Lines_.last().isEmpty())
            utf16Lines_.removeLast();
    }
    file_ = std::move(f);
    closed_ = false;
    writing_ = false;
    fields_.clear();
    next_ = 0;
    // No record is loaded yet, so get calls return -1 until CQVDFRNext has been called.
    noMoreFields_ = true;
    firstLine_ = true;
    return 0;
}

// Loads the next record and discards any fields of the previous one that were not taken. The end
// of the file gives -4 and a read failure -3.
short QVDF::CQVDFRNext()
{
    if (closed_ || writing_)
        return -1;
    if (encoding_ == 1) {
        if (utf16Next_ >= utf16Lines_.size())
            return -4;
        line_ = utf16Lines_[utf16Next_++];
    } else {
        if (file_->atEnd())
            return -4;
        QByteArray bytes = file_->readLine();
        if (bytes.isEmpty() && file_->error() != QFileDevice::NoError)
            return -3;
        // The line feed goes first and then the carriage return, so files with either line ending
        // give the same text.
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        if (encoding_ == 2) {
            // The byte-order mark can stand only at the start of the file; left in, it would
            // become part of the first field.
            if (firstLine_ && bytes.startsWith("\xEF\xBB\xBF"))
                bytes.remove(0, 3);
            line_ = ConvertUTF8ToUniCode(qv::FromAnsi(bytes));
        } else {
            line_ = qv::FromAnsi(bytes);
        }
    }
    firstLine_ = false;
    // An empty line is a record without fields: this call returns 0 and the first get call after
    // it returns -1. With an empty separator the whole line is one field.
    if (line_.isEmpty())
        fields_.clear();
    else if (separator_.isEmpty())
        fields_ = QStringList{line_};
    else
        fields_ = line_.split(separator_, Qt::KeepEmptyParts, Qt::CaseInsensitive);
    next_ = 0;
    noMoreFields_ = fields_.isEmpty();
    return 0;
}

// The single step by which the get calls move through a record. A field is used up even when its
// conversion then fails, so the next call reads the following one.
bool QVDF::takeField(QString& field)
{
    if (closed_ || writing_ || noMoreFields_ || next_ >= fields_.size())
        return false;
    field = fields_[next_++];
    noMoreFields_ = next_ >= fields_.size();
    return true;
}

short QVDF::CQVDFRGetText(QString& text, int size)
{
    QString field;
    if (!takeField(field))
        return -1;
    field = qv::Trim(field);
    short code = 0;
    // An empty field is valid and gives empty text with 0, with no delimiters required.
    if (field.isEmpty()) {
        text.clear();
        return 0;
    }
    if (!separator_.isEmpty()) {
        const qsizetype d = delimiter_.size();
        // The size test keeps a field made of one lone delimiter from serving as both the opening
        // and the closing one. A field without its delimiters is still delivered, with -5 as a
        // notice.
        if (d > 0 && field.size() >= 2 * d && field.startsWith(delimiter_) && field.endsWith(delimiter_))
            field = field.mid(d, field.size() - 2 * d);
        else
            code = -5;
    }
    // The text is cut to size and still delivered. When -5 is already set it is kept, so -6 tells
    // of a cut only in a field that was properly delimited.
    if (size >= 0 && field.size() > size) {
        field = field.left(size);
        if (code == 0)
            code = -6;
    }
    text = field;
    return code;
}

short QVDF::CQVDFRGetNumber(double& value)
{
    QString field;
    if (!takeField(field))
        return -1;
    double v = 0;
    // The caller's value is left untouched on failure; an empty field is no failure and sets it to
    // 0.
    if (!leadingNumber(field, v))
        return -5;
    value = v;
    return 0;
}

short QVDF::CQVDFRGetDate(QDate& date, const QString& formatCode, const QString& separator)
{
    QString field;
    if (!takeField(field))
        return -1;
    field = qv::Trim(field);
    int y = 0, m = 0, d = 0;
    if (!separator.isEmpty()) {
        // Room for eight digits and two separators is required, so with "/" the text "1/2/2024" is
        // refused with -5 while "01/02/2024" goes on.
        if (field.size() < 8 + 2 * separator.size())
            return -5;
        const QStringList parts = field.split(separator);
        if (parts.size() < 3)
            return -1;
        int a = 0, b = 0, c = 0;
        if (!wholeNumber(parts[0], a) || !wholeNumber(parts[1], b) || !wholeNumber(parts[2], c))
            return -1;
        if (formatCode == QStringLiteral("mdy")) {
            m = a; d = b; y = c;
        } else if (formatCode == QStringLiteral("dmy")) {
            d = a; m = b; y = c;
        } else if (formatCode == QStringLiteral("ymd")) {
            y = a; m = b; d = c;
        } else {
            return -10;
        }
    } else {
        // Eight characters without separators, in the order of the code.
        if (field.size() < 8)
            return -5;
        QString ys, ms, ds;
        if (formatCode == QStringLiteral("mdy")) {
            ms = field.mid(0, 2); ds = field.mid(2, 2); ys = field.right(4);
        } else if (formatCode == QStringLiteral("dmy")) {
            ds = field.mid(0, 2); ms = field.mid(2, 2); ys = field.mid(4, 4);
        } else if (formatCode == QStringLiteral("ymd")) {
            ys = field.mid(0, 4); ms = field.mid(4, 2); ds = field.mid(6, 2);
        } else {
            return -10;
        }
        if (!wholeNumber(ys, y) || !wholeNumber(ms, m) || !wholeNumber(ds, d))
            return -1;
    }
    // Parts that are numbers but form no calendar day end here: 31/02/2024 in the order dmy gives
    // -7. The caller's date changes only after this check.
    const QDate built(y, m, d);
    if (!built.isValid() || built.year() != y || built.month() != m || built.day() != d)
        return -7;
    date = built;
    return 0;
}

short QVDF::CQVDFRClose()
{
    if (closed_)
        return -1;
    file_->close();
    file_.reset();
    utf16Lines_.clear();
    fields_.clear();
    noMoreFields_ = true;
    closed_ = true;
    writing_ = false;
    return 0;
}

// ------------------------------------------------------------------ helpers

QString QVDF::ConvertUTF8ToUniCode(const QString& line)
{
    // The line arrives with each byte already turned into a code page character, so it is first
    // taken back to bytes and then decoded as UTF-8.
    const QByteArray bytes = qv::ToAnsi(line);
    QString out;
    out.reserve(bytes.size());
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        // The lead byte gives the length of the sequence. 0xC0 and 0xC1 could begin only over-long
        // forms, and bytes from 0xF5 up lie beyond the last character, so they get 0 and count as
        // invalid.
        int len = b0 < 0x80 ? 1 : (b0 >= 0xC2 && b0 <= 0xDF) ? 2 : (b0 >= 0xE0 && b0 <= 0xEF) ? 3
                : (b0 >= 0xF0 && b0 <= 0xF4) ? 4 : 0;
        bool valid = len > 0 && i + len <= n;
        for (int k = 1; valid && k < len; ++k)
            valid = (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
        uint code = valid ? ToUTF16(bytes.mid(i, len)) : 0;
        if (valid && len > 1 && (code < (len == 2 ? 0x80u : len == 3 ? 0x800u : 0x10000u)
                                 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF))
            valid = false;   // over-long forms and surrogates are not characters
        if (!valid) {
            // Not UTF-8: the character the byte stands for in the code page.
            out += qv::FromAnsi(bytes.mid(i, 1));
            // Only one byte is passed over, so a valid sequence that begins at the very next byte
            // is still recognised.
            ++i;
            continue;
        }
        const char32_t c = code;
        out += QString::fromUcs4(&c, 1);
        i += len;
    }
    return out;
}

// Joins the payload bits of one sequence into a code point without checking them; the caller has
// tested the bytes and tests the result. The bytes C3 A9 give 3 shifted left by 6, plus 0x29,
// which is 0xE9.
uint QVDF::ToUTF16(const QByteArray& bytes)
{
    const auto b = [&](int i) { return uint(static_cast<unsigned char>(bytes[i])); };
    switch (bytes.size()) {
    case 1:
        return b(0);
    case 2:
        return ((b(0) & 31u) << 6) | (b(1) & 63u);
    case 3:
        return ((b(0) & 15u) << 12) | ((b(1) & 63u) << 6) | (b(2) & 63u);
    case 4:
        return ((b(0) & 7u) << 18) | ((b(1) & 63u) << 12) | ((b(2) & 63u) << 6) | (b(3) & 63u);
    default:
        return 0;
    }
}

// The first character is a minus sign or a blank, and a zero before the decimal point is dropped:
// 0.5 gives " .5" and -0.25 gives "-.25". Up to 15 significant digits are kept, and very large or
// small values come out with an exponent, such as " 1E+20".
QString QVDF::NumberText(double value)
{
    if (value == 0)
        return QStringLiteral(" 0");
    QString t = QString::number(std::fabs(value), 'g', 15).toUpper();
    if (t.startsWith(QStringLiteral("0.")))
        t.remove(0, 1);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + t;
}

} // namespace single_window
