/*
 * Writes the payments to financial institutions as HTML tables of one row each, and answers the
 * path of the file. Execute prepares the path and WriteTo fills the file: headings, a row per
 * contra-recibo with a total after each supplier, and the grand total. For branch 1 it then reads
 * the selection a second time for a summary by resource and unit. Block lays out nearly every
 * table, taking its cells from the shared DetailCells, TotalCells and SummaryCells.
 */
#include "payables/validation_reports/RCPINSTITUCIONESXLS_MOD.h"

#include "payables/validation_reports/ContraReciboPayments.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/report/ReportFrame.h"

#include <QList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

using namespace payables::payments;
using qv::report::HtmlText;
using qv::report::ReportRun;
using qv_stdfu_mod::FormatNumber;
using namespace Qt::StringLiterals;

namespace RCPINSTITUCIONESXLS_MOD {

namespace {

constexpr int kLine = 17;
constexpr int kLeft = 256, kRight = 258;

using Cell = SheetCell;

// Gives the box 8 units per character, for the larger of the asked width and the text's length, so
// a long text widens its box to the right. A value at 88 with width 10 spans 88 to 167.
void text(ReportRun& r, const QString& t, int left, int top, int width = 0, int align = kLeft)
{
    const int w = std::max<int>(width, int(t.size()));
    r.Text(t, left, top, left + 8 * w - 1, top + 16, align);
}

// A table of one row, a cell a line from line `first` ("<TD>" at 40, the
// value at 88); `closeAt` is where the last cell's "</TD>" stands.
void Block(ReportRun& run, const QList<Cell>& cells, int first = 2, const std::function<void(int y)>& before = {},
           int closeAt = 504, int rowAt = 24, int rowCloseAt = 24)
{
    // `first` must be at least 2, as the table and row tags take the two lines above the cells.
    // With 29 cells and `first` 2 the band has 33 lines; `first` 3 adds a free line at the top for
    // `before`.
    const int lines = first + int(cells.size()) + 2;
    run.Band(lines * kLine, [&](int y) {
        if (before)
            before(y);
        text(run, u"<TABLE border = 1>"_s, 16, y + (first - 2) * kLine);
        text(run, u"<TR>"_s, rowAt, y + (first - 1) * kLine);
        for (int i = 0; i < int(cells.size()); ++i) {
            const int top = y + (first + i) * kLine;
            text(run, u"<TD>"_s, 40, top);
            if (!cells[i].text.isEmpty())
                text(run, cells[i].text, 88, top, cells[i].width, cells[i].number ? kRight : kLeft);
        }
        const int last = y + (first + int(cells.size()) - 1) * kLine;
        // Only the last cell is closed explicitly; in HTML the start of the next cell ends the one
        // before it.
        text(run, u"</TD>"_s, closeAt, last);
        text(run, u"</TR>"_s, rowCloseAt, last + kLine);
        text(run, u"</TABLE>"_s, 16, last + 2 * kLine);
    });
}


// One heading for each of the 29 cells of a detail row, matched by position alone.
const std::array<const char16_t*, 29> kHeadings{
    u"No.", u"PROVEEDOR", u"No.", u"U.OPERATIVA", u"CONTRA RECIBO", u"F/EMISION", u"F/VENTO.", u"IMPORTE",
    u"IEPS", u"IVA", u"AJUSTE", u"AJ.IVA", u"BON.", u"BON-IVA", u"REDONDEO", u"NETO", u"F/PUBLICADO",
    u"F/DESCONTADO", u"F/PAGO", u"F/PAGO BANCO", u"RECURSO", u"ZAVOD", u"ZAVOD DESC.", u"ZAVOD BANCO",
    u"IMPORTE PAGO", u"No.BANCO", u"CTA.BANCARIA", u"ID NAFIN", u"PEDIDO"};



} // namespace

bool WriteTo(const PaymentsRequest& a, const QString& path)
{
    ReportRun run(kLine);
    if (!run.OpenTextFile(path, 2))
        return false;
    QList<Cell> heading;
    for (const char16_t* h : kHeadings)
        heading << Cell{QString::fromUtf16(h)};
    Block(run, heading, 3, [&](int y) {
        text(run, u"<HTML><HEAD></HEAD><BODY>"_s, 8, y);
        text(run, u"<FONT FACE=\"ARIAL NARROW\", SIZE=\"8\">"_s, 216, y);
    }, 248);

    // 0 means that no row has been seen yet, so the first row does not set off a supplier total.
    std::int32_t supplier = 0;
    int supplierCount = 0, count = 0;
    Sums supplierSums{}, sums{};
    ForEachInstitutionPayment(a, false, u"R01802"_s, u"RCPINSTITUCIONESXLS"_s, [&](const PaymentRow& row) {
        // A change of supplier closes the group before the new row is written. For suppliers 5, 5,
        // 8 the third row first writes a total with count 2, clears the sums, and then starts the
        // group of 8. This relies on a supplier's rows coming together; one that came back later
        // would get a second total.
        if (supplier != 0 && row.provnum != supplier && supplierCount > 0) {
            Block(run, TotalCells({}, supplierCount, supplierSums, false, 29));
            supplierCount = 0;
            supplierSums = {};
        }
        // The order numbers are read while the R01802 selection is still being walked, hence a
        // cursor name of their own.
        Block(run, DetailCells(row, OrderNumbers(row, u"R01803"_s, u"RCPINSTITUCIONESXLS"_s)));
        ++count;
        ++supplierCount;
        Add(sums, row.amounts);
        Add(supplierSums, row.amounts);
        supplier = row.provnum;
    });
    // The last supplier has no following row to close its group, so its total is written here.
    // With no rows at all, this and the grand total still appear, with count 0 and zero sums.
    Block(run, TotalCells({}, supplierCount, supplierSums, false, 29));
    Block(run, TotalCells(u"TOTAL GENERAL"_s, count, sums, true, 29));

    if (a.frAV68SucCve == 1) {
        QList<Cell> titles;
        for (const char16_t* h : {u"No.", u"UNIDAD OPERATIVA", u"IMPORTE", u"IEPS", u"IVA", u"AJUSTE",
                                  u"AJUSTE - IVA", u"REDONDEO", u"BON.", u"BON-IVA", u"NETO"})
            titles << Cell{QString::fromUtf16(h)};
        Block(run, titles, 3, [&](int y) {
            for (int x : {16, 59, 102, 144})
                text(run, u"<BR>"_s, x, y);
        });
        // The title and unit tables are written while WalkSummary runs, and it answers the overall
        // sums only afterwards, so the total row has to follow this call.
        const Sums all = WalkSummary(
            [&](const auto& each) { ForEachInstitutionPayment(a, true, u"R01804"_s, u"RCPINSTITUCIONESXLS"_s, each); },
            [&](short code) {
                // The title spans 11 columns: the unit's number and name plus the nine sums.
                run.Band(5 * kLine, [&](int y) {
                    text(run, u"<TABLE border = 1>"_s, 16, y);
                    text(run, u"<TR>"_s, 24, y + kLine);
                    text(run, u"<TD colspan=11>"_s, 40, y + 2 * kLine);
                    text(run, ResourceName(code), 168, y + 2 * kLine);
                    text(run, u"</TD>"_s, 504, y + 2 * kLine);
                    text(run, u"</TR>"_s, 24, y + 3 * kLine);
                    text(run, u"</TABLE>"_s, 16, y + 4 * kLine);
                });
            },
            [&](short unit, const QString& name, const Sums& s) {
                Block(run, SummaryCells({FormatNumber(int(unit), u"#0;-0"_s), 2, true}, {HtmlText(name.toUpper()), 20}, s),
                      2, {}, 504, 24, 20);
            });
        Block(run, SummaryCells({}, {u"TOTAL GENERAL"_s, 13}, all), 3, [&](int y) {
            for (int x : {16, 59})
                text(run, u"<BR>"_s, x, y);
        }, 504, 20, 20);
    }
    return run.End();
}

// Answers the path only when the file was opened and finished; an empty prepared path ends the
// report before anything is written.
QString Execute(const PaymentsRequest& a)
{
    const QString path = qv::report::PrepareOutputFile(a.ArchivoXls);
    if (path.isEmpty())
        return {};
    return WriteTo(a, path) ? path : QString();
}

} // namespace RCPINSTITUCIONESXLS_MOD
