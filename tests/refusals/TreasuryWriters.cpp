// The writers of treasury/ that begin a unit of work, each a case of the class
// test of refused writers (RefusedWriters.h: how a case is written).
#include "tests/refusals/ClerkScreens.h"
#include "tests/refusals/RefusedWriters.h"
#include "tests/refusals/WriterScreens.h"
#include "tests/screens/GridDriver.h"
#include "tests/support/UserInput.h"

#include "treasury/authorisation/WAUTORIZADIS.h"
#include "treasury/available_cash/AvailableCash.h"
#include "treasury/available_cash/TCAPDISPONIBLE.h"
#include "treasury/available_cash/WDETAPLPAGOS.h"
#include "treasury/branch_requests/WABCDISPERSIONSUC.h"
#include "treasury/concentration/Concentration.h"
#include "treasury/concentration/TCONCENTRACION.h"
#include "treasury/concentration/WABCCONCENTRACION.h"
#include "treasury/expense_requests/RequestScreens.h"
#include "treasury/expense_requests/TDISPERSIONPRUEBA.h"
#include "treasury/request_rows/PrintMarks.h"
#include "treasury/request_rows/RequestLine.h"
#include "treasury/sending/PENVBANDIS_MOD.h"
#include "treasury/sending/PENVIADIS_MOD.h"
#include "treasury/sending/PPERIODO_MOD.h"
#include "treasury/sending/WABCDIS.h"
#include "treasury/signatories/Signatories.h"
#include "treasury/signatories/TFIRMASTESORERIA.h"
#include "treasury/signatories/TFIRMSOL.h"

#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/TransactionGrid.h"

#include <QApplication>
#include <QDate>
#include <QAbstractItemModel>
#include <QLineEdit>
#include <QList>
#include <QTableView>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;
using zeptest::Refusal;
using zeptest::refusals::RefusedWriterTest;
using zeptest::refusals::RowScreen;

// The delete of branch 7, unit 3's whole request 1 of 14 December 2026 (the
// demo's, with its two lines), opened as the requests' list opens it to
// delete, the question answered Yes: its lines, then its header, in one unit.
ZEP_REFUSED_WRITER(TreasuryWholeRequestDelete)
{
    // One key text serves both KeepRows calls and the count in written. QString::arg replaces each
    // place of the same marker, so a single arg(key) fills both %1 of that query. With the demo's
    // two lines the query reads 2/1 before the press and 0/0 once the unit is committed.
    const QString key = u"SucCve = 7 AND UopCve = 3 AND foldis = 1 AND ayodis = 2026"_s;
    // KeepRows gives statements, not rows: keep is run in prepare, before the delete, and the two
    // of restore go into back. The lambda below takes both sets by copy, since it runs after this
    // function has returned and its locals are gone.
    const zeptest::refusals::KeptRows header = zeptest::refusals::KeepRows(u"ZEP.DISPERSION"_s, key);
    const zeptest::refusals::KeptRows lines = zeptest::refusals::KeepRows(u"ZEP.DISPERSION1"_s, key);
    // The commit step names the same table and event as the lines' delete, and At::Commit is what
    // tells the two apart. In back, restore[0] takes rows away and restore[1] puts the kept ones
    // in, so the order is lines out, header out, header in, lines in: a line is at no moment
    // without its header.
    return {
        .name = "the delete of a whole expense request",
        .covers = {u"screen: TDISPERSIONPRUEBA"_s},
        .program = u"UKRAVEN"_s,
        .resetTables = {u"ZEP.DISPERSION1"_s, u"ZEP.DISPERSION"_s},
        .prepare =
            [header, lines](RefusedWriterTest& t) {
                treasury::RegisterRequestScreens();
                t.Exec(header.keep + lines.keep);
            },
        .steps = {{.what = "its lines' delete", .table = u"ZEP.DISPERSION1"_s, .event = u"DELETE"_s,
                   .notDone = u"No se eliminó la solicitud ni sus renglones: "_s},
                  // the engine's own delete: its words for a duplicate, and for a row
                  // still referred to "Eliminación no válida, hay información que
                  // depende de este registro"
                  {.what = "its header's delete", .table = u"ZEP.DISPERSION"_s, .event = u"DELETE"_s,
                   .duplicate = u"Ya existe el registro"_s, .except = {Refusal::Cause::Key}},
                  {.what = "the commit", .table = u"ZEP.DISPERSION1"_s, .event = u"DELETE"_s,
                   .at = Refusal::At::Commit, .notDone = u"No se eliminó el registro: "_s}},
        .press =
            [](RefusedWriterTest& t) {
                // The screen is a local of the press, so each press opens a new one and the case
                // needs no open, kept or close. Opening in delete mode, the question and the
                // delete itself are all set off by the one QVObjDsp call below.
                treasury::TDISPERSIONPRUEBA screen;
                // This must be set before QVObjDsp. The code after that call counts on getting
                // control back while the screen may still be loaded, as it is when a refused
                // delete leaves it up.
                screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short b = 7, u = 3, y = 2026;
                int folio = 1;
                qv::Date day = qv::Date::fromYmd(2026, 12, 14);
                // The mode word decides what the same screen is opened for: "DLT" here deletes the
                // request named by the arguments, where the case of the new request passes "INS"
                // to enter one.
                QString mode = u"DLT"_s;
                screen.QVObjDsp(b, u, folio, y, day, mode);
                t.Pump();
                // A screen that has closed itself after its delete is left alone. One still loaded
                // is unloaded here, before the local goes out of scope, and the pump after it lets
                // the pending events of that unload run.
                if (screen.isLoaded())
                    screen.Unload();
                t.Pump();
            },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.DISPERSION1 WHERE %1) || '/' || (SELECT COUNT(*) FROM "
                   "ZEP.DISPERSION WHERE %1)"_s.arg(key),
        .done = u"0/0"_s,
        // the lines before their header goes, after it comes back
        .back = {lines.restore[0], header.restore[0], header.restore[1], lines.restore[1]},
    };
}

