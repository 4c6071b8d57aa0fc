#pragma once
// What becomes of a UUID once a document has one, whichever path gave it
// (the stamping answer, the lookup service after a lost answer, the UUID
// typed into the generation screen after a lookup):
//
//  - it is taken only when it is a UUID (IsUuid) and, when it came from the
//    lookup service, only when the stamped document it names is this one;
//  - it is stored on this document's row alone (its whole key), the
//    "being stamped" mark cleared, and committed;
//  - the document is reported to the portal's Polizas service, once: right
//    after the UUID is stored, on every path.
//
// The lookup service answers by series and folio, and an invoice and a charge
// note of one series can share a folio. So a UUID it gives is this document's
// only when no other document holds it, and no other document of the branch,
// unit, series and folio that was sent without its answer (it still carries
// its "being stamped" mark) differs from this one in type, receiver RFC or
// total: that one could be the document the UUID names.

#include "revenue/documents/DocumentKey.h"

#include <QString>

namespace revenue::cfdi {

using revenue::documents::DocumentKey;

struct FoundUuid {
    enum Owner {
        ThisDocument,
        OtherDocument,   // another document holds it: this one is stamped as new
        Uncertain,       // another document sent without its answer may be its owner
    };
    Owner owner = ThisDocument;
    DocumentKey other;   // OtherDocument / Uncertain: which one
};

FoundUuid WhoseUuid(const QString& uuid, const DocumentKey& key);
// The message of an Uncertain answer: nothing is stored or sent.
QString UncertainText(const DocumentKey& key, const QString& uuid, const FoundUuid& found);

// The UUID lookup service asked for the document's series and folio (type
// code 11 for a movement-151 document, 2 for any other): the answer trimmed,
// "" when it is no UUID, or why the service could not be asked.
struct LookupAnswer {
    QString uuid;
    QString failure;
};
LookupAnswer AskLookupService(const DocumentKey& key, short facMov151);

// Stores the UUID on the document (FolioFiscal trimmed, CfdiVersion "3.3",
// the mark cleared) and commits. False when the document is not there.
bool StoreUuid(const DocumentKey& key, const QString& uuid);

// The Polizas report of a stamped document; "" when the portal took it, else
// what went wrong (the UUID stays stored either way).
QString ReportToPortal(const QString& uuid, int tipo, short branch, short unit);

} // namespace revenue::cfdi
