// The main() of the user-path tests: the program's windows on a real X
// server (the DISPLAY that scripts/test starts), never the offscreen
// platform, whose menus and pop-ups do not take events as a desktop's do.
#include <QApplication>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>

#include <cstdio>

namespace {

// scripts/test runs several user paths at once, each on an X server of its
// own (the keyboard focus of a server is one for all its windows): ctest
// hands each test one "display" of the resource file, as
// CTEST_RESOURCE_GROUP_0_DISPLAY=id:NN,slots:1, and the test takes :NN.
void TakeAllottedDisplay()
{
    if (qEnvironmentVariableIntValue("CTEST_RESOURCE_GROUP_COUNT") < 1)
        return;
    const QByteArray allotted = qgetenv("CTEST_RESOURCE_GROUP_0_DISPLAY");
    for (const QByteArray& part : allotted.split(',')) {
        if (part.startsWith("id:")) {
            qputenv("DISPLAY", ":" + part.mid(3));
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    TakeAllottedDisplay();
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "The user-path tests need an X server: set DISPLAY (scripts/test starts Xvfb).\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    // No session bus for the programs: on a machine without one, the first
    // use of the bus (Qt's platform integration on X11) would have libdbus
    // start one through dbus-launch in every test process, and a desktop's
    // own bus is no part of a test. Qt goes on without one.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