// "Firmas de Tesorería" of branch 1, unit 1: the coordinator's title typed
// over, "Aceptar".
ZEP_REFUSED_WRITER(TreasurySignatoriesChanged)
{
    // The screen's holder is shared because open, press, kept and close are separate lambdas, run
    // one after another once this function has returned. Each takes a copy of the pointer, so they
    // work on the same screen and the holder lives as long as the last of them.
    auto s = std::make_shared<RowScreen<treasury::TFIRMASTESORERIA>>();
    s->show = [](treasury::TFIRMASTESORERIA& screen) {
        short branch = 1, unit = 1, set = 1;
        screen.QVObjDsp(branch, unit, set);
    };
    s->fill = [](treasury::TFIRMASTESORERIA& screen, RefusedWriterTest& t) {
        // The title is typed in small letters and looked for in capitals, both in the box by kept
        // and in the table by written. The case therefore also fails if the field stops turning
        // its text into capitals.
        zeptest::Type(&screen, u"edtQVA1585"_s, u"coordinador de pagos"_s);
        t.Pump();
    };
    // The condition names one row, and written relies on that: its SELECT reads titulo2 itself,
    // not a count, and compares it with a single text. The same condition picks the row that is
    // kept and put back.
    const QString where = u"SucCve = 1 AND UopCve = 1 AND constes = 1"_s;
    const zeptest::refusals::KeptRows row = zeptest::refusals::KeepRows(u"ZEP.FIRMASTESORERIA"_s, where);
    // Only one table is touched, so row.restore can be handed to back as it stands, its delete
    // first and the kept row after it. There is no parent or child whose order has to be woven in,
    // as there is for a request and its lines.
    return {
        .name = "the treasury's signatories changed",
        .covers = {u"screen: TFIRMASTESORERIA"_s},
        .program = u"UKRAVEN"_s,
        .resetTables = {u"ZEP.FIRMASTESORERIA"_s},
        .prepare =
            [row](RefusedWriterTest& t) {
                treasury::RegisterSignatoryScreens();
                t.Exec(row.keep);
            },
        .steps = {{.what = "the row", .table = u"ZEP.FIRMASTESORERIA"_s, .event = u"UPDATE"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = u"ZEP.FIRMASTESORERIA"_s, .event = u"UPDATE"_s,
                   .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest&) { s->Kept(u"edtQVA1585"_s, u"COORDINADOR DE PAGOS"_s); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT titulo2 FROM ZEP.FIRMASTESORERIA WHERE "_s + where,
        .done = u"COORDINADOR DE PAGOS"_s,
        .back = row.restore,
    };
}

// "Firmas de Solicitudes de Recursos" of branch 7, unit 3: the lines entered
// (the header written), a new area 720 typed with its person and post, the
// lines left: committed with the header.
ZEP_REFUSED_WRITER(TreasuryRequestSignatoryArea)
{
    // No fill is set here, unlike the other row screens. Entering the lines already writes the
    // header, which is the first of the steps to be refused, so the click and all the typing
    // belong to the press.
    auto s = std::make_shared<RowScreen<treasury::TFIRMSOL>>();
    s->show = [](treasury::TFIRMSOL& screen) {
        short branch = 7, unit = 3, set = 1;
        screen.QVObjDsp(branch, unit, set);
    };
    // The text holds the table and its condition together, so the same words can follow both
    // "SELECT COUNT(*) FROM" and "DELETE FROM". Area 720 must not be there beforehand: the
    // expected count is 1, the insert must not meet a row of its own key, and back simply deletes
    // it.
    const QString line = u"ZEP.FIRMSOL1 WHERE SucCve = 7 AND UopCve = 3 AND consfirma = 1 AND areasolicitante = 720"_s;
    return {
        .name = "a requesting area's signatory",
        .covers = {u"screen: TFIRMSOL"_s},
        .program = u"UKRAVEN"_s,
        .resetTables = {u"ZEP.FIRMSOL1"_s, u"ZEP.FIRMSOL"_s},
        .prepare = [](RefusedWriterTest&) { treasury::RegisterSignatoryScreens(); },
        .steps = {{.what = "the header's write as its lines are entered", .table = u"ZEP.FIRMSOL"_s,
                   .event = u"UPDATE"_s, .duplicate = u"Ya existe el registro"_s},
                  // a line met as a duplicate, or whose header the embedded engine finds missing, is
                  // told and stays on its row for the clerk to correct: he drops it and leaves the
                  // lines
                  {.what = "the area", .table = u"ZEP.FIRMSOL1"_s, .event = u"INSERT"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = u"ZEP.FIRMSOL1"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                // A failed ASSERT leaves just the lambda it stands in, here the press. It must
                // come before the reference below, which would otherwise be bound through an empty
                // pointer.
                ASSERT_TRUE(s->screen && s->screen->isOpen());
                treasury::TFIRMSOL& screen = *s->screen;
                qv::screens::TransactionGridView* grid = screen.GridView();
                // The last row of the model is the one in which a new line is typed, and column 0
                // is its area. The click moves the focus from the header into the grid, and that
                // move is what makes the screen write the header.
                gridtest::Click(grid, screen.GridModel()->rowCount() - 1, 0);
                // Level 2 means the clerk is in the lines. If the header's write was refused the
                // screen stays on the header, and the keys that follow would be typed into
                // whatever has the focus there.
                if (screen.Level() != 2)
                    return;   // the header refused: told, the clerk stays on it
                // The keys go to the cell that has the focus, not to a named box, so the order
                // matters: area, person, post, with a Tab to move on after each. A step added or
                // left out would shift the texts into the wrong columns.
                gridtest::Type(u"720"_s);
                gridtest::Key(Qt::Key_Tab);
                gridtest::Type(u"ines salazar"_s);
                gridtest::Key(Qt::Key_Tab);
                gridtest::Type(u"jefa de compras"_s);
                gridtest::Key(Qt::Key_Tab);   // the last cell: the line is written
                if (screen.Level() != 2)
                    return;   // the visit ended with its line
                // A row still in edit after the last Tab is one that was not written. It has to be
                // dropped before the lines are left, or leaving would find it still pending. When
                // the line was written this is skipped and the leave commits it.
                if (screen.GridModel()->rowEdited())
                    gridtest::Key(Qt::Key_Escape);   // the line refused and told: the clerk drops it
                // Giving the focus to a header field is how the lines are left, so this line, and
                // not a button, sets off the commit. It is where a refusal at the commit shows
                // itself.
                screen.Field(u"edtQVA1749"_s)->setFocus();   // the lines left: committed
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) { ASSERT_TRUE(s->screen && s->screen->isOpen()); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM "_s + line,
        .done = u"1"_s,
        .back = {u"DELETE FROM "_s + line},
    };
}

// "Captura de Disponible" of a head-office treasurer: branch 7, unit 3's
// week 51 of 2026 typed, its amount typed over, "Aceptar".
ZEP_REFUSED_WRITER(TreasuryAvailableCashWeek)
{
    auto s = std::make_shared<RowScreen<treasury::TCAPDISPONIBLE>>();
    s->show = [](treasury::TCAPDISPONIBLE& screen) {
        // Office 1, unit 1 is the treasurer's own place, not the one whose cash is changed. The
        // row's branch 7 and unit 3 are typed into the screen by fill, and they are what the
        // condition below looks for.
        short office = 1, unit = 1;
        QString login = u"TESORERO"_s;
        screen.QVObjDsp(office, unit, login);
    };
    s->fill = [](treasury::TCAPDISPONIBLE& screen, RefusedWriterTest& t) {
        // The first four boxes make up the key 7, 3, 51, 2026, in the order of the condition
        // below, and the amount comes last, typed over the one that row has. The pairs hold plain
        // char pointers, hence the fromLatin1 before the name is used as a QString.
        for (const auto& [box, text] : {std::pair{"edtQVA47", u"7"_s}, std::pair{"edtQVA48", u"3"_s},
                                        std::pair{"edtQVA1567", u"51"_s}, std::pair{"edtQVA368", u"2026"_s},
                                        std::pair{"edtQVA1568", u"90000"_s}})
            zeptest::Type(&screen, QString::fromLatin1(box), text);
        t.Pump();
    };
    // The condition is used bare to keep the row and with "AND impdisponible = 90000" added in
    // written. A row left with its old amount thus counts as 0 and the changed one as 1. The week
    // has to exist beforehand, since the step refused is an UPDATE.
    const QString where = u"SucCve = 7 AND UopCve = 3 AND numper = 51 AND anio = 2026"_s;
    const zeptest::refusals::KeptRows row = zeptest::refusals::KeepRows(u"ZEP.CAPDISPONIBLE"_s, where);
    return {
        .name = "a week's available cash changed",
        .covers = {u"screen: TCAPDISPONIBLE"_s},
        .program = u"UKRAVEN"_s,
        .resetTables = {u"ZEP.CAPDISPONIBLE"_s},
        .prepare =
            [row](RefusedWriterTest& t) {
                treasury::RegisterAvailableCashScreens();
                t.Exec(row.keep);
            },
        .steps = {{.what = "the week", .table = u"ZEP.CAPDISPONIBLE"_s, .event = u"UPDATE"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = u"ZEP.CAPDISPONIBLE"_s, .event = u"UPDATE"_s,
                   .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest&) { ASSERT_TRUE(s->screen && s->screen->isOpen()); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM ZEP.CAPDISPONIBLE WHERE "_s + where + u" AND impdisponible = 90000"_s,
        .done = u"1"_s,
        .back = row.restore,
    };
}

// "Concentración de Fondos" called from the concentrations' panel to add one
// for branch 7, unit 3 (folio 4 proposed): its date, programme
// "Oportunidades", budget item, amount and remark typed, "Aceptar": numbered
// under the series' lock and committed, the screen closed.
ZEP_REFUSED_WRITER(TreasuryNewConcentration)
{
    auto s = std::make_shared<RowScreen<treasury::TCONCENTRACION>>();
    s->show = [](treasury::TCONCENTRACION& screen) {
        short branch = 7, unit = 3, year = 2026;
        int folio = 4;
        QString mode = u"INS"_s;
        screen.QVObjDsp(branch, unit, folio, year, mode);
    };
    s->fill = [](treasury::TCONCENTRACION& screen, RefusedWriterTest& t) {
        // The text is typed into a named box, but the Tab goes to whatever has the focus then, so
        // the box is left as a clerk would leave it. The pump lets the work set off by leaving one
        // field end before the next is typed.
        const auto typeTab = [&](const QString& box, const QString& text) {
            zeptest::Type(&screen, box, text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            t.Pump();
        };
        // Dates are typed day first, so this is 15 December 2026. Its year agrees with the year
        // the screen was opened for and with ayocon = 2026 in the condition below.
        typeTab(u"edtQVA1788"_s, u"15/12/2026"_s);
        // The programme is picked by its place in the list, not typed, so typeTab cannot be used
        // and the Tab and the pump are written out after it.
        zeptest::Choose(&screen, u"cmbQVA2730"_s, 4);   // "Oportunidades"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        t.Pump();
        typeTab(u"edtQVA186"_s, u"7211053"_s);
        typeTab(u"edtQVA1787"_s, u"1234.5"_s);
        typeTab(u"edtQVA1775"_s, u"reintegro semanal"_s);
    };
    // The row is known by its remark and not by folio 4: that number is merely proposed, and the
    // one stored is given under the lock when the screen is accepted. The remark stands in
    // capitals because the screen stores it so, though fill types it in small letters. Count and
    // clean-up share the text.
    const QString row = u"ZEP.CONCENTRACION WHERE SucCve = 7 AND UopCve = 3 AND ayocon = 2026 AND obscon = "
                        "'REINTEGRO SEMANAL'"_s;
    return {
        .name = "a new concentration of funds",
        .covers = {u"screen: TCONCENTRACION"_s},
        .program = u"UKRAVEN"_s,
        .resetTables = {u"ZEP.CONCENTRACIONTMP"_s, u"ZEP.CONCENTRACION"_s},
        .prepare = [](RefusedWriterTest&) { treasury::RegisterConcentrationScreens(); },
        .steps = {{.what = "the concentration", .table = u"ZEP.CONCENTRACION"_s, .event = u"INSERT"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = u"ZEP.CONCENTRACION"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest&) { s->Kept(u"edtQVA1775"_s, u"REINTEGRO SEMANAL"_s); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM "_s + row,
        .done = u"1"_s,
        .back = {u"DELETE FROM "_s + row},
    };
}

namespace {

// "Envío de Solicitudes de Recursos" of head office (branch 1, unit 1),
// programme "Gastos" of 2026 listed, its first line (branch 45's 21010001 of
// 5,800.00, week 51) ticked.
struct SendingPanel : zeptest::refusals::Opened<treasury::WABCDIS> {
    // The constructor sets just the two parts that are this panel's own, how it is shown and how
    // it is filled in. Two cases use it, and the transfer's wraps fill with a further step, so
    // what is done here has to suit both.
    SendingPanel()
    {
        show = [](treasury::WABCDIS& panel) { panel.QVObjDsp(short(1), short(1)); };
        fill = [](treasury::WABCDIS& panel, RefusedWriterTest& t) {
            zeptest::Choose(&panel, u"cmbQVVTpoprogram"_s, 1);
            zeptest::Type(&panel, u"edtQVVAyo1"_s, u"2026"_s);
            // The programme and the year have to be set before this button, which lists the rows
            // by them. The checks and the tick below work on the list that it brings.
            zeptest::Press(&panel, u"qvBtn24"_s);   // "Renovar"
            t.Pump();
            // An empty list stops fill here, before an index into row 0 is asked for. The ASSERT
            // returns from this lambda alone and leaves its failure recorded.
            ASSERT_GT(panel.Model()->rowCount(), 0);
            // The row is ticked by its place, but the cases speak of branch 45 in their conditions
            // and counts. They hold as long as the demo's branch 45 line is the first one listed
            // for the programme and year chosen above.
            zeptest::ClickTick(panel.Grid(), panel.Model()->index(0, treasury::WABCDIS::ColSeleccionado));
            t.Pump();
        };
    }
};

// A print of ticked request lines in one unit: the old marks (`old`)
// cleared, the ticked line and its request marked (their mark columns), the
// report drawn and the printed marks (`printed`) cleared, then the commit.
QList<zeptest::refusals::RefusedStep> PrintMarkSteps(const QString& old, const QString& lineMark,
                                                     const QString& requestMark, const QString& printed,
                                                     const QString& notDone)
{
    // Five of the steps are updates of the same two tables, so the condition in when has to single
    // out the one meant. With mark movimientoimpreso3, old "OLD.SucCve = 33" and printed
    // "OLD.SucCve = 45", the third step becomes "NEW.movimientoimpreso3 = 1" and the fifth
    // "OLD.SucCve = 45 AND NEW.movimientoimpreso3 = 0". The old and the printed rows must
    // therefore be different rows.
    return {{.what = "the old line marks' clearing", .table = u"ZEP.DISPERSION1"_s, .event = u"UPDATE"_s,
             .when = old, .notDone = notDone},
            {.what = "the old request marks' clearing", .table = u"ZEP.DISPERSION"_s, .event = u"UPDATE"_s,
             .when = old, .notDone = notDone},
            {.what = "the ticked line's mark", .table = u"ZEP.DISPERSION1"_s, .event = u"UPDATE"_s,
             .when = u"NEW.%1 = 1"_s.arg(lineMark), .notDone = notDone},
            {.what = "its request's mark", .table = u"ZEP.DISPERSION"_s, .event = u"UPDATE"_s,
             .when = u"NEW.%1 = 1"_s.arg(requestMark), .notDone = notDone},
            {.what = "the printed marks' clearing", .table = u"ZEP.DISPERSION1"_s, .event = u"UPDATE"_s,
             .when = u"%1 AND NEW.%2 = 0"_s.arg(printed, lineMark), .notDone = notDone},
            {.what = "the commit", .table = u"ZEP.DISPERSION1"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit}};
}

// Shared by the panel's print, its transfer and the bank list. The tables of lines stand before
// the tables of their requests, for the copies as for the originals, the same order in which the
// cases delete rows.
const QStringList kSendingTables{u"ZEP.DISPERSIONTMP1"_s, u"ZEP.DISPERSIONTMP"_s, u"ZEP.DISPERSION1"_s,
                                  u"ZEP.DISPERSION"_s, u"ZEP.BKCUENTABANCARIA"_s, u"ZEP.VW_UO_VOSK"_s,
                                  u"ZEP.VW_SUCURSAL_VOSK"_s};

} // namespace

// "Imprimir" of the sending panel with branch 45's line ticked and branch
// 33's request left marked by an earlier print: the old marks cleared, the
// ticked line and its request marked, the capture validation printed and
// their marks cleared, in one unit.
ZEP_REFUSED_WRITER(TreasuryCaptureValidationPrint)
{
    auto s = std::make_shared<SendingPanel>();
    // These statements serve both as preparation and as way back. A print that went through has
    // cleared branch 33's marks, and running the updates again sets them as they were. Branch 33
    // is chosen apart from the ticked branch 45, so that the two clearings can be told from each
    // other.
    const QStringList marked{u"UPDATE ZEP.DISPERSION1 SET movimientoimpreso3 = 1 WHERE SucCve = 33"_s,
                             u"UPDATE ZEP.DISPERSION SET movimientoimpreso0 = 1 WHERE SucCve = 33"_s};
    const QString notDone = u"No se imprimió la validación de captura: "_s;
    // The sums are taken over branch 33, whose marks start at 1 and end at 0. Branch 45's marks
    // would prove little, since they are set and cleared again within the same unit.
    return {
        .name = "the sending panel's capture validation print",
        .covers = {u"treasury/sending/WABCDIS.cpp: treasury::WABCDIS::PrintSelection"_s,
                   u"treasury/authorisation/PDESMARCADISOF_MOD.cpp: PDESMARCADISOF_MOD::Execute"_s,
                   u"treasury/authorisation/PMARCASELEOFCDIS_MOD.cpp: PMARCASELEOFCDIS_MOD::Execute"_s,
                   u"treasury/authorisation/PVALCAPFOLIODIS_MOD.cpp: PVALCAPFOLIODIS_MOD::Execute"_s},
        .program = u"UKRAVEN"_s,
        .resetTables = kSendingTables,
        .prepare = [marked](RefusedWriterTest& t) { t.Exec(marked); },
        .steps = PrintMarkSteps(u"OLD.SucCve = 33"_s, u"movimientoimpreso3"_s, u"movimientoimpreso0"_s,
                                u"OLD.SucCve = 45"_s, notDone),
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Impsele"_s); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close =
            [s](RefusedWriterTest& t) {
                // A print that went through puts up a report viewer, a window apart from the
                // panel. It is taken away before the panel is closed, so that it is not left
                // standing for what runs next.
                zeptest::refusals::TakeViewers();
                s->Close(t);
            },
        .written = u"SELECT (SELECT SUM(movimientoimpreso3) FROM ZEP.DISPERSION1 WHERE SucCve = 33) || '/' || "
                   "(SELECT SUM(movimientoimpreso0) FROM ZEP.DISPERSION WHERE SucCve = 33)"_s,
        .done = u"0/0"_s,
        .back = marked,
    };
}

// "Transferir" of the sending panel: branch 45's ticked line of week 51
// copied for payment with its request, sent and its request marked, in one
// unit (the bank list of it follows, a unit of its own).
ZEP_REFUSED_WRITER(TreasuryLineTransfer)
{
    auto s = std::make_shared<SendingPanel>();
    const QString where = u"SucCve = 45"_s;
    const zeptest::refusals::KeptRows lines = zeptest::refusals::KeepRows(u"ZEP.DISPERSION1"_s, where);
    const zeptest::refusals::KeptRows requests = zeptest::refusals::KeepRows(u"ZEP.DISPERSION"_s, where);
    // The same words are expected for a refusal at any of the five steps, the commit included: the
    // copies, the sent mark and the request's mark are one unit, so a refusal anywhere means that
    // no line was transferred.
    const QString notDone = u"No se transfirió ningún renglón: "_s;
    // The same request also has a line of item 26010001, so the 1 in each half of "1/1" shows that
    // just the ticked line was sent and copied. In back the copies go first, then the lines and
    // their request are deleted and put back, request before lines.
    return {
        .name = "the sending panel's transfer",
        .covers = {u"treasury/sending/PENVIADIS_MOD.cpp: PENVIADIS_MOD::Execute"_s},
        .program = u"UKRAVEN"_s,
        .resetTables = kSendingTables,
        .prepare =
            [s, lines, requests](RefusedWriterTest& t) {
                t.Exec(lines.keep + requests.keep);
                // The panel's own fill is copied into the new function before it is replaced.
                // Calling s->fill from inside would make it call itself without end. The
                // replacement does what the shared panel does, list and tick, and then types week
                // 51, which the transfer needs and the print does not.
                s->fill = [fill = s->fill](treasury::WABCDIS& panel, RefusedWriterTest& t) {
                    fill(panel, t);
                    zeptest::Type(&panel, u"edtQVVPeriodo1"_s, u"51"_s);
                };
            },
        // a copy met as a duplicate is there already: it stays as it was
        .steps = {{.what = "the request's copy", .table = u"ZEP.DISPERSIONTMP"_s, .event = u"INSERT"_s,
                   .notDone = notDone, .except = {Refusal::Cause::Duplicate}},
                  {.what = "the line's copy", .table = u"ZEP.DISPERSIONTMP1"_s, .event = u"INSERT"_s,
                   .notDone = notDone, .except = {Refusal::Cause::Duplicate}},
                  {.what = "the line sent", .table = u"ZEP.DISPERSION1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.registroenviado = 1 AND OLD.registroenviado = 0"_s, .notDone = notDone},
                  {.what = "its request marked", .table = u"ZEP.DISPERSION"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.movimientoimpreso0 = 1 AND OLD.movimientoimpreso0 = 0"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.DISPERSIONTMP1"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Transferir"_s); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close =
            [s](RefusedWriterTest& t) {
                zeptest::refusals::TakeViewers();
                s->Close(t);
            },
        .written = u"SELECT (SELECT SUM(registroenviado) FROM ZEP.DISPERSION1 WHERE SucCve = 45) || '/' || "
                   "(SELECT COUNT(*) FROM ZEP.DISPERSIONTMP1 WHERE SucCve = 45)"_s,
        .done = u"1/1"_s,
        .back = QStringList{u"DELETE FROM ZEP.DISPERSIONTMP1 WHERE SucCve = 45"_s,
                            u"DELETE FROM ZEP.DISPERSIONTMP WHERE SucCve = 45"_s, lines.restore[0],
                            requests.restore[0], requests.restore[1], lines.restore[1]},
    };
}

// The bank list of a transfer, as the sending panel runs it once the
// transfer committed (branch 45's lines 21010001 and 26010001 of week 51
// handed over, marked pending with their request): the list shown, the
// lines' and the request's marks cleared in one unit, what was refused told as the panel
// tells it.
ZEP_REFUSED_WRITER(TreasuryBankList)
{
    // Prepare writes this list and the press reads it, as two lambdas that share nothing else. It
    // stands in for what the panel keeps in hand between the transfer and the bank list.
    struct State {
        QList<treasury::RequestLine> sent;   // what the transfer handed over
    };
    auto s = std::make_shared<State>();
    const QString where = u"SucCve = 45"_s;
    // The order of this list is relied on by the loops below: each table of lines comes before the
    // table of its requests. A table added here has to keep to that, children ahead of parents.
    const QList<zeptest::refusals::KeptRows> kept{zeptest::refusals::KeepRows(u"ZEP.DISPERSIONTMP1"_s, where),
                                                  zeptest::refusals::KeepRows(u"ZEP.DISPERSIONTMP"_s, where),
                                                  zeptest::refusals::KeepRows(u"ZEP.DISPERSION1"_s, where),
                                                  zeptest::refusals::KeepRows(u"ZEP.DISPERSION"_s, where)};
    QStringList keep, back;
    for (const auto& k : kept) {
        keep += k.keep;
        back << k.restore[0];   // the children's rows go first, come back last
    }
    // Walking backwards puts parents in before children. After the four deletes in list order, the
    // rows come back as DISPERSION, DISPERSION1, DISPERSIONTMP, DISPERSIONTMP1, so a line finds
    // its request there when it is inserted.
    for (auto k = kept.rbegin(); k != kept.rend(); ++k)
        back << k->restore[1];
    const QString notDone = u"No se quitaron sus marcas de pendiente de envío a bancos: "_s;
    return {
        .name = "the bank list of a transfer",
        .covers = {u"treasury/sending/PENVBANDIS_MOD.cpp: PENVBANDIS_MOD::Execute"_s},
        .program = u"UKRAVEN"_s,
        .resetTables = kSendingTables,
        .prepare =
            [s, keep](RefusedWriterTest& t) {
                // Both lines belong to the same request, 1 of 2026, and differ in their item
                // alone. The whole key is spelled out because no panel is open here to supply it
                // from a ticked row.
                QList<PENVIADIS_MOD::Line> lines;
                for (const int item : {21010001, 26010001})
                    lines << PENVIADIS_MOD::Line{
                        .key = {.SucCve = 45, .UopCve = 1, .foldis = 1, .ayodis = 2026,
                                .fecha_solpago = qv::Date::fromYmd(2026, 12, 23), .ppartida = item,
                                .area_registro = 100},
                        .TpoProgram = 8};
                // The real transfer is run to set the scene, with nothing refused yet, and 0 is
                // its success. It marks the rows as pending and fills s->sent, without which the
                // press would have no lines to list.
                ASSERT_EQ(PENVIADIS_MOD::Execute(lines, 51, &s->sent), 0);
                // The rows are kept after the transfer, not before it, so back returns them to the
                // state handed over, with their pending marks set. Kept earlier, they would come
                // back unmarked, and the next press would have no marks to clear.
                t.Exec(keep);
            },
        .steps = {{.what = "the lines' marks", .table = u"ZEP.DISPERSION1"_s, .event = u"UPDATE"_s,
                   .notDone = notDone},
                  {.what = "their request's mark", .table = u"ZEP.DISPERSION"_s, .event = u"UPDATE"_s,
                   .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.DISPERSION1"_s, .event = u"UPDATE"_s,
                   .at = Refusal::At::Commit, .notDone = notDone}},
        .press =
            [s](RefusedWriterTest& t) {
                const PENVBANDIS_MOD::Result list = PENVBANDIS_MOD::Execute(1, 1, s->sent);
                // Execute hands back how the clearing of the marks went instead of telling it, so
                // the press shows the message itself, as the panel does. Without it a refusal
                // would pass unseen and the expected words would not be found.
                if (list.marks.status != 0)
                    qv::ShowMessage(treasury::print_marks::Refusal(
                                        list.marks, u"no se quitaron sus marcas de pendiente de envío a bancos"_s),
                                    qv::MsgButtons::Ok, qv::MsgIcon::Warning);
                t.Pump();
                zeptest::refusals::TakeViewers();
            },
        .written = u"SELECT (SELECT SUM(movimientoimpreso3) FROM ZEP.DISPERSION1 WHERE SucCve = 45 AND foldis = 1) "
                   "|| '/' || (SELECT SUM(movimientoimpreso0) FROM ZEP.DISPERSION WHERE SucCve = 45)"_s,
        .done = u"0/0"_s,
        .back = back,
    };
}

// The one-off repair of 2009's request periods, run by its name: branch
// 45's request 1 of 2009 (week 12) and its line of week 30 given the
// request's week, in one unit.
ZEP_REFUSED_WRITER(TreasuryPeriodRepair)
{
    // The same rows prepare the case and undo it. They begin with deletes, lines before requests,
    // so they can be run again whatever state a press left. The request is given week 12 and its
    // line week 30, so the repair has a difference to correct.
    const QStringList rows{
        u"DELETE FROM ZEP.DISPERSION1 WHERE ayodis = 2009"_s, u"DELETE FROM ZEP.DISPERSION WHERE ayodis = 2009"_s,
        u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, fecdis, foldis2, anio, periodo) "
        "VALUES (45, 1, 1, 2009, '2009-03-16 00:00:00', '2009-03-16 00:00:00', 901, 2009, 12)"_s,
        u"INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, area_registro, "
        "TpoProgram, periodox, registroenviado, area_solicitante, nivel_tramite, importetotal, oficioautorizacion) "
        "VALUES (45, 1, 1, 2009, '2009-03-16 00:00:00', 21010001, 100, 8, 30, 0, 0, 1, 100.00, ' ')"_s};
    const QString notDone = u"No se corrigió el período de ninguna solicitud: "_s;
    // The query reads periodox without a count, which works because the rows above leave a single
    // line in 2009. It gives 30 before the repair or after a refused one, and 12, the request's
    // own week, once it is committed.
    return {
        .name = "the repair of 2009's request periods",
        .covers = {u"treasury/sending/PPERIODO_MOD.cpp: PPERIODO_MOD::Execute"_s},
        .program = u"UKRAVEN"_s,
        .resetTables = {u"ZEP.DISPERSION1"_s, u"ZEP.DISPERSION"_s},
        .prepare = [rows](RefusedWriterTest& t) { t.Exec(rows); },
        .steps = {{.what = "the line's period", .table = u"ZEP.DISPERSION1"_s, .event = u"UPDATE"_s,
                   .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.DISPERSION1"_s, .event = u"UPDATE"_s,
                   .at = Refusal::At::Commit, .notDone = notDone}},
        .press =
            [](RefusedWriterTest& t) {
                // The repair takes no arguments and finds its requests itself. That is why the
                // rows clear the whole of 2009 first, leaving it this one request and its line.
                PPERIODO_MOD::Execute();
                t.Pump();
            },
        .written = u"SELECT periodox FROM ZEP.DISPERSION1 WHERE ayodis = 2009"_s,
        .done = u"12"_s,
        .back = rows,
    };
}

namespace {

// Branch 45, unit 1's request 1 of this year (unique folio 101, 14 December),
// its line of item 26010001 waiting for authorising area 500.
QStringList WaitingLine()
{
    // The year is that of the day the case runs, and one arg(year) fills each %1 of a statement:
    // in 2026 the date reads '2026-12-14 00:00:00'. The case calls this once and uses the same
    // list to prepare and to undo, so both speak of the same year.
    const int year = qv::Date::Today().year();
    return {u"DELETE FROM ZEP.DISPERSION1 WHERE SucCve = 45"_s, u"DELETE FROM ZEP.DISPERSION WHERE SucCve = 45"_s,
            u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, fecdis, fecha_pago, "
            "DisponibilidadLiquida, foldis2, movimientoimpreso0, movimientoimpreso1, anio, periodo) VALUES (45, 1, 1, "
            "%1, '%1-12-14 00:00:00', '%1-12-14 00:00:00', '0001-01-01 00:00:00', 0, 101, 0, 0, %1, 50)"_s.arg(year),
            u"INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, area_registro, "
            "TpoProgram, periodox, registroenviado, area_solicitante, nivel_tramite, importetotal, oficioautorizacion, "
            "importedis, tasaiva, movimientoimpreso, movimientoimpreso3, UsuAutorizaOfi) VALUES (45, 1, 1, %1, "
            "'%1-12-14 00:00:00', 26010001, 500, 8, 50, 0, 500, 2, 100.00, ' ', 100.00, 0, 1, 0, ' ')"_s.arg(year)};
}

const QStringList kAuthorisationTables{u"ZEP.VW_UO_VOSK"_s, u"ZEP.DISPERSIONTMP1"_s, u"ZEP.DISPERSIONTMP"_s,
                                       u"ZEP.DISPERSION1"_s, u"ZEP.DISPERSION"_s};

// "Autorización" of head office's area 500 (branch 1, unit 1), its waiting
// line ticked.
struct AuthorisationPanel : zeptest::refusals::Opened<treasury::WAUTORIZADIS> {
    AuthorisationPanel()
    {
        // The panel is opened for area 500, the area_registro of the line made by WaitingLine.
        // With another area the search in fill would not be looking at the list that line waits
        // in.
        show = [](treasury::WAUTORIZADIS& panel) {
            short branch = 1, unit = 1;
            int area = 500;
            QString user = u"AUTORIZA500"_s;
            panel.QVObjDsp(branch, unit, area, user);
        };
        // The lambda keeps the address of this object to store the row it finds. The cases hold
        // the panel through a shared pointer, so the address stays good; a copy of the struct
        // would have a fill that still writes to the first one.
        fill = [this](treasury::WAUTORIZADIS& panel, RefusedWriterTest& t) {
            QAbstractItemModel* m = panel.Grid()->model();
            // Set back to -1 because the panel may be filled again after being reopened, when the
            // row found before no longer counts. If no row shows branch 45 it stays -1 and the
            // ASSERT below stops before the tick.
            row = -1;
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->data(m->index(r, 0)).toString() == u"45"_s)
                    row = r;
            ASSERT_GE(row, 0) << "branch 45's line is not listed";
            zeptest::ClickTick(panel.Grid(), m->index(row, 7));
            t.Pump();
        };
    }
    int row = -1;   // the line's row
};

} // namespace

// "Autorización": the ticked line given letter OF-8, "Aceptar".
ZEP_REFUSED_WRITER(TreasuryLineAuthorised)
{
    auto s = std::make_shared<AuthorisationPanel>();
    const QStringList rows = WaitingLine();
    // The expected words end at the open bracket. What the message puts inside it belongs to the
    // particular line, so it is left out of the text looked for.
    const QString notDone = u"La base de datos no guardó la autorización del renglón ("_s;
    // Letter and level are read together: WaitingLine gives a blank letter and nivel_tramite 2, so
    // the query reads " /2" before the press and "OF-8/1" when the line is authorised. Running the
    // rows again deletes that line and makes it waiting once more.
    return {
        .name = "a request line's authorisation",
        .covers = {u"treasury/authorisation/PAUTORIZADIS_MOD.cpp: PAUTORIZADIS_MOD::Execute"_s},
        .program = u"UKRAVEN"_s,
        .resetTables = kAuthorisationTables,
        .prepare = [rows](RefusedWriterTest& t) { t.Exec(rows); },
        .steps = {{.what = "the line's letter", .table = u"ZEP.DISPERSION1"_s, .event = u"UPDATE"_s,
                   .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.DISPERSION1"_s, .event = u"UPDATE"_s,
                   .at = Refusal::At::Commit, .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                // Checked first because the next line reaches through the screen pointer. The
                // letter is typed at each press, over whatever a refused one has left in the box,
                // while the tick made by fill is not repeated.
                s->StillOpen();
                zeptest::Type(s->screen.get(), u"edtQVVOfiaut"_s, u"OF-8"_s);
                s->Press(t, u"Btn_enter"_s);
            },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT oficioautorizacion || '/' || nivel_tramite FROM ZEP.DISPERSION1 WHERE SucCve = 45"_s,
        .done = u"OF-8/1"_s,
        .back = rows,
    };
}

// The authorisation panel's delete of a request: the waiting line ticked and
// highlighted, its request deleted by its unique folio (the line of area
// 500, then the header with it), in one unit.
ZEP_REFUSED_WRITER(TreasuryRequestDeletedByItsFolio)
{
    auto s = std::make_shared<AuthorisationPanel>();
    const QStringList rows = WaitingLine();
    const QString notDone = u"No se eliminaron los renglones de la solicitud ("_s;
    return {
        .name = "a request deleted by its unique folio",
        .covers = {u"treasury/authorisation/PELIMDISP_MOD.cpp: PELIMDISP_MOD::Execute"_s},
        .program = u"UKRAVEN"_s,
        .resetTables = kAuthorisationTables,
        .prepare = [rows](RefusedWriterTest& t) { t.Exec(rows); },
        .steps = {{.what = "the line", .table = u"ZEP.DISPERSION1"_s, .event = u"DELETE"_s, .notDone = notDone},
                  {.what = "the header", .table = u"ZEP.DISPERSION"_s, .event = u"DELETE"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.DISPERSION1"_s, .event = u"DELETE"_s,
                   .at = Refusal::At::Commit, .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                s->StillOpen();
                // The tick made by fill is not enough here: the delete goes by the highlighted
                // row, so the row that fill found and stored is selected first. The call below
                // then asks the panel to delete without going through a button.
                s->screen->Grid()->selectRow(s->row);
                s->screen->DeleteSelected();
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.DISPERSION1 WHERE SucCve = 45) || '/' || (SELECT COUNT(*) FROM "
                   "ZEP.DISPERSION WHERE SucCve = 45)"_s,
        .done = u"0/0"_s,
        .back = rows,
    };
}

namespace {

// Branch 45, unit 1's requests of this year: request 10 of week 50 with an
// unsent line of 1,000.00 (the one the panel lists first), request 11 of week
// 51 left marked by an earlier print, both on Mondays of June.
QStringList BranchRequestRows()
{
    const int year = qv::Date::Today().year();
    // The loop moves to the first Monday on or after 1 June and takes at most six steps. In 2026
    // the first is itself a Monday and stays; in 2027 it is a Tuesday and the loop ends on the
    // 7th.
    QDate monday(year, 6, 1);
    while (monday.dayOfWeek() != Qt::Monday)
        monday = monday.addDays(1);
    // The arg calls follow the numbers of the markers and not the order of the parameters: mark
    // fills %5 and week %6, though week is passed before mark. The year fills %2 twice, as ayodis
    // and as anio. Swapping two calls would still give valid SQL with the wrong values.
    const auto header = [&](int folio, const QDate& day, int unique, int week, int mark) {
        return u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, fecdis, fecha_pago, "
               "DisponibilidadLiquida, foldis2, movimientoimpreso0, movimientoimpreso1, anio, periodo) VALUES (45, 1, "
               "%1, %2, '%3 00:00:00', '%3 00:00:00', '0001-01-01 00:00:00', 0, %4, 0, %5, %2, %6)"_s.arg(folio)
            .arg(year)
            .arg(day.toString(Qt::ISODate))
            .arg(unique)
            .arg(mark)
            .arg(week);
    };
    // The amount is passed as text, so that "1000.00" goes into the statement with its decimals as
    // written. It fills %4 twice, importetotal and importedis, and mark goes to
    // movimientoimpreso2, the line's counterpart of the header's movimientoimpreso1.
    const auto line = [&](int folio, const QDate& day, const char* amount, int mark) {
        return u"INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, area_registro, "
               "TpoProgram, periodox, registroenviado, area_solicitante, nivel_tramite, importetotal, capitul, "
               "oficioautorizacion, importedis, tasaiva, disponibilidadpresupuestal, movimientoimpreso, "
               "movimientoimpreso2, numbandis, numctadis, fecha_pago1, foldis3, movimientoimpreso3, cvebancodis, "
               "numectadis, FechaEnvio, CodiCECOPRE, UsuAutorizaOfi) VALUES (45, 1, %1, %2, '%3 00:00:00', 21010001, "
               "100, 8, 0, 0, 0, 1, %4, 0, ' ', %4, 0, 0, 0, %5, 0, ' ', '0001-01-01 00:00:00', 0, 0, 0, ' ', "
               "'0001-01-01 00:00:00', 0, ' ')"_s.arg(folio)
            .arg(year)
            .arg(day.toString(Qt::ISODate))
            .arg(QString::fromLatin1(amount))
            .arg(mark);
    };
    // Nine days after a Monday is the Wednesday of the following week: from 1 June 2026 this gives
    // 10 June. Request 11 is thus dated later than request 10 and in another week.
    const QDate wednesday = monday.addDays(9);
    // Both tables are emptied whole, so that the list and the sums rest on these rows alone.
    // Headers go in before their lines. Request 10 starts unmarked, to be ticked, and request 11
    // starts with its marks at 1, to be cleared as the old ones.
    return {u"DELETE FROM ZEP.DISPERSION1"_s, u"DELETE FROM ZEP.DISPERSION"_s,
            header(10, monday, 7, 50, 0),     header(11, wednesday, 8, 51, 1),
            line(10, monday, "1000.00", 0),   line(11, wednesday, "700.50", 1)};
}

} // namespace

// "Imprimir" of a branch's requests panel (branch 45, unit 1) with request
// 10's line ticked: the branch's old marks cleared, the ticked line and its
// request marked, the preliminary report printed and their marks cleared, in
// one unit.
ZEP_REFUSED_WRITER(TreasuryBranchPreliminaryReport)
{
    auto s = std::make_shared<zeptest::refusals::Opened<treasury::WABCDISPERSIONSUC>>();
    s->show = [](treasury::WABCDISPERSIONSUC& panel) {
        short branch = 45, unit = 1;
        panel.QVObjDsp(branch, unit);
    };
    s->fill = [](treasury::WABCDISPERSIONSUC& panel, RefusedWriterTest& t) {
        QAbstractItemModel* m = panel.Grid()->model();
        ASSERT_GT(m->rowCount(), 0);
        // Row 0 is request 10, which the panel lists first. The steps below depend on it: they
        // look for "OLD.foldis = 10" when the printed marks are cleared and "OLD.foldis = 11" when
        // the old ones are.
        zeptest::ClickTick(panel.Grid(), m->index(0, treasury::WABCDISPERSIONSUC::ColSeleccionado));
        t.Pump();
    };
    const QStringList rows = BranchRequestRows();
    const QString notDone = u"No se imprimió el informe previo: "_s;
    // This print uses other mark columns than the sending panel's: movimientoimpreso2 on the lines
    // and movimientoimpreso1 on the requests. The sums read 1/1 before the press, from request 11,
    // and 0/0 after it. A refusal at any step has to leave them at 1/1, since the whole print is
    // one unit.
    return {
        .name = "a branch's preliminary report print",
        .covers = {u"treasury/branch_requests/WABCDISPERSIONSUC.cpp: treasury::WABCDISPERSIONSUC::print"_s,
                   u"treasury/branch_requests/PDESMARCADIS_MOD.cpp: PDESMARCADIS_MOD::Execute"_s,
                   u"treasury/branch_requests/PMARCASELEDIS_MOD.cpp: PMARCASELEDIS_MOD::Execute"_s,
                   u"treasury/branch_requests/PVALCAPDISSEM_MOD.cpp: PVALCAPDISSEM_MOD::Execute"_s},
        .program = u"UKRAVEN"_s,
        .resetTables = {u"ZEP.DISPERSION1"_s, u"ZEP.DISPERSION"_s},
        .prepare = [rows](RefusedWriterTest& t) { t.Exec(rows); },
        .steps = PrintMarkSteps(u"OLD.foldis = 11"_s, u"movimientoimpreso2"_s, u"movimientoimpreso1"_s,
                                u"OLD.foldis = 10"_s, notDone),
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Impsele1"_s); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close =
            [s](RefusedWriterTest& t) {
                zeptest::refusals::TakeViewers();
                s->Close(t);
            },
        .written = u"SELECT (SELECT SUM(movimientoimpreso2) FROM ZEP.DISPERSION1 WHERE SucCve = 45) || '/' || "
                   "(SELECT SUM(movimientoimpreso1) FROM ZEP.DISPERSION WHERE SucCve = 45)"_s,
        .done = u"0/0"_s,
        .back = rows,
    };
}

// "Enviar" of the concentrations of branch 7, unit 3 with its unsent
// concentration 2 ticked: copied for head office and marked sent, in one
// unit.
ZEP_REFUSED_WRITER(TreasuryConcentrationSent)
{
    auto s = std::make_shared<zeptest::refusals::Opened<treasury::WABCCONCENTRACION>>();
    s->show = [](treasury::WABCCONCENTRACION& panel) {
        short branch = 7, unit = 3;
        panel.QVObjDsp(branch, unit);
    };
    s->fill = [](treasury::WABCCONCENTRACION& panel, RefusedWriterTest& t) {
        ASSERT_GT(panel.Model()->rowCount(), 0);
        // The row is ticked by its place, and the first one listed is the unsent concentration 2
        // that the condition below names. If the demo's list began with another, the press would
        // send that one and the query would not see it.
        zeptest::ClickTick(panel.Grid(), panel.Model()->index(0, treasury::WABCCONCENTRACION::ColSeleccionado));
        t.Pump();
    };
    // The condition has to name one row, because written reads enviadocon through a subquery that
    // may give one value at most. The copy's table calls its folio folcontmp, so its condition is
    // written out apart and this text cannot serve for it.
    const QString row = u"SucCve = 7 AND UopCve = 3 AND folcon = 2"_s;
    const QString notDone = u"No se envió ninguna concentración: "_s;
    // The query goes from 0/0 to 1/1 when the copy and the sent mark are both stored. Back undoes
    // the two by hand, deleting the copy and setting the mark to 0, so nothing needs to be kept in
    // prepare.
    return {
        .name = "a concentration of funds sent",
        .covers = {u"treasury/concentration/PENVIA2_MOD.cpp: PENVIA2_MOD::Execute"_s},
        .program = u"UKRAVEN"_s,
        .resetTables = {u"ZEP.CONCENTRACIONTMP"_s, u"ZEP.CONCENTRACION"_s},
        .prepare = [](RefusedWriterTest&) { treasury::RegisterConcentrationScreens(); },
        // a copy met as a duplicate is there already: it stays as it was
        .steps = {{.what = "the copy", .table = u"ZEP.CONCENTRACIONTMP"_s, .event = u"INSERT"_s, .notDone = notDone,
                   .except = {Refusal::Cause::Duplicate}},
                  {.what = "the sent mark", .table = u"ZEP.CONCENTRACION"_s, .event = u"UPDATE"_s,
                   .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.CONCENTRACIONTMP"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Transferir"_s); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT (SELECT enviadocon FROM ZEP.CONCENTRACION WHERE %1) || '/' || (SELECT COUNT(*) FROM "
                   "ZEP.CONCENTRACIONTMP WHERE SucCve = 7 AND UopCve = 3 AND folcontmp = 2)"_s.arg(row),
        .done = u"1/1"_s,
        .back = {u"DELETE FROM ZEP.CONCENTRACIONTMP WHERE SucCve = 7 AND UopCve = 3 AND folcontmp = 2"_s,
                 u"UPDATE ZEP.CONCENTRACION SET enviadocon = 0 WHERE "_s + row},
    };
}

// "Detalle de aplicación de pagos" called to generate: the week ending 30
// June 2026 as period 26, "Aceptar": every unit's available cash stored for
// the period (branch 7, unit 3's row there already, rewritten), in one unit.
ZEP_REFUSED_WRITER(TreasuryAvailableCashGenerated)
{
    auto s = std::make_shared<zeptest::refusals::Opened<treasury::WDETAPLPAGOS>>();
    s->show = [](treasury::WDETAPLPAGOS& dialog) {
        // Branch 45, unit 1 is where the dialog is called from and does not limit the work: the
        // cash is stored for the other units too, among them branch 7, unit 3. It is the third
        // argument, kind, that calls the dialog to generate.
        short branch = 45, unit = 1, kind = 2;
        dialog.QVObjDsp(branch, unit, kind);
    };
    s->fill = [](treasury::WDETAPLPAGOS& dialog, RefusedWriterTest& t) {
        zeptest::Type(&dialog, u"edtQVVFecfin"_s, u"30/06/2026"_s);
        zeptest::Type(&dialog, u"edtQVVPeriodo"_s, u"26"_s);
        t.Pump();
    };
    // The planted row makes the press go through both ways of storing: the units without a row for
    // period 26 get an INSERT, while branch 7, unit 3 meets its own row and is updated. Its amount
    // of 5 is a mark to recognise it by if it was not rewritten.
    const QStringList rows{u"DELETE FROM ZEP.CAPDISPONIBLE WHERE numper = 26 AND anio = 2026"_s,
                           u"INSERT INTO ZEP.CAPDISPONIBLE (SucCve, UopCve, numper, anio, periodo, impdisponible, "
                           "impdisponible2, UsuAutoriza) VALUES (7, 3, 26, 2026, 26, 5, 5, 'TESORERO')"_s};
    const QString notDone = u"No se generó la disponibilidad líquida: "_s;
    // The query counts amounts above 5, so the planted row counts only once it has been given its
    // new amount. A result of 3 therefore covers new rows and the rewritten one together. Back
    // deletes the whole period and plants the row again.
    return {
        .name = "the generation of the units' available cash",
        .covers = {u"treasury/available_cash/PDISPLIQSUCS_MOD.cpp: PDISPLIQSUCS_MOD::Execute"_s,
                   u"treasury/available_cash/PINSERTADISPLIQ_MOD.cpp: PINSERTADISPLIQ_MOD::Execute"_s},
        .program = u"UKRAVEN"_s,
        .resetTables = {u"ZEP.CAPDISPONIBLE"_s, u"ZEP.FEFLUJO1"_s},
        .prepare =
            [rows](RefusedWriterTest& t) {
                treasury::RegisterAvailableCashScreens();
                t.Exec(rows);
            },
        // a unit's row met as a duplicate is there: it takes the new amount
        .steps = {{.what = "a unit's new row", .table = u"ZEP.CAPDISPONIBLE"_s, .event = u"INSERT"_s,
                   .notDone = notDone, .except = {Refusal::Cause::Duplicate}},
                  {.what = "the row there", .table = u"ZEP.CAPDISPONIBLE"_s, .event = u"UPDATE"_s,
                   .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.CAPDISPONIBLE"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = notDone}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Btn_enter1"_s); },
        .kept = [s](RefusedWriterTest&) { s->StillOpen(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM ZEP.CAPDISPONIBLE WHERE numper = 26 AND anio = 2026 AND impdisponible > 5"_s,
        .done = u"3"_s,
        .back = rows,
    };
}

// A new expense request 900 of branch 7, unit 3, paid a week from the day
// the case runs (in week 98 of that year, with its cash): its lines entered,
// a line of 1,000.00 of item 31010001 for "Gastos" typed and confirmed, back
// to the header: the request numbered with its unique folio and committed
// with its line.
ZEP_REFUSED_WRITER(TreasuryNewRequestNumbered)
{
    // The pay day is worked out once, when the case is made, and the rows, the condition and the
    // opening of the screen all read it from here. Asking for today's date at each place could
    // give two different days in a run that crosses midnight.
    struct State {
        std::unique_ptr<treasury::TDISPERSIONPRUEBA> screen;
        QDate payDay = qv::Date::Today().toQDate().addDays(7);
    };
    auto s = std::make_shared<State>();
    // This is the year of the pay day and not of today. On 28 December 2026 the request is paid on
    // 4 January 2027, so the period, the cash and the request all have to be of 2027.
    const int year = s->payDay.year();
    // Each insert has its delete before it, so the rows can be planted over an earlier run's. All
    // seven dates of week 98 are the pay day itself, which puts that day in the week on whatever
    // weekday the case runs. The cash of 5000 covers the line of 1,000.00.
    const QStringList rows{
        u"DELETE FROM ZEP.PERIODO WHERE anio = %1 AND periodo = 98"_s.arg(year),
        u"INSERT INTO ZEP.PERIODO (anio, periodo, fein, fema, femi, feju, fefi, fesa, fedo) VALUES (%1, 98, '%2 00:00:00', "
        "'%2 00:00:00', '%2 00:00:00', '%2 00:00:00', '%2 00:00:00', '%2 00:00:00', '%2 00:00:00')"_s
            .arg(year)
            .arg(s->payDay.toString(Qt::ISODate)),
        u"DELETE FROM ZEP.CAPDISPONIBLE WHERE SucCve = 7 AND UopCve = 3 AND numper = 98 AND anio = %1"_s.arg(year),
        u"INSERT INTO ZEP.CAPDISPONIBLE (SucCve, UopCve, numper, anio, periodo, impdisponible, impdisponible2, "
        "UsuAutoriza) VALUES (7, 3, 98, %1, 98, 5000, 5000, 'TESORERO')"_s.arg(year)};
    const QString request = u"SucCve = 7 AND UopCve = 3 AND foldis = 900 AND ayodis = %1"_s.arg(year);
    const QString notDone = u"No se asignó el folio único a la solicitud: "_s;
    // The line's cells are typed by focus and not by name. The check that the focus is on a line
    // edit stops a text from going into some other widget, and its message names the widget found,
    // or says that there was none. The Tab goes to the same box that was typed in.
    const auto typeTab = [](const QString& text) {
        QWidget* box = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(box)) << (box ? box->objectName().toStdString() : "no focus");
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    };
    // The two folio steps look for a change of value, so that an update of these tables for some
    // other purpose is not taken for the numbering. The commit step carries no words of its own
    // for what was not done, unlike the two before it. Lines are deleted before their request in
    // back.
    return {
        .name = "a new expense request numbered",
        .covers = {u"treasury/expense_requests/PFOLIOUNICODISP_MOD.cpp: PFOLIOUNICODISP_MOD::Execute"_s},
        .program = u"UKRAVEN"_s,
        .resetTables = {u"ZEP.DISPERSION1"_s, u"ZEP.DISPERSION"_s, u"ZEP.CAPDISPONIBLE"_s, u"ZEP.PERIODO"_s,
                        u"ZOZIDIZER3.V_MODIFICADO"_s, u"CATALOGOS.AREAS"_s},
        .prepare =
            [rows](RefusedWriterTest& t) {
                treasury::RegisterRequestScreens();
                t.Exec(rows);
            },
        .steps = {{.what = "the request's unique folio", .table = u"ZEP.DISPERSION"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.foldis2 <> OLD.foldis2"_s, .notDone = notDone},
                  {.what = "its lines' unique folio", .table = u"ZEP.DISPERSION1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.foldis3 <> OLD.foldis3"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.DISPERSION1"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit}},
        .open =
            [s](RefusedWriterTest& t) {
                // A screen still open after a refused press is kept as it is, with the request and
                // its line in it, so that the next press goes on from there. A new one is made
                // just when there is none or it has closed.
                if (s->screen && s->screen->isOpen())
                    return;
                s->screen = std::make_unique<treasury::TDISPERSIONPRUEBA>();
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short branch = 7, unit = 3, year = short(s->payDay.year());
                int folio = 900;
                qv::Date day = qv::Date::fromYmd(s->payDay.year(), s->payDay.month(), s->payDay.day());
                QString mode = u"INS"_s;
                s->screen->QVObjDsp(branch, unit, folio, year, day, mode);
                t.Pump();
            },
        .press =
            [s, typeTab](RefusedWriterTest& t) {
                ASSERT_TRUE(s->screen && s->screen->isOpen());
                treasury::TDISPERSIONPRUEBA& screen = *s->screen;
                // The request and its line are typed on the first press alone. After a refused
                // leave the screen is still at level 2 with the line in it, and typing again would
                // enter a second line, or meet the first as a duplicate.
                if (screen.Level() != 2) {
                    zeptest::Type(&screen, u"edtQVA369"_s, u"98"_s);
                    zeptest::Press(&screen, u"Btn_enter"_s);   // into the lines: the request written
                    t.Pump();
                    // The typing below goes wherever the focus is, so the press stops here if the
                    // header was not accepted and the lines were not entered.
                    ASSERT_EQ(screen.Level(), 2);
                    typeTab(u"31010001"_s);
                    typeTab(u"100"_s);
                    typeTab(u"1000"_s);
                    // The tax rate and the programme are lists, chosen by place and by the name of
                    // the box, so the chain of typeTab ends here. After the first of them a Tab is
                    // sent by hand to go on to the next cell.
                    zeptest::Choose(&screen, u"tasaiva"_s, 2);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    zeptest::Choose(&screen, u"TpoProgram"_s, 1);   // "Gastos"
                    zeptest::Press(&screen, u"Btn_enter"_s);        // the line written
                    t.Pump();
                }
                // After a refused leave the focus can stand on this header box while the level is
                // still 2. Setting the focus to a widget that already has it changes nothing, so
                // the leave below would not happen. Going back to a cell of the line first makes
                // it a real move again.
                if (QApplication::focusWidget() == zeptest::LineEdit(&screen, u"edtQVA369"_s)) {
                    // the leave refused kept the clerk on the lines: back into them
                    zeptest::LineEdit(&screen, u"ppartida"_s)->setFocus();
                    t.Pump();
                }
                // Moving the focus from the lines to the header is what leaves them: the request
                // gets its unique folio, its line takes the same step, and the two are committed.
                // No button is pressed for it.
                zeptest::LineEdit(&screen, u"edtQVA369"_s)->setFocus();   // back to the header
                t.Pump();
            },
        .kept = [s](RefusedWriterTest&) { ASSERT_TRUE(s->screen && s->screen->isOpen()); },
        .close = [s](RefusedWriterTest& t) { zeptest::refusals::UnloadScreen(s->screen, t); },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.DISPERSION WHERE %1 AND foldis2 > 0) || '/' || (SELECT COUNT(*) "
                   "FROM ZEP.DISPERSION1 WHERE %1 AND foldis3 > 0)"_s.arg(request),
        .done = u"1/1"_s,
        .back = {u"DELETE FROM ZEP.DISPERSION1 WHERE "_s + request, u"DELETE FROM ZEP.DISPERSION WHERE "_s + request},
    };
}
