#pragma once
// The contra-recibo of the single window: the supplier's documents that carry
// one contra-recibo number, added up, recorded in ZEP.CONTRAR1 and printed in
// three copies ("ORIGINAL PROVEEDOR", "COPIA  " and the responsible area,
// "COPIA TESORERIA") on the report frame.
//
// Four print procedures share one implementation; what sets them apart is
// data (ContraReciboMember): the documents taken from the CFDI portal or
// captured by hand, the organisation's or the parent agency's logo and
// heading, the line height and the positions that differ, the cursor names.
//
//   PVUCRECIBOCFD2A_MOD      CFDI documents, the organisation
//   PVUCRECIBOKANDROSE_MOD   CFDI documents, the parent agency
//   PVUCRECIBONVO_MOD        documents captured by hand, the organisation
//   PVUCRECIBONVOKAN_MOD     documents captured by hand, the parent agency
//
// The record's write rule: a new number is inserted in status "C"; a number
// already recorded is read locked and rewritten only while it is still in
// "C", without ZAVOD, unpublished and held for payment by nothing else (the
// one test of common/factoring/PaymentHold.h: not in a payment request nor
// marked for one, not offered to the bank, not discounted, no payment to its
// supplier recorded), and the rewrite itself asks the first three again. A
// requested contra-recibo thus keeps its request's mark, its payment form
// and the amounts it was requested for; the print tells the clerk what holds
// it and that its record was not refreshed. The
// members for documents captured by hand also write the prompt's dates into
// the documents, but only while the record may still be rewritten; a
// contra-recibo that is closed is printed with the dates it was recorded
// with. Everything a print writes is committed once, at its end.
//
// Settings (section "QVFiles" of the program's INI file): OrganisationLogoFile
// and ParentAgencyLogoFile, the two logo pictures.

#include "runtime/core/Date.h"

#include <QString>
#include <QStringList>
#include <QList>
#include <cstdint>

namespace single_window {

// A rectangle of the report engine (left, top, right, bottom); a section's
// top and bottom are relative to where the section starts.
struct CrBox {
    int l = 0, t = 0, r = 0, b = 0;
};

// A vertical line: x from top to bottom.
struct CrRule {
    int x = 0, t = 0, b = 0;
};

// The positions of one member's document.
struct ContraReciboLayout {
    int lineHeight = 15;
    QString logoSetting;          // the INI setting naming the logo picture
    CrBox logo;
    // Page header: the unit's town, postal code and address, the date, the
    // number and the due date; drawn bold where the member says so.
    bool headerBold = false;
    CrBox town, postalCode, address, date, number, dueDate;
    // "Impto. Retenido" of the headings drawn for documents other than type 2.
    CrBox retainedLabelB;
    // The fiscal folio's label of a document line: "Folio Fiscal" in one
    // cell, or "Folio" and "Fiscal" apart.
    bool splitFolioLabel = false;
    // Deposit line.
    int depositHeight = 22;
    CrBox depositTotal, depositLabel;
    // Totals line.
    int totalsHeight = 32;
    CrBox totalsBox;
    QList<CrRule> totalsRules;
    CrBox totalsLabel;
    QList<CrBox> totalsAmounts;   // gross, VAT, IEPS, TUA, retention, retained VAT, retained ISR, net
    // Observations and signatures.
    bool signaturesBold = false;
    int secondColumn = 524;
    CrBox signatureLine, areaKey, areaName, signatoryName, signatoryPost;
    CrBox nameAndSignature, received, areaKeyLabel, ofTheExpense, treasury;
    bool showsAreaName = true;
};

struct ContraReciboMember {
    QString object;        // "PVUCRECIBOCFD2A": the cursors' object name
    QString title;         // the dialog's title and the document's name
    bool manual = false;   // documents captured by hand: dates from the prompt
    bool readsArea = true; // the responsible area's name is read
    // Cursor names: unit, supplier, documents, create, read, rewrite, dates.
    QString unitCursor, supplierCursor, documentsCursor, createCursor, readCursor, rewriteCursor, datesCursor;
    ContraReciboLayout layout;
};

const ContraReciboMember& CfdiOrganisationMember();
const ContraReciboMember& CfdiParentAgencyMember();
const ContraReciboMember& ManualOrganisationMember();
const ContraReciboMember& ManualParentAgencyMember();

// What a print is asked for.
struct ContraReciboRequest {
    short branch = 0;
    short unit = 0;
    QString supplierRfc;
    std::int32_t number = 0;
    QString observations;
    QString signatoryName;
    QString signatoryPost;
    QString purchaseType;
    short company = 1;
    QString user;              // CFDI members only
    qv::Date elaboration;      // members for documents captured by hand only
    qv::Date due;
};

// Asks the output, records and prints. Nothing is written when the dialog is
// cancelled or the output refused.
void PrintContraRecibo(const ContraReciboMember& member, const ContraReciboRequest& request);

// Why the record of a contra-recibo was not refreshed by the last print in
// this program run: RecordKept::None when
// it was created or rewritten, or nothing was to be written; Closed when it
// is not open (paid, with ZAVOD or published), Held when it is open but held
// for payment, Locked when another program held its row or its documents
// (or the clerk gave up waiting for them), Failed when the database refused
// a write of it or its commit. Only with None is anything written: a record
// kept for any other reason is printed with nothing of it written.
enum class RecordKept { None, Closed, Locked, Held, Failed };
RecordKept LastRecordKept();

} // namespace single_window

namespace PVUCRECIBOCFD2A_MOD {
void Execute(short branch, short unit, const QString& rfc, std::int32_t number, const QString& observations,
             const QString& signatoryName, const QString& signatoryPost, const QString& purchaseType, short company,
             const QString& user);
}
namespace PVUCRECIBOKANDROSE_MOD {
void Execute(short branch, short unit, const QString& rfc, std::int32_t number, const QString& observations,
             const QString& signatoryName, const QString& signatoryPost, const QString& purchaseType, short company,
             const QString& user);
}
namespace PVUCRECIBONVO_MOD {
void Execute(short branch, short unit, const QString& rfc, std::int32_t number, const QString& observations,
             const QString& signatoryName, const QString& signatoryPost, const QString& purchaseType,
             const qv::Date& elaboration, const qv::Date& due, short company);
}
namespace PVUCRECIBONVOKAN_MOD {
void Execute(short branch, short unit, const QString& rfc, std::int32_t number, const QString& observations,
             const QString& signatoryName, const QString& signatoryPost, const QString& purchaseType,
             const qv::Date& elaboration, const qv::Date& due, short company);
}
