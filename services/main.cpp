// zepsim: the organisation-services simulator for the demo and the tests.
//   zepsim --config FILE [--port N] [--write-locations FILE] [--today YYYY-MM-DD] [--verbose]
// Port 0 picks a free port; the port is printed as "listening on <port>".
// --today answers as on that day (a test run fixed to one day passes it).

#include "services/SimServer.h"

#include "runtime/core/Clock.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zepsim"));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Organisation-services simulator (SOAP over HTTP on loopback)."));
    p.addHelpOption();
    QCommandLineOption config(QStringLiteral("config"), QStringLiteral("Simulator settings (JSON)."),
                              QStringLiteral("file"));
    QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port; 0 picks a free one."),
                            QStringLiteral("n"), QStringLiteral("0"));
    QCommandLineOption locations(QStringLiteral("write-locations"),
                                 QStringLiteral("Write a location.xml pointing the programs here."),
                                 QStringLiteral("file"));
    QCommandLineOption today(QStringLiteral("today"), QStringLiteral("Answer as on this day."),
                             QStringLiteral("yyyy-mm-dd"));
    QCommandLineOption verbose(QStringLiteral("verbose"), QStringLiteral("Log each request line."));
    p.addOptions({config, port, locations, today, verbose});
    p.process(app);
    if (p.isSet(today)) {
        const QDate day = QDate::fromString(p.value(today), Qt::ISODate);
        if (!day.isValid()) {
            fprintf(stderr, "zepsim: not a day: %s\n", qPrintable(p.value(today)));
            return 2;
        }
        qv::clock::FixTodayForTests(day);
    }

    zepsim::SimServer server;
    server.AddStandardServices();
    server.SetVerbose(p.isSet(verbose));
    if (p.isSet(config)) {
        QString error;
        if (!server.LoadConfig(p.value(config), &error)) {
            fprintf(stderr, "zepsim: %s\n", qPrintable(error));
            return 2;
        }
    }
    bool ok = false;
    const uint wanted = p.value(port).toUInt(&ok);
    if (!ok || wanted > 65535) {
        fprintf(stderr, "zepsim: invalid port %s\n", qPrintable(p.value(port)));
        return 2;
    }
    const quint16 actual = server.Listen(static_cast<quint16>(wanted));
    if (actual == 0) {
        fprintf(stderr, "zepsim: cannot listen on port %u\n", wanted);
        return 1;
    }
    if (p.isSet(locations)) {
        QFile f(p.value(locations));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(server.LocationsXml().toUtf8()) < 0) {
            fprintf(stderr, "zepsim: cannot write %s\n", qPrintable(p.value(locations)));
            return 1;
        }
    }
    printf("listening on %u\n", actual);
    fflush(stdout);
    return app.exec();
}
