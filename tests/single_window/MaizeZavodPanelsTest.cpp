// The ZAVOD pass panels' declarations hold together as the engines read them
// (columns, fields, buttons and the actions the panels give), and the panels
// worked as the clerk works them on both engines.
#include "tests/screens/GridDriver.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "single_window/maize_zavod/WCANASTA_BAS.h"
#include "single_window/maize_zavod/WCONTRATOSM.h"
#include "single_window/maize_zavod/WDISPONIBLEMAIZ.h"
#include "single_window/maize_zavod/WMAIZ_CONTRATOS.h"
#include "single_window/maize_zavod/ZavodPassPanel.h"

#include "runtime/screens/FormDecl.h"
#include "runtime/screens/ScreenDecl.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace qv::screens;
using namespace Qt::StringLiterals;

TEST(MaizeZavodScreens, DeclarationsHoldTogether)
{
    single_window::RegisterMaizeZavodScreens();
    for (const char* object : {"WMAIZ_CONTRATOS", "WCANASTA_BAS", "WDISPONIBLEMAIZ"}) {
        const ListDecl* list = registry::FindList(QString::fromLatin1(object));
        ASSERT_TRUE(list) << object;
        EXPECT_EQ(CheckDeclaration(*list), QStringList()) << object;
    }
    for (const char* object : {"WMAIZ_CONTRATOS", "WCANASTA_BAS", "WDISPONIBLEMAIZ", "WCONTRATOSM"}) {
        const FormDecl* form = registry::FindForm(QString::fromLatin1(object));
        ASSERT_TRUE(form) << object;
        EXPECT_EQ(CheckDeclaration(*form), QStringList()) << object;
    }
    single_window::WMAIZ_CONTRATOS pass;
    single_window::WCANASTA_BAS basket;
    single_window::WCONTRATOSM capture;
    EXPECT_EQ(pass.MissingActions(), QStringList());
    EXPECT_EQ(basket.MissingActions(), QStringList());
    EXPECT_EQ(capture.MissingActions(), QStringList());
}

// The pass panels as the clerk works them: the ZAVOD typed and left, a
// contract number typed into the current row's "No Contrato" cell; the
// check, the pass and the undo take that contract, and nothing of the typed
// cells reaches the table.
class MaizeZavodPanel : public zeptest::ScreenTest {
protected:
    MaizeZavodPanel()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.MAIZ1"_s, u"ZEP.MAIZ"_s, u"ZEP.CONTRATOS1"_s, u"ZEP.CONTRATOS"_s,
                                      u"ZEP.MACATCONCEPTO"_s}}) {}
    void SetUp() override
    {
        single_window::RegisterMaizeZavodScreens();
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        UseProgram(u"UPELDORIX"_s);
        Exec({u"INSERT INTO ZEP.CONTRATOS (maidcontrato) VALUES ('K-TIPEADO')"_s,
              u"INSERT INTO ZEP.CONTRATOS1 (maidcontrato, macvehojas, mahojas, mavigente, mavolcontrato, "
              "mactocontrato, matasaiva, MaTasaIeps) VALUES ('K-TIPEADO', 'C-1', 1, 1, 100000, 1, 0, 0)"_s});
    }
    void TearDown() override
    {
        if (panel && panel->isLoaded())
            panel->Unload();
        Pump();
        panel.reset();
        ScreenTest::TearDown();
    }
    QLineEdit* F(const QString& name) { return panel->findChild<QLineEdit*>(name); }
    void TypeField(const QString& name, const QString& text)
    {
        F(name)->setFocus();
        Pump();
        F(name)->selectAll();
        QTest::keyClicks(F(name), text);
        F(u"edtQVVCgayo"_s)->setFocus();   // left, as the panel reads a field
        Pump();
    }
    void Press(const QString& button)
    {
        QTest::mouseClick(panel->findChild<QPushButton*>(button), Qt::LeftButton);
        Pump();
    }
    QString Lines(const QString& where) { return Lines(7001, where); }
    template <class Panel>
    QTableView* Open()
    {
        panel = std::make_unique<Panel>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1, id = 0;
        QString user = u"ADMIN"_s;
        static_cast<Panel&>(*panel).QVObjDsp(branch, unit, user, id);
        Pump();
        return panel->Grid();
    }
    QString Lines(int zavod, const QString& where)
    {
        return Peek(u"SELECT COUNT(*) FROM ZEP.MAIZ1 WHERE macegap = %1 AND %2"_s.arg(zavod).arg(where));
    }
    // The contract typed into the first row's cell, then "Crear Registros": what it said.
    QStringList CreateFor(QTableView* grid, int column, const QString& contract)
    {
        gridtest::TypeIn(grid, 0, column, contract, Qt::Key_Return);
        return Said(u"Btn_enter"_s);
    }
    QStringList Said(const QString& button)
    {
        messages.clear();
        Press(button);
        return messages;
    }
    const QStringList passed{u"Los Registros seran dados de ALTA ... Desea Continuar ?"_s,
                             u"El Registro Fue Dado de Alta con Exito"_s};
    const QStringList passedAlready{u"El numero de Zavod ya fue previamente agregado"_s};
    std::unique_ptr<single_window::ZavodPassPanel> panel;
};

