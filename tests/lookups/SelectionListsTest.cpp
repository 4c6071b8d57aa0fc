// The selection lists driven like a user: the operative-unit list with its
// tick boxes, the supplier and diverse-client lists with their filters, and
// the provider list of the providers catalog.
#include "LookupDb.h"

#include "revenue/lookups/WLISTASELECCION.h"
#include "revenue/lookups/WQV00D0.h"
#include "revenue/lookups/WSELECCIONAPROV.h"
#include "revenue/lookups/WSELEUNIOPE.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/QVMenuBar.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace lookuptest;
using namespace revenue;

namespace {

class Lists : public LookupDbTest {
protected:
    template <class L>
    static QStringList Column(L& list, int column)
    {
        QStringList out;
        for (int r = 0; r < list.Model()->rowCount(); ++r)
            out << list.Model()->data(list.Model()->index(r, column), Qt::DisplayRole).toString();
        return out;
    }
    template <class L>
    static void Click(L& list, const char* button)
    {
        QPushButton* b = list.Button(QString::fromLatin1(button));
        if (!b)
            b = list.template findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_TRUE(b) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        Pump();
    }
    // The tick box of a row toggled with the space bar, the row's tick cell
    // clicked first (to the right of the box, which a click would toggle).
    template <class L>
    static void Tick(L& list, int row)
    {
        const QRect cell = list.Grid()->visualRect(list.Model()->index(row, 2));
        QTest::mouseClick(list.Grid()->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 2, cell.center().y()));
        QTest::keyClick(list.Grid(), Qt::Key_Space);
        Pump();
    }
    // A click on a row (its first cell).
    template <class L>
    static void ClickRow(L& list, int row)
    {
        const QRect cell = list.Grid()->visualRect(list.Model()->index(row, 0));
        QTest::mouseClick(list.Grid()->viewport(), Qt::LeftButton, {}, cell.center());
        Pump();
    }
    // A click on a column's heading.
    template <class L>
    static void SortBy(L& list, int column)
    {
        QHeaderView* h = list.Grid()->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
        Pump();
    }
    template <class L>
    static void Type(L& list, const char* filter, const char* text)
    {
        QLineEdit* e = list.Filter(QString::fromLatin1(filter));
        ASSERT_TRUE(e) << filter;
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, QString::fromUtf8(text));
    }
};

TEST_P(Lists, UnitSelectionReturnsTheTickedUnits)
{
    WSELEUNIOPE list;
    list.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    QString result = QStringLiteral("passed in");
    list.QVObjDsp(short(3), result);
    Pump();
    EXPECT_EQ(Column(list, 3), (QStringList{"1", "2", "4"}));   // unit 6 is never listed
    EXPECT_EQ(Column(list, 1).first(), "SUCURSAL PUEBLA");
    // Ticking with the space bar on the tick column.
    for (int row : {0, 2})
        Tick(list, row);
    EXPECT_TRUE(list.Ticked(0));
    EXPECT_FALSE(list.Ticked(1));
    Click(list, "Btn_enter");
    EXPECT_FALSE(list.isOpen());
    EXPECT_EQ(list.frAV6SelUniO, "03010304");

    // Sorted by unit name (descending on the second click), the groups follow the grid.
    list.QVObjDsp(short(3), result);
    Pump();
    SortBy(list, 4);
    SortBy(list, 4);
    EXPECT_EQ(Column(list, 4), (QStringList{"UNIDAD PUEBLA CENTRO", "UNIDAD ATLIXCO", "ALMACEN TEHUACAN"}));
    Tick(list, 0);
    Tick(list, 2);
    Click(list, "Btn_enter");
    EXPECT_EQ(list.frAV6SelUniO, "03010304");

    // Ticked, then closed without confirming: nothing.
    QString kept = QStringLiteral("x");
    list.QVObjDsp(short(3), kept);
    Pump();
    Tick(list, 1);
    list.Grid()->setFocus();
    QTest::keyClick(list.Grid(), Qt::Key_Escape);
    Pump();
    EXPECT_FALSE(list.isOpen());
    EXPECT_EQ(list.frAV6SelUniO, "");

    // Branch 0 lists nothing; confirming returns nothing.
    list.QVObjDsp(short(0), kept);
    Pump();
    EXPECT_EQ(list.Model()->rowCount(), 0);
    Click(list, "Btn_enter");
    EXPECT_EQ(list.frAV6SelUniO, "");
}

