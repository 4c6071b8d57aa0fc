// The single-window catalog screens as a clerk works them: warehouses keyed
// by branch, unit and number with their names looked up; maize concepts
// charged to a budget item of the year; maize contracts with their sheets in
// a grid whose amounts are worked out as the cells are filled, committed when
// the grid is left, and guarded against a second user.
#include "tests/screens/GridDriver.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/TestSettings.h"
#include "tests/support/UserInput.h"

#include "single_window/catalogs/Catalogs.h"
#include "single_window/catalogs/TALMACENES.h"
#include "single_window/catalogs/TCONTRATOS.h"
#include "single_window/catalogs/TMCONCEPTOS.h"
#include "single_window/catalogs/WAGREGADIADESCANSO.h"
#include "single_window/catalogs/WGENERADIADESCANSO.h"

#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/TransactionGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QTest>

#include <type_traits>
#include <utility>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

template <class S>
class CatalogTest : public zeptest::ScreenTest {
protected:
    CatalogTest()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.MAIZ"_s, u"ZEP.CONTRATOS1"_s, u"ZEP.CONTRATOS"_s, u"ZEP.MCONCEPTOS"_s,
                                      u"CATALOGOS.PARTIDA"_s, u"ZEP.BCALMACENES"_s}}) {}
    void SetUp() override
    {
        single_window::RegisterCatalogScreens();
        ScreenTest::SetUp();
    }
    void TearDown() override
    {
        screen.reset();
        ScreenTest::TearDown();
    }
    void Open()
    {
        if (screen && screen->isLoaded()) {
            screen->Unload();
            Pump();
        }
        screen = std::make_unique<S>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        if constexpr (std::is_same_v<S, single_window::TALMACENES>) {
            QString access = u"E"_s;
            screen->QVObjDsp(access);
        } else {
            screen->QVObjDsp();
        }
        Pump();
    }
    QLineEdit* F(const char* name) { return screen->Field(QString::fromLatin1(name)); }
    QString Text(const char* name) { return F(name)->text(); }
    void Type(const char* field, const QString& text)
    {
        F(field)->setFocus();
        Pump();
        F(field)->selectAll();
        QTest::keyClicks(F(field), text);
    }
    void Focus(const char* field)
    {
        F(field)->setFocus();
        Pump();
    }
    void Press(const char* button)
    {
        QTest::mouseClick(screen->Button(QString::fromLatin1(button)), Qt::LeftButton);
        Pump();
    }
    std::unique_ptr<S> screen;
};

// ------------------------------------------------------------ warehouses

class Warehouses : public CatalogTest<single_window::TALMACENES> {
protected:
    QString Row(const QString& column, int suc, int uop, int alm)
    {
        return Peek(u"SELECT %1 FROM ZEP.BCALMACENES WHERE SucCve = %2 AND UopCve = %3 AND AlmCve = %4"_s
                        .arg(column).arg(suc).arg(uop).arg(alm));
    }
    QString Key() { return Text("edtQVA41") + u'/' + Text("edtQVA42") + u'/' + Text("edtQVA67"); }
};

// Each part of the key is checked against its catalog before the next: a
// missing branch, or a unit that only another branch has, stops there.
TEST_P(Warehouses, EachKeyPartMustExistInItsCatalog)
{
    struct Case {
        QString branch, unit, message;   // no unit: the branch is refused
        const char* stays;
    };
    const QList<Case> cases = {
        {u"99"_s, QString(), u"No existe 'BCSucursales'."_s, "edtQVA41"},
        {u"5"_s, u"2"_s, u"No existe 'BCUOperativas'."_s, "edtQVA42"},
    };
    Open();
    for (const Case& c : cases) {
        messages.clear();
        Type("edtQVA41", c.branch);
        if (c.unit.isEmpty()) {
            Focus("edtQVA42");
        } else {
            Type("edtQVA42", c.unit);
            Focus("edtQVA67");
        }
        EXPECT_EQ(messages, QStringList{c.message}) << c.branch.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), F(c.stays)) << c.branch.toStdString();
    }
    // Branch 5 with its own unit passes, with both names shown.
    messages.clear();
    Type("edtQVA42", u"1"_s);
    Focus("edtQVA67");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Text("edtQVA68"), "DIRECCION DE LA SUCURSAL: JALISCO");
    EXPECT_EQ(Text("edtQVA69"), "UNIDAD GUADALAJARA");
}

