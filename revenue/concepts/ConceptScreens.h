#pragma once
// The catalogs of income concepts (TCONCEPFAC), payment concepts (TCONCEPTO)
// and school-breakfast menus (TDIFMENU), each with the selection list of its
// keys (WQV04D0, WQV04E0, WQV0CG0), and the registration of their
// declarations.

#include "runtime/screens/ListScreen.h"
#include "runtime/screens/TransactionScreen.h"

namespace revenue {

void RegisterConceptScreens();

// "Conceptos de Ingresos": ZEP.CONCEPFAC one concept at a time.
class TCONCEPFAC : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TCONCEPFAC();
    static const qv::screens::TransactionDecl& Declaration();
};

// "Conceptos de Pago": ZEP.CONCEPTO; a concept is never numbered 0.
class TCONCEPTO : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TCONCEPTO();
    static const qv::screens::TransactionDecl& Declaration();
};

// The school-breakfast menus of ZEP.DIFMENU, called with the user's branch
// and unit (handed back unchanged); Escape closes it.
class TDIFMENU : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TDIFMENU();
    static const qv::screens::TransactionDecl& Declaration();

    short frAV7SucCve = 0;
    short frAV8UniCve = 0;
    QV_SCREEN_PARAMS(frAV7SucCve, frAV8UniCve)
};

class WQV04D0 : public qv::screens::SelectionList {
    Q_OBJECT
public:
    WQV04D0();
    static const qv::screens::ListDecl& Declaration();
    short frAV6V335 = 0;
    QV_SCREEN_PARAMS(frAV6V335)
};

class WQV04E0 : public qv::screens::SelectionList {
    Q_OBJECT
public:
    WQV04E0();
    static const qv::screens::ListDecl& Declaration();
    short frAV6V292 = 0;
    QV_SCREEN_PARAMS(frAV6V292)
};

class WQV0CG0 : public qv::screens::SelectionList {
    Q_OBJECT
public:
    WQV0CG0();
    static const qv::screens::ListDecl& Declaration();
    short frAV6pZEZMen = 0;
    QV_SCREEN_PARAMS(frAV6pZEZMen)
};

} // namespace revenue
