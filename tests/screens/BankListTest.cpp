// The bank selection list WQV05B0: filters, paged loading, sorting of the
// loaded rows, confirm and close.
#include "ScreenDb.h"

#include "revenue/catalogs/WQV05B0.h"
#include "runtime/screens/ListControls.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace screentest;
using revenue::WQV05B0;

namespace {

class BankList : public ScreenDbTest {
protected:
    void TearDown() override
    {
        list.reset();   // before the frame goes
        ScreenDbTest::TearDown();
    }
    void Open()
    {
        list = std::make_unique<WQV05B0>();
        list->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short n = 77;
        list->QVObjDsp(n);
        EXPECT_EQ(n, 0);   // the value passed in is not read
        Pump();
    }
    QList<int> Numbers()
    {
        QList<int> out;
        for (int r = 0; r < list->Model()->rowCount(); ++r)
            out << list->Model()->data(list->Model()->index(r, 0), Qt::DisplayRole).toInt();
        return out;
    }
    void Click(const char* button)
    {
        QTest::mouseClick(list->Button(QString::fromLatin1(button)), Qt::LeftButton);
        Pump();
    }
    std::unique_ptr<WQV05B0> list;
};

TEST_P(BankList, FiltersConfirmAndClose)
{
    Open();
    EXPECT_EQ(Numbers(), (QList<int>{2, 12, 14, 21, 30, 36, 44, 72}));
    EXPECT_EQ(list->Model()->data(list->Model()->index(0, 1), Qt::DisplayRole).toString(), "BANAMEX");

    QLineEdit* name = list->Filter(QStringLiteral("edtQVVC586"));
    name->setFocus();
    QTest::keyClicks(name, "ban");                      // typed in upper case
    EXPECT_EQ(name->text(), "BAN");
    Click("Btn_refresh");
    EXPECT_EQ(Numbers(), (QList<int>{2, 72}));

    name->setFocus();
    name->clear();
    QLineEdit* number = list->Filter(QStringLiteral("edtQVVC585"));
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, "2x0");                    // letters do not enter a numeric filter
    EXPECT_EQ(number->text(), "20");
    // "Confirmar" right after a filter change reloads first, then takes the row.
    Click("Btn_enter");
    EXPECT_FALSE(list->isOpen());
    EXPECT_EQ(list->ibnumban, 21);

    Open();
    const QRect third = list->Grid()->visualRect(list->Model()->index(2, 0));
    QTest::mouseClick(list->Grid()->viewport(), Qt::LeftButton, {}, third.center());
    Click("Btn_cancel");
    EXPECT_EQ(list->ibnumban, 0);
    EXPECT_EQ(list->Results(), (QVariantList{0}));
}

TEST_P(BankList, PagesOfAHundredSortingAndJumpToTheEnd)
{
    QStringList rows;
    for (int n = 100; n < 350; ++n)
        rows << QStringLiteral("INSERT INTO ZEP.BCBANCO (bnumban, bnomban) VALUES (%1, 'PRUEBA %2')").arg(n).arg(449 - n);
    Exec(rows);                                          // 258 banks in all
    Open();
    EXPECT_EQ(list->Store().rowCount(), 101);            // the first load
    EXPECT_FALSE(list->Loader().AllLoaded());
    ASSERT_TRUE(list->Model()->canFetchMore({}));
    list->Model()->fetchMore({});                        // scrolling near the end
    const int afterScroll = list->Store().rowCount();
    EXPECT_GT(afterScroll, 201);
    EXPECT_LT(afterScroll, 258);

    // Sorting orders the loaded rows only; rows loaded later come after them.
    const auto sortByName = [&] {
        QHeaderView* h = list->Grid()->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, h->height() / 2));
        Pump();
    };
    sortByName();
    QList<int> sorted = Numbers();
    EXPECT_EQ(sorted.first(), 30);                       // BAJIO
    EXPECT_EQ(sorted.last(), 44);                        // SCOTIABANK
    EXPECT_EQ(sorted[6], 100 + afterScroll - 9);         // the lowest-named "PRUEBA" loaded
    sortByName();
    EXPECT_EQ(Numbers().first(), 44);                    // descending

    list->Grid()->setFocus();
    QTest::keyClick(list->Grid(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(list->Loader().AllLoaded());
    EXPECT_EQ(list->Model()->rowCount(), 258);
    EXPECT_EQ(list->Grid()->currentIndex().row(), 257);
    EXPECT_EQ(list->Model()->data(list->Model()->index(257, 0), Qt::DisplayRole).toInt(), 349);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, BankList, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

namespace {

// A list control filled from a view of the database.
using ListFill = ScreenDbTest;

TEST_P(ListFill, BranchListFromTheDatabase)
{
    QComboBox combo;
    qv::screens::QVDCCS list;
    list.SourceControl(&combo);
    list.Sorted = true;
    list.SourceTbl = QStringLiteral("ZEP.VW_SUCURSAL_VOSK");
    list.CursorId = QStringLiteral("DC57Sucursal");
    list.KeyName = QStringLiteral("SucCve");
    list.KeyType = 2;
    list.FldName = QStringLiteral("SucDesc");
    list.FldType = 3;
    list.FldSize = 60;
    ASSERT_EQ(list.FillControl(), 0);
    ASSERT_EQ(list.Count(), 8);
    EXPECT_EQ(combo.itemText(0), "Oficinas Centrales");          // sorted by caption
    EXPECT_EQ(combo.itemText(2), "Sucursal Nuevo Leon");
    list.SetIdx(5);
    EXPECT_EQ(combo.currentText(), "Sucursal Jalisco");
    EXPECT_EQ(list.Value().toInt(), 5);
    // An empty table: count 0, the empty flag set, lookups find nothing.
    Exec({QStringLiteral("DELETE FROM ZEP.VW_SUCURSAL_VOSK")});
    ASSERT_EQ(list.FillControl(), 0);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetOrd(5), -1);
    EXPECT_EQ(combo.count(), 0);
    // A control of no known kind is left alone.
    qv::screens::QVDCCS none;
    EXPECT_EQ(none.FillControl(), -100);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, ListFill, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);
