#include "runtime/ui/GridColumns.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTableView>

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

} // namespace

void FitColumnsToContents(QTableView* view) {
    if (!view) return;
    // One line per row: a long text widens its column instead of wrapping
    // into a row one line high.
    view->setWordWrap(false);
    view->horizontalHeader()->setStretchLastSection(true);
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

} // namespace qv
