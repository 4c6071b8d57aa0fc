/*
 * Records and then prints fiscal documents in three copies, in two layouts: the authorised print
 * and the print of a cancelled document. The two Execute entries choose a Variant and pad the
 * number, and Print() runs the job. FiscalPrint first writes a new key to the row of every
 * matching document, and draws only after the commit. Drawing goes through band(), which moves
 * down the page and closes a full one with its footer. The reason for a failed print stays in
 * problemText() for the message and for LastPrintProblem().
 */
#include "revenue/fiscal_print/FiscalDocumentPrint.h"

#include "revenue/documents/DocumentAmounts.h"
#include "revenue/fiscal_print/DocumentMasterKey.h"
#include "revenue/fiscal_print/PGETDIGITALSIGN_MOD.h"
#include "revenue/fiscal_print/PGETDOCKEYDEC_MOD.h"
#include "revenue/fiscal_print/PGETDOCKEYENC_MOD.h"
#include "common/amount/PMONTO1_MOD.h"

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

#include <vector>

using qv::Currency;
using qv::data::Cursor;

namespace revenue::fiscal_print {

namespace {

// One text for the whole process: Print() empties it at the start, the step that fails fills it,
// and it stays readable through LastPrintProblem() until the next print.
QString& problemText()
{
    static QString p;
    return p;
}

// Whether problemText() is the whole sentence the clerk is told (a document
// another program held), rather than why the print was not made.
bool& problemWhole()
{
    static bool whole = false;
    return whole;
}

// Layout units per inch: a letter page is 1037 x 1342 units, wide enough for
// the right strip (to x 905) and tall enough for a body of 35 rows under the
// heading with the footer below it.
constexpr std::int32_t kUnitsPerInch = 122;
// These heights decide where pages break. A copy takes 375 for the heading, 16 for the opening
// band, 35 x 16 = 560 for the rows and 11 for the closing: 962, within the body limit of 976. The
// 14 units left are too few for the next copy's opening band of 16, and that is what starts its
// new page. With 36 rows the closing band would no longer fit (978); with 34 the copy would end at
// 946 and the next one would begin on the same page.
constexpr int kHeader = 375;
constexpr int kRow = 16;
constexpr int kClosing = 11;
constexpr int kRowsPerCopy = 35;

// The part after the semicolon is the form for negative amounts; the last two pictures have no
// such part.
const char* const kMoneyA = "###,###,##0.00;-##,###,##0.00";
const char* const kMoneyB = "##,###,##0.00;-#,###,##0.00";
const char* const kMoneyC = "###,###,###,##0.00;-##,###,###,##0.00";
const char* const kLineMoney = "$ ###,###,##0.00";
const char* const kPromissoryMoney = "$ ###,###,###,##0.00";

// What differs between the two prints. FiscalPrint keeps a reference to its Variant, so the
// Variant must outlive the print; the two below are function statics and do.
struct Variant {
    bool cancelled = false;
    QString object;     // cursor owner
    QString prefix;     // cursor names: prefix + 2..7
    std::int32_t dest = 0;
    int footerHeight = 365;
};

const Variant& Authorised()
{
    static const Variant v{false, QStringLiteral("PREPFACDEF"), QStringLiteral("P0636"), 0, 365};
    return v;
}
const Variant& Cancelled()
{
    static const Variant v{true, QStringLiteral("PDOCTOCANCELADO"), QStringLiteral("P0696"), 1, 310};
    return v;
}

void Attr(int size, bool bold)
{
    QVRView::Instance().QVAttris(QStringLiteral("Arial"), size, bold ? 1 : 0, 0, 0, 0, 1, 0, 0, 0, 0, 255, 255, 255);
}
// Sets the font before each drawing, so no text depends on the attributes an earlier call left in
// the view.
void Text(const QString& text, int size, bool bold, int left, int top, int right, int bottom, int align)
{
    Attr(size, bold);
    QVRView::Instance().QVDrawText(text, left, top, right, bottom, align);
}
void Line(int left, int top, int right, int bottom)
{
    QVRView::Instance().QvDrawLine(left, top, right, bottom, 1, 0, 0, 0);
}
void Frame(int left, int top, int right, int bottom, bool grey = false)
{
    if (grey)
        QVRView::Instance().QvDrawRect(left, top, right, bottom, 1, 0, 0, 0, 1, 192, 192, 192);
    else
        QVRView::Instance().QvDrawRect(left, top, right, bottom, 1, 0, 0, 0, 0, 255, 255, 255);
}
void Rules(std::initializer_list<int> xs, int top, int bottom)
{
    for (int x : xs)
        Line(x, top, x, bottom);
}
QString Money(const Currency& v, const char* picture)
{
    return qv_stdfu_mod::FormatNumber(v, QString::fromLatin1(picture));
}

// With no settings file named the answer is blank, which makes Picture() use its fallback and
// leaves a heading text empty.
QString Setting(const QString& section, const QString& key)
{
    if (QV_DISP_MOD::IniFile.isEmpty())
        return {};
    return QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, section, key).trimmed();
}
// A name in the QVFiles section wins over the fallback. A relative name gets GraphPath put
// straight in front with no separator added, so GraphPath must end with its own: "RFC.JPG" becomes
// GraphPath followed by "RFC.JPG". An absolute path is left alone. With neither a setting nor a
// fallback, as can happen for the logo, the result stays blank.
QString Picture(const QString& key, const QString& fallback)
{
    QString name = Setting(QStringLiteral("QVFiles"), key);
    if (name.isEmpty())
        name = fallback;
    if (!name.isEmpty() && QDir::isRelativePath(name))
        name = QV_DISP_MOD::GraphPath + name;
    return name;
}

struct Unit {
    QString name, address, phone, town;
    int postalCode = 0;
};

// One row of ZEP.FACT. The fields emfc to numfact form the key by which lines() and update() find
// the document again, so numser and numfact hold the text just as read and are trimmed only in
// copies. retban and factreten count as set when they are 1.
struct Document {
    short emfc = 0, scfc = 0, alfc = 0, tipcte = 0, tipdoc = 0;
    QString numser, numfact;
    short retban = 0, factreten = 0;
    Currency discount;
    int client = 0;
    qv::Date date;
    QString name, rfc, city, address, address2;
};

// The part of a document line that is drawn; the LineInput paired with it carries what the totals
// need. vatRate is a fraction: 0.10 stands for 10 %.
struct PrintedLine {
    Currency quantity, price, vatRate;
    QString description;
};

class FiscalPrint {
public:
    // pageHeight is the py that Print() has passed through QVPrintInit(). The body ends 144 units
    // above the foot of a short page and never below 976: a height of 1000 gives 856, one of 1342
    // gives 976. y_ starts past the limit and force_ is set, so the first band opens a page before
    // it draws.
    FiscalPrint(const Variant& v, short branch, short unit, short tipdoc, int pageHeight)
        : v_(v), branch_(branch), unit_(unit), tipdoc_(tipdoc)
    {
        limit_ = pageHeight < 1120 ? pageHeight - 144 : 976;
        QVRView& view = QVRView::Instance();
        view.PageLines = limit_;
        view.LineHeight = v.cancelled ? 16 : 14;
        view.Output = v.cancelled ? QStringLiteral("SCR") : QStringLiteral("PRN");
        y_ = limit_ + 3;
        force_ = true;
        today_ = qv::Date::Today();
    }

