// Dialect adaptation: statements are written once (Oracle dialect, "?"
// markers); each engine gets the few points it needs changed.
#include "runtime/data/Driver.h"

namespace qv::data {
namespace {

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

struct Scanner {
    const QString& in;
    qsizetype i = 0;
    explicit Scanner(const QString& s) : in(s) {}
    bool atEnd() const { return i >= in.size(); }
    void skipSpace() { while (i < in.size() && in[i].isSpace()) ++i; }
    // Next identifier without moving (empty when none).
    QString peekWord(qsizetype from) const {
        qsizetype j = from;
        while (j < in.size() && in[j].isSpace()) ++j;
        qsizetype k = j;
        if (k < in.size() && isIdentStart(in[k])) {
            while (k < in.size() && isIdentChar(in[k])) ++k;
        }
        return in.mid(j, k - j);
    }
    qsizetype afterWord(qsizetype from) const {
        qsizetype j = from;
        while (j < in.size() && in[j].isSpace()) ++j;
        while (j < in.size() && isIdentChar(in[j])) ++j;
        return j;
    }
};

AdaptedSql adapt(const QString& sql, bool pg) {
    AdaptedSql out;
    QString& o = out.text;
    o.reserve(sql.size() + 16);
    Scanner s(sql);
    bool firstWord = true;
    bool locking = false;
    while (!s.atEnd()) {
        QChar c = sql[s.i];
        if (c == u'\'' || c == u'"') {   // literal or quoted identifier, verbatim
            qsizetype j = s.i + 1;
            while (j < sql.size()) {
                if (sql[j] == c) {
                    if (j + 1 < sql.size() && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            o += QStringView(sql).mid(s.i, j + 1 - s.i);
            s.i = j + 1;
            continue;
        }
        if (c == u'/' && s.i + 1 < sql.size() && sql[s.i + 1] == u'*') {   // comments and hints
            qsizetype j = sql.indexOf(QLatin1String("*/"), s.i + 2);
            s.i = j < 0 ? sql.size() : j + 2;
            o += u' ';
            continue;
        }
        if (c == u'-' && s.i + 1 < sql.size() && sql[s.i + 1] == u'-') {
            qsizetype j = sql.indexOf(u'\n', s.i);
            s.i = j < 0 ? sql.size() : j;
            continue;
        }
        if (c == u'?') {
            ++out.paramCount;
            if (pg) o += u'$' + QString::number(out.paramCount);
            else o += u'?';
            ++s.i;
            continue;
        }
        if (isIdentStart(c) && (s.i == 0 || !isIdentChar(sql[s.i - 1]))) {
            qsizetype j = s.i;
            while (j < sql.size() && isIdentChar(sql[j])) ++j;
            const QString word = sql.mid(s.i, j - s.i);
            const QString up = word.toUpper();
            if (firstWord) {
                firstWord = false;
                if (up == u"SELECT" || up == u"WITH") out.kind = StmtKind::Query;
                else if (up == u"INSERT" || up == u"UPDATE" || up == u"DELETE" || up == u"MERGE")
                    out.kind = StmtKind::Write;
            }
            if (up == u"NVL") { o += QLatin1String("COALESCE"); s.i = j; continue; }
            if (up == u"SYSDATE") {
                o += pg ? QLatin1String("LOCALTIMESTAMP(0)") : QLatin1String("ZEP_SYSDATE()");
                s.i = j;
                continue;
            }
            if (up == u"TO_DATE" && pg) { o += QLatin1String("ZEP_TO_DATE"); s.i = j; continue; }
            if (up == u"TO_CHAR" && pg) { o += QLatin1String("ZEP_TO_CHAR"); s.i = j; continue; }
            if ((up == u"UPPER" || up == u"LOWER") && pg) { o += QLatin1String("ZEP_") + up; s.i = j; continue; }
            // the original database has no empty text: a trim that leaves nothing is NULL
            if (up == u"RTRIM" || up == u"LTRIM") {
                o += QLatin1String("ZEP_") + up;
                s.i = j;
                continue;
            }
            if (up == u"FOR" && s.peekWord(j).toUpper() == u"UPDATE") {
                locking = true;
                qsizetype k = s.afterWord(j);   // after UPDATE
                bool nowait = false;
                if (s.peekWord(k).toUpper() == u"OF") {
                    k = s.afterWord(k);
                    // column list: identifiers, dots, commas, blanks
                    while (k < sql.size()) {
                        QChar d = sql[k];
                        if (d.isSpace() || d == u',' || d == u'.' ) { ++k; continue; }
                        if (isIdentChar(d)) {
                            QString w = s.peekWord(k);
                            if (w.toUpper() == u"NOWAIT" || w.toUpper() == u"WAIT" ||
                                w.toUpper() == u"SKIP") break;
                            k = s.afterWord(k);
                            continue;
                        }
                        break;
                    }
                }
                if (s.peekWord(k).toUpper() == u"NOWAIT") { nowait = true; k = s.afterWord(k); }
                if (pg) o += nowait ? QLatin1String("FOR UPDATE NOWAIT") : QLatin1String("FOR UPDATE");
                s.i = k;
                continue;
            }
            if (up == u"EXTRACT") {
                // EXTRACT(field FROM expr) -> ZEP_EXTRACT('field', expr)
                qsizetype k = j;
                while (k < sql.size() && sql[k].isSpace()) ++k;
                if (k < sql.size() && sql[k] == u'(') {
                    QString field = s.peekWord(k + 1);
                    qsizetype k2 = s.afterWord(k + 1);
                    if (!field.isEmpty() && s.peekWord(k2).toUpper() == u"FROM") {
                        o += QLatin1String("ZEP_EXTRACT('") + field.toUpper() + QLatin1String("',");
                        s.i = s.afterWord(k2);
                        continue;
                    }
                }
            }
            o += word;
            s.i = j;
            continue;
        }
        o += c;
        ++s.i;
    }
    if (locking && out.kind == StmtKind::Query) out.kind = StmtKind::LockingQuery;
    // trailing blanks and a final semicolon
    while (!o.isEmpty() && (o.back().isSpace() || o.back() == u';')) o.chop(1);
    return out;
}

} // namespace

AdaptedSql AdaptForSqlite(const QString& sql) { return adapt(sql, false); }
AdaptedSql AdaptForPostgres(const QString& sql) { return adapt(sql, true); }

const QStringList& SchemaNames() {
    static const QStringList names = {"ZEP", "CATALOGOS", "ZOZIDIZER3", "CFD",
                                      "KELD2015", "KELD2009", "PLONDA", "FINANZAS"};
    return names;
}

} // namespace qv::data
