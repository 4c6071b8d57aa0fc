// Test main with a QApplication, so widget tests run headless (offscreen).
// The user's settings (the last folder a file dialog used, and the like) are
// kept in the run's own folder like every other settings place
// (SettingsIsolation.h), so that nothing one run remembers reaches the next
// run or the user's own settings.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
