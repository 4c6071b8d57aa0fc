#include "db/Upgrade.h"

#include "db/DefinitionsStamp.h"
#include "db/Accounts.h"
#include "db/DefinitionsRecord.h"
#include "db/PgSteps.h"

#include "runtime/data/PgLibrary.h"
#include "runtime/data/SqliteFunctions.h"
#include "runtime/data/SqliteLibrary.h"
#include "runtime/data/UpgradeMark.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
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
    QString version;                  // the package's that recorded it, "" when none
};

QString upperName(const QString& schema, const QString& name) { return (schema + u'.' + name).toUpper(); }

// "zep.core1_semana": an object as the messages name it.
QString named(const QString& key) { return key.toLower(); }

// "1 second", "5 seconds".
QString seconds(int n) { return n == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(n); }

// An engine's own words of a failure, without the statement.
QString reason(const QString& failure) { return failure.section(QStringLiteral(" in: "), 0, 0); }

// A function's definition as the server writes it out, less the settings
// that say only how long its statements wait (" SET lock_timeout TO '1s'"):
// what it computes.
QString withoutItsWaits(const QString& definition) {
    static const QRegularExpression waits(QStringLiteral("^ SET (lock_timeout|statement_timeout) TO [^\\n]*\\n"),
                                          QRegularExpression::MultilineOption);
    return QString(definition).remove(waits);
}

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
    QStringList rebuilt;                          // of those, whose kept figures are worked out again
    bool prelude = false;                         // the server's dialect functions
    QStringList retired;                          // "INDEX ZEP.X", present and retired: to drop
    QStringList left;
    QStringList siteViews;                        // "ZEP.X": the views of the schemas that are the site's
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
        QStringList added;
        for (auto c = want.columns.begin(); c != want.columns.end(); ++c) {
            const auto hc = has.columns.constFind(c.key());
            const QString column = table + u'.' + c.key().toLower();
            if (hc == has.columns.constEnd()) {
                if (c->notNull)
                    p.refusals << QStringLiteral("the column %1 that the definitions add (not null: the rows there "
                                                 "would have no value)").arg(column);
                else
                    added << c.key();
            } else if (hc->type != c->type || hc->notNull != c->notNull) {
                const auto form = [](const ColumnShape& s) {
                    return s.type.toLower() + (s.notNull ? QStringLiteral(" not null") : QString());
                };
                p.refusals << QStringLiteral("the column %1 (%2 in the database, %3 in the definitions)")
                                  .arg(column, form(*hc), form(*c));
            }
        }
        // Added in the definitions' order, so that the table is laid out as a
        // fresh creation lays it out.
        const Table* def = cat.table(it.key());
        const auto place = [&](const QString& name) -> qsizetype {
            if (!def)
                return 0;
            for (qsizetype i = 0; i < def->columns.size(); ++i)
                if (def->columns[i].name.toUpper() == name)
                    return i;
            return def->columns.size();
        };
        std::stable_sort(added.begin(), added.end(),
                         [&](const QString& a, const QString& b) { return place(a) < place(b); });
        for (const QString& c : added)
            p.columns.append({it.key(), c});
        // The definitions drop no column: one they do not have is the site's.
        for (auto c = has.columns.begin(); c != has.columns.end(); ++c)
            if (!want.columns.contains(c.key()))
                p.refusals << QStringLiteral("the column %1, which the site added (the definitions have no such "
                                             "column, and dropping it would lose its values: move them to a table of "
                                             "the site's own and drop the column)").arg(table + u'.' + c.key().toLower());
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
            if (retired(kind, it.key())) {
                p.retired << kind + u' ' + it.key();
            } else if (const QString table = target.tableOf.value(it.key());
                       table.isEmpty() || reference.tables.contains(table)) {
                p.left << kind.toLower() + u' ' + named(it.key());
                if (kind == u"VIEW") p.siteViews << it.key();
            }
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
    const auto differs = [](const QStringList& keys, const QMap<QString, QString>& has, const QMap<QString, QString>& want,
                            QString (*seen)(const QString&) = nullptr) {
        for (const QString& k : keys)
            if (!has.contains(k) || (seen ? seen(has.value(k)) != seen(want.value(k)) : has.value(k) != want.value(k)))
                return true;
        return false;
    };
    for (const View& v : cat.views) {
        const UnitObjects o = unitObjects(pg ? v.pgSql : v.sqliteSql, pg);
        const bool changed = differs(o.views, target.views, reference.views) ||
                             differs(o.triggers, target.triggers, reference.triggers) ||
                             differs(o.functions, target.functions, reference.functions);
        if (!changed) continue;
        if (!v.trigger) {
            p.views = true;
            continue;
        }
        p.triggerUnits << v.name;
        // What the triggers keep is worked out again from its rows only
        // where their change can have moved it: a trigger missing, fired
        // otherwise (or left off), or a function of theirs that computes
        // otherwise. A change of how long a function waits for another
        // program's row alone leaves every figure they kept as it was.
        if (differs(o.views, target.views, reference.views) || differs(o.triggers, target.triggers, reference.triggers) ||
            differs(o.functions, target.functions, reference.functions, &withoutItsWaits))
            p.rebuilt << v.name;
    }
    if (pg) {
        QStringList publicFunctions;
        for (const QString& f : PgPublicFunctions()) publicFunctions << QStringLiteral("PUBLIC.") + f.toUpper();
        p.prelude = differs(publicFunctions, target.functions, reference.functions) ||
                    target.views.value(QStringLiteral("PUBLIC.DUAL")) != reference.views.value(QStringLiteral("PUBLIC.DUAL"));
    }
    return p;
}

// A database of a later version, or of this same version with definitions
// the record of the sets the packages carried does not name before this
// package's (a later build's, or one no package carried: which of the two
// is the later cannot be told), is not brought to this package's: the
// refusal, or "". A set the record names is an earlier package's.
QString laterDefinitions(const Shape& target, const Catalog& cat) {
    if (const QString later = LaterVersionRefusal(target.version); !later.isEmpty()) return later;
    if (target.version.isEmpty() || target.version != QLatin1String(PackageVersion()) || target.fingerprint.isEmpty() ||
        target.fingerprint == cat.fingerprint || RecordedBefore(target.version, target.fingerprint))
        return {};
    return QStringLiteral("the database holds other definitions of this same version, zep %1 (%2, where this "
                          "package's are %3): another build of the version made them, and this zepdb does not take "
                          "them to its own; bring it up with the package whose build made them; nothing was changed")
        .arg(target.version, target.fingerprint.left(12), cat.shortFingerprint());
}

