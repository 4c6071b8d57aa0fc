/*
 * Turns a list of variable references into lines of text and fills the same variables back from a
 * file or a command line. Both directions walk the references in list order and visit each slot
 * with a functor that picks the text form from the variable's type, so the reading program must
 * pass the same types in the same order as the writing one. File text is split by a field reader,
 * command-line text by a token taker that shortens the text as it goes. Whether a path means a
 * file or a command line is decided by looking for the file on disk.
 */
#include "runtime/core/ParmFile.h"

#include "runtime/core/Ansi.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/FileFunctions.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <limits>
#include <optional>

namespace qv_stdfu_mod {
namespace {

// Four characters once the backslash is unescaped: @, \, q, t. It holds no double quote, so an
// encoded text cannot close its own field early.
const QString kQuote = QStringLiteral("@\\qt");

// ---- writing ------------------------------------------------------------

QString dateField(const qv::Date& d) {
    // The time is added only when it is not midnight, as in #2024-01-31 08:05:00#. toDate accepts
    // just these two lengths, 10 and 19 characters between the hashes, so a change of form here
    // needs one there.
    QString s = u'#' + qvdtfun_mod::ToIsoDate(d);
    if (d.isEmptyDay()) s = QStringLiteral("#0100-01-01");
    if (d.secondsOfDay() != 0) s += u' ' + qv::FormatDateTime(d, QStringLiteral("hh:nn:ss"));
    return s + u'#';
}

// One overload for each alternative of ParmRef::Slot; std::visit does not compile when a new
// alternative has none. Reader needs the same addition.
struct Writer {
    QString operator()(QString* v) const { return u'"' + EncodeQuotes(*v) + u'"'; }
    QString operator()(short* v) const { return QString::number(*v); }
    QString operator()(int* v) const { return QString::number(*v); }
    QString operator()(long* v) const { return QString::number(*v); }
    QString operator()(long long* v) const { return QString::number(*v); }
    QString operator()(double* v) const { return qv::Decimal::fromDouble(*v).toPlainText(); }
    QString operator()(bool* v) const { return *v ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"); }
    QString operator()(qv::Currency* v) const { return v->toString(); }
    QString operator()(qv::Date* v) const { return dateField(*v); }
};

// ---- reading ------------------------------------------------------------

// Fields of the parameter file: a field ends at a comma or at the end of a
// line; a quoted field runs to its closing quote and keeps commas and blanks.
class FieldReader {
public:
    explicit FieldReader(QString text) : t_(std::move(text)) {}

