/*
 * Builds a report panel from data: six declared boxes plus two functions handed to the base
 * ReportPanel, one that fills the boxes and one that reads them back and runs the report. The
 * branch and unit come from the panel's own members, while the names and the period travel from
 * one function to the other through the boxes. The box name constants tie the declaration to both
 * functions, so a box is reached by the same string it was declared with.
 */
#include "revenue/payments/WREPORTEPPDPUE.h"

#include "common/lookups/BranchUnitNames.h"
#include "revenue/payments/RREPORTEPPD_MOD.h"

#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QPushButton>

namespace revenue::payments {

namespace {

using qv::report::PanelFieldKind;
using qv::report::ReportPanel;

const QString kBranch = QStringLiteral("edtQVVSuccve");
const QString kBranchName = QStringLiteral("edtQVVSucnombre");
const QString kUnit = QStringLiteral("edtQVVUnicve");
const QString kUnitName = QStringLiteral("edtQVVUninombre");
const QString kFrom = QStringLiteral("edtQVVFecini");
const QString kTo = QStringLiteral("edtQVVFecfin");

// The branch's name, or with withUnit the unit's; blank when there is none.
QString lookUp(const QString& cursor, short branch, short unit, bool withUnit)
{
    using namespace qv::lookups;
    // The caller passes the cursor name, so the branch and unit lookups run under different names
    // for the same object.
    const NameStatement statement{cursor, QStringLiteral("WREPORTEPPDPUE")};
    const auto name = withUnit ? ReadUnitName(branch, unit, NameSource::Catalog, statement)
                               : ReadBranchName(branch, NameSource::View, statement);
    // A missing name turns into an empty string here, so the callers can cut and show the result
    // without testing it.
    return qv::RTrim(name.value_or(QString()));
}

void start(ReportPanel& p)
{
    p.SetNumber(kBranch, p.branch);
    p.SetNumber(kUnit, p.unit);
    // The cut to 60, and to 50 for the unit, matches the digits declared for these boxes in the
    // constructor; change both together.
    p.SetTextValue(kBranchName,
                   lookUp(QStringLiteral("W07302"), p.branch, p.unit, false).left(60));
    p.SetTextValue(kUnitName,
                   lookUp(QStringLiteral("W07303"), p.branch, p.unit, true).left(50));
    const qv::Date today = qv::Date::Today();
    // With both ends set to the same day, an untouched panel reports on that one day.
    p.SetDate(kFrom, today);
    p.SetDate(kTo, today);
    // These four boxes are for display only. Locked, they keep agreeing with the branch and unit
    // members that generate passes on.
    for (const QString& w : {kBranch, kBranchName, kUnit, kUnitName})
        p.EnableField(w, false);
}

bool generate(ReportPanel& p)
{
    short branch = p.branch, unit = p.unit;
    // The names come from the boxes, so the report receives them already cut by start.
    QString branchName = p.TextValue(kBranchName), unitName = p.TextValue(kUnitName);
    qv::Date from = p.DateValue(kFrom), to = p.DateValue(kTo);
    RREPORTEPPD_MOD::Execute(branch, unit, branchName, unitName, from, to);
    return false;   // the panel stays open for another run
}

} // namespace

WREPORTEPPDPUE::WREPORTEPPDPUE()
    : ReportPanel({.object = QStringLiteral("WREPORTEPPDPUE"),
                   .caption = QStringLiteral("Reporte PPDPUE"),
                   .dateTitle = QStringLiteral("ReportePPDPUE"),
                   .helpTopic = QStringLiteral("HLP_WReportePPDPUE.htm"),
                   .top = 375,
                   .width = 8400,
                   .height = 4140,
                   .fields = {{.widget = kBranch, .label = QStringLiteral("Sucursal :"), .kind = PanelFieldKind::Number,
                               .digits = 2, .picture = QStringLiteral("#0;-0")},
                              {.widget = kBranchName, .label = QString(), .kind = PanelFieldKind::Text, .digits = 60},
                              {.widget = kUnit, .label = QStringLiteral("Uni. Ope. :"), .kind = PanelFieldKind::Number,
                               .digits = 2, .picture = QStringLiteral("0")},
                              {.widget = kUnitName, .label = QString(), .kind = PanelFieldKind::Text, .digits = 50},
                              {.widget = kFrom, .label = QStringLiteral("Fecha Inicial :")},
                              {.widget = kTo, .label = QStringLiteral("Fecha Final :")}}},
                  generate, start)
{
    // The button belongs to the base panel, so its text is set once the base constructor has run.
    EnterButton()->setText(QStringLiteral("Generar Reporte"));
}

} // namespace revenue::payments
