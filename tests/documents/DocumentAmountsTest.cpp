#include "revenue/documents/DocumentAmounts.h"

#include "runtime/core/Format.h"
#include "tests/support/AmountCases.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using qv::Currency;
using namespace revenue::documents;

namespace {

Currency C(const char* s) {
    bool ok = false;
    const Currency c = Currency::fromText(QString::fromLatin1(s), &ok);
    EXPECT_TRUE(ok) << s;
    return c;
}

LineInput Line(const char* q, const char* p, const char* vat, const char* ieps = "0", bool vatOnIeps = false) {
    return LineInput{C(q), C(p), C(vat), C(ieps), vatOnIeps};
}

enum Flags { NoFlags, Freight, Iron, Both };

TaxOptions Options(bool cfdi, const char* pct, Flags f) {
    const bool freight = f == Freight || f == Both;
    const bool iron = f == Iron || f == Both;
    return cfdi ? TaxOptions::ForCfdi(C(pct), freight, iron) : TaxOptions::ForDraft(C(pct), freight, iron);
}

void ExpectSameTotals(const DocumentTotals& a, const DocumentTotals& b) {
    EXPECT_EQ(a.subtotal, b.subtotal);
    EXPECT_EQ(a.discount, b.discount);
    EXPECT_EQ(a.vat, b.vat);
    EXPECT_EQ(a.ieps, b.ieps);
    EXPECT_EQ(a.withheld, b.withheld);
    EXPECT_EQ(a.total, b.total);
    EXPECT_EQ(a.roundedTotal, b.roundedTotal);
    EXPECT_EQ(a.lineCount, b.lineCount);
    ASSERT_EQ(a.iepsByRate.size(), b.iepsByRate.size());
    for (size_t i = 0; i < a.iepsByRate.size(); ++i) {
        EXPECT_EQ(a.iepsByRate[i].rate, b.iepsByRate[i].rate);
        EXPECT_EQ(a.iepsByRate[i].amount, b.iepsByRate[i].amount);
        EXPECT_EQ(a.iepsByRate[i].lines, b.iepsByRate[i].lines);
    }
}

} // namespace

// The draft screen's worked line: 3 x 10.005, discount 10 %, IEPS 8 %, VAT 16 %,
// in each combination of the VAT-on-IEPS flag and the withholding flags; and
// the same line on the electronic invoice, whose IEPS is in cents.
TEST(DocumentAmounts, WorkedLineOfTheDraftScreenAndTheInvoice) {
    struct Case {
        bool cfdi; bool vatOnIeps; Flags flags;
        const char *ieps, *vat, *lineTotal, *withheld, *total, *rounded;
    };
    const Case cases[] = {
        {false, true, NoFlags, "2.1616", "4.67", "36.8516", "0", "33.8516", "33.85"},
        {false, false, NoFlags, "2.1616", "4.32", "36.5016", "0", "33.5016", "33.5"},
        {false, true, Freight, "2.1616", "4.67", "36.8516", "1.2", "32.6516", "32.65"},
        {false, true, Iron, "2.1616", "4.67", "36.8516", "4.67", "29.1816", "29.18"},
        {false, true, Both, "2.1616", "4.67", "36.8516", "1.2", "32.6516", "32.65"},  // freight wins
        {true, true, NoFlags, "2.16", "4.67", "36.85", "0", "33.85", "33.85"},
        {true, false, Iron, "2.16", "4.32", "36.5", "4.32", "29.18", "29.18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cfdi " << c.cfdi << " vatOnIeps " << c.vatOnIeps << " flags " << c.flags);
        std::vector<LineAmounts> lines;
        const DocumentTotals t = ComputeDocument({Line("3", "10.005", "0.16", "0.08", c.vatOnIeps)},
                                                 Options(c.cfdi, "10", c.flags), &lines);
        const LineAmounts& l = lines.at(0);
        EXPECT_EQ(l.amount, C("30.02"));  // 30.015 rounds up
        EXPECT_EQ(l.discount, C("3"));
        EXPECT_EQ(l.ieps, C(c.ieps));
        EXPECT_EQ(l.vat, C(c.vat));
        EXPECT_EQ(l.lineTotal, C(c.lineTotal));
        EXPECT_EQ(l.wholeQuantity, 3);
        EXPECT_EQ(t.subtotal, C("30.02"));
        EXPECT_EQ(t.discount, C("3"));
        EXPECT_EQ(t.ieps, C(c.ieps));
        EXPECT_EQ(t.vat, C(c.vat));
        EXPECT_EQ(t.withheld, C(c.withheld));
        EXPECT_EQ(t.total, C(c.total));
        EXPECT_EQ(t.roundedTotal, C(c.rounded));
    }
    // The line total is shown with three decimals, the document total with two.
    const DocumentTotals t = ComputeDocument({Line("3", "10.005", "0.16", "0.08", true)}, Options(false, "10", NoFlags));
    EXPECT_EQ(qv_stdfu_mod::FormatNumber(t.total, "###,###,###,##0.00;-##,###,###,##0.00"), "33.85");
}

