// The receipt's variant of the document amounts: the line amount unrounded,
// discount, IEPS and VAT rounded per line at the rates given (11 % too), and
// the withholding taken from the totals. Expected values are worked by hand.
#include "revenue/documents/DocumentAmounts.h"
#include "runtime/core/Format.h"

#include <gtest/gtest.h>

using qv::Currency;
using namespace revenue::documents;

namespace {

Currency Money(const char* text) { return Currency::fromText(QString::fromLatin1(text)); }

TEST(ReceiptAmounts, LineAmountsAndTotals)
{
    const struct {
        const char *quantity, *price, *discount, *vat, *ieps;
        bool vatOnIeps;
        const char *amount, *lineDiscount, *lineIeps, *lineVat, *lineTotal, *total;
    } cases[] = {
        // 31.5 - 3.15 = 28.35; IEPS 28.35 x 0.08 = 2.268; VAT (28.35 + 2.27) x 0.16 = 4.8992.
        {"3", "10.50", "10", "0.16", "0.08", true, "31.5", "3.15", "2.27", "4.90", "38.67", "35.52"},
        // Without the IEPS in the VAT base: 28.35 x 0.16 = 4.536.
        {"3", "10.50", "10", "0.16", "0.08", false, "31.5", "3.15", "2.27", "4.54", "38.31", "35.16"},
        // The line amount keeps its decimals: 0.333 x 1.001 = 0.333333 (four decimals kept).
        {"0.333", "1.001", "0", "0", "0", false, "0.3333", "0", "0", "0", "0.3333", "0.3333"},
        // The 11 % rate is charged: 100 x 0.11.
        {"1", "100", "0", "0.11", "0", false, "100", "0", "0", "11.00", "111.00", "111.00"},
        // IEPS 9.5 %: 200 x 0.095 = 19.00; VAT on 219.00.
        {"2", "100", "0", "0.16", "0.095", true, "200", "0", "19.00", "35.04", "254.04", "254.04"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quantity << " x " << c.price << " vat " << c.vat << " ieps " << c.ieps);
        const TaxOptions o = TaxOptions::ForReceipt(Money(c.discount), false, false);
        std::vector<LineAmounts> lines;
        const DocumentTotals t = ComputeDocument(
            {{Money(c.quantity), Money(c.price), Money(c.vat), Money(c.ieps), c.vatOnIeps}}, o, &lines);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].amount, Money(c.amount));
        EXPECT_EQ(lines[0].discount, Money(c.lineDiscount));
        EXPECT_EQ(lines[0].ieps, Money(c.lineIeps));
        EXPECT_EQ(lines[0].vat, Money(c.lineVat));
        EXPECT_EQ(lines[0].lineTotal, Money(c.lineTotal));
        EXPECT_EQ(t.total, Money(c.total));
    }
}

// Freight withholds 4 % of the subtotal to four decimals, whatever the iron
// flag; otherwise the iron sale withholds the whole VAT total; else nothing.
TEST(ReceiptAmounts, WithholdingFromTheTotals)
{
    const struct {
        bool freight, iron;
        const char* price;
        const char *withheld, *total;
    } cases[] = {
        {true, false, "1000", "40", "1120"},
        {true, true, "1000", "40", "1120"},
        {false, true, "1000", "160", "1000"},
        {false, false, "1000", "0", "1160"},
        // 4 % of 1000.015 is 40.0006: not rounded to cents.
        {true, false, "1000.015", "40.0006", "1120.0144"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "freight " << c.freight << " iron " << c.iron << " price " << c.price);
        const TaxOptions o = TaxOptions::ForReceipt(Currency(), c.freight, c.iron);
        const DocumentTotals t = ComputeDocument({{Money("1"), Money(c.price), Money("0.16"), Currency(), false}}, o);
        EXPECT_EQ(t.withheld, Money(c.withheld));
        EXPECT_EQ(t.total, Money(c.total));
        EXPECT_EQ(t.roundedTotal, qv_stdfu_mod::Round(Money(c.total), 2));
    }
}

// The draft's settings are untouched by the receipt's.
TEST(ReceiptAmounts, OtherVariantsKeepTheirRules)
{
    const LineInput line{Money("3"), Money("10.005"), Money("0.11"), Money("0.08"), true};
    const LineAmounts draft = ComputeLine(line, TaxOptions::ForDraft(Money("10"), false, false));
    EXPECT_EQ(draft.amount, Money("30.02"));   // rounded to cents
    EXPECT_EQ(draft.vat, Currency());          // 11 % is not charged there
    const LineAmounts receipt = ComputeLine(line, TaxOptions::ForReceipt(Money("10"), false, false));
    EXPECT_EQ(receipt.amount, Money("30.015"));
    EXPECT_EQ(receipt.vat, Money("3.21"));     // (30.015 - 3.00 + 2.16) x 0.11 = 3.20925
}

} // namespace
