/*
 * Prints the consolidated report by branch, unit and concept from one sorted list of rows. Nested
 * loops share the index i: the outer ones open a branch and a unit, and the innermost takes in all
 * rows of one concept, adding each to the concept, branch and general sums. A concept's line is
 * printed when its rows end, a branch's total when its units end and the general total last.
 * ConsolidatedReport supplies the page frame, the rows and the drawing of the day columns.
 */
#include "treasury/concentration/RCONSOLIDADO_X_CONCEP_MOD.h"

#include "treasury/concentration/ConsolidatedReport.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <array>

using namespace treasury::concentration;
using namespace Qt::StringLiterals;

namespace RCONSOLIDADO_X_CONCEP_MOD {

namespace {

// The concept's description: the catalogue row of the highest key ("" when none).
QString description(short conceptNo)
{
    // Rows come in ascending cve and each overwrites the text, so with keys 1 and 3 the
    // description of 3 remains.
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"R09153"_s, u"RCONSOLIDADO_X_CONCEP"_s,
                                        u"SELECT conceptodeposito, conceptodescrip, cve FROM ZEP.CATCONCEPTOS WHERE "
                                        "conceptodeposito = ? ORDER BY cve"_s);
    c.SetShort(1, conceptNo);
    QString text;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        text = qv::RTrim(c.GetText(2));
    c.SetClosable();
    return text;
}

// A weekend's -1 is left out here; the caller adds the amount to the total itself.
void add(std::array<qv::Currency, 5>& days, int d, const qv::Currency& amount)
{
    if (d >= 0)
        days[size_t(d)] = days[size_t(d)] + amount;
}

} // namespace

void Execute(short branchFrom, short branchTo, short unitFrom, short unitTo, const qv::Date& first,
             const qv::Date& last)
{
    const Range range{.branchFrom = branchFrom, .branchTo = branchTo, .unitFrom = unitFrom, .unitTo = unitTo,
                      .first = first, .last = last};
    ConsolidatedReport report;
    if (!report.Open(u"Consolidado_x_ Concep"_s, true, range,
                     u"Reporte Consolidado de Concentracion de Fondos por dia de Concentracion"_s,
                     [](qv::report::ReportRun& r) {
                         WeekdayHeadings(r);
                         r.Text(u"Clave Concepto"_s, 81, 89, 171, 103, kLeft);
                     }))
        return;
    auto& run = report.run();
    // Sorting by concept is needed: if a unit's rows came as concepts 3, 5, 3, concept 3 would get
    // two lines.
    const QList<ConsolidatedRow> rows =
        ConsolidatedReport::Rows(u"R09152"_s, u"RCONSOLIDADO_X_CONCEP"_s, range, true);
    const QString daySum = QString::fromUtf16(kDaySum);
    std::array<qv::Currency, 5> generalDays{};
    qv::Currency general;
    // No increment here: i moves in the innermost loop, which takes at least the row it starts on,
    // so each pass gets further. The references b and u stay valid because rows is not changed.
    for (qsizetype i = 0; i < rows.size();) {
        const ConsolidatedRow& b = rows[i];
        run.Band(17, [&](int y) {
            run.Font(u"Courier New"_s, 9, true);
            run.Text(qv_stdfu_mod::FormatNumber(int(b.branch), u"#0;-0"_s), 7, y + 1, 20, y + 15, kRight);
            run.Text(b.branchName, 27, y + 1, 247, y + 15, kPlain);
        });
        std::array<qv::Currency, 5> branchDays{};
        qv::Currency branchTotal;
        while (i < rows.size() && rows[i].branch == b.branch) {
            const ConsolidatedRow& u = rows[i];
            run.Band(17, [&](int y) {
                run.Font(u"Courier New"_s, 9, true, false, true);
                run.Text(qv_stdfu_mod::FormatNumber(int(u.unit), u"#0;-0"_s), 34, y + 1, 47, y + 15, kRight);
                run.Text(u.unitName, 57, y + 1, 273, y + 15, kPlain);
            });
            // The branch is compared as well as the unit, since unit numbers repeat: unit 2 ending
            // branch 1 and unit 2 opening branch 2 would otherwise run together.
            while (i < rows.size() && rows[i].branch == b.branch && rows[i].unit == u.unit) {
                const short conceptNo = rows[i].conceptNo;
                // Looked up once per group, not once per row.
                const QString text = description(conceptNo);
                std::array<qv::Currency, 5> days{};
                qv::Currency total;
                for (; i < rows.size() && rows[i].branch == b.branch && rows[i].unit == u.unit
                       && rows[i].conceptNo == conceptNo;
                     ++i) {
                    // Every amount counts in the totals; weekdays also in their column.
                    const int d = rows[i].weekdayColumn();
                    // With 100 on a Monday and 50 on a Saturday the line shows 100 under Monday
                    // and a total of 150, so the day columns may add up to less than the total.
                    total = total + rows[i].amount;
                    add(days, d, rows[i].amount);
                    add(branchDays, d, rows[i].amount);
                    add(generalDays, d, rows[i].amount);
                }
                // The day sums grow row by row above, while the branch and general totals take the
                // finished concept total.
                branchTotal = branchTotal + total;
                general = general + total;
                run.Band(15, [&](int y) {
                    run.Font(u"Courier New"_s, 9);
                    run.Text(qv_stdfu_mod::FormatNumber(int(conceptNo), u"#0;-0"_s), 59, y, 72, y + 14, kRight);
                    run.Text(text, 80, y, 324, y + 14, kLeft);
                    ConsolidatedReport::DayColumns(run, y, days);
                    run.Text(qv_stdfu_mod::FormatNumber(total, daySum), 963, y, 1074, y + 14, kRight);
                });
            }
        }
        // Drawn once i has reached the next branch or the end of the rows, so branchDays and
        // branchTotal are complete.
        run.Band(25, [&](int y) {
            run.Rule(0, y + 1, 1092, y + 1);
            run.Font(u"MS Sans Serif"_s, 8, true);
            run.Text(u"Total Sucursal"_s, 280, y + 9, 362, y + 23, kLeft);
            run.Font(u"Courier New"_s, 9);
            // Boxes 111 units wide for the longer kDaySum mask; their right edges stay within 2
            // units of those in DayColumns.
            static constexpr std::array<std::pair<int, int>, 5> xs{{{377, 488}, {494, 605}, {608, 719}, {725, 836},
                                                                     {839, 950}}};
            for (int d = 0; d < 5; ++d)
                run.Text(qv_stdfu_mod::FormatNumber(branchDays[size_t(d)], daySum), xs[size_t(d)].first, y + 6,
                         xs[size_t(d)].second, y + 20, kRight);
            run.Text(qv_stdfu_mod::FormatNumber(branchTotal, daySum), 962, y + 6, 1073, y + 20, kRight);
        });
    }
    // Stands outside the loop, so the block is drawn even when the range has no rows. Its right
    // edge, 1074, is that of the concept lines' total.
    run.Band(28, [&](int y) { GeneralTotals(run, y, generalDays, general, 956, 1074); });
    report.End();
}

} // namespace RCONSOLIDADO_X_CONCEP_MOD
