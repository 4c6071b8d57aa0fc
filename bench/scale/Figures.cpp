/*
 * Reduces timed runs to figures, judges them and prints them. Runs keeps each run's page and
 * count, gives the median time and the fewest counted, and Print() turns these into one output
 * line and one entry in Taken(). Faults noted in CaseFaults() belong to the next figure printed,
 * which empties the list, so a case must note them before its Print(). When ChildCase() is set,
 * only the case of that name runs and its figures are written as tab-separated lines instead of
 * table rows.
 */
#include "bench/scale/Figures.h"

#include <QLatin1String>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace scale {

// Takes a copy, so the caller's order survives the sort. An even count gives the upper of the two
// middle values: 10 and 30 give 30.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

Counted RowsShown(int n, Expect expect) { return {.n = n, .expect = expect}; }

Counted Count(int n, const char* unit, Expect expect)
{
    return {.n = n, .unit = QString::fromLatin1(unit), .expect = expect};
}

void Painted::add(const Page& p)
{
    const int n = surface == Surface::Viewer ? p.viewerPaints : p.gridPaints;
    // Negative means no page added yet; zero can't serve, being a real result that must stay the
    // minimum.
    paints = paints < 0 ? n : std::min(paints, n);
    rows = rows < 0 ? p.rows : std::min(rows, p.rows);
}

Counted Painted::on(Counted c) const
{
    c.surface = surface;
    c.paints = std::max(paints, 0);
    c.painted = std::max(rows, 0);
    return c;
}

// Both vectors grow together, since count() reads them with one index.
void Runs::add(const Page& p, int n)
{
    pages.push_back(p);
    counts.push_back(n);
}

double Runs::ms(std::size_t from, std::size_t size) const
{
    std::vector<double> v;
    // Comparing i - from with size avoids the overflow that from + size could meet with a very
    // large size. With ten runs, from 7 and size 3 take the last three.
    for (std::size_t i = from; i < pages.size() && i - from < size; ++i)
        v.push_back(pages[i].ms);
    return Median(v);
}

// The n passed in is replaced by the fewest of the chosen runs: 50, 48 and 50 give 48, and no runs
// give 0.
Counted Runs::count(Counted c, std::size_t from, std::size_t size) const
{
    Painted painted{.surface = surface};
    int fewest = -1;
    for (std::size_t i = from; i < pages.size() && i - from < size; ++i) {
        painted.add(pages[i]);
        fewest = fewest < 0 ? counts[i] : std::min(fewest, counts[i]);
    }
    c.n = std::max(fewest, 0);
    return surface == Surface::None ? c : painted.on(c);
}

QStringList& CaseFaults()
{
    static QStringList faults;
    return faults;
}

void CaseFault(const char* object, const char* control)
{
    CaseFaults() << QStringLiteral("%1 has no field %2").arg(QLatin1String(object), QLatin1String(control));
}

bool StepTaken(int status, const QString& step)
{
    if (status != 0)
        CaseFaults() << QStringLiteral("%1 ended with status %2").arg(step).arg(status);
    return status == 0;
}

std::vector<Figure>& Taken()
{
    static std::vector<Figure> figures;
    return figures;
}

QString& ChildCase()
{
    static QString name;
    return name;
}

// The match is exact, so a case must test the same name that its fresh process is given. With
// ChildCase() empty nothing is passed over.
bool PassedOver(const QString& name) { return !ChildCase().isEmpty() && ChildCase() != name; }

QString& LoginEndNote()
{
    static QString note;
    return note;
}

// Tabs and newlines would split a field or a record of the FIGURE line.
QString OneLine(QString s) { return s.replace(u'\t', u' ').replace(u'\n', u' '); }

