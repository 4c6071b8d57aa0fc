#pragma once
// The scale benchmark's figures and their checks: what a figure counted and
// painted over its runs, and the line it prints with its goal, its margin
// and the ratio to it. A count its case does not expect, a page not painted
// inside its time (or none of whose rows was), or a fault its case met
// before it (a field the panel lacks, a step of the data layer not taken),
// makes the figure a FAILURE, with why.
//
//   scale::Runs runs;
//   runs.add(scale::TimedPage(step), rowsShown);          // each run
//   scale::Print("SQLite", "the panel's F5", runs.ms(), scale::kPanelGoal,
//                runs.count(scale::RowsShown(0)));

#include "bench/scale/BenchScale.h"
#include "bench/scale/PageClock.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

namespace scale {

using Args = BenchOptions;

double Median(std::vector<double> v);

// A panel's goal: a loaded machine's clerk then stays well under 50 ms.
inline constexpr double kPanelGoal = 20;
// A mass action over a week's selection (thousands of contra-recibos).
inline constexpr double kMassGoal = 500;

// What the page of a figure is: a grid, a report's viewer, or none.
enum class Surface { None, Grid, Viewer };

// What a figure counted (rows shown, pages, contra-recibos marked) and what
// its case expects of the count, and what its time includes of its page.
struct Counted {
    int n = 0;
    QString unit = QStringLiteral("rows shown");
    Expect expect = Expect::Rows;
    // A failure the case met besides the count (a draft not issued).
    QString failure = {};
    Surface surface = Surface::None;
    int paints = 0;    // of the grid or the viewer inside the time (the fewest of the runs)
    int painted = 0;   // the most rows one paint of the grid drew (the fewest of the runs)
};

Counted RowsShown(int n, Expect expect = Expect::Rows);
Counted Count(int n, const char* unit, Expect expect = Expect::Rows);

// What the pages of a figure's runs painted: the fewest paints and rows any
// of them did (one run that painted nothing makes the figure's page
// unpainted).
struct Painted {
    Surface surface = Surface::Grid;
    int paints = -1, rows = -1;
    void add(const Page& p);
    Counted on(Counted c) const;
};

// The runs of one timed step: what each took and counted.
struct Runs {
    std::vector<Page> pages;
    std::vector<int> counts;
    Surface surface = Surface::Grid;

    void add(const Page& p, int n);
    std::size_t size() const { return pages.size(); }
    // The median time of `size` runs from run `from` on.
    double ms(std::size_t from = 0, std::size_t size = std::size_t(-1)) const;
    // What those runs counted and painted, the fewest of each.
    Counted count(Counted c, std::size_t from = 0, std::size_t size = std::size_t(-1)) const;
};

// What went wrong in a case before its figure (a filter typed into a field
// the panel lacks): the next figure fails with it.
QStringList& CaseFaults();
void CaseFault(const char* object, const char* control);
// A status of the data layer that a step of the case did not take: the next
// figure fails with it.
bool StepTaken(int status, const QString& step);

// The figures taken so far in the process.
std::vector<Figure>& Taken();

// The case a process started by the benchmark runs (BenchOptions::child):
// every other is passed over, and its figures go to the standard output.
QString& ChildCase();
// Whether a case is passed over: a process started for one case runs that one only.
bool PassedOver(const QString& name);
// What the fresh process did where the program's login ends, said beside
// each of its figures.
QString& LoginEndNote();

// A field of a figure's line for the process that started this one (no tab,
// no line end inside).
QString OneLine(QString s);

// A figure with its goal, what is left of the goal (the margin; negative:
// over by that much) and the ratio to it, and what it counted and painted; a
// count its case does not expect, or a page not painted inside its time, is
// printed as a FAILURE, with why. The figure is kept (Taken()); in a process
// started by the benchmark it goes to the standard output as that process
// reads it.
void Print(const char* engine, const QString& what, double ms, double goal, const Counted& count,
           const QString& note = {});

// A case that could not be measured at all: a failure of the run.
void Failed(const char* engine, const QString& what, const QString& why);

// A figure of several runs: their median, and the first of them (the
// statements and the panel's class new to the process's run) on its own.
void PrintRuns(const char* engine, const QString& name, const QString& firstName, const Runs& runs, double goal,
               const Counted& base);

} // namespace scale