    // Returns nullopt only at the end of the text; an empty field is an empty string. From
    // 12,"a,b" and a line end it gives 12, then a,b, then nullopt: the final line end closes the
    // last field and does not open another.
    std::optional<QString> next() {
        skipBlanks();
        if (pos_ >= t_.size()) return std::nullopt;
        rawStart_ = pos_;
        QString field;
        if (t_[pos_] == u'"') {
            // The next quote closes the field; doubled quotes have no meaning here, unlike in
            // NextToken, because the file form writes inner quotes as @\qt.
            const qsizetype close = t_.indexOf(u'"', pos_ + 1);
            if (close < 0) {
                field = t_.mid(pos_ + 1);
                pos_ = t_.size();
                return field;
            }
            field = t_.mid(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
            // Anything up to the delimiter after a quoted field is dropped.
            while (pos_ < t_.size() && t_[pos_] != u',' && t_[pos_] != u'\r' && t_[pos_] != u'\n') ++pos_;
        } else {
            const qsizetype start = pos_;
            while (pos_ < t_.size() && t_[pos_] != u',' && t_[pos_] != u'\r' && t_[pos_] != u'\n') ++pos_;
            field = t_.mid(start, pos_ - start).trimmed();
        }
        // Cut before the delimiter is consumed, so it holds no comma or line end and
        // BlankParmField can write it back as a line.
        raw_ = t_.mid(rawStart_, pos_ - rawStart_).trimmed();
        consumeDelimiter();
        return field;
    }
    // The last field as it is written (quotes included).
    const QString& raw() const { return raw_; }

private:
    void skipBlanks() {
        while (pos_ < t_.size() && (t_[pos_] == u' ' || t_[pos_] == u'\t')) ++pos_;
    }
    // Takes exactly one delimiter, with CR LF counting as one. Taking more would swallow empty
    // fields and shift the later values into the wrong variables.
    void consumeDelimiter() {
        if (pos_ >= t_.size()) return;
        if (t_[pos_] == u',') { ++pos_; return; }
        if (t_[pos_] == u'\r') ++pos_;
        if (pos_ < t_.size() && t_[pos_] == u'\n') ++pos_;
    }

    QString t_;
    qsizetype pos_ = 0;
    qsizetype rawStart_ = 0;
    QString raw_;
};

// Fractions round half to even before the range check: 2.5 gives 2 and 3.5 gives 4. A value
// outside lo to hi is refused, not clipped, so 40000 does not convert for a short.
std::optional<long long> toInteger(const QString& field, long long lo, long long hi) {
    bool ok = false;
    const qv::Decimal d = qv::Decimal::fromText(field, &ok);
    if (!ok) return std::nullopt;
    const qv::Decimal r = d.rounded(0, qv::Decimal::Mode::HalfEven);
    // Eighteen digits fit a long long, so std::stoll below cannot throw for overflow.
    if (r.integerDigits().size() > 18) return std::nullopt;
    const long long v = r.isZero() ? 0 : std::stoll((r.neg ? "-" : "") + r.integerDigits());
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

QString unwrapHashes(const QString& field) {
    QString f = field.trimmed();
    // The length test keeps a lone # from counting as both its own start and end.
    if (f.size() >= 2 && f.startsWith(u'#') && f.endsWith(u'#')) f = f.mid(1, f.size() - 2).trimmed();
    return f;
}

std::optional<qv::Date> toDate(const QString& field) {
    const QString f = unwrapHashes(field);
    // yyyy-mm-dd with an optional hh:nn:ss.
    static const auto digits = [](QStringView s) {
        if (s.isEmpty()) return false;
        for (QChar c : s)
            if (c < u'0' || c > u'9') return false;
        return true;
    };
    // The fixed positions read below rely on this length check.
    if (f.size() != 10 && f.size() != 19) return std::nullopt;
    const QStringView v(f);
    if (!digits(v.mid(0, 4)) || v[4] != u'-' || !digits(v.mid(5, 2)) || v[7] != u'-' || !digits(v.mid(8, 2)))
        return std::nullopt;
    const int y = v.mid(0, 4).toInt(), m = v.mid(5, 2).toInt(), d = v.mid(8, 2).toInt();
    int h = 0, n = 0, s = 0;
    if (f.size() == 19) {
        if (v[10] != u' ' || !digits(v.mid(11, 2)) || v[13] != u':' || !digits(v.mid(14, 2)) || v[16] != u':' ||
            !digits(v.mid(17, 2)))
            return std::nullopt;
        h = v.mid(11, 2).toInt();
        n = v.mid(14, 2).toInt();
        s = v.mid(17, 2).toInt();
        if (h > 23 || n > 59 || s > 59) return std::nullopt;
    }
    // The first day of year 1 stands for a Date without a day: 0001-01-01 08:00:00 becomes a
    // default Date plus 28800 seconds. It must come before the next test, which refuses years
    // below 100.
    if (y == 1 && m == 1 && d == 1) return qv::Date().plusTimeBySign(h * 3600 + n * 60 + s);
    if (!QDate::isValid(y, m, d) || y < 100) return std::nullopt;
    return qv::Date::fromYmd(y, m, d).plusTimeBySign(h * 3600 + n * 60 + s);
}

// Converts one field into the variable behind a slot; false makes read stop there. The field is
// held by reference and must outlive the visit.
struct Reader {
    const QString& field;
    bool operator()(QString* v) const { *v = DecodeQuotes(field); return true; }
    template <typename T>
    bool integer(T* v) const {
        const auto r = toInteger(field, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
        if (!r) return false;
        *v = T(*r);
        return true;
    }
    bool operator()(short* v) const { return integer(v); }
    bool operator()(int* v) const { return integer(v); }
    bool operator()(long* v) const { return integer(v); }
    bool operator()(long long* v) const { return integer(v); }
    bool operator()(double* v) const {
        bool ok = false;
        const qv::Decimal d = qv::Decimal::fromText(field, &ok);
        if (!ok) return false;
        *v = d.toDouble();
        return std::isfinite(*v);
    }
    // Takes TRUE or FALSE in any case, with or without hashes, and otherwise a number, where
    // anything but zero is true: -1 reads as true.
    bool operator()(bool* v) const {
        const QString f = unwrapHashes(field).toUpper();
        if (f == u"TRUE") { *v = true; return true; }
        if (f == u"FALSE") { *v = false; return true; }
        bool ok = false;
        const qv::Decimal d = qv::Decimal::fromText(f, &ok);
        if (!ok) return false;
        *v = !d.isZero();
        return true;
    }
    bool operator()(qv::Currency* v) const {
        bool ok = false;
        const qv::Currency c = qv::Currency::fromText(field, &ok);
        if (!ok) return false;
        *v = c;
        return true;
    }
    bool operator()(qv::Date* v) const {
        const auto d = toDate(field);
        if (!d) return false;
        *v = *d;
        return true;
    }
};

// Written whole or not at all; where the folder does not allow a new file
// beside it, the file is written in place.
bool saveAnsi(const QString& path, const QString& text) {
    QSaveFile f(path);
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(qv::ToAnsi(text));
    // commit also returns false after a failed write, so the result of write is not tested
    // separately.
    return f.commit();
}

void write(QString& path, short createFlag, const QList<ParmRef>& values) {
    QString file = ParmFilePath(path);
    if (createFlag != -1 && file.isEmpty()) return;
    // Assigning path as well is how the caller learns the temporary name.
    if (file.isEmpty() && path.isEmpty()) file = path = TempFileName();
    // Reached with createFlag -1 and a path that names no existing file: that path becomes the new
    // file.
    if (file.isEmpty()) file = path;
    QString text;
    for (const ParmRef& ref : values)
        for (const ParmRef::Slot& slot : ref.items()) text += std::visit(Writer{}, slot) + QStringLiteral("\r\n");
    saveAnsi(file, text);
}

void read(QString& path, short deleteFlag, const QList<ParmRef>& values) {
    const QString filePath = ParmFilePath(path);
    const bool fromFile = !filePath.isEmpty();
    std::optional<FieldReader> file;
    QString commandLine;
    if (fromFile) {
        QFile f(filePath);
        if (!f.open(QIODevice::ReadOnly)) return;
        file.emplace(qv::FromAnsi(f.readAll()));
    } else {
        // NextToken ends an unquoted value at a blank, so without the added one the last value
        // would not be found.
        commandLine = qv::Trim(path) + u' ';
    }
    // The lambda lets a return leave both loops at once and still reach the deletion below: a file
    // read only in part is deleted too, while one that could not be opened returned earlier and
    // stays.
    [&] {
        for (const ParmRef& ref : values) {
            for (const ParmRef::Slot& slot : ref.items()) {
                QString field;
                if (file) {
                    const auto next = file->next();
                    if (!next) return;
                    field = *next;
                } else {
                    field = NextToken(commandLine);
                }
                if (!std::visit(Reader{field}, slot)) return;
            }
        }
    }();
    if (fromFile && deleteFlag != 0) QFile::remove(filePath);
}

} // namespace

void ParmFile(QString& path, short mode, short deleteFlag, short createFlag, const QList<ParmRef>& values) {
    // Any mode other than ParmRead writes.
    if (mode == ParmRead) read(path, deleteFlag, values);
    else write(path, createFlag, values);
}

QString ParmFilePath(const QString& path) {
    if (!FindFile(path).isEmpty()) return path;
    // A path with blanks comes from the command line between double quotes.
    const QString t = path.trimmed();
    if (!t.startsWith(u'"')) return {};
    QString rest = t + u' ';
    const QString unquoted = NextToken(rest);
    // The quoted path must be the whole text. With more after it, as in "a b" 12, it is the first
    // value of a command line and not a file.
    if (unquoted.isEmpty() || !rest.trimmed().isEmpty() || FindFile(unquoted).isEmpty()) return {};
    return unquoted;
}

bool BlankParmField(const QString& path, int index) {
    const QString file = ParmFilePath(path);
    if (file.isEmpty() || index < 0) return false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    FieldReader reader(qv::FromAnsi(f.readAll()));
    f.close();
    QStringList fields;
    bool blanked = false;
    while (reader.next()) {
        QString raw = reader.raw();
        // Fields are counted by the size of the list so far. With a,b and index 1 the file becomes
        // two lines, a and "". A field already empty leaves blanked false, and the file is not
        // touched.
        if (fields.size() == index && !raw.isEmpty() && raw != u"\"\"") {
            raw = QStringLiteral("\"\"");
            blanked = true;
        }
        fields << raw;
    }
    if (!blanked) return false;
    return saveAnsi(file, fields.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QString NextToken(QString& text) {
    QString value;
    qsizetype restFrom;
    if (text.startsWith(u'"')) {
        qsizetype i = 1, close = -1;
        for (;;) {
            const qsizetype j = text.indexOf(u'"', i);
            if (j < 0) break;
            // A doubled quote belongs to the value, so the search goes on behind the pair. From "a
            // ""b""" 12 the value is a "b" and the text left is 12 with one blank.
            if (j + 1 < text.size() && text[j + 1] == u'"') { i = j + 2; continue; }
            close = j;
            break;
        }
        if (close < 0) return {};
        value = text.mid(1, close - 1);
        value.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        restFrom = close + 1;
    } else {
        const qsizetype blank = text.indexOf(u' ');
        if (blank < 0) return {};
        value = text.left(blank);
        restFrom = blank;
    }
    // The blank put back at the end lets the next call find the end of the last value.
    text = qv::Trim(text.mid(restFrom)) + u' ';
    return value;
}

QString FindFile(const QString& path) {
    if (path.trimmed().isEmpty()) return {};
    const QFileInfo fi(path);
    const QString name = fi.fileName();
    if (name.isEmpty()) return {};
    // Without wildcards the name must be a file; a folder of that name gives "".
    if (!name.contains(u'*') && !name.contains(u'?')) return fi.isFile() ? name : QString();
    // Hidden files count, and sorting by name makes the choice repeatable: *.txt over b.txt and
    // a.txt gives a.txt.
    const QStringList names = fi.dir().entryList({name}, QDir::Files | QDir::Hidden, QDir::Name);
    return names.isEmpty() ? QString() : names.first();
}

QString EncodeQuotes(const QString& value) {
    QString s = value;
    return s.replace(u'"', kQuote);
}

QString DecodeQuotes(const QString& value) {
    QString s = value;
    return s.replace(kQuote, QStringLiteral("\""));
}

} // namespace qv_stdfu_mod