TEST_P(Lists, HeadOfficeListsEveryBranchAndMarkAllTicksUnreadRows)
{
    // 30 more branches of six units: more than one page for head office
    // (branches 45 and 46 are the demo's own, without units here).
    QStringList rows;
    for (int b = 40; b < 70; ++b) {
        if (b != 45 && b != 46)
            rows << QStringLiteral("INSERT INTO ZEP.VW_SUCURSAL_VOSK (SucCve, SucDesc) VALUES (%1, 'Sucursal %1')").arg(b);
        for (int u = 0; u < 6; ++u)
            rows << QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (%1, %2, 'U')").arg(b).arg(u);
    }
    Exec(rows);
    WSELEUNIOPE list;
    list.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    QString result;
    list.QVObjDsp(short(1), result);
    Pump();
    EXPECT_EQ(list.Store().rowCount(), 101);   // the first page
    Click(list, "qvBtn9");                     // "Marca Todos"
    const int all = 2 + 3 + 1 + 1 + 180;       // branches 1, 3, 5, 25 and 40 to 69; not 99
    EXPECT_EQ(list.Store().rowCount(), all);
    Click(list, "Btn_enter");
    const QString units = list.frAV6SelUniO;
    ASSERT_EQ(units.size(), 4 * all);
    EXPECT_TRUE(units.startsWith(QStringLiteral("01010102")));
    EXPECT_FALSE(units.contains(QStringLiteral("9901")));
    EXPECT_TRUE(units.endsWith(QStringLiteral("6905")));

    list.QVObjDsp(short(1), result);
    Pump();
    Tick(list, 0);
    qv::QVMenuBar& mb = BQVM_MOD::MenuBar();
    list.QVDspMnu(mb, QStringLiteral("MarcaTodo"));
    list.QVDspMnu(mb, QStringLiteral("DesTodos"));   // "Desmarca Todo"
    Click(list, "Btn_enter");
    EXPECT_FALSE(list.isOpen());
    EXPECT_EQ(list.frAV6SelUniO, "");
}

TEST_P(Lists, SupplierListFiltersAndChoice)
{
    WSELECCIONAPROV list;
    list.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    QString rfc = QStringLiteral("OLD"), name = QStringLiteral("OLD");
    int number = 99;
    short branch = 3, unit = 5;
    list.QVObjDsp(rfc, number, name, branch, unit);
    Pump();
    EXPECT_EQ(Column(list, 0), (QStringList{"100", "250", "500", "730"}));   // class 1 only

    Type(list, "edtQVVC2028", "DFN");                    // stored in lower case
    Click(list, "Btn_refresh");
    EXPECT_EQ(Column(list, 0), QStringList{"500"});
    Type(list, "edtQVVC2028", "");
    Type(list, "edtQVVCrazonsocial", "dis%norte");       // a text, later another
    Click(list, "Btn_refresh");
    EXPECT_EQ(Column(list, 0), QStringList{"500"});
    Type(list, "edtQVVCrazonsocial", "");
    Type(list, "edtQVVCprovnum", "500");
    Click(list, "Btn_refresh");
    EXPECT_EQ(Column(list, 0), (QStringList{"500", "730"}));
    // Enter in a filter moves on and does not choose.
    QTest::keyClick(list.Filter(QStringLiteral("edtQVVCprovnum")), Qt::Key_Return);
    EXPECT_TRUE(list.isOpen());
    // A changed filter and "Confirmar" at once: the first row of the new list.
    Type(list, "edtQVVCrazonsocial", "azucar");
    Click(list, "Btn_enter");
    EXPECT_FALSE(list.isOpen());
    EXPECT_EQ(list.AV9vprovnu, 730);
    EXPECT_EQ(list.AV8V2028, "ADP770707DD4");
    EXPECT_EQ(list.AV10vrazon, "AZUCARERA DEL PACIFICO");
    EXPECT_EQ(list.AV11SucCve, 3);
    EXPECT_EQ(list.AV12UniCve, 5);

    list.QVObjDsp(rfc, number, name, branch, unit);
    Pump();
    EXPECT_EQ(rfc, "");                                  // the values passed in are not used
    Click(list, "Btn_cancel");
    EXPECT_EQ(list.AV8V2028, "");
    EXPECT_EQ(list.AV9vprovnu, 0);
    EXPECT_EQ(list.AV10vrazon, "");
}

