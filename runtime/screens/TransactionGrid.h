#pragma once
// The grid level of a transaction screen: a table view served from the
// screen's local grid store, with an add-new row at its end. Edits of the
// current row are held in a row buffer until the row is left forwards or
// confirmed; then the screen validates and writes it (or keeps the cursor on
// it when that fails). Backward moves never validate or write.

#include <QAbstractTableModel>
#include <QTableView>
#include <QVariant>

namespace qv::screens {

class TransactionScreen;
class GridStore;
struct LevelDecl;

class TransactionGridModel : public QAbstractTableModel {
public:
    TransactionGridModel(TransactionScreen* screen, GridStore* store, const LevelDecl* level);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    // The cell values of a row (the row buffer for the row being edited).
    QVariantList rowValues(int row) const;
    // Shows values in the row's cells; the row counts as edited once a cell changed.
    void setRowBuffer(int row, const QVariantList& values);
    int editedRow() const { return editedRow_; }
    bool rowEdited() const { return editedRow_ >= 0 && dirty_; }
    void discardRowBuffer();
    void resetAll();   // after the store changed

private:
    TransactionScreen* screen_;
    GridStore* store_;
    const LevelDecl* level_;
    int editedRow_ = -1;
    bool dirty_ = false;
    QVariantList buffer_;
};

class TransactionGridView : public QTableView {
public:
    explicit TransactionGridView(TransactionScreen* screen, QWidget* parent = nullptr);
    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    void moveTo(int row, int column);   // without any check

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void keyPress(QKeyEvent* e);
    void afterEditor(QAbstractItemDelegate::EndEditHint hint);
    TransactionScreen* screen_;
};

} // namespace qv::screens
