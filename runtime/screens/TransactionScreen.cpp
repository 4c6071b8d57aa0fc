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
#include "runtime/screens/QvGrids.h"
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

namespace {

SelectionOpener& opener()
{
    static SelectionOpener o;
    return o;
}

} // namespace

void SetSelectionOpener(SelectionOpener o) { opener() = std::move(o); }
QVariantList OpenSelection(const QString& object)
{
    return opener() ? opener()(object) : RunSelectionList(object);
}


TransactionScreen::LevelData& TransactionScreen::lv(int level) { return *levels_[std::clamp(level, 1, int(levels_.size())) - 1]; }
const TransactionScreen::LevelData& TransactionScreen::lv(int level) const
{
    return *levels_[std::clamp(level, 1, int(levels_.size())) - 1];
}

TransactionScreen::TransactionScreen(const TransactionDecl& decl, QWidget* parent)
    : QVScreen(decl.object, parent), decl_(decl)
{
    setMenuMode(MenuMode::OwnButtons);
    if (decl.nonWaitingEntry)
        setEntryKind(EntryKind::NonWaiting);
    setCaption(decl.caption);
    setDesignedPlacement(decl.left, decl.top, decl.width, decl.height);
    if (!decl.helpTopic.isEmpty())
        setHelpTopic(decl.helpTopic);
    for (int n = 1; n <= decl.levelCount(); ++n) {
        auto data = std::make_unique<LevelData>();
        const LevelDecl& d = decl.level(n);
        data->reset(d);
        if (n >= 2) {
            // One field per grid column, then the columns the row carries unseen.
            const auto field = [](const ColumnDecl* c, const QString& name) {
                GridField f;
                f.name = c ? c->attribute() : name;
                f.type = !c ? GridFieldType::Short
                         : c->type == ColType::Text ? GridFieldType::Text
                         : c->type == ColType::Long ? GridFieldType::Long
                         : c->type == ColType::Money ? GridFieldType::Double
                         : c->isDate() ? GridFieldType::Text
                                       : GridFieldType::Short;
                f.size = c ? c->size : 0;
                return f;
            };
            QList<GridField> fields;
            for (const GridColumnDecl& g : d.gridColumns)
                fields << field(d.column(g.column), g.column);
            for (int i : d.carriedColumns())
                fields << field(&d.columns[i], d.columns[i].name);
            data->store = std::make_unique<GridStore>(fields);
            data->hidden = QVector<bool>(d.gridColumns.size(), false);
            data->locked = QVector<bool>(d.gridColumns.size(), false);
            for (int g = 0; g < d.gridColumns.size(); ++g)
                data->hidden[g] = !d.gridColumns[g].visible;
        }
        levels_.push_back(std::move(data));
    }
    buildForm();
}

TransactionScreen::~TransactionScreen()
{
    // The grids go before the stores and the levels they read from; a cell
    // editor still open is closed first without handing its value over.
    for (auto& l : levels_) {
        QV_GRIDS::DropOpenEditor(l->view);
        delete l->view;
        delete l->model;
        l->view = nullptr;
        l->model = nullptr;
    }
}

void TransactionScreen::bindParam(const QString& column, short* value)
{
    boundParams_.insert(column.toUpper(), value);
}

void TransactionScreen::SetCallMode(const QString& mode)
{
    const QString m = mode.trimmed().toUpper();
    callMode_ = (m == INS || m == UPD || m == DLT || m == DSP) ? m : UPD;
    followData_ = false;
    mode_ = callMode_;
    for (auto& l : levels_)
        l->mode = callMode_;
}

// ------------------------------------------------------------ attributes

QVariant TransactionScreen::Attr(int level, const QString& column) const
{
    if (level < 1 || level > decl_.levelCount())
        return {};
    const int i = ldecl(level).columnIndex(column);
    return i < 0 ? QVariant() : lv(level).attrs[i];
}

