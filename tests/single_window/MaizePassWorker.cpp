// A second program for the maize pass's two-program test, on the test's
// database (tests/support/Worker.h): once told to go, it passes the demo's
// ZAVOD 7001 of 2026 to contract CM-2026-003 as the pass panel does, and
// gives what came of it: "made LINES", "there" (the contract had the pass
// already) or "failed STATUS".
//
//   maize_pass_worker sqlite FOLDER | pg CONNINFO

#include "single_window/maize_zavod/MaizeZavod.h"
#include "single_window/maize_zavod/PAGREGAREGMAIZ_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/data/DataLayer.h"
#include "tests/support/Worker.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    zepworker::Configure(args, QStringLiteral("UPELDORIX"));
    const zepworker::Connected program;
    const qint64 start = zepworker::Now();
    const int passed = PAGREGAREGMAIZ_MOD::Execute(1, 1, 2026, 7001, qv::Date::fromYmd(2026, 7, 20),
                                                   QStringLiteral("CM-2026-003"));
    const QStringList gave = passed == single_window::maize_zavod::AlreadyPassed ? QStringList{QStringLiteral("there")}
                             : passed > 0 ? QStringList{QStringLiteral("made"), QString::number(passed)}
                                          : QStringList{QStringLiteral("failed"), QString::number(passed)};
    zepworker::Operation(start, zepworker::Now(), gave);
    qvdatadc_mod::EndDataLayer();
    return gave.value(0) == u"failed" ? 1 : 0;
}
