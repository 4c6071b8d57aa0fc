#pragma once
// The total of a request's lines found by its folio (read-only).

#include "runtime/core/Currency.h"

namespace PBUSCAFOLDIS_MOD {
// The total of the lines of a request found by its folio: of the last of its
// headers (by payment-request date) that has lines; a folio without headers
// or lines leaves the total as the caller passed it.
void Execute(short branch, short unit, int folio, short year, qv::Currency& total);
} // namespace PBUSCAFOLDIS_MOD
