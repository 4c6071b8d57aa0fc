/*
 * Builds a report's parameter panel from its declaration and runs the report's action when the
 * user accepts. Each field has an Entry that holds its widgets and its value: commit reads the
 * widget into the value, and show writes the value back, so the box displays what was understood.
 * QVStart fills the lists, lets the start hook set values and then shows the fields; Confirm
 * commits and checks them before it calls the action. Two flags are shared by the handlers:
 * running_ while a run or a close is under way, and picking_ while a calendar or calculator is
 * open over a box.
 */
#include "runtime/report/ReportPanel.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/screens/ListControls.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/GridColumns.h"
#include "runtime/ui/PressGuard.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/ui/BoxFocus.h"
#include "runtime/ui/SelectOnEntry.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace qv::report {

namespace {
// Shared by show, commit and the calendar, so that a date written by one is read back by the
// others in the same order of parts.
const QString kDatePicture = QStringLiteral("dd/mm/yyyy");
}

QString TwoDigits(int value)
{
    return qv_strf_mod::PadL(qv_stdfu_mod::StrNumber(double(value), 2, 0).trimmed(), 2, QStringLiteral("0"));
}

// Sets the branch and unit ranges for a scope of 1 to 3 and shows the boxes that go with it. For
// branch 1, scope 1 gives branches 1 to 99; for branch 4 it gives 4 to 4. Units are reset to 1 to
// 9 each time and can be edited under scope 3 alone.
void ApplyBranchScope(ReportPanel& p, int scope)
{
    const QString b1 = QStringLiteral("edtQVVSuc1"), b2 = QStringLiteral("edtQVVSuc2");
    const QString u1 = QStringLiteral("edtQVVUop1"), u2 = QStringLiteral("edtQVVUop2");
    // An unknown scope, or scope 2 asked by branch 1, leaves the ranges and the visible boxes as
    // they were.
    if (scope < 1 || scope > 3 || (scope == 2 && p.branch == 1))
        return;
    const bool own = scope != 3 && p.branch == 1;
    p.SetNumber(b1, own ? short(1) : p.branch);
    p.SetNumber(b2, own ? short(99) : p.branch);
    p.SetNumber(u1, 1);
    p.SetNumber(u2, 9);
    for (const QString& b : {b1, b2})
        p.ShowField(b, scope != 1);
    for (const QString& u : {u1, u2})
        p.ShowField(u, scope == 3);
}

// The state of one field. The widgets belong to their Qt parents and are only pointed to here,
// while the list helper is owned; which pointers are set depends on the field's kind.
struct ReportPanel::Entry {
    PanelFieldDecl decl;
    QLineEdit* edit = nullptr;
    QComboBox* combo = nullptr;
    QLabel* label = nullptr;
    QFrame* box = nullptr;           // Options: its buttons
    QButtonGroup* radios = nullptr;
    std::unique_ptr<qv::screens::QVDCJET> list;
    // The chosen key of a List or Options field; 0 stands for no choice.
    int key = 0;
    qv::Date date;
    int number = 0;   // up to 4 digits a 16-bit value, more a 32-bit one
    QString text;
    bool invalid = false;   // the last commit met a text that is no date
    bool told = false;      // ... and the user was told of that typing
    bool telling = false;   // ... left untold: told once the focus has settled
    QString readText;       // a date box's text when last committed or shown

    // Answers the widget that stands for the field in lookups, events and showing. A Caption has
    // nothing but its label, so the label comes last.
    QWidget* widget() const
    {
        if (combo)
            return combo;
        if (box)
            return box;
        if (edit)
            return edit;
        return label;
    }
};