void Print(const char* engine, const QString& what, double ms, double goal, const Counted& count, const QString& note)
{
    Figure f{.engine = QString::fromLatin1(engine), .name = what, .ms = ms, .goal = goal,
                    .expect = count.expect, .counted = count.n, .unit = count.unit, .failure = count.failure,
                    .note = note};
    if (count.surface != Surface::None) {
        f.paints = count.paints;
        f.painted = count.surface == Surface::Grid ? count.painted : -1;
    }
    // The first reason found stands: a failure passed in, then the case's faults, then the checks
    // on count and painting.
    if (f.failure.isEmpty() && !CaseFaults().isEmpty())
        f.failure = CaseFaults().join(QStringLiteral(", "));
    // Cleared even when another failure was kept, or the faults would be blamed on the next
    // figure.
    CaseFaults().clear();
    if (f.failure.isEmpty() && count.expect == Expect::Rows && count.n <= 0)
        f.failure = QStringLiteral("none where its case expects some");
    if (f.failure.isEmpty() && count.expect == Expect::None && count.n > 0)
        f.failure = QStringLiteral("its case is empty by design");
    if (f.failure.isEmpty() && count.surface == Surface::Grid && count.paints <= 0)
        f.failure = QStringLiteral("its page was not painted inside its time");
    // An empty grid passes here, as it has no rows to paint.
    if (f.failure.isEmpty() && count.surface == Surface::Grid && count.n > 0 && count.painted <= 0)
        f.failure = QStringLiteral("none of its rows was painted inside its time");
    if (f.failure.isEmpty() && count.surface == Surface::Viewer && count.paints <= 0)
        f.failure = QStringLiteral("its report's page was not painted inside its time");
    if (!ChildCase().isEmpty()) {
        // The separator is added only when both texts exist; otherwise the join is just the one
        // present.
        const QString said = note.isEmpty() || LoginEndNote().isEmpty()
                                 ? note + LoginEndNote()
                                 : note + QStringLiteral("; ") + LoginEndNote();
        std::printf("FIGURE\t%s\t%.3f\t%.3f\t%d\t%d\t%s\t%d\t%d\t%d\t%s\t%s\n", qPrintable(OneLine(what)), ms, goal,
                    int(count.expect), count.n, qPrintable(OneLine(count.unit)), int(count.surface), count.paints,
                    count.painted, qPrintable(OneLine(f.failure)), qPrintable(OneLine(said)));
        // Flushed for each figure, so lines already written survive if the process later dies.
        std::fflush(stdout);
        Taken().push_back(std::move(f));
        return;
    }
    QString said;
    if (count.expect != Expect::Nothing)
        said = QStringLiteral("%1 %2").arg(count.n).arg(count.unit);
    if (count.surface == Surface::Grid && count.n > 0)
        said += QStringLiteral(", %1 painted").arg(count.painted);
    if (!f.failure.isEmpty())
        said += QStringLiteral(": ") + f.failure;
    if (!note.isEmpty())
        said += (said.isEmpty() ? QString() : QStringLiteral("; ")) + note;
    // A time equal to the goal is still ok, and a failure outranks any time. 750 ms against a goal
    // of 1000 prints margin +250.0 and ratio 0.75.
    std::printf("%-10s %-44s %9.1f ms   goal %6.0f ms   margin %+8.1f ms   ratio %6.2f  %s%s\n", engine,
                qPrintable(what), ms, goal, goal - ms, goal > 0 ? ms / goal : 0.0,
                !f.failure.isEmpty() ? "FAILURE" : ms <= goal ? "ok" : "OVER",
                said.isEmpty() ? "" : qPrintable(QStringLiteral("  ") + said));
    std::fflush(stdout);
    Taken().push_back(std::move(f));
}

void Failed(const char* engine, const QString& what, const QString& why)
{
    // Expect::Nothing skips the count checks and keeps the count out of the printed text.
    Print(engine, what, 0, 1, {.n = 0, .unit = {}, .expect = Expect::Nothing, .failure = why});
}

void PrintRuns(const char* engine, const QString& name, const QString& firstName, const Runs& runs, double goal,
               const Counted& base)
{
    Print(engine, name, runs.ms(), goal, runs.count(base));
    // With a single run the first-run figure would only repeat the median. Pending faults go to
    // the line printed first.
    if (runs.size() > 1)
        Print(engine, firstName, runs.ms(0, 1), goal, runs.count(base, 0, 1));
}

} // namespace scale
