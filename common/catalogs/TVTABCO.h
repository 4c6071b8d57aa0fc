#pragma once
// TVTABCO, "Catálogo de Bancos": the banks of ZEP.BCBANCO one at a time with,
// in the grid, the bank's accounts of ZEP.BKCUENTABANCARIA in the caller's
// branch and operative unit, whose deposit mark ("Cuenta Depósito") can be
// set. New account lines are typed with their consecutive and linked account.

#include "runtime/screens/TransactionScreen.h"

namespace revenue {

class TVTABCO : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TVTABCO();
    static const qv::screens::TransactionDecl& Declaration();

    short SucCve = 0;   // branch
    short UopCve = 0;   // operative unit
    QV_SCREEN_PARAMS(SucCve, UopCve)
};

} // namespace revenue
