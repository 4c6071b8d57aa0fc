#pragma once
// Small text functions used everywhere: padding, search and replace, line
// wrapping for printing, LIKE patterns and keys. Texts are compared binarily
// (case-sensitively); positions are 1-based as callers count them.

#include <QString>
#include <QStringList>

namespace qv {
// Blanks (only the blank character) removed on the right / left / both sides.
QString RTrim(const QString& text);
QString LTrim(const QString& text);
QString Trim(const QString& text);
} // namespace qv

namespace qv_strf_mod {

// A shorter text gets the fill's first character repeated on its left up to
// the length; a text of that length or longer keeps its rightmost characters.
// An empty fill is a blank.
QString PadL(const QString& text, int length, const QString& fill = QStringLiteral(" "));
// The same on the right; a longer text keeps its leftmost characters.
QString PadR(const QString& text, int length, const QString& fill = QStringLiteral(" "));
// Every occurrence replaced.
QString StrReplace(const QString& text, const QString& search, const QString& replacement);
// Position of the search text from start (1 when 0); 0 when absent.
short StrSearch(const QString& text, const QString& search, int start = 1);
// Position of the last occurrence, searching backwards from start (from the
// end when 0); 0 when absent.
short StrSearchRev(const QString& text, const QString& search, int start = 0);
// Each occurrence of the search text has its first character overwritten by
// the replacement's first character. Occurrences are taken left to right and
// the search continues after each overwritten character, so it always ends.
QString ReplaceChars(const QString& text, const QString& search, const QString& replacement);
// CR LF.
QString NewLine();
// Splits off the first printable line of at most `width` characters, breaking
// at a blank or a CR LF.
void SplitLine(const QString& text, int width, QString& firstLine, QString& rest);
// Wraps the right-trimmed text into lines of `width`; takes `lineNumber` lines
// (all when negative). Out: the last line taken ("" when none) and the count.
void WrapLines(const QString& text, int lineNumber, int width, QString& line, int& count);
short LineCount(const QString& text, int width);
// Line n (1-based) of the wrapped text; the last line when it has fewer; "" for 0.
QString GetLine(const QString& text, int lineNumber, int width);
// "%1", "%2"... replaced by the values, each everywhere.
QString FormatMessage(const QString& text, const QStringList& values);

} // namespace qv_strf_mod

namespace qv_stdfu_mod {
// True for a key code below 32.
bool IsControlKey(int keyCode);
// A database LIKE pattern as a local pattern: "*" + trimmed text + "*", with
// "%" as "*" and "_" as "?".
QString LikePattern(const QString& text);
// Every run of blanks reduced to one blank.
QString CollapseSpaces(const QString& text);
// The part after the last ":" (the local part of a prefixed XML name).
QString LocalName(const QString& text);
} // namespace qv_stdfu_mod

namespace qv_CSLIK_mod {
// The value of a LIKE condition on a key of `keyLength` characters: the
// trimmed text padded with "%" to the length; a text as long as the key alone;
// a longer one loses its last character and ends in "%". LikeKey("AB", 5) is "AB%%%".
QString LikeKey(const QString& text, int keyLength);
// The part of a pattern before its first "%", or the trimmed pattern.
QString LikePrefix(const QString& pattern);
} // namespace qv_CSLIK_mod
