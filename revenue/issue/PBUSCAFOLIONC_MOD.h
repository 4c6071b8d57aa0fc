#pragma once
// A new draft made as a copy of an issued invoice or charge note named by its
// series and folio: the header (client, address, bank and payment data, CFDI
// keys, discount, withholding flags, comment) and every line, under the new
// series, number, document type and client type, dated today, with the UUID of
// the issued document as its related fiscal folio. The issued document is not
// changed; only the new draft is written. notFound is 1 when ZEP.FACT holds no
// document of that series and folio (0 otherwise, also when it is a credit
// note or a receipt, which are not copied).
//
// A header or a line that cannot be written (its key is taken, or another
// program holds it or the database and the clerk gives up the wait), a read
// that fails or a commit the database refuses stops the copy: nothing of it
// stays, the user is told why and notFound comes back 2. So does a series and
// folio that names more than one document (an invoice and a charge note share
// folios): nothing is copied.

#include <QString>

namespace PBUSCAFOLIONC_MOD {
void Execute(short branch, short unit, const QString& newSeries, const QString& newNumber,
             const QString& issuedSeries, const QString& issuedFolio, short tipdoc, short tipcte,
             short& notFound);
} // namespace PBUSCAFOLIONC_MOD
