#pragma once
// The pay mark of every published, factored contra-recibo that matches the
// selection panel's filters, committed: "S" marks them (suppliers blocked (1)
// or inactive (5) passed over), "Q" removes the mark; any other action does
// nothing. A 0 branch, unit, class or supplier matches all; programme 1 is
// flows 1 and 2, 5 flow 5, any other matches nothing. An open contra-recibo
// that another path holds (paid meanwhile, with a payment to its supplier on
// it, discounted to a bank, in a payment request whose cheque is on its way)
// is read with its row locked and keeps its mark; the closing message names
// each. The set is read, its rows locked, in one statement, each supplier's
// status in one more, and the free rows are written by a few statements for
// the whole set.

#include <QString>

#include <cstdint>

namespace PCPSELMAS_MOD {

void Execute(const QString& action, short anio, short emprempr, short emprsuc, short periodFrom, short periodTo,
             short provcls, std::int32_t provnum, const QString& corestat, const QString& coreiden, short programme);

} // namespace PCPSELMAS_MOD
