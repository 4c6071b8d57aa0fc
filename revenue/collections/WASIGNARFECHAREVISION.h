#pragma once
// WASIGNARFECHAREVISION, "Asignar Fecha Revision": asks for the review date
// that the follow-up panel gives its marked documents. Writes nothing; the
// event comes back 1 only when the clerk confirmed a valid date.

#include "runtime/core/Date.h"
#include "runtime/screens/RequestForm.h"

namespace revenue {

class WASIGNARFECHAREVISION : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WASIGNARFECHAREVISION();
    static const qv::screens::FormDecl& Declaration();

    // Answers only: what the caller passes is not used, every opening starts
    // from the empty date and event 0.
    qv::Date frAV6FechaRe;   // the review date
    short frAV9vEvent = 0;   // 1 confirmed, 0 cancelled
    QV_SCREEN_PARAMS(qv::Out(frAV6FechaRe), qv::Out(frAV9vEvent))

protected:
    void qv_Init_all() override;

private:
    void confirm();
};

} // namespace revenue
