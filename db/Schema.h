#pragma once
// Table definitions (db/schema/*.tbl, format in db/README.md), the DDL
// generated from them for SQLite and PostgreSQL, and the metadata API:
//
//     const qv::db::Catalog& cat = qv::db::Catalog::Builtin();
//     if (const qv::db::Table* t = cat.table("ZEP.BCBANCO")) {
//         t->description;                    // "Bancos"
//         for (const auto& c : t->columns) c.name, c.type, c.length, c.nullable ...
//     }

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <utility>

namespace qv::db {

enum class ColType { Number, Char, Varchar2, Date };

struct Column {
    QString name;
    ColType type = ColType::Varchar2;
    int precision = 0;   // number(p,s)
    int scale = 0;
    int length = 0;      // char(n) / varchar2(n)
    bool nullable = true;
    QString description;
    bool isText() const { return type == ColType::Char || type == ColType::Varchar2; }
};

struct ForeignKey {
    QStringList columns;
    QString refTable;    // SCHEMA.TABLE
    QStringList refColumns;
};

struct Index {
    QString name;
    QStringList columns;
    bool unique = false;
};

struct Table {
    QString schema;
    QString name;
    QString description;
    QList<Column> columns;
    QStringList primaryKey;
    QList<ForeignKey> foreignKeys;
    QList<Index> indexes;
    // The server's share of each page left free by inserts (`storage
    // fillfactor N`), for rows rewritten often in place; 0: the server's own.
    int fillfactor = 0;
    QString fullName() const { return schema + u'.' + name; }
    const Column* column(const QString& name) const;
};

struct View {
    QString name;        // file base name
    QString sqliteSql;
    QString pgSql;
    // A trigger file's (db/triggers): what its triggers keep worked out
    // again from the rows they keep it from (NAME.rebuild.sql, both
    // engines), run by the upgrade when the file's triggers are made anew.
    bool trigger = false;
    QString rebuildSql;
};

class Catalog {
public:
    // Every definition compiled into the program (db/schema, db/views, db/demo).
    static const Catalog& Builtin();
    // Reads the definition files of a folder laid out like db/ (schema/, views/, demo/).
    static Catalog FromFolder(const QString& dbFolder);
    // Parses the text of one .tbl file; errors name the file and line.
    void addDefinitions(const QString& text, const QString& fileName);

