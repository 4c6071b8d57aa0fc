#pragma once
// Inside the data layer: the engine drivers. Cursors and the datastore table
// talk to a DriverConnection; nothing outside runtime/data needs this header
// (the benchmark and the tests of the data layer excepted).

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qv::data {

// One bound value. Text carries dates too (already in the form the engine
// stores); Decimal is exact decimal text; Money is ten-thousandths in i.
struct Param {
    enum Type : std::uint8_t { Null, Int, Double, Text, Decimal, Money } type = Null;
    std::int64_t i = 0;
    double d = 0;
    QByteArray text;
    // A new number with every change of the value (the cursor's Set...): a
    // driver may leave a value it bound for the last run, of the same
    // version, bound as it is (0: never set, NULL).
    std::uint64_t version = 0;
};

// The decimal text of ten-thousandths ("-12.5", "7", "0.0001") written at
// out (room for 24 characters); returns its length.
int MoneyText(std::int64_t raw, char* out);

enum class StmtKind { Query, LockingQuery, Write, Other };

// Dialect adaptation of a statement written once with "?" markers.
struct AdaptedSql {
    QString text;
    StmtKind kind = StmtKind::Other;
    int paramCount = 0;
    bool indexHints = false;   // SQLite: an index hint became INDEXED BY
};
// withIndexHints false: the statement as the planner would choose alone (an
// index a hint names may be missing from an older database).
AdaptedSql AdaptForSqlite(const QString& sql, bool withIndexHints = true);
AdaptedSql AdaptForPostgres(const QString& sql);

// Where the values of an INSERT ... VALUES or an UPDATE ... SET go: the table
// as written and, for each value expression, its column and its place in the
// text. ok is false for other statements and for INSERT ... SELECT.
struct WriteTarget {
    struct Value {
        QString column;          // upper case; "" when the INSERT names no columns
        int position = -1;       // INSERT: place in the column list
        qsizetype begin = 0, end = 0;
        int marker = -1;         // the value is the marker of this index (from 0)
        bool isNull = false;
    };
    QString table;
    QList<Value> values;
    bool ok = false;
};
WriteTarget ParseWriteTarget(const QString& sql);

// Exact decimal text ("-12.34567", "1e3") to ten-thousandths, halves away
// from zero at the fifth decimal. False (raw untouched) when the value is
// beyond the range of a money amount or not a finite number: never wraps.
// Text without digits reads as zero.
bool DecimalTextToRaw(const char* text, size_t len, std::int64_t* raw);

// A number stored in a numeric(p,s) column: rounded to s decimals, halves
// away from zero, and refused when more than p - s digits are left of the
// point (p = 0: a whole number of up to 19 digits). Same: store the text as it is; Rounded: store
// *out (plain text); Overflow: refuse; NotNumber: not a decimal number.
enum class ScaleFit { Same, Rounded, Overflow, NotNumber };
ScaleFit FitToColumn(const char* text, size_t len, int precision, int scale, QByteArray* out);

class DriverConnection;

class DriverStatement {
public:
    virtual ~DriverStatement() = default;
    // Binds and runs. Queries: positions on the first row (0), none (100).
    // Others: 0 done. 1: failure, error pending on the connection.
    virtual int execute(const std::vector<Param>& params) = 0;
    // Next row: 0, 100 at the end, 1 failure.
    virtual int next() = 0;
    virtual int columnCount() const = 0;
    // 0-based columns of the current row.
    virtual bool isNull(int col) const = 0;
    // Text of the column (UTF-8), valid until the next call on the statement.
    virtual const char* text(int col, int* len) const = 0;
    // The same, or nullptr for NULL: one call for both.
    virtual const char* value(int col, int* len) const {
        if (isNull(col)) { *len = 0; return nullptr; }
        return text(col, len);
    }
    // The column as a whole number (false, and 0, for NULL).
    virtual bool integer(int col, std::int64_t* v) const {
        if (isNull(col)) { *v = 0; return false; }
        *v = int64(col);
        return true;
    }
    virtual std::int64_t int64(int col) const = 0;
    virtual double dbl(int col) const = 0;
    // The column as a double (false, and 0, for NULL): one call for both.
    virtual bool number(int col, double* v) const {
        if (isNull(col)) { *v = 0; return false; }
        *v = dbl(col);
        return true;
    }
    // Exact decimal text of a numeric column.
    virtual QByteArray decimal(int col) const = 0;
    // Ten-thousandths of a numeric column, from its exact decimal text; false
    // when out of range (see DecimalTextToRaw).
    virtual bool currencyRaw(int col, std::int64_t* raw) const {
        const QByteArray d = decimal(col);
        return DecimalTextToRaw(d.constData(), size_t(d.size()), raw);
    }
    // The same with the null indicator, one call for both: 0 the amount in
    // *raw, 1 NULL (*raw 0), 2 out of range.
    virtual int currency(int col, std::int64_t* raw) const {
        if (isNull(col)) { *raw = 0; return 1; }
        return currencyRaw(col, raw) ? 0 : 2;
    }
    // Releases the rows (the statement stays prepared).
    virtual void reset() = 0;
    virtual StmtKind kind() const = 0;
    // Rows per round trip (0: all at once). PostgreSQL streams the rows of a
    // query with a fetch size, so the first page of a large result comes at once.
    virtual void setFetchSize(int rows) { (void)rows; }
    // A reading planned once in the session, for any values (Cursor::SetPlannedOnce).
    virtual void setPlannedOnce(bool on) { (void)on; }

    // A query sent ahead: the server runs it while the program goes on, and
    // take gives what execute would have (0 first row, 100 none, 1 failure,
    // its error then pending on conn). Any other use of the session takes
    // the result first, so statements and their results keep their order; a
    // failure is kept until take. Without a server (SQLite) it runs here.
    virtual void send(const std::vector<Param>& params, DriverConnection& conn);
    virtual int take(DriverConnection& conn);
    // A reading statement planned ahead with these values, nothing run (see
    // Cursor::PlanAhead); true when it went out. A failure of the plan is
    // dropped. Without a server (SQLite) nothing is sent: the statement's
    // compile is its plan (Cursor::PlanAhead).
    virtual bool planAhead(const std::vector<Param>& params) { (void)params; return false; }
    // How the reading's plan kept for the session (Cursor::SetPlannedOnce)
    // reads with these values, against a plan made for them: both run on the
    // server, the answers dropped (Cursor::ComparePlans). False without such
    // plans (SQLite) or when they could not run.
    virtual bool comparePlans(const std::vector<Param>& params, PlanReadings* out)
    {
        (void)params;
        (void)out;
        return false;
    }

protected:
    int aheadRc_ = 1;
    DbError aheadError_;
};

// A new number for each session opened in the run (DriverConnection::sessionId).
std::uint64_t NextSessionId();

class DriverConnection {
public:
    DriverConnection() : sessionId_(NextSessionId()) {}
    virtual ~DriverConnection() = default;
    // Which of the sessions opened in the run this one is: never the
    // number of another, whatever address a later one takes.
    std::uint64_t sessionId() const { return sessionId_; }
    // nullptr on failure (error pending).
    virtual std::unique_ptr<DriverStatement> prepare(const QString& sql) = 0;
    virtual int exec(const QString& sql) = 0;          // 0 / 1
    virtual int commit() = 0;
    virtual int rollback() = 0;
    virtual bool inTransaction() const = 0;
    // Whether its transaction holds work (written, locked): a transaction
    // begun only to read (the server's paged cursors) holds none.
    virtual bool holdsWork() const { return inTransaction(); }
    // Whether something of the session is under way (a statement waiting, a
    // result sent ahead or a plan not answered; on the embedded engine a
    // reading left open on it): it is not asked anything else meanwhile, nor
    // closed (nor is one in a transaction).
    virtual bool busy() const { return false; }
    // Another session of the same database, opened as this one was (its
    // account, its settings, its transport); on the embedded engine, whose
    // one writer this connection is, a view of it that reads only what is
    // committed (on its lanes) and writes nothing. nullptr with the error
    // set when it cannot be opened, or the engine opens none this way.
    virtual std::unique_ptr<DriverConnection> sibling(DbError& error) {
        error = {QStringLiteral("no second session of this database"), QStringLiteral("08001"), 12541};
        return nullptr;
    }
    // Takes the lock of a named number series until the transaction ends
    // (0, or 1 with native 54 when another session holds it).
    virtual int lockSeries(const QString& key) = 0;
    virtual QString serverDateTime() = 0;               // "" on failure
    virtual Engine engine() const = 0;
    // Opened for reading only (a folder the program may not write): every
    // write is refused with native 16000 and a message saying why.
    virtual bool readOnly() const { return false; }
    // Whether the database holds the schema (one question to its catalog):
    // 1 it does, 0 it does not, -1 the question failed (error pending).
    virtual int hasSchema(const QString& schema) = 0;
    // See ChangeMark (DataLayer.h); "" when the engine cannot tell.
    virtual QByteArray changeMark(const QString& schema) { (void)schema; return {}; }

    // Plans made ahead (Cursor::PlanAhead) travel one statement at a time,
    // so that a statement the program runs meanwhile waits for one plan at
    // most: whether a plan is still on the session, what has come of its
    // answers taken (never waiting for the rest); and f called once when
    // it has answered (or when the session's next statement took its
    // answer), from the program's event loop. Without a server nothing is
    // ever on the session.
    virtual bool planInFlight() { return false; }
    virtual void whenPlanAnswered(std::function<void()> f) { f(); }

    // Units of work (DataLayer.h): a savepoint of the unit at `depth` inside
    // the write transaction open now: 1 made, 0 no write transaction open
    // (nothing before the unit to keep), -1 failure (error pending).
    virtual int unitSavepoint(int depth) = 0;
    // Forgets the unit's savepoint, its work staying in the transaction (0 / 1).
    virtual int unitRelease(int depth) = 0;
    // Undoes the work since the unit's savepoint; the savepoint stays (0 / 1).
    virtual int unitRollback(int depth) = 0;

    // Sessions shared by the datastores of one database (PostgreSQL): where
    // the session is ("host|port|database"), the account it logged in with,
    // whether that account may act as another one, and the account the
    // following statements run as ("" = the login's own).
    virtual QString sessionKey() const { return {}; }
    virtual QString loginUser() const { return {}; }
    virtual bool mayActAs(const QString& account) { (void)account; return true; }
    virtual void useRole(const QByteArray& account) { (void)account; }
    // Work the opening left for the first use, started now on a thread of
    // its own (the first use waits for it); nothing when none is left.
    virtual void attachAhead() {}
    // The account of a `zepdb upgrade` session on this session's database:
    // asked on this session when it is free; while one of its statements
    // waits, what the wait's own question found (asked on a connection
    // opened for it and closed at once, once the wait had lasted past the
    // server's deadlock_timeout). "" when there is none or it cannot be told.
    virtual QString upgradeSessionAccount() { return {}; }
    DbError takeError() { DbError e = error_; error_ = DbError{}; return e; }
    const DbError& error() const { return error_; }
    void setError(DbError e) { error_ = std::move(e); }
protected:
    DbError error_;
private:
    std::uint64_t sessionId_;
};

inline void DriverStatement::send(const std::vector<Param>& params, DriverConnection& conn) {
    aheadRc_ = execute(params);
    aheadError_ = aheadRc_ == 1 ? conn.takeError() : DbError{};
}

inline int DriverStatement::take(DriverConnection& conn) {
    const int rc = aheadRc_;
    aheadRc_ = 1;
    if (rc == 1) conn.setError(std::exchange(aheadError_, DbError{}));
    return rc;
}

// Opens the shared SQLite connection: every schema file "<SCHEMA>.db" of the
// folder attached under its schema name. nullptr with error on failure.
// AttachedLater: the files are found and checked now, and attached (their
// schemas read, most of an opening) at the connection's first use, or ahead
// of it by attachAhead; a file that cannot be attached then fails that use.
enum class SchemaFiles { AttachedNow, AttachedLater };
std::unique_ptr<DriverConnection> OpenSqlite(const QString& folder, DbError& error,
                                             SchemaFiles files = SchemaFiles::AttachedNow);
// Opens a PostgreSQL connection from a base connection string with optional
// user, password and database name overrides. A server that is not on this
// machine (see IsLoopbackHost) is reached only over TLS with its certificate
// verified against caFile and its name against the host (sslmode=verify-full);
// otherwise the connection is refused (native 28860) before any password is
// sent. Sessions run without JIT compilation.
std::unique_ptr<DriverConnection> OpenPostgres(const QString& connInfo, const QString& user,
                                               const QString& password, const QString& dbname,
                                               DbError& error, const QString& caFile = {});
// The native code of a PostgreSQL failure (SQLSTATE and detail text). A
// connection that is gone, or a backend ended by the server, is 3113: the
// data layer ends and the next statement connects again.
int PgNativeCode(const char* sqlState, const char* detail);
// A host reached without the network: empty (the default socket), a Unix
// socket folder, "localhost", 127.0.0.0/8 or ::1. Every other name counts as
// remote, whatever it resolves to.
bool IsLoopbackHost(const QString& host);

// The schemas of the system, in a fixed order.
const QStringList& SchemaNames();

} // namespace qv::data
