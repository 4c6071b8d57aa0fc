#pragma once
// WVUSOLPAGSERV, "Formato de solicitud de área para pago de servicios": the
// area states for one contra-recibo who prepared and who reviewed the
// payment request of a service and how the supplier is paid (cheque, or
// transfer to a CLABE account at a bank branch). Accepting checks what was
// typed and says what is missing; the form stores nothing and stays open
// until it is closed.

#include "runtime/screens/FormDecl.h"
#include "runtime/screens/RequestForm.h"

namespace single_window {

class WVUSOLPAGSERV : public qv::screens::RequestForm {
    Q_OBJECT
public:
    WVUSOLPAGSERV();
    static const qv::screens::FormDecl& Declaration();

    short frAV20SucCve = 0;
    short frAV21UopCve = 0;
    QV_SCREEN_PARAMS(frAV20SucCve, frAV21UopCve)

    // The signatories offered: the persons 2 and 11 of the form's branch and unit.
    QList<qv::screens::FormEntry> Signatories() const;
    // The area's name in the catalog of the screen's branch and unit; false
    // when the catalog has no such area.
    bool AreaName(int area, QString& name) const;

protected:
    void QVStart() override;

private:
    void areaCheck();
    void paymentChanged();
    void accept();
    int payment_ = 0;
};

// The payment-request screens' declarations in the screen registry.
void RegisterPaymentScreens();

} // namespace single_window