// The shared worked cases, on the draft and on the electronic invoice: their
// figures are in cents, so both give the same.
TEST(DocumentAmounts, SharedWorkedCases) {
    for (const zeptest::AmountCase& c : zeptest::AmountCases()) {
        std::vector<LineInput> inputs;
        for (const zeptest::AmountLine& l : c.lines) inputs.push_back(Line(l.quantity, l.price, l.vat, l.ieps, l.vatOnIeps));
        const Flags flags = c.freight && c.iron ? Both : c.freight ? Freight : c.iron ? Iron : NoFlags;
        for (bool cfdi : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (cfdi ? " (invoice): " : " (draft): ") << c.worked);
            const DocumentTotals t = ComputeDocument(inputs, Options(cfdi, c.discountPercent, flags));
            EXPECT_EQ(t.subtotal, C(c.subtotal));
            EXPECT_EQ(t.discount, C(c.discount));
            EXPECT_EQ(t.vat, C(c.vat));
            EXPECT_EQ(t.ieps, C(c.ieps));
            EXPECT_EQ(t.withheld, C(c.withheld));
            EXPECT_EQ(t.total, C(c.total));
            EXPECT_EQ(t.roundedTotal, C(c.total));
            EXPECT_EQ(t.lineCount, int(c.lines.size()));
        }
    }
}