void TransactionScreen::SetAttr(int level, const QString& column, const QVariant& value)
{
    if (level < 1 || level > decl_.levelCount())
        return;
    const int i = ldecl(level).columnIndex(column);
    if (i < 0)
        return;
    lv(level).attrs[i] = typed(ldecl(level).columns[i], value);
    if (!isEmptyValue(value))
        lv(level).nulls[i] = false;
}

QVariant TransactionScreen::Loaded(int level, const QString& column) const
{
    if (level < 1 || level > decl_.levelCount())
        return {};
    const int i = ldecl(level).columnIndex(column);
    return i < 0 ? QVariant() : lv(level).loaded[i];
}

QVariant TransactionScreen::Old(int level, const QString& column) const
{
    if (level < 1 || level > decl_.levelCount())
        return {};
    const int i = ldecl(level).columnIndex(column);
    return i < 0 ? QVariant() : lv(level).old[i];
}

QVariant TransactionScreen::Param(const QString& column) const { return params_.value(column.toUpper(), 0); }

void TransactionScreen::SetDerived(const QString& name, const QVariant& value)
{
    derived_.insert(name.toUpper(), value);
    for (int i = 0; i < decl_.header.fields.size(); ++i) {
        const FieldDecl& f = decl_.header.fields[i];
        if (f.derived && f.column.compare(name, Qt::CaseInsensitive) == 0)
            showField(i);
    }
}

void TransactionScreen::ClearLevel(int level) { clearNonKeys(level); }

bool TransactionScreen::FieldTextInvalid(const QString& column) const
{
    return invalidText_.contains(decl_.header.columnIndex(column));
}

bool TransactionScreen::CellTextInvalid(int level, const QString& column) const
{
    if (!isGrid(level))
        return false;
    const int g = ldecl(level).gridColumnIndex(column);
    return g >= 0 && lv(level).model && lv(level).model->cellTextInvalid(g);
}

QString TransactionScreen::LevelMode(int level) const
{
    if (level < 1 || level > decl_.levelCount())
        return mode_;
    return lv(level).mode;
}

int TransactionScreen::NextFieldToValidate(int level) const
{
    return level >= 1 && level <= decl_.levelCount() ? lv(level).next : 1;
}

short TransactionScreen::Conn() const
{
    qvcsgral_MOD::ConnectOnce();
    return qvmdlcon_MOD::ConnDefault;
}

Cursor& TransactionScreen::ScreenCursor(const QString& name, const QString& sql, int fetchSize, const QString& datastore)
{
    qvcsgral_MOD::ConnectOnce();
    short conn = qv::data::ConnHandle(datastore);
    if (conn < 0)
        conn = qvmdlcon_MOD::ConnDefault;
    Cursor& c = Cursor::Declare(conn, name, decl_.object, sql);
    if (fetchSize > 0)
        c.SetFetchSize(fetchSize);
    return c;
}

// ---------------------------------------------------------- running totals

QVariant TransactionScreen::Total(int level, const QString& name) const
{
    return isGrid(level) ? lv(level).totals.value(name) : QVariant();
}

void TransactionScreen::SetTotal(int level, const QString& name, const QVariant& value)
{
    if (isGrid(level))
        lv(level).totals.insert(name, value);
}

int TransactionScreen::Counter(int level) const { return isGrid(level) ? lv(level).counter : 0; }

QMap<QString, QVariant> TransactionScreen::rowContribution(int level) const
{
    QMap<QString, QVariant> out;
    const LevelDecl& d = ldecl(level);
    for (const TotalDecl& t : d.totals) {
        if (t.column.isEmpty())
            continue;
        const int i = d.columnIndex(t.column);
        out.insert(t.name, QVariant::fromValue(i < 0 ? Currency() : money(lv(level).attrs[i])));
    }
    return out;
}

