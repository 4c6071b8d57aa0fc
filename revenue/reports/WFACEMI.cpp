/*
 * Builds two panels that ask for a document type, two dates and an output, then show the issued
 * documents or write them to a spreadsheet. Both share one field layout and one action; they
 * differ in names, measurements and the IssuedSpan handed to the reports. The action reads the
 * fields by widget name, so the names in the layout and in the action must stay equal.
 */
#include "revenue/reports/WFACEMI.h"

#include "revenue/reports/IssuedReports.h"
#include "runtime/report/ReportFrame.h"

using namespace qv::report;

namespace revenue::reports {

namespace {

ReportPanelDecl issuedPanel(const QString& object, const QString& title, const QString& help, int width, int height,
                            int top)
{
    return {.object = object,
            .caption = QStringLiteral("Documentos Emitidos"),
            .dateTitle = title,
            .helpTopic = help,
            .top = top,
            .width = width,
            .height = height,
            .fields = {{.widget = QStringLiteral("cmbQVVTipodoc"), .label = QStringLiteral("Tipo de Documento:"),
                        .kind = PanelFieldKind::List, .entries = DocumentTypeEntries()},
                       {.widget = QStringLiteral("edtQVVFecini"), .label = QStringLiteral("Fecha Inicial:")},
                       {.widget = QStringLiteral("edtQVVFecfin"), .label = QStringLiteral("Fecha Final:")},
                       {.widget = QStringLiteral("cmbQVVSalida"), .label = QStringLiteral("Salida:"),
                        .kind = PanelFieldKind::List, .entries = OutputEntries()}}};
}

ReportPanel::Action issuedAction(IssuedSpan span)
{
    // The span is captured by value because the action is kept after this call returns. Its result
    // decides what the panel does next: false leaves it open.
    return [span](ReportPanel& p) {
        const short type = short(p.Key(QStringLiteral("cmbQVVTipodoc")));
        const qv::Date start = p.DateValue(QStringLiteral("edtQVVFecini"));
        const qv::Date end = p.DateValue(QStringLiteral("edtQVVFecfin"));
        switch (p.Key(QStringLiteral("cmbQVVSalida"))) {
        case 1:
            // The final 0 is the client, meaning all clients, since this panel has no client
            // field.
            IssuedViewer(span, p.branch, p.unit, type, start, end, 0);
            return true;
        case 2: {
            // Span, type and dates stay out of the name, so both panels ask for the same file for
            // a given branch and unit.
            const QString name =
                QStringLiteral("Documentos Emitidos ") + TwoDigits(p.branch) + TwoDigits(p.unit) + QStringLiteral(".XLS");
            const QString path = PrepareOutputFile(name);
            if (path.isEmpty())
                return false;
            // The spreadsheet is written first, as an argument, and its result goes to
            // AnnounceFile.
            AnnounceFile(path, IssuedSpreadsheet(span, p.branch, p.unit, type, start, end, path));
            return true;
        }
        default:
            return false;
        }
    };
}

} // namespace

WFACEMI::WFACEMI()
    : ReportPanel(issuedPanel(QStringLiteral("WFACEMI"), QStringLiteral("facemi"), QStringLiteral("HLP_Wfacemi.htm"),
                              7125, 3750, 375),
                  issuedAction(IssuedSpan::Monthly))
{
}

WFACEMIFECHAS::WFACEMIFECHAS()
    : ReportPanel(issuedPanel(QStringLiteral("WFACEMIFECHAS"), QStringLiteral("FacEmiFechas"),
                              QStringLiteral("HLP_WFacEmiFechas.htm"), 5550, 2925, 360),
                  issuedAction(IssuedSpan::Dates))
{
}

} // namespace revenue::reports