    // Every document of the number gets its new key and the sign made with
    // it, recorded on its row (to be committed before anything is drawn: a
    // copy is never printed with a key no record holds); false when nothing
    // may be printed: a document without a key, or whose record failed.
    bool Record(const QString& numberText, const QString& series, const QString& user)
    {
        readUnit();
        docs_ = documents(numberText, series);
        signs_.clear();
        // signs_ grows in step with docs_, because Draw() pairs them by index. The first failure
        // stops the loop, and Print() then rolls back the rows already written. When no document
        // matches, the result is still true and Draw() adds no page.
        for (const Document& d : docs_) {
            QString sign;
            if (!record(d, user, sign))
                return false;
            signs_.push_back(sign);
        }
        return true;
    }

    // The three copies of the recorded documents.
    void Draw()
    {
        // The loop leaves copy_ at 4, and End() relies on that: the footer of a copy is drawn at
        // the page break after it, when copy_ has already moved on by one.
        for (copy_ = 1; copy_ <= 3; ++copy_) {
            rows_ = lines_ = 0;
            for (std::size_t i = 0; i < docs_.size(); ++i)
                printDocument(docs_[i], signs_[i]);
            promissory();
        }
    }

    // Closes the last page, whose footer is still owed. From 0 with a skip of limit_ + 1, band()
    // finds y_ past the limit, draws the footer there (at 977 when limit_ is 976) and, this being
    // the final call, opens no further page. If no page was ever opened, nothing happens.
    void End()
    {
        if (pages_ > 0) {
            y_ = 0;
            band(0, limit_ + 1, true, [](int) {});
        }
    }

private:
    // Prefix "P0636" and 2 give "P06362". The different prefixes keep the statements of the two
    // variants under separate names although they share the numbers.
    QString cursor(int n) const { return v_.prefix + QString::number(n); }

    void readUnit()
    {
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor(2), v_.object,
                                    QStringLiteral("SELECT UopCve, SucCve, UopRazon, UopDir, UopTel, uopPob, UopCp, "
                                                   "UopSerFact, UopSerNoCre, UopSerNoCar FROM ZEP.BCUOPERATIVAS "
                                                   "WHERE SucCve = ? and UopCve = ? ORDER BY SucCve, UopCve"));
        c.SetShort(1, branch_).SetShort(2, unit_);
        // A unit that is not found leaves its heading fields blank and title_ empty, and the print
        // goes on. Each document type takes the series from its own column: 8 for type 1, 9 for
        // type 3, 10 for type 4.
        if (c.FetchFirst() == 0) {
            unitRow_ = {c.GetText(3), c.GetText(4), c.GetText(5), qv::RTrim(c.GetText(6)), c.GetLong(7)};
            if (tipdoc_ == 1)
                title_ = QStringLiteral("FACTURA:   ") + qv::RTrim(c.GetText(8));
            else if (tipdoc_ == 3)
                title_ = QStringLiteral("NOTA DE CRÉDITO:   ") + qv::RTrim(c.GetText(9));
            else if (tipdoc_ == 4)
                title_ = QStringLiteral("NOTA DE CARGO:   ") + qv::RTrim(c.GetText(10));
        }
        c.SetClosable();
    }

