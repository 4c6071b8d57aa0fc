// The movement-151 panel over the units picked in "Selecciona U.O.": each
// unit read on its own, the rows in the list's order (unit, warehouse,
// document), the period's last day in it, a unit without remissions adding
// nothing; a list longer than a page read on from unit to unit with the
// filters it was listed with.
#include "Mov151Db.h"
#include "tests/support/UserInput.h"

#include "revenue/lookups/WSELEUNIOPE.h"
#include "revenue/mov151/WCONSULTA151.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <initializer_list>

using namespace mov151test;
using revenue::WCONSULTA151;

namespace {

class Mov151Units : public Mov151DbTest {
protected:
    static void Type(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
        Pump();
    }
    static void Click(QPushButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        Pump();
    }
    // "Selecciona U.O." with the given units of branch 1 ticked, then "Confirmar".
    static void PickUnits(WCONSULTA151& p, std::initializer_list<int> units)
    {
        const QList<int> wanted(units);
        QTimer::singleShot(0, zeptest::ThisTest(), [wanted] {
            for (QWidget* w : QApplication::allWidgets())
                if (auto* list = qobject_cast<revenue::WSELEUNIOPE*>(w); list && list->isOpen()) {
                    for (int r = 0; r < list->Model()->rowCount(); ++r)
                        if (list->Model()->index(r, 0).data().toString().trimmed() == u"1"
                            && wanted.contains(list->Model()->index(r, 3).data().toString().trimmed().toInt())) {
                            const QRect cell = list->Grid()->visualRect(list->Model()->index(r, 2));
                            QTest::mouseClick(list->Grid()->viewport(), Qt::LeftButton, {},
                                              QPoint(cell.right() - 2, cell.center().y()));
                            QTest::keyClick(list->Grid(), Qt::Key_Space);
                        }
                    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("Btn_enter")), Qt::LeftButton);
                    return;
                }
        });
        Click(p.Button(QStringLiteral("UniOpera")));
    }
    static QList<int> Orders(WCONSULTA151& p)
    {
        QList<int> out;
        for (int r = 0; r < p.Model()->rowCount(); ++r)
            out << p.Model()->cellText(r, WCONSULTA151::ColOrdenDocto).toInt();
        return out;
    }
};

TEST_P(Mov151Units, EachUnitPickedIsReadInTheListsOrder)
{
    AddRemission({.unit = 1, .warehouse = 300, .order = 9011});
    AddRemission({.unit = 1, .warehouse = 200, .order = 9012, .date = QStringLiteral("2026-11-30")});
    AddRemission({.unit = 2, .warehouse = 300, .order = 9013, .date = QStringLiteral("2026-11-01")});
    AddRemission({.unit = 2, .warehouse = 300, .order = 9010});
    AddRemission({.unit = 2, .warehouse = 300, .order = 9014, .assigned = QStringLiteral("1")});
    AddRemission({.unit = 2, .warehouse = 300, .order = 9015, .date = QStringLiteral("2026-12-01")});
    AddRemission({.unit = 2, .warehouse = 300, .order = 9016, .movement = 152});

    WCONSULTA151 p;
    p.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1;
    p.QVObjDsp(branch, unit);
    Pump();
    Type(p.Field(QStringLiteral("Fechainicial")), QStringLiteral("01/11/2026"));
    Type(p.Field(QStringLiteral("Fechafinal")), QStringLiteral("30/11/2026"));
    const auto reload = [&] {
        Click(p.Button(QStringLiteral("Btn_refres")));
        return Orders(p);
    };
    EXPECT_EQ(reload(), (QList<int>{9012, 9011}));   // the panel's own unit
    PickUnits(p, {2});
    EXPECT_EQ(reload(), (QList<int>{9012, 9011, 9010, 9013}));
    // A unit of the branch without remissions adds nothing.
    Exec({"DELETE FROM KELD2015.REMISION_FACTZEP WHERE UniCve = 2"});
    EXPECT_EQ(reload(), (QList<int>{9012, 9011}));
    p.Unload();
}

TEST_P(Mov151Units, AListLongerThanAPageGoesOnAcrossTheUnitsWithTheFiltersOfItsReload)
{
    // 150 remissions of unit 1 and 60 of unit 2 in November, one more of unit 2 in December.
    QStringList sql;
    const auto remission = [&](int unit, int order, const char* day) {
        sql << QStringLiteral("INSERT INTO KELD2015.REMISION_FACTZEP (RegCve, UniCve, AlmCve, DocOrd, CanCve, "
                              "MovCve, DocFec, DocNumDoc, DocAsignado, DocBasBon, DocImpIva, DocImpIeps, DocPagar) "
                              "VALUES (1, %1, 300, %2, 10, 151, '%3 00:00:00', %2, NULL, 1, 0, 0, 1)")
                   .arg(unit).arg(order).arg(QString::fromLatin1(day));
    };
    QList<int> november;
    for (int i = 0; i < 150; ++i) {
        remission(1, 10000 + i, "2026-11-05");
        november << 10000 + i;
    }
    for (int i = 0; i < 60; ++i) {
        remission(2, 20000 + i, "2026-11-06");
        november << 20000 + i;
    }
    remission(2, 20200, "2026-12-05");
    Exec(sql);

    WCONSULTA151 p;
    p.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1;
    p.QVObjDsp(branch, unit);
    Pump();
    PickUnits(p, {2});
    Type(p.Field(QStringLiteral("Fechainicial")), QStringLiteral("01/11/2026"));
    Type(p.Field(QStringLiteral("Fechafinal")), QStringLiteral("30/11/2026"));
    Click(p.Button(QStringLiteral("Btn_refres")));
    EXPECT_EQ(Orders(p), november.mid(0, 101));   // the first page, within the first unit
    // Another period typed, not listed yet: the rest of the list is November's.
    Type(p.Field(QStringLiteral("Fechainicial")), QStringLiteral("01/12/2026"));
    Type(p.Field(QStringLiteral("Fechafinal")), QStringLiteral("31/12/2026"));
    Click(p.Button(QStringLiteral("MarcaTodo")));
    EXPECT_EQ(Orders(p), november);
    int marked = 0;
    for (int r = 0; r < p.Model()->rowCount(); ++r)
        marked += p.Model()->ticked(r, WCONSULTA151::ColSeleccionado) ? 1 : 0;
    EXPECT_EQ(marked, 210);
    // The next reload lists December.
    Click(p.Button(QStringLiteral("Btn_refres")));
    const QList<int> december = Orders(p);
    EXPECT_TRUE(december.contains(20200));
    EXPECT_FALSE(december.contains(10000) || december.contains(20059));
    p.Unload();
}

INSTANTIATE_TEST_SUITE_P(Engines, Mov151Units, zeptest::BothEngines(), EngineName);

} // namespace
