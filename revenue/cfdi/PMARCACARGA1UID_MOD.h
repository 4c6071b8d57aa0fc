#pragma once
// Spreads the UUID of an issued document to the delivery-note lines it
// charges (ZEP.CARGA1, contra-recibo kind 19 or 20), its budget rows
// (ZEP.FACT2), the invoiced-remission register (ZEP.REMISIONFACTURADA) and the
// commercial system's remission marks (marked under the UUID; a credit note
// also unmarks the remissions of the invoice it credits), then commits.
// Nothing is spread without a UUID-shaped value. The table rows are committed
// before the marks are sent; a mark the service refuses stops the marks and is
// told to the user (origin 0) and kept in LastError().

#include <QString>

namespace PMARCACARGA1UID_MOD {

void Execute(short& branch, short& unit, QString& series, short& tipdoc, QString& folio, int& coreFolio,
             short& year, int& clientNumber, QString& uuid, short& origin, short& tipoCoreNE);

// What went wrong in the last Execute ("" when every step was done).
QString LastError();

} // namespace PMARCACARGA1UID_MOD
