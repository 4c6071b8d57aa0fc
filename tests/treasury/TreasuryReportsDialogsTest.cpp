// The range dialogs of the dispersion reports, typed into like a user: what
// reaches the report, what is required, which dialog closes after its run.
#include "treasury/reports/RangeDialogs.h"

#include "runtime/core/DateText.h"
#include "runtime/report/ReportPanel.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/QV_AXFUN.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace treasury::reports;

namespace {

// Each test builds a dialog through the fixture's open(), fills its edits by object name and
// presses its buttons, so open() must come before the other helpers. The callback given to
// MakeRangeDialog appends the values of each accepted run to runs; a refused Enter shows as a
// message and an unchanged list. The calculator test works through a timer instead, because the
// click that opens the calculator does not return until it closes.
QString shown(const qv::Date& d)
{
    return qvdtfun_mod::FormatDate(d, QStringLiteral("dd/mm/yyyy"));
}

class RangeDialogs : public zeptest::ScreenTest {
protected:
    RangeDialogs() : ScreenTest({}) {}
    // Without the reset the pointer would keep the dialog until the fixture is destroyed, after
    // the base class has already torn down.
    void TearDown() override
    {
        dialog.reset();
        ScreenTest::TearDown();
    }
    void open(const qv::report::ReportPanelDecl& decl)
    {
        // The callback holds this, so the dialog must not outlive the fixture.
        dialog = MakeRangeDialog(decl, [this](const RangeValues& v) { runs << v; });
        dialog->QVObjDsp(branch, unit);
        Pump();
    }
    void type(const char* field, const char* text)
    {
        zeptest::Type(dialog.get(), QString::fromLatin1(field), QString::fromUtf8(text));
        // The Tab goes to whatever has the focus, and leaves the field as a user would; the date
        // check further down depends on that leave.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Pump();
    }
    void enter() { zeptest::Press(dialog.get(), QStringLiteral("Btn_enter1")); }
    QString text(const char* field) { return zeptest::LineEdit(dialog.get(), QString::fromLatin1(field))->text(); }

    std::unique_ptr<qv::report::ReportPanel> dialog;
    // One entry per accepted run, in order; a test that opens a second dialog has to clear it
    // first.
    QList<RangeValues> runs;
    short branch = 1, unit = 1;
};

TEST_P(RangeDialogs, SummaryWantsEveryValueThenRunsAndCloses)
{
    open(WRESUMENRECENVDecl());
    ASSERT_TRUE(dialog->isOpen());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("edtQVVSuccvein"));
    struct Opening { const char* field; const char* text; };
    // The period opens empty, not on 0 like the other three, which is what lets the form tell it
    // has not been filled in.
    for (const Opening& o : {Opening{"edtQVVSuccvein", "0"}, Opening{"edtQVVUopcvefi", "0"}, Opening{"edtQVVAyo", "0"},
                             Opening{"edtQVVPeriodo", ""}})
        EXPECT_EQ(text(o.field), QString::fromLatin1(o.text)) << o.field;

    // Everything but the period: refused, nothing run, the values stay.
    type("edtQVVSuccvein", "-1");
    type("edtQVVSuccvefi", "30");
    type("edtQVVUopcvein", "1");
    type("edtQVVUopcvefi", "99");
    type("edtQVVAyo", "2025");
    enter();
    EXPECT_EQ(Shown(QStringLiteral("Faltan Datos por Capturar!")), 1);
    EXPECT_TRUE(runs.isEmpty());
    ASSERT_TRUE(dialog->isOpen());
    EXPECT_EQ(text("edtQVVAyo"), QStringLiteral("2025"));

    // Only the missing value is typed; the other five must survive the refused Enter to reach the
    // report.
    type("edtQVVPeriodo", "12");
    enter();
    // An assertion, since first() on an empty list is undefined.
    ASSERT_EQ(runs.size(), 1);
    const RangeValues& v = runs.first();
    EXPECT_EQ(v.branchFrom, -1);   // a negative branch passes unchanged
    EXPECT_EQ(v.branchTo, 30);
    EXPECT_EQ(v.unitFrom, 1);
    EXPECT_EQ(v.unitTo, 99);
    EXPECT_EQ(v.year, 2025);
    EXPECT_EQ(v.period, 12);
    EXPECT_FALSE(dialog->isOpen());
}

