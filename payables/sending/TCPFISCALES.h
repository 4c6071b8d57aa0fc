#pragma once
// TCPFISCALES, "Presupuesto fiscal": the fiscal budget of the payables
// program (ZEP.CPFISCALES), one row per resource, year, branch and operative
// unit with the budgeted and the paid fiscal amount of the year and their
// difference (not stored). Every row written carries the login of the user
// who wrote it. The print button runs the fiscal resources report without
// saving what is on the screen.

#include "runtime/screens/TransactionScreen.h"

#include <QString>

namespace payables {

class TCPFISCALES : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TCPFISCALES();
    static const qv::screens::TransactionDecl& Declaration();

    QString frAV7Usuario;   // the user's login, handed back unchanged
};

// Puts the liquidation and fiscal budget screens in the screen registry (once).
void RegisterLiquidationScreens();

} // namespace payables
