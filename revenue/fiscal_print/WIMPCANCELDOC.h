#pragma once
// "Impresión de Documentos Cancelados": prints a cancelled invoice, credit
// note or charge note of the caller's branch and unit, chosen by type and
// number, to the report viewer (PDOCTOCANCELADO_MOD). The panel serves one
// request and closes.
//
// Entry point (an event of the fiscal-documents panel):
//   revenue::WIMPCANCELDOC screen;
//   screen.QVObjDsp(branch, unit);

#include "runtime/screens/RequestForm.h"

namespace revenue {

class WIMPCANCELDOC : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WIMPCANCELDOC();
    ~WIMPCANCELDOC() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV1Emp = 0;   // branch
    short frAV2Suc = 0;   // unit
    QV_SCREEN_PARAMS(frAV1Emp, frAV2Suc)

private:
    void confirm();
};

} // namespace revenue
