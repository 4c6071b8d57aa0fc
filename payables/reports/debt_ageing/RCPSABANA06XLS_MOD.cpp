/*
 * Writes the heading rows first, then one table row per supplier as ComputeSheet hands it over,
 * and last the totals, which are known only once ComputeSheet returns. The same column list drives
 * the amounts of the supplier rows and of the total row, so both line up under the headings.
 */
#include "payables/reports/debt_ageing/RCPSABANA06XLS_MOD.h"

#include "payables/reports/debt_ageing/SheetFile.h"

#include "runtime/core/Format.h"
#include "runtime/report/ReportFrame.h"

using namespace payables::debt_ageing;
using qv::report::ReportRun;
using namespace Qt::StringLiterals;

namespace RCPSABANA06XLS_MOD {

namespace {
// M is left out, hence the "(E+L)" under the last heading. The titles and letters in Execute are
// typed in this order, after two cells for number and name, and must follow a change made here.
const QList<Column> kAll{A, B, C, D, E, F, G, H, I, J, K, L, N};
const QList<Column> kDated{A, B, C, D, E, F, G, H, I, J, K, L, N};

QList<Cell> dateRow(const std::array<QString, kColumns>& dates)
{
    // Two blank cells keep the dates clear of the number and name columns.
    QList<Cell> cells{{}, {}};
    for (const Column c : kDated)
        cells << Cell{dates[c]};
    return cells;
}
} // namespace

bool Execute(const SheetArgs& given, const QString& path)
{
    // Works on a copy, so the sheet is number 6 whatever kind the caller has set.
    SheetArgs args = given;
    args.kind = 6;
    ReportRun run(17);
    if (!OpenSheetFile(run, path))
        return false;
    const WindowDates w = WindowDatesOf(args.cutoff);
    TableRow(run, dateRow(w.first));
    TableRow(run, dateRow(w.last));
    TableRow(run, {{u"No."_s}, {u"Proveedor"_s}, {u"28 DÍAS O MAS"_s}, {u"21 DÍAS"_s}, {u"14 DÍAS"_s},
                   {u"07 DÍAS"_s}, {u"TOTAL VENCIDO"_s}, {u"ACTUAL"_s}, {u"1a SEMANA"_s}, {u"2a SEMANA"_s},
                   {u"3a SEMANA"_s}, {u"4a SEMANA"_s}, {u"EN ADELANTE"_s}, {u"TOTAL POR VENCER"_s}, {u"TOTAL"_s}});
    TableRow(run, {{}, {}, {u"A"_s}, {u"B"_s}, {u"C"_s}, {u"D"_s}, {u"E=(A+B+C+D)"_s}, {u"F"_s}, {u"G"_s},
                   {u"H"_s}, {u"I"_s}, {u"J"_s}, {u"K"_s}, {u"L=(F+G+H+I+J+K)"_s}, {u"(E+L)"_s}});
    const SheetTotals totals = ComputeSheet(args, [&](const SupplierLine& s) {
        TableRow(run, QList<Cell>{{qv_stdfu_mod::FormatNumber(int(s.number), kSupplierPicture), 135}, {s.name}} +
                          AmountCells(s.amounts, kAll));
    });
    TableRow(run, QList<Cell>{{}, {u"TOTAL GENERAL:"_s}} + AmountCells(totals.total, kAll));
    return run.End();
}

} // namespace RCPSABANA06XLS_MOD
