#include "treasury/authorisation/PMARCASELEOFCDIS_MOD.h"

#include "runtime/ui/ProgramShell.h"

#include <QString>

namespace PMARCASELEOFCDIS_MOD {
void Execute(short, short, int, short, const QDate&, int, int, short, short) { qv::ShowUnavailable(QStringLiteral("PMARCASELEOFCDIS_MOD")); }
}
