#include "runtime/ui/BoxFocus.h"

#include "runtime/core/Message.h"
#include "runtime/ui/WorkingWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

namespace qv {

namespace {

enum class Move { Entered, Returned, Left, WindowLost };

// The widgets whose windows lost the keyboard while they had it, and what
// the focus event being delivered means. Read by the program's filter, ahead
// of every filter on the widget itself, so that all of them read one answer.
class Focus : public QObject {
public:
    static Focus& Instance() {
        static QPointer<Focus> focus;   // the program's, made again with another one
        if (!focus) {
            focus = new Focus;
            qApp->installEventFilter(focus);
            QObject::connect(qApp, &QApplication::focusChanged, focus,
                             [f = focus.data()](QWidget*, QWidget* now) { f->landed(now); });
        }
        return *focus;
    }

    Move MoveOf(const QObject* w) const { return last_ == w ? move_ : Move::Entered; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t == QEvent::KeyPress || t == QEvent::InputMethod || t == QEvent::MouseButtonPress) swallowFor_ = nullptr;
        if (t == QEvent::MouseButtonRelease && swallowFor_ && watched == swallowFor_) return swallowRelease();
        if (t == QEvent::MouseButtonPress && swallowNext_) {
            swallowFor_ = std::exchange(swallowNext_, nullptr);
            if (watched != swallowFor_) swallowFor_ = nullptr;
        }
        if (t == QEvent::KeyPress || t == QEvent::InputMethod) return keyReaches(watched, event);
        if (t != QEvent::FocusIn && t != QEvent::FocusOut) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return false;
        const Qt::FocusReason r = static_cast<const QFocusEvent*>(event)->reason();
        // The keyboard gone to the box's own popup (a list's), or taken by
        // what holds the box (its screen's window in the frame, made the
        // active one, hands it back), stays the box's.
        const QWidget* to = QApplication::focusWidget();
        const bool windowOnly = r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason
            || (t == QEvent::FocusOut && (ownPopupHas(w, to) || (to && to->isAncestorOf(w))));
        const bool wasHeld = held_.removeAll(w) > 0;
        last_ = w;
        if (t == QEvent::FocusIn) {
            move_ = wasHeld ? Move::Returned : Move::Entered;
            in_ = w;
        } else if (windowOnly) {
            held_ << w;
            move_ = Move::WindowLost;
        } else {
            move_ = Move::Left;
            if (in_ == w) in_ = nullptr;
        }
        return false;
    }

    // A box left by a click on `to` told the clerk something: the click is
    // not the button's, as the message box over the window takes the rest
    // of it (its release) from the button.
    void ToldOnTheWayTo(QWidget* to) { swallowNext_ = to; }

    // The leaves due in the window of `w`: the boxes it held when it lost
    // the keyboard, where the focus is now on another widget.
    void FinishLeaves(QWidget* w) {
        QWidget* window = w ? w->window() : nullptr;
        QWidget* now = window ? window->focusWidget() : nullptr;
        if (!now) return;
        landed(now);
        // The keyboard was put on it without a word (its window does not have
        // it): the press was its entry, and the window's focus-in when the
        // window has the keyboard again is the keyboard back.
        if (!window->isActiveWindow() && !held_.contains(now)) held_ << now;
    }

private:
    Focus() : QObject(qApp) {}
    // The focus landed again: a widget held in that window was left.
    void landed(QWidget* now);
    // A key reaching a box the keyboard was put in while its window did not
    // have it (the screen moved it there meanwhile): the box is entered now,
    // before the key, as it would have been had the window had the keyboard
    // (its text selected, its checks run); the box it came from was left
    // before. The key then goes where the entry left the keyboard.
    bool keyReaches(QObject* watched, QEvent* event);

    // Whether `to` lies in a popup of `box`'s own (a list's drop-down).
    static bool ownPopupHas(const QWidget* box, const QWidget* to) {
        if (!to || to == box || to->window() == box->window()) return false;
        for (const QObject* o = to; o; o = o->parent())
            if (o == box) return true;
        return false;
    }

    bool swallowRelease() {
        if (auto* b = qobject_cast<QAbstractButton*>(swallowFor_.data())) b->setDown(false);
        swallowFor_ = nullptr;
        return true;
    }

