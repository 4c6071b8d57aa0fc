#include "runtime/screens/FormBuilder.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ListControls.h"
#include "runtime/screens/NumberKeys.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BoxFocus.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/GridColumns.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/SelectOnEntry.h"
#include "runtime/ui/SidewaysScroll.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QTimer>

namespace qv::screens {

namespace {
const QString kDatePicture = QStringLiteral("dd/mm/yyyy");
const QString kAmountPicture = QStringLiteral("#,##0.00;-#,##0.00");
} // namespace

QString WholePicture(int digits)
{
    const int d = qMax(1, digits);
    return QString(d - 1, QLatin1Char('#')) + QStringLiteral("0;-") + QString(qMax(0, d - 2), QLatin1Char('#'))
           + QLatin1Char('0');
}

struct DeclaredForm::Entry {
    const FormFieldDecl* decl = nullptr;
    QLabel* label = nullptr;
    QLineEdit* edit = nullptr;
    QComboBox* combo = nullptr;
    QCheckBox* tick = nullptr;
    QGroupBox* group = nullptr;
    QButtonGroup* radios = nullptr;
    QList<QRadioButton*> radioButtons;
    QPlainTextEdit* memo = nullptr;   // a text of several lines
    QVDCJET list;
    // The held value of its kind.
    QString text;
    int whole = 0;
    qv::Currency amount;
    qv::Date date;
    QVariant key;
    bool ticked = false;
    bool invalid = false;   // the last take met a text that is no date
    bool told = false;      // ... and the user was told of that typing
    bool telling = false;   // ... read untold: told once the focus has settled
    QString readText;       // a date box's text when last taken or shown
    // A box taken as typed, while its edit is handled: the values the text gave.
    bool typing = false;
    bool typedTaken = false;   // ... once the edit's value is taken
    int typedWhole = 0;
    qv::Currency typedAmount;
    QString typedText;

