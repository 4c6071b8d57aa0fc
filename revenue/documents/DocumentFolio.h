#pragma once
// The definitive folio of a new issued document: the last folio of the
// series in ZEP.FACT, in any branch, unit and document type, plus one, as
// eight digits with leading zeros ("00000124"). So a series and folio name
// one document (the UUID lookup service tells documents apart by nothing
// else); where a series is used by one branch, unit and type, as usual, the
// numbering is that of the series in that branch, unit and type. Every writer of new documents (the
// issue of a draft, the invoices made from a folio range of receipts) takes
// its folios here, so that two programs never give one folio twice.
//
// The folio is handed out under the series lock of the number allocator: the
// call opens the write transaction and takes the lock of that series, and the
// lock is held until the transaction ends. The caller writes the document
// with it in the same transaction and commits (or rolls back when it stops).
// A second call in the same transaction sees the documents written so far.
//
//     QString folio;
//     const int st = revenue::documents::AllocateFolio(1, 1, "FC", 1, folio);
//     if (st != 0) ... stop: 103 the series stays locked, 1 no eight-digit folio left

#include <QString>

namespace revenue::documents {

[[nodiscard]] int AllocateFolio(short branch, short unit, const QString& series, short tipdoc, QString& folio);

// A number as the eight-digit folio text: 7 gives "00000007".
QString FolioText(qint64 number);

} // namespace revenue::documents
