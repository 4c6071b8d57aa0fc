/*
 * Plays a clerk's actions on Qt widgets and times repeated runs. What can't be found goes into the
 * shared CaseFaults() list instead of stopping the run, so the next Print() marks its figure as
 * failed. A prompt's list is handled from a timer while the prompt's click is still running.
 */
#include "bench/scale/Driving.h"

#include "revenue/lookups/PartyList.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QModelIndex>
#include <QObject>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace scale {

void Choose(QComboBox* list, const QString& text, Qt::MatchFlags match)
{
    const int k = list->findText(text, match);
    if (k < 0)
        CaseFaults() << QStringLiteral("%1 has no entry \"%2\"").arg(list->objectName(), text);
    list->setFocus();
    list->setCurrentIndex(k);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so slots
    // tied to it run only through this emit.
    emit list->activated(k);
}

const char*& CurrentPart()
{
    static const char* part = "";
    return part;
}

// The timer starts before click() because its ticks must arrive while the click is still running,
// through the event loop that runs inside it. The lambda holds this function's locals by
// reference, so the timer must not outlive the call.
void PickThroughPrompt(QPushButton* prompt, const QString& text, const QString& filter)
{
    QTimer pick;
    bool filtered = filter.isEmpty();
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&pick, &QTimer::timeout, &pick, [&] {
        for (QWidget* w : QApplication::allWidgets()) {
            auto* list = qobject_cast<revenue::PartyList*>(w);
            if (!list || !list->isOpen())
                continue;
            if (waited.elapsed() > 20000) {
                // a list that never shows the row is closed without a choice
                pick.stop();
                CaseFaults() << QStringLiteral("%1 showed no row \"%2\"").arg(list->objectName(), text);
                list->Unload();
                return;
            }
            if (!filtered) {
                // Set before the refresh click, so the filter is typed once; the rows are searched
                // from a later tick on. A missing filter is noted and the search goes on
                // unfiltered.
                filtered = true;
                if (auto* e = list->findChild<QLineEdit*>(filter)) {
                    e->setFocus();
                    e->setText(text);
                    list->Button(QStringLiteral("Btn_refresh"))->click();
                } else {
                    CaseFaults() << QStringLiteral("%1 has no filter %2").arg(list->objectName(), filter);
                }
                return;
            }
            for (int r = 0; r < list->Model()->rowCount(); ++r)
                for (int c = 0; c < list->Model()->columnCount(); ++c)
                    if (list->Model()->index(r, c).data().toString().trimmed() == text) {
                        // Stopped before Enter is pressed, so that a tick during that click cannot
                        // pick again.
                        pick.stop();
                        list->Grid()->setCurrentIndex(list->Model()->index(r, c));
                        list->Button(QStringLiteral("Btn_enter"))->click();
                        return;
                    }
        }
    });
    pick.start(20);
    prompt->click();
    pick.stop();
    Pump();
}

void TimeList(const char* engine, const Args& a, const QString& what, const std::function<Page(int*)>& once,
              const char* unit, double goal, Expect expect, int runs, Surface surface)
{
    if (PassedOver(what))
        return;
    Runs times{.surface = surface};
    // The smaller limit wins: with a.runs at 5 and runs at 3, once is called three times.
    for (int i = 0; i < std::min(a.runs, runs); ++i) {
        int n = 0;
        const Page p = once(&n);
        times.add(p, n);
    }
    Print(engine, what, times.ms(), goal, times.count(Count(0, unit, expect)));
}

void CtrlEnd(QAbstractItemView* grid)
{
    // sendEvent() delivers at once, so the grid has handled both events on return.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(grid, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(grid, &release);
}

// Only Qt::Checked counts: a partly checked cell, or one without a check state, reads as not
// ticked.
bool Ticked(QAbstractItemView* grid, int row, int column)
{
    QAbstractItemModel* m = grid->model();
    return m->data(m->index(row, column), Qt::CheckStateRole).toInt() == Qt::Checked;
}

void Tick(QAbstractItemView* grid, int row, int column)
{
    QAbstractItemModel* m = grid->model();
    const QModelIndex ix = m->index(row, column);
    m->setData(ix, Ticked(grid, row, column) ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

} // namespace scale
