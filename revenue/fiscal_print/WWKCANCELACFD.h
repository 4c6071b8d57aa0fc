#pragma once
// "Cancelación de Comprobante Fiscal Digital": cancels an issued invoice of
// any day by its series and number and prepares a credit-note draft for it
// (PCANCELACFD_MOD). The screen serves one request and closes.
//
// Entry point (an event of the fiscal-documents panel):
//   revenue::WWKCANCELACFD screen;
//   screen.QVObjDsp(branch, unit);

#include "runtime/screens/RequestForm.h"

namespace revenue {

class WWKCANCELACFD : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WWKCANCELACFD();
    ~WWKCANCELACFD() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV1Emp = 0;   // branch
    short frAV2Suc = 0;   // unit
    QV_SCREEN_PARAMS(frAV1Emp, frAV2Suc)

private:
    void cancel();
};

} // namespace revenue
