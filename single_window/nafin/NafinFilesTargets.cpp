/*
 * Hooks one panel into UPELDORIX's menu by object name: the screen declarations are registered
 * first, then a target row whose handler builds the panel on the stack, copies the call's
 * arguments into locals and runs it.
 */
#include "single_window/nafin/NafinFilesTargets.h"

#include "single_window/nafin/WGENERANAFINSA.h"
#include "single_window/shell/UPELDORIX.h"

#include <QString>

namespace single_window {

void RegisterNafinFilesTargets()
{
    RegisterNafinFilesScreens();
    static const UPELDORIX::TargetRow targets[] = {
        {"WGENERANAFINSA", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            WGENERANAFINSA panel;
            int id = c.variant;
            QString user = c.args.user;
            short branch = c.args.branch;
            short company = c.company;
            panel.QVObjDsp(id, user, branch, company);
        }},
    };
    UPELDORIX::RegisterTargets(targets);
}

} // namespace single_window
