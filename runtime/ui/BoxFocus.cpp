#include "runtime/ui/BoxFocus.h"

#include <QApplication>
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
        if (t != QEvent::FocusIn && t != QEvent::FocusOut) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return false;
        const Qt::FocusReason r = static_cast<const QFocusEvent*>(event)->reason();
        const bool windowOnly = r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
        const bool wasHeld = held_.removeAll(w) > 0;
        last_ = w;
        if (t == QEvent::FocusIn) {
            move_ = wasHeld ? Move::Returned : Move::Entered;
        } else if (windowOnly) {
            held_ << w;
            move_ = Move::WindowLost;
        } else {
            move_ = Move::Left;
        }
        return false;
    }

private:
    Focus() : QObject(qApp) {}
    // The focus landed again: a widget held in that window was left.
    void landed(QWidget* now);

    QList<QPointer<QWidget>> held_;
    QPointer<const QObject> last_;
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
        // its owner and the box live.
        const std::vector<Hook> now = hooks;
        const QPointer<BoxWatch> self(this);
        for (const Hook& h : now)
            if (self && h.owner) h.run();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_) return false;
        const Move m = Focus::Instance().MoveOf(box_);
        if (event->type() == QEvent::FocusIn && m == Move::Entered)
            Run(entries);
        else if (event->type() == QEvent::FocusOut && m == Move::Left && box_->isVisible())
            Run(leaves);
        return false;
    }

private:
    QWidget* box_;
};

void Focus::landed(QWidget* now) {
    if (!now) return;
    QList<QPointer<QWidget>> left;
    for (auto it = held_.begin(); it != held_.end();) {
        QWidget* w = *it;
        if (!w) {
            it = held_.erase(it);
        } else if (w == now || w->window() != now->window()) {
            ++it;   // back on it (its own focus-in tells), or the focus in another window: still its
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

bool EntersBox(const QWidget* box) {
    return Focus::Instance().MoveOf(box) == Move::Entered;
}

} // namespace qv
