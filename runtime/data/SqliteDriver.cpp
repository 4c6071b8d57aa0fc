// SQLite driver: one connection per program with every schema file attached
// under its schema name, and a few lanes more on the same files that only
// read: for the readings that come while lists left open keep their
// snapshots, and for the windows that read beside another window's work
// holding the write transaction (they read what is committed); WAL; no busy
// wait (a busy database is a locked row).
#include "runtime/core/Clock.h"
#include "runtime/core/StartThread.h"
#include "runtime/data/Driver.h"
#include "runtime/data/SqliteFunctions.h"
#include "runtime/data/SqliteLibrary.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QList>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QStringList>
#include <QUrl>
#include <cmath>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <future>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

namespace qv::data {
namespace {

// --- SQL functions the statements use -------------------------------------

QString argText(sqlite3_value* v) {
    const unsigned char* p = Sqlite().sqlite3_value_text(v);
    return p ? QString::fromUtf8(reinterpret_cast<const char*>(p), Sqlite().sqlite3_value_bytes(v)) : QString();
}
void resultText(sqlite3_context* ctx, const QString& s) {
    QByteArray b = s.toUtf8();
    Sqlite().sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// Oracle date format tokens <-> parts.
struct Parts { int y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0; };

bool parseByFormat(const QString& text, const QString& fmt, Parts& p) {
    qsizetype ti = 0, fi = 0;
    const QString f = fmt.toUpper();
    auto num = [&](int maxDigits, int& out) {
        int n = 0, k = 0;
        while (ti < text.size() && k < maxDigits && text[ti].isDigit()) { n = n * 10 + text[ti].digitValue(); ++ti; ++k; }
        out = n;
        return k > 0;
    };
    while (fi < f.size()) {
        auto take = [&](const char* tok) {
            qsizetype n = qsizetype(std::strlen(tok));
            if (f.mid(fi, n) == QLatin1String(tok)) { fi += n; return true; }
            return false;
        };
        if (take("YYYY")) { if (!num(4, p.y)) return false; }
        else if (take("RRRR")) { if (!num(4, p.y)) return false; }
        else if (take("YY") || take("RR")) { if (!num(2, p.y)) return false; p.y += p.y < 40 ? 2000 : 1900; }
        else if (take("MM")) { if (!num(2, p.mo)) return false; }
        else if (take("DD")) { if (!num(2, p.d)) return false; }
        else if (take("HH24") || take("HH")) { if (!num(2, p.h)) return false; }
        else if (take("MI")) { if (!num(2, p.mi)) return false; }
        else if (take("SS")) { if (!num(2, p.s)) return false; }
        else { ++fi; if (ti < text.size()) ++ti; }
    }
    return p.mo >= 1 && p.mo <= 12 && p.d >= 1 && p.d <= 31 && p.h < 24 && p.mi < 60 && p.s < 60;
}

bool partsOf(const QString& iso, Parts& p) {
    if (iso.size() < 10) return false;
    bool ok1, ok2, ok3;
    p.y = iso.mid(0, 4).toInt(&ok1);
    p.mo = iso.mid(5, 2).toInt(&ok2);
    p.d = iso.mid(8, 2).toInt(&ok3);
    if (!(ok1 && ok2 && ok3)) return false;
    if (iso.size() >= 19) {
        p.h = iso.mid(11, 2).toInt();
        p.mi = iso.mid(14, 2).toInt();
        p.s = iso.mid(17, 2).toInt();
    }
    return true;
}

QString isoOf(const Parts& p) {
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", p.y, p.mo, p.d, p.h, p.mi, p.s);
}

void fnToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (Sqlite().sqlite3_value_type(argv[0]) == SQLITE_NULL) { Sqlite().sqlite3_result_null(ctx); return; }
    Parts p;
    const QString fmt = argc > 1 ? argText(argv[1]) : QStringLiteral("YYYY-MM-DD HH24:MI:SS");
    if (!parseByFormat(argText(argv[0]), fmt, p)) {
        Sqlite().sqlite3_result_error(ctx, "ORA-01861: literal does not match format string", -1);
        return;
    }
    resultText(ctx, isoOf(p));
}

QString formatNumberMask(double v, QString fmt);
bool isNumberMask(const QString& f);

void fnToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    if (Sqlite().sqlite3_value_type(v) == SQLITE_NULL) { Sqlite().sqlite3_result_null(ctx); return; }
    if (argc == 2 && isNumberMask(argText(argv[1]))) {
        bool ok = true;
        const double d = Sqlite().sqlite3_value_type(v) == SQLITE_TEXT ? argText(v).trimmed().toDouble(&ok) : Sqlite().sqlite3_value_double(v);
        if (!ok) { Sqlite().sqlite3_result_error(ctx, "ORA-01722: invalid number", -1); return; }
        resultText(ctx, formatNumberMask(d, argText(argv[1])));
        return;
    }
    if (argc < 2 || Sqlite().sqlite3_value_type(v) == SQLITE_INTEGER || Sqlite().sqlite3_value_type(v) == SQLITE_FLOAT) {
        if (Sqlite().sqlite3_value_type(v) == SQLITE_FLOAT) {
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof buf, Sqlite().sqlite3_value_double(v), std::chars_format::fixed);
            QString t = QString::fromLatin1(buf, r.ptr - buf);
            if (t.contains(u'.')) { while (t.endsWith(u'0')) t.chop(1); if (t.endsWith(u'.')) t.chop(1); }
            resultText(ctx, t);
        } else {
            resultText(ctx, argText(v));
        }
        return;
    }
    Parts p;
    if (!partsOf(argText(v), p)) { resultText(ctx, argText(v)); return; }
    const QString f = argText(argv[1]);
    const QString fu = f.toUpper();
    QString out;
    qsizetype i = 0;
    auto take = [&](const char* tok) {
        qsizetype n = qsizetype(std::strlen(tok));
        if (fu.mid(i, n) == QLatin1String(tok)) { i += n; return true; }
        return false;
    };
    while (i < fu.size()) {
        if (take("YYYY")) out += QString::asprintf("%04d", p.y);
        else if (take("YY")) out += QString::asprintf("%02d", p.y % 100);
        else if (take("MM")) out += QString::asprintf("%02d", p.mo);
        else if (take("DD")) out += QString::asprintf("%02d", p.d);
        else if (take("HH24") || take("HH")) out += QString::asprintf("%02d", p.h);
        else if (take("MI")) out += QString::asprintf("%02d", p.mi);
        else if (take("SS")) out += QString::asprintf("%02d", p.s);
        else { out += f[i]; ++i; }
    }
    resultText(ctx, out);
}

// Number masks of 9 and 0 digits, optional point, group commas and FM:
// right-aligned in the mask's width plus one for the sign, as the original does.
QString formatNumberMask(double v, QString fmt) {
    bool fm = false;
    if (fmt.startsWith(QLatin1String("FM"), Qt::CaseInsensitive)) { fm = true; fmt = fmt.mid(2); }
    const qsizetype point = fmt.indexOf(u'.');
    const QString intMask = point < 0 ? fmt : fmt.left(point);
    const int decimals = point < 0 ? 0 : int(fmt.size() - point - 1);
    int intDigits = 0;
    for (QChar c : intMask) if (c == u'9' || c == u'0') ++intDigits;
    const qsizetype zeroAt = intMask.indexOf(u'0');
    const bool grouped = intMask.contains(u',');
    QString digits = QString::number(std::fabs(v), 'f', decimals);
    QString ip = point < 0 ? digits : digits.section(u'.', 0, 0);
    const QString fp = decimals > 0 ? digits.section(u'.', 1, 1) : QString();
    if (ip == u"0" && zeroAt < 0 && decimals > 0) ip.clear();
    if (ip.size() > intDigits) return QString(int(fmt.size()) + 1, u'#');
    if (zeroAt >= 0) {
        int minDigits = 0;
        for (qsizetype k = zeroAt; k < intMask.size(); ++k) if (intMask[k] == u'9' || intMask[k] == u'0') ++minDigits;
        while (ip.size() < minDigits) ip.prepend(u'0');
    }
    if (grouped) for (qsizetype k = ip.size() - 3; k > 0; k -= 3) ip.insert(k, u',');
    QString out = (v < 0 ? QStringLiteral("-") : QString()) + ip + (decimals > 0 ? u'.' + fp : QString());
    if (!fm) out = out.rightJustified(fmt.size() + 1, u' ');
    return out;
}

bool isNumberMask(const QString& f) {
    static const QRegularExpression re(QStringLiteral("^(FM)?[90,]*(\\.[90]*)?$"), QRegularExpression::CaseInsensitiveOption);
    return !f.isEmpty() && re.match(f).hasMatch();
}

void fnToNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (Sqlite().sqlite3_value_type(argv[0]) == SQLITE_NULL) { Sqlite().sqlite3_result_null(ctx); return; }
    if (Sqlite().sqlite3_value_type(argv[0]) == SQLITE_INTEGER || Sqlite().sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
        Sqlite().sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const QString t = argText(argv[0]).trimmed();
    if (t.isEmpty()) { Sqlite().sqlite3_result_null(ctx); return; }
    bool ok = false;
    const qlonglong i = t.toLongLong(&ok);
    if (ok) { Sqlite().sqlite3_result_int64(ctx, i); return; }
    const double d = t.toDouble(&ok);
    if (ok) { Sqlite().sqlite3_result_double(ctx, d); return; }
    Sqlite().sqlite3_result_error(ctx, "ORA-01722: invalid number", -1);
}

// Trims that leave nothing give NULL, as the original database has no empty text.
void trimText(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool right) {
    if (Sqlite().sqlite3_value_type(argv[0]) == SQLITE_NULL) { Sqlite().sqlite3_result_null(ctx); return; }
    const QString s = argText(argv[0]);
    const QString set = argc > 1 ? argText(argv[1]) : QStringLiteral(" ");
    qsizetype a = 0, b = s.size();
    if (right) while (b > 0 && set.contains(s[b - 1])) --b;
    else while (a < b && set.contains(s[a])) ++a;
    if (a >= b) { Sqlite().sqlite3_result_null(ctx); return; }
    resultText(ctx, s.mid(a, b - a));
}
void fnRtrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) { trimText(ctx, argc, argv, true); }
void fnLtrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) { trimText(ctx, argc, argv, false); }

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (Sqlite().sqlite3_value_type(argv[0]) == SQLITE_NULL) { Sqlite().sqlite3_result_null(ctx); return; }
    resultText(ctx, argText(argv[0]).toUpper());
}
void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (Sqlite().sqlite3_value_type(argv[0]) == SQLITE_NULL) { Sqlite().sqlite3_result_null(ctx); return; }
    resultText(ctx, argText(argv[0]).toLower());
}

void fnLpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (Sqlite().sqlite3_value_type(argv[0]) == SQLITE_NULL) { Sqlite().sqlite3_result_null(ctx); return; }
    QString s = argText(argv[0]);
    const int n = Sqlite().sqlite3_value_int(argv[1]);
    const QString pad = argc > 2 ? argText(argv[2]) : QStringLiteral(" ");
    if (n <= 0 || pad.isEmpty()) { Sqlite().sqlite3_result_null(ctx); return; }
    if (s.size() >= n) { resultText(ctx, s.left(n)); return; }
    QString fill;
    while (fill.size() < n - s.size()) fill += pad;
    resultText(ctx, fill.left(n - s.size()) + s);
}

void fnExtract(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (Sqlite().sqlite3_value_type(argv[1]) == SQLITE_NULL) { Sqlite().sqlite3_result_null(ctx); return; }
    Parts p;
    if (!partsOf(argText(argv[1]), p)) { Sqlite().sqlite3_result_null(ctx); return; }
    const QString f = argText(argv[0]).toUpper();
    int v = f == u"YEAR" ? p.y : f == u"MONTH" ? p.mo : f == u"DAY" ? p.d
          : f == u"HOUR" ? p.h : f == u"MINUTE" ? p.mi : p.s;
    Sqlite().sqlite3_result_int(ctx, v);
}

void fnSysdate(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, qv::clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// --- errors -----------------------------------------------------------------

// The rows a scan left open reads ahead, into memory, when another reading
// is to run on its lane (SqliteConnection::laneForReading): a lookup or a
// short list ends within them and gives its lane up at once; a list with
// more is one its clerk pages, which keeps its lane and the snapshot the
// lane's reading began with to its end (the rows read ahead given first).
// A few of a list's pages, read in well under a millisecond.
constexpr std::size_t RowsReadToTellAList = 256;

// The lanes beyond the program's own connection that lists left open may
// keep at once, each a connection of its own on the same files (a few
// milliseconds to open, the first time one is needed). With every lane kept,
// the lists of the program's own connection are read to their end and it
// serves the reading; a reading of what is committed, while the program's
// own connection holds a write transaction, takes the first lane, its lists
// read to their end.
constexpr std::size_t MostListLanes = 4;
// No lane could serve a reading of what is committed (none could be opened).
constexpr std::size_t NoLane = SIZE_MAX;

// Per schema file: the page cache's ceiling (KiB) and the memory-mapped part.
constexpr qint64 PageCacheKiB = 256 * 1024;
constexpr qint64 MemoryMapBytes = qint64(1) << 30;

// A schema file that cannot be opened, named with its folder's state.
DbError schemaFileError(const QString& path, bool readOnlyFolder, DbError e) {
    e.message = QStringLiteral("No se puede abrir la base de datos %1%2: %3")
                    .arg(QDir::toNativeSeparators(path),
                         readOnlyFolder ? QStringLiteral(" (carpeta de sólo lectura)") : QString(), e.message);
    return e;
}

DbError mapError(sqlite3* db, int rc, StmtKind kind, const char* sqlForDelete = nullptr) {
    DbError e;
    e.message = QString::fromUtf8(Sqlite().sqlite3_errmsg(db));
    const int primary = rc & 0xff;
    e.sqlState = QStringLiteral("HY000");
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        e.native = 54;
        e.sqlState = QStringLiteral("HYT00");
        e.message = QStringLiteral("resource busy and acquire with NOWAIT specified (") + e.message + u')';
    } else if (primary == SQLITE_CONSTRAINT) {
        e.sqlState = QStringLiteral("23000");
        switch (rc) {
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_UNIQUE: e.native = 1; break;
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            e.native = (sqlForDelete != nullptr) ? 2292 : 2291;
            break;
        case SQLITE_CONSTRAINT_NOTNULL: e.native = 1400; break;
        case SQLITE_CONSTRAINT_CHECK: e.native = 2290; break;
        case SQLITE_CONSTRAINT_TRIGGER: e.native = 20000; break;   // a trigger's RAISE
        default: e.native = 20000 + primary; break;
        }
    } else if (e.message.startsWith(QLatin1String("ORA-"))) {   // raised by the dialect's functions
        e.native = e.message.mid(4, 5).toInt();
        e.sqlState = e.native == 1438 ? QStringLiteral("22003") : QStringLiteral("22000");
    } else if (e.message.startsWith(QLatin1String("no such table"))) {
        e.native = 942;
        e.sqlState = QStringLiteral("42S02");
    } else if (e.message.startsWith(QLatin1String("no such column"))) {
        e.native = 904;
        e.sqlState = QStringLiteral("42S22");
    } else if (e.message.contains(QLatin1String("syntax error"))) {
        e.native = 900;
        e.sqlState = QStringLiteral("42000");
    } else {
        e.native = 20000 + primary;
    }
    (void)kind;
    return e;
}

// The numeric(p,s) of a column, from its declared type ("NUMERIC(14,3)";
// "INTEGER" is a whole number of up to 19 digits), or the length of a text
// column ("CHAR(7)", "VARCHAR(36)").
struct ColumnScale {
    bool known = false;
    int precision = 0;   // 0: not checked
    int scale = 0;
    int length = 0;      // a text column's characters (0: not checked)
    QString column;
};

