/*
 * Reads drafts, works out their amounts and flows them over printed pages, while a subclass of
 * DraftPages draws the header, rows and footer. PrintPreview drives a run: OpenOutput, the pages
 * from the caller's factory, ReadDrafts, Print for each draft, End, CloseOutput. All drawing goes
 * through the one QVRView instance, so Text, Line and Frame belong between OpenOutput and
 * CloseOutput. DraftPages keeps the vertical position and page number from one draft to the next
 * and holds pointers to the drafts, which must stay alive until End has drawn the last footer.
 */
#include "revenue/draftsupport/DraftPreview.h"

#include "common/amount/PMONTO1_MOD.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/QV_RPRIN_MOD.h"
#include "runtime/ui/Dialogs.h"

#include <QApplication>

using qv::Currency;
using qv::data::Cursor;
namespace docs = revenue::documents;

namespace revenue::draftpreview {

Currency DraftLine::PrintedAmount(short docType) const
{
    // A zero or negative note amount falls back to the computed one. The choice affects the
    // printed column alone: ReadDrafts totals the document from amounts.
    if (docType == 4 && vatNoteAmount > Currency())
        return vatNoteAmount;
    return amounts.amount;
}

namespace {

// The positions follow the placeholders of kKeyCondition, and both cursors of ReadDrafts bind
// through here, so the condition and this function have to change together.
void bindKey(Cursor& c, const DraftKey& k)
{
    c.SetShort(1, k.branch);
    c.SetShort(2, k.unit);
    c.SetShort(3, k.warehouse);
    c.SetText(4, k.series);
    c.SetText(5, k.folio);
    c.SetShort(6, k.clientType);
    c.SetShort(7, k.docType);
}

const char* const kKeyCondition = "emfctmp = ? AND scfctmp = ? AND alfctmp = ? AND numsertmp = ? AND numfacttmp = ? "
                                  "AND tipctetmp = ? AND tipdoctmp = ?";

} // namespace

std::vector<DraftDocument> ReadDrafts(const DraftKey& key, const Statements& st)
{
    std::vector<DraftDocument> out;
    qvcsgral_MOD::ConnectOnce();
    // The draft by its whole key: a draft of another client type with the
    // same number is another document and is not printed with this one.
    Cursor& h = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, st.header, st.object,
        QStringLiteral("SELECT tipctetmp, numfacttmp, numsertmp, alfctmp, scfctmp, emfctmp, tipdoctmp, comentfacttmp, "
                       "factretentmp, retbantmp, fecfacttmp, DesctoTmp, domicilio2tmp, nomclientetmp, rfcfacttmp, "
                       "ciudadfacttmp, domiciliotmp FROM ZEP.FACTTMP WHERE ")
            + QLatin1String(kKeyCondition) + QStringLiteral(" ORDER BY emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp"));
    h.SetFetchSize(10);
    bindKey(h, key);
    // The select list is not in the order of the key condition: client type comes first and branch
    // sixth, so these positions differ from those in bindKey.
    for (int s = h.FetchFirst(); s == 0; s = h.FetchNext()) {
        DraftDocument d;
        d.key.clientType = h.GetShort(1);
        d.key.folio = h.GetText(2);
        d.key.series = h.GetText(3);
        d.key.warehouse = h.GetShort(4);
        d.key.unit = h.GetShort(5);
        d.key.branch = h.GetShort(6);
        d.key.docType = h.GetShort(7);
        d.comment = h.GetText(8);
        d.ironRetention = h.GetShort(9);
        d.freightRetention = h.GetShort(10);
        d.date = h.GetDateValue(11);
        d.discountPercent = h.GetCurrency(12);
        d.address2 = h.GetText(13);
        d.clientName = h.GetText(14);
        d.rfc = h.GetText(15);
        d.city = h.GetText(16);
        d.address = h.GetText(17);
        out.push_back(std::move(d));
    }
    h.SetClosable();