    QWidget* widget() const
    {
        if (edit)
            return edit;
        if (combo)
            return combo;
        if (tick)
            return tick;
        if (memo)
            return memo;
        return group;
    }
    // The widgets Tab stops at, in order (each button of a radio group); none for a note.
    QList<QWidget*> stops() const
    {
        if (!radioButtons.isEmpty())
            return QList<QWidget*>(radioButtons.begin(), radioButtons.end());
        if (QWidget* w = widget())
            return {w};
        return {};
    }
    bool owns(QObject* w) const
    {
        if (w == edit || w == combo || w == tick || w == group || w == memo)
            return w != nullptr;
        for (QRadioButton* r : radioButtons)
            if (r == w)
                return true;
        return false;
    }
    QString picture() const
    {
        if (!decl->picture.isEmpty())
            return decl->picture;
        switch (decl->kind) {
        case FormFieldKind::Whole: return WholePicture(decl->digits);
        case FormFieldKind::Amount: return kAmountPicture;
        case FormFieldKind::Date: return kDatePicture;
        default: return {};
        }
    }
};

DeclaredForm::DeclaredForm(const FormDecl& decl, qv::QVScreen* screen) : QObject(screen), decl_(decl), screen_(screen)
{
    build();
}

DeclaredForm::~DeclaredForm() = default;

void DeclaredForm::build()
{
    panel_ = decl_.groupFields ? new QFrame(screen_) : new QWidget(screen_);
    panel_->setObjectName(decl_.groupFields ? QStringLiteral("Rect2") : decl_.object + QStringLiteral("_fields"));
    if (auto* f = qobject_cast<QFrame*>(panel_))
        f->setFrameShape(QFrame::StyledPanel);
    auto* top = new QGridLayout(panel_);
    const int margin = decl_.groupFields ? 9 : 0;
    top->setContentsMargins(margin, margin, margin, margin);
    QGridLayout* bottom = nullptr;
    for (const FormFieldDecl& d : decl_.fields)
        if (d.below && !below_) {
            below_ = new QWidget(screen_);
            below_->setObjectName(decl_.object + QStringLiteral("_below"));
            bottom = new QGridLayout(below_);
            bottom->setContentsMargins(0, 0, 0, 0);
        }

    QStringList sameRow;   // the "al" of every range sits beside its "del"
    for (const FormRangeDecl& r : decl_.ranges)
        sameRow << r.to;
    // The field of an "all" tick sits beside it, its caption before the tick.
    QMap<QString, QString> allCaption;
    for (const FormFieldDecl& d : decl_.fields)
        if (d.kind == FormFieldKind::Tick && !d.allOf.isEmpty()) {
            sameRow << d.allOf;
            const FormFieldDecl* of = decl_.field(d.allOf);
            allCaption.insert(d.name, of ? of->caption : QString());
            allCaption.insert(d.allOf, QString());
        }

    const QFontMetrics fm(panel_->font());
    const int digitWidth = fm.horizontalAdvance(QLatin1Char('0'));
    struct Place {
        int row = -1, col = 0, lastCol = 1;
        QHBoxLayout* rest = nullptr;   // rows apart: what follows the row's first field
        bool restFilled = false;       // by a box of several lines
    } places[2];
    // A widget at its place in the grid, or, on a form whose rows lie apart,
    // after the row's first field in the row's own line.
    const auto put = [this](QGridLayout* grid, Place& at, QWidget* w, int span) {
        if (!decl_.rowsApart || at.col < 2) {
            grid->addWidget(w, at.row, at.col, 1, span);
            return;
        }
        if (!at.rest) {
            at.rest = new QHBoxLayout;
            grid->addLayout(at.rest, at.row, 2, 1, -1);
        }
        at.rest->addWidget(w, span < 0 ? 1 : 0);   // several lines: the rest of the row
        at.restFilled = at.restFilled || span < 0;
    };
    const auto endRow = [](Place& at) {
        if (at.rest && !at.restFilled)
            at.rest->addStretch(1);
        at.rest = nullptr;
        at.restFilled = false;
    };
    for (const FormFieldDecl& d : decl_.fields) {
        auto e = std::make_shared<Entry>();
        e->decl = &d;
        QGridLayout* grid = d.below ? bottom : top;
        QWidget* parent = d.below ? below_ : panel_;
        Place& at = places[d.below ? 1 : 0];
        int& row = at.row;
        int& col = at.col;
        int& lastCol = at.lastCol;
        const bool besides = row >= 0 && (!d.newRow || sameRow.contains(d.name));
        if (!besides) {
            endRow(at);
            ++row;
            col = 0;
        }
        QWidget* w = nullptr;
        if (d.kind == FormFieldKind::Note) {
            auto* note = new QLabel(d.caption, parent);
            note->setObjectName(d.name);
            put(grid, at, note, -1);
            col += 2;
            entries_ << e;
            continue;
        }
        if (d.kind == FormFieldKind::Radio) {
            e->group = new QGroupBox(d.caption, parent);
            e->group->setObjectName(QStringLiteral("Pnl") + d.name);
            auto* box = new QHBoxLayout(e->group);
            e->radios = new QButtonGroup(e->group);
            for (int i = 0; i < d.entries.size(); ++i) {
                auto* r = new QRadioButton(d.entries[i].caption, e->group);
                r->setObjectName(d.entries[i].name.isEmpty() ? d.name + QLatin1Char('_') + QString::number(i)
                                                             : d.entries[i].name);
                e->radios->addButton(r, i);
                box->addWidget(r);
                e->radioButtons << r;
                r->installEventFilter(this);
            }
            connect(e->radios, &QButtonGroup::idClicked, this, [this, raw = e.get()](int id) {
                if (busy_ || screen_->isInitialising())
                    return;
                raw->key = raw->decl->entries.value(id).key;
                userChanged(*raw);
            });
            put(grid, at, e->group, 2);
            w = e->group;
        } else {
            if (d.kind == FormFieldKind::Tick) {
                e->tick = new QCheckBox(d.caption, parent);
                w = e->tick;
                connect(e->tick, &QCheckBox::clicked, this, [this, raw = e.get()](bool on) {
                    if (busy_ || screen_->isInitialising())
                        return;
                    raw->ticked = on;
                    if (Entry* of = raw->decl->allOf.isEmpty() ? nullptr : find(raw->decl->allOf)) {
                        if (on) {
                            of->key = QVariant();
                            of->text.clear();
                            of->whole = 0;
                            of->amount = qv::Currency();
                            of->date = qv::Date();
                            show(*of);
                        }
                        if (of->widget())
                            of->widget()->setEnabled(!on);
                    }
                    userChanged(*raw);
                });
            } else if (d.kind == FormFieldKind::List) {
                e->combo = new QComboBox(parent);
                e->list.SourceControl(e->combo);
                w = e->combo;
                // The declared width, or the longest entry's when that is wider.
                qv::KeepEntriesWhole(e->combo, d.chars > 0 ? digitWidth * d.chars + 30 : 0);
                connect(e->combo, &QComboBox::activated, this, [this, raw = e.get()](int) {
                    if (raw->list.InSet || busy_ || screen_->closeRequested())
                        return;
                    take(*raw);
                    userChanged(*raw);
                });
            } else if (d.kind == FormFieldKind::Text && d.lines > 0) {
                e->memo = new QPlainTextEdit(parent);
                w = e->memo;
                e->memo->setTabChangesFocus(true);
                e->memo->setContextMenuPolicy(Qt::PreventContextMenu);
                const int frame = 2 * (e->memo->frameWidth() + int(e->memo->document()->documentMargin()));
                e->memo->setFixedHeight(e->memo->fontMetrics().lineSpacing() * d.lines + frame);
                e->memo->setMinimumWidth(digitWidth * (d.chars > 0 ? d.chars : 30) + 12);
                if (d.readOnly) {
                    e->memo->setReadOnly(true);
                    e->memo->setFocusPolicy(Qt::NoFocus);
                }
            } else {
                e->edit = new QLineEdit(parent);
                w = e->edit;
                e->edit->setContextMenuPolicy(Qt::PreventContextMenu);
                int chars = d.chars;
                switch (d.kind) {
                case FormFieldKind::Whole:
                    e->edit->setMaxLength(d.digits + (d.tooLong == TooLong::ClampWithBeep ? 1 : 0));
                    e->edit->setAlignment(Qt::AlignRight);
                    if (chars == 0)
                        chars = d.digits + 2;
                    break;
                case FormFieldKind::Amount:
                    e->edit->setMaxLength(d.digits + 6 + (d.tooLong == TooLong::ClampWithBeep ? 1 : 0));
                    e->edit->setAlignment(Qt::AlignRight);
                    if (chars == 0)
                        chars = d.digits + 4;
                    break;
                case FormFieldKind::Date:
                    e->edit->setMaxLength(10);
                    if (chars == 0)
                        chars = 11;
                    break;
                default:
                    if (d.length > 0)
                        e->edit->setMaxLength(d.length);
                    if (chars == 0)
                        chars = d.length > 0 ? qMin(d.length + 1, 40) : 30;
                    break;
                }
                if (d.kind == FormFieldKind::Display || d.readOnly) {
                    e->edit->setReadOnly(true);
                    e->edit->setFocusPolicy(Qt::NoFocus);
                }
                if (d.password)
                    e->edit->setEchoMode(QLineEdit::Password);
                if (d.upper)
                    QV_AXFUN::UpperCaseAsTyped(e->edit);
                e->edit->setMinimumWidth(digitWidth * chars + 12);
                if (d.asTyped
                    && (d.kind == FormFieldKind::Text || d.kind == FormFieldKind::Whole
                        || d.kind == FormFieldKind::Amount))
                    connect(e->edit, &QLineEdit::textEdited, this, [this, raw = e.get()] { takeTyped(*raw); });
            }
            const QString labelText = allCaption.contains(d.name) ? allCaption.value(d.name)
                                      : d.kind == FormFieldKind::Tick ? QString()
                                                                      : d.caption;
            if (!labelText.isEmpty()) {
                e->label = new QLabel(labelText, parent);
                e->label->setBuddy(w);
                // As wide as its text: a caption is never cut.
                e->label->setMinimumWidth(e->label->sizeHint().width());
                put(grid, at, e->label, 1);
            }
            ++col;
            put(grid, at, w, e->memo || d.restOfRow ? -1 : 1);   // several lines, or so declared: the rest of the row
            --col;
            w->installEventFilter(this);
            if (e->edit)
                qv::SelectOnEntry(e->edit);
            if (e->edit || e->memo)
                qv::OnLeave(w, this, [this, raw = e.get()] { boxLeft(*raw); });
        }
        if (d.kind != FormFieldKind::Radio)
            w->setObjectName(d.name);
        lastCol = qMax(lastCol, decl_.rowsApart ? 1 : col + 1);
        col += 2;
        entries_ << e;
    }
    endRow(places[0]);
    endRow(places[1]);
    // The tab order: the declared one, which may differ from the layout.
    QWidget* previous = nullptr;
    for (const QString& name : decl_.fieldsInTabOrder())
        if (const Entry* e = find(name))
            for (QWidget* s : e->stops()) {
                if (previous)
                    QWidget::setTabOrder(previous, s);
                previous = s;
            }
    top->setColumnStretch(places[0].lastCol + 1, 1);
    if (bottom)
        bottom->setColumnStretch(places[1].lastCol + 1, 1);
}

QWidget* DeclaredForm::LastInTabOrder() const
{
    const QStringList order = decl_.fieldsInTabOrder();
    for (auto it = order.crbegin(); it != order.crend(); ++it)
        if (const Entry* e = find(*it); e && !e->stops().isEmpty())
            return e->stops().last();
    return nullptr;
}

DeclaredForm::Entry* DeclaredForm::find(const QString& name) const
{
    for (const auto& e : entries_)
        if (e->decl->name == name)
            return e.get();
    return nullptr;
}

DeclaredForm::Entry* DeclaredForm::find(QObject* widget) const
{
    for (const auto& e : entries_)
        if (e->owns(widget))
            return e.get();
    return nullptr;
}

QWidget* DeclaredForm::Widget(const QString& name) const
{
    const Entry* e = find(name);
    return e ? e->widget() : nullptr;
}

QLabel* DeclaredForm::Label(const QString& name) const
{
    const Entry* e = find(name);
    return e ? e->label : nullptr;
}

QWidget* DeclaredForm::RadioButton(const QString& name, const QVariant& key) const
{
    const Entry* e = find(name);
    if (!e)
        return nullptr;
    for (int i = 0; i < e->decl->entries.size(); ++i)
        if (e->decl->entries[i].key == key)
            return e->radioButtons.value(i);
    return nullptr;
}

QString DeclaredForm::title() const { return decl_.dateTitle.isEmpty() ? decl_.object : decl_.dateTitle; }

void DeclaredForm::fill(Entry& e)
{
    const FormFieldDecl& d = *e.decl;
    if (d.kind != FormFieldKind::List)
        return;
    e.list.InSet = true;
    e.list.Clear();
    // A list whose fixed entries stand until it is read: only them at Start,
    // only what is read afterwards.
    const bool fixedOnly = d.source.fixedUntilFilled && starting_;
    if (!d.source.fixedUntilFilled || starting_)
        for (const FormEntry& item : d.entries)
            e.list.AddItem(item.key, item.caption);
    if (!fixedOnly && !d.source.empty()) {
        Trapped([&] {
            qvcsgral_MOD::ConnectOnce();
            const FormListSource& s = d.source;
            qv::data::Cursor& c =
                qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, s.cursor, decl_.object, FormListSql(s));
            if (s.bind)
                s.bind(c, *this);
            for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
                bool textKey = s.textKeys;
                const QString k = c.GetText(1);
                bool ok = false;
                const int n = k.trimmed().toInt(&ok);
                textKey = textKey || !ok;
                e.list.AddItem(textKey ? QVariant(k) : QVariant(n), qv::RTrim(c.GetText(2)));
            }
            c.SetClosable();
        });
    }
    if (!fixedOnly && d.source.read)
        Trapped([&] {
            for (const FormEntry& item : d.source.read(*this))
                e.list.AddItem(item.key, item.caption);
        });
    e.list.InSet = false;
}

