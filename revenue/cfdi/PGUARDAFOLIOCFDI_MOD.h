#pragma once
// Stores a UUID found again for an issued document (its stamping answer was
// lost) on that document's row (its whole key) and on the other rows of its
// branch, unit, series and number that hold none and were never sent, with
// its spread to the rows the document's row names and the mark that the
// portal is still to be told, in one unit (StoreUuid); then tells the
// commercial system (PMARCACARGA1UID_MOD) and reports it to the portal's
// Polizas service (the stamping path never did: it had no UUID).
//
// The caller has made sure the UUID is this document's (StampedUuid). A key
// that names no document stores and spreads nothing: the user is told (origin
// 0) and false comes back.

#include "revenue/documents/DocumentKey.h"

#include <QString>

namespace PGUARDAFOLIOCFDI_MOD {

using revenue::documents::DocumentKey;

[[nodiscard]] bool Execute(const DocumentKey& key, const QString& uuid, short origin = 0);

// What went wrong in the last Execute ("" when everything was done).
QString LastError();

} // namespace PGUARDAFOLIOCFDI_MOD
