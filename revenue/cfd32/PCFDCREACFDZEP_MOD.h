#pragma once
// The CFD 3.2 record of an issued fiscal document (the older path, used by the
// charge-note reprint): header of ZEP.FACT, lines of ZEP.FACT1, the issuer of
// the branch, the approval data, one transferred tax per VAT rate, the
// withholding, the promissory note and comments addenda. Writes nothing to
// the database.
//
//   CFD cfd;
//   qv::Currency approval = qv::Currency::fromInt(28200);
//   if (PCFDCREACFDZEP_MOD::Build(cfd, approval, 2009, branch, unit, "DDFCTC", "00000015"))
//       ... print it, or send it with PCFDCREARXML1_MOD::Execute
//
// The amounts: each line's Importe is quantity x unit price to the cent (the
// one implementation of line amounts); Subtotal is their sum for this
// document alone; each VAT rate (0, 10, 11, 15, 16 %) with an amount gives its
// own transfer (the 0 % transfer carries the VAT-complement amounts of the
// lines priced 0); the withholding is 4 % of the amounts (freight) or the
// whole transferred VAT (iron sale); Total = Subtotal - withheld + transferred.

#include "revenue/cfd32/PCFDCREARXML1_MOD.h"

#include <QString>

#include <vector>

class CFD;

namespace qv {
class Currency;
class Date;
}

namespace PCFDCREACFDZEP_MOD {

// Fills the record from the document of that branch, unit, series and folio
// (the folio compared as given: eight digits). approvalNumber (in/out) and
// approvalYear are kept for a series the approval table does not name.
// False, with the record untouched, when there is no such document.
// documents, when given, receives the key of every document found.
[[nodiscard]] bool Build(CFD& cfd, qv::Currency& approvalNumber, short approvalYear, short branch, short unit,
           const QString& series, const QString& folio,
           std::vector<PCFDCREARXML1_MOD::Document>* documents = nullptr);

// Build, then write and send the CFDI 3.2 (PCFDCREARXML1_MOD, type 0) when the
// series and folio name one document (never one stamped already: the sending
// guards it), and the status-bar note of whether the document has lines to
// send.
void Execute(CFD& cfd, qv::Currency& approvalNumber, short approvalYear, short branch, short unit,
             const QString& series, const QString& folio);

// The text of a date in the promissory note: "9 DE SEPTIEMBRE DE 2017".
QString LongDate(const qv::Date& date);

} // namespace PCFDCREACFDZEP_MOD
