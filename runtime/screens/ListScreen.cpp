#include "runtime/screens/ListScreen.h"

#include "runtime/screens/ButtonRow.h"
#include "runtime/screens/GridHeadings.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/GridColumns.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/PressGuard.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/ui/BoxFocus.h"
#include "runtime/ui/SelectOnEntry.h"
#include "runtime/screens/NumberKeys.h"
#include "runtime/screens/QvGrids.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace qv::screens {

namespace {
// The connection of the list's datastore (Default when it is not connected).
short listConn(const ListDecl& d)
{
    const short conn = qv::data::ConnHandle(d.datastore);
    return conn >= 0 ? conn : qvmdlcon_MOD::ConnDefault;
}
} // namespace

using qv::data::Cursor;

namespace {

bool isDateType(ColType t) { return t == ColType::Date || t == ColType::DateTime; }

QList<GridField> fieldsOf(const ListDecl& d)
{
    QList<GridField> out;
    for (const ListColumnDecl& c : d.columns)
        out << GridField{c.field, c.type == ColType::Text ? GridFieldType::Text
                                  : isDateType(c.type)                ? GridFieldType::Text
                                  : c.type == ColType::Money  ? GridFieldType::Long
                                  : (c.type == ColType::Long ? GridFieldType::Long : GridFieldType::Short),
                         isDateType(c.type) ? 19 : c.size};
    return out;
}

const QString kDatePicture = QStringLiteral("dd/mm/yyyy");

// A date column or filter is kept as its "yyyy-mm-dd" text (the empty date
// as "0001-01-01"), which sorts as the dates do.
QString isoDay(const qv::Date& d) { return d.isEmpty() ? QStringLiteral("0001-01-01") : qvdtfun_mod::ToIsoDate(d).left(10); }

qv::Date dayOf(const QVariant& v)
{
    const QString t = v.toString().left(10);
    return (t.isEmpty() || t == QLatin1String("0001-01-01")) ? qv::Date::empty() : qvdtfun_mod::IsoToDate(t);
}

bool anyEditable(const ListDecl& d)
{
    return std::any_of(d.columns.begin(), d.columns.end(), [](const ListColumnDecl& c) { return c.editable; });
}

// The editor of a cell typed into: a number takes only the keys of a number
// box, a text of the picture ">" is in capitals as typed; F1 opens the
// screen's help topic, as it does on the grid.
class ListCellKeys : public QObject {
public:
    ListCellKeys(ListScreen* screen, bool number, QObject* parent) : QObject(parent), screen_(screen), number_(number) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(event);
            if (ke->key() == Qt::Key_F1) {
                screen_->ShowHelp();
                return true;
            }
            if (number_ && !NumberKeyAccepted(ke))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ListScreen* screen_;
    bool number_;
};

class ListCellDelegate : public QStyledItemDelegate {
public:
    ListCellDelegate(ListScreen* screen, QObject* parent) : QStyledItemDelegate(parent), screen_(screen) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line)
            return editor;
        const ListColumnDecl& c = screen_->decl().columns.at(index.column());
        const bool number = c.type != ColType::Text;
        line->installEventFilter(new ListCellKeys(screen_, number, line));
        if (c.type == ColType::Text && c.picture == QLatin1String(">"))
            QV_AXFUN::UpperCaseAsTyped(line);
        // A number one character more: its limit, with a beep, beyond the digits;
        // an amount its sign, point, decimals and grouping.
        line->setMaxLength(c.type == ColType::Text ? c.size : c.type == ColType::Money ? c.size + 6 : c.size + 1);
        return editor;
    }

private:
    ListScreen* screen_;
};

// The grid of a list: Ctrl+End (or End) loads every row and goes to the last.
// A list with cells to type into opens their editor on a key typed or F2;
// a double click still confirms.
class ListGridView : public QTableView {
public:
    ListGridView(ListScreen* screen, QWidget* parent) : QTableView(parent), screen_(screen)
    {
        UseMeasuredHeadings(this);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        if (anyEditable(screen->decl())) {
            setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
            setItemDelegate(new ListCellDelegate(screen, this));
        } else {
            setEditTriggers(QAbstractItemView::NoEditTriggers);
        }
        horizontalHeader()->setStretchLastSection(true);
        horizontalHeader()->setSectionsClickable(true);
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_End && (e->modifiers() & Qt::ControlModifier)) {
            screen_->JumpToEnd();
            return;
        }
        // Enter that ended a cell's edit stays in the grid.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && state() != QAbstractItemView::EditingState) {
            focusNextChild();
            return;
        }
        QTableView::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QTableView::focusInEvent(e);
        screen_->Refresh();
        if (!currentIndex().isValid() && model() && model()->rowCount() > 0)
            setCurrentIndex(model()->index(0, 0));
    }

