/*
 * Checks the money type, a 64-bit count of ten-thousandths: 1.5 is held as 15000. Values come in
 * from text, doubles, decimals or the raw count, and finer digits are rounded with halves going
 * away from zero. Input that cannot be held is refused through an ok flag or raised as a QvError,
 * depending on the call. Most expected amounts are built with the helper C, so a break in reading
 * text shows up in the arithmetic tests as well.
 */
#include "runtime/core/Currency.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Error.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using qv::Currency;

namespace {
// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A bad literal
// therefore fails the test but lets it run on with whatever fromText returned.
Currency C(const char* s) {
    bool ok = false;
    const Currency c = Currency::fromText(QString::fromLatin1(s), &ok);
    EXPECT_TRUE(ok) << s;
    return c;
}
} // namespace

TEST(Currency, TextRoundTrip) {
    struct Case { const char* in; const char* plain; const char* fixed2; };
    // Reading accepts thousands commas, outer blanks and exponents. toString drops trailing zeros,
    // while toFixed rounds the amount already held: 0.00005 is first held as 0.0001 and then shows
    // as 0.00.
    const Case cases[] = {
        {"12345678901.2345", "12345678901.2345", "12345678901.23"},
        {"-0.25", "-0.25", "-0.25"},
        {"1,234.5", "1234.5", "1234.50"},
        {" 7 ", "7", "7.00"},
        {"0.00005", "0.0001", "0.00"},   // more than four decimals: halves away from zero
        {"-0.00005", "-0.0001", "0.00"},  // no minus in front of a zero
        {"1.5E3", "1500", "1500.00"},
        {"922337203685477.5807", "922337203685477.5807", "922337203685477.58"},
        {"0.005", "0.005", "0.01"},
    };
    for (const Case& c : cases) {
        const Currency v = C(c.in);
        EXPECT_EQ(v.toString(), c.plain) << c.in;
        EXPECT_EQ(v.toFixed(2), c.fixed2) << c.in;
    }
    for (const char* bad : {"", "abc", "1.2.3", "12x", "922337203685478", "--1"}) {
        // Starts as true, so the refusal must be written by fromText. The refused amount itself is
        // zero.
        bool ok = true;
        EXPECT_EQ(Currency::fromText(QString::fromLatin1(bad), &ok), Currency()) << bad;
        EXPECT_FALSE(ok) << bad;
    }
}

TEST(Currency, FromDoubleIsTheDecimalValue) {
    // The double sum is 0.30000000000000004. It is read at 15 significant digits, which gives back
    // 0.3.
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2), C("0.3"));
    EXPECT_EQ(Currency::fromDouble(1234.56), C("1234.56"));
    EXPECT_EQ(Currency::fromDouble(2.67499999), C("2.675"));
    EXPECT_EQ(Currency::fromDouble(-1.00005), C("-1.0001"));
    EXPECT_EQ(Currency::fromDouble(12345678901.2345).raw(), 123456789012345);
    // 922337203685477.5 lies below the largest amount, yet it is refused: at 15 digits it reads as
    // 922337203685478, which is above it.
    for (const double beyond : {1e30, -1e30, 922337203685477.5, -922337203685477.5,   // these are ...478 at 15 digits
                                std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(Currency::fromDouble(beyond), qv::QvError) << beyond;
    EXPECT_EQ(Currency::fromDouble(-922337203685477.0), C("-922337203685477"));   // 15 digits: the most a double gives
}

TEST(Currency, Arithmetic) {
    EXPECT_EQ(C("0.1") + C("0.2"), C("0.3"));
    EXPECT_EQ(C("10") - C("10.0001"), C("-0.0001"));
    EXPECT_EQ(C("19.99") * 3, C("59.97"));
    EXPECT_EQ(C("100") / 3, C("33.3333"));
    EXPECT_EQ(C("200") / 3, C("66.6667"));
    EXPECT_EQ(C("-200") / 3, C("-66.6667"));
    // Both factors count ten-thousandths, so the product has to be scaled back once: 12345600 *
    // 1600 / 10000 = 1975296, which is 197.5296.
    EXPECT_EQ(C("1234.56") * C("0.16"), C("197.5296"));
    EXPECT_EQ(C("0.0001") * C("0.5"), C("0.0001"));   // 0.00005 rounds away from zero
    EXPECT_EQ(C("-0.0001") * C("0.5"), C("-0.0001"));
    EXPECT_EQ(C("10") / C("4"), C("2.5"));
    // 0.16 has no exact binary form, yet the result must equal the one with a Currency factor
    // above.
    EXPECT_EQ(C("1234.56") * 0.16, C("197.5296"));
    EXPECT_EQ(C("100.00") * 0.075, C("7.5"));
    EXPECT_EQ(C("0.03") * 0.5, C("0.015"));
    EXPECT_EQ(C("116") / 1.16, C("100"));
    EXPECT_EQ(C("100") / 3.0, C("33.3333"));
    EXPECT_EQ(C("-1") / 0.3, C("-3.3333"));
    EXPECT_EQ(Currency::fromDecimal(C("2.5").toDecimal()), C("2.5"));
    EXPECT_LT(C("-1"), C("0.0001"));
    EXPECT_EQ(C("-5.5").abs(), C("5.5"));

    // The largest raw count; adding 0.0001 is one step too many and must raise error 6 instead of
    // turning negative.
    const Currency max = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    try {
        (void)(max + C("0.0001"));
        FAIL() << "overflow not raised";
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), 6);
    }
    // A double division by zero would give infinity; here it must raise error 11.
    try {
        (void)(C("1") / 0.0);
        FAIL() << "division by zero not raised";
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), 11);
    }
}

