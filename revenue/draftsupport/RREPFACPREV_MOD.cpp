/*
 * Draws the invoice-style preview of one draft. Execute passes the draft's key, the cursor names
 * and a page factory to PrintPreview; the factory reads the unit's heading data and builds a
 * Preview with it. Preview supplies the drawing steps of DraftPages: the header at fixed places,
 * the others from the y they are given. The column positions are repeated in the rule lists, the
 * header and the row texts, so moving a column means changing all of them together.
 */
#include "revenue/draftsupport/RREPFACPREV_MOD.h"

#include "revenue/draftsupport/DraftPreview.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <memory>

using qv::Currency;
using namespace revenue::draftpreview;

namespace RREPFACPREV_MOD {

namespace {

// The last position, 810, is the right edge of rows that carry an amount, which LineRow prints
// between 690 and 809.
const std::vector<int> kRowRules{11, 80, 345, 390, 440, 525, 608, 810};
// The same columns, but ending at 736, the right edge of the footer's boxes. This must stay
// defined above kLayout, which is initialised from it: globals of one file are initialised in the
// order of their definition.
const std::vector<int> kLowRules{11, 80, 345, 390, 440, 525, 608, 736};

// Heading data of the issuing unit. When readUnit finds no row, the texts stay blank and the
// postal code stays 0.
struct Unit {
    QString name, address, phone;
    int postalCode = 0;
};

// Six report lines free under the body, 28 rows of 50 characters.
const PageLayout kLayout{.bottomLines = 6, .headerEnd = 375, .rows = 28, .descriptionRow = 50, .openingHeight = 16,
                         .rules = kLowRules, .closingLeft = 10, .closingRight = 735};

// The rectangles fit the grid that Footer draws. The first six lie left of its vertical line at
// 600 and the next six right of it, one pair to a cell: 35 to 48 falls between the lines at y + 30
// and y + 50. The last three lie left of the grid, which starts at 416.
const TotalsPlaces kTotals{
    {{520, 35, 576, 48}, {510, 55, 575, 68}, {495, 75, 576, 88}, {500, 95, 575, 108}, {505, 115, 575, 128},
     {540, 135, 575, 148}},
    {{633, 35, 716, 48}, {635, 55, 718, 68}, {639, 75, 716, 88}, {635, 95, 718, 108}, {639, 115, 716, 128},
     {610, 135, 717, 148}},
    {{20, 55, 299, 68}, {20, 73, 299, 86}, {20, 90, 299, 103}}};

class Preview : public DraftPages {
public:
    // The unit is moved into the object, so the header of every page can use it without another
    // read.
    Preview(int pageHeight, Unit unit) : DraftPages(pageHeight, kLayout), unit_(std::move(unit)) {}

private:
    // Starts the table body. The rules end at y + 15, within the opening height of 16 set in
    // kLayout; a taller opening needs both changed.
    void Opening(int y) override
    {
        Line(11, y + 5, 810, y + 5);
        Rules(kRowRules, y + 5, y + 15);
    }

    // A row of text alone, without quantity, price or amount, so it uses the rules that stop at
    // 736.
    void PieceRow(const QString& piece, int y) override
    {
        Rules(kLowRules, y + 4, y + 14);
        Text(piece, 7, false, 85, y, 284, y + 11, 256);
    }

