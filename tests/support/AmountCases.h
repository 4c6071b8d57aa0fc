#pragma once
// Document amounts worked by hand, shared by the tests that reach them by
// different roads: the computation itself, the draft total looked up for the
// issue, and the columns of the penalty panel. Each case says how its figures
// were worked (plain arithmetic with the rounding rules of the documents:
// each line's amount, discount and taxes to cents, half a cent up; the
// document's figures are the sums of its lines').

#include <vector>

namespace zeptest {

struct AmountLine {
    const char* quantity;
    const char* price;
    const char* vat;           // rate: "0.16"
    const char* ieps = "0";    // rate: "0.08"
    bool vatOnIeps = false;    // the IEPS is in the VAT base
};

struct AmountCase {
    const char* what;
    const char* worked;        // how the figures below were worked
    std::vector<AmountLine> lines;
    const char* discountPercent = "0";
    bool freight = false;      // 4 % of the amount withheld
    bool iron = false;         // the whole VAT withheld (unless freight)
    // The document's figures, two decimals.
    const char* subtotal;
    const char* discount;
    const char* vat;
    const char* ieps;
    const char* withheld;
    const char* total;
};

const std::vector<AmountCase>& AmountCases();

} // namespace zeptest