ColumnScale scaleOfType(const QString& declared) {
    static const QRegularExpression text(QStringLiteral(R"(^\s*(CHAR|CHARACTER|VARCHAR|VARCHAR2)\s*\(\s*(\d+)\s*\)\s*$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch t = text.match(declared); t.hasMatch()) {
        ColumnScale c;
        c.length = t.captured(2).toInt();
        return c;
    }
    static const QRegularExpression re(QStringLiteral(R"(^\s*(NUMERIC|DECIMAL|NUMBER)\s*\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\)\s*$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    ColumnScale c;
    if (declared.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0) {
        c.known = true;
        return c;
    }
    const QRegularExpressionMatch m = re.match(declared);
    if (!m.hasMatch()) return c;
    c.known = true;
    c.precision = m.captured(2).toInt();
    c.scale = m.captured(3).toInt();
    return c;
}

// The server's refusal of a text longer than its column.
DbError lengthError(const QString& column, qsizetype actual, int maximum) {
    return {QStringLiteral("ORA-12899: value too large for column %1 (actual: %2, maximum: %3)")
                .arg(column)
                .arg(actual)
                .arg(maximum),
            QStringLiteral("22001"), 12899};
}

DbError precisionError(const QString& column) {
    return {QStringLiteral("ORA-01438: value larger than specified precision allowed for this column (") + column + u')',
            QStringLiteral("22003"), 1438};
}

// ZEP_NUMERIC(value, p, s): the value as a numeric(p,s) column keeps it.
void fnNumeric(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    const int precision = Sqlite().sqlite3_value_int(argv[1]), scale = Sqlite().sqlite3_value_int(argv[2]);
    const int type = Sqlite().sqlite3_value_type(v);
    if (type == SQLITE_NULL || type == SQLITE_BLOB) { Sqlite().sqlite3_result_value(ctx, v); return; }
    char buf[64];
    const char* text;
    size_t len;
    if (type == SQLITE_TEXT) {
        text = reinterpret_cast<const char*>(Sqlite().sqlite3_value_text(v));
        len = size_t(Sqlite().sqlite3_value_bytes(v));
    } else {
        const auto r = type == SQLITE_INTEGER ? std::to_chars(buf, buf + sizeof buf, Sqlite().sqlite3_value_int64(v))
                                              : std::to_chars(buf, buf + sizeof buf, Sqlite().sqlite3_value_double(v));
        text = buf;
        len = size_t(r.ptr - buf);
    }
    QByteArray out;
    switch (FitToColumn(text, len, precision, scale, &out)) {
    case ScaleFit::Rounded: Sqlite().sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT); return;
    case ScaleFit::Overflow:
        Sqlite().sqlite3_result_error(ctx, "ORA-01438: value larger than specified precision allowed for this column", -1);
        return;
    default: Sqlite().sqlite3_result_value(ctx, v); return;
    }
}

class SqliteConnection;

// One value of a row read ahead into memory.
struct Val {
    int type = SQLITE_NULL;
    std::int64_t i = 0;
    double d = 0;
    QByteArray t;
};

class SqliteStatement final : public DriverStatement {
public:
    SqliteStatement(SqliteConnection* c, sqlite3_stmt* s, StmtKind k, bool isDelete, std::vector<ColumnScale> scales,
                    QByteArray text)
        : conn_(c), stmt_(s), kind_(k), isDelete_(isDelete), scales_(std::move(scales)), text_(std::move(text)) {
        lanes_.resize(1);
        lanes_[0].stmt = s;
    }
    ~SqliteStatement() override;
    int execute(const std::vector<Param>& params) override;
    int next() override;
    int columnCount() const override { return Sqlite().sqlite3_column_count(stmt_); }
    bool isNull(int col) const override {
        return buffered_ ? cur(col).type == SQLITE_NULL : Sqlite().sqlite3_column_type(stmt_, col) == SQLITE_NULL;
    }
    const char* text(int col, int* len) const override {
        if (buffered_) {
            const Val& v = cur(col);
            if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB) { *len = int(v.t.size()); return v.t.constData(); }
            scratch_ = v.type == SQLITE_INTEGER ? QByteArray::number(qlonglong(v.i))
                     : v.type == SQLITE_FLOAT   ? QByteArray::number(v.d, 'g', 15) : QByteArray();
            *len = int(scratch_.size());
            return scratch_.constData();
        }
        const char* p = reinterpret_cast<const char*>(Sqlite().sqlite3_column_text(stmt_, col));
        *len = p ? Sqlite().sqlite3_column_bytes(stmt_, col) : 0;
        return p ? p : "";
    }
    const char* value(int col, int* len) const override {
        if (!buffered_) {
            // No text only for NULL (or a value that could not be made text:
            // then its type tells which)
            const char* p = reinterpret_cast<const char*>(Sqlite().sqlite3_column_text(stmt_, col));
            if (!p) {
                *len = 0;
                return Sqlite().sqlite3_column_type(stmt_, col) == SQLITE_NULL ? nullptr : "";
            }
            *len = Sqlite().sqlite3_column_bytes(stmt_, col);
            return p;
        }
        if (cur(col).type == SQLITE_NULL) { *len = 0; return nullptr; }
        return text(col, len);
    }
    bool integer(int col, std::int64_t* v) const override {
        if (!buffered_) {
            // NULL reads as zero: only a zero needs the type to tell them apart
            *v = Sqlite().sqlite3_column_int64(stmt_, col);
            return *v != 0 || Sqlite().sqlite3_column_type(stmt_, col) != SQLITE_NULL;
        }
        if (isNull(col)) { *v = 0; return false; }
        *v = int64(col);
        return true;
    }
    bool number(int col, double* v) const override {
        if (!buffered_) {
            *v = Sqlite().sqlite3_column_double(stmt_, col);
            return *v != 0 || Sqlite().sqlite3_column_type(stmt_, col) != SQLITE_NULL;
        }
        if (isNull(col)) { *v = 0; return false; }
        *v = dbl(col);
        return true;
    }
    int currency(int col, std::int64_t* raw) const override {
        const int type = buffered_ ? cur(col).type : Sqlite().sqlite3_column_type(stmt_, col);
        if (type == SQLITE_NULL) { *raw = 0; return 1; }
        return currencyOf(type, col, raw) ? 0 : 2;
    }
    std::int64_t int64(int col) const override {
        if (!buffered_) return Sqlite().sqlite3_column_int64(stmt_, col);
        const Val& v = cur(col);
        return v.type == SQLITE_INTEGER ? v.i : v.type == SQLITE_FLOAT ? std::int64_t(v.d) : v.t.toLongLong();
    }
    double dbl(int col) const override {
        if (!buffered_) return Sqlite().sqlite3_column_double(stmt_, col);
        const Val& v = cur(col);
        return v.type == SQLITE_INTEGER ? double(v.i) : v.type == SQLITE_FLOAT ? v.d : v.t.toDouble();
    }
    QByteArray decimal(int col) const override {
        const int type = buffered_ ? cur(col).type : Sqlite().sqlite3_column_type(stmt_, col);
        switch (type) {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER: return QByteArray::number(qlonglong(int64(col)));
        case SQLITE_FLOAT: {
            // the shortest text that reads back as the stored double
            char buf[400];
            auto r = std::to_chars(buf, buf + sizeof buf, dbl(col), std::chars_format::fixed);
            return QByteArray(buf, int(r.ptr - buf));
        }
        default: {
            int n = 0;
            const char* p = text(col, &n);
            return QByteArray(p, n).trimmed();
        }
        }
    }
    bool currencyRaw(int col, std::int64_t* raw) const override {
        return currencyOf(buffered_ ? cur(col).type : Sqlite().sqlite3_column_type(stmt_, col), col, raw);
    }
    bool currencyOf(int type, int col, std::int64_t* raw) const {
        if (type == SQLITE_INTEGER) {
            const std::int64_t v = int64(col);
            if (v > INT64_MAX / 10000 || v < INT64_MIN / 10000) return false;
            *raw = v * 10000;
            return true;
        }
        if (type == SQLITE_FLOAT) {
            // The value of the shortest text that reads back as the stored
            // double. When ten-thousandths make that double exactly, they are
            // that value: below 10^11 two amounts are further apart than the
            // double's precision.
            const double d = dbl(col);
            if (d < 1e11 && d > -1e11) {
                const double scaled = d * 10000.0;
                const std::int64_t r = std::int64_t(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
                if (double(r) / 10000.0 == d) { *raw = r; return true; }
            }
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof buf, d);
            return DecimalTextToRaw(buf, size_t(r.ptr - buf), raw);
        }
        int n = 0;
        const char* p = text(col, &n);
        return DecimalTextToRaw(p, size_t(n), raw);
    }
    void reset() override;
    StmtKind kind() const override { return kind_; }
    // Reads the rest of the rows into memory and releases the statement (and
    // with it the snapshot of its lane), so a write on the connection does
    // not show up in a scan already running: every row as the scan's own
    // snapshot has it. With a limit, at most that many rows more: a scan
    // with more stays on its last row, the rows read ahead given first.
    void readAhead(std::size_t limit = SIZE_MAX);
    // Before another reading on the scan's lane: a scan that ends within a
    // few pages is read to its end; one with more is a list its clerk pages,
    // which keeps its lane and its snapshot (`keep`: the files are in WAL
    // mode, where a reading kept open holds no other program's commit) or,
    // without WAL, is read to its end as well.
    void setAsideForReading(bool keep);
    // Compiled ahead (Cursor::PlanAhead): prepared on every lane open too
    // (SqliteConnection::plannedAhead), so that its first run on one costs
    // no compile. Nothing is sent.
    bool planAhead(const std::vector<Param>& params) override;
    void prepareOnLanes();
    // The lane the statement runs on (0: the program's own connection).
    std::size_t lane() const { return lane_; }
    bool planned_ = false;   // among its connection's readings compiled ahead
    // A list that keeps its lane for its clerk's next pages.
    bool holdsLane() const { return active_ && held_; }
    // Prepared through a view of the connection that reads only what is
    // committed (SqliteReader): it never runs on the program's own
    // connection while that holds a write transaction, and its errors are
    // the view's.
    void readsCommitted(DriverConnection* reader) { reader_ = reader; }
    const DriverConnection* reader() const { return reader_; }
    bool running() const { return active_; }

private:
    const Val& cur(int col) const {
        static const Val none;
        const auto& row = rows_[pos_];
        return col >= 0 && size_t(col) < row.size() ? row[size_t(col)] : none;
    }
    int fail(int rc);
    // The error of a run, on the connection the statement was prepared through.
    void tell(DbError e);
    void setActive(bool on);
    // The statement's current row as a row read ahead keeps it.
    std::vector<Val> currentRow() const;
    // The statement's lane for this run, its statement prepared there at its
    // first run on it: false, the error told, when it cannot run there nor
    // on the program's own connection.
    bool useLane(std::size_t lane);
    // The handle of the lane the statement runs on.
    sqlite3* db() const;
    int step() {
        stepped_ = true;
        return Sqlite().sqlite3_step(stmt_);
    }
    void resetStatement() {
        stepped_ = false;
        Sqlite().sqlite3_reset(stmt_);
    }
    bool stepped_ = false;   // run since the last reset
    // Binds a value stored in a numeric(p,s) column, rounded as the column
    // keeps it (SQLITE_OK, or an error code with the error set).
    int bindFitted(int pos, const Param& p, const ColumnScale& c);
    // Binds a text stored in a column of declared length: longer than it is
    // refused (the server's status), unless what is beyond it is blanks,
    // which are left out, as the server does.
    int bindText(int pos, const Param& p, const ColumnScale& c, sqlite3_destructor_type keep);
    // Money as the engine keeps a number: the double nearest its decimal
    // value (what converting its text would give), exact text beyond 2^53.
    int bindMoney(int pos, std::int64_t raw);
    SqliteConnection* conn_;
    DriverConnection* reader_ = nullptr;   // the view it was prepared through (readsCommitted)
    sqlite3_stmt* stmt_;   // prepared on the lane of this run
    StmtKind kind_;
    bool isDelete_;
    std::vector<ColumnScale> scales_;   // by marker: the column a bound value is stored in
    // What each marker holds bound (the library keeps a value bound from
    // run to run): the parameter's version and where its text was (a write
    // binds it without a copy). A value of the same version, its text where
    // it was, is left bound: the same value, checked and fitted to its
    // column as before, and the same bytes where the library reads them.
    struct Bound {
        std::uint64_t version = 0;   // 0: nothing known bound
        const char* text = nullptr;
    };
    // The statement as prepared on each lane it ran on (the first: the
    // program's own connection), with what it holds bound there and the
    // values it binds rounded to their column (bound without a copy).
    struct OnLane {
        sqlite3_stmt* stmt = nullptr;
        std::vector<Bound> bound;
        std::vector<QByteArray> fitted;
    };
    std::vector<OnLane> lanes_;
    std::size_t lane_ = 0;
    OnLane& on() { return lanes_[lane_]; }
    bool active_ = false;     // positioned on a row of a running scan
    bool buffered_ = false;   // rows read ahead (rows_), the current one at pos_
    bool held_ = false;       // a list kept on its lane, its rows after rows_ read from there
    // A reading ahead that failed: told once the rows before it are given.
    bool readFailed_ = false;
    DbError readFailure_;
    std::vector<std::vector<Val>> rows_;
    size_t pos_ = 0;
    mutable QByteArray scratch_;
    QByteArray text_;                 // the statement as prepared
};

// A connection of the program's kind with no file attached yet: extended
// result codes, no busy wait, the dialect's functions and DUAL. Null when the
// library cannot open one.
sqlite3* OpenHandle() {
    sqlite3* db = nullptr;
    if (Sqlite().sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                                 nullptr) != SQLITE_OK) {
        Sqlite().sqlite3_close_v2(db);
        return nullptr;
    }
    Sqlite().sqlite3_extended_result_codes(db, 1);
    Sqlite().sqlite3_busy_timeout(db, 0);
    Sqlite().sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    Sqlite().sqlite3_exec(db, "PRAGMA case_sensitive_like=ON", nullptr, nullptr, nullptr);   // LIKE as the original
    Sqlite().sqlite3_exec(db, "CREATE TEMP VIEW DUAL AS SELECT 'X' AS DUMMY", nullptr, nullptr, nullptr);
    RegisterSqliteFunctions(db);
    return db;
}

