#pragma once
// The draft-support tests: a database without the demo rows, given the
// catalogue, unit, draft and document rows these tests rely on, with the
// datastores the prompts, lookups and reports use.

#include "tests/support/ScreenTest.h"

#include "runtime/ui/QVScreen.h"

#include <functional>

namespace draftsupporttest {

using qv::data::Engine;
using zeptest::EngineName;

class DraftSupportDb : public zeptest::ScreenTest {
protected:
    DraftSupportDb();
    void SetUp() override;

    // Runs `action` once the event loop is back (a modal dialog is up).
    static void Later(std::function<void()> action);
    // Runs `action` once the screen called modally is up.
    static void WhenOpen(qv::QVScreen& screen, std::function<void()> action);
};

} // namespace draftsupporttest
