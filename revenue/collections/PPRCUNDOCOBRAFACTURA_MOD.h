#pragma once
// Removes the collection data of one own document in ZEP.FACT (empty date,
// form, bank, account and number, status 0). Its queue row in ZEP.BKTEMFACT
// stays. Commits nothing: the caller checks the right, asks, runs it for every
// marked row and commits them all as one unit of work.

#include "revenue/collections/Collections.h"

namespace PPRCUNDOCOBRAFACTURA_MOD {

// The statement's status: 0, or 103 when another program holds the row and
// the wait for it was given up.
[[nodiscard]] int Execute(const revenue::collections::OwnKey& key);

} // namespace PPRCUNDOCOBRAFACTURA_MOD
