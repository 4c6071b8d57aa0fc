#include "runtime/screens/TransactionScreenParts.h"

#include "runtime/screens/TransactionFieldLevel.h"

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
#include "runtime/ui/BoxFocus.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/GridColumns.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QV_AXFUN.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>
#include <algorithm>
#include <map>
#include <utility>

namespace qv::screens {


using qv::Currency;
using qv::Date;
using qv::data::Cursor;
using namespace txn;

namespace {

// A whole-number box takes the field's digits: its lowest value, one digit
// fewer behind the minus, takes as many characters. A picture that adds
// separators or signs around the digits widens the box to what it shows.
int numberBoxLength(const ColumnDecl& c, const QString& picture)
{
    const int digits = std::clamp(c.size, 1, 18);
    qint64 top = 1;
    for (int i = 0; i < digits; ++i)
        top *= 10;
    int length = digits;
    if (!pictureOf(c, picture).isEmpty())
        for (const qint64 v : {top - 1, -(top / 10 - 1)})
            length = std::max(length, int(display(c, QVariant(v), picture).size()));
    return length;
}

} // namespace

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
        qv::KeepEntriesWhole(combo);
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
            const int length = f.length > 0           ? f.length
                               : c->isDate()            ? 10
                               : c->type == ColType::Money ? c->size + 2
                               : c->isNumber()          ? numberBoxLength(*c, f.picture)
                                                        : c->size;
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

namespace {

// Where the header's fields go, placed one by one in declaration order.
// Fields with a row and column go into a grid of rows and columns (above
// or below the grids; each row a grid of its own where the screen lays its
// header's rows apart). The others flow: above the grids "label field"
// pairs, two to a row, a looked-up name following its key on the same row,
// a long text on a row of its own; below the grids (totals) every field
// with its label, side by side on one row, long texts on rows of their own.
// A row holds what fits in the screen's designed width: a pair (with the
// looked-up values that follow its field) that would reach past it starts
// the next row, so that the screen keeps its designed size.
class HeaderPlacement {
public:
    HeaderPlacement(const TransactionDecl& decl, QWidget* screen, QVBoxLayout* outer)
        : decl_(decl), screen_(screen), outer_(outer), fm_(screen->font())
    {
        for (const FieldDecl& f : decl_.header.fields)
            if (f.row < 0 && !f.belowGrid && f.control != FieldControl::CheckBox)
                labelWidth_ = std::max(labelWidth_, fm_.horizontalAdvance(labelText(f)));
        const QMargins margins = outer_->contentsMargins();
        room_ = int(decl_.width / TwipsPerPixel()) - margins.left() - margins.right();
        spacing_ = std::max(0, outer_->spacing());
        flowAbove_.into = outer_;
        flowBelow_.into = new QVBoxLayout;
    }

    static double TwipsPerPixel() { return QV_AXFUN::TwipsPerPixel() > 0 ? QV_AXFUN::TwipsPerPixel() : 15.0; }
    int Spacing() const { return spacing_; }
    QGridLayout* Below() const { return below_; }
    QVBoxLayout* BelowFlow() const { return flowBelow_.into; }

    // Field i, built as w, in its place.
    void Place(int i, QWidget* w)
    {
        const FieldDecl& f = decl_.header.fields[i];
        openRows(f);
        if (!f.visible) {
            w->setVisible(false);   // kept for its value, placed nowhere
            return;
        }
        if (f.row >= 0)
            placeInRows(f, w);
        else if (f.belowGrid)
            placeBelow(f, w);
        else
            placeInFlow(i, w);
    }

    // The rows ended: what is left of each row's width is the stretch's.
    void Finish()
    {
        flowAbove_.end();
        flowBelow_.end();
        if (above_ && !aboveStretches_)
            above_->setColumnStretch(above_->columnCount(), 1);
        for (const auto& [row, grid] : rowsApart_) {
            bool stretches = false;
            for (int c = 0; c < grid->columnCount(); ++c)
                stretches = stretches || grid->columnStretch(c) > 0;
            if (!stretches)
                grid->setColumnStretch(grid->columnCount(), 1);
            aboveRows_->addLayout(grid);
        }
    }

private:
    struct Flow {
        QVBoxLayout* into = nullptr;
        QHBoxLayout* row = nullptr;
        int pairs = 0;
        int used = 0;   // the row's narrowest width so far, in pixels
        void newRow()
        {
            if (row)
                row->addStretch(1);
            row = new QHBoxLayout;
            into->addLayout(row);
            pairs = 0;
            used = 0;
        }
        void end()
        {
            if (row)
                row->addStretch(1);
        }
    };