// Amounts at the edges of the type, read from text and kept to 0..4 decimals:
// what fits keeps its sign, what does not is refused (reading) or raised as
// error 6 (rounding), never wrapped.
TEST(Currency, EdgesOfTheTypeNeverChangeSign) {
    constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
    // The negative side reaches one step further than the positive one, so -922337203685477.5808
    // fits and 922337203685477.5808 does not.
    constexpr std::int64_t bottom = std::numeric_limits<std::int64_t>::min();
    struct Case { const char* text; int decimals; bool fits; std::int64_t raw; };
    // The raw value is the rounded amount in ten-thousandths. With two decimals .5807 becomes .58
    // and ends in 5800, which fits; with one it becomes .6, past the limit.
    const Case cases[] = {
        {"922337203685477.5807", 4, true, top},
        {"922337203685477.5807", 3, false, 0},                                  // ...477.581
        {"922337203685477.5807", 2, true, 9223372036854775800},                 // ...477.58
        {"922337203685477.5807", 1, false, 0},                                  // ...477.6
        {"922337203685477.5807", 0, false, 0},                                  // ...478
        {"922337203685477.4999", 0, true, 9223372036854770000},
        {"922337203685477.5808", 4, false, 0},                                  // one step past
        {"922337203685477.58075", 4, false, 0},                                 // halves away from zero
        {"-922337203685477.5808", 4, true, bottom},
        {"-922337203685477.5808", 3, false, 0},
        {"-922337203685477.5808", 2, true, -9223372036854775800},
        {"-922337203685477.5808", 0, false, 0},
        {"-922337203685477.5809", 4, false, 0},
        {"-922337203685477.4999", 0, true, -9223372036854770000},
        {"123456789012345678901234567890", 2, false, 0},
        {"-99999999999999999999.99", 2, false, 0},
        {"1E30", 4, false, 0},
        {"0.000000000000000000000000000001", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.decimals));
        bool number = false;
        const qv::Decimal d = qv::Decimal::fromText(QString::fromLatin1(c.text), &number);
        // Even the texts too large for the money type are numbers to Decimal, so a refusal below
        // comes from the conversion and not from the reading.
        ASSERT_TRUE(number);
        // Preset to the opposite of what is expected, so fromDecimal has to set the flag on
        // success as well as on failure.
        bool ok = !c.fits;
        const Currency v = Currency::fromDecimal(d, c.decimals, &ok);
        EXPECT_EQ(ok, c.fits);
        EXPECT_EQ(v.raw(), c.raw);
        // Four decimals is what fromText itself keeps, so reading the text directly must agree
        // with the way through Decimal.
        if (c.decimals == 4) {
            ok = !c.fits;
            EXPECT_EQ(Currency::fromText(QString::fromLatin1(c.text), &ok).raw(), c.raw);
            EXPECT_EQ(ok, c.fits);
        }
        // The same rounding of an amount already held.
        bool held = false;
        // Texts that do not fit at four decimals never become an amount, so there is nothing to
        // round and the case ends here.
        const Currency whole = Currency::fromText(QString::fromLatin1(c.text), &held);
        if (!held)
            continue;
        if (c.fits) {
            EXPECT_EQ(whole.rounded(c.decimals).raw(), c.raw);
        } else {
            // Unlike fromDecimal with its flag, rounded has no way to report failure but the
            // error: 922337203685477.5807 to three decimals would be .581.
            try {
                (void)whole.rounded(c.decimals);
                FAIL() << "overflow not raised";
            } catch (const qv::QvError& e) {
                EXPECT_EQ(e.number(), 6);
            }
        }
    }
    // The furthest amount with that many decimals, cut towards zero so that it still fits: with
    // none, ...477.5808 on the negative side becomes ...477.
    EXPECT_EQ(Currency::limit(2).raw(), 9223372036854775800);
    EXPECT_EQ(Currency::limit(0, true).raw(), -9223372036854770000);
    EXPECT_EQ(Currency::limit(4, true).raw(), bottom);
}
