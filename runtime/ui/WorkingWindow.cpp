/*
 * Keeps a stack of marks and the last activated window, and works out from them whose work is
 * running. The guard objects push a mark when made and pop it when destroyed. Now reads the top
 * mark, then the keyboard focus, then the activated window, and OwnerNow maps that result to its
 * owner. SetWindows supplies the lookups and hooks OwnerNow into the data layer.
 */
#include "runtime/ui/WorkingWindow.h"

#include "runtime/data/DataLayer.h"

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

namespace qv::working {

namespace {

struct Mark {
    // Turns null if the window is destroyed while its mark still stands, so Now passes over it
    // instead of returning a dangling pointer.
    QPointer<QObject> window;
    bool waiting = false;   // a call waits here: no one's
};

struct Known {
    Windows windows;
    std::vector<Mark> marks;   // innermost last
    QPointer<QObject> active;
};

Known& known() {
    static Known k;
    return k;
}

QObject* windowWithTheKeyboard() {
    const Known& k = known();
    if (!k.windows.windowOf) return nullptr;
    QWidget* focus = QApplication::focusWidget();
    return focus ? k.windows.windowOf(focus) : nullptr;
}

} // namespace

void SetWindows(Windows windows) {
    Known& k = known();
    k.windows = std::move(windows);
    if (!k.windows.windowOf) {
        qv::data::SetWorkOwners({});
        return;
    }
    qv::data::SetWorkOwners({
        .current = [] { return static_cast<const void*>(OwnerNow()); },
        // the window the work is done in, where its owner is the one that
        // called it: the one the clerk must go and finish
        .caption =
            [](const void* owner) {
                // If A called B and waits, both have owner A: while B is working, the caption
                // given for A is B's. When the current work has another owner, it is A's own.
                const Known& k = known();
                if (!owner || !k.windows.captionOf) return QString();
                QObject* now = Now();
                const bool inIt = now && OwnerNow() == owner;
                return k.windows.captionOf(inIt ? now : static_cast<const QObject*>(owner));
            },
    });
}

Acting::Acting(QObject* window) { known().marks.push_back({window, false}); }

// Removes whatever mark is on top, so guards must end in the reverse order of their making, as
// scoped locals do.
Acting::~Acting() { known().marks.pop_back(); }

ActingIn::ActingIn(QObject* inWindow) {
    const Known& k = known();
    QObject* window = inWindow && k.windows.windowOf ? k.windows.windowOf(inWindow) : nullptr;
    if (!window) return;
    known().marks.push_back({window, false});
    // Remembers that a mark was pushed; without this the destructor would pop someone else's.
    acting_ = true;
}

ActingIn::~ActingIn() {
    if (acting_) known().marks.pop_back();
}

Waiting::Waiting() { known().marks.push_back({nullptr, true}); }

Waiting::~Waiting() { known().marks.pop_back(); }

void Activated(QObject* window) { known().active = window; }

// Only the top mark counts. With A's mark under a waiting one, A is not returned from the stack;
// the keyboard's window is tried next, and marks further down are never searched.
QObject* Now() {
    const Known& k = known();
    // the innermost start, close or press running, unless a call waits above it
    if (!k.marks.empty() && !k.marks.back().waiting && k.marks.back().window) return k.marks.back().window;
    if (QObject* keyboard = windowWithTheKeyboard()) return keyboard;
    return k.active;
}

// Without an ownerOf lookup a window is its own owner.
QObject* OwnerNow() {
    const Known& k = known();
    QObject* w = Now();
    return w && k.windows.ownerOf ? k.windows.ownerOf(w) : w;
}

int WindowGone(QObject* window, bool commits) { return qv::data::EndWorkOf(window, commits); }

} // namespace qv::working
