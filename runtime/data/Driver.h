#pragma once
// Inside the data layer: the engine drivers. Cursors and the datastore table
// talk to a DriverConnection; nothing outside runtime/data needs this header
// (the benchmark and the tests of the data layer excepted).

#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace qv::data {

// One bound value. Text carries dates too (already in the form the engine
// stores); Decimal is exact decimal text (money).
struct Param {
    enum Type : std::uint8_t { Null, Int, Double, Text, Decimal } type = Null;
    std::int64_t i = 0;
    double d = 0;
    QByteArray text;
};

enum class StmtKind { Query, LockingQuery, Write, Other };

// Dialect adaptation of a statement written once with "?" markers.
struct AdaptedSql {
    QString text;
    StmtKind kind = StmtKind::Other;
    int paramCount = 0;
};
AdaptedSql AdaptForSqlite(const QString& sql);
AdaptedSql AdaptForPostgres(const QString& sql);

// Exact decimal text ("-12.34567", "1e3") to ten-thousandths, halves away
// from zero at the fifth decimal.
std::int64_t DecimalTextToRaw(const char* text, size_t len);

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
    virtual std::int64_t int64(int col) const = 0;
    virtual double dbl(int col) const = 0;
    // Exact decimal text of a numeric column.
    virtual QByteArray decimal(int col) const = 0;
    // Ten-thousandths of a numeric column, from its exact decimal text.
    virtual std::int64_t currencyRaw(int col) const {
        const QByteArray d = decimal(col);
        return DecimalTextToRaw(d.constData(), size_t(d.size()));
    }
    // Releases the rows (the statement stays prepared).
    virtual void reset() = 0;
    virtual StmtKind kind() const = 0;
    // Rows per round trip (0: all at once). PostgreSQL streams the rows of a
    // query with a fetch size, so the first page of a large result comes at once.
    virtual void setFetchSize(int rows) { (void)rows; }
};

class DriverConnection {
public:
    virtual ~DriverConnection() = default;
    // nullptr on failure (error pending).
    virtual std::unique_ptr<DriverStatement> prepare(const QString& sql) = 0;
    virtual int exec(const QString& sql) = 0;          // 0 / 1
    virtual int commit() = 0;
    virtual int rollback() = 0;
    virtual bool inTransaction() const = 0;
    // Takes the lock of a named number series until the transaction ends
    // (0, or 1 with native 54 when another session holds it).
    virtual int lockSeries(const QString& key) = 0;
    virtual QString serverDateTime() = 0;               // "" on failure
    virtual Engine engine() const = 0;
    DbError takeError() { DbError e = error_; error_ = DbError{}; return e; }
    const DbError& error() const { return error_; }
    void setError(DbError e) { error_ = std::move(e); }
protected:
    DbError error_;
};

// Opens the shared SQLite connection: every schema file "<SCHEMA>.db" of the
// folder attached under its schema name. nullptr with error on failure.
std::unique_ptr<DriverConnection> OpenSqlite(const QString& folder, DbError& error);
// Opens a PostgreSQL connection from a base connection string with optional
// user, password and database name overrides.
std::unique_ptr<DriverConnection> OpenPostgres(const QString& connInfo, const QString& user,
                                               const QString& password, const QString& dbname,
                                               DbError& error);

// The schemas of the system, in a fixed order.
const QStringList& SchemaNames();

} // namespace qv::data
