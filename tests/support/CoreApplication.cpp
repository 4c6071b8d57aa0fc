/*
 * Makes the application from static arguments, because Qt keeps referring to them as long as it
 * lives.
 */
#include "support/CoreApplication.h"

#include <QCoreApplication>

namespace zeptest {

void EnsureCoreApplication() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "zeptest";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

} // namespace zeptest
