/*
 * Writes a client's ageing report as HTML text through the print view, into a file with an .XLS
 * name. WriteAgeingReport serves both entry points: it sets up the view, draws the heading, then
 * one block per document from LoadAgeingDocuments, then the totals and the closing balance.
 * AgeingOutput keeps the vertical position shared by these blocks; for each one the order is fit,
 * draw, advance. While the documents are drawn, their amounts gather in two arrays, which the last
 * blocks print.
 */
#include "revenue/receivables/RSALDOVENCIDOCTE1_MOD.h"

#include "common/lookups/BranchUnitNames.h"
#include "revenue/receivables/AgeingDocuments.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/QV_RPRIN_MOD.h"

#include <array>
#include <vector>

namespace revenue::receivables {

using qv::Currency;
using qv::data::Cursor;

namespace {

// HTML fragments of the file.
const QString PageStart = QStringLiteral("<HTML><HEAD></HEAD><BODY>");
const QString CentreDiv = QStringLiteral("<DIV ALIGN=CENTER><B>");
const QString LeftDiv = QStringLiteral("<DIV ALIGN=LEFT><B>");
const QString DivEnd = QStringLiteral("</DIV>");
const QString HeadingCell = QStringLiteral("<TH><font face=\"Arial\" size=2>");
const QString FontEnd = QStringLiteral("</font>");
const QString Break = QStringLiteral("<BR>");
const QString RowEnd = QStringLiteral("</TR>");
// This fragment, RowTable and the two wide cells open a table together with its first cell, so a
// block that begins with one of them has to finish with TableEnd.
const QString HeadingTable = QStringLiteral("<TABLE><TD colspan=1 ALIGN=\"center\"><font face=\"Arial\" size=1><B>");
const QString CentreCell = QStringLiteral("<TD colspan=1 ALIGN=\"center\"><font face=\"Arial\" size=1>");
const QString RowTable = QStringLiteral("<TABLE><TD colspan=1 ALIGN=\"right\"><font face=\"Arial\" size=1>");
const QString LeftCell = QStringLiteral("<TD colspan=1 ALIGN=\"left\"><font face=\"Arial\" size=1>");
const QString RightCell = QStringLiteral("<TD colspan=1 ALIGN=\"right\"><font face=\"Arial\" size=1>");
const QString WideCell1 = QStringLiteral("<TABLE><TD colspan=9 ALIGN=\"left\"><font face=\"Arial\" size=1>");
const QString WideCell2 = QStringLiteral("<TABLE><TD colspan=9 ALIGN=\"left\"><font face=\"Arial\" size=2>");
const QString Bold = QStringLiteral("<B>");
const QString CellEnd = QStringLiteral("</TD>");
const QString TableEnd = QStringLiteral("</Table>");

// Shared by the ageing columns, their totals and the closing balance; the part after the semicolon
// formats negative values, which credit notes can produce.
const QString PicAgeing = QStringLiteral("###,###,##0.00;-##,###,##0.00");

// The block heights are whole numbers of these lines: 680 is 40, 527 is 31, 391 is 23 and 68 is 4.
// Adding a line to a block means raising its height in both fit and advance.
constexpr int LineHeight = 17;
constexpr int TextAlign = 256;
constexpr int NumberAlign = 258;
// Used for the fiscal folio alone, the seventh column.
constexpr int WrapAlign = 272;

// The column headings, columns 1 to 30.
const std::array<const char*, 30> Headings = {
    "NUM.", "SUCURSAL", "NUM.", "U. OPERATIVA", "FOLIO", "NÚMERO DE SERIE", "FOLIO FISCAL", "FECHA",
    "PROV. / CLIENTE", "NOMBRE", "RETENCIÓN", "SUBTOTAL", "DESCUENTO", "I.E.P.S.", "I.V.A.", "IMPORTE", "ESTATUS",
    "De 1 a 30 dias", "De 31 a 60 dias", "De 61 - 90 dias", "De 91 a 120 dias", "De 121  a 150 dias",
    "De 151 a 180 dias", "De 181 a 210 dias", "De 211 a 240 dias", "De 241 a 270 dias", "De 271 a 300 dias",
    "De 301 a 330 dias", "De 331 a 364 dias", "Mayor a 365 dias"};

// A piece of text on one line of a block. When right is left at 0, draw works the right edge out
// from the length of the text.
struct Fragment {
    int left;
    QString text;
    int align = TextAlign;
    int right = 0;   // right edge of a right-aligned value
};

// Keeps the place on the page. Blocks are drawn with offsets from their own top, and draw does not
// move the position, so a block's lines may be drawn in several calls before advance steps past
// it.
class AgeingOutput {
public:
    explicit AgeingOutput(int pageLines) : pageLines_(pageLines) {}
    // Starts a new page when the block does not fit (the first block always does).
    void fit(int height)
    {
        QVRView& v = QVRView::Instance();
        // With a page of 1020, the heading of 680 leaves 340, so a document block of 527 starts a
        // new page; a second one would need 1054 and starts another. A block is therefore never
        // split by this class.
        if (!started_ || line_ + height > pageLines_) {
            v.QVNewPage();
            SetFont();
            line_ = 0;
            started_ = true;
        }
    }
    void draw(int top, const std::vector<Fragment>& frags)
    {
        QVRView& v = QVRView::Instance();
        for (const Fragment& f : frags) {
            // Allows 8 units per character and at least one character, so an empty text still gets
            // a box: 7 characters from 700 end at 756.
            const int right = f.right > 0 ? f.right : std::max(f.left + 8 * std::max<int>(1, f.text.size()), f.left + 8);
            v.QVDrawText(f.text, f.left, line_ + top, right, line_ + top + LineHeight, f.align);
        }
    }
    void advance(int height) { line_ += height; }
    static void SetFont()
    {
        QVRView::Instance().QVAttris(QStringLiteral("Courier New"), 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }

private:
    // A height in the same units as LineHeight, not a number of lines.
    int pageLines_;
    // Top of the current block on the page.
    int line_ = 0;
    // False until the first fit, which makes that call open the first page whatever the height
    // asked for.
    bool started_ = false;
};

// Gives an empty text when the branch has no name, and at most 60 characters otherwise.
QString SucName(const QString& cursor, const QString& object, short branch)
{
    const auto name = qv::lookups::ReadBranchName(branch, qv::lookups::NameSource::View, {cursor, object});
    return name ? qv::RTrim(*name).left(60) : QString();
}

// Like SucName, but read from the catalog and cut at 50 characters.
QString UnitName(const QString& cursor, const QString& object, short branch, short unit)
{
    const auto name = qv::lookups::ReadUnitName(branch, unit, qv::lookups::NameSource::Catalog, {cursor, object});
    return name ? qv::RTrim(*name).left(50) : QString();
}

// The pictures are plain ASCII, so Latin-1 reads them correctly; the column headings have accents
// and go through UTF-8 instead.
QString Money(const Currency& v, const char* picture) { return qv_stdfu_mod::FormatNumber(v, QString::fromLatin1(picture)); }

} // namespace

// The name depends only on branch and unit, so reports for different clients or periods of the
// same unit get the same name.
QString AgeingFileName(short branch, short unit)
{
    return QStringLiteral("SaldoCte_cxc1_") + qv_stdfu_mod::StrNumber(double(branch), 2, 0) +
           qv_stdfu_mod::StrNumber(double(unit), 2, 0) + QStringLiteral(".XLS");
}

// The flag cutOff chooses the title, the cursor names and whether the heading shows the opening
// balance; the rows and totals are built the same way in both cases. Returns false when the
// document format is refused or the document does not end properly.
bool WriteAgeingReport(bool cutOff, short branch, short unit, const qv::Date& first, const qv::Date& last,
                       const Currency& openingBalance, const QString& fileName, const QString& rfc,
                       const QString& clientName)
{
    const QString object = cutOff ? QStringLiteral("RSALDOVENCIDOCTE1") : QStringLiteral("RSALDOVENCIDOCTE3");
    // The range report's cursor numbers are the cut-off ones plus 40: 10122 gives R10122 or
    // R10162. The documents' own cursor, R10124 or R10164, follows the same step but is named in
    // AgeingStatements.
    const auto name = [&](int cutOffNumber) {
        return QStringLiteral("R%1").arg(cutOff ? cutOffNumber : cutOffNumber + 40);
    };
    QVRView& v = QVRView::Instance();
    AgeingOutput::SetFont();
    std::int32_t px = 96, py = 96;
    QV_RPRIN_MOD::SetLanguage(QStringLiteral("spa"));
    v.QVPrintOnTop();
    v.QVPrintTextInit(2, px, py, QStringLiteral("QVPRN.INI"), QString(), QString(), 1, 15840, 12240, 8, 17, 66);
    v.QVSetDocName(fileName);
    // The printer has already been started here, so it has to be ended before leaving.
    if (v.QVSetDocFormat(2) == 0) {
        v.QVEndPrinter();
        return false;
    }
    // Below 1122 (66 lines of 17) the page keeps py less six lines, so 1000 gives 898; from 1122
    // on it is fixed at 1020, which is 60 lines.
    const int pageLines = py < 17 * 66 ? py - 17 * 6 : 17 * 60;
    v.PageLines = pageLines;
    v.LineHeight = LineHeight;
    v.Output = QStringLiteral("FIL");
    AgeingOutput out(pageLines);

    qvcsgral_MOD::ConnectOnce();
    const QString branchName = SucName(name(10122), object, branch);
    const QString unitName = UnitName(name(10123), object, branch, unit);
    const QString clientLine = QStringLiteral("CLIENTE / PROVEEDOR R.F.C. : ") + rfc + QStringLiteral(" : ") + clientName;
    // The day is trimmed because StrNumber is asked for a width of two, which would otherwise
    // leave a gap before a one-digit day. The date is the end of the period, in the range report
    // too.
    const QString dateLine = QStringLiteral("Feha De Corte : ") + qv_stdfu_mod::StrNumber(double(last.day()), 2, 0).trimmed() +
                             QStringLiteral(" de ") + qv_stdfu_mod::DateName(2, last, QStringLiteral("spa")) +
                             QStringLiteral(" de ") + qv_stdfu_mod::StrNumber(double(last.year()), 4, 0);
    const QString title = cutOff ? QStringLiteral("ANTIGÜEDAD DE SALDOS POR CLIENTE")
                                 : QStringLiteral("ANTIGÜEDAD DE SALDOS POR RANGO DE FECHAS");

    // Heading.
    out.fit(680);
    out.draw(0, {{0, PageStart}, {250, CentreDiv}, {470, CentreDiv}, {680, DivEnd}});
    out.draw(21, {{8, HeadingCell}, {340, branchName}, {700, FontEnd}, {760, Break}});
    out.draw(42, {{8, HeadingCell}, {340, unitName}, {700, FontEnd}, {760, Break}});
    out.draw(63, {{8, HeadingCell}, {340, QStringLiteral("GERENCIA DE TESORERÍA")}, {700, FontEnd}, {760, Break}, {800, RowEnd}});
    out.draw(84, {{8, HeadingCell}, {340, title.toUpper()}});
    out.draw(85, {{1936, FontEnd}, {1996, Break}, {2048, RowEnd}, {2104, DivEnd}});
    out.draw(102, {{8, HeadingCell}, {256, CentreDiv}, {512, qv::FormatText(dateLine, QStringLiteral(">"))}, {1936, FontEnd},
                   {2000, Break}, {2048, RowEnd}, {2104, DivEnd}});
    out.draw(119, {{8, HeadingCell}, {256, CentreDiv}, {512, QStringLiteral("DIAS DE VENCIMIENTO POR FACTURACION")},
                   {1936, FontEnd}, {1996, Break}, {2046, RowEnd}, {2104, DivEnd}});
    // Built in steps so that the opening balance falls between the client and the closing
    // fragments, keeping the left edges in ascending order.
    std::vector<Fragment> clientFrags = {{8, HeadingCell}, {248, LeftDiv}, {424, clientLine}};
    if (cutOff) {
        clientFrags.push_back({1640, QStringLiteral("SALDO INICIAL :")});
        clientFrags.push_back({1780, Money(openingBalance, "###,###,###,##0.00;-##,###,###,##0.00"), NumberAlign, 1911});
    }
    clientFrags.insert(clientFrags.end(), {{1944, FontEnd}, {2000, Break}, {2048, RowEnd}, {2104, DivEnd}});
    out.draw(136, clientFrags);
    // The first heading stands apart because it also opens the table. The other 29 run from 170 to
    // 646, the table closes at 663, and that fills the 680 of the block.
    out.draw(153, {{0, HeadingTable}, {560, Bold}, {656, QString::fromUtf8(Headings[0])}, {858, CellEnd}});
    for (int c = 1; c < 30; ++c)
        out.draw(170 + 17 * (c - 1), {{8, CentreCell}, {560, Bold}, {656, QString::fromUtf8(Headings[size_t(c)])}, {856, CellEnd}});
    out.draw(663, {{8, CentreCell}, {856, TableEnd}});
    out.advance(680);

    // Rows.
    const qv::Date today = ServerToday();
    std::array<Currency, 6> totals{};    // retention shown, subtotal, discount, IEPS, VAT, total
    // Index 0 holds column 1, the documents up to 30 days old; index 12 holds those of 365 days
    // and more.
    std::array<Currency, 13> ageing{};
    AgeingQuery q{.branch = branch, .unit = unit, .first = first, .last = last, .rfc = rfc};
    const AgeingStatements names = cutOff ? AgeingStatements::CutOffReport() : AgeingStatements::RangeReport();
    for (const AgeingDocument& d : LoadAgeingDocuments(q, names)) {
        // Age is counted up to the server's current date, not to the end of the period. A document
        // 45 days old gives (45 - 1) / 30 + 1 = 2, the column for 31 to 60 days.
        const int days = int(d.fecfact.datePart().daysTo(today));
        const int column = AgeingColumn(days);
        // Credit notes (type 3) lower the ageing: one of 500.00 enters its column as -500.00.
        const Currency ageAmount = d.tipdoc == 3 ? Currency() - d.total : d.total;
        // Column 0 means a document dated after today; the test also keeps the index from becoming
        // -1.
        if (column > 0)
            ageing[size_t(column - 1)] += ageAmount;
        // The documents were all read into a vector before the loop, so these lookups do not run
        // in the middle of fetching them.
        const QString rowBranch = SucName(name(10125), object, d.emfc);
        const QString rowUnit = UnitName(name(10126), object, d.emfc, d.scfc);
        // These 17 values follow the order of Headings, and the 13 ageing amounts added below
        // complete the 30. A column added or moved here must change in Headings too, and in the
        // column numbers tested when the row is drawn.
        QStringList values = {
            qv_stdfu_mod::FormatNumber(int(d.emfc), QStringLiteral("#0;-0")),
            rowBranch,
            qv_stdfu_mod::FormatNumber(int(d.scfc), QStringLiteral("#0;-0")),
            rowUnit,
            d.numfact.trimmed(),
            d.numser,
            d.folioFiscal,
            qvdtfun_mod::FormatDate(d.fecfact, QStringLiteral("dd/mm/yyyy")),
            qv_stdfu_mod::FormatNumber(d.ncliente, QStringLiteral("#####0;-####0")),
            qv::FormatText(d.nomcliente, QStringLiteral(">")),
            Money(d.retentionShown(), "$ ##,###,##0.00;- ##,###,##0.00"),
            Money(d.subtotal, "$ ###,###,###,##0.00;- ###,###,###,##0.00"),
            Money(d.discount, "###,###,##0.00;-##,###,##0.00"),
            Money(d.ieps, "###,###,##0.00;-##,###,##0.00"),
            Money(d.vat, "$ ##,###,##0.00;- ##,###,##0.00"),
            Money(d.total, "$ ###,###,###,##0.00;- ###,###,###,##0.00"),
            QStringLiteral("Activo"),
        };
        // The amount goes into the document's own column and the other twelve print zero; with
        // column 0 all thirteen do.
        for (int c = 1; c <= 13; ++c)
            values << qv_stdfu_mod::FormatNumber(column == c ? ageAmount : Currency(), PicAgeing);
        // Thirty lines for the columns and one to close the table.
        out.fit(527);
        out.draw(0, {{0, RowTable}, {520, values[0], NumberAlign, 1320}, {1328, CellEnd}});
        for (int c = 2; c <= 30; ++c) {
            const bool left = c <= 7;
            // Dates, client numbers and amounts are right-aligned against the edge at 1320. The
            // client name (10) and the status (17) stay as text, although their cells are of the
            // right-aligned kind like every column after the seventh.
            const int align = c == 7 ? WrapAlign : (c >= 8 && c != 10 && c != 17 ? NumberAlign : TextAlign);
            out.draw(17 * (c - 1), {{16, left ? LeftCell : RightCell},
                                    {520, values[c - 1], align, align == NumberAlign ? 1320 : 0},
                                    {1328, CellEnd}});
        }
        out.draw(510, {{1328, TableEnd}});
        out.advance(527);
        // The order must match totalPics below, where each total takes its picture by index.
        totals[0] += d.retentionShown();
        totals[1] += d.subtotal;
        totals[2] += d.discount;
        totals[3] += d.ieps;
        totals[4] += d.vat;
        totals[5] += d.total;
    }

    // Totals.
    const std::array<const char*, 6> totalPics = {
        "##,###,##0.00;-#,###,##0.00", "$ ###,###,###,##0.00;- ###,###,###,##0.00", "###,###,##0.00;-##,###,##0.00",
        "###,###,###,##0.00;-##,###,###,##0.00", "$ ##,###,##0.00;- ##,###,##0.00",
        "$ ###,###,###,##0.00;- ###,###,###,##0.00"};
    // 23 lines: an opening line, the title, six totals from 34 to 119, an empty cell at 136,
    // thirteen ageing totals from 153 to 357, and the closing line at 374.
    out.fit(391);
    out.draw(0, {{8, WideCell1}, {1240, CellEnd}});
    out.draw(17, {{24, LeftCell}, {580, Bold}, {930, QStringLiteral("TOTAL DE VENCIMIENTOS :")}, {1240, CellEnd}});
    for (int i = 0; i < 6; ++i)
        out.draw(34 + 17 * i, {{16, RightCell}, {576, Bold}, {928, Money(totals[size_t(i)], totalPics[size_t(i)]), NumberAlign, 1232},
                               {1240, CellEnd}});
    out.draw(136, {{16, RightCell}, {580, Bold}, {1240, CellEnd}});
    // Starts from the opening balance in both reports, though only the cut-off heading prints it.
    // An opening 1,000.00 with columns of 300.00 and -100.00 ends at 1,200.00. Documents in no
    // ageing column do not enter it.
    Currency balance = openingBalance;
    for (int i = 0; i < 13; ++i) {
        balance += ageing[size_t(i)];
        out.draw(153 + 17 * i, {{16, RightCell}, {576, Bold}, {928, qv_stdfu_mod::FormatNumber(ageing[size_t(i)], PicAgeing),
                                NumberAlign, 1232}, {1240, CellEnd}});
    }
    out.draw(374, {{1240, CellEnd}, {1280, TableEnd}});
    out.advance(391);

    // Closing.
    out.fit(68);
    out.draw(0, {{16, WideCell2}, {504, LeftDiv}, {1248, CellEnd}});
    out.draw(17, {{24, LeftCell}, {588, Bold}, {938, QStringLiteral("SALDO POR COBRAR :")}, {1248, CellEnd}});
    out.draw(34, {{24, RightCell}, {588, Bold}, {936, qv_stdfu_mod::FormatNumber(balance, PicAgeing), NumberAlign, 1240},
                  {1248, CellEnd}});
    out.draw(51, {{24, RightCell}, {588, Bold}, {1248, CellEnd}, {1288, TableEnd}});
    out.advance(68);

    v.QVEndPage();
    // The outcome is kept before the printer is ended, so the printer is released whether or not
    // the document was written.
    const bool written = v.QVEndDocument() != 0;
    v.QVEndPrinter();
    return written;
}

} // namespace revenue::receivables

namespace RSALDOVENCIDOCTE1_MOD {
// The unnamed text parameter is accepted and not used.
bool Execute(short branch, short unit, const qv::Date& first, const qv::Date& last, const qv::Currency& openingBalance,
             const QString& fileName, const QString&, const QString& rfc, const QString& clientName)
{
    return revenue::receivables::WriteAgeingReport(true, branch, unit, first, last, openingBalance, fileName, rfc,
                                                   clientName);
}
} // namespace RSALDOVENCIDOCTE1_MOD

namespace RSALDOVENCIDOCTE3_MOD {
// Takes the same parameters as the cut-off entry, with one text likewise unused; only the flag
// passed on differs.
bool Execute(short branch, short unit, const qv::Date& first, const qv::Date& last, const qv::Currency& openingBalance,
             const QString& fileName, const QString&, const QString& rfc, const QString& clientName)
{
    return revenue::receivables::WriteAgeingReport(false, branch, unit, first, last, openingBalance, fileName, rfc,
                                                   clientName);
}
} // namespace RSALDOVENCIDOCTE3_MOD
