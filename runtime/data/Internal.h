#pragma once
// Inside the data layer: the datastore table shared by the data-layer sources.
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"

#include <QHash>
#include <QString>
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
    int generation = 0;                       // changes when the connection is replaced
    DbError pending;                          // first pending error
};

// An open unit of work: the connections that had a write transaction when it
// began carry a savepoint of it; the others began with it.
struct UnitFrame {
    std::vector<std::pair<DriverConnection*, bool>> marks;   // connection, savepoint made
    bool rolledBack = false;
    // Begun while another screen's work was open (WorkOwners.cpp): the unit
    // holds none of that work, and its end commits or undoes nothing of it.
    bool apart = false;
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
    std::vector<UnitFrame> units;                                 // innermost last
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
    // told when the give-up stands no more (WaitsMayEnd).
    struct LateGiveUp {
        bool on = false;
        bool committed = false;   // a commit of the work went through after it
        bool undone = false;      // the work was rolled back after it
    } late;
    // While the hook is asked about a wait in the server (WaitingSocket,
    // CirclesFoundWithinMs).
    int waitSocket = -1;
    int circlesWithinMs = 0;
    // The open work was given up by the database's refusal of one of its
    // statements (GiveWorkUp): what the refusal said, until the work ends.
    struct Refused {
        bool on = false;
        short status = 0;
        int native = 0;
        QString text;
    } refused;
    // Whose the open work is (WorkOwners.cpp): set by the statement of the
    // work that began it, cleared when the work ends.
    struct OpenWork {
        bool on = false;
        const void* owner = nullptr;
        QString caption;   // the screen that began it, as the clerk knows it
    } work;
    WorkOwners owners;
    // A statement of the work refused because another screen's work was
    // open: its owner, and what it was told, for the same owner's commit.
    struct Intrusion {
        bool on = false;
        const void* owner = nullptr;
        QString text;
    } intrusion;
    // The writes that are nobody's work, held while work is open (WriteApart).
    std::vector<std::function<int(bool)>> held;
    bool writingHeld = false;
    bool ending = false;   // the held writes made as the data layer ends (EndOpenWorkAndWriteHeld)
    // The give-ups of the work by the database's refusals, and the last one's refusal.
    int giveUps = 0;
    Refused lastGiveUp;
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
// Records the driver's error as the connection's pending error.
void TakeDriverError(short conn);
// The datastore's connection, set to act as the datastore's account.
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
// for the work itself: the work is rolled back on every connection and
// every unit of work open is marked rolled back. Inside a unit the refusal
// stands until its outermost unit ends: CommitAll answers it, the units'
// Commit says RolledBack with it, and every later write or locking read of
// the work gives it at once, without running. The refusal's status, native
// code and words stay those of qvcsgral_MOD for the caller's message.
void GiveWorkUp();
// Asked before every statement of the work (a write, a locking read, a
// series' lock): the refusal that stands for it, told again (qvcsgral_MOD's
// status, native code and words): another screen's work open (below), or
// inside its unit the refusal that gave the work up (above); its status, or
// 0 when none stands and the statement may run.
int RefusalOfTheUnit();

// --- whose the open work is (WorkOwners.cpp) ---
// Before a statement of the work: 0 when it may run (no work is open, and it
// begins it; or the work is its owner's own, or nobody's, or its owner's
// screen is gone), else the refusal of another screen's work, told as a
// statement's (999, kAnotherScreensWork, the words), the caller's units of
// work marked rolled back. Nothing is rolled back.
int RefuseAnothersWork();
// Whether the work that runs now is not the open work's owner's, while that
// owner's screen is still open: its commit, rollback and give-up end
// nothing of the open work.
bool ActsApart();
// The outcome of a commit asked by work that acts apart: the refusal it met
// (told again), or 0 when it met none; the refusal is told once.
int ApartCommit();
// Forgets the refusal met by work that acted apart (its rollback, or the
// end of its unit).
void ForgetIntrusion();
// The open work has ended (every connection committed or rolled back).
void WorkEnded();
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
    // Forgets the driver statement (data layer ended or connection replaced).
    static void release(Cursor& c);
    // Forgets the plans asked ahead and not sent yet (the data layer ended:
    // they were for its sessions).
    static void forgetPlansAhead();
};
} // namespace qv::data
