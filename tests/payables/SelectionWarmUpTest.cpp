// The payment selection's first F5 of a run, on both engines: what the panel
// does by itself once it is shown (the look for suppliers missing from the
// catalog and the totals' statement made ready, so that the clerk's first F5
// costs what every later one does) never lets that F5 count a contra-recibo
// whose supplier the catalog lacks.

#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "payables/selection/WSELEC01.h"

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

constexpr std::int32_t kSupplier = 9701, kMissing = 9704;
constexpr short kYear = 2025;

class SelectionWarmUp : public zeptest::ScreenTest {
protected:
    SelectionWarmUp() : ScreenTest({.demo = true, .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.CORE1"_s, u"ZEP.PROV"_s}}) {}
    void TearDown() override
    {
        // the panel opened beside the menu is never left to the next test
        if (payables::WSELEC01* open = payables::WSELEC01::Current())
            open->Unload();
        Pump();
        ScreenTest::TearDown();
    }

    // A contra-recibo of week 45 of branch 1, unit 1, received, selected and
    // due within the week's range.
    static QString Cr(std::int32_t number, std::int32_t supplier, const char* total, const char* pay,
                      const char* paper)
    {
        return u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, "
               "coreselec, corepublicado, coreiden, corefrxs, corefeve, coreimtot, coreflujo, corefpago, "
               "corevennafin, coredescontado, corefpagobco, corepapel, corefacto, corepaga, corebanco, corefolio) "
               "VALUES (%1, 1, 1, 1, %2, 45, %3, 'C', 1, '0001-01-01 00:00:00', 'C', '2025-11-03 00:00:00', "
               "'2025-12-10 00:00:00', %4, 1, '0001-01-01 00:00:00', '0001-01-01 00:00:00', '0001-01-01 00:00:00', "
               "'0001-01-01 00:00:00', '%5', 'S', '%6', 7, 0)"_s.arg(kYear)
            .arg(supplier)
            .arg(number)
            .arg(QLatin1String(total), QLatin1String(paper), QLatin1String(pay));
    }

    // The five totals under the grid, in one line.
    static QString Totals(QWidget* panel)
    {
        QStringList out;
        for (const char* f : {"edtQVVTotalneto", "edtQVVTotal", "edtQVVTotalfact", "edtQVVTotalnafin",
                              "edtQVVTotalpapel"})
            out << zeptest::LineEdit(panel, QString::fromLatin1(f))->text().trimmed();
        return out.join(u' ');
    }
};

// Week 45 holds 120 contra-recibos of 2.00 (three of them to pay) of a
// supplier in the catalog and one of 7.00, to pay and on paper, of a supplier
// the catalog lacks, both before the panel opens. The clerk opens the panel
// as its menu entry does, lets it settle, types the year and the week and
// presses F5: the totals leave the 7.00 out, then and at the next F5.
TEST_P(SelectionWarmUp, ASupplierMissingBeforeThePanelOpensStaysOutOfTheFirstF5)
{
    QStringList sql = {u"DELETE FROM ZEP.CORE1 WHERE provnum IN (%1, %2)"_s.arg(kSupplier).arg(kMissing),
                       u"DELETE FROM ZEP.PROV WHERE provcls = 1 AND provnum IN (%1, %2)"_s.arg(kSupplier).arg(kMissing),
                       // the demo's own contra-recibos of suppliers it lacks are not this test's
                       u"DELETE FROM ZEP.CORE1 WHERE NOT EXISTS (SELECT 1 FROM ZEP.PROV T2 WHERE T2.provcls = "
                       "ZEP.CORE1.provcls AND T2.provnum = ZEP.CORE1.provnum)"_s,
                       u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provminsa) VALUES (1, %1, 'ACTIVO SA', 0)"_s
                           .arg(kSupplier)};
    for (int n = 1; n <= 120; ++n)
        sql << Cr(31000 + n, kSupplier, "2.00", n <= 3 ? "S" : " ", " ");
    sql << Cr(32001, kMissing, "7.00", "S", "S");
    Exec(sql);
    ASSERT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.PROV WHERE provcls = 1 AND provnum = %1"_s.arg(kMissing)), u"0"_s);

    payables::WSELEC01::Open(1, 1, {.account = u"CAPTURA"_s});
    payables::WSELEC01* panel = payables::WSELEC01::Current();
    ASSERT_TRUE(panel);
    // The panel shown, the clerk looks at it before typing: what it does by
    // itself once shown runs first.
    for (int i = 0; i < 3; ++i)
        Pump();
    ASSERT_FALSE(panel->TotalsPending());

    zeptest::Type(panel, u"edtQVVAnio"_s, QString::number(kYear));
    zeptest::Type(panel, u"edtQVVPeriodo"_s, u"45"_s);
    zeptest::Type(panel, u"edtQVVPeriodo1"_s, u"45"_s);
    const auto f5 = [&] {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused && panel->isAncestorOf(focused));
        QTest::keyClick(focused, Qt::Key_F5);
        Pump();
    };
    const QString expected = u"240.00 6.00 240.00 6.00 0.00"_s;
    f5();
    EXPECT_EQ(panel->Model()->rowCount(), 100);   // the first page of the 120 listed
    EXPECT_EQ(Totals(panel), expected);
    f5();
    EXPECT_EQ(Totals(panel), expected);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, SelectionWarmUp, zeptest::BothEngines(), zeptest::EngineName);
