// The cold start of the four programs to their painted login window, against
// a bare Qt window (BareWindow.cpp) built in the same build, on the same
// display: each started as a new process, in rounds (the bare window and the
// four programs one after another in every round), the time from starting the
// process to the moment its login (the bare window) reached the display, as
// each program writes it (runtime/ui/StartProbe.h). Prints the medians and
// each program's ratio to the bare window (goal 1.4): the median of the
// rounds' ratios, each round's program against that round's bare window.
// Then where the time goes: the median of each step of the start, as the
// programs mark them (the bare window has the steps it shares with them).
//
// The programs run as a clerk starts them: the embedded demo database, their
// INI files and sites file in the user's configuration folder, the site key in
// a file of its own and the services simulator on loopback. The benchmark
// itself stays connected to the display for the whole run, as a clerk's
// desktop is (its window manager, its panel): an X server whose last client
// leaves resets itself, and the next program to connect waits until the
// reset is done (20 to 30 ms on Xvfb), which would count in every start and
// hide whatever a program does before it connects. For the same reason the
// programs find a session message bus (the run's own, when none is named).
//
//   DISPLAY=:113 bench_start [--rounds N]
#include <QByteArray>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <utility>
#include <vector>

namespace {

const QStringList kPrograms = {QStringLiteral("UTERVAL"), QStringLiteral("UMOSKARIN"), QStringLiteral("UPELDORIX"),
                               QStringLiteral("UKRAVEN")};

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool writeFile(const QString& path, const QString& text, bool secret = false)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (secret)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return f.write(text.toUtf8()) >= 0;
}

// Runs a tool to its end; false (with its output) when it fails.
bool runTool(const QString& program, const QStringList& args, QString* error)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = program + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll());
        return false;
    }
    return true;
}

// The steps of a start, in the order they end (runtime/ui/StartProbe.h).
const std::vector<std::pair<const char*, const char*>> kPhases = {
    {"libraries", "libraries loaded, to main"},
    {"application", "Qt's application"},
    {"settings", "settings, data layer"},
    {"frame", "main window shown"},
    {"shell", "program's shell, datastores"},
    {"login", "login built, to its paint"},
    {"painted", "paint to the display"},
};