    QString labelText(const FieldDecl& f) const
    {
        if (!f.label.isEmpty())
            return f.label;
        const ColumnDecl* c = decl_.header.column(f.column);
        return c && !f.derived ? c->caption : QString();
    }
    bool hasLabel(const FieldDecl& f) const
    {
        return f.control != FieldControl::CheckBox && !labelText(f).trimmed().isEmpty();
    }
    QLabel* label(const FieldDecl& f, QWidget* w) const
    {
        auto* l = new QLabel(labelText(f), screen_);
        l->setBuddy(w);
        return l;
    }
    // A text longer than a name: it takes the room its row leaves.
    bool wide(const FieldDecl& f) const
    {
        const ColumnDecl* c = decl_.header.column(f.column);
        return c && c->isText() && c->size > 30 && f.control == FieldControl::Edit;
    }
    int narrowest(const QWidget* w) const
    {
        return std::max(w->minimumWidth(), w->minimumSizeHint().width()) + spacing_;
    }
    // A looked-up number needs its digits; a looked-up text a name's room,
    // or the characters its screen gives it.
    int derivedWidth(const FieldDecl& f) const
    {
        if (f.chars > 0)
            return fm_.horizontalAdvance(QLatin1Char('M')) * f.chars * 3 / 4 + 12;
        const bool number = !f.picture.isEmpty() && (f.picture.startsWith(QLatin1Char('#')) ||
                                                     f.picture.startsWith(QLatin1Char('0')));
        return number ? fm_.horizontalAdvance(QLatin1Char('9')) *
                                std::max<int>(int(f.picture.section(u';', 0, 0).size()) + 2, 4) +
                            12
                      : fm_.horizontalAdvance(QLatin1Char('M')) * 18;
    }
    // What the looked-up values after field i take on its row.
    int followers(int i) const
    {
        int width = 0;
        for (int j = i + 1; j < decl_.header.fields.size(); ++j) {
            const FieldDecl& g = decl_.header.fields[j];
            if (!g.derived || g.row >= 0 || g.belowGrid)
                break;
            if (!g.visible)
                continue;
            const QString t = labelText(g);
            if (g.control != FieldControl::CheckBox && !t.trimmed().isEmpty())
                width += fm_.horizontalAdvance(t) + 8 + spacing_;
            width += derivedWidth(g) + spacing_;
        }
        return width;
    }
    // The grid of rows above the grids comes where its first field stands.
    void openRows(const FieldDecl& f)
    {
        if (f.row < 0 || f.belowGrid)
            return;
        if (decl_.headerRowsApart && !aboveRows_) {
            aboveRows_ = new QVBoxLayout;
            outer_->addLayout(aboveRows_);
        } else if (!decl_.headerRowsApart && !above_) {
            above_ = new QGridLayout;
            outer_->addLayout(above_);
        }
    }
    QGridLayout* rowGrid(int row)
    {
        QGridLayout*& g = rowsApart_[row];
        if (!g)
            g = new QGridLayout;
        return g;
    }
    void placeInRows(const FieldDecl& f, QWidget* w)
    {
        QGridLayout* grid = f.belowGrid ? nullptr : decl_.headerRowsApart ? rowGrid(f.row) : above_;
        const int row = grid == above_ || f.belowGrid ? f.row : 0;
        if (f.belowGrid) {
            if (!below_)
                below_ = new QGridLayout;
            grid = below_;
        }
        int col = f.col;
        if (hasLabel(f))
            grid->addWidget(label(f, w), row, col++);
        grid->addWidget(w, row, col, 1, std::max(1, f.span));
        // A long text takes the room the grid's row leaves, so that a name
        // or a title shows whole rather than in a box of its own narrow
        // default.
        if (wide(f) && f.chars == 0) {
            grid->setColumnStretch(col, 1);
            if (grid == above_)
                aboveStretches_ = true;
        }
    }
    void placeBelow(const FieldDecl& f, QWidget* w)
    {
        const bool alone = wide(f);
        if (!flowBelow_.row || alone)
            flowBelow_.newRow();
        if (hasLabel(f))
            flowBelow_.row->addWidget(label(f, w));
        flowBelow_.row->addWidget(w, alone ? 1 : 0);
        if (alone)
            flowBelow_.row = nullptr;   // what follows starts a row of its own
    }
    void placeInFlow(int i, QWidget* w)
    {
        const FieldDecl& f = decl_.header.fields[i];
        Flow& flow = flowAbove_;
        if (f.derived) {
            if (!flow.row)
                flow.newRow();
            // A looked-up value follows on the row; one declared with a
            // caption ("R.F.C.:") shows it before the value.
            if (hasLabel(f)) {
                QLabel* l = label(f, w);
                flow.row->addWidget(l);
                flow.used += narrowest(l);
            }
            w->setMinimumWidth(derivedWidth(f));
            flow.row->addWidget(w, 1);
            flow.used += narrowest(w);
            return;
        }
        const bool alone = wide(f);
        const int pair =
            (f.control != FieldControl::CheckBox ? labelWidth_ + 8 + spacing_ : 0) + narrowest(w) + followers(i);
        if (!flow.row || flow.pairs == 2 || alone || (flow.pairs > 0 && room_ > 0 && flow.used + pair > room_))
            flow.newRow();
        if (f.control != FieldControl::CheckBox) {
            QLabel* l = label(f, w);
            l->setFixedWidth(labelWidth_ + 8);
            flow.row->addWidget(l);
            flow.used += labelWidth_ + 8 + spacing_;
        }
        flow.row->addWidget(w, alone ? 1 : 0);
        flow.used += narrowest(w);
        // a long text keeps its row (with the looked-up values after it)
        flow.pairs = alone ? 2 : flow.pairs + 1;
    }

