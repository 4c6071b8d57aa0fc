/*
 * Draws the contra-recibo page on a report run: header, document rows, filler rows or a message,
 * and footer. The constructor hands Header and Footer to the run as callbacks, and the row methods
 * pass their drawing to Band, which gives them the current line. Header and Footer read the sheet
 * through a reference at the moment they are drawn, so the caller must fill it before the band or
 * the End call that triggers them. Open comes first and End last.
 */
#include "payables/contra_recibo_print/ContraReciboForm.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/report/QVRView.h"

#include <QColor>

using namespace Qt::StringLiterals;

namespace payables {

namespace {

constexpr int kLineHeight = 15;
// One unit below the lowest header boxes, which end at 251. Moving those boxes means moving this
// value too.
constexpr int kBodyTop = 252;
constexpr int kRowHeight = 18;
// One unit more than the lowest footer boxes, which end at 297.
constexpr int kFooterHeight = 298;

const QString kArial = u"Arial"_s;
const QString kNarrow = u"Arial Narrow"_s;
const QString kGaramond = u"Garamond"_s;
// The part after the semicolon serves negative values. The minus sign takes the place of one
// digit, so both parts are equally wide.
const QString kMoney = u"###,###,##0.00;-##,###,##0.00"_s;

const QRgb kNavy = qRgb(0, 0, 128);
const QRgb kMaroon = qRgb(128, 0, 0);
const QRgb kSilver = qRgb(192, 192, 192);
const QRgb kLightGrey = qRgb(224, 224, 224);

QString Num(long long value, const QString& picture)
{
    return qv_stdfu_mod::FormatNumber(value, picture);
}

QString Money(const qv::Currency& value, const QString& picture = kMoney)
{
    return qv_stdfu_mod::FormatNumber(value, picture);
}

QString Day(const qv::Date& date, const QString& picture)
{
    return qvdtfun_mod::FormatDateValue(date, picture);
}

} // namespace

QString ContraReciboForm::DocumentName(Variant variant)
{
    return variant == Variant::Draft ? u"Formato del Contrarrecibo"_s : u"Formato contra recibo histórico"_s;
}

// Keeps a reference to the sheet, which must outlive the form. The callbacks capture this, so a
// copied or moved form would leave them pointing at the old object.
ContraReciboForm::ContraReciboForm(ContraReciboSheet& sheet, Variant variant)
    : sheet_(sheet), variant_(variant),
      run_(kLineHeight, [this] {
          qv::report::FrameRules rules{.pageRule = qv::report::PageRule::FormUnits, .headingStep = kBodyTop};
          rules.footing = [this](qv::report::ReportRun&, int y) { return Footer(y); };
          return rules;
      }())
{
    // The heading is drawn from the top of the page, and the returned value is the position where
    // the rows begin.
    run_.SetHeading([this](qv::report::ReportRun&) {
        Header(0);
        return kBodyTop;
    });
}

bool ContraReciboForm::Open()
{
    // The length and width are those of a letter page, 11 by 8.5 inches at 1440 units to the inch;
    // the drawing methods use a different, coarser unit.
    return run_.OpenGraphic(u"SCR"_s, DocumentName(variant_),
                            {.orientation = 1, .size = 1, .length = 15840, .width = 12240, .maximised = true});
}

// Sets the font and colour on the shared viewer, where they hold for the following texts until the
// next call. The drawing code is grouped by font for that reason: a text moved to another group
// changes its look.
void ContraReciboForm::Attr(const QString& font, int size, bool bold, bool italic, QRgb colour)
{
    QVRView::Instance().QVAttris(font, size, bold ? 1 : 0, italic ? 1 : 0, 0, 0, 0, qRed(colour), qGreen(colour),
                                 qBlue(colour), 0, 255, 255, 255);
}

void ContraReciboForm::Box(int l, int t, int r, int b)
{
    QVRView::Instance().QvDrawRect(l, t, r, b, 1, 0, 0, 0, 0, 255, 255, 255);
}

// Vertical positions are offsets from y, horizontal ones are absolute.
void ContraReciboForm::Header(int y)
{
    const ContraReciboSheet& s = sheet_;
    const bool draft = variant_ == Variant::Draft;
    Box(596, y + 7, 766, y + 71);
    Box(11, y + 129, 442, y + 189);
    Box(11, y + 211, 596, y + 251);
    Box(442, y + 129, 596, y + 189);
    Box(596, y + 129, 766, y + 189);
    Box(596, y + 211, 766, y + 251);
    // The definitive print runs this line to the edge of the box at 766; the draft stops two units
    // short of it.
    run_.Rule(597, y + 29, draft ? 764 : 766, y + 29);
    Box(11, y + 71, 766, y + 100);
    Box(11, y + 100, 442, y + 129);
    Box(11, y + 100, 766, y + 129);
    Box(11, y + 189, 766, y + 211);
    // The lines at 144, 296 and 442 continue the column borders that Columns draws for the rows,
    // so both places must change together.
    run_.Rule(144, y + 211, 144, y + 251);
    run_.Rule(296, y + 211, 296, y + 251);
    run_.Rule(442, y + 212, 442, y + 250);
    run_.Logo(u"OrganisationLogoFile"_s, 11, y, 231, y + 70);

    Attr(kArial, 9);
    run_.Text(Num(s.supplier, u"###0;-##0"_s), 499, y + 160, 540, y + 174, 257);
    run_.Text(Num(s.unit, u"#0;-0"_s), 584, y + 107, 597, y + 121, 257);
    run_.Text(s.unitName.toUpper(), 120, y + 107, 437, y + 121, 0);
    run_.Text(s.supplierName, 44, y + 152, 408, y + 166, 1);
    run_.Text(Day(s.conditionDate, u"dd/mm/yy"_s), 96, y + 169, 143, y + 183, 257);

    Attr(kNarrow, 8);
    // Fixed captions that share one font, with top and bottom relative to y. Each text must end in
    // a null character, since fromUtf16 gets no length.
    const struct { const char16_t* text; int l, t, r, b; } labels[] = {
        {u"RECIBIMOS DEL PROVEEDOR :", 20, 135, 157, 149}, {u"CON FECHA :", 20, 169, 80, 183},
        {u"CLAVE DEL PROVEEDOR :", 461, 135, 577, 149},    {u"No. DE CONTRA RECIBO", 626, 11, 736, 25},
        {u"IMPORTE EN PESOS", 636, 224, 727, 238},         {u"UNIDAD OPERATIVA :", 20, 107, 114, 121},
        {u"CLAVE DE LA UNIDAD :", 469, 107, 570, 121},     {u"GRUPO:", 663, 135, 699, 149},
        {u"NÚMERO DE FACTURA", 26, 224, 130, 238},         {u"DOCUMENTO", 193, 224, 253, 238},
        {u"FECHA DEL", 344, 215, 394, 229},                {u"DOCUMENTO", 339, 233, 399, 247},
        {u"PUNTO DE ENTREGA", 472, 215, 567, 229},         {u"DE MERCANCIA", 484, 233, 554, 247},
    };
    for (const auto& l : labels)
        run_.Text(QString::fromUtf16(l.text), l.l, y + l.t, l.r, y + l.b, 256);

    Attr(kNarrow, 16, true);
    run_.Text(Num(s.number, u"#####0;-####0"_s), 690, y + 37, 749, y + 61, 257);

    Attr(kGaramond, 9, true);
    run_.Text(Num(s.branch, u"#0;-0"_s), 274, y + 45, 285, y + 57, 258);
    run_.Text(s.branchName.toUpper(), 289, y + 45, 588, y + 57, 256);
    run_.Text(u"RECIBIMOS LOS SIGUIENTES DOCUMENTOS :"_s, 252, y + 194, 524, y + 206, 256);

    Attr(kGaramond, 10, true);
    run_.Text(u"VELMORA, S.A. DE C.V."_s, 320, y + 79, 457, y + 92, 256);
    run_.Text(s.group.toUpper(), 632, y + 161, 731, y + 174, 273);

    Attr(kGaramond, 12, true);
    run_.Text(u"CONTRA RECIBO"_s, 320, y + 10, 457, y + 27, 256);

    Attr(kGaramond, 24, true, false, kNavy);
    run_.Text(s.iden.toUpper(), 614, y + 32, 671, y + 67, 257);

    // The status comes last, so that it is printed over the boxes and texts it crosses. The draft
    // gives it a box 499 units wide, the definitive print one of 749.
    Attr(kGaramond, 45, true, true, kSilver);
    if (draft)
        run_.Text(s.status.toUpper(), 139, y + 74, 638, y + 141, 257);
    else
        run_.Text(s.status.toUpper(), 14, y + 74, 763, y + 141, 257);
}

// Called by the run through the footing rule, at a page break or at the end. It shows the sums the
// sheet holds at that moment, so a page closed midway shows those set before the break.
int ContraReciboForm::Footer(int y)
{
    const ContraReciboSheet& s = sheet_;
    const bool draft = variant_ == Variant::Draft;
    Box(11, y, 596, y + 43);
    Box(596, y, 766, y + 98);
    Box(11, y + 43, 296, y + 98);
    Box(296, y + 43, 442, y + 98);
    Box(442, y + 43, 596, y + 98);
    Box(11, y + 98, 766, y + 154);
    Box(11, y + 154, 267, y + 179);
    Box(267, y + 154, 510, y + 179);
    Box(510, y + 154, 766, y + 179);
    run_.Rule(12, y + 257, 766, y + 257);
    Box(510, y + 179, 766, y + 297);
    Box(267, y + 179, 510, y + 297);
    Box(11, y + 179, 267, y + 297);

    Attr(kArial, 8);
    run_.Text(s.orders1, 18, y + 62, 289, y + 77, 0);
    run_.Text(s.observation, 110, y + 105, 752, y + 148, 16);
    run_.Text(s.orders2.toUpper(), 18, y + 79, 289, y + 94, 0);

    Attr(kArial, 9);
    run_.Text(Day(s.dueDate, u"dd/mm/yyyy"_s), 477, y + 70, 561, y + 87, 1);
    run_.Text(Num(s.term, u"#0;-0"_s), 317, y + 71, 330, y + 85, 257);
    run_.Text(u"DIAS"_s, 343, y + 71, 369, y + 85, 256);
    run_.Text(s.conditionCode.toUpper(), 381, y + 71, 424, y + 85, 257);

    // Totals: labels and values sit a little apart in the two prints.
    struct Place { int lt, lb, vt, vb; };
    // Each Place holds the top and bottom of a label, then those of its value, as offsets from y.
    // The draft subtotal, for example, has its label at 9 to 23 and its value at 9 to 24. The
    // value box of the total is the tallest, 19 units, because it is printed at size 12.
    const Place sub = draft ? Place{9, 23, 9, 24} : Place{12, 26, 12, 27};
    const Place iva = draft ? Place{30, 44, 30, 45} : Place{32, 46, 31, 46};
    const Place ieps = draft ? Place{51, 65, 51, 66} : Place{50, 64, 49, 64};
    const Place tot = draft ? Place{72, 86, 70, 89} : Place{70, 84, 68, 87};

    Attr(kNarrow, 8);
    const struct { const char16_t* text; int l, t, r, b; } labels[] = {
        {u"A U T O R I Z Ó", 604, 159, 672, 173},     {u"NÚMERO DE PEDIDO", 107, 47, 199, 61},
        {u"CONDICIONES DE PAGO", 316, 47, 423, 61},     {u"FECHA DE VENCIMIENTO", 463, 47, 575, 61},
        {u"OBSERVACIONES :", 20, 102, 104, 116},        {u"IMPORTE CON LETRA :", 20, 2, 124, 16},
        {u"LUGAR Y FECHA DE ELABORACIÓN", 309, 269, 467, 283},
        {u"E L A B O R Ó", 109, 159, 170, 173},       {u"S E L L O", 368, 159, 408, 173},
    };
    for (const auto& l : labels)
        run_.Text(QString::fromUtf16(l.text), l.l, y + l.t, l.r, y + l.b, 256);
    run_.Text(u"TOTAL"_s, 611, y + tot.lt, 640, y + tot.lb, 256);
    run_.Text(u"IVA"_s, 611, y + iva.lt, 624, y + iva.lb, 256);
    run_.Text(u"SUBTOTAL"_s, 611, y + sub.lt, 659, y + sub.lb, 256);
    run_.Text(u"IEPS"_s, 611, y + ieps.lt, 630, y + ieps.lb, 256);

    Attr(kNarrow, 9);
    run_.Text(s.words, 20, y + 20, 419, y + 35, 256);
    run_.Text(s.elabName, 40, y + 260, 239, y + 275, 257);
    run_.Text(s.elabPost, 40, y + 278, 239, y + 293, 257);
    run_.Text(s.autoPost, 539, y + 278, 738, y + 293, 257);
    run_.Text(s.autoName, 539, y + 260, 738, y + 275, 257);

    Attr(kNarrow, 10);
    run_.Text(Money(s.subtotal), 669, y + sub.vt, 752, y + sub.vb, 258);
    run_.Text(Money(s.vat), 669, y + iva.vt, 752, y + iva.vb, 258);
    // IEPS has a picture without thousands separators and a box that starts 12 units further right
    // than those of subtotal and VAT: 1234.5 prints as 1234.50.
    run_.Text(Money(s.ieps, u"########0.00;-#######0.00"_s), 681, y + ieps.vt, 752, y + ieps.vb, 258);

    Attr(kNarrow, 12, true);
    run_.Text(Money(s.total), 655, y + tot.vt, 752, y + tot.vb, 258);

    Attr(kGaramond, 45, true, true, kSilver);
    if (draft)
        run_.Text(s.status.toUpper(), 139, y + 97, 638, y + 164, 257);
    else
        run_.Text(s.status.toUpper(), 14, y + 97, 763, y + 164, 257);
    return kFooterHeight;
}

void ContraReciboForm::Columns(int y)
{
    // Six borders make five cells. They are 17 units high, which fits inside the 18 units of a
    // row.
    for (int x : {11, 144, 296, 442, 596, 766})
        run_.Rule(x, y, x, y + 17);
}

// Draws the cells that a document row and its rounding row have in common. The code is a parameter
// because the rounding row replaces it, and the amount is left to the caller because its box and
// picture differ.
void ContraReciboForm::RowCells(int y, const ContraReciboRow& row, const QString& code)
{
    Columns(y);
    Attr(kArial, 7);
    run_.Text(row.warehouseName.toUpper(), 487, y + 3, 586, y + 14, 256);
    run_.Text(code.toUpper(), 156, y + 3, 182, y + 14, 257);
    Attr(kArial, 8);
    run_.Text(row.warehouseKey.toUpper(), 450, y + 1, 482, y + 16, 0);
    run_.Text(row.invoice.toUpper(), 39, y + 2, 113, y + 15, 256);
    run_.Text(Num(row.note, u"#####0;-####0"_s), 198, y + 2, 233, y + 15, 258);
    run_.Text(Day(row.date, u"dd/mm/yyyy"_s), 343, y + 2, 396, y + 15, 257);
    run_.Text(Money(row.rate, u"0.00;-.00"_s), 246, y + 2, 269, y + 15, 258);
    run_.Text(u"%"_s, 275, y + 2, 284, y + 15, 256);
}

void ContraReciboForm::DocumentRow(const ContraReciboRow& row)
{
    // Counts the row towards the 26 of the form; the caller reads the count through rows() to know
    // how many fillers are left.
    ++rows_;
    // The page check comes before the drawing function, and a page break draws a footer and a
    // header that change the font. Fonts must therefore be set inside the function, not before
    // Band.
    run_.Band(kRowHeight, [&](int y) {
        RowCells(y, row, row.code);
        Attr(kArial, 9);
        run_.Text(Money(row.amount), 655, y + 1, 752, y + 15, 258);
    });
}

void ContraReciboForm::RoundingRow(const ContraReciboRow& row, const qv::Currency& rounding)
{
    // A rounding takes a row of its own, so a document that has one uses two of the 26.
    ++rows_;
    run_.Band(kRowHeight, [&](int y) {
        RowCells(y, row, u"RED"_s);
        Attr(kArial, 9);
        // The negative picture drops the leading zero to stay four characters wide in this narrow
        // box: -0.05 prints as -.05.
        run_.Text(Money(rounding, u"0.00;-.00"_s), 725, y + 1, 752, y + 15, 258);
    });
}

void ContraReciboForm::BonusRow(std::int32_t folio, const qv::Date& printDate, const QString& invoice,
                                const qv::Currency& bonus)
{
    // Counted like a document row, but drawn without RowCells, as a bonus has no warehouse or rate
    // to show.
    ++rows_;
    run_.Band(kRowHeight, [&](int y) {
        Columns(y);
        Attr(kArial, 7);
        run_.Text(Num(folio, u"#####0;-####0"_s), 201, y + 3, 230, y + 14, 258);
        run_.Text(u"BON"_s, 156, y + 3, 182, y + 14, 257);
        Attr(kArial, 8);
        run_.Text(Day(printDate, u"dd/mm/yyyy"_s), 343, y + 2, 396, y + 15, 257);
        run_.Text(invoice.toUpper(), 39, y + 2, 113, y + 15, 256);
        Attr(kArial, 9);
        run_.Text(Money(bonus), 655, y + 1, 752, y + 15, 258);
    });
}

void ContraReciboForm::FillerRow()
{
    // Fillers do not raise rows_, so a caller's loop that starts from rows() + 1 keeps a stable
    // starting point.
    run_.Band(kRowHeight, [&](int y) {
        Columns(y);
        QVRView::Instance().QVAttris(u"MS Sans Serif"_s, 8, 1, 0, 0, 0, 0, qRed(kLightGrey), qGreen(kLightGrey),
                                     qBlue(kLightGrey), 0, 255, 255, 255);
        // The status in boxes as high as its font (13 units).
        const QString status = sheet_.status.toUpper();
        // The draft lays its note across the first four columns and repeats the status in the last
        // two cells; the definitive print repeats the status in all five.
        if (variant_ == Variant::Draft) {
            run_.Text(sheet_.note, 41, y + 1, 579, y + 15, 16);
            run_.Text(status, 449, y + 2, 589, y + 15, 2);
            run_.Text(status, 604, y + 2, 753, y + 15, 2);
        } else {
            run_.Text(QString(), 41, y + 1, 579, y + 15, 16);
            // Left and right limits of the five cells, set inside the borders drawn by Columns: 15
            // to 142 lies between 11 and 144.
            for (auto [l, r] : {std::pair{15, 142}, {149, 279}, {303, 436}, {449, 589}, {604, 753}})
                run_.Text(status, l, y + 2, r, y + 15, 2);
        }
    });
}

void ContraReciboForm::MessageBand(const QString& text)
{
    const bool draft = variant_ == Variant::Draft;
    // One unit more than the bottom of the text box below, 259 in the draft and 237 in the
    // definitive print.
    const int height = draft ? 260 : 238;
    run_.Band(height, [&](int y) {
        Attr(u"Courier New"_s, 16, true, false, kMaroon);
        if (draft)
            run_.Text(text, 29, y + 101, 749, y + 259, 17);
        else
            run_.Text(text.toUpper(), 25, y + 79, 745, y + 237, 17);
    });
}

void ContraReciboForm::End()
{
    run_.End();
}

} // namespace payables
