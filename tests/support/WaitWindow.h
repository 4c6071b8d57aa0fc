#pragma once
// The program's own "Registro ocupado" window for a test (the one the frame
// shows while a statement waits for a row another program holds), and what a
// clerk does at it: press its "Cancelar" as soon as it is shown, or wait and
// let `shown` (the other program committing, say) run at its first showing.
// It counts every time the window is shown, and keeps when "Cancelar" was
// pressed, so that a test can tell how soon the action ended after it.
//
//     zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
//     PCPSELMAS_MOD::Execute(...);
//     ASSERT_TRUE(window.GaveUpAtOnce()) << "the mark met the row the other program holds";

#include "runtime/data/DataLayer.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>

class QEvent;
class QWidget;

namespace zeptest {

class WaitWindow : public QObject {
public:
    enum class Clerk { Cancels, Waits };
    explicit WaitWindow(Clerk clerk, std::function<void()> shown = {});
    ~WaitWindow() override;
    WaitWindow(const WaitWindow&) = delete;
    WaitWindow& operator=(const WaitWindow&) = delete;

    // How many times the window was shown.
    int Shown() const { return shown_; }
    // Milliseconds since the clerk pressed "Cancelar" (-1: not pressed).
    qint64 SinceCancel() const { return cancelled_.isValid() ? cancelled_.elapsed() : -1; }
    // One "Cancelar" gave the action up: the window was shown once, the
    // clerk pressed it, and the action was over within a second of it (no
    // later wait of the action was shown or waited).
    testing::AssertionResult GaveUpAtOnce() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(QWidget* window);
    Clerk clerk_;
    std::function<void()> atFirst_;
    int shown_ = 0;
    QElapsedTimer cancelled_;
    qv::data::LockWaitHook previous_;
};

// The program's "Registro ocupado" window while it is shown, else nullptr.
QWidget* ShownWaitWindow();
// Whether a press of the frame's active screen is still running (its action
// waits, or has not ended yet).
bool ActiveScreensPressRunning();

} // namespace zeptest
