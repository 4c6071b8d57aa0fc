/*
 * Prints the concentrations of a period as one line per branch and operative unit, closed by a
 * general total. ConsolidatedReport opens the run with the column captions and supplies the rows;
 * Execute folds neighbouring rows of the same branch and unit into one sum, prints a band for it
 * and adds it to the general total. The folding compares neighbours, so the rows must arrive
 * grouped by branch and unit.
 */
#include "treasury/concentration/RREPORTECONSOLIDADO_MOD.h"

#include "treasury/concentration/ConsolidatedReport.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"

using namespace treasury::concentration;
using namespace Qt::StringLiterals;

namespace RREPORTECONSOLIDADO_MOD {

void Execute(short branchFrom, short branchTo, short unitFrom, short unitTo, const qv::Date& first,
             const qv::Date& last)
{
    const Range range{.branchFrom = branchFrom, .branchTo = branchTo, .unitFrom = unitFrom, .unitTo = unitTo,
                      .first = first, .last = last};
    ConsolidatedReport report;
    if (!report.Open(u"Reporte Consolidado"_s, false, range, u"Reporte Consolidado de Concentracion de Fondos"_s,
                     [](qv::report::ReportRun& r) {
                         r.Text(u"Sucursal"_s, 8, 90, 57, 104, kRight);
                         r.Text(u"Unidad operativa"_s, 328, 86, 425, 100, kRight);
                         r.Text(u"Importe Total"_s, 615, 90, 690, 104, kLeft);
                     }))
        return;
    auto& run = report.run();
    const QList<ConsolidatedRow> rows = ConsolidatedReport::Rows(u"R09122"_s, u"RREPORTECONSOLIDADO"_s, range, false);
    qv::Currency general;
    for (qsizetype i = 0; i < rows.size();) {
        const ConsolidatedRow& g = rows[i];
        qv::Currency sum;
        // The inner loop is what advances i, so the outer loop has no increment and g stays on the
        // first row of the group. Amounts 100 and 50 for one branch and unit followed by 20 for
        // another give lines of 150 and 20 and a general total of 170.
        for (; i < rows.size() && rows[i].branch == g.branch && rows[i].unit == g.unit; ++i)
            sum = sum + rows[i].amount;
        general = general + sum;
        run.Band(15, [&](int y) {
            run.Font(u"Courier New"_s, 9);
            run.Text(qv_stdfu_mod::FormatNumber(int(g.branch), u"#0;-0"_s), 3, y, 16, y + 14, kRight);
            run.Text(g.branchName, 25, y, 293, y + 14, kPlain);
            run.Text(qv_stdfu_mod::FormatNumber(int(g.unit), u"#0;-0"_s), 309, y, 322, y + 14, kRight);
            run.Text(g.unitName, 328, y, 590, y + 14, kPlain);
            run.Text(qv_stdfu_mod::FormatNumber(sum, QString::fromUtf16(kDayAmount)), 612, y, 709, y + 14, kRight);
        });
    }
    run.Band(35, [&](int y) {
        run.Rule(0, y + 2, 786, y + 2);
        run.Font(u"MS Sans Serif"_s, 8, true);
        run.Text(u"Total General ->"_s, 470, y + 10, 562, y + 24, kLeft);
        run.Font(u"Courier New"_s, 9);
        run.Text(qv_stdfu_mod::FormatNumber(general, QString::fromUtf16(kTotalAmount)), 583, y + 9, 701, y + 23,
                 kRight);
    });
    report.End();
}

} // namespace RREPORTECONSOLIDADO_MOD
