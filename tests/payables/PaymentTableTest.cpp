// The payment table kept by hand on both engines, through the real cells: a
// new line names an operative unit that exists, and a line another program
// changed meanwhile is not overwritten, nor left locked against it.
#include "tests/screens/GridDriver.h"
#include "tests/support/ScreenTest.h"

#include "payables/sending/TPROVTEM.h"

#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/TransactionGrid.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kNumber = 5;   // grid column "No."
constexpr int kBank = 13;    // "Banco"

class PaymentTable : public zeptest::ScreenTest {
protected:
    PaymentTable() : ScreenTest({.demo = true, .resetTables = {u"ZEP.PROVTEM"_s}}) {}
    void SetUp() override
    {
        payables::RegisterSendingScreens();
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        screen = std::make_unique<payables::TPROVTEM>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        screen->QVObjDsp();
        Pump();
    }
    void TearDown() override
    {
        if (screen && screen->isLoaded())
            screen->Unload();
        Pump();
        screen.reset();
        ScreenTest::TearDown();
    }
    qv::screens::TransactionGridView* Grid() { return screen->GridView(); }
    int AddRow() { return screen->GridModel()->rowCount() - 1; }
    int RowOf(const QString& supplier)
    {
        for (int r = 0; r < AddRow(); ++r)
            if (gridtest::Text(Grid(), r, kNumber) == supplier)
                return r;
        return -1;
    }
    std::unique_ptr<payables::TPROVTEM> screen;
};

TEST_P(PaymentTable, DeclarationMatchesTheTable)
{
    EXPECT_EQ(qv::screens::CheckDeclaration(payables::TPROVTEM::Declaration()), QStringList());
}

// A new line of a branch and unit without an operative unit is refused as
// soon as the unit is left, before the supplier is asked.
TEST_P(PaymentTable, ANewLineNamesAnExistingUnit)
{
    const QString before = Peek(u"SELECT COUNT(*) FROM ZEP.PROVTEM"_s);
    gridtest::TypeIn(Grid(), AddRow(), 0, u"1"_s);
    gridtest::Type(u"99"_s);
    gridtest::Key(Qt::Key_Tab);
    EXPECT_EQ(messages, QStringList{u"No existe 'BCUOperativas'."_s});
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.PROVTEM"_s), before);
}

// Another program changed the payment after the grid read it: the clerk's
// change is refused with the table's message and the row stays as the other
// program left it; the refused write holds no lock on it.
TEST_P(PaymentTable, ARowChangedMeanwhileIsNotOverwrittenNorLeftLocked)
{
    const int row = RowOf(u"961"_s);
    ASSERT_GE(row, 0);
    Exec({u"UPDATE ZEP.PROVTEM SET tnumbco = 77 WHERE tprovnum = 961"_s});
    gridtest::TypeIn(Grid(), row, kBank, u"45"_s, Qt::Key_Down);
    EXPECT_EQ(messages, QStringList{u"PROVTEM fue modificada."_s});
    EXPECT_EQ(Peek(u"SELECT tnumbco FROM ZEP.PROVTEM WHERE tprovnum = 961"_s), u"77"_s);
    if (GetParam() == qv::data::Engine::Postgres) {
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        // a lock still held fails at once instead of waiting
        ASSERT_EQ(other->exec(u"SET lock_timeout = '2s'"_s), 0);
        EXPECT_EQ(other->exec(u"UPDATE ZEP.PROVTEM SET tnumbco = 78 WHERE tprovnum = 961"_s), 0);
        EXPECT_EQ(other->commit(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PaymentTable, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