// A list over a large table reads pages scattered through the file: a page
// cache of a few megabytes (the default) turns each into a system call. The
// cache is a ceiling, grown only as pages are read; the file is read through
// a memory map, which costs address space, not memory.
void TuneForLists(sqlite3* db, const QByteArray& schema) {
    const QByteArray cache = "PRAGMA " + schema + ".cache_size=" + QByteArray::number(-PageCacheKiB);
    Sqlite().sqlite3_exec(db, cache.constData(), nullptr, nullptr, nullptr);
    const QByteArray map = "PRAGMA " + schema + ".mmap_size=" + QByteArray::number(MemoryMapBytes);
    Sqlite().sqlite3_exec(db, map.constData(), nullptr, nullptr, nullptr);
}

// Which of the connections opened in this run (and their lanes) a handle is.
quint64 NextSerial() {
    static std::atomic<quint64> opened{0};
    return ++opened;
}

class SqliteConnection final : public DriverConnection {
public:
    // readOnlyFolder: the folder that cannot be written ("" when it can).
    SqliteConnection(sqlite3* db, const QString& readOnlyFolder)
        : db_(db), readOnlyFolder_(readOnlyFolder), serial_(NextSerial()) {}
    ~SqliteConnection() override {
        if (attaching_.valid()) attaching_.wait();
        for (SqliteStatement* s : std::vector<SqliteStatement*>(active_)) s->reset();
        // statistics for the planner where the statements of this run show a need
        if (readOnlyFolder_.isEmpty() && files_ == Files::Attached) {
            if (!Sqlite().sqlite3_get_autocommit(db_)) Sqlite().sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            Sqlite().sqlite3_exec(db_, "PRAGMA analysis_limit=1000; PRAGMA optimize", nullptr, nullptr, nullptr);
        }
        Sqlite().sqlite3_close_v2(db_);
        takeLaneAhead(true);
        for (const Lane& l : lanes_) Sqlite().sqlite3_close_v2(l.db);
        // (a statement may outlive its connection: the handles close once
        // the last of theirs is finalized)
        for (SqliteStatement* s : plannedAhead_) s->planned_ = false;
    }

    // The schema files, found and checked by the opening, are attached when
    // the connection is first used, or ahead of that on a thread of their
    // own (attachAhead): reading the schemas is most of an opening, and a
    // start whose first statement asks only the date need not wait for it.
    // Every use of the handle waits for them.
    struct SchemaFile {
        QString schema;
        QString path;
    };
    void attachLater(QList<SchemaFile> files, bool writable) {
        pending_ = std::move(files);
        writable_ = writable;
        files_ = Files::Pending;
        for (const SchemaFile& f : pending_) attached_.append(f.schema.toUpper());
    }
    void attachAhead() override {
        if (files_ != Files::Pending || attaching_.valid()) return;
        // a machine that cannot start a thread attaches them at the first use
        attaching_ = qv::StartAhead([this] { return attachFiles(); });
    }
    // Attached, or false with the error set when a file could not be.
    bool attached() {
        if (files_ == Files::Pending) {
            attachError_ = attaching_.valid() ? attaching_.get() : attachFiles();
            pending_.clear();
            files_ = attachError_.message.isEmpty() ? Files::Attached : Files::Failed;
        }
        if (files_ == Files::Failed) { setError(attachError_); return false; }
        return true;
    }
    bool readOnly() const override { return !readOnlyFolder_.isEmpty(); }
    // The refusal of a write on a database opened for reading only.
    DbError readOnlyError() const {
        return {QStringLiteral("La base de datos está abierta sólo para lectura (no se puede escribir en %1): "
                               "el cambio no se guardó.")
                    .arg(QDir::toNativeSeparators(readOnlyFolder_)),
                QStringLiteral("25006"), 16000};
    }
    sqlite3* db() {
        attached();
        return db_;
    }
    // The schema file's version as this connection sees it (it moves with
    // every commit of another connection or program), the rows this
    // connection has written since it opened (its own writes, committed or
    // not, which that version does not count) and the times it undid work
    // or ran a statement of its own text (DDL and the like).
    QByteArray changeMark(const QString& schema) override { return changeMark(schema, false); }
    // (committedOnly: as a reading of what is committed sees it)
    QByteArray changeMark(const QString& schema, bool committedOnly) {
        static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!name.match(schema).hasMatch()) return {};
        if (!attached()) { takeError(); return {}; }
        // the mark of the database as it stands, not as a list left open sees it
        const std::size_t lane = laneForReading(committedOnly);
        if (lane == NoLane) { takeError(); return {}; }
        const auto single = [](sqlite3* db, const QByteArray& sql, qint64& value) {
            sqlite3_stmt* st = nullptr;
            if (Sqlite().sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
                if (st) Sqlite().sqlite3_finalize(st);
                return false;
            }
            const bool row = Sqlite().sqlite3_step(st) == SQLITE_ROW;
            if (row) value = Sqlite().sqlite3_column_int64(st, 0);
            Sqlite().sqlite3_finalize(st);
            return row;
        };
        qint64 version = 0, changes = 0;
        if (!single(laneDb(lane), "PRAGMA " + schema.toUtf8() + ".data_version", version) ||
            !single(db_, "SELECT total_changes()", changes))
            return {};
        return QByteArray::number(laneSerial(lane)) + ':' + QByteArray::number(version) + ':' +
               QByteArray::number(changes) + ':' + QByteArray::number(undone_);
    }
    std::vector<SqliteStatement*> active_;   // scans positioned on a row, on every lane
    // Before a change: the running scans of the program's own connection
    // keep the rows they would have seen, read to their end from their
    // snapshot; a list kept on another lane reads on there, its snapshot
    // untouched by the change.
    void readAheadAll() {
        if (active_.empty()) return;   // (every write asks)
        for (SqliteStatement* s : std::vector<SqliteStatement*>(active_))
            if (s->lane() == 0) s->readAhead();
    }
    // The lane a reading outside a write runs on, so that it reads the
    // database as it stands: a scan left open (a panel's page read, its next
    // one pending) holds its lane's snapshot for every statement run there.
    // The scans left open first read a few pages ahead: one that ends within
    // them gives its lane up; a list with more (in WAL mode, where a reading
    // held open holds no other program's write) keeps its lane, and so its
    // snapshot, for its clerk's next pages. The reading takes the first lane
    // no list keeps, the program's own connection first; a lane more is
    // opened for it where every one is kept, up to MostListLanes, beyond
    // which the lists of the program's own connection are read to their end.
    // Inside a write transaction, the program's own connection: it sees the
    // transaction's rows, and the latest commit (the write lock holds off
    // the other programs); but a reading of what is committed (`committedOnly`:
    // another window's, beside the work that holds the transaction) never
    // runs there: it takes a lane, the lists of the first lane read to their
    // end where every lane is kept. NoLane, the error set, when none could
    // be opened.
    std::size_t laneForReading(bool committedOnly = false) {
        const bool inWrite = !Sqlite().sqlite3_get_autocommit(db_);
        if (inWrite && !committedOnly) return 0;
        if (active_.empty()) {
            if (!inWrite) return 0;
            if (!lanes_.empty()) return 1;
        }
        const std::size_t first = inWrite ? 1 : 0;   // the write's own rows are on 0
        for (SqliteStatement* s : std::vector<SqliteStatement*>(active_))
            if (s->lane() >= first) s->setAsideForReading(keepsSnapshots_);
        const auto kept = [this](std::size_t lane) {
            return std::any_of(active_.cbegin(), active_.cend(),
                               [lane](const SqliteStatement* s) { return s->lane() == lane && s->holdsLane(); });
        };
        for (std::size_t lane = first; lane <= lanes_.size(); ++lane)
            if (!kept(lane)) return lane;
        if (takeLaneAhead(true)) return lanes_.size();
        if (lanes_.size() < MostListLanes)
            if (sqlite3* more = openLane()) {
                lanes_.push_back({more, NextSerial()});
                return lanes_.size();
            }
        if (inWrite) {
            if (lanes_.empty()) {
                setError({QStringLiteral("no se pudo abrir una conexión de lectura a los archivos de la base de datos "
                                         "mientras otra ventana tiene su trabajo abierto"),
                          QStringLiteral("08001"), 12541});
                return NoLane;
            }
            readAheadOn(1);
            return 1;
        }
        readAheadAll();
        return 0;
    }
    // The running scans of one lane read to their end, from their snapshot.
    void readAheadOn(std::size_t lane) {
        for (SqliteStatement* s : std::vector<SqliteStatement*>(active_))
            if (s->lane() == lane) s->readAhead();
    }
    // Whether a scan prepared through `through` (the connection itself, or
    // a view of it that reads what is committed) is running.
    bool readingThrough(const DriverConnection* through) const {
        return std::any_of(active_.cbegin(), active_.cend(), [this, through](const SqliteStatement* s) {
            return s->running() && (s->reader() ? s->reader() == through : through == this);
        });
    }
    bool busy() const override { return readingThrough(this); }
    std::unique_ptr<DriverConnection> sibling(DbError& error) override;
    // The lanes beyond the program's own connection opened so far.
    std::size_t lanes() const { return lanes_.size(); }
    // The program compiles its readings ahead, in the turns its clerk does
    // not wait for (Cursor::PlanAhead): the first lane is opened meanwhile on
    // a thread of its own, so that the first list kept open costs the
    // reading that comes next no opening, and the readings compiled ahead
    // are compiled on it too once it is there. `s` is such a reading,
    // forgotten as it goes (forgetPlanned).
    void plannedAhead(SqliteStatement* s) {
        if (!s->planned_) plannedAhead_.push_back(s);
        s->planned_ = true;
        if (lanes_.empty() && !laneAhead_.valid() && files_ == Files::Attached && keepsSnapshots_)
            laneAhead_ = qv::StartAhead([this] { return openLane(); });
        if (takeLaneAhead(false))
            for (SqliteStatement* p : plannedAhead_) p->prepareOnLanes();
        else
            s->prepareOnLanes();
    }
    void forgetPlanned(SqliteStatement* s) {
        plannedAhead_.erase(std::remove(plannedAhead_.begin(), plannedAhead_.end(), s), plannedAhead_.end());
        s->planned_ = false;
    }
    // The lane opened ahead taken among the lanes once its thread is done
    // (`wait`: waiting for it): true when one was taken.
    bool takeLaneAhead(bool wait) {
        if (!laneAhead_.valid()) return false;
        if (!wait && laneAhead_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        sqlite3* lane = laneAhead_.get();
        if (!lane) return false;
        lanes_.push_back({lane, NextSerial()});
        return true;
    }
    // The handle of a lane (0: the program's own connection) and its serial.
    sqlite3* laneDb(std::size_t lane) const { return lane == 0 ? db_ : lanes_[lane - 1].db; }
    quint64 laneSerial(std::size_t lane) const { return lane == 0 ? serial_ : lanes_[lane - 1].serial; }

    std::unique_ptr<DriverStatement> prepare(const QString& sql) override {
        if (!attached()) return nullptr;
        AdaptedSql a = AdaptForSqlite(sql);
        std::vector<ColumnScale> scales;
        QByteArray text = (a.kind == StmtKind::Write ? fitToColumns(a.text, a.paramCount, scales) : a.text).toUtf8();
        sqlite3_stmt* st = nullptr;
        int rc = Sqlite().sqlite3_prepare_v3(db_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc != SQLITE_OK && a.indexHints) {
            // An index the hint names that this database lacks (or cannot
            // use for the statement): the planner's own choice.
            if (st) Sqlite().sqlite3_finalize(st);
            st = nullptr;
            a = AdaptForSqlite(sql, false);
            scales.clear();
            text = (a.kind == StmtKind::Write ? fitToColumns(a.text, a.paramCount, scales) : a.text).toUtf8();
            rc = Sqlite().sqlite3_prepare_v3(db_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        }
        if (rc != SQLITE_OK) {
            setError(mapError(db_, rc, a.kind));
            if (st) Sqlite().sqlite3_finalize(st);
            return nullptr;
        }
        if (!st) {   // empty statement
            setError({QStringLiteral("empty statement"), QStringLiteral("42000"), 900});
            return nullptr;
        }
        const bool isDelete = a.text.trimmed().startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive);
        return std::make_unique<SqliteStatement>(this, st, a.kind, isDelete, std::move(scales), std::move(text));
    }
    int exec(const QString& sql) override {
        if (!attached()) return 1;
        ++undone_;
        // statements without results (DDL, PRAGMA, ...); writes take the write lock
        // (on the program's own connection, which no list left open holds)
        const AdaptedSql a = AdaptForSqlite(sql);
        readAheadAll();
        if (a.kind == StmtKind::Write && beginWrite() != 0) return 1;
        char* err = nullptr;
        std::vector<ColumnScale> scales;   // no markers here: the values are in the text
        const QByteArray text = (a.kind == StmtKind::Write ? fitToColumns(a.text, a.paramCount, scales) : a.text).toUtf8();
        int rc = Sqlite().sqlite3_exec(db_, text.constData(), nullptr, nullptr, &err);
        Sqlite().sqlite3_free(err);
        if (rc != SQLITE_OK) {
            const int code = Sqlite().sqlite3_extended_errcode(db_);
            setError(readOnly() && (code & 0xff) == SQLITE_READONLY ? readOnlyError() : mapError(db_, code, a.kind));
            return 1;
        }
        return 0;
    }
    int commit() override {
        if (!inTransaction()) return 0;
        unitMarks_.clear();
        int rc = Sqlite().sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) { setError(mapError(db_, Sqlite().sqlite3_extended_errcode(db_), StmtKind::Other)); return 1; }
        return 0;
    }
    int rollback() override {
        if (!inTransaction()) return 0;
        ++undone_;
        readAheadAll();
        unitMarks_.clear();
        int rc = Sqlite().sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) { setError(mapError(db_, Sqlite().sqlite3_extended_errcode(db_), StmtKind::Other)); return 1; }
        return 0;
    }
    int unitSavepoint(int depth) override {
        if (!inTransaction()) return 0;
        if (run("SAVEPOINT zep_unit" + QByteArray::number(depth)) != 0) return -1;
        unitMarks_.push_back(depth);
        return 1;
    }
    int unitRelease(int depth) override {
        const auto it = std::find(unitMarks_.begin(), unitMarks_.end(), depth);
        if (it == unitMarks_.end()) return 0;   // its transaction has ended
        unitMarks_.erase(it, unitMarks_.end());
        return run("RELEASE zep_unit" + QByteArray::number(depth));
    }
    int unitRollback(int depth) override {
        ++undone_;
        if (std::find(unitMarks_.begin(), unitMarks_.end(), depth) == unitMarks_.end()) return rollback();
        readAheadAll();
        return run("ROLLBACK TO zep_unit" + QByteArray::number(depth));
    }
    // (no transaction begins before the files are attached)
    bool inTransaction() const override { return files_ == Files::Attached && !Sqlite().sqlite3_get_autocommit(db_); }
    int lockSeries(const QString&) override { return attached() ? beginWrite() : 1; }
    QString serverDateTime() override {
        return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    Engine engine() const override { return Engine::Sqlite; }
    // A schema is the file "<SCHEMA>.db" of the folder, attached under its
    // name (attachLater); nothing attaches one afterwards.
    int hasSchema(const QString& schema) override { return attached_.contains(schema.toUpper()) ? 1 : 0; }

    // The write transaction: taken at once or refused (busy -> 54).
    int beginWrite() {
        if (readOnly()) { setError(readOnlyError()); return 1; }
        if (!Sqlite().sqlite3_get_autocommit(db_)) return 0;
        readAheadAll();   // a scan left open must not hold an older snapshot
        int rc = Sqlite().sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) { setError(mapError(db_, Sqlite().sqlite3_extended_errcode(db_), StmtKind::Other)); return 1; }
        return 0;
    }

