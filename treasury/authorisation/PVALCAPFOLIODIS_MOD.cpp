#include "treasury/authorisation/PVALCAPFOLIODIS_MOD.h"

#include "runtime/ui/ProgramShell.h"

#include <QString>

namespace PVALCAPFOLIODIS_MOD {
void Execute(short) { qv::ShowUnavailable(QStringLiteral("PVALCAPFOLIODIS_MOD")); }
}
