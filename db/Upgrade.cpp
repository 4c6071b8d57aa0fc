#include "db/Upgrade.h"

#include "db/DefinitionsStamp.h"
#include "db/Accounts.h"
#include "db/PgSteps.h"

#include "runtime/data/PgLibrary.h"
#include "runtime/data/SqliteFunctions.h"
#include "runtime/data/SqliteLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <fcntl.h>
#include <libpq-fe.h>
#include <unistd.h>
#include <utility>

namespace qv::db {

using qv::data::Pq;
using qv::data::Sqlite;

namespace {

// --- what a database holds, as the upgrade compares it ------------------------

struct ColumnShape {
    QString type;   // as the engine names it (with its collation on the server)
    bool notNull = false;
};

struct TableShape {
    QMap<QString, ColumnShape> columns;   // by name, upper case
    QString key;                          // its key's columns, in order
    QString foreignKeys;                  // the embedded engine's, as it lists them
    QString storage;                      // the server's options (fillfactor)
    QString comment;                      // the server's description
};

// Names are upper case: "ZEP.FACT"; an index, view or function "ZEP.NAME"
// (the server's dialect functions "PUBLIC.ZEP_UPPER", all of one name
// together); a trigger "ZEP.NAME" on the embedded engine and
// "ZEP.TABLE.NAME" on the server; a foreign key "ZEP.TABLE.NAME".
struct Shape {
    QMap<QString, TableShape> tables;
    QMap<QString, QString> indexes, foreignKeys, triggers, views, functions;
    QMap<QString, QString> tableOf;   // an index's or trigger's table
    QString fingerprint;              // recorded in ZEP.ZEPDEFINICION, "" when none
};

QString upperName(const QString& schema, const QString& name) { return (schema + u'.' + name).toUpper(); }

// "zep.core1_semana": an object as the messages name it.
QString named(const QString& key) { return key.toLower(); }

// What one file of views or triggers makes, by the names of Shape.
struct UnitObjects {
    QStringList views, triggers, functions;
};

UnitObjects unitObjects(const QString& sql, bool pg) {
    static const QRegularExpression view(QStringLiteral(R"re(\bCREATE\s+(?:OR\s+REPLACE\s+)?VIEW\s+([A-Za-z0-9_]+\.[A-Za-z0-9_]+))re"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression sqliteTrigger(QStringLiteral(R"re(\bCREATE\s+TRIGGER\s+([A-Za-z0-9_]+\.[A-Za-z0-9_]+))re"),
                                                  QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression pgTrigger(
        QStringLiteral(R"re(\bCREATE\s+(?:OR\s+REPLACE\s+)?TRIGGER\s+([A-Za-z0-9_]+)\s[\s\S]*?\sON\s+([A-Za-z0-9_]+)\.([A-Za-z0-9_]+))re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression function(
        QStringLiteral(R"re(\bCREATE\s+(?:OR\s+REPLACE\s+)?FUNCTION\s+([A-Za-z0-9_]+\.[A-Za-z0-9_]+)\s*\()re"),
        QRegularExpression::CaseInsensitiveOption);
    UnitObjects out;
    for (auto m = view.globalMatch(sql); m.hasNext();) out.views << m.next().captured(1).toUpper();
    if (pg) {
        for (auto m = pgTrigger.globalMatch(sql); m.hasNext();) {
            const auto t = m.next();
            out.triggers << upperName(t.captured(2), t.captured(3) + u'.' + t.captured(1));
        }
        for (auto m = function.globalMatch(sql); m.hasNext();) {
            const QString f = m.next().captured(1).toUpper();
            if (!out.functions.contains(f)) out.functions << f;
        }
    } else {
        for (auto m = sqliteTrigger.globalMatch(sql); m.hasNext();) out.triggers << m.next().captured(1).toUpper();
    }
    return out;
}

// --- the plan: what differs, and what is done about it -------------------------

struct Plan {
    QStringList refusals;
    QStringList tables;                           // to make
    QList<std::pair<QString, QString>> columns;   // table, column: to add
    QStringList storage, comments;                // the server's: to set again
    QStringList indexes;                          // to make (anew)
    QStringList foreignKeys;                      // the server's: to make (anew)
    bool views = false;                           // every view made anew
    QStringList triggerUnits;                     // trigger files made anew
    bool prelude = false;                         // the server's dialect functions
    QStringList retired;                          // "INDEX ZEP.X", present and retired: to drop
    QStringList left;
    bool touchesData() const { return !tables.isEmpty() || !columns.isEmpty() || !indexes.isEmpty() || !triggerUnits.isEmpty(); }
};

// "anio, corenume": a key as the messages name it.
QString columnList(const QString& key) {
    return key.isEmpty() ? QStringLiteral("none") : QString(key).toLower().replace(u',', QStringLiteral(", "));
}

Plan plan(const Catalog& cat, const Shape& target, const Shape& reference, bool pg) {
    Plan p;
    // The tables: made where missing; a column added where it may be empty;
    // anything else that differs would lose what the rows hold.
    for (auto it = reference.tables.begin(); it != reference.tables.end(); ++it) {
        const auto held = target.tables.constFind(it.key());
        if (held == target.tables.constEnd()) {
            p.tables << it.key();
            continue;
        }
        const TableShape& want = it.value();
        const TableShape& has = held.value();
        const QString table = named(it.key());
        if (has.key != want.key)
            p.refusals << QStringLiteral("the key of table %1 (%2 in the database, %3 in the definitions)")
                              .arg(table, columnList(has.key), columnList(want.key));
        if (has.foreignKeys != want.foreignKeys)
            p.refusals << QStringLiteral("the foreign keys of table %1, which the embedded engine keeps in the table "
                                         "itself").arg(table);
        for (auto c = want.columns.begin(); c != want.columns.end(); ++c) {
            const auto hc = has.columns.constFind(c.key());
            const QString column = table + u'.' + c.key().toLower();
            if (hc == has.columns.constEnd()) {
                if (c->notNull)
                    p.refusals << QStringLiteral("the column %1 that the definitions add (not null: the rows there "
                                                 "would have no value)").arg(column);
                else
                    p.columns.append({it.key(), c.key()});
            } else if (hc->type != c->type || hc->notNull != c->notNull) {
                const auto form = [](const ColumnShape& s) {
                    return s.type.toLower() + (s.notNull ? QStringLiteral(" not null") : QString());
                };
                p.refusals << QStringLiteral("the column %1 (%2 in the database, %3 in the definitions)")
                                  .arg(column, form(*hc), form(*c));
            }
        }
        for (auto c = has.columns.begin(); c != has.columns.end(); ++c)
            if (!want.columns.contains(c.key()))
                p.refusals << QStringLiteral("the column %1, which the definitions no longer have (dropping it would "
                                             "lose its values)").arg(table + u'.' + c.key().toLower());
        if (has.storage != want.storage) p.storage << it.key();
        if (has.comment != want.comment) p.comments << it.key();
    }
    QSet<QString> retiredTables;
    for (const QString& t : cat.retired) retiredTables.insert(t.toUpper());
    for (auto it = target.tables.begin(); it != target.tables.end(); ++it)
        if (!reference.tables.contains(it.key()) && !retiredTables.contains(it.key()))
            p.left << QStringLiteral("table ") + named(it.key());

    const auto retired = [&](const QString& kind, const QString& key) {
        const QStringList& list = cat.retiredObjects.value(kind);
        if (kind == u"TRIGGER" && pg)   // the server's: SCHEMA.TABLE.NAME, retired as SCHEMA.NAME
            return list.contains(key.section(u'.', 0, 0) + u'.' + key.section(u'.', 2));
        return list.contains(key);
    };
    // An object the definitions no longer make: dropped when they retire it,
    // else the site's and left; one of a table that is no longer the tool's
    // goes unsaid.
    const auto extras = [&](const QString& kind, const QMap<QString, QString>& has, const QMap<QString, QString>& want) {
        for (auto it = has.begin(); it != has.end(); ++it) {
            if (want.contains(it.key())) continue;
            if (retired(kind, it.key())) p.retired << kind + u' ' + it.key();
            else if (const QString table = target.tableOf.value(it.key());
                     table.isEmpty() || reference.tables.contains(table))
                p.left << kind.toLower() + u' ' + named(it.key());
        }
    };
    extras(QStringLiteral("INDEX"), target.indexes, reference.indexes);
    extras(QStringLiteral("TRIGGER"), target.triggers, reference.triggers);
    extras(QStringLiteral("VIEW"), target.views, reference.views);
    extras(QStringLiteral("FUNCTION"), target.functions, reference.functions);

    for (auto it = reference.indexes.begin(); it != reference.indexes.end(); ++it)
        if (target.indexes.value(it.key()) != it.value()) p.indexes << it.key();
    for (auto it = reference.foreignKeys.begin(); it != reference.foreignKeys.end(); ++it)
        if (target.foreignKeys.value(it.key()) != it.value()) p.foreignKeys << it.key();

    // Views and triggers, by the file that makes them: a file any of whose
    // objects differs or is missing is made anew whole (every view file when
    // one of them is, since a view may read another).
    const auto differs = [](const QStringList& keys, const QMap<QString, QString>& has, const QMap<QString, QString>& want) {
        for (const QString& k : keys)
            if (!has.contains(k) || has.value(k) != want.value(k)) return true;
        return false;
    };
    for (const View& v : cat.views) {
        const UnitObjects o = unitObjects(pg ? v.pgSql : v.sqliteSql, pg);
        const bool changed = differs(o.views, target.views, reference.views) ||
                             differs(o.triggers, target.triggers, reference.triggers) ||
                             differs(o.functions, target.functions, reference.functions);
        if (!changed) continue;
        if (v.trigger) p.triggerUnits << v.name;
        else p.views = true;
    }
    if (pg) {
        QStringList publicFunctions;
        for (const QString& f : PgPublicFunctions()) publicFunctions << QStringLiteral("PUBLIC.") + f.toUpper();
        p.prelude = differs(publicFunctions, target.functions, reference.functions) ||
                    target.views.value(QStringLiteral("PUBLIC.DUAL")) != reference.views.value(QStringLiteral("PUBLIC.DUAL"));
    }
    return p;
}

// The refusal of what cannot be brought.
QString refused(const Plan& p) {
    return QStringLiteral("the database cannot be brought to these definitions without losing what it holds: %1; "
                          "nothing was changed")
        .arg(p.refusals.join(QStringLiteral("; ")));
}

// The system's own rows where their key is missing: "INSERT ... SELECT
// <values> WHERE NOT EXISTS (the key)".
QStringList missingBaseRows(const Catalog& cat) {
    QStringList out;
    for (const QString& sql : cat.baseStatements) {
        RowStatement r;
        const Table* t = ParseRowStatement(sql, &r) ? cat.table(r.fullName()) : nullptr;
        if (!t) continue;
        out << QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %4)")
                   .arg(r.fullName(), r.columns.join(QStringLiteral(", ")), r.values.join(QStringLiteral(", ")),
                        r.sameValues(t->primaryKey));
    }
    return out;
}

// Catalog lookups by the names of Shape.
struct CatalogNames {
    QMap<QString, std::pair<const Table*, const Index*>> indexes;
    QMap<QString, const Table*> tables;
    QMap<QString, std::pair<const Table*, QString>> foreignKeys;   // the server's, with its statement
    explicit CatalogNames(const Catalog& cat) {
        for (const Table& t : cat.tables) {
            tables.insert(t.fullName().toUpper(), &t);
            for (const Index& ix : t.indexes) indexes.insert(upperName(t.schema, ix.name), {&t, &ix});
            for (const auto& [name, sql] : PgForeignKeys(t))
                foreignKeys.insert(upperName(t.schema, t.name + u'.' + name), {&t, sql});
        }
    }
};

// --- the embedded engine -------------------------------------------------------

QString text(sqlite3_stmt* st, int col) {
    const auto* p = reinterpret_cast<const char*>(Sqlite().sqlite3_column_text(st, col));
    return p ? QString::fromUtf8(p) : QString();
}

// The rows of one statement on an embedded connection; false on its failure.
bool sqliteRows(sqlite3* db, const QString& sql, QList<QStringList>* rows, QString* error) {
    sqlite3_stmt* st = nullptr;
    if (Sqlite().sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        if (error) *error = QString::fromUtf8(Sqlite().sqlite3_errmsg(db)) + QStringLiteral(" in: ") + sql;
        return false;
    }
    int rc;
    while ((rc = Sqlite().sqlite3_step(st)) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < Sqlite().sqlite3_column_count(st); ++i) row << text(st, i);
        if (rows) *rows << row;
    }
    Sqlite().sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        if (error) *error = QString::fromUtf8(Sqlite().sqlite3_errmsg(db)) + QStringLiteral(" in: ") + sql;
        return false;
    }
    return true;
}

bool sqliteExec(sqlite3* db, const QString& sql, QString* error) {
    char* msg = nullptr;
    if (Sqlite().sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &msg) == SQLITE_OK) return true;
    if (error) *error = QString::fromUtf8(msg ? msg : Sqlite().sqlite3_errmsg(db)) + QStringLiteral(" in: ") + sql;
    Sqlite().sqlite3_free(msg);
    return false;
}

// What the schemas attached to the connection hold.
bool sqliteShape(sqlite3* db, Shape* shape, QString* error) {
    for (const QString& s : SchemaNames()) {
        QList<QStringList> objects;
        if (!sqliteRows(db,
                        QStringLiteral("SELECT type, name, tbl_name, sql FROM %1.sqlite_master WHERE sql IS NOT NULL "
                                       "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'").arg(s),
                        &objects, error))
            return false;
        for (const QStringList& o : objects) {
            const QString type = o.value(0), key = upperName(s, o.value(1));
            if (type == u"table") {
                TableShape t;
                QList<QStringList> columns, keys;
                if (!sqliteRows(db, QStringLiteral("PRAGMA %1.table_info(\"%2\")").arg(s, o.value(1)), &columns, error) ||
                    !sqliteRows(db, QStringLiteral("PRAGMA %1.foreign_key_list(\"%2\")").arg(s, o.value(1)), &keys, error))
                    return false;
                QMap<int, QString> keyColumns;
                for (const QStringList& c : columns) {
                    // cid, name, type, notnull, default, pk
                    t.columns.insert(c.value(1).toUpper(), {c.value(2).toUpper(), c.value(3) == u"1"});
                    if (c.value(5).toInt() > 0) keyColumns.insert(c.value(5).toInt(), c.value(1).toUpper());
                }
                t.key = QStringList(keyColumns.values()).join(u',');
                QStringList fks;
                for (const QStringList& k : keys) fks << k.mid(1).join(u' ').toUpper();
                fks.sort();
                t.foreignKeys = fks.join(u';');
                shape->tables.insert(key, t);
            } else if (type == u"index") {
                shape->indexes.insert(key, o.value(3));
                shape->tableOf.insert(key, upperName(s, o.value(2)));
            } else if (type == u"trigger") {
                shape->triggers.insert(key, o.value(3));
                shape->tableOf.insert(key, upperName(s, o.value(2)));
            } else if (type == u"view") {
                shape->views.insert(key, o.value(3));
            }
        }
    }
    if (shape->tables.contains(QStringLiteral("ZEP.ZEPDEFINICION"))) {
        QList<QStringList> row;
        if (!sqliteRows(db, QStringLiteral("SELECT huella FROM ZEP.ZEPDEFINICION"), &row, error)) return false;
        if (!row.isEmpty()) shape->fingerprint = row.first().value(0).trimmed();
    }
    return true;
}

// A connection with the system's schemas attached: the files of the folder
// (made, readable by their owner only, where missing), or empty ones in
// memory.
sqlite3* sqliteAttached(const QString& folder, QString* error) {
    sqlite3* db = nullptr;
    Sqlite().sqlite3_open(":memory:", &db);
    qv::data::RegisterSqliteFunctions(db);   // the indexes over expressions call them
    bool ok = true;
    for (const QString& s : SchemaNames()) {
        QString path = QStringLiteral(":memory:");
        if (!folder.isEmpty()) {
            path = QDir(folder).filePath(s + QStringLiteral(".db"));
            if (!QFileInfo::exists(path)) {
                const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
                if (fd < 0) {
                    if (error) *error = QStringLiteral("cannot create ") + path;
                    ok = false;
                    break;
                }
                ::close(fd);
            }
        }
        ok = sqliteExec(db, QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(QString(path).replace(u'\'', QStringLiteral("''")), s),
                        error);
        if (ok && !folder.isEmpty()) ok = sqliteExec(db, QStringLiteral("PRAGMA %1.journal_mode=WAL").arg(s), error);
        if (!ok) break;
    }
    if (!ok) {
        Sqlite().sqlite3_close(db);
        return nullptr;
    }
    Sqlite().sqlite3_busy_timeout(db, 5000);
    return db;
}

} // namespace

bool UpgradeSqlite(const Catalog& cat, const QString& folder, UpgradeReport* report, QString* error) {
    auto fail = [&](const QString& e) {
        if (error) *error = e;
        return false;
    };
    if (!cat.errors.isEmpty()) return fail(cat.errors.join(u'\n'));
    if (QString why; !qv::data::LoadSqlite(&why)) return fail(why);
    bool any = false;
    for (const QString& s : SchemaNames()) any = any || QFileInfo::exists(QDir(folder).filePath(s + QStringLiteral(".db")));
    if (!any) return fail(QStringLiteral("%1 holds no database of the system (no ZEP.db, CATALOGOS.db, ...): make it with "
                                         "zepdb create").arg(folder));

    // the definitions as a fresh creation makes them, in memory
    Shape reference;
    {
        QString failure;
        sqlite3* ref = sqliteAttached({}, &failure);
        bool ok = ref != nullptr;
        for (const QString& s : SchemaNames())
            for (const QString& stmt : SqliteDdl(cat, s)) ok = ok && sqliteExec(ref, stmt, &failure);
        for (const View& v : cat.views)
            if (!v.sqliteSql.trimmed().isEmpty()) ok = ok && sqliteExec(ref, v.sqliteSql, &failure);
        ok = ok && sqliteShape(ref, &reference, &failure);
        if (ref) Sqlite().sqlite3_close(ref);
        if (!ok) return fail(QStringLiteral("the definitions could not be made to compare (%1)").arg(failure));
    }

    QString failure;
    sqlite3* db = sqliteAttached(folder, &failure);
    if (!db) return fail(failure);
    Shape target;
    if (!sqliteExec(db, QStringLiteral("BEGIN IMMEDIATE"), &failure) || !sqliteShape(db, &target, &failure)) {
        Sqlite().sqlite3_close(db);
        return fail(failure.contains(QLatin1String("locked")) || failure.contains(QLatin1String("busy"))
                        ? QStringLiteral("the database in %1 is in use (%2): close the programs that work it, then run "
                                         "zepdb upgrade again").arg(folder, failure)
                        : failure);
    }
    const Plan p = plan(cat, target, reference, false);
    if (!p.refusals.isEmpty()) {
        sqliteExec(db, QStringLiteral("ROLLBACK"), nullptr);
        Sqlite().sqlite3_close(db);
        return fail(refused(p));
    }
    const CatalogNames names(cat);
    UpgradeReport r;
    r.left = p.left;
    bool ok = true;
    const auto run = [&](const QString& sql) { return ok = ok && sqliteExec(db, sql, &failure); };
    // first what goes: the triggers and views to make anew, what is retired
    QStringList viewDrops;
    for (const View& v : cat.views) {
        const UnitObjects o = unitObjects(v.sqliteSql, false);
        if (v.trigger && p.triggerUnits.contains(v.name)) {
            for (const QString& t : o.triggers) run(QStringLiteral("DROP TRIGGER IF EXISTS ") + t);
            for (const QString& w : o.views) viewDrops.prepend(w);
        } else if (!v.trigger && p.views) {
            for (const QString& w : o.views) viewDrops.prepend(w);
        }
    }
    for (const QString& w : viewDrops) run(QStringLiteral("DROP VIEW IF EXISTS ") + w);
    for (const QString& gone : p.retired) {
        run(QStringLiteral("DROP %1 IF EXISTS %2").arg(gone.section(u' ', 0, 0), gone.section(u' ', 1)));
        r.done << QStringLiteral("dropped %1 %2, which the definitions retire")
                      .arg(gone.section(u' ', 0, 0).toLower(), named(gone.section(u' ', 1)));
    }
    for (const QString& t : p.tables)
        if (const Table* table = names.tables.value(t)) {
            run(SqliteTableDdl(*table));
            r.done << QStringLiteral("made table ") + named(t);
        }
    for (const auto& [t, c] : p.columns)
        if (const Table* table = names.tables.value(t)) {
            run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table->fullName(), SqliteColumnDdl(*table, *table->column(c))));
            r.done << QStringLiteral("added column %1.%2").arg(named(t), c.toLower());
        }
    for (const QString& ix : p.indexes) {
        const auto [table, index] = names.indexes.value(ix);
        if (!table) continue;
        const bool anew = target.indexes.contains(ix);
        if (anew) run(QStringLiteral("DROP INDEX IF EXISTS ") + ix);
        run(SqliteIndexDdl(*table, *index));
        r.done << (anew ? QStringLiteral("made index %1 anew") : QStringLiteral("made index %1")).arg(named(ix));
    }
    for (const View& v : cat.views) {
        if (v.sqliteSql.trimmed().isEmpty()) continue;
        if (!v.trigger && p.views) {
            run(v.sqliteSql);
            r.done << QStringLiteral("made the views of %1 anew").arg(v.name);
        } else if (v.trigger && p.triggerUnits.contains(v.name)) {
            run(v.sqliteSql);
            r.done << QStringLiteral("made the triggers of %1 anew").arg(v.name);
            if (!v.rebuildSql.trimmed().isEmpty()) {
                run(v.rebuildSql);
                r.done.last() += QStringLiteral(", and worked out again from their rows what they keep");
            }
        }
    }
    int added = 0;
    for (const QString& sql : missingBaseRows(cat)) {
        QList<QStringList> changes;
        if (run(sql) && sqliteRows(db, QStringLiteral("SELECT changes()"), &changes, &failure))
            added += changes.value(0).value(0).toInt();
    }
    if (added > 0) r.done << QStringLiteral("added %1 of the system's own rows").arg(added);
    // the systems' keys no program makes any longer
    if (const QString keys = SystemKeysStatement(cat, false); ok && !keys.isEmpty() && run(keys)) {
        QList<QStringList> changes;
        if (sqliteRows(db, QStringLiteral("SELECT changes()"), &changes, &failure) && changes.value(0).value(0).toInt() > 0)
            r.done << QStringLiteral("made the keys of %1 system(s) in ZEP.CONTROLSISTEMA").arg(changes.value(0).value(0));
    }
    if (target.fingerprint != cat.fingerprint && !cat.fingerprint.isEmpty() &&
        (target.tables.contains(QStringLiteral("ZEP.ZEPDEFINICION")) || p.tables.contains(QStringLiteral("ZEP.ZEPDEFINICION")))) {
        for (const QString& sql : DefinitionsRow(cat)) run(sql);
        r.done << QStringLiteral("recorded the definitions %1 (zep %2)")
                      .arg(cat.shortFingerprint(), QString::fromLatin1(PackageVersion()));
    }
    run(QStringLiteral("COMMIT"));
    if (!ok) sqliteExec(db, QStringLiteral("ROLLBACK"), nullptr);
    Sqlite().sqlite3_close(db);
    if (!ok) return fail(failure + QStringLiteral("; nothing was changed"));
    if (report) *report = r;
    return true;
}

