// The UTERVAL program.
#include "revenue/shell/UTERVAL.h"
#include "runtime/ui/QV_DISP_MOD.h"

// Returns Main's result as exit code; MakeUTERVAL is called through the factory.
int main(int argc, char** argv) {
    return QV_DISP_MOD::Main(argc, argv, QStringLiteral("UTERVAL"), [] { return MakeUTERVAL(); });
}
