#pragma once
// "Cancelacion de Documentos Fiscales": CFDI cancellations are not carried
// out from the menu. The panel says so and closes; it lists, reads and sends
// nothing.
//
//   revenue::WABCCANCELACFDI panel;
//   panel.QVObjDsp(branch, unit, warehouse);

#include "runtime/screens/RequestForm.h"

namespace revenue {

class WABCCANCELACFDI : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WABCCANCELACFDI();
    static const qv::screens::FormDecl& Declaration();

    short frAV1Emp = 0, frAV2Suc = 0, frAV3Alm = 0;
    QV_SCREEN_PARAMS(frAV1Emp, frAV2Suc, frAV3Alm)

protected:
    void QVStart() override;
};

} // namespace revenue
