// The scale benchmark's clock and checks hold what its figures say: a step's
// time runs to its page's last paint (a grid's paint made slow shows in the
// figure), the rows a paint drew are those the grid drew on the screen (not
// the model's), and a figure of several runs keeps the fewest paints and rows
// any run drew (one run that painted nothing fails the figure).
#include "bench/scale/Figures.h"
#include "bench/scale/PageClock.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QModelIndex>
#include <QObject>
#include <QPainter>
#include <QSet>
#include <QStandardItemModel>
#include <QString>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A grid of `rows` rows in a window, the watch of the benchmark's session on.
class Grid : public testing::Test {
protected:
    void SetUp() override
    {
        scale::SessionWatch() = &watch;
        window = std::make_unique<QWidget>();
        view = new QTableView(window.get());
        model = new QStandardItemModel(0, 3, view);
        view->setModel(model);
        view->setItemDelegate(new Counting(&drawn, view));
    }
    void TearDown() override
    {
        window.reset();
        scale::FinishPage();
        scale::SessionWatch() = nullptr;
    }
    void Fill(int rows)
    {
        for (int r = 0; r < rows; ++r)
            model->appendRow({new QStandardItem(QString::number(r)), new QStandardItem(QStringLiteral("b")),
                              new QStandardItem(QStringLiteral("c"))});
    }

    // The rows whose cells the grid drew.
    class Counting : public QStyledItemDelegate {
    public:
        Counting(QSet<int>* drawn, QObject* parent) : QStyledItemDelegate(parent), drawn_(drawn) {}
        void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
        {
            drawn_->insert(i.row());
            QStyledItemDelegate::paint(p, o, i);
        }

    private:
        QSet<int>* drawn_;
    };

    scale::PageWatch watch;
    std::unique_ptr<QWidget> window;
    QTableView* view = nullptr;
    QStandardItemModel* model = nullptr;
    QSet<int> drawn;
};

// Each paint of the grid's viewport made 30 ms slow: the step that fills and
// shows the grid takes at least that, its paint counted inside its time.
TEST_F(Grid, AStepsTimeRunsToItsPagesLastPaint)
{
    struct SlowPaint : QObject {
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                QThread::msleep(30);
            return false;
        }
    } slow;
    view->viewport()->installEventFilter(&slow);
    window->resize(400, 300);
    view->resize(400, 300);
    const scale::Page page = scale::TimedPage([&] {
        Fill(20);
        window->show();
    });
    EXPECT_GE(page.gridPaints, 1);
    EXPECT_GE(page.ms, 30.0 * page.gridPaints) << page.gridPaints << " paints";
    view->viewport()->removeEventFilter(&slow);
}

// A grid taller than its window: the rows counted as painted are the rows
// the grid drew, those the window shows, not the hundred it holds.
TEST_F(Grid, ThePaintedRowsAreThoseTheGridDrew)
{
    window->resize(400, 200);
    view->setGeometry(0, 0, 400, 3000);
    const scale::Page page = scale::TimedPage([&] {
        Fill(100);
        window->show();
    });
    ASSERT_GE(page.gridPaints, 1);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_LT(drawn.size(), 100);
    EXPECT_EQ(page.rows, drawn.size());
}

// A figure of several runs, one of which painted nothing (or none of its
// rows), fails: the fewest paints and rows of its runs are what it keeps.
TEST(Figures, ARunThatPaintedNothingFailsItsFigure)
{
    scale::Runs runs;
    runs.add({.ms = 5, .gridPaints = 2, .rows = 11}, 100);
    runs.add({.ms = 4, .gridPaints = 0, .rows = 0}, 100);
    runs.add({.ms = 6, .gridPaints = 1, .rows = 11}, 100);
    const scale::Counted c = runs.count(scale::RowsShown(0));
    EXPECT_EQ(c.paints, 0);
    EXPECT_EQ(c.painted, 0);
    scale::Print("SQLite", QStringLiteral("a figure of three runs"), runs.ms(), scale::kPanelGoal, c);
    EXPECT_EQ(scale::Taken().back().failure, QStringLiteral("its page was not painted inside its time"));

    scale::Runs drewNothing;
    drewNothing.add({.ms = 5, .gridPaints = 2, .rows = 11}, 100);
    drewNothing.add({.ms = 4, .gridPaints = 1, .rows = 0}, 100);
    scale::Print("SQLite", QStringLiteral("a figure of two runs"), drewNothing.ms(), scale::kPanelGoal,
                 drewNothing.count(scale::RowsShown(0)));
    EXPECT_EQ(scale::Taken().back().failure, QStringLiteral("none of its rows was painted inside its time"));

    scale::Runs painted;
    painted.add({.ms = 5, .gridPaints = 2, .rows = 11}, 100);
    painted.add({.ms = 4, .gridPaints = 1, .rows = 9}, 100);
    const scale::Counted p = painted.count(scale::RowsShown(0));
    EXPECT_EQ(p.paints, 1);
    EXPECT_EQ(p.painted, 9);
    scale::Print("SQLite", QStringLiteral("a figure painted"), painted.ms(), scale::kPanelGoal, p);
    EXPECT_TRUE(scale::Taken().back().failure.isEmpty());
}

} // namespace
