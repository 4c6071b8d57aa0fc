#include "treasury/authorisation/PDESMARCADISOF_MOD.h"

#include "runtime/ui/ProgramShell.h"

#include <QString>

namespace PDESMARCADISOF_MOD {
void Execute() { qv::ShowUnavailable(QStringLiteral("PDESMARCADISOF_MOD")); }
}
