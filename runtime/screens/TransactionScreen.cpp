#include "runtime/screens/TransactionScreen.h"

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

namespace {

const QString INS = QStringLiteral("INS");
const QString UPD = QStringLiteral("UPD");
const QString DLT = QStringLiteral("DLT");
const QString DSP = QStringLiteral("DSP");

QVariant emptyValue(const ColumnDecl& c)
{
    switch (c.type) {
    case ColType::Text:
        return QVariant(QString());
    case ColType::Money:
        return QVariant::fromValue(Currency());
    case ColType::Date:
    case ColType::DateTime:
        return QVariant::fromValue(Date::empty());
    default:
        return QVariant(0);
    }
}

Currency money(const QVariant& v) { return CellMoney(v); }

Date dateOf(const QVariant& v)
{
    return v.typeId() == qMetaTypeId<Date>() ? v.value<Date>() : Date::empty();
}

bool isEmptyValue(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return true;
    if (v.typeId() == QMetaType::QString)
        return qv::RTrim(v.toString()).isEmpty();
    if (v.typeId() == qMetaTypeId<Currency>())
        return v.value<Currency>().isZero();
    if (v.typeId() == qMetaTypeId<Date>())
        return v.value<Date>().isEmpty();
    return v.toLongLong() == 0;
}

// A value held in an attribute, in the column's type.
QVariant typed(const ColumnDecl& c, const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return emptyValue(c);
    switch (c.type) {
    case ColType::Text:
        return QVariant(qv::RTrim(v.toString()));
    case ColType::Money:
        return QVariant::fromValue(money(v));
    case ColType::Date:
    case ColType::DateTime:
        return QVariant::fromValue(dateOf(v));
    default:
        return QVariant(v.typeId() == qMetaTypeId<Currency>() ? int(v.value<Currency>().raw() / Currency::Scale)
                                                                : v.toInt());
    }
}

bool sameValue(const ColumnDecl& c, const QVariant& a, const QVariant& b)
{
    switch (c.type) {
    case ColType::Text:
        return qv::RTrim(a.toString()) == qv::RTrim(b.toString());
    case ColType::Money:
        return money(a) == money(b);
    case ColType::Date:
        return qvdtfun_mod::DateCompare(dateOf(a), QStringLiteral("="), dateOf(b));
    case ColType::DateTime:
        return dateOf(a) == dateOf(b);
    default:
        return a.toLongLong() == b.toLongLong();
    }
}

QString pictureOf(const ColumnDecl& c, const QString& pictureOverride)
{
    if (!pictureOverride.isEmpty())
        return pictureOverride;
    if (!c.picture.isEmpty())
        return c.picture;
    return c.isDate() ? QStringLiteral("dd/mm/yyyy") : QString();
}

QString display(const ColumnDecl& c, const QVariant& v, const QString& pictureOverride = {})
{
    const QString picture = pictureOf(c, pictureOverride);
    switch (c.type) {
    case ColType::Money:
        return picture.isEmpty() ? money(v).toString() : qv_stdfu_mod::FormatNumber(money(v), picture);
    case ColType::Date:
    case ColType::DateTime:
        return qvdtfun_mod::FormatDate(dateOf(v), picture);
    case ColType::Text: {
        const QString t = qv::RTrim(v.toString());
        return picture.isEmpty() ? t : qv::FormatText(t, picture);
    }
    default:
        return picture.isEmpty() ? QString::number(v.toLongLong())
                                 : qv_stdfu_mod::FormatNumber(v.toLongLong(), picture);
    }
}

// A derived value shown with a picture, whatever its type.
QString displayValue(const QVariant& v, const QString& picture)
{
    if (v.typeId() == qMetaTypeId<Currency>())
        return picture.isEmpty() ? v.value<Currency>().toString() : qv_stdfu_mod::FormatNumber(v.value<Currency>(), picture);
    if (v.typeId() == qMetaTypeId<Date>())
        return qvdtfun_mod::FormatDate(v.value<Date>(), picture.isEmpty() ? QStringLiteral("dd/mm/yyyy") : picture);
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Short)
        return picture.isEmpty() ? QString::number(v.toLongLong()) : qv_stdfu_mod::FormatNumber(v.toLongLong(), picture);
    const QString t = qv::RTrim(v.toString());
    return picture.isEmpty() ? t : qv::FormatText(t, picture);
}

bool sameKey(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == qMetaTypeId<Currency>() || b.typeId() == qMetaTypeId<Currency>())
        return money(a) == money(b);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return qv::RTrim(a.toString()) == qv::RTrim(b.toString());
    return a.toLongLong() == b.toLongLong();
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

