#include "runtime/ui/ScreenTargets.h"

#include <utility>

namespace qv {

namespace {
struct Installed {
    const void* owner = nullptr;
    TargetOpener open;
};
Installed& installed()
{
    static Installed i;
    return i;
}
} // namespace

void SetTargetOpener(const void* owner, TargetOpener opener) { installed() = {owner, std::move(opener)}; }

void RemoveTargetOpener(const void* owner)
{
    if (installed().owner == owner)
        installed() = {};
}

bool OpenScreenTarget(const QString& object, TargetArgs& args)
{
    // A copy: the target may install another opener while it runs.
    const TargetOpener o = installed().open;
    return o && o(object, args);
}

} // namespace qv
