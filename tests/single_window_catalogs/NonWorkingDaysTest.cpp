// The calendar of non-working days: the yearly generation of weekends that
// never touches a date already there, and the panel and its add form, which
// say a date was added or deleted only when it was.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "single_window/catalogs/Catalogs.h"
#include "single_window/catalogs/NonWorkingDays.h"
#include "single_window/catalogs/WAGREGADIADESCANSO.h"
#include "single_window/catalogs/WGENERADIADESCANSO.h"

#include "runtime/data/DataLayer.h"
#include "runtime/core/Date.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

class NonWorkingDays : public zeptest::ScreenTest {
protected:
    NonWorkingDays() : ScreenTest({.demo = true, .resetTables = {u"ZEP.DIASDESCANSO"_s}}) {}
    void SetUp() override
    {
        single_window::RegisterCatalogScreens();
        ScreenTest::SetUp();
    }
    QString Dates(int year)
    {
        return Peek(u"SELECT COUNT(*) FROM ZEP.DIASDESCANSO WHERE FechaDescanso >= '%1-01-01' AND "
                    "FechaDescanso < '%2-01-01'"_s.arg(year).arg(year + 1));
    }
    QString Has(const QString& iso)
    {
        return Peek(u"SELECT COUNT(*) FROM ZEP.DIASDESCANSO WHERE FechaDescanso = '%1 00:00:00'"_s.arg(iso));
    }
};

// Every Saturday and Sunday of the year, January 1 and December 31 included.
TEST_P(NonWorkingDays, YearGetsItsWeekends)
{
    struct Case {
        short year;
        int dates;
    };
    for (const Case c : {Case{2025, 104}, Case{2023, 105}, Case{2028, 106}}) {
        EXPECT_EQ(PDIASDESCANSOANUAL_MOD::Execute(c.year), c.dates) << c.year;
        EXPECT_EQ(Dates(c.year), QString::number(c.dates)) << c.year;
    }
    EXPECT_EQ(Has(u"2028-02-29"_s), "0");   // a Tuesday
    EXPECT_EQ(Has(u"2028-01-01"_s), "1");
    EXPECT_EQ(Has(u"2028-12-31"_s), "1");
}

// Generating twice equals generating once; a holiday on a weekday survives,
// and a weekend date already there is not added again.
TEST_P(NonWorkingDays, GenerationOnlyAddsWhatIsMissing)
{
    Exec({u"INSERT INTO ZEP.DIASDESCANSO (FechaDescanso) VALUES ('2025-09-16 00:00:00')"_s,
          u"INSERT INTO ZEP.DIASDESCANSO (FechaDescanso) VALUES ('2025-01-04 00:00:00')"_s});
    EXPECT_EQ(PDIASDESCANSOANUAL_MOD::Execute(2025), 103);
    EXPECT_EQ(Dates(2025), "105");
    EXPECT_EQ(PDIASDESCANSOANUAL_MOD::Execute(2025), 0);
    EXPECT_EQ(Dates(2025), "105");
    EXPECT_EQ(Has(u"2025-09-16"_s), "1");
    EXPECT_EQ(Dates(2026), "8");   // another year untouched
}

TEST_P(NonWorkingDays, AddAndDeleteTellWhetherSomethingChanged)
{
    const qv::Date day = qv::Date::fromYmd(2026, 10, 12);
    EXPECT_EQ(PAGREGAFECHADESCANSO_MOD::Execute(day), 1);
    EXPECT_EQ(PAGREGAFECHADESCANSO_MOD::Execute(day), 0);
    EXPECT_EQ(Has(u"2026-10-12"_s), "1");
    EXPECT_EQ(PELIMINADIADESCANSO_MOD::Execute(day), 1);
    EXPECT_EQ(PELIMINADIADESCANSO_MOD::Execute(day), 0);
    EXPECT_EQ(Has(u"2026-10-12"_s), "0");
}

// The panel as a clerk uses it: a month listed, a date added through the add
// form (a blank date refused), the current row's date deleted; each says so
// only when it happened.
TEST_P(NonWorkingDays, PanelTellsOnlyWhatHappened)
{
    single_window::WGENERADIADESCANSO panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    panel.QVObjDsp();
    Pump();
    zeptest::Type(&panel, u"edtQVVConsultaanio"_s, u"2026"_s);
    zeptest::Type(&panel, u"edtQVVConsultames"_s, u"12"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Pump();
    ASSERT_EQ(panel.Grid()->model()->rowCount(), 2);
    EXPECT_EQ(panel.Grid()->model()->index(0, 0).data().toString(), "12/12/2026");

    // The add form: closed without a date, nothing is told; a blank date is
    // refused; a new date is added and then told.
    const auto inAddForm = [&](const std::function<void(QWidget*)>& steps) {
        QTimer::singleShot(0, zeptest::ThisTest(), [&] {
            QWidget* form = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] {
                for (QWidget* w : QApplication::allWidgets())
                    if (w->objectName() == u"WAGREGADIADESCANSO" && w->isVisible())
                        form = w;
                return form != nullptr;
            }, 5000)) << "the add form did not open";
            steps(form);
            zeptest::Press(form, u"Btn_cancel"_s);
        });
        zeptest::Press(&panel, u"Agrega"_s);
    };
    inAddForm([](QWidget*) {});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    inAddForm([&](QWidget* form) {
        zeptest::Press(form, u"Btn_enter"_s);
        EXPECT_EQ(messages, QStringList{u"Fecha inválida"_s});
        messages.clear();
        zeptest::Type(form, u"edtQVVFechadescanso"_s, u"24/12/2026"_s);
        zeptest::Press(form, u"Btn_enter"_s);
        zeptest::Type(form, u"edtQVVFechadescanso"_s, u"25/12/2026"_s);
        zeptest::Press(form, u"Btn_enter"_s);   // already there: nothing more
    });
    EXPECT_EQ(messages, QStringList{u"El Registro Fue Agregado ... Renueva para Actualizar la Pantalla"_s});
    EXPECT_EQ(Has(u"2026-12-24"_s), "1");
    EXPECT_EQ(panel.Grid()->model()->rowCount(), 2);   // until "Renovar"

    messages.clear();
    zeptest::Press(&panel, u"Btn_refresh"_s);
    ASSERT_EQ(panel.Grid()->model()->rowCount(), 3);
    zeptest::ClickCell(panel.Grid(), panel.Grid()->model()->index(1, 0));
    zeptest::Press(&panel, u"qvBtn11"_s);
    EXPECT_EQ(messages, QStringList{u"El Registro Fue Eliminado ... Renueva para Actualizar la Pantalla"_s});
    EXPECT_EQ(Has(u"2026-12-24"_s), "0");

    // The same row again: the date is gone, nothing is deleted or told.
    messages.clear();
    zeptest::Press(&panel, u"qvBtn11"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

    // A month that does not exist lists nothing.
    zeptest::Type(&panel, u"edtQVVConsultames"_s, u"13"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Pump();
    EXPECT_EQ(panel.Grid()->model()->rowCount(), 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    panel.Unload();
    Pump();
}

INSTANTIATE_TEST_SUITE_P(Engines, NonWorkingDays, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