// Attributes, loaded values, old values and null indicators of one level; for
// a grid level also its grid, its row bookkeeping and its running totals.
struct TransactionScreen::LevelData {
    QVector<QVariant> attrs, loaded, old;
    QVector<bool> nulls, loadedNulls;
    bool rowFound = false;
    QString mode = UPD;
    int next = 1;
    // grid levels
    std::unique_ptr<GridStore> store;
    TransactionGridModel* model = nullptr;
    TransactionGridView* view = nullptr;
    int curRow = -1;
    bool gridLoaded = false;
    QVector<bool> hidden, locked;
    QMap<QString, QVariant> totals, saved, rowOld;
    int counter = 0, savedCounter = 0;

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
        mode = UPD;
        next = 1;
        curRow = -1;
        gridLoaded = false;
        counter = savedCounter = 0;
        totals.clear();
        for (const TotalDecl& t : d.totals)
            totals.insert(t.name, t.column.isEmpty() ? QVariant() : QVariant::fromValue(Currency()));
        saved = totals;
        rowOld.clear();
    }
};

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
            QList<GridField> fields;
            for (const GridColumnDecl& g : d.gridColumns) {
                const ColumnDecl* c = d.column(g.column);
                GridField f;
                f.name = c ? c->attribute() : g.column;
                f.type = !c ? GridFieldType::Short
                         : c->type == ColType::Text ? GridFieldType::Text
                         : c->type == ColType::Long ? GridFieldType::Long
                         : c->type == ColType::Money ? GridFieldType::Double
                         : c->isDate() ? GridFieldType::Text
                                       : GridFieldType::Short;
                f.size = c ? c->size : 0;
                fields << f;
            }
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
    // The grids go before the stores and the levels they read from.
    for (auto& l : levels_) {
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

// ------------------------------------------------------------------ form

QWidget* TransactionScreen::buildField(int i, QWidget* parent)
{
    const FieldDecl& f = decl_.header.fields[i];
    const ColumnDecl* c = decl_.header.column(f.column);
    const QFontMetrics fm(font());
    QWidget* w = nullptr;
    switch (f.control) {
    case FieldControl::CheckBox: {
        auto* box = new QCheckBox(f.label.trimmed(), parent);
        connect(box, &QCheckBox::clicked, this, [this, i] {
            if (busy_ || !isOpen())
                return;
            Trapped([&] {
                if (mode_ == DSP)
                    showField(i);   // the box keeps the value held
                else
                    acceptField(i);
            });
        });
        w = box;
        break;
    }
    case FieldControl::List: {
        auto* combo = new QComboBox(parent);
        // The whole caption of the longest entry is shown.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        connect(combo, &QComboBox::activated, this, [this, i] {
            if (busy_ || !isOpen() || closeRequested())
                return;
            Trapped([&] { acceptField(i); });
        });
        w = combo;
        break;
    }
    case FieldControl::Edit: {
        auto* edit = new QLineEdit(parent);
        if (c) {
            const int length = c->isDate() ? 10
                               : c->type == ColType::Money ? c->size + 2
                               : c->size + (c->isNumber() ? 1 : 0);
            edit->setMaxLength(length);
            const int chars = f.chars > 0 ? f.chars : (c->isText() ? std::min(c->size, 40) + 2 : length + 2);
            if (!c->isText())
                edit->setAlignment(c->isNumber() ? Qt::AlignRight : Qt::AlignLeft);
            if (!c->isText() || f.chars > 0 || c->size <= 30)
                edit->setMinimumWidth(fm.horizontalAdvance(c->isText() ? QLatin1Char('M') : QLatin1Char('9'))
                                          * std::max(chars, 6) * (c->isText() ? 3 : 4) / 4 + 12);
            if (!c->isText())
                edit->setContextMenuPolicy(Qt::PreventContextMenu);   // the right button: calculator / calendar
        } else {
            edit->setMinimumWidth(fm.horizontalAdvance(QLatin1Char('9')) * std::max(f.chars, 12) + 12);
            const QString pic = f.picture;
            if (pic.contains(QLatin1Char('#')) || pic.contains(QLatin1Char('0')))
                edit->setAlignment(Qt::AlignRight);
        }
        const bool upper = (c && (c->upper || c->picture == QLatin1String(">"))) || f.picture == QLatin1String(">");
        if (upper && !f.derived)
            QV_AXFUN::UpperCaseAsTyped(edit);
        w = edit;
        break;
    }
    }
    w->setObjectName(f.widget);
    if (f.kind != FieldKind::Enterable)
        w->setEnabled(false);
    w->installEventFilter(this);
    return w;
}

