// Dialect adaptation: statements are written once (Oracle dialect, "?"
// markers); each engine gets the few points it needs changed.
#include "runtime/data/Driver.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QStringView>

namespace qv::data {
namespace {

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
// Digits, $ and # may continue a name but not start one. Letters are Unicode letters, so accented
// names stay whole.
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// Keeps a reference to the text, which must outlive it. The look-ahead calls take a position and
// leave i alone, so adapt can test several words and move on only once a pattern is confirmed.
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
    // Gives the place just past the next word, blanks before it included: from 0 in "  OF X" it is
    // 4. At punctuation it stops right after the blanks.
    qsizetype afterWord(qsizetype from) const {
        qsizetype j = from;
        while (j < in.size() && in[j].isSpace()) ++j;
        while (j < in.size() && isIdentChar(in[j])) ++j;
        return j;
    }
};

// An index hint, INDEX(table-or-alias index): SQLite's planner knows only
// how many rows an equality leaves on average, so where one value stands for
// thousands of rows (the few documents pending among a million) it may take
// an index that gives the rows out of order and sort them all before the
// first page. On SQLite the hint names the index to read (INDEXED BY) for
// the first table of its query block that the name denotes; PostgreSQL
// plans from its own statistics and drops it with the other comments.
struct IndexHint {
    QString name;    // the table's alias, or its name without the schema
    QString index;
    qsizetype from;  // where the hint stands in the adapted text
};

// Receives the hint's body without its opening mark; one hint may hold several INDEX entries.
// INDEX(d IX_DOC) is kept as name D and index IX_DOC, the name in capitals because applyIndexHints
// compares it so.
void indexHints(QStringView text, qsizetype at, QList<IndexHint>& hints) {
    static const QRegularExpression re(
        QStringLiteral("\\bINDEX\\s*\\(\\s*([A-Za-z_][A-Za-z0-9_$#]*)\\s+([A-Za-z_][A-Za-z0-9_$#]*)\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto m = re.globalMatch(text); m.hasNext();) {
        const auto h = m.next();
        hints << IndexHint{h.captured(1).toUpper(), h.captured(2), at};
    }
}

// The table pattern takes whatever word follows the table as its alias. In FROM DOCS WHERE that
// word is WHERE, and this list keeps it from being treated as one.
bool isClauseWord(const QString& up) {
    static const QStringList words = {"WHERE", "JOIN", "LEFT", "RIGHT", "INNER", "OUTER", "CROSS", "FULL",
                                      "NATURAL", "ON", "USING", "GROUP", "ORDER", "HAVING", "UNION", "INTERSECT",
                                      "EXCEPT", "MINUS", "LIMIT", "OFFSET", "FOR", "WINDOW", "SET", "VALUES"};
    return words.contains(up);
}

// Puts "INDEXED BY" after the table reference each hint names; true when
// one was put.
bool applyIndexHints(QString& o, const QList<IndexHint>& hints) {
    bool any = false;
    static const QRegularExpression ref(
        QStringLiteral("\\b(?:FROM|JOIN)\\s+(?:[A-Za-z_][A-Za-z0-9_$#]*\\.)?([A-Za-z_][A-Za-z0-9_$#]*)"
                       "(?:\\s+(?:AS\\s+)?([A-Za-z_][A-Za-z0-9_$#]*))?"),
        QRegularExpression::CaseInsensitiveOption);
    // From the last hint back, so that the places of the earlier ones hold.
    for (qsizetype n = hints.size() - 1; n >= 0; --n) {
        const IndexHint& h = hints[n];
        // The search begins where the hint stood, so a table named earlier in the statement is not
        // touched. A hint that matches no table is dropped without an error.
        for (auto m = ref.globalMatch(o, h.from); m.hasNext();) {
            const auto r = m.next();
            const bool aliased = r.hasCaptured(2) && !isClauseWord(r.captured(2).toUpper());
            // An alias hides the table's name, as in SQL: for FROM ZEP.DOCS d the hint must say D.
            // SQLite wants INDEXED BY after the alias, hence the two insertion places below.
            const QString name = (aliased ? r.captured(2) : r.captured(1)).toUpper();
            if (name != h.name)
                continue;
            o.insert(aliased ? r.capturedEnd(2) : r.capturedEnd(1), QStringLiteral(" INDEXED BY ") + h.index);
            any = true;
            break;
        }
    }
    return any;
}

// Copies the statement in one pass, each branch moving s.i past what it consumed. Literals and
// comments are tested first, so a marker or keyword inside them is neither counted nor rewritten.
// Names that match no rule are copied as written.
AdaptedSql adapt(const QString& sql, bool pg, bool withIndexHints = true) {
    AdaptedSql out;
    QList<IndexHint> hints;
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
                    // A doubled quote is part of the text: in 'it''s' the scan goes on to the last
                    // quote.
                    if (j + 1 < sql.size() && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            o += QStringView(sql).mid(s.i, j + 1 - s.i);
            // For a literal never closed, j is the text's size and s.i ends one past it, which
            // atEnd accepts.
            s.i = j + 1;
            continue;
        }
        if (c == u'/' && s.i + 1 < sql.size() && sql[s.i + 1] == u'*') {   // comments and hints
            // The search starts after the opening pair, so its own star cannot close the comment.
            qsizetype j = sql.indexOf(QLatin1String("*/"), s.i + 2);
            const qsizetype end = j < 0 ? sql.size() : j;
            // The hint's place is recorded in the output, not in the input, since earlier rewrites
            // may already have changed the length.
            if (!pg && withIndexHints && s.i + 2 < end && sql[s.i + 2] == u'+')
                indexHints(QStringView(sql).mid(s.i + 3, end - s.i - 3), o.size(), hints);
            s.i = j < 0 ? sql.size() : j + 2;
            // The blank keeps apart two words that only a comment separated.
            o += u' ';
            continue;
        }
        if (c == u'-' && s.i + 1 < sql.size() && sql[s.i + 1] == u'-') {
            qsizetype j = sql.indexOf(u'\n', s.i);
            // The line break itself is left for the next turn to copy, so the words around the
            // comment stay apart.
            s.i = j < 0 ? sql.size() : j;
            continue;
        }
        if (c == u'?') {
            // Each marker takes the next number, so for PostgreSQL A = ? AND B = ? becomes A = $1
            // AND B = $2.
            ++out.paramCount;
            if (pg) o += u'$' + QString::number(out.paramCount);
            else o += u'?';
            ++s.i;
            continue;
        }
        // A letter right after a digit, as the E of 1E5, does not begin a word and is copied as a
        // plain character.
        if (isIdentStart(c) && (s.i == 0 || !isIdentChar(sql[s.i - 1]))) {
            qsizetype j = s.i;
            while (j < sql.size() && isIdentChar(sql[j])) ++j;
            const QString word = sql.mid(s.i, j - s.i);
            const QString up = word.toUpper();
            // The first word alone decides the kind, and an opening parenthesis before it does not
            // count. Other statements keep the default kind.
            if (firstWord) {
                firstWord = false;
                if (up == u"SELECT" || up == u"WITH") out.kind = StmtKind::Query;
                else if (up == u"INSERT" || up == u"UPDATE" || up == u"DELETE" || up == u"MERGE")
                    out.kind = StmtKind::Write;
            }
            if (up == u"NVL") { o += QLatin1String("COALESCE"); s.i = j; continue; }
            if (up == u"SYSDATE") {
                // ZEP_SYSDATE is registered by the SQLite driver; the precision 0 leaves
                // PostgreSQL's time without fractions of a second, like Oracle's date.
                o += pg ? QLatin1String("LOCALTIMESTAMP(0)") : QLatin1String("ZEP_SYSDATE()");
                s.i = j;
                continue;
            }
            // SQLite needs no new name here or in the next two tests: RegisterSqliteFunctions
            // defines TO_DATE, TO_CHAR, UPPER and LOWER under these very names.
            if (up == u"TO_DATE" && pg) { o += QLatin1String("ZEP_TO_DATE"); s.i = j; continue; }
            if (up == u"TO_CHAR" && pg) { o += QLatin1String("ZEP_TO_CHAR"); s.i = j; continue; }
            if ((up == u"UPPER" || up == u"LOWER") && pg) { o += QLatin1String("ZEP_") + up; s.i = j; continue; }
            // the original database has no empty text: a trim that leaves nothing is NULL
            if (up == u"RTRIM" || up == u"LTRIM") {
                o += QLatin1String("ZEP_") + up;
                s.i = j;
                continue;
            }
            // SQLite has no such clause, so nothing is written for it; the kind set at the end
            // makes SqliteStatement::execute take the write transaction instead.
            if (up == u"FOR" && s.peekWord(j).toUpper() == u"UPDATE") {
                locking = true;
                qsizetype k = s.afterWord(j);   // after UPDATE
                bool nowait = false;
                // The column list is dropped for both engines. In FOR UPDATE OF d.ID, d.ESTADO
                // NOWAIT, k passes both columns and stops before NOWAIT, which must not be taken
                // for a column.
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
                bool skip = false;   // SKIP LOCKED: the rows another session holds are passed over
                // SKIP counts only when LOCKED follows it; both words are then consumed.
                if (s.peekWord(k).toUpper() == u"NOWAIT") { nowait = true; k = s.afterWord(k); }
                else if (s.peekWord(k).toUpper() == u"SKIP" && s.peekWord(s.afterWord(k)).toUpper() == u"LOCKED") {
                    skip = true;
                    k = s.afterWord(s.afterWord(k));
                }
                if (pg)
                    o += skip     ? QLatin1String("FOR UPDATE SKIP LOCKED")
                         : nowait ? QLatin1String("FOR UPDATE NOWAIT")
                                  : QLatin1String("FOR UPDATE");
                s.i = k;
                continue;
            }
            if (up == u"EXTRACT") {
                // EXTRACT(field FROM expr) -> ZEP_EXTRACT('field', expr)
                qsizetype k = j;
                while (k < sql.size() && sql[k].isSpace()) ++k;
                // Only the head is rewritten. For EXTRACT(YEAR FROM NVL(F, G)) the output gets
                // ZEP_EXTRACT('YEAR', and the pass resumes after FROM, so the NVL is still adapted
                // and the closing parenthesis copied. If the shape differs, the word is copied
                // unchanged.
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
    // Waits for the whole text, because the table a hint names comes after the hint.
    if (!hints.isEmpty()) out.indexHints = applyIndexHints(o, hints);
    if (locking && out.kind == StmtKind::Query) out.kind = StmtKind::LockingQuery;
    // trailing blanks and a final semicolon
    while (!o.isEmpty() && (o.back().isSpace() || o.back() == u';')) o.chop(1);
    return out;
}

} // namespace

namespace {

// Tokens of a statement: words (identifiers, dotted names, keywords),
// literals, markers and punctuation, with their place in the text.
struct Token {
    enum Kind { Word, Literal, Marker, Open, Close, Comma, Other } kind = Other;
    qsizetype begin = 0, end = 0;
    // Stays empty for a quoted name, so "SET" in quotes is not mistaken for the keyword.
    QString upper;   // words
};

// Expects text that adapt has already been through: comments are not recognised here, and a marker
// must still be a question mark. Each token covers begin up to, but not including, end.
QList<Token> tokens(const QString& sql) {
    QList<Token> out;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c.isSpace()) { ++i; continue; }
        Token t;
        t.begin = i;
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < sql.size()) {
                if (sql[j] == c) {
                    if (j + 1 < sql.size() && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            t.kind = c == u'"' ? Token::Word : Token::Literal;
            i = j + 1;
        } else if (isIdentStart(c)) {
            // A dotted name is one token, so ZEP.DOCS serves as the table in a single step.
            qsizetype j = i;
            while (j < sql.size() && (isIdentChar(sql[j]) || sql[j] == u'.')) ++j;
            t.kind = Token::Word;
            t.upper = sql.mid(i, j - i).toUpper();
            i = j;
        } else if (c.isDigit() || (c == u'.' && i + 1 < sql.size() && sql[i + 1].isDigit())) {
            // Letters are taken too, keeping 1E5 whole. 1E-5 becomes three tokens, which does no
            // harm since a value is cut out by its first and last token.
            qsizetype j = i;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'.')) ++j;
            t.kind = Token::Literal;
            i = j;
        } else {
            t.kind = c == u'?' ? Token::Marker : c == u'(' ? Token::Open : c == u')' ? Token::Close
                   : c == u',' ? Token::Comma : Token::Other;
            ++i;
        }
        t.end = i;
        out << t;
    }
    return out;
}

} // namespace