// Creates the widgets and connects them; values and list entries come later, in QVStart. The base
// class is initialised before decl is moved into decl_, so decl.object is still intact there; the
// body must read decl_ instead.
ReportPanel::ReportPanel(ReportPanelDecl decl, Action enter, Start start, PanelChoice chosen)
    : QVScreen(decl.object), decl_(std::move(decl)), enter_action_(std::move(enter)), start_(std::move(start)),
      chosen_(std::move(chosen))
{
    setCaption(decl_.caption);
    setHelpTopic(decl_.helpTopic);
    setDesignedPlacement(45, decl_.top, decl_.width, decl_.height);
    setMenuMode(MenuMode::OwnButtons);
    setControlBox(decl_.controlBox);
    if (!decl_.waiting)
        setEntryKind(EntryKind::NonWaiting);

    auto* outer = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Rect2"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(frame);
    int row = 0;
    for (const PanelFieldDecl& d : decl_.fields) {
        // The handlers below keep raw pointers to this object. Holding it by pointer in fields_
        // keeps its address fixed while the list grows.
        auto f = std::make_shared<Entry>();
        f->decl = d;
        auto* label = new QLabel(d.label, frame);
        f->label = label;
        // A field beside the one before shares its row: its label, when it
        // has one, then the field, on the right.
        const int at = d.beside && row > 0 ? row - 1 : row;
        // Columns 0 and 1 take a row's own label and field, columns 2 and 3 those of the field
        // beside it.
        const int labelColumn = d.beside ? 2 : 0;
        if (d.kind == PanelFieldKind::Caption) {
            label->setObjectName(d.widget);
            grid->addWidget(label, at, d.beside ? 2 : 1);
            // A field that depends on an option keeps its space while hidden, so the rest of the
            // panel does not jump when the option changes.
            if (!d.group.isEmpty()) {
                QSizePolicy keep = label->sizePolicy();
                keep.setRetainSizeWhenHidden(true);
                label->setSizePolicy(keep);
            }
            if (at == row)
                ++row;
            fields_ << f;
            continue;
        }
        QWidget* w = nullptr;
        if (d.kind == PanelFieldKind::Options) {
            f->box = new QFrame(frame);
            f->radios = new QButtonGroup(f->box);
            auto* line = new QHBoxLayout(f->box);
            line->setContentsMargins(0, 0, 0, 0);
            for (const auto& [key, caption] : d.entries) {
                auto* b = new QRadioButton(caption, f->box);
                b->setObjectName(d.widget + QString::number(key));
                // The entry's key serves as the button's id, which is how the click handler and
                // show get from one to the other.
                f->radios->addButton(b, key);
                line->addWidget(b);
            }
            line->addStretch(1);
            w = f->box;
            // Qt emits this signal for clicks, not for setChecked, so show can check a button
            // without calling the hook. A click on the option already in force is dropped.
            connect(f->radios, &QButtonGroup::idClicked, this, [this, raw = f.get()](int key) {
                if (closeRequested() || key == raw->key)
                    return;
                raw->key = key;
                applyGroups();
                if (chosen_)
                    chosen_(*this, raw->decl.widget);
            });
        } else if (d.kind == PanelFieldKind::List) {
            f->combo = new QComboBox(frame);
            // The longest entry shows whole, also once the list is read
            // from its table when the panel opens.
            qv::KeepEntriesWhole(f->combo);
            f->list = std::make_unique<qv::screens::QVDCJET>();
            w = f->combo;
            // The key is committed before the hook runs, so the hook reads the new choice. All
            // fields are shown afterwards because the hook may have changed other values.
            connect(f->combo, &QComboBox::activated, this, [this, raw = f.get()](int) {
                if (raw->list->InSet || closeRequested())
                    return;
                commit(*raw);
                if (chosen_) {
                    chosen_(*this, raw->decl.widget);
                    for (const auto& other : fields_)
                        show(*other);
                }
            });
        } else {
            f->edit = new QLineEdit(frame);
            f->edit->setMaxLength(d.kind == PanelFieldKind::Date ? 10
                                  : d.kind == PanelFieldKind::Text ? 255
                                                                   : d.digits);
            f->edit->setContextMenuPolicy(Qt::PreventContextMenu);
            w = f->edit;
        }
        w->setObjectName(d.widget);
        w->installEventFilter(this);
        if (f->edit)
            qv::SelectOnEntry(f->edit);
        qv::OnLeave(w, this, [this, e = f.get()] { fieldLeft(*e); });
        label->setBuddy(w);
        if (!d.group.isEmpty())
            for (QWidget* kept : {w, static_cast<QWidget*>(label)}) {
                QSizePolicy keep = kept->sizePolicy();
                keep.setRetainSizeWhenHidden(true);
                kept->setSizePolicy(keep);
            }
        if (d.kind == PanelFieldKind::Options) {
            grid->addWidget(label, at, 0);
            // Spans the three remaining columns, so a long line of options does not widen the
            // column of the boxes.
            grid->addWidget(w, at, 1, 1, 3);
        } else if (d.beside && d.label.isEmpty()) {
            // Without a label the field moves up into the label's column, next to the field before
            // it.
            label->hide();
            grid->addWidget(w, at, 2);
        } else {
            grid->addWidget(label, at, labelColumn);
            grid->addWidget(w, at, labelColumn + 1);
        }
        if (at == row)
            ++row;
        fields_ << f;
    }
    outer->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    enter_ = new QPushButton(QStringLiteral("Aceptar"), this);
    enter_->setObjectName(QStringLiteral("Btn_enter1"));
    enter_->setAutoDefault(false);
    cancel_ = new QPushButton(QStringLiteral("Salir"), this);
    cancel_->setObjectName(QStringLiteral("Btn_cance1"));
    cancel_->setAutoDefault(false);
    // The confirm and close pictures of the panels.
    enter_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cancel_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    buttons->addWidget(enter_);
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    outer->addLayout(buttons);
    outer->addStretch(1);

    // One run per press: a double click on Aceptar runs the report once, and
    // what is pressed while it runs is not run after it.
    qv::GuardPresses(enter_, this, [this] {
        if (enter_->isEnabled())
            Confirm();
    });
    qv::GuardPresses(cancel_, this, [this] {
        if (running_)
            return;
        // Set while closing, so that a focus change caused by the close does not commit a field
        // and a second press has no effect.
        running_ = true;
        HandlerScope scope(this);
        RequestClose();
        running_ = false;
    });
}

