#pragma once
// Shared set-up of the frame tests: one application, a fresh frame per test,
// messages recorded instead of shown, the process end intercepted.

#include "runtime/core/Message.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/QVScreen.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace uitest {

inline QApplication& app() {
    static int argc = 1;
    static char name[] = "test_ui";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Runs fn once the current call has entered its wait.
inline void Later(std::function<void()> fn) { QTimer::singleShot(0, zeptest::ThisTest(), std::move(fn)); }

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        QV_DISP_MOD::ResetForTests();
        QV_DISP_MOD::SetViewerWaitStep(1);
        QV_DISP_MOD::SetViewerAliveCheck([] { return false; });
        QV_DISP_MOD::SetProcessEndHandler([this](int code) { endCodes.push_back(code); });
        frame = std::make_unique<qv::MainForm>(QStringLiteral("Menú Principal"));
        frame->show();
        QApplication::setActiveWindow(frame.get());
    }
    void TearDown() override {
        frame.reset();
        QV_DISP_MOD::SetProcessEndHandler(nullptr);
        QV_DISP_MOD::SetViewerAliveCheck(nullptr);
    }

    std::unique_ptr<qv::MainForm> frame;
    std::vector<int> endCodes;
    std::vector<QString> messages;
    qv::ScopedMessageHandler msgs{[this](const qv::MessageRequest& r) {
        messages.push_back(r.text);
        return r.buttons == qv::MsgButtons::YesNo ? qv::MsgAnswer::Yes : qv::MsgAnswer::Ok;
    }};
};

} // namespace uitest