    // Neither query selects by alfc, so one number can bring several documents; each is recorded
    // and printed. All rows are copied out before any is worked on, which leaves the cursor free
    // before the updates begin.
    std::vector<Document> documents(const QString& numberText, const QString& series)
    {
        // The cancelled print finds the cancelled document in whichever
        // warehouse it was issued, as the panel counts it.
        const QString sql =
            v_.cancelled
                ? QStringLiteral("SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, retban, factreten, "
                                 "DesctoFact, ncliente, fecfact, nomcliente, rfcfact, ciudadfact, domicilio, "
                                 "domicilio2, cancelfac FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND numser = ? AND "
                                 "numfact = ? AND tipdoc = ? AND cancelfac = 'X' ORDER BY emfc, scfc, alfc, numser, "
                                 "numfact")
                : QStringLiteral("SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, retban, factreten, "
                                 "DesctoFact, ncliente, fecfact, nomcliente, rfcfact, ciudadfact, domicilio, "
                                 "domicilio2, cancelfac FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND numser = ? AND "
                                 "numfact = ? AND tipdoc = ? ORDER BY numfact");
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor(3), v_.object, sql);
        c.SetFetchSize(10);
        c.SetShort(1, branch_).SetShort(2, unit_).SetText(3, series.trimmed()).SetText(4, numberText)
            .SetShort(5, tipdoc_);
        std::vector<Document> out;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            // Type and series are checked again on the row itself, without the trailing blanks of
            // the stored series, so the match does not hang on how the database compares padded
            // text.
            if (c.GetShort(7) != tipdoc_ || qv::RTrim(c.GetText(4)) != series.trimmed())
                continue;
            if (v_.cancelled && qv::RTrim(c.GetText(18)) != u"X")
                continue;
            Document d;
            d.emfc = c.GetShort(1);
            d.scfc = c.GetShort(2);
            d.alfc = c.GetShort(3);
            d.numser = c.GetText(4);
            d.numfact = c.GetText(5);
            d.tipcte = c.GetShort(6);
            d.tipdoc = c.GetShort(7);
            d.retban = c.GetShort(8);
            d.factreten = c.GetShort(9);
            d.discount = c.GetCurrency(10);
            d.client = c.GetLong(11);
            // Only the first ten characters, the ISO date, are converted; a time after them, as in
            // "2019-05-04 00:00:00", is dropped.
            d.date = qvdtfun_mod::IsoToDate(c.GetDate(12).left(10));
            d.name = c.GetText(13);
            d.rfc = c.GetText(14);
            d.city = c.GetText(15);
            d.address = c.GetText(16);
            d.address2 = c.GetText(17);
            out.push_back(std::move(d));
        }
        c.SetClosable();
        return out;
    }

    // Splits each row into what is drawn and what is totalled. Both halves are filled by column
    // position, so the order of the SELECT list matters: columns 1 to 3 feed both, 4 is the
    // description, and 6 and 7 serve the totals alone. Column 5, consfac, is not read; it puts the
    // lines in order.
    std::vector<std::pair<PrintedLine, revenue::documents::LineInput>> lines(const Document& d)
    {
        Cursor& l = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, cursor(4), v_.object,
            QStringLiteral("SELECT cantidad, puni, ivalin, descrip, consfac, TasaIeps, IvaIeps FROM ZEP.FACT1 WHERE "
                           "emfc = ? AND scfc = ? AND alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? AND "
                           "tipdoc = ? ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac"));
        l.SetFetchSize(10);
        l.SetShort(1, d.emfc).SetShort(2, d.scfc).SetShort(3, d.alfc).SetText(4, d.numser).SetText(5, d.numfact)
            .SetShort(6, d.tipcte).SetShort(7, d.tipdoc);
        std::vector<std::pair<PrintedLine, revenue::documents::LineInput>> out;
        for (int st = l.FetchFirst(); st == 0; st = l.FetchNext())
            out.push_back({{l.GetCurrency(1), l.GetCurrency(2), l.GetCurrency(3), l.GetText(4)},
                           {l.GetCurrency(1), l.GetCurrency(2), l.GetCurrency(3), l.GetCurrency(6),
                            l.GetShort(7) == 1}});
        l.SetClosable();
        return out;
    }

    // An empty date gives an empty text. 5 September 2019 gives "5 DE Septiembre DE 2019" on the
    // authorised print, where the month's spelling is fixed here; the cancelled print takes
    // whatever DateName() returns. The places that draw the date turn it to capitals.
    QString dateText(const qv::Date& date) const
    {
        if (date.isEmpty())
            return {};
        QString month = qv_stdfu_mod::DateName(2, date, QStringLiteral("spa")).trimmed();
        if (!v_.cancelled && date.month() == 9)
            month = QStringLiteral("Septiembre");
        return QStringLiteral("%1 DE %2 DE %3").arg(date.day()).arg(month).arg(date.year(), 4, 10, QLatin1Char('0'));
    }

    // record() and printDocument() both take their figures from here, so the total that goes into
    // the sign and the total on paper come from the same calculation. The lines are handed back
    // through `read`; printDocument() draws them and record() leaves them unused.
    revenue::documents::DocumentTotals totalsOf(const Document& d,
                                                std::vector<std::pair<PrintedLine, revenue::documents::LineInput>>& read)
    {
        read = lines(d);
        std::vector<revenue::documents::LineInput> inputs;
        for (const auto& l : read)
            inputs.push_back(l.second);
        return revenue::documents::ComputeDocument(
            inputs, revenue::documents::TaxOptions::ForReceipt(d.discount, d.retban == 1, d.factreten == 1));
    }

    // The document's new key and the sign made with it, the key and the
    // print recorded on its row; false (problemText says why) when it has no
    // key or the record failed.
    bool record(const Document& d, const QString& user, QString& sign)
    {
        std::vector<std::pair<PrintedLine, revenue::documents::LineInput>> read;
        const auto totals = totalsOf(d, read);
        QString key;
        PGETDOCKEYENC_MOD::Execute(key);
        // No key could be made. MasterKey() is called here for its reason alone; when the master
        // key is in order it writes none, and the general sentence is used instead. The emptiness
        // test works because Print() cleared the text at the start.
        if (key.isEmpty()) {
            MasterKey(&problemText());
            if (problemText().isEmpty())
                problemText() = QStringLiteral("no se pudo generar la llave del documento");
            return false;
        }
        QString clear;
        PGETDOCKEYDEC_MOD::Execute(key, clear);
        // The sign is made from what PGETDOCKEYDEC_MOD returns for the key, while the row stores
        // the key itself. The total goes in as computed, before the rounding to two decimals used
        // on paper.
        PGETDIGITALSIGN_MOD::Execute(clear, d.numfact, d.numser, d.date, d.client, totals.total, sign);
        // The control number is the document number as an integer: "00000123" gives 123, and text
        // that is not a number gives 0. Status 103 is treated as a row another user holds. Its
        // message is already a full sentence, so problemWhole() keeps Print() from putting its own
        // opening in front.
        if (const int st = update(d, d.numfact.trimmed().toInt(), key, user); st != 0) {
            const QString document = qv::RTrim(d.numser) + u'-' + qv::RTrim(d.numfact);
            problemWhole() = st == 103;
            problemText() = st == 103 ? qv::data::HeldMessage(QStringLiteral("No se imprimió el documento: otro usuario "
                                                                             "está modificando el documento %1; no se "
                                                                             "registró su impresión.")
                                                                  .arg(document),
                                                              QStringLiteral("no se imprimió el documento %1 ni se "
                                                                             "registró su impresión")
                                                                  .arg(document))
                                      : QStringLiteral("no se pudo registrar la impresión del documento %1: %2.")
                                            .arg(document, qv::data::RefusalCause(st));
            return false;
        }
        return true;
    }

    void printDocument(const Document& d, const QString& sign)
    {
        // doc_, date_ and titleLine_ must be set before the first band, because that call may open
        // the page and header() draws from them.
        doc_ = d;
        std::vector<std::pair<PrintedLine, revenue::documents::LineInput>> read;
        const auto totals = totalsOf(d, read);
        legend_ = d.retban == 1 ? QStringList{QStringLiteral("Impuesto retenido de conformidad con la Ley del Impuesto"),
                                              QStringLiteral("al valor agregado (Art. 32,  Fracción III Cuarto párrafo"),
                                              QStringLiteral("de la Ley del I.V.A.)")}
                                : QStringList{QString(), QString(), QString()};
        sign_ = sign;
        date_ = dateText(d.date);
        // With the title "FACTURA:   A" and the number "123" this gives "FACTURA:   A-00000123".
        titleLine_ = title_ + QStringLiteral("-") + DocumentNumberText(d.numfact);

        // This band draws the top rule of the grid. When a filled page lies before it, it is also
        // the band that no longer fits, so it closes that page with its footer and sets the bases
        // back to zero before any line of this document is added to them.
        band(kRow, 0, false, [&](int y) {
            if (v_.cancelled)
                Line(10, y + 5, 735, y + 5);
            else
                Line(11, y + 5, 736, y + 5);
            Rules({11, 736, 86, 431, 601, 476}, y + 5, y + 15);
        });
        for (const auto& item : read) {
            const PrintedLine& l = item.first;
            ++lines_;
            // rows_ numbers the rows drawn, blank ones included, while lines_ counts those with
            // data. The signature texts and the slices of the cancelled picture go by rows_, so
            // they keep their places whatever the number of lines.
            const int row = ++rows_;
            const Currency amount = l.quantity * l.price;
            const QString quantity = qv_stdfu_mod::StrNumber(l.quantity, 6, 0).trimmed();
            const QString price = qv_stdfu_mod::StrNumber(l.price, 12, 2).trimmed();
            const QString amountText = qv_stdfu_mod::StrNumber(amount, 12, 2).trimmed();
            // The bases by rate appear only in the authorised footer, so the cancelled print does
            // not gather them. The rates are built from text and compared as Currency, which
            // avoids comparing with a binary fraction such as 0.1.
            if (!v_.cancelled) {
                if (l.vatRate == Currency())
                    base0_ += amount;
                else if (l.vatRate == Currency::fromText(u"0.10"))
                    base10_ += amount;
                else if (l.vatRate == Currency::fromText(u"0.15"))
                    base15_ += amount;
            }
            // A rate of 0.15 prints as "15"; a rate of zero leaves the cell empty.
            const Currency pct = l.vatRate * 100;
            const QString rate = pct == Currency() ? QString() : qv_stdfu_mod::StrNumber(pct, 2, 0).trimmed();
            band(kRow, 0, false, [&](int y) {
                Rules({11, 736, 601, 431, 86, 476}, y, y + 15);
                Text(signature(row), 6, false, 797, y, 880, y + 9, 257);
                Text(rate, 7, false, 443, y, 460, y + 11, 256);
                Text(l.description.toUpper(), 7, false, 95, y, 419, y + 15, 0);
                // Zero quantities, amounts and prices leave their cells empty. The test is made on
                // the formatted text, so a value that shows as zero at the printed number of
                // decimals counts as zero too.
                Text(quantity == u"0" ? QString() : quantity, 7, false, 13, y, 72, y + 15, 2);
                Text(amountText == u"0.00" ? QString() : Money(amount, kLineMoney), 7, false, 610, y, 729, y + 15, 2);
                Text(price == u"0.00" ? QString() : Money(l.price, kLineMoney), 7, false, 489, y, 552, y + 11, 258);
                slice(row, y);
            });
        }
        // Blank rows fill the copy up to 35: a document of 3 lines gets 32 of them. They bring the
        // closing band to its usual height and complete the signature strip, part of which is
        // drawn with each row. From 35 lines on none are added.
        for (int i = lines_; i < kRowsPerCopy; ++i) {
            const int row = ++rows_;
            band(kRow, 0, false, [&](int y) {
                Rules({736, 11, 86, 431, 601, 476}, y, y + 15);
                Text(signature(row), 6, false, 797, y, 880, y + 9, 257);
                slice(row, y);
            });
        }
        band(kClosing, 0, false, [&](int y) {
            Rules({476, 601, 431, 86, 736, 11}, y, y + 10);
            Line(10, y + 10, 735, y + 10);
        });
        // Assigned after the bands on purpose: the first of them may still draw the footer of the
        // page before, which needs the totals held until then. The words are made from the rounded
        // total, so words and figures state the same amount.
        totals_ = totals;
        roundedTotal_ = qv_stdfu_mod::Round(totals.total, 2);
        PMONTO1_MOD::Execute(roundedTotal_, words_);
    }

    // The control number and the key of the print, on the document's row;
    // the status of the write.
    int update(const Document& d, int control, const QString& key, const QString& user)
    {
        // The cancelled print stores only the control number and the key; the reprint mark and
        // date, the user and statuspago keep their values. Both statements select by the same
        // seven key columns, so they reach the document that was read and not its namesakes in
        // other warehouses.
        if (v_.cancelled) {
            Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor(5), v_.object,
                                        QStringLiteral("UPDATE ZEP.FACT SET ctrlint = ?, llaveaut = ? WHERE emfc = ? "
                                                       "AND scfc = ? AND alfc = ? AND numser = ? AND numfact = ? AND "
                                                       "tipcte = ? AND tipdoc = ?"));
            u.SetLockRetry(true);
            u.SetLong(1, control).SetText(2, key).SetShort(3, d.emfc).SetShort(4, d.scfc).SetShort(5, d.alfc)
                .SetText(6, d.numser).SetText(7, d.numfact).SetShort(8, d.tipcte).SetShort(9, d.tipdoc);
            return u.Execute();
        }
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor(5), v_.object,
                                    QStringLiteral("UPDATE ZEP.FACT SET ctrlint = ?, llaveaut = ?, reimp = 1, "
                                                   "fecreimp = ?, usuaut = ?, statuspago = 0 WHERE emfc = ? AND "
                                                   "scfc = ? AND alfc = ? AND numser = ? AND numfact = ? AND "
                                                   "tipcte = ? AND tipdoc = ?"));
        u.SetLockRetry(true);
        // The user name is cut to 20 characters. Parameter numbers run on from the SET list into
        // the WHERE list, so a column added to SET shifts each number after it.
        u.SetLong(1, control).SetText(2, key).SetDate(3, today_).SetText(4, user.left(20)).SetShort(5, d.emfc)
            .SetShort(6, d.scfc).SetShort(7, d.alfc).SetText(8, d.numser).SetText(9, d.numfact).SetShort(10, d.tipcte)
            .SetShort(11, d.tipdoc);
        return u.Execute();
    }

    // Must follow printDocument(), which sets the words, the rounded total and the date used here.
    // The text is not drawn now: it waits in note_ for the footer at the next page break. Types
    // other than 1 and 4 get four blank lines, so nothing remains from an earlier text.
    void promissory()
    {
        promissoryAmount_ = qv_stdfu_mod::StrNumber(roundedTotal_, 15, 2);
        if (tipdoc_ == 1 || tipdoc_ == 4) {
            note_ = {QStringLiteral("DEBO Y PAGARÉ INCONDICIONALMENTE A LA VISTA Y A LA ORDEN DE VELMORA, S.A. DE C.V. "
                                    "EL IMPORTE DE "),
                     words_,
                     QStringLiteral("TOTAL DE MERCANCÍA QUE AMPARA ESTE DOCUMENTO, QUE HE RECIBIDO A MI ENTERA "
                                    "SATISFACCIÓN Y QUE LO "),
                     QStringLiteral("LIQUIDARÉ EN ") + unitRow_.town + QStringLiteral(" A ") + date_};
        } else {
            note_ = {QString(), QString(), QString(), QString()};
        }
    }

    // The strip at the right holds three signature blocks, 11 rows apart: a title at rows 4, 15
    // and 26, a line of 19 underscores four rows lower, and the caption on the row after that.
    // Other rows give an empty text.
    static QString signature(int row)
    {
        switch (row) {
        case 4: return QStringLiteral("Elaboró");
        case 15: return QStringLiteral("Autorizó");
        case 26: return QStringLiteral("Recibí de Conformidad");
        case 8:
        case 19:
        case 30: return QString(19, u'_');
        case 9:
        case 20:
        case 31: return QStringLiteral("Nombre y Firma");
        default: return {};
        }
    }

    // The cancelled mark across the grid is cut into four strips, one for each of rows 12 to 15,
    // so that it is drawn along with the rows: row 12 takes "cancelada1.jpg" and row 15
    // "cancelada4.jpg", unless the settings name other files.
    void slice(int row, int y) const
    {
        if (!v_.cancelled || row < 12 || row > 15)
            return;
        const int n = row - 11;
        QVRView::Instance().QvDrawBitmap(
            Picture(QStringLiteral("CancelledSlicePicture%1").arg(n), QStringLiteral("cancelada%1.jpg").arg(n)), 215,
            y, 596, y + 15);
    }

    // Places a band of height h after a skip s: a page that cannot take it is
    // closed with its footer and, unless this is the last call, a new one is
    // opened with its heading.
    template <class Draw>
    void band(int h, int s, bool final, Draw draw)
    {
        y_ += s;
        // force_ serves the very first band only. After that a page breaks when the band would
        // pass the limit: at y_ 962 a band of 16 would end at 978, past 976.
        if (force_ || limit_ < y_ + h) {
            force_ = false;
            if (pages_ > 0 && pageOpen_) {
                // A body that ends above the limit still gets its footer at limit_ + 1, so the
                // foot of the page does not move up with a short body.
                if (y_ < limit_)
                    y_ = limit_ + 1;
                // The label goes by the copy that is about to begin, not by the page being closed.
                // When a copy fills one page, 2 means that copy 1 is closing, 3 that copy 2 is,
                // and 4, reached through End(), that copy 3 is.
                if (copy_ == 2)
                    copyLabel_ = QStringLiteral("ORIGINAL - CLIENTE");
                else if (copy_ == 3)
                    copyLabel_ = QStringLiteral("COPIA - CONTABILIDAD");
                else if (copy_ == 4)
                    copyLabel_ = QStringLiteral("COPIA - TESORERÍA");
                if (tipdoc_ == 1 || tipdoc_ == 3 || tipdoc_ == 4) {
                    if (v_.cancelled)
                        cancelledFooter(y_);
                    else
                        footer(y_);
                    y_ += v_.footerHeight;
                    base0_ = base10_ = base15_ = Currency();
                }
                pageOpen_ = false;
            }
            if (final)
                return;
            QVRView::Instance().QVNewPage();
            ++pages_;
            pageOpen_ = true;
            QVRView::Instance().QVAttris(QString(), 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 255, 255, 255);
            header();
            // header() draws at fixed places and does not move y_, so the start of the body is set
            // by hand.
            y_ = kHeader;
        }
        draw(y_);
        y_ += h;
    }

    // Everything here stands at fixed coordinates. The verticals at 86, 431, 476 and 601, and the
    // borders at 11 and 736, are the same x values that printDocument() uses for its rows and
    // closing band; moving a column means changing all of these together with the text boxes
    // between them.
    void header()
    {
        const Document& d = doc_;
        QVRView& view = QVRView::Instance();
        Frame(11, 339, 736, 374, true);
        Frame(11, 230, 736, 334);
        Rules({86, 431, 601, 476}, 339, 374);
        Line(601, 230, 601, 270);
        Line(601, 270, 736, 270);
        const QString logo = Picture(QStringLiteral("OrganisationLogoFile"), QString());
        if (v_.cancelled)
            view.QvDrawBitmap(logo, 11, 17, 119, 89);
        else
            view.QvDrawBitmap(logo, 11, 17, 174, 94);
        view.QvDrawBitmap(Picture(QStringLiteral("FiscalRfcPicture"), QStringLiteral("RFC.JPG")), 771, 5, 905, 249);
        if (v_.cancelled)
            view.QvDrawBitmap(Picture(QStringLiteral("CancelledPicture"), QStringLiteral("cancelada.JPG")), 215, 252,
                              596, 318);
        Frame(485, 200, 736, 225);
        Text(QStringLiteral("CONTRIBUYENTE       AUTORIZADO"), 5, true, 771, 255, 886, 261, 256);
        Text(QStringLiteral("PARA   IMPRIMIR     SUS     PROPIOS"), 5, true, 771, 265, 893, 271, 256);
        Text(QStringLiteral("COMPROBANTES. 21 DE ABRIL  DE"), 5, true, 771, 275, 889, 281, 256);
        Text(QStringLiteral("2006."), 5, true, 771, 285, 788, 291, 256);
        Text(QStringLiteral("LA      R E P R O D U C C I Ó N       NO"), 5, true, 771, 320, 894, 326, 256);
        Text(QStringLiteral("A U T O R I Z A D A       D  E      E S T E"), 5, true, 771, 330, 896, 336, 256);
        Text(QStringLiteral("COMPROBANTE  CONSTITUYE   UN"), 5, true, 771, 340, 886, 346, 256);
        Text(QStringLiteral("DELITO    EN   LOS  TÉRMINOS    DE"), 5, true, 771, 350, 889, 356, 256);
        Text(QStringLiteral("LAS DISPOSICIONES FISCALES."), 5, true, 771, 360, 881, 366, 256);
        Text(d.address.toUpper(), 7, false, 85, 275, 404, 286, 256);
        Text(d.address2.toUpper(), 7, false, 85, 295, 404, 306, 256);
        Text(d.city.toUpper(), 7, false, 85, 315, 244, 326, 256);
        Text(d.rfc.toUpper(), 7, false, 85, 255, 136, 266, 256);
        Text(d.name.toUpper(), 7, false, 85, 235, 594, 251, 0);
        Text(unitRow_.address.toUpper(), 7, false, 85, 150, 599, 179, 16);
        Text(unitRow_.phone, 7, false, 85, 185, 144, 196, 256);
        // The cancelled print sets the town before the date, and the authorised one shows the date
        // alone.
        const QString dateItem = v_.cancelled ? unitRow_.town + QStringLiteral(" A ") + date_ : date_;
        Text(dateItem.toUpper(), 7, true, 85, 210, 344, 220, 256);
        Text(QStringLiteral("FECHA:"), 7, true, 15, 210, 48, 220, 256);
        Text(QStringLiteral("CLIENTE:"), 7, true, 16, 235, 58, 245, 256);
        Text(QStringLiteral("HOJA:"), 7, true, 616, 245, 642, 255, 256);
        Text(QStringLiteral("R.F.C.:"), 7, true, 16, 255, 46, 265, 256);
        Text(QStringLiteral("DOMICILIO:"), 7, true, 16, 275, 68, 285, 256);
        Text(QStringLiteral("CIUDAD:"), 7, true, 16, 314, 54, 324, 256);
        Text(unitRow_.name.toUpper(), 7, true, 15, 130, 214, 140, 256);
        Text(QStringLiteral("DOMICILIO:"), 7, true, 15, 150, 67, 160, 256);
        Text(QStringLiteral("TELÉFONO:"), 7, true, 15, 185, 67, 195, 256);
        Text(QStringLiteral("C.P.:"), 7, true, 200, 185, 220, 195, 256);
        if (!v_.cancelled)
            Text(QStringLiteral("LUGAR DE EXPEDICIÓN"), 7, true, 15, 110, 123, 120, 256);
        Text(qv_stdfu_mod::FormatNumber(unitRow_.postalCode, QStringLiteral("####0;-###0")), 8, false, 230, 185, 259,
             198, 258);
        Text(QStringLiteral("CANTIDAD"), 8, true, 15, 349, 69, 362, 257);
        Text(QStringLiteral("DESCRIPCIÓN"), 8, true, 206, 349, 276, 362, 256);
        // At 122 units an inch an 8-point line is 15.6 units high: the
        // heading "PRECIO UNITARIO" (125.1 wide) and "I.V.A." over "(%)"
        // hold their texts whole.
        Text(QStringLiteral("PRECIO UNITARIO"), 8, true, 472, 349, 598, 365, 2);
        Text(QStringLiteral("IMPORTE"), 8, true, 641, 349, 688, 362, 258);
        Text(titleLine_, 8, true, 490, 205, 654, 218, 256);
        Text(QStringLiteral("I.V.A."), 8, true, 437, 344, 472, 360, 256);
        Text(QStringLiteral("(%)"), 8, true, 445, 354, 461, 367, 256);
        Text(QStringLiteral("1"), 8, true, 680, 245, 685, 258, 256);
        Text(Setting(QStringLiteral("UTERVAL"), QStringLiteral("OrganisationNameText")), 9, true, 373, 24, 487, 38,
             256);
        Text(Setting(QStringLiteral("UTERVAL"), QStringLiteral("OrganisationAddressText")), 9, true, 183, 44, 597, 58,
             256);
        Text(Setting(QStringLiteral("UTERVAL"), QStringLiteral("OrganisationPostalRfcText")), 9, true, 275, 64, 540,
             78, 256);
    }

    // Only types 1 and 4 carry this legend in the right strip. Each entry holds a text, its
    // distance below f and the right edge of its box. The runs of spaces are part of the layout:
    // they stretch the lines to a similar width.
    void paymentLegend(int f, bool cancelled)
    {
        if (tipdoc_ != 1 && tipdoc_ != 4)
            return;
        if (cancelled) {
            const int x = 771;
            const QList<std::pair<const char*, QList<int>>> texts = {
                {"NOTA:       AL    PAGAR    O     ABONAR", {5, 898}},
                {"USTED    A     UNA    FACTURA    EXIJA", {15, 900}},
                {"LE      SEA      ENTREGADO     RECIBO", {25, 898}},
                {"ORIGINAL    FOLIADO     Y     FIRMADO", {35, 897}},
                {"DE   LO   CONTRARIO   LA   EMPRESA", {45, 897}},
                {"NO       SE     HARÁ       RESPONSABLE", {55, 902}},
                {"DEL REGISTRO DE SU PAGO", {65, 866}},
                {"EL      P A G A R É     N O     E S      U N A", {95, 906}},
                {"AUTORIZACIÓN    DE     CRÉDITO,    EL", {105, 898}},
                {"INCUMPLIMIENTO   EN   EL  PAGO   ES", {115, 898}},
                {"CAUSA       DE      SUSPENSIÓN       DEL", {125, 906}},
                {"SURTIMIENTO  Y   SU   REINCIDENCIA", {135, 897}},
                {"ES MOTIVO       DE        CAMBIO       DEL", {145, 902}},
                {"RESPONSABLE    Y/O    CIERRE     DEL", {155, 903}},
                {"CENTRO DE DISTRIBUCIÓN.", {165, 863}},
            };
            // The table holds plain char text, so it has to be decoded as UTF-8 for the accented
            // capitals to print.
            for (const auto& [t, box] : texts)
                Text(QString::fromUtf8(t), 5, true, x, f + box[0], box[1], f + box[0] + 6, 256);
            return;
        }
        // The fourth line stands 5 units lower on type 4 than on type 1.
        const int fourth = tipdoc_ == 4 ? 70 : 65;
        const QList<std::pair<const char*, QList<int>>> texts = {
            {"NOTA:       AL    PAGAR    O     ABONAR", {40, 897}},
            {"USTED    A     UNA    FACTURA    EXIJA", {50, 899}},
            {"LE      SEA      ENTREGADO     RECIBO", {60, 897}},
            {"ORIGINAL    FOLIADO     Y     FIRMADO", {fourth, 896}},
            {"DE   LO   CONTRARIO   LA   EMPRESA", {80, 896}},
            {"NO       SE     HARÁ       RESPONSABLE", {90, 901}},
            {"DEL REGISTRO DE SU PAGO", {100, 865}},
        };
        for (const auto& [t, box] : texts)
            Text(QString::fromUtf8(t), 5, true, 770, f + box[0], box[1], f + box[0] + 6, 256);
    }

    // Lays out the authorised footer downwards from f. A credit note has a first frame 5 units
    // taller, and d moves the parts below it by as much: the totals box starts at f + 85 instead
    // of f + 80. The sign line moves the other way, from f + 208 to f + 203. The lowest text, the
    // copy label, ends at f + 317, within the 365 units the Variant reserves.
    void footer(int f)
    {
        const bool credit = tipdoc_ == 3;
        const int d = credit ? 5 : 0;
        Frame(11, f, 736, f + (credit ? 85 : 80));
        Frame(416, f + 80 + d, 736, f + 179 + d);
        for (int ry : {104, 129, 154})
            Line(416, f + ry + d, 736, f + ry + d);
        Line(599, f + 80 + d, 599, f + 179 + d);
        Text(QStringLiteral("ESTA FACTURA SE REIMPRIME EL "), 6, true, 15, f + 147 + d, 146, f + 156 + d, 256);
        Text(qvdtfun_mod::FormatDate(today_, QStringLiteral("dd/mm/yy")), 7, true, 195, f + 145 + d, 230, f + 155 + d,
             256);
        Text(QStringLiteral(", A PETICIÓN DEL CLIENTE POR"), 6, true, 250, f + 147 + d, 370, f + 156 + d, 256);
        Text(QStringLiteral("HABERLA EXTRAVIADO Y ES COPIA FIEL DE LA ORIGINAL"), 6, true, 15, f + 160 + d, 232,
             f + 169 + d, 256);
        const int w = credit ? 2 : 0;
        Text(QStringLiteral("IMPORTE TOTAL:"), 7, true, 15, f + 40 + w, 88, f + 50 + w, 256);
        Text(words_.toUpper(), 7, false, 16, f + 63 + w, 730, f + 78 + w, 0);
        const int legendY[] = {90, 108, 125};
        for (int i = 0; i < 3; ++i)
            Text(legend_.value(i), 7, false, 19, f + legendY[i] + d, 242, f + legendY[i] + 11 + d, 256);
        if (!credit) {
            Text(QStringLiteral("EL PAGO DE LA CONTRAPRESTACIÓN SE HACE EN UNA SOLA"), 7, false, 15, f + 175, 294,
                 f + 186, 256);
            Text(QStringLiteral("EXHIBICIÓN"), 7, false, 15, f + 190, 68, f + 201, 256);
        }
        Text(QStringLiteral("BASE 0 %"), 7, true, 420, f + 5, 462, f + 15, 256);
        Text(QStringLiteral("BASE 10 %"), 7, true, 420, f + 25, 467, f + 35, 256);
        Text(QStringLiteral("BASE 15 %"), 7, true, 420, f + 45, 467, f + 55, 256);
        Text(Money(base0_, kMoneyA), 7, false, 485, f + 5, 554, f + 16, 258);
        Text(Money(base10_, kMoneyA), 7, false, 485, f + 25, 554, f + 36, 258);
        Text(Money(base15_, kMoneyA), 7, false, 485, f + 45, 554, f + 56, 258);
        for (int ly : {5, 25, 45})
            Text(QStringLiteral("IVA"), 7, true, 595, f + ly, 607, f + ly + 10, 256);
        Text(QStringLiteral("$ 0.00"), 7, false, 684, f + 5, 709, f + 16, 256);
        // The VAT beside each base is the base at its rate.
        const Currency vat10 = qv_stdfu_mod::Round(base10_ * Currency::fromText(u"0.10"), 2);
        const Currency vat15 = qv_stdfu_mod::Round(base15_ * Currency::fromText(u"0.15"), 2);
        // A 10 % base of 200.00 shows 20.00 here. These two figures come from the bases gathered
        // while drawing, whereas the VAT in the totals box comes from ComputeDocument().
        Text(Money(vat10, kMoneyA), 7, false, 620, f + 25, 689, f + 36, 258);
        Text(Money(vat15, kMoneyA), 7, false, 620, f + 45, 689, f + 56, 258);
        totalsBox(f, d, 419, 631, 638, 603, 0);
        Text(sign_, 8, false, 15, f + 208 - d, 614, f + 221 - d, 256);
        promissoryLines(f, 230);
        // Under the promissory note's last line, not beside it: that line
        // (the place and date of payment) is drawn whole, however long.
        Text(copyLabel_, 8, true, 420, f + 304, 519, f + 317, 257);
        paymentLegend(f, false);
    }

    // The totals' labels and values; (lx, sx, vx, tx) are the x of the
    // labels, the subtotal, the VAT and retention values, and the total.
    void totalsBox(int f, int d, int lx, int sx, int vx, int tx, int top)
    {
        // The labels must fall between the rules their footer has drawn. With base 85 they start
        // at 85, 110, 135 and 159, under the rules at 80, 104, 129 and 154; with base 50 they
        // start at 50, 75, 100 and 124, under those at 45, 69, 94 and 119. A change to one set
        // calls for the same change to the other.
        const int base = top == 0 ? 85 : 50;   // first label's y
        Text(QStringLiteral("SUBTOTAL"), 8, true, lx, f + base + d, lx + 56, f + base + 13 + d, 256);
        Text(Money(totals_.subtotal, kMoneyA), 7, false, sx, f + base + d, sx + 69, f + base + 11 + d, 258);
        Text(QStringLiteral("TOTAL DE I.V.A."), 8, true, lx, f + base + 25 + d, lx + 81, f + base + 38 + d, 256);
        Text(Money(totals_.vat, kMoneyB), 7, false, vx, f + base + 26 + d, vx + 64, f + base + 37 + d, 258);
        Text(QStringLiteral("RET. DEL 4% DEL IVA"), 8, true, lx, f + base + 50 + d, lx + 106, f + base + 63 + d, 256);
        Text(Money(totals_.withheld, kMoneyB), 7, false, vx, f + base + 50 + d, vx + 64, f + base + 61 + d, 258);
        Text(QStringLiteral("TOTAL"), 8, true, lx, f + base + 74 + d, lx + 35, f + base + 87 + d, 256);
        Text(Money(roundedTotal_, kMoneyC), 7, false, tx, f + base + 75 + d, tx + 89, f + base + 86 + d, 258);
    }

    // Draws the four texts of note_ 20 units apart from f + top: with 230 they start at 230, 250,
    // 270 and 290, and the last ends at 303, just above the copy label at 304.
    void promissoryLines(int f, int top)
    {
        if (tipdoc_ != 1 && tipdoc_ != 4)
            return;
        // The first line takes 771.6 units at its font: the amount that
        // ends its sentence follows it, right-aligned in a box as wide as
        // before; the amount in words has a line's height (15.6).
        Text(note_.value(0), 8, true, 15, f + top, 514, f + top + 13, 256);
        // note_ is still blank on a page closed before promissory() has first run; the amount is
        // then left out too, so it does not stand there without its sentence.
        Text(note_.value(0).isEmpty() ? QString() : Money(roundedTotal_, kPromissoryMoney), 8, true, 790, f + top, 889,
             f + top + 13, 258);
        Text(note_.value(1).toUpper(), 8, true, 15, f + top + 20, 729, f + top + 36, 0);
        Text(note_.value(2), 8, true, 15, f + top + 40, 514, f + top + 53, 256);
        Text(note_.value(3).toUpper(), 8, true, 15, f + top + 60, 114, f + top + 73, 256);
    }

    // The counterpart of footer() for the cancelled print, without the reprint sentence and the
    // bases by rate. Its parts sit closer together: the copy label, the lowest of them, ends at f
    // + 283, within the 310 units of its Variant.
    void cancelledFooter(int f)
    {
        const bool credit = tipdoc_ == 3;
        QVRView& view = QVRView::Instance();
        Frame(11, f + 15, 736, f + 45);
        Frame(416, f + 45, 736, f + (credit ? 145 : 144));
        Line(416, f + 69, 736, f + 69);
        Line(416, f + 94, 736, f + 94);
        if (credit)
            Line(415, f + 120, 735, f + 120);
        else
            Line(416, f + 119, 736, f + 119);
        Line(600, f + 45, 600, f + (credit ? 145 : 144));
        // The picture overlaps the box with the amount in words and part of the totals, so it is
        // drawn before those texts; drawn later it could cover them.
        view.QvDrawBitmap(Picture(QStringLiteral("CancelledPicture"), QStringLiteral("cancelada.JPG")), 210, f + 15,
                          591, f + 81);
        Text(QStringLiteral("IMPORTE TOTAL:"), 7, true, 11, f, 84, f + 10, 256);
        Text(words_.toUpper(), 7, false, 15, f + 20, 729, f + 35, 0);
        const int legendY[] = {55, 73, 90};
        for (int i = 0; i < 3; ++i)
            Text(legend_.value(i), 7, false, 20, f + legendY[i], 243, f + legendY[i] + 11, 256);
        if (!credit) {
            Text(QStringLiteral("EL PAGO DE LA CONTRAPRESTACIÓN SE HACE EN UNA SOLA"), 7, false, 15, f + 110, 294,
                 f + 121, 256);
            Text(QStringLiteral("EXHIBICIÓN"), 7, false, 15, f + 125, 68, f + 136, 256);
        }
        totalsBox(f, 0, 420, 632, 639, 604, 1);
        Text(sign_, 8, false, 15, f + 150, 614, f + 163, 256);
        promissoryLines(f, 180);
        Text(copyLabel_, 8, true, 420, f + 270, 519, f + 283, 257);
        paymentLegend(f, true);
    }

    const Variant& v_;
    short branch_, unit_, tipdoc_;
    int limit_ = 976;
    // The top of the next band, in layout units down the page.
    int y_ = 0;
    bool force_ = true;
    bool pageOpen_ = false;
    int pages_ = 0;
    int copy_ = 1;
    int rows_ = 0, lines_ = 0;
    qv::Date today_;
    Unit unitRow_;
    // The footer reads most of these at a page break that comes after printDocument() has
    // returned, which is why they are members and not locals.
    QString title_, titleLine_, date_, sign_, copyLabel_, words_, promissoryAmount_;
    QStringList legend_{QString(), QString(), QString()};
    QStringList note_{QString(), QString(), QString(), QString()};
    Document doc_;
    // Filled by Record() and read again for each copy, so the three copies show the documents as
    // they stood when recorded; the lines, though, are read anew each time.
    std::vector<Document> docs_;
    std::vector<QString> signs_;
    revenue::documents::DocumentTotals totals_;
    Currency roundedTotal_;
    Currency base0_, base10_, base15_;
};