ReportPanel::~ReportPanel() = default;

// Matches the field's main widget alone; a radio button inside an Options box is not found by its
// own pointer.
ReportPanel::Entry* ReportPanel::find(QObject* widget) const
{
    for (const auto& f : fields_)
        if (f->widget() == widget)
            return f.get();
    return nullptr;
}

// The first field declared with the name wins. The public getters answer 0 or an empty value for
// an unknown name and the setters do nothing, so a misspelt name passes silently.
ReportPanel::Entry* ReportPanel::find(const QString& widget) const
{
    for (const auto& f : fields_)
        if (f->decl.widget == widget)
            return f.get();
    return nullptr;
}

QWidget* ReportPanel::Field(const QString& widget) const
{
    const auto* f = find(widget);
    return f ? f->widget() : nullptr;
}

int ReportPanel::Key(const QString& widget) const
{
    const auto* f = find(widget);
    return f ? f->key : 0;
}

qv::Date ReportPanel::DateValue(const QString& widget) const
{
    const auto* f = find(widget);
    return f ? f->date : qv::Date();
}

// Keeps the low 16 bits: a value of 70000 comes back as 4464. Fields of more than 4 digits are to
// be read with Whole.
short ReportPanel::Number(const QString& widget) const
{
    const auto* f = find(widget);
    return f ? short(f->number) : 0;
}

int ReportPanel::Whole(const QString& widget) const
{
    const auto* f = find(widget);
    return f ? f->number : 0;
}

// Stores the value as given, without the digit limit that typed numbers pass through, and shows it
// at once. The hook is not called.
void ReportPanel::SetNumber(const QString& widget, int value)
{
    if (auto* f = find(widget)) {
        f->number = value;
        show(*f);
    }
}

void ReportPanel::SetDate(const QString& widget, const qv::Date& value)
{
    if (auto* f = find(widget)) {
        f->date = value;
        show(*f);
    }
}

// Neither calls the hook nor shows or hides the dependent fields. In the start hook that is
// enough, since QVStart applies the groups afterwards; at other times Choose does both.
void ReportPanel::SetKey(const QString& widget, int key)
{
    if (auto* f = find(widget)) {
        f->key = key;
        show(*f);
    }
}

QString ReportPanel::TextValue(const QString& widget) const
{
    const auto* f = find(widget);
    return f ? f->text : QString();
}

void ReportPanel::SetTextValue(const QString& widget, const QString& text)
{
    if (auto* f = find(widget)) {
        f->text = text;
        show(*f);
    }
}

void ReportPanel::ShowField(const QString& widget, bool shown)
{
    if (auto* f = find(widget)) {
        f->widget()->setVisible(shown);
        // An empty label beside another field stays hidden even when its field is shown, since it
        // shares the grid cell with that field.
        f->label->setVisible(shown && !(f->decl.beside && f->decl.label.isEmpty()));
        // The fields move at once, so that what the user sees is where they are.
        if (QLayout* l = f->widget()->parentWidget()->layout())
            l->activate();
    }
}

