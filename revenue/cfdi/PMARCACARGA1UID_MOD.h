#pragma once
// Spreads the UUID of an issued document to the delivery-note lines it
// charges (ZEP.CARGA1, contra-recibo kind 19 or 20), its budget rows
// (ZEP.FACT2), the invoiced-remission register (ZEP.REMISIONFACTURADA) and the
// commercial system's remission marks (marked under the UUID; a credit note
// also unmarks the remissions of the invoice it credits), then commits.
// Nothing is spread without a UUID-shaped value. The table rows are committed
// before the marks are sent; a mark the service refuses stops the marks and is
// told to the user (origin 0) and kept in LastError(). Each row's write waits
// for another program's as every write does; one that is not done (the wait
// given up) undoes the spread whole: no row keeps the UUID, no mark is sent,
// and the user is told which rows another program holds.
//
// The document is named by its whole key: its own row of ZEP.FACT is read for
// the credit note's related invoice. The budget rows and the register carry no
// document type, and are reached by branch, unit, series and folio (the
// register by series and folio, in any branch) as they were written.

#include "revenue/documents/DocumentKey.h"

#include <QString>

namespace PMARCACARGA1UID_MOD {

using revenue::documents::DocumentKey;

void Execute(const DocumentKey& key, int coreFolio, short year, int clientNumber, const QString& uuid, short origin,
             short tipoCoreNE);

// What went wrong in the last Execute ("" when every step was done).
QString LastError();

} // namespace PMARCACARGA1UID_MOD