// The calculator's result in a two-digit range field is read whole and kept
// to the field's digits as a typed number is: 150 gives 99 and a beep;
// cancelled, the field keeps its value.
TEST_P(RangeDialogs, ACalculatorResultIsKeptToTheFieldsDigits)
{
    int beeps = 0;
    // The handler refers to the local counter, so it has to be taken out again before the test
    // returns.
    QV_AXFUN::SetBeepHandler([&] { ++beeps; });
    open(WRESUMENRECENVDecl());
    type("edtQVVSuccvefi", "30");
    // The cases run on one dialog and build on each other: the field goes from 30 to 99, then to
    // 12, and the cancelled case expects that 12, not the 30 typed at the start.
    const struct {
        QString keys;   // empty: cancelled
        const char* shown;
        int beeps;
    } cases[] = {{QStringLiteral("C150"), "99", 1}, {QStringLiteral("C12"), "12", 0}, {QString(), "12", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.toStdString());
        beeps = 0;
        // Tells a real cancel from a calculator that never came up: in both the field would still
        // read 12.
        bool opened = false;
        // The right click below blocks inside the modal calculator, so the keys have to come from
        // a timer that its event loop keeps running. The timer looks every 20 ms until the active
        // modal window is a Calc.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, zeptest::ThisTest(), [&] {
            auto* calc = qobject_cast<Calc*>(QApplication::activeModalWidget());
            if (!calc)
                return;
            // Stopped before any key is pressed, so that a later tick cannot press them twice.
            poll.stop();
            opened = true;
            if (c.keys.isEmpty()) {
                QTest::mouseClick(calc->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
                return;
            }
            // Each character is one button, found by its exact text: "C150" presses C, 1, 5 and 0.
            for (const QChar k : c.keys)
                for (QPushButton* b : calc->findChildren<QPushButton*>())
                    if (b->text() == QString(k)) {
                        QTest::mouseClick(b, Qt::LeftButton);
                        break;
                    }
            QTest::mouseClick(calc->findChild<QPushButton*>(QStringLiteral("Select")), Qt::LeftButton);
        });
        poll.start(20);
        QTest::mouseClick(zeptest::LineEdit(dialog.get(), QStringLiteral("edtQVVSuccvefi")), Qt::RightButton);
        // Matters only when no calculator was found; otherwise the timer has stopped itself.
        poll.stop();
        Pump();
        EXPECT_TRUE(opened);
        EXPECT_EQ(text("edtQVVSuccvefi"), QString::fromLatin1(c.shown));
        EXPECT_EQ(beeps, c.beeps);
    }
    QV_AXFUN::SetBeepHandler({});
}

TEST_P(RangeDialogs, DateDialogsRunWithTheirDates)
{
    struct Case {
        const qv::report::ReportPanelDecl* decl;
        const char* from;
        const char* to;
        bool closes;
    };
    for (const Case& c : {Case{&WRESUMENRECENVDETADecl(), "edtQVVFecha_solpago1", "edtQVVFecha_solpago2", true},
                          Case{&WRESUMENCONDISDecl(), "edtQVVFecini", "edtQVVFecfin", false}}) {
        // Both dialogs share the fixture, so the runs and messages of the first would spoil the
        // counts expected of the second.
        runs.clear();
        messages.clear();
        open(*c.decl);
        const QString name = c.decl->object;
        if (c.closes) {
            // The ranges are required here; the dates are not.
            enter();
            EXPECT_EQ(Shown(QStringLiteral("Faltan Datos por Capturar!")), 1) << name.toStdString();
            EXPECT_TRUE(runs.isEmpty()) << name.toStdString();
        }
        type("edtQVVSuccvein", "1");
        type("edtQVVSuccvefi", "20");
        type("edtQVVUopcvein", "1");
        type("edtQVVUopcvefi", "5");
        // There is no 31 February: leaving the field gives the message and empties it, so the
        // valid date below goes into an empty field.
        type(c.from, "31/02/2025");
        EXPECT_EQ(Shown(QStringLiteral("Fecha inválida")), 1) << name.toStdString();
        EXPECT_EQ(text(c.from), QString()) << name.toStdString();
        type(c.from, "01/12/2025");
        enter();
        ASSERT_EQ(runs.size(), 1) << name.toStdString();
        EXPECT_EQ(runs[0].branchTo, 20);
        EXPECT_EQ(runs[0].unitTo, 5);
        EXPECT_EQ(shown(runs[0].from), QStringLiteral("01/12/2025"));
        EXPECT_TRUE(runs[0].to.isEmpty());   // an empty date goes as the empty date
        EXPECT_EQ(dialog->isOpen(), !c.closes) << name.toStdString();
        if (!c.closes) {
            // Run again with the values kept.
            type(c.to, "31/12/2025");
            // Only the end date is new; 20 and 01/12/2025 in the second run come from what the
            // dialog kept.
            enter();
            ASSERT_EQ(runs.size(), 2);
            EXPECT_EQ(runs[1].branchTo, 20);
            EXPECT_EQ(shown(runs[1].from), QStringLiteral("01/12/2025"));
            EXPECT_EQ(shown(runs[1].to), QStringLiteral("31/12/2025"));
            EXPECT_TRUE(dialog->isOpen());
            zeptest::Press(dialog.get(), QStringLiteral("Btn_cance1"));
            EXPECT_FALSE(dialog->isOpen());
        }
        // Destroys the old dialog now; otherwise open() would build the next one while this one
        // still exists.
        dialog.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RangeDialogs, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
