#pragma once
// "Cancelación de Documentos": cancels an invoice, credit note or charge note
// issued today, by number, in the unit's series of its type, with a reason of
// the cancellation-reason catalog (PCANCELFAC_MOD). A document of another day
// is left alone and the user is sent to the cancellation by credit note.
//
// Entry point (an event of the fiscal-documents panel):
//   revenue::WCANCELDOC screen;
//   screen.QVObjDsp(branch, unit);

#include "runtime/screens/RequestForm.h"

namespace revenue {

class WCANCELDOC : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WCANCELDOC();
    ~WCANCELDOC() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV1Emp = 0;   // branch
    short frAV2Suc = 0;   // unit
    QV_SCREEN_PARAMS(frAV1Emp, frAV2Suc)

protected:
    void qv_Init_all() override;

private:
    void confirm();

    QString series_, word_;
};

} // namespace revenue
