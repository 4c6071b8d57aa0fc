/*
 * Times a step up to the moment the event loop has nothing left to deliver, and counts what was
 * painted on the way. PageWatch sees the application's events as a filter; FinishPage turns the
 * loop until the watch's total stands still, and TimedPage runs it both before and after the step.
 * Without a session watch each of those is a single turn and the paint counts stay zero.
 */
#include "bench/scale/PageClock.h"

#include "runtime/report/ReportViewer.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPaintEvent>
#include <QRect>
#include <QTableView>
#include <QWidget>

#include <algorithm>

namespace scale {

PageWatch::PageWatch() { QCoreApplication::instance()->installEventFilter(this); }

PageWatch::~PageWatch() { QCoreApplication::instance()->removeEventFilter(this); }

// Returns false on every path: true would keep the event from its receiver, and the page would not
// be painted.
bool PageWatch::eventFilter(QObject* watched, QEvent* e)
{
    ++delivered_;
    if (e->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (auto* view = qobject_cast<QTableView*>(w->parentWidget()); view && view->viewport() == w) {
        ++gridPaints_;
        rows_ = std::max(rows_, RowsIn(*view, static_cast<QPaintEvent*>(e)->rect()));
    } else if (qobject_cast<qv::report::ReportViewer*>(w->window())) {
        ++viewerPaints_;
    }
    return false;
}

int PageWatch::RowsIn(const QTableView& view, const QRect& r)
{
    const QAbstractItemModel* m = view.model();
    const int first = view.rowAt(r.top());
    if (!m || first < 0)
        return 0;
    int last = view.rowAt(r.bottom());
    // Below the last row rowAt() gives -1. With 3 rows and a paint reaching past them, last
    // becomes 2 and up to three rows are counted.
    if (last < 0)
        last = m->rowCount() - 1;
    int n = 0;
    for (int row = first; row <= last; ++row)
        n += view.isRowHidden(row) ? 0 : 1;
    return n;
}

PageWatch*& SessionWatch()
{
    static PageWatch* watch = nullptr;
    return watch;
}

void FinishPage()
{
    PageWatch* w = SessionWatch();
    for (int turn = 0; turn < 100; ++turn) {
        // start() leaves this total alone; only the change within one turn matters.
        const quint64 before = w ? w->delivered() : 0;
        QApplication::processEvents();
        if (!w || w->delivered() == before)
            return;
    }
}

void Pump()
{
    FinishPage();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Page TimedPage(const std::function<void()>& step)
{
    // Has to precede start(), or leftover paints would count for this step.
    FinishPage();   // nothing of what came before is counted
    if (PageWatch* w = SessionWatch())
        w->start();
    QElapsedTimer t;
    t.start();
    step();
    FinishPage();
    Page p{.ms = t.nsecsElapsed() / 1e6};
    if (const PageWatch* w = SessionWatch()) {
        p.gridPaints = w->gridPaints();
        p.rows = w->rows();
        p.viewerPaints = w->viewerPaints();
    }
    return p;
}

} // namespace scale
