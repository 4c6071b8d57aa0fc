// The payables branches and units with each unit's warehouses and policy
// codes, as the clerk works them: the unit and both lists of the unit are
// written as he moves through them and committed together when he returns to
// the branch; the lists stand side by side under the unit; deletes are
// refused while something depends on the row; another user's change or lock
// is not overwritten.
#include "tests/screens/GridDriver.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "payables/catalogs/TEMPRE.h"
#include "common/catalogs/TPERSONAS.h"
#include "payables/catalogs/Catalogs.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/ui/QV_AXFUN.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class BranchCoding : public zeptest::ScreenTest {
protected:
    BranchCoding()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.EMPRE"_s, u"ZEP.EMPRE1"_s, u"ZEP.EMPRE2"_s, u"ZEP.EMPRE3"_s,
                                     u"ZEP.CORE"_s, u"ZEP.CARGA"_s}}) {}
    void SetUp() override {
        payables::RegisterCatalogScreens();
        ScreenTest::SetUp();
    }
    void TearDown() override {
        if (screen && screen->isLoaded()) screen->Unload();
        screen.reset();
        ScreenTest::TearDown();
    }
    void Open() {
        if (screen && screen->isLoaded()) {
            screen->Unload();
            Pump();
        }
        screen = std::make_unique<payables::TEMPRE>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        screen->QVObjDsp();
        Pump();
    }
    void Type(const char* field, const QString& text) { zeptest::Type(screen.get(), QString::fromLatin1(field), text); }
    void Press(const char* button) { zeptest::Press(screen.get(), QString::fromLatin1(button)); }
    QString Shown(const char* field) { return zeptest::LineEdit(screen.get(), QString::fromLatin1(field))->text(); }
    QTableView* Warehouses() { return screen->GridView(3); }
    QTableView* Codes() { return screen->GridView(4); }
    // The clerk clicks into the unit's name: the unit level.
    void ToUnit() {
        zeptest::LineEdit(screen.get(), u"emprnoms"_s)->setFocus(Qt::MouseFocusReason);
        Pump();
    }
    void BackToBranch() {
        screen->Field(u"edtQVA150"_s)->setFocus();
        Pump();
    }
    QString Messages() const { return messages.join(u" | "_s); }
    std::unique_ptr<payables::TEMPRE> screen;
};

// The first branch opens with its first unit and the unit's two lists; a
// warehouse and a code are added and the unit renamed, each written on the
// way and seen by others only after the return to the branch.
TEST_P(BranchCoding, UnitAndBothListsAreCommittedOnTheReturnToTheBranch) {
    Open();
    EXPECT_EQ(Shown("edtQVA140"), u"1"_s);
    EXPECT_EQ(Shown("edtQVA150"), u"OFICINAS CENTRALES"_s);
    EXPECT_EQ(Shown("emprnoms"), u"UNIDAD CENTRAL"_s);
    // The codes grid under its caption.
    auto* caption = screen->findChild<QLabel*>(u"ctrS21gsCaption"_s);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), u"Codificación de Póliza Contable"_s);
    EXPECT_TRUE(caption->isVisible());
    EXPECT_LE(caption->mapTo(screen.get(), QPoint(0, caption->height())).y(),
              Codes()->mapTo(screen.get(), QPoint(0, 0)).y());

    Type("emprnoms", u"unidad matriz"_s);
    gridtest::Click(Warehouses(), Warehouses()->model()->rowCount() - 1, 0);
    ASSERT_EQ(screen->Level(), 3) << Messages().toStdString();
    EXPECT_EQ(Warehouses()->model()->rowCount(), 3);   // A01, A02 and the new-row line
    EXPECT_EQ(Codes()->model()->rowCount(), 3);
    gridtest::Type(u"a03"_s);
    gridtest::Key(Qt::Key_Tab);
    gridtest::Type(u"almacen sur"_s);
    gridtest::Key(Qt::Key_Tab);

    // Over to the codes beside it: the warehouse stays written.
    gridtest::Click(Codes(), Codes()->model()->rowCount() - 1, 0);
    ASSERT_EQ(screen->Level(), 4) << Messages().toStdString();
    gridtest::Type(u"3"_s);
    gridtest::Key(Qt::Key_Tab);
    ASSERT_TRUE(gridtest::Pick(Codes(), Codes()->currentIndex().row(), 1, u"Local"_s));
    ASSERT_TRUE(gridtest::Pick(Codes(), Codes()->currentIndex().row(), 2, u"IVA"_s));
    ASSERT_TRUE(gridtest::Pick(Codes(), Codes()->currentIndex().row(), 3, u"Abono"_s));
    gridtest::TypeIn(Codes(), Codes()->currentIndex().row(), 4, u"2110"_s);
    gridtest::Type(u"7"_s);
    gridtest::Key(Qt::Key_Tab);
    Press("Btn_enter");
    EXPECT_TRUE(messages.isEmpty()) << Messages().toStdString();
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.EMPRE2 WHERE empralma = 'A03'"_s), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT emprnoms FROM ZEP.EMPRE1 WHERE emprempr = 1 AND emprsuc = 1"_s), u"UNIDAD CENTRAL"_s);

    BackToBranch();
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(Peek(u"SELECT emprnoms FROM ZEP.EMPRE1 WHERE emprempr = 1 AND emprsuc = 1"_s), u"UNIDAD MATRIZ"_s);
    EXPECT_EQ(Peek(u"SELECT emprnoma FROM ZEP.EMPRE2 WHERE emprempr = 1 AND emprsuc = 1 AND empralma = 'A03'"_s),
              u"ALMACEN SUR"_s);
    EXPECT_EQ(Peek(u"SELECT tmov || '/' || tconcep || '/' || taplica || '/' || cuenta1 || '/' || subcta FROM "
                   "ZEP.EMPRE3 WHERE emprempr = 1 AND emprsuc = 1 AND nserial = 3"_s),
              u"2/2/2/2110/7"_s);

    // Closed and opened again, the clerk finds it as he left it.
    Open();
    EXPECT_EQ(Shown("emprnoms"), u"UNIDAD MATRIZ"_s);
    EXPECT_EQ(gridtest::Text(Warehouses(), 2, 0), u"A03"_s);
    EXPECT_EQ(gridtest::Text(Codes(), 2, 2), u"IVA"_s);
}

