#pragma once
// "Paso a Bancos": the user types a day and confirms; the receipts of the
// panel's branch and operative unit dated that day are passed to the
// bank-transfer tables (PBUSCAFACT_MOD) and the panel closes. "Salir" closes
// it without a pass.
//
// Opened from the revenue menu (Id_paso_a_bancos, right ID_INGRESOS):
//     revenue::WPASOBANCOS panel; panel.QVObjDsp(branch, unit);

#include "runtime/screens/RequestForm.h"


namespace revenue {

class WPASOBANCOS : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WPASOBANCOS();
    ~WPASOBANCOS() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV6succve = 0;   // branch (in, back unchanged)
    short frAV7uopcve = 0;   // unit (in, back unchanged)
    QV_SCREEN_PARAMS(frAV6succve, frAV7uopcve)


private:
    // The pass for the typed date, then the panel closes (Btn_enter, confirm).
    void pass();
};

} // namespace revenue
