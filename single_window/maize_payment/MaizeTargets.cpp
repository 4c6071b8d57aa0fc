#include "single_window/maize_payment/MaizeTargets.h"

#include "single_window/maize_payment/TMAIZ.h"
#include "single_window/shell/UPELDORIX.h"

#include <QString>

namespace single_window {

void RegisterMaizeTargets()
{
    RegisterMaizePaymentScreens();
    UPELDORIX::RegisterTarget(QStringLiteral("TMAIZ"), [](UPELDORIX&, UPELDORIX::Call&) {
        TMAIZ screen;
        screen.QVObjDsp();
    });
}

} // namespace single_window
