#include "runtime/ui/QVMenuBar.h"

#include "runtime/core/Message.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/PressGuard.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/ToolIcons.h"

#include <QAction>
#include <QCursor>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>
#include <QToolBar>
#include <QWidget>

namespace qv {

// Out of line: the pointers' classes are complete here, so the header stands
// on its own.
MainForm* QVMenuBar::TargetForm() const { return target_; }
QVScreen* QVMenuBar::EventsForm() const { return events_; }
void QVMenuBar::setEventsForm(QVScreen* s) { events_ = s; }
QVScreen* QVMenuBar::UserForm() const { return user_; }
void QVMenuBar::setUserForm(QVScreen* s) { user_ = s; }

QVMenuBar::~QVMenuBar() {
    // The frame is going: no event of the menu is being delivered any more.
    for (Entry& e : entries_) {
        if (e.kind == 0) continue;
        if (e.popup) delete e.menu.data();
        else delete e.action.data();
    }
}

namespace {
// Takes an action out of every menu and menu bar that shows it.
void detach(QAction* a) {
    if (!a) return;
    const auto owners = a->associatedObjects();
    for (QObject* o : owners)
        if (auto* w = qobject_cast<QWidget*>(o)) w->removeAction(a);
}

// A menu command runs once the click that chose it has been delivered: the
// command may open a screen that waits in a nested event loop and rebuilds
// the menu meanwhile, which must never happen inside the menu's own event.
//
// A command chosen while an action of the screen it goes to runs (the menu
// and its keys work while the action waits for a record) is a press given
// meanwhile: it does nothing, then or once the action is over. A menu
// window is the exception, as for its presses (RouteCommand).
void deliver(MainForm* form, const QString& id) {
    if (const QVScreen* s = form->ActiveScreen(); s && s->windowMarker().isEmpty() && IsPressRunning(s))
        return;
    QPointer<MainForm> target = form;
    QMetaObject::invokeMethod(
        form, [target, id] { if (target) target->RouteCommand(id); }, Qt::QueuedConnection);
}
} // namespace

void QVMenuBar::destroyEntry(Entry& e) {
    if (e.kind == 0) return;
    // The entry leaves the menu at once; the objects are deleted later, since
    // the click or key being delivered may belong to one of them.
    if (e.popup && e.menu) {
        detach(e.menu->menuAction());
        e.menu->hide();
        e.menu->deleteLater();   // takes its menu action and items with it
    } else if (e.action) {
        detach(e.action);
        e.action->deleteLater();
    }
    e = Entry{};
}

void QVMenuBar::setItemCount(int n) {
    if (!entries_.empty()) ClearMenu(true);
    entries_.assign(std::max(0, n), Entry{});
    target_ = nullptr;
}

void QVMenuBar::SetCount(int n) {
    n = std::max(0, n);
    while (int(entries_.size()) > n) {
        destroyEntry(entries_.back());
        entries_.pop_back();
    }
    entries_.resize(n);
}

void QVMenuBar::setTargetForm(MainForm* form) {
    target_ = nullptr;
    if (!entries_.empty()) target_ = form;
}

const QVMenuBar::Entry* QVMenuBar::entry(int index) const {
    return (index >= 1 && index <= ItemCount()) ? &entries_[index - 1] : nullptr;
}

QVMenuBar::Entry* QVMenuBar::inUse(const QString& id) {
    for (Entry& e : entries_)
        if (e.kind == 2 && e.id == id) return &e;
    return nullptr;
}
const QVMenuBar::Entry* QVMenuBar::inUse(const QString& id) const {
    return const_cast<QVMenuBar*>(this)->inUse(id);
}

void QVMenuBar::AddMnu(int parent, int index, const QString& caption, const QString& id, bool popup,
                       bool visible, bool enabled, bool checked, bool separator,
                       const QString& shortcut) {
    if (index < 1 || index > ItemCount() || !target_ || entries_[index - 1].kind != 0) return;
    Entry e;
    e.caption = shortcut.isEmpty() ? caption : caption + QLatin1Char('\t') + shortcut;
    e.id = id;
    e.enabled = enabled; e.checked = checked; e.visible = visible;
    e.separator = separator; e.popup = popup || parent == 0;
    e.parent = parent;

    QMenu* parentMenu = nullptr;
    if (parent != 0) {
        const Entry* p = entry(parent);
        if (!p || p->kind != 2 || !p->menu) {
            ShowMessage(QStringLiteral("Error While Creating Menubar Entry ") + caption, MsgButtons::Ok,
                        MsgIcon::Warning, QStringLiteral("Windows API Error"));
            return;
        }
        parentMenu = p->menu;
    }
    if (e.popup) {
        e.menu = new QMenu(caption);
        e.menu->setObjectName(id);
        e.action = parentMenu ? parentMenu->addMenu(e.menu) : target_->menuBar()->addMenu(e.menu);
    } else if (separator) {
        e.action = parentMenu->addSeparator();
    } else {
        e.action = new QAction(e.caption.section(QLatin1Char('\t'), 0, 0), parentMenu);
        if (!shortcut.isEmpty()) e.action->setShortcut(QKeySequence(shortcut));
        e.action->setShortcutContext(Qt::WindowShortcut);
        e.action->setCheckable(checked);
        e.action->setChecked(checked);
        const QString cmd = id;
        QPointer<MainForm> form = target_;
        QObject::connect(e.action, &QAction::triggered, e.action, [form, cmd] {
            if (form) deliver(form, cmd);
        });
        parentMenu->addAction(e.action);
    }
    e.action->setObjectName(id);
    e.action->setEnabled(enabled);
    e.action->setVisible(visible);
    e.kind = 2;
    entries_[index - 1] = e;
}

void QVMenuBar::DelMnu(int index) {
    if (index < 1 || index > ItemCount() || !target_ || entries_[index - 1].kind != 2) return;
    destroyEntry(entries_[index - 1]);
}

void QVMenuBar::ClearMenu(bool redraw) {
    if (entries_.empty() || !target_) return;
    for (int i = ItemCount(); i >= 1; --i)
        if (entries_[i - 1].kind == 2 && !entries_[i - 1].popup) DelMnu(i);
    for (int i = ItemCount(); i >= 1; --i)
        if (entries_[i - 1].kind == 2) DelMnu(i);
    if (redraw) Refresh();
    entries_.clear();
    itemTotal_ = 0;
    target_ = nullptr;
}

void QVMenuBar::ClearOptions() {
    if (entries_.empty() || !target_) return;
    for (int i = ItemCount(); i > itemTotal_; --i)
        if (entries_[i - 1].kind == 2 && !entries_[i - 1].popup) DelMnu(i);
}

void QVMenuBar::Refresh() {
    if (!entries_.empty() && target_) target_->menuBar()->update();
}

void QVMenuBar::showPopup(const QString& id, int xTwips, int yTwips) {
    const Entry* e = inUse(id);
    if (!e || !e->popup || !e->menu || !target_) return;
    const QPoint p(xTwips / 15, yTwips / 15);
    e->menu->popup(target_->mapToGlobal(p));
}

int QVMenuBar::GetLevel(const QString& id) const {
    for (int i = 1; i <= ItemCount(); ++i)
        if (entries_[i - 1].id == id) return i;
    return 0;
}

QMenu* QVMenuBar::GetHandle(const QString& id) const {
    const Entry* e = inUse(id);
    return (e && e->popup) ? e->menu : nullptr;
}

QString QVMenuBar::QVMnuId(int index) const {
    const Entry* e = entry(index);
    return e ? e->id : QString();
}

QString QVMenuBar::Caption(const QString& id) const {
    const Entry* e = inUse(id);
    return e ? e->caption : QString();
}
bool QVMenuBar::Checked(const QString& id) const {
    const Entry* e = inUse(id);
    return e && e->checked;
}
bool QVMenuBar::Enabled(const QString& id) const {
    const Entry* e = inUse(id);
    return e && e->enabled;
}

void QVMenuBar::applyCaption(Entry& e) {
    // A separator is a line: it never shows the "-" it was declared with.
    if (!e.action || e.separator) return;
    const QString text = e.caption.section(QLatin1Char('\t'), 0, 0);
    if (e.popup && e.menu) e.menu->setTitle(text);
    else e.action->setText(text);
}

void QVMenuBar::SetCaption(const QString& id, const QString& caption) {
    if (Entry* e = inUse(id)) { e->caption = caption; applyCaption(*e); }
}
void QVMenuBar::Check(const QString& id, bool state) {
    if (Entry* e = inUse(id)) {
        e->checked = state;
        if (e->action && !e->popup) {
            if (state) e->action->setCheckable(true);
            e->action->setChecked(state);
        }
    }
}
void QVMenuBar::Enable(const QString& id, bool state) {
    if (Entry* e = inUse(id)) { e->enabled = state; if (e->action) e->action->setEnabled(state); }
}

void QVMenuBar::SaveStatus(const QString& screenName) {
    if (screenName.trimmed().isEmpty()) return;
    auto it = std::find_if(saved_.begin(), saved_.end(),
                           [&](const SavedSet& s) { return s.name == screenName; });
    if (it == saved_.end()) {
        saved_.push_back(SavedSet{screenName, {}});
        it = saved_.end() - 1;
    }
    it->states.clear();
    for (const Entry& e : entries_)
        it->states.push_back({e.id, e.caption, e.checked, e.enabled, e.visible, e.separator});
}

void QVMenuBar::LoadStatus(const QString& screenName) {
    if (screenName.trimmed().isEmpty()) return;
    if (user_ && user_->subWindow() && user_->subWindow()->isMaximized()) return;
    auto it = std::find_if(saved_.begin(), saved_.end(),
                           [&](const SavedSet& s) { return s.name == screenName; });
    if (it == saved_.end()) return;
    for (int i = 1; i <= ItemCount() && i <= int(it->states.size()); ++i) {
        Entry& e = entries_[i - 1];
        const auto& st = it->states[i - 1];
        if (st.id != e.id) {
            ShowMessage(QStringLiteral("Menu Bar exception: No matching data"));
            continue;
        }
        if (e.kind != 2) continue;
        e.caption = st.caption; applyCaption(e);
        Check(e.id, st.checked);
        Enable(e.id, st.enabled);
        e.visible = st.visible;
        e.separator = st.separator;
        if (e.action) e.action->setVisible(st.visible);
    }
}

// --- tool bar ---

QToolBar* QVToolBar::TBar() const { return bar_; }

void QVToolBar::setTBar(QToolBar* bar) {
    bar_ = bar;
    ClearToolBar();
}

void QVToolBar::AddBtn(const QString& key, const QString& toolTip, const QString& picture, bool separator) {
    if (!bar_) return;
    if (separator) {
        bar_->addSeparator()->setObjectName(key);
        return;
    }
    auto* a = new QAction(ToolIcon(key, picture), QString(), bar_);
    a->setObjectName(key);
    QString tip = toolTip;
    tip.remove(QLatin1Char('&'));
    a->setToolTip(tip);
    const QString cmd = key;
    QObject::connect(a, &QAction::triggered, a, [cmd] {
        if (MainForm* f = MainForm::Instance()) deliver(f, cmd);
    });
    bar_->addAction(a);
    // The button shows a picture only: a screen reader names it by its tip.
    if (QWidget* button = bar_->widgetForAction(a)) button->setAccessibleName(tip);
}

QAction* QVToolBar::button(const QString& key) const {
    if (!bar_) return nullptr;
    for (QAction* a : bar_->actions())
        if (a->objectName() == key) return a;
    return nullptr;
}

void QVToolBar::Enabled(const QString& key, bool state) {
    if (QAction* a = button(key)) a->setEnabled(state);
}

void QVToolBar::SetToolTip(const QString& key, const QString& text) {
    if (QAction* a = button(key)) a->setToolTip(text);
}

void QVToolBar::ClearToolBar() {
    if (!bar_) return;
    const auto actions = bar_->actions();
    bar_->clear();
    // Later: the click being delivered may be one of these buttons'.
    for (QAction* a : actions)
        if (a->parent() == bar_) a->deleteLater();
}

} // namespace qv