private:
    struct TableColumns {
        QHash<QString, ColumnScale> byName;
        QList<ColumnScale> inOrder;
    };
    // The declared types of a table's columns, read once.
    const TableColumns& columnsOf(const QString& table) {
        const QString key = table.toUpper();
        auto it = tables_.find(key);
        if (it != tables_.end()) return *it;
        TableColumns cols;
        const qsizetype dot = key.indexOf(u'.');
        const QString schema = dot < 0 ? QStringLiteral("main") : key.left(dot);
        const QString name = key.mid(dot + 1);
        auto quoted = [](QString id) { return u'"' + id.replace(u'"', QStringLiteral("\"\"")) + u'"'; };
        const QByteArray sql = ("PRAGMA " + quoted(schema) + ".table_info(" + quoted(name) + ")").toUtf8();
        sqlite3_stmt* st = nullptr;
        if (Sqlite().sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
            while (Sqlite().sqlite3_step(st) == SQLITE_ROW) {
                ColumnScale c = scaleOfType(QString::fromUtf8(reinterpret_cast<const char*>(Sqlite().sqlite3_column_text(st, 2))));
                c.column = key + u'.' + QString::fromUtf8(reinterpret_cast<const char*>(Sqlite().sqlite3_column_text(st, 1))).toUpper();
                cols.byName.insert(c.column.section(u'.', -1), c);
                cols.inOrder << c;
            }
        }
        Sqlite().sqlite3_finalize(st);
        return *tables_.insert(key, cols);
    }
    // A numeric(p,s) column keeps its values rounded to s decimals and refuses
    // those with too many digits; PostgreSQL does so itself. Bound values are
    // fitted when bound (scales, by marker); any other expression stored in
    // such a column is fitted by ZEP_NUMERIC in the statement.
    QString fitToColumns(const QString& sql, int markers, std::vector<ColumnScale>& scales) {
        const WriteTarget w = ParseWriteTarget(sql);
        if (!w.ok) return sql;
        const TableColumns& cols = columnsOf(w.table);
        if (cols.inOrder.isEmpty()) return sql;
        scales.assign(size_t(markers), ColumnScale{});
        QString out = sql;
        for (qsizetype i = w.values.size() - 1; i >= 0; --i) {
            const WriteTarget::Value& v = w.values[i];
            const ColumnScale c = !v.column.isEmpty() ? cols.byName.value(v.column)
                                  : v.position >= 0 && v.position < cols.inOrder.size() ? cols.inOrder[v.position]
                                                                                         : ColumnScale{};
            if ((!c.known && c.length == 0) || v.isNull) continue;
            if (v.marker >= 0) {
                if (size_t(v.marker) < scales.size()) scales[size_t(v.marker)] = c;
                continue;
            }
            if (!c.known) continue;   // a text written as it stands
            const QString expr = sql.mid(v.begin, v.end - v.begin);
            const QByteArray literal = expr.toUtf8();
            QByteArray fitted;
            const ScaleFit fit = FitToColumn(literal.constData(), size_t(literal.size()), c.precision, c.scale, &fitted);
            if (fit == ScaleFit::Same) continue;   // a number literal that fits
            const QString replacement = fit == ScaleFit::Rounded ? QString::fromUtf8(fitted)
                : QStringLiteral("ZEP_NUMERIC(%1, %2, %3)").arg(expr).arg(c.precision).arg(c.scale);
            out.replace(v.begin, v.end - v.begin, replacement);
        }
        return out;
    }

    int run(const QByteArray& sql) {
        if (Sqlite().sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK) return 0;
        setError(mapError(db_, Sqlite().sqlite3_extended_errcode(db_), StmtKind::Other));
        return 1;
    }
    // Attaches the files waiting (on whichever thread; nothing else uses the
    // handle meanwhile): the error of the first that cannot be, if any.
    DbError attachFiles() {
        sqlite3* db = db_;
        for (const SchemaFile& f : pending_) {
            const QByteArray schema = f.schema.toUtf8();
            // Read only: a database in WAL mode needs its shared-memory file,
            // which a read-only folder may not let us make; without a
            // write-ahead log to read, the file alone is the database and is
            // opened as unchanging.
            QList<QByteArray> names;
            if (writable_) names << f.path.toUtf8();
            else {
                const QByteArray uri = QUrl::fromLocalFile(f.path).toEncoded();
                names << uri + "?mode=ro";
                if (QFileInfo(f.path + QStringLiteral("-wal")).size() == 0) names << uri + "?mode=ro&immutable=1";
            }
            int rc = SQLITE_ERROR;
            for (const QByteArray& name : names) {
                rc = attach(db, schema, name);
                if (rc == SQLITE_DONE) {   // reading it proves it can be read
                    const QByteArray probe = "SELECT COUNT(*) FROM " + schema + ".sqlite_master";
                    rc = Sqlite().sqlite3_exec(db, probe.constData(), nullptr, nullptr, nullptr) == SQLITE_OK ? SQLITE_DONE
                                                                                                            : SQLITE_ERROR;
                    if (rc == SQLITE_DONE) {
                        attachedAs_.emplace_back(schema, name);
                        break;
                    }
                    Sqlite().sqlite3_exec(db, ("DETACH DATABASE " + schema).constData(), nullptr, nullptr, nullptr);
                }
            }
            if (rc != SQLITE_DONE) return schemaFileError(f.path, readOnly(), mapError(db, Sqlite().sqlite3_extended_errcode(db), StmtKind::Other));
            // In WAL mode a reading held open (a list between its pages)
            // holds no other program's commit, and a commit waits for no
            // reading. A file this program may write that cannot be put in
            // it is not worked on: each commit would wait for every other
            // program's reading, however long a list of theirs stays open,
            // and each list left open here would hold their commits.
            const QByteArray mode = journalMode(db, schema, writable_);
            if (writable_ && mode != "wal")
                return schemaFileError(f.path, false,
                                       {QStringLiteral("no se pudo poner en modo WAL (%1)")
                                            .arg(mode.startsWith('(') ? QString::fromUtf8(mode.mid(1, mode.size() - 2))
                                                                      : QStringLiteral("sigue en modo ") + QString::fromUtf8(mode)),
                                        QStringLiteral("HY000"), 20000 + SQLITE_CANTOPEN});
            if (mode != "wal") keepsSnapshots_ = false;   // read only: its lists are read to their end at once
            Sqlite().sqlite3_exec(db, ("PRAGMA " + schema + ".synchronous=NORMAL").constData(), nullptr, nullptr, nullptr);
            TuneForLists(db, schema);
        }
        return {};
    }
    // ATTACH of the file `name` (a path or a URI) under `schema`: SQLITE_DONE
    // when attached.
    static int attach(sqlite3* db, const QByteArray& schema, const QByteArray& name) {
        const QByteArray sql = "ATTACH DATABASE ? AS " + schema;
        sqlite3_stmt* st = nullptr;
        int rc = Sqlite().sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = Sqlite().sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        if (rc == SQLITE_OK) rc = Sqlite().sqlite3_step(st);
        Sqlite().sqlite3_finalize(st);
        return rc;
    }
    // The journal mode of an attached file as the library answers it, put
    // in WAL mode first where `toWal`, in small letters ("wal", "delete",
    // ...); the library's refusal in parentheses when it gave none.
    static QByteArray journalMode(sqlite3* db, const QByteArray& schema, bool toWal) {
        const QByteArray sql = "PRAGMA " + schema + ".journal_mode" + (toWal ? "=WAL" : "");
        sqlite3_stmt* st = nullptr;
        QByteArray mode;
        if (Sqlite().sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK &&
            Sqlite().sqlite3_step(st) == SQLITE_ROW)
            mode = QByteArray(reinterpret_cast<const char*>(Sqlite().sqlite3_column_text(st, 0))).toLower();
        else
            mode = '(' + QByteArray(Sqlite().sqlite3_errmsg(db)) + ')';
        Sqlite().sqlite3_finalize(st);
        return mode;
    }
    // A lane: a connection of its own on the files as the program's
    // connection attached them, for the readings that come while lists left
    // open keep the other lanes' snapshots. Null when one cannot be opened
    // (the reading then takes the program's own connection).
    sqlite3* openLane() {
        sqlite3* lane = OpenHandle();
        if (!lane) return nullptr;
        for (const auto& [schema, name] : attachedAs_) {
            // its schema read now, not by the first statement run on it
            const QByteArray probe = "SELECT COUNT(*) FROM " + schema + ".sqlite_master";
            if (attach(lane, schema, name) != SQLITE_DONE ||
                Sqlite().sqlite3_exec(lane, probe.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                Sqlite().sqlite3_close_v2(lane);
                return nullptr;
            }
            TuneForLists(lane, schema);
        }
        return lane;
    }

    enum class Files { Attached, Pending, Failed };
    Files files_ = Files::Attached;
    QList<SchemaFile> pending_;   // waiting to be attached
    bool writable_ = true;
    std::future<DbError> attaching_;   // attachAhead's thread
    DbError attachError_;
    // The files as attached (schema, file or URI), for the lanes.
    std::vector<std::pair<QByteArray, QByteArray>> attachedAs_;
    std::future<sqlite3*> laneAhead_;   // the first lane, opened on a thread of its own (plannedAhead)
    // The readings compiled ahead (SqliteStatement::planAhead), compiled on
    // the first lane too once it is open.
    std::vector<SqliteStatement*> plannedAhead_;
    bool keepsSnapshots_ = true;   // every file in WAL mode
    sqlite3* db_;
    QHash<QString, TableColumns> tables_;
    QString readOnlyFolder_;
    QStringList attached_;   // the schemas' names, in capitals
    quint64 serial_ = 0;   // which of the connections opened in this run
    // The lanes beyond the program's own connection, opened as lists left
    // open keep the ones before (laneForReading).
    struct Lane {
        sqlite3* db;
        quint64 serial;
    };
    std::vector<Lane> lanes_;
    quint64 undone_ = 0;   // rollbacks and statements run as text (changeMark)
    std::vector<int> unitMarks_;   // savepoints of units of work in the transaction
};

