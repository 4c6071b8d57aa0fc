/*
 * Implements the text helpers as free functions that keep no state: each works on its arguments
 * and returns a new text, a position or a flag, or fills reference parameters. Trimming is the
 * base that the wrapping, pattern and key functions build on. For wrapping, LineCount and GetLine
 * both go through WrapLines, which calls SplitLine again on the remaining text until it is used up
 * or enough lines are taken. Positions are 1-based outside and turned into Qt's 0-based indexes
 * inside.
 */
#include "runtime/core/StdFunctions.h"

namespace qv {

// Only U+0020 counts, unlike QString::trimmed, so tabs and line ends survive.
QString RTrim(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ') --n;
    return text.left(n);
}

QString LTrim(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    return text.mid(i);
}

QString Trim(const QString& text) { return LTrim(RTrim(text)); }

} // namespace qv

namespace qv_strf_mod {

// PadL("7", 3, "0") gives "007", while PadL("12345", 3) gives "345".
QString PadL(const QString& text, int length, const QString& fill) {
    if (length <= 0) return {};
    const QChar f = fill.isEmpty() ? QChar(u' ') : fill[0];
    if (text.size() >= length) return text.right(length);
    return QString(length - text.size(), f) + text;
}

QString PadR(const QString& text, int length, const QString& fill) {
    if (length <= 0) return {};
    const QChar f = fill.isEmpty() ? QChar(u' ') : fill[0];
    if (text.size() >= length) return text.left(length);
    return text + QString(length - text.size(), f);
}

QString StrReplace(const QString& text, const QString& search, const QString& replacement) {
    // Qt's replace would insert the replacement around every character for an empty search text.
    if (search.isEmpty()) return text;
    QString out = text;
    return out.replace(search, replacement, Qt::CaseSensitive);
}

// StrSearch("ABCABC", "BC", 3) searches from index 2, finds index 4 and returns 5.
short StrSearch(const QString& text, const QString& search, int start) {
    if (start <= 0) start = 1;
    // A start just past the end is still allowed, so that an empty search text can match there.
    if (start > text.size() + 1) return 0;
    if (search.isEmpty()) return short(start);
    const qsizetype p = text.indexOf(search, start - 1, Qt::CaseSensitive);
    return p < 0 ? short(0) : short(p + 1);
}

// StrSearchRev("ABCABC", "BC", 4) gives 2: the later match at position 5 ends beyond character 4.
short StrSearchRev(const QString& text, const QString& search, int start) {
    if (start <= 0) start = int(text.size());
    if (start > text.size()) return 0;
    if (search.isEmpty()) return short(start);
    // The occurrence must lie entirely within the first `start` characters.
    const qsizetype from = start - search.size();
    // Qt reads a negative index as counted from the end, so a search text that cannot fit has to
    // stop here.
    if (from < 0) return 0;
    const qsizetype p = text.lastIndexOf(search, from, Qt::CaseSensitive);
    return p < 0 ? short(0) : short(p + 1);
}

// The search runs over the text as already changed: "AAA" with search "AA" and replacement "X"
// becomes "XAA", then "XXA".
QString ReplaceChars(const QString& text, const QString& search, const QString& replacement) {
    if (search.isEmpty() || replacement.isEmpty()) return text;
    QString out = text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype p = out.indexOf(search, from, Qt::CaseSensitive);
        if (p < 0) break;
        out[p] = replacement[0];
        // Moving past the overwritten character keeps a replacement equal to it from being found
        // forever.
        from = p + 1;
    }
    return out;
}

QString NewLine() { return QStringLiteral("\r\n"); }