// What a trigger file made anew keeps, worked out again from its rows
// (`rebuild`) where the plan says its change can have moved it: the words
// said after "made the triggers of NAME anew".
template <typename Rebuild> QString keptAgain(const View& v, const Plan& p, Rebuild rebuild) {
    if (v.rebuildSql.trimmed().isEmpty()) return {};
    if (!p.rebuilt.contains(v.name))
        return QStringLiteral(" (only how long they wait changed: what they keep stands as it was)");
    rebuild();
    return QStringLiteral(", and worked out again from their rows what they keep");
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
        if (!sqliteRows(db, QStringLiteral("SELECT huella, version FROM ZEP.ZEPDEFINICION"), &row, error)) return false;
        if (!row.isEmpty()) {
            shape->fingerprint = row.first().value(0).trimmed();
            shape->version = row.first().value(1).trimmed();
        }
    }
    return true;
}

// A connection with the system's schemas attached: the files of the folder
// (made, readable by their owner only, where missing), or empty ones in
// memory.
sqlite3* sqliteAttached(const QString& folder, QString* error, int waitSeconds = kUpgradeWaitSeconds) {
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
    Sqlite().sqlite3_busy_timeout(db, std::max(1, waitSeconds) * 1000);
    return db;
}

} // namespace

bool UpgradeSqlite(const Catalog& cat, const QString& folder, UpgradeReport* report, QString* error, int waitSeconds) {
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
    sqlite3* db = sqliteAttached(folder, &failure, waitSeconds);
    if (!db) return fail(failure);
    Shape target;
    if (!sqliteExec(db, QStringLiteral("BEGIN IMMEDIATE"), &failure) || !sqliteShape(db, &target, &failure)) {
        Sqlite().sqlite3_close(db);
        return fail(failure.contains(QLatin1String("locked")) || failure.contains(QLatin1String("busy"))
                        ? QStringLiteral("the database in %1 is in use: the upgrade waited %2 for a program's "
                                         "unfinished work (%3); nothing was changed: close the programs that work it, "
                                         "then run zepdb upgrade again")
                              .arg(folder, seconds(std::max(1, waitSeconds)), reason(failure))
                        : failure);
    }
    // while it holds the database, the programs whose writes are refused
    // say that the upgrade holds it
    const qv::data::UpgradeMark mark(folder);
    // a later version's database is that version's to bring up
    if (const QString later = laterDefinitions(target, cat); !later.isEmpty()) {
        sqliteExec(db, QStringLiteral("ROLLBACK"), nullptr);
        Sqlite().sqlite3_close(db);
        return fail(later);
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
            r.done << QStringLiteral("made the triggers of %1 anew").arg(v.name) + keptAgain(v, p, [&] { run(v.rebuildSql); });
        }
    }
    // The engine keeps no tie between a view and what it reads: every view
    // of the site's must still answer over the definitions as they are now.
    for (const QString& w : ok ? p.siteViews : QStringList())
        if (QString why; !sqliteRows(db, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(w), nullptr, &why)) {
            failure = QStringLiteral("the site's view %1 does not answer over the new definitions (%2): drop it, run "
                                     "zepdb upgrade, then make it again to fit them; nothing was changed")
                          .arg(named(w), reason(why));
            ok = false;
        }
    int added = 0;
    for (const QString& sql : ok ? missingBaseRows(cat) : QStringList()) {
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
    if (ok && target.fingerprint != cat.fingerprint && !cat.fingerprint.isEmpty() &&
        (target.tables.contains(QStringLiteral("ZEP.ZEPDEFINICION")) || p.tables.contains(QStringLiteral("ZEP.ZEPDEFINICION")))) {
        for (const QString& sql : DefinitionsRow(cat)) run(sql);
        r.done << QStringLiteral("recorded the definitions %1 (zep %2)")
                      .arg(cat.shortFingerprint(), QString::fromLatin1(PackageVersion()));
    }
    run(QStringLiteral("COMMIT"));
    if (!ok) sqliteExec(db, QStringLiteral("ROLLBACK"), nullptr);
    Sqlite().sqlite3_close(db);
    if (!ok)
        return fail(failure.endsWith(QLatin1String("nothing was changed")) ? failure
                                                                           : failure + QStringLiteral("; nothing was changed"));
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
 WHERE n.nspname = ANY($1::text[])
   AND NOT EXISTS (SELECT 1 FROM pg_constraint k
                    WHERE k.conindid = i.oid AND k.conrelid = x.indrelid AND k.contype IN ('p', 'u', 'x'))
  )", {ns})) {
        const QString key = upperName(i.value(0), i.value(1));
        shape->indexes.insert(key, i.value(2));
        shape->tableOf.insert(key, upperName(i.value(0), i.value(3)));
    }
    for (const QStringList& t : rows(R"(
SELECT n.nspname, c.relname, t.tgname,
       pg_get_triggerdef(t.oid) || CASE t.tgenabled WHEN 'O' THEN '' ELSE ' (fires: ' || t.tgenabled::text || ')' END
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
        const QList<QStringList> row = pgRows(c, "SELECT huella, version FROM zep.zepdefinicion", {}, &failure);
        if (!row.isEmpty()) {
            shape->fingerprint = row.first().value(0).trimmed();
            shape->version = row.first().value(1).trimmed();
        }
    }
    if (!failure.isEmpty()) {
        if (error) *error = failure;
        return false;
    }
    return true;
}

// One statement of the upgrade; its failure in `failure` (with the
// statement) and its SQL state in `state`.
bool pgStep(PGconn* c, const QString& sql, QString* failure, QString* state) {
    PGresult* r = Pq().PQexec(c, sql.toUtf8().constData());
    const bool good = Pq().PQresultStatus(r) == PGRES_COMMAND_OK || Pq().PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!good) {
        const char* code = Pq().PQresultErrorField(r, PG_DIAG_SQLSTATE);
        const char* primary = Pq().PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        if (state) *state = QString::fromLatin1(code ? code : "");
        if (failure)
            *failure = QString::fromUtf8(primary ? primary : Pq().PQresultErrorMessage(r)).trimmed() +
                       QStringLiteral(" in: ") + sql;
    }
    Pq().PQclear(r);
    return good;
}

