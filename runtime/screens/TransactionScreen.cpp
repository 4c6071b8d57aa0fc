#include "runtime/screens/TransactionScreen.h"

#include "runtime/screens/ButtonRow.h"

#include "runtime/core/Error.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/ListScreen.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QV_AXFUN.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv::screens {

using qv::data::Cursor;

namespace {

const QString INS = QStringLiteral("INS");
const QString UPD = QStringLiteral("UPD");
const QString DLT = QStringLiteral("DLT");
const QString DSP = QStringLiteral("DSP");


QVariant emptyValue(const ColumnDecl& c)
{
    return c.isNumber() ? QVariant(0) : QVariant(QString());
}

bool isEmptyValue(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return true;
    if (v.typeId() == QMetaType::QString)
        return qv::RTrim(v.toString()).isEmpty();
    return v.toLongLong() == 0;
}

bool sameValue(const ColumnDecl& c, const QVariant& a, const QVariant& b)
{
    if (c.isNumber())
        return a.toLongLong() == b.toLongLong();
    return qv::RTrim(a.toString()) == qv::RTrim(b.toString());
}

QString display(const ColumnDecl& c, const QVariant& v, const QString& pictureOverride = {})
{
    const QString picture = pictureOverride.isEmpty() ? c.picture : pictureOverride;
    if (c.isNumber())
        return picture.isEmpty() ? QString::number(v.toLongLong())
                                 : qv_stdfu_mod::FormatNumber(v.toLongLong(), picture);
    const QString t = qv::RTrim(v.toString());
    return picture.isEmpty() ? t : qv::FormatText(t, picture);
}

bool digitKey(QKeyEvent* e)
{
    const QString t = e->text();
    if (t.isEmpty())
        return true;   // navigation and editing keys
    const QChar ch = t.at(0);
    if (ch.unicode() < 32 || ch.unicode() == 127)
        return true;   // control keys
    return ch.isDigit() || ch == QLatin1Char('.') || ch == QLatin1Char(',') || ch == QLatin1Char('-');
}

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

// Attributes, loaded values, old values and null indicators of one level.
struct TransactionScreen::LevelData {
    QVector<QVariant> attrs, loaded, old;
    QVector<bool> nulls, loadedNulls;
    bool rowFound = false;
    void reset(const LevelDecl& d)
    {
        const int n = int(d.columns.size());
        attrs.resize(n);
        loaded.resize(n);
        old.resize(n);
        nulls = QVector<bool>(n, false);
        loadedNulls = QVector<bool>(n, false);
        for (int i = 0; i < n; ++i)
            attrs[i] = loaded[i] = old[i] = emptyValue(d.columns[i]);
        rowFound = false;
    }
};

TransactionScreen::LevelData& TransactionScreen::lv(int level) { return level == 2 ? *grid_ : *header_; }
const TransactionScreen::LevelData& TransactionScreen::lv(int level) const { return level == 2 ? *grid_ : *header_; }

TransactionScreen::TransactionScreen(const TransactionDecl& decl, QWidget* parent)
    : QVScreen(decl.object, parent), decl_(decl), header_(std::make_unique<LevelData>()), grid_(std::make_unique<LevelData>())
{
    setMenuMode(MenuMode::OwnButtons);
    if (decl.nonWaitingEntry)
        setEntryKind(EntryKind::NonWaiting);
    setCaption(decl.caption);
    setDesignedPlacement(0, 0, decl.width, decl.height);
    header_->reset(decl.header);
    grid_->reset(decl.grid);
    if (decl.hasGrid) {
        QList<GridField> fields;
        for (const GridColumnDecl& g : decl.grid.gridColumns) {
            const ColumnDecl* c = decl.grid.column(g.column);
            GridField f;
            f.name = c ? c->attribute() : g.column;
            f.type = (c && !c->isNumber()) ? GridFieldType::Text
                     : (c && c->type == ColType::Long ? GridFieldType::Long : GridFieldType::Short);
            f.size = c ? c->size : 0;
            fields << f;
        }
        store_ = std::make_unique<GridStore>(fields);
    }
    buildForm();
}

TransactionScreen::~TransactionScreen() = default;

void TransactionScreen::bindParam(const QString& column, short* value)
{
    boundParams_.insert(column.toUpper(), value);
}

// ------------------------------------------------------------------ form

void TransactionScreen::buildForm()
{
    auto* outer = new QVBoxLayout(this);
    // Rows of "label field" pairs, two to a row; a looked-up name follows its
    // key on the same row; long texts take a row of their own.
    const QFontMetrics fm(font());
    int labelWidth = 0;
    for (const FieldDecl& f : decl_.header.fields) {
        const ColumnDecl* c = decl_.header.column(f.column);
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(f.label.isEmpty() ? (c ? c->caption : QString()) : f.label));
    }
    QHBoxLayout* row = nullptr;
    int pairs = 0;
    const auto newRow = [&] {
        if (row)
            row->addStretch(1);
        row = new QHBoxLayout;
        outer->addLayout(row);
        pairs = 0;
    };
    for (int i = 0; i < decl_.header.fields.size(); ++i) {
        const FieldDecl& f = decl_.header.fields[i];
        const ColumnDecl* c = decl_.header.column(f.column);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(f.widget);
        const bool wide = c && !c->isNumber() && c->size > 30;
        if (f.derived) {
            if (!row)
                newRow();
            edit->setMinimumWidth(fm.horizontalAdvance(QLatin1Char('M')) * 18);
            row->addWidget(edit, 1);
        } else {
            if (!row || pairs == 2 || wide)
                newRow();
            auto* label = new QLabel(f.label.isEmpty() ? (c ? c->caption : QString()) : f.label, this);
            label->setFixedWidth(labelWidth + 8);
            label->setBuddy(edit);
            row->addWidget(label);
            row->addWidget(edit, wide ? 1 : 0);
            ++pairs;
        }
        if (c) {
            edit->setMaxLength(c->size + (c->isNumber() ? 1 : 0));
            const int chars = c->isNumber() ? c->size + 3 : std::min(c->size, 40) + 2;
            if (c->isNumber()) {
                edit->setAlignment(Qt::AlignRight);
                edit->setFixedWidth(fm.horizontalAdvance(QLatin1Char('9')) * chars + 12);
            } else if (!wide) {
                edit->setFixedWidth(fm.horizontalAdvance(QLatin1Char('M')) * std::max(chars, 8) * 3 / 4 + 12);
            }
        }
        if (f.kind != FieldKind::Enterable)
            edit->setEnabled(false);
        if (c && c->isNumber())
            edit->setContextMenuPolicy(Qt::PreventContextMenu);   // the right button opens the calculator
        edit->installEventFilter(this);
        const bool upper = (c && (c->upper || c->picture == QLatin1String(">"))) || f.picture == QLatin1String(">");
        if (upper)
            connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
                const QString u = t.toUpper();
                if (u != t) {
                    const int pos = edit->cursorPosition();
                    edit->setText(u);
                    edit->setCursorPosition(pos);
                }
            });
        fields_.insert(f.widget, edit);
        fieldWidgets_ << edit;
    }
    if (row)
        row->addStretch(1);
    if (decl_.hasGrid) {
        store_->clear();
        model_ = new TransactionGridModel(this, store_.get(), &decl_.grid);
        view_ = new TransactionGridView(this, this);
        view_->setObjectName(decl_.grid.widget.isEmpty() ? QStringLiteral("ctrSgs") : decl_.grid.widget);
        view_->setModel(model_);
        for (int c = 0; c < decl_.grid.gridColumns.size(); ++c)
            if (!decl_.grid.gridColumns[c].visible)
                view_->setColumnHidden(c, true);
        view_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        view_->horizontalHeader()->setStretchLastSection(true);
        outer->addWidget(view_, 1);
    }
    if (!decl_.hasGrid)
        outer->addStretch(1);
    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& name, const QString& text, std::function<void()> slot) {
        return AddButton(this, buttons, buttons_, name, text, std::move(slot));
    };
    auto* enter = addButton(decl_.enterButton, tr("Aceptar"), [this] {
        if (busy_)
            return;
        HandlerScope scope(this);
        Trapped([&] { Qv_Enter_exec(); });
    });
    enter->installEventFilter(this);
    enter->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    if (decl_.deleteButton) {
        auto* del = addButton(QStringLiteral("Btn_delete"), tr("Eliminar"), [this] {
            if (busy_ || level_ != 1)
                return;
            HandlerScope scope(this);
            Trapped([&] { Process(1, DLT); });
        });
        del->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    }
    if (decl_.navigationButtons) {
        const auto nav = [this](int command) {
            return [this, command] {
                if (busy_)
                    return;
                HandlerScope scope(this);
                QVMoveMnu(command);
            };
        };
        addButton(QStringLiteral("Btn_select"), QStringLiteral("Seleccionar"), nav(5));
        addButton(QStringLiteral("Btn_first"), QStringLiteral("|<"), nav(2));
        addButton(QStringLiteral("Btn_previo"), QStringLiteral("<"), nav(0));
        addButton(QStringLiteral("Btn_next"), QStringLiteral(">"), nav(1));
        addButton(QStringLiteral("Btn_last"), QStringLiteral(">|"), nav(3));
    }
    auto* cancel = addButton(QStringLiteral("Btn_cancel"), tr("Salir"), [this] {
        if (busy_)
            return;
        Unload();
    });
    cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    buttons->addStretch(1);
    outer->addLayout(buttons);
    // Navigation buttons do not take the focus: the key field's text is read
    // before they move (QVMoveMnu), and the grid keeps its row.
    for (const QString& n : {QStringLiteral("Btn_select"), QStringLiteral("Btn_first"), QStringLiteral("Btn_previo"),
                             QStringLiteral("Btn_next"), QStringLiteral("Btn_last")})
        if (auto* b = buttons_.value(n))
            b->setFocusPolicy(Qt::NoFocus);
}

