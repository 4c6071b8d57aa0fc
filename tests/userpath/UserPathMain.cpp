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
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