// More of the electronic invoice's worked cases.
TEST(DocumentAmounts, InvoiceCases) {
    struct Case {
        const char* name;
        std::vector<LineInput> lines;
        const char* pct; Flags flags;
        const char *subtotal, *discount, *vat, *ieps, *withheld, *total;
    };
    const Case cases[] = {
        {"discounted line", {Line("3", "10", "0.16")}, "10", NoFlags, "30", "3", "4.32", "0", "0", "31.32"},
        {"VAT 0", {Line("2", "50", "0")}, "0", NoFlags, "100", "0", "0", "0", "0", "100"},
        {"VAT 11 % not charged", {Line("2", "50", "0.11")}, "0", NoFlags, "100", "0", "0", "0", "0", "100"},
        {"IEPS rate off the table", {Line("1", "100", "0.16", "0.33", true)}, "0", NoFlags, "100", "0", "16", "0", "0", "116"},
        {"freight on 1,000.00", {Line("1", "333.33", "0.16"), Line("1", "666.67", "0.16")}, "0", Freight,
         "1000", "0", "160", "0", "40", "1120"},
        // 0.4545 and 0.4635: the rate's total is the sum of the rounded lines (0.91, not 0.92).
        {"two lines at 4.5 %", {Line("1", "10.10", "0", "0.045"), Line("1", "10.30", "0", "0.045")}, "0", NoFlags,
         "20.4", "0", "0", "0.91", "0", "21.31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LineAmounts> lines;
        const DocumentTotals t = ComputeDocument(c.lines, Options(true, c.pct, c.flags), &lines);
        EXPECT_EQ(t.subtotal, C(c.subtotal));
        EXPECT_EQ(t.discount, C(c.discount));
        EXPECT_EQ(t.vat, C(c.vat));
        EXPECT_EQ(t.ieps, C(c.ieps));
        EXPECT_EQ(t.withheld, C(c.withheld));
        EXPECT_EQ(t.total, C(c.total));
        EXPECT_EQ(t.lineCount, int(c.lines.size()));
    }

    std::vector<LineAmounts> l;
    ComputeDocument({Line("3", "10", "0.16")}, Options(true, "10", NoFlags), &l);
    EXPECT_EQ(l[0].vatBase, C("27"));
    EXPECT_TRUE(l[0].vatCharged);
    EXPECT_EQ(RateText(l[0].vatRate), "0.160000");

    // With VAT on IEPS the VAT base carries the IEPS, so base x rate gives the VAT.
    ComputeDocument({Line("1", "100", "0.16", "0.08", true)}, Options(true, "0", NoFlags), &l);
    EXPECT_EQ(l[0].iepsBase, C("100"));
    EXPECT_EQ(l[0].vatBase, C("108"));
    EXPECT_EQ(RateText(l[0].iepsRate), "0.080000");

    ComputeDocument({Line("2", "50", "0.11"), Line("1", "100", "0.16", "0.33")}, Options(true, "0", Iron), &l);
    EXPECT_FALSE(l[0].vatCharged);
    EXPECT_EQ(l[0].withholding, Withholding::None);  // no VAT, nothing to withhold
    EXPECT_TRUE(l[1].iepsFlag);
    EXPECT_FALSE(l[1].iepsCharged);

    // Freight: every line withholds 4 % of its amount on that amount.
    ComputeDocument({Line("1", "333.33", "0.16")}, Options(true, "10", Freight), &l);
    EXPECT_EQ(l[0].withholding, Withholding::Freight);
    EXPECT_EQ(l[0].withholdingBase, C("333.33"));
    EXPECT_EQ(l[0].withheld, C("13.33"));
    EXPECT_EQ(RateText(l[0].withholdingRate), "0.040000");

    // Iron sale: every line withholds its whole VAT, at the VAT rate and on the VAT base.
    ComputeDocument({Line("1", "1000", "0.16")}, Options(true, "0", Iron), &l);
    EXPECT_EQ(l[0].withholding, Withholding::Iron);
    EXPECT_EQ(l[0].withholdingRate, C("0.16"));
    EXPECT_EQ(l[0].withholdingBase, C("1000"));
    EXPECT_EQ(l[0].withheld, C("160"));

    // The IEPS transfers come by rate, ascending, whatever the order of the lines.
    const DocumentTotals t = ComputeDocument({Line("1", "100", "0.16", "0.02"), Line("1", "100", "0.16", "0.005"),
                                              Line("1", "50", "0.16", "0.02")},
                                             Options(true, "0", NoFlags));
    ASSERT_EQ(t.iepsByRate.size(), 2u);
    EXPECT_EQ(t.iepsByRate[0].rate, C("0.005"));
    EXPECT_EQ(t.iepsByRate[0].amount, C("0.5"));
    EXPECT_EQ(t.iepsByRate[1].rate, C("0.02"));
    EXPECT_EQ(t.iepsByRate[1].amount, C("3"));
    EXPECT_EQ(t.iepsByRate[1].lines, 2);
}

// The lines add up to the document in every combination of the withholding
// flags, discounts and roundings: VAT, IEPS, discount and withholding of the
// document are the sums of the lines', and the total follows from them.
TEST(DocumentAmounts, LinesAlwaysAddUpToTheDocument) {
    std::vector<LineInput> inputs;
    const char* quantities[] = {"1", "3", "0.333", "12.5", "7.001", "250"};
    const char* prices[] = {"10.005", "0.125", "99.999", "1234.567", "0.015", "3.333"};
    const char* iepsRates[] = {"0", "0.08", "0.045", "0.005", "0.125", "0.33"};
    for (int i = 0; i < 36; ++i)
        inputs.push_back(LineInput{C(quantities[i % 6]), C(prices[(i / 6) % 6]), C(i % 3 == 0 ? "0" : "0.16"),
                                   C(iepsRates[(i * 5) % 6]), i % 2 == 0});

    for (bool cfdi : {false, true})
        for (Flags flags : {NoFlags, Freight, Iron, Both})
            for (const char* pct : {"0", "10", "12.5", "33.33"}) {
                SCOPED_TRACE(testing::Message() << "cfdi " << cfdi << " flags " << flags << " pct " << pct);
                std::vector<LineAmounts> lines;
                const DocumentTotals t = ComputeDocument(inputs, Options(cfdi, pct, flags), &lines);
                Currency s, d, v, e, r, byRate;
                for (const LineAmounts& l : lines) {
                    s += l.amount; d += l.discount; v += l.vat; e += l.ieps; r += l.withheld;
                    // Each tax is its base times its rate, so the written base and rate give the written amount.
                    EXPECT_EQ(l.vat, qv_stdfu_mod::Round(l.vatBase * l.vatRate, 2));
                    EXPECT_EQ(l.withheld, qv_stdfu_mod::Round(l.withholdingBase * l.withholdingRate, 2));
                    EXPECT_EQ(l.ieps, qv_stdfu_mod::Round(l.iepsBase * l.iepsRate, cfdi ? 2 : 4));
                    EXPECT_EQ(l.lineTotal, l.amount + l.ieps + l.vat);
                    if (cfdi)  // written with two decimals and still adding up as written
                        for (Currency x : {l.amount, l.discount, l.ieps, l.vat, l.withheld}) EXPECT_EQ(x.raw() % 100, 0);
                }
                for (const RateTotal& rt : t.iepsByRate) byRate += rt.amount;
                EXPECT_EQ(t.subtotal, s);
                EXPECT_EQ(t.discount, d);
                EXPECT_EQ(t.vat, v);
                EXPECT_EQ(t.ieps, e);
                EXPECT_EQ(t.ieps, byRate);
                EXPECT_EQ(t.withheld, r);
                EXPECT_EQ(t.total, t.subtotal - t.discount + t.transferred() - t.withheld);
                EXPECT_EQ(t.roundedTotal, qv_stdfu_mod::Round(t.total, 2));
                if (flags == Iron) EXPECT_EQ(t.withheld, t.vat);
                if (flags == NoFlags) EXPECT_TRUE(t.withheld.isZero());
                if (cfdi) EXPECT_EQ(t.total, t.roundedTotal);
            }
}

// Half cents round up, a product is kept to four decimals before it is brought
// to cents, and the whole quantity rounds halves to the even neighbour.
TEST(DocumentAmounts, RoundingEdges) {
    struct Case { const char *q, *p, *pct, *amount, *discount; long long whole; };
    const Case cases[] = {
        {"1", "0.125", "0", "0.13", "0", 1},
        {"0.5", "0.01", "0", "0.01", "0", 0},        // 0.005; whole quantity 0.5 -> 0
        {"2.5", "1", "10", "2.5", "0.25", 2},        // 2.5 -> 2
        {"3.5", "0.01", "10", "0.04", "0", 4},       // 0.035 -> 0.04; 0.004 -> 0; 3.5 -> 4
        {"1", "0.05", "10", "0.05", "0.01", 1},      // discount 0.005 -> 0.01
        {"2.501", "1", "0", "2.5", "0", 3},          // 2.501 -> 2.50
        {"1.001", "1.005", "0", "1.01", "0", 1},     // 1.006005 kept as 1.0060
        {"0.033", "0.15", "0", "0.01", "0", 0},      // 0.00495 kept as 0.0050, then 0.01
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.q << " x " << c.p << " at " << c.pct << " %");
        const LineAmounts l = ComputeLine(Line(c.q, c.p, "0"), Options(true, c.pct, NoFlags));
        EXPECT_EQ(l.amount, C(c.amount));
        EXPECT_EQ(l.discount, C(c.discount));
        EXPECT_EQ(l.wholeQuantity, c.whole);
    }

    // A discount of 10 % on a subtotal of 1,000.00 is 100.00 and the VAT is on the discounted amount.
    const DocumentTotals t1 = ComputeDocument({Line("4", "250", "0.16")}, Options(false, "10", NoFlags));
    EXPECT_EQ(t1.discount, C("100"));
    EXPECT_EQ(t1.vat, C("144"));
    EXPECT_EQ(t1.total, C("1044"));

    // Many small lines: each line is rounded on its own and the document is
    // their sum, both for the discount and for the freight withholding.
    std::vector<LineInput> many(100, Line("1", "0.125", "0"));
    const DocumentTotals t2 = ComputeDocument(many, Options(true, "10", Freight));
    EXPECT_EQ(t2.subtotal, C("13"));   // 100 x 0.13
    EXPECT_EQ(t2.discount, C("1"));    // 100 x 0.01 (0.013 each)
    EXPECT_EQ(t2.withheld, C("1"));    // 100 x 0.01 (0.0052 each)
    EXPECT_EQ(t2.total, C("11"));

    // The draft keeps the IEPS to four decimals: many lines may sum to a
    // fraction of a cent, and only the rounded total is in cents.
    std::vector<LineInput> iepsLines(3, Line("1", "1.01", "0", "0.005"));  // 0.00505 -> 0.0051 each
    const DocumentTotals t3 = ComputeDocument(iepsLines, Options(false, "0", NoFlags));
    EXPECT_EQ(t3.ieps, C("0.0153"));
    EXPECT_EQ(t3.total, C("3.0453"));
    EXPECT_EQ(t3.roundedTotal, C("3.05"));
    EXPECT_EQ(ComputeDocument(iepsLines, Options(true, "0", NoFlags)).ieps, C("0.03"));  // 0.01 each

    // The IEPS rates: 0.005 to 0.125 in steps of 0.005, nothing else.
    for (const char* r : {"0.005", "0.08", "0.12", "0.125"}) EXPECT_TRUE(IsIepsRate(C(r))) << r;
    for (const char* r : {"0", "0.0025", "0.13", "0.33", "-0.005"}) EXPECT_FALSE(IsIepsRate(C(r))) << r;
    EXPECT_EQ(RateText(C("0.005")), "0.005000");
}

