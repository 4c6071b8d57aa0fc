/*
 * Prints the external clients of one branch and unit as a graphic report with a closing count.
 * Execute opens the run, registers the heading, and then sends each row of the cursor to the run
 * as a band of fixed height. The callbacks receive the band's top as y and place everything
 * relative to it, while the heading uses fixed page positions. The total band comes after the
 * loop, and End closes the run.
 */
#include "revenue/clients/RCATCLIEXT_MOD.h"

#include "runtime/report/ReportFrame.h"
#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/QVRView.h"

#include <QApplication>
#include <QTime>

using qv::data::Cursor;
using qv::report::ReportRun;

namespace RCATCLIEXT_MOD {

namespace {

const QString kArial = QStringLiteral("Arial");
constexpr int kRight = 258;   // right-aligned, not clipped
constexpr int kLeft = 256;    // left-aligned, not clipped
// The lowest text of a client ends at y + 124, so 165 leaves 41 units of space before the next
// one. A line added to the block has to fit in that space or raise this value.
constexpr int kBlock = 165;   // one client
constexpr int kTotal = 45;

// Drops trailing blanks before converting to capitals.
QString upper(const QString& text) { return qv::RTrim(text).toUpper(); }

void rule(int y)
{
    QVRView::Instance().QvDrawLine(5, y, 945, y, 2, 0, 0, 0);
}

} // namespace

void Execute(short& branch, short& unit)
{
    // Date and time are taken once, before the first page, so all pages carry the same moment even
    // if the listing takes long.
    const QString date = qv::FormatDateTime(qv::Date::Today(), QStringLiteral("dd/mm/yy"));
    const QString time = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    ReportRun run(18);
    // When the report is not opened, nothing has been queried yet and the wait cursor is not set,
    // so there is nothing to undo.
    if (!run.OpenGraphic(QStringLiteral("SCR"), QStringLiteral("Catálogo de Clientes Externos"), {.orientation = 1}))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Qt stacks override cursors, so each set needs one restore; the destructor gives it on every
    // way out, exceptions included.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // The lambda holds date and time by reference; both are declared before run and therefore
    // outlive it.
    run.SetHeading([&](ReportRun& r) {
        rule(100);
        rule(125);
        r.Font(kArial, 9);
        r.Text(date, 894, 0, 941, 14, kRight);
        r.Text(time, 830, 17, 917, 31, kRight);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), QStringLiteral("#####0;-####0")), 902, 34, 943, 48, kRight);
        r.Font(kArial, 9, true);
        r.Text(QStringLiteral("Fecha:"), 780, 0, 816, 14, kLeft);
        r.Text(QStringLiteral("Hora:"), 780, 17, 809, 31, kLeft);
        r.Text(QStringLiteral("Página:"), 780, 34, 821, 48, kLeft);
        r.Text(QStringLiteral("Empresa o Cliente"), 5, 103, 107, 117, kRight);
        r.Text(QStringLiteral("Domicilio"), 495, 103, 546, 117, kLeft);
        r.Font(kArial, 14, true);
        r.Text(QStringLiteral("CLIENTES DIVERSOS"), 358, 45, 557, 66, kLeft);
        return 135;
    });

    // The LEFT JOIN keeps clients whose bank key has no row in CATBANEXT; an inner join would drop
    // them from the list and from the total.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("R04182"), QStringLiteral("RCATCLIEXT"),
        QStringLiteral("SELECT T1.UopCve, T1.SucCve, T1.ctaprov, T2.desbnc, T1.cvebnc, T1.rfcempr, T1.ciudad, "
                       "T1.domici2, T1.domici, T1.descemp, T1.nemp FROM (ZEP.CATEMP T1 LEFT JOIN ZEP.CATBANEXT T2 "
                       "ON T2.cvebnc = T1.cvebnc) WHERE T1.SucCve = ? and T1.UopCve = ? ORDER BY T1.SucCve, "
                       "T1.UopCve, T1.nemp "));
    c.SetFetchSize(10);
    c.SetShort(1, branch);
    c.SetShort(2, unit);
    int count = 0;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        // Column numbers follow the SELECT list, from 3 for ctaprov to 11 for nemp; reordering the
        // list means changing them. The account is only trimmed, not put in capitals.
        const QString account = qv::RTrim(c.GetText(3));
        const QString bank = upper(c.GetText(4));
        const int bankKey = c.GetShort(5);
        const QString rfc = upper(c.GetText(6));
        const QString city = upper(c.GetText(7));
        const QString address2 = upper(c.GetText(8));
        const QString address1 = upper(c.GetText(9));
        const QString name = upper(c.GetText(10));
        const int number = c.GetLong(11);
        ++count;
        run.Band(kBlock, [&](int y) {
            run.Font(kArial, 9);
            run.Text(qv_stdfu_mod::FormatNumber(number, QStringLiteral("#####0;-####0")), 5, y, 46, y + 14, kRight);
            // Unlike its neighbours the name is drawn without the not-clipped flag; its box ends
            // at 489, just before the address column at 495.
            run.Text(name, 45, y, 489, y + 16, 0);
            run.Text(address1, 495, y, 894, y + 14, kLeft);
            run.Text(address2, 495, y + 20, 894, y + 34, kLeft);
            run.Text(city, 495, y + 40, 694, y + 54, kLeft);
            run.Text(rfc, 95, y + 60, 159, y + 74, kLeft);
            run.Text(qv_stdfu_mod::FormatNumber(bankKey, QStringLiteral("###0;-##0")), 95, y + 85, 122, y + 99, kRight);
            run.Text(bank, 135, y + 85, 284, y + 99, kLeft);
            run.Text(account, 95, y + 109, 149, y + 123, kLeft);
            run.Font(kArial, 9, true);
            run.Text(QStringLiteral("R.F.C."), 5, y + 61, 34, y + 75, kRight);
            run.Text(QStringLiteral("Banco"), 5, y + 86, 40, y + 100, kRight);
            run.Text(QStringLiteral("Cuenta"), 5, y + 110, 44, y + 124, kRight);
        });
    }
    c.SetClosable();
    // Printed even when no row was read, with a count of 0.
    run.Band(kTotal, [&](int y) {
        run.Font(kArial, 9);
        run.Text(qv_stdfu_mod::FormatNumber(count, QStringLiteral("##0;-#0")), 460, y + 20, 480, y + 34, kRight);
        run.Font(kArial, 9, true);
        run.Text(QStringLiteral("Total de Registros --->>>"), 275, y + 20, 412, y + 34, kRight);
    });
    run.End();
}

} // namespace RCATCLIEXT_MOD
