#include "runtime/core/Currency.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Error.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

using qv::Currency;

namespace {
Currency C(const char* s) {
    bool ok = false;
    const Currency c = Currency::fromText(QString::fromLatin1(s), &ok);
    EXPECT_TRUE(ok) << s;
    return c;
}
} // namespace

TEST(Currency, TextRoundTrip) {
    struct Case { const char* in; const char* plain; const char* fixed2; };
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
        bool ok = true;
        EXPECT_EQ(Currency::fromText(QString::fromLatin1(bad), &ok), Currency()) << bad;
        EXPECT_FALSE(ok) << bad;
    }
}

TEST(Currency, FromDoubleIsTheDecimalValue) {
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2), C("0.3"));
    EXPECT_EQ(Currency::fromDouble(1234.56), C("1234.56"));
    EXPECT_EQ(Currency::fromDouble(2.67499999), C("2.675"));
    EXPECT_EQ(Currency::fromDouble(-1.00005), C("-1.0001"));
    EXPECT_EQ(Currency::fromDouble(12345678901.2345).raw(), 123456789012345);
    EXPECT_THROW(Currency::fromDouble(1e30), qv::QvError);
}

TEST(Currency, Arithmetic) {
    EXPECT_EQ(C("0.1") + C("0.2"), C("0.3"));
    EXPECT_EQ(C("10") - C("10.0001"), C("-0.0001"));
    EXPECT_EQ(C("19.99") * 3, C("59.97"));
    EXPECT_EQ(C("100") / 3, C("33.3333"));
    EXPECT_EQ(C("200") / 3, C("66.6667"));
    EXPECT_EQ(C("-200") / 3, C("-66.6667"));
    EXPECT_EQ(C("1234.56") * C("0.16"), C("197.5296"));
    EXPECT_EQ(C("0.0001") * C("0.5"), C("0.0001"));   // 0.00005 rounds away from zero
    EXPECT_EQ(C("-0.0001") * C("0.5"), C("-0.0001"));
    EXPECT_EQ(C("10") / C("4"), C("2.5"));
    EXPECT_EQ(C("1234.56") * 0.16, C("197.5296"));
    EXPECT_EQ(C("100.00") * 0.075, C("7.5"));
    EXPECT_EQ(C("0.03") * 0.5, C("0.015"));
    EXPECT_EQ(C("116") / 1.16, C("100"));
    EXPECT_EQ(C("100") / 3.0, C("33.3333"));
    EXPECT_EQ(C("-1") / 0.3, C("-3.3333"));
    EXPECT_EQ(Currency::fromDecimal(C("2.5").toDecimal()), C("2.5"));
    EXPECT_LT(C("-1"), C("0.0001"));
    EXPECT_EQ(C("-5.5").abs(), C("5.5"));

    const Currency max = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    try {
        (void)(max + C("0.0001"));
        FAIL() << "overflow not raised";
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), 6);
    }
    try {
        (void)(C("1") / 0.0);
        FAIL() << "division by zero not raised";
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), 11);
    }
}
