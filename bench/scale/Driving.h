#pragma once
// How the scale benchmark's cases drive the programs' panels as a clerk does:
// the filters typed or chosen, a row taken through a prompt, Ctrl+End and a
// tick in the grid; and the figures a panel's case gives: its opening and
// its F5 through its own class (PanelFigures), a list's F5 (ListFirstPage,
// TimeList), a clerk's case of many runs in one session (ClerkCase). Each
// is timed by the clock (PageClock.h) and checked as a figure (Figures.h).

#include "bench/scale/Figures.h"
#include "bench/scale/FreshProcess.h"
#include "bench/scale/PageClock.h"

#include "runtime/ui/QVScreen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <Qt>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace scale {

// The filters a case types: control, text typed (a list's entry, a box's text).
using Typed = std::vector<std::pair<const char*, QString>>;

// The entry of a panel's list that starts with (or is) text, chosen as the
// clerk chooses it; a list without it is a fault of the case.
void Choose(QComboBox* list, const QString& text, Qt::MatchFlags match = Qt::MatchStartsWith);

// The part of the run (--only) the cases now running belong to: a fresh
// process for one of them runs that part.
const char*& CurrentPart();

// Presses a panel's prompt button and, in the list it opens, takes the row
// showing text with Enter, as the clerk does; given a filter of the list,
// the clerk first types text into it and presses "Renovar".
void PickThroughPrompt(QPushButton* prompt, const QString& text, const QString& filter = {});

// A figure of up to three runs (or `runs`) of once, which times one run (to
// its page painted, unless its surface says it has none) and gives what it
// counted: the fewest any run counted.
void TimeList(const char* engine, const Args& a, const QString& what, const std::function<Page(int*)>& once,
              const char* unit = "rows shown", double goal = kPanelGoal, Expect expect = Expect::Rows, int runs = 3,
              Surface surface = Surface::Grid);

// Ctrl+End in a grid, as the clerk presses it (the grid has the focus already).
void CtrlEnd(QAbstractItemView* grid);
// Whether a tick box of the grid shows ticked.
bool Ticked(QAbstractItemView* grid, int row, int column);
// A click on a tick box of the grid, as the clerk gives it.
void Tick(QAbstractItemView* grid, int row, int column);

// The filters typed into a panel as a clerk types them: an entry of a list
// chosen, a text typed and the field left (leaving the field reads it).
// A panel that shows part of what it read in a step of its own (the payment
// selection's totals) is done once that step has run: the figure counts
// until then.
template <class Panel>
void Settle(Panel& panel)
{
    if constexpr (requires { panel.TotalsPending(); })
        while (panel.TotalsPending())
            QApplication::processEvents();
}

template <class Panel>
void TypeFilters(Panel& panel, const char* object, const Typed& typed)
{
    for (const auto& [control, text] : typed) {
        const QString name = QString::fromLatin1(control);
        if (auto* list = panel.template findChild<QComboBox*>(name)) {
            Choose(list, text);
        } else if (auto* e = panel.template findChild<QLineEdit*>(name)) {
            e->setFocus();
            e->setText(text);
            e->clearFocus();
        } else {
            CaseFault(object, control);
        }
        Pump();
    }
}

// The rows in a panel's grid.
template <class Panel>
int GridRows(Panel& panel)
{
    const QTableView* grid = nullptr;
    if constexpr (requires { panel.Grid(); })
        grid = panel.Grid();
    else
        grid = panel.template findChild<QTableView*>();
    return grid && grid->model() ? grid->model()->rowCount() : 0;
}

// What a panel's two figures show: its opening lists rows, or it waits for
// the filters a clerk gives (its opening empty by design, and named so);
// F5 after the filters lists rows, or lists none by design (the case's name
// says so).
struct Shows {
    bool listsAtOpening = false;
    Expect reload = Expect::Rows;
};

// One list panel through its own class: opened with its parameters (the
// opening timed to its page painted), its filters given by prepare as a
// clerk gives them, then F5 (the reload and the rows painted in the grid)
// timed. Each figure is named by the panel's object name and counts the
// fewest rows any of its runs showed; the first open of its runs is a
// figure too. A main panel of the programs is opened once more in a fresh
// process, which gives its first open and its first F5.
template <class Panel, class... Params>
void PanelFiguresWith(const char* engine, const Args& a, const char* object, const char* what, Shows shows,
                      const std::function<void(Panel&)>& prepare, Params... params)
{
    const QString key = QStringLiteral("%1 %2").arg(QLatin1String(object), QLatin1String(what));
    if (PassedOver(key))
        return;
    Runs opens, reloads;
    for (int i = 0; i < std::min(a.runs, 3); ++i) {
        Panel panel;
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        const Page open = TimedPage([&] {
            panel.QVObjDsp(params...);
            Settle(panel);
        });
        opens.add(open, GridRows(panel));
        QApplication::setActiveWindow(panel.window());
        prepare(panel);
        Pump();
        const Page reload = TimedPage([&] {
            panel.QVMoveMnu(4);
            Settle(panel);
        });
        reloads.add(reload, GridRows(panel));
        panel.Unload();
        Pump();
    }
    const QString o = QLatin1String(object), w = QLatin1String(what);
    if (shows.listsAtOpening)
        PrintRuns(engine, QStringLiteral("%1 open: %2").arg(o, w),
                  QStringLiteral("%1 open, its first run: %2").arg(o, w), opens, kPanelGoal, RowsShown(0));
    else
        PrintRuns(engine, QStringLiteral("%1 open, before its filters (empty by design): %2").arg(o, w),
                  QStringLiteral("%1 open, its first run, before its filters (empty by design): %2").arg(o, w), opens,
                  kPanelGoal, RowsShown(0, Expect::None));
    Print(engine, QStringLiteral("%1 F5: %2").arg(o, w), reloads.ms(), kPanelGoal,
          reloads.count(RowsShown(0, shows.reload)));
    if (a.freshProcesses && ChildCase().isEmpty() && MainPanel(object))
        FreshFigures(engine, a, CurrentPart(), key, [](const QString& figure) {
            return figure + QStringLiteral(", the first of a fresh process");
        });
}