// The right button on a code's number cells opens the calculator, whose
// result is read as the cell reads what is typed: 150 in the two-digit "Nº"
// becomes 99 with a beep. The warehouses have no calculator.
TEST_P(BranchCoding, TheCodesCalculatorKeepsToTheCellsDigits) {
    int beeps = 0;
    QV_AXFUN::SetBeepHandler([&] { ++beeps; });
    struct Restore {
        ~Restore() { QV_AXFUN::SetBeepHandler({}); }
    } restore;
    Open();
    ToUnit();
    gridtest::Click(Warehouses(), 0, 1);
    ASSERT_EQ(screen->Level(), 3) << Messages().toStdString();
    EXPECT_FALSE(gridtest::RightClick(Warehouses(), 0, 1, [] { gridtest::Calculate(QString()); }));

    const int fresh = Codes()->model()->rowCount() - 1;
    gridtest::Click(Codes(), fresh, 0);
    ASSERT_EQ(screen->Level(), 4) << Messages().toStdString();
    EXPECT_TRUE(gridtest::RightClick(Codes(), fresh, 0, [] { gridtest::Calculate(u"150"_s); }));
    EXPECT_EQ(gridtest::Text(Codes(), fresh, 0), u"99"_s);
    EXPECT_EQ(beeps, 1);
    gridtest::Key(Qt::Key_Tab);
    ASSERT_TRUE(gridtest::Pick(Codes(), fresh, 1, u"Local"_s));
    ASSERT_TRUE(gridtest::Pick(Codes(), fresh, 2, u"IVA"_s));
    ASSERT_TRUE(gridtest::Pick(Codes(), fresh, 3, u"Abono"_s));
    gridtest::Click(Codes(), fresh, 4);
    EXPECT_TRUE(gridtest::RightClick(Codes(), fresh, 4, [] { gridtest::Calculate(u"2000+110="_s); }));
    EXPECT_EQ(gridtest::Text(Codes(), fresh, 4), u"2110"_s);
    gridtest::Key(Qt::Key_Tab);
    Press("Btn_enter");
    BackToBranch();
    EXPECT_TRUE(messages.isEmpty()) << Messages().toStdString();
    EXPECT_EQ(Peek(u"SELECT cuenta1 FROM ZEP.EMPRE3 WHERE emprempr = 1 AND emprsuc = 1 AND nserial = 99"_s),
              u"2110"_s);
}