void Print(const Variant& v, short branch, short unit, const QString& numberText, const QString& series, short tipdoc,
           const QString& user)
{
    problemText().clear();
    problemWhole() = false;
    QVRView& view = QVRView::Instance();
    view.QVAttris(QString(), 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 255, 255, 255);
    QV_RPRIN_MOD::SetLanguage(QStringLiteral("spa"));
    view.QVPrintOnTop();
    // Both go in as units per inch, and py is afterwards handed to FiscalPrint as the page height,
    // so FiscalPrint must be built after QVPrintInit().
    std::int32_t px = kUnitsPerInch, py = kUnitsPerInch;
    view.QVPrintInit(v.dest, px, py, QStringLiteral("QVPRN.INI"), QStringLiteral("LASER FISCAL PRINTER"), QString(),
                     1, 1, 1, 15840, 12240, 0, 1, 1, 0, 1, 1);
    // A job that ends here has not yet touched the database or the cursor shape: nothing is
    // recorded, and LastPrintProblem() is blank.
    if (view.QVSetDocName(QStringLiteral("Impresión de Facturas")) == 0) {
        view.QVEndPrinter();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qvcsgral_MOD::ConnectOnce();
    FiscalPrint print(v, branch, unit, tipdoc, py);
    // The print is recorded and committed before a copy is drawn: without a
    // key, or a record, nothing is printed or written.
    const bool recorded = print.Record(numberText, series, user);
    // The commit is tried only when every document was recorded, so the documents of one number
    // are recorded together or not at all.
    const int committed = recorded ? qv::data::CommitAll() : 0;
    if (!recorded || committed != 0) {
        if (recorded)
            problemText() = QStringLiteral("no se pudo registrar su impresión: %1.").arg(qv::data::RefusalCause(committed));
        // The rollback comes before the message, so no changed row stays locked while the clerk
        // reads it. The wait cursor set above is likewise restored first.
        qv::data::RollbackAll();
        view.QVEndPrinter();
        QApplication::restoreOverrideCursor();
        qv::ShowMessage(problemWhole() ? problemText()
                                       : QStringLiteral("No se imprimió el documento: %1").arg(problemText()),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return;
    }
    // From here on the record is committed and is not undone, whatever becomes of the drawing.
    print.Draw();
    print.End();
    view.QVEndPage();
    view.QVEndDocument();
    view.QVEndPrinter();
    QApplication::restoreOverrideCursor();
}

} // namespace

// Pads a short number with zeros to eight places: "123" gives "00000123". The length is tested
// before trimming, so " 12" gives "00000012", while an empty text and one of eight characters or
// more come back unchanged.
QString DocumentNumberText(const QString& number)
{
    const QString t = number.trimmed();
    if (number.size() >= 1 && number.size() <= 7)
        return QString(8 - t.size(), u'0') + t;
    return number;
}

QString LastPrintProblem() { return problemText(); }

} // namespace revenue::fiscal_print

namespace PREPFACDEF_MOD {
void Execute(short branch, short unit, const QString& number, const QString& series, short tipdoc,
             const QString& user)
{
    using namespace revenue::fiscal_print;
    Print(Authorised(), branch, unit, DocumentNumberText(number), series, tipdoc, user);
}
} // namespace PREPFACDEF_MOD

namespace PDOCTOCANCELADO_MOD {
// The number arrives as an integer here, so it is turned into the eight-digit text that numfact is
// compared with: 123 becomes "00000123". The user is left blank because the cancelled update does
// not store one.
void Execute(short branch, short unit, int number, const QString& series, short tipdoc)
{
    using namespace revenue::fiscal_print;
    const QString text = qv_strf_mod::PadL(qv_stdfu_mod::StrNumber(double(number), 8, 0).trimmed(), 8, QStringLiteral("0"));
    Print(Cancelled(), branch, unit, text, series, tipdoc, QString());
}
} // namespace PDOCTOCANCELADO_MOD