template <class Panel, class... Params>
void PanelFigures(const char* engine, const Args& a, const char* object, const char* what, Shows shows,
                  const Typed& typed, Params... params)
{
    PanelFiguresWith<Panel>(
        engine, a, object, what, shows, [&](Panel& panel) { TypeFilters(panel, object, typed); }, params...);
}

// Opens a panel (its parameters already given), types the filters into its
// fields, and times F5 (the reload and the first page painted in the grid).
template <class Panel, class... Params>
Page ListFirstPage(const Typed& typed, int* rows, Params... params)
{
    Panel panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    panel.QVObjDsp(params...);
    QApplication::setActiveWindow(panel.window());
    Pump();
    for (const auto& [control, text] : typed) {
        // A list: the entry of that caption, chosen as the user does.
        if (auto* list = panel.template findChild<QComboBox*>(QString::fromLatin1(control))) {
            Choose(list, text, Qt::MatchExactly);
            Pump();
            continue;
        }
        auto* e = panel.template findChild<QLineEdit*>(QString::fromLatin1(control));
        if (!e) {
            CaseFault(qPrintable(panel.objectName()), control);
            continue;
        }
        e->setFocus();
        e->setText(text);
        Pump();
    }
    const Page page = TimedPage([&] { panel.QVMoveMnu(4); });
    *rows = panel.Model()->rowCount();
    panel.Unload();
    Pump();
    return page;
}

// What a clerk's case counts once its step has run: the rows its grid shows
// unless `count` says otherwise (a mark a tick changed).
template <class Panel>
struct ClerkCount {
    std::function<int(Panel&)> count;
    const char* unit = "rows shown";
};

// A clerk's case on one panel: opened with its parameters, made ready by
// `ready` (the filters given, what the clerk did before; run says which of
// the runs it is), then the step the clerk waits for timed (F5 unless
// `step` is given) to its page painted; `after` undoes what ready did to the
// data. Runs `runs` times in one session (each a panel of its own): the
// median of the first three is the figure; ten runs or more also give the
// median of the last three (the statements then run ten times and more, so
// a plan the server keeps for them shows), and the case's first run in a
// fresh process of its own (the statements prepared for the first time in
// the process, the panel's class new to it). Each figure counts the fewest
// rows (or what `counting` counts) of the runs it stands for.
template <class Panel, class... Params>
void ClerkCase(const char* engine, const Args& a, const char* object, const QString& what, int runs,
               const std::function<void(Panel&, int run)>& ready, const std::function<void(Panel&)>& step,
               const std::function<void(Panel&)>& after, const ClerkCount<Panel>& counting, Params... params)
{
    const QString name = QStringLiteral("%1 %2").arg(QLatin1String(object), what);
    if (PassedOver(name))
        return;
    Runs times;
    for (int i = 0; i < runs; ++i) {
        Panel panel;
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        panel.QVObjDsp(params...);
        Pump();
        QApplication::setActiveWindow(panel.window());
        if (ready)
            ready(panel, i);
        Pump();
        const Page page = TimedPage([&] {
            if (step)
                step(panel);
            else
                panel.QVMoveMnu(4);
            Settle(panel);
        });
        times.add(page, counting.count ? counting.count(panel) : GridRows(panel));
        if (after)
            after(panel);
        panel.Unload();
        Pump();
    }
    const Counted base = Count(0, counting.unit);
    if (times.size() < 10) {
        Print(engine, name, times.ms(0, 3), kPanelGoal, times.count(base));
        return;
    }
    if (a.freshProcesses)
        FreshFigures(engine, a, CurrentPart(), name, [](const QString& figure) {
            return figure + QStringLiteral(", run 1: the first of a fresh process");
        });
    Print(engine, name + QStringLiteral(", runs 1-3"), times.ms(0, 3), kPanelGoal, times.count(base, 0, 3));
    Print(engine, name + QStringLiteral(", runs %1-%2").arg(times.size() - 2).arg(times.size()),
          times.ms(times.size() - 3, 3), kPanelGoal, times.count(base, times.size() - 3, 3),
          QStringLiteral("the statements run ten times and more"));
}

// The grid of a panel, with the focus (the focus's own reading done).
template <class Panel>
QTableView* FocusedGrid(Panel& panel)
{
    auto* grid = panel.template findChild<QTableView*>();
    grid->setFocus();
    Pump();
    return grid;
}

} // namespace scale
