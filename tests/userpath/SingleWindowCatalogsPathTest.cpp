// The single-window catalogs as the clerk reaches them from "Catálogos":
// a warehouse added, changed and deleted; a maize contract with a sheet whose
// amounts are worked out in its grid; a holiday added and another deleted in
// the non-working days. Each is read again after the catalog is closed and
// opened again.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QLineEdit>

#include <utility>
#include <vector>

namespace {

using userpath::User;

// Three separate sessions, each of which changes a catalog through its screen, closes it and opens
// it again to see what was kept, and then looks at the table with Peek once the program has ended.
// The open... helpers bring a catalog to a known state. Text boxes are read with fieldNow inside
// Ask or WaitUntil, and grids with WaitRow, which gives the row where the text was found. Most
// steps wait for a visible result before the next input, since the script runs beside the program.
class SingleWindowCatalogsPath : public userpath::ProgramTest {};

// A field's text, read on the program's thread.
QString fieldNow(const QString& field)
{
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}

// Keys typed one by one, each into whatever has the focus when it comes (the
// first key on a grid cell opens the cell's editor, the next ones go to it).
void typeKeys(User& u, const QString& text)
{
    for (const QChar ch : text)
        u.Type(QString(ch));
}

// Returns only when the first warehouse is shown, so that the key a caller types next is not
// overwritten by the record still loading.
void openWarehouses(User& u)
{
    u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Almacenes corporativo")});
    u.WaitScreen(QStringLiteral("TALMACENES"));
    u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA57")) == QStringLiteral("ALMACEN CENTRAL"); },
                QStringLiteral("the first warehouse"));
}

TEST_P(SingleWindowCatalogsPath, WarehouseIsAddedChangedAndDeleted)
{
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        openWarehouses(u);
        u.TypeOver(QStringLiteral("edtQVA67"), QStringLiteral("9"));
        u.Press(Qt::Key_Tab);
        // There is no warehouse 9 yet, so leaving the key box empties the name. The wait matters
        // because the name is typed next.
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA57")).isEmpty(); }, QStringLiteral("a new warehouse"));
        // Typed without choosing a box: Tab has already moved the keyboard from the key to the
        // name, edtQVA57. The name is typed in small letters and read back in capitals below,
        // while the city keeps its case.
        u.Type(QStringLiteral("bodega poniente"));
        u.TypeOver(QStringLiteral("edtQVA59"), QStringLiteral("Naucalpan"));
        u.TypeOver(QStringLiteral("edtQVA60"), QStringLiteral("15"));
        u.TypeOver(QStringLiteral("edtQVA62"), QStringLiteral("53000"));
        u.Click(QStringLiteral("Btn_enter"));
        // The insert must be finished before the screen is closed, or the reopened catalog could
        // be read too early.
        u.WaitUntil([] { return qv::MainForm::Instance()->Panel(2) == QStringLiteral("Done"); }, QStringLiteral("the insert"));
        u.Click(QStringLiteral("Salir"));

        // Reopened: the warehouse is there and its city is changed.
        openWarehouses(u);
        u.TypeOver(QStringLiteral("edtQVA67"), QStringLiteral("9"));
        u.Press(Qt::Key_Tab);
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA57")) == QStringLiteral("BODEGA PONIENTE"); },
                    QStringLiteral("the warehouse read again"));
        // The script never types into edtQVA61, so MEXICO has to be filled in by the program.
        EXPECT_EQ(u.Ask([] { return fieldNow(QStringLiteral("edtQVA61")); }), QStringLiteral("MEXICO"));
        u.TypeOver(QStringLiteral("edtQVA59"), QStringLiteral("Atizapan"));
        u.Click(QStringLiteral("Btn_enter"));
        u.WaitUntil([] { return qv::MainForm::Instance()->Panel(2) == QStringLiteral("Done"); }, QStringLiteral("the change"));
        u.Click(QStringLiteral("Salir"));

        openWarehouses(u);
        u.TypeOver(QStringLiteral("edtQVA67"), QStringLiteral("9"));
        u.Press(Qt::Key_Tab);
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA59")) == QStringLiteral("Atizapan"); },
                    QStringLiteral("the change read again"));
        u.Click(QStringLiteral("Btn_delete"));
        u.WaitMessage(QStringLiteral("Realmente desea eliminar estos datos?"));
        // With 9 gone the screen moves on to warehouse 2, which shows that the deletion is over.
        // This test does not set answerYes, so it relies on the fixture's usual answer letting the
        // deletion go ahead.
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA67")) == QStringLiteral("2"); },
                    QStringLiteral("the next warehouse"));
        u.Click(QStringLiteral("Salir"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.BCALMACENES WHERE AlmCve = 9")), QStringLiteral("0"));
    // The question is the only message of all three visits: the insert and the change must be
    // silent.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Realmente desea eliminar estos datos?")});
}

// Leaves the number typed but the keyboard still in its box. The caller's next click on the grid
// takes the focus away from it, for a new contract as well as for a stored one.
void openContract(User& u, const QString& number)
{
    u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Contratos de maíz")});
    u.WaitScreen(QStringLiteral("TCONTRATOS"));
    // the demo's first contract, the basic basket's
    u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA288")) == QStringLiteral("CANASTA BAS1"); },
                QStringLiteral("the first contract"));
    u.TypeOver(QStringLiteral("edtQVA288"), number);
}