SqliteStatement::~SqliteStatement() {
    setActive(false);
    if (planned_) conn_->forgetPlanned(this);
    for (const OnLane& l : lanes_)
        if (l.stmt) Sqlite().sqlite3_finalize(l.stmt);
}

void SqliteStatement::setActive(bool on) {
    if (on == active_) return;
    active_ = on;
    auto& a = conn_->active_;
    if (on) a.push_back(this);
    else a.erase(std::remove(a.begin(), a.end(), this), a.end());
}

void SqliteStatement::reset() {
    setActive(false);
    buffered_ = false;
    held_ = false;
    readFailed_ = false;
    rows_.clear();
    pos_ = 0;
    if (stepped_) resetStatement();   // once after each run
}

sqlite3* SqliteStatement::db() const { return conn_->laneDb(lane_); }

void SqliteStatement::tell(DbError e) {
    if (reader_) reader_->setError(std::move(e));
    else conn_->setError(std::move(e));
}

bool SqliteStatement::planAhead(const std::vector<Param>&) {
    if (kind_ == StmtKind::Query) conn_->plannedAhead(this);
    return false;
}

void SqliteStatement::prepareOnLanes() {
    const std::size_t lanes = conn_->lanes();
    if (lanes_.size() < lanes + 1) lanes_.resize(lanes + 1);
    for (std::size_t lane = 1; lane <= lanes; ++lane) {
        if (lanes_[lane].stmt) continue;
        sqlite3* db = conn_->laneDb(lane);
        sqlite3_stmt* st = nullptr;
        if (Sqlite().sqlite3_prepare_v3(db, text_.constData(), int(text_.size()), SQLITE_PREPARE_PERSISTENT, &st,
                                        nullptr) == SQLITE_OK)
            lanes_[lane].stmt = st;
        else if (st)
            Sqlite().sqlite3_finalize(st);
    }
}

bool SqliteStatement::useLane(std::size_t lane) {
    if (lane >= lanes_.size()) lanes_.resize(lane + 1);
    if (!lanes_[lane].stmt) {
        sqlite3* db = conn_->laneDb(lane);
        sqlite3_stmt* st = nullptr;
        if (Sqlite().sqlite3_prepare_v3(db, text_.constData(), int(text_.size()), SQLITE_PREPARE_PERSISTENT, &st,
                                        nullptr) != SQLITE_OK || !st) {
            if (st) Sqlite().sqlite3_finalize(st);
            // A statement a lane cannot compile (not to be met: it compiled
            // on the same files) runs on the program's own connection, its
            // lists read to their end first; not a reading of what is
            // committed while that connection holds another window's write.
            if (reader_ && conn_->inTransaction()) {
                tell(mapError(db, Sqlite().sqlite3_extended_errcode(db), kind_));
                return false;
            }
            conn_->readAheadAll();
            lane = 0;
        } else {
            lanes_[lane].stmt = st;
        }
    }
    lane_ = lane;
    stmt_ = lanes_[lane].stmt;
    return true;
}

std::vector<Val> SqliteStatement::currentRow() const {
    const int n = Sqlite().sqlite3_column_count(stmt_);
    std::vector<Val> row;
    row.resize(size_t(n));
    for (int c = 0; c < n; ++c) {
        Val& v = row[size_t(c)];
        v.type = Sqlite().sqlite3_column_type(stmt_, c);
        if (v.type == SQLITE_INTEGER) v.i = Sqlite().sqlite3_column_int64(stmt_, c);
        else if (v.type == SQLITE_FLOAT) v.d = Sqlite().sqlite3_column_double(stmt_, c);
        else if (v.type != SQLITE_NULL) {
            const char* p = reinterpret_cast<const char*>(Sqlite().sqlite3_column_text(stmt_, c));
            v.t = QByteArray(p, Sqlite().sqlite3_column_bytes(stmt_, c));
        }
    }
    return row;
}

void SqliteStatement::readAhead(std::size_t limit) {
    if (!active_) return;
    // the rows still to give, the current one first
    if (buffered_) rows_.erase(rows_.begin(), rows_.begin() + std::ptrdiff_t(pos_));
    else rows_.assign(1, currentRow());
    pos_ = 0;
    buffered_ = true;
    for (std::size_t n = 0; n < limit; ++n) {
        const int rc = step();
        if (rc == SQLITE_ROW) {
            rows_.push_back(currentRow());
            continue;
        }
        // a row that cannot be read is told where the rows before it end,
        // as it would have been without the reading ahead
        if (rc != SQLITE_DONE) {
            readFailed_ = true;
            readFailure_ = mapError(db(), Sqlite().sqlite3_extended_errcode(db()), kind_, isDelete_ ? "DELETE" : nullptr);
        }
        resetStatement();
        setActive(false);
        held_ = false;
        return;
    }
    // more rows: the statement stays on the last row read ahead
}

