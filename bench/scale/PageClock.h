#pragma once
// The scale benchmark's clock: what a timed step took, from the key or the
// click until the program has painted the page and has nothing left to do,
// and what it painted meanwhile. Every event the application delivers passes
// through the session's watch (an event filter of the application's): a turn
// of the event loop that delivers none finds the program at rest, each paint
// of a grid (the viewport of a table view) counts the rows it draws, and a
// paint in a report viewer's window its page.
//
//   scale::PageWatch watch;           // made once, after the QApplication
//   scale::SessionWatch() = &watch;
//   const scale::Page p = scale::TimedPage([&] { panel.QVMoveMnu(4); });
//   // p.ms, p.gridPaints, p.rows (the most rows one paint drew)

#include <QObject>
#include <QtGlobal>

#include <functional>

class QEvent;
class QRect;
class QTableView;

namespace scale {

class PageWatch : public QObject {
public:
    PageWatch();
    ~PageWatch() override;
    PageWatch(const PageWatch&) = delete;
    PageWatch& operator=(const PageWatch&) = delete;

    // From now on: no paint counted yet.
    void start() { rows_ = gridPaints_ = viewerPaints_ = 0; }
    quint64 delivered() const { return delivered_; }
    int rows() const { return rows_; }
    int gridPaints() const { return gridPaints_; }
    int viewerPaints() const { return viewerPaints_; }

    // The rows of the grid that a paint of this part of its viewport draws:
    // those the part meets, from the row at its top to the row at its
    // bottom (or the last row, where the rows end above it), hidden ones
    // left out.
    static int RowsIn(const QTableView& view, const QRect& part);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    quint64 delivered_ = 0;
    int rows_ = 0, gridPaints_ = 0, viewerPaints_ = 0;
};

// The session's watch (BenchSession makes it); null: nothing is watched.
PageWatch*& SessionWatch();

// The event loop turned until a turn delivers nothing: what the step left
// for the loop (the layouts, the paint of the window and its grid, the steps
// a panel posts for after its paint) is done, as the clerk's next key finds
// it. A loop that never comes to rest stops after a hundred turns.
void FinishPage();

// Between the timed steps: the loop at rest, and what was closed deleted.
void Pump();

// What a timed step took, from the key or the click to the page painted and
// the program at rest, and what it painted meanwhile.
struct Page {
    double ms = 0;
    int gridPaints = 0, rows = 0, viewerPaints = 0;
};

// Times the step: what came before it is finished first (and not counted),
// then the step, then the loop to rest; the clock is read after the last
// paint.
Page TimedPage(const std::function<void()>& step);

} // namespace scale
