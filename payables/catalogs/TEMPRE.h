#pragma once
// TEMPRE, "Codificación de la póliza contable": the payables program's own
// branches (ZEP.EMPRE) and their operative units (ZEP.EMPRE1), and under the
// unit on screen two lists side by side, its warehouses (ZEP.EMPRE2) and its
// accounting-policy codes (ZEP.EMPRE3).
//
// The units are shown one at a time below their branch. The branch is written
// when the clerk goes on to its unit, the unit when he goes on to one of its
// lists, and each row of a list as it is confirmed or left for another row
// (a row left for the unit or the branch is dropped); all is committed when
// the branch fields take the focus again or the screen closes. Going from
// one list to the other passes through the unit. A branch is deleted (and
// committed at once) only when it has no units; a unit only when it has no
// warehouses, and its codes go with it.

#include "runtime/screens/TransactionScreen.h"

namespace payables {

class TEMPRE : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TEMPRE();
    static const qv::screens::TransactionDecl& Declaration();
};

} // namespace payables
