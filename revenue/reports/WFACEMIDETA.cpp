/*
 * Asks for document type, client, branch, unit, dates and output, and runs the issued-documents
 * report on the viewer or into a spreadsheet. The constructor hands its base three things: the
 * layout, the action, and a step that fills branch and unit from the caller's. The action then
 * works from the fields, not from p.branch or p.unit. The widget names below tie the three
 * together.
 */
#include "revenue/reports/WFACEMIDETA.h"

#include "revenue/reports/IssuedReports.h"
#include "revenue/reports/RFACEMIEXCELDET_MOD.h"
#include "runtime/report/ReportFrame.h"

using namespace qv::report;

namespace revenue::reports {

namespace {
// At namespace scope the lambdas can use these names without capturing them; the same constant
// declares a field and reads it back.
const QString kType = QStringLiteral("cmbQVVTipodoc");
const QString kClient = QStringLiteral("edtQVVCliente");
const QString kBranch = QStringLiteral("edtQVVSuccve1");
const QString kUnit = QStringLiteral("edtQVVUopcve1");
const QString kStart = QStringLiteral("edtQVVFecini");
const QString kEnd = QStringLiteral("edtQVVFecfin");
const QString kOutput = QStringLiteral("cmbQVVSalida");
} // namespace

WFACEMIDETA::WFACEMIDETA()
    : ReportPanel(
          {.object = QStringLiteral("WFACEMIDETA"),
           .caption = QStringLiteral("Documentos Emitidos"),
           .dateTitle = QStringLiteral("facemideta"),
           .helpTopic = QStringLiteral("HLP_Wfacemideta.htm"),
           .top = 360,
           .width = 7500,
           .height = 5775,
           .fields = {{.widget = kType, .label = QStringLiteral("Tipo de Documento :"), .kind = PanelFieldKind::List,
                       .entries = DocumentTypeEntries()},
                      {.widget = kClient, .label = QStringLiteral("Cliente :"), .kind = PanelFieldKind::Number,
                       .digits = 4, .picture = QStringLiteral("###0;-##0")},
                      {.widget = kBranch, .label = QStringLiteral("Sucursal :"), .kind = PanelFieldKind::Number,
                       .digits = 2, .picture = QStringLiteral("#0;-0")},
                      {.widget = kUnit, .label = QStringLiteral("U. Operativa :"), .kind = PanelFieldKind::Number,
                       .digits = 2, .picture = QStringLiteral("#0;-0")},
                      {.widget = kStart, .label = QStringLiteral("Fecha Inicial :")},
                      {.widget = kEnd, .label = QStringLiteral("Fecha Final :")},
                      {.widget = kOutput, .label = QStringLiteral("Salida:"), .kind = PanelFieldKind::List,
                       .entries = OutputEntries()}}},
          [](ReportPanel& p) {
              // The client field takes four digits, so its largest value, 9999, fits a short.
              const short branch = p.Number(kBranch), unit = p.Number(kUnit), client = p.Number(kClient);
              const short type = short(p.Key(kType));
              switch (p.Key(kOutput)) {
              case 1:
                  // The client goes last here but third in the spreadsheet call below; as these
                  // are all shorts, swapped arguments would still compile.
                  IssuedViewer(IssuedSpan::Monthly, branch, unit, type, p.DateValue(kStart), p.DateValue(kEnd), client);
                  return true;
              case 2: {
                  const QString path = PrepareOutputFile(QStringLiteral("Facturas") + TwoDigits(branch) +
                                                         TwoDigits(unit) + QStringLiteral(".XLS"));
                  // An empty path ends the action before the report runs, and false keeps the
                  // panel open.
                  if (path.isEmpty())
                      return false;
                  AnnounceFile(path, RFACEMIEXCELDET_MOD::Execute(branch, unit, client, type, p.DateValue(kStart),
                                                                  p.DateValue(kEnd), path));
                  return true;
              }
              default:
                  return false;
              }
          },
          [](ReportPanel& p) {
              // These are only proposals: if the panel opens for branch 3 and the user types 5,
              // the report gets 5 while p.branch stays 3.
              p.SetNumber(kBranch, p.branch);
              p.SetNumber(kUnit, p.unit);
          })
{
}

} // namespace revenue::reports
