/*
 * Prints a range of receipts through the shared QVRView and stamps their numbers in ZEP.FACT.
 * PrintReceipts opens the print job and feeds the numbers one by one to ReceiptReport, which
 * stamps the rows, loads the receipts and draws them as blocks; block() breaks the pages and draws
 * the footers on the way. The stamps share one unit of work, but the pages are drawn whatever
 * becomes of them, so failures are told after printing. The two variants differ in names, logo and
 * the placing of the description.
 */
#include "revenue/receipts/RREPREC_MOD.h"

#include "revenue/documents/DocumentAmounts.h"
#include "common/amount/PMONTO1_MOD.h"
#include "revenue/receipts/PCONTROLINT_MOD.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/QV_RPRIN_MOD.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <list>
#include <vector>

using qv::Currency;
using qv::data::Cursor;

namespace revenue::receipts {

namespace {

// A table of 33 rows takes 16 + 33 * 16 + 11 = 555, so under the heading it ends at 845. That fits
// the usual limit of 854, while one more 16-high block (861) does not, so the next receipt then
// begins on a new page. Changing one of these heights can upset that.
constexpr int kHeading = 290;   // height of the page heading
constexpr int kRow = 16;        // table top, detail and blank rows
constexpr int kBottom = 11;     // table bottom
constexpr int kFooter = 165;
constexpr int kRows = 33;       // rows of a receipt's table
// The x positions of the column borders: quantity from 10 to 110, description to 428, unit price
// to 560, amount to 667.
const std::vector<int> kRules{10, 667, 110, 428, 560};

struct Heading {
    QString company, address, rfc, town, municipality;
    int postalCode = 0;
};

// Identifies one ZEP.FACT row. It is filled by position in stamp() and receipts(), whose queries
// select the columns in different orders, so a change in the member order must be followed in
// both.
struct Key {
    short emfc = 0, scfc = 0, alfc = 0, tipcte = 0, tipdoc = 0;
    QString numser, numfact;
};

struct LineRow {
    Currency quantity, price;
    QString description;
};

// What the pages show of one receipt. The totals and their words are filled after the lines have
// been read.
struct Receipt {
    Key key;
    QString name, rfc, address, address2, city;
    qv::Date date;
    revenue::documents::DocumentTotals totals;
    QString words;
    std::vector<LineRow> lines;
};

void Attr(const QString& font, int size, bool bold)
{
    QVRView::Instance().QVAttris(font, size, bold ? 1 : 0, 0, 0, 0, 1, 0, 0, 0, 0, 255, 255, 255);
}
// Sets the attributes before drawing, so no text depends on the font left by the one before.
void Text(const QString& text, int size, bool bold, int left, int top, int right, int bottom, int align,
          const QString& font = QStringLiteral("Arial"))
{
    Attr(font, size, bold);
    QVRView::Instance().QVDrawText(text, left, top, right, bottom, align);
}
void Line(int left, int top, int right, int bottom) { QVRView::Instance().QvDrawLine(left, top, right, bottom, 1, 0, 0, 0); }
void Frame(int left, int top, int right, int bottom, bool grey = false)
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
QString Amount(const Currency& v, const char* picture)
{
    return qv_stdfu_mod::FormatNumber(v, QString::fromLatin1(picture));
}

// Holds the page position, the current receipt and the stamp results across the numbers of a run.
// The view must have its document open before Number() is called, and End() comes once after the
// last number. The variant is kept by reference and must outlive the report.
class ReceiptReport {
public:
    ReceiptReport(const ReceiptPrintVariant& v, short branch, short unit, int pageHeight)
        : v_(v), branch_(branch), unit_(unit)
    {
        // The lowest y a block may reach. A page height of 900 gives 774; from 980 on it stays at
        // 854, which is also 980 - 126, so the two cases meet without a jump.
        limit_ = pageHeight < 980 ? pageHeight - 126 : 854;
        QVRView& view = QVRView::Instance();
        view.PageLines = limit_;
        view.LineHeight = 14;
        view.Output = QStringLiteral("SCR");
        y_ = limit_ + 3;
    }