void DeclaredForm::FillList(const QString& name)
{
    if (Entry* e = find(name)) {
        fill(*e);
        show(*e);
    }
}

void DeclaredForm::Start()
{
    busy_ = false;
    for (const auto& e : entries_) {
        const FormFieldDecl& d = *e->decl;
        e->invalid = e->told = e->telling = false;
        e->text.clear();
        e->whole = 0;
        e->amount = qv::Currency();
        e->date = qv::Date();
        e->key = QVariant();
        e->ticked = false;
        if (d.initial.isValid()) {
            switch (d.kind) {
            case FormFieldKind::Text:
            case FormFieldKind::Display: e->text = d.initial.toString(); break;
            case FormFieldKind::Whole: e->whole = d.initial.toInt(); break;
            case FormFieldKind::Amount: e->amount = d.initial.value<qv::Currency>(); break;
            case FormFieldKind::Date: e->date = d.initial.value<qv::Date>(); break;
            case FormFieldKind::List:
            case FormFieldKind::Radio: e->key = d.initial; break;
            case FormFieldKind::Tick: e->ticked = d.initial.toBool(); break;
            case FormFieldKind::Note: break;
            }
        }
        if (e->edit)
            e->edit->clear();
        if (e->memo)
            e->memo->clear();
    }
    starting_ = true;
    for (const auto& e : entries_)
        fill(*e);
    starting_ = false;
    ShowAll();
}

