// Grid columns fitted to their headings and cells: the widths the fitting
// gives are those of the grid's own fitting through its delegate, for plain
// texts of every sort, tick boxes, numbers held as numbers, hidden columns and
// rows measured around those shown after a scroll; rows read again are
// painted once, in their fitted columns.

#include "UiTestSupport.h"

#include "runtime/ui/GridColumns.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <memory>
#include <utility>

namespace {

// What the grid shows in a column: a text per row, or a number, or a tick.
enum class Cells { Text, Number, Tick };

struct ColumnCase {
    const char* heading;
    Cells cells;
    QStringList texts;   // cycled over the rows
};

const QList<ColumnCase>& Columns() {
    static const QList<ColumnCase> cases = {
        {"Folio", Cells::Text, {QStringLiteral("00000007"), QStringLiteral("12")}},
        {"Proveedor", Cells::Text,
         {QStringLiteral("Ñandú y Compañía, S.A. de C.V."), QStringLiteral("AGRÍCOLA DEL NORTE"), QString()}},
        {"Importe", Cells::Text, {QStringLiteral("1,234,567.89"), QStringLiteral("-0.50"), QStringLiteral("0.00")}},
        {"Fecha", Cells::Text, {QStringLiteral("01/02/2024"), QString()}},
        {"Espacios", Cells::Text, {QStringLiteral("  12"), QStringLiteral("ABC  "), QStringLiteral("a b  c")}},
        {"B", Cells::Text, {QStringLiteral("ABC      "), QStringLiteral("   AB")}},
        {"Un encabezado mucho más largo que sus celdas", Cells::Text, {QStringLiteral("x")}},
        {"Oculta", Cells::Text, {QStringLiteral("no se mide")}},
        {"Número", Cells::Number, {QStringLiteral("1234567"), QStringLiteral("-3")}},
        {"Sel", Cells::Tick, {QStringLiteral("1"), QStringLiteral("0")}},
        {"Última", Cells::Text, {QStringLiteral("fin")}},
    };
    return cases;
}

// A model of `rows` rows; one row in a hundred and ten holds a long text, so
// which rows are measured changes the widths.
std::unique_ptr<QStandardItemModel> Model(int rows) {
    auto m = std::make_unique<QStandardItemModel>(rows, int(Columns().size()));
    for (int c = 0; c < Columns().size(); ++c) {
        const ColumnCase& col = Columns()[c];
        m->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(col.heading));
        for (int r = 0; r < rows; ++r) {
            QString text = col.texts[r % col.texts.size()];
            if (r % 110 == 55 && col.cells == Cells::Text)
                text += QStringLiteral(" con un añadido largo de la fila ") + QString::number(r);
            auto* item = new QStandardItem;
            switch (col.cells) {
            case Cells::Text:
                if (!text.isNull()) item->setData(text, Qt::DisplayRole);
                break;
            case Cells::Number:
                item->setData(text.toInt() * (r + 1), Qt::DisplayRole);
                break;
            case Cells::Tick:
                item->setCheckable(true);
                item->setCheckState(text == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
                break;
            }
            m->setItem(r, c, item);
        }
    }
    return m;
}

class GridColumns : public uitest::FrameTest {};

TEST_F(GridColumns, FittedWidthsAreThoseOfTheGridsOwnFitting) {
    struct Case {
        int rows;
        bool scrolledToEnd;
        int pointSize = 0;   // the grid's own font size (0: the application's)
    };
    // The same texts are measured again in a larger font.
    for (const Case& k : {Case{3, false}, Case{40, false}, Case{500, false}, Case{500, true}, Case{0, false},
                          Case{40, false, 17}}) {
        SCOPED_TRACE(testing::Message() << k.rows << " rows" << (k.scrolledToEnd ? ", scrolled to the end" : "")
                                        << (k.pointSize ? ", a larger font" : ""));
        auto model = Model(k.rows);
        QTableView view;
        if (k.pointSize > 0) {
            QFont larger = view.font();
            larger.setPointSize(k.pointSize);
            view.setFont(larger);
        }
        view.resize(700, 300);
        view.setModel(model.get());
        view.setColumnHidden(7, true);
        // The tick column sized by the heading itself, as the panels' grids have it.
        view.horizontalHeader()->setSectionResizeMode(9, QHeaderView::ResizeToContents);
        qv::FitColumnsToContents(&view);
        view.show();
        if (k.scrolledToEnd && k.rows > 0) view.scrollToBottom();
        QApplication::processEvents();
        // A change of rows fits the columns again, around the rows shown.
        model->setData(model->index(0, 0), QStringLiteral("00000008"));
        QApplication::processEvents();
        QList<int> fitted;
        for (int c = 0; c < model->columnCount(); ++c) fitted << view.columnWidth(c);
        EXPECT_EQ(view.horizontalHeader()->sectionResizeMode(9), QHeaderView::ResizeToContents);
        view.resizeColumnsToContents();
        for (int c = 0; c < model->columnCount(); ++c) {
            if (view.isColumnHidden(c)) continue;
            EXPECT_EQ(fitted[c], view.columnWidth(c)) << Columns()[c].heading;
        }
    }
}

// Counts the paintings of a grid's cells, with the width its first column had.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QTableView* view) : view_(view) { view->viewport()->installEventFilter(this); }
    QList<int> widths;   // the first column's width at each painting

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) widths << view_->columnWidth(0);
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView* view_;
};

// A list of texts read again as the engine's models read theirs (a reset).
class ListModel : public QAbstractTableModel {
public:
    void reload(QStringList texts) {
        beginResetModel();
        texts_ = std::move(texts);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(texts_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return index.column() == 0 ? texts_.at(index.row()) : QStringLiteral("fin");
    }

private:
    QStringList texts_;
};

// Rows read again are painted once, in columns already fitted to them: never
// first in the widths of the rows they replace.
TEST_F(GridColumns, RowsReadAgainArePaintedOnceInTheirFittedColumns) {
    ListModel model;
    model.reload({QStringLiteral("1"), QStringLiteral("2")});
    QTableView view;
    view.resize(700, 300);
    view.setModel(&model);
    qv::FitColumnsToContents(&view);
    view.show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    PaintCounter paints(&view);
    QStringList longer;
    for (int r = 0; r < 40; ++r) longer << QStringLiteral("Folio número %1 de la lista leída otra vez").arg(r);
    model.reload(longer);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    const int fitted = view.columnWidth(0);
    EXPECT_GT(fitted, 200);
    EXPECT_EQ(paints.widths, QList<int>{fitted});
}

// A grid fitted with one model and then given another (a panel that puts its
// own model in place of its list's) and fitted again fits its columns to the
// rows of the model it shows, with one fitting.
TEST_F(GridColumns, AGridGivenAnotherModelFitsToTheRowsItShows) {
    ListModel first, shown;
    first.reload({QStringLiteral("1")});
    shown.reload({QStringLiteral("1")});
    QTableView view;
    view.resize(700, 300);
    view.setModel(&first);
    qv::FitColumnsToContents(&view);
    view.setModel(&shown);
    qv::FitColumnsToContents(&view);
    view.show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    const int narrow = view.columnWidth(0);
    shown.reload({QStringLiteral("Un importe de 1,234,567.89 leído después")});
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    const int fitted = view.columnWidth(0);
    EXPECT_GT(fitted, narrow + 100) << "fitted to the rows shown";
    EXPECT_EQ(view.findChildren<QObject*>(QStringLiteral("columnFitter"), Qt::FindDirectChildrenOnly).size(), 1)
        << "one fitting per grid";
}

} // namespace