    // Stamps first and then reads and prints; a stamp that fails does not hold the printing back.
    // A number without a type 2 document draws nothing and starts no page.
    void Number(int n)
    {
        const QString text = ReceiptNumberText(n);
        readHeading();
        stamp(text);
        // The receipts stay while the run lasts: a page's footer may be drawn
        // when the next number's first block breaks the page.
        for (Receipt& r : receipts(text))
            print(kept_.emplace_back(std::move(r)));
        // The next number counts its rows from zero again, which sets how many blank rows it gets
        // and where "RECIBÍ" falls.
        lineCount_ = rowCount_ = 0;
    }

    // block() draws a page's footer when the following page starts, so the last page is still
    // without one here. A run that printed nothing has no page to finish.
    void End()
    {
        if (pages_ > 0)
            footer(limit_ + 1);
    }

    // The receipts whose control number could not be stamped ("A-00000123").
    const QStringList& Unstamped() const { return unstamped_; }
    // Why the database refused a receipt's stamp (the run's stamps then go
    // with it); "" when none was refused.
    const QString& Refusal() const { return refusal_; }

private:
    // The cursor number is appended to the variant's prefix: "R0563" and 2 give "R05632", which
    // keeps the cursor names of the two variants apart.
    QString cursor(int n) const { return v_.cursorPrefix + QString::number(n); }

    void readHeading()
    {
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, cursor(2), v_.object,
            QStringLiteral("SELECT T1.crsucurs, T1.crempres, T2.crnomemp, T3.crnomsuc, T1.crnomalm, T1.crdirecc, "
                           "T1.crrfc, T1.crtelefo, T1.crpoblac, T1.crcodpos, T1.crmunici, T1.seemp, T1.sesuc, "
                           "T1.sealm, T1.cralmace FROM ZEP.CONTROL2 T1 INNER JOIN ZEP.CONTROL T2 ON T2.crempres = "
                           "T1.crempres INNER JOIN ZEP.CONTROL1 T3 ON T3.crempres = T1.crempres AND T3.crsucurs = "
                           "T1.crsucurs WHERE T1.crempres = ? AND T1.crsucurs = ? ORDER BY T1.crempres, T1.crsucurs"));
        c.SetFetchSize(10);
        c.SetShort(1, branch_).SetShort(2, unit_);
        // If several rows come back, the last one stays; if none does, the heading keeps what it
        // held before.
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            heading_.company = c.GetText(3);
            heading_.address = c.GetText(6);
            heading_.rfc = c.GetText(7);
            heading_.town = c.GetText(9);
            heading_.postalCode = c.GetLong(10);
            heading_.municipality = c.GetText(11);
        }
        c.SetClosable();
    }