// Works on List fields only. The declaration is updated too, because QVStart refills the list from
// it at the next opening. The key held is kept, and show selects it again if the new entries
// contain it.
void ReportPanel::SetEntries(const QString& widget, const QList<QPair<int, QString>>& entries)
{
    if (auto* f = find(widget); f && f->combo) {
        f->decl.entries = entries;
        f->list->Clear();
        for (const auto& [key, caption] : entries)
            f->list->AddItem(key, caption);
        show(*f);
    }
}

void ReportPanel::EnableField(const QString& widget, bool enabled)
{
    if (auto* f = find(widget))
        f->widget()->setEnabled(enabled);
}

void ReportPanel::qv_Init_all()
{
    for (const auto& f : fields_) {
        f->key = 0;
        f->date = qv::Date();
        f->number = 0;
        f->text.clear();
        f->invalid = false;
        f->told = false;
        f->telling = false;
    }
    running_ = false;
    picking_ = false;
}

// The order matters: first the defaults, then the start hook that may replace them, then the
// groups, which depend on the final option keys, and last the display of the values.
void ReportPanel::QVStart()
{
    for (const auto& f : fields_) {
        f->widget()->setEnabled(true);
        f->widget()->setVisible(true);
        f->label->setVisible(!(f->decl.beside && f->decl.label.isEmpty()));
        // An Options field starts on its first entry, so one button is checked unless the start
        // hook picks another.
        if (f->radios && !f->decl.entries.isEmpty())
            f->key = f->decl.entries.first().first;
        if (f->combo) {
            f->list->SourceControl(f->combo);
            f->list->Clear();
            for (const auto& [key, caption] : f->decl.entries)
                f->list->AddItem(key, caption);
        }
    }
    if (start_)
        start_(*this);
    applyGroups();
    for (const auto& f : fields_)
        show(*f);
}

void ReportPanel::Choose(const QString& widget, int key)
{
    if (auto* f = find(widget); f && f->radios) {
        // A real click takes the same path as the user's: key, groups, then hook. Choosing the key
        // already in force therefore does nothing, and neither does a key without a button.
        if (QAbstractButton* b = f->radios->button(key))
            b->click();
    }
}

// A field's group names the widget it depends on; the field shows while that widget's key is among
// its own keys. If no such widget exists the field is hidden. Only the direct owner is looked at,
// not whether the owner itself is visible.
void ReportPanel::applyGroups()
{
    for (const auto& f : fields_) {
        if (f->decl.group.isEmpty())
            continue;
        const Entry* owner = find(f->decl.group);
        ShowField(f->decl.widget, owner && f->decl.keys.contains(owner->key));
    }
}

// Tells whether a required field still lacks its value. Zero counts as not filled in, so a
// required number cannot be 0, and an entry with key 0 does not satisfy a required list.
bool ReportPanel::missing(const Entry& f) const
{
    if (!f.decl.required)
        return false;
    if (!f.decl.group.isEmpty()) {
        // A row the option in force hides is not asked for.
        const Entry* owner = find(f.decl.group);
        if (!owner || !f.decl.keys.contains(owner->key))
            return false;
    }
    switch (f.decl.kind) {
    case PanelFieldKind::List:
    case PanelFieldKind::Options:
        return f.key == 0;
    case PanelFieldKind::Date:
        return f.date.isEmpty();
    case PanelFieldKind::Number:
        return f.number == 0;
    case PanelFieldKind::Text:
        return f.text.trimmed().isEmpty();
    case PanelFieldKind::Caption:
        return false;
    }
    return false;
}

// Empties the lists on release; their entries remain in the declaration, from which QVStart fills
// them again.
void ReportPanel::QVRelease()
{
    for (const auto& f : fields_)
        if (f->list)
            f->list->Clear();
}

// Writes the value into the widget. For a text box this also clears Qt's modified mark, so
// anything that needs to know whether the user typed must ask before calling it.
void ReportPanel::show(Entry& f)
{
    switch (f.decl.kind) {
    case PanelFieldKind::List:
        // A key that is not in the list leaves the list without selection.
        f.list->SetIdx(f.key);
        break;
    case PanelFieldKind::Options:
        // A key without a button leaves the buttons as they are.
        if (QAbstractButton* b = f.radios->button(f.key))
            b->setChecked(true);
        break;
    case PanelFieldKind::Caption:
        break;
    case PanelFieldKind::Date:
        f.edit->setText(qvdtfun_mod::FormatDate(f.date, kDatePicture));
        // Read back from the box rather than from the formatted value, so the later comparison is
        // with what the box really holds.
        f.readText = f.edit->text();
        break;
    case PanelFieldKind::Number:
        f.edit->setText(qv_stdfu_mod::FormatNumber(f.number, f.decl.picture));
        break;
    case PanelFieldKind::Text:
        f.edit->setText(qv::RTrim(f.text));
        break;
    }
}

