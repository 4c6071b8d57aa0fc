#pragma once
// The database tool's own statements on a PostgreSQL server, shared by the
// creation (db/Schema.cpp) and the accounts' rights (db/Accounts.cpp): its
// connection, one statement, the rows of a statement with text parameters,
// and names as the server's statements write them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <libpq-fe.h>

namespace qv::db {

// A connection for one of the tool's own steps, or the server's refusal.
// Every connection of the tool looks for names in the server's catalog
// alone (its search_path is pg_catalog, then the session's own temporary
// schema): whatever the database's schemas hold, no statement of the tool
// finds a function, operator or type there by name. Its text is UTF-8 and it
// acts as the account that logs in, whatever the database or the account
// sets for its sessions (one that would start as another role is refused,
// told where that setting is); the server ends it within a second once its
// process is gone, wherever it waits, and both ends find a machine gone
// from the network within about a minute (keepalives).
PGconn* pgConnect(const QString& conninfo, QString* error);
// The same connection to another database of the same server, with the
// same host, account and password (`database`, such as "postgres").
PGconn* pgConnectTo(const QString& conninfo, const QByteArray& database, QString* error);

// Runs one statement; its failure, with the statement, in `error`, and its
// SQL state in `state` ("55P03": a lock waited for in vain).
bool pgRun(PGconn* c, const QByteArray& sql, QString* error, QString* state = nullptr);

// The name as the server's statements write an identifier.
QByteArray pgIdentifier(PGconn* c, const QByteArray& name);

// The text as a statement writes a literal ('it''s').
QByteArray pgLiteral(PGconn* c, const QByteArray& text);

// A text array literal of the names, each between double quotes (a quote or
// a backslash in a name escaped), for a bound parameter of type text[].
QByteArray pgNames(const QStringList& names);

// The first column of a statement whose one parameter ($1) is the array of
// `wanted` (the system's schemas and tables that the database has, as the
// server names them: "zep", "zep.fact"); the server's refusal in `error`.
QStringList pgPresent(PGconn* c, const QByteArray& sql, const QStringList& wanted, QString* error);

// The rows of a statement with text parameters, each row its values as text;
// the server's refusal in `error` (and no rows), its SQL state in `state`.
QList<QStringList> pgRows(PGconn* c, const char* sql, const QList<QByteArray>& params, QString* error,
                          QString* state = nullptr);

// The login role that owns the system's schemas, as the server names it:
// the owner of the schema zep (or of the database where it has none), and
// the database's owner where zep is the role pg_database_owner's (the
// role of whichever account owns the database, which no one logs in as).
// "" and the server's refusal in `error` where it cannot be read.
QString pgSchemasOwner(PGconn* c, QString* error);

// A step of the tool that reads or writes what the database's owner may
// define code on (its tables' rows: a policy, a trigger, a rule, a column's
// type with a cast, a default) runs with that owner's own login. Where the
// connection's login is another account that holds more than the owner (the
// server's superuser, or a member of the owner's role), whatever the owner
// defined would run with those rights (SET ROLE is no boundary: what runs
// under it may RESET ROLE): in words, why `step` ("zepdb upgrade") is refused
// and who runs it. The owner is pgSchemasOwner(). "" where the step may
// run; the server's refusal in `error`.
QString pgAboveTheOwner(PGconn* c, const QString& step, QString* error);

// The collation that knows upper and lower case beyond ASCII, as the server
// has it ("C.utf8", "und-x-icu"; "" when none).
QString pgCaseCollation(PGconn* c);

} // namespace qv::db
