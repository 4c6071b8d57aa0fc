/*
 * Checks how numbers, money, text and dates are laid out by pictures, and how numbers are rounded,
 * cut and read back from text. Tables pair a value and a picture with the exact text expected,
 * blanks included. Doubles must behave as the decimal figures they were written as, while money is
 * handled without passing through a double. The last tests repeat a few figures under locales with
 * a decimal comma, since the results must not depend on them.
 */
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Error.h"
#include "runtime/core/Format.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QVariant>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

using namespace qv_stdfu_mod;

TEST(Format, StrNumber) {
    struct Case { double v; short len, dec; const char* want; };
    // Results are right-aligned in the given length. When the number does not fit, decimals go
    // first; if the whole part is still too long, its leading digits are kept, so 1234567 in five
    // places becomes 12346 and no longer shows its size.
    const Case cases[] = {
        {3.14159, 8, 2, "    3.14"},
        {123456.789, 6, 2, "123457"},   // decimals dropped to fit
        {1234567, 5, 0, "12346"},       // rounded to hundreds, then cut
        {-2.5, 4, 0, "  -2"},           // halves go up
        {2.675, 6, 2, "  2.68"},        // binary-inexact half
        {0, 5, 2, " 0.00"},
        {1234.5, 10, 2, "   1234.50"},
        {-1234.5, 10, 2, "  -1234.50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrNumber(c.v, c.len, c.dec), QString::fromUtf8(c.want)) << c.v << " " << c.len << " " << c.dec;
    // Text is returned as it is, even when it is longer than the length.
    EXPECT_EQ(StrNumber(QStringLiteral("abc"), 1, 0), "abc");
    // The figure takes 14 characters, so two blanks fill the 16.
    EXPECT_EQ(StrNumber(qv::Currency::fromText(u"12345678901.2345"), 16, 2), "  12345678901.23");
}

TEST(Format, NumberPictures) {
    struct Case { double v; const char* pic; const char* want; };
    // Sections split by semicolons serve positive, negative and zero values. # drops a digit that
    // is not needed and 0 keeps it, but a point in the picture stays even with nothing after it,
    // as in "5.". Other characters inside the digits are copied in place.
    const Case cases[] = {
        {1234.5, "#,##0.00", "1,234.50"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {0, "#,##0.00", "0.00"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {0.5, "#,##0.00", "0.50"},
        {12, "#0;-0", "12"},
        {-12, "#0;-0", "-12"},
        {-7.6, "###0;-##0", "-8"},
        {7, "000", "007"},
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {-0.001, "0.00", "0.00"},     // no minus in front of a zero
        {5, "#.##", "5."},
        {0.5, "#.00", ".50"},
        {1.5, "0.0#", "1.5"},
        {1.25, "0.0#", "1.25"},
        {0.256, "0.0%", "25.6%"},
        {1234567, "#,##0,", "1,235"},  // comma before the end divides by 1000
        {0, "0;-0;\"cero\"", "cero"},
        {5551234, "###-####", "555-1234"},
        {1234.5, "Standard", "1,234.50"},
        {1234.5, "", "1234.5"},
        {42, "\\$#,##0", "$42"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.v, QString::fromUtf8(c.pic)), QString::fromUtf8(c.want)) << c.v << " " << c.pic;
    // The picture is nine characters wide and the figure eight, so one blank goes in front.
    EXPECT_EQ(FormatNumberPadded(1234.5, "##,##0.00"), " 1,234.50");
    // The length counts the places before the point only: eight, then the point and two decimals.
    EXPECT_EQ(NumberPicture(8, 2), "#######0.00");
    EXPECT_EQ(NumberPicture(5, 0), "####0");
}

TEST(Format, MoneyIsFormattedExactly) {
    // The largest amount the type holds. Its 19 digits are more than a double can carry, so a
    // detour through one would change the last figures.
    const qv::Currency big = qv::Currency::fromText(u"922337203685477.5807");
    EXPECT_EQ(FormatNumber(big, "#,##0.0000"), "922,337,203,685,477.5807");
    EXPECT_EQ(FormatNumber(qv::Currency::fromText(u"0.005"), "0.00"), "0.01");
    // Formatting rounds a half away from zero, unlike Round, which takes -2.675 to -2.67.
    EXPECT_EQ(FormatNumber(qv::Currency::fromText(u"-0.005"), "#,##0.00"), "-0.01");
}

TEST(Format, TextPictures) {
    struct Case { const char* text; const char* pic; const char* want; };
    // Each @ takes one character, filled from the right unless the picture starts with !, and
    // missing characters become blanks. Text longer than the picture is kept whole.
    const Case cases[] = {
        {"abc", ">", "ABC"},
        {"ÁbC", "<", "ábc"},
        {"abc", "@@@@@", "  abc"},
        {"abc", "!@@@@@", "abc  "},
        {"5512345678", "(@@@) @@@-@@@@", "(551) 234-5678"},
        {"abcdef", "@@@", "abcdef"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::FormatText(QString::fromUtf8(c.text), QString::fromUtf8(c.pic)), QString::fromUtf8(c.want))
            << c.text << " " << c.pic;
    EXPECT_EQ(FormatLongText(QString(500, u'a') + "   ", ">"), QString(500, u'A') + "   ");
}

TEST(Format, FormatValueDispatches) {
    EXPECT_EQ(qv::FormatValue(QVariant(1234.5), "#,##0.00"), "1,234.50");
    // Text that reads as a number is formatted as one; the picture decides together with the
    // content, so "abc" under ">" is handled as text.
    EXPECT_EQ(qv::FormatValue(QVariant(QStringLiteral("1234.5")), "#,##0.00"), "1,234.50");
    EXPECT_EQ(qv::FormatValue(QVariant(QStringLiteral("abc")), ">"), "ABC");
    EXPECT_EQ(qv::FormatValue(QVariant::fromValue(qv::Currency::fromText(u"2.5")), "0.00"), "2.50");
    EXPECT_EQ(qv::FormatValue(QVariant(), "0.00"), "");
    // Dates as the database returns them, and the empty date.
    EXPECT_EQ(qv::FormatValue(QVariant(QStringLiteral("2024-01-31 10:30:00")), "dd/mm/yyyy"), "31/01/2024");
    // The empty date shows as nothing, whether it arrives as text or as a date.
    EXPECT_EQ(qv::FormatValue(QVariant(QStringLiteral("0001-01-01 00:00:00")), "dd/mm/yyyy"), "");
    EXPECT_EQ(qv::FormatValue(QVariant::fromValue(qv::Date()), "dd/mm/yyyy"), "");
    EXPECT_EQ(qv::FormatValue(QVariant::fromValue(qv::Date::fromYmd(2024, 1, 31)), "yyyy-mm-dd"), "2024-01-31");
    // A picture for text leaves a date in text form as it is.
    EXPECT_EQ(qv::FormatValue(QVariant(QStringLiteral("2024-01-31")), ">"), "2024-01-31");
}

TEST(Format, RoundAndTrunc) {
    struct Case { double v; int d; double want; };
    // Halves go towards the higher value, so 2.5 gives 3 but -2.5 gives -2. The decimal figure
    // counts, not its binary form: 1.005 is stored slightly below the half and still gives 1.01.
    // Negative decimals round to tens, hundreds and so on.
    const Case rounds[] = {
        {2.675, 2, 2.68}, {1.005, 2, 1.01}, {0.285, 2, 0.29}, {2.5, 0, 3}, {-2.5, 0, -2},
        {-2.675, 2, -2.67}, {1234567, -2, 1234600}, {0.125, 2, 0.13},
        {8.325, 2, 8.33}, {-0.5, 0, 0},
    };
    for (const Case& c : rounds) EXPECT_EQ(Round(c.v, c.d), c.want) << c.v << " " << c.d;
    // Cutting goes towards zero on both sides. 0.29 guards against a plain multiplication: 0.29 *
    // 100 is 28.999999999999996 in a double, which would be cut to 0.28.
    const Case truncs[] = {{2.789, 2, 2.78}, {-2.789, 2, -2.78}, {0.29, 2, 0.29}, {4.35, 1, 4.3}, {7.999, 0, 7}};
    for (const Case& c : truncs) EXPECT_EQ(Trunc(c.v, c.d), c.want) << c.v << " " << c.d;
    EXPECT_EQ(Trunc(2.789, 2.9), 2.78);  // decimals taken to their integer part
    EXPECT_EQ(RoundHalfEven(2.5, 0), 2);
    EXPECT_EQ(RoundHalfEven(3.5, 0), 4);
    // A tie goes to the even last digit: between -2.67 and -2.68 the 8 wins.
    EXPECT_EQ(RoundHalfEven(-2.675, 2), -2.68);
    EXPECT_EQ(RoundHalfEven(2.665, 2), 2.66);

    using qv::Currency;
    EXPECT_EQ(Round(Currency::fromText(u"2.675"), 2), Currency::fromText(u"2.68"));
    EXPECT_EQ(Round(Currency::fromText(u"-2.675"), 2), Currency::fromText(u"-2.67"));
    EXPECT_EQ(Round(Currency::fromText(u"-2.5"), 0), Currency::fromInt(-2));
    EXPECT_EQ(Trunc(Currency::fromText(u"-2.789"), 2), Currency::fromText(u"-2.78"));

    // At the type's edges: halves go up, and what does not fit is error 6,
    // never zero or the other sign.
    const Currency top = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    const Currency bottom = Currency::fromRaw(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Round(top, 2), Currency::fromText(u"922337203685477.58"));
    EXPECT_EQ(Round(bottom, 2), Currency::fromText(u"-922337203685477.58"));
    EXPECT_EQ(Round(Currency::fromText(u"-922337203685477.5"), 0), Currency::fromText(u"-922337203685477"));
    EXPECT_EQ(Trunc(top, 0), Currency::fromText(u"922337203685477"));
    EXPECT_EQ(Trunc(bottom, 0), Currency::fromText(u"-922337203685477"));
    // Each rounded value would pass the limit. The top ends in 477.5807, so 478, 477.6, 477.581
    // and 480 are all too large, and the bottom would need -478.
    for (const auto& [value, decimals] : {std::pair{top, 0}, {top, 1}, {top, 3}, {bottom, 0}, {top, -1}}) {
        try {
            (void)Round(value, decimals);
            // Reached only when Round returned instead of throwing.
            ADD_FAILURE() << "no overflow: " << value.toString().toStdString() << " " << decimals;
        } catch (const qv::QvError& e) {
            EXPECT_EQ(e.number(), 6);
        }
    }
}

TEST(Format, DecimalConventions) {
    // The first argument is the decimal mark of the text, the second the one wanted; the thousands
    // marks swap along with it.
    QString t = "1.234,56";
    ConvertDecimal(",", ".", t);
    EXPECT_EQ(t, "1,234.56");
    t = "1,234,567.5";
    ConvertDecimal(".", ",", t);
    EXPECT_EQ(t, "1.234.567,5");
    t = "12.5";
    ConvertDecimal("W", ".", t);  // the program's regional convention is the point
    EXPECT_EQ(t, "12.5");
    t = "1.234,5xyz";
    EXPECT_EQ(ToNumber(t, ","), 1.0);  // stops at the thousands separator
    t = "  -12.75abc";
    EXPECT_EQ(ToNumber(t, "."), -12.75);
    t = "abc";
    EXPECT_EQ(ToNumber(t, "."), 0.0);
    // Halves go to the even number here, so 2.5 gives 2 while Round gives 3.
    EXPECT_EQ(ToInt("2.5"), 2);
    EXPECT_EQ(ToInt("3.5"), 4);
    EXPECT_EQ(ToInt("40000"), 0);  // does not fit 16 bits
    EXPECT_EQ(ToLong("123456789"), 123456789);
    EXPECT_EQ(ToLong("x"), 0);
}

// A comma-decimal locale must change no figure: the Qt default and the C
// library's numeric locale, each on its own so that a missing locale shows.
static void checkFiguresUnchanged() {
    EXPECT_EQ(FormatNumber(1234.5, "#,##0.00"), "1,234.50");
    EXPECT_EQ(StrNumber(3.14159, 8, 2), "    3.14");
    EXPECT_EQ(Round(2.675, 2), 2.68);
    QString t = "1234.5";
    EXPECT_EQ(ToNumber(t, "."), 1234.5);
    EXPECT_EQ(qv::Currency::fromDouble(0.1).toString(), "0.1");
}

TEST(Format, IndependentOfTheQtDefaultLocale) {
    // A default-constructed QLocale is a copy of the current default, taken before the change so
    // that it can be put back.
    const QLocale savedQt;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    checkFiguresUnchanged();
    QLocale::setDefault(savedQt);
}

TEST(Format, IndependentOfTheCNumericLocale) {
    struct Restore {
        // Called with a null pointer, setlocale only reports the current locale. The text is
        // copied because later calls may overwrite the returned buffer, and the destructor
        // restores it on the skip and assert exits too.
        std::string saved = std::setlocale(LC_ALL, nullptr);
        ~Restore() { std::setlocale(LC_ALL, saved.c_str()); }
    } restore;
    // scripts/setup generates es_ES.UTF-8, whose decimal point is a comma.
    if (!std::setlocale(LC_NUMERIC, "es_ES.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no comma-decimal C locale installed (scripts/setup generates es_ES.UTF-8)";
    // Without a decimal comma really in force, the checks below would pass and prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    checkFiguresUnchanged();
}