TEST_P(Warehouses, NewWarehouseIsWrittenAndChanged)
{
    Open();
    Type("edtQVA41", u"1"_s);
    Type("edtQVA42", u"2"_s);
    Type("edtQVA67", u"9"_s);
    Type("edtQVA57", u"bodega sur"_s);
    EXPECT_EQ(screen->HeaderMode(), "INS");
    EXPECT_EQ(frame->Panel(1), "Inserta");
    Type("edtQVA59", u"Tlalnepantla"_s);
    // Without a state the warehouse cannot be saved.
    Press("Btn_enter");
    EXPECT_EQ(messages, QStringList{u"No existe 'SubAlmEdo'."_s});
    EXPECT_EQ(Row(u"COUNT(*)"_s, 1, 2, 9), "0");
    messages.clear();
    Type("edtQVA60", u"15"_s);
    Type("edtQVA62", u"54000"_s);
    Type("edtQVA64", u"10.1.2.9"_s);
    Press("Btn_enter");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(frame->Panel(2), "Done");
    EXPECT_EQ(Row(u"AlmDes"_s, 1, 2, 9), "BODEGA SUR");
    EXPECT_EQ(Row(u"AlmCd"_s, 1, 2, 9), "Tlalnepantla");
    EXPECT_EQ(Row(u"AlmEdo"_s, 1, 2, 9), "15");
    EXPECT_EQ(Row(u"AlmCp"_s, 1, 2, 9), "54000");
    EXPECT_EQ(Row(u"AlmTipoDeArea"_s, 1, 2, 9), "0");
    EXPECT_EQ(Row(u"AlmDir"_s, 1, 2, 9), "");

    // The screen waits empty, its key too, in "INS" for the next warehouse.
    EXPECT_EQ(screen->HeaderMode(), "INS");
    EXPECT_EQ(screen->Attr(1, u"SucCve"_s).toInt() + screen->Attr(1, u"UopCve"_s).toInt()
                  + screen->Attr(1, u"AlmCve"_s).toInt(), 0);
    EXPECT_EQ(Text("edtQVA57"), "");

    // Typed again, the key reads it back for change; kept columns go back as read.
    Type("edtQVA41", u"1"_s);
    Type("edtQVA42", u"2"_s);
    Type("edtQVA67", u"4"_s);
    Type("edtQVA63", u"55 1234 5678"_s);
    EXPECT_EQ(screen->HeaderMode(), "UPD");
    EXPECT_EQ(Text("edtQVA57"), "ALMACEN COMUNITARIO ECATEPEC");
    EXPECT_EQ(Text("edtQVA61"), "MEXICO");
    Press("Btn_enter");
    EXPECT_EQ(Row(u"AlmTel"_s, 1, 2, 4), "55 1234 5678");
    EXPECT_EQ(Row(u"AlmTipoDeArea"_s, 1, 2, 4) + Row(u"AlmTipoDeGasto"_s, 1, 2, 4), "12");
}

// The key has three parts: the buttons walk the warehouses in the order of
// all three.
TEST_P(Warehouses, NavigationFollowsTheWholeKey)
{
    Open();
    EXPECT_EQ(Key(), "1/1/1");
    Press("Btn_next");
    EXPECT_EQ(Key(), "1/1/3");
    Press("Btn_next");
    EXPECT_EQ(Key(), "1/2/2");
    EXPECT_EQ(Text("edtQVA69"), "UNIDAD NORTE");
    Press("Btn_last");
    EXPECT_EQ(Key(), "5/1/8");
    Press("Btn_next");
    EXPECT_EQ(Key(), "5/1/8");
    Press("Btn_first");
    EXPECT_EQ(Key(), "1/1/1");
}

TEST_P(Warehouses, WarehouseOfAMaizeDocumentIsNotDeleted)
{
    Open();
    Press("Btn_next");
    ASSERT_EQ(Key(), "1/1/3");
    Press("Btn_delete");
    EXPECT_EQ(messages, QStringList{u"Eliminación no válida, hay información en \"Maiz\""_s});
    EXPECT_EQ(Row(u"COUNT(*)"_s, 1, 1, 3), "1");
    EXPECT_EQ(screen->HeaderMode(), "UPD");

    // One without documents goes after the question; the next one is shown.
    messages.clear();
    Press("Btn_next");
    Press("Btn_delete");
    EXPECT_EQ(messages, QStringList{u"Realmente desea eliminar estos datos?"_s});
    EXPECT_EQ(Row(u"COUNT(*)"_s, 1, 2, 2), "0");
    EXPECT_EQ(Key(), "1/2/4");
}