    const TransactionDecl& decl_;
    QWidget* screen_;
    QVBoxLayout* outer_;
    const QFontMetrics fm_;
    int labelWidth_ = 0;
    int room_ = 0;
    int spacing_ = 0;
    QGridLayout* above_ = nullptr;
    QGridLayout* below_ = nullptr;
    bool aboveStretches_ = false;   // a column of the grid above takes the room left
    QVBoxLayout* aboveRows_ = nullptr;
    std::map<int, QGridLayout*> rowsApart_;
    Flow flowAbove_;
    Flow flowBelow_;
};

} // namespace

void TransactionScreen::buildForm()
{
    auto* outer = new QVBoxLayout(this);
    HeaderPlacement header(decl_, this, outer);
    fieldWidgets_.clear();
    for (int i = 0; i < decl_.header.fields.size(); ++i)
        fieldWidgets_ << nullptr;
    for (int i = 0; i < decl_.header.fields.size(); ++i) {
        QWidget* w = buildField(i, this);
        fieldWidgets_[i] = w;
        qv::OnLeave(w, this, [this, i] { Trapped([&] { fieldFocusOut(i); }); });
        controls_.insert(decl_.header.fields[i].widget, w);
        header.Place(i, w);
    }
    header.Finish();
    buildGridLevels(outer);
    // Buttons beside the totals stand before them: on the row of the grid
    // of fields under the grid, else on the first row of those that flow.
    QHBoxLayout* besideTotals = nullptr;
    if (header.Below() && !decl_.besideTotalsButtons.isEmpty()) {
        besideTotals = new QHBoxLayout;
        besideTotals->addLayout(header.Below());
        outer->addLayout(besideTotals);
    } else if (header.Below()) {
        outer->addLayout(header.Below());
    }
    outer->addLayout(header.BelowFlow());
    if (!decl_.hasGrid())
        outer->addStretch(1);
    buildButtons(outer, header.BelowFlow(), besideTotals);
    // Rows a little closer where the designed height is tight, rather than
    // a window that scrolls (never closer than a couple of pixels).
    const int tall = int(decl_.height / HeaderPlacement::TwipsPerPixel());
    for (int gap = header.Spacing(); gap > 2 && tall > 0 && outer->minimumSize().height() > tall; --gap)
        outer->setSpacing(gap - 1);
}

void TransactionScreen::buildGridLevels(QVBoxLayout* outer)
{
    const double tpp = HeaderPlacement::TwipsPerPixel();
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
                l.view->setColumnWidth(c, std::max(int(g.width / tpp), qv::HeadingWidth(l.view, c)));
            } else {
                fitted = true;
            }
        }
        if (fitted)
            l.view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        l.view->horizontalHeader()->setStretchLastSection(true);
        qv::LastColumnFillsWhole(l.view);
        if (!d.caption.isEmpty()) {
            auto* caption = new QLabel(d.caption, this);
            caption->setObjectName(l.view->objectName() + QStringLiteral("Caption"));
            caption->setBuddy(l.view);
            outer->addWidget(caption);
        }
        if (d.singleFields) {
            l.view->hide();
            l.form = new TransactionFieldForm(this, n, l.view, l.model, &d, this);
            outer->addWidget(l.form, 1);
        } else {
            outer->addWidget(l.view, 1);
        }
    }
}

