/*
 * Ties the payment screens' menu names to functions that build each screen and show it with the
 * branch, unit and user of the menu call, and registers them with UPELDORIX after the screens' own
 * registrations.
 */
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
    RegisterPaymentQueryScreens();
    // Static, so the rows outlive this call.
    static const UPELDORIX::TargetRow targets[] = {
        {"WVUSOLPAGSERV", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            WVUSOLPAGSERV screen;
            screen.QVObjDsp(c.args.branch, c.args.unit);
        }},
        // The maize selection stays open beside the menu; a second call does nothing.
        {"WMASELPAGO", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            WMASELPAGO::Open(c.args.branch, c.args.unit);
        }},
        {"TVENTAUTEM", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            TVENTAUTEM screen;
            // The call's variant becomes the provider group, which filters the rows TVENTAUTEM
            // loads and chooses its payment feedback.
            short group = short(c.variant);
            screen.QVObjDsp(c.args.branch, c.args.unit, c.args.user, group);
        }},
        {"WVUSELECCCR", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            WVUSELECCCR panel;
            // The panel works on local copies, so nothing it changes in them reaches the menu's
            // arguments.
            short branch = c.args.branch, unit = c.args.unit;
            QString user = c.args.user;
            panel.QVObjDsp(branch, unit, user);
        }},
    };
    UPELDORIX::RegisterTargets(targets);
}

} // namespace single_window