// Editing lines one at a time (add, change, delete) keeps the same totals as
// computing the document again from its lines.
TEST(DocumentAmounts, RunningTotalsFollowEdits) {
    for (Flags flags : {NoFlags, Freight, Iron}) {
        SCOPED_TRACE(flags);
        const TaxOptions o = Options(false, "10", flags);
        std::vector<LineInput> inputs = {Line("3", "10.005", "0.16", "0.08", true), Line("2", "7.5", "0.16", "0.045"),
                                         Line("1", "99.99", "0", "0.08")};
        std::vector<LineAmounts> lines;
        DocumentTotals running = ComputeDocument(inputs, o, &lines);

        // Change line 2 to another IEPS rate: remove its old amounts, add the new ones.
        running.Remove(lines[1]);
        inputs[1] = Line("4", "7.5", "0.16", "0.005", true);
        lines[1] = ComputeLine(inputs[1], o);
        running.Add(lines[1]);
        // Delete line 3 (the last at its rate: the rate leaves the transfers), add a new line.
        running.Remove(lines[2]);
        lines.erase(lines.begin() + 2);
        lines.push_back(ComputeLine(Line("10", "0.333", "0.16", "0.125"), o));
        running.Add(lines.back());

        ExpectSameTotals(running, ComputeTotals(lines));
        EXPECT_EQ(running.iepsByRate.size(), 3u);  // 0.005, 0.08, 0.125

        // Deleting every line brings every total back to zero.
        for (const LineAmounts& l : lines) running.Remove(l);
        ExpectSameTotals(running, DocumentTotals());
    }
}
