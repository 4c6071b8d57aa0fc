// bench_scale: the scale benchmark (BenchScale.h) on SQLite and PostgreSQL.
//
//   bench_scale [--sqlite DIR] [--pg CONNINFO] [--pg-database NAME] [--reuse] [--no-analyze]
//               [--documents N] [--divide N] [--runs N] [--sessions N] [--jit-on] [--skip-slow]
//               [--only panel,drafts,issue,report,lists,collections,login,programs,clerk,selection,mass,window,untimed,rfc]
//
// Without --sqlite / --pg the SQLite database goes to a temporary folder.
// --pg names a server (e.g. what scripts/pg start prints); the database
// "zepscale" (or --pg-database's) is made on it (and dropped again only when
// an earlier run of this benchmark made it). --reuse keeps a database built by an earlier run.
// --divide N builds every count of the rows divided by N (a quick look at
// the cases: --divide 100 is the suite's small database). --sessions N
// builds the PostgreSQL database on that many sessions side by side (one for
// each step, some thirty, unless given: a machine shared with other work
// gets fewer). PostgreSQL
// sessions run with jit off unless --jit-on. --skip-slow leaves out the
// report of one budget item (its documents lie all over the table).
//
// The cases run on the data's last day whatever the machine's date; the exit
// status is 1 when a figure failed (its grid showed no row where its case
// expects rows, or rows where it is empty by design, or its page was not
// painted inside its time) or a database could not be built, 2 for a wrong
// option.
//
// The benchmark starts this program again for the figures of a fresh
// process and for another program's commit: --child CASE --engine sqlite|pg
// --place DIR|CONNINFO runs that one case on a database built already and
// writes its figures for the process that started it (BenchScale.h,
// scale::RunChild).
#include "bench/scale/BenchScale.h"

#include "bench/scale/ScaleData.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QMessageLogContext>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    scale::BenchOptions a;
    QString sqlite, pg, childEngine, childPlace;
    int documents = 0, sessions = 0;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        auto value = [&] { return i + 1 < argc ? QString::fromLocal8Bit(argv[++i]) : QString(); };
        if (arg == "--sqlite")
            sqlite = value();
        else if (arg == "--pg")
            pg = value();
        else if (arg == "--reuse")
            a.reuse = true;
        else if (arg == "--no-analyze")
            a.options.analyze = false;
        else if (arg == "--jit-on")
            a.jitOn = true;
        else if (arg == "--skip-slow")
            a.skipSlow = true;
        else if (arg == "--only")
            a.only = value().split(u',');
        else if (arg == "--documents")
            documents = value().toInt();
        else if (arg == "--divide") {
            const bool analyze = a.options.analyze;
            a.options = scale::ScaleOptions::Divided(value().toInt());
            a.options.analyze = analyze;
        } else if (arg == "--runs")
            a.runs = std::max(1, value().toInt());
        else if (arg == "--sessions")
            sessions = std::max(1, value().toInt());
        else if (arg == "--pg-database")
            a.pgDatabase = value();
        else if (arg == "--child")
            a.child = value();
        else if (arg == "--engine")
            childEngine = value();
        else if (arg == "--place")
            childPlace = value();
        else if (arg == "--press-at-once")
            a.pressAtOnce = true;
        else {
            std::fprintf(stderr, "usage: bench_scale [--sqlite DIR] [--pg CONNINFO] [--pg-database NAME] [--reuse] [--no-analyze] "
                                 "[--documents N] [--divide N] [--runs N] [--sessions N] [--jit-on] [--skip-slow] "
                                 "[--only panel,drafts,issue,report,lists,collections,login,programs,clerk,selection,mass,window,untimed,rfc]\n");
            return 2;
        }
    }
    if (documents > 0)
        a.options.documents = documents;
    if (sessions > 0)
        a.options.sessions = sessions;
    // The frame's menu bar is its own, as in the programs (QV_DISP_MOD::Main).
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    // The offscreen platform's notes about window hints and its runtime folder
    // are no figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtWarningMsg || (!text.startsWith(QLatin1String("This plugin does not support"))
                                     && !text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    scale::BenchSession session;
    a.program = QCoreApplication::applicationFilePath();
    if (!a.child.isEmpty()) {
        if (childPlace.isEmpty() || (childEngine != u"sqlite" && childEngine != u"pg")) {
            std::fprintf(stderr, "bench_scale: --child needs --engine sqlite|pg and --place\n");
            return 2;
        }
        return scale::RunChild(childEngine == u"sqlite" ? qv::data::Engine::Sqlite : qv::data::Engine::Postgres, a,
                               childPlace);
    }

    std::printf("Scale benchmark: %d documents, %d drafts%s; medians of %d runs%s; on %s\n", a.options.documents,
                a.options.drafts,
                a.options.divisor > 1 ? qPrintable(QStringLiteral(", the rest divided by %1").arg(a.options.divisor))
                                      : "",
                a.runs, pg.isEmpty() || a.jitOn ? "" : "; PostgreSQL with jit off",
                qPrintable(scale::LastDay().toString(QStringLiteral("dd/MM/yyyy"))));
    std::printf("A fresh process starts where its program's login ends: the work area's screen, the program's first "
                "readings planned ahead once it is up, \"Seleccionar\" %d ms later, then the case.\n",
                scale::kAtWorkAreaMs);
    QTemporaryDir tmp;
    std::vector<scale::Figure> figures;
    bool ok = true;
    if (!sqlite.isEmpty() || pg.isEmpty())
        ok = scale::RunEngine(qv::data::Engine::Sqlite, a, sqlite.isEmpty() ? tmp.path() : sqlite, &figures, nullptr)
             && ok;
    if (!pg.isEmpty())
        ok = scale::RunEngine(qv::data::Engine::Postgres, a, pg, &figures, nullptr) && ok;
    return ok && scale::Failures(figures) == 0 ? 0 : 1;
}
