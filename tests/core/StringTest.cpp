/*
 * Pins down the string helpers by exact results: padding and searching, wrapping text into lines,
 * LIKE patterns and keys, and conversion to and from the ANSI code page. Positions and line
 * numbers count from 1, with 0 meaning not found.
 */
#include "runtime/core/Ansi.h"
#include "runtime/core/StdFunctions.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

using namespace qv_strf_mod;

TEST(Strings, PaddingSearchReplace) {
    EXPECT_EQ(PadL("123", 5, "0"), "00123");
    // Text that is too long loses its left end here, whereas PadR cuts the right. An empty pad
    // string falls back to blanks, and of a longer one only the first character is used.
    EXPECT_EQ(PadL("123456", 5), "23456");
    EXPECT_EQ(PadL("7", 3, ""), "  7");
    EXPECT_EQ(PadR("ab", 4, "*x"), "ab**");
    EXPECT_EQ(PadR("abcdef", 4), "abcd");
    EXPECT_EQ(StrReplace("a-b-c", "-", "--"), "a--b--c");
    EXPECT_EQ(StrSearch("abcabc", "c"), 3);
    EXPECT_EQ(StrSearch("abcabc", "c", 4), 6);
    EXPECT_EQ(StrSearch("abcabc", "C"), 0);  // case-sensitive
    EXPECT_EQ(StrSearchRev("abcabc", "ab"), 4);
    // The match has to end by position 4: the "ab" at 4 reaches 5, so the one at 1 is found.
    EXPECT_EQ(StrSearchRev("abcabc", "ab", 4), 1);
    EXPECT_EQ(StrSearchRev("abcabc", "x"), 0);
    EXPECT_EQ(ReplaceChars("a.b.c", ".", " "), "a b c");
    // A replacement that recreates the search text still ends.
    EXPECT_EQ(ReplaceChars("aaa", "a", "a"), "aaa");
    // Each character of the search text is replaced by itself; replacing "ab" as a unit would give
    // "bb".
    EXPECT_EQ(ReplaceChars("abab", "ab", "b"), "bbbb");
    EXPECT_EQ(NewLine(), "\r\n");
    EXPECT_EQ(FormatMessage("%1 de %2 (%1)", {"uno", "dos"}), "uno de dos (uno)");
    EXPECT_EQ(qv::RTrim("  a  "), "  a");
    EXPECT_EQ(qv::Trim("\t a "), "\t a");  // only blanks
}

TEST(Strings, Wrapping) {
    const QString digits = [] {
        QString s;
        for (int i = 0; i < 100; ++i) s += QChar(u'0' + i % 10);
        return s;
    }();
    EXPECT_EQ(GetLine(digits, 1, 40), digits.mid(0, 40));
    EXPECT_EQ(GetLine(digits, 2, 40), digits.mid(40, 40));
    EXPECT_EQ(GetLine(digits, 3, 40), digits.mid(80, 20));
    // A line number past the end gives the last line again, not an empty one.
    EXPECT_EQ(GetLine(digits, 4, 40), digits.mid(80, 20));
    EXPECT_EQ(GetLine(digits, 0, 40), "");
    EXPECT_EQ(LineCount(digits, 40), 3);

    struct Case { const char* text; int width; const char* first; const char* rest; };
    const Case cases[] = {
        {"hello world", 8, "hello", "world"},       // blank before the width: dropped
        {"abcd efgh", 5, "abcd ", "efgh"},          // blank at the width stays on the line
        {"abcde fgh", 5, "abcde", " fgh"},          // blank just after the width starts the rest
        {"abcdefgh", 5, "abcde", "fgh"},            // a long word is cut
        {"ab\r\ncd", 5, "ab", "cd"},
        {"abc", 5, "abc", ""},
    };
    for (const Case& c : cases) {
        QString first, rest;
        SplitLine(c.text, c.width, first, rest);
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
    }
    QString line;
    int count = 0;
    // At width 7 the lines are "uno dos", " tres" and "cuatro"; the trailing blanks add no fourth
    // line.
    WrapLines("uno dos tres cuatro   ", -1, 7, line, count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(line, "cuatro");
    WrapLines("abc", -1, 0, line, count);  // a zero width must not loop for ever
    EXPECT_EQ(count, 3);
}

TEST(Strings, PatternsAndKeys) {
    EXPECT_EQ(qv_stdfu_mod::LikePattern(" AB%C_ "), "*AB*C?*");
    EXPECT_EQ(qv_stdfu_mod::CollapseSpaces("a   b  c "), "a b c ");
    EXPECT_EQ(qv_stdfu_mod::LocalName("soap:Envelope"), "Envelope");
    EXPECT_EQ(qv_stdfu_mod::LocalName("Envelope"), "Envelope");
    EXPECT_TRUE(qv_stdfu_mod::IsControlKey(13));
    EXPECT_FALSE(qv_stdfu_mod::IsControlKey(32));

    struct Case { const char* text; int len; const char* want; };
    // The key is trimmed and filled with % up to len. Longer text is cut and gains one %, so
    // "ABCDEF" with 5 gives six characters.
    const Case keys[] = {{"AB", 5, "AB%%%"}, {"ABCD", 5, "ABCD%"}, {"ABCDE", 5, "ABCDE"}, {"", 3, "%%%"},
                         {" AB ", 3, "AB%"}, {"ABCDEF", 5, "ABCDE%"}};
    for (const Case& c : keys) EXPECT_EQ(qv_CSLIK_mod::LikeKey(c.text, c.len), c.want) << c.text;
    EXPECT_EQ(qv_CSLIK_mod::LikePrefix("AB%%%"), "AB");
    EXPECT_EQ(qv_CSLIK_mod::LikePrefix(" AB "), "AB");
}

TEST(Strings, AnsiCodePage) {
    const QString text = QString::fromUtf8("Año € “x” Ž ñ");
    const QByteArray bytes = qv::ToAnsi(text);
    EXPECT_EQ(bytes, QByteArray("A\xF1o \x80 \x93x\x94 \x8E \xF1"));
    EXPECT_EQ(qv::FromAnsi(bytes), text);
    // The emoji takes two UTF-16 units in a QString but must give a single question mark.
    EXPECT_EQ(qv::ToAnsi(QString::fromUtf8("三 😀 x")), QByteArray("? ? x"));
    for (int b = 0; b < 256; ++b) {  // every assigned byte survives the round trip
        // The loop includes bytes that Windows-1252 leaves unassigned, such as 0x81, and they must
        // come back unchanged too.
        const QByteArray one(1, char(b));
        EXPECT_EQ(qv::ToAnsi(qv::FromAnsi(one)), one) << b;
    }
}
