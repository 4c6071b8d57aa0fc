#pragma once
// Copy of a draft (ZEP.FACTTMP / ZEP.FACTTMP1) into the issued documents
// (ZEP.FACT / ZEP.FACT1) under its definitive folio.
//
// One transaction: the header is written first, then its lines; the document
// that the draft substitutes is marked; the draft and its lines are deleted;
// the bonus lines of the contra-recibo (ZEP.CARGA1), the budget distribution
// (ZEP.FACT2) and the invoiced remissions (ZEP.REMISIONFACTURADA) get the
// folio; then one commit. Nothing of it is written when the folio is already
// taken or the draft is gone, nor when any of its statements does not do its
// part (a row another program holds, its wait given up) or the commit fails:
// the transaction is rolled back and the draft stays as it was. So there is
// never a draft and an issued copy of it at once, never a substituted
// document left unmarked, and never a document half-written.
//
// Outputs: the draft's folcore, the year of its date and its client number
// (what the UUID propagation needs); unchanged when the draft is not found.

#include "revenue/documents/DocumentKey.h"

#include <QString>
#include <QStringList>

namespace PCREAFACTURA_MOD {

enum class CopyResult {
    Issued,        // written and committed
    FolioTaken,    // the folio belongs to another document: nothing written
    DraftMissing,  // no draft with that key: nothing written
    DraftsAlike,   // several drafts have that number (warehouses, client types): nothing written
    Busy,          // another program holds a row the issue writes (the wait given up): nothing written
    Failed,        // a read, a write or the commit of the issue failed otherwise: nothing written
};
// The same, telling what happened. warehouse and tipcte name the draft among
// those of that number (-1: any, when it is the only one); issued receives the
// key of the document written; held, for Busy and Failed, what the statement
// that stopped the issue was writing ("el documento en captura", "el
// documento FC-00000007, que este sustituye"; "" for the commit); cause, for
// Failed, why, in the clerk's words (qv::data::RefusalCause).
[[nodiscard]] CopyResult Copy(short branch, short unit, const QString& draftNumber, const QString& series, short tipdoc,
                const QString& folio, int& coreFolio, short& year, int& supplierNumber, short warehouse = -1,
                short tipcte = -1, revenue::documents::DocumentKey* issued = nullptr, QString* held = nullptr,
                QString* cause = nullptr);

// The texts of the draft (header and lines, as Copy would take it) longer
// than the document's column they go to, one sentence each naming the line
// and the field ("La línea 2 tiene 920 caracteres en "Descripción", más de
// los 250 que admite el campo."); empty when all fit. A draft can hold them
// when it was written before the screens checked their texts, or by another
// program: the issue refuses it before it takes a folio. A draft that could
// not be read gives the one sentence that says so.
QStringList LongTexts(short branch, short unit, const QString& draftNumber, const QString& series, short tipdoc,
                      short warehouse = -1, short tipcte = -1);

// The draft's key text: "123" and " 123" give "00000123".
QString DraftKey(const QString& draftNumber);

} // namespace PCREAFACTURA_MOD
