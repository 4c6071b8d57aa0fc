#include "treasury/authorisation/PRESUMENCODI_MOD.h"

#include "runtime/ui/ProgramShell.h"

#include <QString>

namespace PRESUMENCODI_MOD {
void Execute(short, short) { qv::ShowUnavailable(QStringLiteral("PRESUMENCODI_MOD")); }
}