void TransactionScreen::buildButtons(QVBoxLayout* outer, QVBoxLayout* belowFlow, QHBoxLayout* besideTotals)
{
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
    const auto addDesigned = [&](bool beforeExit) {
        for (const DesignerButtonDecl& d : decl_.designerButtons) {
            if (d.beforeExit != beforeExit)
                continue;
            auto* b = addButton(d.name, d.caption, [this, &d] {
                if (busy_ || !d.run)
                    return;
                HandlerScope scope(this);
                Trapped([&] {
                    TakeFocusedField();
                    d.run(*this);
                });
            });
            b->setToolTip(d.toolTip);
        }
    };
    addDesigned(false);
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
    addDesigned(true);
    auto* cancel = addButton(QStringLiteral("Btn_cancel"), tr("Salir"), [this] {
        if (busy_)
            return;
        Unload();
    });
    cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    buttons->addStretch(1);
    outer->addLayout(buttons);
    placeButtons(outer, buttons, belowFlow, besideTotals);
}

void TransactionScreen::placeButtons(QVBoxLayout* outer, QHBoxLayout* buttons, QVBoxLayout* belowFlow,
                                     QHBoxLayout* besideTotals)
{
    if (!decl_.topButtons.isEmpty()) {
        auto* top = new QHBoxLayout;
        for (const QString& name : decl_.topButtons)
            if (QPushButton* b = buttons_.value(name)) {
                buttons->removeWidget(b);
                top->addWidget(b);
            }
        top->addStretch(1);
        outer->insertLayout(0, top);
    }
    if (!decl_.besideTotalsButtons.isEmpty()) {
        if (!besideTotals && belowFlow->count() > 0)
            besideTotals = qobject_cast<QHBoxLayout*>(belowFlow->itemAt(0)->layout());
        // No totals under the grid: the buttons make a row of their own there.
        if (!besideTotals) {
            besideTotals = new QHBoxLayout;
            besideTotals->addStretch(1);
            belowFlow->insertLayout(0, besideTotals);
        }
        int at = 0;
        for (const QString& name : decl_.besideTotalsButtons)
            if (QPushButton* b = buttons_.value(name)) {
                buttons->removeWidget(b);
                besideTotals->insertWidget(at++, b);
            }
    }
    for (const QString& name : decl_.disabledButtons)
        if (QPushButton* b = buttons_.value(name))
            b->setEnabled(false);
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
        const QString text = c ? display(*c, v, f.picture) : displayValue(v, f.picture);
        // A text longer than its box (a letter that is two in upper case)
        // stays as typed: the box would cut it, and its check refuses it.
        if (c && c->isText() && e->maxLength() > 0 && text.size() > e->maxLength())
            return;
        e->setText(text);
        // A value the user does not type here (a looked-up name) shows from
        // its start when it is longer than its box.
        if (!e->isEnabled() || e->isReadOnly())
            e->setCursorPosition(0);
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
    typedKey_.clear();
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
        else if (decl_.fieldsDisabled && (f.number < 1 || f.number > decl_.header.keyField))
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
    returnLevel_ = 0;
    for (int i = 0; i < decl_.header.fields.size(); ++i)
        if (decl_.header.fields[i].number == 1) {
            QV_AXFUN::FocusActiveControl(this, fieldWidgets_[i]);
            return;
        }
}

