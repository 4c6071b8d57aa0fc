#pragma once
// A program's user-path test driven with the X server's own input (the
// mouse and the keyboard as a clerk's), with or without a window manager
// started before the program.

#include "Program.h"
#include "RealInput.h"
#include "WindowManager.h"

#include <QString>
#include <gtest/gtest.h>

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

    // Set by a fixture's constructor: the windows framed by a window
    // manager, which hands the keyboard over itself.
    bool underWindowManager = false;
    std::unique_ptr<WindowManager> wm;
    std::unique_ptr<RealInput> mouse;
};

} // namespace userpath