QLineEdit* TransactionScreen::Field(const QString& widget) const { return fields_.value(widget); }
QPushButton* TransactionScreen::Button(const QString& name) const { return buttons_.value(name); }

// ------------------------------------------------------------ attributes

QVariant TransactionScreen::Attr(int level, const QString& column) const
{
    const int i = ldecl(level).columnIndex(column);
    return i < 0 ? QVariant() : lv(level).attrs[i];
}

void TransactionScreen::SetAttr(int level, const QString& column, const QVariant& value)
{
    const int i = ldecl(level).columnIndex(column);
    if (i < 0)
        return;
    lv(level).attrs[i] = value;
    if (!isEmptyValue(value))
        lv(level).nulls[i] = false;
}

QVariant TransactionScreen::Loaded(int level, const QString& column) const
{
    const int i = ldecl(level).columnIndex(column);
    return i < 0 ? QVariant() : lv(level).loaded[i];
}

QVariant TransactionScreen::Old(int level, const QString& column) const
{
    const int i = ldecl(level).columnIndex(column);
    return i < 0 ? QVariant() : lv(level).old[i];
}

QVariant TransactionScreen::Param(const QString& column) const { return params_.value(column.toUpper(), 0); }

void TransactionScreen::SetDerived(const QString& name, const QVariant& value)
{
    derived_.insert(name.toUpper(), value);
    for (int i = 0; i < decl_.header.fields.size(); ++i) {
        const FieldDecl& f = decl_.header.fields[i];
        if (f.derived && f.column.compare(name, Qt::CaseInsensitive) == 0) {
            const QString t = qv::RTrim(value.toString());
            fieldWidgets_[i]->setText(f.picture.isEmpty() ? t : qv::FormatText(t, f.picture));
        }
    }
}