void TransactionScreen::buildForm()
{
    auto* outer = new QVBoxLayout(this);
    const QFontMetrics fm(font());
    const auto labelText = [&](const FieldDecl& f) {
        if (!f.label.isEmpty())
            return f.label;
        const ColumnDecl* c = decl_.header.column(f.column);
        return c && !f.derived ? c->caption : QString();
    };
    fieldWidgets_.clear();
    for (int i = 0; i < decl_.header.fields.size(); ++i)
        fieldWidgets_ << nullptr;

    // Fields placed in a grid of rows and columns (above and below the grids).
    QGridLayout* above = nullptr;
    QGridLayout* below = nullptr;
    // Fields that flow: "label field" pairs, two to a row; a looked-up name
    // follows its key on the same row; long texts take a row of their own.
    int labelWidth = 0;
    for (const FieldDecl& f : decl_.header.fields)
        if (f.row < 0 && f.control != FieldControl::CheckBox)
            labelWidth = std::max(labelWidth, fm.horizontalAdvance(labelText(f)));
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
        if (f.row >= 0 && !f.belowGrid && !above) {
            above = new QGridLayout;
            outer->addLayout(above);
        }
        QWidget* w = buildField(i, this);
        fieldWidgets_[i] = w;
        controls_.insert(f.widget, w);
        const QString text = labelText(f);
        if (f.row >= 0) {
            QGridLayout* grid = f.belowGrid ? nullptr : above;
            if (f.belowGrid) {
                if (!below)
                    below = new QGridLayout;
                grid = below;
            }
            int col = f.col;
            if (f.control != FieldControl::CheckBox && !text.trimmed().isEmpty()) {
                auto* label = new QLabel(text, this);
                label->setBuddy(w);
                grid->addWidget(label, f.row, col++);
            }
            grid->addWidget(w, f.row, col, 1, std::max(1, f.span));
            continue;
        }
        const ColumnDecl* c = decl_.header.column(f.column);
        const bool wide = c && c->isText() && c->size > 30 && f.control == FieldControl::Edit;
        if (f.derived) {
            if (!row)
                newRow();
            w->setMinimumWidth(fm.horizontalAdvance(QLatin1Char('M')) * 18);
            row->addWidget(w, 1);
        } else {
            if (!row || pairs == 2 || wide)
                newRow();
            if (f.control != FieldControl::CheckBox) {
                auto* label = new QLabel(text, this);
                label->setFixedWidth(labelWidth + 8);
                label->setBuddy(w);
                row->addWidget(label);
            }
            row->addWidget(w, wide ? 1 : 0);
            ++pairs;
        }
    }
    if (row)
        row->addStretch(1);
    if (above)
        above->setColumnStretch(above->columnCount(), 1);

    const double tpp = QV_AXFUN::TwipsPerPixel() > 0 ? QV_AXFUN::TwipsPerPixel() : 15.0;
    for (int n = 2; n <= decl_.levelCount(); ++n) {
        LevelData& l = lv(n);
        const LevelDecl& d = ldecl(n);
        l.store->clear();
        l.model = new TransactionGridModel(this, n, l.store.get(), &d);
        l.view = new TransactionGridView(this, n, this);
        l.view->setObjectName(d.widget.isEmpty() ? QStringLiteral("ctrS%1gs").arg(n) : d.widget);
        l.view->setModel(l.model);
        l.view->setItemDelegate(new CellDelegate(this, l.view, &d));
        bool fitted = false;
        for (int c = 0; c < d.gridColumns.size(); ++c) {
            const GridColumnDecl& g = d.gridColumns[c];
            l.view->setColumnHidden(c, l.hidden[c]);
            if (g.width > 0) {
                // The declared width, never narrower than the heading.
                const int heading = l.view->horizontalHeader()->fontMetrics().horizontalAdvance(g.caption) + 16;
                l.view->setColumnWidth(c, std::max(int(g.width / tpp), heading));
            } else {
                fitted = true;
            }
        }
        if (fitted)
            l.view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        l.view->horizontalHeader()->setStretchLastSection(true);
        outer->addWidget(l.view, 1);
    }
    if (below)
        outer->addLayout(below);
    if (!decl_.hasGrid())
        outer->addStretch(1);

    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& name, const QString& text, std::function<void()> slot) {
        return AddButton(this, buttons, buttons_, name, text, std::move(slot));
    };
    auto* enter = addButton(decl_.enterButton, tr("Aceptar"), [this] {
        if (busy_)
            return;
        HandlerScope scope(this);
        // A list closed by the click hands the focus back to the button
        // meanwhile; the click alone writes the row.
        const bool was = std::exchange(enterClicked_, true);
        Trapped([&] { Qv_Enter_exec(); });
        enterClicked_ = was;
    });
    enter->installEventFilter(this);
    enter->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    if (decl_.deleteButton) {
        auto* del = addButton(QStringLiteral("Btn_delete"), tr("Eliminar"), [this] {
            if (busy_ || level_ < 1)
                return;
            HandlerScope scope(this);
            Trapped([&] {
                if (level_ >= 2)
                    GridDeleteSelected();
                else
                    Process(1, DLT);
            });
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

QLineEdit* TransactionScreen::Field(const QString& widget) const { return qobject_cast<QLineEdit*>(controls_.value(widget)); }
QWidget* TransactionScreen::Control(const QString& widget) const
{
    if (QWidget* w = controls_.value(widget))
        return w;
    return findChild<QWidget*>(widget);
}
QPushButton* TransactionScreen::Button(const QString& name) const { return buttons_.value(name); }
TransactionGridView* TransactionScreen::GridView(int level) const { return isGrid(level) ? lv(level).view : nullptr; }
GridStore* TransactionScreen::GridTable(int level) const { return isGrid(level) ? lv(level).store.get() : nullptr; }
TransactionGridModel* TransactionScreen::GridModel(int level) const { return isGrid(level) ? lv(level).model : nullptr; }

void TransactionScreen::SetGridColumnState(int level, const QString& column, bool visible, bool locked)
{
    if (!isGrid(level))
        return;
    LevelData& l = lv(level);
    const int g = ldecl(level).gridColumnIndex(column);
    if (g < 0)
        return;
    l.hidden[g] = !visible;
    l.locked[g] = locked;
    l.view->setColumnHidden(g, !visible);
}

QList<QPair<QVariant, QString>> TransactionScreen::ListEntries(const QString& list) const
{
    return lists_.value(list.toUpper());
}

QString TransactionScreen::ListCaption(const QString& list, const QVariant& key) const
{
    if (key.isNull() || !key.isValid())
        return {};
    for (const auto& e : lists_.value(list.toUpper()))
        if (sameKey(e.first, key))
            return e.second;
    return {};
}

void TransactionScreen::SetListEntries(const QString& list, const QList<QPair<QVariant, QString>>& entries)
{
    lists_.insert(list.toUpper(), entries);
    for (int i = 0; i < decl_.header.fields.size(); ++i) {
        const FieldDecl& f = decl_.header.fields[i];
        if (f.control != FieldControl::List || f.list.compare(list, Qt::CaseInsensitive) != 0)
            continue;
        if (auto* combo = qobject_cast<QComboBox*>(fieldWidgets_[i])) {
            const QSignalBlocker block(combo);
            combo->clear();
            for (const auto& e : entries)
                combo->addItem(e.second);
            combo->setCurrentIndex(-1);
        }
        showField(i);
    }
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
    for (int r = 0; r < l.store->rowCount(); ++r) {
        const QVariantList cells = l.store->row(l.store->bookmarkAt(r));
        for (const TotalDecl& t : d.totals) {
            const int g = d.gridColumnIndex(t.column);
            if (t.column.isEmpty() || g < 0)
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
    changed_ = busy_ = levelGuard_ = lockConflict_ = lastNavFound_ = false;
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
        if (lv(2).view->isEnabled())
            lv(2).view->setFocus();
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
    if (isGrid(level) && lv(level).view->isEnabled())
        lv(level).view->setFocus();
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
    Cursor& c = ScreenCursor(name, CursorText(decl_, level, role), 0, decl_.datastore);
    if (role == CursorRole::Navigate || role == CursorRole::ChildKeys || role == CursorRole::GridLoad)
        c.SetFetchSize(d.fetchSize);
    if (role == CursorRole::Lock)
        c.SetLockRetry(false);
    return c;
}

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
        bindValue(c, pos++, level, i, d.columns[i].nullable && l.nulls[i]);
}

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
        switch (col.type) {
        case ColType::Long:
            l.loaded[i] = int(c.GetLong(pos, &isNull));
            break;
        case ColType::Short:
            l.loaded[i] = int(c.GetShort(pos, &isNull));
            break;
        case ColType::Money:
            l.loaded[i] = QVariant::fromValue(c.GetCurrency(pos, &isNull));
            break;
        case ColType::Date:
        case ColType::DateTime:
            l.loaded[i] = QVariant::fromValue(c.GetDateValue(pos, &isNull));
            break;
        case ColType::Text:
            l.loaded[i] = c.GetText(pos, &isNull);
            break;
        }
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
        const LevelDecl& above = ldecl(n - 1);
        LevelData& l = lv(n);
        for (int i : d.keyColumns()) {
            const QString name = d.columns[i].name;
            if (params_.contains(name.toUpper()))
                l.attrs[i] = params_.value(name.toUpper());
            else if (const ColumnDecl* h = above.column(name); h && h->key)
                l.attrs[i] = lv(n - 1).attrs[above.columnIndex(name)];
        }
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
            b->setEnabled(onHeader);
    if (auto* del = buttons_.value(QStringLiteral("Btn_delete"))) {
        if (onHeader) {
            del->setEnabled((followData_ && lv(1).mode == UPD && lv(1).rowFound) || callMode_ == DLT);
        } else {
            const LevelData& l = lv(level_);
            del->setEnabled(l.mode != DSP && l.view->currentRow() >= 0 && !IsNewRow(level_, l.view->currentRow()));
        }
    }
}

// --------------------------------------------------------------- display

void TransactionScreen::showField(int i)
{
    const FieldDecl& f = decl_.header.fields[i];
    QWidget* w = fieldWidgets_[i];
    QVariant v;
    const ColumnDecl* c = nullptr;
    if (f.derived) {
        v = derived_.value(f.column.toUpper());
    } else {
        const int ci = decl_.header.columnIndex(f.column);
        if (ci < 0)
            return;
        c = &decl_.header.columns[ci];
        v = lv(1).attrs[ci];
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(c ? display(*c, v, f.picture) : displayValue(v, f.picture));
    } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
        const QSignalBlocker block(b);
        const int n = v.toInt();
        b->setTristate(n != 0 && n != 1);
        b->setCheckState(n == 0 ? Qt::Unchecked : (n == 1 ? Qt::Checked : Qt::PartiallyChecked));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const QSignalBlocker block(combo);
        int index = -1;
        const auto entries = lists_.value(f.list.toUpper());
        for (int k = 0; k < entries.size(); ++k)
            if (sameKey(entries[k].first, v)) {
                index = k;
                break;
            }
        combo->setCurrentIndex(index);
    }
}

void TransactionScreen::ShowHeader()
{
    for (int i = 0; i < decl_.header.fields.size(); ++i)
        showField(i);
}

void TransactionScreen::ClearHeader()
{
    clearNonKeys(1);
    if (decl_.hooks.afterLoad)
        decl_.hooks.afterLoad(*this);
}

void TransactionScreen::fieldStates()
{
    lv(1).next = 1;
    for (int i = 0; i < decl_.header.fields.size(); ++i) {
        const FieldDecl& f = decl_.header.fields[i];
        QWidget* w = fieldWidgets_[i];
        if (f.kind == FieldKind::DisplayOnly)
            w->setEnabled(mode_ == DSP);
        else if (f.kind == FieldKind::Disabled)
            w->setEnabled(false);
        else if (decl_.fieldsDisabled && f.number != 1)
            w->setEnabled(false);
        else {
            // A delete shows the record with its non-key fields disabled.
            const int c = decl_.header.columnIndex(f.column);
            const bool key = c >= 0 && decl_.header.columns[c].key;
            w->setEnabled(mode_ != DLT || key);
        }
    }
    if (decl_.hooks.fieldStates)
        decl_.hooks.fieldStates(*this);
    updateButtons();
}

void TransactionScreen::gridFieldStates(int level)
{
    LevelData& l = lv(level);
    l.next = 1;
    if (l.model) {
        // The cells' locks follow the level and the mode; the current cell stays.
        const int row = l.view->currentRow(), col = l.view->currentColumn();
        l.model->resetAll();
        if (row >= 0 && col >= 0)
            l.view->moveTo(row, col);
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
    LevelData& h = lv(1);
    for (int i = 0; i < decl_.header.columns.size(); ++i) {
        const ColumnDecl& c = decl_.header.columns[i];
        if (!c.stored || c.held)
            continue;
        h.attrs[i] = typed(c, h.loaded[i]);
        h.nulls[i] = h.loadedNulls[i];
    }
    invalidText_.clear();
    if (decl_.hooks.afterLoad)
        decl_.hooks.afterLoad(*this);
    ShowHeader();
    if (alsoGrid && decl_.hasGrid())
        LoadGrid(2);
    mode_ = h.mode;
}

// ---------------------------------------------------------------- fields

bool TransactionScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* b = qobject_cast<QPushButton*>(watched); b && event->type() == QEvent::FocusIn
        && b->objectName() == decl_.enterButton && !busy_ && !enterClicked_
        && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
        // The confirm button taking the focus: on a grid level a changed row
        // is written; on a header-only screen the fields are validated. A
        // click leaves it to the click itself.
        if (level_ >= 2 && lv(level_).model->rowEdited()) {
            busy_ = true;
            Trapped([&] { writeGridRow(level_); });
            busy_ = false;
        } else if (level_ == 1 && !decl_.hasGrid() && changed_) {
            // Validates the fields without running the process.
            busy_ = true;
            Trapped([&] { ValidateFields(1, decl_.header.lastField); });
            busy_ = false;
        }
        return QVScreen::eventFilter(watched, event);
    }
    auto* w = qobject_cast<QWidget*>(watched);
    const int idx = w ? int(fieldWidgets_.indexOf(w)) : -1;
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
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
                bool taken = false;
                Trapped([&] { taken = fieldRightButton(idx); });
                if (taken)
                    return true;
            }
            break;
        default:
            break;
        }
    }
    return QVScreen::eventFilter(watched, event);
}

