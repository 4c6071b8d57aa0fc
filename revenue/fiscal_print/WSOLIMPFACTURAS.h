#pragma once
// "Solicitud de Reimpresión": prints an issued invoice, credit note or charge
// note of the caller's branch and unit on the fiscal printer once the user
// gives the authorisation code the reprint-authorisation service issued for
// it. The code is proved with the document's own key; a document printed this
// way before, or a code older than yesterday, is refused.
//
// Entry point (an event of the fiscal-documents panel):
//   revenue::WSOLIMPFACTURAS screen;
//   screen.QVObjDsp(branch, unit);

#include "runtime/screens/RequestForm.h"

namespace revenue {

class WSOLIMPFACTURAS : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WSOLIMPFACTURAS();
    ~WSOLIMPFACTURAS() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV1Emp = 0;   // branch
    short frAV2Suc = 0;   // unit
    QV_SCREEN_PARAMS(frAV1Emp, frAV2Suc)

private:
    void request();
};

} // namespace revenue
