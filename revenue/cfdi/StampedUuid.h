#pragma once
// What becomes of a UUID once a document has one, whichever path gave it
// (the stamping answer, the lookup service after a lost answer, the UUID
// typed into the generation screen after a lookup):
//
//  - it is taken only when it is a UUID (IsUuid) and, when it came from the
//    lookup service, only when it is this document's;
//  - it is stored on this document's row alone (its whole key), the
//    "being stamped" mark cleared, spread to the rows the document invoices
//    and the document marked as still to be told to the portal, in one unit,
//    committed;
//  - the document is reported to the portal's Polizas service, once: right
//    after the UUID is stored, on every path, and its mark cleared; a report
//    that fails leaves the mark, and the next stamping run makes it again.
//
// The lookup service answers by series and folio only. A UUID it gives is
// this document's only when no other document of any branch, unit or type
// holds it, and no other document of the same series and folio went out
// without its answer (it carries a "being stamped" mark, or a fiscal folio
// that is no UUID): that one could be the document the UUID names. New
// documents never share a series and folio (DocumentFolio); older ones may.
// When it cannot be told, nothing is stored and nothing is sent again: a
// second stamp is never the way out of doubt.

#include "revenue/cfdi/PMARCACARGA1UID_MOD.h"
#include "revenue/documents/DocumentKey.h"

#include <QString>

#include <optional>

namespace revenue::cfdi {

using revenue::documents::DocumentKey;

struct FoundUuid {
    enum Owner {
        ThisDocument,
        OtherDocument,   // another document holds it
        Uncertain,       // another document sent without its answer may be its owner
    };
    Owner owner = ThisDocument;
    DocumentKey other;   // OtherDocument / Uncertain: which one
};

FoundUuid WhoseUuid(const QString& uuid, const DocumentKey& key);
// The message of an answer that is not (or may not be) this document's:
// nothing is stored or sent ("NO Fue Posible Timbrar el Documento ...").
QString UncertainText(const DocumentKey& key, const QString& uuid, const FoundUuid& found);

// The UUID lookup service asked for the document's series and folio (type
// code 11 for a movement-151 document, 2 for any other): the answer trimmed,
// "" when it is no UUID, or why the service could not be asked.
struct LookupAnswer {
    QString uuid;
    QString failure;
};
[[nodiscard]] LookupAnswer AskLookupService(const DocumentKey& key, short facMov151);

// What became of an earlier sending of a document whose mark this program
// has just taken (TakeStampingMark):
//  - Send: it never went out (no mark, no lost-answer text), or the service
//    knows no stamp of its series and folio: it is to be sent now;
//  - Recovered: the service's UUID is this document's (uuid; not stored yet);
//  - Refused: the UUID is, or may be, another document's; the mark is put
//    back, nothing is to be sent (text: the message naming the other one);
//  - Failed: the service could not be asked; the mark is put back (text).
struct EarlierSend {
    enum Outcome { Send, Recovered, Refused, Failed };
    Outcome outcome = Send;
    QString uuid;
    QString text;
};
struct StampingMark;
EarlierSend ResolveEarlierSend(const DocumentKey& key, const StampingMark& mark, short facMov151);

// What the UUID's own unit writes besides the document's row and its rows
// never sent (StoreUuid).
struct UuidUnit {
    // The rows the document invoices take the UUID too
    // (PMARCACARGA1UID_MOD::SpreadRows), as these values name them.
    std::optional<UuidSpread> spread;
    // The portal is still to be told of the document: it is marked
    // (FacPolizasPend 1) until ReportDocumentToPortal has told it, so that a
    // report that fails, or a program that ends before it, leaves the report
    // to the next stamping run.
    bool portalPending = false;
};

// Stores the UUID on the document (FolioFiscal trimmed, CfdiVersion the
// version stamped, the mark cleared), and on every other row of its branch,
// unit, series and number that holds no fiscal folio and was never sent to
// be stamped, with what `unit` adds, and commits: all of it or nothing, each
// write waiting for a row or a database another program holds as every write
// does. Waiting: the clerk gave up the wait, or the database refused a write
// or the commit (why in `cause`, in the clerk's words); nothing is written,
// the "being stamped" mark stays, so that the next attempt finds the UUID
// through the lookup service and stores and spreads it without a second
// stamp. NoDocument: the document is not there; nothing is written.
enum class UuidStored { Stored, Waiting, NoDocument };
[[nodiscard]] UuidStored StoreUuid(const DocumentKey& key, const QString& uuid,
                                   const QString& version = QStringLiteral("3.3"), QString* cause = nullptr,
                                   const UuidUnit& unit = {});
// What the clerk is told of a stamp StoreUuid could not store: the document
// is stamped with that UUID and waits to be recorded (Waiting: another
// program holds it, or the database refused it for `cause`), or is gone.
QString UnstoredText(const DocumentKey& key, const QString& uuid, UuidStored why, const QString& cause = {});

// The Polizas report of a stamped document; "" when the portal took it, else
// what went wrong (the UUID stays stored either way).
QString ReportToPortal(const QString& uuid, int tipo, short branch, short unit);
// The same for a document of ZEP.FACT whose UUID's unit marked it as still
// to be told (UuidUnit::portalPending): once the portal took it, the mark is
// cleared and committed; a report that fails leaves it, and the next stamping
// run (ReportPendingToPortal) makes the report again. `unmarked` (optional)
// receives what the clerk is told when the portal took the report but the
// database did not clear the mark (it is made again by the next run), ""
// otherwise.
QString ReportDocumentToPortal(const DocumentKey& key, const QString& uuid, int tipo, QString* unmarked = nullptr);
// What the clerk is told of a report that failed: `done` (what was done,
// "El CFDI quedó timbrado"), the failure, and that the next stamping run
// makes it again.
QString PortalReportText(const QString& done, const QString& failure);
// Reports the stamped documents whose report failed before, in key order,
// clearing each mark once the portal took it; stops at the first failure
// (the portal is still down, or a mark the database did not clear: then
// `unmarked` says which, and why, for the clerk; the document is reported
// again by the next run). Returns how many were reported.
int ReportPendingToPortal(QString* unmarked = nullptr);

} // namespace revenue::cfdi
