// The programmes and subprogrammes catalogs: the whole table in one grid,
// each row checked, written and committed on its own when the user leaves it
// forwards, dropped when the user leaves it upwards; a change compared with
// the row as the grid loaded it; deletes refused while a subprogramme or a
// channel refers to the row. Driven through the real cells and buttons.
#include "tests/screens/GridDriver.h"
#include "tests/support/ScreenTest.h"

#include "revenue/concepts/ChannelScreens.h"
#include "revenue/concepts/ProgrammeScreens.h"
#include "runtime/screens/TransactionGrid.h"

#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using qv::data::Engine;
using zeptest::EngineName;

namespace {

class Programmes : public zeptest::ScreenTest {
protected:
    Programmes()
        : ScreenTest({.demo = true, .resetTables = {u"CATALOGOS.CANAL"_s, u"CATALOGOS.SUBPROGRAMA"_s,
                                                    u"CATALOGOS.PROGRAMA"_s}},
                     {u"Default"_s, u"cataoracle"_s}) {}
    void SetUp() override
    {
        revenue::RegisterChannelScreens();
        revenue::RegisterProgrammeScreens();
        ScreenTest::SetUp();
    }
    void TearDown() override
    {
        screen.reset();
        ScreenTest::TearDown();
    }
    template <class S>
    void Open()
    {
        if (screen && screen->isLoaded())
            Close();
        screen.reset();
        Pump();
        auto s = std::make_unique<S>();
        s->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        s->QVObjDsp();
        Pump();
        screen = std::move(s);
    }
    void Close()
    {
        screen->Unload();
        Pump();
    }
    qv::screens::TransactionGridView* Grid() { return screen->GridView(); }
    int AddRow() { return screen->GridModel()->rowCount() - 1; }
    QStringList Column(int column)
    {
        QStringList out;
        for (int r = 0; r < AddRow(); ++r)
            out << gridtest::Text(Grid(), r, column);
        return out;
    }
    void Delete(int row)
    {
        gridtest::Click(Grid(), row, 1);
        QTest::mouseClick(screen->Button(u"Btn_delete"_s), Qt::LeftButton);
        Pump();
    }
    QString Description(int key)
    {
        return Peek(u"SELECT ProgDes FROM CATALOGOS.PROGRAMA WHERE ProgCve = %1"_s.arg(key));
    }
    // Whether another program can take the programme's row at once.
    bool RowFree(int key)
    {
        auto o = OtherProgram();
        if (o->engine() == Engine::Postgres)
            o->exec(u"SET lock_timeout = '2s'"_s);
        const int st =
            o->exec(u"UPDATE CATALOGOS.PROGRAMA SET ProgDes = ProgDes WHERE ProgCve = %1"_s.arg(key));
        o->rollback();
        return st == 0;
    }
    std::unique_ptr<qv::screens::TransactionScreen> screen;
};

TEST_P(Programmes, RowsAreSavedWhenLeftForwardsAndDroppedWhenLeftUpwards)
{
    Open<revenue::TPROGRAKELD>();
    EXPECT_EQ(Column(0), (QStringList{u"0"_s, u"1"_s, u"2"_s}));
    EXPECT_EQ(Column(1), (QStringList{u"SIN PROGRAMA"_s, u"ABASTO SOCIAL"_s, u"DESAYUNOS ESCOLARES"_s}));
    EXPECT_EQ(screen->Mode(), "UPD");

    // A new row: its key, its description as typed, saved and committed
    // when the row is left forwards.
    gridtest::TypeIn(Grid(), AddRow(), 0, u"5"_s);
    EXPECT_EQ(screen->Mode(), "INS");
    gridtest::Type(u"Convenios rurales"_s);
    gridtest::Key(Qt::Key_Tab);
    EXPECT_EQ(Description(5), "Convenios rurales");
    EXPECT_EQ(frame->Panel(2), "Done");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

    // A new row with a key that exists is refused; nothing is written.
    gridtest::TypeIn(Grid(), AddRow(), 0, u"1"_s);
    EXPECT_EQ(messages, QStringList{u"Ya existe el registro"_s});
    EXPECT_EQ(Description(1), "ABASTO SOCIAL");
    gridtest::Key(Qt::Key_Escape);

    // A changed row left upwards is dropped without a word.
    messages.clear();
    gridtest::TypeIn(Grid(), 2, 1, u"cambio"_s, Qt::Key_Up);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Description(2), "DESAYUNOS ESCOLARES");
    EXPECT_EQ(gridtest::Text(Grid(), 2, 1), "DESAYUNOS ESCOLARES");

    // Left downwards, the change is saved; the key of a stored row is locked.
    gridtest::TypeIn(Grid(), 1, 1, u"abasto rural"_s, Qt::Key_Down);
    EXPECT_EQ(Description(1), "abasto rural");
    EXPECT_FALSE(screen->CellEditable(2, 1, 0));

    Close();
    Open<revenue::TPROGRAKELD>();
    EXPECT_EQ(Column(0), (QStringList{u"0"_s, u"1"_s, u"2"_s, u"5"_s}));
    EXPECT_EQ(gridtest::Text(Grid(), 3, 1), "Convenios rurales");
}

// The right button on a new row's key opens the calculator; its number is
// the key, read with the key's one digit (12 becomes 9).
TEST_P(Programmes, ANewKeyTakesTheCalculatorWithinItsDigit)
{
    Open<revenue::TPROGRAKELD>();
    gridtest::Click(Grid(), AddRow(), 0);
    EXPECT_TRUE(gridtest::RightClick(Grid(), AddRow(), 0, [] { gridtest::Calculate(u"12"_s); }));
    EXPECT_EQ(gridtest::Text(Grid(), AddRow(), 0), "9");
    gridtest::Key(Qt::Key_Tab);
    gridtest::Type(u"Otro"_s);
    gridtest::Key(Qt::Key_Tab);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Description(9), "Otro");
}

