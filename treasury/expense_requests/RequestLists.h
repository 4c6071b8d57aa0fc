#pragma once
// The selection lists of the request screen's header: the weekly periods of
// a year (WQV0261), every branch (WQV02J0) and the operative units of a
// branch (WQV02Q1). Each hands back the key of the confirmed row, or 0 when
// it is closed without a choice. The year and the branch a list is given
// stand in a disabled field and narrow every reading.

#include "runtime/screens/ListScreen.h"

namespace treasury {

// A list narrowed by a value its caller fixes: the first filter holds it,
// disabled, and the statement compares it for equality.
class FixedParameterList : public qv::screens::SelectionList {
    Q_OBJECT
public:
    using SelectionList::SelectionList;

protected:
    void QVStart() override;
    virtual short fixedValue() const = 0;
};

class WQV0261 : public FixedParameterList {
    Q_OBJECT
public:
    WQV0261();
    static const qv::screens::ListDecl& Declaration();

    short frA368anio = 0;   // the year whose periods are listed (in)
    short frAV11V369 = 0;   // the chosen period (out)
    QV_SCREEN_PARAMS(frA368anio, frAV11V369)

protected:
    short fixedValue() const override { return frA368anio; }
};

class WQV02J0 : public qv::screens::SelectionList {
    Q_OBJECT
public:
    WQV02J0();
    static const qv::screens::ListDecl& Declaration();

    short frAV12pSucCv = 0;   // the chosen branch (out)
    QV_SCREEN_PARAMS(frAV12pSucCv)
};

class WQV02Q1 : public FixedParameterList {
    Q_OBJECT
public:
    WQV02Q1();
    static const qv::screens::ListDecl& Declaration();

    short frA47SucCve = 0;    // the branch whose units are listed (in)
    short frAV6pUopCve = 0;   // the chosen unit (out)
    QV_SCREEN_PARAMS(frA47SucCve, frAV6pUopCve)

protected:
    short fixedValue() const override { return frA47SucCve; }
};

} // namespace treasury
