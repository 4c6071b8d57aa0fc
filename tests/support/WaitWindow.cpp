/*
 * Puts the program's lock wait indicator in place for the life of a WaitWindow and follows its
 * window through an event filter on the application. Each Show event of that window is counted,
 * and a clerk who cancels gets a timer that presses the button. GaveUpAtOnce then judges the count
 * and the clock started at the press.
 */
#include "tests/support/WaitWindow.h"

#include "tests/support/UserInput.h"

#include "runtime/ui/LockWaitIndicator.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/PressGuard.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace zeptest {

WaitWindow::WaitWindow(Clerk clerk, std::function<void()> shown) : clerk_(clerk), atFirst_(std::move(shown))
{
    // The hook in force before is kept here, as the destructor has to put it back.
    previous_ = qv::data::SetLockWaitHook({});
    qv::InstallLockWaitIndicator();
    qApp->installEventFilter(this);
}

WaitWindow::~WaitWindow()
{
    qApp->removeEventFilter(this);
    // A wait still shown when the test ends (the action left it open) is
    // gone with it, so that the next test's wait shows it anew.
    if (QWidget* w = ShownWaitWindow()) w->hide();
    qv::data::SetLockWaitHook(std::move(previous_));
}

QWidget* ShownWaitWindow()
{
    // A hidden window can still be among the top-level widgets, so the name alone does not
    // suffice.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("QvLockWait") && w->isVisible())
            return w;
    return nullptr;
}

bool ActiveScreensPressRunning()
{
    auto* s = qv::MainForm::Instance() ? qv::MainForm::Instance()->ActiveScreen() : nullptr;
    return s && qv::IsPressRunning(s);
}

bool WaitWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()
        && watched->objectName() == QLatin1String("QvLockWait")) {
        auto* window = static_cast<QWidget*>(watched);
        // The count goes up at every showing, before atFirst_ is tested; the callback runs inside
        // the Show event's delivery.
        if (++shown_ == 1 && atFirst_)
            atFirst_();
        if (clerk_ == Clerk::Cancels)
            // the clerk reads the window, then presses its button
            QTimer::singleShot(50, this, [this, w = QPointer<QWidget>(window)] {
                if (w && w->isVisible())
                    press(w);
            });
    }
    return QObject::eventFilter(watched, event);
}

testing::AssertionResult WaitWindow::GaveUpAtOnce() const
{
    if (shown_ != 1)
        return testing::AssertionFailure() << "the wait window was shown " << shown_ << " times, not once";
    if (!cancelled_.isValid())
        return testing::AssertionFailure() << "the clerk did not press Cancelar";
    // Measured at the time of this call, so ask right after the action: 999 ms passes, 1000 fails.
    if (const qint64 since = cancelled_.elapsed(); since >= 1000)
        return testing::AssertionFailure() << "the action went on " << since << " ms after the clerk gave up";
    return testing::AssertionSuccess();
}

void WaitWindow::press(QWidget* window)
{
    // Started before the click, so that time spent in Press counts too.
    cancelled_.start();
    Press(window, QStringLiteral("Btn_cancel"));
}

} // namespace zeptest