void TransactionScreen::FocusFirstEditable()
{
    returnLevel_ = 0;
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
    keyUntyped_ = false;
    typedKey_.clear();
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
    if (event->type() == QEvent::FocusIn && returnLevel_ >= 2) {
        // The focus a called window hands back to a field or a button of the
        // header goes back to the grid it was called from: nothing is checked
        // and the level stays. The user's own click or Tab goes where it goes.
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && (fieldWidgets_.contains(w) || qobject_cast<QPushButton*>(w))) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool users = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason
                || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
            if (users || level_ != returnLevel_ || !isGrid(level_)) {
                returnLevel_ = 0;
            } else {
                focusLevel(level_);
                if (QApplication::focusWidget() == w)
                    returnLevel_ = 0;   // the grid cannot take it
                return QVScreen::eventFilter(watched, event);
            }
        }
    }
    if (auto* b = qobject_cast<QPushButton*>(watched); b && event->type() == QEvent::FocusIn
        && b->objectName() == decl_.enterButton && !busy_ && !enterClicked_
        && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason && qv::EntersBox(b)) {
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
            if (qv::EntersBox(w))
                Trapped([&] { fieldFocusIn(idx); });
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
        // The result is brought within the field's digits as typed text is
        // (the limit and a beep) before the box shows it: a box cuts what is
        // longer than it.
        const double v = QVCALC_MOD::Calculator(start, e);
        QString result = c->type == ColType::Money ? QString::number(v, 'f', std::clamp(c->decimals, 0, 4))
                                                   : QString::number(qint64(v));
        if (c->type == ColType::Money)
            result = QV_AXFUN::TextToCurrency(result, short(c->size), short(c->decimals)).toString();
        else if (c->type == ColType::Long)
            result = QString::number(QV_AXFUN::TextToLong(result, short(c->size)));
        else
            result = QString::number(QV_AXFUN::TextToShort(result, short(c->size)));
        e->setText(result);
        if (c->key)
            keyUntyped_ = false;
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
    if (e->key() == Qt::Key_Escape && decl_.escapeCloses && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // A grid row being typed takes the key first: its changes go (a line
        // shown in single fields: the new or changed line goes), wherever the
        // focus is (a refused confirm leaves it on the button): Esc never
        // writes what was typed.
        const QWidget* w = QApplication::focusWidget();
        for (int level = 2; level <= decl_.levelCount(); ++level) {
            const LevelData& l = lv(level);
            const bool edited = l.model && l.model->editedRow() >= 0;
            if (l.view && w && (w == l.view || l.view->isAncestorOf(w)) && edited)
                return false;
            if (l.view && edited && !busy_) {
                GridDiscardRow(level);
                return true;
            }
            if (l.form && w && l.form->isAncestorOf(w) && (edited || l.mode == INS))
                return false;
        }
        // The cancel button's own action.
        if (!busy_)
            Unload();
        return true;
    }
    // A screen without a confirm button confirms with Enter anywhere.
    if (decl_.enterKeyConfirms && !busy_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && !(e->modifiers() & Qt::ShiftModifier)) {
        Trapped([&] { Qv_Enter_exec(); });
        return true;
    }
    return false;
}

