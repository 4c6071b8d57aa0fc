#pragma once
// The CFDI 3.3 document of a filled CFD record: its text (attributes in the
// standard's published order, seal and certificate as placeholders), its copy
// in the CFD folder ("<series>-<folio>.xml"), the stamping call, the reading
// of the answer, the UUID stored in ZEP.FACT (FolioFiscal, CfdiVersion "3.3")
// and the print page of the stamped document.
//
// Nothing is sent that the tax authority would refuse: the document is
// checked first (CfdiRules: missing description, payment form 00, a taxed
// line that rounds to zero, PPD with a payment form other than 99) and then
// against the published schemas (CfdiSchema); a refused document is told to
// the user with the reason and is not sent.
//
// A stamp counts only when the answer says "ExitoCFDI" TRUE with a UUID
// (IsUuid) in "RespestaWebService"; anything else, a refusal, a fault, a
// time-out or a lost connection, stores nothing and leaves the document for a
// later attempt. The caller has committed the state before the call (the
// document's "being stamped" mark, StampingMark). The UUID is stored on the
// document's own row (its whole key), with what the caller's unit adds (its
// spread, the portal's pending report: StampedUuid); success is told only
// once it is.

#include "revenue/cfdi/StampedUuid.h"
#include "revenue/documents/DocumentKey.h"

#include <QByteArray>
#include <QString>

class CFD;

namespace PCFDCREARXML1V3_MOD {

using revenue::documents::DocumentKey;

// What became of the document.
enum class Sent {
    NotSent,   // refused by the checks before sending (told to the user)
    Refused,   // the service answered without a stamp
    Unknown,   // no answer (fault, time-out, lost connection): it may have been stamped
    Stamped,   // stamped, its UUID stored
    Unrecorded,   // stamped, its UUID not stored (StoreUuid): the mark stays, LastError names the UUID
};

// uuid receives the UUID and stamped 1 when the stamp succeeded and its UUID
// is stored; uuid alone when it could not be stored (Unrecorded); both stay as
// passed otherwise. silent 0 shows the outcome; any other value shows nothing.
// `unit`: what is stored with the UUID (StoreUuid).
[[nodiscard]] Sent Execute(CFD& cfd, const DocumentKey& key, QString& uuid, short& stamped, short tipo,
                           const QString& environment, short silent, const revenue::cfdi::UuidUnit& unit = {});

// What went wrong in the last Execute ("" after a stamp).
QString LastError();

// The document text (UTF-8, with its XML declaration).
QByteArray DocumentText(const CFD& cfd);
// "<series>-<folio>.xml", both trimmed.
QString FileName(const CFD& cfd);
// Writes the text into the CFD folder (created when missing); the file's
// path, or "" when it could not be written (error then says why).
QString WriteFile(const CFD& cfd, const QByteArray& text, QString* error = nullptr);

// The stamping answer: the attributes of its last "Parametros" element.
struct StampAnswer {
    QString exito;      // ExitoCFDI
    QString respuesta;  // RespestaWebService
    bool success = false;  // ExitoCFDI TRUE and a UUID in the answer
    QString uuid;          // the trimmed UUID when success
};
[[nodiscard]] StampAnswer ReadAnswer(const QString& answer);

// The reasons the document would be refused ("" when none): the rules of
// CfdiRules and the schema's complaint about its text.
QString Refusal(const CFD& cfd, const QByteArray& text);

} // namespace PCFDCREARXML1V3_MOD
