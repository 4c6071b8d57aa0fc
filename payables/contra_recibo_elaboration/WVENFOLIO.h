#pragma once
// WVENFOLIO, "Asignación de vencimiento y contra recibo": the group of budget
// items, payment condition and days of term under which a supplier's marked
// pending lines fall due; the presentation date is the server's day.
// Confirming checks that the group's lines add up to more than zero and has
// them dated and numbered (PUPDATE_MOD). The dialog stays open until closed.

#include "runtime/core/Date.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/RequestForm.h"

#include <cstdint>

namespace payables {

class WVENFOLIO : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WVENFOLIO();
    static const qv::screens::FormDecl& Declaration();
    // The declaration in the screen registry (once).
    static void Register();

    // Opens the dialog for the supplier and returns when it closes; the
    // caller reads its lines again. A call while it is open returns at once.
    static void QVObjDsp(short branch, short unit, short provcls, std::int32_t provnum);
    // The same on this screen object (its entry kind decides whether it waits).
    int Open(short branch, short unit, short provcls, std::int32_t provnum);

    short frAV1empremp = 0;
    short frAV2emprsuc = 0;
    short frAV3provcls = 0;
    std::int32_t frAV4provnum = 0;

protected:
    void qv_Init_all() override;
    void QVStart() override;

private:
    void confirm();
    qv::Date presented_;
};

} // namespace payables
