#include "runtime/ui/GridColumns.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QList>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Asks the grid's last column keeper (LastColumnFillsWhole) to check its column.
void CheckLastColumn(QTableView* view);

// The rows a column is measured on, as the grid's own measuring takes them:
// those shown first, then alternately the rows above and below them, up to
// the heading's precision (every row when it is 0).
QVector<int> MeasuredRows(const QTableView* view) {
    QVector<int> rows;
    const QAbstractItemModel* m = view->model();
    const QHeaderView* v = view->verticalHeader();
    const int precision = view->horizontalHeader()->resizeContentsPrecision();
    const int top = std::max(0, v->visualIndexAt(0));
    int bottom = v->visualIndexAt(view->viewport()->height());
    const int last = m->rowCount(view->rootIndex()) - 1;
    if (!view->isVisible() || bottom == -1) bottom = last;
    for (int row = top; row <= bottom; ++row) {
        const int logical = v->logicalIndex(row);
        if (v->isSectionHidden(logical)) continue;
        rows << logical;
        if (rows.size() == precision) break;
    }
    if (precision == 0) return rows;
    int up = top, down = bottom;
    while (rows.size() != precision && (up > 0 || down < last)) {
        int logical = -1;
        if ((rows.size() % 2 && up > 0) || down == last) {
            while (up > 0) {
                const int l = v->logicalIndex(--up);
                if (!v->isSectionHidden(l)) { logical = l; break; }
            }
        } else {
            while (down < last) {
                const int l = v->logicalIndex(++down);
                if (!v->isSectionHidden(l)) { logical = l; break; }
            }
        }
        if (logical >= 0) rows << logical;
    }
    return rows;
}

// The widths of the texts measured in a font, with a cell's margins: a list
// read again, or another grid in the same font, measures no text twice. Kept
// to twenty thousand texts per font.
QHash<QString, int>& TextWidths(const QWidget* view, int margin) {
    static QHash<QString, QHash<QString, int>> fonts;
    const QString key = view->font().key() + QLatin1Char('|') + QString::number(view->logicalDpiX())
                        + QLatin1Char('|') + QString::number(margin);
    QHash<QString, int>& widths = fonts[key];
    if (widths.size() > 20000) widths.clear();
    return widths;
}

// Lives as a child of its grid. A change of rows asks for one fit, run from
// the event loop: never inside the model's own signal, which may come while
// the grid is being destroyed (a grid's own model is deleted with it).
//
// Each visible column becomes as wide as its heading and its widest measured
// cell, as the grid's own fitting makes it (QTableView::resizeColumnsToContents),
// but a cell of plain text is measured by one font metrics object of the grid's
// font, each text once (TextWidths), instead of laying it out through the
// delegate; a cell with a tick box, an icon, a font or a size of its own, or a
// text of several lines, is measured by the grid's delegate as before.
class ColumnFitter : public QObject {
public:
    static constexpr const char* kName = "columnFitter";

    explicit ColumnFitter(QTableView* view) : QObject(view), view_(view) { setObjectName(QLatin1String(kName)); }

