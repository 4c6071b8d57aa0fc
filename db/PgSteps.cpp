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
// A connection made, its names looked for in the server's catalog alone.
// The tool runs as the database's owner or as the server's superuser, and a
// session's own path starts with the schema named after its account and the
// database's public schema, where others may have made a function, operator
// or type of a name the catalog has, a better match for a statement's values
// than the catalog's own: a statement of the tool would run it with the
// tool's account. Its own statements name every object of the system's
// schemas by its schema. Its statements run without the server's
// just-in-time compiling, as the programs' sessions do: the compiling of a
// long statement's expressions (the receivables totals worked out again over
// a site's documents) costs the server far more than it would ever save.
PGconn* fixedPath(PGconn* c, QString* error) {
    if (Pq().PQstatus(c) != CONNECTION_OK) {
        if (error) *error = QString::fromUtf8(Pq().PQerrorMessage(c)).trimmed();
        Pq().PQfinish(c);
        return nullptr;
    }
    PGresult* r = Pq().PQexec(c, "SELECT pg_catalog.set_config('search_path', 'pg_catalog, pg_temp', false), "
                                 "pg_catalog.set_config('jit', 'off', false)");
    const bool set = Pq().PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!set && error) *error = QString::fromUtf8(Pq().PQresultErrorMessage(r)).trimmed();
    Pq().PQclear(r);
    if (set) return c;
    Pq().PQfinish(c);
    return nullptr;
}
} // namespace

// A connection for one of the tool's own steps, or the server's refusal.
PGconn* pgConnect(const QString& conninfo, QString* error) {
    if (QString why; !qv::data::LoadPq(&why)) {
        if (error) *error = why;
        return nullptr;
    }
    return fixedPath(Pq().PQconnectdb(conninfo.toUtf8().constData()), error);
}

PGconn* pgConnectTo(const QString& conninfo, const QByteArray& database, QString* error) {
    if (QString why; !qv::data::LoadPq(&why)) {
        if (error) *error = why;
        return nullptr;
    }
    // a later dbname replaces the one of the connection string
    const QByteArray info = conninfo.toUtf8();
    const char* keys[] = {"dbname", "dbname", nullptr};
    const char* values[] = {info.constData(), database.constData(), nullptr};
    return fixedPath(Pq().PQconnectdbParams(keys, values, 1), error);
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
