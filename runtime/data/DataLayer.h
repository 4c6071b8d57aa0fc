#pragma once
// The data layer of a program: its datastores (named connection definitions),
// their connection handles, start and end, and the commit / rollback of every
// open connection.
//
// Start routine:
//     auto settings = qv::data::LoadDataSettings(iniPath);   // section "Database"
//     qv::data::Configure("UTERVAL", settings);              // the program's datastores
//     qvcsgral_MOD::InitDataLayer();                          // error 1055 on failure
//     ...                                                     // first statement connects all
//     qvdatadc_mod::EndDataLayer();                           // program end
//
// INI file, section "Database":
//     Engine=sqlite            Path=<folder with ZEP.db, CATALOGOS.db, ...>
//     Engine=postgres          ConnInfo=<libpq base connection string>
//                              CAFile=<certificate authority of the server>
// A server that is not on this machine is reached only over TLS, its
// certificate verified against CAFile and its name against the host; loopback
// and Unix sockets need no certificate.
// and per datastore, optionally, section "Datastore_<Name>" with User, Password,
// Service (database name on the server). Accounts and passwords are settings.
// A datastore without a section of its own takes [Datastore_Default]'s: one
// database holds every schema, as `zepdb create` makes it. When a datastore
// connects (the login's first statement connects them all), its database is
// asked once whether it holds the datastore's schema; one that does not
// fails the connect naming the datastore and the schema.
//
// Statements run through cursors (runtime/data/Cursor.h) on a connection handle,
// usually qvmdlcon_MOD::ConnDefault. A unit of work that must complete or leave
// nothing is a qv::data::UnitOfWork (rolls back unless committed).

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace qv::data {

enum class Engine { Sqlite, Postgres };

struct DatastoreSettings {
    QString user;
    QString password;
    QString service;   // server database name; empty: the one of ConnInfo
};

struct DataSettings {
    Engine engine = Engine::Sqlite;
    QString sqlitePath;                        // folder holding "<SCHEMA>.db"
    QString connInfo;                          // libpq base connection string
    QString caFile;                            // certificate authority for remote servers
    QMap<QString, DatastoreSettings> datastores; // by datastore name
};

// Reads section "Database" and the "Datastore_<Name>" sections of an INI file.
DataSettings LoadDataSettings(const QString& iniPath);
// Writes the settings; the file is created readable by its owner only (0600),
// since it may hold passwords.
bool SaveDataSettings(const QString& iniPath, const DataSettings& settings);

// A datastore's settings: its own section (the name compared without regard
// to case), else the default datastore's, else none.
DatastoreSettings SettingsOf(const DataSettings& settings, const QString& datastore);
// On the server engine, the account the programs connect with must be named:
// [Datastore_Default] User, or user= (or a service= of the server's service
// file) in [Database] ConnInfo, or the PGUSER variable. Without it the
// server's library would take the operating system's account. The message
// naming the missing setting and where to write it (`program`'s INI file),
// "" when the account is named or the engine is the embedded one.
QString MissingAccountSetting(const DataSettings& settings, const QString& program);
// What the clerk is told when the server refuses the account a right
// (`serverText`, the server's own words): the account, the database, and what
// gives it: a right on the system's objects is the administrator's zepdb
// grant; making or changing the server's accounts is the right zepdb roles
// gives; what only an object's owner does is no clerk's.
QString RightsRefusal(short conn, const QString& serverText);
// The schema a datastore's statements name ("ZEP" for "Default", "CATALOGOS"
// for "cataoracle", ...); "" for a datastore no statement uses.
QString DatastoreSchema(const QString& datastore);

// The datastores of a program in declaration (= connection) order:
// "UTERVAL", "UMOSKARIN", "UPELDORIX", "UKRAVEN".
QStringList ProgramDatastores(const QString& program);

// Sets the program's datastores and settings. Ends the data layer first when it
// is running and forgets every declared cursor (references to them become
// invalid; EndDataLayer alone keeps them). An unknown program name gives the
// single datastore "Default".
void Configure(const QString& program, const DataSettings& settings);
// Same with an explicit datastore list (tests, tools).
void ConfigureDatastores(const QStringList& names, const DataSettings& settings);
const DataSettings& CurrentSettings();
QStringList ConfiguredDatastores();
// The program's start: the embedded database's session is opened on a thread
// of its own while the program builds its frame and login, or while the
// login is on the screen, and the first connect takes it (waiting for it when
// it is not open yet) instead of opening one then. A session that could not
// be opened is opened again by the connect, which tells why as before.
// Nothing for PostgreSQL. SchemaFilesLater, for a start whose first
// statement asks only the date: the session's schema files are found and
// checked, and attached (their schemas read, the longest step of an
// opening) by the first statement that reads a table, or ahead of it by the
// next call, once the login is on the screen. When the datastores are
// connected already, a call attaches on a thread of its own the files that
// their session left for later (the next statement waits for them).
// Configuring again or ending the data layer closes one not taken.
enum class SessionAhead { Whole, SchemaFilesLater };
void OpenEmbeddedSessionAhead(SessionAhead what = SessionAhead::Whole);
// Closes a session opened ahead and not taken, waiting for it (a program's
// end, before its own objects are gone).
void CloseSessionOpenedAhead();

// Connection handle of a datastore by name (-1 when unknown or not connected).
short ConnHandle(const QString& datastore);
// The database a connected datastore's statements reach, as its session
// names it ("host|port|database" on PostgreSQL); "" on the embedded engine,
// whose datastores all share one database, or when it is not connected.
QString DatabaseOf(short conn);
// Names of the datastores connected since the data layer was initialised, in
// the order they were connected.
QStringList ConnectLog();

// Commit / roll back the work of the window that works now (see WorkOwners
// below): every session its work holds, in datastore order; another
// window's work is left as it is. The status is
// decoded and the error policy applied (lock retry allowed for the commit),
// except that a commit the database refuses for the work itself is returned
// (999, or 1, 500, 103), not made fatal: only a session that is gone or a
// right refused ends the program (qvcsgral_MOD::RefusalEndsTheProgram).
// A commit that did not go through (non-zero) has ended the work: its
// connection and every one not committed yet are rolled back, so nothing of
// it is left for a later commit; qvcsgral_MOD::StatusText says why, and
// qv::data::RefusalCause says it to the clerk.
// Inside a unit of work (below) CommitAll commits nothing and returns 0: the
// unit decides; once a statement of the unit was refused for the work
// itself it returns that refusal (the work is done by nobody). RollbackAll
// there undoes the work of the innermost unit and marks it rolled back, so
// that it cannot commit afterwards.
//
// A write or a locking read the database refuses for the work itself (a
// check, a not-null, a key, a trigger's refusal, a deadlock or a
// serialization failure with another program's work; see
// qvcsgral_MOD::RefusalEndsTheProgram) gives the work up the same way: it
// is rolled back on every connection, its units of work are marked rolled
// back (inside one, every later write or locking read of it gives the same
// status at once, without running), and the statement returns its status
// (999; 2 or 500 for the flags "UDK" and "FKNF"), the program going on;
// qv::data::RefusalCause says it to the clerk. A plain read that fails ends
// the program as before.
[[nodiscard]] int CommitAll();
int RollbackAll();
// True while a unit of work of the window that works now is open: a
// procedure that must make its state durable before an outside call
// (stamping) cannot, and should say so.
bool InUnitOfWork();
// Whether the work of the window that works now has a transaction open:
// work written or locked and not yet committed or rolled back, whether a
// unit of work or a writer's own statements began it (another window's
// open work is not this one's).
bool TransactionOpen();

// Each window's work is its own unit. The work a window keeps open between
// the clerk's presses (a two-level screen's header, written as its lines are
// entered and committed as they are left; a record taken to edit) has its
// own transaction: on the server a session of its own for each database it
// writes to (the database's own session, the one its datastores share, when
// no other window's work holds it; else one opened for it, closed again
// when its work ends), so another window of the program reads, takes a
// record, writes and commits beside it; CommitAll, RollbackAll, a unit of
// work and a give-up by the database's refusal end only the work of the
// window they belong to. The datastores of one database stay one
// transaction within a window's work. A window that reads while another's
// work holds the database's own session reads on another (the last
// committed state). Where a window's statement needs a row another window's
// work of the program holds (a lock it waits for in the server, a row a
// locking read cannot take at once, a number series), it is told at once
// (999, native code kHeldByAnotherWindow, RefusalCause naming that window
// and what to do), its own work given up: the clerk must go and finish that
// window, so it is never waited for. On the embedded engine the database
// has one writer at a time: while one window's work holds it, another's
// reading goes on (the last committed state) and its write, locking read or
// series lock is told so at once. What another program holds is waited for
// as always. Without a frame (tools, the data layer's own tests) all work
// is one owner's.
struct WorkOwners {
    // The owner of the statement that runs now: the window its press, key
    // or click was given in, or whose start or close runs, through the
    // windows it is called from and waited for; nullptr for nobody in
    // particular.
    std::function<const void*()> current;
    // What the clerk calls the window the owner's work is done in now (its
    // caption: the window that works, as the work begins).
    std::function<QString(const void* owner)> caption;
};
void SetWorkOwners(WorkOwners owners);   // empty: all work is one owner's
inline constexpr int kHeldByAnotherWindow = 29000;
// The window `owner` has closed: its work that it left open (written or
// locked, neither committed nor rolled back) ends with it, as its kind of
// window ends its work as it closes: `commit` for one whose close commits
// (a transaction screen leaving its grid level commits on every open
// connection), else rolled back (a list's or a panel's close leaves no
// level and commits nothing: what it did not commit is not kept, and
// nothing of it is left held). The status of that commit (non-zero: it did
// not go through, and qv::data::RefusalCause says why); 0 when it was rolled
// back, had no work open, or a unit of work of it is still open (its end
// ends the work).
[[nodiscard]] int EndWorkOf(const void* owner, bool commit);

// A write that is no window's work (the system log's row), made in a
// transaction of its own: at once when no window's work is open, else held
// and made as soon as the last open work ends, committed or rolled back alike, the writes
// held in the order they came (and at the data layer's end, whichever way the
// program ends: its frame closed, or a fatal error that ends it in the middle
// of a unit of work, whose work is rolled back first; EndDataLayer).
// `write(held)` writes and commits its row; a held one tells itself what
// did not go through, since its caller has gone on. The status of a write
// made at once; 0 for one held.
[[nodiscard]] int WriteApart(std::function<int(bool held)> write);

// How many times a refusal of the database gave the work of the window that
// works now up (a count that moves with each give-up): a screen that keeps
// its work open between the clerk's presses compares it with the count at
// the work's start, and knows its work is gone whoever met the refusal (a
// hook of its own, a procedure it called); another window's give-up is not
// counted.
int WorkGiveUps();
// The refusal of that window's last give-up told again as qvcsgral_MOD's
// status, native code and words (for RefusalCause): its status, 0 when
// none was.
int LastGiveUp();

// Called while a call waits for what another program holds: attempt number
// (1, 2, ...) and the object that waits. Return false to give up (the call
// then gives status 103). On the embedded engine the call is tried again
// after each answer (its busy loop); on the server the statement waits in
// the server once, keeping its place among the sessions that wait for the
// same rows, and the hook is asked again and again while it waits, the
// session's answer read between two asks: a hook may take up to a fifth of
// a second, and returns as soon as WaitingSocket() can be read (the answer
// has come). Giving up cancels the statement in the server. The default
// processes pending events, waits a little and gives up after about 30
// seconds. The frame binds a "waiting for a locked record" dialog.
//
// A wait belongs to the clerk's action that met it (ClerkAction) and to the
// unit of work it met it in, not to one statement: once the hook gives up
// (the clerk's "Cancelar", or the wait's own limit) while an action or a
// unit of work is open, no later wait of either is shown or waited, until
// the action that met it and the outermost unit open then have both ended:
// the hook is not asked again, and a statement that would wait for another
// program's rows ends at once as a held row (103), so that a writer of many
// rows leaves the rows it would wait for and goes on with the others, and
// the reading the action makes after it does not wait either. Outside both,
// a give-up ends the one statement, as before.
using LockWaitHook = std::function<bool(int attempt, const QString& object)>;
LockWaitHook SetLockWaitHook(LockWaitHook hook);   // returns the previous one; empty = default
bool CallLockWaitHook(int attempt, const QString& object);
// While the hook is asked about a statement that waits in the server: the
// socket of its session, readable once the server has answered (-1 on the
// embedded engine and between asks), and the server's deadlock_timeout in
// milliseconds, after which the server has found whether the wait closes a
// circle with other sessions' (0 when none is known). A wait's own time
// limit never gives up before that: the server, not the program, decides
// which of two clerks who wait on each other gives way.
int WaitingSocket();
int CirclesFoundWithinMs();
// A clerk's action (a press of a button, a menu entry, a key: the frame's
// RunPressed) from its start to its end: a wait given up in it is not
// waited again until it ends (see the hook above). Actions nest (a screen
// the action calls has presses of its own).
class ClerkAction {
public:
    ClerkAction();
    ~ClerkAction();
    ClerkAction(const ClerkAction&) = delete;
    ClerkAction& operator=(const ClerkAction&) = delete;
};
// Told once when a wait the hook was asked about is over, before the call
// that waited returns: its statement (commit, connect, series lock) went
// through, failed otherwise, or was given up (by the hook, or at the
// driver's own deadline). The frame's wait window closes on it.
using LockWaitEndHook = std::function<void()>;
LockWaitEndHook SetLockWaitEndHook(LockWaitEndHook hook);   // returns the previous one; empty = nothing told
// A wait of the open action or unit of work was given up (above): its
// statements no longer wait for another program's rows.
bool WaitGivenUp();
// What another program holds when a wait is given up: on the embedded engine
// its write holds the whole database (the one write lock), so the wait was
// for the database, whatever row this program meant to write; on the server,
// for the rows it writes. A message after a give-up names what is true.
bool WritesHoldWholeDatabase();
// Who holds the Default datastore's database when it is `zepdb upgrade`
// bringing it up, in words ("zepdb upgrade, con la cuenta admin"): the
// upgrade's session on the server (it names itself), the mark it leaves
// beside the embedded database while it holds it. "" when it is not (the
// holder is then another program, which it does not name).
QString DatabaseHolder();

// The SCRAM-SHA-256 verifier of a login role's password, made by the client
// library on the datastore's PostgreSQL connection, so that a statement that
// sets the password never carries it ("" on the embedded engine, or when the
// library cannot make it).
QString PasswordVerifier(short conn, const QString& role, const QString& password);

// A mark of what one schema holds as the datastore's session of the window
// that works now sees it: two equal marks taken on it mean that nothing was
// written to the schema in between, through that session or by any other
// (a mark may move without a write, never stay with one; marks taken on two
// sessions never match). "" when it cannot tell: then no two
// marks may be taken as equal.
//
//     const QByteArray mark = qv::data::ChangeMark(qvmdlcon_MOD::ConnDefault, u"ZEP"_s);
//     if (mark.isEmpty() || mark != checkedAt) ... check again ...
QByteArray ChangeMark(short conn, const QString& schema);

// A unit of work: what the user sees as one step, committed all together or
// not at all, whichever datastores it writes through.
//
//     qv::data::UnitOfWork work;               // the screen's save
//     ... writes through Default ...
//     PSOMETHING_MOD::Execute(...);            // writes through finan, ends with CommitAll()
//     if (line.Execute() != 0) return false;   // work rolls back: nothing of the step stays
//     if (work.Commit() != 0) ...              // now everything is committed at once
//
// - One transaction: on SQLite every datastore shares one connection (its
//   window's). On PostgreSQL the datastores of one database (same host, port
//   and database name) share one session (its window's): the first datastore to connect logs
//   in with its account; each other datastore's account is checked by the
//   server at its own connect and then used as a role of that session (SET
//   ROLE), so the first account must be granted the others' roles (GRANT
//   finan_account TO default_account), or the connect is refused with a
//   message saying so. Datastores on different databases keep their own
//   sessions, committed one after the other (no two-phase commit).
// - A unit is the work of the window that works as it begins (WorkOwners):
//   its statements run on that window's sessions, and it ends nothing of
//   another window's work.
// - Units nest. The outermost Commit() commits every session of its
//   window's work (status of CommitAll, a failed one rolled back as there;
//   RolledBack when the work was undone meanwhile) and its destructor or
//   Rollback() rolls all of it back, as RollbackAll. A unit
//   opened inside another keeps its work as part of the enclosing one:
//   Commit() just ends it (0); Rollback() or the destructor undoes only its
//   own work (a savepoint), leaving the enclosing unit's work in place.
// - Inside any unit, CommitAll() commits nothing (a procedure never commits
//   work its calling screen has not finished) and RollbackAll() undoes the
//   innermost unit's work and marks it rolled back: its Commit() then undoes
//   what followed and returns RolledBack.
// - A fatal error ends the data layer: every open unit's work is gone, and its
//   Commit() returns RolledBack.
class UnitOfWork {
public:
    static constexpr int RolledBack = -1;
    UnitOfWork();
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;
    [[nodiscard]] int Commit();
    void Rollback();
private:
    bool open() const;
    const void* owner_ = nullptr;   // the window whose work it is (WorkOwners)
    int depth_ = 0;   // 1: the outermost of its window's
    int epoch_ = 0;
    bool done_ = false;
};

} // namespace qv::data

