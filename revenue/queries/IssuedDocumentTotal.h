#pragma once
// The total of an issued document (ZEP.FACT with its lines in ZEP.FACT1), as
// the document query, its report and the pass of receipts to the banks show
// it. The amounts come from the one implementation of line amounts and
// document totals (revenue/documents/DocumentAmounts.h), so every panel and
// report agrees with the issued invoice to the cent.
//
// A list of many documents reads them with one statement (DocumentQuery):
// every line of every document that passes the filters, in key order, so that
// each document's total is worked out from the lines as they arrive, with no
// statement per document.
//
//   DocumentQuery q(QStringLiteral("W04272"), QStringLiteral("WCONSULTAFACTURAS"), 100);
//   DocumentQueryFilters f{.branch = 7, .unit = 3, .client = 500};   // .everyUnit: the whole branch
//   QueriedDocument d;
//   for (bool more = q.Open(f); more && q.Next(d);)
//       for (const QueriedDocument::Line& l : d.lines)
//           if (q.Listed(l)) ... d.total ...

#include "runtime/core/Currency.h"

#include <QString>

#include <vector>

namespace qv::data {
class Cursor;
}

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

// The filters of the document query and its report. An empty value (0, "")
// applies no condition.
struct DocumentQueryFilters {
    short branch = 0;      // always applied
    short unit = 0;        // applied unless everyUnit
    bool everyUnit = false;
    QString date;          // "yyyy-mm-dd"
    int client = 0;
    QString rfc;           // compared without trailing blanks
    int budgetItem = 0;    // documents with a line of this item; Listed() tells those lines
    // Documents of this total (zero: any). The statement gives the documents
    // whose stored total is this one and those whose total is not stored; the
    // caller compares the worked-out total, which is the stored one.
    qv::Currency total;
};

// One issued document as the query reads it.
struct QueriedDocument {
    struct Line {
        short consfac = 0;
        int budgetItem = 0;   // ppartida
    };
    DocumentKey key;
    DocumentTerms terms;
    QString rfc;              // rfcfact, right-trimmed
    QString name;             // nomcliente, right-trimmed
    int client = 0;           // ncliente
    QString date;             // fecfact, 19 characters
    std::vector<Line> lines;  // every line of the document, in line order
    qv::Currency total;       // from every line
};

// The issued documents that pass the filters, each with every one of its
// lines and its total, read in key order through one statement. Each
// combination of filters has a statement of its own (declared once per run
// under the base cursor name followed by a letter per filter given: U unit,
// F date, C client, R RFC, P budget item, T total), written so that the engine can
// go straight to the rows through the table's indexes; every value is bound.
class DocumentQuery {
public:
    // fetchSize: rows per round trip; a reading that goes on for long (a
    // filter on the total, which every document must be read for) moves to
    // batches of LongFetchSize.
    static constexpr int LongFetchSize = 1000;
    DocumentQuery(QString cursorBase, QString objectName, int fetchSize);
    ~DocumentQuery();
    DocumentQuery(const DocumentQuery&) = delete;
    DocumentQuery& operator=(const DocumentQuery&) = delete;

    // Runs the statement of these filters; false when no document passes
    // (the statement is then released).
    bool Open(const DocumentQueryFilters& filters);
    // The next document; false at the end, where the statement is released.
    bool Next(QueriedDocument& doc);
    bool AtEnd() const { return !onRow_; }
    // Releases the statement before the end.
    void Close();
    // Whether a line is listed: every line, or with a budget item filter the
    // lines of that item.
    bool Listed(const QueriedDocument::Line& line) const;

    // The cursor name and the statement of a combination of filters.
    static QString CursorName(const QString& cursorBase, const DocumentQueryFilters& filters);
    static QString Statement(const DocumentQueryFilters& filters);

private:
    QString base_, object_;
    int fetchSize_;
    int budgetItem_ = 0;
    int documentsRead_ = 0;
    qv::data::Cursor* cursor_ = nullptr;
    bool onRow_ = false;
};

} // namespace revenue::queries
