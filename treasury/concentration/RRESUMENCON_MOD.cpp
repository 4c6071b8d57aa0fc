/*
 * Asks for a date range and prints the concentrations of one branch and unit, one line per deposit
 * concept and a total. The query delivers rows sorted by concept, SumRuns adds up the runs of
 * equal concepts, and its callback looks up the description, prints the line and adds to the
 * total. The wait cursor is set once the dates are accepted, and the two ways out after that point
 * both restore it.
 */
#include "treasury/concentration/RRESUMENCON_MOD.h"

#include "treasury/concentration/ConcentrationReport.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"
#include "treasury/reports/TreasuryReport.h"

#include <QApplication>
#include <QString>
#include <QTime>

using qv::data::Cursor;
using qv::report::ReportRun;
using namespace Qt::StringLiterals;

namespace RRESUMENCON_MOD {

namespace {
const QString kObject = u"RRESUMENCON"_s;
const QString kArial = u"Arial"_s;
constexpr int kLeft = 256, kRight = 258;
} // namespace

void Execute(short& branch, short& unit)
{
    using treasury::concentration::DayText;
    namespace summary = treasury::concentration::summary;
    const QString& title = summary::kTitle;
    qv::Date first, last;
    // A false answer ends the report before the wait cursor is set, so there is nothing to restore
    // on this path.
    if (!treasury::concentration::AskDates(title, u"Fecha Inicial: "_s, u"Fecha Final "_s, first, last))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString runTime = QTime::currentTime().toString(u"hh:mm:ss"_s);
    const qv::Date runDate = qv::Date::Today();
    ReportRun run(15);
    if (!summary::Open(run)) {
        // Override cursors stack in Qt, so this exit needs its own restore; without it the wait
        // cursor would remain over the application.
        QApplication::restoreOverrideCursor();
        return;
    }
    run.SetHeading([&](ReportRun& r) {
        r.Font(kArial, 9, true);
        r.Text(u"Fecha:"_s, 590, 0, 626, 14, kLeft);
        r.Text(u"Hora:"_s, 591, 18, 620, 32, kLeft);
        r.Text(u"Página:"_s, 591, 35, 632, 49, kLeft);
        r.Text(u"RESÚMEN DE CONCENTRACIÓN DE FONDOS"_s, 230, 5, 474, 19, kLeft);
        r.Text(u"Del"_s, 5, 70, 22, 84, kLeft);
        r.Text(u"al"_s, 125, 70, 134, 84, kLeft);
        r.Text(u"Concepto"_s, 265, 95, 318, 109, kRight);
        r.Text(u"Importe"_s, 555, 95, 598, 109, kRight);
        r.Font(kArial, 9);
        r.Text(qv::FormatDateTime(runDate, u"dd/mm/yy"_s), 640, 0, 687, 14, kRight);
        r.Text(runTime, 638, 17, 725, 31, kRight);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), u"#####0;-####0"_s), 640, 34, 681, 48, kRight);
        r.Text(DayText(first), 40, 70, 101, 84, kLeft);
        r.Text(DayText(last), 150, 70, 211, 84, kLeft);
        r.Rule(5, 90, 750, 90);
        r.Rule(5, 115, 750, 115);
        return 119;
    });

    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString branchName = summary::BranchName(u"R07373"_s, kObject, branch);
    const QString unitName = summary::UnitName(u"R07374"_s, kObject, branch, unit);
    summary::UnitBand(run, branchName, unitName, 380, 455);

    // The summing below depends on the order by concepcon: a concept split into two runs would
    // print twice.
    Cursor& rows = Cursor::Declare(conn, u"R07372"_s, kObject,
                                   u"SELECT folcon, ayocon, SucCve, UopCve, importecon, concepcon, fechacon FROM "
                                   "ZEP.CONCENTRACION WHERE (SucCve = ?) AND (UopCve = ?) AND (( fechacon >= ? and "
                                   "fechacon <= ?)) ORDER BY concepcon"_s);
    // Declared once and bound again for each concept; cve is fixed at 1 in the condition.
    Cursor& concepts = Cursor::Declare(conn, u"R07375"_s, kObject,
                                       u"SELECT cve, conceptodeposito, conceptodescrip FROM ZEP.BKCONCEPTOSDEPOSITOS "
                                       "WHERE cve = 1 and conceptodeposito = ? ORDER BY cve, conceptodeposito"_s);
    rows.SetFetchSize(10);
    rows.SetShort(1, branch).SetShort(2, unit).SetDate(3, first).SetDate(4, last);
    qv::Currency total;
    // A line per concept (a concept the catalogue lacks prints no description).
    treasury::reports::TreasuryReport::SumRuns(rows, 6, 5, [&](long conceptNo, const qv::Currency& sum) {
        // The arguments 6 and 5 above are the positions of concepcon and importecon in the SELECT
        // list. Rows of 100 and 50 for concept 11 arrive here as one call with 150. The parameter
        // must be bound before FirstText reads column 3, the description.
        concepts.SetShort(1, short(conceptNo));
        summary::ConceptLine(run, short(conceptNo), summary::FirstText(concepts, 3), sum);
        total = total + sum;
    });
    summary::TotalLine(run, total, 530);
    run.End();
    QApplication::restoreOverrideCursor();
}

} // namespace RRESUMENCON_MOD