void DeclaredForm::Release()
{
    for (const auto& e : entries_) {
        if (e->decl->password) {
            e->text.clear();
            if (e->edit)
                e->edit->clear();
        }
        if (e->combo) {
            e->list.InSet = true;
            e->list.Clear();
            e->list.InSet = false;
        }
    }
}

// --------------------------------------------------------------- values

QString DeclaredForm::TextOf(const QString& name) const
{
    const Entry* e = find(name);
    return e ? e->text : QString();
}

int DeclaredForm::WholeOf(const QString& name) const
{
    const Entry* e = find(name);
    return e ? e->whole : 0;
}

qv::Currency DeclaredForm::AmountOf(const QString& name) const
{
    const Entry* e = find(name);
    return e ? e->amount : qv::Currency();
}

qv::Date DeclaredForm::DateOf(const QString& name) const
{
    const Entry* e = find(name);
    return e ? e->date : qv::Date();
}

QVariant DeclaredForm::KeyOf(const QString& name) const
{
    const Entry* e = find(name);
    return e ? e->key : QVariant();
}

int DeclaredForm::KeyNumber(const QString& name) const
{
    const QVariant k = KeyOf(name);
    return k.isValid() ? k.toInt() : 0;
}

bool DeclaredForm::Ticked(const QString& name) const
{
    const Entry* e = find(name);
    return e && e->ticked;
}

