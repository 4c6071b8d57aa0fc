#include "runtime/ui/GridColumns.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTableView>

#include <algorithm>

namespace qv {

namespace {

// Lives as a child of its grid. A change of rows asks for one fit, run from
// the event loop: never inside the model's own signal, which may come while
// the grid is being destroyed (a grid's own model is deleted with it).
class ColumnFitter : public QObject {
public:
    explicit ColumnFitter(QTableView* view) : QObject(view), view_(view) {}

    void request() {
        if (pending_) return;
        pending_ = true;
        QMetaObject::invokeMethod(this, [this] { fit(); }, Qt::QueuedConnection);
    }
    void fit() {
        pending_ = false;
        if (view_) view_->resizeColumnsToContents();   // headings (measured bold) and shown cells
    }

private:
    QPointer<QTableView> view_;
    bool pending_ = false;
};

// Lives as a child of its grid's heading. Lets the last column stretch only
// while the room left shows its heading whole; checked from the event loop
// after the grid or a column changed size (a change of the stretch resizes
// the columns again, and a check inside that would run into itself).
class LastColumnKeeper : public QObject {
public:
    static constexpr const char* kName = "lastColumnKeeper";

    explicit LastColumnKeeper(QTableView* view) : QObject(view->horizontalHeader()), view_(view) {
        setObjectName(QLatin1String(kName));
        QHeaderView* h = view->horizontalHeader();
        view->viewport()->installEventFilter(this);
        connect(h, &QHeaderView::sectionResized, this, [this](int section) {
            if (section != lastVisible()) request();   // the stretched column's own resizing follows from the rest
        });
        connect(h, &QHeaderView::sectionCountChanged, this, [this] { request(); });
        connect(h, &QHeaderView::geometriesChanged, this, [this] { request(); });
        request();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) request();
        return QObject::eventFilter(watched, event);
    }

private:
    int lastVisible() const {
        QHeaderView* h = view_ ? view_->horizontalHeader() : nullptr;
        if (!h) return -1;
        for (int v = h->count() - 1; v >= 0; --v)
            if (!h->isSectionHidden(h->logicalIndex(v))) return h->logicalIndex(v);
        return -1;
    }
    void request() {
        if (pending_) return;
        pending_ = true;
        QMetaObject::invokeMethod(this, [this] { check(); }, Qt::QueuedConnection);
    }
    void check() {
        pending_ = false;
        if (!view_) return;
        QHeaderView* h = view_->horizontalHeader();
        const int last = lastVisible();
        if (last < 0) return;
        int others = 0;
        for (int i = 0; i < h->count(); ++i)
            if (i != last && !h->isSectionHidden(i)) others += h->sectionSize(i);
        const int heading = HeadingWidth(view_, last);
        const bool room = view_->viewport()->width() - others >= heading;
        if (h->stretchLastSection() != room) h->setStretchLastSection(room);
        if (room) return;
        // Out of the stretch the column gets back the width it had before it;
        // a column fitted to its contents is fitted again.
        int own = heading;
        if (h->sectionResizeMode(last) == QHeaderView::ResizeToContents)
            own = std::max(own, static_cast<QAbstractItemView*>(view_.data())->sizeHintForColumn(last));
        if (h->sectionSize(last) < own) h->resizeSection(last, own);
    }

    QPointer<QTableView> view_;
    bool pending_ = false;
};

// Lives as a child of its box. The box's hint goes over every entry, so a
// list filled entry by entry and measured after each one costs the square of
// its length; entries no wider than one already in the box cannot change
// the hint and are not measured again. The widest entry known is a lower
// bound of the box's widest (entries taken out forget it), so a fit is never
// missed, only sometimes repeated.
class EntryFitter : public QObject {
public:
    EntryFitter(QComboBox* box, int width) : QObject(box), box_(box), width_(width) {}

    void fit() {
        box_->setMinimumWidth(std::max(width_, box_->sizeHint().width()));
    }
    void inserted(int first, int last) {
        int widest = -1;
        bool plain = true;
        const QFontMetrics fm = box_->fontMetrics();
        for (int i = first; i <= last; ++i) {
            plain = plain && box_->itemIcon(i).isNull();
            widest = std::max(widest, fm.boundingRect(box_->itemText(i)).width());
        }
        if (plain && widest <= widest_)
            return;
        fit();
        widest_ = std::max(widest_, widest);
    }
    void changed() {
        widest_ = -1;
        fit();
    }

private:
    QComboBox* box_;
    int width_;
    int widest_ = -1;
};

} // namespace

void FitColumnsToContents(QTableView* view) {
    if (!view) return;
    // One line per row: a long text widens its column instead of wrapping
    // into a row one line high.
    view->setWordWrap(false);
    view->horizontalHeader()->setStretchLastSection(true);
    // The shown rows and those about them, a page of a hundred in all, are
    // measured, not the thousand a list may have read: a list read to its
    // end measured every row it held at each reload.
    view->horizontalHeader()->setResizeContentsPrecision(100);
    LastColumnFillsWhole(view);
    auto* fitter = new ColumnFitter(view);
    if (QAbstractItemModel* m = view->model()) {
        const auto request = [fitter] { fitter->request(); };
        QObject::connect(m, &QAbstractItemModel::modelReset, fitter, request);
        QObject::connect(m, &QAbstractItemModel::rowsInserted, fitter, request);
        QObject::connect(m, &QAbstractItemModel::layoutChanged, fitter, request);
        QObject::connect(m, &QAbstractItemModel::dataChanged, fitter, request);
    }
    fitter->fit();
}

int HeadingWidth(const QTableView* view, int column) {
    if (!view || !view->horizontalHeader()) return 0;
    return view->horizontalHeader()->sectionSizeHint(column);
}

void LastColumnFillsWhole(QTableView* view) {
    if (!view || view->horizontalHeader()->findChild<QObject*>(QLatin1String(LastColumnKeeper::kName),
                                                               Qt::FindDirectChildrenOnly))
        return;   // one keeper per grid
    new LastColumnKeeper(view);
}

void KeepEntriesWhole(QComboBox* box, int width) {
    if (!box) return;
    // Measured on every entry, again after each change of the entries (a
    // box measured once, before its list was read, is cut to a few letters).
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The box's own hint measures its longest entry with the box's frame,
    // arrow and margins; a width set on the box does not count in it.
    auto* fitter = new EntryFitter(box, width);
    const auto changed = [fitter] { fitter->changed(); };
    QAbstractItemModel* m = box->model();
    QObject::connect(m, &QAbstractItemModel::rowsInserted, fitter,
                     [fitter](const QModelIndex&, int first, int last) { fitter->inserted(first, last); });
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, fitter, changed);
    QObject::connect(m, &QAbstractItemModel::modelReset, fitter, changed);
    QObject::connect(m, &QAbstractItemModel::dataChanged, fitter, changed);
    fitter->fit();
}

} // namespace qv
