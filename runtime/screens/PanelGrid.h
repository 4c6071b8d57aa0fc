#pragma once
// The grid of a work panel whose rows are computed by the panel itself (amounts
// worked out per row, rows appended one by one) instead of read by the list
// engine: typed columns with their pictures, hidden columns, one optional
// tick-box column that the user may change, money columns the user may type
// an amount into, text columns the user may type into, and an optional row
// filter that
// hides rows of the store without removing them.
//
// Values are kept in a qv::screens::GridStore: numbers as integers, money as
// its count of ten-thousandths (so that sorting by a heading is numeric and
// exact), dates as "yyyy-mm-dd" text, tick boxes as 1 / 0.
//
//   QList<PanelColumn> cols = {
//       {"Seleccionado", "Seleccionado", PanelCellKind::Check},
//       {"numfacttmp", "Folio", PanelCellKind::Text, 8},
//       {"totfactmp", "Total", PanelCellKind::Money, 18, "###,##0.00;-###,##0.00"},
//   };
//   GridStore store(PanelGridModel::StoreFields(cols));
//   PanelGridModel model(cols, store);
//   store.addRow(1, {0, "00000007", PanelGridModel::MoneyValue(total)});
//   model.rebind();

#include "runtime/screens/GridStore.h"

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <functional>

namespace qv {
class Currency;
} // namespace qv

class QTableView;

namespace qv::screens {

enum class PanelCellKind { Number, Money, Date, Text, Check };

struct PanelColumn {
    QString field;             // field of the grid store
    QString caption;           // heading
    PanelCellKind kind = PanelCellKind::Number;
    int length = 0;            // characters of the cell (text width, digits)
    QString picture;           // number picture; for text ">" upper case; dates "dd/mm/yyyy"
    bool visible = true;
    bool editable = false;     // a Check column the user may tick, a Number column the user may type
                               // a whole number into (read with `length` digits, the keys of a
                               // number box only), or a Money column the user may type
                               // into (the text read with `length` digits and 2 decimals,
                               // QV_AXFUN::TextToCurrency), or a Text column the user may type
                               // into (cut to `length`, in capitals with the picture ">")
    bool sixteenBit = false;   // Number: held in a 16-bit field of the store (32-bit otherwise)
    // Number: a value list; the cell shows the caption of its key (a key not
    // in the list shows blank), and sorting stays by the key. Editable, the
    // cell is edited through a drop-down of the captions, a choice taken at once.
    QList<QPair<int, QString>> valueList;
    // Money: a negative amount is shown in red on white.
    bool redNegative = false;
};

class PanelGridModel : public QAbstractTableModel {
public:
    PanelGridModel(QList<PanelColumn> columns, qv::screens::GridStore& store, QObject* parent = nullptr);

    // The store's fields for these columns, in column order.
    static QList<qv::screens::GridField> StoreFields(const QList<PanelColumn>& columns);
    // Store values of money and dates.
    static QVariant MoneyValue(const qv::Currency& amount);
    static qv::Currency Money(const QVariant& stored);
    // A database date text ("yyyy-mm-dd..."); the empty date 0001-01-01 shows blank.
    static QVariant DateValue(const QString& isoDate);

    const QList<PanelColumn>& columns() const { return columns_; }
    int columnOf(const QString& field) const;

    // Rows whose predicate is false are not shown (they stay in the store).
    void setRowFilter(std::function<bool(const qv::screens::GridStore&, qv::screens::Bookmark)> filter);
    // Rows read a page at a time: while hasMore() is true, a view that needs
    // rows beyond those in the store calls loadMore(), which appends the next
    // page to the store; the new rows then show below the others.
    void setPager(std::function<bool()> hasMore, std::function<void()> loadMore);
    // Re-reads the store (after a load, a sort or a change of the filter).
    void rebind();
    // The store row shown at a grid row, NoBookmark when none.
    qv::screens::Bookmark bookmarkAt(int row) const;
    int rowOf(qv::screens::Bookmark bm) const;

    // The text a cell shows (the tick box shows none).
    QString cellText(int row, int column) const;
    bool ticked(int row, int column) const;
    // Ticks or clears a tick-box cell for the panel (the tick check is not
    // asked); false when the cell is no editable tick box.
    bool setTicked(int row, int column, bool on);
    // Asked before a tick the user changes (a click, a key) is stored: false
    // leaves the cell as it is.
    void setTickCheck(std::function<bool(qv::screens::Bookmark row, bool on)> check);

    // Hides the columns that are not visible and sizes the others on a view.
    void setUpView(QTableView* view) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    bool storeTick(const QModelIndex& index, bool on, bool checked);

    QList<PanelColumn> columns_;
    qv::screens::GridStore& store_;
    std::function<bool(const qv::screens::GridStore&, qv::screens::Bookmark)> filter_;
    std::function<bool()> hasMore_;
    std::function<void()> loadMore_;
    std::function<bool(qv::screens::Bookmark, bool)> tickCheck_;
    QVector<qv::screens::Bookmark> rows_;
    int bound_ = 0;   // store rows the model has looked at
};

// How the view of a panel's grid takes the user's clicks.
struct PanelViewRules {
    QAbstractItemView::SelectionBehavior selects = QAbstractItemView::SelectRows;
    QAbstractItemView::SelectionMode selection = QAbstractItemView::SingleSelection;
    // Editable cells open an editor on the view's usual triggers; otherwise
    // no cell is edited in place (a tick box still ticks).
    bool typing = false;
    // With a sorter: a click on a heading sorts unless this says no (an
    // action running, a column that is not sorted).
    std::function<bool(int column)> sorts;
    // A date column's heading sorts too (otherwise it leaves the order alone).
    bool datesSort = false;
};

// Sets up the view of a panel's grid: named, showing the model, selecting as
// the rules say, its columns hidden and sized (PanelGridModel::setUpView).
// Given a sorter, the sorter is sized to the columns and named after the
// store, and a click on a heading renumbers the store's rows by that column
// (the order toggling with further clicks on it) and re-reads the model.
//
//   grid_ = SetUpPanelView(new QTableView(this), u"ctrS7gs"_s, model_, store_, &sorter_,
//                          {.sorts = [this](int) { return !actions_.Busy(); }});
QTableView* SetUpPanelView(QTableView* view, const QString& name, PanelGridModel* model,
                           qv::screens::GridStore& store, qv::screens::QVSUBOR* sorter, PanelViewRules rules = {});

} // namespace qv::screens