TEST_P(Programmes, AnotherUsersLockOrChangeStopsTheSaveAndLeavesTheRowFree)
{
    Open<revenue::TPROGRAKELD>();
    {
        auto other = OtherProgram();
        ASSERT_EQ(other->exec(u"UPDATE CATALOGOS.PROGRAMA SET ProgDes = ProgDes WHERE ProgCve = 1"_s), 0);
        gridtest::TypeIn(Grid(), 1, 1, u"uno"_s, Qt::Key_Down);
        EXPECT_EQ(messages, QStringList{u"Registroreservado por otro"_s});
        EXPECT_NE(frame->Panel(2), "Done");
        other->rollback();
    }
    EXPECT_TRUE(RowFree(1));
    EXPECT_EQ(Description(1), "ABASTO SOCIAL");
    gridtest::Key(Qt::Key_Escape);

    // Changed by somebody else after the grid was loaded: the change here is
    // refused and the row shows what is stored now.
    Exec({u"UPDATE CATALOGOS.PROGRAMA SET ProgDes = 'DESAYUNOS CALIENTES' WHERE ProgCve = 2"_s});
    messages.clear();
    gridtest::TypeIn(Grid(), 2, 1, u"desayunos frios"_s, Qt::Key_Tab);
    EXPECT_EQ(messages, QStringList{u"PROGRAMA fue modificada."_s});
    EXPECT_EQ(Description(2), "DESAYUNOS CALIENTES");
    EXPECT_TRUE(RowFree(2));
    EXPECT_EQ(gridtest::Text(Grid(), 2, 1), "DESAYUNOS CALIENTES");

    // Typed again over what is now shown, the change is saved.
    messages.clear();
    gridtest::TypeIn(Grid(), 2, 1, u"desayunos frios"_s, Qt::Key_Tab);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Description(2), "desayunos frios");
}

TEST_P(Programmes, DeleteIsRefusedWhileSubprogrammesOrChannelsReferToTheRow)
{
    Open<revenue::TPROGRAKELD>();
    Delete(1);   // programme 1 has subprogrammes
    EXPECT_EQ(messages, QStringList{u"Eliminación no válida, hay información en \"CatProgsKeld\""_s});
    EXPECT_EQ(Description(1), "ABASTO SOCIAL");
    EXPECT_EQ(Column(0), (QStringList{u"0"_s, u"1"_s, u"2"_s}));

    messages.clear();
    answerYes = false;
    Delete(2);
    EXPECT_EQ(messages, QStringList{u"Realmente desea eliminar estos datos?"_s});
    EXPECT_EQ(Description(2), "DESAYUNOS ESCOLARES");
    answerYes = true;
    Delete(2);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM CATALOGOS.PROGRAMA WHERE ProgCve = 2"_s), "0");
    EXPECT_EQ(Column(0), (QStringList{u"0"_s, u"1"_s}));

    // Subprogrammes: one a channel uses stays; one no channel uses goes.
    Open<revenue::TCATPROGSKELD>();
    EXPECT_EQ(Column(2), (QStringList{u"0"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(Column(0), (QStringList{u"0"_s, u"1"_s, u"2"_s}));
    EXPECT_EQ(Column(3), (QStringList{u"SIN PROGRAMA"_s, u"ABASTO SOCIAL"_s, u"ABASTO SOCIAL"_s}));
    messages.clear();
    Delete(1);   // channel 520 is of programme 1, subprogramme 1
    EXPECT_EQ(messages,
              QStringList{u"Eliminación no válida, hay información en \"Catálogo de Canales (KELD)\""_s});
    Delete(2);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM CATALOGOS.SUBPROGRAMA"_s), "2");
    EXPECT_EQ(Column(0), (QStringList{u"0"_s, u"1"_s}));
}

TEST_P(Programmes, NewSubprogrammeTakesAnExistingProgrammeAndKeyZero)
{
    Open<revenue::TCATPROGSKELD>();
    EXPECT_FALSE(screen->CellEditable(2, 0, 2));   // nothing of a stored row takes input

    // A programme that does not exist: the list is offered; declined, the
    // row is not saved.
    answerYes = false;
    gridtest::TypeIn(Grid(), AddRow(), 2, u"7"_s);
    EXPECT_EQ(messages, QStringList{u"No existe 'PrograKELD'.. DESEA VISUALIZAR?"_s});
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM CATALOGOS.SUBPROGRAMA"_s), "3");
    gridtest::Key(Qt::Key_Escape);

    answerYes = true;
    messages.clear();
    gridtest::TypeIn(Grid(), AddRow(), 2, u"2"_s);
    gridtest::Key(Qt::Key_Return);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM CATALOGOS.SUBPROGRAMA WHERE ProgCve = 2 AND SubProgCve = 0"_s), "1");
    EXPECT_EQ(frame->Panel(2), "Done");

    // The same programme again: subprogramme 0 exists. The refusal is said
    // once, the row left with Tab or with Enter.
    for (int key : {int(Qt::Key_Tab), int(Qt::Key_Return)}) {
        messages.clear();
        gridtest::TypeIn(Grid(), AddRow(), 2, u"2"_s, key);
        EXPECT_EQ(messages, QStringList{u"Ya existe el registro"_s}) << key;
        Grid()->setFocus();
        gridtest::Key(Qt::Key_Escape);
    }
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM CATALOGOS.SUBPROGRAMA"_s), "4");
}

INSTANTIATE_TEST_SUITE_P(Engines, Programmes, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