private:
    ListScreen* screen_;
};

} // namespace

// ------------------------------------------------------------------ loader

void PagedGridLoader::addCurrentRow()
{
    if (readRow) {
        QVariantList own = readRow(*cursor_);
        if (completeRow)
            completeRow(own);
        store_.addRow(++rowCounter_, own);
        return;
    }
    // The statement's columns are the select list: each column's position
    // in it, found once (0: not read by the statement).
    if (positions_.empty()) {
        QStringList select = decl_.selectColumns;
        if (select.isEmpty())
            for (const ListColumnDecl& x : decl_.columns)
                select << x.column;
        for (const ListColumnDecl& c : decl_.columns) {
            int pos = 0;
            for (int i = 0; i < select.size(); ++i)
                if (select[i].compare(c.column, Qt::CaseInsensitive) == 0)
                    pos = i + 1;
            positions_.push_back(pos);
        }
    }
    QVariantList values;
    values.reserve(decl_.columns.size());
    for (qsizetype k = 0; k < decl_.columns.size(); ++k) {
        const ListColumnDecl& c = decl_.columns[k];
        const int pos = positions_[size_t(k)];
        bool isNull = false;
        if (pos == 0) {
            values << QVariant();
        } else if (c.type == ColType::Text) {
            const QString t = cursor_->GetText(pos, &isNull);
            values << (isNull ? QVariant() : QVariant(qv::RTrim(t)));
        } else if (isDateType(c.type)) {
            const QString t = cursor_->GetDate(pos, &isNull);
            values << (isNull ? QVariant() : QVariant(t.left(c.type == ColType::Date ? 10 : 19)));
        } else if (c.type == ColType::Money) {
            // Money stays exact: its ten-thousandths, never a double.
            const qv::Currency m = cursor_->GetCurrency(pos, &isNull);
            values << (isNull ? QVariant() : QVariant(qlonglong(m.raw())));
        } else {
            const int v = int(cursor_->GetLong(pos, &isNull));
            values << (isNull ? QVariant() : QVariant(v));
        }
    }
    if (completeRow)
        completeRow(values);
    store_.addRow(++rowCounter_, values);
}

int PagedGridLoader::Load(int action, int count)
{
    int added = 0;
    // A read error goes to the error trap; the list then holds what it read.
    if (!Trapped([&] { added = load(action, count); })) {
        allLoaded_ = true;
        empty_ = store_.isEmpty();
    }
    return added;
}

int PagedGridLoader::load(int action, int count)
{
    int added = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    if (action == 1) {
        // The reading before, not read to its end, gives its statement back
        // (this reload may run another statement, or none).
        Release();
        rowCounter_ = -1;
        allLoaded_ = false;
        empty_ = false;
        store_.clear();
        if (knownEmpty && knownEmpty()) {
            allLoaded_ = true;
            empty_ = true;
            cursor_ = nullptr;
            return 0;
        }
        qvcsgral_MOD::ConnectOnce();
        const auto [name, sql] = statement ? statement() : std::pair(decl_.cursor, ListSql(decl_));
        cursorName_ = name;
        cursor_ = &Cursor::Declare(listConn(decl_), name, decl_.object, sql);
        // The server sends a page and the row after it in one go (the list's
        // few rows at a time cost a round trip each).
        cursor_->SetFetchSize(std::max(decl_.fetchSize, PageSize + 2));
        cursor_->SetLockRetry(true);
        if (bindParameters)
            bindParameters(*cursor_);
        onRow_ = cursor_->FetchFirst() == 0;
        if (!onRow_) {
            allLoaded_ = true;
            empty_ = true;
            cursor_->SetClosable();
            return 0;
        }
        count = 0;
    }
    if (allLoaded_ || !cursor_)
        return 0;
    if (rowCounter_ >= count + PageSize)
        return 0;   // enough rows are loaded already
    // The whole rest (a jump to the end) comes from the server in large
    // pages, not in the list's few rows at a time.
    if (count >= AllRows)
        cursor_->SetFetchSize(std::max(decl_.fetchSize, kRestFetchSize));
    while (onRow_) {
        addCurrentRow();
        ++added;
        onRow_ = cursor_->FetchNext() == 0;
        if (rowCounter_ >= count + PageSize && added > PageSize)
            break;
    }
    if (!onRow_) {
        allLoaded_ = true;
        cursor_->SetClosable();
    }
    empty_ = store_.isEmpty();
    return added;
}

