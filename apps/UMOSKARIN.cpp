// The UMOSKARIN program.
#include "runtime/ui/BasicMainObject.h"
#include "runtime/ui/QV_DISP_MOD.h"

int main(int argc, char** argv) {
    return QV_DISP_MOD::Main(argc, argv, QStringLiteral("UMOSKARIN"),
                             [] { return std::make_unique<qv::BasicMainObject>(QStringLiteral("UMOSKARIN")); });
}
