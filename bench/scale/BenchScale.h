#pragma once
// The scale benchmark's cases (BenchScale.cpp): on the scale database of one
// engine (ScaleData.h), each case opens a panel of the programs, does what a
// clerk does and times what the clerk waits for: from the key or the click
// until the program has painted the page and has nothing left to do. Every
// figure says what it measured: how many rows its grid showed (or documents,
// pages, marks written) and how many of them were painted inside its time,
// checked against what its case expects; a figure that shows nothing where
// its case expects rows, or whose page was not painted inside its time, is a
// failure of the run.
//
//   scale::BenchSession session;   // after the QApplication
//   scale::BenchOptions o;
//   std::vector<scale::Figure> figures;
//   QString error;
//   if (!scale::RunEngine(qv::data::Engine::Sqlite, o, "/tmp/zep-scale", &figures, &error)) ...

#include "bench/scale/ScaleData.h"

#include "runtime/data/DataLayer.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace scale {

// What a figure's case finds when it runs as meant.
enum class Expect {
    Rows,      // rows in its grid (documents, pages, marks): none is a failure
    None,      // no row, by design (its name says so): a row is a failure
    Nothing,   // nothing counted (the database's build)
};

struct Figure {
    QString engine, name;
    double ms = 0, goal = 0;
    Expect expect = Expect::Rows;
    int counted = 0;   // what it counted, of `unit`
    QString unit;      // "rows shown", "pages", "contra-recibos marked", ...
    // What its time includes of its page: the paints of its grid (or of its
    // report's viewer) inside the timed part, and the most rows one paint of
    // the grid drew (the fewest over its runs); -1 for a figure without a
    // page (the database's build, the issue of a draft, a difference of two
    // figures).
    int paints = -1, painted = -1;
    QString failure;   // why it failed; empty: it measured what its case expects
    QString note;      // what it says besides (a fresh process: the login's end it started from)
};

struct BenchOptions {
    ScaleOptions options;
    // The parts to run (panel, drafts, issue, report, lists, collections,
    // login, programs, clerk, selection, mass, window, untimed, rfc); empty: all.
    QStringList only;
    bool wanted(const char* part) const { return only.isEmpty() || only.contains(QLatin1String(part)); }
    int runs = 5;          // the runs of a figure (at most 3 for most panels)
    int clerkRuns = 12;    // each of the payment selection's clerk's cases, in one session
    bool reuse = false;    // measure on the database an earlier run built
    bool jitOn = false;    // PostgreSQL sessions with jit (off otherwise)
    bool skipSlow = false; // without the report of one budget item
    // The benchmark's own program, started for the figures of a fresh
    // process (the first open and F5 of the programs' main panels, the first
    // run of the clerk's cases) and for another program's commit; empty:
    // those figures are failures.
    QString program;
    // Whether the figures of a fresh process are taken (each one a process
    // of its own, started by `program`).
    bool freshProcesses = true;
    // In a process started by `program`: the one case it runs (its figures
    // are written on the standard output for the process that started it),
    // or the other program's commit (kOtherCommit); and whether its clerk
    // presses "Seleccionar" at once where the login ends (kAtWorkAreaMs
    // after the screen came up otherwise).
    QString child;
    bool pressAtOnce = false;
    // The PostgreSQL database made on the server (and dropped again only
    // when an earlier run of the benchmark made it).
    QString pgDatabase = QStringLiteral("zepscale");
};

// What the cases need around them for as long as they run, made once after
// the QApplication: the programs' own style, font and palette and Qt's texts
// in Spanish (installed as the programs' start installs them, so that every
// window is painted as in the programs), messages answered as a clerk answers
// them (Yes, OK), no report viewer of its own process, and the main frame the
// panels open over.
class BenchSession {
public:
    BenchSession();
    ~BenchSession();
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Runs the cases on one engine, on the day the data is made for: the run's
// clock is fixed to scale::LastDay() first, whatever the machine's date, and
// stays there. place is the SQLite folder, or the PostgreSQL server (a
// conninfo; the database BenchOptions::pgDatabase is made on it). The
// database is built unless options.reuse finds one. Every figure is printed
// as it is taken and appended to *figures, then a line with how many failed.
// False, with *error, when the database could not be built or reached.
bool RunEngine(qv::data::Engine engine, const BenchOptions& options, const QString& place,
               std::vector<Figure>* figures, QString* error);

// The datastores the benchmark's panels read through (Default, KELD2015,
// finan), all on the database at place (the SQLite folder, or the PostgreSQL
// database's whole conninfo, built already), connected as a program's
// session is (on the server with jit off unless options.jitOn). False, with
// *why, when it could not be reached.
bool ConnectScale(qv::data::Engine engine, const BenchOptions& options, const QString& place, QString* why);

// In a process started by the benchmark (BenchOptions::child): the one case
// it names, run on the database at place (the SQLite folder, or the
// PostgreSQL database's whole conninfo), which must be built already; its
// figures are written on the standard output as the process that started it
// reads them. As the other program (kOtherCommit) it says "ready", and for
// each line "commit" it reads turns over the paper mark of one contra-recibo
// of the data's first year and commits it, answering "committed" (or
// "failed: ..."), until its input ends. The process's exit status: 0 when
// every figure showed what its case expects and every step was taken.
int RunChild(qv::data::Engine engine, const BenchOptions& options, const QString& place);
inline constexpr const char* kOtherCommit = "another program's commit";

// The least a clerk spends on the work area's screen, where a program's
// login ends, before pressing "Seleccionar": the screen's names read, the
// key pressed. A fresh process's case opens its panel right after it (the
// time the clerk then takes in the program's menu is left out).
inline constexpr int kAtWorkAreaMs = 300;

// The figures that failed.
int Failures(const std::vector<Figure>& figures);

} // namespace scale
