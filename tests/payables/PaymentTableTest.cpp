// The payment table kept by hand on both engines, through the real cells: a
// new line names an operative unit that exists, an amount holds what its
// column does, and a line another program changed meanwhile is not
// overwritten, nor left locked against it. Beside it, the amounts of the
// payables screens are read with the digits their tables give them.
#include "tests/screens/GridDriver.h"
#include "tests/support/ScreenTest.h"

#include "payables/adjustments/TAJUSTE.h"
#include "payables/contra_recibo_documents/TCORE.h"
#include "payables/sending/TCPFISCALES.h"
#include "payables/sending/TPROVTEM.h"

#include "runtime/ui/QV_AXFUN.h"

#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/TransactionGrid.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kNumber = 5;   // grid column "No."
constexpr int kAmount = 9;   // "Importe"
constexpr int kDate = 10;    // "F/Pago"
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

// A branch typed past its two digits on a new line becomes 99 with a beep
// when "Suc" is left.
TEST_P(PaymentTable, ABranchTypedPastItsDigitsBecomes99)
{
    int beeps = 0;
    QV_AXFUN::SetBeepHandler([&beeps] { ++beeps; });
    const int row = AddRow();
    gridtest::TypeIn(Grid(), row, 0, u"123"_s);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(gridtest::Text(Grid(), row, 0), u"99"_s);
    QV_AXFUN::SetBeepHandler(nullptr);
}

// An amount of ten integer digits typed in "Importe" becomes 999,999,999.99
// with a beep, as twelve digits with two decimals allow; nine are kept.
TEST_P(PaymentTable, AnAmountBeyondNineIntegerDigitsIsKeptAtItsLimit)
{
    int beeps = 0;
    QV_AXFUN::SetBeepHandler([&beeps] { ++beeps; });
    const int row = RowOf(u"961"_s);
    ASSERT_GE(row, 0);
    const struct {
        const char* typed;
        const char* stored;
        int beeps;
    } cases[] = {{"1234567890", "999999999.99", 1}, {"987654321.45", "987654321.45", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        beeps = 0;
        gridtest::TypeIn(Grid(), row, kAmount, QString::fromLatin1(c.typed), Qt::Key_Down);
        EXPECT_EQ(messages, QStringList());
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_EQ(Peek(u"SELECT timporcr FROM ZEP.PROVTEM WHERE tprovnum = 961"_s).toDouble(),
                  QString::fromLatin1(c.stored).toDouble());
    }
    QV_AXFUN::SetBeepHandler(nullptr);
}

// "F/Pago" typed as a day its month has not is refused ("Fecha inválida"
// under "Provtem"), the cursor kept on it: the stored payment date stays. The
// calendar puts its day into the cell and the calculator its number into
// "Banco"; both are written with the row.
TEST_P(PaymentTable, PaymentDateIsRefusedOrChosenAndTheBankCalculated)
{
    QStringList titled;
    qv::ScopedMessageHandler h([&](const qv::MessageRequest& r) {
        titled << r.title + u':' + r.text;
        return qv::MsgAnswer::Ok;
    });
    const int row = RowOf(u"961"_s);
    ASSERT_GE(row, 0);
    const QString stored = Peek(u"SELECT tfechpag FROM ZEP.PROVTEM WHERE tprovnum = 961"_s).left(10);
    gridtest::TypeIn(Grid(), row, kDate, u"31/02/2026"_s, Qt::Key_Down);
    EXPECT_EQ(titled, QStringList{u"Provtem:Fecha inválida"_s});
    EXPECT_EQ(Grid()->currentIndex().row(), row);
    EXPECT_EQ(Grid()->currentIndex().column(), kDate);
    EXPECT_EQ(Peek(u"SELECT tfechpag FROM ZEP.PROVTEM WHERE tprovnum = 961"_s).left(10), stored);

    titled.clear();
    EXPECT_TRUE(gridtest::RightClick(Grid(), row, kDate, [] { gridtest::ChooseOnCalendar(QDate(2026, 2, 27)); }));
    EXPECT_EQ(gridtest::Text(Grid(), row, kDate), u"27/02/2026"_s);
    gridtest::Click(Grid(), row, kBank);
    EXPECT_TRUE(gridtest::RightClick(Grid(), row, kBank, [] { gridtest::Calculate(u"40+4="_s); }));
    EXPECT_EQ(gridtest::Text(Grid(), row, kBank), u"44"_s);
    gridtest::Key(Qt::Key_Down);
    EXPECT_TRUE(titled.isEmpty()) << titled.join(u'|').toStdString();
    EXPECT_EQ(Peek(u"SELECT tfechpag FROM ZEP.PROVTEM WHERE tprovnum = 961"_s).left(10), u"2026-02-27"_s);
    EXPECT_EQ(Peek(u"SELECT tnumbco FROM ZEP.PROVTEM WHERE tprovnum = 961"_s), u"44"_s);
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

// The typed amounts of the payables screens, with the digits and decimals of
// their columns (twelve digits, two decimals: 999,999,999.99 at most), which
// the fields read the typed text with.
TEST(PayablesAmountFields, AreReadWithTheDigitsOfTheirColumns)
{
    const struct {
        const qv::screens::TransactionDecl& decl;
        int level;   // 0 the header, n the n-th grid
        const char* column;
        int size, decimals;
    } fields[] = {
        {payables::TPROVTEM::Declaration(), 1, "timporcr", 12, 2},
        {payables::TPROVTEM::Declaration(), 1, "timpocheq", 12, 2},
        {payables::TPROVTEM::Declaration(), 1, "tnumchek", 10, 0},
        {payables::TCPFISCALES::Declaration(), 0, "PFImpFiscal", 12, 2},
        {payables::TCPFISCALES::Declaration(), 0, "PFImpPagado", 12, 2},
        {payables::TCPFISCALES::Declaration(), 0, "PFImporte", 12, 2},
        {payables::TAJUSTE::Declaration(), 1, "ajuimpbru", 12, 2},
        {payables::TAJUSTE::Declaration(), 1, "ajuimpiva", 12, 2},
        {payables::TCORE::Declaration(), 1, "coreimpc", 12, 2},
        {payables::TCORE::Declaration(), 1, "coreieps", 12, 2},
        {payables::TCORE::Declaration(), 1, "coreiva", 12, 2},
        {payables::TCORE::Declaration(), 1, "coreimpa", 12, 2},
        {payables::TCORE::Declaration(), 1, "coreimpaiva", 12, 2},
        {payables::TCORE::Declaration(), 1, "coreredondeo", 4, 2},
        {payables::TCORE::Declaration(), 1, "coreimpbon", 12, 2},
        {payables::TCORE::Declaration(), 1, "coreivabon", 12, 2},
        {payables::TCORE::Declaration(), 1, "coreimtot", 12, 2},
        {payables::TCORE::Declaration(), 1, "corenuche", 10, 0},
        {payables::TCORE::Declaration(), 1, "coreimche", 12, 2},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.column);
        const qv::screens::LevelDecl& level = f.level == 0 ? f.decl.header : f.decl.grids.at(f.level - 1);
        const qv::screens::ColumnDecl* c = level.column(QString::fromLatin1(f.column));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->size, f.size);
        EXPECT_EQ(c->decimals, f.decimals);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PaymentTable, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
