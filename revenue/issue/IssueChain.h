#pragma once
// The issue of one draft in one step, for the fiscal-documents panel and the
// penalty-invoice panel:
//   0. the draft is checked for what the tax authority would refuse in its
//      CFDI (a line without description, payment form 0, a taxed line that
//      rounds to zero, PPD with a payment form other than 99): a refused draft
//      is told and nothing is issued;
//   1. definitive folio under the series lock (PFOLIOSDEF_MOD::Allocate);
//   2. the draft copied into ZEP.FACT / ZEP.FACT1 and deleted, committed in one
//      transaction (PCREAFACTURA_MOD::Copy) BEFORE the stamping call;
//   3. the CFDI built and stamped (PCFDIV3_MOD::Execute), its UUID stored and
//      spread to what the draft charged in one unit;
//   4. only with a UUID: the commercial system told of the remissions
//      (PMARCACARGA1UID_MOD::Execute).
// From the copy on, the document travels as its whole key (DocumentKey): the
// invoice and the charge note of one series may share a folio.
// A refused folio or a copy that wrote nothing stops the chain with nothing
// written. A failed stamp leaves the issued document complete and unstamped
// (the pending-stamping panel finds it); nothing is spread then and no success
// is reported.
//
//   revenue::issue::IssueRequest r{branch, unit, series, tipdoc, draftNumber, tipoCoreNE, environment, 0};
//   const revenue::issue::IssueOutcome o = revenue::issue::IssueDraft(cfd, r, approvalNumber, 2009, issuerCode);
//   if (o.stage == revenue::issue::IssueStage::Stamped) ...
//
// Origin 0 (the fiscal-documents panel) shows the folio notice after the copy
// is committed, and a message when the document stayed unstamped; origin 2
// (the penalty batch) shows nothing: the caller reports per document.

#include "revenue/cfdi/PMARCACARGA1UID_MOD.h"
#include "revenue/documents/DocumentKey.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class CFD;

namespace revenue::issue {

using revenue::documents::DocumentKey;

struct IssueRequest {
    short branch = 0;
    short unit = 0;
    QString series;
    short tipdoc = 0;
    QString draftNumber;     // temporary folio of the draft ("00000012" or "12")
    // The draft's warehouse and client type; -1: any, when only one draft
    // has that number (two drafts that share it are not issued together).
    short warehouse = -1;
    short tipcte = -1;
    short tipoCoreNE = 0;    // contra-recibo kind of the draft, for the UUID spread
    QString environment;     // "Produccion", "Ambiente QA", "Desarrollo"
    short origin = 0;        // 0 fiscal-documents panel, 2 penalty batch
};

enum class IssueStage {
    NotIssued,         // nothing written (folio refused, draft gone, folio taken)
    IssuedNotStamped,  // ZEP.FACT holds the complete document without UUID
    Stamped,           // stamped and its UUID spread
};

struct IssueOutcome {
    IssueStage stage = IssueStage::NotIssued;
    DocumentKey key;    // the issued document (when issued)
    QString folio;      // definitive folio ("" when none was given)
    QString uuid;       // trimmed; "" unless stamped
    QString message;    // what went wrong, for the caller's report ("" when stamped)
    int coreFolio = 0;
    short year = 0;
    int clientNumber = 0;
};

// A new CFD record (one per panel, handed to every issue).
std::shared_ptr<CFD> NewCfdRecord();

[[nodiscard]] IssueOutcome IssueDraft(CFD& cfd, const IssueRequest& request, int& approvalNumber, short approvalYear,
                        int& issuerCode);

// The stamping step (3): by default PCFDIV3_MOD::Execute (the document was
// never sent: no lookup first), its UUID stored with its spread to what the
// draft charged (`spread`). Tests may replace it; an empty function restores
// the default. Returns the previous one.
using StampStep = std::function<void(CFD& cfd, const DocumentKey& key, int& approvalNumber, short approvalYear,
                                     QString& uuid, int& issuerCode, const QString& environment, short origin,
                                     const revenue::cfdi::UuidSpread& spread)>;
StampStep SetStampStep(StampStep step);

// Step 0: what the tax authority would refuse in the draft's CFDI, one
// message a line; empty when nothing (receipts carry no CFDI: never refused).
QStringList DraftRefusals(const IssueRequest& request);

} // namespace revenue::issue
