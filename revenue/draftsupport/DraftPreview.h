#pragma once
// What the two preview prints of a draft fiscal document share: reading the
// draft (ZEP.FACTTMP by its whole key) with its lines (ZEP.FACTTMP1), the
// line amounts and totals worked out by the one implementation of
// revenue/documents with the draft settings (so the print shows what the
// draft screen shows), the amount in words, the date text, the retention
// legend, the opening of the report output after the destination choice,
// the flow of a draft's bands over the pages (DraftPages) and the totals
// box's texts.

#include "revenue/documents/DocumentAmounts.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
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
[[nodiscard]] bool OpenOutput(const QString& title, const QString& docName, int orientation, int& pageHeight);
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

// A place on the page, relative to the top of its band where it is drawn in one.
struct Place {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Where a preview's totals box puts its texts, relative to the box's top:
// the label and the amount of the subtotal, discount, VAT, IEPS, withheld
// and rounded total, and the three lines of the retention legend.
struct TotalsPlaces {
    Place labels[6];
    Place amounts[6];
    Place legend[3];
};

// The texts of the totals box at y (its frame is the preview's own); the
// amounts blank when `complete` is false.
void TotalsTexts(const DraftDocument& d, bool complete, int y, const TotalsPlaces& places);

// How a preview lays its bands out on the page.
struct PageLayout {
    int bottomLines = 0;        // report lines (of 14 units) kept free under the body
    int headerEnd = 0;          // where the body starts under the page header
    int rows = 0;               // rows of a document, fillers included
    int descriptionRow = 0;     // the longest description printed in one row
    int openingHeight = 0;      // height of the band that opens a document
    std::vector<int> rules;     // the body's column rules (filler rows, closing band)
    int closingLeft = 0, closingRight = 0;   // the closing band's line
    // A page whose body is filled to its very end gets its footer at that end
    // (otherwise one unit below it, as on a shorter page).
    bool footerAtFullBody = false;
};

// The page flow of a draft preview: each document opens with a band, then a
// row per line (its description continuing in rows of its own), empty rows
// up to the document's usual length as far as they leave room for the
// closing band, and the closing band. A band that does not fit ends the page
// with its footer and starts a new one with its header. The footer shows a
// document's totals once all its lines are printed (on its last page).
class DraftPages {
public:
    DraftPages(int pageHeight, PageLayout layout);
    virtual ~DraftPages() = default;

    void Print(const DraftDocument& d);
    // The footer of the last page.
    void End();

protected:
    virtual void Header(const DraftDocument& d, int page) = 0;
    virtual void Opening(int y) = 0;
    virtual void LineRow(const DraftDocument& d, const DraftLine& line, const QString& piece, int y) = 0;
    virtual void PieceRow(const QString& piece, int y) = 0;
    virtual void Footer(const DraftDocument& d, bool complete, int y) = 0;

private:
    void band(int height, const std::function<void(int)>& draw);
    void footer(int y);
    void takeNext();

    PageLayout layout_;
    // The document whose pages are being drawn, and the one whose first band
    // comes next (it takes over after the page break that band may cause).
    const DraftDocument* doc_ = nullptr;
    const DraftDocument* next_ = nullptr;
    // The totals of a document are shown once all its lines are printed: on
    // its last page, not on the pages its lines continue from.
    bool complete_ = false;
    int bodyEnd_ = 0;
    int y_ = 0;
    int pageNo_ = 0;
    bool first_ = true;
};

// A preview print: asks the destination under the title, opens the output
// (orientation as in OpenOutput), makes the pages for the output's page
// height, prints the drafts of the key and closes the output; the wait
// cursor shows meanwhile. Nothing when the user cancels.
void PrintPreview(const QString& title, const QString& docName, int orientation, const DraftKey& key,
                  const Statements& statements,
                  const std::function<std::unique_ptr<DraftPages>(int pageHeight)>& makePages);

} // namespace revenue::draftpreview
