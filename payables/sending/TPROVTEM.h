#pragma once
// TPROVTEM, "Consulta de documentos para su pago": every row of the payment
// table ZEP.PROVTEM in one editable grid, where payments are listed, added,
// changed and deleted by hand. Each row is written and committed on its own
// as it is left; a row another session changed or holds is not overwritten.

#include "runtime/screens/TransactionScreen.h"

namespace payables {

class TPROVTEM : public qv::screens::TransactionScreen {
    Q_OBJECT
public:
    TPROVTEM();
    static const qv::screens::TransactionDecl& Declaration();
};

// Registers the screen with the program's screens (once).
void RegisterSendingScreens();

} // namespace payables
