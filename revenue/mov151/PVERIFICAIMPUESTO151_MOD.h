#pragma once
// The tax check of a finished movement-151 invoice draft: recomputes, from
// all its lines with the header's discount, the VAT and the IEPS its budget
// distribution must carry, and overwrites the distribution's tax rows.
//
// Each line counts for its origin (the branch and unit of its remission;
// the distribution-cost line for the origin of the charge row), and each
// origin's VAT row (7211064) and IEPS rows (one item per rate) receive that
// origin's tax only, so a draft gathering several units books every tax
// once. A line's IEPS is kept to four decimals and summed unrounded; the row
// gets the sum in cents. Rows of other items keep their amounts; a tax row
// whose origin no longer has that tax is set to 0, and without a header every
// tax row is 0. Returns 0, or the status of a write that failed.

#include <QString>

namespace PVERIFICAIMPUESTO151_MOD {
[[nodiscard]] int Execute(short branch, short unit, short warehouse, const QString& series, const QString& number,
            short remissionBranch, short remissionUnit, const QString& distribution);
}
