/*
 * Builds two receivables panels from one shared declaration and runs the report the user picks.
 * panel() describes the fields, and its last argument decides whether the Excel output and the
 * file name field exist. The run callback reads the fields by widget name, takes the cut-off date
 * first and then chooses a report module from the output and "Por:" keys. It returns false on each
 * path, which leaves the panel open.
 */
#include "revenue/reports/WINFOME.h"

#include "revenue/reports/Receivables.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/ui/ShellAccess.h"

using namespace qv::report;

namespace revenue::reports {

namespace {
// These names are the only link between the declared fields and the callbacks that read them, so
// both sides use the constants.
const QString kReportBy = QStringLiteral("cmbQVVReportepor");
const QString kOutput = QStringLiteral("cmbQVVFtipdoc");
const QString kCutoff = QStringLiteral("edtQVVFechahoy");
const QString kFile = QStringLiteral("edtQVVFilexls");

ReportPanelDecl panel(const QString& object, const QString& dateTitle, const QString& help, int width, int height,
                      bool spreadsheet)
{
    ReportPanelDecl d{.object = object,
                      .caption = QStringLiteral("Cuentas por Cobrar por Sucursal y Vencimientos"),
                      .dateTitle = dateTitle,
                      .helpTopic = help,
                      .width = width,
                      .height = height,
                      .fields = {{.widget = kReportBy, .label = QStringLiteral("Por:"), .kind = PanelFieldKind::List,
                                  .entries = {{1, QStringLiteral("Sucursal")}, {2, QStringLiteral("U. Operativa")}}},
                                 {.widget = kOutput, .label = QStringLiteral("Salida"), .kind = PanelFieldKind::List,
                                  .entries = {{1, QStringLiteral("Pantalla")}}},
                                 {.widget = kCutoff, .label = QStringLiteral("Fecha de Corte")}}};
    if (spreadsheet) {
        // The output list is found by its position, 1, in the fields above. A field inserted
        // before it would receive the Excel entry instead.
        d.fields[1].entries << qMakePair(2, QStringLiteral("Excel"));
        d.fields << PanelFieldDecl{.widget = kFile, .label = QStringLiteral("Nombre del Archivo"),
                                   .kind = PanelFieldKind::Text};
    }
    return d;
}

// The file name is asked only for the spreadsheet.
void showFile(ReportPanel& p) { p.ShowField(kFile, p.Key(kOutput) == 2); }
} // namespace

WINFOME2::WINFOME2()
    : ReportPanel(
          panel(QStringLiteral("WINFOME2"), QStringLiteral("Infome2"), QStringLiteral("HLP_WInfome2.htm"), 6525, 4875,
                true),
          [](ReportPanel& p) {
              const qv::Date cutoff = p.DateValue(kCutoff);
              if (p.Key(kOutput) == 2) {
                  // The spreadsheet is always by branch.
                  const QString name = SpreadsheetName(p.TextValue(kFile));
                  // The adjusted name goes back into the field, so the user sees the name the file
                  // really gets.
                  p.SetTextValue(kFile, name);
                  const QString path = PrepareOutputFile(name);
                  // Without a path nothing is written, announced or opened, and the panel stays
                  // for another try.
                  if (path.isEmpty())
                      return false;
                  const bool written = RINFORME2XLS_MOD::Execute(cutoff, path);
                  AnnounceFile(path, written);
                  if (written) {
                      // Written here: the desktop may open it wherever the
                      // report folder is.
                      qv::NoteWrittenFile(path);
                      // Opened only after a successful write and after the file is noted.
                      // AnnounceFile above also gets the failed result.
                      clsQVShell().QVOpenDoc(path, &p);
                  }
              } else if (p.Key(kOutput) == 1) {
                  // Only the unit report takes the caller's branch and unit. With "Por:" at 2 the
                  // call is RINFORME2UOP_MOD with branch, unit and cut-off.
                  if (p.Key(kReportBy) == 1)
                      RINFORME2_MOD::Execute(cutoff);
                  else if (p.Key(kReportBy) == 2)
                      RINFORME2UOP_MOD::Execute(p.branch, p.unit, cutoff);
              }
              return false;
          },
          showFile, [](ReportPanel& p, const QString& widget) {
              if (widget == kOutput)
                  showFile(p);
          })
{
}

WINFOME3::WINFOME3()
    : ReportPanel(panel(QStringLiteral("WINFOME3"), QStringLiteral("Infome3"), QStringLiteral("HLP_WInfome3.htm"), 6675,
                        5100, false),
                  [](ReportPanel& p) {
                      const qv::Date cutoff = p.DateValue(kCutoff);
                      // This panel is declared without the spreadsheet, so 1 is the only output
                      // key its list offers.
                      if (p.Key(kOutput) == 1) {
                          if (p.Key(kReportBy) == 1)
                              RINFORME3_MOD::Execute(cutoff);
                          else if (p.Key(kReportBy) == 2)
                              RINFORME3UOP_MOD::Execute(p.branch, p.unit, cutoff);
                      }
                      return false;
                  })
{
}

} // namespace revenue::reports
