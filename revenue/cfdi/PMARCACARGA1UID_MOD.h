#pragma once
// Spreads the UUID of an issued document to the delivery-note lines it
// charges (ZEP.CARGA1, contra-recibo kind 19 or 20), its budget rows
// (ZEP.FACT2), the invoiced-remission register (ZEP.REMISIONFACTURADA) and the
// commercial system's remission marks (marked under the UUID; a credit note
// also unmarks the remissions of the invoice it credits).
//
// The rows take the UUID in the UUID's own unit of work (SpreadRows, which
// revenue::cfdi::StoreUuid calls before its commit): a document's UUID is
// stored and spread whole or not at all, so a spread the database refuses
// (or one whose wait the clerk gave up) leaves the document waiting for its
// UUID as after a lost answer, and the next stamp stores and spreads it
// without stamping it again. Once that unit is committed, Execute tells the
// commercial system; a mark the service refuses stops the marks and is told
// to the user (origin 0) and kept in LastError().
//
// The document is named by its whole key: its own row of ZEP.FACT is read for
// the credit note's related invoice. The budget rows and the register carry no
// document type, and are reached by branch, unit, series and folio (the
// register by series and folio, in any branch) as they were written.

#include "revenue/documents/DocumentKey.h"

#include <QString>

namespace revenue::cfdi {

// What a document charges besides its budget rows and register: the
// delivery-note lines of a penalty (tipoCoreNE 20: note coreFolio; 19: the
// contra-recibo coreFolio's bonus lines) of that year and client.
struct UuidSpread {
    int coreFolio = 0;
    short year = 0;
    int client = 0;
    short tipoCoreNE = 0;
};

} // namespace revenue::cfdi

namespace PMARCACARGA1UID_MOD {

using revenue::documents::DocumentKey;

// A step of the spread's rows that did not do its part: its status and what
// it was writing, in the clerk's words ("su distribución presupuestal").
struct Stopped {
    int status = 0;
    QString what;
};
// The UUID written into the rows the document invoices, inside the caller's
// unit of work (nothing is committed or rolled back here); each write waits
// for a row another program holds as every write does. Nothing is written
// without a UUID-shaped value.
[[nodiscard]] Stopped SpreadRows(const DocumentKey& key, const QString& uuid, const revenue::cfdi::UuidSpread& spread);

// The commercial system told of the remissions the document's committed rows
// name (SpreadRows wrote them): each marked as invoiced under the UUID, a
// credit note's invoice's given back. Writes nothing.
void Execute(const DocumentKey& key, const QString& uuid, short origin);

// What went wrong in the last Execute ("" when every mark was sent).
QString LastError();

} // namespace PMARCACARGA1UID_MOD
