#pragma once
// The CFDI 3.2 of the older path: writes a filled CFD record as the standard's
// XML text (placeholders where the seal and the certificate go), checks it
// against the tax authority's schemas (a refused document is told with the
// schema's complaint and not sent), keeps a copy in the CFD folder
// ("<series>-<folio>.xml"; a copy that cannot be written is told), sends it
// to the stamping operation of the CFDI web service and shows the answer.
//
// A document is stamped once, whoever calls: one whose fiscal folio holds a
// UUID is not sent ("El Documento ya tiene Folio Fiscal ..."); before the call
// the document is marked as being stamped (committed), another program's mark
// refuses the send, and a document that went out before is first asked of the
// UUID lookup service (its UUID is stored instead of a second stamp). The
// UUID of the answer is stored on the document (version 3.2) and the mark
// cleared; a refused or unsent document has its mark cleared; after a failed
// call the mark stays, so the next attempt asks the lookup first.
//
// The answer is plain text: a "|" in it means the service took the document;
// the text after the "|" is the document's print page, opened through the
// desktop only when it is an http(s) address of a configured host, and the
// local copy is then deleted. Any other answer is shown as it came and the
// copy stays. A failed call (no connection, fault, time-out) is shown to the
// user and reported as not stamped.

#include "revenue/documents/DocumentKey.h"

#include <QString>

class CFD;

namespace qv {
class Currency;
}

namespace PCFDCREARXML1_MOD {

// What a call did.
enum class Outcome {
    NoFolio,         // the record has no folio, or there is no such document: nothing written or sent
    NotSent,         // the tax authority's schemas refuse it, or the lookup's UUID may be another's: told
    Stamped,         // the answer held a "|" (or the lookup gave the UUID of an earlier send)
    Answered,        // the service answered something else (shown to the user)
    Failed,          // the call (or the lookup) failed, or the stamp's UUID could not be stored (shown to the user)
    AlreadyStamped,  // the document holds its UUID: told, nothing sent
    Busy,            // another program is stamping it: told, nothing sent
};

// The document a record was built from; facMov151 as stored on it (the
// lookup service asks a movement-151 document by its own type).
struct Document {
    revenue::documents::DocumentKey key;
    short facMov151 = 0;
};

// The fiscal folio stored on the document when it is a UUID, else "".
QString StoredUuid(const revenue::documents::DocumentKey& key);

// folioFiscal: for type 2 and 11 the 36 characters of the answer from
// position 53 / 54; otherwise left as passed. answerPosition: position from 1
// of the first "|" in the answer, 0 when none.
// stampedUuid, when given, receives the UUID of a stamped answer (the 36
// characters before its "|", whatever the type) or the one the document
// already holds, "" when there is none.
[[nodiscard]] Outcome Execute(CFD& cfd, const Document& document, QString& folioFiscal, qv::Currency& answerPosition, short tipo,
                QString* stampedUuid = nullptr);
// The UUID of a stamped answer: the 36 characters before its first "|",
// blanks removed; "" when there is no "|".
QString UuidOfAnswer(const QString& answer);

// The document text of a record (declaration included), as it is sent.
QString DocumentText(const CFD& cfd);
// The document type as the 3.2 standard names it: the record's "I", "E" and
// "T" (kept so for the printed original chain) are written "ingreso",
// "egreso" and "traslado"; any other value as it stands.
QString DocumentKind(const QString& kind);
// The file name of a record's copy: "<series>-<folio>.xml", blanks trimmed.
QString FileName(const CFD& cfd);
// An amount as the document writes it: plain decimal text without trailing
// zeros, no point when whole, at most four decimals ("16", "1234.5").
QString AmountText(const qv::Currency& value);

} // namespace PCFDCREARXML1_MOD