INSTANTIATE_TEST_SUITE_P(Engines, Warehouses, zeptest::BothEngines(), zeptest::EngineName);

// ------------------------------------------------------------ concepts

class Concepts : public CatalogTest<single_window::TMCONCEPTOS> {
protected:
    QString Row(const QString& column, int id)
    {
        return Peek(u"SELECT %1 FROM ZEP.MCONCEPTOS WHERE mid = %2"_s.arg(column).arg(id));
    }
};

// A new concept needs a budget item of the current year; its description is
// shown once it is found.
TEST_P(Concepts, NewConceptNeedsABudgetItemOfTheYear)
{
    const int year = qv::Date::Today().year();
    Exec({u"INSERT INTO CATALOGOS.PARTIDA (PARTAYO, PARTCVE, PARTDES, PARTPUB, CAPITCVE, CONCPTCVE) VALUES "
          "(%1, 24600001, 'SEMILLAS Y GRANOS', 1, 24000000, 2460)"_s.arg(year),
          u"INSERT INTO CATALOGOS.PARTIDA (PARTAYO, PARTCVE, PARTDES, PARTPUB, CAPITCVE, CONCPTCVE) VALUES "
          "(%1, 24700001, 'OTRO AÑO', 1, 24000000, 2470)"_s.arg(year - 3)});
    Open();
    Type("edtQVA642", u"7"_s);
    Type("edtQVA643", u"Frijol"_s);
    Type("edtQVA645", u"24700001"_s);
    zeptest::Choose(screen.get(), u"cmbQVA644"_s, 0);
    EXPECT_EQ(messages, QStringList{u"Para continuar, debe capturar una partida presupuestal valida..."_s});
    EXPECT_EQ(QApplication::focusWidget(), F("edtQVA645"));
    EXPECT_EQ(Row(u"COUNT(*)"_s, 7), "0");

    messages.clear();
    Type("edtQVA645", u"24600001"_s);
    zeptest::Choose(screen.get(), u"cmbQVA644"_s, 0);
    EXPECT_EQ(Text("edtQVVPartdes"), "SEMILLAS Y GRANOS");
    Press("Btn_enter");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Row(u"mconceptos"_s, 7), "Frijol");
    EXPECT_EQ(Row(u"mpartida"_s, 7), "24600001");
    EXPECT_EQ(Row(u"mchecked"_s, 7), "1");
    EXPECT_EQ(screen->HeaderMode(), "INS");   // ready for the next one
}

// "No" is written as NULL, by a new concept and by a change alike; "Si" as 1.
TEST_P(Concepts, NoIsWrittenAsNull)
{
    // The screen looks the item up in the run's year: a leap day fixes it.
    const zeptest::FixedDay day(QDate(2028, 2, 29));
    const int year = qv::Date::Today().year();
    Exec({u"INSERT INTO CATALOGOS.PARTIDA (PARTAYO, PARTCVE, PARTDES, PARTPUB, CAPITCVE, CONCPTCVE) VALUES "
          "(%1, 24600001, 'SEMILLAS Y GRANOS', 1, 24000000, 2460)"_s.arg(year)});
    Open();
    Type("edtQVA642", u"8"_s);
    Type("edtQVA643", u"Sorgo"_s);
    Type("edtQVA645", u"24600001"_s);
    zeptest::Choose(screen.get(), u"cmbQVA644"_s, 1);   // No
    Press("Btn_enter");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Row(u"COUNT(*)"_s, 8), "1");
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.MCONCEPTOS WHERE mid = 8 AND mchecked IS NULL"_s), "1");

    for (const auto& [entry, nulls] : {std::pair{0, "0"}, std::pair{1, "1"}}) {
        SCOPED_TRACE(entry);
        Type("edtQVA642", u"8"_s);
        Type("edtQVA643", u"Sorgo rojo"_s);
        zeptest::Choose(screen.get(), u"cmbQVA644"_s, entry);
        Press("Btn_enter");
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.MCONCEPTOS WHERE mid = 8 AND mchecked IS NULL"_s), nulls);
        if (entry == 0)
            EXPECT_EQ(Row(u"mchecked"_s, 8), "1");
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Concepts, zeptest::BothEngines(), zeptest::EngineName);