void PagedGridLoader::Release()
{
    // Found again by its name: a data layer configured anew since holds
    // other cursors.
    if (cursor_ && !allLoaded_ && qvcsgral_MOD::Connected)
        if (Cursor* c = Cursor::Find(listConn(decl_), cursorName_))
            c->SetClosable();
    cursor_ = nullptr;
    allLoaded_ = true;
    onRow_ = false;
}

// ------------------------------------------------------------------- model

ListGridModel::ListGridModel(const ListDecl& decl, GridStore& store, PagedGridLoader& loader, QObject* parent)
    : QAbstractTableModel(parent), decl_(decl), store_(store), loader_(loader) {}

int ListGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }
int ListGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(decl_.columns.size()); }

QVariant ListGridModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && role == Qt::EditRole && decl_.columns[index.column()].editable) {
        // What the editor starts from: the text, the plain number, the amount with its two decimals.
        const ListColumnDecl& c = decl_.columns[index.column()];
        const QVariant v = store_.value(store_.bookmarkAt(index.row()), index.column());
        if (c.type == ColType::Text)
            return v.isNull() ? QString() : qv::RTrim(v.toString());
        if (c.type == ColType::Money)
            return qv_stdfu_mod::FormatNumber(qv::Currency::fromRaw(v.isNull() ? 0 : v.toLongLong()),
                                              QStringLiteral("0.00"));
        return QString::number(v.isNull() ? 0 : v.toLongLong());
    }
    if (!index.isValid() || role != Qt::DisplayRole) {
        if (index.isValid() && role == Qt::TextAlignmentRole && decl_.columns[index.column()].type != ColType::Text)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    const ListColumnDecl& c = decl_.columns[index.column()];
    const QVariant v = store_.value(store_.bookmarkAt(index.row()), index.column());
    if (c.type == ColType::Text) {
        const QString t = v.isNull() ? QString() : qv::RTrim(v.toString());
        return c.picture.isEmpty() ? t : qv::FormatText(t, c.picture);
    }
    if (isDateType(c.type))
        return qvdtfun_mod::FormatDate(dayOf(v), c.picture.isEmpty() ? kDatePicture : c.picture);
    if (c.type == ColType::Money) {
        // A missing amount shows as 0 in its picture.
        const qv::Currency m = qv::Currency::fromRaw(v.isNull() ? 0 : v.toLongLong());
        return qv_stdfu_mod::FormatNumber(m, c.picture.isEmpty() ? QStringLiteral("0.00") : c.picture);
    }
    const qlonglong n = v.isNull() ? 0 : v.toLongLong();
    return c.picture.isEmpty() ? QString::number(n) : qv_stdfu_mod::FormatNumber(n, c.picture);
}

Qt::ItemFlags ListGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && decl_.columns[index.column()].editable && !isDateType(decl_.columns[index.column()].type))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ListGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const Bookmark bm = store_.bookmarkAt(index.row());
    if (bm == NoBookmark)
        return false;
    const ListColumnDecl& c = decl_.columns[index.column()];
    QString text = value.toString();
    QVariant stored;
    if (c.type == ColType::Text) {
        // As typed, cut to the cell's characters; ">" keeps it in capitals.
        if (c.size > 0)
            text.truncate(c.size);
        stored = c.picture == QLatin1String(">") ? text.toUpper() : text;
    } else if (c.type == ColType::Money) {
        // Exact, in ten-thousandths; the grouping commas are not part of the number.
        text.remove(QLatin1Char(','));
        stored = qlonglong(QV_AXFUN::TextToCurrency(text, short(c.size), 2).raw());
    } else if (c.type == ColType::Long) {
        stored = QV_AXFUN::TextToLong(text, short(c.size));
    } else {
        stored = int(QV_AXFUN::TextToShort(text, short(c.size)));
    }
    store_.setValue(bm, index.column(), stored);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant ListGridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role == Qt::DisplayRole && o == Qt::Horizontal)
        return decl_.columns.value(section).caption;
    return QAbstractTableModel::headerData(section, o, role);
}

