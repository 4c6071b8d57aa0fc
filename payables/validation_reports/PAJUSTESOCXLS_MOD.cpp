/*
 * Writes the adjustments as a text file of HTML, placing each tag and value by coordinates on a
 * grid of fixed lines. Execute opens the file, then writes the date range, the headings and one
 * table for each adjustment line that ForEachAdjustment hands to its callback. Headings and data
 * both go through Table, so the two lists must keep the same 14 columns in the same order. Once
 * the file is open, the answer is whatever the run's End reports.
 */
#include "payables/validation_reports/PAJUSTESOCXLS_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/report/ReportFrame.h"

#include <QList>

using namespace payables::payments;
using qv::report::HtmlText;
using qv::report::ReportRun;
using qv_stdfu_mod::FormatNumber;
using namespace Qt::StringLiterals;

namespace PAJUSTESOCXLS_MOD {

namespace {

// Each text box below is 16 high, so with this pitch the boxes of neighbouring lines do not
// overlap.
constexpr int kLine = 17;
constexpr int kLeft = 256, kRight = 258;
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kNumber = u"#####0;-####0"_s;

struct Cell {
    QString text;   // escaped by the caller
    int right = 495;
    int align = kLeft;
};

// A table of one row: a cell a line; the last cell is not closed.
void Table(ReportRun& run, const QList<Cell>& cells)
{
    // One line for the opening tag, one per cell and one for the closing tag: the 14 cells of an
    // adjustment take 16 lines, or 272 units.
    run.Band((int(cells.size()) + 2) * kLine, [&](int y) {
        run.Text(u"<TABLE border = 1>"_s, 16, y, 159, y + 16, kLeft);
        for (int i = 0; i < int(cells.size()); ++i) {
            const int top = y + (i + 1) * kLine;
            run.Text(u"<TD>"_s, 32, top, 63, top + 16, kLeft);
            // An empty value still gets its cell tag, so the values after it stay under their own
            // headings.
            if (!cells[i].text.isEmpty())
                run.Text(cells[i].text, 96, top, cells[i].right, top + 16, cells[i].align);
            if (i + 1 < int(cells.size()))
                run.Text(u"</TD>"_s, 512, top, 551, top + 16, kLeft);
        }
        const int last = y + (int(cells.size()) + 1) * kLine;
        run.Text(u"</TABLE>"_s, 16, last, 79, last + 16, kLeft);
    });
}

// An empty day becomes empty text, which Table leaves out of the cell.
QString date(const qv::Date& d) { return d.isEmptyDay() ? QString() : qvdtfun_mod::FormatDate(d, u"dd/mm/yyyy"_s); }

} // namespace

bool Execute(const AdjustmentsRequest& a, const QString& path)
{
    ReportRun run(kLine);
    if (!run.OpenTextFile(path, 2))
        return false;
    // The range's table closes its last cell too.
    run.Band(5 * kLine, [&](int y) {
        run.Text(u"<TABLE border = 1>"_s, 16, y, 159, y + 16, kLeft);
        const QString texts[] = {date(a.Fein), u"AL"_s, date(a.Fefi)};
        for (int i = 0; i < 3; ++i) {
            const int top = y + (i + 1) * kLine;
            run.Text(u"<TD>"_s, 32, top, 63, top + 16, kLeft);
            run.Text(texts[i], 96, top, i == 1 ? 111 : 175, top + 16, kLeft);
            run.Text(u"</TD>"_s, 512, top, 551, top + 16, kLeft);
        }
        run.Text(u"</TABLE>"_s, 16, y + 4 * kLine, 79, y + 4 * kLine + 16, kLeft);
    });
    QList<Cell> headings;
    for (const char16_t* h :
         {u"CVE.", u"PROVEEDOR", u"UNIDAD OPERATIVA", u"FOLIO DE AJUSTE", u"CONCEPTO", u"IMPORTE", u"IVA", u"TOTAL",
          u"CONTRA RECIBO", u"FECHA DE VENCIMIENTO DEL CR", u"FECHA DE PAGO DEL CR", u"PARTIDA",
          u"U.OP QUE EXPIDIÓ CR", u"ZAVOD"})
        headings << Cell{QString::fromUtf16(h)};
    Table(run, headings);

    ForEachAdjustment(a, u"P01872"_s, u"PAJUSTESOCXLS"_s, [&](const AdjustmentLine& l) {
        // The last carrier's supplier and dates; 0 and blanks without one.
        const CarryingContraRecibo cr = l.carriers.isEmpty() ? CarryingContraRecibo{} : l.carriers.last();
        // Table writes its text as it stands, so names that come from the data go through HtmlText
        // here. Numbers and dates are formatted on the spot and need no escaping.
        Table(run, {{FormatNumber(int(cr.provnum), u"###0;-##0"_s), 143, kRight},
                    {HtmlText(cr.provider)},
                    {HtmlText(l.unitName.toUpper())},
                    {FormatNumber(int(l.folio), kNumber), 143, kRight},
                    {HtmlText(l.conceptName), 495, 272},
                    {FormatNumber(l.amount, kAmount), 207, kRight},
                    {FormatNumber(l.vat, kAmount), 207, kRight},
                    {FormatNumber(l.amount + l.vat, kAmount), 207, kRight},
                    {FormatNumber(int(l.contraRecibo), kNumber), 143, kRight},
                    {date(cr.due), 175},
                    {date(cr.paid), 175},
                    {FormatNumber(int(l.item), u"#######0;-######0"_s), 159, kRight},
                    {HtmlText(cr.issuingUnit.toUpper()), 255},
                    {FormatNumber(int(cr.zavod), kNumber), 143, kRight}});
    });
    return run.End();
}

} // namespace PAJUSTESOCXLS_MOD
