#pragma once
// The scale benchmark's fresh processes: the benchmark's own program started
// again for one case (its figures written on its standard output and printed
// again by the run that started it), or as another program on the same
// database that commits when told; and where such a process starts, as its
// program's login ends (the work area's screen, the program's first readings
// planned ahead once it is up, "Seleccionar" pressed).

#include "bench/scale/Figures.h"

#include "security/SecurityProgram.h"
#include "security/Usuario.h"

#include "runtime/data/DataLayer.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace scale {

// Where the cases of this run read (for the processes the run starts).
struct Place {
    qv::data::Engine engine = qv::data::Engine::Sqlite;
    QString where;   // the SQLite folder, or the PostgreSQL database's conninfo
};
Place& RunPlace();

// The figures a process started for one case took, or why it failed.
struct ChildFigure {
    QString name, unit, note, failure;
    double ms = 0, goal = 0;
    Counted count;
};
struct ChildRun {
    std::vector<ChildFigure> figures;
    QString failure;
};

// Starts the benchmark's own program for one case on this run's database;
// `part` is the part of the run (--only) the case belongs to. Its clerk
// presses "Seleccionar" kAtWorkAreaMs after the work area's screen came up,
// or at once.
ChildRun StartChild(const Args& a, const char* part, const QString& name, bool pressAtOnce = false);

// The figures of a case taken in a fresh process, printed again here under
// `name(figure)`; a failure of the process fails them. Twice: the clerk
// pressing "Seleccionar" kAtWorkAreaMs after the work area's screen came up,
// and pressing it at once (those named so): what the login's end planned
// ahead has then had no time on the server.
void FreshFigures(const char* engine, const Args& a, const char* part, const QString& key,
                  const std::function<QString(const QString&)>& name, bool alsoAtOnce = true);

// Another program on the same database, open beside the benchmark's for as
// long as a case runs: each commit() has it write and commit once (the
// benchmark's program started with kOtherCommit), and returns why it did
// not ("" when it did).
class OtherProgram {
public:
    explicit OtherProgram(const Args& a);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    QString commit();

private:
    // Its next line (its end, or a minute's silence, say so instead).
    QString answer();

    QProcess process_;
    QString failure_, said_;
};

// The four programs: their parameters of the login layer as their shells
// set them, their main panels (whose first open and first F5 of a fresh
// process are figures of their own) and the other panels whose first run in
// a fresh process the cases take.
struct Program {
    const char* name;
    qv::security::ProgramParams (*params)();
    QStringList mainPanels, otherPanels;
};
const std::vector<Program>& Programs();
bool MainPanel(const char* object);
// The program a case of a fresh process belongs to (its key starts with its
// panel's object name, or with the program's name), or nullptr.
const Program* ProgramOf(const QString& caseKey);

// The clerk of the cases as the login leaves the user's record: the head
// office's work area, no home branch.
Usuario CasesClerk();

// When the clerk presses "Seleccionar" on the work area's screen: a fixed
// time after it came up, or at once (in the turn it came up in).
struct AtWorkArea {
    int ms = kAtWorkAreaMs;
    bool atOnce() const { return ms <= 0; }
};

// The program's own end of the login (qv::security::ConfirmWorkArea: the
// work area's screen, and once it is up the program's first readings asked
// ahead) for the clerk, "Seleccionar" pressed as `press` says; false when
// the screen was not there to press.
bool ConfirmWorkAreaPressing(Usuario& clerk, AtWorkArea press);

// A fresh process's start as a program's login ends: the program's own end
// of the login (qv::security::ConfirmWorkArea: the work area's screen, and
// once it is up the program's first readings planned ahead), its
// "Seleccionar" pressed as `press` says, as the clerk presses it. False,
// with why, when the screen was not there to press or the program planned
// nothing (its login end would not be the program's). LoginEndNote() says
// what it did.
bool EndLogin(qv::data::Engine engine, const Program& program, QString* why, AtWorkArea press = {});

// Each program's login end in a fresh process of its own (the part "login").
void LoginEnds(const char* engine, const Args& a);

} // namespace scale
