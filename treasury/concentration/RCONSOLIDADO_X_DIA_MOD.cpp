/*
 * Prints one line per branch and unit with its sums from Monday to Friday, then a general total. A
 * single pass over the sorted rows gathers each group into days and total, adds to the general
 * sums on the way and draws the line when the branch or unit changes. The page frame, the rows and
 * the column drawing come from ConsolidatedReport.
 */
#include "treasury/concentration/RCONSOLIDADO_X_DIA_MOD.h"

#include "treasury/concentration/ConsolidatedReport.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"

#include <array>

using namespace treasury::concentration;
using namespace Qt::StringLiterals;

namespace RCONSOLIDADO_X_DIA_MOD {

void Execute(short branchFrom, short branchTo, short unitFrom, short unitTo, const qv::Date& first,
             const qv::Date& last)
{
    const Range range{.branchFrom = branchFrom, .branchTo = branchTo, .unitFrom = unitFrom, .unitTo = unitTo,
                      .first = first, .last = last};
    ConsolidatedReport report;
    if (!report.Open(u"Concentracion de fondos"_s, true, range,
                     u"Reporte Consolidado de Concentracion de Fondos por dia de Concentracion"_s,
                     [](qv::report::ReportRun& r) {
                         WeekdayHeadings(r);
                         r.Text(u"Sucursal"_s, 8, 90, 57, 104, kRight);
                         r.Text(u"Unidad operativa"_s, 240, 87, 337, 101, kRight);
                     }))
        return;
    auto& run = report.run();
    // Concept order is not asked for, as the groups below depend on branch and unit alone.
    const QList<ConsolidatedRow> rows = ConsolidatedReport::Rows(u"R09142"_s, u"RCONSOLIDADO_X_DIA"_s, range, false);
    std::array<qv::Currency, 5> generalDays{};
    qv::Currency general;
    for (qsizetype i = 0; i < rows.size();) {
        const ConsolidatedRow& g = rows[i];
        std::array<qv::Currency, 5> days{};
        qv::Currency total;
        // Starts on the group's own first row, so i moves on at least once per pass and the outer
        // loop ends.
        for (; i < rows.size() && rows[i].branch == g.branch && rows[i].unit == g.unit; ++i) {
            total = total + rows[i].amount;
            // A weekend amount is already in total at this point and is kept out of both day
            // arrays: -1 would be no valid index.
            if (const int d = rows[i].weekdayColumn(); d >= 0) {
                days[size_t(d)] = days[size_t(d)] + rows[i].amount;
                generalDays[size_t(d)] = generalDays[size_t(d)] + rows[i].amount;
            }
        }
        general = general + total;
        run.Band(15, [&](int y) {
            run.Font(u"Courier New"_s, 9);
            run.Text(g.branchName, 22, y, 198, y + 14, kPlain);
            run.Text(qv_stdfu_mod::FormatNumber(int(g.unit), u"#0;-0"_s), 215, y, 228, y + 14, kRight);
            run.Text(g.unitName, 236, y, 380, y + 14, kPlain);
            ConsolidatedReport::DayColumns(run, y, days);
            run.Text(qv_stdfu_mod::FormatNumber(total, QString::fromUtf16(kDayAmount)), 971, y, 1068, y + 14, kRight);
        });
    }
    // GeneralTotals draws no lower than y + 24 of the 71 units asked for. The total's right edge,
    // 1069, is one unit off that of the lines above.
    run.Band(71, [&](int y) { GeneralTotals(run, y, generalDays, general, 951, 1069); });
    report.End();
}

} // namespace RCONSOLIDADO_X_DIA_MOD
