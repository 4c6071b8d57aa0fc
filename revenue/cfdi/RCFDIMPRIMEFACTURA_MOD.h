#pragma once
// The print step of a stamped CFDI, called by the generation and reprint
// screens with the document's UUID: opens the stamped document's print page
// on the configured print host (production, or QA for "Ambiente QA").
// Nothing is written.

#include <QString>

class CFD;

namespace RCFDIMPRIMEFACTURA_MOD {
void Execute(CFD& cfd, const QString& uuid, short& result, const QString& environment = QString());
} // namespace RCFDIMPRIMEFACTURA_MOD
