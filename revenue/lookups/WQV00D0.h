#pragma once
// WQV00D0, "Selection List PROV": the providers of ZEP.PROV in type and
// number order, filtered by lowest type, number, supply type and payment type
// and by the beginning of the neighbourhood, postal code and town; returns the
// confirmed provider's type and number, or 0 and 0.

#include "runtime/screens/ListScreen.h"

namespace revenue {

class WQV00D0 : public qv::screens::SelectionList {
    Q_OBJECT
public:
    WQV00D0();
    static const qv::screens::ListDecl& Declaration();

    short provcls = 0;   // result: the provider type
    int provnum = 0;     // result: the provider number
    QV_SCREEN_PARAMS(provcls, provnum)
};

} // namespace revenue
