// The UKRAVEN program.
#include "treasury/shell/UKRAVEN.h"
#include "runtime/ui/QV_DISP_MOD.h"

// Passes a factory, so MakeUKRAVEN runs only when Main calls it.
int main(int argc, char** argv) {
    return QV_DISP_MOD::Main(argc, argv, QStringLiteral("UKRAVEN"), [] { return MakeUKRAVEN(); });
}
