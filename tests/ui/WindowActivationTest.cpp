// Every window of the programs that takes the keyboard back (after a message
// box, a dialog or the wait window closed) asks for it through
// qv::ActivateWindow, which stamps its request with the X server's time and
// takes a window that has the server's keyboard already as the active one:
// the toolkit's own activateWindow() is left to that one place. The class is
// listed from the sources, so a window added later that asks by itself fails.
#include "tests/support/ProgramSources.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(WindowActivation, EveryWindowOfTheProgramsAsksForTheKeyboardThroughOnePlace)
{
    static const QRegularExpression own(uR"((^|[^\w:])activateWindow\s*\()"_s);
    static const QRegularExpression through(uR"(\bqv::ActivateWindow\s*\(|\bActivateWindow\s*\()"_s);
    const zeptest::OnePlace found = zeptest::ThroughOnePlace(own, through, {u"runtime/ui/WindowActivation.cpp"_s});
    // the listing reached the windows that ask (the wait window among them)
    ASSERT_GE(found.through, 10) << "the sources were not found";
    EXPECT_TRUE(found.outside.isEmpty()) << "windows that ask for the keyboard by themselves (use qv::ActivateWindow):\n"
                                         << found.outside.join(u'\n').toStdString();
}
