#include "revenue/payments/WREPORTEPPDPUE.h"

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

QString lookUp(const QString& cursor, const QString& sql, short branch, short unit, bool withUnit, int column)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor,
                                                    QStringLiteral("WREPORTEPPDPUE"), sql);
    c.SetShort(1, branch);
    if (withUnit)
        c.SetShort(2, unit);
    QString name;
    if (c.FetchFirst() == 0)
        name = qv::RTrim(c.GetText(column));
    c.SetClosable();
    return name;
}

void start(ReportPanel& p)
{
    p.SetNumber(kBranch, p.branch);
    p.SetNumber(kUnit, p.unit);
    p.SetTextValue(kBranchName,
                   lookUp(QStringLiteral("W07302"),
                          QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? ORDER BY "
                                         "SucCve"),
                          p.branch, p.unit, false, 2)
                       .left(60));
    p.SetTextValue(kUnitName,
                   lookUp(QStringLiteral("W07303"),
                          QStringLiteral("SELECT UopCve, SucCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND "
                                         "UopCve = ? ORDER BY SucCve, UopCve"),
                          p.branch, p.unit, true, 3)
                       .left(50));
    const qv::Date today = qv::Date::Today();
    p.SetDate(kFrom, today);
    p.SetDate(kTo, today);
    for (const QString& w : {kBranch, kBranchName, kUnit, kUnitName})
        p.EnableField(w, false);
}

bool generate(ReportPanel& p)
{
    short branch = p.branch, unit = p.unit;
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
    EnterButton()->setText(QStringLiteral("Generar Reporte"));
}

} // namespace revenue::payments
