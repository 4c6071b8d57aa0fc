#pragma once
// WCPGENCEGAPBANCO, "ZAVOD de Pago a Proveedores Descontados por Institución
// Financiera": the discount date and the financial institution (ZEP.BANFA);
// confirming writes the voucher that pays that institution for what it
// discounted on that date (PCREACEGAPDESCONZ2BANCO_MOD), which tells its own
// outcome. The panel stays open beside the main window for another run: its
// entry returns at once, and a second call while it is open does nothing.

#include "runtime/screens/RequestForm.h"

namespace payables {

class WCPGENCEGAPBANCO : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WCPGENCEGAPBANCO();
    static const qv::screens::FormDecl& Declaration();
    // Opens the panel unless it is open already.
    static void Open();
    // Registers the panel with the screen registry.
    static void Register();
};

} // namespace payables