TEST_P(MaizeZavodPanel, TypedContractIsTheOneThePassAndTheUndoUse)
{
    QTableView* grid = Open<single_window::WMAIZ_CONTRATOS>();
    TypeField(u"edtQVVCgayo"_s, u"2026"_s);
    TypeField(u"edtQVVNocegap"_s, u"7001"_s);
    ASSERT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(gridtest::Text(grid, 0, 3), u"CM-2026-003"_s);
    // the invoice of a movement is the one of its fiscal folio; a movement
    // without one names none (not an invoice that has no folio either)
    EXPECT_EQ(gridtest::Text(grid, 0, 5), u"FM-0001"_s);
    for (int row = 1; row < 4; ++row)
        EXPECT_EQ(gridtest::Text(grid, row, 5), QString()) << row;
    // the contract typed over the current row's is checked: too small for the ZAVOD
    EXPECT_EQ(CreateFor(grid, 3, u"CM-2026-002"_s),
              QStringList{u"El Importe excede al Monto Origal del Contrato ... Verificar !"_s});
    EXPECT_EQ(F(u"edtQVVManetocontrato"_s)->text().trimmed(), u"3,757.20"_s);
    EXPECT_EQ(Lines(u"1 = 1"_s), u"0"_s);
    // one that holds it takes the ZAVOD's lines; the others stay as they were
    EXPECT_EQ(CreateFor(grid, 3, u"K-TIPEADO"_s), passed);
    EXPECT_EQ(Lines(u"maidcontrato = 'K-TIPEADO'"_s), u"5"_s);   // one per movement, branch 25's too
    EXPECT_EQ(Lines(u"maidcontrato <> 'K-TIPEADO'"_s), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CONTRATOS WHERE maidcontrato = 'CM-2026-002'"_s), u"1"_s);
    // the ZAVOD looked up again shows its own contract; typed again, it is
    // passed already and undone from that contract
    TypeField(u"edtQVVNocegap"_s, u"7001"_s);
    EXPECT_EQ(gridtest::Text(grid, 0, 3), u"CM-2026-003"_s);
    EXPECT_EQ(CreateFor(grid, 3, u"K-TIPEADO"_s), passedAlready);
    EXPECT_EQ(Said(u"Elimina"_s), (QStringList{u"Quiere usted Eliminar los Registros ?"_s,
                                               u"El Registro Fue Dado de Baja con Exito"_s}));
    EXPECT_EQ(Lines(u"1 = 1"_s), u"0"_s);
}

// The basket's pass takes the typed contract too; its undo works on the
// basket's own contract whatever the row says.
TEST_P(MaizeZavodPanel, BasketPassTakesTheTypedContractItsUndoTheBasketsOwn)
{
    QTableView* grid = Open<single_window::WCANASTA_BAS>();
    TypeField(u"edtQVVCgayo"_s, u"2026"_s);
    TypeField(u"edtQVVNocegap"_s, u"7101"_s);
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(gridtest::Text(grid, 0, 2), u"CANASTA BAS1"_s);
    EXPECT_EQ(CreateFor(grid, 2, u"K-TIPEADO"_s), passed);
    EXPECT_EQ(Lines(7101, u"maidcontrato = 'K-TIPEADO'"_s), u"2"_s);
    EXPECT_EQ(Lines(7101, u"maidcontrato <> 'K-TIPEADO'"_s), u"0"_s);
    TypeField(u"edtQVVNocegap"_s, u"7101"_s);
    EXPECT_EQ(CreateFor(grid, 2, u"K-TIPEADO"_s), passedAlready);
    EXPECT_EQ(Said(u"Elimina"_s), (QStringList{u"Quiere usted Eliminar los Registros ?"_s,
                                               u"El Zavod no tiene registros que dar de baja"_s}));
    EXPECT_EQ(Lines(7101, u"maidcontrato = 'K-TIPEADO'"_s), u"2"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, MaizeZavodPanel, zeptest::BothEngines(), zeptest::EngineName);

// The contract sheet entry asks for the contract and its type; a sheet
// without its key is refused saying that the key is missing, nothing
// recorded; with it the sheet is recorded and the entry closes.
class ContractSheetEntry : public zeptest::ScreenTest {
protected:
    ContractSheetEntry()
        : ScreenTest({.demo = true, .resetTables = {u"ZEP.CONTRATOS1"_s, u"ZEP.CONTRATOS"_s}}) {}
    void TearDown() override
    {
        if (screen && screen->isLoaded())
            screen->Unload();
        Pump();
        screen.reset();
        ScreenTest::TearDown();
    }
    std::unique_ptr<single_window::WCONTRATOSM> screen;
};

TEST_P(ContractSheetEntry, ASheetWithoutItsKeyIsRefusedNamingTheKey)
{
    screen = std::make_unique<single_window::WCONTRATOSM>();
    screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    QString contract = u"K-NUEVA"_s, found;
    qv::Currency net;
    screen->QVObjDsp(contract, found, net);
    Pump();
    const auto press = [&] {
        messages.clear();
        zeptest::Press(screen.get(), u"Confirmar"_s);
        Pump();
        return messages;
    };
    EXPECT_EQ(press(), QStringList{u"Teclea los datos que se te piden en Pantalla"_s});   // no type
    zeptest::Choose(screen.get(), u"cmbQVVMahojas"_s, 0);   // "Contrato"
    Pump();
    EXPECT_EQ(press(), QStringList{u"Teclea la Clave de Documento: la hoja del contrato se guarda con ella."_s});
    EXPECT_EQ(QApplication::focusWidget(), zeptest::LineEdit(screen.get(), u"edtQVVMacvehojas"_s));
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CONTRATOS1 WHERE maidcontrato = 'K-NUEVA'"_s), "0");
    zeptest::Type(screen.get(), u"edtQVVMacvehojas"_s, u"C-9"_s);
    EXPECT_EQ(press(), QStringList{u"El Contrato fue guardado Exitosamente"_s});
    EXPECT_EQ(Peek(u"SELECT TRIM(macvehojas) FROM ZEP.CONTRATOS1 WHERE maidcontrato = 'K-NUEVA'"_s), "C-9");
}

INSTANTIATE_TEST_SUITE_P(Engines, ContractSheetEntry, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
