#pragma once
// Whether a budget item of a year is an income item of the budget catalog
// (CAPITTPOGASTO "I"; in mode 1, the invoices' rule, also PARTCLASIF 2).
// found becomes 1 when it is, and also for an empty line (item 0 and amount
// 0); otherwise 0.

namespace qv {
class Currency;
}

namespace PBUSCAPARTIDA_MOD {
void Execute(short year, short mode, int item, const qv::Currency& amount, short& found);
}