    // Must end above y = 375, the headerEnd of kLayout: the lowest frame here closes at 374.
    void Header(const DraftDocument& d, int pageNo) override
    {
        Frame(11, 339, 810, 374, true);
        Frame(11, 140, 736, 244);
        Line(601, 140, 601, 180);
        Line(601, 180, 736, 180);
        Frame(527, 110, 736, 135);
        // The positions 80 to 608 are those of the row rules, so headings and rows line up; the
        // outer edges 11 and 810 come from the first frame.
        Rules({80, 345, 390, 440, 525, 608, 685}, 339, 374);
        Text(QStringLiteral("ESTA ES UNA FACTURA PREVIA NO VÁLIDA"), 10, true, 250, 5, 525, 20, 256);
        Text(unit_.name.toUpper(), 7, true, 15, 55, 214, 65, 256);
        Text(QStringLiteral("DOMICILIO:"), 7, true, 15, 75, 67, 85, 256);
        Text(unit_.address.toUpper(), 7, false, 85, 75, 604, 86, 256);
        Text(QStringLiteral("TELÉFONO:"), 7, true, 15, 95, 67, 105, 256);
        Text(unit_.phone, 7, false, 85, 95, 144, 106, 256);
        Text(QStringLiteral("C.P.:"), 7, true, 205, 95, 225, 105, 256);
        Text(qv_stdfu_mod::FormatNumber(unit_.postalCode, QStringLiteral("####0;-###0")), 8, false, 235, 95, 264, 108,
             258);
        Text(QStringLiteral("Serie :"), 7, true, 695, 65, 723, 75, 256);
        Text(d.key.series, 8, false, 725, 65, 794, 78, 256);
        Text(QStringLiteral("Folio :"), 7, true, 690, 80, 719, 90, 256);
        Text(d.key.folio, 8, false, 725, 80, 804, 93, 256);
        Text(title(d.key.docType), 8, true, 533, 115, 697, 128, 256);
        Text(QStringLiteral("FECHA:"), 7, true, 15, 120, 48, 130, 256);
        Text(DateText(d.date), 7, true, 85, 120, 244, 130, 256);
        Text(QStringLiteral("CLIENTE:"), 7, true, 16, 145, 58, 155, 256);
        Text(d.clientName.toUpper(), 7, false, 91, 145, 599, 159, 256);
        Text(QStringLiteral("HOJA:"), 7, true, 610, 155, 636, 165, 256);
        Text(qv_stdfu_mod::FormatNumber(pageNo, QStringLiteral("#####0;-####0")), 7, false, 665, 155, 694, 166, 258);
        Text(QStringLiteral("R.F.C.:"), 7, true, 16, 165, 46, 175, 256);
        Text(d.rfc.toUpper(), 7, false, 91, 165, 142, 176, 256);
        Text(QStringLiteral("DOMICILIO:"), 7, true, 16, 185, 68, 195, 256);
        Text(d.address.toUpper(), 7, false, 91, 185, 410, 196, 256);
        Text(d.address2.toUpper(), 7, false, 90, 205, 409, 216, 256);
        Text(QStringLiteral("CIUDAD:"), 7, true, 16, 224, 54, 234, 256);
        Text(d.city.toUpper(), 7, false, 91, 225, 250, 236, 256);
        // The comment has the band between the client frame, which ends at 244, and the column
        // headings, which start at 339.
        Text(d.comment.toUpper(), 7, false, 15, 260, 809, 334, 16);
        Text(QStringLiteral("CANTIDAD"), 8, true, 20, 349, 74, 362, 257);
        Text(QStringLiteral("DESCRIPCIÓN"), 8, true, 206, 349, 276, 362, 256);
        Text(QStringLiteral("I.V.A."), 8, true, 350, 340, 376, 353, 256);
        Text(QStringLiteral("(%)"), 8, true, 355, 355, 371, 368, 256);
        Text(QStringLiteral("I.E.P.S."), 8, true, 400, 340, 433, 353, 256);
        Text(QStringLiteral("(%)"), 8, true, 405, 355, 421, 368, 256);
        Text(QStringLiteral("PRECIO"), 8, true, 465, 340, 503, 353, 258);
        Text(QStringLiteral("UNITARIO"), 8, true, 460, 355, 508, 368, 258);
        Text(QStringLiteral("UNIDAD"), 8, true, 550, 340, 588, 353, 258);
        Text(QStringLiteral("MEDIDA"), 8, true, 550, 355, 590, 368, 258);
        Text(QStringLiteral("UNIDAD"), 8, true, 630, 345, 668, 358, 258);
        Text(QStringLiteral("SAT"), 8, true, 640, 360, 660, 373, 258);
        Text(QStringLiteral("IMPORTE"), 8, true, 745, 349, 792, 362, 258);
    }

    // A document type outside 1 to 4 gets a blank title; the rest of the header still prints.
    static QString title(short docType)
    {
        switch (docType) {
        case 1: return QStringLiteral("FACTURA Nº");
        case 2: return QStringLiteral("RECIBO Nº");
        case 3: return QStringLiteral("NOTA DE CRÉDITO Nº");
        case 4: return QStringLiteral("NOTA DE CARGO Nº");
        default: return QString();
        }
    }