bool TransactionScreen::fieldRightButton(int idx)
{
    const FieldDecl& f = decl_.header.fields[idx];
    const ColumnDecl* c = decl_.header.column(f.column);
    auto* e = qobject_cast<QLineEdit*>(fieldWidgets_[idx]);
    if (!e || !c || c->isText() || f.derived || !e->isEnabled() || e->isReadOnly() || busy_ || mode_ == DSP)
        return false;
    busy_ = true;
    e->setEnabled(false);
    if (c->isDate()) {
        // The calendar drops down under the field.
        e->setText(qv_mcal_mod::DropCalendar(e->text(), pictureOf(*c, f.picture), e));
    } else {
        const QString text = QStringLiteral("0") + e->text().remove(QLatin1Char(','));
        const double start = c->type == ColType::Money ? Currency::fromText(text).toDouble()
                                                       : double(qv_stdfu_mod::ToLong(text));
        const double v = QVCALC_MOD::Calculator(start, e);
        e->setText(c->type == ColType::Money ? QString::number(v, 'f', std::clamp(c->decimals, 0, 4))
                                             : QString::number(qint64(v)));
    }
    e->setEnabled(true);
    acceptField(idx);
    if (!invalidText_.contains(decl_.header.columnIndex(f.column)))
        showField(idx);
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

bool TransactionScreen::OfferSelection(const QString& column, const QString& message)
{
    int idx = -1;
    for (int i = 0; i < decl_.header.fields.size(); ++i)
        if (decl_.header.fields[i].column.compare(column, Qt::CaseInsensitive) == 0)
            idx = i;
    const int col = decl_.header.columnIndex(column);
    if (idx < 0 || col < 0)
        return false;
    const FieldDecl& f = decl_.header.fields[idx];
    const ColumnDecl& c = decl_.header.columns[col];
    const bool show = qv::ShowMessage(message + QStringLiteral(". DESEA VISUALIZAR?"), qv::MsgButtons::YesNo,
                                      qv::MsgIcon::Question) == qv::MsgAnswer::Yes;
    if (show && !f.prompt.isEmpty()) {
        const bool wasBusy = busy_;
        busy_ = true;
        const QVariantList r = OpenSelection(f.prompt);
        busy_ = wasBusy;
        lv(1).attrs[col] = r.isEmpty() ? emptyValue(c) : typed(c, r.first());
        lv(1).nulls[col] = false;
        ShowModeCaption();
    }
    showField(idx);
    return false;   // the caller's check fails: the focus goes back to the field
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
            lv(1).attrs[col] = r.isEmpty() ? emptyValue(*c) : typed(*c, r.first());
            if (!isEmptyValue(lv(1).attrs[col]))
                lv(1).nulls[col] = false;
            showField(idx);
        }
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && qobject_cast<QCheckBox*>(fieldWidgets_[idx])) {
        QV_AXFUN::NextField();   // Enter moves on from a tick box as from any field
        return true;
    }
    if (c && c->isNumber() && !f.derived && f.control == FieldControl::Edit && !NumberKeyAccepted(e))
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
    // The level change put the focus elsewhere (a new blank record starts at
    // its first field): this field's checks do not run.
    if (focusWidget() != fieldWidgets_[idx]) {
        busy_ = false;
        return;
    }
    headerCur_ = f.number;
    interactive_ = true;
    const bool valid = ValidateFields(1, f.number - 1);
    interactive_ = false;
    if (valid) {
        if (auto* e = qobject_cast<QLineEdit*>(fieldWidgets_[idx]))
            e->selectAll();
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
    if (f.number == 1 && mode_ == DSP && callMode_.isEmpty()) {
        acceptField(idx);
        busy_ = true;
        Navigate(5);
        busy_ = false;
        return;
    }
    acceptField(idx);
    if (level_ == 1 && lv(1).next > f.number)
        lv(1).next = f.number;
}