void TransactionScreen::sumTotals(int level)
{
    // Totals in full over the rows of the store.
    LevelData& l = lv(level);
    const LevelDecl& d = ldecl(level);
    for (const TotalDecl& t : d.totals)
        if (!t.column.isEmpty())
            l.totals.insert(t.name, QVariant::fromValue(Currency()));
    const QVector<QVariant> keep = l.attrs;
    // A summed column is a cell of the row, or one the row carries unseen.
    const QList<int> carried = d.carriedColumns();
    const auto fieldOf = [&](const QString& column) {
        const int g = d.gridColumnIndex(column);
        if (g >= 0)
            return g;
        const int k = int(carried.indexOf(d.columnIndex(column)));
        return k < 0 ? -1 : int(d.gridColumns.size()) + k;
    };
    for (int r = 0; r < l.store->rowCount(); ++r) {
        const QVariantList cells = l.store->row(l.store->bookmarkAt(r));
        for (const TotalDecl& t : d.totals) {
            const int g = t.column.isEmpty() ? -1 : fieldOf(t.column);
            if (g < 0)
                continue;
            l.totals.insert(t.name, QVariant::fromValue(money(l.totals.value(t.name)) + money(cells.value(g))));
        }
    }
    l.attrs = keep;
}

void TransactionScreen::RecomputeRow(int level)
{
    if (!isGrid(level))
        return;
    LevelData& l = lv(level);
    if (decl_.hooks.computeRow)
        decl_.hooks.computeRow(*this, level);
    const QMap<QString, QVariant> now = rowContribution(level);
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        Currency v = money(l.saved.value(it.key()));
        const Currency before = money(l.rowOld.value(it.key()));
        if (l.mode == INS)
            v += money(it.value());
        else if (l.mode == UPD)
            v += money(it.value()) - before;
        else if (l.mode == DLT)
            v -= before;
        l.totals.insert(it.key(), QVariant::fromValue(v));
    }
    showRowCells(level);
    totalsChanged(level);
}

void TransactionScreen::RecomputeAllRows(int level)
{
    if (!isGrid(level))
        return;
    LevelData& l = lv(level);
    const QVector<QVariant> keep = l.attrs;
    const QVector<bool> keepNulls = l.nulls;
    for (int r = 0; r < l.store->rowCount(); ++r) {
        cellsToAttrs(level, r);
        if (decl_.hooks.computeRow)
            decl_.hooks.computeRow(*this, level);
        l.store->setRow(l.store->bookmarkAt(r), attrsToCells(level));
    }
    l.attrs = keep;
    l.nulls = keepNulls;
    if (decl_.hooks.computeRow && l.curRow >= 0 && !IsNewRow(level, l.curRow))
        decl_.hooks.computeRow(*this, level);
    sumTotals(level);
    l.model->resetAll();
    saveTotals(level);
    totalsChanged(level);
}

void TransactionScreen::SaveTotals(int level) { saveTotals(level); }

void TransactionScreen::saveTotals(int level)
{
    if (!isGrid(level))
        return;
    LevelData& l = lv(level);
    l.saved = l.totals;
    l.savedCounter = l.counter;
}

void TransactionScreen::restoreTotals(int level)
{
    if (!isGrid(level))
        return;
    LevelData& l = lv(level);
    l.totals = l.saved;
    l.counter = l.savedCounter;
    totalsChanged(level);
}

void TransactionScreen::totalsChanged(int level)
{
    if (decl_.hooks.totalsChanged && !ldecl(level).totals.isEmpty())
        decl_.hooks.totalsChanged(*this, level);
}

// ------------------------------------------------------------- lifecycle