bool ListGridModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && (!loader_.AllLoaded() || shown_ < store_.rowCount());
}

void ListGridModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid())
        return;
    // Reading within a page of the loaded end loads the next page.
    if (!loader_.AllLoaded())
        loader_.Load(2, loader_.RowCounter() + visibleRows);
    const int n = store_.rowCount();
    if (n > shown_) {
        beginInsertRows({}, shown_, n - 1);
        shown_ = n;
        endInsertRows();
    }
}

void ListGridModel::rebind()
{
    beginResetModel();
    shown_ = store_.rowCount();
    endResetModel();
}

// ------------------------------------------------------------------ screen

ListScreen::ListScreen(const ListDecl& decl, QWidget* parent)
    : QVScreen(decl.object, parent), decl_(decl), store_(fieldsOf(decl)), loader_(decl, store_)
{
    setCaption(decl.caption);
    setDesignedPlacement(0, 0, decl.width, decl.height);
    if (!decl.helpTopic.isEmpty())
        setHelpTopic(decl.helpTopic);
    loader_.bindParameters = [this](Cursor& c) { bindParameters(c); };

    auto* outer = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    outer->addLayout(form);
    for (int i = 0; i < decl.filters.size(); ++i) {
        const FilterDecl& f = decl.filters[i];
        auto* label = new QLabel(f.caption, this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(f.widget);
        // An amount's field holds its sign, digits, point and grouping as shown.
        edit->setMaxLength(f.type == ColType::Date || f.type == ColType::DateTime ? 10
                           : f.type == ColType::Money                             ? f.size + 2
                                                                                  : f.size + (f.kind == FilterKind::LowerBound ? 1 : 0));
        if (f.kind == FilterKind::LowerBound) {
            edit->setAlignment(Qt::AlignRight);
            edit->setContextMenuPolicy(Qt::PreventContextMenu);
        }
        label->setBuddy(edit);
        edit->installEventFilter(this);
        qv::SelectOnEntry(edit);
        qv::OnLeave(edit, this, [this, edit] { filterLeft(edit); });
        if (f.upper || f.picture == QLatin1String(">"))
            QV_AXFUN::UpperCaseAsTyped(edit);
        form->addWidget(label, i, 0);
        form->addWidget(edit, i, 1);
        filters_ << edit;
        filterValues_ << QVariant();
    }
    model_ = new ListGridModel(decl, store_, loader_, this);
    view_ = new ListGridView(this, this);
    view_->setObjectName(decl.gridWidget.isEmpty() ? QStringLiteral("ctrSgs") : decl.gridWidget);
    view_->setModel(model_);
    qv::FitColumnsToContents(view_);
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { SortByColumn(c); });
    // A double click on a row is one press of the confirm.
    connect(view_, &QTableView::doubleClicked, this,
            [this] { qv::RunPressed(this, [this] { runOnce([this] { Qv_Enter_exec(); }); }); });
    outer->addWidget(view_, 1);
    sorter_.SubControl(int(decl.columns.size()));
    sorter_.SubTName(store_.name());

    auto* row = new QHBoxLayout;
    const auto addButton = [&](const QString& name, const QString& text, std::function<void()> slot) {
        return AddButton(this, row, buttons_, name, text, std::move(slot));
    };
    addButton(QStringLiteral("Btn_enter"), decl.enterCaption.isEmpty() ? QStringLiteral("Confirmar") : decl.enterCaption,
              [this] { runOnce([this] { EnterButton(); }); });
    addButton(QStringLiteral("Btn_refresh"), QStringLiteral("Renovar"), [this] { runOnce([this] { Reload(); }); });
    addButton(QStringLiteral("Btn_cancel"), QStringLiteral("Cerrar"), [this] {
        if (!busy_)
            Unload();
    });
    addButton(QStringLiteral("Btn_help"), QStringLiteral("Ayuda"), [this] { ShowHelp(); });
    row->addStretch(1);
    outer->addLayout(row);
}

