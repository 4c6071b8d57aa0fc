#pragma once
// A program's user-path test driven with the X server's own input (the
// mouse and the keyboard as a clerk's), with or without a window manager
// started before the program.

#include "Program.h"
#include "RealInput.h"
#include "WindowManager.h"

#include "runtime/data/Driver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPoint>
#include <QString>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace userpath {

class RealInputTest : public ProgramTest {
protected:
    void SetUp() override {
        if (underWindowManager) {
            wm = std::make_unique<WindowManager>();
            ASSERT_EQ(wm->Error(), QString());
        }
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mouse = std::make_unique<RealInput>();
        ASSERT_EQ(mouse->Error(), QString());
    }
    void TearDown() override {
        mouse.reset();
        ProgramTest::TearDown();
        wm.reset();
    }

    // Another program, holding what `statement` writes uncommitted.
    std::unique_ptr<qv::data::DriverConnection> Hold(const QString& statement) {
        auto other = OtherProgram();
        if (other)
            EXPECT_EQ(other->exec(statement), 0) << other->error().message.toStdString();
        return other;
    }
    // Waits until the X server shows the wait window ("Registro ocupado").
    bool SeenWaiting() {
        bool shown = false;
        for (const QDeadlineTimer deadline(10000);
             !(shown = mouse->WindowShown(QStringLiteral("Registro ocupado"))) && !deadline.hasExpired();)
            QThread::msleep(10);
        return shown;
    }
    // A button of the active screen clicked with the mouse, as a clerk's
    // next click (not the second of a double click).
    void ClickButton(User& u, const QString& caption) {
        const QPoint at = CentreOf(u, caption);
        ASSERT_FALSE(at.isNull()) << caption.toStdString();
        QThread::msleep(u.Ask([] { return QApplication::doubleClickInterval(); }) + 100);
        std::fprintf(stderr, "user: click %s (real)\n", qUtf8Printable(caption));
        mouse->Click(at);
    }

    // Set by a fixture's constructor: the windows framed by a window
    // manager, which hands the keyboard over itself.
    bool underWindowManager = false;
    std::unique_ptr<WindowManager> wm;
    std::unique_ptr<RealInput> mouse;
};

} // namespace userpath