void TransactionScreen::qv_Init_all()
{
    for (int n = 1; n <= decl_.levelCount(); ++n) {
        LevelData& l = lv(n);
        l.reset(ldecl(n));
        if (l.store) {
            l.store->define(l.store->fields());
            l.model->resetAll();
            for (int g = 0; g < ldecl(n).gridColumns.size(); ++g) {
                l.hidden[g] = !ldecl(n).gridColumns[g].visible;
                l.locked[g] = false;
                l.view->setColumnHidden(g, l.hidden[g]);
            }
            l.view->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                                    | QAbstractItemView::EditKeyPressed);
        }
    }
    derived_.clear();
    params_.clear();
    invalidText_.clear();
    mode_ = UPD;
    callMode_.clear();
    followData_ = true;
    level_ = 0;
    headerCur_ = 0;
    changed_ = busy_ = levelGuard_ = lockConflict_ = lastNavFound_ = keyUntyped_ = false;
    typedKey_.clear();
    prompt_ = QStringLiteral(" ");
    for (QWidget* w : fieldWidgets_) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->clear();
            e->setReadOnly(false);
        } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
            const QSignalBlocker block(b);
            b->setChecked(false);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            const QSignalBlocker block(c);
            c->setCurrentIndex(-1);
        }
    }
    // The read cursors of the screen are declared at its start.
    try {
        for (int n = 1; n <= decl_.levelCount(); ++n) {
            cursor(n, CursorRole::Read);
            cursor(n, CursorRole::Lock);
        }
    } catch (const qv::QvError& e) {
        trap([&]() -> bool { throw e; }, 1);
    }
}

void TransactionScreen::QVPrepare()
{
    for (auto it = boundParams_.cbegin(); it != boundParams_.cend(); ++it) {
        params_.insert(it.key(), int(*it.value()));
        const int h = decl_.header.columnIndex(it.key());
        if (h >= 0)
            lv(1).attrs[h] = int(*it.value());
    }
    fillLists();
}

void TransactionScreen::fillLists()
{
    lists_.clear();
    if (decl_.lists.isEmpty())
        return;
    // A list's keys take the type of the column it fills.
    const auto keyType = [this](const QString& list) {
        for (const FieldDecl& f : decl_.header.fields)
            if (f.control == FieldControl::List && f.list.compare(list, Qt::CaseInsensitive) == 0)
                if (const ColumnDecl* c = decl_.header.column(f.column))
                    return c->type;
        for (const LevelDecl& g : decl_.grids)
            for (const GridColumnDecl& gc : g.gridColumns)
                if (gc.kind == CellKind::List && gc.list.compare(list, Qt::CaseInsensitive) == 0)
                    if (const ColumnDecl* c = g.column(gc.column))
                        return c->type;
        return ColType::Text;
    };
    trap([&]() -> bool {
        for (const ValueListDecl& l : decl_.lists) {
            QList<QPair<QVariant, QString>> entries = l.entries;
            if (entries.isEmpty() && !l.table.isEmpty()) {
                const ColType type = keyType(l.name);
                Cursor& c = ScreenCursor(l.cursor, ListCursorText(l), 0, l.datastore);
                for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
                    QVariant key;
                    if (type == ColType::Text)
                        key = c.GetText(1);
                    else if (type == ColType::Money)
                        key = QVariant::fromValue(c.GetCurrency(1));
                    else
                        key = int(c.GetLong(1));
                    entries.append({key, c.GetText(2)});
                }
                c.SetClosable();
            }
            lists_.insert(l.name.toUpper(), entries);
        }
        return true;
    }, 1);
    for (int i = 0; i < decl_.header.fields.size(); ++i) {
        const FieldDecl& f = decl_.header.fields[i];
        if (auto* combo = qobject_cast<QComboBox*>(fieldWidgets_[i])) {
            const QSignalBlocker block(combo);
            combo->clear();
            for (const auto& e : lists_.value(f.list.toUpper()))
                combo->addItem(e.second);
            combo->setCurrentIndex(-1);
            // Never narrower than its longest entry.
            combo->setMinimumWidth(combo->sizeHint().width());
        }
    }
}

void TransactionScreen::QVStart()
{
    if (!Trapped([&] { start(); }))
        RequestClose();
}

