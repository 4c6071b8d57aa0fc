#include "treasury/concentration/RRESUMENCON_MOD.h"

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

namespace RRESUMENCON_MOD {

namespace {
const QString kObject = u"RRESUMENCON"_s;
const QString kArial = u"Arial"_s;
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
constexpr int kLeft = 256, kRight = 258;

// The first row's text column of a statement with its parameters set ("" when none).
QString firstText(Cursor& c, int column)
{
    const QString text = c.FetchFirst() == 0 ? qv::RTrim(c.GetText(column)) : QString();
    c.SetClosable();
    return text;
}
} // namespace

void Execute(short& branch, short& unit)
{
    using treasury::concentration::DayText;
    const QString title = u"Resúmen de Concentración de Fondos"_s;
    qv::Date first, last;
    if (!treasury::concentration::AskDates(title, u"Fecha Inicial: "_s, u"Fecha Final "_s, first, last))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString runTime = QTime::currentTime().toString(u"hh:mm:ss"_s);
    const qv::Date runDate = qv::Date::Today();
    ReportRun run(15);
    if (!run.OpenGraphic(u"SCR"_s, title, {.orientation = 1, .size = 1, .length = 15840, .width = 12240})) {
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
    Cursor& branches = Cursor::Declare(conn, u"R07373"_s, kObject,
                                       u"SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? ORDER BY "
                                       "SucCve"_s);
    branches.SetShort(1, branch);
    const QString branchName = firstText(branches, 2).toUpper();
    Cursor& units = Cursor::Declare(conn, u"R07374"_s, kObject,
                                    u"SELECT UopCve, SucCve, UopRazon FROM ZEP.VW_UO_VOSK WHERE SucCve = ? and "
                                    "UopCve = ? ORDER BY SucCve, UopCve"_s);
    units.SetShort(1, branch).SetShort(2, unit);
    const QString unitName = firstText(units, 3).toUpper();
    run.Band(40, [&](int y) {
        run.Font(kArial, 9, true);
        run.Text(u"Sucursal"_s, 5, y + 10, 55, y + 24, kRight);
        run.Text(u"U. Operativa"_s, 380, y + 10, 448, y + 24, kRight);
        run.Font(kArial, 9);
        run.Text(branchName, 75, y + 10, 374, y + 24, kLeft);
        run.Text(unitName, 455, y + 10, 704, y + 24, kLeft);
    });

    Cursor& rows = Cursor::Declare(conn, u"R07372"_s, kObject,
                                   u"SELECT folcon, ayocon, SucCve, UopCve, importecon, concepcon, fechacon FROM "
                                   "ZEP.CONCENTRACION WHERE (SucCve = ?) AND (UopCve = ?) AND (( fechacon >= ? and "
                                   "fechacon <= ?)) ORDER BY concepcon"_s);
    Cursor& concepts = Cursor::Declare(conn, u"R07375"_s, kObject,
                                       u"SELECT cve, conceptodeposito, conceptodescrip FROM ZEP.BKCONCEPTOSDEPOSITOS "
                                       "WHERE cve = 1 and conceptodeposito = ? ORDER BY cve, conceptodeposito"_s);
    rows.SetFetchSize(10);
    rows.SetShort(1, branch).SetShort(2, unit).SetDate(3, first).SetDate(4, last);
    qv::Currency subtotal, total;
    bool inGroup = false;
    short groupConcept = 0;
    const auto closeGroup = [&] {
        // A concept the catalogue lacks prints no description.
        concepts.SetShort(1, groupConcept);
        const QString description = firstText(concepts, 3);
        const qv::Currency amount = subtotal;
        const short number = groupConcept;
        run.Band(25, [&](int y) {
            run.Font(kArial, 9);
            run.Text(qv_stdfu_mod::FormatNumber(int(number), u"#0;-0"_s), 135, y + 5, 148, y + 19, kRight);
            run.Text(description, 220, y + 5, 394, y + 19, kLeft);
            run.Text(qv_stdfu_mod::FormatNumber(amount, kAmount), 530, y + 5, 627, y + 19, kRight);
        });
        total = total + subtotal;
        subtotal = qv::Currency();
    };
    for (int st = rows.FetchFirst(); st == 0; st = rows.FetchNext()) {
        const short c = rows.GetShort(6);
        if (inGroup && c != groupConcept)
            closeGroup();
        inGroup = true;
        groupConcept = c;
        subtotal = subtotal + rows.GetCurrency(5);
    }
    rows.SetClosable();
    if (inGroup)
        closeGroup();
    run.Band(40, [&](int y) {
        run.Font(kArial, 9, true);
        run.Text(u"Total"_s, 440, y + 10, 466, y + 24, kRight);
        run.Text(qv_stdfu_mod::FormatNumber(total, kAmount), 530, y + 10, 627, y + 24, kRight);
    });
    run.End();
    QApplication::restoreOverrideCursor();
}

} // namespace RRESUMENCON_MOD