// ------------------------------------------------------------ contracts

class Contracts : public CatalogTest<single_window::TCONTRATOS> {
protected:
    qv::screens::TransactionGridView* Grid() { return screen->GridView(); }
    int NewRow() { return screen->GridModel()->rowCount() - 1; }
    void LeaveGrid() { Focus("edtQVA288"); }
    QString Sheet(const QString& column, const QString& contract, const QString& sheet)
    {
        return Peek(u"SELECT %1 FROM ZEP.CONTRATOS1 WHERE maidcontrato = '%2' AND macvehojas = '%3'"_s
                        .arg(column, contract, sheet));
    }
    QString Count(const QString& table, const QString& contract)
    {
        return Peek(u"SELECT COUNT(*) FROM %1 WHERE maidcontrato = '%2'"_s.arg(table, contract));
    }
};

// A sheet's date that is no date is refused under the screen's title, the
// cursor kept on it and the sheet not written; the calendar puts its day into
// a date cell, the calculator its number into the volume.
TEST_P(Contracts, SheetDatesAreRefusedOrChosenOnTheCalendar)
{
    QStringList titled;
    qv::ScopedMessageHandler h([&](const qv::MessageRequest& r) {
        titled << r.title + u':' + r.text;
        return qv::MsgAnswer::Ok;
    });
    Open();
    Type("edtQVA288", u"CM-2027-011"_s);
    gridtest::Click(Grid(), NewRow(), 0);
    ASSERT_EQ(screen->Level(), 2);
    gridtest::Type(u"H-1"_s);
    gridtest::Key(Qt::Key_Tab);
    for (const QString& bad : {u"31/02/2024"_s, u"15/13/2024"_s}) {
        SCOPED_TRACE(bad.toStdString());
        titled.clear();
        gridtest::TypeIn(Grid(), 0, 3, bad);
        EXPECT_EQ(titled, QStringList{u"Contratos:Fecha inválida"_s});
        EXPECT_EQ(Grid()->currentIndex().column(), 3);
    }
    titled.clear();
    gridtest::Click(Grid(), 0, 3);
    EXPECT_TRUE(gridtest::RightClick(Grid(), 0, 3, [] { gridtest::ChooseOnCalendar(QDate(2027, 2, 1)); }));
    EXPECT_EQ(gridtest::Text(Grid(), 0, 3), "01/02/2027");
    gridtest::Click(Grid(), 0, 6);
    EXPECT_TRUE(gridtest::RightClick(Grid(), 0, 6, [] { gridtest::Calculate(u"250*4="_s); }));
    EXPECT_EQ(gridtest::Text(Grid(), 0, 6), "1,000.000");
    gridtest::TypeIn(Grid(), 0, 14, u"obra"_s);
    EXPECT_TRUE(titled.isEmpty()) << titled.join(u'|').toStdString();
    LeaveGrid();
    EXPECT_EQ(Sheet(u"mafecontrato"_s, u"CM-2027-011"_s, u"H-1"_s).left(10), "2027-02-01");
    EXPECT_EQ(Sheet(u"mavolcontrato"_s, u"CM-2027-011"_s, u"H-1"_s).toDouble(), 1000.0);
}

