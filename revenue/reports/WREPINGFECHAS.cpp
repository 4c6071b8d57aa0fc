/*
 * Declares a panel with two date fields and passes both dates, with the caller's branch and unit,
 * to the income receipts report.
 */
#include "revenue/reports/WREPINGFECHAS.h"

#include "revenue/reports/RREPINGFECHAS_MOD.h"

using namespace qv::report;

namespace revenue::reports {

WREPINGFECHAS::WREPINGFECHAS()
    : ReportPanel({.object = QStringLiteral("WREPINGFECHAS"),
                   .caption = QStringLiteral("Reporte de Recibos de Ingresos"),
                   .dateTitle = QStringLiteral("RepIngFechas"),
                   .helpTopic = QStringLiteral("HLP_WRepIngFechas.htm"),
                   .top = 360,
                   .width = 5550,
                   .height = 2925,
                   .fields = {{.widget = QStringLiteral("edtQVVFecini"), .label = QStringLiteral("Fecha Inicial :")},
                              {.widget = QStringLiteral("edtQVVFecfin"), .label = QStringLiteral("Fecha Final :")}}},
                  [](ReportPanel& p) {
                      // The dates go on as typed; their order is not compared here.
                      RREPINGFECHAS_MOD::Execute(p.branch, p.unit, p.DateValue(QStringLiteral("edtQVVFecini")),
                                                 p.DateValue(QStringLiteral("edtQVVFecfin")));
                      // True, unlike the panels that return false to stay open for another run.
                      return true;
                  })
{
}

} // namespace revenue::reports
