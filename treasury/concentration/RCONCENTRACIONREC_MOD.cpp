/*
 * Prints the concentrations of one branch and unit between two dates asked of the user, one band
 * per row, and closes with a total box. The page header is a callback that reads the dates, the
 * names and the run stamp by reference from Execute's locals, so what a page shows depends on
 * their values when it is opened. Each row therefore sets the names before it asks for its band,
 * and headerOn is switched off before the total's band.
 */
#include "treasury/concentration/RCONCENTRACIONREC_MOD.h"

#include "treasury/concentration/ConcentrationReport.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"

#include <QApplication>
#include <QString>
#include <QTime>

using qv::data::Cursor;
using qv::report::ReportRun;
using namespace Qt::StringLiterals;

namespace RCONCENTRACIONREC_MOD {

namespace {
const QString kObject = u"RCONCENTRACIONREC"_s;
const QString kArial = u"Arial"_s;
// The same alignment values as in ConsolidatedReport.h, which is not included here.
constexpr int kLeft = 256, kRight = 258;
} // namespace

void Execute(short& branch, short& unit)
{
    using treasury::concentration::DayText;
    qv::Date first, last;
    // The dates are asked before the wait cursor is set, so cancelling has nothing to restore.
    if (!treasury::concentration::AskDates(u"concentracionrec"_s, u"Fecha Inicial: "_s, u"Fecha Final: "_s, first,
                                           last))
        return;
    // Override cursors stack up in Qt, so each way out below this line has to restore this one
    // exactly once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString runTime = QTime::currentTime().toString(u"hh:mm:ss"_s);
    const qv::Date runDate = qv::Date::Today();
    // Declared before run, whose gate refers to it, so that it outlives the run.
    bool headerOn = true;
    ReportRun run(15, {.headingGate = [&](const ReportRun&) { return headerOn; }});
    if (!run.OpenGraphic(u"SCR"_s, u"concentracionrec"_s,
                         {.orientation = 1, .size = 1, .length = 15840, .width = 12240})) {
        QApplication::restoreOverrideCursor();
        return;
    }
    // Empty until the first row is read. The query is limited to one branch and one unit, so later
    // rows set the same names again.
    QString branchName, unitName;
    run.SetHeading([&](ReportRun& r) {
        r.Rule(5, 140, 800, 140);
        r.Rule(5, 110, 795, 110);
        r.Logo(u"TreasuryLogo"_s, 5, 5, 209, 74);
        r.Font(kArial, 8);
        r.Text(runTime, 710, 22, 789, 35, kRight);
        r.Font(kArial, 9);
        r.Text(qv::FormatDateTime(runDate, u"dd/mm/yy"_s), 740, 4, 787, 18, kRight);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), u"#####0;-####0"_s), 745, 40, 786, 54, kRight);
        r.Font(kArial, 9, true);
        r.Text(u"Fecha:"_s, 695, 3, 731, 17, kLeft);
        r.Text(u"Hora:"_s, 675, 21, 704, 35, kLeft);
        r.Text(u"Página:"_s, 695, 39, 736, 53, kLeft);
        r.Font(kArial, 12, true);
        r.Text(u"Relación a Detalle de Concentración de Recursos"_s, 230, 5, 606, 23, kLeft);
        r.Font(kArial, 9, true);
        r.Text(u"Fecha del :"_s, 270, 35, 329, 49, kLeft);
        r.Text(u"Al :"_s, 415, 35, 431, 49, kLeft);
        r.Font(kArial, 9);
        r.Text(DayText(first), 340, 35, 401, 49, kLeft);
        r.Text(DayText(last), 440, 35, 501, 49, kLeft);
        r.Text(branchName, 240, 65, 539, 79, kLeft);
        r.Text(unitName, 240, 85, 489, 99, kLeft);
        r.Font(kArial, 9, true);
        r.Text(u"Folio"_s, 12, 115, 37, 129, kRight);
        r.Text(u"Fecha"_s, 74, 115, 107, 129, kLeft);
        r.Text(u"Concepto"_s, 147, 115, 200, 129, kRight);
        r.Text(u"Importe"_s, 425, 115, 468, 129, kRight);
        r.Text(u"Observaciones"_s, 505, 115, 590, 129, kLeft);
        // The value returned, 145, lies just below the lower rule at 140.
        return 145;
    });

    qvcsgral_MOD::ConnectOnce();
    // Nothing here filters on the sent flag. Folio comes before year in the order: folio 7 of 2021
    // and folio 7 of 2022 stand together, ahead of folio 8 of 2021. The inner joins drop a
    // concentration whose branch or unit is not in the views.
    Cursor& rows = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"R06552"_s, kObject,
        u"SELECT T1.SucCve, T1.UopCve, T1.concepcon, T1.importecon, T1.fechacon, T1.obscon, T1.ayocon, T1.folcon, "
        "T3.UopRazon, T2.SucDesc FROM ((ZEP.CONCENTRACION T1 INNER JOIN ZEP.VW_SUCURSAL_VOSK T2 ON T2.SucCve = "
        "T1.SucCve) INNER JOIN ZEP.VW_UO_VOSK T3 ON T3.SucCve = T1.SucCve AND T3.UopCve = T1.UopCve) WHERE "
        "(T1.SucCve = ? and T1.UopCve = ?) AND (T1.fechacon >= ? and T1.fechacon <= ?) ORDER BY T1.SucCve, "
        "T1.UopCve, T1.folcon, T1.ayocon"_s);
    // Declared once and run again for each row with that row's concept as its parameter.
    Cursor& concepts = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"R06553"_s, kObject,
                                      u"SELECT cve, conceptodeposito, conceptodescrip FROM ZEP.BKCONCEPTOSDEPOSITOS "
                                      "WHERE cve = 1 and conceptodeposito = ? ORDER BY cve, conceptodeposito"_s);
    rows.SetFetchSize(10);
    rows.SetShort(1, branch).SetShort(2, unit).SetDate(3, first).SetDate(4, last);
    qv::Currency total;
    for (int st = rows.FetchFirst(); st == 0; st = rows.FetchNext()) {
        // Columns are counted from 1 in the select list, where SucDesc is 10 and UopRazon 9. The
        // names must be set before run.Band, which may open a page and so draw the header.
        branchName = qv::RTrim(rows.GetText(10)).toUpper();
        unitName = qv::RTrim(rows.GetText(9)).toUpper();
        const qv::Currency amount = rows.GetCurrency(4);
        const qv::Date date = rows.GetDateValue(5);
        const QString remarks = qv::RTrim(rows.GetText(6)).toUpper();
        const int folio = rows.GetLong(8);
        // A concept the catalogue lacks prints no description.
        concepts.SetShort(1, rows.GetShort(3));
        const QString description = concepts.FetchFirst() == 0 ? qv::RTrim(concepts.GetText(3)) : QString();
        // Released on each pass, whether or not a description was found, before the next row binds
        // a new concept.
        concepts.SetClosable();
        total = total + amount;
        // The callback holds references to this pass's locals, so it is valid only while they
        // live, that is until the end of the loop body.
        run.Band(25, [&](int y) {
            run.Font(kArial, 9);
            run.Text(qv_stdfu_mod::FormatNumber(folio, u"#####0;-####0"_s), 6, y + 5, 47, y + 19, kRight);
            run.Text(DayText(date), 60, y + 5, 121, y + 19, kLeft);
            run.Text(description, 147, y + 5, 321, y + 19, kLeft);
            run.Text(qv_stdfu_mod::FormatNumber(amount, u"###,###,##0.00;-##,###,##0.00"_s), 390, y + 5, 487,
                     y + 19, kRight);
            run.Text(remarks, 500, y + 5, 799, y + 19, kLeft);
        });
    }
    rows.SetClosable();
    // A page the total box opens carries no page header.
    headerOn = false;
    // The total box is shaded first and the text drawn over it; the box runs from y + 10 to y + 40
    // inside a band of 50.
    run.Band(50, [&](int y) {
        run.Shade(9, y + 10, 800, y + 40, 200);
        run.Font(kArial, 9, true);
        run.Text(u"Total del Período"_s, 270, y + 17, 363, y + 31, kRight);
        run.Text(qv_stdfu_mod::FormatNumber(total, u"###,###,###,##0;-##,###,###,##0"_s), 405, y + 17, 509, y + 31,
                 kRight);
    });
    run.End();
    QApplication::restoreOverrideCursor();
}

} // namespace RCONCENTRACIONREC_MOD