TEST_P(Lists, DiverseClientListOfTheWorkArea)
{
    WLISTASELECCION list;
    list.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    QString rfc, name;
    int number = 5;
    short branch = 1, unit = 1;
    list.QVObjDsp(rfc, number, name, branch, unit);
    Pump();
    EXPECT_EQ(Column(list, 2), (QStringList{"10", "200", "350"}));   // not the client of unit 2
    Type(list, "edtQVVC2028", "abc");
    Click(list, "Btn_refresh");
    EXPECT_EQ(Column(list, 2), QStringList{"200"});
    Type(list, "edtQVVC2028", "");
    Type(list, "edtQVVCrazonsocial", "DIS%SA");
    Click(list, "Btn_refresh");
    EXPECT_EQ(Column(list, 2), (QStringList{"10", "350"}));
    Type(list, "edtQVVCrazonsocial", "");
    Type(list, "edtQVVCprovnum", "200");
    Click(list, "Btn_refresh");
    EXPECT_EQ(Column(list, 2), (QStringList{"200", "350"}));
    ClickRow(list, 0);
    Click(list, "Btn_enter");
    EXPECT_EQ(list.AV9vprovnu, 200);
    EXPECT_EQ(list.AV8V2028, "xabc850505cd2");
    EXPECT_EQ(list.AV10vrazon, "comercial abc del centro");   // as stored

    branch = 3;
    unit = 5;
    list.QVObjDsp(rfc, number, name, branch, unit);
    Pump();
    EXPECT_EQ(Column(list, 2), QStringList{"7"});
    QTest::keyClick(list.Filter(QStringLiteral("edtQVVC2028")), Qt::Key_Escape);
    Pump();
    EXPECT_FALSE(list.isOpen());
    EXPECT_EQ(list.AV9vprovnu, 0);
    EXPECT_EQ(list.AV8V2028, "");
    EXPECT_EQ(list.AV11SucCve, 3);
    EXPECT_EQ(list.AV12UniCve, 5);
}

TEST_P(Lists, ProviderListOfTheCatalog)
{
    WQV00D0 list;
    list.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short cls = 9;
    int num = 9;
    list.QVObjDsp(cls, num);
    Pump();
    EXPECT_EQ(Column(list, 1), (QStringList{"100", "250", "500", "730", "100", "320"}));
    Type(list, "edtQVVCprovcp", "06");
    Click(list, "Btn_refresh");
    EXPECT_EQ(Column(list, 1), (QStringList{"100", "730", "100", "320"}));
    Type(list, "edtQVVCprovcp", "");
    Type(list, "edtQVVCprovnum", "200");                 // type and number are two conditions
    Click(list, "Btn_refresh");
    EXPECT_EQ(Column(list, 1), (QStringList{"250", "500", "730", "320"}));
    ClickRow(list, 3);
    Click(list, "Btn_enter");
    EXPECT_EQ(list.Results(), (QVariantList{2, 320}));

    list.QVObjDsp(cls, num);
    Pump();
    Type(list, "edtQVVCprovpob", "zz");
    Click(list, "Btn_enter");                            // nothing listed
    EXPECT_FALSE(list.isOpen());
    EXPECT_EQ(list.Results(), (QVariantList{0, 0}));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, Lists, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);
