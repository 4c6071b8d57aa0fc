/*
 * Holds a fixed table of documents with the amounts expected of them, handed out whole by one
 * accessor. In each case the total is subtotal - discount + VAT + IEPS - withheld, as in 99.99 -
 * 10.00 + 14.40 = 104.39. The figures are text with two decimals, so a test can compare them
 * exactly.
 */
#include "tests/support/AmountCases.h"

namespace zeptest {

const std::vector<AmountCase>& AmountCases()
{
    // Built on the first call and shared by later ones, so the reference stays good until the
    // program ends. Designated initializers must keep the order of AmountCase's fields; a
    // discount, freight or iron left out takes its default, but a figure left out would be a null
    // pointer.
    static const std::vector<AmountCase> cases = {
        {.what = "discount 10 % on 3 x 33.33 at 16 %",
         .worked = "3 x 33.33 = 99.99; 10 % of it 9.999 -> 10.00; VAT 16 % of 89.99 = 14.3984 -> 14.40; "
                   "99.99 - 10.00 + 14.40 = 104.39",
         .lines = {{"3", "33.33", "0.16"}},
         .discountPercent = "10",
         .subtotal = "99.99", .discount = "10.00", .vat = "14.40", .ieps = "0.00", .withheld = "0.00",
         .total = "104.39"},
        {.what = "IEPS 8 % in the VAT base",
         .worked = "IEPS 8 % of 100.00 = 8.00; VAT 16 % of 108.00 = 17.28; 100.00 + 8.00 + 17.28 = 125.28",
         .lines = {{"1", "100", "0.16", "0.08", true}},
         .subtotal = "100.00", .discount = "0.00", .vat = "17.28", .ieps = "8.00", .withheld = "0.00",
         .total = "125.28"},
        {.what = "freight withholding wins over the iron sale",
         .worked = "VAT 16 % of 100.00 = 16.00; freight withholds 4 % of 100.00 = 4.00, not the VAT; "
                   "100.00 + 16.00 - 4.00 = 112.00",
         .lines = {{"1", "100", "0.16"}},
         .freight = true, .iron = true,
         .subtotal = "100.00", .discount = "0.00", .vat = "16.00", .ieps = "0.00", .withheld = "4.00",
         .total = "112.00"},
        {.what = "iron sale withholds the whole VAT",
         .worked = "2 x 50 = 100.00; VAT 16 % = 16.00, all of it withheld; 100.00 + 16.00 - 16.00 = 100.00",
         .lines = {{"2", "50", "0.16"}},
         .iron = true,
         .subtotal = "100.00", .discount = "0.00", .vat = "16.00", .ieps = "0.00", .withheld = "16.00",
         .total = "100.00"},
        {.what = "a document without lines",
         .worked = "nothing to sum: the discount and both withholdings have nothing to act on",
         .lines = {},
         .discountPercent = "10", .freight = true, .iron = true,
         .subtotal = "0.00", .discount = "0.00", .vat = "0.00", .ieps = "0.00", .withheld = "0.00",
         .total = "0.00"},
    };
    return cases;
}

} // namespace zeptest