// The sessions that hold the system's tables, as the messages name them:
// "account "ana" with UTERVAL (session 4242, idle in transaction since
// 10:02:11: zep.fact, zep.fact1)"; a session of another account shows its
// state only to an account that may see it.
QStringList pgLockHolders(PGconn* c) {
    QStringList schemas;
    for (const QString& s : SchemaNames()) schemas << s.toLower();
    QString failure;
    const QList<QStringList> rows = pgRows(c, R"(
SELECT a.pid::text, coalesce(a.usename::text, ''), coalesce(a.application_name, ''), coalesce(a.state, ''),
       coalesce(to_char(a.xact_start, 'YYYY-MM-DD HH24:MI:SS'), ''),
       string_agg(DISTINCT n.nspname || '.' || k.relname, ', ')
  FROM pg_locks l JOIN pg_class k ON k.oid = l.relation JOIN pg_namespace n ON n.oid = k.relnamespace
       JOIN pg_stat_activity a ON a.pid = l.pid
 WHERE l.granted AND l.pid <> pg_backend_pid() AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database())
   AND n.nspname = ANY($1::text[]) AND k.relkind IN ('r', 'p', 'v', 'm')
 GROUP BY 1, 2, 3, 4, 5 ORDER BY 1)",
                                           {pgNames(schemas)}, &failure);
    QStringList out;
    for (const QStringList& h : rows) {
        QStringList about{QStringLiteral("session %1").arg(h.value(0))};
        if (!h.value(3).isEmpty())
            about << h.value(3) + (h.value(4).isEmpty() ? QString() : QStringLiteral(" since ") + h.value(4));
        out << QStringLiteral("account \"%1\" with %2 (%3: %4)")
                   .arg(h.value(1), h.value(2).isEmpty() ? QStringLiteral("a program that gives no name") : h.value(2),
                        about.join(QStringLiteral(", ")), h.value(5));
    }
    return out;
}

// --- the site's objects over what the upgrade makes anew ---------------------

// An object of the site's (of any schema) that rests on an object the
// upgrade drops to make anew: set aside (dropped) before, made again as it
// was after, inside the same transaction, by the role that owns it.
struct SiteObject {
    QString classid, objid;   // in pg_depend's terms
    QString what;             // "view zep.sitio_folios", "trigger sitio_anio on zep.fact"
    QString restsOn;          // "view zep.v_foliosdis"
    QString role;             // its owner's (a table's for its trigger, key, index, default)
    QString relation;         // a view's name as statements write it (its rights kept), else ""
    QStringList drop, make;   // the statements that set it aside and make it again
    QStringList rights;       // a view's: the rights given on it, as GRANT statements
    QString unknown;          // a kind that cannot be set aside: why
    int level = 0;            // resting on another set aside: one more
};

// The rights given on a relation ("zep.v_foliosdis"), but its owner's, as
// GRANT statements: a view the upgrade makes anew, or a site's set aside,
// has them again as they were.
QStringList pgRights(PGconn* c, const QString& relation, QString* failure) {
    QStringList out;
    for (const QStringList& g : pgRows(c, R"(
SELECT 'GRANT ' || x.privilege_type || ' ON ' || $1 || ' TO ' || CASE x.grantee WHEN 0 THEN 'PUBLIC' ELSE x.grantee::regrole::text END
       || CASE WHEN x.is_grantable THEN ' WITH GRANT OPTION' ELSE '' END
  FROM pg_class k, aclexplode(coalesce(k.relacl, acldefault('r', k.relowner))) x
 WHERE k.oid = to_regclass($1) AND x.grantee <> k.relowner
UNION ALL
SELECT 'GRANT ' || x.privilege_type || ' (' || quote_ident(a.attname) || ') ON ' || $1 || ' TO '
       || CASE x.grantee WHEN 0 THEN 'PUBLIC' ELSE x.grantee::regrole::text END
       || CASE WHEN x.is_grantable THEN ' WITH GRANT OPTION' ELSE '' END
  FROM pg_attribute a, aclexplode(a.attacl) x WHERE a.attrelid = to_regclass($1) AND a.attnum > 0
 ORDER BY 1)",
                                       {relation.toUtf8()}, failure))
        out << g.value(0);
    return out;
}