bool TransactionScreen::takePromptResults(const FieldDecl& f, const QVariantList& r)
{
    if (f.promptColumns.isEmpty())
        return false;
    keyUntyped_ = false;
    // Every column named takes its result, 0 (or empty) when the list was
    // closed without a choice.
    for (int j = 0; j < f.promptColumns.size(); ++j) {
        const int col = decl_.header.columnIndex(f.promptColumns[j]);
        if (col < 0)
            continue;
        const ColumnDecl& c = decl_.header.columns[col];
        lv(1).attrs[col] = j < r.size() ? typed(c, r[j]) : emptyValue(c);
        lv(1).nulls[col] = false;
    }
    return true;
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
        keyUntyped_ = false;
        if (!takePromptResults(f, r)) {
            lv(1).attrs[col] = r.isEmpty() ? emptyValue(c) : typed(c, r.first());
            lv(1).nulls[col] = false;
        }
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
        keyUntyped_ = false;
        if (takePromptResults(f, r)) {
            ShowHeader();
        } else if (col >= 0 && c) {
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
        if (col.key && e->isModified())
            keyUntyped_ = false;
        e->setModified(false);   // taken: what is typed from now on is new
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
        // What the boxes show goes into the attributes first: the field being
        // edited, and every box typed into since it was shown or taken (a
        // save reached without the keyboard leaving it: a click on a button
        // of a window that did not have the keyboard, a key, a menu entry).
        QWidget* focused = focusWidget();
        for (int idx = 0; idx < fieldWidgets_.size(); ++idx) {
            const auto* e = qobject_cast<const QLineEdit*>(fieldWidgets_[idx]);
            if (decl_.header.fields[idx].kind == FieldKind::Enterable
                && (fieldWidgets_[idx] == focused || (e && e->isModified())))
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
        if (refusedCell(level, field))
            return false;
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
    // An impossible date stops its field before anything reads it, the key's
    // read included.
    if (refusedHeaderDate(idx))
        return false;
    if (field == decl_.header.keyField) {
        const bool ok = trap([&] { return keyValidation(); }, 1);
        if (!ok && interactive_ && !closeRequested())
            FocusKeyField();
        return ok;
    }
    const FieldDecl& f = decl_.header.fields[idx];
    const int c = decl_.header.columnIndex(f.column);
    if (refusedHeaderText(idx))
        return false;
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

bool TransactionScreen::refusedHeaderDate(int idx)
{
    const int c = decl_.header.columnIndex(decl_.header.fields[idx].column);
    if (c < 0 || !invalidText_.contains(c))
        return false;
    qv::ShowMessage(QStringLiteral("Fecha inválida"), qv::MsgButtons::Ok, qv::MsgIcon::None, decl_.dateTitle);
    if (!closeRequested())
        QV_AXFUN::FocusActiveControl(this, fieldWidgets_[idx]);
    return true;
}

bool TransactionScreen::refusedHeaderText(int idx)
{
    const FieldDecl& f = decl_.header.fields[idx];
    const int c = decl_.header.columnIndex(f.column);
    if (c < 0 || f.derived || f.kind != FieldKind::Enterable)
        return false;
    const ColumnDecl& col = decl_.header.columns[c];
    if (!col.isText() || !col.stored)
        return false;
    const int chars = int(qv::RTrim(lv(1).attrs[c].toString()).size());
    if (chars <= col.size)
        return false;
    const QString label = f.label.trimmed().isEmpty() ? col.caption.trimmed() : f.label.trimmed();
    qv::ShowMessage(QStringLiteral("El texto de \"%1\" es más largo que el campo: %2 caracteres de %3 posibles")
                        .arg(label)
                        .arg(chars)
                        .arg(col.size),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
    if (!closeRequested())
        QV_AXFUN::FocusActiveControl(this, fieldWidgets_[idx]);
    return true;
}

bool TransactionScreen::keyValidation()
{
    LevelData& h = lv(1);
    // A key blanked after an insert and never typed names no record: the
    // screen stays empty in "INS", the cursor on the key.
    if (keyUntyped_ && mode_ == INS) {
        if (!closeRequested())
            FocusKeyField();
        return false;
    }
    const QList<int> keys = decl_.headerOwnKeys();
    for (int k : keys)
        if (!sameValue(decl_.header.columns[k], h.attrs[k], h.loaded[k]))
            changed_ = true;
    // A key the clerk changed since a refused write names another record.
    const bool typedStands = !typedKey_.isEmpty() && typedKey_ == headerKey();
    if (!typedStands)
        typedKey_.clear();
    ShowHeader();
    int st = fetchByKey(1, CursorRole::Read);
    // A proposal taken meanwhile is still a new record: the write numbers it.
    if (st == 0 && !followData_ && mode_ == INS && decl_.numberedAtWrite)
        st = 100;
    if (typedStands && (st == 0 ? mode_ == UPD : mode_ == INS)) {
        // The record the database refused to write, as typed for it: still
        // new, or stored and compared at the write with the values read
        // before (another user's change is found there). What was typed
        // stays for this confirm, and the key needs no second check.
        h.rowFound = st == 0;
        updateButtons();
        h.next = decl_.header.keyField + 1;
        return true;
    }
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
            if ((!interactive_ && keyTyped) || decl_.closeAfterConfirm)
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
    h.next = decl_.header.keyField + 1;
    return true;
}

} // namespace qv::screens
