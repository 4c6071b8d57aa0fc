#pragma once
// Definitive folio of a new issued document: the last folio of the branch,
// unit, series and document type in ZEP.FACT plus one, as eight digits with
// leading zeros ("00000124").
//
// The folio is handed out under the series lock of the number allocator: the
// call opens the write transaction and takes the lock of that series, and the
// lock is held until the transaction ends. The caller writes the document with
// it (PCREAFACTURA_MOD, which commits) or, when it stops, rolls back
// (qv::data::RollbackAll). So two clerks issuing in the same series at once get
// two different folios. When the series stays locked (the user gave up
// waiting) the folio comes back empty and the issue must stop.
//
// With origin 0 (the fiscal-documents panel) the folio is shown with
// "Conserve su folio definitivo para entrar a la opción Generación de CFDI en
// caso de fallo: " and the series-folio; any other origin shows nothing.

#include <QString>

namespace PFOLIOSDEF_MOD {
void Execute(short branch, short unit, const QString& series, short tipdoc, QString& folio, short origin);

// The same without any message: status 0 with the folio set, 103 when the
// series stays locked, other statuses of the data layer.
[[nodiscard]] int Allocate(short branch, short unit, const QString& series, short tipdoc, QString& folio);

// The message of a refused folio (status of Allocate).
QString RefusalText(int status, const QString& series);

// The folio notice of origin 0.
QString NoticeText(const QString& series, const QString& folio);
} // namespace PFOLIOSDEF_MOD
