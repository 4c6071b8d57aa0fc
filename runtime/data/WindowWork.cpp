// Each window's work is its own unit: its units of work and its transaction
// run on sessions of its own, so that another window of the program reads,
// writes and commits beside it and neither commits nor undoes the other's.
// A window's work takes the database's own session (the one its datastores
// share) when no other window's work holds it; on the server else a spare,
// else one opened for it (on the embedded engine the database's own session
// is its one writer: another window's work is told so). A reading goes to
// its window's own session when the window's work holds one there, else to
// a free one: the database's own session when no other window's work holds
// it, else a spare (on the embedded engine a view of the database's own
// session that reads what is committed, on the lanes it reads lists on).
// When a work ends its sessions go back, and the spares no work needs are
// closed: a program holds one session per database, plus one for each
// window whose work is open (and, while one is, one where the others read).
// The writes that are no window's work (the system log's rows) wait, while
// any work is open, for its end.
#include "runtime/data/Internal.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/data/Status.h"

#include <algorithm>
#include <utility>

namespace qv::data {

namespace {

bool heldByAWork(const State& s, const DriverConnection* c) {
    return std::any_of(s.works.begin(), s.works.end(), [c](const std::unique_ptr<Work>& w) {
        return std::any_of(w->sessions.begin(), w->sessions.end(),
                           [c](const Work::Held& h) { return h.conn.get() == c; });
    });
}

// The database's own session a session of the program belongs to (nullptr
// for one that is none of them).
DriverConnection* baseOf(const State& s, const DriverConnection* c) {
    for (const Datastore& ds : s.stores)
        if (ds.conn.get() == c) return ds.conn.get();
    for (const std::unique_ptr<Work>& w : s.works)
        for (const Work::Held& h : w->sessions)
            if (h.conn.get() == c) return h.base;
    for (const Spare& sp : s.spares)
        if (sp.conn.get() == c) return sp.base;
    return nullptr;
}

// Another session of the database `base` is the own session of: on the
// server one more login of its account, as it was opened; on the embedded
// engine, whose one writer is `base`, a view of it that reads what is
// committed on its lanes (it writes nothing).
std::shared_ptr<DriverConnection> openBeside(DriverConnection* base, DbError& error) {
    return std::shared_ptr<DriverConnection>(base->sibling(error));
}

// The work of another window than `owner`'s that holds `base`, the
// database's own session (nullptr: none).
const Work* otherHolding(const State& s, const DriverConnection* base, const void* owner) {
    for (const std::unique_ptr<Work>& w : s.works)
        if (w->owner != owner && w->sessionOn(base) == base) return w.get();
    return nullptr;
}

// The refusal of a statement that needs what another window's work holds.
DbError heldBy(const Work* w) {
    if (!w || w->caption.isEmpty()) return {QStringLiteral("database is locked"), QStringLiteral("HY000"), 54};
    return {HeldByWindow(w->caption), QStringLiteral("55P03"), kHeldByAnotherWindow};
}

void closeSession(std::shared_ptr<DriverConnection>& conn) {
    CursorAccess::releaseOn(conn.get());
    conn.reset();
}

// One free session per database is kept (its own one, else a spare): the
// other spares close, each once nothing of it is under way.
void trimSpares(State& s) {
    std::vector<DriverConnection*> bases;
    for (const Spare& sp : s.spares)
        if (std::find(bases.begin(), bases.end(), sp.base) == bases.end()) bases.push_back(sp.base);
    for (DriverConnection* base : bases) {
        int free = heldByAWork(s, base) ? 0 : 1;
        for (auto it = s.spares.begin(); it != s.spares.end();) {
            if (it->base != base) {
                ++it;
                continue;
            }
            const bool mayClose =
                !it->conn->busy() && !it->conn->inTransaction() && !CursorAccess::readingOn(it->conn.get());
            if (free >= 1 && mayClose) {
                closeSession(it->conn);
                it = s.spares.erase(it);
                continue;
            }
            ++free;
            ++it;
        }
    }
}

bool holdsWork(const Work& w) {
    return std::any_of(w.sessions.begin(), w.sessions.end(), [](const Work::Held& h) { return h.conn->holdsWork(); });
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

const void* CurrentOwner() {
    const State& s = S();
    if (s.ownerSet) return s.ownerNow;
    return s.owners.current ? s.owners.current() : nullptr;
}

ScopedOwner::ScopedOwner(const void* owner) : wasSet_(S().ownerSet), was_(S().ownerNow) {
    S().ownerSet = true;
    S().ownerNow = owner;
}

ScopedOwner::~ScopedOwner() {
    S().ownerSet = wasSet_;
    S().ownerNow = was_;
}

Work* WorkOf(const void* owner) {
    for (const std::unique_ptr<Work>& w : S().works)
        if (w->owner == owner) return w.get();
    return nullptr;
}

Work& WorkFor(const void* owner) {
    if (Work* w = WorkOf(owner)) return *w;
    auto w = std::make_unique<Work>();
    w->owner = owner;
    S().works.push_back(std::move(w));
    return *S().works.back();
}

DriverConnection* SessionFor(Datastore& ds, Use use) {
    State& s = S();
    DriverConnection* base = ds.conn.get();
    if (!base) return nullptr;
    // A work whose statements began nothing (refused before its
    // transaction began) holds no session any more.
    if (!s.works.empty()) {
        std::vector<Work*> idle;
        for (const std::unique_ptr<Work>& w : s.works)
            if (w->units.empty() && !holdsWork(*w)) idle.push_back(w.get());
        for (Work* w : idle) ReleaseIdle(*w);
    }
    // No window's work anywhere: the database's own session reads
    if (use == Use::Read && s.works.empty()) {
        base->useRole(ds.role);
        return base;
    }
    const void* owner = CurrentOwner();
    DriverConnection* c = nullptr;
    if (const Work* w = WorkOf(owner)) c = w->sessionOn(base);
    if (!c && use == Use::Read) {
        if (!heldByAWork(s, base)) {
            c = base;
        } else {
            for (const Spare& sp : s.spares)
                if (sp.base == base) {
                    c = sp.conn.get();
                    break;
                }
            if (!c) {
                // never where another window's work is open: a reading of
                // it would see what that window has not committed. Without
                // another session (the server refused one more) it is told
                // as a record held, which a reading may wait for and try
                // again, never as the end of the program.
                DbError error;
                std::shared_ptr<DriverConnection> spare = openBeside(base, error);
                if (!spare) {
                    const Work* holder = otherHolding(s, base, owner);
                    ds.pending = {QStringLiteral("no se pudo abrir otra sesión de la base de datos para leer junto al "
                                                 "trabajo abierto de %1 (%2)")
                                      .arg(holder && !holder->caption.isEmpty()
                                               ? QStringLiteral("la ventana \"%1\"").arg(holder->caption)
                                               : QStringLiteral("otra ventana"),
                                           error.message),
                                  QStringLiteral("55P03"), 54};
                    return nullptr;
                }
                s.spares.push_back({base, spare});
                c = spare.get();
            }
        }
    }
    if (!c) {
        // the statement begins the window's work on this database
        std::shared_ptr<DriverConnection> take;
        if (!heldByAWork(s, base) && !base->holdsWork()) {
            take = ds.conn;
        } else if (s.settings.engine == Engine::Sqlite) {
            // the database's one writer is another window's work
            ds.pending = heldBy(otherHolding(s, base, owner));
            return nullptr;
        } else {
            for (auto it = s.spares.begin(); it != s.spares.end(); ++it)
                if (it->base == base && !it->conn->holdsWork()) {
                    take = it->conn;
                    s.spares.erase(it);
                    break;
                }
            if (!take) {
                DbError error;
                take = openBeside(base, error);
                if (!take) {
                    ds.pending = error;
                    return nullptr;
                }
            }
        }
        Work& w = WorkFor(owner);
        if (w.caption.isEmpty() && s.owners.caption) w.caption = s.owners.caption(owner);
        w.sessions.push_back({base, take});
        c = take.get();
    }
    c->useRole(ds.role);
    return c;
}

void ReleaseIdle(Work& w) {
    State& s = S();
    if (!w.units.empty()) return;
    for (auto it = w.sessions.begin(); it != w.sessions.end();) {
        if (it->conn->holdsWork()) {
            ++it;
            continue;
        }
        if (it->conn.get() != it->base) s.spares.push_back({it->base, it->conn});
        it = w.sessions.erase(it);
    }
    if (w.sessions.empty()) {
        const auto it = std::find_if(s.works.begin(), s.works.end(),
                                     [&w](const std::unique_ptr<Work>& p) { return p.get() == &w; });
        if (it != s.works.end()) s.works.erase(it);
    }
    trimSpares(s);
}

bool AnyWorkOpen() {
    const State& s = S();
    return std::any_of(s.works.begin(), s.works.end(),
                       [](const std::unique_ptr<Work>& w) { return !w->units.empty() || holdsWork(*w); });
}

bool AnySessionInWork() {
    const State& s = S();
    return std::any_of(s.works.begin(), s.works.end(), [](const std::unique_ptr<Work>& w) { return holdsWork(*w); });
}

bool AnyUnitOpen() {
    const State& s = S();
    return std::any_of(s.works.begin(), s.works.end(), [](const std::unique_ptr<Work>& w) { return !w->units.empty(); });
}

void ForgetWorks() {
    State& s = S();
    for (const std::unique_ptr<Work>& w : s.works)
        for (Work::Held& h : w->sessions)
            if (h.conn.get() != h.base) closeSession(h.conn);
    s.works.clear();
    for (Spare& sp : s.spares) closeSession(sp.conn);
    s.spares.clear();
}

void ForgetSessionsOf(DriverConnection* base) {
    State& s = S();
    for (const std::unique_ptr<Work>& w : s.works)
        for (auto it = w->sessions.begin(); it != w->sessions.end();) {
            if (it->base != base) {
                ++it;
                continue;
            }
            if (it->conn.get() != base) closeSession(it->conn);
            it = w->sessions.erase(it);
        }
    for (auto it = s.spares.begin(); it != s.spares.end();) {
        if (it->base != base) {
            ++it;
            continue;
        }
        closeSession(it->conn);
        it = s.spares.erase(it);
    }
    CursorAccess::releaseOn(base);
}

QString WindowHolding(DriverConnection* asking, const std::function<bool(DriverConnection& other)>& holds) {
    const State& s = S();
    DriverConnection* base = baseOf(s, asking);
    if (!base || s.works.size() < 2) return {};
    for (const std::unique_ptr<Work>& w : s.works) {
        DriverConnection* c = w->sessionOn(base);
        if (!c || c == asking || w->caption.isEmpty() || !c->holdsWork() || c->busy()) continue;
        if (holds(*c)) return w->caption;
    }
    return {};
}

QString AnotherWindowWriting(const void* owner) {
    for (const std::unique_ptr<Work>& w : S().works)
        if (w->owner != owner && !w->caption.isEmpty() && holdsWork(*w)) return w->caption;
    return {};
}

QString HeldByWindow(const QString& caption) {
    return QStringLiteral("la ventana \"%1\" de este programa lo tiene: termínela o salga de ella").arg(caption);
}

void SeriesLocked(const QString& series) {
    Work& w = WorkFor(CurrentOwner());
    if (!w.series.contains(series)) w.series << series;
}

QString WindowHoldingSeries(const QString& series) {
    const void* owner = CurrentOwner();
    for (const std::unique_ptr<Work>& w : S().works)
        if (w->owner != owner && !w->caption.isEmpty() && w->series.contains(series) && holdsWork(*w))
            return w->caption;
    return {};
}

int RefuseWhereAnotherWindowWrites() {
    if (S().settings.engine != Engine::Sqlite) return 0;
    const QString holder = AnotherWindowWriting(CurrentOwner());
    if (holder.isEmpty()) return 0;
    tell(999, kHeldByAnotherWindow, HeldByWindow(holder));
    GiveWorkUp();
    return 999;
}

int WriteApart(std::function<int(bool held)> write) {
    State& s = S();
    if (AnyWorkOpen()) {
        s.held.push_back(std::move(write));
        return 0;
    }
    const ScopedOwner nobodys(nullptr);
    return write(false);
}

void WriteHeld() {
    State& s = S();
    if (s.writingHeld || s.held.empty() || AnyWorkOpen() || !qvcsgral_MOD::LibraryReady) return;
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
    // nobody's work: no window's unit, whichever window's work ended
    const ScopedOwner nobodys(nullptr);
    while (!s.held.empty() && qvcsgral_MOD::LibraryReady) {
        const std::function<int(bool)> write = std::move(s.held.front());
        s.held.erase(s.held.begin());
        IgnoreStatus(write(true), "a held write tells what it could not write: its caller went on long ago");
    }
}

} // namespace qv::data
