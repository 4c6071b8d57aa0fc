#include "db/PgSteps.h"

#include "runtime/data/PgLibrary.h"

#include <vector>

namespace qv::db {

using qv::data::Pq;

// A text array literal of the names, each between double quotes (a quote or
// a backslash in a name escaped), for a bound parameter of type text[].
QByteArray pgNames(const QStringList& names) {
    QStringList quoted;
    for (QString n : names) {
        n.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        quoted << u'"' + n + u'"';
    }
    return (u'{' + quoted.join(u',') + u'}').toUtf8();
}

namespace {
// How soon a session of the tool whose machine is gone from the network is
// found, at both ends of its connection: the first keepalive probe after 30
// seconds without a word, then one every 10 seconds; three unanswered end
// the connection, a minute after the other end last answered. The programs'
// sessions probe alike.
constexpr const char* kKeepalivesIdle = "30";
constexpr const char* kKeepalivesInterval = "10";
constexpr const char* kKeepalivesCount = "3";

// Why a session that starts as another role than its login's is refused:
// where the setting `role` is (the database's, the account's in that
// database, the account's, or the connection's own), and who takes it back.
QString startsAsAnother(PGconn* c, const QString& login, const QString& role) {
    PGresult* r = Pq().PQexec(c, R"(
SELECT s.setdatabase OPERATOR(pg_catalog.<>) 0, s.setrole OPERATOR(pg_catalog.<>) 0
  FROM pg_catalog.pg_db_role_setting s, pg_catalog.unnest(s.setconfig) x
 WHERE x OPERATOR(pg_catalog.~~) 'role=%'
   AND s.setdatabase OPERATOR(pg_catalog.=) ANY(ARRAY[0, (SELECT d.oid FROM pg_catalog.pg_database d
                                                           WHERE d.datname OPERATOR(pg_catalog.=) pg_catalog.current_database())])
   AND s.setrole OPERATOR(pg_catalog.=) ANY(ARRAY[0, (SELECT a.oid FROM pg_catalog.pg_roles a
                                                       WHERE a.rolname OPERATOR(pg_catalog.=) session_user)])
 ORDER BY s.setrole OPERATOR(pg_catalog.<>) 0 DESC, s.setdatabase OPERATOR(pg_catalog.<>) 0 DESC LIMIT 1)");
    const bool found = Pq().PQresultStatus(r) == PGRES_TUPLES_OK && Pq().PQntuples(r) == 1;
    const bool ofDatabase = found && Pq().PQgetvalue(r, 0, 0)[0] == 't';
    const bool ofAccount = found && Pq().PQgetvalue(r, 0, 1)[0] == 't';
    Pq().PQclear(r);
    const QString database = QString::fromUtf8(Pq().PQdb(c));
    const QString where =
        !found ? QStringLiteral("the connection string, or the server's own settings, set role = \"%1\"").arg(role)
        : ofAccount && ofDatabase
            ? QStringLiteral("the account \"%1\" has the setting role = \"%2\" in the database \"%3\" (ALTER ROLE %1 IN "
                             "DATABASE %3 SET role), which the server's administrator takes back (ALTER ROLE %1 IN "
                             "DATABASE %3 RESET role)")
                  .arg(login, role, database)
        : ofAccount ? QStringLiteral("the account \"%1\" has the setting role = \"%2\" (ALTER ROLE %1 SET role), which the "
                                     "server's administrator takes back (ALTER ROLE %1 RESET role)")
                          .arg(login, role)
        : ofDatabase ? QStringLiteral("the database \"%1\" has the setting role = \"%2\" for every session of it (ALTER "
                                      "DATABASE %1 SET role), which its owner takes back (ALTER DATABASE %1 RESET role)")
                           .arg(database, role)
                     : QStringLiteral("every database of the server has the setting role = \"%1\" for its sessions (ALTER "
                                      "ROLE ALL SET role), which the server's administrator takes back")
                           .arg(role);
    return QStringLiteral("a session of the account \"%1\" on the database \"%2\" acts as \"%3\" from its start: %4; "
                          "zepdb acts as the account that logs in, so run it again once the setting is gone; nothing "
                          "was changed")
        .arg(login, database, role, where);
}

// The session the tool's statements run in, or nullptr and why. The tool
// runs as the database's owner or as the server's superuser, and a
// session's own path starts with the schema named after its account and the
// database's public schema, where others may have made a function, operator
// or type of a name the catalog has, a better match for a statement's values
// than the catalog's own: a statement of the tool would run it with the
// tool's account. So every connection looks for names in the server's
// catalog alone (its own statements name every object of the system's
// schemas by its schema). What it writes is what its statements say,
// whatever the database's owner set for the database's sessions (ALTER
// DATABASE … SET) or an account for its own: its text is UTF-8 (the client
// encoding, given with the connection, comes before any such setting); it
// acts as the account that logs in (its session's authorization its own,
// and a session that starts as another role, set by the database or the
// account, is refused, told where the setting is). Its statements run
// without the server's just-in-time compiling, as the programs' sessions
// do: the compiling of a long statement's expressions (the receivables
// totals worked out again over a site's documents) costs the server far
// more than it would ever save. And a session whose process is gone (killed
// in the middle of a wait for a clerk's rows) is ended by the server within
// a second, wherever it waits, as one whose machine is gone within about a
// minute (the keepalives above, both ways): what it held goes with it,
// whatever the site's server sets.
PGconn* fixedPath(PGconn* c, QString* error) {
    const auto fail = [&](const QString& why) -> PGconn* {
        if (error) *error = why;
        Pq().PQfinish(c);
        return nullptr;
    };
    if (Pq().PQstatus(c) != CONNECTION_OK) return fail(QString::fromUtf8(Pq().PQerrorMessage(c)).trimmed());
    PGresult* r = Pq().PQexec(
        c, QByteArray("SET SESSION AUTHORIZATION DEFAULT; "
                      "SELECT pg_catalog.set_config('search_path', 'pg_catalog, pg_temp', false), "
                      "pg_catalog.set_config('jit', 'off', false), pg_catalog.set_config('tcp_keepalives_idle', '") +
               kKeepalivesIdle + "', false), pg_catalog.set_config('tcp_keepalives_interval', '" + kKeepalivesInterval +
               "', false), pg_catalog.set_config('tcp_keepalives_count', '" + kKeepalivesCount + "', false)" +
               ", session_user::pg_catalog.text, current_user::pg_catalog.text, "
               "pg_catalog.current_setting('client_encoding')");
    const bool set = Pq().PQresultStatus(r) == PGRES_TUPLES_OK && Pq().PQntuples(r) == 1;
    const int last = set ? Pq().PQnfields(r) - 1 : 0;
    const QString why = set ? QString() : QString::fromUtf8(Pq().PQresultErrorMessage(r)).trimmed();
    const QString session = set ? QString::fromUtf8(Pq().PQgetvalue(r, 0, last - 2)) : QString();
    const QString current = set ? QString::fromUtf8(Pq().PQgetvalue(r, 0, last - 1)) : QString();
    const QString encoding = set ? QString::fromUtf8(Pq().PQgetvalue(r, 0, last)) : QString();
    Pq().PQclear(r);
    if (!set) return fail(why);
    if (encoding != u"UTF8")
        return fail(QStringLiteral("the session's text is %1, not UTF-8 as zepdb asked; nothing was changed").arg(encoding));
    if (current != session) return fail(startsAsAnother(c, session, current));
    // The client's end looked at every second where the server can (version
    // 14 and later, on a system that tells it a connection closed): one that
    // cannot keeps its sessions as before.
    if (Pq().PQserverVersion(c) >= 140000)
        Pq().PQclear(Pq().PQexec(c, "SELECT pg_catalog.set_config('client_connection_check_interval', '1000', false)"));
    return c;
}

// A connection of the tool to the database of the connection string, or to
// `database` of the same server (with the same host, account and password):
// the keepalives before the connection string (which may ask otherwise),
// the client encoding after it.
PGconn* connected(const QString& conninfo, const QByteArray& database, QString* error) {
    if (QString why; !qv::data::LoadPq(&why)) {
        if (error) *error = why;
        return nullptr;
    }
    const QByteArray info = conninfo.toUtf8();
    std::vector<const char*> keys{"keepalives", "keepalives_idle", "keepalives_interval", "keepalives_count", "dbname"};
    std::vector<const char*> values{"1", kKeepalivesIdle, kKeepalivesInterval, kKeepalivesCount, info.constData()};
    // a later dbname replaces the one of the connection string
    if (!database.isEmpty()) {
        keys.push_back("dbname");
        values.push_back(database.constData());
    }
    keys.push_back("client_encoding");
    values.push_back("UTF8");
    keys.push_back(nullptr);
    values.push_back(nullptr);
    return fixedPath(Pq().PQconnectdbParams(keys.data(), values.data(), 1), error);
}
} // namespace

// A connection for one of the tool's own steps, or the server's refusal.
PGconn* pgConnect(const QString& conninfo, QString* error) { return connected(conninfo, {}, error); }

PGconn* pgConnectTo(const QString& conninfo, const QByteArray& database, QString* error) {
    return connected(conninfo, database, error);
}


namespace {
// The SQL state of a failed result.
void stateOf(PGresult* r, QString* state) {
    if (!state) return;
    const char* code = Pq().PQresultErrorField(r, PG_DIAG_SQLSTATE);
    *state = QString::fromLatin1(code ? code : "");
}
} // namespace

// Runs one statement; its failure, with the statement, in `error`.
bool pgRun(PGconn* c, const QByteArray& sql, QString* error, QString* state) {
    PGresult* r = Pq().PQexec(c, sql.constData());
    const bool good = Pq().PQresultStatus(r) == PGRES_COMMAND_OK || Pq().PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!good && error)
        *error = QString::fromUtf8(Pq().PQresultErrorMessage(r)).trimmed() + QStringLiteral(" in: ") +
                 QString::fromUtf8(sql);
    if (!good) stateOf(r, state);
    Pq().PQclear(r);
    return good;
}