// One start: the time to the painted first window (ms), or -1, and how long
// each step took (ms; a step the program does not mark is left out and its
// time counts in the next one).
double startOnce(const QString& program, const QProcessEnvironment& env, const QString& folder,
                 std::map<QString, double>* phases, QString* error)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    const qint64 started = monotonicNs();
    p.start(program, {});
    qint64 painted = 0;
    QByteArray out;
    while (painted == 0 && p.waitForReadyRead(60000)) {
        out += p.readAllStandardOutput();
        const qsizetype at = out.indexOf("zep-start-painted ");
        const qsizetype end = at < 0 ? -1 : out.indexOf('\n', at);
        if (end > at)
            painted = out.mid(at + 18, end - at - 18).toLongLong();
    }
    p.kill();
    p.waitForFinished(10000);
    if (painted == 0) {
        *error = QStringLiteral("%1 painted nothing: %2").arg(program, QString::fromLocal8Bit(out));
        return -1;
    }
    phases->clear();
    qint64 previous = started;
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        const bool phase = words.size() == 3 && words[0] == "zep-start-phase";
        if (!phase && !(words.size() == 2 && words[0] == "zep-start-painted"))
            continue;
        const qint64 at = words.last().toLongLong();
        (*phases)[phase ? QString::fromLatin1(words[1]) : QStringLiteral("painted")] = double(at - previous) / 1e6;
        previous = at;
    }
    return double(painted - started) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_start: no DISPLAY (start Xvfb and name it)\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    int rounds = 11;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc)
            rounds = std::max(1, QByteArray(argv[++i]).toInt());
        else {
            std::fprintf(stderr, "usage: bench_start [--rounds N]   (on the display in DISPLAY)\n");
            return 2;
        }
    }
    QTemporaryDir home;
    const QString root = home.path();
    for (const char* d : {"config/ZEP", "apps", "data", "bitmaps", "help", "files"})
        QDir().mkpath(home.filePath(QString::fromLatin1(d)));
    QString error;
    // The demo database, as the demo's start makes it.
    if (!runTool(QStringLiteral(ZEP_ZEPDB), {QStringLiteral("create"), QStringLiteral("--sqlite"),
                                             home.filePath(QStringLiteral("data")), QStringLiteral("--demo"),
                                             QStringLiteral("--replace")},
                 &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // The services simulator on loopback, with the demo's settings.
    QProcess sim;
    sim.setProcessChannelMode(QProcess::MergedChannels);
    sim.start(QStringLiteral(ZEP_ZEPSIM),
              {QStringLiteral("--config"), QStringLiteral(ZEP_SOURCE_DIR "/services/zepsim.example.json"),
               QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--write-locations"),
               home.filePath(QStringLiteral("apps/location.xml"))});
    QByteArray simOut;
    int port = 0;
    while (port == 0 && sim.waitForReadyRead(20000)) {
        simOut += sim.readAll();
        const qsizetype at = simOut.indexOf("listening on ");
        const qsizetype end = at < 0 ? -1 : simOut.indexOf('\n', at);
        if (end > at)
            port = simOut.mid(at + 13, end - at - 13).trimmed().toInt();
    }
    if (port == 0) {
        std::fprintf(stderr, "the services simulator did not start: %s\n", simOut.constData());
        return 1;
    }

    // The settings of a clerk's machine, in the user's configuration folder.
    const QString ini = QStringLiteral("[QVFiles]\nDataPath=%1/data\nGraphPath=%1/bitmaps\nHelpPath=%1/help\n"
                                       "AuxPath=%1/files\n\n[Shell]\nAllowedHosts=localhost,127.0.0.1\n\n"
                                       "[WebServiceHosts]\ncfdi_print=127.0.0.1:%2\ncfdi_print_qa=127.0.0.1:%2\n"
                                       "zavod_print=127.0.0.1:%2\nzavod_print_qa=127.0.0.1:%2\n\n"
                                       "[Database]\nEngine=sqlite\nPath=%1/data\n\n[Datastore_Default]\nService=DEMO\n\n"
                                       "[UPELDORIX]\nServiceTest=DEMO\n\n[UKRAVEN]\nServiceDevelopment=DEMO\n")
                              .arg(root)
                              .arg(port);
    bool written = writeFile(home.filePath(QStringLiteral("site.key")), QStringLiteral("8C1F40A2D97E53B6E0A4C2917F3D5B68\n"), true) &&
                   writeFile(home.filePath(QStringLiteral("document.key")), QStringLiteral("5d0c3b7e9a1f24680b6e3c9d7f1a2b45\n"), true) &&
                   writeFile(home.filePath(QStringLiteral("config/ZEP/PREFERENCIAS.XML")),
                             QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PREFERENCIAS><SITIOS>"
                                            "<Sitio1_svc>DEMO</Sitio1_svc><Sitio1_srv>LOCAL</Sitio1_srv>"
                                            "<Sitio1_dsc>Demo local</Sitio1_dsc></SITIOS></PREFERENCIAS>\n"),
                             true);
    for (const QString& program : kPrograms)
        written = written && writeFile(home.filePath(QStringLiteral("config/ZEP/%1.INI").arg(program)), ini, true);
    if (!written) {
        std::fprintf(stderr, "cannot write the settings under %s\n", qPrintable(root));
        return 1;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("ZEP_SITE_KEY_FILE"), home.filePath(QStringLiteral("site.key")));
    env.insert(QStringLiteral("ZEP_DOCUMENT_KEY_FILE"), home.filePath(QStringLiteral("document.key")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("ZEP_START_PROBE"), QStringLiteral("1"));
    // A desktop session has its message bus, which Qt's accessibility asks
    // for at start; without one, each start tries to launch a bus and waits
    // for that to fail. The run has a bus of its own unless one is named
    // already.
    QProcess bus;
    QString busNote = QStringLiteral("the session's");
    if (!env.contains(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"))) {
        bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                  QStringLiteral("--print-address")});
        QByteArray address;
        while (!address.contains('\n') && bus.waitForReadyRead(10000))
            address += bus.readAllStandardOutput();
        address = address.trimmed();
        if (address.isEmpty()) {
            std::fprintf(stderr, "bench_start: cannot start a session bus (dbus-daemon): %s\n",
                         qPrintable(bus.errorString()));
            return 1;
        }
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLocal8Bit(address));
        busNote = QStringLiteral("the run's own");
    }

    const QString apps = QStringLiteral(ZEP_APPS_DIR);
    std::map<QString, std::vector<double>> times;
    std::map<QString, std::map<QString, std::vector<double>>> steps;
    std::map<QString, double> phases;
    const QStringList order = QStringList{QStringLiteral("bare")} + kPrograms;
    // One start of each first, not counted: the files in the page cache.
    for (int round = -1; round < rounds; ++round) {
        for (const QString& name : order) {
            const QString program = name == QLatin1String("bare") ? QStringLiteral(ZEP_BARE_WINDOW) : apps + u'/' + name;
            const double ms = startOnce(program, env, home.filePath(QStringLiteral("apps")), &phases, &error);
            if (ms < 0) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            if (round < 0)
                continue;
            times[name].push_back(ms);
            for (const auto& [phase, phaseMs] : phases)
                steps[name][phase].push_back(phaseMs);
        }
    }
    sim.kill();
    sim.waitForFinished(5000);
    if (bus.state() != QProcess::NotRunning) {
        bus.terminate();
        bus.waitForFinished(5000);
    }

    // Each round's ratio is taken against the bare window of the same round
    // (started just before), so that a machine whose load changes during the
    // run weighs on both alike; the figure is the median of those ratios.
    const std::vector<double>& bare = times[QStringLiteral("bare")];
    std::printf("Start to the painted login window, medians of %d rounds on %s, with %s session bus\n", rounds,
                qPrintable(qEnvironmentVariable("DISPLAY")), qPrintable(busNote));
    std::printf("%-10s %9.1f ms\n", "bare Qt", median(bare));
    for (const QString& program : kPrograms) {
        std::vector<double> ratios;
        for (size_t i = 0; i < bare.size(); ++i)
            ratios.push_back(times[program][i] / bare[i]);
        const double ratio = median(ratios);
        std::printf("%-10s %9.1f ms   ratio %5.2f   goal 1.40  %s\n", qPrintable(program), median(times[program]), ratio,
                    ratio <= 1.4 ? "ok" : "OVER");
    }
    std::printf("\nSteps of the start, medians (ms)\n%-30s", "");
    for (const QString& name : order)
        std::printf(" %9s", name == QLatin1String("bare") ? "bare Qt" : qPrintable(name));
    std::printf("\n");
    for (const auto& [phase, caption] : kPhases) {
        std::printf("%-30s", caption);
        for (const QString& name : order) {
            const auto it = steps[name].find(QString::fromLatin1(phase));
            if (it == steps[name].end())
                std::printf(" %9s", "-");
            else
                std::printf(" %9.1f", median(it->second));
        }
        std::printf("\n");
    }
    return 0;
}
