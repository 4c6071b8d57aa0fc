/*
 * Checks how the error trap turns an error number and text into a return code, a message box or
 * the end of the program. The fixture stands in for the user and for the program's end: it records
 * messages and counts endings, so that nothing blocks or exits. The trap reads its input from the
 * shared ErrNumber and ErrText or from a caught error, and it clears ErrText when done, so each
 * test starts from reset values.
 */
#include "runtime/core/Error.h"
#include "runtime/core/ErrorTrap.h"
#include "runtime/core/Message.h"

#include "tests/support/QtPrint.h"

#include <QList>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace {
// Records the messages shown and the calls to end the program.
struct TrapFixture : ::testing::Test {
    QStringList shown;
    QList<qv::MsgButtons> buttons;
    int ended = 0;
    // Declared after the two lists it fills, so it is destroyed before them and cannot write to a
    // list that is gone.
    qv::ScopedMessageHandler handler{[this](const qv::MessageRequest& r) {
        shown << r.text;
        buttons << r.buttons;
        return qv::MsgAnswer::Ok;
    }};
    std::function<void()> previousEnd;
    void SetUp() override {
        // Setting a handler returns the one before it, which TearDown puts back so that other
        // tests are not affected.
        previousEnd = QV_LOCFU_MOD::SetEndProgramHandler([this] { ++ended; });
        QV_LOCFU_MOD::ErrText.clear();
        QV_LOCFU_MOD::ErrNumber = 0;
    }
    void TearDown() override { QV_LOCFU_MOD::SetEndProgramHandler(previousEnd); }
};
} // namespace

TEST_F(TrapFixture, MessagesByNumber) {
    struct Case { int number; const char* text; int code; int result; const char* message; qv::MsgButtons buttons; };
    // For 76 and 481 the code and the return value differ, -10 and -11, and nothing is shown. Some
    // numbers have a fixed message that replaces the given text, 1050 and 1200 show the text as it
    // is, and others get the number in front, with a blank in the place of the sign when it is not
    // negative.
    const Case cases[] = {
        {0, "x", 0, 0, nullptr, qv::MsgButtons::Ok},
        {76, "Path not found", -10, -11, nullptr, qv::MsgButtons::Ok},
        {481, "Invalid picture", -10, -11, nullptr, qv::MsgButtons::Ok},
        {3022, "dup", 3022, 3022, "Ya existe el registro", qv::MsgButtons::Ok},
        {2004, "", 2004, 2004, "Transaction Log Is Full, must commit or rollback", qv::MsgButtons::YesNo},
        {3197, "", 3197, 3197, "Los datos fueron modificados por otro usuario (%1).Descarta modificaciones",
         qv::MsgButtons::YesNo},
        {1050, "Ya existe el registro", 1050, 1050, "Ya existe el registro", qv::MsgButtons::Ok},
        {1200, "Folio agotado", 1200, 1200, "Folio agotado", qv::MsgButtons::Ok},
        {13, "Type mismatch", 13, 13, "Error No.  13 : Type mismatch", qv::MsgButtons::Ok},
        {-5, "Odd", -5, -5, "Error No. -5 : Odd", qv::MsgButtons::Ok},
    };
    for (const Case& c : cases) {
        shown.clear();
        buttons.clear();
        QV_LOCFU_MOD::ErrNumber = c.number;
        QV_LOCFU_MOD::ErrText = c.text;
        // A value no case expects, so the row for error 0 proves that the code is really set to 0.
        int code = 12345;
        EXPECT_EQ(QV_LOCFU_MOD::ErrorTrap(code), c.result) << c.number;
        EXPECT_EQ(code, c.code) << c.number;
        EXPECT_TRUE(QV_LOCFU_MOD::ErrText.isEmpty()) << c.number;
        if (c.message) {
            ASSERT_EQ(shown.size(), 1) << c.number;
            EXPECT_EQ(shown[0], c.message);
            EXPECT_EQ(buttons[0], c.buttons) << c.number;
        } else {
            EXPECT_TRUE(shown.isEmpty()) << c.number;
        }
    }
    EXPECT_EQ(ended, 0);
}

TEST_F(TrapFixture, FatalDataErrorEndsTheProgram) {
    int endHookRuns = 0;
    auto prevHook = QV_LOCFU_MOD::SetEndHook([&] { ++endHookRuns; });
    const qv::QvError fatal(qv::ErrFatalData, "Error code:  2291 in TVTABCO Text is: 'fk'.");
    int code = 0;
    // The text is shown without the number in front, and the end hook and the end handler each run
    // once.
    EXPECT_EQ(QV_LOCFU_MOD::ErrorTrap(code, fatal), 1060);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], "Error code:  2291 in TVTABCO Text is: 'fk'.");
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(endHookRuns, 1);
    QV_LOCFU_MOD::SetEndHook(prevHook);
}

TEST_F(TrapFixture, CaughtErrorKeepsATextAlreadySet) {
    QV_LOCFU_MOD::ErrText = "Texto propio";
    int code = 0;
    QV_LOCFU_MOD::ErrorTrap(code, qv::QvError(1100, "otro"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], "Texto propio");
    EXPECT_EQ(code, 1100);
    // The first call cleared ErrText, so this time the error's own text is shown.
    QV_LOCFU_MOD::ErrorTrap(code, qv::QvError(1100, "su texto"));
    EXPECT_EQ(shown[1], "su texto");
}