// The statements that make an object as it is now, and those that drop it,
// by its kind (pg_depend's class); a kind they cannot be told for is named
// in `unknown`.
bool pgSiteStatements(PGconn* c, SiteObject* o, QString* failure) {
    const QList<QByteArray> id{o->objid.toUtf8()};
    const auto rows = [&](const char* sql) { return pgRows(c, sql, id, failure); };
    const auto column = [](const QList<QStringList>& r, int n) {
        QStringList out;
        for (const QStringList& row : r) out << row.value(n);
        return out;
    };
    const QString kind = pgRows(c, "SELECT $1::oid::regclass::text", {o->classid.toUtf8()}, failure).value(0).value(0);
    if (!failure->isEmpty()) return false;
    if (kind == u"pg_class") {
        const QList<QStringList> rel = rows(R"(
SELECT k.relkind::text, quote_ident(n.nspname) || '.' || quote_ident(k.relname), pg_get_userbyid(k.relowner),
       EXISTS (SELECT 1 FROM pg_constraint x WHERE x.conindid = k.oid AND x.contype IN ('p', 'u', 'x')),
       coalesce((SELECT quote_ident(tn.nspname) || '.' || quote_ident(t.relname) || '|' || pg_get_userbyid(t.relowner)
                   FROM pg_index i JOIN pg_class t ON t.oid = i.indrelid JOIN pg_namespace tn ON tn.oid = t.relnamespace
                  WHERE i.indexrelid = k.oid), '')
  FROM pg_class k JOIN pg_namespace n ON n.oid = k.relnamespace WHERE k.oid = $1::oid)");
        if (rel.isEmpty()) return failure->isEmpty();
        const QString relkind = rel[0].value(0), name = rel[0].value(1);
        if (relkind == u"v" || relkind == u"m") {
            o->role = rel[0].value(2);
            o->relation = name;
            o->drop << (relkind == u"m" ? QStringLiteral("DROP MATERIALIZED VIEW ") : QStringLiteral("DROP VIEW ")) + name;
            o->make << column(rows(R"(
WITH v AS (SELECT k.oid, k.relkind, quote_ident(n.nspname) || '.' || quote_ident(k.relname) AS name,
                  CASE k.relkind WHEN 'm' THEN 'MATERIALIZED VIEW ' ELSE 'VIEW ' END AS kind, k.reloptions, k.relispopulated
             FROM pg_class k JOIN pg_namespace n ON n.oid = k.relnamespace WHERE k.oid = $1::oid)
SELECT 1, 'CREATE ' || v.kind || v.name || coalesce(' WITH (' || array_to_string(v.reloptions, ', ') || ')', '')
          || ' AS ' || regexp_replace(pg_get_viewdef(v.oid), ';\s*$', '')
          || CASE WHEN v.relkind <> 'm' THEN '' WHEN v.relispopulated THEN ' WITH DATA' ELSE ' WITH NO DATA' END FROM v
UNION ALL SELECT 2, 'COMMENT ON ' || v.kind || v.name || ' IS ' || quote_literal(obj_description(v.oid, 'pg_class'))
  FROM v WHERE obj_description(v.oid, 'pg_class') IS NOT NULL
UNION ALL SELECT 3, 'COMMENT ON COLUMN ' || v.name || '.' || quote_ident(a.attname) || ' IS '
                    || quote_literal(col_description(v.oid, a.attnum))
  FROM v JOIN pg_attribute a ON a.attrelid = v.oid WHERE a.attnum > 0 AND col_description(v.oid, a.attnum) IS NOT NULL
UNION ALL SELECT 4, 'ALTER ' || v.kind || v.name || ' ALTER COLUMN ' || quote_ident(a.attname) || ' SET DEFAULT '
                    || pg_get_expr(d.adbin, d.adrelid)
  FROM v JOIN pg_attrdef d ON d.adrelid = v.oid JOIN pg_attribute a ON a.attrelid = v.oid AND a.attnum = d.adnum
UNION ALL SELECT 5, pg_get_ruledef(w.oid) FROM v JOIN pg_rewrite w ON w.ev_class = v.oid WHERE w.rulename <> '_RETURN'
UNION ALL SELECT 6, pg_get_triggerdef(t.oid) FROM v JOIN pg_trigger t ON t.tgrelid = v.oid WHERE NOT t.tgisinternal
UNION ALL SELECT 7, 'ALTER TABLE ' || v.name || CASE t.tgenabled WHEN 'D' THEN ' DISABLE' WHEN 'R' THEN ' ENABLE REPLICA'
                    ELSE ' ENABLE ALWAYS' END || ' TRIGGER ' || quote_ident(t.tgname)
  FROM v JOIN pg_trigger t ON t.tgrelid = v.oid WHERE NOT t.tgisinternal AND t.tgenabled <> 'O'
UNION ALL SELECT 8, 'COMMENT ON TRIGGER ' || quote_ident(t.tgname) || ' ON ' || v.name || ' IS '
                    || quote_literal(obj_description(t.oid, 'pg_trigger'))
  FROM v JOIN pg_trigger t ON t.tgrelid = v.oid WHERE NOT t.tgisinternal AND obj_description(t.oid, 'pg_trigger') IS NOT NULL
UNION ALL SELECT 9, pg_get_indexdef(i.indexrelid) FROM v JOIN pg_index i ON i.indrelid = v.oid
ORDER BY 1, 2)"), 1);
            o->rights = pgRights(c, name, failure);
        } else if ((relkind == u"i" || relkind == u"I") && rel[0].value(3) != u"t") {
            o->role = rel[0].value(4).section(u'|', 1);
            o->drop << QStringLiteral("DROP INDEX ") + name;
            o->make << column(rows(R"(
SELECT 1, pg_get_indexdef($1::oid)
UNION ALL SELECT 2, 'COMMENT ON INDEX ' || $1::oid::regclass::text || ' IS ' || quote_literal(obj_description($1::oid, 'pg_class'))
 WHERE obj_description($1::oid, 'pg_class') IS NOT NULL ORDER BY 1)"), 1);
        } else {
            o->unknown = QStringLiteral("no such object is set aside and made again");
        }
    } else if (kind == u"pg_trigger") {
        const QList<QStringList> t = rows(R"(
SELECT quote_ident(t.tgname), quote_ident(n.nspname) || '.' || quote_ident(k.relname), pg_get_userbyid(k.relowner),
       pg_get_triggerdef(t.oid), t.tgenabled::text, coalesce(quote_literal(obj_description(t.oid, 'pg_trigger')), '')
  FROM pg_trigger t JOIN pg_class k ON k.oid = t.tgrelid JOIN pg_namespace n ON n.oid = k.relnamespace WHERE t.oid = $1::oid)");
        if (t.isEmpty()) return failure->isEmpty();
        const QString name = t[0].value(0), table = t[0].value(1), enabled = t[0].value(4);
        o->role = t[0].value(2);
        o->drop << QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table);
        o->make << t[0].value(3);
        if (enabled != u"O")
            o->make << QStringLiteral("ALTER TABLE %1 %2 TRIGGER %3")
                           .arg(table, enabled == u"D"   ? QStringLiteral("DISABLE")
                                       : enabled == u"R" ? QStringLiteral("ENABLE REPLICA")
                                                         : QStringLiteral("ENABLE ALWAYS"),
                                name);
        if (!t[0].value(5).isEmpty()) o->make << QStringLiteral("COMMENT ON TRIGGER %1 ON %2 IS %3").arg(name, table, t[0].value(5));
    } else if (kind == u"pg_constraint") {
        const QList<QStringList> k = rows(R"(
SELECT quote_ident(x.conname), quote_ident(n.nspname) || '.' || quote_ident(t.relname), pg_get_userbyid(t.relowner),
       pg_get_constraintdef(x.oid), coalesce(quote_literal(obj_description(x.oid, 'pg_constraint')), '')
  FROM pg_constraint x JOIN pg_class t ON t.oid = x.conrelid JOIN pg_namespace n ON n.oid = t.relnamespace WHERE x.oid = $1::oid)");
        if (k.isEmpty()) {
            if (failure->isEmpty()) o->unknown = QStringLiteral("a constraint of a type is not set aside and made again");
            return failure->isEmpty();
        }
        const QString name = k[0].value(0), table = k[0].value(1);
        o->role = k[0].value(2);
        o->drop << QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(table, name);
        o->make << QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 %3").arg(table, name, k[0].value(3));
        if (!k[0].value(4).isEmpty()) o->make << QStringLiteral("COMMENT ON CONSTRAINT %1 ON %2 IS %3").arg(name, table, k[0].value(4));
    } else if (kind == u"pg_attrdef") {
        const QList<QStringList> d = rows(R"(
SELECT quote_ident(n.nspname) || '.' || quote_ident(t.relname), quote_ident(a.attname), pg_get_userbyid(t.relowner),
       pg_get_expr(d.adbin, d.adrelid)
  FROM pg_attrdef d JOIN pg_class t ON t.oid = d.adrelid JOIN pg_namespace n ON n.oid = t.relnamespace
       JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum WHERE d.oid = $1::oid)");
        if (d.isEmpty()) return failure->isEmpty();
        o->role = d[0].value(2);
        o->drop << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP DEFAULT").arg(d[0].value(0), d[0].value(1));
        o->make << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT %3").arg(d[0].value(0), d[0].value(1), d[0].value(3));
    } else {
        o->unknown = QStringLiteral("no such object is set aside and made again");
    }
    return failure->isEmpty();
}

// The objects of the site's that rest, directly or through one another, on
// the objects the upgrade drops to make anew or retires (`relations`: views
// and indexes, "ZEP.NAME"; `functions`, "ZEP.NAME"; `triggers`, its own,
// "ZEP.TABLE.NAME"; `constraints`, "ZEP.TABLE.NAME"), those resting on
// another after it (`level`). A view stands for its rule.
bool pgSiteDependents(PGconn* c, const QStringList& relations, const QStringList& functions, const QStringList& triggers,
                      const QStringList& constraints, QList<SiteObject>* out, QString* failure) {
    const QList<QStringList> dropped = pgRows(c, R"(
SELECT 'pg_class'::regclass::oid::text, k.oid::text FROM pg_class k JOIN pg_namespace n ON n.oid = k.relnamespace
 WHERE upper(n.nspname || '.' || k.relname) = ANY($1::text[])
UNION ALL
SELECT 'pg_proc'::regclass::oid::text, p.oid::text FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
 WHERE upper(n.nspname || '.' || p.proname) = ANY($2::text[])
UNION ALL
SELECT 'pg_trigger'::regclass::oid::text, t.oid::text FROM pg_trigger t JOIN pg_class k ON k.oid = t.tgrelid
       JOIN pg_namespace n ON n.oid = k.relnamespace WHERE upper(n.nspname || '.' || k.relname || '.' || t.tgname) = ANY($3::text[])
UNION ALL
SELECT 'pg_constraint'::regclass::oid::text, x.oid::text FROM pg_constraint x JOIN pg_class k ON k.oid = x.conrelid
       JOIN pg_namespace n ON n.oid = k.relnamespace WHERE upper(n.nspname || '.' || k.relname || '.' || x.conname) = ANY($4::text[]))",
                                              {pgNames(relations), pgNames(functions), pgNames(triggers), pgNames(constraints)},
                                              failure);
    if (!failure->isEmpty()) return false;
    // every object known by now (the upgrade's own and the site's), its level
    QMap<QString, int> known;
    for (const QStringList& d : dropped) known.insert(d.value(0) + u'/' + d.value(1), -1);
    QList<QStringList> frontier = dropped;
    for (int level = 0; !frontier.isEmpty() && level < 64; ++level) {
        QStringList classes, objects;
        for (const QStringList& f : frontier) {
            classes << f.value(0);
            objects << f.value(1);
        }
        const QList<QStringList> found = pgRows(c, R"(
SELECT DISTINCT o.classid::text, o.objid::text, (pg_identify_object(o.classid, o.objid, 0)).type || ' '
       || (pg_identify_object(o.classid, o.objid, 0)).identity,
       (pg_identify_object(d.refclassid, d.refobjid, 0)).type || ' ' || (pg_identify_object(d.refclassid, d.refobjid, 0)).identity
  FROM pg_depend d LEFT JOIN pg_rewrite w ON d.classid = 'pg_rewrite'::regclass AND w.oid = d.objid,
       LATERAL (SELECT CASE WHEN w.rulename = '_RETURN' THEN 'pg_class'::regclass::oid ELSE d.classid END AS classid,
                       CASE WHEN w.rulename = '_RETURN' THEN w.ev_class ELSE d.objid END AS objid) o
 WHERE d.deptype = 'n' AND (d.refclassid, d.refobjid) IN (SELECT * FROM unnest($1::oid[], $2::oid[]))
   AND NOT (o.classid = d.refclassid AND o.objid = d.refobjid)
 ORDER BY 3, 4)",
                                                {(u'{' + classes.join(u',') + u'}').toUtf8(),
                                                 (u'{' + objects.join(u',') + u'}').toUtf8()},
                                                failure);
        if (!failure->isEmpty()) return false;
        frontier.clear();
        for (const QStringList& f : found) {
            const QString key = f.value(0) + u'/' + f.value(1);
            const auto at = known.constFind(key);
            if (at != known.constEnd() && at.value() < 0) continue;   // the upgrade's own
            if (at == known.constEnd()) {
                SiteObject o;
                o.classid = f.value(0);
                o.objid = f.value(1);
                o.what = f.value(2);
                o.restsOn = f.value(3);
                if (!pgSiteStatements(c, &o, failure)) return false;
                out->append(o);
            }
            // resting on one set aside at this level: set aside before it, made after it
            for (SiteObject& o : *out)
                if (o.classid == f.value(0) && o.objid == f.value(1)) o.level = std::max(o.level, level);
            known.insert(key, level);
            frontier << QStringList{f.value(0), f.value(1)};
        }
    }
    std::stable_sort(out->begin(), out->end(), [](const SiteObject& a, const SiteObject& b) { return a.level < b.level; });
    return true;
}

