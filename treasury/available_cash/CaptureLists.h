#pragma once
// The selection lists of the available-cash capture: the weekly periods
// (WQV0260), the operative units (WQV02Q0) and the captured available cash
// (WQV08W0). Every filter is a lower bound (numbers, amounts, dates) or a
// prefix (texts); the keys passed in are not read, and closing without a
// choice hands back 0 in every key.

#include "runtime/screens/ListScreen.h"

namespace treasury {

class WQV0260 : public qv::screens::SelectionList {
    Q_OBJECT
public:
    WQV0260();
    static const qv::screens::ListDecl& Declaration();

    short frAV12V368 = 0;   // year (out)
    short frAV13V369 = 0;   // period (out)
    QV_SCREEN_PARAMS(frAV12V368, frAV13V369)
};

class WQV02Q0 : public qv::screens::SelectionList {
    Q_OBJECT
public:
    WQV02Q0();
    static const qv::screens::ListDecl& Declaration();

    short frAV12V47 = 0;   // branch (out)
    short frAV13V48 = 0;   // operative unit (out)
    QV_SCREEN_PARAMS(frAV12V47, frAV13V48)
};

class WQV08W0 : public qv::screens::SelectionList {
    Q_OBJECT
public:
    WQV08W0();
    static const qv::screens::ListDecl& Declaration();

    short frAV12pSucCv = 0;   // branch (out)
    short frAV13pUopCv = 0;   // operative unit (out)
    short frAV14pnumpe = 0;   // period number (out)
    short frAV15panio = 0;    // year (out)
    QV_SCREEN_PARAMS(frAV12pSucCv, frAV13pUopCv, frAV14pnumpe, frAV15panio)
};

} // namespace treasury