void TransactionScreen::SetFixedMode(const QString& mode)
{
    followData_ = false;
    mode_ = headerMode_ = mode;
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

// ------------------------------------------------------------- lifecycle

void TransactionScreen::qv_Init_all()
{
    header_->reset(decl_.header);
    grid_->reset(decl_.grid);
    derived_.clear();
    params_.clear();
    mode_ = headerMode_ = gridMode_ = UPD;
    followData_ = true;
    level_ = 0;
    headerNext_ = 1;
    headerCur_ = 0;
    gridNext_ = 1;
    changed_ = busy_ = levelGuard_ = lockConflict_ = lastNavFound_ = gridLoaded_ = pendingFailure_ = false;
    prompt_ = QStringLiteral(" ");
    gridCurRow_ = -1;
    if (store_) {
        store_->define(store_->fields());
        model_->resetAll();
    }
    for (QLineEdit* e : fieldWidgets_)
        e->clear();
    // The read cursors of the screen are declared at its start.
    try {
        cursor(1, CursorRole::Read);
        cursor(1, CursorRole::Lock);
        if (decl_.hasGrid) {
            cursor(2, CursorRole::Read);
            cursor(2, CursorRole::Lock);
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
            header_->attrs[h] = int(*it.value());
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
    mode_ = headerMode_ = gridMode_ = UPD;
    followData_ = true;
    if (!decl_.startWithoutNavigation) {
        Navigate(1);
        for (int i : decl_.header.nonKeyColumns())
            header_->old[i] = emptyValue(decl_.header.columns[i]);
    } else {
        for (int i : decl_.header.nonKeyColumns())
            header_->old[i] = emptyValue(decl_.header.columns[i]);
        ShowHeader();
    }
    busy_ = false;
    ChangeLevel(1);
    headerNext_ = 1;
    if (closeRequested())
        return;
    ShowModeCaption();
    fieldStates();
}

void TransactionScreen::QVRelease()
{
    try {
        if (qvcsgral_MOD::Connected) {
            for (int level : {1, 2}) {
                if (level == 2 && !decl_.hasGrid)
                    continue;
                for (CursorRole r : {CursorRole::Read, CursorRole::Lock, CursorRole::GridLoad})
                    if (Cursor* c = Cursor::Find(qvmdlcon_MOD::ConnDefault, ldecl(level).cursorNames.value(r)))
                        c->SetClosable();
            }
        }
    } catch (const qv::QvError&) {
    }
    if (store_) {
        store_->clear();
        model_->resetAll();
    }
    // The parameters go back as the screen holds them.
    for (auto it = boundParams_.cbegin(); it != boundParams_.cend(); ++it)
        *it.value() = short(params_.value(it.key(), *it.value()).toInt());
}

void TransactionScreen::closeEvent(QCloseEvent* e)
{
    // Leaving the screen leaves its levels: the grid level commits first. A
    // level change that fails keeps the screen open.
    MainForm* frame = MainForm::Instance();
    const bool frameClosing = frame && frame->isClosingFrame();
    if (isOpen() && (!isInSubCall() || frameClosing) && level_ != 0) {
        bool left = false;
        Trapped([&] { left = ChangeLevel(0); });
        // The frame's own close ends the screen whatever the level change did.
        if (!left && !frameClosing) {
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
    if (level == 2 && view_ && view_->isEnabled())
        view_->setFocus();
    else
        FocusKeyField();
    return false;
}

void TransactionScreen::commitAll() { qv::data::CommitAll(); }

void TransactionScreen::rollbackAfterFailure(int level)
{
    // A failed process of the header writes nothing of this visit; release the
    // locks its reads took instead of holding them until the next commit.
    if (level == 1)
        qv::data::RollbackAll();
}

// --------------------------------------------------------------- cursors

Cursor& TransactionScreen::cursor(int level, CursorRole role)
{
    const LevelDecl& d = ldecl(level);
    const QString name = d.cursorNames.value(role);
    Cursor& c = ScreenCursor(name, CursorText(decl_, level, role));
    if (role == CursorRole::Navigate || role == CursorRole::ChildKeys || role == CursorRole::GridLoad)
        c.SetFetchSize(d.fetchSize);
    if (role == CursorRole::Lock)
        c.SetLockRetry(false);
    return c;
}

void TransactionScreen::bindKeys(Cursor& c, int level, int pos)
{
    const LevelDecl& d = ldecl(level);
    const LevelData& l = lv(level);
    for (int i : d.keyColumns()) {
        const ColumnDecl& col = d.columns[i];
        if (col.type == ColType::Long)
            c.SetLong(pos++, l.attrs[i].toInt());
        else if (col.isNumber())
            c.SetShort(pos++, short(l.attrs[i].toInt()));
        else
            c.SetText(pos++, qv::RTrim(l.attrs[i].toString()));
    }
}

void TransactionScreen::bindNonKeys(Cursor& c, int level, int pos)
{
    const LevelDecl& d = ldecl(level);
    const LevelData& l = lv(level);
    for (int i : d.nonKeyColumns()) {
        const ColumnDecl& col = d.columns[i];
        const bool isNull = col.nullable && l.nulls[i];
        if (col.type == ColType::Long)
            c.SetLong(pos++, l.attrs[i].toInt(), isNull);
        else if (col.isNumber())
            c.SetShort(pos++, short(l.attrs[i].toInt()), isNull);
        else
            c.SetText(pos++, qv::RTrim(l.attrs[i].toString()), isNull);
    }
}

void TransactionScreen::readRow(Cursor& c, int level)
{
    const LevelDecl& d = ldecl(level);
    LevelData& l = lv(level);
    for (int i = 0; i < d.columns.size(); ++i) {
        bool isNull = false;
        const ColumnDecl& col = d.columns[i];
        if (col.type == ColType::Long)
            l.loaded[i] = int(c.GetLong(i + 1, &isNull));
        else if (col.isNumber())
            l.loaded[i] = int(c.GetShort(i + 1, &isNull));
        else
            l.loaded[i] = c.GetText(i + 1, &isNull);
        l.loadedNulls[i] = isNull;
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
    for (int i : d.nonKeyColumns())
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
    for (int i : d.nonKeyColumns()) {
        l.attrs[i] = emptyValue(d.columns[i]);
        l.nulls[i] = false;
    }
}

void TransactionScreen::syncGridKeys()
{
    // A grid row's key: the header key, the screen's parameters, its own keys.
    for (int i : decl_.grid.keyColumns()) {
        const QString name = decl_.grid.columns[i].name;
        if (params_.contains(name.toUpper()))
            grid_->attrs[i] = params_.value(name.toUpper());
        else if (const ColumnDecl* h = decl_.header.column(name); h && h->key)
            grid_->attrs[i] = header_->attrs[decl_.header.columnIndex(name)];
    }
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
    mode_ = mode;
    if (level == 2)
        gridMode_ = mode;
    else
        headerMode_ = mode;
}

void TransactionScreen::updateButtons()
{
    const bool onHeader = level_ != 2;
    for (const QString& n : {QStringLiteral("Btn_select"), QStringLiteral("Btn_first"), QStringLiteral("Btn_next"),
                             QStringLiteral("Btn_last")})
        if (auto* b = buttons_.value(n))
            b->setEnabled(onHeader);
    if (auto* del = buttons_.value(QStringLiteral("Btn_delete")))
        del->setEnabled(followData_ && headerMode_ == UPD && header_->rowFound);
}

// --------------------------------------------------------------- display

void TransactionScreen::ShowHeader()
{
    for (int i = 0; i < decl_.header.fields.size(); ++i) {
        const FieldDecl& f = decl_.header.fields[i];
        if (f.derived) {
            const QString t = qv::RTrim(derived_.value(f.column.toUpper()).toString());
            fieldWidgets_[i]->setText(f.picture.isEmpty() ? t : qv::FormatText(t, f.picture));
            continue;
        }
        const int c = decl_.header.columnIndex(f.column);
        if (c >= 0)
            fieldWidgets_[i]->setText(display(decl_.header.columns[c], header_->attrs[c], f.picture));
    }
}

void TransactionScreen::ClearHeader()
{
    clearNonKeys(1);
    if (decl_.hooks.afterLoad)
        decl_.hooks.afterLoad(*this);
}

void TransactionScreen::fieldStates()
{
    headerNext_ = 1;
    for (int i = 0; i < decl_.header.fields.size(); ++i) {
        const FieldDecl& f = decl_.header.fields[i];
        if (f.kind == FieldKind::DisplayOnly)
            fieldWidgets_[i]->setEnabled(mode_ == DSP);
        else if (f.kind == FieldKind::Disabled)
            fieldWidgets_[i]->setEnabled(false);
        else if (decl_.fieldsDisabled && f.number != 1)
            fieldWidgets_[i]->setEnabled(false);
        else {
            // A delete shows the record with its non-key fields disabled.
            const int c = decl_.header.columnIndex(f.column);
            const bool key = c >= 0 && decl_.header.columns[c].key;
            fieldWidgets_[i]->setEnabled(mode_ != DLT || key);
        }
    }
    if (decl_.hooks.fieldStates)
        decl_.hooks.fieldStates(*this);
    updateButtons();
}

void TransactionScreen::gridFieldStates()
{
    gridNext_ = 1;
    if (model_) {
        // The cells' locks follow the level and the mode; the current cell stays.
        const int row = view_->currentRow(), col = view_->currentColumn();
        model_->resetAll();
        if (row >= 0 && col >= 0)
            view_->moveTo(row, col);
    }
}

void TransactionScreen::FocusKeyField()
{
    for (int i = 0; i < decl_.header.fields.size(); ++i)
        if (decl_.header.fields[i].number == 1) {
            QV_AXFUN::FocusActiveControl(this, fieldWidgets_[i]);
            return;
        }
}

void TransactionScreen::FocusFirstEditable()
{
    QStringList names;
    for (const FieldDecl& f : decl_.header.fields)
        if (f.kind == FieldKind::Enterable)
            names << f.widget;
    QV_AXFUN::FocusFirstOf(this, names);
}

void TransactionScreen::promptFor(int level, int column)
{
    const ColumnDecl& c = ldecl(level).columns[column];
    prompt_ = (QStringLiteral("A") + QString::number(c.attrNo) + c.attribute()).left(10);
}

// ----------------------------------------------------------- header load

void TransactionScreen::loadHeaderFromLoaded(bool alsoGrid)
{
    changed_ = false;
    for (int i = 0; i < decl_.header.columns.size(); ++i) {
        header_->attrs[i] = decl_.header.columns[i].isNumber() ? header_->loaded[i]
                                                                : QVariant(qv::RTrim(header_->loaded[i].toString()));
        header_->nulls[i] = header_->loadedNulls[i];
    }
    if (decl_.hooks.afterLoad)
        decl_.hooks.afterLoad(*this);
    ShowHeader();
    if (alsoGrid && decl_.hasGrid)
        LoadGrid();
    mode_ = headerMode_;
}

// ---------------------------------------------------------------- fields

bool TransactionScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* b = qobject_cast<QPushButton*>(watched); b && event->type() == QEvent::FocusIn
        && b->objectName() == decl_.enterButton && !busy_) {
        // The confirm button taking the focus: on the grid level a changed row
        // is written; on a header-only screen the fields are validated.
        if (level_ == 2 && model_ && model_->rowEdited()) {
            busy_ = true;
            Trapped([&] { writeGridRow(); });
            busy_ = false;
        } else if (level_ == 1 && !decl_.hasGrid && changed_) {
            // Validates the fields without running the process.
            busy_ = true;
            Trapped([&] { ValidateFields(1, decl_.header.lastField); });
            busy_ = false;
        }
        return QVScreen::eventFilter(watched, event);
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const int idx = edit ? int(fieldWidgets_.indexOf(edit)) : -1;
    if (idx >= 0) {
        switch (event->type()) {
        case QEvent::FocusIn:
            Trapped([&] { fieldFocusIn(idx); });
            break;
        case QEvent::FocusOut:
            Trapped([&] { fieldFocusOut(idx); });
            break;
        case QEvent::KeyPress: {
            bool swallow = false;
            Trapped([&] { swallow = fieldKeyPress(idx, static_cast<QKeyEvent*>(event)); });
            if (swallow)
                return true;
            break;
        }
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && fieldCalculator(idx))
                return true;
            break;
        default:
            break;
        }
    }
    return QVScreen::eventFilter(watched, event);
}

bool TransactionScreen::fieldCalculator(int idx)
{
    const FieldDecl& f = decl_.header.fields[idx];
    const ColumnDecl* c = decl_.header.column(f.column);
    QLineEdit* e = fieldWidgets_[idx];
    if (!c || !c->isNumber() || f.derived || !e->isEnabled() || busy_)
        return false;
    busy_ = true;
    e->setEnabled(false);
    const double v = QVCALC_MOD::Calculator(qv_stdfu_mod::ToLong(QStringLiteral("0") + e->text().remove(QLatin1Char(','))), e);
    e->setEnabled(true);
    e->setText(QString::number(qint64(v)));
    acceptField(idx);
    const int col = decl_.header.columnIndex(f.column);
    e->setText(display(*c, header_->attrs[col], f.picture));
    e->setFocus();
    busy_ = false;
    return true;
}

bool TransactionScreen::QVKeyDown(QKeyEvent* e)
{
    // A screen without a confirm button confirms with Enter anywhere.
    if (decl_.enterKeyConfirms && !busy_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && !(e->modifiers() & Qt::ShiftModifier)) {
        Trapped([&] { Qv_Enter_exec(); });
        return true;
    }
    return false;
}

bool TransactionScreen::fieldKeyPress(int idx, QKeyEvent* e)
{
    const FieldDecl& f = decl_.header.fields[idx];
    const ColumnDecl* c = decl_.header.column(f.column);
    if (e->key() == Qt::Key_F4 && !f.prompt.isEmpty() && mode_ != DSP && !busy_) {
        // A prompted field: its value is chosen in the list.
        const int col = decl_.header.columnIndex(f.column);
        const QVariantList r = OpenSelection(f.prompt);
        if (col >= 0 && c) {
            header_->attrs[col] = r.isEmpty() ? emptyValue(*c) : r.first();
            if (!isEmptyValue(header_->attrs[col]))
                header_->nulls[col] = false;
            fieldWidgets_[idx]->setText(display(*c, header_->attrs[col], f.picture));
        }
        return true;
    }
    if (c && c->isNumber() && !f.derived && !digitKey(e))
        return true;   // numeric fields take digits, ".", ",", "-" and control keys
    return false;
}

void TransactionScreen::fieldFocusIn(int idx)
{
    if (busy_ || !isOpen())
        return;
    const FieldDecl& f = decl_.header.fields[idx];
    if (f.number <= 0)
        return;
    busy_ = true;
    HandlerScope scope(this);
    const bool ok = ChangeLevel(1);
    if (closeRequested() || !ok) {
        busy_ = false;
        return;
    }
    headerCur_ = f.number;
    interactive_ = true;
    const bool valid = ValidateFields(1, f.number - 1);
    interactive_ = false;
    if (valid) {
        fieldWidgets_[idx]->selectAll();
        const int c = decl_.header.columnIndex(f.column);
        if (c >= 0)
            promptFor(1, c);
    }
    busy_ = false;
}

void TransactionScreen::fieldFocusOut(int idx)
{
    if (busy_ || !isOpen())
        return;
    const FieldDecl& f = decl_.header.fields[idx];
    if (f.number <= 0 || f.kind != FieldKind::Enterable)
        return;
    if (f.number == 1 && mode_ == DSP) {
        acceptField(idx);
        busy_ = true;
        Navigate(5);
        busy_ = false;
        return;
    }
    acceptField(idx);
    if (level_ == 1 && headerNext_ > f.number)
        headerNext_ = f.number;
}

void TransactionScreen::acceptField(int idx)
{
    const FieldDecl& f = decl_.header.fields[idx];
    const int c = decl_.header.columnIndex(f.column);
    if (c < 0 || f.derived)
        return;
    const ColumnDecl& col = decl_.header.columns[c];
    const QString text = fieldWidgets_[idx]->text();
    QVariant v;
    if (col.type == ColType::Long)
        v = QV_AXFUN::TextToLong(text, short(col.size));
    else if (col.isNumber())
        v = int(QV_AXFUN::TextToShort(text, short(col.size)));
    else
        v = qv::RTrim(col.upper ? text.toUpper() : text);
    header_->attrs[c] = v;
    if (!isEmptyValue(v))
        header_->nulls[c] = false;
    if (col.key && !sameValue(col, v, header_->loaded[c]))
        changed_ = true;
}

bool TransactionScreen::ValidateFields(int level, int upTo)
{
    if (level == 1) {
        // The text of the field being edited goes into its attribute first.
        if (QWidget* w = focusWidget()) {
            const int idx = int(fieldWidgets_.indexOf(qobject_cast<QLineEdit*>(w)));
            if (idx >= 0 && decl_.header.fields[idx].kind == FieldKind::Enterable)
                acceptField(idx);
        }
        for (int f = headerNext_; f <= upTo; ++f) {
            if (!ValidateField(1, f))
                return false;
        }
        return true;
    }
    for (int f = gridNext_; f <= upTo; ++f)
        if (!ValidateField(2, f))
            return false;
    return true;
}

bool TransactionScreen::ValidateField(int level, int field)
{
    if (level == 2) {
        // A row field: its cell's value is already in the attributes.
        int lastKeyField = 0;
        for (const GridColumnDecl& g : decl_.grid.gridColumns) {
            const ColumnDecl* c = decl_.grid.column(g.column);
            if (g.field > 0 && c && c->key)
                lastKeyField = std::max(lastKeyField, g.field);
        }
        if (field == lastKeyField && gridMode_ == INS) {
            if (!gridKeyValidation())
                return false;
        }
        if (decl_.hooks.fieldCheck && !decl_.hooks.fieldCheck(*this, 2, field))
            return false;
        gridNext_ = field + 1;
        return true;
    }
    int idx = -1;
    for (int i = 0; i < decl_.header.fields.size(); ++i)
        if (decl_.header.fields[i].number == field)
            idx = i;
    if (idx < 0) {
        headerNext_ = field + 1;
        return true;
    }
    if (field == 1) {
        const bool ok = trap([&] { return keyValidation(); }, 1);
        if (!ok && interactive_)
            FocusKeyField();
        return ok;
    }
    const FieldDecl& f = decl_.header.fields[idx];
    const int c = decl_.header.columnIndex(f.column);
    if (c >= 0) {
        const ColumnDecl& col = decl_.header.columns[c];
        if (!sameValue(col, header_->attrs[c], header_->loaded[c]))
            changed_ = true;
        fieldWidgets_[idx]->setText(display(col, header_->attrs[c], f.picture));
        if (!isEmptyValue(header_->attrs[c]))
            header_->nulls[c] = false;
    }
    if (decl_.hooks.fieldCheck && !decl_.hooks.fieldCheck(*this, 1, field)) {
        QV_AXFUN::FocusActiveControl(this, fieldWidgets_[idx]);
        return false;
    }
    headerNext_ = field + 1;
    return true;
}

bool TransactionScreen::keyValidation()
{
    const QList<int> keys = decl_.headerOwnKeys();
    for (int k : keys)
        if (!sameValue(decl_.header.columns[k], header_->attrs[k], header_->loaded[k]))
            changed_ = true;
    ShowHeader();
    const int st = fetchByKey(1, CursorRole::Read);
    if (st == 0)
        takeOldValues(1);
    header_->rowFound = false;
    if (st != 0) {
        if (followData_ || mode_ == INS) {
            setModes(INS, 1);
            clearNonKeys(1);
            for (int i : decl_.header.nonKeyColumns())
                header_->old[i] = emptyValue(decl_.header.columns[i]);
            if (decl_.hooks.afterLoad)
                decl_.hooks.afterLoad(*this);
            if (decl_.hasGrid)
                LoadGrid();
            ShowHeader();
            ShowModeCaption();
        }
    } else {
        if (!followData_ && mode_ == INS) {
            loadHeaderFromLoaded(true);
            qv::ShowMessage(QStringLiteral("Ya existe el registro"), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            if (!interactive_)
                RequestClose();
            return false;
        }
        if (followData_)
            setModes(UPD, 1);
        header_->rowFound = true;
        loadHeaderFromLoaded(true);
        ShowModeCaption();
    }
    updateButtons();
    if (decl_.hooks.afterKeyRead && !decl_.hooks.afterKeyRead(*this, st == 0))
        return false;
    headerNext_ = 2;
    return true;
}

// ------------------------------------------------------------ navigation

int TransactionScreen::Navigate(int op)
{
    return trap([&]() -> bool {
        headerNext_ = 1;
        const QList<int> own = decl_.headerOwnKeys();
        if (own.isEmpty())
            return false;
        const int key = own.last();
        const ColumnDecl& kc = decl_.header.columns[key];
        const QVariant current = header_->attrs[key];
        Cursor& c = cursor(1, CursorRole::Navigate);
        // A key that is a screen parameter never moves: every operation reads
        // from the record the screen holds.
        const bool fixedKey = decl_.params.contains(kc.name, Qt::CaseInsensitive);
        const auto fetchFrom = [&](const QVariant& from) {
            header_->attrs[key] = fixedKey ? current : from;
            bindKeys(c, 1);
            header_->attrs[key] = current;
            const int st = c.FetchFirst();
            if (st == 0)
                readRow(c, 1);
            return st;
        };
        const auto greater = [&](const QVariant& a, const QVariant& b) {
            return kc.isNumber() ? a.toLongLong() > b.toLongLong() : qv::RTrim(a.toString()) > qv::RTrim(b.toString());
        };
        int st = 101;
        switch (op) {
        case 1:
            st = fetchFrom(emptyValue(kc));
            break;
        case 2:
        case 6:
            st = fetchFrom(current);
            while (st == 0 && !greater(header_->loaded[key], current)) {
                st = c.FetchNext();
                if (st == 0)
                    readRow(c, 1);
            }
            break;
        case 3: {
            // Previous: the nearest smaller key.
            QVariant prev;
            bool have = false;
            st = fetchFrom(emptyValue(kc));
            while (st == 0 && greater(current, header_->loaded[key])) {
                prev = header_->loaded[key];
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
            QVariant last;
            bool have = false;
            st = fetchFrom(emptyValue(kc));
            while (st == 0) {
                last = header_->loaded[key];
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
            header_->rowFound = true;
            takeOldValues(1);
            loadHeaderFromLoaded(true);
            updateButtons();
            return true;
        }
        if (op == 6) {
            lastNavFound_ = false;
            header_->rowFound = false;
            for (int k : own)
                header_->attrs[k] = emptyValue(decl_.header.columns[k]);
            for (int k : own)
                header_->loaded[k] = emptyValue(decl_.header.columns[k]);
            clearNonKeys(1);
            if (decl_.hooks.afterLoad)
                decl_.hooks.afterLoad(*this);
            ShowHeader();
            if (decl_.hasGrid)
                LoadGrid();
            updateButtons();
        }
        return false;
    }, 1) ? 0 : 101;
}

// ------------------------------------------------------- change of level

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
        if (level_ == 2) {
            mode_ = headerMode_;
            // Leaving the grid: the pending row is written first (a forward move).
            if (model_ && model_->rowEdited() && !writeGridRow()) {
                ok = false;
                break;
            }
            commitAll();
            if (closeRequested())
                break;
            headerNext_ = 1;
            level_ = 1;
            mode_ = headerMode_;
            fieldStates();
            ShowHeader();
        } else if (level_ == 0) {
            level_ = 1;
        } else if (target == 2) {
            if (!decl_.hasGrid) {
                ok = false;
                break;
            }
            mode_ = headerMode_;
            const bool valid = ValidateFields(1, decl_.header.lastField);
            if (valid && Process(1, headerMode_)) {
                gridNext_ = 1;
                level_ = 2;
            } else {
                ok = false;
                if (lockConflict_) {
                    lockConflict_ = false;
                    FocusKeyField();
                }
            }
        } else {
            headerNext_ = 1;
            level_ = 0;
        }
    }
    if (ok) {
        if (level_ == 2) {
            mode_ = gridMode_;
            followData_ = true;
            gridFieldStates();
        } else if (level_ == 1) {
            mode_ = headerMode_;
            followData_ = true;
            fieldStates();
        }
        updateButtons();
        ShowModeCaption();
    }
    busy_ = wasBusy;
    levelGuard_ = false;
    return ok;
}

// --------------------------------------------------------------- process

bool TransactionScreen::runDeleteChecks()
{
    for (const DeleteCheckDecl& d : decl_.deleteChecks) {
        const QString column = d.columnRead.isEmpty() ? d.columns.value(0) : d.columnRead;
        QStringList conds;
        for (const QString& c : d.columns)
            conds << c + QStringLiteral(" = ?");
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                .arg(column, d.table, conds.join(QStringLiteral(" AND ")));
        Cursor& c = ScreenCursor(d.cursor, sql, 0, d.datastore);
        int pos = 1;
        for (const QString& k : d.keyColumns) {
            const int i = decl_.header.columnIndex(k);
            c.SetShort(pos++, short(header_->attrs[i].toInt()));
        }
        const int st = c.FetchFirst();
        c.Close();
        if (st != 101) {
            qv::ShowMessage(QStringLiteral("Eliminación no válida, hay información en \"%1\"").arg(d.description),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            return false;
        }
    }
    if (decl_.hooks.deleteCheck && !decl_.hooks.deleteCheck(*this))
        return false;
    return true;
}

bool TransactionScreen::cascadeDelete()
{
    // The rows of the header in every parameter value. Each is locked first;
    // a row held by another user stops the delete before anything is deleted.
    Cursor& keys = cursor(1, CursorRole::ChildKeys);
    const QList<int> gkeys = decl_.grid.keyColumns();
    int pos = 1;
    for (int i : decl_.grid.keyColumns()) {
        const QString name = decl_.grid.columns[i].name;
        if (const ColumnDecl* h = decl_.header.column(name); h && h->key && !decl_.params.contains(name, Qt::CaseInsensitive)) {
            const int hi = decl_.header.columnIndex(name);
            if (h->isNumber())
                keys.SetShort(pos++, short(header_->attrs[hi].toInt()));
            else
                keys.SetText(pos++, qv::RTrim(header_->attrs[hi].toString()));
        }
    }
    QList<QVector<QVariant>> rows;
    for (int st = keys.FetchFirst(); st == 0; st = keys.FetchNext()) {
        QVector<QVariant> k(decl_.grid.columns.size());
        for (int j = 0; j < gkeys.size(); ++j) {
            const ColumnDecl& col = decl_.grid.columns[gkeys[j]];
            k[gkeys[j]] = col.isNumber() ? QVariant(int(keys.GetLong(j + 1))) : QVariant(keys.GetText(j + 1));
        }
        rows << k;
    }
    keys.SetClosable();
    const QVector<QVariant> saved = grid_->attrs;
    for (const auto& k : rows) {
        for (int i : gkeys)
            grid_->attrs[i] = k[i];
        if (fetchByKey(2, CursorRole::Lock) == 103) {
            grid_->attrs = saved;
            lockConflict_ = true;
            qv::ShowMessage(QStringLiteral("Registroreservado por otro"), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            return false;
        }
    }
    Cursor& del = cursor(2, CursorRole::Delete);
    for (const auto& k : rows) {
        for (int i : gkeys)
            grid_->attrs[i] = k[i];
        bindKeys(del, 2);
        del.Execute();
    }
    del.SetClosable();
    grid_->attrs = saved;
    return true;
}

bool TransactionScreen::write(int level)
{
    return trap([&]() -> bool {
        LevelData& l = lv(level);
        if (level == 2)
            syncGridKeys();
        if (mode_ == INS) {
            Cursor& c = cursor(level, CursorRole::Insert);
            const LevelDecl& d = ldecl(level);
            for (int i = 0; i < d.columns.size(); ++i) {
                const ColumnDecl& col = d.columns[i];
                const bool isNull = !col.key && col.nullable && l.nulls[i];
                if (col.type == ColType::Long)
                    c.SetLong(i + 1, l.attrs[i].toInt(), isNull);
                else if (col.isNumber())
                    c.SetShort(i + 1, short(l.attrs[i].toInt()), isNull);
                else
                    c.SetText(i + 1, qv::RTrim(l.attrs[i].toString()), isNull);
            }
            const int st = c.Execute();
            c.SetClosable();
            if (st == 1)
                qv::RaiseError(qv::ErrDuplicate, QStringLiteral("Ya existe el registro"));
            return st == 0;
        }
        if (mode_ == UPD) {
            if (!l.rowFound)
                return true;
            Cursor& c = cursor(level, CursorRole::Update);
            bindNonKeys(c, level, 1);
            bindKeys(c, level, int(ldecl(level).nonKeyColumns().size()) + 1);
            const int st = c.Execute();
            c.SetClosable();
            l.rowFound = false;
            return st == 0;
        }
        if (mode_ == DLT) {
            Cursor& c = cursor(level, CursorRole::Delete);
            bindKeys(c, level);
            const int st = c.Execute();
            c.SetClosable();
            return st == 0;
        }
        return false;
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

    mode_ = requested;
    ShowModeCaption();
    LevelData& l = lv(level);
    const LevelDecl& d = ldecl(level);
    if (level == 2)
        syncGridKeys();

    bool ok = trap([&]() -> bool {
        if (mode_ == DLT) {
            if (level == 1) {
                for (int i = 0; i < decl_.header.fields.size(); ++i)
                    if (decl_.header.fields[i].kind == FieldKind::Enterable && decl_.header.fields[i].number != 1)
                        fieldWidgets_[i]->setEnabled(false);
                takeOldValues(1);
                bool confirmed = runDeleteChecks();
                if (confirmed) {
                    const QString question = decl_.hasGrid
                        ? QStringLiteral("Eliminar toda la información en") + decl_.header.description + QStringLiteral("?")
                        : QStringLiteral("Realmente desea eliminar estos datos?");
                    confirmed = qv::AskYesNo(question);
                }
                if (!confirmed) {
                    setModes(UPD, 1);
                    loadHeaderFromLoaded(true);
                    fieldStates();
                    if (decl_.hasGrid)
                        FocusKeyField();
                    else
                        FocusFirstEditable();
                    return false;
                }
            } else {
                if (fetchByKey(2, CursorRole::Read) == 0)
                    takeOldValues(2);
                if (!qv::AskYesNo(QStringLiteral("Realmente desea eliminar estos datos?"))) {
                    ShowHeader();
                    gridNext_ = 1;
                    return false;
                }
            }
        }
        if (mode_ != INS) {
            const int st = fetchByKey(level, CursorRole::Lock);
            if (st == 103) {
                lockConflict_ = true;
                qv::ShowMessage(QStringLiteral("Registroreservado por otro"), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
                return false;
            }
            l.rowFound = st == 0;
            if (st != 0 || differsFromOld(level)) {
                if (level == 1) {
                    if (decl_.hasGrid)
                        FocusKeyField();
                    else
                        FocusFirstEditable();
                    headerNext_ = 1;
                } else {
                    gridNext_ = 1;
                }
                qv::ShowMessage(d.tableName() + QStringLiteral(" fue modificada."), qv::MsgButtons::Ok,
                                qv::MsgIcon::Information);
                return false;
            }
        }
        if (decl_.hooks.beforeWrite && !decl_.hooks.beforeWrite(*this, level, mode_))
            return false;
        if (level == 1 && mode_ == DLT && decl_.hasGrid && !cascadeDelete())
            return false;
        return write(level);
    }, level);

    if (!ok) {
        if (level == 1 && !decl_.hasGrid && mode_ == DLT)
            setModes(UPD, 1);
        mode_ = level == 2 ? gridMode_ : headerMode_;
        if (level == 1 && (!decl_.hasGrid || requested == DLT || level_ != 2))
            rollbackAfterFailure(1);
        ShowModeCaption();
        return false;
    }

    if (level == 1) {
        if (!decl_.hasGrid) {
            // A screen without a grid level commits right after its write.
            const QString done = mode_;
            mode_ = headerMode_;
            commitAll();
            if (closeRequested())
                return false;
            if (done == INS) {
                clearNonKeys(1);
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
                mode_ = headerMode_;
                fieldStates();
                ShowHeader();
                Navigate(6);
            }
            FocusFirstEditable();
        } else if (mode_ == DLT) {
            mode_ = headerMode_ = UPD;
            commitAll();
            if (closeRequested())
                return false;
            fieldStates();
            ShowHeader();
            Navigate(6);
            FocusKeyField();
        } else {
            header_->loaded = header_->attrs;
            takeOldValues(1);
            fieldStates();
            ShowHeader();
        }
    } else {
        // The row as written is the row as loaded from now on.
        grid_->loaded = grid_->attrs;
        takeOldValues(2);
        gridNext_ = 1;
        ShowHeader();
        mode_ = gridMode_;
    }
    ShowModeCaption();
    ShowDone();
    changed_ = false;
    return true;
}

// ---------------------------------------------------------------- confirm

bool TransactionScreen::Qv_Enter_exec()
{
    if (level_ == 2)
        return GridWriteCurrentRow();
    const bool wasBusy = busy_;
    busy_ = true;
    bool ok = false;
    if (decl_.hasGrid) {
        ok = ChangeLevel(2);
        if (ok && view_) {
            view_->setFocus();
            busy_ = false;
            GridFocusIn();
        }
    } else {
        if (level_ == 0)
            ChangeLevel(1);
        headerCur_ = decl_.header.lastField + 1;
        ok = ValidateFields(1, decl_.header.lastField);
        if (ok)
            ok = Process(1, mode_ == DSP ? headerMode_ : mode_);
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
        const int idx = int(fieldWidgets_.indexOf(qobject_cast<QLineEdit*>(w)));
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
            header_->attrs[key] = r.isEmpty() ? QVariant(0) : QVariant(r.first().toInt());
            ShowHeader();
            Navigate(5);
        }
        break;
    case 6:
        if (level_ == 2)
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
    if (headerNext_ > 1 && n >= 0 && n <= 3)
        headerNext_ = 1;
    CloseIfRequested();
}

// ------------------------------------------------------------------- grid

int TransactionScreen::gridColumnOf(int levelColumn) const
{
    const QString name = decl_.grid.columns[levelColumn].name;
    for (int g = 0; g < decl_.grid.gridColumns.size(); ++g)
        if (decl_.grid.gridColumns[g].column.compare(name, Qt::CaseInsensitive) == 0)
            return g;
    return -1;
}

bool TransactionScreen::IsNewRow(int row) const { return store_ && row >= store_->rowCount(); }

bool TransactionScreen::CellEditable(int row, int column) const
{
    if (column < 0 || column >= decl_.grid.gridColumns.size() || mode_ == DSP || level_ != 2)
        return false;
    switch (decl_.grid.gridColumns[column].edit) {
    case CellEdit::Always:
        return true;
    case CellEdit::NewRowOnly:
        return IsNewRow(row);
    case CellEdit::Never:
        return false;
    }
    return false;
}

void TransactionScreen::LoadGrid()
{
    if (!decl_.hasGrid)
        return;
    const QString keepMode = mode_, keepGrid = gridMode_;
    mode_ = gridMode_ = DSP;
    gridLoaded_ = false;
    store_->clear();
    model_->resetAll();
    gridFieldStates();
    trap([&]() -> bool {
        syncGridKeys();
        for (int i : decl_.grid.keyColumns()) {
            const QString name = decl_.grid.columns[i].name;
            const bool fixed = params_.contains(name.toUpper())
                || (decl_.header.column(name) && decl_.header.column(name)->key);
            if (!fixed)
                grid_->attrs[i] = emptyValue(decl_.grid.columns[i]);
        }
        Cursor& c = cursor(2, CursorRole::GridLoad);
        bindKeys(c, 2);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        qint32 line = -1;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            readRow(c, 2);
            QVariantList cells;
            for (const GridColumnDecl& g : decl_.grid.gridColumns) {
                const int i = decl_.grid.columnIndex(g.column);
                cells << grid_->loaded[i];
            }
            store_->addRow(++line, cells);
        }
        QApplication::restoreOverrideCursor();
        c.SetClosable();
        return true;
    }, 2);
    gridLoaded_ = true;
    model_->resetAll();
    if (store_->rowCount() > 0) {
        cellsToAttrs(0);
        view_->moveTo(0, 0);
    } else {
        clearNonKeys(2);
    }
    gridCurRow_ = -1;
    mode_ = keepMode;
    gridMode_ = keepGrid;
}

void TransactionScreen::cellsToAttrs(int row)
{
    const QVariantList cells = model_->rowValues(row);
    for (int g = 0; g < decl_.grid.gridColumns.size() && g < cells.size(); ++g) {
        const int i = decl_.grid.columnIndex(decl_.grid.gridColumns[g].column);
        if (i < 0)
            continue;
        const ColumnDecl& col = decl_.grid.columns[i];
        const QVariant v = cells[g];
        grid_->attrs[i] = v.isNull() ? emptyValue(col) : (col.isNumber() ? QVariant(v.toInt()) : QVariant(qv::RTrim(v.toString())));
        if (!isEmptyValue(grid_->attrs[i]))
            grid_->nulls[i] = false;
    }
}

QVariantList TransactionScreen::attrsToCells() const
{
    QVariantList cells;
    for (const GridColumnDecl& g : decl_.grid.gridColumns)
        cells << grid_->attrs[decl_.grid.columnIndex(g.column)];
    return cells;
}

void TransactionScreen::gridRowModeStep()
{
    if (gridMode_ == DSP || !view_)
        return;
    const int row = view_->currentRow();
    if (row < 0)
        return;
    if (row != gridCurRow_) {
        gridCurRow_ = row;
        gridNext_ = 1;
        pendingFailure_ = false;
        if (!IsNewRow(row)) {
            setModes(UPD, 2);
            cellsToAttrs(row);
            syncGridKeys();
            // The values the user sees are the values the write compares with.
            for (int i = 0; i < decl_.grid.columns.size(); ++i)
                grid_->loaded[i] = grid_->attrs[i];
            takeOldValues(2);
            grid_->rowFound = false;
        } else {
            if (gridMode_ != INS)
                clearNonKeys(2);
            setModes(INS, 2);
        }
    }
    const int col = view_->currentColumn();
    if (col >= 0) {
        const int i = decl_.grid.columnIndex(decl_.grid.gridColumns[col].column);
        if (i >= 0)
            promptFor(2, i);
    }
    ShowModeCaption();
}

void TransactionScreen::GridStartNewRow()
{
    if (!view_ || !IsNewRow(view_->currentRow()) || model_->rowEdited())
        return;
    // Typing on the add-new row starts a new row with empty attributes.
    for (int i : decl_.grid.keyColumns())
        if (gridColumnOf(i) >= 0)
            grid_->attrs[i] = emptyValue(decl_.grid.columns[i]);
    clearNonKeys(2);
    setModes(INS, 2);
    gridNext_ = 1;
    model_->setRowBuffer(view_->currentRow(), attrsToCells());
}

bool TransactionScreen::gridKeyValidation()
{
    syncGridKeys();
    return trap([&]() -> bool {
        const int st = fetchByKey(2, CursorRole::Read);
        if (st == 0) {
            takeOldValues(2);
            if (gridMode_ == INS) {
                qv::ShowMessage(QStringLiteral("Ya existe el registro"), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
                // Back to the row's last key column.
                const QList<int> keys = decl_.grid.keyColumns();
                for (int k = int(keys.size()) - 1; k >= 0; --k) {
                    const int g = gridColumnOf(keys[k]);
                    if (g >= 0) {
                        view_->moveTo(view_->currentRow(), g);
                        break;
                    }
                }
                return false;
            }
        } else if (followData_ || gridMode_ == INS) {
            setModes(INS, 2);
            clearNonKeys(2);
            // The cells typed on the new row keep their values.
            const int row = view_->currentRow();
            const QVariantList cells = model_->rowValues(row);
            for (int g = 0; g < decl_.grid.gridColumns.size() && g < cells.size(); ++g) {
                const int i = decl_.grid.columnIndex(decl_.grid.gridColumns[g].column);
                if (i >= 0 && decl_.grid.gridColumns[g].edit != CellEdit::Never && !cells[g].isNull())
                    grid_->attrs[i] = cells[g];
            }
            for (int i : decl_.grid.nonKeyColumns())
                grid_->old[i] = emptyValue(decl_.grid.columns[i]);
        }
        return true;
    }, 2);
}

bool TransactionScreen::gridValidateUpToColumn(int column)
{
    if (column < 0 || column >= decl_.grid.gridColumns.size())
        return true;
    const int field = decl_.grid.gridColumns[column].field;
    if (field <= 0)
        return true;
    cellsToAttrs(view_->currentRow());
    if (gridNext_ > field)
        gridNext_ = field;
    const bool ok = ValidateFields(2, field);
    if (ok && model_->rowEdited())
        model_->setRowBuffer(view_->currentRow(), attrsToCells());
    return ok;
}

bool TransactionScreen::writeGridRow()
{
    if (!model_->rowEdited())
        return true;
    const int row = model_->editedRow();
    cellsToAttrs(row);
    int last = 0;
    for (const GridColumnDecl& g : decl_.grid.gridColumns)
        last = std::max(last, g.field);
    if (IsNewRow(row)) {
        setModes(INS, 2);
        gridNext_ = 1;
    }
    if (!ValidateFields(2, last))
        return false;
    const bool isNew = IsNewRow(row);
    if (!Process(2, isNew ? INS : UPD))
        return false;
    const QVariantList cells = attrsToCells();
    if (isNew) {
        store_->addRow(store_->maxLine() + 1, cells);
    } else {
        store_->setRow(store_->bookmarkAt(row), cells);
    }
    model_->discardRowBuffer();
    model_->resetAll();
    view_->moveTo(row, std::max(0, view_->currentColumn()));
    gridCurRow_ = -1;
    gridRowModeStep();
    return true;
}

void TransactionScreen::discardGridRow()
{
    model_->discardRowBuffer();
    model_->resetAll();
    ShowHeader();
    headerNext_ = 1;
}

bool TransactionScreen::GridMoveTo(int row, int column, int kind)
{
    if (!view_ || busy_ || level_ != 2)
        return false;
    busy_ = true;
    struct Restore {
        bool& b;
        ~Restore() { b = false; }
    } restore{busy_};
    const int curRow = view_->currentRow();
    const int curCol = view_->currentColumn();
    const int rows = model_->rowCount();
    row = std::clamp(row, 0, rows - 1);
    if (row == curRow) {
        if (kind == 1 && column > curCol && (model_->rowEdited() || IsNewRow(row))) {
            if (pendingFailure_) {
                pendingFailure_ = false;
                return false;
            }
            if (!gridValidateUpToColumn(curCol)) {
                pendingFailure_ = true;
                return false;
            }
        }
        view_->moveTo(row, column);
        gridRowModeStep();
        return true;
    }
    if (model_->rowEdited()) {
        if (kind == 2 || kind == 3) {
            discardGridRow();   // backwards: the row's changes are dropped
        } else if (!writeGridRow()) {
            return false;
        }
    }
    pendingFailure_ = false;
    view_->moveTo(row, column);
    gridRowModeStep();
    return true;
}

bool TransactionScreen::GridStep(int kind)
{
    if (!view_)
        return false;
    const int rows = model_->rowCount();
    int row = view_->currentRow(), col = view_->currentColumn();
    const int cols = int(decl_.grid.gridColumns.size());
    if (kind == 10 || kind == 3) {   // Down / Up: same column, next / previous row
        const int target = row + (kind == 10 ? 1 : -1);
        if (target < 0 || target >= rows)
            return false;
        return GridMoveTo(target, col, kind == 10 ? 1 : 3);
    }
    if (kind == 1) {
        for (int c = col + 1; c < cols; ++c)
            if (CellEditable(row, c) && view_->isColumnHidden(c) == false)
                return GridMoveTo(row, c, 1);
        if (row + 1 < rows) {
            int first = 0;
            for (int c = 0; c < cols; ++c)
                if (CellEditable(row + 1, c)) {
                    first = c;
                    break;
                }
            return GridMoveTo(row + 1, first, 1);
        }
        // The last row: a pending row is written where it stands.
        if (model_->rowEdited()) {
            busy_ = true;
            const bool ok = writeGridRow();
            busy_ = false;
            return ok;
        }
        return false;
    }
    if (kind == 2) {
        for (int c = col - 1; c >= 0; --c)
            if (CellEditable(row, c))
                return GridMoveTo(row, c, 2);
        if (row > 0) {
            int lastCol = cols - 1;
            for (int c = cols - 1; c >= 0; --c)
                if (CellEditable(row - 1, c)) {
                    lastCol = c;
                    break;
                }
            return GridMoveTo(row - 1, lastCol, 2);
        }
        // Before the first cell: back to the header.
        if (model_->rowEdited())
            discardGridRow();
        FocusKeyField();
        return true;
    }
    return false;
}

void TransactionScreen::GridFocusIn()
{
    if (busy_ || !isOpen() || !view_)
        return;
    busy_ = true;
    HandlerScope scope(this);
    const bool ok = ChangeLevel(2);
    busy_ = false;
    if (!ok) {
        if (closeRequested())
            return;
        FocusKeyField();
        return;
    }
    busy_ = true;
    // Without a current cell, or on a locked one: the first unlocked column.
    const int row = view_->currentIndex().isValid() ? view_->currentRow() : 0;
    if (!view_->currentIndex().isValid() || !CellEditable(row, view_->currentColumn())) {
        int first = std::max(0, view_->currentColumn());
        for (int c = 0; c < decl_.grid.gridColumns.size(); ++c)
            if (CellEditable(row, c)) {
                first = c;
                break;
            }
        view_->moveTo(row, first);
    }
    gridCurRow_ = -1;
    gridRowModeStep();
    busy_ = false;
}

bool TransactionScreen::GridWriteCurrentRow()
{
    if (!model_ || !model_->rowEdited())
        return true;
    const bool wasBusy = busy_;
    busy_ = true;
    const bool ok = writeGridRow();
    busy_ = wasBusy;
    return ok;
}

bool TransactionScreen::GridDeleteSelected()
{
    if (!view_ || level_ != 2)
        return false;
    // A pending edit of the current row is dropped, as for a move upwards.
    if (model_->rowEdited())
        discardGridRow();
    QList<int> rows;
    for (const QModelIndex& ix : view_->selectionModel()->selectedRows())
        rows << ix.row();
    if (rows.isEmpty() && view_->currentRow() >= 0)
        rows << view_->currentRow();
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    bool all = true;
    const QString keepMode = gridMode_;
    for (int r : rows) {
        if (IsNewRow(r))
            continue;
        cellsToAttrs(r);
        syncGridKeys();
        const Bookmark bm = store_->bookmarkAt(r);
        if (Process(2, DLT)) {
            store_->removeRow(bm);
        } else {
            all = false;
            break;
        }
    }
    gridMode_ = keepMode;
    model_->resetAll();
    const int row = std::min(view_->currentRow() < 0 ? 0 : view_->currentRow(), model_->rowCount() - 1);
    view_->moveTo(std::max(0, row), std::max(0, view_->currentColumn()));
    gridCurRow_ = -1;
    gridRowModeStep();
    if (view_->isEnabled())
        view_->setFocus();
    return all;
}

bool TransactionScreen::GridFocusOutRequested() { return true; }

} // namespace qv::screens