// The name as the server's statements write an identifier.
QByteArray pgIdentifier(PGconn* c, const QByteArray& name) {
    char* q = Pq().PQescapeIdentifier(c, name.constData(), size_t(name.size()));
    if (!q) return {};
    const QByteArray out(q);
    Pq().PQfreemem(q);
    return out;
}

QByteArray pgLiteral(PGconn* c, const QByteArray& text) {
    char* q = Pq().PQescapeLiteral(c, text.constData(), size_t(text.size()));
    if (!q) return "NULL";
    const QByteArray out(q);
    Pq().PQfreemem(q);
    return out;
}

// The system's schemas and tables that the database has, as the server
// names them ("zep", "zep.fact").
QStringList pgPresent(PGconn* c, const QByteArray& sql, const QStringList& wanted, QString* error) {
    const QByteArray names = pgNames(wanted);
    const char* values[] = {names.constData()};
    PGresult* r = Pq().PQexecParams(c, sql.constData(), 1, nullptr, values, nullptr, nullptr, 0);
    QStringList out;
    if (Pq().PQresultStatus(r) != PGRES_TUPLES_OK) {
        if (error) *error = QString::fromUtf8(Pq().PQresultErrorMessage(r)).trimmed();
    } else {
        for (int i = 0; i < Pq().PQntuples(r); ++i) out << QString::fromUtf8(Pq().PQgetvalue(r, i, 0));
    }
    Pq().PQclear(r);
    return out;
}