void DeclaredForm::SetText(const QString& name, const QString& value)
{
    if (Entry* e = find(name)) {
        e->text = value;
        show(*e);
    }
}

void DeclaredForm::SetWhole(const QString& name, int value)
{
    if (Entry* e = find(name)) {
        e->whole = value;
        show(*e);
    }
}

void DeclaredForm::SetAmount(const QString& name, const qv::Currency& value)
{
    if (Entry* e = find(name)) {
        e->amount = value;
        show(*e);
    }
}

void DeclaredForm::SetDate(const QString& name, const qv::Date& value)
{
    if (Entry* e = find(name)) {
        e->date = value;
        e->invalid = false;
        show(*e);
    }
}

void DeclaredForm::SetKey(const QString& name, const QVariant& key)
{
    if (Entry* e = find(name)) {
        e->key = key;
        show(*e);
    }
}

void DeclaredForm::SetTicked(const QString& name, bool on)
{
    if (Entry* e = find(name)) {
        e->ticked = on;
        show(*e);
    }
}

// ------------------------------------------------------- take and show

bool DeclaredForm::take(Entry& e)
{
    const FormFieldDecl& d = *e.decl;
    if (e.edit && (e.edit->isReadOnly() || d.kind == FormFieldKind::Display))
        return true;
    if (e.memo) {
        // Several lines: the text as typed (within its length), when the user typed.
        const QString t = d.length > 0 ? e.memo->toPlainText().left(d.length) : e.memo->toPlainText();
        if (!e.memo->isReadOnly() && e.memo->toPlainText() != qv::RTrim(e.text))
            e.text = d.upper ? t.toUpper() : t;
        return true;
    }
    switch (d.kind) {
    case FormFieldKind::Text:
        // What the form shows is its own right-trimmed value: the box's text
        // differs only when the user typed.
        if (e.edit->text() != qv::RTrim(e.text)) {
            const QString t = e.edit->text();
            e.text = d.upper ? t.toUpper() : t;
        }
        break;
    case FormFieldKind::Whole:
        e.whole = QV_AXFUN::TextToLong(e.edit->text(), short(d.digits));
        break;
    case FormFieldKind::Amount: {
        QString t = e.edit->text();
        t.remove(QLatin1Char(','));
        e.amount = QV_AXFUN::TextToCurrency(t, short(d.digits), short(d.decimals));
        break;
    }
    case FormFieldKind::Date: {
        // A text typed anew (edited by the user, or other than what the box
        // held when last taken or shown) is a new typing: when it is no date
        // it is told again, however many were told before. Being told only
        // keeps one typing from being told twice (left, then an action).
        const QString typed = e.edit->text();
        const bool anew = e.edit->isModified() || typed != e.readText;
        e.edit->setModified(false);
        e.readText = typed;
        short invalid = 0;
        const qv::Date read = qv_stdfu_mod::TextToDate(typed, kDatePicture, e.date, invalid);
        e.invalid = invalid != 0;
        // An impossible date leaves the empty date.
        e.date = e.invalid ? qv::Date() : read;
        if (!e.invalid || anew)
            e.told = false;
        if (e.invalid && !e.told)
            tellLater(e);
        if (e.invalid && !d.emptyInvalidDate)
            return false;   // the text stays for the user to correct
        break;
    }
    case FormFieldKind::List:
        e.key = e.combo->currentIndex() < 0 ? QVariant() : e.list.GetIdx(e.combo->currentIndex());
        break;
    case FormFieldKind::Tick:
        e.ticked = e.tick->isChecked();
        break;
    case FormFieldKind::Radio: {
        const int id = e.radios->checkedId();
        e.key = id < 0 ? QVariant() : d.entries.value(id).key;
        break;
    }
    case FormFieldKind::Display:
    case FormFieldKind::Note:
        break;
    }
    show(e);
    return !e.invalid;
}

