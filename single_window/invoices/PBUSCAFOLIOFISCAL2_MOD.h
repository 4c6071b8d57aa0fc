#pragma once
// Whether a fiscal folio (UUID) is a CFDI of kind 4 issued by the RFC in the
// CFDI repository (CFD.CFDI). Blanks around both are ignored and the RFC is
// compared in capitals. found: 1 when it is, 0 when not.

#include <QString>

namespace PBUSCAFOLIOFISCAL2_MOD {

void Execute(const QString& rfc, const QString& uuid, short& found);

} // namespace PBUSCAFOLIOFISCAL2_MOD
