// Whose work runs, as the data layer is told it (runtime/ui/WorkingWindow.h):
// a press is its screen's while it runs, whatever window has the keyboard;
// a box's leave its window's, wherever the keyboard went; outside a press,
// the window with the keyboard, whatever window the frame
// holds active; a screen called and waited for works for its caller, the
// call's own wait no one's; a screen a menu window called works for itself.
#include "UiTestSupport.h"

#include "runtime/ui/BoxFocus.h"
#include "runtime/ui/PressGuard.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/WorkingWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

// A screen with a box and a button whose press runs `pressed`.
class Window : public qv::QVScreen {
public:
    Window(const QString& name, qv::QVScreen::EntryKind entry) : QVScreen(name) {
        setEntryKind(entry);
        box = new QLineEdit(this);
        box->setObjectName(u"edtBox"_s);
        button = new QPushButton(u"Hacer"_s, this);
        button->setObjectName(u"btnHacer"_s);
        qv::GuardPresses(button, this, [this] {
            if (pressed) pressed();
        });
    }
    QLineEdit* box;
    QPushButton* button;
    std::function<void()> pressed;
};

class WorkingWindow : public uitest::FrameTest {
protected:
    // The window and the work's owner the data layer is told now.
    static const QObject* Now() { return qv::working::Now(); }
    static const QObject* Owner() { return qv::working::OwnerNow(); }
    static void KeyboardTo(QWidget* w) {
        w->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
};

TEST_F(WorkingWindow, APressIsItsScreensAndAKeyTheWindowsThatHasTheKeyboard) {
    Window a(u"WQVUNO"_s, qv::QVScreen::EntryKind::NonWaiting), b(u"WQVDOS"_s, qv::QVScreen::EntryKind::NonWaiting);
    a.QVObjDsp();
    b.QVObjDsp();
    QApplication::processEvents();
    ASSERT_EQ(frame->ActiveScreen(), &b);
    KeyboardTo(a.box);
    ASSERT_EQ(QApplication::focusWidget(), a.box);
    // the frame holding another window active changes nothing of it
    qv::working::Activated(&b);
    EXPECT_EQ(Now(), &a);
    EXPECT_EQ(Owner(), &a);
    // a press on the other window is that window's while it runs
    const QObject* during = nullptr;
    b.pressed = [&] { during = Now(); };
    qv::RunPressed(&b, [&] { b.pressed(); });
    EXPECT_EQ(during, &b);
    EXPECT_EQ(Now(), &a) << "the press was over";
    // nothing has the keyboard: the frame's active window
    QApplication::focusWidget()->clearFocus();
    qv::working::Activated(&b);
    EXPECT_EQ(Now(), &b);
    a.Unload();
    b.Unload();
}

// A box's leave (its rule, what it writes) is the work of the box's window
// whatever window the keyboard went to: the clerk clicks from one window's
// box into another window's, and the leave runs with the keyboard already
// there.
TEST_F(WorkingWindow, ABoxsLeaveIsItsWindowsWhereverTheKeyboardWent) {
    Window a(u"WQVUNO"_s, qv::QVScreen::EntryKind::NonWaiting), b(u"WQVDOS"_s, qv::QVScreen::EntryKind::NonWaiting);
    a.QVObjDsp();
    b.QVObjDsp();
    QApplication::processEvents();
    const QObject* leftIn = nullptr;
    int leaves = 0;
    qv::OnLeave(a.box, &a, [&] {
        ++leaves;
        leftIn = Now();
    });
    KeyboardTo(a.box);
    ASSERT_EQ(QApplication::focusWidget(), a.box);
    KeyboardTo(b.box);
    ASSERT_EQ(leaves, 1) << "the box was not left";
    EXPECT_EQ(leftIn, &a);
    EXPECT_EQ(Now(), &b) << "the leave over, the window with the keyboard";
    a.Unload();
    b.Unload();
}

TEST_F(WorkingWindow, AScreenCalledAndWaitedForWorksForItsCallerAndTheWaitIsNoOnes) {
    Window a(u"WQVUNO"_s, qv::QVScreen::EntryKind::NonWaiting), b(u"WQVDOS"_s, qv::QVScreen::EntryKind::NonWaiting);
    Window called(u"WQVLLAMADA"_s, qv::QVScreen::EntryKind::Waiting);
    b.QVObjDsp();
    a.QVObjDsp();
    QApplication::processEvents();
    ASSERT_EQ(frame->ActiveScreen(), &a);
    const QObject *inCalled = nullptr, *ownerInCalled = nullptr, *whileWaiting = nullptr, *ownerWhileWaiting = nullptr;
    uitest::Later([&] {
        ASSERT_TRUE(called.isOpen());
        KeyboardTo(called.box);
        inCalled = Now();
        ownerInCalled = Owner();
        // the clerk at another window while the call waits: that window's, not the calling press's
        KeyboardTo(b.box);
        whileWaiting = Now();
        ownerWhileWaiting = Owner();
        called.Unload();
    });
    qv::RunPressed(&a, [&] { called.QVObjDsp(); });
    EXPECT_EQ(inCalled, &called);
    EXPECT_EQ(ownerInCalled, &a) << "a screen called and waited for is part of its caller's work";
    EXPECT_EQ(whileWaiting, &b);
    EXPECT_EQ(ownerWhileWaiting, &b);
    a.Unload();
    b.Unload();
}

TEST_F(WorkingWindow, AScreenAMenuWindowCalledWorksForItself) {
    Window menu(u"WQVMENU"_s, qv::QVScreen::EntryKind::NonWaiting);
    menu.setWindowMarker(u"QV_MENU"_s);
    Window called(u"WQVLLAMADA"_s, qv::QVScreen::EntryKind::Waiting);
    menu.QVObjDsp();
    QApplication::processEvents();
    const QObject* owner = nullptr;
    uitest::Later([&] {
        KeyboardTo(called.box);
        owner = Owner();
        called.Unload();
    });
    qv::RunPressed(&menu, [&] { called.QVObjDsp(); });
    EXPECT_EQ(owner, &called) << "the menu goes on working beside the screens it opened";
    menu.Unload();
}

} // namespace
