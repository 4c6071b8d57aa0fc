/*
 * Builds the panel declarations of the range dialogs and turns what the user typed into one
 * RangeValues for a report to run. A declaration lists the branch and unit ranges first and two
 * closing fields after them, and rangeAction relies on that order to find the closing two. The
 * dialog classes and MakeRangeDialog pass a declaration together with its action to ReportPanel,
 * which runs the action on Enter. The three declarations are built on first use and shared from
 * then on.
 */
#include "treasury/reports/RangeDialogs.h"
#include "treasury/reports/RCONDIS_MOD.h"
#include "treasury/reports/RRESUMENRECENVDISOF_MOD.h"

#include <QList>
#include <QString>

namespace treasury::reports {

using qv::report::PanelFieldDecl;
using qv::report::PanelFieldKind;
using qv::report::ReportPanel;
using qv::report::ReportPanelDecl;

namespace {

// Branches, then units: initial on the left, final beside it.
QList<PanelFieldDecl> ranges(bool required)
{
    // Two digits are accepted per field, so a range value runs to 99 at most. The picture shows a
    // zero as 0 rather than leaving the field blank.
    auto range = [required](const char* widget, const char* label, bool beside) {
        return PanelFieldDecl{.widget = QString::fromLatin1(widget), .label = QString::fromUtf8(label),
                              .kind = PanelFieldKind::Number, .digits = 2, .picture = QStringLiteral("#0;-0"),
                              .beside = beside, .required = required};
    };
    // These widget names are the keys rangeAction reads the values by, so a name changed here has
    // to change there too. The four entries must also stay in positions 0 to 3.
    return {range("edtQVVSuccvein", "Sucursal Inicial:", false), range("edtQVVSuccvefi", "Sucursal Final:", true),
            range("edtQVVUopcvein", "U. Operativa Inicial:", false),
            range("edtQVVUopcvefi", "U. Operativa Final:", true)};
}

// Appends the two dates at positions 4 and 5, where rangeAction looks for them. The widget names
// come from the caller because the dialogs name their date fields differently.
QList<PanelFieldDecl> withDates(const char* from, const char* fromLabel, const char* to, const char* toLabel)
{
    // The ranges start as not required; a dialog that insists on them raises the flag afterwards
    // on its own copy.
    QList<PanelFieldDecl> fields = ranges(false);
    fields << PanelFieldDecl{.widget = QString::fromLatin1(from), .label = QString::fromUtf8(fromLabel)}
           << PanelFieldDecl{.widget = QString::fromLatin1(to), .label = QString::fromUtf8(toLabel), .beside = true};
    return fields;
}

} // namespace

const ReportPanelDecl& WRESUMENRECENVDecl()
{
    // Year and period take positions 4 and 5, the places the dates hold in the other dialogs. As a
    // function static the declaration is built once and the returned reference stays valid for
    // later panels.
    static const ReportPanelDecl decl{
        .object = QStringLiteral("WRESUMENRECENV"),
        .caption = QStringLiteral("Resúmen de Recursos Enviados"),
        .dateTitle = QStringLiteral("resumenrecenv"),
        .helpTopic = QStringLiteral("HLP_Wresumenrecenv.htm"),
        .top = 510,
        .width = 6300,
        .height = 2550,
        .fields = ranges(true)
                  + QList<PanelFieldDecl>{{.widget = QStringLiteral("edtQVVAyo"), .label = QStringLiteral("Año:"),
                                           .kind = PanelFieldKind::Number, .digits = 4,
                                           .picture = QStringLiteral("###0;-##0"), .required = true},
                                          {.widget = QStringLiteral("edtQVVPeriodo"), .label = QStringLiteral("Período:"),
                                           .kind = PanelFieldKind::Number, .digits = 2,
                                           .picture = QStringLiteral("##;-#"), .beside = true, .required = true}},
        .waiting = false,
    };
    return decl;
}

const ReportPanelDecl& WRESUMENRECENVDETADecl()
{
    // A lambda builds the declaration so that its fields can still be changed before the static
    // becomes const.
    static const ReportPanelDecl decl = [] {
        ReportPanelDecl d{
            .object = QStringLiteral("WRESUMENRECENVDETA"),
            .caption = QStringLiteral("Resumen de Recursos Enviados a Sucursales"),
            .dateTitle = QStringLiteral("resumenrecenvdeta"),
            .helpTopic = QStringLiteral("HLP_Wresumenrecenvdeta.htm"),
            .top = 510,
            .width = 6750,
            .height = 3450,
            .fields = withDates("edtQVVFecha_solpago1", "Fecha de Solicitud Inicial", "edtQVVFecha_solpago2",
                                "Fecha de Solicitud Final"),
            .waiting = false,
        };
        // Covers only the branch and unit ranges, positions 0 to 3. The dates at 4 and 5 keep the
        // setting withDates gave them.
        for (int i = 0; i < 4; ++i)
            d.fields[i].required = true;
        return d;
    }();
    return decl;
}

const ReportPanelDecl& WRESUMENCONDISDecl()
{
    static const ReportPanelDecl decl{
        .object = QStringLiteral("WRESUMENCONDIS"),
        .caption = QStringLiteral("Detalle de Concentración y Dispersión"),
        .dateTitle = QStringLiteral("resumencondis"),
        .helpTopic = QStringLiteral("HLP_Wresumencondis.htm"),
        .top = 510,
        .width = 6300,
        .height = 2550,
        .fields = withDates("edtQVVFecini", "Fecha Inicial:", "edtQVVFecfin", "Fecha Final:"),
        .waiting = false,
    };
    return decl;
}

namespace {

// Makes the Enter action for a declaration: it reads the panel, fills RangeValues, runs the report
// and answers whether the dialog closes.
ReportPanel::Action rangeAction(const ReportPanelDecl& decl, RangeReport report)
{
    // The object name decides how the closing fields are read. Any declaration other than
    // WRESUMENRECENV is taken to end in two dates, so another one with year and period must be
    // added to this test.
    const bool dates = decl.object != QStringLiteral("WRESUMENRECENV");
    // The concentration and dispersion detail stays open to be run again.
    const bool closes = decl.object != QStringLiteral("WRESUMENCONDIS");
    // The names are copied out here so that the action keeps no reference to the declaration. A
    // declaration with fewer than six fields gives an empty name instead of an index out of range.
    const QString from = decl.fields.size() > 4 ? decl.fields[4].widget : QString();
    const QString to = decl.fields.size() > 5 ? decl.fields[5].widget : QString();
    return [report = std::move(report), dates, closes, from, to](ReportPanel& p) {
        RangeValues v{.branchFrom = p.Number(QStringLiteral("edtQVVSuccvein")),
                      .branchTo = p.Number(QStringLiteral("edtQVVSuccvefi")),
                      .unitFrom = p.Number(QStringLiteral("edtQVVUopcvein")),
                      .unitTo = p.Number(QStringLiteral("edtQVVUopcvefi"))};
        // Only one pair is filled: with dates, year and period stay 0; otherwise the two dates
        // keep their default value.
        if (dates) {
            v.from = p.DateValue(from);
            v.to = p.DateValue(to);
        } else {
            v.year = p.Number(from);
            v.period = p.Number(to);
        }
        // Calling an empty std::function would throw, so a dialog made without a report just
        // closes or stays open.
        if (report)
            report(v);
        return closes;
    };
}

} // namespace

std::unique_ptr<ReportPanel> MakeRangeDialog(const ReportPanelDecl& decl, RangeReport report)
{
    return std::make_unique<ReportPanel>(decl, rangeAction(decl, std::move(report)));
}

// The base class is initialised with the shared declaration and a lambda that captures nothing, so
// the action doesn't depend on this object being complete yet.
WRESUMENRECENV::WRESUMENRECENV()
    : ReportPanel(WRESUMENRECENVDecl(), rangeAction(WRESUMENRECENVDecl(), [](const RangeValues& v) {
                      RRESUMENRECENVDISOF_MOD::Execute(v.branchFrom, v.branchTo, v.unitFrom, v.unitTo, v.year,
                                                       v.period);
                  }))
{
}

WRESUMENRECENVDETA::WRESUMENRECENVDETA()
    : ReportPanel(WRESUMENRECENVDETADecl(), rangeAction(WRESUMENRECENVDETADecl(), [](const RangeValues& v) {
                      RRESUMENRECENVDISOFDETA_MOD::Execute(v.branchFrom, v.branchTo, v.unitFrom, v.unitTo, v.from,
                                                           v.to);
                  }))
{
}

// The action answers false for this declaration, so the same panel can run RCONDISOF_MOD again
// with other values.
WRESUMENCONDIS::WRESUMENCONDIS()
    : ReportPanel(WRESUMENCONDISDecl(), rangeAction(WRESUMENCONDISDecl(), [](const RangeValues& v) {
                      RCONDISOF_MOD::Execute(v.branchFrom, v.branchTo, v.unitFrom, v.unitTo, v.from, v.to);
                  }))
{
}

} // namespace treasury::reports
