#pragma once
// Cancellation of the internal control folio of an issued document that was
// never stamped: the document, named by its whole key, is read under a row
// lock and marked cancelled (cancelfac "X") only while it is still unstamped
// (no UUID in FolioFiscal) and in force (cancelfac blank); then committed.
// Any other state leaves it untouched and says why.
//
//   switch (PCANCELAFOLIOFACT_MOD::Execute(key)) { case Outcome::Cancelled: ... }

#include "revenue/documents/DocumentKey.h"

#include <QString>

namespace PCANCELAFOLIOFACT_MOD {

using revenue::documents::DocumentKey;

enum class Outcome {
    Cancelled,         // marked and committed
    Missing,           // no such document
    Stamped,           // it holds a UUID meanwhile: a stamped document keeps its folio
    AlreadyCancelled,  // cancelfac holds a value already
    Locked,            // another user holds the row
    Refused,           // the database refused the mark or its commit (`cause`)
};

[[nodiscard]] Outcome Execute(const DocumentKey& key, QString* cause = nullptr);

// The message a user sees for an outcome other than Cancelled (a refusal with
// its cause).
QString Refusal(Outcome outcome, const DocumentKey& key, const QString& cause = {});

} // namespace PCANCELAFOLIOFACT_MOD