    // Only the receipts of the number are stamped: a document of another
    // type with the same number keeps its own control number.
    void stamp(const QString& text)
    {
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor(3), v_.object,
                                    QStringLiteral("SELECT alfc, numser, tipcte, tipdoc, emfc, scfc, numfact FROM "
                                                   "ZEP.FACT WHERE numfact = ? AND emfc = ? AND scfc = ? AND "
                                                   "tipdoc = 2 ORDER BY numfact"));
        c.SetFetchSize(10);
        c.SetText(1, text).SetShort(2, branch_).SetShort(3, unit_);
        // The keys are collected and the cursor is closed before the first update, so no read of
        // ZEP.FACT is open while its rows are being written.
        std::vector<Key> keys;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
            keys.push_back({c.GetShort(5), c.GetShort(6), c.GetShort(1), c.GetShort(3), c.GetShort(4), c.GetText(2),
                            c.GetText(7)});
        c.SetClosable();
        for (const Key& k : keys) {
            if (!refusal_.isEmpty())
                return;   // the run's stamps were given up with the refused one
            const int st = PCONTROLINT_MOD::Execute(k.emfc, k.scfc, k.alfc, k.numser, k.numfact, k.tipcte, k.tipdoc,
                                                    text);
            // A row whose wait was given up (103) is noted by series and number, and the loop goes
            // on. Another failure sets refusal_, which stops the stamping for the rest of the run.
            // For RolledBack the cause is looked up from the database's status code, since the
            // returned value is just a marker.
            if (st == 103)
                unstamped_ << qv::RTrim(k.numser) + u'-' + qv::RTrim(k.numfact);
            else if (st != 0)
                refusal_ = qv::data::RefusalCause(st == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode
                                                                                          : st);
        }
    }

    // Loads the receipts of a number in two passes: first the ZEP.FACT rows, then, with that
    // cursor closed, the lines of each one from ZEP.FACT1. The totals are computed from the lines,
    // not read from the document row.
    std::vector<Receipt> receipts(const QString& text)
    {
        std::vector<Receipt> out;
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, cursor(4), v_.object,
            QStringLiteral("SELECT emfc, scfc, numfact, tipdoc, tipcte, numser, alfc, DesctoFact, factreten, retban, "
                           "nomcliente, rfcfact, domicilio, domicilio2, ciudadfact, fecfact FROM ZEP.FACT WHERE "
                           "numfact = ? AND emfc = ? AND scfc = ? AND tipdoc = 2 ORDER BY numfact"));
        c.SetFetchSize(10);
        c.SetText(1, text).SetShort(2, branch_).SetShort(3, unit_);
        std::vector<std::pair<Receipt, revenue::documents::TaxOptions>> read;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            Receipt r;
            r.key = {c.GetShort(1), c.GetShort(2), c.GetShort(7), c.GetShort(5), c.GetShort(4), c.GetText(6),
                     c.GetText(3)};
            r.name = c.GetText(11);
            r.rfc = c.GetText(12);
            r.address = c.GetText(13);
            r.address2 = c.GetText(14);
            r.city = c.GetText(15);
            r.date = qvdtfun_mod::IsoToDate(c.GetDate(16).left(10));
            // retban (10) goes before factreten (9), the reverse of the select's order. A flag
            // counts as set just when it is 1.
            read.emplace_back(r, revenue::documents::TaxOptions::ForReceipt(c.GetCurrency(8), c.GetShort(10) == 1,
                                                                            c.GetShort(9) == 1));
        }
        c.SetClosable();
        for (auto& [r, options] : read) {
            Cursor& l = Cursor::Declare(
                qvmdlcon_MOD::ConnDefault, cursor(5), v_.object,
                QStringLiteral("SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cantidad, puni, descrip, "
                               "consfac, ivalin, TasaIeps, IvaIeps FROM ZEP.FACT1 WHERE emfc = ? AND scfc = ? AND "
                               "alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? AND tipdoc = ? ORDER BY emfc, "
                               "scfc, alfc, numser, numfact, tipcte, tipdoc, consfac"));
            l.SetFetchSize(10);
            l.SetShort(1, r.key.emfc).SetShort(2, r.key.scfc).SetShort(3, r.key.alfc).SetText(4, r.key.numser)
                .SetText(5, r.key.numfact).SetShort(6, r.key.tipcte).SetShort(7, r.key.tipdoc);
            std::vector<revenue::documents::LineInput> inputs;
            for (int st = l.FetchFirst(); st == 0; st = l.FetchNext()) {
                // Each line is kept twice: with its description for the table, and with its tax
                // columns as input for the totals.
                r.lines.push_back({l.GetCurrency(8), l.GetCurrency(9), l.GetText(10)});
                inputs.push_back({l.GetCurrency(8), l.GetCurrency(9), l.GetCurrency(12), l.GetCurrency(13),
                                  l.GetShort(14) == 1});
            }
            l.SetClosable();
            r.totals = revenue::documents::ComputeDocument(inputs, options);
            // The words are made from the same rounded total that the footer prints, so figure and
            // words agree.
            PMONTO1_MOD::Execute(r.totals.roundedTotal, r.words);
            out.push_back(std::move(r));
        }
        return out;
    }

    void print(const Receipt& r)
    {
        // Announced as next, not yet made current: if the first block breaks the page, the footer
        // drawn before the break still needs the previous receipt and its totals.
        next_ = &r;
        block(kRow, [&](int y) {
            Line(10, y + 5, 666, y + 5);
            Rules(kRules, y + 5, y + 15);
        });
        for (const LineRow& l : r.lines) {
            ++lineCount_;
            ++rowCount_;
            block(kRow, [&](int y) { detail(l, y); });
        }
        // Blank rows up to the table's 33; the 18th carries "RECIBÍ".
        for (int i = lineCount_; i < kRows; ++i) {
            // The value before the increment is used, so row 17 is the 18th row. A receipt of 5
            // lines gets 28 blank rows and "RECIBÍ" on the 13th of them; one of 18 or more lines
            // shows no "RECIBÍ".
            const int row = rowCount_++;
            block(kRow, [&](int y) {
                Rules({667, 10, 110, 428, 560}, y, y + 15);
                Text(row == 17 ? QStringLiteral("RECIBÍ") : QString(), 10, true, 672, y, 761, y + 15, 0);
            });
        }
        block(kBottom, [&](int y) {
            Line(10, y + 10, 668, y + 10);
            Rules(kRules, y, y + 10);
        });
        // Set after the last block, so a page break inside the table still finds it false and
        // leaves the footer's boxes empty.
        complete_ = true;
    }

    void detail(const LineRow& l, int y)
    {
        Rules({10, 667, 560, 428, 110}, y, y + 15);
        const auto description = [&] {
            Text(l.description.toUpper(), 8, false, v_.descLeft, y + v_.descTopOffset, v_.descRight,
                 y + v_.descBottomOffset, v_.descAlign);
        };
        // Where the text boxes overlap, the later text is drawn over the earlier one, so the
        // variant decides whether the description goes before or after the figures.
        if (v_.descriptionFirst)
            description();
        // Zero is judged on the formatted text, not on the value: a price of 0.004 becomes "0.00"
        // and its cell stays blank. The amount is multiplied from the stored values, not from
        // these rounded texts.
        const QString quantity = qv_stdfu_mod::StrNumber(l.quantity, 6, 0).trimmed();
        const QString price = qv_stdfu_mod::StrNumber(l.price, 12, 2).trimmed();
        const Currency amount = l.quantity * l.price;
        const QString amountText = qv_stdfu_mod::StrNumber(amount, 12, 2).trimmed();
        Text(quantity == QLatin1String("0") ? QString() : quantity, 8, false, 35, y, 64, y + 13, 258);
        Text(amountText == QLatin1String("0.00") ? QString() : Amount(amount, "$ ###,###,##0.00"), 8, false, 577, y,
             656, y + 13, 258);
        Text(price == QLatin1String("0.00") ? QString() : Amount(l.price, "$ ###,###,##0.00"), 8, false, 443, y, 522,
             y + 13, 258);
        if (!v_.descriptionFirst)
            description();
    }

    template <class Draw>
    void block(int height, Draw draw)
    {
        // A block is never split. With the limit at 854 and y_ at 840, a 16-high row would end at
        // 856 and goes to a new page, while the 11-high table bottom ends at 851 and still fits.
        if (first_ || y_ + height > limit_) {
            first_ = false;
            if (pages_ > 0) {
                // The footer stands just below the limit however few rows the page has; when the
                // rows reach the limit exactly, it starts where they end.
                const int origin = y_ < limit_ ? limit_ + 1 : y_;
                footer(origin);
                y_ = origin + kFooter;
            }
            // Taken between the footer and the heading: the footer above belongs to the receipt
            // that is ending, the heading below to the one that begins.
            takeNext();
            QVRView::Instance().QVNewPage();
            ++pages_;
            y_ = 0;
            Attr(QString(), 0, false);
            heading();
            y_ = kHeading;
        }
        // Serves a receipt whose first block fits on the current page. After a page break next_ is
        // already null and this call changes nothing.
        takeNext();
        draw(y_);
        y_ += height;
    }

    // Makes the announced receipt the current one and hides the totals until it is complete.
    // print() announces before its first block, so doc_ is set by the time heading() or footer()
    // reads it.
    void takeNext()
    {
        if (next_) {
            doc_ = next_;
            next_ = nullptr;
            complete_ = false;
        }
    }

    // Draws the top of a page at fixed positions: the issuer's data from heading_, the client's
    // from the current receipt. It is repeated in full on the pages a long receipt continues on.
    void heading()
    {
        const Receipt& r = *doc_;
        Frame(10, 245, 668, 280, true);
        Frame(10, 135, 667, 240);
        Rules({110, 428, 560}, 245, 280);
        Rules({519, 581}, 135, 240);
        Line(520, 190, 665, 190);
        QString logo = QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, QStringLiteral("QVFiles"), v_.logoSetting);
        // A relative file name from the ini setting is looked up under GraphPath; an absolute one
        // is used as it stands, and an empty one stays empty.
        if (!logo.isEmpty() && QDir::isRelativePath(logo))
            logo = QV_DISP_MOD::GraphPath + logo;
        QVRView::Instance().QvDrawBitmap(logo, v_.logoLeft, v_.logoTop, v_.logoRight, v_.logoBottom);
        Text(r.city.toUpper(), 8, false, 85, 220, 284, 233, 256);
        Text(r.address2.toUpper(), 8, false, 85, 200, 484, 213, 256);
        Text(r.address.toUpper(), 8, false, 85, 180, 484, 193, 256);
        Text(r.rfc.toUpper(), 8, false, 85, 160, 149, 173, 256);
        Text(r.name.toUpper(), 8, false, 85, 140, 515, 155, 0);
        Text(heading_.address.toUpper(), 8, false, 390, 35, 589, 48, 257);
        Text(heading_.municipality.toUpper(), 8, false, 450, 55, 549, 68, 257);
        Text(heading_.town.toUpper(), 8, false, 415, 75, 514, 88, 257);
        Text(heading_.rfc.toUpper(), 8, false, 505, 100, 569, 113, 256);
        Text(qv_stdfu_mod::FormatNumber(heading_.postalCode, QStringLiteral("####0;-###0")), 8, false, 615, 75, 644,
             88, 258);
        Text(QStringLiteral("Fecha"), 8, true, 611, 158, 642, 171, 256);
        Text(QStringLiteral("Cantidad"), 8, true, 15, 255, 103, 270, 1);
        Text(QStringLiteral("Descripción"), 8, true, 242, 255, 306, 268, 256);
        Text(QStringLiteral("Precio Unitario"), 8, true, 453, 255, 533, 270, 2);
        Text(QStringLiteral("Importe"), 8, true, 595, 255, 638, 268, 258);
        Text(QStringLiteral("Hoja"), 8, true, 535, 158, 557, 171, 256);
        Text(QStringLiteral("C.P."), 8, true, 580, 75, 599, 88, 256);
        Text(QStringLiteral("R.F.C."), 8, true, 450, 100, 478, 113, 256);
        Text(r.date.isEmpty() ? QString() : qvdtfun_mod::FormatDate(r.date, QStringLiteral("dd/mm/yyyy")), 9, false,
             593, 205, 654, 219, 256);
        // The sheet number counts the pages of the whole run and does not start again with a new
        // receipt.
        Text(qv_stdfu_mod::FormatNumber(pages_, QStringLiteral("#####0;-####0")), 9, false, 528, 205, 569, 219, 258);
        Text(QStringLiteral("Cliente:"), 9, true, 15, 140, 56, 154, 256);
        Text(QStringLiteral("R.F.C.:"), 9, true, 15, 160, 47, 174, 256);
        Text(QStringLiteral("Domicilio:"), 9, true, 15, 180, 69, 194, 256);
        Text(QStringLiteral("Ciudad:"), 9, true, 15, 220, 56, 234, 256);
        Text(heading_.company, 10, true, 430, 10, 549, 25, 257);
        const QString courier = QStringLiteral("Courier New");
        Text(QStringLiteral("RECIBO Nº"), 12, true, 10, 110, 209, 127, 256, courier);
        // Series and number are joined without a separator: "A" and "00000123" print as
        // "A00000123".
        Text(r.key.numser.trimmed() + r.key.numfact.trimmed(), 12, true, 231, 110, 370, 127, 256, courier);
        Frame(231, 110, 370, 127);
    }

    // The totals show on the page that ends a receipt; a page that its lines
    // continue from shows the boxes empty.
    void footer(int f)
    {
        // All positions are offsets from f, so the footer moves as a whole. Its lowest line, at f
        // + 160, must stay within kFooter, the height block() reckons for it.
        const Receipt& r = *doc_;
        const auto shown = [&](const Currency& v, const char* picture) {
            return complete_ ? Amount(v, picture) : QString();
        };
        Frame(400, f + 43, 670, f + 148);
        for (int dy : {95, 70, 121})
            Line(400, f + dy, 670, f + dy);
        Frame(10, f + 7, 670, f + 43);
        Line(544, f + 43, 544, f + 148);
        Line(15, f + 160, 673, f + 160);
        const char* money = "###,###,##0.00;-##,###,##0.00";
        Text(shown(r.totals.vat, money), 8, false, 579, f + 74, 662, f + 87, 258);
        Text(shown(r.totals.subtotal, money), 8, false, 578, f + 50, 661, f + 63, 258);
        Text(shown(r.totals.roundedTotal, "###,###,###,##0.00;-##,###,###,##0.00"), 8, false, 555, f + 128, 662,
             f + 141, 258);
        Text(complete_ ? r.words.toUpper() : QString(), 8, false, 15, f + 18, 663, f + 33, 0);
        Text(shown(r.totals.ieps, money), 8, false, 580, f + 101, 663, f + 114, 258);
        Text(QStringLiteral("Subtotal"), 8, true, 487, f + 51, 531, f + 64, 256);
        Text(QStringLiteral("I.V.A."), 8, true, 504, f + 75, 530, f + 88, 256);
        Text(QStringLiteral("Total"), 8, true, 506, f + 129, 531, f + 142, 256);
        Text(QStringLiteral("NO ES VÁLIDO SIN SELLO Y FIRMA ORIGINAL"), 8, true, 58, f + 52, 291, f + 65, 256);
        Text(QStringLiteral("I.E.P.S."), 8, true, 498, f + 101, 531, f + 114, 256);
    }

    const ReceiptPrintVariant& v_;
    short branch_, unit_;
    Heading heading_;
    int limit_ = 854;
    int y_ = 0;
    int pages_ = 0;
    bool first_ = true;
    int lineCount_ = 0, rowCount_ = 0;
    // A list because doc_ and next_ point into it: adding a receipt must not move the ones already
    // there, as a growing vector would.
    std::list<Receipt> kept_;
    QStringList unstamped_;
    QString refusal_;
    const Receipt* doc_ = nullptr;
    const Receipt* next_ = nullptr;
    bool complete_ = false;
};

} // namespace