// --- the server ----------------------------------------------------------------

namespace {

// What the system's schemas ($1) of the server's database hold, and the
// public view and dialect functions ($2) beside them.
bool pgShape(PGconn* c, Shape* shape, QString* error) {
    QStringList schemas;
    for (const QString& s : SchemaNames()) schemas << s.toLower();
    const QByteArray ns = pgNames(schemas), fns = pgNames(PgPublicFunctions());
    QString failure;
    const auto rows = [&](const char* sql, const QList<QByteArray>& params) {
        return failure.isEmpty() ? pgRows(c, sql, params, &failure) : QList<QStringList>();
    };
    for (const QStringList& t : rows(R"(
SELECT n.nspname, c.relname, coalesce(array_to_string(c.reloptions, ','), ''), coalesce(obj_description(c.oid, 'pg_class'), '')
  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE c.relkind IN ('r', 'p') AND n.nspname = ANY($1::text[]))", {ns}))
        shape->tables.insert(upperName(t.value(0), t.value(1)), {{}, {}, {}, t.value(2), t.value(3)});
    for (const QStringList& a : rows(R"(
SELECT n.nspname, c.relname, a.attname, format_type(a.atttypid, a.atttypmod)
       || CASE WHEN a.attcollation <> 0 AND a.attcollation <> t.typcollation
               THEN ' collate ' || (SELECT collname FROM pg_collation WHERE oid = a.attcollation) ELSE '' END,
       a.attnotnull::text
  FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace
       JOIN pg_type t ON t.oid = a.atttypid
 WHERE a.attnum > 0 AND NOT a.attisdropped AND c.relkind IN ('r', 'p') AND n.nspname = ANY($1::text[])
  )", {ns})) {
        auto t = shape->tables.find(upperName(a.value(0), a.value(1)));
        if (t != shape->tables.end()) t->columns.insert(a.value(2).toUpper(), {a.value(3).toUpper(), a.value(4) == u"true"});
    }
    for (const QStringList& k : rows(R"(
SELECT n.nspname, c.relname, k.conname, k.contype::text, pg_get_constraintdef(k.oid),
       (SELECT string_agg(a.attname, ',' ORDER BY u.i) FROM unnest(k.conkey) WITH ORDINALITY u(n, i)
          JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = u.n)
  FROM pg_constraint k JOIN pg_class c ON c.oid = k.conrelid JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE n.nspname = ANY($1::text[]) AND k.contype IN ('p', 'f', 'u', 'c', 'x'))", {ns})) {
        const QString table = upperName(k.value(0), k.value(1));
        if (k.value(3) == u"p") {
            auto t = shape->tables.find(table);
            if (t != shape->tables.end()) t->key = k.value(5).toUpper();
        } else {
            const QString key = table + u'.' + k.value(2).toUpper();
            shape->foreignKeys.insert(key, k.value(4));
            shape->tableOf.insert(key, table);
        }
    }
    for (const QStringList& i : rows(R"(
SELECT n.nspname, i.relname, pg_get_indexdef(i.oid), t.relname
  FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid
       JOIN pg_namespace n ON n.oid = i.relnamespace
 WHERE n.nspname = ANY($1::text[]) AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = i.oid)
  )", {ns})) {
        const QString key = upperName(i.value(0), i.value(1));
        shape->indexes.insert(key, i.value(2));
        shape->tableOf.insert(key, upperName(i.value(0), i.value(3)));
    }
    for (const QStringList& t : rows(R"(
SELECT n.nspname, c.relname, t.tgname, pg_get_triggerdef(t.oid)
  FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE NOT t.tgisinternal AND n.nspname = ANY($1::text[]))", {ns})) {
        const QString key = upperName(t.value(0), t.value(1) + u'.' + t.value(2));
        shape->triggers.insert(key, t.value(3));
        shape->tableOf.insert(key, upperName(t.value(0), t.value(1)));
    }
    for (const QStringList& v : rows(R"(
SELECT n.nspname, c.relname, pg_get_viewdef(c.oid)
  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE c.relkind = 'v' AND (n.nspname = ANY($1::text[]) OR (n.nspname = 'public' AND c.relname = 'dual'))
  )", {ns}))
        shape->views.insert(upperName(v.value(0), v.value(1)), v.value(2));
    for (const QStringList& f : rows(R"(
SELECT n.nspname, p.proname, string_agg(pg_get_functiondef(p.oid), E'\n' ORDER BY pg_get_functiondef(p.oid))
  FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
 WHERE p.prokind = 'f' AND (n.nspname = ANY($1::text[]) OR (n.nspname = 'public' AND p.proname = ANY($2::text[])))
 GROUP BY n.nspname, p.proname)", {ns, fns}))
        shape->functions.insert(upperName(f.value(0), f.value(1)), f.value(2));
    if (failure.isEmpty() && shape->tables.contains(QStringLiteral("ZEP.ZEPDEFINICION"))) {
        const QList<QStringList> row = pgRows(c, "SELECT huella FROM zep.zepdefinicion", {}, &failure);
        if (!row.isEmpty()) shape->fingerprint = row.first().value(0).trimmed();
    }
    if (!failure.isEmpty()) {
        if (error) *error = failure;
        return false;
    }
    return true;
}

} // namespace

bool UpgradePostgres(const Catalog& cat, const QString& conninfo, UpgradeReport* report, QString* error) {
    auto fail = [&](const QString& e) {
        if (error) *error = e;
        return false;
    };
    if (!cat.errors.isEmpty()) return fail(cat.errors.join(u'\n'));
    PGconn* c = pgConnect(conninfo, error);
    if (!c) return false;
    QString failure;
    bool ok = pgRun(c, "SET client_min_messages = warning", &failure);
    // The objects made are the owner's, whoever of those with its rights runs
    // it: the grant's default privileges are the owner's.
    const QList<QStringList> owner =
        pgRows(c,
               "SELECT pg_get_userbyid(nspowner), pg_get_userbyid(nspowner) <> current_user "
               "AND pg_has_role(current_user, nspowner, 'MEMBER') FROM pg_namespace WHERE nspname = 'zep'",
               {}, &failure);
    if (ok && failure.isEmpty() && owner.isEmpty())
        failure = QStringLiteral("the database \"%1\" holds none of the system's schemas: make it with zepdb create")
                      .arg(QString::fromUtf8(Pq().PQdb(c)));
    ok = ok && failure.isEmpty();
    if (ok && owner.first().value(1) == u"t")
        ok = pgRun(c, "SET ROLE " + pgIdentifier(c, owner.first().value(0).toUtf8()), &failure);
    ok = ok && pgRun(c, "BEGIN", &failure);
    Shape target, reference;
    ok = ok && pgShape(c, &target, &failure);
    // the definitions as a fresh creation makes them, under the schemas'
    // names, the database's own renamed meanwhile; undone before anything
    const QString caseCollation = ok ? pgCaseCollation(c) : QString();
    ok = ok && pgRun(c, "SAVEPOINT zepdb_definitions", &failure);
    qsizetype schemas = 0;   // of the system's, the database has
    if (ok) {
        QStringList wanted;
        for (const QString& s : SchemaNames()) wanted << s.toLower();
        const QList<QStringList> present =
            pgRows(c, "SELECT nspname FROM pg_namespace WHERE nspname = ANY($1::text[]) ORDER BY 1", {pgNames(wanted)},
                   &failure);
        schemas = present.size();
        for (const QStringList& row : present)
            ok = ok && pgRun(c, "ALTER SCHEMA " + pgIdentifier(c, row.value(0).toUtf8()) + " RENAME TO " +
                                    pgIdentifier(c, ("zepdb_anterior_" + row.value(0)).toUtf8()),
                             &failure);
        ok = ok && failure.isEmpty();
        for (const QString& s : PgDdlTables(cat, caseCollation)) ok = ok && pgRun(c, s.toUtf8(), &failure);
        for (const View& v : cat.views)
            if (!v.pgSql.trimmed().isEmpty()) ok = ok && pgRun(c, v.pgSql.toUtf8(), &failure);
        for (const QString& s : PgDdlConstraints(cat)) ok = ok && pgRun(c, s.toUtf8(), &failure);
        ok = ok && pgShape(c, &reference, &failure);
        if (!ok) failure = QStringLiteral("the definitions could not be made to compare (%1)").arg(failure);
        QString undone;
        if (!pgRun(c, "ROLLBACK TO SAVEPOINT zepdb_definitions", &undone)) ok = false;
    }
    Plan p;
    if (ok) {
        p = plan(cat, target, reference, true);
        if (schemas < SchemaNames().size()) p.prelude = true;   // a schema to make
        if (!p.refusals.isEmpty()) {
            failure = refused(p);
            ok = false;
        }
    }
    const CatalogNames names(cat);
    UpgradeReport r;
    r.left = p.left;
    const auto run = [&](const QString& sql) { return ok = ok && pgRun(c, sql.toUtf8(), &failure); };
    // first what goes: the triggers, views and functions to make anew, and
    // what is retired
    QStringList viewDrops, functionDrops;
    for (const View& v : cat.views) {
        const UnitObjects o = unitObjects(v.pgSql, true);
        if (v.trigger && ok && p.triggerUnits.contains(v.name)) {
            for (const QString& t : o.triggers)
                if (target.triggers.contains(t))
                    run(QStringLiteral("DROP TRIGGER %1 ON %2").arg(t.section(u'.', 2), t.section(u'.', 0, 1)));
            for (const QString& w : o.views) viewDrops.prepend(w);
            functionDrops << o.functions;
        } else if (!v.trigger && p.views) {
            for (const QString& w : o.views) viewDrops.prepend(w);
        }
    }
    for (const QString& w : viewDrops) run(QStringLiteral("DROP VIEW IF EXISTS ") + w);
    for (const QString& f : functionDrops)
        if (target.functions.contains(f)) run(QStringLiteral("DROP FUNCTION ") + f);
    for (const QString& gone : ok ? p.retired : QStringList()) {
        const QString kind = gone.section(u' ', 0, 0), key = gone.section(u' ', 1);
        if (kind == u"TRIGGER") run(QStringLiteral("DROP TRIGGER %1 ON %2").arg(key.section(u'.', 2), key.section(u'.', 0, 1)));
        else if (kind == u"FUNCTION") run(QStringLiteral("DROP FUNCTION ") + key);
        else run(QStringLiteral("DROP %1 IF EXISTS %2").arg(kind, key));
        r.done << QStringLiteral("dropped %1 %2, which the definitions retire").arg(kind.toLower(), named(key));
    }
    if (ok && p.prelude) {
        for (const QString& s : PgDdlPrelude(caseCollation)) run(s);
        r.done << QStringLiteral("made the dialect functions and the public view anew");
    }
    for (const QString& t : ok ? p.tables : QStringList())
        if (const Table* table = names.tables.value(t)) {
            for (const QString& s : PgTableDdl(*table)) run(s);
            r.done << QStringLiteral("made table ") + named(t);
        }
    for (const auto& [t, col] : ok ? p.columns : QList<std::pair<QString, QString>>())
        if (const Table* table = names.tables.value(t)) {
            run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table->fullName(), PgColumnDdl(*table->column(col))));
            r.done << QStringLiteral("added column %1.%2").arg(named(t), col.toLower());
        }
    for (const QString& t : ok ? p.storage : QStringList())
        if (const Table* table = names.tables.value(t)) {
            run(table->fillfactor > 0 ? QStringLiteral("ALTER TABLE %1 SET (fillfactor = %2)").arg(table->fullName()).arg(table->fillfactor)
                                      : QStringLiteral("ALTER TABLE %1 RESET (fillfactor)").arg(table->fullName()));
            r.done << QStringLiteral("set the storage of table %1 again").arg(named(t));
        }
    for (const QString& t : ok ? p.comments : QStringList())
        if (const Table* table = names.tables.value(t)) {
            run(PgCommentDdl(*table));
            r.done << QStringLiteral("wrote the description of table %1 again").arg(named(t));
        }
    for (const QString& ix : ok ? p.indexes : QStringList()) {
        const auto [table, index] = names.indexes.value(ix);
        if (!table) continue;
        const bool anew = target.indexes.contains(ix);
        if (anew) run(QStringLiteral("DROP INDEX ") + ix);
        run(PgIndexDdl(*table, *index));
        r.done << (anew ? QStringLiteral("made index %1 anew") : QStringLiteral("made index %1")).arg(named(ix));
    }
    for (const View& v : ok ? cat.views : QList<View>()) {
        if (v.pgSql.trimmed().isEmpty()) continue;
        if (!v.trigger && p.views) {
            run(v.pgSql);
            r.done << QStringLiteral("made the views of %1 anew").arg(v.name);
        } else if (v.trigger && p.triggerUnits.contains(v.name)) {
            run(v.pgSql);
            r.done << QStringLiteral("made the triggers of %1 anew").arg(v.name);
            if (!v.rebuildSql.trimmed().isEmpty()) {
                run(v.rebuildSql);
                r.done.last() += QStringLiteral(", and worked out again from their rows what they keep");
            }
        }
    }
    for (const QString& k : ok ? p.foreignKeys : QStringList()) {
        const auto [table, sql] = names.foreignKeys.value(k);
        if (!table) continue;
        const bool anew = target.foreignKeys.contains(k);
        if (anew) run(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(table->fullName(), k.section(u'.', 2)));
        run(sql);
        r.done << (anew ? QStringLiteral("made foreign key %1 anew") : QStringLiteral("made foreign key %1")).arg(named(k));
    }
    int added = 0;
    for (const QString& sql : ok ? missingBaseRows(cat) : QStringList()) {
        added += int(pgRows(c, (sql + QStringLiteral(" RETURNING 1")).toUtf8().constData(), {}, &failure).size());
        if (!failure.isEmpty()) {
            ok = false;
            break;
        }
    }
    if (added > 0) r.done << QStringLiteral("added %1 of the system's own rows").arg(added);
    // the systems' keys no program makes any longer, and the tables that say
    // who may do what written by their owner alone
    if (const QString keys = SystemKeysStatement(cat, true); ok && !keys.isEmpty()) {
        const qsizetype made = pgRows(c, (keys + QStringLiteral(" RETURNING 1")).toUtf8().constData(), {}, &failure).size();
        ok = failure.isEmpty();
        if (ok && made > 0) r.done << QStringLiteral("made the keys of %1 system(s) in ZEP.CONTROLSISTEMA").arg(made);
    }
    ok = ok && HoldTablesOfRights(c, &r.done, &failure);
    if (ok && target.fingerprint != cat.fingerprint && !cat.fingerprint.isEmpty() &&
        (target.tables.contains(QStringLiteral("ZEP.ZEPDEFINICION")) || p.tables.contains(QStringLiteral("ZEP.ZEPDEFINICION")))) {
        for (const QString& sql : DefinitionsRow(cat)) run(sql);
        r.done << QStringLiteral("recorded the definitions %1 (zep %2)")
                      .arg(cat.shortFingerprint(), QString::fromLatin1(PackageVersion()));
    }
    run(QStringLiteral("COMMIT"));
    if (!ok) pgRun(c, "ROLLBACK", nullptr);
    Pq().PQfinish(c);
    if (!ok) {
        const bool ownership = failure.contains(QLatin1String("must be owner")) || failure.contains(QLatin1String("permission denied"));
        return fail(failure.endsWith(QLatin1String("nothing was changed"))
                        ? failure
                        : failure + (ownership ? QStringLiteral("; run zepdb upgrade with the account that made the "
                                                                "database (the owner of its schemas)")
                                               : QString()) +
                              QStringLiteral("; nothing was changed"));
    }
    // the planner's statistics of what was made
    if (p.touchesData() && !AnalyzePostgres(cat, conninfo, error)) return false;
    if (report) *report = r;
    return true;
}

} // namespace qv::db