void TransactionScreen::acceptField(int idx)
{
    const FieldDecl& f = decl_.header.fields[idx];
    const int c = decl_.header.columnIndex(f.column);
    if (c < 0 || f.derived || callMode_ == DSP)
        return;
    const ColumnDecl& col = decl_.header.columns[c];
    LevelData& h = lv(1);
    QWidget* w = fieldWidgets_[idx];
    QVariant v;
    invalidText_.remove(c);
    if (auto* b = qobject_cast<QCheckBox*>(w)) {
        v = b->checkState() == Qt::Checked ? QVariant(1) : b->checkState() == Qt::Unchecked ? QVariant(0) : h.attrs[c];
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const auto entries = lists_.value(f.list.toUpper());
        const int k = combo->currentIndex();
        v = (k >= 0 && k < entries.size()) ? typed(col, entries[k].first) : h.attrs[c];
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        QString text = e->text();
        switch (col.type) {
        case ColType::Long:
            v = QV_AXFUN::TextToLong(text, short(col.size));
            break;
        case ColType::Short:
            v = int(QV_AXFUN::TextToShort(text, short(col.size)));
            break;
        case ColType::Money:
            v = QVariant::fromValue(QV_AXFUN::TextToCurrency(text, short(col.size), short(col.decimals)));
            break;
        case ColType::Date:
        case ColType::DateTime: {
            short invalid = 0;
            v = QVariant::fromValue(qv_stdfu_mod::TextToDate(text, pictureOf(col, f.picture), invalid));
            if (invalid != 0)
                invalidText_.insert(c);
            break;
        }
        case ColType::Text:
            v = qv::RTrim(col.upper || f.picture == QLatin1String(">") ? text.toUpper() : text);
            break;
        }
    } else {
        return;
    }
    h.attrs[c] = v;
    if (!isEmptyValue(v))
        h.nulls[c] = false;
    if (col.key && !sameValue(col, v, h.loaded[c]))
        changed_ = true;
    if (level_ == 1 && h.next > f.number && f.number > 0)
        h.next = f.number;
}

bool TransactionScreen::ValidateFields(int level, int upTo)
{
    if (level == 1) {
        // A screen called to show a record checks nothing.
        if (callMode_ == DSP)
            return false;
        // The text of the field being edited goes into its attribute first.
        if (QWidget* w = focusWidget()) {
            const int idx = int(fieldWidgets_.indexOf(w));
            if (idx >= 0 && decl_.header.fields[idx].kind == FieldKind::Enterable)
                acceptField(idx);
        }
    }
    for (int f = lv(level).next; f <= upTo; ++f)
        if (!ValidateField(level, f))
            return false;
    return true;
}

