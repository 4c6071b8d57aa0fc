// The authorising areas panel: the signatories of every unit of the branch,
// read only; F5 shows what another user changed meanwhile.
#include "tests/support/ScreenTest.h"

#include "treasury/signatories/Signatories.h"
#include "treasury/signatories/WABCCODIAREASAUT.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class AuthorisingAreas : public zeptest::ScreenTest {
protected:
    AuthorisingAreas() : ScreenTest({.demo = true, .resetTables = {u"ZEP.FIRMASAREAS"_s}}) {}
    void SetUp() override
    {
        treasury::RegisterSignatoryScreens();
        ScreenTest::SetUp();
    }
    void TearDown() override
    {
        panel.reset();
        ScreenTest::TearDown();
    }
    void Open(short suc, short uop)
    {
        if (panel && panel->isLoaded()) {
            panel->Unload();
            Pump();
        }
        panel = std::make_unique<treasury::WABCCODIAREASAUT>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short s = suc, u = uop;
        panel->QVObjDsp(s, u);
        Pump();
    }
    // The grid as shown: one text per row, its cells joined by "|".
    QStringList Rows()
    {
        QStringList out;
        QAbstractItemModel* m = panel->Grid()->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->data(m->index(r, c), Qt::DisplayRole).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    std::unique_ptr<treasury::WABCCODIAREASAUT> panel;
};

TEST_P(AuthorisingAreas, EveryUnitOfTheBranchReadOnlyAndReloadedWithF5)
{
    Exec({u"INSERT INTO ZEP.FIRMASAREAS (SucCve, UopCve, areaauto, director, gerente, subgerente) "
          "VALUES (1, 2, 720, 'ELENA RIOS   ', 'MARCO TULIO', ' ')"_s});
    Open(1, 1);   // the unit of the call changes nothing
    QStringList rows = Rows();
    rows.sort();
    EXPECT_EQ(rows, (QStringList{u"1|1|500|CARLOS NAVARRO DIAZ|SILVIA CORTES MEJIA|ARTURO PINEDA LEON"_s,
                                 u"1|1|610|GABRIELA SOTO ROMERO|MIGUEL ANGEL CRUZ|TERESA FLORES GIL"_s,
                                 u"1|2|720|ELENA RIOS|MARCO TULIO|"_s}));
    EXPECT_EQ(panel->Grid()->editTriggers(), QAbstractItemView::NoEditTriggers);

    // Confirming changes nothing; another user's new row shows after F5.
    QTest::mouseClick(panel->Button(u"Btn_enter"_s), Qt::LeftButton);
    Pump();
    EXPECT_EQ(Rows().size(), 3);
    EXPECT_TRUE(panel->isLoaded());
    Exec({u"INSERT INTO ZEP.FIRMASAREAS (SucCve, UopCve, areaauto, director, gerente, subgerente) "
          "VALUES (1, 1, 830, 'NUEVO DIRECTOR', ' ', ' ')"_s});
    panel->Grid()->setFocus();
    QTest::keyClick(panel->Grid(), Qt::Key_F5);
    Pump();
    EXPECT_EQ(Rows().size(), 4);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

    // Branch 20 sees its own areas only; a branch without any, an empty grid.
    Open(20, 1);
    EXPECT_EQ(Rows(), QStringList{u"20|1|500|JAVIER MORALES REYES|CLAUDIA VEGA NUNEZ|PEDRO SALINAS OROZCO"_s});
    Open(7, 3);
    EXPECT_EQ(Rows(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Engines, AuthorisingAreas, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
