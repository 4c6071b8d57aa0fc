#include "runtime/screens/TransactionScreenParts.h"

#include "runtime/screens/ButtonRow.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Error.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/ListScreen.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/ui/WindowActivation.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPoint>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVector>
#include <algorithm>
#include <utility>

namespace qv::screens {


using qv::Currency;
using qv::Date;
using qv::data::Cursor;
using namespace txn;

namespace {

// The column the cursor stands on when a grid is redrawn: the one it stood
// on, or the first shown one from there (a hidden column is never a stop).
int shownColumn(const QVector<bool>& hidden, int column)
{
    const int n = int(hidden.size());
    for (int c = std::max(0, column); c < n; ++c)
        if (!hidden[c])
            return c;
    for (int c = std::min(column, n) - 1; c >= 0; --c)
        if (!hidden[c])
            return c;
    return std::max(0, column);
}

} // namespace

// ------------------------------------------------------------------- grid

bool TransactionScreen::IsNewRow(int level, int row) const
{
    return isGrid(level) && row >= lv(level).store->rowCount();
}

bool TransactionScreen::HasNewRow(int level) const { return isGrid(level) && callMode_ != DSP; }

bool TransactionScreen::CellEditable(int level, int row, int column) const
{
    if (!isGrid(level) || level_ != level)
        return false;
    const LevelDecl& d = ldecl(level);
    const LevelData& l = lv(level);
    if (column < 0 || column >= d.gridColumns.size() || l.mode == DSP || callMode_ == DSP || l.locked[column])
        return false;
    if (decl_.hooks.cellLocked && l.model && decl_.hooks.cellLocked(*this, level, l.model->rowValues(row), column))
        return false;
    switch (d.gridColumns[column].edit) {
    case CellEdit::Always:
        return true;
    case CellEdit::NewRowOnly:
        return IsNewRow(level, row);
    case CellEdit::Never:
        return false;
    }
    return false;
}

void TransactionScreen::LoadGrid(int level)
{
    if (!isGrid(level))
        return;
    LevelData& l = lv(level);
    const LevelDecl& d = ldecl(level);
    const QString keepMode = mode_, keepLevel = l.mode;
    mode_ = l.mode = DSP;
    l.gridLoaded = false;
    l.model->discardRowBuffer();
    l.store->clear();
    l.model->resetAll();
    gridFieldStates(level);
    clearGridsBelow(level);
    for (const TotalDecl& t : d.totals)
        if (!t.column.isEmpty())
            l.totals.insert(t.name, QVariant::fromValue(Currency()));
    trap([&]() -> bool {
        syncKeys(level);
        for (int i : d.keyColumns())
            if (!decl_.inheritedKey(level, d.columns[i].name))
                l.attrs[i] = emptyValue(d.columns[i]);
        Cursor& c = cursor(level, CursorRole::GridLoad);
        bindKeys(c, level);
        // A text key of the rows read from its start: one blank, the lowest
        // text (an empty text would go as NULL and reach no row).
        int pos = 1;
        for (int i : d.keyColumns()) {
            if (!decl_.inheritedKey(level, d.columns[i].name) && d.columns[i].isText())
                c.SetText(pos, QStringLiteral(" "));
            ++pos;
        }
        if (decl_.hooks.gridLoadParams)
            decl_.hooks.gridLoadParams(*this, c, level, pos);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Arrow {
            ~Arrow() { QApplication::restoreOverrideCursor(); }
        } arrow;
        qint32 line = -1;
        const QVector<QVariant> keys = l.attrs;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            readRow(c, level);
            for (int i = 0; i < d.columns.size(); ++i) {
                l.attrs[i] = d.columns[i].stored ? typed(d.columns[i], l.loaded[i]) : emptyValue(d.columns[i]);
                l.nulls[i] = l.loadedNulls[i];
            }
            if (decl_.hooks.computeRow)
                decl_.hooks.computeRow(*this, level);
            l.store->addRow(++line, attrsToCells(level));
        }
        l.attrs = keys;
        c.SetClosable();
        return true;
    }, level);
    sumTotals(level);
    l.gridLoaded = true;
    l.model->resetAll();
    const NumberingDecl& numbering = d.numbering;
    if (!numbering.column.isEmpty())
        l.counter = Attr(decl_.parentOf(level), numbering.counter).toInt();
    saveTotals(level);
    if (l.store->rowCount() > 0) {
        cellsToAttrs(level, 0);
        l.view->moveTo(0, 0);
        // A level shown in single fields shows its first row with the rows
        // that lie below it.
        if (d.singleFields)
            for (const int child : decl_.childrenOf(level))
                LoadGrid(child);
    } else {
        clearNonKeys(level);
    }
    l.curRow = -1;
    mode_ = keepMode;
    l.mode = keepLevel;
    totalsChanged(level);
}