void DeclaredForm::takeTyped(Entry& e)
{
    if (busy_ || screen_->isInitialising() || e.edit->isReadOnly())
        return;
    const int wholeBefore = e.whole;
    const qv::Currency amountBefore = e.amount;
    const QString textBefore = qv::RTrim(e.text);
    e.typing = true;
    e.typedTaken = false;
    take(e);
    e.typedWhole = e.whole;
    e.typedAmount = e.amount;
    e.typedText = qv::RTrim(e.text);
    e.typedTaken = true;
    if (e.whole != wholeBefore || e.amount != amountBefore || e.typedText != textBefore) {
        if (changed)
            Trapped([&] { changed(e.decl->name); });
        ApplyStates();
    }
    e.typing = false;
}

void DeclaredForm::show(Entry& e)
{
    const FormFieldDecl& d = *e.decl;
    if (e.memo) {
        // Set again only when it differs: the user's place in the text stays.
        const QString t = d.upper ? qv::RTrim(e.text).toUpper() : qv::RTrim(e.text);
        if (e.memo->toPlainText() != t)
            e.memo->setPlainText(t);
        return;
    }
    // The value just typed stays in the box as the user typed it.
    if (e.typing
        && (!e.typedTaken
            || (e.whole == e.typedWhole && e.amount == e.typedAmount && qv::RTrim(e.text) == e.typedText)))
        return;
    switch (d.kind) {
    case FormFieldKind::Text:
    case FormFieldKind::Display:
        e.edit->setText(d.upper ? qv::RTrim(e.text).toUpper() : qv::RTrim(e.text));
        // A read-only text shows from its start.
        e.edit->setCursorPosition(0);
        break;
    case FormFieldKind::Whole:
        e.edit->setText(qv_stdfu_mod::FormatNumber(e.whole, e.picture()));
        break;
    case FormFieldKind::Amount:
        e.edit->setText(qv_stdfu_mod::FormatNumber(e.amount, e.picture()));
        break;
    case FormFieldKind::Date:
        e.edit->setText(qvdtfun_mod::FormatDate(e.date, e.picture()));
        e.readText = e.edit->text();
        break;
    case FormFieldKind::List:
        e.list.InSet = true;
        // A key that is not in the list leaves the list without a choice.
        if (!e.key.isValid() || e.list.GetOrd(e.key) < 0)
            e.combo->setCurrentIndex(-1);
        else
            e.list.SetIdx(e.key);
        e.list.InSet = false;
        break;
    case FormFieldKind::Tick:
        e.tick->setChecked(e.ticked);
        break;
    case FormFieldKind::Radio:
        e.radios->setExclusive(false);
        for (int i = 0; i < e.radioButtons.size(); ++i)
            e.radioButtons[i]->setChecked(e.key.isValid() && d.entries[i].key == e.key);
        e.radios->setExclusive(true);
        break;
    case FormFieldKind::Note:
        break;
    }
}

void DeclaredForm::ShowAll()
{
    ApplyStates();
    for (const auto& e : entries_)
        show(*e);
}

void DeclaredForm::ApplyStates()
{
    for (const auto& e : entries_) {
        const FormFieldDecl& d = *e->decl;
        if (!e->widget())
            continue;
        if (d.enabledWhen)
            e->widget()->setEnabled(d.enabledWhen(*this));
        if (d.visibleWhen) {
            const bool shown = d.visibleWhen(*this);
            e->widget()->setVisible(shown);
            if (e->label)
                e->label->setVisible(shown);
        }
        if (d.captionWhen && e->label) {
            e->label->setText(d.captionWhen(*this));
            e->label->setMinimumWidth(qMax(e->label->minimumWidth(), e->label->sizeHint().width()));
        }
    }
}

