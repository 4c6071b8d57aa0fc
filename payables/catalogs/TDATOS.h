#pragma once
// TDATOS, "Datos de la empresa": the company data of the caller's branch and
// operative unit (ZEP.DATOS). The screen shows the unit's row with the lowest
// system number and lets the clerk correct its address, town, RFC, telephone
// and the treasury and accounting codes; the names and the system number are
// shown only, and the screen neither navigates nor deletes.
//
// A row is read by its system number within the branch and unit the screen
// was called with: a row of another branch or unit is never loaded, so a
// confirm never moves it over to the caller's.

#include "runtime/screens/TransactionScreen.h"

namespace payables {

class TDATOS : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TDATOS();
    static const qv::screens::TransactionDecl& Declaration();

    short SucCve = 0;   // branch (ctrnums)
    short UopCve = 0;   // operative unit (ctrnumu)
    QV_SCREEN_PARAMS(SucCve, UopCve)
};

} // namespace payables
