/*
 * Prints a CFD record as an invoice and builds the pipe-separated original chain shown on it.
 * Execute asks for the destination and hands the record to Print, which opens the shared QVRView,
 * lays the invoice out from top to bottom and closes the view. Page keeps the vertical position: a
 * part of the layout is reserved with block() and then drawn relative to the top of that block, so
 * page breaks and repeated headers happen inside block(). Amounts and totals are mostly taken from
 * the record as stored; the bases and the VAT per rate are summed here.
 */
#include "revenue/cfd32/RCFDIMPRIMEFACTURADIF_MOD.h"

#include "common/cfd/CFD.h"
#include "revenue/cfd32/PCFDCONVCARESPECIAL_MOD.h"
#include "revenue/cfd32/PCFDCREACFDZEP_MOD.h"
#include "common/amount/RCHMONTO_MOD.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDFECHAHORAISO_MOD.h"
#include "common/amount/PMONTO1_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/QV_RPRIN_MOD.h"
#include "runtime/ui/Dialogs.h"

#include <QApplication>
#include <QCursor>

namespace RCFDIMPRIMEFACTURADIF_MOD {

namespace {

using qv::Currency;

// Serves both as the report's document name and as the title of the destination dialog.
const QString kTitle = QStringLiteral("cfd Imprime Factura ZEZ");

// Lets the printing code read through optional parts of the record without null checks: a missing
// part is replaced by a default-constructed one. The substitute is not stored in the record, so
// writing to it would be lost.
template <class T>
std::shared_ptr<T> orNew(const std::shared_ptr<T>& p) {
    return p ? p : std::make_shared<T>();
}

// The members of a list that are of type T, in list order. Null entries and entries of another
// type are dropped by the cast, and a null list gives an empty result, so callers can loop without
// a check. The objects are shared with the record, not copied.
template <class T>
std::vector<std::shared_ptr<T>> items(const std::shared_ptr<qv::net::QVSCollection>& list) {
    std::vector<std::shared_ptr<T>> out;
    if (list)
        for (const auto& i : list->Items())
            if (auto t = std::dynamic_pointer_cast<T>(i))
                out.push_back(t);
    return out;
}

// The picture has two parts split by ";": the first for positive values, the second for negative
// ones, which is why the second carries its own minus sign.
QString money(const Currency& v, const char* picture) {
    return qv_stdfu_mod::FormatNumber(v, QString::fromLatin1(picture));
}

// The whole-number value of a text ("16.00" is 16).
int wholeValue(const QString& text) {
    // The integer division drops the decimals instead of rounding, so "10.67" gives 10; the rate
    // comparisons in Print rely on whole numbers.
    return static_cast<int>(Currency::fromText(text.trimmed()).raw() / Currency::Scale);
}

// The report's drawing and page state.
class Page {
public:
    // Keeps a reference to the record, which must outlive the Page. Nothing is drawn and no page
    // is started until the first block().
    Page(const CFD& cfd, int usable) : cfd_(cfd), usable_(usable) {}

    // Font attributes are state of the shared view, so text() and textIn() set them before each
    // draw and no caller depends on the font left by an earlier one.
    void font(int size, bool bold, const QString& name = QStringLiteral("Arial")) {
        v().QVAttris(name, size, bold ? 1 : 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255);
    }
    // Left and right are absolute, while top and bottom count from the top of the current block.
    // The same holds for textIn(), line() and frame(), so a block's drawing code works wherever
    // the block lands.
    void text(const QString& t, int l, int top, int r, int b, int size, bool bold, int align) {
        font(size, bold);
        v().QVDrawText(t, l, y_ + top, r, y_ + b, align);
    }
    void textIn(const QString& name, const QString& t, int l, int top, int r, int b, int size, int align) {
        font(size, false, name);
        v().QVDrawText(t, l, y_ + top, r, y_ + b, align);
    }
    void line(int x1, int y1, int x2, int y2) { v().QvDrawLine(x1, y_ + y1, x2, y_ + y2, 1, 0, 0, 0); }
    void frame(int l, int t, int r, int b) { v().QvDrawRect(l, y_ + t, r, y_ + b, 1, 0, 0, 0, 0, 255, 255, 255); }