// Static, so the reference stays valid for the report that keeps it. The numbers are the logo's
// box, then the description's box and alignment; the last value says whether the description is
// drawn before the figures.
const ReceiptPrintVariant& OrganisationVariant()
{
    static const ReceiptPrintVariant v{QStringLiteral("RREPREC"), QStringLiteral("R0563"),
                                       QStringLiteral("Impresión de Recibos"), QStringLiteral("OrganisationLogoFile"),
                                       10, 15, 202, 97,
                                       113, 2, 421, 15, 0, false};
    return v;
}

// The description's box reaches x 1376 here, across the price and amount columns, and the
// description is drawn first so that the figures come on top.
const ReceiptPrintVariant& ParentAgencyVariant()
{
    static const ReceiptPrintVariant v{QStringLiteral("RREPRECS"), QStringLiteral("R1007"),
                                       QStringLiteral("Recibos Kandrose"), QStringLiteral("ParentAgencyLogoFile"),
                                       9, 8, 279, 82,
                                       127, 0, 1376, 13, 256, true};
    return v;
}

// Pads to eight digits, so 123 gives "00000123"; longer numbers are left whole. The queries
// compare numfact with this text for equality, so the padding must match the stored form.
QString ReceiptNumberText(int number)
{
    const QString t = QString::number(number);
    return t.size() >= 8 ? t : t.rightJustified(8, QLatin1Char('0'));
}