void TransactionScreen::start()
{
    busy_ = true;
    prompt_ = QStringLiteral(" ");
    level_ = 0;
    changed_ = false;
    if (callMode_.isEmpty()) {
        mode_ = UPD;
        for (auto& l : levels_)
            l->mode = UPD;
        followData_ = true;
    } else {
        mode_ = callMode_;
        for (auto& l : levels_)
            l->mode = callMode_;
        followData_ = false;
    }
    if (decl_.gridOnly) {
        // No header to move through: the grid opens with the whole table.
        busy_ = false;
        ChangeLevel(2);
        if (closeRequested())
            return;
        focusLevel(2);
        ShowModeCaption();
        return;
    }
    if (!decl_.startWithoutNavigation) {
        Navigate(1);
        for (int i : decl_.header.nonKeyColumns())
            lv(1).old[i] = emptyValue(decl_.header.columns[i]);
    } else {
        for (int i : decl_.header.nonKeyColumns())
            lv(1).old[i] = emptyValue(decl_.header.columns[i]);
        ShowHeader();
    }
    for (int n = 2; n <= decl_.levelCount(); ++n)
        saveTotals(n);
    busy_ = false;
    ChangeLevel(1);
    lv(1).next = 1;
    if (closeRequested())
        return;
    ShowModeCaption();
    fieldStates();
    if (callMode_ == DSP || callMode_ == DLT)
        startInCallMode();
}

