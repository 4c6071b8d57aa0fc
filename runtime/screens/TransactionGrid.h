#pragma once
// A grid level of a transaction screen: a table view served from the level's
// local grid store, with an add-new row at its end. Edits of the current row
// are held in a row buffer until the row is left forwards or confirmed; then
// the screen validates and writes it (or keeps the cursor on it when that
// fails). Backward moves never validate or write.
//
// Cells are edited in place: text cells in a text box (numbers take digits,
// ".", "," and "-" only), tick boxes with a click or the space bar, list cells
// in a drop-down that opens with a click or Alt+Down and picks the entry whose
// caption starts with what is typed. Whatever ends an edit (Return, Tab, an
// arrow key, a click elsewhere, a button, a menu command), the editor's value
// is in the row before the row is checked or saved: the view hands it over
// synchronously before it moves, and the screen asks the view to do so before
// every check or write it starts itself.

#include "runtime/screens/NumberKeys.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QHash>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVariant>

class QKeyEvent;

namespace qv {
class Currency;
}

namespace qv::screens {

// A money value as a cell or field holds it: the money type itself, its
// text, or a whole number; empty is zero.
qv::Currency CellMoney(const QVariant& v);

class TransactionScreen;
class GridStore;
struct LevelDecl;

class TransactionGridModel : public QAbstractTableModel {
public:
    TransactionGridModel(TransactionScreen* screen, int level, GridStore* store, const LevelDecl* decl);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    int level() const { return level_; }
    // The cell values of a row (the row buffer for the row being edited).
    QVariantList rowValues(int row) const;
    // Shows values in the row's cells; the row counts as edited once a cell changed.
    void setRowBuffer(int row, const QVariantList& values);
    int editedRow() const { return editedRow_; }
    bool rowEdited() const { return editedRow_ >= 0 && dirty_; }
    void discardRowBuffer();
    void resetAll();   // after the store changed
    // A date typed into the cell of the row being edited was no date (the
    // cell holds the empty date); cleared when the cell is typed again.
    bool cellTextInvalid(int column) const { return invalid_.contains(column); }
    // The characters of a text typed into the cell of the row being edited
    // that is longer than its column (as the column keeps it: upper case
    // where it is), kept whole to be refused by its check; 0 when it fits.
    int cellTextTooLong(int column) const { return tooLong_.value(column); }
    // The characters a text cell holds at most.
    int textLimit(int column) const;
    // The text a cell shows for a value (pictures, list captions).
    QString cellText(int column, const QVariant& value) const;

private:
    TransactionScreen* screen_;
    int level_;
    GridStore* store_;
    const LevelDecl* decl_;
    int editedRow_ = -1;
    bool dirty_ = false;
    QVariantList buffer_;
    QSet<int> invalid_;   // columns of the edited row whose typed date was no date
    QHash<int, int> tooLong_;   // columns of the edited row whose typed text is too long: its characters
};

class TransactionGridView : public QTableView {
public:
    TransactionGridView(TransactionScreen* screen, int level, QWidget* parent = nullptr);
    int level() const { return level_; }
    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    void moveTo(int row, int column);   // without any check
    // The open cell editor hands its value to the row and closes; true when
    // one was open.
    bool commitEditor();
    // The open cell editor closes without handing its value over.
    void revertEditor();
    QWidget* openEditor() const;
    // Opens the editor of the current cell; a list cell drops its list down.
    bool openCurrentEditor(bool dropDown);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // Typing on a cell never jumps to another row.
    void keyboardSearch(const QString&) override {}

private:
    friend class CellDelegate;
    void keyPress(QKeyEvent* e);
    // A key that ends an edit: the editor's value is taken, the move follows.
    void editorKey(int key, Qt::KeyboardModifiers modifiers);
    TransactionScreen* screen_;
    int level_;
    QModelIndex pressed_;
    QPointer<QWidget> editor_;
};

// The editors of a grid level's cells.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(TransactionScreen* screen, TransactionGridView* view, const LevelDecl* decl);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    TransactionScreen* screen_;
    TransactionGridView* view_;
    const LevelDecl* decl_;
};

} // namespace qv::screens