void DeclaredForm::SetEnabled(const QString& name, bool enabled)
{
    if (Entry* e = find(name); e && e->widget()) {
        e->widget()->setEnabled(enabled);
        if (e->label)
            e->label->setEnabled(enabled);
    }
}

void DeclaredForm::TakeAll()
{
    for (const auto& e : entries_)
        take(*e);
}

bool DeclaredForm::Check()
{
    // The box the clerk is still in, typed into since it was last left, is
    // left first, as the keyboard going on to a button leaves it: what its
    // leave tells stops the action (a key, a menu entry or Enter reaches the
    // action without the keyboard leaving the box).
    if (QWidget* in = screen_->focusWidget(); in && screen_->isOpen() && !picking_)
        if (Entry* e = find(in); e && leavePending(*e)) {
            const int told = qv::MessagesShown();
            leave(*e, true);   // a refusal keeps the keyboard in the box
            if (qv::MessagesShown() != told || !screen_->isOpen())
                return false;
        }
    for (const auto& e : entries_) {
        // A text that is no date, typed now or left just before and not yet
        // told, stops the action (left just before, the box may be emptied
        // already and read now as the empty date).
        const bool pending = e->invalid && !e->told;
        if (!take(*e) || pending) {
            if (e->invalid || pending) {
                tellInvalid(*e);
                return false;
            }
        }
    }
    for (const FormRangeDecl& r : decl_.ranges) {
        if (r.message.isEmpty())
            continue;
        const Entry* from = find(r.from);
        const Entry* to = find(r.to);
        if (!from || !to)
            continue;
        bool wrong = false;
        switch (from->decl->kind) {
        case FormFieldKind::Whole: wrong = from->whole > to->whole; break;
        case FormFieldKind::Amount: wrong = from->amount > to->amount; break;
        case FormFieldKind::Date:
            wrong = !from->date.isEmpty() && !to->date.isEmpty() && to->date < from->date;
            break;
        case FormFieldKind::Text:
            wrong = !qv::RTrim(to->text).isEmpty() && qv::RTrim(from->text) > qv::RTrim(to->text);
            break;
        default: break;
        }
        if (wrong) {
            qv::ShowMessage(r.message, qv::MsgButtons::Ok, qv::MsgIcon::Information,
                            r.title.isEmpty() ? title() : r.title);
            if (screen_->isOpen() && from->widget())
                from->widget()->setFocus();
            return false;
        }
    }
    // Every box's rule, in tab order: a value one refuses never reaches the action.
    for (const QString& name : decl_.fieldsInTabOrder())
        if (Entry* e = find(name); e && refused(*e, false))
            return false;
    return true;
}

void DeclaredForm::tellLater(Entry& e)
{
    // However the text was read (the box left, the screen taking every
    // field for a step of its own), once the focus has settled, whatever the
    // screen did with the field meanwhile (shown again, emptied); the focus
    // then comes back. An action checked meanwhile has told it already.
    if (e.telling)
        return;
    e.telling = true;
    QTimer::singleShot(0, this, [this, name = e.decl->name] {
        Entry* f = find(name);
        if (f && f->telling && screen_->isOpen())
            tellInvalid(*f);
        else if (f)
            f->telling = false;
    });
}

void DeclaredForm::tellInvalid(Entry& e)
{
    e.told = true;
    e.telling = false;
    qv::ShowMessage(QStringLiteral("Fecha inválida"), qv::MsgButtons::Ok,
                    decl_.dateWarning ? qv::MsgIcon::Warning : qv::MsgIcon::None, title());
    if (screen_->isOpen() && e.edit) {
        e.edit->setFocus();
        e.edit->selectAll();
    }
}

void DeclaredForm::userChanged(Entry& e)
{
    if (changed)
        Trapped([&] { changed(e.decl->name); });
    // Only the field itself is shown again: another box may hold text the
    // user has not left yet (the hook shows what it sets). An impossible date
    // declared to stay keeps what the user typed, to correct it.
    ApplyStates();
    if (!(e.invalid && !e.decl->emptyInvalidDate))
        show(e);
}

void DeclaredForm::boxLeft(Entry& e)
{
    if (picking_ || !screen_->isOpen() || busy_ || refocus_)
        return;
    leave(e);
}

bool DeclaredForm::leavePending(const Entry& e) const
{
    if (e.memo)
        return !e.memo->isReadOnly() && e.memo->document()->isModified();
    return e.edit && !e.edit->isReadOnly() && e.edit->isModified();
}