    Cursor& l = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, st.lines, st.object,
        QStringLiteral("SELECT consfactmp, c_ClaveUnidadTMP, c_ClaveProdServTMP, UnidadMedTmp, descriptmp, cantidadtmp, "
                       "punitmp, impnvoivatmp, ivalintmp, TasaIepsTmp, IvaIepsTmp, ppartida, AreaZavodTmp "
                       "FROM ZEP.FACTTMP1 WHERE ")
            + QLatin1String(kKeyCondition)
            + QStringLiteral(" ORDER BY emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, consfactmp"));
    l.SetFetchSize(10);
    // The line cursor is declared once and run again for each draft, bound to the key read from
    // that draft's own row.
    for (DraftDocument& d : out) {
        // Discount and retentions are stored on the header but enter the amounts of each line, so
        // the options are needed before the first line is read. A retention applies when its flag
        // is exactly 1.
        const docs::TaxOptions options =
            docs::TaxOptions::ForDraft(d.discountPercent, d.freightRetention == 1, d.ironRetention == 1);
        bindKey(l, d.key);
        std::vector<docs::LineAmounts> amounts;
        for (int s = l.FetchFirst(); s == 0; s = l.FetchNext()) {
            DraftLine line;
            line.number = l.GetShort(1);
            line.unitKey = l.GetText(2);
            line.productKey = l.GetText(3);
            line.unitOfMeasure = l.GetText(4);
            line.description = l.GetText(5);
            line.quantity = l.GetCurrency(6);
            line.unitPrice = l.GetCurrency(7);
            line.vatNoteAmount = l.GetCurrency(8);
            line.vatRate = l.GetCurrency(9);
            line.iepsRate = l.GetCurrency(10);
            line.vatOnIeps = l.GetShort(11);
            line.budgetItem = l.GetLong(12);
            line.area = l.GetShort(13);
            line.amounts = docs::ComputeLine(
                {line.quantity, line.unitPrice, line.vatRate, line.iepsRate, line.vatOnIeps == 1}, options);
            // Must come before the next statement, which moves the line away.
            amounts.push_back(line.amounts);
            d.lines.push_back(std::move(line));
        }
        l.SetClosable();
        // Needs the amounts of all lines, and the words in turn need the rounded total.
        d.totals = docs::ComputeTotals(amounts);
        PMONTO1_MOD::Execute(d.totals.roundedTotal, d.words);
    }
    return out;
}

QString DateText(const qv::Date& date)
{
    if (date.isEmptyDay())
        return QString();
    // September is spelled here and not by DateName, so 7 September 2021 gives "7 DE SEPTIEMBRE DE
    // 2021".
    QString month = date.month() == 9 ? QStringLiteral("Septiembre")
                                      : qv_stdfu_mod::DateName(2, date, QStringLiteral("spa")).trimmed();
    return (QString::number(date.day()) + QStringLiteral(" DE ") + month + QStringLiteral(" DE ")
            + QString::number(date.year()))
        .toUpper();
}

QStringList RetentionLegend(bool retention)
{
    // Three entries even without a retention, because TotalsTexts reads indexes 0 to 2.
    if (!retention)
        return {QString(), QString(), QString()};
    return {QStringLiteral("Impuesto retenido de conformidad con la Ley del Impuesto"),
            QStringLiteral("al valor agregado (Art. 32,  Fracción III Cuarto párrafo"),
            QStringLiteral("de la Ley del I.V.A.)")};
}

QStringList DescriptionPieces(const QString& description, int longer)
{
    const QString text = qv::RTrim(description);
    // The length is measured without blanks at either end, but the cuts below count leading
    // blanks. With longer at 60, a text of 55 characters stays whole, while one of 120 gives
    // pieces of 50, 50 and 20.
    if (text.trimmed().size() <= longer)
        return {text.trimmed()};
    QStringList pieces{text.mid(0, 50)};
    // The last piece starts at 200, so characters past the 250th are not printed.
    for (int from = 50; from < 250 && from < text.size(); from += 50) {
        const QString piece = text.mid(from, 50);
        if (!piece.trimmed().isEmpty())
            pieces << piece;
    }
    return pieces;
}

QString PercentText(const qv::Currency& rate)
{
    // Rounding comes before the test for zero, so a rate of 0.004 (0.4 percent) prints blank, just
    // as 0 does.
    const double percent = qv_stdfu_mod::RoundHalfEven(rate.toDouble() * 100.0, 0);
    if (percent == 0)
        return QString();
    return qv_stdfu_mod::StrNumber(percent, 2, 0);
}

