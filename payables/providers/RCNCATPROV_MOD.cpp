/*
 * Execute prints the provider catalogue from two list keys: classRange and statusRange turn them
 * into the bounds of two BETWEEN tests, one cursor reads the providers by class and number, and a
 * second cursor is bound and run again for each provider's accounts. A provider takes one address
 * band, followed by a caption band and one band per account if it has accounts. The page heading
 * comes from a callback handed to the report before the first band. Date and time are taken once
 * at the start, so the pages of one run agree.
 */
#include "payables/providers/RCNCATPROV_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"

#include <QApplication>
#include <QTime>
#include <utility>

using qv::data::Cursor;
using qv::report::ReportRun;

namespace RCNCATPROV_MOD {

namespace {

const QString kObject = QStringLiteral("RCNCATPROV");
constexpr int kLeft = 256, kCentre = 257, kRight = 258;
const QString kNarrow = QStringLiteral("Arial Narrow");

// The key is a position in the panel's list, not a value of provcls: key 3 gives 6 to 6, a range
// of one class. Key 0 and keys not listed give 1 to 7, which also lets classes 2, 3 and 4 through.
// Because a single class is a range too, one SQL text serves both cases.
std::pair<short, short> classRange(short key) {
    switch (key) {
    case 1: return {1, 1};
    case 2: return {5, 5};
    case 3: return {6, 6};
    case 4: return {7, 7};
    default: return {1, 7};
    }
}
// Keys and stored codes follow different orders: key 2 is code 5 (INACTIVO) and key 3 is code 1
// (BLOQUEADO). Other keys give 0 to 5; a provider with a code from 2 to 4 is then listed as well,
// with the empty text that statusText returns for it.
std::pair<short, short> statusRange(short key) {
    switch (key) {
    case 1: return {0, 0};
    case 2: return {5, 5};
    case 3: return {1, 1};
    default: return {0, 5};
    }
}
QString statusText(short status) {
    switch (status) {
    case 0: return QStringLiteral("ACTIVO");
    case 1: return QStringLiteral("BLOQUEADO");
    case 5: return QStringLiteral("INACTIVO");
    default: return QString();
    }
}

// Draws at fixed page coordinates and returns 58, one below the lower rule at 57. Whoever changes
// the height of the heading has to move the rules and the returned value together.
int heading(ReportRun& r, const QString& today, const QString& time) {
    r.Rule(9, 57, 758, 57);
    r.Rule(9, 55, 758, 55);
    r.Font(kNarrow, 7);
    r.Text(qv_stdfu_mod::FormatNumber(r.pages(), QStringLiteral("#####0;-####0")), 702, 34, 725, 46, kLeft);
    r.Text(QStringLiteral("{{Pages}}"), 726, 34, 761, 49, 2);
    r.Font(kNarrow, 8);
    r.Text(QStringLiteral("Fecha:"), 657, 0, 685, 14, kLeft);
    r.Text(today, 708, 0, 753, 14, kRight);
    r.Text(QStringLiteral("Hora:"), 657, 17, 678, 31, kLeft);
    r.Text(time, 690, 17, 753, 31, kRight);
    r.Text(QStringLiteral("Página:"), 657, 34, 687, 48, kLeft);
    r.Text(QStringLiteral("de"), 726, 34, 735, 48, kLeft);
    r.Font(QStringLiteral("Garamond"), 9, true);
    r.Text(QStringLiteral("MODULO DE CUENTAS POR PAGAR"), 279, 23, 488, 35, kLeft);
    r.Font(QStringLiteral("Garamond"), 10, true);
    r.Text(QStringLiteral("CATÁLOGO NACIONAL DE PROVEEDORES"), 248, 0, 519, 13, kCentre);
    return 58;
}

} // namespace

void Execute(short classKey, short statusKey) {
    const QString time = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    const QString today = qv::FormatDateTime(qv::Date::Today(), QStringLiteral("dd/mm/yyyy"));
    // Declared after time and today, so both outlive the report: the heading callback holds them
    // by reference.
    ReportRun run(15);
    if (!run.OpenGraphic(QStringLiteral("SCR"), QStringLiteral("Catálogo de proveedores"), {.orientation = 1}))
        return;
    // Set only once the viewer is open, so the early return above owes no restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Qt stacks override cursors, so each one set needs one restore. The destructor gives it at
    // the normal end and also when an exception leaves the function.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    run.SetHeading([&](ReportRun& r) { return heading(r, today, time); });
    const auto [classLow, classHigh] = classRange(classKey);
    const auto [statusLow, statusHigh] = statusRange(statusKey);

    // The Get calls in the loop read by position in this SELECT list; a column put in the middle
    // shifts the numbers of those after it.
    Cursor& p = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("R00142"), kObject,
        QStringLiteral("SELECT provnum, provcls, provminsa, provtel, provcp, provpob, provcol, provdir, provrfc, "
                       "provnom FROM ZEP.PROV WHERE provcls BETWEEN ? AND ? AND provminsa BETWEEN ? AND ? "
                       "ORDER BY provcls, provnum"));
    p.SetFetchSize(10);
    // Declared once, ahead of the loop, and bound anew for each provider. It needs class and
    // number together, since the two form the provider's key.
    Cursor& a = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("R00143"), kObject,
        QStringLiteral("SELECT provcls, provnum, ProvSucCve, ProvUopCve, provbanco, provctacbe, provctacve "
                       "FROM ZEP.TBLPROV WHERE provcls = ? AND provnum = ? "
                       "ORDER BY provcls, provnum, ProvSucCve, ProvUopCve"));
    a.SetFetchSize(10);
    p.SetShort(1, classLow).SetShort(2, classHigh).SetShort(3, statusLow).SetShort(4, statusHigh);
    int count = 0;
    for (int st = p.FetchFirst(); st == 0; st = p.FetchNext()) {
        const int number = p.GetLong(1);
        const short cls = p.GetShort(2);
        const short status = p.GetShort(3);
        const QString tel = qv::RTrim(p.GetText(4)).toUpper(), cp = qv::RTrim(p.GetText(5)),
                      town = qv::RTrim(p.GetText(6)).toUpper(), col = qv::RTrim(p.GetText(7)),
                      dir = qv::RTrim(p.GetText(8)).toUpper(), rfc = qv::RTrim(p.GetText(9)).toUpper(),
                      name = qv::RTrim(p.GetText(10));
        ++count;
        run.Band(64, [&](int y) {
            run.Font(kNarrow, 7, true);
            run.Text(QStringLiteral("PROVEEDOR:"), 14, y + 8, 62, y + 20, kLeft);
            run.Text(rfc, 86, y + 8, 137, y + 20, kLeft);
            run.Text(qv_stdfu_mod::FormatNumber(int(cls), QStringLiteral("#0;-0")), 162, y + 8, 169, y + 20, kRight);
            run.Text(qv_stdfu_mod::FormatNumber(number, QStringLiteral("###0;-##0")), 179, y + 8, 202, y + 20,
                     kRight);
            run.Text(name, 214, y + 8, 413, y + 20, kLeft);
            run.Font(kNarrow, 7, false, false, true);
            run.Text(QStringLiteral("DIRECCIÓN:"), 14, y + 26, 55, y + 38, kLeft);
            run.Text(QStringLiteral("COLONIA:"), 399, y + 26, 433, y + 38, kLeft);
            run.Text(QStringLiteral("POBLACIÓN:"), 13, y + 44, 57, y + 56, kLeft);
            run.Text(QStringLiteral("C.P."), 399, y + 44, 412, y + 56, kLeft);
            run.Text(QStringLiteral("TELÉFONO:"), 517, y + 44, 559, y + 56, kLeft);
            run.Text(QStringLiteral("ESTATUS:"), 632, y + 44, 668, y + 56, kLeft);
            run.Font(kNarrow, 7);
            run.Text(dir, 86, y + 26, 322, y + 41, 0);
            run.Text(col, 441, y + 26, 590, y + 38, kLeft);
            run.Text(town, 86, y + 44, 205, y + 56, kLeft);
            run.Text(cp, 441, y + 44, 475, y + 56, kLeft);
            run.Text(tel, 571, y + 44, 600, y + 56, kLeft);
            run.Text(statusText(status), 677, y + 44, 732, y + 56, kRight);
        });
        a.SetShort(1, cls).SetLong(2, number);
        // The captions wait for the first fetched account, so a provider without accounts gets no
        // empty account table.
        bool first = true;
        for (int sa = a.FetchFirst(); sa == 0; sa = a.FetchNext()) {
            if (first) {
                run.Band(19, [&](int y) {
                    run.Font(kNarrow, 7, false, false, true);
                    run.Text(QStringLiteral("SUC. / UND."), 86, y + 2, 125, y + 14, kLeft);
                    run.Text(QStringLiteral("BANCO"), 205, y + 2, 230, y + 14, kLeft);
                    run.Text(QStringLiteral("CUENTA CLAVE"), 326, y + 2, 381, y + 14, kLeft);
                    run.Text(QStringLiteral("CUENTA CLABE"), 438, y + 2, 493, y + 14, kLeft);
                });
                first = false;
            }
            const short suc = a.GetShort(3), uop = a.GetShort(4);
            // The SELECT names provctacbe (5 is the bank, 6 the CLABE) before provctacve (7),
            // while the page shows the account first and the CLABE to its right.
            const QString bank = qv::RTrim(a.GetText(5)).toUpper(), clabe = qv::RTrim(a.GetText(6)),
                          account = qv::RTrim(a.GetText(7));
            run.Band(16, [&](int y) {
                run.Font(kNarrow, 7);
                run.Text(qv_stdfu_mod::FormatNumber(int(suc), QStringLiteral("#0;-0")), 93, y, 100, y + 12, kRight);
                run.Text(qv_stdfu_mod::FormatNumber(int(uop), QStringLiteral("#0;-0")), 125, y, 132, y + 12, kRight);
                run.Text(bank, 180, y, 269, y + 12, kLeft);
                run.Text(account, 330, y, 383, y + 12, kLeft);
                run.Text(clabe, 442, y, 495, y + 12, kLeft);
            });
        }
        a.SetClosable();
    }
    p.SetClosable();
    // Drawn outside the loop, so a selection that finds no provider still ends with a total of 0.
    run.Band(33, [&](int y) {
        run.Rule(9, y + 6, 758, y + 6);
        run.Rule(9, y + 3, 758, y + 3);
        run.Font(QStringLiteral("Abadi MT Condensed"), 9, true);
        // The caption whole, the count after it.
        run.Text(QStringLiteral("TOTAL DE PROVEEDORES:"), 13, y + 15, 188, y + 29, kLeft);
        run.Text(qv_stdfu_mod::FormatNumber(count, QStringLiteral("###0;-##0")), 190, y + 15, 217, y + 29, kRight);
    });
    run.End();
}

} // namespace RCNCATPROV_MOD
