// The main() of the user-path tests: the program's windows on a real X
// server (the DISPLAY that scripts/test starts), never the offscreen
// platform, whose menus and pop-ups do not take events as a desktop's do.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "The user-path tests need an X server: set DISPLAY (scripts/test starts Xvfb).\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
