#pragma once
// WCONTRATOSM, "Contratos Maiz": registers a maize contract with its sheet
// when a ZAVOD pass meets a contract without a valid sheet. Leaving the
// contract shows its valid sheet (compared trimmed, in upper case); "Guardar
// Contrato" records the sheet shown, by its key (PGUARDACONTRATO_MOD), and
// closes. It hands back the contract and the sheet's net amount
// (volume × cost × (1 + VAT rate)).

#include "runtime/core/Currency.h"
#include "runtime/screens/RequestForm.h"

namespace single_window {

class WCONTRATOSM : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WCONTRATOSM();
    static const qv::screens::FormDecl& Declaration();

    QString frAV17NoCont;       // in: the contract proposed
    QString frAV16MaIdCo;       // out: the contract recorded or found ("" none)
    qv::Currency frAV18MaNeto;  // out: its net amount
    QV_SCREEN_PARAMS(frAV17NoCont, frAV16MaIdCo, frAV18MaNeto)

protected:
    void QVStart() override;

private:
    void lookup();
    void save();
};

} // namespace single_window