    QList<QPointer<QWidget>> held_;
    QPointer<const QObject> last_;
    QPointer<QWidget> swallowNext_;   // the widget whose click a leave told on: its press comes next
    QPointer<QWidget> swallowFor_;    // ... pressed: its release is taken
    QPointer<QWidget> in_;   // the box whose entry (or return) was delivered last, until it is left
    Move move_ = Move::Entered;
};

struct Hook {
    QPointer<QObject> owner;
    std::function<void()> run;
};

// The hooks on one box, run once for each entry and leave.
class BoxWatch : public QObject {
public:
    explicit BoxWatch(QWidget* box) : QObject(box), box_(box) {
        Focus::Instance();
        box->installEventFilter(this);
    }

    static BoxWatch* Of(QWidget* box, bool make) {
        for (QObject* c : box->children())
            if (auto* w = dynamic_cast<BoxWatch*>(c)) return w;
        return make ? new BoxWatch(box) : nullptr;
    }

    std::vector<Hook> entries, leaves;

    void Run(const std::vector<Hook>& hooks) {
        // A hook may end the screen, and with it this box: each runs while
        // its owner and the box live. What it does is the work of the
        // box's window, wherever the keyboard went.
        const std::vector<Hook> now = hooks;
        const QPointer<BoxWatch> self(this);
        const working::ActingIn its(box_);
        for (const Hook& h : now)
            if (self && h.owner) h.run();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_) return false;
        const Move m = Focus::Instance().MoveOf(box_);
        if (event->type() == QEvent::FocusIn && m == Move::Entered)
            Run(entries);
        else if (event->type() == QEvent::FocusOut && m == Move::Left && box_->isVisible()) {
            // where the click sends the keyboard, before a hook puts it back
            const QPointer<QWidget> to = QApplication::focusWidget();
            const int told = MessagesShown();
            Run(leaves);
            if (MessagesShown() != told && static_cast<const QFocusEvent*>(event)->reason() == Qt::MouseFocusReason
                && to && to != box_)
                Focus::Instance().ToldOnTheWayTo(to);
        }
        return false;
    }

private:
    QWidget* box_;
};

bool Focus::keyReaches(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w == in_ || !w->isVisible() || w->window()->focusWidget() != w || !BoxWatch::Of(w, false))
        return false;
    if (held_.contains(w)) return false;   // its window lost the keyboard while it had it: no entry
    landed(w);
    // Its window's own focus-in, when the window gets the keyboard, is then
    // the keyboard back.
    QFocusEvent entry(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(w, &entry);
    held_ << w;
    QWidget* now = w->window()->focusWidget();
    if (now == w || !now) return false;
    QCoreApplication::sendEvent(now, event);
    return true;
}

void Focus::landed(QWidget* now) {
    if (!now) return;
    QList<QPointer<QWidget>> left;
    for (auto it = held_.begin(); it != held_.end();) {
        QWidget* w = *it;
        if (!w) {
            it = held_.erase(it);
        } else if (w == now || now->isAncestorOf(w) || w->window() != now->window()) {
            // back on it (its own focus-in tells), on what holds it (which
            // hands it back), or in another window: still its
            ++it;
        } else {
            left << *it;
            it = held_.erase(it);
        }
    }
    for (const QPointer<QWidget>& w : left)
        if (w)
            if (BoxWatch* b = BoxWatch::Of(w, false); b && w->isVisible()) b->Run(b->leaves);
}

} // namespace

void OnEntry(QWidget* box, QObject* owner, std::function<void()> entered) {
    if (box) BoxWatch::Of(box, true)->entries.push_back({owner, std::move(entered)});
}

void OnLeave(QWidget* box, QObject* owner, std::function<void()> left) {
    if (box) BoxWatch::Of(box, true)->leaves.push_back({owner, std::move(left)});
}

void OnLeaveEdited(QLineEdit* box, QObject* owner, std::function<void()> left) {
    if (!box) return;
    auto edited = std::make_shared<bool>(false);
    QObject::connect(box, &QLineEdit::textEdited, owner, [edited] { *edited = true; });
    OnLeave(box, owner, [edited, left = std::move(left)] {
        if (std::exchange(*edited, false)) left();
    });
}

void FinishLeaves(QWidget* widget) { Focus::Instance().FinishLeaves(widget); }

bool EntersBox(const QWidget* box) {
    return Focus::Instance().MoveOf(box) == Move::Entered;
}

} // namespace qv