// Finds which column each written value goes to, with its offsets in the text, so that
// fitToColumns can round or wrap it in place. When ok stays unset, that caller leaves the
// statement unchanged.
WriteTarget ParseWriteTarget(const QString& sql) {
    WriteTarget w;
    const QList<Token> t = tokens(sql);
    // the index of each marker among the statement's markers
    QHash<qsizetype, int> markerIndex;
    int markers = 0;
    // Markers are counted from 0 over the whole statement, those of a WHERE included, to agree
    // with the order in which parameters are bound.
    for (qsizetype k = 0; k < t.size(); ++k)
        if (t[k].kind == Token::Marker) markerIndex.insert(k, markers++);
    // Answers false past the last token, so callers may test ahead without checking the size.
    auto word = [&](qsizetype k, const char* w) { return k < t.size() && t[k].kind == Token::Word && t[k].upper == QLatin1String(w); };
    // a value expression from token a to b (exclusive)
    auto value = [&](const QString& column, int position, qsizetype a, qsizetype b) {
        if (a >= b) return;
        WriteTarget::Value v;
        v.column = column;
        v.position = position;
        v.begin = t[a].begin;
        v.end = t[b - 1].end;
        // Only a lone marker gets its index, as its value can be fitted when bound. In ? + 1 the
        // result is known only to the engine, so it is treated as an expression.
        if (b - a == 1 && t[a].kind == Token::Marker) v.marker = markerIndex.value(a);
        v.isNull = b - a == 1 && t[a].kind == Token::Word && t[a].upper == u"NULL";
        w.values << v;
    };
    qsizetype k = 0;
    if (word(k, "INSERT")) {
        ++k;
        // Skips OR and the word after it, as in INSERT OR REPLACE.
        if (word(k, "OR")) k += 2;
        if (!word(k, "INTO") || k + 1 >= t.size() || t[k + 1].kind != Token::Word) return w;
        w.table = sql.mid(t[k + 1].begin, t[k + 1].end - t[k + 1].begin);
        k += 2;
        if (word(k, "AS")) k += 2;
        QStringList columns;
        if (k < t.size() && t[k].kind == Token::Open) {
            // Names are cut to their last part in capitals, the form of the keys in the driver's
            // column table.
            for (++k; k < t.size() && t[k].kind != Token::Close; ++k)
                if (t[k].kind == Token::Word) columns << t[k].upper.section(u'.', -1);
            ++k;
        }
        if (!word(k, "VALUES")) return w;   // INSERT ... SELECT copies values as they are stored
        ++k;
        // One turn for each parenthesised row; positions start again at 0 while marker numbers run
        // on.
        while (k < t.size() && t[k].kind == Token::Open) {
            int depth = 0, position = 0;
            qsizetype start = k + 1;
            for (++k; k < t.size(); ++k) {
                // Commas inside nested parentheses do not split values. (?, COALESCE(?, 0), NULL)
                // gives three: position 0 with marker 0, position 1 as an expression, position 2
                // as a null.
                if (t[k].kind == Token::Open) ++depth;
                else if (t[k].kind == Token::Close && depth > 0) --depth;
                else if ((t[k].kind == Token::Comma || t[k].kind == Token::Close) && depth == 0) {
                    // Without a column list the name is empty and the position stands for the
                    // column, in the table's own order.
                    value(position < columns.size() ? columns[position] : QString(), position, start, k);
                    ++position;
                    start = k + 1;
                    if (t[k].kind == Token::Close) break;
                }
            }
            ++k;
            if (k < t.size() && t[k].kind == Token::Comma) ++k;
            else break;
        }
        w.ok = true;
        return w;
    }
    if (word(k, "UPDATE")) {
        ++k;
        if (word(k, "OR")) k += 2;
        if (k >= t.size() || t[k].kind != Token::Word) return w;
        w.table = sql.mid(t[k].begin, t[k].end - t[k].begin);
        ++k;
        while (k < t.size() && !word(k, "SET")) ++k;   // an alias
        if (k >= t.size()) return w;
        ++k;
        auto ends = [&](qsizetype j) {
            return word(j, "WHERE") || word(j, "FROM") || word(j, "RETURNING") || word(j, "ORDER") || word(j, "LIMIT");
        };
        while (k < t.size()) {
            // column = expression; a row of columns is left alone
            QString column;
            // For (A, B) = (...) no name is found; the loop below still runs to the comma or
            // clause that ends it, and nothing is recorded.
            if (t[k].kind == Token::Word && k + 1 < t.size() && t[k + 1].kind == Token::Other &&
                sql[t[k + 1].begin] == u'=')
                column = t[k].upper.section(u'.', -1);
            qsizetype start = column.isEmpty() ? k : k + 2;
            int depth = 0;
            qsizetype j = start;
            // In SET A = ?, B = C + 1 WHERE ID = ? the first turn stops at the comma and the
            // second at WHERE, leaving the last marker out of the values. A keyword within
            // parentheses belongs to a subquery and ends nothing.
            for (; j < t.size(); ++j) {
                if (t[j].kind == Token::Open) ++depth;
                else if (t[j].kind == Token::Close) --depth;
                else if (depth == 0 && (t[j].kind == Token::Comma || ends(j))) break;
            }
            // Position -1: an assignment is matched by name alone.
            if (!column.isEmpty()) value(column, -1, start, j);
            if (j >= t.size() || t[j].kind != Token::Comma) break;
            k = j + 1;
        }
        w.ok = true;
        return w;
    }
    // Reached by statements that begin otherwise, such as DELETE or MERGE, with ok unset.
    return w;
}

// The driver passes false when SQLite refuses a hinted statement, for instance because the index
// does not exist, and prepares it again without hints.
AdaptedSql AdaptForSqlite(const QString& sql, bool withIndexHints) { return adapt(sql, false, withIndexHints); }
AdaptedSql AdaptForPostgres(const QString& sql) { return adapt(sql, true); }

// OpenSqlite looks for a file per name, passing over those absent, and attaches them in this
// order. SQLite searches attached databases in that order for a table written without its schema,
// so reordering the list can change which table is found.
const QStringList& SchemaNames() {
    static const QStringList names = {"ZEP", "CATALOGOS", "ZOZIDIZER3", "CFD",
                                      "KELD2015", "KELD2009", "PLONDA", "FINANZAS", "REC_HUM"};
    return names;
}

} // namespace qv::data