TEST_P(SingleWindowCatalogsPath, ContractSheetShowsItsAmountsAndIsThereAfterReopening)
{
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        openContract(u, QStringLiteral("CM-2027-020"));
        const QString grid = QStringLiteral("ctrS15gs");
        u.ClickCell(grid, 0, 0);
        typeKeys(u, QStringLiteral("H-1"));
        u.Press(Qt::Key_Tab);
        // Columns 8 and 13 are left out because the grid works them out: 1000 × 2.50 = 2,500.00 in
        // column 8, and with 0.16 of that, 400.00, added, 2,900.00 in column 13. Each cell is
        // clicked because the columns typed are not all next to each other.
        for (const auto& [column, text] : std::vector<std::pair<int, QString>>{
                 {6, QStringLiteral("1000")}, {7, QStringLiteral("2.50")}, {9, QStringLiteral("0.16")},
                 {14, QStringLiteral("cosecha")}}) {
            u.ClickCell(grid, 0, column);
            typeKeys(u, text);
            u.Press(Qt::Key_Tab);
        }
        // Waits for the computed total, so the grid is not left before the last amounts have been
        // taken in.
        u.WaitRow(grid, 13, QStringLiteral("2,900.00"));
        u.ClickWidget(QStringLiteral("edtQVA288"));   // the grid is left: committed
        u.Click(QStringLiteral("Salir"));

        openContract(u, QStringLiteral("CM-2027-020"));
        // This click takes the keyboard out of the number box, after which the stored sheet is
        // expected in the first row.
        u.ClickCell(grid, 0, 1);
        EXPECT_EQ(u.WaitRow(grid, 0, QStringLiteral("H-1")), 0);
        EXPECT_EQ(u.WaitRow(grid, 8, QStringLiteral("2,500.00")), 0);
        u.ClickWidget(QStringLiteral("edtQVA288"));
        u.Click(QStringLiteral("Salir"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // The remark typed in column 14 is checked in the table only; the reopened grid is asked just
    // for the key and an amount.
    EXPECT_EQ(Peek(QStringLiteral("SELECT maobservaciones FROM ZEP.CONTRATOS1 WHERE maidcontrato = 'CM-2027-020'")),
              QStringLiteral("cosecha"));
    EXPECT_EQ(messages, QStringList());
}

// Asks for December 2026 and returns without waiting for the grid, so callers start with WaitRow.
void openDays(User& u)
{
    u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Días de Descanso")});
    u.WaitScreen(QStringLiteral("WGENERADIADESCANSO"));
    u.TypeOver(QStringLiteral("edtQVVConsultaanio"), QStringLiteral("2026"));
    u.TypeOver(QStringLiteral("edtQVVConsultames"), QStringLiteral("12"));
    u.Press(Qt::Key_Return);
}

TEST_P(SingleWindowCatalogsPath, HolidayIsAddedAndAnotherDeleted)
{
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("ADMIN"), QStringLiteral("Admin1"));
        openDays(u);
        const QString grid = QStringLiteral("ctrS6gs");
        // The row is remembered here and used again after the new day is added.
        const int row = u.WaitRow(grid, 0, QStringLiteral("12/12/2026"));
        u.Click(QStringLiteral("Agregar"));
        u.WaitScreen(QStringLiteral("WAGREGADIADESCANSO"));
        u.ClickWidget(QStringLiteral("edtQVVFechadescanso"));
        u.Type(QStringLiteral("24/12/2026"));
        u.Click(QStringLiteral("Confirmar"));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitMessage(QStringLiteral("El Registro Fue Agregado"));
        u.WaitScreen(QStringLiteral("WGENERADIADESCANSO"));
        // The index still holds because the list runs by date: 24/12 goes in below 12/12 and does
        // not move it. A new day earlier than 12/12 would shift the row, and another holiday would
        // be deleted.
        u.ClickCell(grid, row, 0);
        u.Click(QStringLiteral("Eliminar"));
        u.WaitMessage(QStringLiteral("El Registro Fue Eliminado"));
        u.Click(QStringLiteral("Cerrar"));

        openDays(u);
        // The list went from 12/12 and 25/12 to 12/12, 24/12 and 25/12, and then lost its first,
        // so the added day is now row 0 and 25/12 is row 1.
        EXPECT_EQ(u.WaitRow(grid, 0, QStringLiteral("24/12/2026")), 0);
        EXPECT_EQ(u.WaitRow(grid, 0, QStringLiteral("25/12/2026")), 1);
        u.Click(QStringLiteral("Cerrar"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // The upper bound is the first of January, excluded, so a time of day on the 31st would still
    // count. The two rows are 24/12 and 25/12.
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.DIASDESCANSO WHERE FechaDescanso >= '2026-12-01' AND "
                                  "FechaDescanso < '2027-01-01'")),
              QStringLiteral("2"));
}

// Runs each of the three sessions once for every engine; without it the TEST_P bodies would have
// no parameter to run with.
INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowCatalogsPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
