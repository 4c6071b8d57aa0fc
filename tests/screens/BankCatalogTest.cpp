// The banks catalog TVTABCO through the real engine: header and grid levels,
// the lock of the bank, the cascade delete and the bank list.
#include "GridDriver.h"
#include "ScreenDb.h"
#include "tests/support/UpgradeHolds.h"
#include "tests/support/UserInput.h"

#include "common/catalogs/TVTABCO.h"
#include "revenue/catalogs/WQV05B0.h"
#include "runtime/data/Cursor.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/ui/MainForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace screentest;
using qv::screens::TransactionGridView;
using revenue::TVTABCO;

namespace {

class BankCatalog : public ScreenDbTest {
protected:
    void TearDown() override
    {
        screen.reset();   // before the frame goes
        ScreenDbTest::TearDown();
    }
    void Open(short suc = 1, short uop = 1)
    {
        screen = std::make_unique<TVTABCO>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short s = suc, u = uop;
        screen->QVObjDsp(s, u);
        Pump();
    }
    QLineEdit* Key() { return screen->Field(QStringLiteral("edtQVA585")); }
    QLineEdit* Name() { return screen->Field(QStringLiteral("edtQVA586")); }
    TransactionGridView* Grid() { return screen->GridView(); }
    // Types a bank number and enters the grid with Enter, as a user does.
    void TypeBank(const QString& number)
    {
        Key()->setFocus();
        Pump();
        Key()->selectAll();
        QTest::keyClicks(Key(), number);
        QTest::keyClick(Key(), Qt::Key_Return);
        Pump();
    }
    void LeaveGrid()
    {
        Key()->setFocus();
        Pump();
    }
    QString Deposit(int bank, int suc, int uop, int cta)
    {
        return Peek(QStringLiteral("SELECT ctacondis FROM ZEP.BKCUENTABANCARIA WHERE bnumban = %1 AND SucCve = %2 "
                                   "AND UopCve = %3 AND bnumcta = %4 AND ctaliga = 1")
                        .arg(bank).arg(suc).arg(uop).arg(cta));
    }
    std::unique_ptr<TVTABCO> screen;
};

TEST_P(BankCatalog, OpensOnTheFirstBankWithTheAccountsOfTheCallersUnit)
{
    Open(1, 1);
    EXPECT_EQ(Key()->text(), "2");
    EXPECT_EQ(Name()->text(), "BANAMEX");
    EXPECT_EQ(screen->HeaderMode(), "UPD");
    EXPECT_EQ(screen->Level(), 1);
    ASSERT_EQ(screen->GridTable()->rowCount(), 2);                  // not the account of unit 2
    EXPECT_EQ(screen->GridModel()->data(screen->GridModel()->index(0, 2), Qt::DisplayRole).toString(), "01234567890");
    EXPECT_EQ(screen->GridModel()->data(screen->GridModel()->index(0, 4), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(screen->GridModel()->data(screen->GridModel()->index(1, 4), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(screen->GridModel()->data(screen->GridModel()->index(0, 3), Qt::DisplayRole).toString(), "870");
    if (const QString dir = qEnvironmentVariable("ZEP_SCREENSHOT_DIR"); !dir.isEmpty())
        frame->grab().save(dir + QStringLiteral("/TVTABCO.png"));
    // Navigation: next, last, previous (nearest smaller key), first.
    const auto press = [&](const char* button) {
        QTest::mouseClick(screen->Button(QString::fromLatin1(button)), Qt::LeftButton);
        Pump();
    };
    press("Btn_next");
    EXPECT_EQ(Key()->text(), "12");
    press("Btn_last");
    EXPECT_EQ(Key()->text(), "72");
    press("Btn_next");                                                // nothing after the last
    EXPECT_EQ(Key()->text(), "72");
    press("Btn_previo");
    EXPECT_EQ(Key()->text(), "44");
    press("Btn_first");
    EXPECT_EQ(Key()->text(), "2");
    press("Btn_previo");                                              // nothing before the first
    EXPECT_EQ(Key()->text(), "2");
}

TEST_P(BankCatalog, ExistingKeyLoadsUpdNewKeyIsRefusedWithoutAName)
{
    Open();
    TypeBank(QStringLiteral("12"));
    EXPECT_EQ(screen->Level(), 2);
    EXPECT_EQ(screen->HeaderMode(), "UPD");
    EXPECT_EQ(Name()->text(), "BBVA BANCOMER");
    EXPECT_EQ(screen->GridTable()->rowCount(), 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_FALSE(screen->Button(QStringLiteral("Btn_next"))->isEnabled());   // grid level
    LeaveGrid();
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_TRUE(screen->Button(QStringLiteral("Btn_next"))->isEnabled());

    // A number that is not in the catalog: "INS" with an empty name, and the
    // bank is not inserted nameless.
    TypeBank(QStringLiteral("99"));
    EXPECT_EQ(screen->HeaderMode(), "INS");
    EXPECT_EQ(Name()->text(), "");
    EXPECT_EQ(screen->GridTable()->rowCount(), 0);
    EXPECT_EQ(Shown(QStringLiteral("No existe el banco 99")), 1);
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Key());
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.BCBANCO WHERE bnumban = 99")), "0");
}

TEST_P(BankCatalog, DepositMarkWrittenWhenTheRowIsLeftCommittedWhenTheGridIsLeft)
{
    Open();
    TypeBank(QStringLiteral("2"));
    ASSERT_EQ(screen->Level(), 2);
    ASSERT_EQ(Grid()->currentRow(), 0);                               // on "Cuenta Depósito",
    ASSERT_EQ(Grid()->currentColumn(), 4);                            // the one unlocked cell
    QTest::keyClick(Grid(), Qt::Key_Space);                           // 1 -> 0
    EXPECT_EQ(Deposit(2, 1, 1, 1), "1");
    QTest::keyClick(Grid(), Qt::Key_Down);                            // leave the row: written
    EXPECT_EQ(Grid()->currentRow(), 1);
    {
        auto& c = screen->ScreenCursor(QStringLiteral("TESTPEEK"),
                                       QStringLiteral("SELECT ctacondis FROM ZEP.BKCUENTABANCARIA WHERE bnumban = 2 "
                                                      "AND SucCve = 1 AND UopCve = 1 AND bnumcta = 1 AND ctaliga = 1"));
        ASSERT_EQ(c.FetchFirst(), 0);
        EXPECT_EQ(c.GetShort(1), 0);                                  // in this program's transaction
        c.SetClosable();
    }
    EXPECT_EQ(Deposit(2, 1, 1, 1), "1");                              // not yet for anybody else
    EXPECT_EQ(frame->Panel(2), "Done");
    // Moving up from an edited row neither validates nor writes it.
    QTest::keyClick(Grid(), Qt::Key_Space);                           // row 1: 0 -> 1
    QTest::keyClick(Grid(), Qt::Key_Up);
    EXPECT_EQ(screen->GridModel()->data(screen->GridModel()->index(1, 4), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    LeaveGrid();
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(Deposit(2, 1, 1, 1), "0");                              // committed
    EXPECT_EQ(Deposit(2, 1, 1, 2), "0");
    EXPECT_EQ(Deposit(2, 1, 2, 1), "0");                              // other units untouched
}

// The right button on a new row's account number opens the calculator; its
// number is the cell's, checked as a typed one (a stored key refused).
TEST_P(BankCatalog, TheNewAccountsNumbersTakeTheCalculator)
{
    Open();
    TypeBank(QStringLiteral("12"));
    ASSERT_EQ(screen->Level(), 2);
    QTest::keyClick(Grid(), Qt::Key_Insert, Qt::ControlModifier);    // the add-new row
    const int row = Grid()->currentRow();
    ASSERT_TRUE(screen->IsNewRow(row));
    EXPECT_TRUE(gridtest::RightClick(Grid(), row, 0, [] { gridtest::Calculate(QStringLiteral("3-2=")); }));
    EXPECT_EQ(gridtest::Text(Grid(), row, 0), "1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    gridtest::Click(Grid(), row, 1);
    EXPECT_TRUE(gridtest::RightClick(Grid(), row, 1, [] { gridtest::Calculate(QStringLiteral("1")); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Shown(QStringLiteral("Ya existe el registro")), 1);   // 1 / 1 is stored
    EXPECT_EQ(Grid()->currentColumn(), 1);
}

TEST_P(BankCatalog, NewAccountRowAndDuplicateKey)
{
    Open();
    TypeBank(QStringLiteral("12"));
    ASSERT_EQ(screen->Level(), 2);
    QTest::keyClick(Grid(), Qt::Key_Insert, Qt::ControlModifier);    // the add-new row
    ASSERT_TRUE(screen->IsNewRow(Grid()->currentRow()));
    EXPECT_EQ(Grid()->currentColumn(), 0);
    QTest::keyClicks(Grid(), "1");                                    // an existing key: 1 / 1
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(Grid(), "1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Shown(QStringLiteral("Ya existe el registro")), 1);
    EXPECT_EQ(Grid()->currentColumn(), 1);                            // back on "Cuenta Liga"
    // Another linked account makes a new row; ticking it and leaving writes it.
    QTest::keyClicks(Grid(), "7");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(Grid()->currentColumn(), 4);
    EXPECT_EQ(screen->GridMode(), "INS");
    QTest::keyClick(Grid(), Qt::Key_Space);
    QTest::keyClick(Grid(), Qt::Key_Tab);                             // past the last input cell
    EXPECT_EQ(screen->GridTable()->rowCount(), 2);
    EXPECT_EQ(Grid()->currentRow(), 2);                               // on the next line
    // Deleting a row asks first; "No" leaves it.
    QTest::keyClick(Grid(), Qt::Key_Up);
    QTest::keyClick(Grid(), Qt::Key_Up);
    ASSERT_EQ(Grid()->currentRow(), 0);
    messages.clear();
    answerYes = false;
    screen->QVMoveMnu(6);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Realmente desea eliminar estos datos?")});
    EXPECT_EQ(screen->GridTable()->rowCount(), 2);
    answerYes = true;
    screen->QVMoveMnu(6);
    EXPECT_EQ(screen->GridTable()->rowCount(), 1);
    LeaveGrid();
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.BKCUENTABANCARIA WHERE bnumban = 12 AND SucCve = 1 "
                                  "AND UopCve = 1")),
              "1");
    EXPECT_EQ(Peek(QStringLiteral("SELECT ctacondis FROM ZEP.BKCUENTABANCARIA WHERE bnumban = 12 AND SucCve = 1 "
                                  "AND UopCve = 1 AND bnumcta = 1 AND ctaliga = 7")),
              "1");
    EXPECT_EQ(Peek(QStringLiteral("SELECT bsucur FROM ZEP.BKCUENTABANCARIA WHERE bnumban = 12 AND SucCve = 1 "
                                  "AND UopCve = 1 AND bnumcta = 1 AND ctaliga = 7")),
              "0");
}

// Typing on a stored account keeps the cursor on its row (no search by the
// first letters); Escape drops a new row the key check refused.
TEST_P(BankCatalog, TypingStaysOnTheRowAndEscapeDropsARefusedNewRow)
{
    Open();
    TypeBank(QStringLiteral("2"));
    ASSERT_EQ(screen->Level(), 2);
    gridtest::Click(Grid(), 1, 2);                                    // "No. de Cuenta", locked
    ASSERT_EQ(Grid()->currentRow(), 1);
    QTest::keyClicks(Grid(), "0B");                                   // row 0's account starts with "0"
    EXPECT_EQ(Grid()->currentRow(), 1);
    EXPECT_FALSE(screen->GridModel()->rowEdited());

    QTest::keyClick(Grid(), Qt::Key_Insert, Qt::ControlModifier);
    const int row = Grid()->currentRow();
    ASSERT_TRUE(screen->IsNewRow(row));
    gridtest::Type(QStringLiteral("1"));
    gridtest::Key(Qt::Key_Tab);
    gridtest::Type(QStringLiteral("1"));
    gridtest::Key(Qt::Key_Tab);
    EXPECT_EQ(Shown(QStringLiteral("Ya existe el registro")), 1);
    gridtest::Key(Qt::Key_Escape);
    EXPECT_FALSE(screen->GridModel()->rowEdited());
    EXPECT_EQ(gridtest::Text(Grid(), row, 0), QString());
    EXPECT_EQ(gridtest::Text(Grid(), row, 1), QString());
    LeaveGrid();
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.BKCUENTABANCARIA WHERE bnumban = 2")), "3");
}

// The bank goes through the engine's lock before its accounts are entered:
// held by another user, it is refused there and the key takes the focus.
TEST_P(BankCatalog, BankHeldByAnotherUserIsRefused)
{
    Open();
    auto other = Other();
    ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.BCBANCO SET bnomban = bnomban WHERE bnumban = 2")), 0);
    TypeBank(QStringLiteral("2"));
    EXPECT_EQ(Shown(QStringLiteral("Registroreservado por otro")), 1);
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Key());
    other->rollback();
}

// The same behind the database's upgrade, which holds the whole database
// (on the embedded engine every write of another program is refused at
// once) and is no user: the clerk is told the upgrade holds it, for the
// bank's save as for a delete stopped by one of its accounts.
TEST_P(BankCatalog, ABankBehindTheUpgradeIsSaidHeldByTheUpgrade)
{
    Open(1, 1);
    {
        zeptest::UpgradeHolds upgrade(settings);
        ASSERT_TRUE(upgrade.Ready()) << upgrade.Error().toStdString();
        ASSERT_EQ(upgrade->exec(QStringLiteral("UPDATE ZEP.BCBANCO SET bnomban = bnomban WHERE bnumban = 2")), 0);
        messages.clear();
        TypeBank(QStringLiteral("2"));
        ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
        EXPECT_TRUE(zeptest::UpgradeHolds::Told(messages.value(0), QStringLiteral("no se guardó el registro")))
            << messages.value(0).toStdString();
        EXPECT_EQ(screen->Level(), 1);
        EXPECT_EQ(upgrade->rollback(), 0);
    }
    Exec({QStringLiteral("DELETE FROM ZEP.BKCUENTABANCARIA WHERE bnumban = 2 AND UopCve = 2")});
    answerYes = true;
    {
        zeptest::UpgradeHolds upgrade(settings);
        ASSERT_TRUE(upgrade.Ready()) << upgrade.Error().toStdString();
        ASSERT_EQ(upgrade->exec(QStringLiteral("UPDATE ZEP.BKCUENTABANCARIA SET bsucur = bsucur WHERE bnumban = 2 "
                                               "AND bnumcta = 2")),
                  0);
        messages.clear();
        screen->QVMoveMnu(6);
        ASSERT_EQ(messages.size(), 2) << messages.join(u'|').toStdString();
        EXPECT_TRUE(zeptest::UpgradeHolds::Told(messages.value(1), QStringLiteral("no se eliminó el registro")))
            << messages.value(1).toStdString();
        EXPECT_EQ(upgrade->rollback(), 0);
    }
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.BKCUENTABANCARIA WHERE bnumban = 2")), "2");
}

TEST_P(BankCatalog, DeleteBank)
{
    // Accounts in another unit: refused, nothing deleted.
    Open(1, 1);
    screen->QVMoveMnu(6);
    EXPECT_EQ(Shown(QStringLiteral("otra sucursal o unidad operativa")), 1);
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.BKCUENTABANCARIA WHERE bnumban = 2")), "3");
    EXPECT_EQ(screen->HeaderMode(), "UPD");

    // Only accounts of this unit: asked, then the accounts and the bank go,
    // and the next bank is shown.
    Exec({QStringLiteral("DELETE FROM ZEP.BKCUENTABANCARIA WHERE bnumban = 2 AND UopCve = 2")});
    messages.clear();
    answerYes = false;
    screen->QVMoveMnu(6);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Eliminar toda la información envtabco?")});
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.BCBANCO WHERE bnumban = 2")), "1");
    answerYes = true;
    {
        // A row held by another user stops the delete before anything goes.
        auto other = Other();
        ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.BKCUENTABANCARIA SET bsucur = bsucur WHERE bnumban = 2 "
                                             "AND bnumcta = 2")),
                  0);
        messages.clear();
        screen->QVMoveMnu(6);
        EXPECT_EQ(Shown(QStringLiteral("Registroreservado por otro")), 1);
        other->rollback();
    }
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.BKCUENTABANCARIA WHERE bnumban = 2")), "2");
    messages.clear();
    screen->QVMoveMnu(6);
    EXPECT_EQ(frame->Panel(2), "Done");
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.BCBANCO WHERE bnumban = 2")), "0");
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.BKCUENTABANCARIA WHERE bnumban = 2")), "0");
    EXPECT_EQ(Key()->text(), "12");
    EXPECT_EQ(screen->Param(QStringLiteral("SucCve")).toInt(), 1);
}

TEST_P(BankCatalog, SelectButtonLoadsTheConfirmedBankOrTheFirstOnClose)
{
    Open();
    const auto inList = [](const std::function<void(qv::screens::ListScreen*)>& act) {
        QTimer::singleShot(0, zeptest::ThisTest(), [act] {
            auto* list = qobject_cast<qv::screens::ListScreen*>(qv::MainForm::Instance()->ActiveScreen());
            ASSERT_TRUE(list);
            act(list);
        });
    };
    inList([](qv::screens::ListScreen* list) {
        const QRect bank21 = list->Grid()->visualRect(list->Model()->index(3, 0));
        QTest::mouseClick(list->Grid()->viewport(), Qt::LeftButton, {}, bank21.center());
        QTest::mouseClick(list->Button(QStringLiteral("Btn_enter")), Qt::LeftButton);
    });
    QTest::mouseClick(screen->Button(QStringLiteral("Btn_select")), Qt::LeftButton);
    EXPECT_EQ(Key()->text(), "21");
    EXPECT_EQ(Name()->text(), "HSBC");
    inList([](qv::screens::ListScreen* list) {
        QTest::mouseClick(list->Button(QStringLiteral("Btn_cancel")), Qt::LeftButton);
    });
    QTest::mouseClick(screen->Button(QStringLiteral("Btn_select")), Qt::LeftButton);
    EXPECT_EQ(Key()->text(), "2");
}

TEST_P(BankCatalog, CloseFromTheGridCommitsAndHandsTheParametersBack)
{
    auto s = std::make_unique<TVTABCO>();
    short suc = 1, uop = 1;
    QTimer::singleShot(0, zeptest::ThisTest(), [&] {
        s->Field(QStringLiteral("edtQVA585"))->setFocus();
        QTest::keyClick(s->Field(QStringLiteral("edtQVA585")), Qt::Key_Return);
        ASSERT_EQ(s->Level(), 2);
        QTest::keyClick(s->GridView(), Qt::Key_Space);
        QTest::keyClick(s->GridView(), Qt::Key_Down);
        QTest::mouseClick(s->Button(QStringLiteral("Btn_cancel")), Qt::LeftButton);
    });
    s->QVObjDsp(suc, uop);                                            // waits until closed
    EXPECT_EQ(suc, 1);
    EXPECT_EQ(uop, 1);
    EXPECT_FALSE(s->isOpen());
    EXPECT_EQ(Deposit(2, 1, 1, 1), "0");
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, BankCatalog, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);