// The rights given on a relation (a view the upgrade makes anew, a site's
// view set aside), given again as they were once it is made anew: those its
// making gave (the owner's default privileges) taken back first.
QStringList pgRightsAgain(PGconn* c, const QString& relation, const QStringList& rights, QString* failure) {
    const QList<QStringList> now = pgRows(c, R"(
SELECT DISTINCT CASE x.grantee WHEN 0 THEN 'PUBLIC' ELSE x.grantee::regrole::text END
  FROM pg_class k, aclexplode(coalesce(k.relacl, acldefault('r', k.relowner))) x
 WHERE k.oid = to_regclass($1) AND x.grantee <> k.relowner ORDER BY 1)",
                                          {relation.toUtf8()}, failure);
    QStringList out, grantees;
    for (const QStringList& g : now) grantees << g.value(0);
    if (!grantees.isEmpty()) out << QStringLiteral("REVOKE ALL ON %1 FROM %2").arg(relation, grantees.join(QStringLiteral(", ")));
    return out + rights;
}

// The server's upgrade, part by part, on one connection and in one
// transaction: each part decides, runs its statements while none has failed
// (the first failure and its SQL state kept) and reads its own results.
class PgUpgrade {
public:
    PgUpgrade(const Catalog& cat, PGconn* c) : cat_(cat), names_(cat), c_(c) {}

    bool ok() const { return ok_; }
    // Refused before anything began: `refusal`, the connection closed by the caller.
    QString refusal;

    // The session as the upgrade runs it, by whom and on what: the owner's
    // own login, on a database of the system's schemas; then the
    // transaction, and what the database holds, not of a later version.
    void begin(int waitSeconds);
    // What a fresh creation makes, to compare with: made under the schemas'
    // names, the database's own renamed meanwhile, and undone.
    void compare();
    // What differs and what is done about it; refused where the rows would
    // lose what they hold.
    void decide();
    // The site's objects that rest on what goes, and which of them cannot be
    // set aside by the owner; refused before anything is done.
    void siteObjects();
    // The views that go to be made anew, and what the definitions retire,
    // dropped (the site's objects over what goes set aside first).
    void dropWhatGoes();
    // The triggers of the trigger files made anew and their functions,
    // dropped once the indexes are made: a trigger dropped holds its table
    // from every other session (a clerk's reading too) until the upgrade
    // commits, and an index made over a site's documents takes seconds;
    // made first, the new indexes hold only the tables' writers meanwhile.
    void dropTriggersThatGo();
    // The tables, columns, storage, descriptions, indexes, views, triggers
    // and foreign keys made as the definitions make them.
    void make();
    // The site's objects set aside, made again as they were, in the order
    // they rest on one another.
    void siteObjectsAgain();
    // The system's own rows and keys, the tables of rights held, what the
    // accounts' functions were given and are handed over, the definitions
    // recorded.
    void systemRows();
    // Committed, or undone and told: who holds the tables where a lock was
    // waited for in vain.
    QString finish(int waitSeconds);

