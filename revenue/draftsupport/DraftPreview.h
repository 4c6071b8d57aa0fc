#pragma once
// What the two preview prints of a draft fiscal document share: reading the
// draft (ZEP.FACTTMP by its whole key) with its lines (ZEP.FACTTMP1), the
// line amounts and totals worked out by the one implementation of
// revenue/documents with the draft settings (so the print shows what the
// draft screen shows), the amount in words, the date text, the retention
// legend, and the opening of the report output after the destination choice.

#include "revenue/documents/DocumentAmounts.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace revenue::draftpreview {

struct DraftKey {
    short branch = 0;     // emfctmp
    short unit = 0;       // scfctmp
    short warehouse = 0;  // alfctmp
    QString series;       // numsertmp
    QString folio;        // numfacttmp
    short clientType = 0; // tipctetmp
    short docType = 0;    // tipdoctmp: 1 invoice, 2 receipt, 3 credit note, 4 charge note
};

struct DraftLine {
    short number = 0;           // consfactmp
    QString unitKey;            // c_ClaveUnidadTMP
    QString productKey;         // c_ClaveProdServTMP
    QString unitOfMeasure;      // UnidadMedTmp
    QString description;        // descriptmp, right-trimmed
    qv::Currency quantity;      // cantidadtmp
    qv::Currency unitPrice;     // punitmp
    qv::Currency vatNoteAmount; // impnvoivatmp
    qv::Currency vatRate;       // ivalintmp
    qv::Currency iepsRate;      // TasaIepsTmp
    short vatOnIeps = 0;        // IvaIepsTmp
    int budgetItem = 0;         // ppartida
    short area = 0;             // AreaZavodTmp
    revenue::documents::LineAmounts amounts;

    // The amount printed for the line: the VAT charge-note amount on a charge
    // note that carries one, otherwise the line's own amount.
    qv::Currency PrintedAmount(short docType) const;
};

struct DraftDocument {
    DraftKey key;
    QString comment;            // comentfacttmp
    short ironRetention = 0;    // factretentmp
    short freightRetention = 0; // retbantmp
    qv::Date date;              // fecfacttmp
    qv::Currency discountPercent; // DesctoTmp
    QString clientName, rfc, address, address2, city;
    std::vector<DraftLine> lines;
    revenue::documents::DocumentTotals totals;
    QString words;              // amount in words of the rounded total

    bool HasRetention() const { return ironRetention == 1 || freightRetention == 1; }
};

// Cursor names of a report (each report declares its own statements).
struct Statements {
    QString object;   // owner of the cursors ("RREPFACPREV")
    QString header;   // the draft header
    QString lines;    // its lines
};

// The draft of the key (none when it does not exist), lines in line order,
// amounts, totals and words worked out.
std::vector<DraftDocument> ReadDrafts(const DraftKey& key, const Statements& statements);

// "5 DE MARZO DE 2019": day and year without leading zeros, the month's
// Spanish name ("SEPTIEMBRE" for September), upper case.
QString DateText(const qv::Date& date);
// The three lines of the retention legend (blank texts without retention).
QStringList RetentionLegend(bool retention);
// The description cut in pieces of 50 characters (up to five) when it is
// longer than `longer` characters, else whole; blank pieces are dropped
// after the first.
QStringList DescriptionPieces(const QString& description, int longer);
// A rate as a whole percentage ("16"); blank for 0.
QString PercentText(const qv::Currency& rate);

// Asks the destination ("Seleccione destino|Pantalla|Impresora|Archivo") under
// the title, opens the output on letter paper in the orientation (1 portrait,
// 2 landscape) and names the document. False when the user cancelled or the
// output refused the name (then it is closed again). pageHeight: the page
// height in report units (96 per inch).
bool OpenOutput(const QString& title, const QString& docName, int orientation, int& pageHeight);
// Ends the page, the document and the output.
void CloseOutput();

// Drawing on the open output: a text in Arial of the size and weight, black on
// a transparent background; black lines and frames of pen width 1 (a frame
// filled light grey when asked).
void Text(const QString& text, int size, bool bold, int left, int top, int right, int bottom, int align);
void Line(int left, int top, int right, int bottom, int pen = 1);
void Frame(int left, int top, int right, int bottom, bool grey = false);
// Vertical rules from top to bottom at each x.
void Rules(const std::vector<int>& xs, int top, int bottom);

} // namespace revenue::draftpreview
