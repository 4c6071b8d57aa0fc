#pragma once
// The offscreen tests look at what the screens do (the rows, the boxes, the
// messages, the database), not at their pixels, and their programs leave out
// the repaints the window system asks for: under the sanitizers those were
// most of what a screen test cost, painting each screen again after every
// key and every press. A widget's own grab() or render() still paints it
// whole, and every screen of every menu is painted for real, on an X server,
// by the user-path tests (tests/userpath, the menu walks). A test program
// whose tests time or look at what the window system paints (the page
// painted inside its time) says so once, in one of its files:
//
//     ZEP_TESTS_PAINT_AS_ON_SCREEN();
//
// and its programs paint as on a screen. The user-path tests, on their X
// servers, always do.

namespace zeptest {

// Whether this test program paints what the window system asks for (set
// before main by ZEP_TESTS_PAINT_AS_ON_SCREEN; read once by the offscreen
// tests' main).
bool& PaintsAsOnScreen();

} // namespace zeptest

#define ZEP_TESTS_PAINT_AS_ON_SCREEN() \
    [[maybe_unused]] static const bool zepTestsPaintAsOnScreen = (::zeptest::PaintsAsOnScreen() = true)
