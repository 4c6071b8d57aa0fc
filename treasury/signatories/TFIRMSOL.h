#pragma once
// TFIRMSOL, "Firmas de Solicitudes de Recursos": the people who sign a
// branch's requests for resources. For one branch, unit and signature set
// (all three fixed by the caller) the header (ZEP.FIRMSOL) holds the branch
// manager and the treasury responsible with their posts; the grid below
// (ZEP.FIRMSOL1) holds, per requesting area, the person responsible and the
// post. Entering the grid writes the header; leaving it commits the header
// and every line written together.

#include "runtime/screens/TransactionScreen.h"

namespace treasury {

class TFIRMSOL : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TFIRMSOL();
    static const qv::screens::TransactionDecl& Declaration();

    short SucCve = 0;      // branch
    short UopCve = 0;      // operative unit
    short consfirma = 0;   // signature set (the menu gives 1)
    QV_SCREEN_PARAMS(SucCve, UopCve, consfirma)
};

} // namespace treasury
