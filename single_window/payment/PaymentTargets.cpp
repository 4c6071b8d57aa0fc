#include "single_window/payment/PaymentTargets.h"

#include "single_window/payment/WMASELPAGO.h"
#include "single_window/payment/TVENTAUTEM.h"
#include "single_window/payment/WVUENVSUC.h"
#include "single_window/payment/WVUSELECCCR.h"
#include "single_window/payment/WVUSOLPAGSERV.h"
#include "single_window/shell/UPELDORIX.h"

#include <QString>

namespace single_window {

void RegisterPaymentTargets()
{
    RegisterPaymentScreens();
    RegisterSendingScreens();
    UPELDORIX::RegisterTarget(QStringLiteral("WVUSOLPAGSERV"), [](UPELDORIX&, UPELDORIX::Call& c) {
        WVUSOLPAGSERV screen;
        screen.QVObjDsp(c.args.branch, c.args.unit);
    });
    // The maize selection stays open beside the menu; a second call does nothing.
    UPELDORIX::RegisterTarget(QStringLiteral("WMASELPAGO"), [](UPELDORIX&, UPELDORIX::Call& c) {
        WMASELPAGO::Open(c.args.branch, c.args.unit);
    });
    RegisterPaymentQueryScreens();
    UPELDORIX::RegisterTarget(QStringLiteral("TVENTAUTEM"), [](UPELDORIX&, UPELDORIX::Call& c) {
        TVENTAUTEM screen;
        short group = short(c.variant);
        screen.QVObjDsp(c.args.branch, c.args.unit, c.args.user, group);
    });
    UPELDORIX::RegisterTarget(QStringLiteral("WVUSELECCCR"), [](UPELDORIX&, UPELDORIX::Call& c) {
        WVUSELECCCR panel;
        short branch = c.args.branch, unit = c.args.unit;
        QString user = c.args.user;
        panel.QVObjDsp(branch, unit, user);
    });
}

} // namespace single_window
