#pragma once
// The CFDI 3.2 of the older path: writes a filled CFD record as the standard's
// XML text (placeholders where the seal and the certificate go), checks it
// against the tax authority's schemas (a refused document is told with the
// schema's complaint and not sent), keeps a copy in the CFD folder
// ("<series>-<folio>.xml"; a copy that cannot be written is told), sends it
// to the stamping operation of the CFDI web service and shows the answer.
//
// The answer is plain text: a "|" in it means the service took the document;
// the text after the "|" is the document's print page, opened through the
// desktop only when it is an http(s) address of a configured host, and the
// local copy is then deleted. Any other answer is shown as it came and the
// copy stays. A failed call (no connection, fault, time-out) is shown to the
// user and reported as not stamped; nothing is written to the database.

#include <QString>

class CFD;

namespace qv {
class Currency;
}

namespace PCFDCREARXML1_MOD {

// What a call did.
enum class Outcome {
    NoFolio,    // the record has no folio: nothing written or sent
    NotSent,    // the tax authority's schemas refuse it: told, nothing sent
    Stamped,    // the answer held a "|"
    Answered,   // the service answered something else (shown to the user)
    Failed,     // the call failed (shown to the user)
};

// folioFiscal: for type 2 and 11 the 36 characters of the answer from
// position 53 / 54; otherwise left as passed. answerPosition: position from 1
// of the first "|" in the answer, 0 when none.
// stampedUuid, when given, receives the UUID of a stamped answer (the 36
// characters before its "|", whatever the type), "" when it holds none.
Outcome Execute(CFD& cfd, QString& folioFiscal, qv::Currency& answerPosition, short tipo,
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
