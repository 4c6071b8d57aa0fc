#include "single_window/nafin/NafinZavodTargets.h"

#include "single_window/nafin/WCEGAP_DESCONTADOS.h"
#include "single_window/nafin/WCEGAP_FACTORAJE1.h"
#include "single_window/shell/UPELDORIX.h"

#include <QString>

namespace single_window {

void RegisterNafinZavodTargets()
{
    RegisterNafinZavodScreens();
    UPELDORIX::RegisterTarget(QStringLiteral("WCEGAP_FACTORAJE1"), [](UPELDORIX&, UPELDORIX::Call& c) {
        WCEGAP_FACTORAJE1 panel;
        short branch = c.args.branch, unit = c.args.unit;
        QString user = c.args.user, environment = c.args.environment;
        panel.QVObjDsp(branch, unit, user, environment);
    });
    UPELDORIX::RegisterTarget(QStringLiteral("WCEGAP_DESCONTADOS"), [](UPELDORIX&, UPELDORIX::Call& c) {
        WCEGAP_DESCONTADOS panel;
        short branch = c.args.branch, unit = c.args.unit;
        QString user = c.args.user, environment = c.args.environment;
        panel.QVObjDsp(branch, unit, user, environment);
    });
}

} // namespace single_window
