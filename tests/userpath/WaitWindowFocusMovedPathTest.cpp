// The wait window "Registro ocupado" gives the keyboard back only where it
// still stands: the mass pay mark on supplier 760's week 50 of 2026 waits
// for 7603's row another program holds, and while it waits the screen takes
// the keyboard to its supplier's box (as a screen's own move, queued before
// its press, runs while the press waits). The other program rolls back, the
// mark is made, and the keyboard stays in the supplier's box, where the
// clerk's next key lands: it does not go back to "Selección masiva", the
// button the press came from. With and without a window manager.
#include "Program.h"
#include "RealInput.h"
#include "RealInputTest.h"

#include "tests/support/WaitWindow.h"

#include "runtime/data/Driver.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPoint>
#include <QString>
#include <QThread>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using userpath::User;

// Compared with the titles the X server reports, so the window is watched from outside the
// program.
const QString kTitle = QStringLiteral("Registro ocupado");

// Empty both when nothing has the focus and when the focused widget has no name. Qt gives no focus
// widget while none of the program's windows is active, so this has to be asked once the keyboard
// is back.
QString focusName() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
}

// Looked up again at each call, so no pointer to a box outlives the screen it belongs to. Null
// when there is no main form, no active screen or no such box.
QLineEdit* activeBox(const QString& name) {
    auto* s = qv::MainForm::Instance() ? qv::MainForm::Instance()->ActiveScreen() : nullptr;
    return s ? s->findChild<QLineEdit*>(name) : nullptr;
}

class WaitWindowFocusMovedPath : public userpath::RealInputTest {
protected:
    void KeyboardMovedDuringTheWaitStaysWhereTheScreenPutIt();
};