// A branch with units, and a unit with warehouses, contra-recibos or
// delivery notes, stay; a unit without any goes with its codes once the
// clerk is back at the branch.
TEST_P(BranchCoding, DeletesAreRefusedWhileRowsDependOnThem) {
    Open();
    Press("Btn_delete");
    EXPECT_EQ(messages,
              QStringList{u"Eliminación no válida, hay información en \"Cátalogo de sucursales y unidades - detalle 1\""_s});
    messages.clear();

    ToUnit();
    ASSERT_EQ(screen->Level(), 2);
    Press("Btn_delete");
    EXPECT_EQ(messages,
              QStringList{u"Eliminación no válida, hay información en \"Cátalogo de sucursales y unidades - detalle 2\""_s});
    messages.clear();

    // Without warehouses, the unit's contra-recibos and then its delivery
    // notes keep it, each named; the unit and its codes stay.
    BackToBranch();
    Exec({u"DELETE FROM ZEP.EMPRE2 WHERE emprempr = 1 AND emprsuc = 1"_s});
    const struct {
        const char* shown;
        QString free;   // what the clerk's colleague clears before the next try
    } held[] = {
        {"Captura de cotra recibos de cuentas por pagar - maestro",
         u"DELETE FROM ZEP.CORE WHERE emprempr = 1 AND emprsuc = 1"_s},
        {"Elaboración de contra recibos - maestro", u"DELETE FROM ZEP.CARGA WHERE emprempr = 1 AND emprsuc = 1"_s},
    };
    ASSERT_NE(Peek(u"SELECT COUNT(*) FROM ZEP.CORE WHERE emprempr = 1 AND emprsuc = 1"_s), u"0"_s);
    ASSERT_NE(Peek(u"SELECT COUNT(*) FROM ZEP.CARGA WHERE emprempr = 1 AND emprsuc = 1"_s), u"0"_s);
    for (const auto& h : held) {
        SCOPED_TRACE(h.shown);
        messages.clear();
        Open();
        ToUnit();
        Press("Btn_delete");
        EXPECT_EQ(messages, QStringList{u"Eliminación no válida, hay información en \""_s + QString::fromUtf8(h.shown)
                                        + u"\""_s});
        BackToBranch();
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.EMPRE1 WHERE emprempr = 1 AND emprsuc = 1"_s), u"1"_s);
        EXPECT_NE(Peek(u"SELECT COUNT(*) FROM ZEP.EMPRE3 WHERE emprempr = 1 AND emprsuc = 1"_s), u"0"_s);
        Exec({h.free});
    }
    messages.clear();
    Open();
    ToUnit();
    Press("Btn_delete");
    // The unit goes with its accounting codes: the question names them.
    EXPECT_EQ(messages,
              QStringList{u"Eliminar toda la información enCátalogo de sucursales y unidades - detalle 1?"_s});
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.EMPRE1 WHERE emprempr = 1 AND emprsuc = 1"_s), u"1"_s);
    BackToBranch();
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.EMPRE1 WHERE emprempr = 1 AND emprsuc = 1"_s), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.EMPRE3 WHERE emprempr = 1 AND emprsuc = 1"_s), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.EMPRE3 WHERE emprempr = 5"_s), u"1"_s);
}

// A branch without units goes alone: the plain question, and Yes deletes it.
TEST_P(BranchCoding, ABranchWithoutUnitsAsksThePlainQuestion) {
    Exec({u"INSERT INTO ZEP.EMPRE (emprempr, emprnome) VALUES (77, 'SIN UNIDADES')"_s});
    Open();
    Type("edtQVA140", u"77"_s);
    BackToBranch();
    ASSERT_EQ(Shown("edtQVA150"), u"SIN UNIDADES"_s) << Messages().toStdString();
    messages.clear();
    Press("Btn_delete");
    EXPECT_EQ(messages, QStringList{u"Realmente desea eliminar estos datos?"_s});
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.EMPRE WHERE emprempr = 77"_s), u"0"_s);
}

// Another user holding the unit: the clerk does not reach its lists. Another
// user changing a policy code the clerk is editing (on a server, where the
// clerk's open work does not hold the whole database): not overwritten.
TEST_P(BranchCoding, AnotherUsersLockOrChangeIsNotOverwritten) {
    const bool server = GetParam() == qv::data::Engine::Postgres;
    Open();
    {
        auto other = OtherProgram();
        if (server) ASSERT_EQ(other->exec(u"BEGIN"_s), 0);
        ASSERT_EQ(other->exec(server ? u"UPDATE ZEP.EMPRE1 SET emprnoms = emprnoms WHERE emprempr = 1 AND emprsuc = 1"_s
                                     : u"BEGIN IMMEDIATE"_s),
                  0);
        // The embedded engine refuses already the branch's write, the
        // server the renamed unit's.
        ToUnit();
        if (server) {
            Type("emprnoms", u"otra"_s);
            gridtest::Click(Warehouses(), 0, 1);
        }
        EXPECT_EQ(messages, QStringList{u"Registroreservado por otro"_s});
        EXPECT_NE(screen->Level(), 3);
        other->rollback();
    }
    if (!server) return;

    messages.clear();
    Open();
    ToUnit();
    // The clerk changes the first code's account and moves on in the row.
    gridtest::TypeIn(Codes(), 0, 4, u"1160"_s);
    ASSERT_EQ(screen->Level(), 4) << Messages().toStdString();
    {
        auto other = OtherProgram();
        ASSERT_EQ(other->exec(u"UPDATE ZEP.EMPRE3 SET subcta = 9 WHERE emprempr = 1 AND emprsuc = 1 AND nserial = 1"_s), 0);
        ASSERT_EQ(other->commit(), 0);
    }
    Press("Btn_enter");
    EXPECT_EQ(messages, QStringList{u"EMPRE3 fue modificada."_s});
    BackToBranch();
    EXPECT_EQ(Peek(u"SELECT cuenta1 || '/' || subcta FROM ZEP.EMPRE3 WHERE emprempr = 1 AND emprsuc = 1 AND nserial = 1"_s),
              u"1150/9"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, BranchCoding, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
