#pragma once
// The CFDI of payments of a payment receipt (a ZEP.FACT document of type 2
// whose payments are rows of ZEP.FACTCXC): the issuer, the document text
// (CFDI 3.3, type "P", with the payments complement 1.0 and the addenda), its
// copy in the CFD folder, the stamping call and the builder that fills the
// record and records the UUID on the receipt.
//
// A stamp counts only when the answer says "ExitoCFDI" TRUE with a UUID in
// "RespestaWebService"; "TRUE" without one is a failure. The receipt is
// marked as being stamped (StampingMark) and that mark committed before the
// call, so two programs never send it at once; a receipt whose earlier answer
// was lost, or one taken up again from the pending list, is first looked up
// in the UUID service by series and folio, and a UUID found there is stored
// instead of stamping again. A receipt that is not found is never sent, and
// the builder starts every receipt from an empty record.

#include "revenue/documents/DocumentKey.h"
#include "revenue/payments/CFDI_Ing.h"

#include <QByteArray>
#include <QString>

namespace PCFDIDATOSEMISOR_MOD {
// The issuing company of a branch (1-19 and 40-59 the organisation, 20-39 the
// parent agency, any other: nothing written), the place of issue of the unit
// and the regime key 601. Reads only; never commits.
void Execute(short branch, short unit, CFDI_Ing& document);
} // namespace PCFDIDATOSEMISOR_MOD

namespace PCREAXMLING_MOD {

// The document text (UTF-8 with its XML declaration).
QByteArray DocumentText(const CFDI_Ing& document);
// "<series>-<folio>.xml", both trimmed.
QString FileName(const CFDI_Ing& document);

enum class Sent { NotSent, Refused, Unknown, Stamped };

// Writes the file, sends the document and reads the answer. uuid and result
// are set only on a stamp (result 1). quiet 0 shows the success message and
// opens the print page; failures are always shown.
[[nodiscard]] Sent Execute(const CFDI_Ing& document, QString& uuid, short& result, short tipo, const QString& environment,
             short quiet);
QString LastError();

} // namespace PCREAXMLING_MOD

namespace PCFDI33_ING_MOD {

using revenue::documents::DocumentKey;

// Whether the UUID service is asked before the receipt is sent.
enum class Lookup {
    AskFirst,    // a receipt taken up again: it may have been stamped with its answer lost
    NotNeeded,   // made in this same step
};

// Builds and stamps the CFDI of payments of the receipt (branch, unit,
// series, number, type 2); on a stamp stores FolioFiscal and CfdiVersion "3.3"
// on the receipt and sets result 1 and uuid. The document is emptied first.
void Execute(CFDI_Ing& document, short branch, short unit, const QString& series, const QString& number,
             QString& uuid, short tipo, short& result, const QString& environment, short quiet,
             Lookup lookup = Lookup::AskFirst);
QString LastError();

// Fills the record from the receipt and its payments (no file, no service).
// False, with the record left empty, when there is no such receipt.
[[nodiscard]] bool BuildRecord(CFDI_Ing& document, short branch, short unit, const QString& series, const QString& number,
                 DocumentKey* key = nullptr);

// The two-digit payment-form key: 3 gives "03".
QString FormKey(short form);

} // namespace PCFDI33_ING_MOD
