// The calendar of non-working days: the yearly generation of weekends that
// never touches a date already there, and the panel and its add form, which
// say a date was added or deleted only when it was.
#include "tests/support/ScreenTest.h"
#include "tests/support/UpgradeHolds.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "single_window/catalogs/Catalogs.h"
#include "single_window/catalogs/NonWorkingDays.h"
#include "single_window/catalogs/WAGREGADIADESCANSO.h"
#include "single_window/catalogs/WGENERADIADESCANSO.h"

#include "runtime/data/DataLayer.h"
#include "runtime/core/Date.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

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
    // The panel opened as the menu opens it, December 2026 listed.
    void OpenDecember(single_window::WGENERADIADESCANSO& panel)
    {
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        panel.QVObjDsp();
        Pump();
        ListDecember(panel);
    }
    void ListDecember(single_window::WGENERADIADESCANSO& panel)
    {
        zeptest::Type(&panel, u"edtQVVConsultaanio"_s, u"2026"_s);
        zeptest::Type(&panel, u"edtQVVConsultames"_s, u"12"_s);
        QTest::keyClick(zeptest::LineEdit(&panel, u"edtQVVConsultames"_s), Qt::Key_Return);
        Pump();
    }
    // "Agregar": `steps` on the add form, which is then closed with "Cerrar".
    static void InAddForm(single_window::WGENERADIADESCANSO& panel, const std::function<void(QWidget*)>& steps)
    {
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
        EXPECT_EQ(PDIASDESCANSOANUAL_MOD::Execute(c.year).dates, c.dates) << c.year;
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
    EXPECT_EQ(PDIASDESCANSOANUAL_MOD::Execute(2025).dates, 103);
    EXPECT_EQ(Dates(2025), "105");
    EXPECT_EQ(PDIASDESCANSOANUAL_MOD::Execute(2025).dates, 0);
    EXPECT_EQ(Dates(2025), "105");
    EXPECT_EQ(Has(u"2025-09-16"_s), "1");
    EXPECT_EQ(Dates(2026), "8");   // another year untouched
}

TEST_P(NonWorkingDays, AddAndDeleteTellWhetherSomethingChanged)
{
    const qv::Date day = qv::Date::fromYmd(2026, 10, 12);
    EXPECT_EQ(PAGREGAFECHADESCANSO_MOD::Execute(day).dates, 1);
    EXPECT_EQ(PAGREGAFECHADESCANSO_MOD::Execute(day).dates, 0);
    EXPECT_EQ(Has(u"2026-10-12"_s), "1");
    EXPECT_EQ(PELIMINADIADESCANSO_MOD::Execute(day).dates, 1);
    EXPECT_EQ(PELIMINADIADESCANSO_MOD::Execute(day).dates, 0);
    EXPECT_EQ(Has(u"2026-10-12"_s), "0");
}