void TransactionScreen::cellsToAttrs(int level, int row)
{
    LevelData& l = lv(level);
    const LevelDecl& d = ldecl(level);
    const QVariantList cells = l.model->rowValues(row);
    for (int g = 0; g < d.gridColumns.size() && g < cells.size(); ++g) {
        const int i = d.columnIndex(d.gridColumns[g].column);
        if (i < 0)
            continue;
        l.attrs[i] = typed(d.columns[i], cells[g]);
        if (!isEmptyValue(l.attrs[i]))
            l.nulls[i] = false;
    }
    // The columns the row carries unseen, with their null indicators (an
    // invalid value: null). A row without them (the add-new row before its
    // first edit) leaves the attributes as they are.
    const QList<int> carried = d.carriedColumns();
    const int first = int(d.gridColumns.size());
    for (int k = 0; k < carried.size() && first + k < cells.size(); ++k) {
        const int i = carried[k];
        const QVariant& v = cells[first + k];
        l.attrs[i] = typed(d.columns[i], v);
        l.nulls[i] = !v.isValid();
    }
}

QVariantList TransactionScreen::attrsToCells(int level) const
{
    const LevelDecl& d = ldecl(level);
    QVariantList cells;
    const LevelData& l = lv(level);
    for (const GridColumnDecl& g : d.gridColumns)
        cells << l.attrs[d.columnIndex(g.column)];
    for (int i : d.carriedColumns())
        cells << (l.nulls[i] ? QVariant() : l.attrs[i]);
    return cells;
}

void TransactionScreen::showRowCells(int level)
{
    LevelData& l = lv(level);
    if (l.curRow >= 0 && l.model->editedRow() == l.curRow)
        l.model->setRowBuffer(l.curRow, attrsToCells(level));
}

void TransactionScreen::gridCellEdited(int level, int column)
{
    if (!isGrid(level))
        return;
    const int field = ldecl(level).gridColumns.value(column).field;
    if (field > 0 && lv(level).next > field)
        lv(level).next = field;
}

bool TransactionScreen::cellAid(int level, int row, int column, const QPoint& at)
{
    if (!isGrid(level) || busy_ || level_ != level || mode_ == DSP)
        return false;
    const LevelDecl& d = ldecl(level);
    if (column < 0 || column >= d.gridColumns.size())
        return false;
    const GridColumnDecl& g = d.gridColumns[column];
    const ColumnDecl* c = d.column(g.column);
    LevelData& l = lv(level);
    if (g.aid == CellAid::None || !c || !CellEditable(level, row, column) || l.view->currentRow() != row
        || l.view->currentColumn() != column)
        return false;
    // What is typed so far is the cell's text; the editor hands it over first.
    QString text;
    if (auto* e = qobject_cast<QLineEdit*>(l.view->openEditor()))
        text = e->text();
    else
        text = l.model->index(row, column).data(Qt::EditRole).toString();
    l.view->commitEditor();
    busy_ = true;
    struct Restore {
        bool& b;
        ~Restore() { b = false; }
    } restore{busy_};
    QString result;
    if (g.aid == CellAid::Calendar) {
        result = qv_mcal_mod::DropCalendarAt(text, QStringLiteral("dd/mm/yyyy"), l.view, at);
    } else {
        const QString start = QStringLiteral("0") + QString(text).remove(QLatin1Char(','));
        const double value = c->type == ColType::Money ? Currency::fromText(start).toDouble()
                                                       : double(qv_stdfu_mod::ToLong(start));
        const double v = QVCALC_MOD::Calculator(value, l.view);
        if (v == value)
            result = text;   // closed without a new value: the cell stays as it was
        else
            result = c->type == ColType::Money ? QString::number(v, 'f', std::clamp(c->decimals, 0, 4))
                                               : QString::number(qint64(v));
    }
    busy_ = false;
    // The result goes in as typed: the cell reads it with its own digits.
    if (result != text || l.model->cellTextInvalid(column))
        l.model->setData(l.model->index(row, column), result, Qt::EditRole);
    if (isOpen() && l.view->isEnabled()) {
        // Back to the screen's window, on the cell.
        if (QWidget* w = l.view->window(); w && !w->isActiveWindow())
            qv::ActivateWindow(w);
        l.view->setFocus();
        l.view->moveTo(row, column);
    }
    return true;
}