    const Table* table(const QString& fullName) const;   // case-insensitive
    QList<Table> tables;
    // The tables earlier definitions had and the present ones no longer have
    // ("retired ZEP.NAME" in a .tbl file): still this tool's own, dropped
    // with the schemas like the others.
    QStringList retired;
    // The same for the indexes, views, triggers and functions earlier
    // definitions made ("retired index ZEP.NAME", "retired trigger ZEP.NAME",
    // ...), by kind ("INDEX", "VIEW", "TRIGGER", "FUNCTION"): the upgrade
    // drops them where a database still has them.
    QMap<QString, QStringList> retiredObjects;
    QList<View> views;   // the views, then the triggers (db/triggers), in that order
    // The system's own rows (db/base): the options the menus give rights on
    // and the administrator's profile, which every database has, made with
    // or without the demo; in file order.
    QStringList baseStatements;
    QStringList demoStatements;   // in file order
    // What `zepdb roles` makes in the two schemas of the server's accounts
    // (db/accounts): by schema ("zep_cuentas", "zep_registro"), the text run
    // whole there, as the role that owns that schema.
    QMap<QString, QString> accountsSql;
    // SHA-256 (hexadecimal) of those texts alone, as the fingerprint is
    // worked out: the version of the accounts' functions a database holds
    // (AccountsFingerprint(), db/DefinitionsStamp.h, the same for the ones
    // compiled in). They are part of the definitions too.
    QString accountsFingerprint;
    QStringList errors;
    // SHA-256 (hexadecimal) of the definitions: the files of schema/, views/,
    // triggers/, base/ and accounts/, each without its blank and comment lines
    // (DefinitionsFingerprint(), db/DefinitionsStamp.h, is the same worked
    // out by the build for the definitions compiled in). "" for a catalog
    // made from texts.
    QString fingerprint;
    // The first 12 digits: how the tool and the changelog name it.
    QString shortFingerprint() const { return fingerprint.left(12); }
};

// One row as a plain statement writes it: "INSERT INTO ZEP.OPCIONES (OpcID,
// OpcDesc) VALUES ('Empleados', 'CATALOGO DE EMPLEADOS')", its values as the
// statement writes them (literals).
struct RowStatement {
    QString schema, table;   // "ZEP", "OPCIONES"
    QStringList columns, values;
    QString fullName() const { return schema + u'.' + table; }
    // "OpcID = 'Empleados' AND OpcDesc = '...'": the row's own values
    QString sameValues(const QStringList& only = {}) const;
};
// False when the statement is not one row inserted with its values.
bool ParseRowStatement(const QString& sql, RowStatement* row);

// The rows of the database that are the tool's own, which make no database
// one that holds rows: per table ("ZEP.OPCIONES"), the condition that picks
// them (the system's own rows as the definitions write them, every row of
// ZEP.ZEPDEFINICION).
QMap<QString, QString> OwnRows(const Catalog& cat);

// The fingerprint's share of one definition file: its lines without
// trailing blanks, less the blank ones and the comments ("#" in a .tbl file,
// "--" in a .sql file).
QString FingerprintText(const QString& relativePath, const QString& text);

// The system's schemas as the definitions name them ("ZEP", "CATALOGOS", ...),
// in the order they are made.
const QStringList& SchemaNames();
// The view of the server's public schema that the statements read ("FROM
// DUAL"), made with the schemas: "public.dual".
const QString& PgPublicView();

// The demo rows of the calendar, for a clerk working on `today`: the weeks of
// the treasury and of the payables (period 1 of a year is its first week that
// starts on a Monday) of every year the demo's own rows hold (2024 to 2027),
// of today's year, the next and the year of today's week;
// the budget items and budgets of today's year and the next, copied from the
// demo year's; the cash of today's week and the four after it; and the
// branches' requests for funds that panels list for the day's year (a weekly
// request not yet sent, those whose lines wait for an area's letter), copied
// from the demo year's into the same weeks of today's year. These insert only what is missing, so the
// demo's own rows keep their values. The unpublished contra-recibos of the
// payables' age limit are dated from today (one past the limit, one within
// it), outright, so laying the statements out again on another day dates
// them from that day. Catalog::Builtin() and FromFolder() add them to
// demoStatements.
QStringList CalendarDemoStatements(const Catalog& cat, const QDate& today);

// DDL statements in execution order.
QStringList SqliteDdl(const Catalog& cat, const QString& schema);   // tables of one schema file
// schemas, tables and the functions statements use; caseCollation is the
// collation that gives UPPER / LOWER their meaning beyond ASCII
QStringList PgDdlTables(const Catalog& cat, const QString& caseCollation = QStringLiteral("C.utf8"));
QStringList PgDdlConstraints(const Catalog& cat);                    // foreign keys (after demo rows)
// One index as each engine creates it (an expression written with the
// functions the engine's statements are mapped onto).
QString SqliteIndexDdl(const Table& t, const Index& ix);
QString PgIndexDdl(const Table& t, const Index& ix);
// One table as each engine creates it (its indexes apart), and one column of
// it as CREATE TABLE and ALTER TABLE ... ADD COLUMN write it.
QString SqliteTableDdl(const Table& t);
QString SqliteColumnDdl(const Table& t, const Column& c);
QStringList PgTableDdl(const Table& t);   // with its description (COMMENT ON TABLE)
QString PgColumnDdl(const Column& c);
QString PgCommentDdl(const Table& t);
// What the server's database has beside the tables: the schemas, the public
// view and the functions the statements' dialect is mapped onto (each made
// or replaced), and those functions' names.
QStringList PgDdlPrelude(const QString& caseCollation);
QStringList PgPublicFunctions();
// The table's foreign keys as the server makes them: each name
// ("FACT1_FK1") and its statement.
QList<std::pair<QString, QString>> PgForeignKeys(const Table& t);

// The statements that record in the database which definitions it holds
// (ZEP.ZEPDEFINICION: the catalog's fingerprint and the package's version);
// none for a catalog without that table.
QStringList DefinitionsRow(const Catalog& cat);

// The statement that makes the systems' keys (ZEP.CONTROLSISTEMA) that are
// not made yet ("<NONE>"), each of its own, from the engine's strong random
// numbers: the tool makes them with the rows, so that no program writes
// that table in a clerk's day. "" for a catalog without that table.
QString SystemKeysStatement(const Catalog& cat, bool postgres);

// The refusal of a database whose definitions a later version of the package
// recorded (ZEP.ZEPDEFINICION's version, "1.2.0") than this one, naming both:
// a later package's database is brought up or made anew by that package's
// zepdb only, never taken back to this one's definitions. "" for this
// version, an earlier one, or none recorded.
QString LaterVersionRefusal(const QString& recorded);

// What creating a database does with one that is already there.
enum class Existing {
    // A schema that holds any row is refused (the message names each such
    // schema with its row count) and nothing is changed; schemas that hold
    // tables but no rows are made anew.
    Keep,
    // Every schema is dropped and made anew, whatever it holds (scripts,
    // the demo, the tests' throw-away databases).
    Replace,
};

// Why a creation was refused.
enum class Refusal {
    None,
    // What only Existing::Keep refuses: rows, a schema file that is no
    // database. Existing::Replace makes it anew.
    Kept,
    // What is refused either way: objects this tool did not make that would
    // go with its schemas (on SQLite the site's tables, views and triggers in
    // the schema files; on PostgreSQL also whatever rests on the schemas), or
    // what the schemas hold could not be read.
    Always,
};

// Creates the database: SQLite files "<SCHEMA>.db" under folder, or the
// schemas in the PostgreSQL database of conninfo. Returns false with a
// message, and why it refused (None when it was no refusal).
bool CreateSqlite(const Catalog& cat, const QString& folder, bool demo, Existing existing, QString* error,
                  Refusal* refusal = nullptr);
bool CreatePostgres(const Catalog& cat, const QString& conninfo, bool demo, Existing existing, QString* error,
                    Refusal* refusal = nullptr);

// The planner statistics of the tables the definitions make, and of nothing
// else: the account that made the database gathers them without a word (it
// may not gather the server's shared catalogs).
bool AnalyzePostgres(const Catalog& cat, const QString& conninfo, QString* error);

} // namespace qv::db