// The rows of a statement with text parameters, each row its values as text;
// the server's refusal in `error` (and no rows).
QList<QStringList> pgRows(PGconn* c, const char* sql, const QList<QByteArray>& params, QString* error,
                          QString* state) {
    std::vector<const char*> values;
    for (const QByteArray& p : params) values.push_back(p.constData());
    PGresult* r = Pq().PQexecParams(c, sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    QList<QStringList> rows;
    if (Pq().PQresultStatus(r) != PGRES_TUPLES_OK) {
        if (error) *error = QString::fromUtf8(Pq().PQresultErrorMessage(r)).trimmed();
        stateOf(r, state);
    } else {
        for (int i = 0; i < Pq().PQntuples(r); ++i) {
            QStringList row;
            for (int j = 0; j < Pq().PQnfields(r); ++j) row << QString::fromUtf8(Pq().PQgetvalue(r, i, j));
            rows << row;
        }
    }
    Pq().PQclear(r);
    return rows;
}

// The login role that owns the system's schemas: that of the schema zep (of
// the database where it has none), and the database's owner where zep is
// the role of every database's owner, pg_database_owner, which no one logs
// in as. As one value of a statement.
const char* const kSchemasOwnerSql = R"((
SELECT CASE WHEN n.nspowner IS NULL OR n.nspowner OPERATOR(pg_catalog.=) 'pg_database_owner'::pg_catalog.regrole::pg_catalog.oid
            THEN d.datdba ELSE n.nspowner END
  FROM pg_catalog.pg_database d
  LEFT JOIN pg_catalog.pg_namespace n ON n.nspname OPERATOR(pg_catalog.=) 'zep'::pg_catalog.name
 WHERE d.datname OPERATOR(pg_catalog.=) pg_catalog.current_database()))";

