#include "single_window/nafin/NafinFilesTargets.h"

#include "single_window/nafin/WGENERANAFINSA.h"
#include "single_window/shell/UPELDORIX.h"

#include <QString>

namespace single_window {

void RegisterNafinFilesTargets()
{
    RegisterNafinFilesScreens();
    UPELDORIX::RegisterTarget(QStringLiteral("WGENERANAFINSA"), [](UPELDORIX&, UPELDORIX::Call& c) {
        WGENERANAFINSA panel;
        int id = c.variant;
        QString user = c.args.user;
        short branch = c.args.branch;
        short company = c.company;
        panel.QVObjDsp(id, user, branch, company);
    });
}

} // namespace single_window
