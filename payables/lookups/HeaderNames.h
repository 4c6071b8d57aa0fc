#pragma once
// The names a payables document header shows beside its codes: the branch
// (Sucdesc) and the unit (Uoprazon) in upper case, and the supplier
// (provnom), looked up from the header's emprempr, emprsuc, provcls and
// provnum. A code without a name shows none.

namespace qv::screens {
class TransactionScreen;
}

namespace payables {

void ShowBranchName(qv::screens::TransactionScreen& s);
void ShowUnitName(qv::screens::TransactionScreen& s);
// False when the supplier is not in the catalog. maxChars > 0 shows that
// many characters of the name at most.
bool ShowSupplierName(qv::screens::TransactionScreen& s, int maxChars = 0);
// All three, as a header shown or emptied shows them.
void ShowHeaderNames(qv::screens::TransactionScreen& s, int supplierChars = 0);

} // namespace payables