ListScreen::~ListScreen()
{
    // The grid and its model go before the store and the loader they read:
    // a cell editor still open is closed without handing its value over, and
    // nothing reads or writes the rows once they are freed, whatever the
    // list's window does as it is taken down.
    QV_GRIDS::DropOpenEditor(view_);
    delete view_;
    delete model_;
    view_ = nullptr;
    model_ = nullptr;
}

void ListScreen::hideEvent(QHideEvent* e)
{
    QVScreen::hideEvent(e);
    if (!isOpen())
        QV_GRIDS::DropOpenEditor(view_);
}

QLineEdit* ListScreen::Filter(const QString& widget) const
{
    for (QLineEdit* e : filters_)
        if (e->objectName() == widget)
            return e;
    return nullptr;
}

QPushButton* ListScreen::Button(const QString& name) const { return buttons_.value(name); }

QVariant ListScreen::RowValue(const QString& field) const
{
    const int i = store_.fieldIndex(field);
    return i < 0 ? QVariant() : rowValues_.value(i);
}

void ListScreen::qv_Init_all()
{
    for (int i = 0; i < decl_.filters.size(); ++i)
        filterValues_[i] = decl_.filters[i].kind == FilterKind::Like ? QVariant(QString())
                           : isDateFilter(i)                          ? QVariant(isoDay(qv::Date::empty()))
                                                                      : QVariant(0);
    invalidDate_.clear();
    rowValues_.clear();
    store_.clear();
    model_->rebind();
    loadRequested_ = false;
}

void ListScreen::QVStart()
{
    for (QLineEdit* e : filters_)
        e->setEnabled(true);
    loadRequested_ = decl_.loadAtStart;
    Refresh();
    // A list empty at its start reads at its first reload.
    if (!decl_.loadAtStart)
        loadRequested_ = true;
    for (int i = 0; i < filters_.size(); ++i)
        showFilter(i);
}

void ListScreen::QVRelease()
{
    loader_.Release();
    store_.clear();
    model_->rebind();
}

void ListScreen::bindParameters(Cursor& c)
{
    for (int i = 0; i < decl_.filters.size(); ++i) {
        const FilterDecl& f = decl_.filters[i];
        if (f.kind == FilterKind::Like)
            c.SetText(i + 1, qv_CSLIK_mod::LikeKey(filterValues_[i].toString(), f.size));
        else if (isDateFilter(i))
            c.SetDate(i + 1, filterValues_[i].toString());
        else if (f.type == ColType::Long)
            c.SetLong(i + 1, filterValues_[i].toInt());
        else if (f.type == ColType::Money)
            c.SetCurrencyRaw(i + 1, filterValues_[i].toLongLong());
        else
            c.SetShort(i + 1, short(filterValues_[i].toInt()));
    }
}

bool ListScreen::isDateFilter(int index) const
{
    const FilterDecl& f = decl_.filters[index];
    return f.kind == FilterKind::LowerBound && (f.type == ColType::Date || f.type == ColType::DateTime);
}

QString ListScreen::shortName() const
{
    if (!decl_.messageTitle.isEmpty())
        return decl_.messageTitle;
    // "WQV0AK0" -> "Qv0AK0": the list's name without its first letter.
    QString n = decl_.object.mid(1);
    if (n.size() > 1)
        n[1] = n[1].toLower();
    return n;
}

void ListScreen::readFilter(int index)
{
    const FilterDecl& f = decl_.filters[index];
    const QString text = filters_[index]->text();
    QVariant v;
    if (f.kind == FilterKind::Like) {
        v = qv::RTrim(f.upper ? text.toUpper() : text);
    } else if (isDateFilter(index)) {
        // An impossible date leaves the empty date and is reported on leaving the field.
        short invalid = 0;
        const qv::Date d = qv_stdfu_mod::TextToDate(text, f.picture.isEmpty() ? kDatePicture : f.picture, invalid);
        if (invalid != 0)
            invalidDate_.insert(index);
        else
            invalidDate_.remove(index);
        v = isoDay(d);
    } else if (f.type == ColType::Long)
        v = QV_AXFUN::TextToLong(text, short(f.size));
    else if (f.type == ColType::Money) {
        // An amount is kept exact, in ten-thousandths; the grouping commas
        // its picture shows are not part of the number.
        QString t = text;
        t.remove(QLatin1Char(','));
        v = qlonglong(QV_AXFUN::TextToCurrency(t, short(f.size), short(f.decimals)).raw());
    } else
        v = int(QV_AXFUN::TextToShort(text, short(f.size)));
    if (v != filterValues_[index]) {
        filterValues_[index] = v;
        loadRequested_ = true;
    }
}

