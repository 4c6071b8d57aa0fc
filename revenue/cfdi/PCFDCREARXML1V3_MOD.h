#pragma once
// The CFDI 3.3 document of a filled CFD record: its text (attributes in the
// standard's published order, seal and certificate as placeholders), its copy
// in the CFD folder ("<series>-<folio>.xml"), the stamping call, the reading
// of the answer, the UUID stored in ZEP.FACT (FolioFiscal, CfdiVersion "3.3")
// and the print page of the stamped document.
//
// A stamp counts only when the answer says "ExitoCFDI" TRUE with a UUID-shaped
// "RespestaWebService"; anything else, a refusal, a fault, a time-out or a lost
// connection, stores nothing and leaves the document for a later attempt. The
// state before the call is committed first.

#include <QByteArray>
#include <QString>

class CFD;

namespace PCFDCREARXML1V3_MOD {

// uuid receives the UUID and stamped 1 when the stamp succeeded; both stay as
// passed otherwise. silent 0 shows the outcome; any other value shows nothing.
void Execute(CFD& cfd, short mode, QString& uuid, short& stamped, short tipo, const QString& environment,
             short branch, short unit, const QString& series, const QString& folio, short silent);

// What went wrong in the last Execute ("" after a stamp).
QString LastError();

// The document text (UTF-8, with its XML declaration).
QByteArray DocumentText(const CFD& cfd);
// "<series>-<folio>.xml", both trimmed.
QString FileName(const CFD& cfd);
// Writes the text into the CFD folder (created when missing); the file's
// path, or "" when it could not be written.
QString WriteFile(const CFD& cfd, const QByteArray& text);

// The stamping answer: the attributes of its last "Parametros" element.
struct StampAnswer {
    QString exito;      // ExitoCFDI
    QString respuesta;  // RespestaWebService
    bool success = false;  // ExitoCFDI TRUE and a UUID-shaped answer
    QString uuid;          // the trimmed UUID when success
};
StampAnswer ReadAnswer(const QString& answer);

// Stores the UUID on every ZEP.FACT row of branch, unit, series and folio
// (any warehouse, client type or document type), with CfdiVersion "3.3".
void StoreUuid(const QString& uuid, short branch, short unit, const QString& series, const QString& folio);

} // namespace PCFDCREARXML1V3_MOD