    const Plan& plan() const { return p_; }
    UpgradeReport report;

private:
    bool run(const QString& sql) { return ok_ = ok_ && pgStep(c_, sql, &failure_, &state_); }
    bool fail(const QString& why) {
        failure_ = why;
        return ok_ = false;
    }
    // as the role that owns it, then again as the upgrader
    void as(const QString& role, const QStringList& statements);

    const Catalog& cat_;
    const CatalogNames names_;
    PGconn* c_;
    bool ok_ = true;
    QString failure_, state_;
    QString upgrader_, owner_, caseCollation_;
    qsizetype schemas_ = 0;   // of the system's, the database has
    Shape target_, reference_;
    Plan p_;
    QStringList triggerDrops_, viewDrops_, functionDrops_, indexDrops_, keyDrops_;
    QList<SiteObject> site_;
};

void PgUpgrade::begin(int waitSeconds) {
    // A lock another session holds is waited for so long, and then told
    // (who holds it); the sessions see the tool by its name.
    ok_ = pgRun(c_, "SET client_min_messages = warning", &failure_) &&
          pgRun(c_, "SET application_name = 'zepdb upgrade'", &failure_) &&
          pgRun(c_, QStringLiteral("SET lock_timeout = '%1s'").arg(std::max(1, waitSeconds)).toUtf8(), &failure_);
    // Run by the owner's own login: what it defined on its tables runs in
    // the upgrade's statements (its rows rewritten, rows added) with no more
    // than the owner's rights. An account that holds more is refused.
    if (ok_) {
        refusal = pgAboveTheOwner(c_, QStringLiteral("zepdb upgrade"), &failure_);
        ok_ = failure_.isEmpty() && refusal.isEmpty();
        if (!refusal.isEmpty()) return;
    }
    const QList<QStringList> zep =
        ok_ ? pgRows(c_, "SELECT 1 FROM pg_namespace WHERE nspname = 'zep'", {}, &failure_) : QList<QStringList>();
    if (ok_ && failure_.isEmpty() && zep.isEmpty())
        failure_ = QStringLiteral("the database \"%1\" holds none of the system's schemas: make it with zepdb create")
                       .arg(QString::fromUtf8(Pq().PQdb(c_)));
    ok_ = ok_ && failure_.isEmpty();
    upgrader_ = ok_ ? pgRows(c_, "SELECT current_user", {}, &failure_).value(0).value(0) : QString();
    owner_ = ok_ ? pgSchemasOwner(c_, &failure_) : QString();
    ok_ = ok_ && failure_.isEmpty() && pgRun(c_, "BEGIN", &failure_) && pgShape(c_, &target_, &failure_);
    // a later version's database is that version's to bring up
    if (ok_ && !laterDefinitions(target_, cat_).isEmpty()) fail(laterDefinitions(target_, cat_));
}

void PgUpgrade::compare() {
    if (!ok_) return;
    caseCollation_ = pgCaseCollation(c_);
    ok_ = pgRun(c_, "SAVEPOINT zepdb_definitions", &failure_);
    if (!ok_) return;
    QStringList wanted;
    for (const QString& s : SchemaNames()) wanted << s.toLower();
    const QList<QStringList> present =
        pgRows(c_, "SELECT nspname FROM pg_namespace WHERE nspname = ANY($1::text[]) ORDER BY 1", {pgNames(wanted)}, &failure_);
    schemas_ = present.size();
    for (const QStringList& row : present)
        ok_ = ok_ && pgRun(c_, "ALTER SCHEMA " + pgIdentifier(c_, row.value(0).toUtf8()) + " RENAME TO " +
                                   pgIdentifier(c_, ("zepdb_anterior_" + row.value(0)).toUtf8()),
                           &failure_);
    ok_ = ok_ && failure_.isEmpty();
    for (const QString& s : PgDdlTables(cat_, caseCollation_)) ok_ = ok_ && pgRun(c_, s.toUtf8(), &failure_);
    for (const View& v : cat_.views)
        if (!v.pgSql.trimmed().isEmpty()) ok_ = ok_ && pgRun(c_, v.pgSql.toUtf8(), &failure_);
    for (const QString& s : PgDdlConstraints(cat_)) ok_ = ok_ && pgRun(c_, s.toUtf8(), &failure_);
    ok_ = ok_ && pgShape(c_, &reference_, &failure_);
    if (!ok_) failure_ = QStringLiteral("the definitions could not be made to compare (%1)").arg(failure_);
    QString undone;
    if (!pgRun(c_, "ROLLBACK TO SAVEPOINT zepdb_definitions", &undone)) ok_ = false;
}

void PgUpgrade::decide() {
    if (!ok_) return;
    p_ = qv::db::plan(cat_, target_, reference_, true);
    if (schemas_ < SchemaNames().size()) p_.prelude = true;   // a schema to make
    if (!p_.refusals.isEmpty()) {
        fail(refused(p_));
        return;
    }
    report.left = p_.left;
    // What goes to be made anew: the triggers of the trigger files made
    // anew, the views (a view file's, or every view), the functions, the
    // indexes and foreign keys that differ.
    for (const View& v : cat_.views) {
        const UnitObjects o = unitObjects(v.pgSql, true);
        if (v.trigger && p_.triggerUnits.contains(v.name)) {
            for (const QString& t : o.triggers)
                if (target_.triggers.contains(t)) triggerDrops_ << t;
            for (const QString& w : o.views) viewDrops_.prepend(w);
            for (const QString& f : o.functions)
                if (target_.functions.contains(f)) functionDrops_ << f;
        } else if (!v.trigger && p_.views) {
            for (const QString& w : o.views) viewDrops_.prepend(w);
        }
    }
    for (const QString& ix : p_.indexes)
        if (target_.indexes.contains(ix)) indexDrops_ << ix;
    for (const QString& k : p_.foreignKeys)
        if (target_.foreignKeys.contains(k)) keyDrops_ << k;
}

