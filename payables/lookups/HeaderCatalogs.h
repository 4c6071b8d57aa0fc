#pragma once
// The catalog checks of a payables document header (a supplier's notes or
// contra-recibos of one branch and unit): the branch and the unit must be in
// the branches catalog (ZEP.EMPRE, ZEP.EMPRE1), the supplier in ZEP.PROV.
// Each check that fails has told the clerk which catalog lacks the key.

#include <QString>

#include <cstdint>

namespace payables {

[[nodiscard]] bool CheckBranchCatalog(short branch);
[[nodiscard]] bool CheckUnitCatalog(short branch, short unit);
// The supplier's name, trailing blanks cut ("" when there is none); false
// (nothing told) when the supplier is not in the catalog.
[[nodiscard]] bool FindSupplierName(short provcls, std::int32_t provnum, QString& name);

} // namespace payables
