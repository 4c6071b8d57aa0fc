#pragma once
// WQV03W0, "Selection List CATBANEXT": the external banks from a key up whose
// name begins with the name filter; returns the chosen bank's key, 0 when
// closed without a choice.

#include "runtime/screens/ListScreen.h"

namespace revenue {

class WQV03W0 : public qv::screens::SelectionList {
    Q_OBJECT
public:
    WQV03W0();
    static const qv::screens::ListDecl& Declaration();

    short frAV7V114 = 0;   // the bank key chosen (out)
    QV_SCREEN_PARAMS(frAV7V114)
};

} // namespace revenue
