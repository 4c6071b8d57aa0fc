/*
 * Builds an HTML page out of positioned text lines: WriteTo walks the payments once for rows and
 * totals and, for branch 1, a second time for the summary. Helpers such as DetailCells and
 * TotalCells prepare the cells, and Block turns a cell list into a single-row table. The running
 * sums are locals of WriteTo that the row callback changes, so the order of its steps decides what
 * a total holds. Execute settles the path first and returns it after a successful write.
 */
#include "payables/validation_reports/RCPPAGOSCRSXLS_MOD.h"

#include "payables/validation_reports/ContraReciboPayments.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/report/ReportFrame.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

using namespace payables::payments;
using qv::report::HtmlText;
using qv::report::ReportRun;
using qv_stdfu_mod::FormatNumber;
using namespace Qt::StringLiterals;

namespace RCPPAGOSCRSXLS_MOD {

namespace {

constexpr int kLine = 17;
constexpr int kLeft = 256, kRight = 258;
const QString kTable = u"<TABLE border = 1>"_s;

using Cell = SheetCell;

// Where a block's cells stand: the left and right cell's "<TD>" and value.
struct Places {
    int leftTd, leftValue, rightTd, rightValue;
};

// Without a width the box takes 8 units per character: "<TD>" at 88 ends at 88 + 32 - 1 = 119.
void text(ReportRun& r, const QString& t, int left, int top, int width = 0, int align = kLeft)
{
    const int w = width > 0 ? width : int(t.size());
    r.Text(t, left, top, left + 8 * w - 1, top + 16, align);
}

// One block: a table of one row, its cells two to a line from line `first`,
// then "</TD>", "</TR>" and "</TABLE>"; `before` lines written ahead of it.
void Block(ReportRun& run, int lines, const QList<Cell>& cells, const Places& p, int first = 2,
           const std::function<void(int y)>& before = {}, int tableX = 8)
{
    run.Band(lines * kLine, [&](int y) {
        const int top = y + (first - 2) * kLine;
        if (before)
            before(y);
        text(run, kTable, tableX, top);
        text(run, u"<TR>"_s, tableX, top + kLine);
        int lineNo = first;
        for (int i = 0; i < int(cells.size()); ++i) {
            const bool right = i % 2 == 1;
            const int at = y + lineNo * kLine;
            text(run, u"<TD>"_s, right ? p.rightTd : p.leftTd, at);
            const Cell& c = cells.at(i);
            // An empty cell still gets its "<TD>", which keeps the later values under their
            // headings.
            if (!c.text.isEmpty())
                text(run, c.text, right ? p.rightValue : p.leftValue, at, std::max<int>(c.width, int(c.text.size())),
                     c.number ? kRight : kLeft);
            // With an odd number of cells the last line is half filled; it has to count as well,
            // or the closing tags would land on the line above.
            if (right || i + 1 == int(cells.size()))
                ++lineNo;
        }
        const int last = y + (lineNo - 1) * kLine;
        text(run, u"</TD>"_s, 752, last);
        text(run, u"</TR>"_s, tableX, last + kLine);
        text(run, u"</TABLE>"_s, tableX, last + 2 * kLine);
    });
}


// The 29 headings fill 15 lines; the line for the page start, two opening and two closing lines
// bring that to the 20 passed to Block.
const std::array<const char16_t*, 29> kHeadings{
    u"No.", u"PROVEEDOR", u"No.", u"U.OPERATIVA", u"CONTRA RECIBO", u"F/EMISION", u"F/VENTO.", u"IMPORTE",
    u"IEPS", u"IVA", u"AJUSTE", u"AJ.IVA", u"BON.", u"BON-IVA", u"REDONDEO", u"NETO", u"F/PUBLICADO",
    u"F/DESCONTADO", u"F/PAGO", u"F/PAGO BANCO", u"RECURSO", u"ZAVOD PAGO DIRECTO", u"ZAVOD DESCONTADO",
    u"ZAVOD FACTORAJE", u"IMPORTE PAGO", u"No.BANCO", u"CTA.BANCARIA", u"ID NAFIN", u"PEDIDO"};

// Cells 7 to 16 of a total row: the count and the nine sums.


} // namespace

bool WriteTo(const PaymentsRequest& a, const QString& path)
{
    ReportRun run(kLine);
    if (!run.OpenTextFile(path, 2))
        return false;

    QList<Cell> heading;
    for (const char16_t* h : kHeadings)
        heading << Cell{QString::fromUtf16(h)};
    Block(run, 20, heading, {88, 128, 320, 360}, 3, [&](int y) {
        text(run, u"<HTML><HEAD></HEAD><BODY>"_s, 8, y);
        text(run, u"<FONT FACE=\"ARIAL NARROW\", SIZE=\"8\">"_s, 224, y);
    });

    const Places totals{88, 136, 320, 368};
    std::int32_t supplier = 0;
    int supplierCount = 0, count = 0;
    Sums supplierSums{}, sums{};
    ForEachPayment(a, false, u"R00412"_s, u"RCPPAGOSCRSXLS"_s, [&](const PaymentRow& row) {
        // The previous supplier's total goes out before the new row is added. Rows have to arrive
        // grouped by supplier, since one that came back later would get a second total.
        if (supplier != 0 && row.provnum != supplier && supplierCount > 0) {
            Block(run, 18, TotalCells({}, supplierCount, supplierSums, false, 27), totals);
            supplierCount = 0;
            supplierSums = {};
        }
        Block(run, 19, DetailCells(row, OrderNumbers(row, u"R00413"_s, u"RCPPAGOSCRSXLS"_s)), {88, 128, 296, 336});
        ++count;
        ++supplierCount;
        Add(sums, row.amounts);
        Add(supplierSums, row.amounts);
        supplier = row.provnum;
    });
    // No following row triggers the last supplier's total, so it is written here. If the walk
    // yields no rows, both totals still appear with a count of 0.
    Block(run, 18, TotalCells({}, supplierCount, supplierSums, false, 27), totals);
    Block(run, 18, TotalCells(u"TOTAL GENERAL"_s, count, sums, true, 27), totals);

    if (a.frAV68SucCve == 1) {
        QList<Cell> titles;
        for (const char16_t* h : {u"No.", u"UNIDAD OPERATIVA", u"IMPORTE", u"IEPS", u"IVA", u"AJUSTE",
                                  u"AJUSTE - IVA", u"REDONDEO", u"BON.", u"BON-IVA", u"NETO"})
            titles << Cell{QString::fromUtf16(h)};
        const Places summary{88, 136, 424, 472};
        Block(run, 11, titles, summary, 3, [&](int y) {
            for (int x : {34, 84, 134, 184})
                text(run, u"<BR>"_s, x, y);
        }, 34);
        const Sums all = WalkSummary(
            [&](const auto& each) { ForEachPayment(a, true, u"R00414"_s, u"RCPPAGOSCRSXLS"_s, each); },
            [&](short code) {
                run.Band(5 * kLine, [&](int y) {
                    text(run, kTable, 8, y);
                    text(run, u"<TR>"_s, 54, y + kLine);
                    text(run, u"<TD colspan=11>"_s, 86, y + 2 * kLine);
                    text(run, ResourceName(code), 214, y + 2 * kLine, 25);
                    text(run, u"</TD>"_s, 430, y + 2 * kLine);
                    text(run, u"</TR>"_s, 54, y + 3 * kLine);
                    text(run, u"</TABLE>"_s, 8, y + 4 * kLine);
                });
            },
            [&](short unit, const QString& name, const Sums& sums) {
                // `sums` here is the unit's parameter and hides the grand sums of the same name
                // outside.
                Block(run, 10, SummaryCells({FormatNumber(int(unit), u"#0;-0"_s), 2, true}, {HtmlText(name.toUpper()), 20}, sums), summary, 2, {}, 34);
            });
        Block(run, 10, SummaryCells({}, {}, all), {88, 136, 432, 472}, 2, {}, 34);
    }
    return run.End();
}

QString Execute(const PaymentsRequest& a)
{
    const QString path = qv::report::PrepareOutputFile(a.ArchivoXls);
    if (path.isEmpty())
        return {};
    return WriteTo(a, path) ? path : QString();
}

} // namespace RCPPAGOSCRSXLS_MOD
