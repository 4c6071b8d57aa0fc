// The UPELDORIX program.
#include "single_window/shell/UPELDORIX.h"
#include "runtime/ui/QV_DISP_MOD.h"

// Leaves the whole run to Main, which gets MakeUPELDORIX as a factory.
int main(int argc, char** argv) {
    return QV_DISP_MOD::Main(argc, argv, QStringLiteral("UPELDORIX"), [] { return MakeUPELDORIX(); });
}