void SqliteStatement::setAsideForReading(bool keep) {
    if (!active_ || held_) return;
    readAhead(RowsReadToTellAList);
    if (!active_) return;
    if (keep) held_ = true;
    else readAhead();
}

int SqliteStatement::bindMoney(int i, std::int64_t raw) {
    constexpr std::int64_t exact = std::int64_t(1) << 53;
    if (raw % 10000 == 0 && raw / 10000 < exact && raw / 10000 > -exact) return Sqlite().sqlite3_bind_int64(stmt_, i + 1, raw / 10000);
    if (raw < exact && raw > -exact) return Sqlite().sqlite3_bind_double(stmt_, i + 1, double(raw) / 10000.0);
    std::vector<QByteArray>& fitted = on().fitted;
    if (fitted.size() <= size_t(i)) fitted.resize(size_t(i) + 1);
    QByteArray& out = fitted[size_t(i)];
    out.resize(24);
    out.resize(MoneyText(raw, out.data()));
    return Sqlite().sqlite3_bind_text(stmt_, i + 1, out.constData(), int(out.size()), SQLITE_STATIC);
}

int SqliteStatement::bindText(int i, const Param& p, const ColumnScale& c, sqlite3_destructor_type keep) {
    const QByteArray& t = p.text;
    // no more bytes than the column has characters: it fits, whatever they are
    if (t.size() <= c.length) return Sqlite().sqlite3_bind_text(stmt_, i + 1, t.constData(), int(t.size()), keep);
    // Characters (UTF-8 code points) up to the column's length.
    qsizetype chars = 0, cut = -1;
    for (qsizetype k = 0; k < t.size(); ++k) {
        if ((static_cast<unsigned char>(t[k]) & 0xC0) == 0x80) continue;   // a continuation byte
        if (chars == c.length) cut = k;
        ++chars;
    }
    if (cut < 0) return Sqlite().sqlite3_bind_text(stmt_, i + 1, t.constData(), int(t.size()), keep);
    for (qsizetype k = cut; k < t.size(); ++k)
        if (t[k] != ' ') { tell(lengthError(c.column, chars, c.length)); return SQLITE_CONSTRAINT; }
    return Sqlite().sqlite3_bind_text(stmt_, i + 1, t.constData(), int(cut), SQLITE_TRANSIENT);
}

// 10^k for k from 0 to 18.
constexpr std::int64_t PowerOfTen(int k) {
    std::int64_t v = 1;
    for (; k > 0; --k) v *= 10;
    return v;
}
constexpr std::int64_t PowersOfTen[19] = {
    PowerOfTen(0),  PowerOfTen(1),  PowerOfTen(2),  PowerOfTen(3),  PowerOfTen(4),  PowerOfTen(5),  PowerOfTen(6),
    PowerOfTen(7),  PowerOfTen(8),  PowerOfTen(9),  PowerOfTen(10), PowerOfTen(11), PowerOfTen(12), PowerOfTen(13),
    PowerOfTen(14), PowerOfTen(15), PowerOfTen(16), PowerOfTen(17), PowerOfTen(18)};

int SqliteStatement::bindFitted(int i, const Param& p, const ColumnScale& c) {
    if (p.type == Param::Money) {
        __int128 raw = p.i;
        if (c.scale < 4) {   // rounded to the scale, halves away from zero
            const std::int64_t unit = PowersOfTen[4 - std::max(c.scale, 0)];
            const std::int64_t rest = std::int64_t(raw % unit);
            raw -= rest;
            if ((rest < 0 ? -rest : rest) * 2 >= unit) raw += rest < 0 ? -unit : unit;
        }
        if (c.precision > 0 && c.precision - c.scale < 15) {   // whole digits beyond p - s
            const std::int64_t limit = c.precision - c.scale > 0 ? PowersOfTen[4 + c.precision - c.scale] : 10000;
            if (raw >= limit || raw <= -limit) { tell(precisionError(c.column)); return SQLITE_CONSTRAINT; }
        }
        if (raw > INT64_MAX || raw < INT64_MIN) { tell(precisionError(c.column)); return SQLITE_CONSTRAINT; }
        return bindMoney(i, std::int64_t(raw));
    }
    if (p.type == Param::Int) {
        if (c.precision > 0) {   // whole digits beyond p - s
            // more digits than p - s: at least 10^(p - s) (an int64 has at most 19)
            const std::uint64_t a = p.i < 0 ? std::uint64_t(0) - std::uint64_t(p.i) : std::uint64_t(p.i);
            const int whole = c.precision - c.scale;
            if (whole < 0 || (whole < 19 && a >= std::uint64_t(PowersOfTen[whole]))) { tell(precisionError(c.column)); return SQLITE_CONSTRAINT; }
        }
        return Sqlite().sqlite3_bind_int64(stmt_, i + 1, p.i);
    }
    if (p.type == Param::Double && c.scale <= 6) {
        // Already at the scale when a decimal of that many places makes this
        // very double (then its shortest text has no more places, and that is
        // what PostgreSQL receives); only a whole part that fits is checked.
        double unit = 1;
        for (int k = 0; k < c.scale; ++k) unit *= 10;
        const double scaled = p.d * unit;
        if (scaled < 4e15 && scaled > -4e15) {
            const double whole = std::nearbyint(scaled);
            double limit = 1e300;
            if (c.precision > 0) {
                limit = unit;
                for (int k = 0; k < c.precision - c.scale; ++k) limit *= 10;
            }
            if (whole / unit == p.d && whole < limit && whole > -limit) return Sqlite().sqlite3_bind_double(stmt_, i + 1, p.d);
        }
    }
    char buf[64];
    const char* text = p.text.constData();
    size_t len = size_t(p.text.size());
    if (p.type == Param::Double) {   // its shortest decimal text, as PostgreSQL receives it
        const auto r = std::to_chars(buf, buf + sizeof buf, p.d);
        text = buf;
        len = size_t(r.ptr - buf);
    }
    std::vector<QByteArray>& fitted = on().fitted;
    if (fitted.size() <= size_t(i)) fitted.resize(size_t(i) + 1);
    QByteArray& out = fitted[size_t(i)];
    switch (FitToColumn(text, len, c.precision, c.scale, &out)) {
    case ScaleFit::Rounded: return Sqlite().sqlite3_bind_text(stmt_, i + 1, out.constData(), int(out.size()), SQLITE_STATIC);
    case ScaleFit::Overflow: tell(precisionError(c.column)); return SQLITE_CONSTRAINT;
    default:
        if (p.type == Param::Double) return Sqlite().sqlite3_bind_double(stmt_, i + 1, p.d);
        return Sqlite().sqlite3_bind_text(stmt_, i + 1, p.text.constData(), int(p.text.size()),
                                 kind_ == StmtKind::Write ? SQLITE_STATIC : SQLITE_TRANSIENT);
    }
}

int SqliteStatement::fail(int rc) {
    tell(mapError(db(), rc == SQLITE_ERROR ? Sqlite().sqlite3_extended_errcode(db()) : rc, kind_,
                  isDelete_ ? "DELETE" : nullptr));
    setActive(false);
    resetStatement();
    return 1;
}

int SqliteStatement::execute(const std::vector<Param>& params) {
    reset();
    // a reading on a lane no list left open keeps; anything else on the
    // program's own connection, its lists read to their end first (a locking
    // reading's write transaction does it)
    std::size_t lane = 0;
    if (reader_ && kind_ != StmtKind::Query) {
        tell({QStringLiteral("a connection that only reads what is committed cannot write"), QStringLiteral("25006"),
              16000});
        return 1;
    }
    if (kind_ == StmtKind::Query) lane = conn_->laneForReading(reader_ != nullptr);
    else if (kind_ != StmtKind::LockingQuery) conn_->readAheadAll();
    if (lane == NoLane) {
        tell(conn_->takeError());
        return 1;
    }
    if (!useLane(lane)) return 1;
    const int n = Sqlite().sqlite3_bind_parameter_count(stmt_);
    // A write runs to its end before this call returns, while the values stay
    // put: its text is bound without a copy.
    const auto keep = kind_ == StmtKind::Write ? SQLITE_STATIC : SQLITE_TRANSIENT;
    const SqliteApi& lib = Sqlite();
    const size_t given = params.size(), checked = scales_.size();
    std::vector<Bound>& bound = on().bound;
    if (bound.size() < size_t(n)) bound.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const Param* p = size_t(i) < given ? &params[size_t(i)] : nullptr;
        Bound& b = bound[size_t(i)];
        if (p && p->version != 0 && b.version == p->version && b.text == p->text.constData()) continue;
        b.version = 0;   // until bound
        // the column the value is stored in, when its values are checked
        const ColumnScale* c = size_t(i) < checked ? &scales_[size_t(i)] : nullptr;
        int rc;
        if (!p || p->type == Param::Null) rc = lib.sqlite3_bind_null(stmt_, i + 1);
        else if (c && (c->known || (c->length > 0 && p->type == Param::Text))) {
            // a number rounded to its column's scale; a text within its length
            rc = c->known ? bindFitted(i, *p, *c) : bindText(i, *p, *c, keep);
            if (rc == SQLITE_CONSTRAINT) { setActive(false); resetStatement(); return 1; }
        } else {
            switch (p->type) {
            case Param::Int: rc = lib.sqlite3_bind_int64(stmt_, i + 1, p->i); break;
            case Param::Double: rc = lib.sqlite3_bind_double(stmt_, i + 1, p->d); break;
            case Param::Money: rc = bindMoney(i, p->i); break;
            default: rc = lib.sqlite3_bind_text(stmt_, i + 1, p->text.constData(), int(p->text.size()), keep); break;
            }
        }
        if (rc != SQLITE_OK) return fail(rc);
        if (p) b = {p->version, p->text.constData()};
    }
    if ((kind_ == StmtKind::Write || kind_ == StmtKind::LockingQuery) && conn_->beginWrite() != 0) return 1;
    int rc = step();
    if (rc == SQLITE_ROW) {
        setActive(true);
        return 0;
    }
    if (rc == SQLITE_DONE) {
        resetStatement();
        return (kind_ == StmtKind::Query || kind_ == StmtKind::LockingQuery) ? 100 : 0;
    }
    return fail(Sqlite().sqlite3_extended_errcode(db()));
}

