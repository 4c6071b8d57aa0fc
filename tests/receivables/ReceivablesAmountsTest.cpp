// The receivables reading of a document's amounts, the ageing columns by days
// and the ageing file's name.
#include "revenue/documents/DocumentAmounts.h"
#include "revenue/receivables/AgeingDocuments.h"
#include "revenue/receivables/RSALDOVENCIDOCTE1_MOD.h"

#include <gtest/gtest.h>

using namespace revenue::documents;
using qv::Currency;

namespace {

Currency C(const char* text) { return Currency::fromText(QString::fromLatin1(text)); }

} // namespace

TEST(ReceivablesAmounts, DocumentTotalsOfTheReceivablesVariant)
{
    struct Case {
        const char* what;
        std::vector<LineInput> lines;
        const char* discount;
        bool retban, factreten;
        const char* subtotal, *discountTotal, *ieps, *vat, *retention, *total;
    };
    const Case cases[] = {
        // 4 % of 1,234.56 kept to four decimals: 49.3824; VAT 197.53.
        {"retban", {{C("1"), C("1234.56"), C("0.16"), C("0"), false}}, "0", true, false,
         "1234.56", "0", "0", "197.53", "49.3824", "1382.7076"},
        // retban wins over factreten.
        {"both flags", {{C("1"), C("1234.56"), C("0.16"), C("0"), false}}, "0", true, true,
         "1234.56", "0", "0", "197.53", "49.3824", "1382.7076"},
        // factreten alone: the whole VAT is withheld.
        {"factreten", {{C("1"), C("800"), C("0.16"), C("0"), false}}, "0", false, true,
         "800", "0", "0", "128", "128", "800"},
        // The amount is not rounded to cents; the discount and taxes are.
        // 3 x 33.3335 = 100.0005; discount 10 % = 10.00; VAT on 90.0005 = 14.40.
        {"unrounded amount", {{C("3"), C("33.3335"), C("0.16"), C("0"), false}}, "10", false, false,
         "100.0005", "10", "0", "14.4", "0", "104.4005"},
        // VAT on the amount plus IEPS, and an IEPS rate outside any table.
        {"VAT on IEPS", {{C("1"), C("100"), C("0.16"), C("0.03"), true}}, "0", false, false,
         "100", "0", "3", "16.48", "0", "119.48"},
        {"VAT without IEPS", {{C("1"), C("100"), C("0.16"), C("0.08"), false}}, "0", false, false,
         "100", "0", "8", "16", "0", "124"},
        // A VAT rate other than 16 % is charged as it stands.
        {"8 % VAT", {{C("1"), C("100"), C("0.08"), C("0"), false}}, "0", false, false, "100", "0", "0", "8", "0", "108"},
        {"no lines", {}, "0", true, false, "0", "0", "0", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DocumentTotals t = ComputeDocument(c.lines, TaxOptions::ForReceivables(C(c.discount), c.retban, c.factreten));
        EXPECT_EQ(t.subtotal, C(c.subtotal));
        EXPECT_EQ(t.discount, C(c.discountTotal));
        EXPECT_EQ(t.ieps, C(c.ieps));
        EXPECT_EQ(t.vat, C(c.vat));
        EXPECT_EQ(t.withheld, C(c.retention));
        EXPECT_EQ(t.total, C(c.total));
    }
}

TEST(ReceivablesAmounts, AgeingColumnByDays)
{
    const std::pair<int, int> cases[] = {{-1, 0}, {-400, 0}, {0, 1},   {1, 1},   {30, 1},  {31, 2},  {60, 2},
                                         {61, 3}, {90, 3},   {91, 4},  {270, 9}, {271, 10}, {330, 11}, {331, 12},
                                         {364, 12}, {365, 13}, {5000, 13}};
    for (const auto& [days, column] : cases)
        EXPECT_EQ(revenue::receivables::AgeingColumn(days), column) << days;
}

TEST(ReceivablesAmounts, AgeingFileNamePadsBranchAndUnit)
{
    EXPECT_EQ(revenue::receivables::AgeingFileName(1, 3), "SaldoCte_cxc1_ 1 3.XLS");
    EXPECT_EQ(revenue::receivables::AgeingFileName(12, 15), "SaldoCte_cxc1_1215.XLS");
    EXPECT_EQ(revenue::receivables::AgeingFileName(7, 10), "SaldoCte_cxc1_ 710.XLS");
}