void PrintReceipts(const ReceiptPrintVariant& variant, short branch, short unit, int first, int last)
{
    QVRView& v = QVRView::Instance();
    v.QVAttris(QString(), 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 255, 255, 255);
    QV_RPRIN_MOD::SetLanguage(QStringLiteral("spa"));
    v.QVPrintOnTop();
    // py is handed to the report as its page height, so the report is built after QVPrintInit has
    // run.
    std::int32_t px = 96, py = 96;
    v.QVPrintInit(1, px, py, QStringLiteral("QVPRN.INI"), QString(), QString(), 1, 1, 1, 15840, 12240, 0, 1, 1, 0, 1,
                  1);
    // A zero here ends the run before the wait cursor is set or the database is touched: nothing
    // is printed or stamped, and the printer is closed again.
    if (v.QVSetDocName(variant.documentName) == 0) {
        v.QVEndPrinter();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qvcsgral_MOD::ConnectOnce();
    ReceiptReport report(variant, branch, unit, py);
    // The run's stamps are one unit of work: once the clerk gives up a wait
    // for a receipt another program writes, no other receipt of the run is
    // waited for; those are printed without their stamp, and said.
    int committed = 0;
    {
        // The unit that PCONTROLINT_MOD opens for a stamp joins this one, so its commit there is
        // not final: the Commit or Rollback below decides for all the stamps.
        qv::data::UnitOfWork stamps;
        // The counter is wider than int, so a last number at the top of the int range cannot
        // overflow it. With first above last the loop does not run and no page is drawn.
        for (qint64 n = first; n <= last; ++n)
            report.Number(int(n));
        // a stamp the database refused gives the run's stamps up: none is kept
        if (!report.Refusal().isEmpty())
            stamps.Rollback();
        else
            committed = stamps.Commit();
        // The marker is replaced by the database's own status code, from which the message below
        // takes its cause.
        if (committed == qv::data::UnitOfWork::RolledBack)
            committed = qvcsgral_MOD::StatusCode;
    }
    // The last footer still belongs to the open page, so it must be drawn before the page, the
    // document and the printer are closed in turn.
    report.End();
    v.QVEndPage();
    v.QVEndDocument();
    v.QVEndPrinter();
    QApplication::restoreOverrideCursor();
    // At most one message is shown. A refusal or a failed commit concerns the stamps of the whole
    // run, so it goes before the list of receipts held by another user.
    if (!report.Refusal().isEmpty() || committed != 0)
        qv::ShowMessage(QStringLiteral("No se pudo registrar el número de control de los recibos impresos: %1; se "
                                       "imprimieron sin él.")
                            .arg(report.Refusal().isEmpty() ? qv::data::RefusalCause(committed) : report.Refusal()),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    else if (const QStringList& left = report.Unstamped(); left.size() == 1)
        qv::ShowMessage(qv::data::HeldMessage(QStringLiteral("Otro usuario está modificando el recibo %1: se imprimió "
                                                             "sin registrar su número de control.")
                                                  .arg(left.first()),
                                              QStringLiteral("el recibo %1 se imprimió sin registrar su número de "
                                                             "control")
                                                  .arg(left.first())),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    else if (!left.isEmpty())
        qv::ShowMessage(qv::data::HeldMessage(QStringLiteral("Otro usuario está modificando los recibos %1: se "
                                                             "imprimieron sin registrar su número de control.")
                                                  .arg(left.join(QStringLiteral(", "))),
                                              QStringLiteral("los recibos %1 se imprimieron sin registrar su número "
                                                             "de control")
                                                  .arg(left.join(QStringLiteral(", ")))),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
}

} // namespace revenue::receipts

namespace RREPREC_MOD {
// Entry point for the organisation's form of the receipt; first and last are both included in the
// range.
void Execute(short branch, short unit, int first, int last)
{
    revenue::receipts::PrintReceipts(revenue::receipts::OrganisationVariant(), branch, unit, first, last);
}
} // namespace RREPREC_MOD

namespace RREPRECS_MOD {
// The same print with the parent agency's logo and layout.
void Execute(short branch, short unit, int first, int last)
{
    revenue::receipts::PrintReceipts(revenue::receipts::ParentAgencyVariant(), branch, unit, first, last);
}
} // namespace RREPRECS_MOD
