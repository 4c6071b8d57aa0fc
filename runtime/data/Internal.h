#pragma once
// Inside the data layer: the datastore table shared by the data-layer sources.
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"

#include <QHash>
#include <QString>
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
    std::vector<UnitFrame> units;                                 // innermost last
    int unitEpoch = 0;                                            // changes when the layer ends
    // The clerk gave up a wait of the open unit of work (or it ran to its
    // limit): no later wait of it is asked, until its outermost unit ends.
    bool waitGivenUp = false;
    // The open work was given up by the database's refusal of one of its
    // statements (GiveWorkUp): what the refusal said, until the work ends.
    struct Refused {
        bool on = false;
        short status = 0;
        int native = 0;
        QString text;
    } refused;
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
// A statement of the work (a write, a locking read) refused by the database
// for the work itself: the work is rolled back on every connection and
// every unit of work open is marked rolled back. Inside a unit the refusal
// stands until its outermost unit ends: CommitAll answers it, the units'
// Commit says RolledBack with it, and every later write or locking read of
// the work gives it at once, without running. The refusal's status, native
// code and words stay those of qvcsgral_MOD for the caller's message.
void GiveWorkUp();
// The refusal that stands for the work inside its unit (above), told again
// (qvcsgral_MOD's status, native code and words): its status, or 0 when
// none stands.
int RefusalOfTheUnit();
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
