// The writers of treasury/ that begin a unit of work, each a case of the class
// test of refused writers (RefusedWriters.h: how a case is written).
#include "tests/refusals/ClerkScreens.h"
#include "tests/refusals/RefusedWriters.h"
#include "tests/refusals/WriterScreens.h"
#include "tests/screens/GridDriver.h"
#include "tests/support/UserInput.h"

#include "treasury/available_cash/AvailableCash.h"
#include "treasury/available_cash/TCAPDISPONIBLE.h"
#include "treasury/concentration/Concentration.h"
#include "treasury/concentration/TCONCENTRACION.h"
#include "treasury/expense_requests/RequestScreens.h"
#include "treasury/expense_requests/TDISPERSIONPRUEBA.h"
#include "treasury/signatories/Signatories.h"
#include "treasury/signatories/TFIRMASTESORERIA.h"
#include "treasury/signatories/TFIRMSOL.h"

#include "runtime/core/Date.h"
#include "runtime/screens/TransactionGrid.h"

#include <QApplication>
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
    const QString key = u"SucCve = 7 AND UopCve = 3 AND foldis = 1 AND ayodis = 2026"_s;
    const zeptest::refusals::KeptRows header = zeptest::refusals::KeepRows(u"ZEP.DISPERSION"_s, key);
    const zeptest::refusals::KeptRows lines = zeptest::refusals::KeepRows(u"ZEP.DISPERSION1"_s, key);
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
                treasury::TDISPERSIONPRUEBA screen;
                screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short b = 7, u = 3, y = 2026;
                int folio = 1;
                qv::Date day = qv::Date::fromYmd(2026, 12, 14);
                QString mode = u"DLT"_s;
                screen.QVObjDsp(b, u, folio, y, day, mode);
                t.Pump();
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
    auto s = std::make_shared<RowScreen<treasury::TFIRMASTESORERIA>>();
    s->show = [](treasury::TFIRMASTESORERIA& screen) {
        short branch = 1, unit = 1, set = 1;
        screen.QVObjDsp(branch, unit, set);
    };
    s->fill = [](treasury::TFIRMASTESORERIA& screen, RefusedWriterTest& t) {
        zeptest::Type(&screen, u"edtQVA1585"_s, u"coordinador de pagos"_s);
        t.Pump();
    };
    const QString where = u"SucCve = 1 AND UopCve = 1 AND constes = 1"_s;
    const zeptest::refusals::KeptRows row = zeptest::refusals::KeepRows(u"ZEP.FIRMASTESORERIA"_s, where);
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
    auto s = std::make_shared<RowScreen<treasury::TFIRMSOL>>();
    s->show = [](treasury::TFIRMSOL& screen) {
        short branch = 7, unit = 3, set = 1;
        screen.QVObjDsp(branch, unit, set);
    };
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
                  // told and stays on its row for the clerk to correct (the engine's own case)
                  {.what = "the area", .table = u"ZEP.FIRMSOL1"_s, .event = u"INSERT"_s,
                   .except = {Refusal::Cause::Duplicate, Refusal::Cause::Key}},
                  {.what = "the commit", .table = u"ZEP.FIRMSOL1"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                ASSERT_TRUE(s->screen && s->screen->isOpen());
                treasury::TFIRMSOL& screen = *s->screen;
                qv::screens::TransactionGridView* grid = screen.GridView();
                gridtest::Click(grid, screen.GridModel()->rowCount() - 1, 0);
                if (screen.Level() != 2)
                    return;   // the header refused: told, the clerk stays on it
                gridtest::Type(u"720"_s);
                gridtest::Key(Qt::Key_Tab);
                gridtest::Type(u"ines salazar"_s);
                gridtest::Key(Qt::Key_Tab);
                gridtest::Type(u"jefa de compras"_s);
                gridtest::Key(Qt::Key_Tab);   // the last cell: the line is written
                if (screen.Level() != 2)
                    return;   // the visit ended with its line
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
        short office = 1, unit = 1;
        QString login = u"TESORERO"_s;
        screen.QVObjDsp(office, unit, login);
    };
    s->fill = [](treasury::TCAPDISPONIBLE& screen, RefusedWriterTest& t) {
        for (const auto& [box, text] : {std::pair{"edtQVA47", u"7"_s}, std::pair{"edtQVA48", u"3"_s},
                                        std::pair{"edtQVA1567", u"51"_s}, std::pair{"edtQVA368", u"2026"_s},
                                        std::pair{"edtQVA1568", u"90000"_s}})
            zeptest::Type(&screen, QString::fromLatin1(box), text);
        t.Pump();
    };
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
        const auto typeTab = [&](const QString& box, const QString& text) {
            zeptest::Type(&screen, box, text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            t.Pump();
        };
        typeTab(u"edtQVA1788"_s, u"15/12/2026"_s);
        zeptest::Choose(&screen, u"cmbQVA2730"_s, 4);   // "Oportunidades"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        t.Pump();
        typeTab(u"edtQVA186"_s, u"7211053"_s);
        typeTab(u"edtQVA1787"_s, u"1234.5"_s);
        typeTab(u"edtQVA1775"_s, u"reintegro semanal"_s);
    };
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