void PgUpgrade::siteObjects() {
    if (!ok_) return;
    // what goes: made anew, or retired
    QStringList relations = viewDrops_ + indexDrops_, functions = functionDrops_, triggers = triggerDrops_;
    for (const QString& gone : p_.retired) {
        const QString kind = gone.section(u' ', 0, 0), key = gone.section(u' ', 1);
        if (kind == u"TRIGGER") triggers << key;
        else if (kind == u"FUNCTION") functions << key;
        else relations << key;
    }
    // The site's objects that rest on them: set aside, by their owners, and
    // made again as they were once the upgrade is done; what cannot be is
    // refused before anything is done, each named.
    if (!pgSiteDependents(c_, relations, functions, triggers, keyDrops_, &site_, &failure_)) {
        fail(QStringLiteral("what rests on the objects the upgrade makes anew could not be read (%1)").arg(failure_));
        return;
    }
    QStringList cannot;
    for (const SiteObject& o : site_) {
        if (!o.unknown.isEmpty()) {
            cannot << QStringLiteral("%1, which rests on %2 (%3)").arg(o.what, o.restsOn, o.unknown);
            continue;
        }
        const QList<QStringList> may =
            o.role == upgrader_ ? QList<QStringList>{{QStringLiteral("t")}}
                                : pgRows(c_, "SELECT pg_has_role(session_user, $1::name, 'MEMBER')", {o.role.toUtf8()},
                                         &failure_);
        // the owner acts as the role only where the role is its own
        // (granted to it): setting it aside and making it again are
        // statements that make, which run nothing the role defined
        if (may.value(0).value(0) != u"t")
            cannot << QStringLiteral("%1 (the role %2's), which rests on %3 (the database's owner %4 cannot act as %2: "
                                     "%2's administrator grants it the role, GRANT %2 TO %4, or drops it before the "
                                     "upgrade and makes it again after)")
                          .arg(o.what, o.role, o.restsOn, upgrader_);
    }
    if (!cannot.isEmpty())
        fail(QStringLiteral("the site's own objects rest on what the upgrade makes anew, and cannot be set aside and "
                            "made again as they are: %1; drop each (or make it rest on no object of the system's), run "
                            "zepdb upgrade, then make it again; nothing was changed")
                 .arg(cannot.join(QStringLiteral("; "))));
}

void PgUpgrade::as(const QString& role, const QStringList& statements) {
    if (role != upgrader_) run(QStringLiteral("SET ROLE ") + QString::fromUtf8(pgIdentifier(c_, role.toUtf8())));
    for (const QString& sql : statements) run(sql);
    if (role != upgrader_) run(QStringLiteral("SET ROLE ") + QString::fromUtf8(pgIdentifier(c_, upgrader_.toUtf8())));
}

void PgUpgrade::dropWhatGoes() {
    for (auto o = site_.rbegin(); ok_ && o != site_.rend(); ++o) as(o->role, o->drop);
    for (const QString& w : ok_ ? viewDrops_ : QStringList()) run(QStringLiteral("DROP VIEW IF EXISTS ") + w);
    for (const QString& gone : ok_ ? p_.retired : QStringList()) {
        const QString kind = gone.section(u' ', 0, 0), key = gone.section(u' ', 1);
        if (kind == u"TRIGGER") run(QStringLiteral("DROP TRIGGER %1 ON %2").arg(key.section(u'.', 2), key.section(u'.', 0, 1)));
        else if (kind == u"FUNCTION") run(QStringLiteral("DROP FUNCTION ") + key);
        else run(QStringLiteral("DROP %1 IF EXISTS %2").arg(kind, key));
        report.done << QStringLiteral("dropped %1 %2, which the definitions retire").arg(kind.toLower(), named(key));
    }
}

void PgUpgrade::dropTriggersThatGo() {
    for (const QString& t : ok_ ? triggerDrops_ : QStringList())
        run(QStringLiteral("DROP TRIGGER %1 ON %2").arg(t.section(u'.', 2), t.section(u'.', 0, 1)));
    for (const QString& f : ok_ ? functionDrops_ : QStringList()) run(QStringLiteral("DROP FUNCTION ") + f);
}

void PgUpgrade::make() {
    // the rights the site gave on the views made anew, read before they go
    // and given again after
    QMap<QString, QStringList> viewRights;
    for (const QString& w : ok_ ? viewDrops_ : QStringList())
        if (target_.views.contains(w)) {
            viewRights.insert(w, pgRights(c_, named(w), &failure_));
            ok_ = ok_ && failure_.isEmpty();
        }
    dropWhatGoes();
    if (ok_ && p_.prelude) {
        for (const QString& s : PgDdlPrelude(caseCollation_)) run(s);
        report.done << QStringLiteral("made the dialect functions and the public view anew");
    }
    for (const QString& t : ok_ ? p_.tables : QStringList())
        if (const Table* table = names_.tables.value(t)) {
            for (const QString& s : PgTableDdl(*table)) run(s);
            report.done << QStringLiteral("made table ") + named(t);
        }
    for (const auto& [t, col] : ok_ ? p_.columns : QList<std::pair<QString, QString>>())
        if (const Table* table = names_.tables.value(t)) {
            run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table->fullName(), PgColumnDdl(*table->column(col))));
            report.done << QStringLiteral("added column %1.%2").arg(named(t), col.toLower());
        }
    for (const QString& t : ok_ ? p_.storage : QStringList())
        if (const Table* table = names_.tables.value(t)) {
            run(table->fillfactor > 0 ? QStringLiteral("ALTER TABLE %1 SET (fillfactor = %2)").arg(table->fullName()).arg(table->fillfactor)
                                      : QStringLiteral("ALTER TABLE %1 RESET (fillfactor)").arg(table->fullName()));
            report.done << QStringLiteral("set the storage of table %1 again").arg(named(t));
        }
    for (const QString& t : ok_ ? p_.comments : QStringList())
        if (const Table* table = names_.tables.value(t)) {
            run(PgCommentDdl(*table));
            report.done << QStringLiteral("wrote the description of table %1 again").arg(named(t));
        }
    // the indexes the database lacks first (their making holds the writers
    // of their tables, not the readers), then those it has otherwise, each
    // dropped (its table held from every other session) and made again
    QStringList indexes = p_.indexes;
    std::stable_partition(indexes.begin(), indexes.end(), [&](const QString& ix) { return !indexDrops_.contains(ix); });
    for (const QString& ix : ok_ ? indexes : QStringList()) {
        const auto [table, index] = names_.indexes.value(ix);
        if (!table) continue;
        const bool anew = indexDrops_.contains(ix);
        if (anew) run(QStringLiteral("DROP INDEX ") + ix);
        run(PgIndexDdl(*table, *index));
        report.done << (anew ? QStringLiteral("made index %1 anew") : QStringLiteral("made index %1")).arg(named(ix));
    }
    dropTriggersThatGo();
    for (const View& v : ok_ ? cat_.views : QList<View>()) {
        if (v.pgSql.trimmed().isEmpty()) continue;
        if (!v.trigger && p_.views) {
            run(v.pgSql);
            report.done << QStringLiteral("made the views of %1 anew").arg(v.name);
        } else if (v.trigger && p_.triggerUnits.contains(v.name)) {
            run(v.pgSql);
            report.done << QStringLiteral("made the triggers of %1 anew").arg(v.name) +
                               keptAgain(v, p_, [&] { run(v.rebuildSql); });
        }
    }
    for (auto w = viewRights.begin(); ok_ && w != viewRights.end(); ++w) {
        const QStringList again = pgRightsAgain(c_, named(w.key()), w.value(), &failure_);
        ok_ = failure_.isEmpty();
        for (const QString& sql : again) run(sql);
    }
    for (const QString& k : ok_ ? p_.foreignKeys : QStringList()) {
        const auto [table, sql] = names_.foreignKeys.value(k);
        if (!table) continue;
        const bool anew = keyDrops_.contains(k);
        if (anew) run(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(table->fullName(), k.section(u'.', 2)));
        run(sql);
        report.done << (anew ? QStringLiteral("made foreign key %1 anew") : QStringLiteral("made foreign key %1")).arg(named(k));
    }
}