    void request() {
        if (pending_) return;
        pending_ = true;
        QMetaObject::invokeMethod(this, [this] { fit(); }, Qt::QueuedConnection);
    }
    // A fit is asked for by each change of the rows of this model (and no
    // longer of the one followed before).
    void follow(QAbstractItemModel* m) {
        if (model_) QObject::disconnect(model_, nullptr, this, nullptr);
        model_ = m;
        if (!m) return;
        const auto ask = [this] { request(); };
        QObject::connect(m, &QAbstractItemModel::modelReset, this, ask);
        QObject::connect(m, &QAbstractItemModel::rowsInserted, this, ask);
        QObject::connect(m, &QAbstractItemModel::layoutChanged, this, ask);
        QObject::connect(m, &QAbstractItemModel::dataChanged, this, ask);
    }
    void fit() {
        pending_ = false;
        if (!view_ || !view_->model()) return;
        QTableView* view = view_;
        QAbstractItemModel* m = view->model();
        QHeaderView* h = view->horizontalHeader();
        view->ensurePolished();
        const QVector<int> rows = MeasuredRows(view);
        const QFontMetricsF metrics(view->font(), view);
        const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const int grid = view->showGrid() ? 1 : 0;
        QHash<QString, int>& widths = TextWidths(view, margin);
        // The grid is told of its columns' new widths once, after the last
        // (each told on its own would have it painted again after the next
        // painting).
        QSignalBlocker quiet(h);
        // Columns sized to their contents by the heading itself (tick boxes)
        // are sized here with the others: meanwhile the heading is kept from
        // measuring them again after each other column's new width.
        QList<int> ownSizing;
        for (int column = 0; column < h->count(); ++column)
            if (h->sectionResizeMode(column) == QHeaderView::ResizeToContents) {
                ownSizing << column;
                h->setSectionResizeMode(column, QHeaderView::Interactive);
            }
        for (int column = 0; column < h->count(); ++column) {
            if (h->isSectionHidden(column)) continue;
            int hint = -1;
            if (qobject_cast<QStyledItemDelegate*>(view->itemDelegateForColumn(column)
                                                       ? view->itemDelegateForColumn(column)
                                                       : view->itemDelegate())) {
                hint = 0;
                for (const int row : rows) {
                    const int w = textWidth(m->index(row, column, view->rootIndex()), metrics, margin, widths);
                    if (w < 0) { hint = -1; break; }
                    hint = std::max(hint, w);
                }
                if (hint >= 0) hint += grid;
            }
            if (hint < 0)   // measured by the delegate
                hint = static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column);
            const int size = std::clamp(std::max(hint, h->sectionSizeHint(column)), h->minimumSectionSize(),
                                        h->maximumSectionSize());
            h->resizeSection(column, size);
        }
        for (const int column : ownSizing) h->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        // The grid's rows, headings and scroll bars laid out now, as its own
        // delayed layout would do after the next painting (the last column
        // stretching to the room the scroll bars leave): the rows read are
        // painted once, in the room they leave.
        view->doItemsLayout();
        QEvent layout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(view, &layout);
        quiet.unblock();
        CheckLastColumn(view);
    }

private:
    // The width of a cell of plain text (none: 0), -1 for any other cell.
    static int textWidth(const QModelIndex& index, const QFontMetricsF& metrics, int margin,
                         QHash<QString, int>& widths) {
        const QVariant shown = index.data(Qt::DisplayRole);
        if ((shown.isValid() && shown.typeId() != QMetaType::QString) || index.data(Qt::CheckStateRole).isValid()
            || index.data(Qt::DecorationRole).isValid() || index.data(Qt::FontRole).isValid()
            || index.data(Qt::SizeHintRole).isValid())
            return -1;
        if (!shown.isValid()) return 0;
        const QString text = shown.toString();
        auto it = widths.constFind(text);
        if (it != widths.constEnd()) return *it;
        if (text.contains(QLatin1Char('\n')) || text.contains(QChar::LineSeparator)) return -1;
        return *widths.insert(text, int(std::ceil(metrics.horizontalAdvance(text))) + margin);
    }

    QPointer<QTableView> view_;
    QPointer<QAbstractItemModel> model_;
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

    void request() {
        if (pending_) return;
        pending_ = true;
        QMetaObject::invokeMethod(this, [this] { check(); }, Qt::QueuedConnection);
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
    // One fitter per grid: called again after the grid got another model, it
    // follows that model's rows instead of the one it was given first.
    auto* fitter = static_cast<ColumnFitter*>(
        view->findChild<QObject*>(QLatin1String(ColumnFitter::kName), Qt::FindDirectChildrenOnly));
    if (!fitter) fitter = new ColumnFitter(view);
    fitter->follow(view->model());
    fitter->fit();
}

int HeadingWidth(const QTableView* view, int column) {
    if (!view || !view->horizontalHeader()) return 0;
    return view->horizontalHeader()->sectionSizeHint(column);
}

namespace {

void CheckLastColumn(QTableView* view) {
    if (auto* keeper = view->horizontalHeader()->findChild<QObject*>(QLatin1String(LastColumnKeeper::kName),
                                                                     Qt::FindDirectChildrenOnly))
        static_cast<LastColumnKeeper*>(keeper)->request();
}

} // namespace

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
