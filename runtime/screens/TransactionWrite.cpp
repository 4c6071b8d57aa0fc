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

// --------------------------------------------------------------- cursors

Cursor& TransactionScreen::cursor(int level, CursorRole role)
{
    const LevelDecl& d = ldecl(level);
    const QString name = d.cursorNames.value(role);
    Cursor& c = ScreenCursor(name, CursorText(decl_, level, role), 0, decl_.datastore);
    if (role == CursorRole::Navigate || role == CursorRole::ChildKeys || role == CursorRole::GridLoad)
        c.SetFetchSize(d.fetchSize);
    if (role == CursorRole::Lock)
        c.SetLockRetry(false);
    return c;
}

namespace {
// A non-key column goes out as NULL when its null indicator is set (a
// nullable column), or when it is empty and declared to be written so.
bool writtenAsNull(const ColumnDecl& col, const QVariant& v, bool nullIndicator)
{
    return (col.nullable && nullIndicator) || (col.nullWhenEmpty && isEmptyValue(v));
}
} // namespace

void TransactionScreen::bindValue(Cursor& c, int pos, int level, int i, bool asNull)
{
    const LevelDecl& d = ldecl(level);
    const ColumnDecl& col = d.columns[i];
    const QVariant& v = lv(level).attrs[i];
    switch (col.type) {
    case ColType::Long:
        c.SetLong(pos, v.toInt(), asNull);
        break;
    case ColType::Short:
        c.SetShort(pos, short(v.toInt()), asNull);
        break;
    case ColType::Money:
        c.SetCurrency(pos, money(v), asNull);
        break;
    case ColType::Date:
        c.SetDate(pos, dateOf(v), asNull);
        break;
    case ColType::DateTime:
        c.SetDateTime(pos, dateOf(v), asNull);
        break;
    case ColType::Text: {
        QString t = qv::RTrim(v.toString()).left(col.size);
        if (t.isEmpty() && d.blankEmptyTexts && !asNull)
            t = QStringLiteral(" ");
        c.SetText(pos, t, asNull);
        break;
    }
    }
}

void TransactionScreen::bindKeys(Cursor& c, int level, int pos)
{
    for (int i : ldecl(level).keyColumns())
        bindValue(c, pos++, level, i);
}

void TransactionScreen::bindNonKeys(Cursor& c, int level, int pos)
{
    const LevelDecl& d = ldecl(level);
    const LevelData& l = lv(level);
    for (int i : d.nonKeyColumns())
        bindValue(c, pos++, level, i, writtenAsNull(d.columns[i], l.attrs[i], l.nulls[i]));
}

namespace {
// A fetched column as its declared type holds it in a level's attributes.
QVariant columnValue(Cursor& c, int pos, ColType type, bool* isNull = nullptr)
{
    switch (type) {
    case ColType::Long:
        return int(c.GetLong(pos, isNull));
    case ColType::Short:
        return int(c.GetShort(pos, isNull));
    case ColType::Money:
        return QVariant::fromValue(c.GetCurrency(pos, isNull));
    case ColType::Date:
    case ColType::DateTime:
        return QVariant::fromValue(c.GetDateValue(pos, isNull));
    case ColType::Text:
        return c.GetText(pos, isNull);
    }
    return {};
}
} // namespace

void TransactionScreen::readRow(Cursor& c, int level)
{
    const LevelDecl& d = ldecl(level);
    LevelData& l = lv(level);
    int pos = 1;
    for (int i = 0; i < d.columns.size(); ++i) {
        const ColumnDecl& col = d.columns[i];
        if (!col.stored)
            continue;
        bool isNull = false;
        l.loaded[i] = columnValue(c, pos, col.type, &isNull);
        l.loadedNulls[i] = isNull;
        ++pos;
    }
}

int TransactionScreen::fetchByKey(int level, CursorRole role)
{
    Cursor& c = cursor(level, role);
    bindKeys(c, level);
    const int st = c.FetchFirst();
    if (st == 0)
        readRow(c, level);
    return st;
}

bool TransactionScreen::differsFromOld(int level) const
{
    const LevelDecl& d = ldecl(level);
    const LevelData& l = lv(level);
    for (int i : d.comparedColumns())
        if (!sameValue(d.columns[i], l.loaded[i], l.old[i]))
            return true;
    return false;
}