namespace qvcsgral_MOD {
extern bool LibraryReady;
extern bool Connected;
// Initialises the data layer (error 1055 "Unable to initialize C/S DLL").
void InitDataLayer();
// Before every statement: connects every datastore of the program on the first.
void ConnectOnce(short conn = -1);
} // namespace qvcsgral_MOD

namespace qvmdlcon_MOD {
// One handle per datastore name; -1 until connected. Programs use those of
// their own datastores; the others stay -1.
extern short ConnDefault, ConnKELD2015, Connempleados, Connfinan, Conncataoracle, Connkeld,
    ConnCFDI, ConnKELD2010, ConnCATALOGOS, ConnFinanzas, ConnCFD, ConnKELD;
// The handle of a named datastore, or the default one's when the program has
// no such datastore configured.
short OrDefault(short conn);
void ResetConnHandles();
void DeclareDataStores();
void ConnectDataStores();
void DisconnectDataStores();
} // namespace qvmdlcon_MOD

namespace qvdatadc_mod {
// Ends the data layer: every connection closed (open transactions end without
// commit), cursors forgotten by the driver (they prepare again when used).
void EndDataLayer();
void DisconnectAll();
// "yyyy-mm-dd hh:nn:ss" of the server (on the run's fixed day when a test
// fixed one, see runtime/core/Clock.h), "" when the call fails.
QString ServerDateTime(short conn);
// A non-zero status ends the library and raises error 1060
// "CS / Error # <status> Module <text>".
void CheckSetupStatus(int status, const QString& text);
} // namespace qvdatadc_mod