// Shared by both fixtures below. A failed ASSERT inside the lambda leaves only the lambda, so the
// check on the exit codes still runs after it.
void WaitWindowFocusMovedPath::KeyboardMovedDuringTheWaitStaysWhereTheScreenPutIt() {
    AddSettings(QStringLiteral("UMOSKARIN"), "[UMOSKARIN]\nSelectionUsers=CAPTURA\n");
    const QString supplier = QStringLiteral("edtQVVProvnum");
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("6 Selección de documentos para su pago")});
        u.WaitScreen(QStringLiteral("WSELEC01"));
        // The first element, spelled as a std::pair, gives the list its type; the bare braces
        // after it rely on that.
        for (const auto& [box, text] : {std::pair{"edtQVVAnio", "2026"}, {"edtQVVPeriodo", "50"}, {"edtQVVPeriodo1", "50"}}) {
            u.TypeOver(QString::fromLatin1(box), QString::fromLatin1(text));
            u.Press(Qt::Key_Tab);
        }
        u.Choose(QStringLiteral("cmbQVVProvcls"), QStringLiteral("Mrc. General"));
        u.TypeOver(supplier, QStringLiteral("760"));
        u.Press(Qt::Key_Tab);
        u.Click(QStringLiteral("qvBtn54"));
        u.WaitRow(QStringLiteral("ctrS2gs"), 8, QStringLiteral("7601"));
        u.Idle();
        // Taken before the wait, to be compared with the window that has the keyboard after it.
        const QString xProgram = mouse->FocusedWindowTitle();
        ASSERT_FALSE(xProgram.isEmpty());
        ASSERT_NE(xProgram, kTitle);
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        // Sets the column to its own value: the data stays as it was, but the open transaction
        // holds the row until the rollback.
        ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.CORE1 SET corepaga = corepaga WHERE anio = 2026 AND "
                                             "provnum = 760 AND corenume = 7603")),
                  0);
        u.NewMessages();
        const QPoint at = userpath::CentreOf(u, QStringLiteral("Selección masiva"));
        ASSERT_FALSE(at.isNull());
        // Keeps this click from pairing with an earlier one as a double click: an interval of 400
        // ms gives a pause of 500.
        QThread::msleep(u.Ask([] { return QApplication::doubleClickInterval(); }) + 100);
        std::fprintf(stderr, "user: click Selección masiva (real)\n");
        mouse->Click(at);
        bool waiting = false;
        // The window is looked for before the deadline is tested, so it is looked for at least
        // once.
        for (const QDeadlineTimer deadline(10000); !(waiting = mouse->WindowShown(kTitle)) && !deadline.hasExpired();)
            QThread::msleep(10);
        ASSERT_TRUE(waiting) << "the mass mark did not wait for the other program's row";
        // where the press came from, and the screen's move while it waits
        const QString from = u.Ask([] {
            // The screen's own window is asked, not the application: while the wait window is
            // active the application's focus is there, but each window remembers its own focus
            // widget.
            QWidget* screen = qv::MainForm::Instance()->ActiveScreen();
            QWidget* f = screen ? screen->window()->focusWidget() : nullptr;
            return f ? f->objectName() : QString();
        });
        // With the keyboard there from the start, the checks at the end would pass without any
        // move.
        ASSERT_NE(from, supplier) << "the keyboard was in the supplier's box already";
        std::fprintf(stderr, "screen: takes the keyboard to its supplier's box during the wait\n");
        ASSERT_TRUE(u.Ask([supplier] {
            QLineEdit* box = activeBox(supplier);
            // In a window that is not active, setFocus only records the widget that will get the
            // keyboard when the window is activated. The line after checks that record, not the
            // application's focus.
            if (box) box->setFocus(Qt::OtherFocusReason);
            return box && box->window()->focusWidget() == box;
        }));
        QThread::msleep(300);
        std::fprintf(stderr, "other: rolls back\n");
        // Must come after the move: this lets the row go and so ends the wait.
        EXPECT_EQ(other->rollback(), 0);
        u.WaitUntil([] { return !zeptest::ActiveScreensPressRunning(); }, QStringLiteral("the mass mark over"), 15s);
        u.Idle();
        bool back = false;
        // The keyboard may come back a little after the press ends, so it is polled for. This also
        // comes before the focus is asked for, which would be empty with the program's window
        // still inactive.
        for (const QDeadlineTimer deadline(5000); !(back = mouse->FocusedWindowTitle() == xProgram) && !deadline.hasExpired();)
            QThread::msleep(10);
        EXPECT_TRUE(back) << "the X server's keyboard is on " << mouse->FocusedWindowTitle().toStdString();
        EXPECT_EQ(u.Ask(focusName), supplier) << "the keyboard went back to where the press came from (" << from.toStdString()
                                              << ")";
        // the clerk's next key lands in the supplier's box
        const QString before = u.Ask([supplier] { return activeBox(supplier) ? activeBox(supplier)->text() : QString(); });
        std::fprintf(stderr, "user: types 9 (real)\n");
        mouse->Key('9');
        bool landed = false;
        const auto shows = [&] {
            return u.Ask([supplier] { return activeBox(supplier) ? activeBox(supplier)->text() : QString(); });
        };
        // The text must have changed as well as hold a 9, so a 9 already there does not count.
        // From "760", both "7609" and "9" pass, whether the key adds to the text or replaces it.
        for (const QDeadlineTimer deadline(3000); !(landed = shows() != before && shows().contains(u'9')) &&
                                                  !deadline.hasExpired();)
            QThread::msleep(20);
        EXPECT_TRUE(landed) << "the key did not land in the supplier's box: it shows \"" << shows().toStdString()
                            << "\", the keyboard on " << u.Ask(focusName).toStdString();
        u.Click(QStringLiteral("Btn_cance1"));
        u.WaitClosed(QStringLiteral("WSELEC01"));
        Quit(u);
    });
    // One run, ended with code 0.
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

TEST_P(WaitWindowFocusMovedPath, TheKeyboardTheScreenMovedDuringTheWaitStaysWhereItPutIt) {
    KeyboardMovedDuringTheWaitStaysWhereTheScreenPutIt();
}

class WaitWindowFocusMovedUnderWindowManagerPath : public WaitWindowFocusMovedPath {
protected:
    // GoogleTest constructs the fixture before SetUp and the test body, so the flag is set ahead
    // of both.
    WaitWindowFocusMovedUnderWindowManagerPath() { underWindowManager = true; }
};

TEST_P(WaitWindowFocusMovedUnderWindowManagerPath, TheKeyboardTheScreenMovedDuringTheWaitStaysWhereItPutIt) {
    KeyboardMovedDuringTheWaitStaysWhereTheScreenPutIt();
}

INSTANTIATE_TEST_SUITE_P(Engines, WaitWindowFocusMovedPath, zeptest::BothEngines(), zeptest::EngineName);
// Parameters are not inherited with the fixture: without its own instantiation this suite would
// run on no engine.
INSTANTIATE_TEST_SUITE_P(Engines, WaitWindowFocusMovedUnderWindowManagerPath, zeptest::BothEngines(),
                         zeptest::EngineName);

} // namespace