void PgUpgrade::siteObjectsAgain() {
    for (const SiteObject& o : ok_ ? site_ : QList<SiteObject>()) {
        as(o.role, o.make);
        if (ok_ && !o.relation.isEmpty()) {
            const QStringList again = pgRightsAgain(c_, o.relation, o.rights, &failure_);
            ok_ = failure_.isEmpty();
            as(o.role, again);
        }
        if (!ok_) {
            failure_ = QStringLiteral("the site's %1 rests on %2, which the upgrade makes anew, and cannot be made again "
                                      "as it was over the new definitions (%3): drop it, run zepdb upgrade, then make it "
                                      "again to fit them; nothing was changed")
                           .arg(o.what, o.restsOn, reason(failure_));
            return;
        }
        report.done << QStringLiteral("set aside the site's %1, which rests on %2, and made it again as it was").arg(o.what, o.restsOn);
    }
}

void PgUpgrade::systemRows() {
    int added = 0;
    for (const QString& sql : ok_ ? missingBaseRows(cat_) : QStringList()) {
        added += int(pgRows(c_, (sql + QStringLiteral(" RETURNING 1")).toUtf8().constData(), {}, &failure_).size());
        if (!failure_.isEmpty()) {
            ok_ = false;
            break;
        }
    }
    if (added > 0) report.done << QStringLiteral("added %1 of the system's own rows").arg(added);
    // the systems' keys no program makes any longer, and the tables that say
    // who may do what written by their owner alone
    if (const QString keys = SystemKeysStatement(cat_, true); ok_ && !keys.isEmpty()) {
        const qsizetype made = pgRows(c_, (keys + QStringLiteral(" RETURNING 1")).toUtf8().constData(), {}, &failure_).size();
        ok_ = failure_.isEmpty();
        if (ok_ && made > 0) report.done << QStringLiteral("made the keys of %1 system(s) in ZEP.CONTROLSISTEMA").arg(made);
    }
    ok_ = ok_ && HoldTablesOfRights(c_, &report.done, &failure_);
    // The accounts' functions read no table of the database's own any longer:
    // what an earlier version gave them there goes, and the users' names
    // are handed over to them where zepdb roles made this version's.
    bool took = false;
    ok_ = ok_ && NoReadOfTheUsersByTheAccounts(c_, &took, &failure_, &state_);
    if (took)
        report.done << QStringLiteral("took from zep_cuentas the read of the users' names that an earlier version's "
                                      "functions made");
    ok_ = ok_ && HandOverUsersNames(c_, &failure_);
    if (ok_ && target_.fingerprint != cat_.fingerprint && !cat_.fingerprint.isEmpty() &&
        (target_.tables.contains(QStringLiteral("ZEP.ZEPDEFINICION")) || p_.tables.contains(QStringLiteral("ZEP.ZEPDEFINICION")))) {
        for (const QString& sql : DefinitionsRow(cat_)) run(sql);
        report.done << QStringLiteral("recorded the definitions %1 (zep %2)")
                           .arg(cat_.shortFingerprint(), QString::fromLatin1(PackageVersion()));
    }
}

QString PgUpgrade::finish(int waitSeconds) {
    run(QStringLiteral("COMMIT"));
    if (ok_) return {};
    pgRun(c_, "ROLLBACK", nullptr);
    // A lock another session holds, waited for in vain: who holds the
    // system's tables, now that the upgrade holds nothing.
    if (state_ == u"55P03") {
        const QStringList holders = pgLockHolders(c_);
        return QStringLiteral("the database is in use: the upgrade waited %1 for %2; nothing was changed: have them "
                              "close the programs (or end those sessions), then run zepdb upgrade again")
            .arg(seconds(std::max(1, waitSeconds)),
                 holders.isEmpty() ? QStringLiteral("sessions that held the tables it changes (ended since)")
                                   : QStringLiteral("the sessions that hold its tables: ") + holders.join(QStringLiteral("; ")));
    }
    if (failure_.endsWith(QLatin1String("nothing was changed"))) return failure_;
    // Another account than the owner lacks the owner's rights: said, with
    // whose login to run it. The owner's own refusal is told as it is.
    const bool ownership = failure_.contains(QLatin1String("must be owner")) || failure_.contains(QLatin1String("permission denied"));
    return failure_ +
           (ownership && upgrader_ != owner_
                ? QStringLiteral("; run zepdb upgrade with the account that made the database (the owner of its schemas, "
                                 "\"%1\")").arg(owner_)
                : QString()) +
           QStringLiteral("; nothing was changed");
}

} // namespace

bool UpgradePostgres(const Catalog& cat, const QString& conninfo, UpgradeReport* report, QString* error, int waitSeconds) {
    auto fail = [&](const QString& e) {
        if (error) *error = e;
        return false;
    };
    if (!cat.errors.isEmpty()) return fail(cat.errors.join(u'\n'));
    PGconn* c = pgConnect(conninfo, error);
    if (!c) return false;
    PgUpgrade u(cat, c);
    u.begin(waitSeconds);
    if (!u.refusal.isEmpty()) {
        Pq().PQfinish(c);
        return fail(u.refusal);
    }
    u.compare();
    u.decide();
    u.siteObjects();
    u.make();
    u.siteObjectsAgain();
    u.systemRows();
    const QString failed = u.finish(waitSeconds);
    Pq().PQfinish(c);
    if (!failed.isEmpty()) return fail(failed);
    UpgradeReport r = u.report;
    // the planner's statistics of what was made
    if (u.plan().touchesData() && !AnalyzePostgres(cat, conninfo, error)) return false;
    // What the server's superuser makes (zepdb roles) must be of this
    // version too before the database is up.
    PGconn* b = pgConnect(conninfo, error);
    if (!b) return false;
    QString behind;
    r.pending = AccountsFunctionsBehind(b, &behind);
    Pq().PQfinish(b);
    if (!behind.isEmpty()) return fail(behind);
    if (report) *report = r;
    return true;
}

} // namespace qv::db