void TransactionScreen::takeOldValues(int level)
{
    LevelData& l = lv(level);
    for (int i : ldecl(level).nonKeyColumns())
        l.old[i] = l.loaded[i];
}

void TransactionScreen::clearNonKeys(int level)
{
    const LevelDecl& d = ldecl(level);
    LevelData& l = lv(level);
    for (int i = 0; i < d.columns.size(); ++i) {
        if (d.columns[i].key || d.columns[i].held)
            continue;
        l.attrs[i] = emptyValue(d.columns[i]);
        l.nulls[i] = false;
    }
}

void TransactionScreen::syncKeys(int level)
{
    // A grid row's key: the parameters and the key of the level above.
    for (int n = 2; n <= level; ++n) {
        const LevelDecl& d = ldecl(n);
        const int p = decl_.parentOf(n);
        const LevelDecl& above = ldecl(p);
        LevelData& l = lv(n);
        for (int i : d.keyColumns()) {
            const QString name = d.columns[i].name;
            if (params_.contains(name.toUpper()))
                l.attrs[i] = params_.value(name.toUpper());
            else if (const ColumnDecl* h = above.column(name); h && h->key)
                l.attrs[i] = lv(p).attrs[above.columnIndex(name)];
        }
    }
}

// --------------------------------------------------------------- process

QString TransactionScreen::deleteQuestion(int level) const
{
    const LevelDecl& d = ldecl(level);
    if (!d.deleteQuestion.isEmpty())
        return d.deleteQuestion;
    if (level != 1 || !decl_.hasGrid())
        return QStringLiteral("Realmente desea eliminar estos datos?");
    // A description that asks already ends in its own question mark.
    QString question = QStringLiteral("Eliminar toda la información en") + d.description;
    if (!question.endsWith(QLatin1Char('?')))
        question += QLatin1Char('?');
    return question;
}

bool TransactionScreen::clearOwnKeys()
{
    LevelData& h = lv(1);
    bool cleared = false;
    for (int k : decl_.header.keyColumns()) {
        const ColumnDecl& c = decl_.header.columns[k];
        if (c.held || params_.contains(c.name.toUpper()))
            continue;
        cleared = cleared || !isEmptyValue(h.attrs[k]);
        h.attrs[k] = emptyValue(c);
        h.nulls[k] = false;
    }
    return cleared;
}

bool TransactionScreen::headerKeyFixed() const
{
    for (int k : decl_.header.keyColumns()) {
        const ColumnDecl& c = decl_.header.columns[k];
        if (!c.held && !params_.contains(c.name.toUpper()))
            return false;
    }
    return true;
}

void TransactionScreen::keepRecordAfterRefusedDelete()
{
    setModes(UPD, 1);
    loadHeaderFromLoaded(true);
    fieldStates();
    if (decl_.hasGrid())
        FocusKeyField();
    else
        FocusFirstEditable();
}

