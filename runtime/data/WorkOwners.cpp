// Whose the open work is. The statement of the work that begins it names its
// owner, as the frame answers who works now; while that owner's screen is
// open, another owner's statements of the work are refused before they run,
// and its commits, rollbacks and units end nothing of the open work. The
// writes that are no screen's work wait, while work is open, for its end.
#include "runtime/data/Internal.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/data/Status.h"

#include <utility>

namespace qv::data {

namespace {

const void* currentOwner(const State& s) { return s.owners.current ? s.owners.current() : nullptr; }

bool workOpen(const State& s) { return s.work.on && TransactionOpen(); }

bool ownerStillOpen(const State& s, const void* owner) {
    return owner && s.owners.open && s.owners.open(owner);
}

// The work is `me`'s from now on: the units it opened apart hold it too.
void takeWork(State& s, const void* me) {
    s.work = {true, me, s.owners.caption ? s.owners.caption() : QString()};
    for (UnitFrame& u : s.units) u.apart = false;
    s.intrusion = {};
}

void tell(short status, int native, const QString& text) {
    qvcsgral_MOD::StatusCode = status;
    qvcsgral_MOD::NativeCode = native;
    qvcsgral_MOD::StatusText = text;
    qvcsgral_MOD::LastErrCode = status;
    qvcsgral_MOD::RetryAction = 0;
}

} // namespace

void SetWorkOwners(WorkOwners owners) { S().owners = std::move(owners); }

int RefuseAnothersWork() {
    State& s = S();
    const void* me = currentOwner(s);
    if (!workOpen(s)) {
        takeWork(s, me);   // this statement begins the work
        return 0;
    }
    if (!me || me == s.work.owner) return 0;
    // Work begun by nobody in particular, or whose screen has gone, is
    // finished by whoever works next.
    if (!ownerStillOpen(s, s.work.owner)) {
        takeWork(s, me);
        return 0;
    }
    const QString text =
        QStringLiteral("la captura de la ventana \"%1\" sigue sin terminar (termínela o salga de ella primero)")
            .arg(s.work.caption);
    tell(999, kAnotherScreensWork, text);
    // what the caller's units were to write is not written: they cannot commit
    for (UnitFrame& u : s.units)
        if (u.apart) u.rolledBack = true;
    s.intrusion = {true, me, text};
    return 999;
}

bool ActsApart() {
    const State& s = S();
    const void* me = currentOwner(s);
    return me && me != s.work.owner && workOpen(s) && ownerStillOpen(s, s.work.owner);
}

int ApartCommit() {
    State& s = S();
    if (!s.intrusion.on || s.intrusion.owner != currentOwner(s)) return 0;
    tell(999, kAnotherScreensWork, s.intrusion.text);
    s.intrusion = {};
    return 999;
}

void ForgetIntrusion() { S().intrusion = {}; }

void WorkEnded() {
    State& s = S();
    s.work = {};
    s.intrusion = {};
}

int WriteApart(std::function<int(bool held)> write) {
    State& s = S();
    if (!s.units.empty() || workOpen(s)) {
        s.held.push_back(std::move(write));
        return 0;
    }
    return write(false);
}

void WriteHeld() {
    State& s = S();
    if (s.writingHeld || s.held.empty() || !s.units.empty() || workOpen(s) || !qvcsgral_MOD::LibraryReady) return;
    // The caller reads what its own commit or rollback said afterwards.
    struct Keep {
        State& s;
        short status = qvcsgral_MOD::StatusCode;
        int native = qvcsgral_MOD::NativeCode;
        QString text = qvcsgral_MOD::StatusText;
        short last = qvcsgral_MOD::LastErrCode;
        short retry = qvcsgral_MOD::RetryAction;
        ~Keep() {
            s.writingHeld = false;
            qvcsgral_MOD::StatusCode = status;
            qvcsgral_MOD::NativeCode = native;
            qvcsgral_MOD::StatusText = text;
            qvcsgral_MOD::LastErrCode = last;
            qvcsgral_MOD::RetryAction = retry;
        }
    } keep{s};
    s.writingHeld = true;
    while (!s.held.empty() && qvcsgral_MOD::LibraryReady) {
        const std::function<int(bool)> write = std::move(s.held.front());
        s.held.erase(s.held.begin());
        IgnoreStatus(write(true), "a held write tells what it could not write: its caller went on long ago");
    }
}

} // namespace qv::data