void ListScreen::showFilter(int index)
{
    const FilterDecl& f = decl_.filters[index];
    const QVariant v = filterValues_[index];
    if (isDateFilter(index))
        filters_[index]->setText(qvdtfun_mod::FormatDate(dayOf(v), f.picture.isEmpty() ? kDatePicture : f.picture));
    else if (f.kind == FilterKind::Like)
        filters_[index]->setText(f.picture.isEmpty() ? qv::RTrim(v.toString()) : qv::FormatText(qv::RTrim(v.toString()), f.picture));
    else if (f.type == ColType::Money)
        filters_[index]->setText(qv_stdfu_mod::FormatNumber(qv::Currency::fromRaw(v.toLongLong()),
                                                            f.picture.isEmpty() ? QStringLiteral("0.00") : f.picture));
    else
        filters_[index]->setText(f.picture.isEmpty() ? QString::number(v.toLongLong())
                                                     : qv_stdfu_mod::FormatNumber(v.toLongLong(), f.picture));
}

void ListScreen::Refresh()
{
    if (refreshing_)
        return;
    refreshing_ = true;
    if (loadRequested_) {
        loadRequested_ = false;
        loader_.Load(1);
        model_->rebind();
        rowValues_.clear();
        for (int i = 0; i < filters_.size(); ++i)
            showFilter(i);
        if (model_->rowCount() > 0)
            view_->setCurrentIndex(model_->index(0, 0));
    }
    refreshing_ = false;
}

void ListScreen::Reload()
{
    for (int i = 0; i < filters_.size(); ++i)
        readFilter(i);
    loadRequested_ = true;
    Refresh();
}

void ListScreen::JumpToEnd()
{
    loader_.Load(3, PagedGridLoader::AllRows);
    model_->fetchMore({});
    model_->rebind();
    if (model_->rowCount() > 0)
        view_->setCurrentIndex(model_->index(model_->rowCount() - 1, 0));
}

void ListScreen::SortByColumn(int column)
{
    readCurrentRow();
    sorter_.Reorder(store_, column);
    model_->rebind();
}

void ListScreen::readCurrentRow()
{
    rowValues_.clear();
    const QModelIndex ix = view_->currentIndex();
    if (store_.isEmpty() || !ix.isValid())
        return;
    rowValues_ = store_.row(store_.bookmarkAt(ix.row()));
}

void ListScreen::EnterButton()
{
    // A changed filter reloads the list before the current row is taken.
    for (int i = 0; i < filters_.size(); ++i)
        readFilter(i);
    Refresh();
    Qv_Enter_exec();
}

bool ListScreen::Qv_Enter_exec()
{
    readCurrentRow();
    return true;
}

void ListScreen::runOnce(const std::function<void()>& step)
{
    // The list's own steps one at a time: a confirm, a reload or a menu
    // command given while one runs (events processed inside it) does nothing.
    if (busy_)
        return;
    HandlerScope scope(this);
    busy_ = true;
    const auto done = qScopeGuard([this] { busy_ = false; });
    step();
}

void ListScreen::QVMoveMnu(int n)
{
    if (n == 4)
        runOnce([this] { Reload(); });
    else if (n == 7)
        runOnce([this] { Qv_Enter_exec(); });
}

bool ListScreen::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    BQVM_MOD::StandardCommand(qv::MainForm::Instance(), menuBar, id);
    CloseIfRequested();
    return true;
}

bool ListScreen::QVKeyDown(QKeyEvent* e)
{
    // Esc presses "Cerrar": the list closes without a choice.
    if (e->key() == Qt::Key_Escape && decl_.escapeCloses && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (!busy_)
            Unload();
        return true;
    }
    // In a grid with cells to type into, F1 helps in those cells only.
    if (e->key() == Qt::Key_F1 && view_->hasFocus() && anyEditable(decl_)) {
        const QModelIndex ix = view_->currentIndex();
        return !ix.isValid() || !decl_.columns.value(ix.column()).editable;
    }
    if (e->key() == Qt::Key_F5) {
        // one press, as the Renovar button's
        qv::RunPressed(this, [this] { runOnce([this] { Reload(); }); });
        return true;
    }
    return false;
}

