#pragma once
// TUOPERATIVAS, "Unidades Operativas": the data of the caller's operative
// unit in ZEP.BCUOPERATIVAS (address, RFC, town, postal code, telephone,
// treasury and accounting keys). Header only; the branch and unit come from
// the caller and cannot be changed here. A unit is deleted only when none of
// the tables that refer to units holds rows of it.

#include "runtime/screens/TransactionScreen.h"

namespace revenue {

class TUOPERATIVAS : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TUOPERATIVAS();
    static const qv::screens::TransactionDecl& Declaration();

    short SucCve = 0;   // branch
    short UopCve = 0;   // operative unit
    QV_SCREEN_PARAMS(SucCve, UopCve)
};

} // namespace revenue
