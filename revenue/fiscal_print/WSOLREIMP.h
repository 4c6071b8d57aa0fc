#pragma once
// "Solicitud de Reimpresión" (reprint request): the user picks the document
// type, types the number and the account and password of the
// reprint-authorisation service; the documents of the caller's branch and
// unit with that number get a new key and are asked for at the service
// (PCODIGOPRUEBAFISCAL2_MOD). "La solicitud ha sido enviada" is shown, and the
// screen closes, only once the service acknowledged the request; after a
// failure (already told) the screen stays open. The password is never kept.
//
// Entry point (an event of the fiscal-documents panel):
//   revenue::WSOLREIMP screen;
//   screen.QVObjDsp(branch, unit);

#include "runtime/screens/RequestForm.h"

namespace revenue {

class WSOLREIMP : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WSOLREIMP();
    ~WSOLREIMP() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV1Emp = 0;   // branch
    short frAV2Suc = 0;   // unit
    QV_SCREEN_PARAMS(frAV1Emp, frAV2Suc)

private:
    void confirm();
    void readFields();
    void showFields();

    short tipdoc_ = 0;
    int number_ = 0;
    QString account_;
};

} // namespace revenue
