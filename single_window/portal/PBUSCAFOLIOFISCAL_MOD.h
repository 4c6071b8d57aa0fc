#pragma once
// Whether a fiscal folio (UUID) is already captured as a single-window
// supplier document (ZEP.FFACTURAS1.FFolioFiscal) in any branch, unit or
// supplier. found: 1 when it is, 0 when not; a blank UUID is never found.

#include <QString>

namespace PBUSCAFOLIOFISCAL_MOD {

void Execute(const QString& uuid, short& found);

} // namespace PBUSCAFOLIOFISCAL_MOD
