#pragma once
// The total of an issued document (ZEP.FACT with its lines in ZEP.FACT1), as
// the document query, its report and the pass of receipts to the banks show
// it. The amounts come from the one implementation of line amounts and
// document totals (revenue/documents/DocumentAmounts.h), so every panel and
// report agrees with the issued invoice to the cent.

#include "runtime/core/Currency.h"

#include <QString>

namespace revenue::queries {

// The seven key columns of ZEP.FACT / ZEP.FACT1.
struct DocumentKey {
    short emfc = 0;
    short scfc = 0;
    short alfc = 0;
    QString numser;
    QString numfact;
    short tipcte = 0;
    short tipdoc = 0;

    bool operator==(const DocumentKey&) const = default;
};

// The header values the total depends on.
struct DocumentTerms {
    qv::Currency discountPercent;   // DesctoFact
    short retban = 0;               // 1: four per cent of the amount withheld (freight)
    short factreten = 0;            // 1: the whole VAT withheld (iron sale)
};

// Reads the document's lines through the statement of the given cursor name
// (declared once per run under the caller's object name) and gives the
// document total: subtotal - discount + VAT + IEPS - withheld. A document
// without lines totals 0.
qv::Currency IssuedDocumentTotal(const QString& cursorName, const QString& objectName, const DocumentKey& key,
                                 const DocumentTerms& terms);

} // namespace revenue::queries