bool TransactionScreen::runDeleteChecks(int level)
{
    for (const DeleteCheckDecl& d : decl_.deleteChecks) {
        if (d.level != level)
            continue;
        const QString column = d.columnRead.isEmpty() ? d.columns.value(0) : d.columnRead;
        QStringList conds;
        for (const QString& c : d.columns)
            conds << c + QStringLiteral(" = ?");
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                .arg(column, d.table, conds.join(QStringLiteral(" AND ")));
        Cursor& c = ScreenCursor(d.cursor, sql, 0, d.datastore);
        int pos = 1;
        for (const QString& k : d.keyColumns)
            bindValue(c, pos++, level, ldecl(level).columnIndex(k));
        const int st = c.FetchFirst();
        c.Close();
        if (st != 101) {
            qv::ShowMessage(QStringLiteral("Eliminación no válida, hay información en \"%1\"").arg(d.description),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            return false;
        }
    }
    if (level == 1 && decl_.hooks.deleteCheck && !decl_.hooks.deleteCheck(*this))
        return false;
    return true;
}

namespace {
// Runs a delete statement. A row still referred to is refused as a write is
// (kStillReferenced): the failed statement has undone itself, the data layer
// stays up and the caller rolls its work back. Any other failure takes the
// data layer's own course for a write, as Cursor::Execute does.
int executeDelete(qv::data::Cursor& c)
{
    const int r = c.RawExecute();
    if (r == 0) {
        qvcsgral_MOD::StatusCode = 0;
        qvcsgral_MOD::RetryAction = 0;
        qvcsgral_MOD::LastErrCode = 0;
        return 0;
    }
    const QString where = c.ObjectName().isEmpty() ? c.Name() : c.ObjectName() + u'.' + c.Name();
    const short st = qvmdlcon_MOD::DecodeStatus(r, c.Conn(), QString(), where, 2, false);
    if (qvcsgral_MOD::NativeCode == kStillReferenced) {
        qvcsgral_MOD::RetryAction = 0;
        return kStillReferenced;
    }
    if (qvcsgral_MOD::RetryAction != 0)
        qvcsgral_MOD::WorkPolicy(qvcsgral_MOD::RetryAction, st, qvcsgral_MOD::NativeCode, qvcsgral_MOD::StatusText,
                                 false, where);
    return qvcsgral_MOD::StatusCode;
}
} // namespace

bool TransactionScreen::cascadeDelete(int level)
{
    // The rows below the current record or row, at every depth. Each is
    // locked first; a row held by another user stops the delete before
    // anything is deleted. Then the deepest rows go first.
    struct Doomed {
        int level;
        QVector<QVariant> keys;
    };
    QList<Doomed> doomed;
    const std::function<void(int)> collect = [&](int n) {
        for (const int child : decl_.childrenOf(n)) {
        const LevelDecl& above = ldecl(n);
        const LevelDecl& g = ldecl(child);
        Cursor& keys = decl_.childrenOf(n).value(0) == child
                           ? cursor(n, CursorRole::ChildKeys)
                           : ScreenCursor(g.cursorNames.value(CursorRole::ChildKeys), ChildKeysText(decl_, child),
                                          g.fetchSize, decl_.datastore);
        int pos = 1;
        for (int i : g.keyColumns())
            if (const ColumnDecl* h = above.column(g.columns[i].name); h && h->key)
                bindValue(keys, pos++, n, above.columnIndex(g.columns[i].name));
        const QList<int> gkeys = g.keyColumns();
        QList<QVector<QVariant>> rows;
        for (int st = keys.FetchFirst(); st == 0; st = keys.FetchNext()) {
            QVector<QVariant> k(g.columns.size());
            for (int j = 0; j < gkeys.size(); ++j)
                k[gkeys[j]] = columnValue(keys, j + 1, g.columns[gkeys[j]].type);
            rows << k;
        }
        keys.SetClosable();
        for (const auto& k : rows) {
            for (int i : gkeys)
                lv(child).attrs[i] = k[i];
            doomed << Doomed{child, k};
            collect(child);
        }
        }
    };
    QVector<QVector<QVariant>> saved;
    for (int n = level + 1; n <= decl_.levelCount(); ++n)
        saved << lv(n).attrs;
    const auto restore = [&] {
        for (int n = level + 1; n <= decl_.levelCount(); ++n)
            lv(n).attrs = saved[n - level - 1];
    };
    collect(level);
    const auto setKeys = [&](const Doomed& d) {
        for (int i : ldecl(d.level).keyColumns())
            lv(d.level).attrs[i] = d.keys[i];
    };
    for (const Doomed& d : doomed) {
        setKeys(d);
        if (fetchByKey(d.level, CursorRole::Lock) == 103) {
            restore();
            lockConflict_ = true;
            reportHeld(true);
            return false;
        }
    }
    std::stable_sort(doomed.begin(), doomed.end(), [](const Doomed& a, const Doomed& b) { return a.level > b.level; });
    for (const Doomed& d : doomed) {
        setKeys(d);
        Cursor& del = cursor(d.level, CursorRole::Delete);
        bindKeys(del, d.level);
        const int st = executeDelete(del);
        del.SetClosable();
        if (st != 0) {
            // A row that will not go stops the whole delete.
            reportWriteStatus(st, true);
            restore();
            return false;
        }
    }
    restore();
    return true;
}

bool TransactionScreen::write(int level)
{
    return trap([&]() -> bool {
        LevelData& l = lv(level);
        if (level >= 2)
            syncKeys(level);
        const LevelDecl& d = ldecl(level);
        int st = 0;
        if (mode_ == INS) {
            Cursor& c = cursor(level, CursorRole::Insert);
            const auto insert = [&]() -> int {
                int pos = 1;
                for (int i = 0; i < d.columns.size(); ++i) {
                    const ColumnDecl& col = d.columns[i];
                    if (!col.stored)
                        continue;
                    bindValue(c, pos++, level, i, !col.key && writtenAsNull(col, l.attrs[i], l.nulls[i]));
                }
                return c.Execute();
            };
            st = decl_.hooks.numberedInsert ? decl_.hooks.numberedInsert(*this, level, insert) : insert();
            c.SetClosable();
            if (st == 1) {
                // The screen may name what holds the key or the value.
                QString message = decl_.hooks.duplicateMessage ? decl_.hooks.duplicateMessage(*this, level) : QString();
                if (message.trimmed().isEmpty())
                    message = QStringLiteral("Ya existe el registro");
                qv::RaiseError(qv::ErrDuplicate, message);
            }
        } else if (mode_ == UPD) {
            if (!l.rowFound)
                return true;
            Cursor& c = cursor(level, CursorRole::Update);
            bindNonKeys(c, level, 1);
            bindKeys(c, level, int(d.nonKeyColumns().size()) + 1);
            st = c.Execute();
            c.SetClosable();
            l.rowFound = false;
        } else if (mode_ == DLT) {
            Cursor& c = cursor(level, CursorRole::Delete);
            bindKeys(c, level);
            st = executeDelete(c);
            c.SetClosable();
        } else {
            return false;
        }
        // A row below the header the database refused for the work itself
        // (the data layer gave the work up, also in a numbering hook's draw):
        // the header's write went with it, told as a lost visit.
        if (level >= 2 && visitGivenUp()) {
            visitLost_ = true;
            visitLostStatus_ = 999;
            return false;
        }
        // A row held by another user, a missing parent, a row still referred
        // to: the user is told.
        reportWriteStatus(st, mode_ == DLT);
        return st == 0;
    }, level);
}

bool TransactionScreen::Process(int level, const QString& requested)
{
    const bool wasBusy = busy_;
    busy_ = true;
    struct Restore {
        bool& b;
        bool v;
        ~Restore() { b = v; }
    } restore{busy_, wasBusy};

    ProcessRun run{.rowMode = lv(level).mode};
    // A row of a visit whose work was given up (a hook's refused write since
    // the last row): it is not written on its own.
    if (level >= 2 && visitGivenUp()) {
        endGivenUpVisit(false);
        afterLostVisit();
        return false;
    }
    mode_ = requested;
    ShowModeCaption();
    if (level >= 2)
        syncKeys(level);

    if (!trap([&] { return processLevel(level, run); }, level)) {
        afterRefusedProcess(level, requested, run);
        return false;
    }
    if (level == 1 ? !afterHeaderWritten(run) : !afterRowWritten(level, requested, run))
        return false;
    if (level == 1)
        typedKey_.clear();
    if (run.screenEnded)
        return true;
    ShowModeCaption();
    ShowDone();
    changed_ = false;
    // A screen without a grid level has committed its write here: the
    // after-commit hook runs as it does when a grid level is left.
    if (level == 1 && !decl_.hasGrid() && decl_.hooks.afterCommit)
        decl_.hooks.afterCommit(*this);
    if (level == 1 && decl_.closeAfterConfirm && !callMode_.isEmpty())
        RequestClose();
    if (run.blankKey && !closeRequested() && lv(1).mode == INS) {
        if (clearOwnKeys()) {
            keyUntyped_ = true;
            if (decl_.hooks.afterLoad)
                decl_.hooks.afterLoad(*this);
            ShowHeader();
            updateButtons();
        }
    }
    return true;
}

bool TransactionScreen::confirmDelete(int level)
{
    LevelData& l = lv(level);
    if (level == 1) {
        for (int i = 0; i < decl_.header.fields.size(); ++i)
            if (decl_.header.fields[i].kind == FieldKind::Enterable
                && decl_.header.fields[i].number > decl_.header.keyField)
                fieldWidgets_[i]->setEnabled(false);
        takeOldValues(1);
        bool confirmed = runDeleteChecks();
        if (confirmed)
            confirmed = qv::AskYesNo(deleteQuestion(1));
        if (!confirmed) {
            if (callMode_ == DLT)
                return false;
            keepRecordAfterRefusedDelete();
            return false;
        }
        return true;
    }
    if (fetchByKey(level, CursorRole::Read) == 0 && !decl_.gridOnly)
        takeOldValues(level);
    if (!runDeleteChecks(level)) {
        l.next = 1;
        return false;
    }
    // The totals lose the row while its delete is asked.
    l.mode = DLT;
    RecomputeRow(level);
    if (!qv::AskYesNo(deleteQuestion(level))) {
        ShowHeader();
        l.next = 1;
        return false;
    }
    return true;
}

bool TransactionScreen::lockedAsRead(int level, ProcessRun& run)
{
    LevelData& l = lv(level);
    const LevelDecl& d = ldecl(level);
    const int st = fetchByKey(level, CursorRole::Lock);
    if (st == 103) {
        lockConflict_ = true;
        // A delete refused here is refused as the database refuses
        // one: the record stays, open to the next change.
        run.deleteTried = mode_ == DLT;
        run.keepTyped = !run.deleteTried;
        reportHeld(run.deleteTried);
        return false;
    }
    if (st != 0 && st != 101) {
        // A read that did not go through says nothing of the row:
        // not told as changed by another user. One that gave a visit's
        // work up is told as the lost visit it is.
        run.keepTyped = mode_ != DLT;
        if (!(level >= 2 && visitGivenUp()))
            qv::ShowMessage((mode_ == DLT ? QStringLiteral("No se pudo leer el registro: %1; no se eliminó nada. "
                                                           "Intente de nuevo.")
                                          : QStringLiteral("No se pudo leer el registro: %1; no se guardó nada. "
                                                           "Intente de nuevo."))
                                .arg(qv::data::RefusalCause(st)),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    l.rowFound = st == 0;
    if (st == 0 && !differsFromOld(level))
        return true;
    rowChangedByOther_ = true;
    if (level == 1) {
        // What was typed over the record as it was read is not kept over
        // another user's change: the key read again shows the record anew.
        typedKey_.clear();
        if (decl_.hasGrid()) {
            FocusKeyField();
        } else {
            FocusFirstEditable();
            // The key is read again: the record as it now stands
            // replaces what was typed (gone: a new one, blank).
            run.reloaded = true;
            lv(1).next = 1;
            ValidateFields(1, decl_.header.keyField);
        }
        if (!run.reloaded)
            lv(1).next = 1;
    } else {
        l.next = 1;
    }
    qv::ShowMessage(d.tableName() + QStringLiteral(" fue modificada."), qv::MsgButtons::Ok,
                    qv::MsgIcon::Information);
    return false;
}

bool TransactionScreen::processLevel(int level, ProcessRun& run)
{
    if (mode_ == DLT && !confirmDelete(level))
        return false;
    if (mode_ != INS && !lockedAsRead(level, run))
        return false;
    // What the clerk typed is written whole or not at all.
    if (level == 1 && mode_ != DLT)
        for (int i = 0; i < decl_.header.fields.size(); ++i)
            if (refusedHeaderText(i))
                return false;
    const bool belowHeader = level >= 2 && !decl_.gridOnly;
    const int shownBefore = qv::MessagesShown();
    if (decl_.hooks.beforeWrite && !decl_.hooks.beforeWrite(*this, level, mode_)) {
        // A delete the screen refuses leaves the record as a refused
        // check does.
        run.deleteTried = mode_ == DLT;
        run.hookRefused = true;
        run.hookTold = qv::MessagesShown() != shownBefore;
        return false;
    }
    // What the hook wrote was refused, and the visit's work with it: nothing
    // more of it is written.
    if (visitGivenUp())
        return false;
    run.deleteTried = mode_ == DLT;
    if (mode_ == DLT && !decl_.childrenOf(level).isEmpty() && !cascadeDelete(level))
        return false;
    const bool written = write(level);
    run.keepTyped = !written && mode_ != DLT;
    if (!written)
        return false;
    if (belowHeader && decl_.hooks.rowBrings)
        if (const int st = decl_.hooks.rowBrings(*this, level, mode_); st != 0) {
            // The row is never kept without what it brings: the visit's work
            // goes, told with the cause.
            qv::data::RollbackAll();
            visitLost_ = true;
            visitLostStatus_ = st;
            return false;
        }
    return true;
}

void TransactionScreen::afterRefusedProcess(int level, const QString& requested, const ProcessRun& run)
{
    LevelData& l = lv(level);
    const bool lost = std::exchange(visitLost_, false);
    if (lost || visitGivenUp()) {
        // Nothing of the visit was kept: the record back on the header as
        // typed, its rows as the database holds them. A give-up of the data
        // layer is told with the refusal that gave it up (unless the hook
        // that met it told the clerk itself); a visit the engine ended
        // itself (a row without what it brings) with its own.
        if (visitGivenUp())
            endGivenUpVisit(run.hookTold);
        else
            tellUnsaved(Unsaved::RecordWithLines, visitLostStatus_);
        afterLostVisit();
        return;
    }
    if (level >= 2) {
        l.mode = run.rowMode;
        restoreTotals(level);
        // Each row is a unit of work of its own: its locks go with it.
        if (decl_.gridOnly)
            qv::data::RollbackAll();
    } else if (!decl_.hasGrid() && requested == DLT && !run.reloaded) {
        setModes(UPD, 1);
    }
    mode_ = level >= 2 ? l.mode : lv(1).mode;
    if (level == 1 && (!decl_.hasGrid() || requested == DLT || level_ != 2))
        rollbackAfterFailure(1);
    if (level == 1)
        for (int n = 2; n <= decl_.levelCount(); ++n)
            restoreTotals(n);
    // What was typed for the record stays for the next confirm of its key.
    if (level == 1 && run.keepTyped && !run.reloaded)
        typedKey_ = headerKey();
    if (level == 1 && run.deleteTried && callMode_ != DLT) {
        // A delete the database refused (a row held, rows still referring
        // to it) leaves the record as a refused check does: in "UPD",
        // shown again as it stands, its fields open to the next change.
        keepRecordAfterRefusedDelete();
    }
    if (run.reloaded) {
        // The record shown is the one read again: its fields as the mode
        // has them, and the key needs no second check.
        const int next = lv(1).next;
        fieldStates();
        lv(1).next = next;
    }
    ShowModeCaption();
}

bool TransactionScreen::afterHeaderWritten(ProcessRun& run)
{
    if (!decl_.hasGrid())
        return committedHeaderOnly(run);
    if (mode_ == DLT)
        return committedHeaderDelete(run);
    // The header is written: the record the lines belong to, committed
    // with them when they are left.
    lv(1).loaded = lv(1).attrs;
    takeOldValues(1);
    for (int n = 2; n <= decl_.levelCount(); ++n)
        saveTotals(n);
    fieldStates();
    ShowHeader();
    return true;
}

bool TransactionScreen::committedHeaderOnly(ProcessRun& run)
{
    // A screen without a grid level commits right after its write.
    const QString done = mode_;
    mode_ = lv(1).mode;
    if (!commitAll(done == DLT ? Unsaved::Delete : Unsaved::Record)) {
        // Nothing was kept: the record stands as stored before, and
        // the screen shows what was typed, in its mode, to confirm again.
        lv(1).rowFound = done != INS;
        if (done == DLT && callMode_ != DLT)
            keepRecordAfterRefusedDelete();
        ShowModeCaption();
        return false;
    }
    if (closeRequested())
        return false;
    if (done == INS) {
        // An empty screen for the next new record, still in "INS"
        // (its own key blanked once the after-commit step has run).
        clearNonKeys(1);
        run.blankKey = !decl_.keepKeyAfterInsert;
        if (decl_.hooks.afterLoad)
            decl_.hooks.afterLoad(*this);
        ShowHeader();
        fieldStates();
        ShowHeader();
    } else if (done == UPD) {
        fieldStates();
        ShowHeader();
    } else {
        setModes(UPD, 1);
        mode_ = lv(1).mode;
        fieldStates();
        ShowHeader();
        Navigate(6);
    }
    FocusFirstEditable();
    return true;
}

bool TransactionScreen::committedHeaderDelete(ProcessRun& run)
{
    for (int n = 2; n <= decl_.levelCount(); ++n)
        saveTotals(n);
    if (!callMode_.isEmpty()) {
        // Called to delete this record: done, the screen closes.
        if (!commitAll(Unsaved::Delete)) {
            if (callMode_ != DLT)
                keepRecordAfterRefusedDelete();
            ShowModeCaption();
            return false;
        }
        lv(1).mode = DLT;
        RequestClose();
        run.screenEnded = true;
        return true;
    }
    if (!commitAll(Unsaved::Delete)) {
        // The record and its rows stand as stored: shown again, open
        // to the next change, as after a refused delete.
        mode_ = lv(1).mode;
        keepRecordAfterRefusedDelete();
        ShowModeCaption();
        return false;
    }
    mode_ = UPD;
    lv(1).mode = UPD;
    if (closeRequested())
        return false;
    fieldStates();
    ShowHeader();
    if (Navigate(6) != 0 && followData_) {
        // No record follows: the screen offers a new one. A key the
        // caller fixes is read at once, as the first field's focus
        // reads it, so what is typed next is kept for the new record.
        setModes(INS, 1);
        if (headerKeyFixed())
            ValidateFields(1, decl_.header.keyField);
        fieldStates();
        if (headerKeyFixed())
            lv(1).next = decl_.header.keyField + 1;
        ShowModeCaption();
    }
    if (headerKeyFixed())
        FocusFirstEditable();
    else
        FocusKeyField();
    return true;
}

bool TransactionScreen::afterRowWritten(int level, const QString& requested, const ProcessRun& run)
{
    LevelData& l = lv(level);
    if (decl_.gridOnly && !commitAll(requested == DLT ? Unsaved::Delete : Unsaved::Record)) {
        // The row stays as the clerk left it, not written.
        l.mode = run.rowMode;
        restoreTotals(level);
        mode_ = l.mode;
        ShowModeCaption();
        return false;
    }
    // The row as written is the row as loaded from now on.
    l.loaded = l.attrs;
    takeOldValues(level);
    l.next = 1;
    l.mode = run.rowMode;
    saveTotals(level);
    l.rowOld = rowContribution(level);
    ShowHeader();
    mode_ = l.mode;
    if (decl_.hooks.rowWritten)
        decl_.hooks.rowWritten(*this, level, requested);
    if (visitGivenUp()) {
        // what the hook wrote after the row was refused: the row went with the rest
        endGivenUpVisit(false);
        afterLostVisit();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- confirm

bool TransactionScreen::Qv_Enter_exec()
{
    if (level_ >= 2) {
        if (!GridWriteCurrentRow())
            return false;
        if (!decl_.confirmEndsNewRecord || decl_.parentOf(level_) != 1 || lv(1).mode != INS)
            return true;
        return ChangeLevel(1);
    }
    const bool wasBusy = busy_;
    busy_ = true;
    bool ok = false;
    if (decl_.hasGrid()) {
        ok = ChangeLevel(2);
        if (ok)
            focusLevel(2);
    } else {
        if (level_ == 0)
            ChangeLevel(1);
        headerCur_ = decl_.header.lastField + 1;
        ok = ValidateFields(1, decl_.header.lastField);
        if (ok)
            ok = Process(1, mode_ == DSP ? lv(1).mode : mode_);
    }
    busy_ = wasBusy;
    return ok;
}

void TransactionScreen::QVMoveMnu(int n)
{
    Trapped([&] { moveMnu(n); });
}

void TransactionScreen::moveMnu(int n)
{
    const bool wasBusy = busy_;
    busy_ = true;
    // Before moving, the key field's text is taken when it has the focus.
    if (QWidget* w = focusWidget()) {
        const int idx = int(fieldWidgets_.indexOf(w));
        if (idx >= 0 && decl_.header.fields[idx].kind == FieldKind::Enterable)
            acceptField(idx);
    }
    switch (n) {
    case 0:
        if (level_ == 1)
            Navigate(3);
        break;
    case 1:
        if (level_ == 1)
            Navigate(2);
        break;
    case 2:
        if (level_ == 1)
            Navigate(1);
        break;
    case 3:
        if (level_ == 1)
            Navigate(4);
        break;
    case 5:
        if (level_ == 1 && !decl_.selectionList.isEmpty()) {
            const QList<int> own = decl_.headerOwnKeys();
            const QVariantList r = OpenSelection(decl_.selectionList);
            const int key = own.last();
            if (own.size() > 1 && r.size() == own.size()) {
                // A list of the whole key hands back every part of it.
                for (int j = 0; j < own.size(); ++j)
                    lv(1).attrs[own[j]] = typed(decl_.header.columns[own[j]], r[j]);
            } else {
                lv(1).attrs[key] = r.isEmpty() ? QVariant(0) : typed(decl_.header.columns[key], r.first());
            }
            ShowHeader();
            Navigate(5);
        }
        break;
    case 6:
        if (level_ >= 2)
            GridDeleteSelected();
        else if (level_ == 1)
            Process(1, DLT);
        break;
    case 7:
        busy_ = wasBusy;
        Qv_Enter_exec();
        break;
    default:
        break;
    }
    busy_ = wasBusy;
    if (lv(1).next > 1 && n >= 0 && n <= 3)
        lv(1).next = 1;
    CloseIfRequested();
}

} // namespace qv::screens