// For "hello world" and width 7 the last blank is at position 6, so the line is "hello" and the
// rest "world"; the blank itself is dropped.
void SplitLine(const QString& text, int width, QString& firstLine, QString& rest) {
    const qsizetype cr = text.indexOf(u'\r');
    const qsizetype p = cr < 0 ? text.size() + 1 : cr + 1;  // 1-based position of the CR
    // Without a CR, p - 1 is the whole length; with one, it is the number of characters before it.
    // Either way this asks whether the line fits uncut.
    if (p - 1 <= width) {
        if (cr < 0) {
            firstLine = text;
            rest.clear();
        } else {
            // A CR at exactly the width stays as the line's last character.
            firstLine = p == width ? text.left(width) : text.left(p - 1);
            rest = text.mid(p + 1);  // after CR LF
        }
        return;
    }
    // The last blank at a position not beyond width + 1.
    const qsizetype c = text.left(width + 1).lastIndexOf(u' ') + 1;  // 1-based, 0 none
    if (c > 0 && c < width) {
        firstLine = text.left(c - 1);
        rest = text.mid(c);
    } else if (c == width) {
        firstLine = text.left(width);
        rest = text.mid(width);
    } else {
        // A blank just after the width starts the rest; no blank cuts the word.
        firstLine = text.left(width);
        rest = text.mid(width);
    }
}

void WrapLines(const QString& text, int lineNumber, int width, QString& line, int& count) {
    // Trailing blanks make no extra lines, and a text of blanks alone gives a count of 0.
    QString t = qv::RTrim(text);
    count = 0;
    line.clear();
    if (width < 1) width = 1;  // a zero width would never consume the text
    // Each split removes at least one character from t, which is what ends the loop when all lines
    // are wanted.
    while (!t.isEmpty() && (lineNumber < 0 || count < lineNumber)) {
        QString first, rest;
        SplitLine(t, width, first, rest);
        line = first;
        t = rest;
        ++count;
    }
}

short LineCount(const QString& text, int width) {
    QString line;
    int count = 0;
    WrapLines(text, -1, width, line, count);
    return short(count);
}

// A negative number takes all lines and so returns the last one.
QString GetLine(const QString& text, int lineNumber, int width) {
    if (lineNumber == 0) return {};
    QString line;
    int count = 0;
    WrapLines(text, lineNumber, width, line, count);
    return line;
}

// Value i - 1 of the list goes to number i; with two values, "%3" stays in the text.
QString FormatMessage(const QString& text, const QStringList& values) {
    QString out = text;
    // Highest numbers first so that "%1" does not eat the start of "%10".
    for (qsizetype i = values.size(); i >= 1; --i)
        out.replace(QStringLiteral("%") + QString::number(i), values[i - 1]);
    return out;
}

} // namespace qv_strf_mod

namespace qv_stdfu_mod {

bool IsControlKey(int keyCode) { return keyCode < 32; }

// " AB%C_ " becomes "*AB*C?*", and an empty text becomes "**".
QString LikePattern(const QString& text) {
    QString t = qv::Trim(text);
    t.replace(u'%', u'*');
    t.replace(u'_', u'?');
    return u'*' + t + u'*';
}

QString CollapseSpaces(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Comparing with the last character written, not the last one read, leaves one blank per
        // run, also at the start.
        if (c == u' ' && !out.isEmpty() && out.back() == u' ') continue;
        out += c;
    }
    return out;
}

QString LocalName(const QString& text) {
    const qsizetype p = text.lastIndexOf(u':');
    return p < 0 ? text : text.mid(p + 1);
}

} // namespace qv_stdfu_mod

namespace qv_CSLIK_mod {

// LikeKey("ABCDEF", 5) gives "ABCDE%".
QString LikeKey(const QString& text, int keyLength) {
    const QString t = qv::Trim(text);
    const qsizetype a = t.size();
    if (a == 0) return QString(qMax(0, keyLength), u'%');
    if (a < keyLength) return t + QString(keyLength - a, u'%');
    if (a == keyLength) return t;
    return t.left(a - 1) + u'%';
}

// Undoes the padding of LikeKey: "AB%%%" gives "AB". Only a pattern without "%" is trimmed.
QString LikePrefix(const QString& pattern) {
    const qsizetype p = pattern.indexOf(u'%');
    return p < 0 ? qv::Trim(pattern) : pattern.left(p);
}

} // namespace qv_CSLIK_mod