int SqliteStatement::next() {
    if (buffered_) {
        if (++pos_ < rows_.size()) return 0;
        if (readFailed_) {
            tell(readFailure_);
            reset();
            return 1;
        }
        if (!active_) {
            reset();
            return 100;
        }
        // a list kept on its lane: on from the last row read ahead, where
        // its statement stands
        buffered_ = false;
        rows_.clear();
        pos_ = 0;
    }
    if (!active_) return 100;   // not positioned: nothing more
    const int rc = step();
    if (rc == SQLITE_ROW) return 0;
    if (rc == SQLITE_DONE) { reset(); return 100; }
    setActive(false);
    return fail(Sqlite().sqlite3_extended_errcode(db()));
}

} // namespace

void RegisterSqliteFunctions(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    Sqlite().sqlite3_create_function(db, "TO_DATE", 1, flags, nullptr, fnToDate, nullptr, nullptr);
    Sqlite().sqlite3_create_function(db, "TO_DATE", 2, flags, nullptr, fnToDate, nullptr, nullptr);
    Sqlite().sqlite3_create_function(db, "TO_CHAR", 1, flags, nullptr, fnToChar, nullptr, nullptr);
    Sqlite().sqlite3_create_function(db, "TO_CHAR", 2, flags, nullptr, fnToChar, nullptr, nullptr);
    Sqlite().sqlite3_create_function(db, "LPAD", 2, flags, nullptr, fnLpad, nullptr, nullptr);
    Sqlite().sqlite3_create_function(db, "LPAD", 3, flags, nullptr, fnLpad, nullptr, nullptr);
    // upper and lower case beyond ASCII (accents, the eñe)
    Sqlite().sqlite3_create_function(db, "UPPER", 1, flags, nullptr, fnUpper, nullptr, nullptr);
    Sqlite().sqlite3_create_function(db, "LOWER", 1, flags, nullptr, fnLower, nullptr, nullptr);
    Sqlite().sqlite3_create_function(db, "TO_NUMBER", 1, flags, nullptr, fnToNumber, nullptr, nullptr);
    Sqlite().sqlite3_create_function(db, "ZEP_RTRIM", 1, flags, nullptr, fnRtrim, nullptr, nullptr);
    Sqlite().sqlite3_create_function(db, "ZEP_RTRIM", 2, flags, nullptr, fnRtrim, nullptr, nullptr);
    Sqlite().sqlite3_create_function(db, "ZEP_LTRIM", 1, flags, nullptr, fnLtrim, nullptr, nullptr);
    Sqlite().sqlite3_create_function(db, "ZEP_LTRIM", 2, flags, nullptr, fnLtrim, nullptr, nullptr);
    Sqlite().sqlite3_create_function(db, "ZEP_EXTRACT", 2, flags, nullptr, fnExtract, nullptr, nullptr);
    Sqlite().sqlite3_create_function(db, "ZEP_SYSDATE", 0, SQLITE_UTF8, nullptr, fnSysdate, nullptr, nullptr);
    Sqlite().sqlite3_create_function(db, "ZEP_NUMERIC", 3, flags, nullptr, fnNumeric, nullptr, nullptr);
}

namespace {

// Whether the file can be read and is a database (SQLITE_OK; a file with
// nothing in it is one yet to be made): what attaching it would find first,
// told without reading its schema. The header is read through the library's
// own file layer, never by a descriptor of our own: the system drops every
// lock a process holds on a file when any descriptor of it is closed, so
// closing one here would take from the program's open session the locks that
// tell other programs it is still there (the last one to leave then folds
// the write-ahead log into the file and removes it under this session, and
// what the session commits afterwards is lost). The library's layer shares
// one descriptor per file among the process's connections and keeps it open
// while any of them holds a lock.
int unreadableDatabase(const QString& path) {
    sqlite3_vfs* vfs = Sqlite().sqlite3_vfs_find(nullptr);
    if (!vfs) return SQLITE_CANTOPEN;
    sqlite3_filename name = Sqlite().sqlite3_create_filename(QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(), "",
                                                  "", 0, nullptr);
    if (!name) return SQLITE_NOMEM;
    // the layer's file object, of the size it asks for, aligned for any member
    std::unique_ptr<std::max_align_t[]> space(
        new std::max_align_t[(size_t(vfs->szOsFile) + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t)]());
    auto* file = reinterpret_cast<sqlite3_file*>(space.get());
    int flags = 0;
    int why = vfs->xOpen(vfs, name, file, SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READONLY, &flags) == SQLITE_OK
                  ? SQLITE_OK
                  : SQLITE_CANTOPEN;
    if (why == SQLITE_OK) {
        sqlite3_int64 size = 0;
        char head[16] = {};
        if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) why = SQLITE_IOERR;
        else if (size > 0 && size < sqlite3_int64(sizeof head)) why = SQLITE_NOTADB;
        else if (size > 0 && file->pMethods->xRead(file, head, int(sizeof head), 0) != SQLITE_OK) why = SQLITE_IOERR;
        else if (size > 0 && std::memcmp(head, "SQLite format 3", sizeof head) != 0) why = SQLITE_NOTADB;
    }
    if (file->pMethods) file->pMethods->xClose(file);
    Sqlite().sqlite3_free_filename(name);
    return why;
}

// A view of the program's connection for a window that reads while another
// window's work holds the write transaction: its readings run on the lanes,
// which read what is committed, never on the program's own connection while
// that holds the write (its uncommitted rows are that window's). It writes
// nothing, takes no series and holds no transaction; its lanes are the
// connection's, so views and lists together keep at most MostListLanes. It
// goes before its connection (its sessions are forgotten first).
class SqliteReader final : public DriverConnection {
public:
    explicit SqliteReader(SqliteConnection* c) : c_(c) {}
    std::unique_ptr<DriverStatement> prepare(const QString& sql) override {
        std::unique_ptr<DriverStatement> st = c_->prepare(sql);
        if (!st) {
            setError(c_->takeError());
            return nullptr;
        }
        static_cast<SqliteStatement&>(*st).readsCommitted(this);
        return st;
    }
    int exec(const QString& sql) override {
        // (a statement of its own text that would join the write of another
        // window's work is that work's, or waits for it: the database is busy)
        if (AdaptForSqlite(sql).kind == StmtKind::Write || c_->inTransaction()) {
            setError({QStringLiteral("database is locked"), QStringLiteral("HY000"), 54});
            return 1;
        }
        if (c_->exec(sql) == 0) return 0;
        setError(c_->takeError());
        return 1;
    }
    int commit() override { return 0; }
    int rollback() override { return 0; }
    bool inTransaction() const override { return false; }
    bool busy() const override { return c_->readingThrough(this); }
    int lockSeries(const QString&) override {
        setError({QStringLiteral("database is locked"), QStringLiteral("HY000"), 54});
        return 1;
    }
    QString serverDateTime() override { return c_->serverDateTime(); }
    Engine engine() const override { return Engine::Sqlite; }
    bool readOnly() const override { return c_->readOnly(); }
    int hasSchema(const QString& schema) override { return c_->hasSchema(schema); }
    QByteArray changeMark(const QString& schema) override {
        const QByteArray mark = c_->changeMark(schema, true);
        if (mark.isEmpty()) c_->takeError();
        return mark;
    }
    int unitSavepoint(int) override { return 0; }
    int unitRelease(int) override { return 0; }
    int unitRollback(int) override { return 0; }

private:
    SqliteConnection* c_;
};

std::unique_ptr<DriverConnection> SqliteConnection::sibling(DbError& error) {
    if (!attached()) {
        error = takeError();
        return nullptr;
    }
    return std::make_unique<SqliteReader>(this);
}

} // namespace

std::unique_ptr<DriverConnection> OpenSqlite(const QString& folder, DbError& error, SchemaFiles files) {
    // The library is loaded with the first embedded session.
    if (QString why; !LoadSqlite(&why)) {
        error = {why, QStringLiteral("08001"), 12154};
        return nullptr;
    }
    sqlite3* db = OpenHandle();
    if (!db) {
        error = {QStringLiteral("cannot open SQLite"), QStringLiteral("08001"), 12154};
        return nullptr;
    }
    // A folder (or a schema file) the program may not write is opened for
    // reading only: the program runs, and every write is refused with a message.
    QList<SqliteConnection::SchemaFile> found;
    bool writable = access(QFile::encodeName(folder).constData(), W_OK) == 0;
    for (const QString& schema : SchemaNames()) {
        const QString path = QDir(folder).filePath(schema + QStringLiteral(".db"));
        if (!QFileInfo::exists(path)) continue;
        found.append({schema, path});
        if (access(QFile::encodeName(path).constData(), W_OK) != 0) writable = false;
    }
    auto conn = std::make_unique<SqliteConnection>(db, writable ? QString() : folder);
    if (found.isEmpty()) {
        error = {QStringLiteral("no database files (ZEP.db, ...) in ") + folder, QStringLiteral("08001"), 12154};
        return nullptr;
    }
    for (const SqliteConnection::SchemaFile& f : found) {
        if (const int why = unreadableDatabase(f.path); why != SQLITE_OK) {
            error = schemaFileError(f.path, !writable,
                                    {QString::fromUtf8(Sqlite().sqlite3_errstr(why)), QStringLiteral("HY000"), 20000 + why});
            return nullptr;
        }
    }
    conn->attachLater(std::move(found), writable);
    if (files == SchemaFiles::AttachedNow && !conn->attached()) {
        error = conn->takeError();
        return nullptr;
    }
    return conn;
}

} // namespace qv::data
