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
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace qv::screens {


using qv::Currency;
using qv::Date;
using qv::data::Cursor;
using namespace txn;

// ------------------------------------------------------------ navigation

int TransactionScreen::Navigate(int op)
{
    return trap([&]() -> bool {
        LevelData& h = lv(1);
        h.next = 1;
        const QList<int> own = decl_.headerOwnKeys();
        if (own.isEmpty())
            return false;
        // The header's own key, one column or several typed in turn: rows are
        // ordered by the whole key, the first part leading.
        using Key = QVector<QVariant>;
        Cursor& c = cursor(1, CursorRole::Navigate);
        Key current;
        for (int k : own)
            current << h.attrs[k];
        // A key that is a screen parameter never moves: every operation reads
        // from the record the screen holds.
        const auto fixedKey = [&](int j) {
            return decl_.params.contains(decl_.header.columns[own[j]].name, Qt::CaseInsensitive);
        };
        Key empty;
        for (int j = 0; j < own.size(); ++j)
            empty << (fixedKey(j) ? current[j] : emptyValue(decl_.header.columns[own[j]]));
        const auto loadedKey = [&] {
            Key k;
            for (int i : own)
                k << h.loaded[i];
            return k;
        };
        const auto fetchFrom = [&](const Key& from) {
            for (int j = 0; j < own.size(); ++j)
                h.attrs[own[j]] = fixedKey(j) ? current[j] : from[j];
            bindKeys(c, 1);
            // An empty text would go as NULL and reach no row: a text key
            // read from its start goes as one blank, the lowest text.
            const QList<int> order = decl_.header.keyColumns();
            for (int j = 0; j < own.size(); ++j)
                if (decl_.header.columns[own[j]].isText() && qv::RTrim(h.attrs[own[j]].toString()).isEmpty())
                    c.SetText(int(order.indexOf(own[j])) + 1, QStringLiteral(" "));
            if (decl_.hooks.navigateParams)
                decl_.hooks.navigateParams(*this, c, int(order.size()) + 1);
            for (int j = 0; j < own.size(); ++j)
                h.attrs[own[j]] = current[j];
            const int st = c.FetchFirst();
            if (st == 0)
                readRow(c, 1);
            return st;
        };
        const auto compare = [&](const Key& a, const Key& b) {
            for (int j = 0; j < own.size(); ++j) {
                const ColumnDecl& kc = decl_.header.columns[own[j]];
                if (kc.isNumber()) {
                    if (a[j].toLongLong() != b[j].toLongLong())
                        return a[j].toLongLong() < b[j].toLongLong() ? -1 : 1;
                } else if (const int r = qv::RTrim(a[j].toString()).compare(qv::RTrim(b[j].toString())); r != 0) {
                    return r < 0 ? -1 : 1;
                }
            }
            return 0;
        };
        const auto greater = [&](const Key& a, const Key& b) { return compare(a, b) > 0; };
        // "Next" reads on from the first part of the key held (the others from
        // their empty value) and passes over every row not after it.
        Key nextFrom = empty;
        nextFrom[0] = current[0];
        int st = 101;
        switch (op) {
        case 1:
            st = fetchFrom(empty);
            break;
        case 2:
        case 6:
            st = fetchFrom(nextFrom);
            while (st == 0 && !greater(loadedKey(), current)) {
                st = c.FetchNext();
                if (st == 0)
                    readRow(c, 1);
            }
            break;
        case 3: {
            // Previous: the nearest smaller key.
            Key prev;
            bool have = false;
            st = fetchFrom(empty);
            while (st == 0 && greater(current, loadedKey())) {
                prev = loadedKey();
                have = true;
                st = c.FetchNext();
                if (st == 0)
                    readRow(c, 1);
            }
            st = have ? fetchFrom(prev) : 101;
            if (!have && lastNavFound_) {
                // None before it: the record shown stays.
                c.SetClosable();
                return true;
            }
            break;
        }
        case 4: {
            Key last;
            bool have = false;
            st = fetchFrom(empty);
            while (st == 0) {
                last = loadedKey();
                have = true;
                st = c.FetchNext();
                if (st == 0)
                    readRow(c, 1);
            }
            st = have ? fetchFrom(last) : 101;
            break;
        }
        case 5:
            st = fetchFrom(current);
            break;
        default:
            break;
        }
        c.SetClosable();
        if (st == 0) {
            lastNavFound_ = true;
            if (followData_) {
                setModes(UPD, 1);
                ShowModeCaption();
            }
            h.rowFound = true;
            takeOldValues(1);
            loadHeaderFromLoaded(true);
            updateButtons();
            return true;
        }
        if (op == 6) {
            lastNavFound_ = false;
            h.rowFound = false;
            // A key the caller fixes stays: a new record comes under it.
            for (int j = 0; j < own.size(); ++j)
                if (!fixedKey(j))
                    h.attrs[own[j]] = h.loaded[own[j]] = emptyValue(decl_.header.columns[own[j]]);
            clearNonKeys(1);
            if (decl_.hooks.afterLoad)
                decl_.hooks.afterLoad(*this);
            ShowHeader();
            if (decl_.hasGrid())
                LoadGrid(2);
            updateButtons();
        }
        return false;
    }, 1) ? 0 : 101;
}

// ------------------------------------------------------- change of level

bool TransactionScreen::leaveGridLevel(int level)
{
    LevelData& l = lv(level);
    l.view->commitEditor();
    if (l.model->rowEdited()) {
        if (ldecl(level).leaveWritesRow
            || (decl_.hooks.leaveWritesThisRow && decl_.hooks.leaveWritesThisRow(*this, level))) {
            // A forward move: the pending row is written first.
            if (!writeGridRow(level))
                return false;
        } else {
            discardGridRow(level);
        }
    }
    // The totals and the counter as of the last accepted row.
    restoreTotals(level);
    if (!writeCounter(level)) {
        // The counter is the last write of the visit, made as it ends: its
        // refusal ends the visit's work there (rolled back, told), as a
        // refused commit does, and the record is back on the header.
        if (!decl_.gridOnly)
            afterLostVisit();
        return false;
    }
    l.curRow = -1;
    return true;
}

bool TransactionScreen::writeCounter(int level)
{
    const NumberingDecl& n = ldecl(level).numbering;
    if (n.column.isEmpty())
        return true;
    const int p = decl_.parentOf(level);
    const LevelDecl& above = ldecl(p);
    const int ci = above.columnIndex(n.counter);
    LevelData& a = lv(p);
    a.attrs[ci] = lv(level).counter;
    Cursor& c = ScreenCursor(n.cursor, CounterCursorText(decl_, level));
    bindValue(c, 1, p, ci);
    bindKeys(c, p, 2);
    const int st = c.Execute();
    c.SetClosable();
    if (st != 0) {
        // Nothing of the visit is kept: what the database refused, told
        // once the work is rolled back (no other program waits on it while
        // the clerk reads).
        const QString why = qv::data::RefusalCause(st);
        qv::data::RollbackAll();
        tellUnsaved(Unsaved::RecordWithLines, why);
        return false;
    }
    // The screen's own write is no change by somebody else.
    a.loaded[ci] = a.old[ci] = a.attrs[ci];
    return true;
}

void TransactionScreen::clearGridsBelow(int level)
{
    for (int n = level + 1; n <= decl_.levelCount(); ++n) {
        if (!decl_.isBelow(n, level))
            continue;
        LevelData& l = lv(n);
        l.model->discardRowBuffer();
        l.store->clear();
        l.model->resetAll();
        l.curRow = -1;
        l.gridLoaded = false;
        clearNonKeys(n);
        for (auto it = l.totals.begin(); it != l.totals.end(); ++it)
            if (it.value().typeId() == qMetaTypeId<Currency>())
                it.value() = QVariant::fromValue(Currency());
        l.saved = l.totals;
    }
}

QStringList TransactionScreen::headerKey() const
{
    QStringList key;
    for (int k : decl_.header.keyColumns())
        key << qv::RTrim(lv(1).attrs[k].toString());
    return key;
}

bool TransactionScreen::ChangeLevel(int target)
{
    if (levelGuard_)
        return false;
    if (level_ == target)
        return true;
    levelGuard_ = true;
    const bool wasBusy = busy_;
    busy_ = true;
    bool ok = true;
    while (level_ != target && ok) {
        if (level_ >= 2 && !decl_.isBelow(target, level_)) {
            // Leaving a grid level upwards (towards a sibling level too).
            if (!leaveGridLevel(level_)) {
                ok = false;
                break;
            }
            if (decl_.parentOf(level_) == 1) {
                mode_ = lv(1).mode;
                const WorkEnd end = commitWork();
                if (end == WorkEnd::Lost) {
                    // Nothing of the visit was kept: the clerk was told, and
                    // the record is back on the header as the database holds it.
                    afterLostVisit();
                    ok = false;
                    break;
                }
                if (end == WorkEnd::Refused) {
                    mode_ = lv(2).mode;
                    ok = false;
                    break;
                }
                if (closeRequested())
                    break;
                lv(1).next = 1;
                level_ = 1;
                // The record is stored with its rows now: the header stands on
                // it, and it can be deleted from there.
                if (followData_ && (lv(1).mode == INS || lv(1).mode == UPD)) {
                    setModes(UPD, 1);
                    lv(1).rowFound = true;
                }
                mode_ = lv(1).mode;
                fieldStates();
                ShowHeader();
                updateButtons();
                if (decl_.hooks.afterCommit)
                    decl_.hooks.afterCommit(*this);
                if (closeRequested())
                    break;
                // A screen called to add records that still holds the one it
                // stored on entering the lines (it did not start the next
                // one): that record is updated from now on, never added again.
                if (!followData_ && lv(1).mode == INS && !insertedKey_.isEmpty() && insertedKey_ == headerKey()) {
                    setModes(UPD, 1);
                    lv(1).rowFound = true;
                    updateButtons();
                }
                insertedKey_.clear();
            } else {
                level_ = decl_.parentOf(level_);
                mode_ = lv(level_).mode;
            }
        } else if (level_ > target) {
            lv(1).next = 1;
            level_ = 0;
        } else if (level_ == 0) {
            level_ = 1;
        } else if (level_ == 1 && decl_.gridOnly) {
            // Nothing above the grid to write; the rows are read once.
            if (!lv(2).gridLoaded)
                LoadGrid(2);
            lv(2).next = 1;
            level_ = 2;
            saveTotals(2);
        } else if (level_ == 1) {
            if (!decl_.hasGrid()) {
                ok = false;
                break;
            }
            mode_ = lv(1).mode;
            const bool valid = ValidateFields(1, decl_.header.lastField);
            const bool adding = lv(1).mode == INS;
            if (valid)
                markVisitStart();
            if (valid && Process(1, lv(1).mode)) {
                // The header is stored: the record the lines belong to.
                if (adding)
                    insertedKey_ = headerKey();
                lv(2).next = 1;
                level_ = 2;
                saveTotals(2);
            } else {
                ok = false;
                if (lockConflict_) {
                    lockConflict_ = false;
                    FocusKeyField();
                }
            }
        } else {
            // Down into the rows of the current row: it must be written first.
            const int n = level_;
            LevelData& l = lv(n);
            l.view->commitEditor();
            if (l.model->rowEdited() && !writeGridRow(n)) {
                ok = false;
                break;
            }
            const int row = l.view->currentRow();
            if (row < 0 || IsNewRow(n, row)) {
                ok = false;
                break;
            }
            // The level below n on the way to the target.
            int child = target;
            while (decl_.parentOf(child) != n)
                child = decl_.parentOf(child);
            lv(child).next = 1;
            level_ = child;
            saveTotals(child);
        }
    }
    if (ok) {
        if (level_ >= 2) {
            LevelData& l = lv(level_);
            mode_ = l.mode;
            followData_ = callMode_.isEmpty();
            gridFieldStates(level_);
            // Without a current cell, or on a locked one: the first open column.
            const int row = l.view->currentIndex().isValid() ? l.view->currentRow() : 0;
            if (!l.view->currentIndex().isValid() || !CellEditable(level_, row, l.view->currentColumn())) {
                int first = std::max(0, l.view->currentColumn());
                for (int c = 0; c < ldecl(level_).gridColumns.size(); ++c)
                    if (CellEditable(level_, row, c) && !l.hidden[c]) {
                        first = c;
                        break;
                    }
                l.view->moveTo(row, first);
            }
            l.curRow = -1;
            gridRowModeStep(level_);
        } else if (level_ == 1) {
            mode_ = lv(1).mode;
            followData_ = callMode_.isEmpty();
            fieldStates();
        }
        updateButtons();
        ShowModeCaption();
    }
    busy_ = wasBusy;
    levelGuard_ = false;
    return ok;
}

} // namespace qv::screens
