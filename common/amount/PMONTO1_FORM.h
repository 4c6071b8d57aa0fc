#pragma once
// The printed-form variant of the one amount in words (PMONTO1_MOD): fixed
// columns, nothing trimmed, no parentheses. The words are PMONTO1_MOD's; what
// differs is the frame around them:
// - a blank before the words (none before "Un Millon", "Un Peso" or cents
//   alone): " Doce Pesos ...";
// - the cents right-aligned in a field of `centsWidth` characters with no
//   blank before them: " Doce Pesos        34/100 M.N.";
// - cents that round to 100 stay "100/100" (no carry into the units);
// - one unit with cents in the singular: "Un Peso        50/100 M.N.".

#include "common/amount/PMONTO1_MOD.h"

namespace PMONTO1_MOD {

struct FormStyle {
    Style words;          // currency names and mark (parentheses are not used)
    int centsWidth = 10;
};

// Zero gives "Cero"; an amount beyond 999,999,999,999 the empty text; one
// unit alone "Un Peso M.N.". A negative amount is worded by its absolute value.
QString FormWords(const qv::Currency& amount, const FormStyle& style = {});

} // namespace PMONTO1_MOD