bool TransactionScreen::ValidateField(int level, int field)
{
    if (level >= 2) {
        // A row field: its cell's value is already in the attributes.
        const LevelDecl& d = ldecl(level);
        int lastKeyField = 0;
        for (const GridColumnDecl& g : d.gridColumns) {
            const ColumnDecl* c = d.column(g.column);
            if (g.field > 0 && c && c->key)
                lastKeyField = std::max(lastKeyField, g.field);
        }
        if (field == lastKeyField && !gridKeyValidation(level))
            return false;
        if (decl_.hooks.fieldCheck && !decl_.hooks.fieldCheck(*this, level, field))
            return false;
        lv(level).next = field + 1;
        return true;
    }
    int idx = -1;
    for (int i = 0; i < decl_.header.fields.size(); ++i)
        if (decl_.header.fields[i].number == field)
            idx = i;
    if (idx < 0) {
        lv(1).next = field + 1;
        return true;
    }
    if (field == 1) {
        const bool ok = trap([&] { return keyValidation(); }, 1);
        if (!ok && interactive_ && !closeRequested())
            FocusKeyField();
        return ok;
    }
    const FieldDecl& f = decl_.header.fields[idx];
    const int c = decl_.header.columnIndex(f.column);
    if (c >= 0) {
        const ColumnDecl& col = decl_.header.columns[c];
        if (!sameValue(col, lv(1).attrs[c], lv(1).loaded[c]))
            changed_ = true;
        if (!invalidText_.contains(c))
            showField(idx);
        if (!isEmptyValue(lv(1).attrs[c]))
            lv(1).nulls[c] = false;
    }
    bool ok = true;
    if (decl_.hooks.fieldCheck)
        ok = trap([&] { return decl_.hooks.fieldCheck(*this, 1, field); }, 1);
    if (!ok) {
        if (!closeRequested())
            QV_AXFUN::FocusActiveControl(this, fieldWidgets_[idx]);
        return false;
    }
    lv(1).next = field + 1;
    return true;
}