bool TransactionScreen::refusedCell(int level, int field)
{
    if (!isGrid(level) || !lv(level).model)
        return false;
    const LevelDecl& d = ldecl(level);
    const TransactionGridModel& m = *lv(level).model;
    for (int g = 0; g < d.gridColumns.size(); ++g) {
        if ((field > 0 && d.gridColumns[g].field != field))
            continue;
        if (m.cellTextInvalid(g))
            qv::ShowMessage(QStringLiteral("Fecha inválida"), qv::MsgButtons::Ok, qv::MsgIcon::None, decl_.dateTitle);
        else if (const int chars = m.cellTextTooLong(g); chars > 0)
            qv::ShowMessage(QStringLiteral("El texto de \"%1\" es más largo que el campo: %2 caracteres de %3 posibles")
                                .arg(d.gridColumns[g].caption.trimmed())
                                .arg(chars)
                                .arg(m.textLimit(g)),
                            qv::MsgButtons::Ok, qv::MsgIcon::Information);
        else
            continue;
        if (!closeRequested())
            GridBackTo(level, d.gridColumns[g].column);
        return true;
    }
    return false;
}

void TransactionScreen::gridRowModeStep(int level)
{
    LevelData& l = lv(level);
    if (l.mode == DSP || callMode_ == DSP || !l.view)
        return;
    const int row = l.view->currentRow();
    if (row < 0)
        return;
    const LevelDecl& d = ldecl(level);
    if (row != l.curRow) {
        l.curRow = row;
        l.next = 1;
        if (!IsNewRow(level, row)) {
            setModes(UPD, level);
            cellsToAttrs(level, row);
            syncKeys(level);
            // The values the user sees are the values the write compares with.
            for (int i = 0; i < d.columns.size(); ++i)
                l.loaded[i] = l.attrs[i];
            takeOldValues(level);
            l.rowFound = false;
            l.rowOld = rowContribution(level);
            for (const int child : decl_.childrenOf(level))
                LoadGrid(child);
        } else {
            if (l.mode != INS) {
                for (int i : d.keyColumns())
                    if (!decl_.inheritedKey(level, d.columns[i].name))
                        l.attrs[i] = emptyValue(d.columns[i]);
                clearNonKeys(level);
            }
            setModes(INS, level);
            l.rowOld.clear();
            clearGridsBelow(level);
        }
        if (decl_.hooks.rowEntered)
            decl_.hooks.rowEntered(*this, level);
    }
    const int col = l.view->currentColumn();
    if (col >= 0) {
        const int i = d.columnIndex(d.gridColumns[col].column);
        if (i >= 0)
            promptFor(level, i);
    }
    updateButtons();
    ShowModeCaption();
}

