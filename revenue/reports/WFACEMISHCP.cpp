/*
 * Asks for a range of branches, a range of units, two dates and an output, and passes them to
 * RFACEMIEXCELSHCP_MOD, which either shows the result or writes a spreadsheet. The caller's branch
 * and unit play no part here: no step proposes them and the action reads only the fields. No
 * document type is asked for either.
 */
#include "revenue/reports/WFACEMISHCP.h"

#include "revenue/reports/IssuedReports.h"
#include "revenue/reports/RFACEMIEXCELSHCP_MOD.h"
#include "runtime/report/ReportFrame.h"

using namespace qv::report;

namespace revenue::reports {

namespace {
const QString kBranchFrom = QStringLiteral("edtQVVSuccve");
const QString kBranchTo = QStringLiteral("edtQVVSuccve1");
const QString kUnitFrom = QStringLiteral("edtQVVUopcve");
const QString kUnitTo = QStringLiteral("edtQVVUopcve1");
const QString kStart = QStringLiteral("edtQVVFecini");
const QString kEnd = QStringLiteral("edtQVVFecfin");
const QString kOutput = QStringLiteral("cmbQVVSalida");

// Gives the four range fields the same two-digit form, so a typed value goes up to 99; only widget
// name and label vary.
PanelFieldDecl number(const QString& widget, const QString& label)
{
    return {.widget = widget, .label = label, .kind = PanelFieldKind::Number, .digits = 2,
            .picture = QStringLiteral("#0;-0")};
}
} // namespace

WFACEMISHCP::WFACEMISHCP()
    : ReportPanel(
          {.object = QStringLiteral("WFACEMISHCP"),
           .caption = QStringLiteral("Documentos Emitidos"),
           .dateTitle = QStringLiteral("facemishcp"),
           .helpTopic = QStringLiteral("HLP_Wfacemishcp.htm"),
           .top = 360,
           .width = 6900,
           .height = 3600,
           .fields = {number(kBranchFrom, QStringLiteral("Sucursal De")), number(kBranchTo, QStringLiteral("Sucursal A")),
                      number(kUnitFrom, QStringLiteral("U. Operativa De")),
                      number(kUnitTo, QStringLiteral("U. Operativa A")),
                      {.widget = kStart, .label = QStringLiteral("Fecha Inicial:")},
                      {.widget = kEnd, .label = QStringLiteral("Fecha Final:")},
                      {.widget = kOutput, .label = QStringLiteral("Salida:"), .kind = PanelFieldKind::List,
                       .entries = OutputEntries()}},
           .waiting = false},
          [](ReportPanel& p) {
              // All four are shorts, so the compiler cannot catch a mix-up: both calls below take
              // branch from, branch to, unit from, unit to.
              const short bf = p.Number(kBranchFrom), bt = p.Number(kBranchTo);
              const short uf = p.Number(kUnitFrom), ut = p.Number(kUnitTo);
              switch (p.Key(kOutput)) {
              case 1:
                  RFACEMIEXCELSHCP_MOD::Show(bf, bt, uf, ut, p.DateValue(kStart), p.DateValue(kEnd));
                  return true;
              case 2: {
                  // The name is fixed: ranges and dates do not show in it, and each run asks for
                  // the same file.
                  const QString path = PrepareOutputFile(QStringLiteral("DoctosEmitHacienda.XLS"));
                  if (path.isEmpty())
                      return false;
                  // Execute runs while the arguments are evaluated, so AnnounceFile comes after it
                  // and receives its result.
                  AnnounceFile(path, RFACEMIEXCELSHCP_MOD::Execute(bf, bt, uf, ut, p.DateValue(kStart),
                                                                   p.DateValue(kEnd), path));
                  return true;
              }
              // With no output chosen, nothing runs and the panel stays open.
              default:
                  return false;
              }
          })
{
}

} // namespace revenue::reports
