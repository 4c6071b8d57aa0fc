// One of two programs that work on the same contra-recibos at once
// (tests/support/Worker.h): once told to go, it runs one writer of their
// payment over branch 9, unit 4 and supplier TRA010203MN4:
//   answer PATH   the bank's discounted answer of PATH; gives <updated> <left>
//   request       the cheque request 501 of the supplier; gives <stored 0|1>
//   feedback      the cheque feedback of the branch and unit; gives "done", "kept" (request
//                 501 kept, not applied) or "failed"
//   late-feedback the same once the other program's answer holds contra-recibo 9001's row
//                 (on the server only)
//
//   held_worker sqlite|pg FOLDER|CONNINFO answer PATH | request | feedback | late-feedback

#include "single_window/nafin/PVUDESCONTADOS1_MOD.h"
#include "single_window/payment/PVUACTUAPAG_MOD.h"
#include "single_window/payment/PVUENVSER_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Message.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "tests/support/Worker.h"
#include "runtime/data/IgnoreStatus.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

// Whether another session holds contra-recibo 9001's row, asked of a
// connection of its own: the row cannot be taken at once.
bool TheFirstRowIsHeld(qv::data::DriverConnection& probe)
{
    const auto first = probe.prepare(
        QStringLiteral("SELECT CrBanco FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore = 9001 FOR UPDATE NOWAIT"));
    const bool held = first && first->execute({}) == 1 && probe.takeError().native == 54;   // lock not available
    probe.rollback();   // a row it took is let go at once
    return held;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const qv::data::DataSettings settings = zepworker::DatabaseSettings(args);
    const QString what = args[3];
    qv::data::ConfigureDatastores({QStringLiteral("Default")}, settings);
    qvcsgral_MOD::InitDataLayer();
    qvcsgral_MOD::ConnectOnce();
    std::unique_ptr<qv::data::DriverConnection> gate;
    if (settings.engine == qv::data::Engine::Postgres) {
        qv::data::DbError e;
        gate = qv::data::OpenPostgres(settings.connInfo, {}, {}, {}, e);
        if (!gate) {
            std::fprintf(stderr, "gate: %s\n", e.message.toLocal8Bit().constData());
            return 3;
        }
    }
    QStringList told;
    const qv::ScopedMessageHandler answers([&](const qv::MessageRequest& m) {
        told << m.text;
        std::fprintf(stderr, "told %s\n", m.text.toLocal8Bit().constData());
        return qv::DefaultAnswer(m);
    });
    std::unique_ptr<qv::data::DriverConnection> probe;
    if (what == QLatin1String("late-feedback")) {
        qv::data::DbError e;
        if (settings.engine == qv::data::Engine::Postgres)
            probe = qv::data::OpenPostgres(settings.connInfo, {}, {}, {}, e);
        if (!probe) {
            std::fprintf(stderr, "probe: %s\n", e.message.toLocal8Bit().constData());
            return 3;
        }
    }
    zepworker::ReportLockWaits();
    zepworker::ReadyAndWaitForGo();
    if (gate && (gate->exec(QStringLiteral("SELECT pg_advisory_lock_shared(914300)")) != 0
                 || gate->exec(QStringLiteral("SELECT pg_advisory_unlock_shared(914300)")) != 0))
        return 4;
    const qint64 start = zepworker::Now();
    QStringList gave;
    if (what == QLatin1String("answer") && args.size() > 4) {
        const auto r = single_window::PVUDESCONTADOS1_MOD::Execute(args[4], QString());
        gave << QString::number(r.updated) << QString::number(r.leftPaid);
    } else if (what == QLatin1String("request")) {
        const single_window::PaymentRequest request{
            .supplierRfc = QStringLiteral("TRA010203MN4"),
            .chequeTotal = qv::Currency::fromText(QStringLiteral("30000")),
            .branch = 9,
            .unit = 4,
            .bankNumber = 502,
            .chequeNumber = 501};
        gave << QString::number(PVUENVSER_MOD::Execute(request, {}) ? 1 : 0);
    } else if (what == QLatin1String("feedback") || what == QLatin1String("late-feedback")) {
        if (probe) {
            for (const QDeadlineTimer deadline(60000); !TheFirstRowIsHeld(*probe);) {
                if (deadline.hasExpired())
                    return 6;
                QThread::msleep(2);
            }
        }
        qv::data::IgnoreStatus(PVUACTUAPAG_MOD::Execute(9, 4, 1), "the case checks what the run left in the tables and told the clerk");
        const QString end = told.value(0);
        gave << (!end.startsWith(QStringLiteral("Proceso de actualización de ventanilla Terminado"))
                     ? QStringLiteral("failed")
                 : end.contains(QStringLiteral("La solicitud de pago 501 (cheque 778899) no se aplicó y se conserva"))
                     ? QStringLiteral("kept")
                     : QStringLiteral("done"));
    } else {
        return 5;
    }
    zepworker::Operation(start, zepworker::Now(), gave);
    qvdatadc_mod::EndDataLayer();
    return 0;
}