void TransactionScreen::GridStartNewRow(int level)
{
    LevelData& l = lv(level);
    if (!l.view || !IsNewRow(level, l.view->currentRow()) || l.model->rowEdited())
        return;
    const LevelDecl& d = ldecl(level);
    // Typing on the add-new row starts a new row with empty attributes.
    for (int i : d.keyColumns())
        if (!decl_.inheritedKey(level, d.columns[i].name))
            l.attrs[i] = emptyValue(d.columns[i]);
    clearNonKeys(level);
    setModes(INS, level);
    l.next = 1;
    l.rowOld.clear();
    if (decl_.hooks.newRow)
        decl_.hooks.newRow(*this, level);
    if (decl_.hooks.rowEntered)
        decl_.hooks.rowEntered(*this, level);
    l.curRow = l.view->currentRow();
    l.model->setRowBuffer(l.curRow, attrsToCells(level));
    // The fields before the cell run on the blank row.
    int before = 0;
    for (int c = 0; c < l.view->currentColumn() && c < d.gridColumns.size(); ++c)
        before = std::max(before, d.gridColumns[c].field);
    // A grid-only screen counts in field order: its input columns need not
    // run from left to right.
    if (const int own = d.gridColumns.value(l.view->currentColumn()).field; decl_.gridOnly && own > 0)
        before = own - 1;
    if (before > 0) {
        const bool wasBusy = busy_;
        busy_ = true;
        ValidateFields(level, before);
        showRowCells(level);
        busy_ = wasBusy;
    }
}

