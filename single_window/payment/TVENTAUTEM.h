#pragma once
// TVENTAUTEM, "Consulta de contra recibos enviados a pago": the payment
// requests of a branch and unit sent to treasury (ZEP.VENTAUTEM) for one
// supplier group, one row per request folio, where the payment data is
// recorded; "Actualiza Movimientos" carries the paid requests back onto the
// maize lines (group 2) or the contra-recibos (any other group) and loads the
// rows again. Every row is written and committed on its own as it is left.

#include "runtime/screens/TransactionScreen.h"

#include <QString>

namespace single_window {

class TVENTAUTEM : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TVENTAUTEM();
    static const qv::screens::TransactionDecl& Declaration();

    short branch = 0;   // tfsuccve (returned unchanged)
    short unit = 0;     // tfuopcve
    QString user;       // kept and returned
    short group = 0;    // tfprovcls: the rows shown and written
    QV_SCREEN_PARAMS(branch, unit, user, group)
};

// Registers the screen with the program's screens (once).
void RegisterPaymentQueryScreens();

} // namespace single_window