QString pgSchemasOwner(PGconn* c, QString* error) {
    QString failure;
    const QList<QStringList> rows =
        pgRows(c, (QByteArray("SELECT pg_catalog.pg_get_userbyid(") + kSchemasOwnerSql + ")").constData(), {}, &failure);
    if (!failure.isEmpty() && error) *error = failure;
    return rows.value(0).value(0);
}

QString pgAboveTheOwner(PGconn* c, const QString& step, QString* error) {
    QString failure;
    const QList<QStringList> rows = pgRows(c, (QByteArray(R"(
SELECT o.rolname::pg_catalog.text, s.rolname::pg_catalog.text, s.rolsuper::pg_catalog.text,
       pg_catalog.pg_has_role(s.oid, o.oid, 'MEMBER')::pg_catalog.text, pg_catalog.current_database()::pg_catalog.text
  FROM pg_catalog.pg_roles s, pg_catalog.pg_roles o
 WHERE s.rolname OPERATOR(pg_catalog.=) session_user
   AND s.oid OPERATOR(pg_catalog.<>) o.oid
   AND o.oid OPERATOR(pg_catalog.=) )") + kSchemasOwnerSql).constData(),
                                           {}, &failure);
    if (!failure.isEmpty()) {
        if (error) *error = failure;
        return {};
    }
    if (rows.isEmpty()) return {};   // the owner's own login
    const QStringList& r = rows.first();
    const bool super = r.value(2) == u"true", member = r.value(3) == u"true";
    if (!super && !member) return {};   // an account below the owner: the server refuses what it may not do
    return QStringLiteral("%1 runs with the login of the account that owns the database's schemas, \"%2\" (user=%2 "
                          "in the connection string, with its password): \"%3\" is %4, and what \"%2\" defined on "
                          "its tables (a policy, a trigger, a rule, a type's cast, a default) would run with those "
                          "rights; nothing was changed")
        .arg(step, r.value(0), r.value(1),
             super ? QStringLiteral("the server's superuser") : QStringLiteral("a member of its role, with rights of its own beside"));
}

QString pgCaseCollation(PGconn* c) {
    QString failure;
    const QList<QStringList> rows =
        pgRows(c,
               "SELECT collname FROM pg_collation WHERE collname IN ('C.utf8', 'C.UTF-8', 'und-x-icu') "
               "ORDER BY collname = 'und-x-icu', collname LIMIT 1",
               {}, &failure);
    return rows.isEmpty() ? QString() : rows.first().value(0);
}

} // namespace qv::db