bool TransactionScreen::keyValidation()
{
    LevelData& h = lv(1);
    const QList<int> keys = decl_.headerOwnKeys();
    for (int k : keys)
        if (!sameValue(decl_.header.columns[k], h.attrs[k], h.loaded[k]))
            changed_ = true;
    ShowHeader();
    int st = fetchByKey(1, CursorRole::Read);
    // A proposal taken meanwhile is still a new record: the write numbers it.
    if (st == 0 && !followData_ && mode_ == INS && decl_.numberedAtWrite)
        st = 100;
    if (st == 0)
        takeOldValues(1);
    h.rowFound = false;
    if (st != 0) {
        if (followData_ || mode_ == INS) {
            setModes(INS, 1);
            clearNonKeys(1);
            for (int i : decl_.header.nonKeyColumns())
                h.old[i] = emptyValue(decl_.header.columns[i]);
            invalidText_.clear();
            if (decl_.hooks.afterLoad)
                decl_.hooks.afterLoad(*this);
            if (decl_.hasGrid())
                LoadGrid(2);
            ShowHeader();
            ShowModeCaption();
        }
    } else {
        if (!followData_ && mode_ == INS) {
            loadHeaderFromLoaded(true);
            qv::ShowMessage(QStringLiteral("Ya existe el registro"), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            // Outside the key field's own check the screen cannot go on with
            // that key; a key the user cannot type keeps the screen open.
            bool keyTyped = false;
            for (const FieldDecl& f : decl_.header.fields)
                keyTyped = keyTyped || (f.number == 1 && f.kind == FieldKind::Enterable);
            if (!interactive_ && keyTyped)
                RequestClose();
            return false;
        }
        if (followData_)
            setModes(UPD, 1);
        h.rowFound = true;
        loadHeaderFromLoaded(true);
        ShowModeCaption();
    }
    updateButtons();
    if (decl_.hooks.afterKeyRead && !decl_.hooks.afterKeyRead(*this, st == 0))
        return false;
    h.next = 2;
    return true;
}

// ------------------------------------------------------------ navigation

int TransactionScreen::Navigate(int op)
{
    return trap([&]() -> bool {
        LevelData& h = lv(1);
        h.next = 1;
        const QList<int> own = decl_.headerOwnKeys();
        if (own.isEmpty())
            return false;
        const int key = own.last();
        const ColumnDecl& kc = decl_.header.columns[key];
        const QVariant current = h.attrs[key];
        Cursor& c = cursor(1, CursorRole::Navigate);
        // A key that is a screen parameter never moves: every operation reads
        // from the record the screen holds.
        const bool fixedKey = decl_.params.contains(kc.name, Qt::CaseInsensitive);
        const auto fetchFrom = [&](const QVariant& from) {
            h.attrs[key] = fixedKey ? current : from;
            bindKeys(c, 1);
            h.attrs[key] = current;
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
            while (st == 0 && !greater(h.loaded[key], current)) {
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
            while (st == 0 && greater(current, h.loaded[key])) {
                prev = h.loaded[key];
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
                last = h.loaded[key];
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
            for (int k : own)
                h.attrs[k] = emptyValue(decl_.header.columns[k]);
            for (int k : own)
                h.loaded[k] = emptyValue(decl_.header.columns[k]);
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
        if (ldecl(level).leaveWritesRow) {
            // A forward move: the pending row is written first.
            if (!writeGridRow(level))
                return false;
        } else {
            discardGridRow(level);
        }
    }
    // The totals and the counter as of the last accepted row.
    restoreTotals(level);
    writeCounter(level);
    l.curRow = -1;
    return true;
}

void TransactionScreen::writeCounter(int level)
{
    const NumberingDecl& n = ldecl(level).numbering;
    if (n.column.isEmpty())
        return;
    const LevelDecl& above = ldecl(level - 1);
    const int ci = above.columnIndex(n.counter);
    LevelData& a = lv(level - 1);
    a.attrs[ci] = lv(level).counter;
    Cursor& c = ScreenCursor(n.cursor, CounterCursorText(decl_, level));
    bindValue(c, 1, level - 1, ci);
    bindKeys(c, level - 1, 2);
    const int st = c.Execute();
    c.SetClosable();
    if (st == 0) {
        // The screen's own write is no change by somebody else.
        a.loaded[ci] = a.old[ci] = a.attrs[ci];
    }
}

void TransactionScreen::clearGridsBelow(int level)
{
    for (int n = level + 1; n <= decl_.levelCount(); ++n) {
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
        if (level_ > target && level_ >= 2) {
            // Leaving a grid level upwards.
            if (!leaveGridLevel(level_)) {
                ok = false;
                break;
            }
            if (level_ == 2) {
                mode_ = lv(1).mode;
                commitAll();
                if (closeRequested())
                    break;
                lv(1).next = 1;
                level_ = 1;
                mode_ = lv(1).mode;
                fieldStates();
                ShowHeader();
                if (decl_.hooks.afterCommit)
                    decl_.hooks.afterCommit(*this);
                if (closeRequested())
                    break;
            } else {
                level_ -= 1;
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
            if (valid && Process(1, lv(1).mode)) {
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
            lv(n + 1).next = 1;
            level_ = n + 1;
            saveTotals(n + 1);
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

// --------------------------------------------------------------- process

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
// What a write that did not go through tells the user.
void reportWriteStatus(int st)
{
    if (st == 103)
        qv::ShowMessage(QStringLiteral("Registroreservado por otro"), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    else if (st == 1)
        qv::ShowMessage(QStringLiteral("Ya existe el registro"), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    else if (st != 0 && st != 101)
        qv::ShowMessage(qvcsgral_MOD::StatusText, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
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
        if (n >= decl_.levelCount())
            return;
        const int child = n + 1;
        const LevelDecl& above = ldecl(n);
        const LevelDecl& g = ldecl(child);
        Cursor& keys = cursor(n, CursorRole::ChildKeys);
        int pos = 1;
        for (int i : g.keyColumns())
            if (const ColumnDecl* h = above.column(g.columns[i].name); h && h->key)
                bindValue(keys, pos++, n, above.columnIndex(g.columns[i].name));
        const QList<int> gkeys = g.keyColumns();
        QList<QVector<QVariant>> rows;
        for (int st = keys.FetchFirst(); st == 0; st = keys.FetchNext()) {
            QVector<QVariant> k(g.columns.size());
            for (int j = 0; j < gkeys.size(); ++j) {
                const ColumnDecl& col = g.columns[gkeys[j]];
                k[gkeys[j]] = col.type == ColType::Text ? QVariant(keys.GetText(j + 1))
                              : col.type == ColType::Money ? QVariant::fromValue(keys.GetCurrency(j + 1))
                                                           : QVariant(int(keys.GetLong(j + 1)));
            }
            rows << k;
        }
        keys.SetClosable();
        for (const auto& k : rows) {
            for (int i : gkeys)
                lv(child).attrs[i] = k[i];
            doomed << Doomed{child, k};
            collect(child);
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
            qv::ShowMessage(QStringLiteral("Registroreservado por otro"), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            return false;
        }
    }
    std::stable_sort(doomed.begin(), doomed.end(), [](const Doomed& a, const Doomed& b) { return a.level > b.level; });
    for (const Doomed& d : doomed) {
        setKeys(d);
        Cursor& del = cursor(d.level, CursorRole::Delete);
        bindKeys(del, d.level);
        const int st = del.Execute();
        del.SetClosable();
        if (st != 0) {
            // A row that will not go stops the whole delete.
            reportWriteStatus(st);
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
                    bindValue(c, pos++, level, i, !col.key && col.nullable && l.nulls[i]);
                }
                return c.Execute();
            };
            st = decl_.hooks.numberedInsert ? decl_.hooks.numberedInsert(*this, level, insert) : insert();
            c.SetClosable();
            if (st == 1)
                qv::RaiseError(qv::ErrDuplicate, QStringLiteral("Ya existe el registro"));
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
            st = c.Execute();
            c.SetClosable();
        } else {
            return false;
        }
        // A row held by another user, a missing parent: the user is told.
        reportWriteStatus(st);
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

    LevelData& l = lv(level);
    const LevelDecl& d = ldecl(level);
    const QString rowMode = l.mode;
    mode_ = requested;
    ShowModeCaption();
    if (level >= 2)
        syncKeys(level);

    bool ok = trap([&]() -> bool {
        if (mode_ == DLT) {
            if (level == 1) {
                for (int i = 0; i < decl_.header.fields.size(); ++i)
                    if (decl_.header.fields[i].kind == FieldKind::Enterable && decl_.header.fields[i].number != 1)
                        fieldWidgets_[i]->setEnabled(false);
                takeOldValues(1);
                bool confirmed = runDeleteChecks();
                if (confirmed) {
                    const QString question = decl_.hasGrid()
                        ? QStringLiteral("Eliminar toda la información en") + decl_.header.description + QStringLiteral("?")
                        : QStringLiteral("Realmente desea eliminar estos datos?");
                    confirmed = qv::AskYesNo(question);
                }
                if (!confirmed) {
                    if (callMode_ == DLT)
                        return false;
                    setModes(UPD, 1);
                    loadHeaderFromLoaded(true);
                    fieldStates();
                    if (decl_.hasGrid())
                        FocusKeyField();
                    else
                        FocusFirstEditable();
                    return false;
                }
            } else {
                if (fetchByKey(level, CursorRole::Read) == 0 && !decl_.gridOnly)
                    takeOldValues(level);
                if (decl_.gridOnly && !runDeleteChecks(level)) {
                    l.next = 1;
                    return false;
                }
                // The totals lose the row while its delete is asked.
                l.mode = DLT;
                RecomputeRow(level);
                if (!qv::AskYesNo(QStringLiteral("Realmente desea eliminar estos datos?"))) {
                    ShowHeader();
                    l.next = 1;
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
                rowChangedByOther_ = true;
                if (level == 1) {
                    if (decl_.hasGrid())
                        FocusKeyField();
                    else
                        FocusFirstEditable();
                    lv(1).next = 1;
                } else {
                    l.next = 1;
                }
                qv::ShowMessage(d.tableName() + QStringLiteral(" fue modificada."), qv::MsgButtons::Ok,
                                qv::MsgIcon::Information);
                return false;
            }
        }
        if (decl_.hooks.beforeWrite && !decl_.hooks.beforeWrite(*this, level, mode_))
            return false;
        if (mode_ == DLT && level < decl_.levelCount() && !cascadeDelete(level))
            return false;
        return write(level);
    }, level);

    if (!ok) {
        if (level >= 2) {
            l.mode = rowMode;
            restoreTotals(level);
            // Each row is a unit of work of its own: its locks go with it.
            if (decl_.gridOnly)
                qv::data::RollbackAll();
        } else if (!decl_.hasGrid() && requested == DLT) {
            setModes(UPD, 1);
        }
        mode_ = level >= 2 ? l.mode : lv(1).mode;
        if (level == 1 && (!decl_.hasGrid() || requested == DLT || level_ != 2))
            rollbackAfterFailure(1);
        if (level == 1)
            for (int n = 2; n <= decl_.levelCount(); ++n)
                restoreTotals(n);
        ShowModeCaption();
        return false;
    }

    if (level == 1) {
        if (!decl_.hasGrid()) {
            // A screen without a grid level commits right after its write.
            const QString done = mode_;
            mode_ = lv(1).mode;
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
                mode_ = lv(1).mode;
                fieldStates();
                ShowHeader();
                Navigate(6);
            }
            FocusFirstEditable();
        } else if (mode_ == DLT) {
            for (int n = 2; n <= decl_.levelCount(); ++n)
                saveTotals(n);
            if (!callMode_.isEmpty()) {
                // Called to delete this record: done, the screen closes.
                lv(1).mode = DLT;
                commitAll();
                RequestClose();
                return true;
            }
            mode_ = UPD;
            lv(1).mode = UPD;
            commitAll();
            if (closeRequested())
                return false;
            fieldStates();
            ShowHeader();
            Navigate(6);
            FocusKeyField();
        } else {
            lv(1).loaded = lv(1).attrs;
            takeOldValues(1);
            for (int n = 2; n <= decl_.levelCount(); ++n)
                saveTotals(n);
            fieldStates();
            ShowHeader();
        }
    } else {
        if (decl_.gridOnly)
            commitAll();
        // The row as written is the row as loaded from now on.
        l.loaded = l.attrs;
        takeOldValues(level);
        l.next = 1;
        l.mode = rowMode;
        saveTotals(level);
        l.rowOld = rowContribution(level);
        ShowHeader();
        mode_ = l.mode;
    }
    ShowModeCaption();
    ShowDone();
    changed_ = false;
    // A screen without a grid level has committed its write here: the
    // after-commit hook runs as it does when a grid level is left.
    if (level == 1 && !decl_.hasGrid() && decl_.hooks.afterCommit)
        decl_.hooks.afterCommit(*this);
    return true;
}

// ---------------------------------------------------------------- confirm

bool TransactionScreen::Qv_Enter_exec()
{
    if (level_ >= 2)
        return GridWriteCurrentRow();
    const bool wasBusy = busy_;
    busy_ = true;
    bool ok = false;
    if (decl_.hasGrid()) {
        ok = ChangeLevel(2);
        if (ok && lv(2).view->isEnabled())
            lv(2).view->setFocus();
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
            lv(1).attrs[key] = r.isEmpty() ? QVariant(0) : typed(decl_.header.columns[key], r.first());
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
        l.counter = Attr(level - 1, numbering.counter).toInt();
    saveTotals(level);
    if (l.store->rowCount() > 0) {
        cellsToAttrs(level, 0);
        l.view->moveTo(0, 0);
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
}

QVariantList TransactionScreen::attrsToCells(int level) const
{
    const LevelDecl& d = ldecl(level);
    QVariantList cells;
    for (const GridColumnDecl& g : d.gridColumns)
        cells << lv(level).attrs[d.columnIndex(g.column)];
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
            if (level < decl_.levelCount())
                LoadGrid(level + 1);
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
            // A grid-only screen compares a change with the row as the grid
            // loaded it, not with this reading.
            if (!decl_.gridOnly || l.mode == INS)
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
    if (decl_.hooks.rowCheck && !decl_.hooks.rowCheck(*this, level))
        return false;
    const bool isNew = IsNewRow(level, row);
    setModes(isNew ? INS : UPD, level);
    // The row's computed columns and the totals with the row as it stands.
    if (decl_.hooks.computeRow || !d.totals.isEmpty())
        RecomputeRow(level);
    rowChangedByOther_ = false;
    if (!Process(level, isNew ? INS : UPD)) {
        if (decl_.gridOnly && rowChangedByOther_)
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
    l.view->moveTo(row, std::max(0, l.view->currentColumn()));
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
                if (d.columns[i].stored)
                    l.attrs[i] = typed(d.columns[i], l.loaded[i]);
            l.store->setRow(bm, attrsToCells(level));
        } else {
            l.store->removeRow(bm);
        }
    }
    l.rowFound = false;
    l.model->resetAll();
    const int rows = l.model->rowCount();
    l.view->moveTo(std::clamp(row, 0, std::max(0, rows - 1)), std::max(0, l.view->currentColumn()));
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
        if (row + 1 < rows) {
            int first = 0;
            for (int c = 0; c < cols; ++c)
                if (open(row + 1, c)) {
                    first = c;
                    break;
                }
            return GridMoveTo(level, row + 1, first, 1);
        }
        // The last row: a pending row is written where it stands.
        l.view->commitEditor();
        if (l.model->rowEdited() && !busy_) {
            busy_ = true;
            const bool ok = writeGridRow(level);
            busy_ = false;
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
        if (level == 2)
            FocusKeyField();
        else if (lv(level - 1).view->isEnabled())
            lv(level - 1).view->setFocus();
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
    if (l.view->isEnabled())
        l.view->setFocus();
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
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    bool all = true;
    const QString keepMode = l.mode;
    for (int r : rows) {
        if (IsNewRow(level, r))
            continue;
        cellsToAttrs(level, r);
        syncKeys(level);
        if (decl_.gridOnly) {
            l.loaded = l.attrs;
            takeOldValues(level);
        }
        l.rowOld = rowContribution(level);
        const Bookmark bm = l.store->bookmarkAt(r);
        rowChangedByOther_ = false;
        if (Process(level, DLT)) {
            l.store->removeRow(bm);
            l.model->resetAll();
        } else {
            if (decl_.gridOnly && rowChangedByOther_)
                showStoredRow(level, r);
            all = false;
            break;
        }
    }
    l.mode = keepMode;
    l.model->resetAll();
    const int row = std::min(l.view->currentRow() < 0 ? 0 : l.view->currentRow(), l.model->rowCount() - 1);
    l.view->moveTo(std::max(0, row), std::max(0, l.view->currentColumn()));
    l.curRow = -1;
    gridRowModeStep(level);
    if (l.view->isEnabled())
        l.view->setFocus();
    return all;
}

} // namespace qv::screens