    // Places a block of height h: a new page (with its header) when it is the
    // first block or does not fit; afterwards draw() works at its top.
    void block(int h) {
        // With 1241 usable units and a body starting at 370, 54 item rows of 16 fit on a page (370
        // + 864 = 1234); the 55th would reach 1250 and opens a new page. A block is never split,
        // and one taller than the body is still placed at 370 without a further check.
        if (first_ || pos_ + h > usable_) {
            first_ = false;
            v().QVNewPage();
            // Counted before header() runs, because the header prints this number next to "HOJA:";
            // the first sheet is therefore 1.
            ++page_;
            // The header draws through the same functions that add y_, so y_ must be zero here;
            // otherwise the header would be shifted down by the top of the previous block.
            y_ = 0;
            header();
            // Just below the header's last line, which is drawn at 369. If the header grows, this
            // value has to grow with it or the first block overprints it.
            pos_ = 370;
        }
        // y_ becomes the top of this block and pos_ moves on to the top of the next, so all
        // drawing for a block must come before the next block() call.
        y_ = pos_;
        pos_ += h;
    }

private:
    static QVRView& v() { return QVRView::Instance(); }
    void header();

    const CFD& cfd_;
    // Lowest vertical position a block may reach, in report units.
    int usable_ = 0;
    // Top of the next block, that is, the first free position on the page.
    int pos_ = 0;
    // Top of the current block, added to the vertical coordinates of everything drawn.
    int y_ = 0;
    int page_ = 0;
    // Forces a page for the first block, which would otherwise seem to fit because pos_ starts at
    // 0 with no page open.
    bool first_ = true;
};

// Draws the fixed top part of a page, with coordinates counted from the page top. It is called
// from block() on each new page and must not call block() itself, since that would change the
// position being set up.
void Page::header() {
    // Each level goes through orNew before the next is read, so a record without issuer, address
    // or client prints blanks there instead of dereferencing null.
    const auto emisor = orNew(cfd_.Emisor);
    const auto dom = orNew(emisor->Domiciliofiscal);
    const auto exp = orNew(emisor->Expedidoen_o);
    const auto rec = orNew(cfd_.Receptor);
    const auto rdom = orNew(rec->Domicilio);
    const QString line1 = qv::Trim(dom->Calle) + QLatin1Char(' ') + dom->Noexterior_o + QStringLiteral(", COL.") +
                          dom->Colonia_o + QLatin1Char(',') + qv::Trim(dom->Municipio);
    const QString line2 = QStringLiteral("C.P.") + qv::Trim(dom->Codigopostal) + QLatin1Char(',') +
                          qv::Trim(dom->Localidad_o) + QLatin1Char(',') + qv::Trim(dom->Estado) +
                          QStringLiteral(", R.F.C.") + qv::Trim(emisor->Rfc);

    text(emisor->Nombre, 324, 14, 563, 28, 9, true, 257);
    text(line1, 289, 35, 588, 49, 9, true, 257);
    text(line2, 289, 58, 588, 72, 9, true, 257);
    text(QStringLiteral("LUGAR DE EXPEDICIÓN"), 22, 92, 130, 102, 7, true, 256);
    text(qv::Trim(exp->Localidad_o).toUpper(), 20, 110, 179, 121, 7, false, 256);
    text(QStringLiteral("DOMICILIO:"), 20, 125, 71, 136, 7, false, 256);
    text(exp->Calle_o, 104, 125, 580, 139, 7, false, 0);
    text(QStringLiteral("POBLACION: "), 20, 138, 79, 149, 7, false, 256);
    text(QStringLiteral("TELEFONO:"), 20, 151, 71, 162, 7, false, 256);
    text(QStringLiteral("N/A"), 104, 151, 163, 162, 7, false, 256);
    frame(631, 93, 948, 176);
    text(PCFDFECHAHORAISO_MOD::Text(cfd_.Fecha).trimmed().toUpper(), 636, 103, 795, 114, 7, false, 256);
    line(631, 127, 948, 127);
    text(QStringLiteral("COMPROBANTE FISCAL DIGITAL"), 696, 131, 840, 141, 7, true, 256);
    line(631, 150, 949, 150);
    text(TitleLine(cfd_), 641, 155, 750, 168, 8, true, 256);
    text(QStringLiteral("NÚMERO DE SERIE DEL CERTIFICADO DIGITAL:"), 20, 195, 235, 206, 7, false, 256);
    text(cfd_.Nocertificado, 297, 195, 456, 209, 7, false, 0);
    text(QStringLiteral("NO. DE APROBACIÓN:"), 20, 215, 120, 226, 7, false, 256);
    text(money(cfd_.Noaprobacion, "#########0;-########0"), 151, 215, 310, 229, 7, false, 0);
    text(QStringLiteral("AÑO DE APROBACIÓN:"), 358, 216, 460, 227, 7, false, 256);
    text(qv_stdfu_mod::FormatNumber(static_cast<int>(cfd_.Anoaprobacion), QStringLiteral("###0;-##0")), 496, 216,
         532, 230, 7, false, 2);
    frame(17, 235, 948, 340);
    // The client's labels start where "POBLACION:" (75.9 units at 7 bold,
    // at 120 units an inch) ends short of the values' column (97).
    text(QStringLiteral("CLIENTE:"), 21, 239, 67, 249, 7, true, 256);
    text(rec->Nombre, 97, 238, 496, 249, 7, false, 256);
    text(QStringLiteral("HOJA:"), 782, 238, 808, 248, 7, true, 256);
    text(qv_stdfu_mod::FormatNumber(page_, QStringLiteral("##0;-#0")), 840, 237, 854, 248, 7, false, 258);
    text(QStringLiteral("R.F.C:"), 21, 251, 52, 261, 7, true, 256);
    text(rec->Rfc.toUpper(), 97, 251, 148, 262, 7, false, 256);
    text(QStringLiteral("DOMICILIO:"), 21, 264, 77, 274, 7, true, 256);
    text(rdom->Calle_o, 97, 264, 252, 275, 7, false, 256);
    text(QStringLiteral("POBLACION:"), 21, 302, 97, 312, 7, true, 256);
    text(rdom->Localidad_o.toUpper(), 97, 302, 252, 313, 7, false, 256);
    text(QStringLiteral("TELEFONO:"), 21, 319, 77, 329, 7, true, 256);
    text(QStringLiteral("N/A"), 97, 318, 156, 329, 7, false, 256);
    frame(17, 339, 948, 368);
    // The inner column borders. They have to match the inner values of the rules list in Print,
    // which continues the same columns through the item rows; the outer edges come from the frame
    // above.
    for (int x : {63, 437, 478, 743})
        line(x, 338, x, 368);
    text(QStringLiteral("CANTIDAD"), 20, 349, 54, 355, 5, true, 256);
    text(QStringLiteral("DESCRIPCION"), 131, 351, 179, 357, 5, true, 256);
    text(QStringLiteral("IVA"), 450, 341, 460, 347, 5, true, 256);
    text(QStringLiteral("(%)"), 446, 353, 459, 364, 7, false, 256);
    text(QStringLiteral("PRECIO UNITARIO"), 560, 351, 619, 357, 5, true, 256);
    text(QStringLiteral("IMPORTE"), 840, 351, 869, 357, 5, true, 256);
    line(19, 369, 948, 369);
}

// September is spelled out here and does not depend on DateName's Spanish text; the other months
// come from DateName.
QString monthName(const qv::Date& d) {
    if (qvdtfun_mod::Month(d) == 9)
        return QStringLiteral("Septiembre");
    return qv_stdfu_mod::DateName(2, d, QStringLiteral("spa")).trimmed();
}

// Splits a text into lines of at most `width` characters.
QStringList wrapped(const QString& text, int width) {
    // The width counts characters, not report units, so each caller picks one that suits its font
    // and column. Callers give each resulting line its own block, which lets a long text continue
    // on the next page.
    QStringList out;
    const int n = qv_strf_mod::LineCount(text, width);
    // GetLine numbers lines from 1, hence the loop from 1 to n inclusive.
    for (int i = 1; i <= n; ++i)
        out << qv_strf_mod::GetLine(text, i, width);
    return out;
}

} // namespace

// The heading of the document: its kind, then series and folio. Series "DDFFTC" with folio "123"
// gives "FACTURA:DDFFTC-00000123".
QString TitleLine(const CFD& cfd) {
    const QString series = qv::RTrim(cfd.Serie_o);
    QString title;
    if (series == u"DDFFTC")
        title = QStringLiteral("FACTURA:");
    else if (series == u"DDFRTC")
        title = QStringLiteral("NOTA DE CREDITO:");
    else if (series == u"DDFCTC")
        title = QStringLiteral("NOTA DE CARGO:");
    // The fifth character of the series can also decide the kind and overrides the match above.
    // "ABCDF" has F there and is a FACTURA; "DDFFTC" has T there and keeps its earlier title. When
    // neither test matches, the title starts directly with the series.
    if (series.size() >= 5) {
        const QChar kind = series.at(4);
        if (kind == u'F')
            title = QStringLiteral("FACTURA:");
        else if (kind == u'R')
            title = QStringLiteral("NOTA DE CREDITO:");
        else if (kind == u'C')
            title = QStringLiteral("NOTA DE CARGO:");
    }
    return title + cfd.Serie_o + QLatin1Char('-') + qv_strf_mod::PadL(qv::Trim(cfd.Folio), 8, QStringLiteral("0"));
}

// Fields appear in the order of the calls below, so moving a line changes the chain. The record
// itself is only read.
QString OriginalString(const CFD& cfd) {
    QStringList e;
    // Required fields are added even when empty, which keeps their place: "A", "" and "B" become
    // "||A||B||". With addIf an empty field leaves no trace, and the same values become "||A|B||".
    const auto add = [&e](const QString& s) { e << qv::Trim(s); };
    const auto addIf = [&e](const QString& s) {
        if (!qv::Trim(s).isEmpty())
            e << qv::Trim(s);
    };
    // Two decimals and no thousands separator, so 1234.5 is written "1234.50"; the grouped
    // pictures used on the printed page would put commas into the chain.
    const auto amount = [](const Currency& v) { return money(v, "###########0.00").trimmed(); };

    add(cfd.Version);
    addIf(cfd.Serie_o);
    add(cfd.Folio);
    add(PCFDFECHAHORAISO_MOD::Text(cfd.Fecha).trimmed());
    add(money(cfd.Noaprobacion, "0"));
    add(QString::number(cfd.Anoaprobacion));
    add(cfd.Formadepago);
    addIf(cfd.Condicionesdepago_o);
    add(amount(cfd.Subtotal));
    // A discount of zero or less adds no field at all, unlike the subtotal and the total, which
    // are always present.
    if (cfd.Descuento_o > Currency())
        add(amount(cfd.Descuento_o));
    add(amount(cfd.Total));

    const auto emisor = orNew(cfd.Emisor);
    add(emisor->Rfc);
    add(emisor->Nombre);
    const auto dom = orNew(emisor->Domiciliofiscal);
    add(dom->Calle);
    addIf(dom->Noexterior_o);
    addIf(dom->Nointerior_o);
    addIf(dom->Colonia_o);
    addIf(dom->Localidad_o);
    addIf(dom->Referencia_o);
    add(dom->Municipio);
    add(dom->Estado);
    add(dom->Codigopostal);
    const auto exp = orNew(emisor->Expedidoen_o);
    // Pointers avoid copying the strings, and the list order is the order of the address fields in
    // the chain. Country is added separately because it is kept even when empty.
    for (const QString* s : {&exp->Calle_o, &exp->Noexterior_o, &exp->Nointerior_o, &exp->Colonia_o,
                             &exp->Localidad_o, &exp->Referencia_o, &exp->Municipio_o, &exp->Estado_o})
        addIf(*s);
    add(exp->Pais);
    addIf(exp->Codigopostal_o);

    const auto rec = orNew(cfd.Receptor);
    add(rec->Rfc);
    add(rec->Nombre);
    const auto rdom = orNew(rec->Domicilio);
    for (const QString* s : {&rdom->Calle_o, &rdom->Noexterior_o, &rdom->Nointerior_o, &rdom->Colonia_o,
                             &rdom->Localidad_o, &rdom->Referencia_o, &rdom->Municipio_o, &rdom->Estado_o})
        addIf(*s);
    add(rdom->Pais);
    addIf(rdom->Codigopostal_o);

    // Each line with its unit value and amount, each tax with its amount.
    for (const auto& c : items<CFD_Concepto>(cfd.Conceptos)) {
        // The number is formatted to a width of ten; add() trims the padding, so a quantity of 2
        // appears as "2".
        add(qv_stdfu_mod::StrNumber(c->Cantidad, 10, 0));
        addIf(c->Unidad_o);
        addIf(c->Noidentificacion_o);
        // Works on a copy because Execute changes the text it is given and the line object is
        // shared with the record; the printed item row still shows the original description.
        QString d = c->Descripcion;
        PCFDCONVCARESPECIAL_MOD::Execute(d);
        add(d);
        add(amount(c->Valorunitario));
        add(amount(c->Importe));
    }
    // Only the two totals come from here. The individual withheld and transferred taxes are read
    // from lists held by the record itself, and each total follows its own list even when that
    // list is empty.
    const auto taxes = orNew(cfd.Impuestos);
    for (const auto& r : items<CFD_Retencion>(cfd.Retenciones_o)) {
        add(r->Impuesto);
        add(amount(r->Importe));
    }
    add(amount(taxes->Totalimpuestosretenidos));
    for (const auto& t : items<CFD_Traslado>(cfd.Traslados_o)) {
        add(t->Impuesto);
        add(amount(t->Tasa));
        add(amount(t->Importe));
    }
    add(amount(taxes->Totalimpuestostrasladados));
    return QStringLiteral("||") + e.join(QLatin1Char('|')) + QStringLiteral("||");
}

// Returns false when the view cannot be opened or named, before anything is drawn; true once the
// whole document has been sent and closed.
bool Print(const CFD& cfd, const QString& destination) {
    QVRView& v = QVRView::Instance();
    // Only "PRN" and "SCR" are recognised, exactly as written; any other text selects 2.
    const int dest = destination == u"PRN" ? 0 : (destination == u"SCR" ? 1 : 2);
    v.QVAttris(QStringLiteral("Arial"), 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255);
    QV_RPRIN_MOD::SetLanguage(QStringLiteral("spa"));
    v.QVPrintOnTop();
    // The layout is 955 units wide and up to 73 lines of 17 high: at 120 units
    // per inch it fills a letter page (8.5 x 11 in), as the form was drawn.
    std::int32_t px = 120, py = 120;
    if (v.QVPrintInit(dest, px, py, QStringLiteral("QVPRN.INI"), QString(), QString(), 1, 1, 1, 15840, 12240, 0, 1,
                      1, 0, 1, 1) == 0)
        return false;
    // From here on the view is open, so this failure has to end it before returning; the failed
    // open above has nothing to end.
    if (v.QVSetDocName(kTitle) == 0) {
        v.QVEndPrinter();
        return false;
    }
    // Leaves three lines of 17 free at the bottom and caps the height at 73 lines. Both formulas
    // meet at 1292 (1292 - 51 = 1241): a height of 1200 gives 1149, one of 1320 gives 1241.
    const int usable = py < 76 * 17 ? py - 3 * 17 : 73 * 17;
    v.PageLines = usable;
    v.LineHeight = 17;
    v.Output = destination;

    Page p(cfd, usable);
    // Column borders of the item table, including the outer edges, redrawn for each row since
    // every row is a block of its own and may land on a new page.
    const std::vector<int> rules = {17, 63, 437, 478, 743, 948};

    // Lines, each with its real unit price and amount; ten rows at least.
    int printed = 0;
    const auto lines = items<CFD_Concepto>(cfd.Conceptos);
    Currency base11, base16, base0;
    for (const auto& c : lines) {
        p.block(16);
        for (int x : rules)
            p.line(x, 0, x, 15);
        p.text(money(c->Cantidad, "#####0;-####0"), 23, 3, 46, 12, 6, false, 258);
        p.text(c->Descripcion, 69, 3, 228, 12, 6, false, 256);
        // The VAT rate of the line is read from Unidad_t, which holds it as text.
        const int rate = wholeValue(c->Unidad_t);
        p.text(qv_stdfu_mod::FormatNumber(rate, QStringLiteral("#0;-0")), 449, 3, 456, 12, 6, false, 258);
        p.text(money(c->Valorunitario, "###,##0.00;-##,##0.00"), 565, 3, 604, 12, 6, false, 258);
        p.text(money(c->Importe, "#,###,##0.00;-####,##0.00"), 864, 2, 911, 11, 6, false, 258);
        // Rates 10 and 11 share one base, 15 and 16 another, under the labels 11 % and 16 %. A
        // line with some other rate is printed but counts in none of the three bases.
        if (rate == 10 || rate == 11)
            base11 += c->Importe;
        else if (rate == 15 || rate == 16)
            base16 += c->Importe;
        else if (rate == 0)
            base0 += c->Importe;
        ++printed;
    }
    // Pads the table with empty rows up to ten: three items get seven, while ten or more get none.
    for (; printed < 10; ++printed) {
        p.block(16);
        for (int x : rules)
            p.line(x, 0, x, 15);
    }
    // A closing strip under the last row that carries the column borders down to the table's
    // bottom line.
    p.block(17);
    for (int x : rules)
        p.line(x, x == 17 ? 1 : 0, x, 16);
    p.line(17, 16, 948, 16);

    // Withholding and its legend.
    Currency withheld;
    for (const auto& r : items<CFD_Retencion>(cfd.Retenciones_o))
        withheld = r->Importe;
    // Starts as three empty strings, so legend[0] to legend[2] can be drawn below without a check
    // when nothing was withheld.
    QStringList legend(3);
    if (withheld > Currency())
        legend = {QStringLiteral("Impuesto retenido de conformidad con la Ley del Impuesto"),
                  QStringLiteral("al valor agregado (Art. 32,  Fracción III Cuarto párrafo"),
                  QStringLiteral("de la Ley del I.V.A.)")};
    Currency vat11, vat16;
    for (const auto& t : items<CFD_Traslado>(cfd.Traslados_o)) {
        // Uses the same rate pairs as the bases above, so each VAT amount is printed beside its
        // base. The 0 % row has no sum of its own and prints a fixed "$ 0.00".
        const int rate = static_cast<int>(t->Tasa.raw() / Currency::Scale);
        if (rate == 10 || rate == 11)
            vat11 += t->Importe;
        else if (rate == 15 || rate == 16)
            vat16 += t->Importe;
    }
    const auto taxes = orNew(cfd.Impuestos);

    // Totals box.
    p.block(189);
    p.frame(17, 0, 948, 85);
    p.text(QStringLiteral("BASE 0 %"), 569, 5, 611, 15, 7, true, 256);
    p.text(money(base0, "###,###,###,##0.00;-##,###,###,##0.00"), 634, 5, 731, 19, 7, false, 2);
    p.text(QStringLiteral("IVA"), 762, 5, 774, 15, 7, true, 256);
    p.text(QStringLiteral("$ 0.00"), 902, 5, 927, 16, 7, false, 256);
    p.text(QStringLiteral("BASE 11 %"), 569, 25, 616, 35, 7, true, 256);
    p.text(money(base11, "###,###,##0.00;-##,###,##0.00"), 634, 25, 703, 36, 7, false, 258);
    p.text(QStringLiteral("IVA"), 762, 25, 774, 35, 7, true, 256);
    p.text(money(vat11, "###,###,##0.00;-##,###,##0.00"), 838, 25, 907, 36, 7, false, 258);
    p.text(QStringLiteral("IMPORTE TOTAL:"), 20, 45, 93, 55, 7, true, 256);
    p.text(QStringLiteral("BASE 16 %"), 569, 45, 616, 55, 7, true, 256);
    p.text(money(base16, "###,###,##0.00;-##,###,##0.00"), 634, 45, 703, 56, 7, false, 258);
    p.text(QStringLiteral("IVA"), 762, 45, 774, 55, 7, true, 256);
    p.text(money(vat16, "###,###,##0.00;-##,###,##0.00"), 838, 45, 907, 56, 7, false, 258);
    QString words;
    // Fills words with the total as text for the line under "IMPORTE TOTAL:".
    RCHMONTO_MOD::Execute(cfd.Total, words);
    p.text(words, 24, 64, 733, 79, 8, false, 0);
    p.frame(478, 86, 947, 185);
    p.line(743, 86, 743, 185);
    for (int y : {110, 135, 160})
        p.line(478, y, 947, y);
    p.text(QStringLiteral("SUBTOTAL"), 590, 91, 646, 104, 8, true, 256);
    p.text(money(cfd.Subtotal, "###,###,##0.00;-##,###,##0.00"), 838, 91, 935, 105, 7, false, 2);
    p.text(legend[0], 20, 95, 243, 106, 7, false, 256);
    p.text(legend[1], 20, 113, 243, 124, 7, false, 256);
    p.text(QStringLiteral("TOTAL DE I.V.A."), 590, 116, 671, 129, 8, true, 256);
    // The record's own total, not vat11 + vat16; a tax at another rate is therefore included here
    // but in neither row above. Subtotal and total are likewise taken from the record.
    p.text(money(taxes->Totalimpuestostrasladados, "###,###,##0.00;-##,###,##0.00"), 845, 117, 935, 131, 7, false,
           2);
    p.text(legend[2], 20, 130, 243, 141, 7, false, 256);
    p.text(QStringLiteral("RET. DEL 4% DEL IVA"), 590, 141, 696, 154, 8, true, 256);
    p.text(money(withheld, "##,###,##0.00;-#,###,##0.00"), 845, 141, 909, 152, 7, false, 258);
    p.text(QStringLiteral("EL PAGO DE LA CONTRAPRESTACIÓN SE HACE EN UNA SOLA"), 20, 150, 299, 161, 7, false, 256);
    p.text(QStringLiteral("TOTAL"), 590, 165, 625, 178, 8, true, 256);
    p.text(money(cfd.Total, "###,###,##0.00;-##,###,##0.00"), 810, 166, 935, 180, 7, false, 2);
    p.text(QStringLiteral("EXHIBICIÓN"), 20, 165, 73, 176, 7, false, 256);

    // Comments, and whether a promissory note is asked for.
    QString comment;
    bool promissory = false;
    // The addenda carries two things: an item tagged COMENTARIOS supplies the comment, and an item
    // with any other tag, whatever its value, turns the promissory note on.
    for (const auto& a : items<CFD_AddendaItem>(cfd.Addenda)) {
        if (qv::RTrim(a->Tagxml) == u"COMENTARIOS")
            comment = a->Valorxml;
        else
            promissory = true;
    }
    // A comment that is empty or only blanks takes no space, not even for its heading.
    if (!comment.trimmed().isEmpty()) {
        p.block(22);
        p.text(QStringLiteral("COMENTARIOS ADICIONALES"), 12, 7, 142, 17, 7, true, 256);
        for (const QString& l : wrapped(comment, 100)) {
            p.block(51);
            // each line of the comment as high as its font (14.5 and 17 units)
            p.text(l.toUpper(), 3, 3, 955, 18, 8, true, 16);
            p.textIn(QStringLiteral("Courier New"), l.toUpper(), 3, 34, 362, 51, 9, 16);
        }
    }

    p.block(18);
    p.text(QStringLiteral("CADENA ORIGINAL"), 12, 2, 96, 12, 7, true, 256);
    for (const QString& l : wrapped(OriginalString(cfd), 120)) {
        p.block(25);
        p.text(l, 12, 5, 946, 21, 8, false, 16);
    }

    p.block(18);
    p.text(QStringLiteral("SELLO DIGITAL"), 12, 2, 80, 12, 7, true, 256);
    // The seal is broken every 90 characters to fit the page, one block per piece.
    for (const QString& l : wrapped(cfd.Sello, 90)) {
        p.block(21);
        p.text(l, 12, 1, 946, 17, 8, false, 0);
    }

    if (promissory) {
        // The time is dropped so that the note works with whole days; the due date is 30 days
        // after issue, for example 14 February for a document of 15 January.
        const qv::Date issue = qvdtfun_mod::DateOnly(cfd.Fecha);
        const QString place = QStringLiteral("EN LA CIUDAD DE ") + cfd.Lugarexpedicion + QStringLiteral(", A ") +
                              QString::number(issue.day()) + QStringLiteral(" DE ") + monthName(issue).toUpper() +
                              QStringLiteral(" DE ") + QString::number(issue.year());
        const QString due = PCFDCREACFDZEP_MOD::LongDate(issue.addDays(30));
        QString amountWords;
        PMONTO1_MOD::Execute(cfd.Total, amountWords);
        // exp shares ownership of the address, so it stays valid after the temporary issuer object
        // in this expression is gone.
        const auto exp = orNew(orNew(cfd.Emisor)->Expedidoen_o);
        // The creditor is the name in the current settings, not the issuer of the record, while
        // the place of payment is the issuing branch's street and town.
        const QString note =
            QStringLiteral("DEBO Y PAGARÉ INCONDICIONALMENTE A LA ORDEN DE ") + revenue::cfdi::Current().CreditorName +
            QStringLiteral(", LA CANTIDAD DE ") +
            qv_stdfu_mod::FormatNumberPadded(cfd.Total, QStringLiteral("###,###,##0.00")) + QLatin1Char(' ') +
            amountWords.toUpper() + QLatin1Char(',') +
            QStringLiteral(" IMPORTE QUE AMPARA LA MERCANCÍA DESCRITA EN ESTE DOCUMENTO Y QUE HE RECIBIDO A MI ENTERA ") +
            QStringLiteral("SATISFACCIÓN, Y QUE LIQUIDARÉ EL DÍA ") + due + QStringLiteral(" EN ") + exp->Calle_o +
            QStringLiteral(", ") + exp->Localidad_o;
        p.block(43);
        p.text(QStringLiteral("PAGARÉ"), 12, 4, 46, 14, 7, true, 256);
        p.text(QStringLiteral("BUENO POR: "), 544, 4, 587, 14, 7, true, 258);
        p.text(money(cfd.Total, "###,###,##0.00;-##,###,##0.00"), 613, 4, 732, 18, 7, true, 2);
        p.text(place, 61, 24, 560, 37, 8, true, 256);
        for (const QString& l : wrapped(note, 90)) {
            p.block(18);
            p.text(l, 14, 2, 945, 17, 8, true, 0);
        }
        const auto rec = orNew(cfd.Receptor);
        // The debtor's details and the signature line form one block, so they stay together on a
        // page even when the note's text has filled the previous one.
        p.block(86);
        p.line(78, 84, 318, 84);
        p.text(QStringLiteral("DATOS DEL DEUDOR"), 6, 6, 100, 16, 7, true, 256);
        p.text(QStringLiteral("SUSCRIPTOR"), 146, 6, 206, 16, 7, true, 256);
        p.text(QStringLiteral("NOMBRE:"), 6, 24, 49, 34, 7, true, 256);
        p.text(QStringLiteral("DIRECCIÓN:"), 6, 42, 62, 52, 7, true, 256);
        p.text(QStringLiteral("TELÉFONO:"), 5, 61, 57, 71, 7, true, 256);
        p.text(QStringLiteral("PAGARE"), 630, 26, 683, 36, 7, true, 256);
        p.text(rec->Nombre, 81, 22, 590, 38, 7, false, 0);
        p.text(orNew(rec->Domicilio)->Calle_o, 80, 42, 579, 56, 7, false, 0);
    }

    p.block(34);
    p.text(QStringLiteral("ESTE DOCUMENTO ES UNA IMPRESIÓN DE UN COMPROBANTE FISCAL DIGITAL"), 265, 12, 623, 22, 7, true,
           256);
    // Closed from the inside out: the last page, then the document, then the printer opened by
    // QVPrintInit.
    v.QVEndPage();
    v.QVEndDocument();
    v.QVEndPrinter();
    return true;
}

// Interactive entry: asks for the destination and prints. The second argument is not used.
void Execute(CFD& cfd, const QString&) {
    QStringList values{QStringLiteral("N")};
    short cancelled = 0;
    qv_askm_mod::AskParameters(1, kTitle, {2}, {3}, {QStringLiteral("Seleccione destino|Pantalla|Impresora|Archivo")},
                               values, {QString()}, {1}, cancelled);
    // A cancelled dialog leaves before the wait cursor is set, so there is nothing to restore.
    if (cancelled == -1)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Print(cfd, values.value(0));
    // Qt stacks override cursors, so each set needs one restore; this line is also reached when
    // Print returns false.
    QApplication::restoreOverrideCursor();
}

} // namespace RCFDIMPRIMEFACTURADIF_MOD