bool DeclaredForm::refused(Entry& e, bool leaving)
{
    const FormFieldDecl& d = *e.decl;
    QWidget* box = e.widget();
    if (!d.rule || !box || !box->isEnabled() || (d.visibleWhen && !d.visibleWhen(*this)))
        return false;
    BoxRefusal r;
    Trapped([&] { r = d.rule(*this); });
    if (!r.Refuses())
        return false;
    qv::ShowMessage(r.text, qv::MsgButtons::Ok, r.icon, r.title);
    if (!screen_->isOpen())
        return true;
    // The keyboard goes where the rule says once the leave is over (the
    // focus is still moving now); a refused action puts it in the box.
    const Entry* then = leaving && !r.then.isEmpty() ? find(r.then) : nullptr;
    QWidget* to = then && then->widget() ? then->widget() : box;
    if (leaving) {
        // Until it has, the box the keyboard went on to is no box the clerk
        // left: its rule and hooks do not run as the keyboard comes back.
        refocus_ = to;
        QTimer::singleShot(0, this, [this, to = QPointer<QWidget>(to)] {
            if (to)
                to->setFocus();
            refocus_ = nullptr;
        });
    } else
        to->setFocus();
    return true;
}

void DeclaredForm::leave(Entry& e, bool atAction)
{
    if (e.memo) {
        // Leaving a box of several lines takes its text, as leaving a box does.
        if (e.memo->isReadOnly())
            return;
        const QString before = qv::RTrim(e.text);
        take(e);
        if (qv::RTrim(e.text) != before)
            userChanged(e);
        e.memo->document()->setModified(false);
        if (!refused(e, !atAction) && left)
            Trapped([&] { left(e.decl->name); });
        return;
    }
    if (!e.edit || e.edit->isReadOnly())
        return;
    const int wholeBefore = e.whole;
    const qv::Currency amountBefore = e.amount;
    const qv::Date dateBefore = e.date;
    const QString textBefore = qv::RTrim(e.text);
    take(e);   // an impossible date is told once the focus has settled
    e.edit->setModified(false);
    if (e.whole != wholeBefore || e.amount != amountBefore || e.date != dateBefore || qv::RTrim(e.text) != textBefore)
        userChanged(e);
    if (!e.invalid && !refused(e, !atAction) && left)
        Trapped([&] { left(e.decl->name); });
}

bool DeclaredForm::eventFilter(QObject* watched, QEvent* event)
{
    Entry* e = picking_ ? nullptr : find(watched);
    if (!e || !e->edit || watched != e->edit)
        return QObject::eventFilter(watched, event);
    const FormFieldDecl& d = *e->decl;
    const bool number = d.kind == FormFieldKind::Whole || d.kind == FormFieldKind::Amount;
    switch (event->type()) {
    case QEvent::KeyPress:
        if ((number || d.numberKeys) && !NumberKeyAccepted(static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton
            && ((d.kind == FormFieldKind::Date && d.calendar) || (number && d.calculator))) {
            picking_ = true;
            if (d.kind == FormFieldKind::Date) {
                e->edit->setText(qv_mcal_mod::DropCalendar(e->edit->text(), kDatePicture, e->edit));
            } else {
                QString t = QStringLiteral("0") + e->edit->text().remove(QLatin1Char(','));
                const double v = QVCALC_MOD::Calculator(qv_stdfu_mod::ToNumber(t, QStringLiteral(".")), e->edit);
                e->edit->setText(d.kind == FormFieldKind::Whole ? QString::number(qint64(v))
                                                               : QString::number(v, 'f', d.decimals));
            }
            picking_ = false;
            if (!take(*e) && e->invalid)
                tellInvalid(*e);
            else if (picked) {
                Trapped([&] { picked(d.name); });
                ApplyStates();
                show(*e);
            } else
                userChanged(*e);
            e->edit->setFocus();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

DeclaredForm* BuildDeclaredForm(qv::QVScreen* screen, const FormDecl& decl, QBoxLayout* into, int stretch)
{
    screen->setCaption(decl.caption);
    screen->setDesignedPlacement(decl.left, decl.top, decl.width, decl.height);
    screen->setHelpTopic(decl.helpTopic);
    auto* form = new DeclaredForm(decl, screen);
    // fields wider than the work area scroll sideways inside the screen
    into->addWidget(qv::ScrollSideways(form->Panel()), stretch);
    return form;
}

} // namespace qv::screens