// A new contract is written when its grid is entered; a sheet typed there
// shows its amounts and is committed with the contract when the grid is left.
TEST_P(Contracts, SheetAmountsAreWorkedOutAndCommittedWithTheContract)
{
    Open();
    EXPECT_EQ(Text("edtQVA288"), "CANASTA BAS1");   // the demo's contracts in order, the basic basket's first
    Type("edtQVA288", u"CM-2027-010"_s);
    gridtest::Click(Grid(), NewRow(), 0);
    ASSERT_EQ(screen->Level(), 2);
    EXPECT_EQ(screen->HeaderMode(), "INS");
    gridtest::Type(u"H-1"_s);
    gridtest::Key(Qt::Key_Tab);
    gridtest::TypeIn(Grid(), 0, 3, u"01/02/2027"_s);
    gridtest::TypeIn(Grid(), 0, 6, u"1000"_s);
    gridtest::TypeIn(Grid(), 0, 7, u"2.50"_s);
    gridtest::TypeIn(Grid(), 0, 9, u"0.16"_s);
    EXPECT_EQ(gridtest::Text(Grid(), 0, 8), "2,500.00");
    EXPECT_EQ(gridtest::Text(Grid(), 0, 10), "400.00");
    gridtest::TypeIn(Grid(), 0, 14, u"obra"_s);   // the last cell: the row is written
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(gridtest::Text(Grid(), 0, 13), "2,900.00");
    EXPECT_EQ(Count(u"ZEP.CONTRATOS"_s, u"CM-2027-010"_s), "0");   // nobody else sees it yet
    LeaveGrid();
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(Count(u"ZEP.CONTRATOS"_s, u"CM-2027-010"_s), "1");
    EXPECT_EQ(Sheet(u"mavolcontrato"_s, u"CM-2027-010"_s, u"H-1"_s).toDouble(), 1000.0);
    EXPECT_EQ(Sheet(u"matasaiva"_s, u"CM-2027-010"_s, u"H-1"_s).toDouble(), 0.16);
    EXPECT_EQ(Sheet(u"mafecontrato"_s, u"CM-2027-010"_s, u"H-1"_s).left(10), "2027-02-01");

    // Reopened, the sheet shows its amounts from what is stored.
    Open();
    Type("edtQVA288", u"CM-2027-010"_s);
    Focus("edtQVA288");
    gridtest::Click(Grid(), 0, 1);
    EXPECT_EQ(gridtest::Text(Grid(), 0, 0), "H-1");
    EXPECT_EQ(gridtest::Text(Grid(), 0, 13), "2,900.00");
}

TEST_P(Contracts, SheetWithoutKeyIsRefused)
{
    Open();
    gridtest::Click(Grid(), NewRow(), 1);
    ASSERT_EQ(screen->Level(), 2);
    const int row = NewRow();
    gridtest::Click(Grid(), row, 0);
    gridtest::Type(u" "_s);
    gridtest::Key(Qt::Key_Tab);
    gridtest::TypeIn(Grid(), row, 14, u"sin clave"_s);   // the last cell: the row would be written
    EXPECT_EQ(messages, QStringList{u"Debe capturar la clave del documento."_s});
    gridtest::Key(Qt::Key_Escape);
    LeaveGrid();
    EXPECT_EQ(Count(u"ZEP.CONTRATOS1"_s, u"CM-2025-001"_s), "1");
}

// Another user working on the contract holds it: entering its grid, or
// deleting it, is refused and nothing is deleted.
TEST_P(Contracts, AnotherUsersLockStopsTheGridAndTheDelete)
{
    // The demo's maize documents on this contract would refuse its delete first.
    Exec({u"DELETE FROM ZEP.MAIZ1 WHERE maidcontrato = 'CM-2026-002'"_s,
          u"DELETE FROM ZEP.MAIZ WHERE maidcontrato = 'CM-2026-002'"_s});
    Open();
    Press("Btn_next");
    Press("Btn_next");
    Press("Btn_next");
    ASSERT_EQ(Text("edtQVA288"), "CM-2026-002");
    {
        auto other = OtherProgram();
        ASSERT_EQ(other->exec(u"UPDATE ZEP.CONTRATOS SET maidcontrato = maidcontrato "
                              "WHERE maidcontrato = 'CM-2026-002'"_s), 0);
        gridtest::Click(Grid(), 0, 1);
        EXPECT_EQ(messages, QStringList{u"Registroreservado por otro"_s});
        EXPECT_EQ(screen->Level(), 1);
        other->rollback();
    }
    // Only one of its sheets held: the delete stops before deleting anything.
    messages.clear();
    {
        auto other = OtherProgram();
        ASSERT_EQ(other->exec(u"UPDATE ZEP.CONTRATOS1 SET maobservaciones = maobservaciones "
                              "WHERE maidcontrato = 'CM-2026-002'"_s), 0);
        Press("Btn_delete");
        EXPECT_EQ(messages.size(), 2) << messages.join(u'|').toStdString();
        EXPECT_EQ(messages.value(1), "Registroreservado por otro");
        other->rollback();
    }
    EXPECT_EQ(Count(u"ZEP.CONTRATOS1"_s, u"CM-2026-002"_s), "1");
    EXPECT_EQ(Count(u"ZEP.CONTRATOS"_s, u"CM-2026-002"_s), "1");
}