// The panel as a clerk uses it: a month listed, a date added through the add
// form (a blank date refused), the current row's date deleted; each says so
// only when it happened.
TEST_P(NonWorkingDays, PanelTellsOnlyWhatHappened)
{
    single_window::WGENERADIADESCANSO panel;
    OpenDecember(panel);
    ASSERT_EQ(panel.Grid()->model()->rowCount(), 2);
    EXPECT_EQ(panel.Grid()->model()->index(0, 0).data().toString(), "12/12/2026");

    // The add form: closed without a date, nothing is told; a blank date is
    // refused; a new date is added and then told.
    const auto inAddForm = [&](const std::function<void(QWidget*)>& steps) { InAddForm(panel, steps); };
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

// Another program holds what a change of the calendar needs (the date, or
// on the embedded engine the whole database) and the clerk gives the wait up
// in the program's own window: the add, the delete and the year's
// generation write nothing, and say that another user holds the date or the
// year and what was not done, never that it was done.
TEST_P(NonWorkingDays, AChangeGivenUpWritesNothingAndSaysWhatIsHeld)
{
    const int next = qv::Date::Today().year() + 1;
    QDate saturday(next, 1, 1);
    while (saturday.dayOfWeek() != Qt::Saturday)
        saturday = saturday.addDays(1);
    using Panel = single_window::WGENERADIADESCANSO;
    const struct Case {
        const char* what;
        QString held;
        std::function<void(Panel&)> act;
        QString told;
        QString undone;   // what was not done, as said behind the upgrade
        QString count;    // what is counted before and after
    } cases[] = {
        {"Agregar", u"INSERT INTO ZEP.DIASDESCANSO (FechaDescanso) VALUES ('2026-12-24 00:00:00')"_s,
         [](Panel& panel) {
             InAddForm(panel, [](QWidget* form) {
                 zeptest::Type(form, u"edtQVVFechadescanso"_s, u"24/12/2026"_s);
                 zeptest::Press(form, u"Btn_enter"_s);
             });
         },
         u"Otro usuario está modificando la fecha 24/12/2026; no se agregó."_s, u"no se agregó"_s,
         u"SELECT COUNT(*) FROM ZEP.DIASDESCANSO WHERE FechaDescanso = '2026-12-24 00:00:00'"_s},
        {"Eliminar",
         u"UPDATE ZEP.DIASDESCANSO SET FechaDescanso = FechaDescanso WHERE FechaDescanso = '2026-12-12 00:00:00'"_s,
         [](Panel& panel) {
             zeptest::ClickCell(panel.Grid(), panel.Grid()->model()->index(0, 0));
             zeptest::Press(&panel, u"qvBtn11"_s);
         },
         u"Otro usuario está modificando la fecha 12/12/2026; no se eliminó."_s, u"no se eliminó"_s,
         u"SELECT COUNT(*) FROM ZEP.DIASDESCANSO WHERE FechaDescanso = '2026-12-12 00:00:00'"_s},
        {"Generar Periodo Anual",
         u"INSERT INTO ZEP.DIASDESCANSO (FechaDescanso) VALUES ('%1 00:00:00')"_s.arg(saturday.toString(Qt::ISODate)),
         [next](Panel& panel) {
             zeptest::Type(&panel, u"edtQVVConsultaanio"_s, QString::number(next));
             zeptest::Press(&panel, u"Periodoanual"_s);
         },
         u"Otro usuario está modificando los días de descanso del año %1; no se generó el periodo."_s.arg(next),
         u"no se generó el periodo"_s,
         u"SELECT COUNT(*) FROM ZEP.DIASDESCANSO WHERE FechaDescanso >= '%1-01-01' AND FechaDescanso < '%2-01-01'"_s
             .arg(next)
             .arg(next + 1)},
    };
    Panel panel;
    OpenDecember(panel);
    // another clerk's program, then the database's upgrade, which holds it
    // all and is no user: each said as what holds it
    for (const bool upgrade : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (upgrade ? ", behind the upgrade" : ""));
        if (upgrade && &c == cases)
            ListDecember(panel);   // the dates the first round listed
        const QString before = Peek(c.count);
        auto holder = std::make_unique<zeptest::UpgradeHolds>(settings, upgrade ? nullptr : OtherProgram());
        ASSERT_TRUE(holder->Ready()) << holder->Error().toStdString();
        qv::data::DriverConnection* other = holder->operator->();
        ASSERT_EQ(other->exec(c.held), 0) << other->error().message.toStdString();
        messages.clear();
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            c.act(panel);
            Pump();
            EXPECT_TRUE(window.GaveUpAtOnce()) << "the change met what the other program holds once";
        }
        EXPECT_EQ(other->rollback(), 0);
        holder.reset();
        ASSERT_FALSE(messages.isEmpty());
        if (upgrade)
            EXPECT_TRUE(zeptest::UpgradeHolds::Told(messages.last(), c.undone)) << messages.join(u'|').toStdString();
        else
            EXPECT_EQ(messages.last(), c.told) << messages.join(u'|').toStdString();
        EXPECT_FALSE(messages.join(u'|').contains(u"Fue Agregado"_s) || messages.join(u'|').contains(u"Fue Eliminado"_s)
                     || messages.join(u'|').contains(u"satisfactoriamente"_s))
            << messages.join(u'|').toStdString();
        EXPECT_EQ(Peek(c.count), before);
    }
    panel.Unload();
    Pump();
}

INSTANTIATE_TEST_SUITE_P(Engines, NonWorkingDays, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
