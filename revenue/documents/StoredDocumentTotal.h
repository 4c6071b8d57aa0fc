#pragma once
// The total of a stored document from its lines: a draft (ZEP.FACTTMP1, with
// the draft screen's settings) or an issued document (ZEP.FACT1, with the
// issue's settings), by the one implementation of document amounts. Every
// panel, report and check that lists a document's total reads it here, so
// they all show the total the clerk saw.

#include "revenue/documents/DocumentAmounts.h"
#include "runtime/core/Currency.h"

#include <QString>

#include <vector>

namespace revenue::documents {

enum class StoredDocument { Draft, Issued };

// The seven key columns of a draft or an issued document.
struct StoredKey {
    short branch = 0, unit = 0, warehouse = 0;
    QString series, number;
    short tipcte = 0, tipdoc = 0;
};

// The header values the total depends on.
struct StoredTerms {
    qv::Currency discountPercent;   // DesctoTmp / DesctoFact
    short retban = 0;               // 1: freight, four per cent withheld
    short factreten = 0;            // 1: iron sale, the whole VAT withheld
};

// The total of a stored document whose lines were read already (a list that
// reads many documents with one statement): the same settings and amounts as
// StoredDocumentTotal.
qv::Currency StoredLinesTotal(StoredDocument kind, const std::vector<LineInput>& lines, const StoredTerms& terms);

// Reads the lines through the cursor of that name (declared once per run under
// the caller's object name) and gives subtotal - discount + VAT + IEPS -
// withheld. A document without lines totals 0.
qv::Currency StoredDocumentTotal(StoredDocument kind, const QString& cursorName, const QString& objectName,
                                 const StoredKey& key, const StoredTerms& terms);

} // namespace revenue::documents