// Three sheets selected and the delete answered Yes / No / Yes: each sheet is
// asked for in its turn and only the one answered No stays.
TEST_P(Contracts, EachSelectedSheetIsAskedForAndOnlyTheOneAnsweredNoStays)
{
    Exec({u"DELETE FROM ZEP.MAIZ1 WHERE maidcontrato = 'CM-2026-001'"_s,
          u"DELETE FROM ZEP.MAIZ WHERE maidcontrato = 'CM-2026-001'"_s});
    Open();
    Press("Btn_next");
    Press("Btn_next");
    ASSERT_EQ(Text("edtQVA288"), "CM-2026-001");
    gridtest::Click(Grid(), 0, 1);
    ASSERT_EQ(screen->Level(), 2);
    ASSERT_EQ(NewRow(), 3);
    QStringList sheets;
    for (int r = 0; r < 3; ++r)
        sheets << gridtest::Text(Grid(), r, 0);
    QHeaderView* rows = Grid()->verticalHeader();
    for (int r = 0; r < 3; ++r) {
        const QPoint at(rows->width() / 2, rows->sectionViewportPosition(r) + rows->sectionSize(r) / 2);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, r == 0 ? Qt::NoModifier : Qt::ControlModifier, at);
        Pump();
    }
    int asked = 0;
    qv::ScopedMessageHandler answer([&](const qv::MessageRequest& r) {
        if (r.buttons != qv::MsgButtons::YesNo)
            return qv::MsgAnswer::Ok;
        return ++asked == 2 ? qv::MsgAnswer::No : qv::MsgAnswer::Yes;
    });
    Press("Btn_delete");
    EXPECT_EQ(asked, 3);
    LeaveGrid();
    EXPECT_EQ(Count(u"ZEP.CONTRATOS1"_s, u"CM-2026-001"_s), "1");
    EXPECT_EQ(Sheet(u"COUNT(*)"_s, u"CM-2026-001"_s, sheets[1]), "1");
}

TEST_P(Contracts, ContractIsDeletedWithItsSheetsUnlessAMaizeDocumentNamesIt)
{
    Open();
    Press("Btn_next");
    Press("Btn_next");
    ASSERT_EQ(Text("edtQVA288"), "CM-2026-001");
    Press("Btn_delete");
    EXPECT_EQ(messages, QStringList{u"Eliminación no válida, hay información en \"Maiz\""_s});
    EXPECT_EQ(Count(u"ZEP.CONTRATOS1"_s, u"CM-2026-001"_s), "3");

    messages.clear();
    Press("Btn_first");
    Press("Btn_next");
    Press("Btn_delete");
    EXPECT_EQ(messages,
              QStringList{u"Eliminar toda la información enContratos de maíz y servicios de ventanilla única - maestro?"_s});
    EXPECT_EQ(Count(u"ZEP.CONTRATOS1"_s, u"CM-2025-001"_s), "0");
    EXPECT_EQ(Count(u"ZEP.CONTRATOS"_s, u"CM-2025-001"_s), "0");
    EXPECT_EQ(Text("edtQVA288"), "CM-2026-001");
}

INSTANTIATE_TEST_SUITE_P(Engines, Contracts, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

namespace {

// The declarations are sound as the engines read them (columns, fields,
// cursors, keys, lists and actions agree).
TEST(CatalogDeclarations, Sound)
{
    for (const auto* decl : {&single_window::TALMACENES::Declaration(), &single_window::TMCONCEPTOS::Declaration(),
                             &single_window::TCONTRATOS::Declaration()})
        EXPECT_EQ(qv::screens::CheckDeclaration(*decl), QStringList()) << decl->object.toStdString();
    EXPECT_EQ(qv::screens::CheckDeclaration(single_window::WGENERADIADESCANSO::Declaration()), QStringList());
    EXPECT_EQ(qv::screens::CheckDeclaration(single_window::WGENERADIADESCANSO::Panel()), QStringList());
    EXPECT_EQ(qv::screens::CheckDeclaration(single_window::WAGREGADIADESCANSO::Declaration()), QStringList());
}

} // namespace