bool TransactionScreen::gridKeyValidation(int level)
{
    LevelData& l = lv(level);
    const LevelDecl& d = ldecl(level);
    syncKeys(level);
    return trap([&]() -> bool {
        const int st = fetchByKey(level, CursorRole::Read);
        const auto backToKey = [&] {
            // Back to the row's last key column.
            const QList<int> keys = d.keyColumns();
            for (int k = int(keys.size()) - 1; k >= 0; --k) {
                const int g = d.gridColumnIndex(d.columns[keys[k]].name);
                if (g >= 0) {
                    l.view->moveTo(l.view->currentRow(), g);
                    break;
                }
            }
        };
        if (st == 0) {
            // A grid-only screen, or a level that shows a changed row again,
            // compares a change with the row as the grid showed it, not with
            // this reading: another user's change made since is refused, never
            // written over with the stale cells.
            if (!(decl_.gridOnly || d.reloadChangedRow) || l.mode == INS)
                takeOldValues(level);
            if (l.mode == INS) {
                qv::ShowMessage(QStringLiteral("Ya existe el registro"), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
                backToKey();
                return false;
            }
            return true;
        }
        // A row that is not stored is a new row.
        setModes(INS, level);
        clearNonKeys(level);
        // The cells typed on the new row keep their values.
        const int row = l.view->currentRow();
        const QVariantList cells = l.model->rowValues(row);
        for (int g = 0; g < d.gridColumns.size() && g < cells.size(); ++g) {
            const int i = d.columnIndex(d.gridColumns[g].column);
            if (i >= 0 && d.gridColumns[g].edit != CellEdit::Never && !cells[g].isNull())
                l.attrs[i] = typed(d.columns[i], cells[g]);
        }
        for (int i : d.nonKeyColumns())
            l.old[i] = emptyValue(d.columns[i]);
        l.rowOld.clear();
        restoreTotals(level);
        // A numbered level: the new row takes the next number.
        const NumberingDecl& n = d.numbering;
        if (!n.column.isEmpty()) {
            if (n.limit > 0 && l.savedCounter + 1 > n.limit) {
                qv::ShowMessage(n.limitMessage.arg(n.limit), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
                backToKey();
                return false;
            }
            l.counter = l.savedCounter + 1;
            l.attrs[d.columnIndex(n.column)] = l.counter;
        }
        return true;
    }, level);
}

bool TransactionScreen::gridValidateUpToColumn(int level, int column)
{
    LevelData& l = lv(level);
    const LevelDecl& d = ldecl(level);
    // The fields of the cells before the column, the ones passed over included.
    int field = 0;
    for (int c = 0; c < column && c < d.gridColumns.size(); ++c)
        field = std::max(field, d.gridColumns[c].field);
    if (field <= 0)
        return true;
    cellsToAttrs(level, l.view->currentRow());
    const bool ok = ValidateFields(level, field);
    showRowCells(level);
    return ok;
}

bool TransactionScreen::writeGridRow(int level)
{
    LevelData& l = lv(level);
    const LevelDecl& d = ldecl(level);
    if (!l.model->rowEdited())
        return true;
    const int row = l.model->editedRow();
    l.curRow = row;
    cellsToAttrs(level, row);
    if (d.recheckFrom > 0 && l.next > d.recheckFrom)
        l.next = d.recheckFrom;
    if (!ValidateFields(level, d.lastGridField())) {
        showRowCells(level);
        return false;
    }
    showRowCells(level);
    // A date or text cell outside the row's fields is refused as theirs are.
    if (refusedCell(level, 0))
        return false;
    if (decl_.hooks.rowCheck && !decl_.hooks.rowCheck(*this, level))
        return false;
    const bool isNew = IsNewRow(level, row);
    setModes(isNew ? INS : UPD, level);
    // The row's computed columns and the totals with the row as it stands.
    if (decl_.hooks.computeRow || !d.totals.isEmpty())
        RecomputeRow(level);
    rowChangedByOther_ = false;
    if (!Process(level, isNew ? INS : UPD)) {
        if ((decl_.gridOnly || d.reloadChangedRow) && rowChangedByOther_)
            showStoredRow(level, row);
        return false;
    }
    const QVariantList cells = attrsToCells(level);
    if (isNew)
        l.store->addRow(l.store->maxLine() + 1, cells);
    else
        l.store->setRow(l.store->bookmarkAt(row), cells);
    l.model->discardRowBuffer();
    l.model->resetAll();
    if (isNew && d.blankAfterInsert && HasNewRow(level)) {
        // The written row stays behind: a blank new row takes its place.
        for (int i : d.keyColumns())
            if (!decl_.inheritedKey(level, d.columns[i].name))
                l.attrs[i] = emptyValue(d.columns[i]);
        clearNonKeys(level);
        l.rowOld.clear();
        const int blank = l.store->rowCount();
        int first = 0;
        for (int c = 0; c < d.gridColumns.size(); ++c)
            if (CellEditable(level, blank, c) && !l.hidden[c]) {
                first = c;
                break;
            }
        l.view->moveTo(blank, first);
        l.curRow = -1;
        gridRowModeStep(level);
        // The user goes on with the next line.
        focusLevel(level);
        return true;
    }
    l.view->moveTo(row, shownColumn(l.hidden, l.view->currentColumn()));
    l.curRow = -1;
    gridRowModeStep(level);
    return true;
}

void TransactionScreen::showStoredRow(int level, int row)
{
    // Another user changed or deleted the row: the grid shows it as it is
    // stored now (or no more), so the next change compares with that.
    LevelData& l = lv(level);
    const LevelDecl& d = ldecl(level);
    const Bookmark bm = l.store->bookmarkAt(row);
    l.model->discardRowBuffer();
    if (bm != NoBookmark) {
        if (l.rowFound) {
            for (int i = 0; i < d.columns.size(); ++i)
                if (d.columns[i].stored) {
                    l.attrs[i] = typed(d.columns[i], l.loaded[i]);
                    l.nulls[i] = l.loadedNulls[i];
                }
            l.store->setRow(bm, attrsToCells(level));
        } else {
            l.store->removeRow(bm);
        }
    }
    l.rowFound = false;
    l.model->resetAll();
    const int rows = l.model->rowCount();
    l.view->moveTo(std::clamp(row, 0, std::max(0, rows - 1)), shownColumn(l.hidden, l.view->currentColumn()));
    l.curRow = -1;
    gridRowModeStep(level);
}

void TransactionScreen::discardGridRow(int level)
{
    LevelData& l = lv(level);
    l.model->discardRowBuffer();
    l.model->resetAll();
    restoreTotals(level);
    l.next = 1;
    // The row shows its stored values again (the new row its blanks).
    const int row = l.curRow >= 0 ? l.curRow : l.view->currentRow();
    if (row >= 0 && !IsNewRow(level, row))
        cellsToAttrs(level, row);
    else
        clearNonKeys(level);
    ShowHeader();
    lv(1).next = 1;
}

void TransactionScreen::GridDiscardRow(int level)
{
    if (!isGrid(level) || busy_ || level_ != level || lv(level).model->editedRow() < 0)
        return;
    busy_ = true;
    discardGridRow(level);
    busy_ = false;
}

bool TransactionScreen::GridMoveTo(int level, int row, int column, int kind)
{
    if (!isGrid(level) || busy_)
        return false;
    if (callMode_ == DSP) {
        // A record shown read-only: the grid is only browsed.
        lv(level).view->moveTo(row, column);
        return true;
    }
    if (level_ != level)
        return false;
    LevelData& l = lv(level);
    l.view->commitEditor();
    busy_ = true;
    struct Restore {
        bool& b;
        ~Restore() { b = false; }
    } restore{busy_};
    const int curRow = l.view->currentRow();
    const int curCol = l.view->currentColumn();
    row = std::clamp(row, 0, std::max(0, l.model->rowCount() - 1));
    if (row == curRow) {
        // Forwards on the row: the fields passed over are checked.
        if (kind == 1 && column > curCol && (l.model->rowEdited() || IsNewRow(level, row))
            && !gridValidateUpToColumn(level, column))
            return false;
        l.view->moveTo(row, column);
        gridRowModeStep(level);
        return true;
    }
    if (l.model->rowEdited()) {
        if (kind == 2 || kind == 3) {
            discardGridRow(level);   // backwards: the row's changes are dropped
        } else if (!writeGridRow(level)) {
            return false;
        }
    }
    row = std::clamp(row, 0, std::max(0, l.model->rowCount() - 1));
    l.view->moveTo(row, column);
    gridRowModeStep(level);
    return true;
}

bool TransactionScreen::GridStep(int level, int kind)
{
    if (!isGrid(level))
        return false;
    LevelData& l = lv(level);
    const int rows = l.model->rowCount();
    const int row = l.view->currentRow(), col = l.view->currentColumn();
    const int cols = int(ldecl(level).gridColumns.size());
    const auto open = [&](int r, int c) { return CellEditable(level, r, c) && !l.hidden[c]; };
    if (kind == 10 || kind == 3) {   // Down / Up: same column, next / previous row
        const int target = row + (kind == 10 ? 1 : -1);
        if (target < 0 || target >= rows)
            return false;
        return GridMoveTo(level, target, col, kind == 10 ? 1 : 3);
    }
    if (kind == 1) {
        for (int c = col + 1; c < cols; ++c)
            if (open(row, c))
                return GridMoveTo(level, row, c, 1);
        const auto firstOpen = [&](int r) {
            for (int c = 0; c < cols; ++c)
                if (open(r, c))
                    return c;
            return shownColumn(l.hidden, 0);
        };
        if (row + 1 < rows)
            return GridMoveTo(level, row + 1, firstOpen(row + 1), 1);
        // The last row: a pending row is written where it stands, and the
        // next line (the new one below it) opens at its first cell.
        l.view->commitEditor();
        if (l.model->rowEdited() && !busy_) {
            busy_ = true;
            const bool ok = writeGridRow(level);
            busy_ = false;
            if (ok && isOpen() && level_ == level && l.view->currentRow() == row && row + 1 < l.model->rowCount())
                return GridMoveTo(level, row + 1, firstOpen(row + 1), 1);
            return ok;
        }
        return false;
    }
    if (kind == 2) {
        for (int c = col - 1; c >= 0; --c)
            if (open(row, c))
                return GridMoveTo(level, row, c, 2);
        if (row > 0) {
            int lastCol = cols - 1;
            for (int c = cols - 1; c >= 0; --c)
                if (open(row - 1, c)) {
                    lastCol = c;
                    break;
                }
            return GridMoveTo(level, row - 1, lastCol, 2);
        }
        // Before the first cell: back to the level above.
        l.view->commitEditor();
        if (l.model->rowEdited())
            discardGridRow(level);
        const int parent = decl_.parentOf(level);
        if (parent == 1)
            FocusKeyField();
        else
            focusLevel(parent);
        return true;
    }
    return false;
}

void TransactionScreen::GridFocusIn(int level)
{
    // The focus coming back from a cell editor changes nothing.
    if (busy_ || !isOpen() || !isGrid(level) || level_ == level)
        return;
    busy_ = true;
    HandlerScope scope(this);
    const bool ok = ChangeLevel(level);
    busy_ = false;
    if (!ok) {
        if (closeRequested() || callMode_ == DSP)
            return;
        // Nobody placed the focus (a check does, on the field it refused).
        if (QApplication::focusWidget() == lv(level).view) {
            if (level_ >= 2)
                lv(level_).view->setFocus();
            else
                FocusKeyField();
        }
    }
}

bool TransactionScreen::GridWriteCurrentRow()
{
    if (level_ < 2)
        return true;
    LevelData& l = lv(level_);
    l.view->commitEditor();
    if (!l.model->rowEdited())
        return true;
    const bool wasBusy = busy_;
    busy_ = true;
    const bool ok = writeGridRow(level_);
    busy_ = wasBusy;
    return ok;
}

void TransactionScreen::GridBackTo(int level, const QString& column)
{
    if (!isGrid(level))
        return;
    LevelData& l = lv(level);
    int g = ldecl(level).gridColumnIndex(column);
    while (g > 0 && (l.hidden[g] || l.locked[g] || ldecl(level).gridColumns[g].edit == CellEdit::Never))
        --g;
    focusLevel(level);
    if (l.view->currentRow() >= 0 && g >= 0)
        l.view->moveTo(l.view->currentRow(), g);
}

void TransactionScreen::TakeFocusedField()
{
    if (QWidget* w = focusWidget()) {
        const int idx = int(fieldWidgets_.indexOf(w));
        if (idx >= 0 && decl_.header.fields[idx].kind == FieldKind::Enterable)
            acceptField(idx);
    }
}

bool TransactionScreen::GridDeleteSelected()
{
    if (level_ < 2)
        return false;
    const int level = level_;
    LevelData& l = lv(level);
    // A pending edit of the current row is dropped, as for a move upwards.
    l.view->commitEditor();
    if (l.model->rowEdited())
        discardGridRow(level);
    QList<int> rows;
    for (const QModelIndex& ix : l.view->selectionModel()->selectedRows())
        rows << ix.row();
    if (rows.isEmpty() && l.view->currentRow() >= 0)
        rows << l.view->currentRow();
    // Every selected row is asked for and deleted on its own, from the top
    // down; one answered No or refused stays and the others go on. The rows
    // are held by bookmark, as the positions move up under each delete.
    std::sort(rows.begin(), rows.end());
    QList<Bookmark> marks;
    for (int r : rows)
        if (!IsNewRow(level, r))
            marks << l.store->bookmarkAt(r);
    bool all = true;
    const QString keepMode = l.mode;
    for (const Bookmark bm : marks) {
        const int r = l.store->positionOf(bm);
        if (r < 0)
            continue;
        cellsToAttrs(level, r);
        syncKeys(level);
        if (decl_.gridOnly) {
            l.loaded = l.attrs;
            takeOldValues(level);
        }
        l.rowOld = rowContribution(level);
        rowChangedByOther_ = false;
        if (Process(level, DLT)) {
            l.store->removeRow(bm);
            l.model->resetAll();
        } else {
            if (decl_.gridOnly && rowChangedByOther_)
                showStoredRow(level, r);
            all = false;
        }
        l.mode = keepMode;
    }
    l.mode = keepMode;
    l.model->resetAll();
    const int row = std::min(l.view->currentRow() < 0 ? 0 : l.view->currentRow(), l.model->rowCount() - 1);
    l.view->moveTo(std::max(0, row), shownColumn(l.hidden, l.view->currentColumn()));
    l.curRow = -1;
    gridRowModeStep(level);
    if (l.view->isEnabled())
        l.view->setFocus();
    return all;
}

} // namespace qv::screens