void ListScreen::filterLeft(QLineEdit* edit)
{
    const int idx = int(filters_.indexOf(edit));
    if (idx < 0 || dateDialog_)
        return;
    readFilter(idx);
    if (invalidDate_.contains(idx)) {
        // The typed text stays for correction (or is emptied); the filter holds the empty date.
        if (decl_.emptyInvalidDate)
            edit->clear();
        qv::ShowMessage(QStringLiteral("Fecha inválida"), qv::MsgButtons::Ok, qv::MsgIcon::None, shortName());
        QMetaObject::invokeMethod(edit, [edit] { edit->setFocus(); }, Qt::QueuedConnection);
        return;
    }
    showFilter(idx);
}

bool ListScreen::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const int idx = edit ? int(filters_.indexOf(edit)) : -1;
    if (idx >= 0) {
        if (event->type() == QEvent::MouseButtonPress && isDateFilter(idx)
                   && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            // The calendar drops under a date filter.
            dateDialog_ = true;
            edit->setEnabled(false);
            const QString pic = decl_.filters[idx].picture.isEmpty() ? kDatePicture : decl_.filters[idx].picture;
            edit->setText(qv_mcal_mod::DropCalendar(edit->text(), pic, edit));
            edit->setEnabled(true);
            dateDialog_ = false;
            readFilter(idx);
            showFilter(idx);
            edit->setFocus();
            return true;
        } else if (event->type() == QEvent::KeyPress && isDateFilter(idx)) {
            // Date filters take every key.
        } else if (event->type() == QEvent::MouseButtonPress && decl_.filters[idx].kind == FilterKind::LowerBound
                   && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            // The calculator on a numeric filter; the result is read with the filter's digits.
            edit->setEnabled(false);
            const bool money = decl_.filters[idx].type == ColType::Money;
            const QString typed = QStringLiteral("0") + edit->text().remove(QLatin1Char(','));
            const double v = QVCALC_MOD::Calculator(
                money ? typed.toDouble() : double(qv_stdfu_mod::ToLong(typed)), edit);
            edit->setEnabled(true);
            edit->setText(money ? QString::number(v, 'f', decl_.filters[idx].decimals) : QString::number(qint64(v)));
            readFilter(idx);
            showFilter(idx);
            edit->setFocus();
            return true;
        } else if (event->type() == QEvent::KeyPress && decl_.filters[idx].kind == FilterKind::LowerBound) {
            auto* ke = static_cast<QKeyEvent*>(event);
            if (!qv::screens::NumberKeyAccepted(ke))
                return true;
        }
    }
    return QVScreen::eventFilter(watched, event);
}

// ---------------------------------------------------------- selection list

SelectionList::SelectionList(const ListDecl& decl, QWidget* parent) : ListScreen(decl, parent) {}

void SelectionList::bindResult(int index, short* value) { shortResults_.insert(index, value); }
void SelectionList::bindResult(int index, int* value) { intResults_.insert(index, value); }

void SelectionList::qv_Init_all()
{
    ListScreen::qv_Init_all();
    results_.clear();
    for (int i = 0; i < decl_.results.size(); ++i)
        results_ << 0;
}

void SelectionList::QVPrepare()
{
    // The values passed in are not read: a list starts with zeros.
    for (auto it = shortResults_.begin(); it != shortResults_.end(); ++it)
        *it.value() = 0;
    for (auto it = intResults_.begin(); it != intResults_.end(); ++it)
        *it.value() = 0;
}

bool SelectionList::Qv_Enter_exec()
{
    readCurrentRow();
    if (!rowValues_.isEmpty())
        for (int i = 0; i < decl_.results.size(); ++i)
            results_[i] = RowValue(decl_.results[i]).toInt();
    RequestClose();
    return true;
}

void SelectionList::QVRelease()
{
    ListScreen::QVRelease();
    for (auto it = shortResults_.begin(); it != shortResults_.end(); ++it)
        *it.value() = short(results_.value(it.key()).toInt());
    for (auto it = intResults_.begin(); it != intResults_.end(); ++it)
        *it.value() = results_.value(it.key()).toInt();
}

QVariantList RunSelectionList(const QString& object)
{
    const ListDecl* decl = registry::FindList(object);
    if (!decl)
        return {};
    SelectionList list(*decl);
    list.QVObjDsp();
    return list.Results();
}

} // namespace qv::screens
