#pragma once
// Inside the data layer: the datastore table shared by the data-layer sources.
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace qv::data {

class Cursor;

struct Datastore {
    QString name;
    DatastoreSettings cfg;
    QString connectionData;     // ";HOST=...;DBQ=...;" as the session procedure sets it
    QString odbcDsn, fileDsn, driverName;
    int prompt = 2;
    std::shared_ptr<DriverConnection> conn;   // shared by the datastores of one database
    QByteArray role;                          // account acted as on a shared session ("" = its login)
    bool declared = false;
    bool open = false;
    DbError pending;                          // first pending error
};

// An open unit of work: the sessions of its window's work that had a write
// transaction when it began carry a savepoint of it; the others began with it.
struct UnitFrame {
    std::vector<std::pair<DriverConnection*, bool>> marks;   // session, savepoint made
    bool rolledBack = false;
};

// What a refusal of the database said when it gave work up (GiveWorkUp).
struct WorkRefusal {
    bool on = false;
    short status = 0;
    int native = 0;
    QString text;
};

// A window's work (WindowWork.cpp): its units of work and its transaction,
// on sessions of its own, one per database it has written to or locked in:
// the database's own session (the datastores') when no other window's work
// held it, else one opened for it. A work of no window (owner nullptr) is
// the program's own: a tool's, a test's, a write of nobody's work.
struct Work {
    const void* owner = nullptr;
    QString caption;   // the window as the clerk knows it, when its work began
    struct Held {
        DriverConnection* base = nullptr;          // the database's own session (the datastores')
        std::shared_ptr<DriverConnection> conn;    // the session the work runs on there
    };
    std::vector<Held> sessions;
    std::vector<UnitFrame> units;   // innermost last
    // The work was given up by the database's refusal of one of its
    // statements inside a unit: what the refusal said, until the outermost
    // unit ends.
    WorkRefusal refused;
    QStringList series;   // the number series the work holds locked (server)
    DriverConnection* sessionOn(const DriverConnection* base) const {
        for (const Held& h : sessions)
            if (h.base == base) return h.conn.get();
        return nullptr;
    }
};

// A session opened beside a database's own one and held by no work: where
// a window reads while another window's work holds the database's own.
struct Spare {
    DriverConnection* base = nullptr;
    std::shared_ptr<DriverConnection> conn;
};

struct State {
    QString program;
    DataSettings settings;
    std::vector<Datastore> stores;
    std::weak_ptr<DriverConnection> sqliteShared;
    // The embedded database's session being opened ahead of the first
    // connect (OpenEmbeddedSessionAhead), for the folder it names.
    std::future<std::unique_ptr<DriverConnection>> sqliteAhead;
    QString sqliteAheadFolder;
    QHash<QString, std::weak_ptr<DriverConnection>> pgSessions;   // by server, port and database
    // The logins the sessions were opened with (a digest of the connection
    // string, account, password, database and authority: no password kept),
    // and the account a datastore that logged in so acts as on its session.
    struct Login {
        std::weak_ptr<DriverConnection> conn;
        QByteArray role;
    };
    QHash<QByteArray, Login> pgLogins;
    int unitEpoch = 0;                                            // changes when the layer ends
    // The clerk gave up a wait of the open action or unit of work (or it ran
    // to its limit): no later wait of either is asked, until the action that
    // met it (the actions running then: givenUpInAction) and the outermost
    // unit open then (givenUpInUnit) have ended.
    bool waitGivenUp = false;
    int actions = 0;            // clerk's actions running (ClerkAction)
    int givenUpInAction = 0;    // how many ran when the wait was given up
    bool givenUpInUnit = false; // a unit of work was open then
    // That give-up reached the server only after the statement it meant to
    // end had gone through (NoteLateGiveUp): what came of the work since,
    // told when the give-up stands no more (WaitsMayEnd). Of the work of the
    // window whose statement it was: another window's work ending meanwhile
    // is none of it.
    struct LateGiveUp {
        bool on = false;
        const void* owner = nullptr;
        bool committed = false;   // a commit of the work went through after it
        bool undone = false;      // the work was rolled back after it
    } late;
    // While the hook is asked about a wait in the server (WaitingSocket,
    // CirclesFoundWithinMs).
    int waitSocket = -1;
    int circlesWithinMs = 0;
    // The windows' works (WindowWork.cpp), and the sessions opened beside
    // the databases' own ones that no work holds now.
    std::vector<std::unique_ptr<Work>> works;
    std::vector<Spare> spares;
    WorkOwners owners;
    // The statements that run now are this owner's whoever the frame
    // answers (ScopedOwner): a write of nobody's work, a window's work ended
    // as its window closes.
    bool ownerSet = false;
    const void* ownerNow = nullptr;
    // The writes that are nobody's work, held while work is open (WriteApart).
    std::vector<std::function<int(bool)>> held;
    bool writingHeld = false;
    bool ending = false;   // the held writes made as the data layer ends (EndOpenWorkAndWriteHeld)
    // The give-ups of each window's work by the database's refusals, and
    // the last one's refusal, for the run (a window's count never goes back).
    QHash<const void*, int> giveUps;
    QHash<const void*, WorkRefusal> lastGiveUp;
    std::vector<std::unique_ptr<Cursor>> cursors;       // by statement id
    QHash<QString, int> cursorIndex;                    // "<conn>|<name>" -> id
    QStringList connectLog;
    LockWaitHook hook;
    LockWaitEndHook endHook;
    int waitSpans = 0;      // calls under way that may wait through the hook (WaitSpan)
    bool waitAsked = false; // the hook was asked since the outermost of them began
};

State& S();
Datastore* Store(short conn);
// Opens the datastore's connection (0, or 1 with the error pending on it).
int OpenStore(Datastore& ds);
void CloseStore(Datastore& ds);
// Records the driver's error as the connection's pending error: the error
// of the session it happened on (the datastore's own one when none is named).
void TakeDriverError(short conn, DriverConnection* session = nullptr);
// The datastore's own connection (its database's session), set to act as
// the datastore's account.
DriverConnection* ConnFor(Datastore& ds);
void ProcessPendingEvents();
// A clerk's action or the outermost unit of work ends (outermostUnitEnds):
// the wait given up in them stands no more once neither is open.
void WaitsMayEnd(bool outermostUnitEnds);
// The driver's answer to a statement whose wait the lock-wait hook gave up
// (the clerk's "Cancelar") is the statement's own success: the server had
// granted the row (or ended the other member of a circle) before the
// give-up reached it. The statement stands; the clerk, who believes he gave
// up, is told what was done once his action (or the unit it was met in)
// ends. ForgetLateGiveUp: the give-up ended the rest of the same statement
// after all (it is given up), nothing to tell.
void NoteLateGiveUp();
void ForgetLateGiveUp();
// A statement of the work (a write, a locking read) refused by the database
// for the work itself: the work of the window it belongs to is rolled back
// on every session it holds and each of that work's units open is marked
// rolled back; another window's work is left as it is. Inside a unit the
// refusal stands until its outermost unit ends: CommitAll answers it, the
// units' Commit says RolledBack with it, and every later write or locking
// read of the work gives it at once, without running. The refusal's status,
// native code and words stay those of qvcsgral_MOD for the caller's message.
void GiveWorkUp();
// Asked before every statement of the work (a write, a locking read, a
// series' lock): the refusal that stands for it, told again (qvcsgral_MOD's
// status, native code and words): inside its unit the refusal that gave the
// work up; on the embedded engine, another window's work of the program
// holding the database's one write lock (told as HeldByWindow, the work
// given up as a refusal gives it up); its status, or 0 when none stands and
// the statement may run.
int RefusalOfTheUnit();

// --- each window's work (WindowWork.cpp) ---
// The owner of the statement that runs now: the frame's answer (or the one
// a ScopedOwner sets); nullptr without a frame.
const void* CurrentOwner();
// The statements run while one lives are `owner`'s, whatever the frame answers.
class ScopedOwner {
public:
    explicit ScopedOwner(const void* owner);
    ~ScopedOwner();
    ScopedOwner(const ScopedOwner&) = delete;
    ScopedOwner& operator=(const ScopedOwner&) = delete;
private:
    bool wasSet_;
    const void* was_;
};
// The work of an owner, nullptr when it has none; WorkFor makes it.
Work* WorkOf(const void* owner);
Work& WorkFor(const void* owner);
// The session a statement of the datastore runs on now: its window's own
// one on the datastore's database when its work holds one there; else, for
// a statement of the work (a write, a locking read, a series' lock), one
// taken for the work (the database's own session when no work holds it,
// else on the server a spare, else one opened now; on the embedded engine,
// whose one writer the database's own session is, none: another window's
// work holds it); else, for a reading, the database's own session or, when
// a work holds that, a spare (opened now when there is none: on the server
// one more session, on the embedded engine a view of the database's own
// session that reads what is committed). nullptr, the error pending on the
// datastore, when a session that was needed could not be had (the
// refusal of another window's work that holds the database's own, for a
// reading that could not be had elsewhere and for the embedded engine's
// writer). The session is set to act as the datastore's account.
enum class Use { Read, Work };
DriverConnection* SessionFor(Datastore& ds, Use use);
// Commits or rolls back every session of the work, in datastore order (see
// finishAll in DataLayer.cpp): the status of the commit, 0 when it went
// through. The work is released (ReleaseIdle) and `w` may be gone after.
int FinishWork(Work& w, bool commit);
// After a commit or a rollback of a work: its sessions out of their
// transaction go back (the database's own session to the datastores, one
// opened for it to the spares), unless a unit of it is still open, and a
// work left with nothing is forgotten (its pointer is gone then). Then the
// spares no work needs are closed, one free session per database kept.
void ReleaseIdle(Work& w);
// Whether any window's work is open: a unit of work, or a session in its
// transaction.
bool AnyWorkOpen();
bool AnyUnitOpen();
// Whether a session of any window's work is in its transaction (written or
// locked, neither committed nor rolled back).
bool AnySessionInWork();
// Every work's sessions and the spares forgotten (closed), after their
// cursors let go of their statements on them: the data layer ends.
void ForgetWorks();
// The same for the sessions of one database, its own one among them (its
// last datastore closes): no work holds one of them any more.
void ForgetSessionsOf(DriverConnection* base);
// A window's work holding what a statement of `asking` (a session of the
// program) needs, as `holds` finds for each session of another window's
// work on the same database that holds work and may be asked now: the
// caption of the first it finds, "" when none. Nothing is asked when no
// other window has work open on that database.
QString WindowHolding(DriverConnection* asking, const std::function<bool(DriverConnection& other)>& holds);
// The words of a refusal because another window of the program holds what
// the statement needs, naming it.
QString HeldByWindow(const QString& caption);
// The caption of another window's work than `owner`'s holding work (on the
// embedded engine: the database's one write lock), "" when none does.
QString AnotherWindowWriting(const void* owner);
// On the embedded engine, before a statement of the work: when another
// window's work holds the write lock, the statement is refused at once (999,
// kHeldByAnotherWindow, HeldByWindow's words) and the work that runs now is
// given up (GiveWorkUp); 0 otherwise, and on the server.
int RefuseWhereAnotherWindowWrites();
// The number series the work that runs now locked (LockSeries), and the
// caption of another window's work that holds `series` locked ("" when none).
void SeriesLocked(const QString& series);
QString WindowHoldingSeries(const QString& series);
// Makes the writes held apart once no work is open (WriteApart), keeping the
// caller's status, native code and words.
void WriteHeld();
// The data layer's end, whichever way the program ends: the work still open
// is rolled back on every connection (no screen is left to finish it, and a
// unit a fatal error stopped in ends there) and the writes held apart are
// made, each telling what it could not write.
void EndOpenWorkAndWriteHeld();
// Whether those writes are being made: a status they meet that would end the
// program is theirs to tell (the program ends already).
bool EndingWithHeldWrites();
// The object of the statement that runs now (a cursor's), named to the
// lock-wait hook when a driver waits for a lock; nullptr outside a cursor.
extern const QString* RunningObject;

// Held over a call that waits through the lock-wait hook (a statement's run,
// a commit, a connect, a series lock), from its first retry on: when the
// outermost one ends after the hook was asked, the wait is over and the end
// hook is told.
class WaitSpan {
public:
    WaitSpan() { ++S().waitSpans; }
    ~WaitSpan();
    WaitSpan(const WaitSpan&) = delete;
    WaitSpan& operator=(const WaitSpan&) = delete;
};

} // namespace qv::data

namespace qv::data {
struct CursorAccess {
    // Forgets the driver statements (data layer ended).
    static void release(Cursor& c);
    // Forgets every cursor's statement on a session about to close.
    static void releaseOn(const DriverConnection* session);
    // Whether a cursor is in the middle of a reading on the session (a row
    // taken, a result sent ahead): it may not close yet.
    static bool readingOn(const DriverConnection* session);
    // Forgets the plans asked ahead and not sent yet (the data layer ended:
    // they were for its sessions).
    static void forgetPlansAhead();
};
} // namespace qv::data