bool OpenOutput(const QString& title, const QString& docName, int orientation, int& pageHeight)
{
    QStringList values{QStringLiteral("SCR")};
    // Starts nonzero, so the output is opened only if the question sets it to 0.
    short cancelled = -1;
    qv_askm_mod::AskParameters(1, title, {2}, {1}, {QStringLiteral("Seleccione destino|Pantalla|Impresora|Archivo")},
                               values, {QStringLiteral("!")}, {1}, cancelled);
    if (cancelled != 0)
        return false;
    QVRView& v = QVRView::Instance();
    const QString output = values.value(0);
    QV_RPRIN_MOD::SetLanguage(QStringLiteral("spa"));
    v.QVPrintOnTop();
    std::int32_t px = 96, py = 96;
    v.QVPrintInit(QV_RPRIN_MOD::DestinationCode(output), px, py, QStringLiteral("QVPRN.INI"), QString(), QString(), 1,
                  orientation, 1, 15840, 12240, 0, 1, 1, 0, 1, 1);
    // From here on the output is open, so a refused name has to close it. pageHeight is set only
    // on success and means nothing to the caller after false.
    if (v.QVSetDocName(docName) == 0) {
        v.QVEndPrinter();
        return false;
    }
    v.Output = output;
    pageHeight = py;
    return true;
}

void CloseOutput()
{
    QVRView& v = QVRView::Instance();
    v.QVEndPage();
    v.QVEndDocument();
    v.QVEndPrinter();
}

void Text(const QString& text, int size, bool bold, int left, int top, int right, int bottom, int align)
{
    // The attributes sit on the shared view, so they are set again for each text; otherwise it
    // would take the size and weight of the one before.
    QVRView& v = QVRView::Instance();
    v.QVAttris(QStringLiteral("Arial"), size, bold ? 1 : 0, 0, 0, 0, 1, 0, 0, 0, 0, 255, 255, 255);
    v.QVDrawText(text, left, top, right, bottom, align);
}

void Line(int left, int top, int right, int bottom, int pen)
{
    QVRView::Instance().QvDrawLine(left, top, right, bottom, pen, 0, 0, 0);
}

void Frame(int left, int top, int right, int bottom, bool grey)
{
    if (grey)
        QVRView::Instance().QvDrawRect(left, top, right, bottom, 1, 0, 0, 0, 1, 192, 192, 192);
    else
        QVRView::Instance().QvDrawRect(left, top, right, bottom, 1, 0, 0, 0, 0, 255, 255, 255);
}

void Rules(const std::vector<int>& xs, int top, int bottom)
{
    for (int x : xs)
        Line(x, top, x, bottom);
}

void TotalsTexts(const DraftDocument& d, bool complete, int y, const TotalsPlaces& places)
{
    const auto& t = d.totals;
    const QString money = QStringLiteral("###,###,##0.00;-##,###,##0.00");
    const QString small = QStringLiteral("##,###,##0.00;-#,###,##0.00");
    // The order of the rows is that of the labels and amounts in TotalsPlaces. The withheld amount
    // is rounded to two decimals here, while the total arrives already rounded.
    const struct {
        const char* label;
        Currency amount;
        QString picture;
    } totals[6] = {
        {"SUBTOTAL", t.subtotal, money},
        {"DESCUENTO ", t.discount, money},
        {"TOTAL DE I.V.A.", t.vat, small},
        {"TOTAL  I.E.P.S.", t.ieps, money},
        {"RETENSIONES", qv_stdfu_mod::Round(t.withheld, 2), small},
        {"TOTAL", t.roundedTotal, QStringLiteral("###,###,###,##0.00;-##,###,###,##0.00")},
    };
    const auto at = [y](const Place& p, const QString& text, bool bold, int align) {
        Text(text, 8, bold, p.left, y + p.top, p.right, y + p.bottom, align);
    };
    for (int i = 0; i < 6; ++i) {
        at(places.labels[i], QString::fromUtf8(totals[i].label), true, 256);
        // Blank amounts on a page that the document's lines continue from.
        at(places.amounts[i], complete ? qv_stdfu_mod::FormatNumber(totals[i].amount, totals[i].picture) : QString(),
           false, 258);
    }
    const QStringList legend = RetentionLegend(d.HasRetention());
    for (int i = 0; i < 3; ++i)
        at(places.legend[i], legend[i], false, 256);
}

namespace {
constexpr int kLineRow = 20;     // a line's row
constexpr int kPieceRow = 15;    // a row of its description's continuation
constexpr int kFillerRow = 16;   // an empty row
constexpr int kClosing = 11;     // the closing band
} // namespace

