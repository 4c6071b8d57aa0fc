// The second program of the two-program payables test (tests/support/Worker.h):
// once told to go, it either imports the bank's answer of discounted
// documents from FILE, or applies the payments sent to payment of branch 1,
// unit 8 (general merchandise), as the clerk's panels do. Its operation gives
// <contra-recibos discounted> <contra-recibos left> for the answer, and
// <contra-recibos paid> for the payments. Every message it is shown goes to
// its error output.
//
//   held_payment_worker sqlite|pg FOLDER|CONNINFO answer FILE
//   held_payment_worker sqlite|pg FOLDER|CONNINFO payment

#include "payables/nafin/PCPDESCONTADOS_MOD.h"
#include "payables/sending/PCPASIGNAPAGO_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/data/DataLayer.h"
#include "tests/support/Worker.h"

#include <QApplication>
#include <QString>
#include <QStringList>

int main(int argc, char** argv)
{
    // the answer's report opens its viewer: no screen is needed for it
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4 || (args[3] == QLatin1String("answer") && args.size() < 5))
        return 2;
    const qv::data::DataSettings settings = zepworker::DatabaseSettings(args);
    qv::data::ConfigureDatastores({QStringLiteral("Default")}, settings);
    const zepworker::Connected program;
    const qint64 start = zepworker::Now();
    QStringList gave;
    int status = 0;
    if (args[3] == QLatin1String("answer")) {
        const payables::PCPDESCONTADOS_MOD::Result r = payables::PCPDESCONTADOS_MOD::Execute(args[4], QString());
        gave << QString::number(r.updated) << QString::number(r.leftPaid);
        status = r.read ? 0 : 1;
    } else {
        const int paid = PCPASIGNAPAGO_MOD::Execute(1, 8, 1, qv::Date());
        gave << QString::number(paid);
        status = paid < 0 ? 1 : 0;
    }
    zepworker::Operation(start, zepworker::Now(), gave);
    qvdatadc_mod::EndDataLayer();
    return status;
}
