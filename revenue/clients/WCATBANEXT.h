#pragma once
// WCATBANEXT, "Catálogo de Bancos Externos": every external bank in key
// order. Confirming a row hands its key back; closing keeps the key the
// panel was opened with.

#include "runtime/screens/ListScreen.h"

namespace revenue {

class WCATBANEXT : public qv::screens::ListScreen {
    Q_OBJECT
public:
    WCATBANEXT();
    static const qv::screens::ListDecl& Declaration();

    short frAV6cvebnc = 0;   // the bank key (in and out)
    QV_SCREEN_PARAMS(frAV6cvebnc)

    bool Qv_Enter_exec() override;
};

} // namespace revenue
