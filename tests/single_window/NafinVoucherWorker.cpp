// A second program for the Nafin vouchers' two-program test, on the test's
// database (tests/support/Worker.h): once told to go, it makes the voucher
// asked for over the demo contra-recibos of institution 36, as its panel
// does, and gives what came of it: "made FOLIO", "nothing" (nothing left to
// pay) or "failed" and the message.
//
//   nafin_voucher_worker sqlite FOLDER | pg CONNINFO  institution | discounted

#include "single_window/nafin/NafinZavod.h"
#include "single_window/nafin/PELABCEGAPDESCONTADOSRESUMEN_MOD.h"
#include "single_window/nafin/PELABCEGAPFACTORAJE_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/data/DataLayer.h"
#include "tests/support/Worker.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    zepworker::Configure(args, QStringLiteral("UPELDORIX"));
    const zepworker::Connected program;
    const qint64 start = zepworker::Now();
    using single_window::nafin::ZavodStatus;
    const single_window::nafin::ZavodRun run =
        args[3] == u"institution"
            ? PELABCEGAPFACTORAJE_MOD::Execute(QStringLiteral("Desarrollo"), 36,
                                               QStringLiteral("BANCO DEL NORTE FACTORAJE "), QStringLiteral("ADMIN"),
                                               qv::Date::fromYmd(2026, 12, 19), qv::Date::fromYmd(2026, 12, 28), 0)
            : PELABCEGAPDESCONTADOSRESUMEN_MOD::Execute(QStringLiteral("Desarrollo"), 1, 1, 36,
                                                        qv::Date::fromYmd(2026, 11, 20), QStringLiteral("ADMIN"));
    const QStringList gave = run.status == ZavodStatus::Generated ? QStringList{QStringLiteral("made"),
                                                                                QString::number(run.folio)}
                             : run.status == ZavodStatus::Nothing ? QStringList{QStringLiteral("nothing")}
                                                                  : QStringList{QStringLiteral("failed"), run.message};
    zepworker::Operation(start, zepworker::Now(), gave);
    qvdatadc_mod::EndDataLayer();
    return run.status == ZavodStatus::Failed ? 1 : 0;
}
