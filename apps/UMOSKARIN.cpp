// The UMOSKARIN program.
#include "payables/shell/UMOSKARIN.h"
#include "runtime/ui/QV_DISP_MOD.h"

// Gives Main the program name and a factory calling MakeUMOSKARIN on demand.
int main(int argc, char** argv) {
    return QV_DISP_MOD::Main(argc, argv, QStringLiteral("UMOSKARIN"), [] { return MakeUMOSKARIN(); });
}