DraftPages::DraftPages(int pageHeight, PageLayout layout) : layout_(std::move(layout))
{
    // The body is measured on at most 66 report lines of 14 units, 924 in all. With 9 bottom lines
    // (126 units), a page of 816 ends its body at 690, and a page of 924 or more at 798. The
    // layout parameter has been moved from by now, so layout_ is read.
    const int full = 14 * 66;
    bodyEnd_ = pageHeight < full ? pageHeight - 14 * layout_.bottomLines : full - 14 * layout_.bottomLines;
    QVRView& v = QVRView::Instance();
    v.PageLines = bodyEnd_;
    v.LineHeight = 14;
    y_ = bodyEnd_ + 3;
}

void DraftPages::Print(const DraftDocument& d)
{
    // Only announced here: takeNext makes it current within the opening band, so a page break
    // there still draws the previous document's footer.
    next_ = &d;
    band(layout_.openingHeight, [&](int y) { Opening(y); });
    int rows = 0;
    for (const DraftLine& line : d.lines) {
        const QStringList pieces = DescriptionPieces(line.description, layout_.descriptionRow);
        band(kLineRow, [&](int y) { LineRow(d, line, pieces.value(0), y); });
        ++rows;
        // Continuation rows count towards layout_.rows: with 15 rows, a single line in three
        // pieces leaves 12 filler rows.
        for (int i = 1; i < pieces.size(); ++i) {
            band(kPieceRow, [&](int y) { PieceRow(pieces[i], y); });
            ++rows;
        }
    }
    // Empty rows up to the document's usual length, as far as they leave
    // room on the page for the closing band.
    while (rows < layout_.rows && y_ + kFillerRow + kClosing <= bodyEnd_) {
        band(kFillerRow, [&](int y) { Rules(layout_.rules, y, y + 15); });
        ++rows;
    }
    band(kClosing, [&](int y) {
        Line(layout_.closingLeft, y + 10, layout_.closingRight, y + 10);
        Rules(layout_.rules, y, y + 10);
    });
    // Set after the closing band, so if that band itself breaks the page, the page it leaves still
    // gets a footer without amounts.
    complete_ = true;
}

void DraftPages::End()
{
    if (pageNo_ > 0)
        footer(bodyEnd_ + 1);
}

void DraftPages::band(int height, const std::function<void(int)>& draw)
{
    // A band that ends exactly at bodyEnd_ fits: 20 units at 670 stay on a page whose body ends at
    // 690. The height is not tested again after a break, so a band must fit below headerEnd.
    if (first_ || y_ + height > bodyEnd_) {
        first_ = false;
        if (pageNo_ > 0) {
            // With the body ending at 690 and y_ at 690, the footer goes to 690 if
            // footerAtFullBody is set and to 691 if not; with y_ at 680 it goes to 691 either way.
            const bool below = layout_.footerAtFullBody ? y_ >= bodyEnd_ : y_ > bodyEnd_;
            footer(below ? y_ : bodyEnd_ + 1);
        }
        // Placed between the old page's footer and the new page's header, so that each shows its
        // own document.
        takeNext();
        QVRView::Instance().QVNewPage();
        ++pageNo_;
        Header(*doc_, pageNo_);
        y_ = layout_.headerEnd;
    }
    // Does nothing after a break; it serves an opening band that still fits on the current page.
    takeNext();
    draw(y_);
    y_ += height;
}

void DraftPages::footer(int y)
{
    Footer(*doc_, complete_, y);
}

void DraftPages::takeNext()
{
    if (next_) {
        doc_ = next_;
        next_ = nullptr;
        complete_ = false;
    }
}

void PrintPreview(const QString& title, const QString& docName, int orientation, const DraftKey& key,
                  const Statements& statements,
                  const std::function<std::unique_ptr<DraftPages>(int pageHeight)>& makePages)
{
    int pageHeight = 0;
    // Comes first because the factory needs the page height, and because a cancelled print then
    // reads nothing from the database.
    if (!OpenOutput(title, docName, orientation, pageHeight))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Puts the cursor back on every way out of the function, exceptions included.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // Connected before makePages, since a factory may run queries of its own.
    qvcsgral_MOD::ConnectOnce();
    const std::unique_ptr<DraftPages> pages = makePages(pageHeight);
    const std::vector<DraftDocument> drafts = ReadDrafts(key, statements);
    for (const DraftDocument& d : drafts)
        pages->Print(d);
    pages->End();
    CloseOutput();
}

} // namespace revenue::draftpreview
