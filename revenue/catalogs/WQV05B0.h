#pragma once
// WQV05B0, "Selection List BCBANCO": the banks of ZEP.BCBANCO by number,
// filtered by a lowest number and the beginning of the name; returns the
// confirmed bank's number, or 0 when the list is closed without a choice.

#include "runtime/screens/ListScreen.h"

namespace revenue {

class WQV05B0 : public qv::screens::SelectionList {
    Q_OBJECT
public:
    WQV05B0();
    static const qv::screens::ListDecl& Declaration();

    short ibnumban = 0;   // result: the bank number
    QV_SCREEN_PARAMS(ibnumban)
};

} // namespace revenue
