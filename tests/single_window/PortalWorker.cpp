// One of several programs that record the same portal CFDIs at once
// (tests/support/Worker.h): once told to go, it records the CFDIs
// UUID-C-0 .. UUID-C-<COUNT-1> of supplier PAP900101AB1 in branch 1 as the
// complement screen's accept does, each as
//   k % 3 == 0: its own number P<PROGRAM>-k in unit 1 (each program another document),
//   k % 3 == 1: the number N-k in unit PROGRAM + 1 (one number, another unit each),
//   k % 3 == 2: the number S-k in unit 1 (the same document for every program).
// Each operation gives <k> <what it was told>: "ok", "cfdi <number named>",
// "taken", "busy" or "other". On PostgreSQL every CFDI starts behind a gate
// the test opens once all the programs stand at it (a shared advisory lock
// 914000 + k the test holds exclusively), so that they capture it at once.
//
//   portal_worker sqlite|pg FOLDER|CONNINFO PROGRAM COUNT

#include "single_window/portal/PCAPFOLIOCFD_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "tests/support/Worker.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    const qv::data::DataSettings settings = zepworker::DatabaseSettings(args);
    const int program = args[3].toInt(), count = args[4].toInt();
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
    zepworker::ReportLockWaits();
    zepworker::ReadyAndWaitForGo();
    static const QRegularExpression named(QStringLiteral("^El C\\.F\\.D\\.I\\. \\S+ ya fue capturado como el documento "
                                                         "(\\S+); no se capturó de nuevo\\.$"));
    for (int k = 0; k < count; ++k) {
        PCAPFOLIOCFD_MOD::Document d;
        d.branch = 1;
        d.unit = short(k % 3 == 1 ? program + 1 : 1);
        d.rfc = QStringLiteral("PAP900101AB1");
        d.uuid = QStringLiteral("UUID-C-%1").arg(k);
        d.number = k % 3 == 0 ? QStringLiteral("P%1-%2").arg(program).arg(k)
                   : k % 3 == 1 ? QStringLiteral("N-%1").arg(k)
                                : QStringLiteral("S-%1").arg(k);
        d.concepto = QStringLiteral("PAPEL");
        d.type = 1;
        d.area = 10;
        d.subtotal = qv::Currency::fromText(QStringLiteral("100"));
        d.vat = qv::Currency::fromText(QStringLiteral("16"));
        d.total = qv::Currency::fromText(QStringLiteral("116"));
        d.vatRate = qv::Currency::fromText(QStringLiteral("0.16"));
        d.user = QStringLiteral("CAPTURA%1").arg(program);
        d.company = 1;
        if (gate && (gate->exec(QStringLiteral("SELECT pg_advisory_lock_shared(%1)").arg(914000 + k)) != 0
                     || gate->exec(QStringLiteral("SELECT pg_advisory_unlock_shared(%1)").arg(914000 + k)) != 0))
            return 4;
        const qint64 start = zepworker::Now();
        const QString told = PCAPFOLIOCFD_MOD::Execute(d);
        QStringList gave{QString::number(k)};
        const QRegularExpressionMatch m = named.match(told);
        if (told.isEmpty())
            gave << QStringLiteral("ok");
        else if (m.hasMatch())
            gave << QStringLiteral("cfdi") << m.captured(1);
        else if (told.contains(QStringLiteral("otra sesión con otro")))
            gave << QStringLiteral("taken");
        else if (told.contains(QLatin1String("ocupada")))
            gave << QStringLiteral("busy");
        else
            gave << QStringLiteral("other");
        zepworker::Operation(start, zepworker::Now(), gave);
        if (gave[1] == QLatin1String("other"))
            std::fprintf(stderr, "told: %s\n", told.toLocal8Bit().constData());
    }
    qvdatadc_mod::EndDataLayer();
    return 0;
}