// Takes the widget's content into the value and shows the result. The answer is false only for a
// date box whose text is no date. Options need nothing here, as their click handler has already
// stored the key.
bool ReportPanel::commit(Entry& f)
{
    switch (f.decl.kind) {
    case PanelFieldKind::Options:
    case PanelFieldKind::Caption:
        return true;
    case PanelFieldKind::List:
        // A list without selection holds a key it does not show (one of
        // another list, a value the table lacks): the key stays.
        if (f.combo->currentIndex() >= 0)
            f.key = f.list->GetIdx(f.combo->currentIndex()).toInt();
        show(f);
        return true;
    case PanelFieldKind::Date: {
        // A text typed anew (edited by the user, or other than what the box
        // held when last committed or shown) that is no date is told again,
        // however many were told before: being told only keeps one typing
        // from being told twice (left, then Aceptar).
        const QString typed = f.edit->text();
        // Both tests are needed: the modified mark catches the same text typed again, and the
        // comparison catches a text set by the calendar, which does not count as modified.
        const bool anew = f.edit->isModified() || typed != f.readText;
        f.edit->setModified(false);
        short invalid = 0;
        f.date = qv_stdfu_mod::TextToDate(typed, kDatePicture, f.date, invalid);
        // From here the box shows f.date instead of the rejected typing, so f.invalid is the only
        // trace that the text was wrong.
        show(f);
        f.invalid = invalid != 0;
        if (!f.invalid || anew)
            f.told = false;
        return !f.invalid;
    }
    case PanelFieldKind::Number:
        // Four digits reach 9999 and fit in 16 bits; five reach 99999, beyond the 16-bit limit of
        // 32767, and need the long conversion.
        f.number = f.decl.digits > 4 ? QV_AXFUN::TextToLong(f.edit->text(), short(f.decl.digits), 0)
                                     : int(QV_AXFUN::TextToShort(f.edit->text(), short(f.decl.digits), 0));
        show(f);
        return true;
    case PanelFieldKind::Text:
        // What the program shows is its own right-trimmed value: the box's
        // text differs only when the user typed.
        if (f.edit->text() != qv::RTrim(f.text))
            f.text = f.edit->text();
        show(f);
        return true;
    }
    return true;
}

// Goes on after an invalid date, so the remaining fields are committed too; Confirm, in contrast,
// stops at the first one.
void ReportPanel::commitAll()
{
    for (const auto& f : fields_)
        if (!commit(*f) && !f->told)
            reportInvalid(*f);
}

void ReportPanel::reportInvalid(Entry& f)
{
    // Both flags change before the message appears, so a delayed report still waiting from
    // fieldLeft finds telling off and does not repeat it.
    f.told = true;
    f.telling = false;
    qv::ShowMessage(QStringLiteral("Fecha inválida"), qv::MsgButtons::Ok, qv::MsgIcon::None, decl_.dateTitle);
    // The panel may have been closed while the message was up; then the focus is left alone.
    if (isOpen()) {
        f.edit->setFocus();
        f.edit->selectAll();
    }
}

void ReportPanel::Confirm()
{
    if (running_ || !isOpen())
        return;
    running_ = true;
    HandlerScope scope(this);
    // Clears running_ on each way out, the early returns included; if it stayed set, neither
    // button would respond again.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{running_};
    // Leaving the field being edited commits it (and tells an invalid date).
    enter_->setFocus();
    // Each field is committed here because fieldLeft does nothing while running_ is set.
    for (const auto& f : fields_) {
        // A text that is no date, typed now or left just before the press
        // and not yet told, stops the action.
        const bool pending = f->invalid && !f->told;
        if (!commit(*f) || pending) {
            reportInvalid(*f);
            return;
        }
    }
    for (const auto& f : fields_)
        show(*f);
    // Checked only after every field has been committed, so the test sees the values just typed.
    for (const auto& f : fields_)
        if (missing(*f)) {
            qv::ShowMessage(QStringLiteral("Faltan Datos por Capturar!"), qv::MsgButtons::Ok,
                            qv::MsgIcon::Information);
            for (const auto& g : fields_)
                show(*g);
            return;
        }
    // The action answers whether the panel should close. Without an action it stays open, and the
    // fields are shown again in case the action changed their values.
    const bool close = enter_action_ ? enter_action_(*this) : false;
    if (close)
        RequestClose();
    else
        for (const auto& f : fields_)
            show(*f);
}

