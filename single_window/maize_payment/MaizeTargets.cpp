/*
 * Registers the maize screen's declaration, then a menu row whose handler opens a new TMAIZ each
 * time and ignores the arguments it is given.
 */
#include "single_window/maize_payment/MaizeTargets.h"

#include "single_window/maize_payment/TMAIZ.h"
#include "single_window/shell/UPELDORIX.h"

#include <QString>

namespace single_window {

void RegisterMaizeTargets()
{
    RegisterMaizePaymentScreens();
    static const UPELDORIX::TargetRow targets[] = {
        {"TMAIZ", [](UPELDORIX&, const QString&, UPELDORIX::Call&) {
            TMAIZ screen;
            screen.QVObjDsp();
        }},
    };
    UPELDORIX::RegisterTargets(targets);
}

} // namespace single_window