    void LineRow(const DraftDocument& d, const DraftLine& line, const QString& piece, int y) override
    {
        Rules(kRowRules, y, y + 15);
        Text(piece, 7, false, 90, y, 289, y + 11, 256);
        // The test for zero is made on the formatted text, without decimals, so whatever formats
        // as 0 leaves the cell blank.
        const QString quantity = qv_stdfu_mod::StrNumber(line.quantity, 6, 0).trimmed();
        Text(quantity == QLatin1String("0") ? QString() : quantity, 8, false, 15, y, 74, y + 15, 2);
        if (!line.unitPrice.isZero())
            Text(qv_stdfu_mod::FormatNumber(line.unitPrice, QStringLiteral("$ ###,###,##0.00")), 8, false, 445, y, 519,
                 y + 13, 2);
        Text(PercentText(line.vatRate), 8, false, 355, y, 374, y + 13, 256);
        // The rate is held as a fraction: 0.08 is multiplied to 8 for the (%) column. A zero rate
        // leaves the cell blank.
        if (!line.iepsRate.isZero())
            Text(qv_stdfu_mod::FormatNumber(line.iepsRate * 100, QStringLiteral("##.##;-#.##")), 8, false, 400, y, 429,
                 y + 13, 258);
        Text(line.unitOfMeasure.toUpper(), 8, false, 530, y + 2, 604, y + 15, 272);
        // The amount depends on the document type. It is rounded before the zero test, so 0.004
        // becomes 0.00 and prints blank instead of as a zero amount.
        const Currency amount = qv_stdfu_mod::Round(line.PrintedAmount(d.key.docType), 2);
        if (!amount.isZero())
            Text(qv_stdfu_mod::FormatNumber(amount, QStringLiteral("$ ###,###,##0.00")), 8, false, 690, y, 809, y + 15,
                 2);
    }

    // The frames are drawn in any case; complete decides whether the amount in words appears, and
    // is passed on to TotalsTexts.
    void Footer(const DraftDocument& d, bool complete, int y) override
    {
        Frame(11, y + 5, 736, y + 30);
        Text(complete ? d.words.toUpper() : QString(), 7, false, 15, y + 10, 729, y + 25, 0);
        Frame(416, y + 30, 736, y + 160);
        Line(600, y + 30, 600, y + 160);
        // Together with the frame from y + 30 to y + 160 these lines make six cells, one for each
        // pair of rectangles in kTotals.
        for (int ry : {50, 70, 110})
            Line(416, y + ry, 736, y + ry);
        for (int ry : {90, 130})
            Line(415, y + ry, 735, y + ry);
        TotalsTexts(d, complete, y, kTotals);
    }

    Unit unit_;
};

// FetchFirst returns 0 when a row was found. The columns are copied into the result before the
// cursor is marked closable.
Unit readUnit(short branch, short unit)
{
    Unit u;
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("R10241"), QStringLiteral("RREPFACPREV"),
        QStringLiteral("SELECT UopRazon, UopDir, UopTel, UopCp FROM ZEP.BCUOPERATIVAS "
                       "WHERE SucCve = ? AND UopCve = ? ORDER BY SucCve, UopCve"));
    c.SetShort(1, branch);
    c.SetShort(2, unit);
    if (c.FetchFirst() == 0) {
        u.name = c.GetText(1);
        u.address = c.GetText(2);
        u.phone = c.GetText(3);
        u.postalCode = c.GetLong(4);
    }
    c.SetClosable();
    return u;
}

} // namespace

void Execute(short branch, short unit, short warehouse, const QString& series, const QString& folio, short tipcte,
             short tipdoc)
{
    // The key is filled by position and most of its members are short, so a swapped pair would
    // still compile. The factory captures the arguments by reference and is valid only until
    // Execute returns.
    PrintPreview(QStringLiteral("Impresión de Facturas"), QStringLiteral("Impresión de Facturas"), 1,
                 {branch, unit, warehouse, series, folio, tipcte, tipdoc},
                 {QStringLiteral("RREPFACPREV"), QStringLiteral("R10242"), QStringLiteral("R10243")},
                 [&](int pageHeight) { return std::make_unique<Preview>(pageHeight, readUnit(branch, unit)); });
}

} // namespace RREPFACPREV_MOD