void ReportPanel::QVMoveMnu(int n)
{
    if (n == 4) {
        commitAll();
        for (const auto& f : fields_)
            show(*f);
    } else if (n == 7) {
        // Takes the same path as Aceptar, so the running_ guard also stops a second run started
        // from here.
        Confirm();
    }
}

bool ReportPanel::QVKeyDown(QKeyEvent* e)
{
    // Esc presses "Salir" (not while the report runs).
    if (e->key() != Qt::Key_Escape || !decl_.escapeCloses || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QVScreen::QVKeyDown(e);
    // Clicking the button keeps its press guard in force. The key is reported as handled even
    // during a run, so it does not reach the base class.
    if (!running_ && cancel_->isEnabled())
        cancel_->click();
    return true;
}

// Commits a field when the focus leaves it. Opening the calendar or calculator disables the box
// and so takes its focus away; picking_ keeps that from counting as leaving.
void ReportPanel::fieldLeft(Entry& e)
{
    if (picking_ || !isOpen() || running_)
        return;
    Entry* f = &e;
    if (f->decl.kind == PanelFieldKind::Date) {
        if (!commit(*f) && !f->told) {
            // Told once the focus has settled, whatever was read or shown in
            // the field meanwhile; Aceptar pressed meanwhile has told it
            // already.
            f->telling = true;
            // A delay of 0 waits for the next turn of the event loop. With the panel as context Qt
            // drops the call if the panel is destroyed first, so f is still valid whenever it
            // runs.
            QTimer::singleShot(0, this, [this, f] {
                if (f->telling && isOpen())
                    reportInvalid(*f);
                f->telling = false;
            });
        }
    } else {
        commit(*f);
    }
    // Runs after the commit, so the hook reads the new value. For an invalid date it runs before
    // the user is told, because the message waits for the timer.
    if (f->decl.leaveHook && chosen_)
        chosen_(*this, f->decl.widget);
}

bool ReportPanel::eventFilter(QObject* watched, QEvent* event)
{
    Entry* f = find(watched);
    if (f && !picking_) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (f->decl.kind == PanelFieldKind::Number) {
                auto* k = static_cast<QKeyEvent*>(event);
                const QString t = k->text();
                // Keys without text and control characters below 32, such as Backspace and Enter,
                // go on to the box; of the printable ones a number takes digits, point, comma and
                // minus.
                if (!t.isEmpty() && t[0].unicode() >= 32) {
                    const QChar c = t[0];
                    if (!(c.isDigit() || c == u'.' || c == u',' || c == u'-'))
                        return true;
                }
            }
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && f->edit) {
                // Must be set before the box is disabled, since that moves the focus and would
                // otherwise commit the field halfway through the picking.
                picking_ = true;
                f->edit->setEnabled(false);
                if (f->decl.kind == PanelFieldKind::Date) {
                    f->edit->setText(qv_mcal_mod::DropCalendar(f->edit->text(), kDatePicture, f->edit));
                } else {
                    // The result is read whole and brought within the field's
                    // digits as a typed number is (its limit and a beep);
                    // the box then shows the value kept.
                    const double v = QVCALC_MOD::Calculator(double(f->number), f->edit);
                    const QString result = qv_stdfu_mod::StrNumber(v, 24, 0).trimmed();
                    f->number = f->decl.digits > 4 ? QV_AXFUN::TextToLong(result, short(f->decl.digits), 0)
                                                   : int(QV_AXFUN::TextToShort(result, short(f->decl.digits), 0));
                    show(*f);
                }
                // The box is enabled again before the commit, so that an invalid date can get the
                // focus back for correction.
                f->edit->setEnabled(true);
                picking_ = false;
                if (!commit(*f))
                    reportInvalid(*f);
                f->edit->setFocus();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QVScreen::eventFilter(watched, event);
}

} // namespace qv::report
