// Test main with a QApplication, so widget tests run headless (offscreen).
// The user's settings (the last folder a file dialog used, and the like) are
// kept in the run's own folder like every other settings place
// (SettingsIsolation.h), so that nothing one run remembers reaches the next
// run or the user's own settings. On the offscreen platform the window
// system's repaints are left out unless the program says it looks at them
// (Painting.h).
#include "tests/support/Painting.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QString>
#include <gtest/gtest.h>

namespace {

// Drops the window system's requests to repaint a window: nothing of the
// screens is painted unless a test asks a widget for its picture.
class WindowSystemRepaints : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::UpdateRequest; }
};

} // namespace

bool& zeptest::PaintsAsOnScreen()
{
    static bool paints = false;
    return paints;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    WindowSystemRepaints repaints;
    if (QGuiApplication::platformName() == QLatin1String("offscreen") && !zeptest::PaintsAsOnScreen())
        app.installEventFilter(&repaints);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