void TransactionScreen::startInCallMode()
{
    // Called to show or to delete one record: it is read at once.
    const bool found = trap([&] {
        if (fetchByKey(1, CursorRole::Read) != 0)
            return false;
        takeOldValues(1);
        return true;
    }, 1);
    if (!found) {
        if (!closeRequested()) {
            qv::ShowMessage(QStringLiteral("No se encontró el registro"), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            RequestClose();
        }
        return;
    }
    lv(1).rowFound = true;
    loadHeaderFromLoaded(true);
    mode_ = callMode_;
    if (callMode_ == DSP) {
        lockAllFields();
        return;
    }
    if (decl_.checkFieldsBeforeDelete) {
        lv(1).next = decl_.header.keyField + 1;
        if (!ValidateFields(1, decl_.header.lastField)) {
            RequestClose();
            return;
        }
    }
    Process(1, DLT);
    RequestClose();
}

void TransactionScreen::lockAllFields()
{
    QV_AXFUN::LockFields(this);
    for (QWidget* w : fieldWidgets_)
        if (qobject_cast<QCheckBox*>(w))
            w->setEnabled(false);
    for (int n = 2; n <= decl_.levelCount(); ++n) {
        lv(n).view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        lv(n).model->resetAll();
    }
}

void TransactionScreen::QVRelease()
{
    if (decl_.hooks.onExit)
        Trapped([&] { decl_.hooks.onExit(*this); });
    try {
        if (qvcsgral_MOD::Connected) {
            short conn = qv::data::ConnHandle(decl_.datastore);
            if (conn < 0)
                conn = qvmdlcon_MOD::ConnDefault;
            for (int level = 1; level <= decl_.levelCount(); ++level)
                for (CursorRole r : {CursorRole::Read, CursorRole::Lock, CursorRole::GridLoad})
                    if (Cursor* c = Cursor::Find(conn, ldecl(level).cursorNames.value(r)))
                        c->SetClosable();
        }
    } catch (const qv::QvError&) {
    }
    for (int n = 2; n <= decl_.levelCount(); ++n) {
        lv(n).store->clear();
        lv(n).model->resetAll();
    }
    // The parameters go back as the screen holds them.
    for (auto it = boundParams_.cbegin(); it != boundParams_.cend(); ++it)
        *it.value() = short(params_.value(it.key(), *it.value()).toInt());
}

void TransactionScreen::changeEvent(QEvent* e)
{
    QVScreen::changeEvent(e);
    // Only a call disables and enables the screen while it waits for it.
    if (e->type() != QEvent::EnabledChange || !isOpen() || !isInSubCall())
        return;
    if (!isEnabled()) {
        callLevel_ = level_;
    } else {
        returnLevel_ = callLevel_ >= 2 && callLevel_ == level_ ? callLevel_ : 0;
        callLevel_ = 0;
    }
}

void TransactionScreen::focusInEvent(QFocusEvent* e)
{
    QVScreen::focusInEvent(e);
    if (returnLevel_ >= 2 && level_ == returnLevel_ && isOpen() && isGrid(level_) && !closeRequested())
        focusLevel(level_);
}

void TransactionScreen::closeEvent(QCloseEvent* e)
{
    // Leaving the screen leaves its levels: the grid levels commit first. A
    // level change that fails keeps the screen open.
    MainForm* frame = MainForm::Instance();
    const bool frameClosing = frame && frame->isClosingFrame();
    if (isOpen() && (!isInSubCall() || frameClosing) && level_ != 0) {
        bool left = false;
        Trapped([&] { left = ChangeLevel(0); });
        // The frame's own close ends the screen whatever the level change did.
        if (!left && !frameClosing) {
            // The clerk was told what was not kept: the screen stays, and no
            // close stays asked for a later check or press to make.
            KeepOpen();
            e->ignore();
            return;
        }
    }
    QVScreen::closeEvent(e);
}

// ---------------------------------------------------------------- errors

bool TransactionScreen::trap(const std::function<bool()>& body, int level)
{
    bool ok = false;
    if (Trapped([&] { ok = body(); }))
        return ok;
    // After a trapped error the focus goes back to the level's key or the grid.
    if (isGrid(level) && (lv(level).form || lv(level).view->isEnabled()))
        focusLevel(level);
    else
        FocusKeyField();
    return false;
}

bool TransactionScreen::commitAll(Unsaved what)
{
    const int st = qv::data::CommitAll();
    if (st == 0)
        return true;
    tellUnsaved(what, st);
    return false;
}

void TransactionScreen::tellUnsaved(Unsaved what, int st) { tellUnsaved(what, qv::data::RefusalCause(st)); }

void TransactionScreen::tellUnsaved(Unsaved what, const QString& why)
{
    QString text;
    switch (what) {
    case Unsaved::Record:
        text = QStringLiteral("No se guardó el registro: %1. Intente de nuevo.").arg(why);
        break;
    case Unsaved::Delete:
        text = QStringLiteral("No se eliminó el registro: %1. Intente de nuevo.").arg(why);
        break;
    case Unsaved::RecordWithLines:
        text = QStringLiteral("No se guardaron el registro ni sus renglones: %1. Lo capturado en los renglones no "
                              "quedó; captúrelo de nuevo.")
                   .arg(why);
        break;
    }
    qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
}

void TransactionScreen::rollbackAfterFailure(int level)
{
    // A failed process of the header writes nothing of this visit; release the
    // locks its reads took instead of holding them until the next commit.
    if (level == 1)
        qv::data::RollbackAll();
}

// ----------------------------------------------------------------- modes

void TransactionScreen::ShowModeCaption() { setStatusText(QV_AXFUN::ModeCaption(2, mode_)); }

void TransactionScreen::ShowDone()
{
    if (MainForm* f = MainForm::Instance())
        f->SetPanel(2, QStringLiteral("Done"));
}

void TransactionScreen::setModes(const QString& mode, int level)
{
    lv(level).mode = mode;
    if (level == std::max(level_, 1))
        mode_ = mode;
}

void TransactionScreen::updateButtons()
{
    const bool onHeader = level_ < 2;
    for (const QString& n : {QStringLiteral("Btn_select"), QStringLiteral("Btn_first"), QStringLiteral("Btn_next"),
                             QStringLiteral("Btn_last")})
        if (auto* b = buttons_.value(n))
            b->setEnabled(onHeader && !decl_.disabledButtons.contains(n));
    if (auto* del = buttons_.value(QStringLiteral("Btn_delete"))) {
        if (onHeader) {
            del->setEnabled((followData_ && lv(1).mode == UPD && lv(1).rowFound) || callMode_ == DLT);
        } else {
            const LevelData& l = lv(level_);
            del->setEnabled(l.mode != DSP && l.view->currentRow() >= 0 && !IsNewRow(level_, l.view->currentRow()));
        }
        if (decl_.disabledButtons.contains(QStringLiteral("Btn_delete")))
            del->setEnabled(false);
    }
}

} // namespace qv::screens
