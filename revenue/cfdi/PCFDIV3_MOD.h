#pragma once
// The CFDI 3.3 of an issued fiscal document: fills the CFD record from the
// document's header and lines (ZEP.FACT / ZEP.FACT1, found by the document's
// whole key), writes the XML file, has it stamped by the CFDI web service,
// stores the UUID on that document and reports it to the portal's Polizas
// service.
//
// The document is marked as being stamped (StampingMark) before anything is
// sent, so two programs never send it at once. A document that went out
// before (its answer lost, or a program that died while stamping it) is
// first looked up in the UUID lookup service; the UUID found is taken only
// when it is this document's (StampedUuid); when it is, or may be, another
// document's nothing is sent and the user is told. A document never sent is
// stamped without asking. Nothing is sent that the checks, the charged rates
// (ChargedRates) or the tax authority's schemas refuse. A service failure
// never leaves this procedure: the user is told (origin 0) and the UUID comes
// back empty; the document stays issued and unstamped for a later attempt.
// Every document whose UUID is stored is reported to Polizas once; a report
// that failed is made again by the next call.

#include "revenue/cfdi/PMARCACARGA1UID_MOD.h"
#include "revenue/documents/DocumentKey.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class CFD;

namespace PCFDIV3_MOD {

using revenue::documents::DocumentKey;

// Builds, writes and stamps the CFDI 3.3 of an issued document; stores the
// UUID in one unit with its spread (the rows the document invoices: those
// `spread` names, or its own row's FacFolCore, year of fecfact, ncliente and
// FacTipoCoreNe) and the mark that the portal is still to be told.
// uuid comes back only once it is stored (see UnrecordedUuid). Never throws for a service failure: tells the user (origin 0) and returns an empty uuid.
// issuerCode is the portal type code (in/out): set from the branch; kept for branches outside the ranges.
void Execute(CFD& cfd, const DocumentKey& key, int& approvalNumber, short approvalYear, QString& uuid,
             int& issuerCode, const QString& environment, short origin,
             const std::optional<revenue::cfdi::UuidSpread>& spread = std::nullopt);

// What went wrong in the last Execute ("" when the document was stamped or its
// UUID recovered): for callers that run quietly (origin other than 0).
QString LastError();
// The UUID the service gave the document in the last Execute when it could
// not be stored ("" otherwise): the document is stamped and waits to be
// recorded (LastError says so); Execute returned an empty uuid.
QString UnrecordedUuid();

// ---------------------------------------------------------------- the steps

// The values of the document's header that the record is built from.
struct Header {
    short emfc = 0, scfc = 0, alfc = 0;
    QString numser, numfact;
    short tipdoc = 0, tipcte = 0, facMov151 = 0;
    qv::Date fecfact, fecfact2;
    qv::Currency descto;          // DesctoFact, a percentage
    short formaPago = 0;          // f_CveFormaPago
    QString metodoPago, usoCfdi;  // f_CveMetodoPago, f_CveUsoCFDI
    QString tipoRelacion, folioFiscalOrigen;
    short banpagare = 0;
    QString numerctapgo;
    short retban = 0, factreten = 0;
    QString rfcfact, nomcliente, domicilio, domicilio2, ciudadfact, factCodPos;
    QString comentfact;
};

// One line of ZEP.FACT1.
struct Line {
    QString unidadMed;
    int cveArt = 0;
    QString descrip;
    qv::Currency cantidad, puni;
    QString claveProdServ, claveUnidad;
    qv::Currency ivalin;   // fraction: 0.16
    short ivaIeps = 0;
    qv::Currency tasaIeps; // fraction: 0.08
    short consfac = 0;
};

// Where the receiver's address comes from (see ReceiverAddress).
struct ReceiverPlace {
    bool flag = false;   // found in the catalogs, or the special customer
    QString state, municipality, locality;
};

// Portal type code of a branch: 2 (11 for movement 151) for branches 1-19 and
// 40-59, 18 for 20-39 and 60-79, the current value otherwise.
[[nodiscard]] int TipoForBranch(short branch, short facMov151, int current);
// Approval number and year of the printed-folio era for a series and folio;
// false (values untouched) when no rule names them.
bool Approval(const QString& series, const QString& folio, int& number, short& year);
// The two-character payment-form key: 1 gives "01".
QString PaymentFormKey(short formaPago);

// The text clean-up lists of ZEP.CARACTERESNO and ZEP.CARACTERESBUSCAREM.
struct CharacterLists {
    QString forbidden;                               // every CaracterNO
    std::vector<std::pair<QString, QString>> search; // BuscarCarac -> RemplazarPor, in key order
};
CharacterLists LoadCharacterLists();
// Forbidden characters out (the first of the list removed, the others each
// made a blank), then every search character replaced in list order, trimmed.
QString CleanText(const QString& text, const CharacterLists& lists);
// The receiver's catalog entry by RFC (suppliers of goods, then service
// providers) with its place names.
ReceiverPlace FindReceiverInCatalogs(const QString& rfc);
// Fills CFD.Receptor (RFC, cleaned name, address).
void FillReceiver(CFD& cfd, const Header& header, const ReceiverPlace& place, const CharacterLists& lists);
// Lines, line taxes, withholdings, transferred taxes, subtotal, discount and
// total, through the one implementation of document amounts.
void FillLinesAndTotals(CFD& cfd, const Header& header, const std::vector<Line>& lines,
                        const std::function<QString(const QString&)>& clean);
// The addenda items: promissory note, comments, payment account, document class.
void FillAddenda(CFD& cfd, const Header& header);
// The promissory-note text of a filled record.
QString PromissoryNote(const CFD& cfd, const qv::Date& issueDate);
// The comment of the addenda (with the substitution banner for relation "04").
QString CommentText(const QString& comentfact, const QString& tipoRelacion);
// The Polizas report of a stamped document.
QString PolizasText(const QString& uuid, int tipo, short branch, short unit);

// Reads the document and fills the record (no file, no service). False when
// ZEP.FACT has no such document.
[[nodiscard]] bool BuildRecord(CFD& cfd, const DocumentKey& key, int& approvalNumber, short approvalYear, int& issuerCode);

} // namespace PCFDIV3_MOD
