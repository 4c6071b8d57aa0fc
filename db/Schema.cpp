#include "db/Schema.h"

#include "db/Accounts.h"
#include "db/DefinitionsStamp.h"
#include "db/PgSteps.h"

#include "runtime/core/Clock.h"
#include "runtime/data/PgLibrary.h"
#include "runtime/data/SqliteFunctions.h"
#include "runtime/data/SqliteLibrary.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QVersionNumber>
#include <algorithm>
#include <utility>
#include <fcntl.h>
#include <libpq-fe.h>
#include <unistd.h>

namespace qv::db {

using qv::data::Pq;
using qv::data::Sqlite;
namespace {

const QStringList kSchemas = {"ZEP", "CATALOGOS", "ZOZIDIZER3", "CFD", "KELD2015", "KELD2009", "PLONDA", "FINANZAS",
                               "REC_HUM"};
// The view of the server's public schema that the statements read ("FROM
// DUAL"); the functions made there beside it run for every account.
const QString kPublicView = QStringLiteral("public.dual");

QStringList columnList(const QString& inParens) {
    QStringList out;
    for (const QString& c : inParens.split(u',', Qt::SkipEmptyParts)) out << c.trimmed().toUpper();
    return out;
}

// The items of an index: column names, or an expression in parentheses
// written as the statements write it ("(UPPER(RTRIM(LTRIM(rfcfact))))"),
// split at the commas outside parentheses.
QStringList indexItems(const QString& inParens) {
    QStringList out;
    QString cur;
    int depth = 0;
    for (const QChar c : inParens) {
        if (c == u'(') ++depth;
        else if (c == u')') --depth;
        if (c == u',' && depth == 0) {
            if (!cur.trimmed().isEmpty()) out << cur.trimmed().toUpper();
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.trimmed().isEmpty()) out << cur.trimmed().toUpper();
    return out;
}

bool isExpression(const QString& item) { return item.startsWith(u'('); }

// An index expression in PostgreSQL: the functions the data layer maps the
// statements' UPPER, LOWER, RTRIM and LTRIM onto, so that the planner finds
// the index for the statements' conditions.
QString pgIndexItem(const QString& item) {
    if (!isExpression(item)) return item;
    static const QRegularExpression fn(QStringLiteral(R"re(\b(UPPER|LOWER|RTRIM|LTRIM)\s*\()re"));
    // named by their schema: the tool looks for no name outside the catalog
    return QString(item).replace(fn, QStringLiteral("public.ZEP_\\1("));
}

// An index expression in SQLite: the trims the data layer maps the
// statements' RTRIM and LTRIM onto (UPPER and LOWER are the connection's own,
// registered under their names), for the same reason.
QString sqliteIndexItem(const QString& item) {
    if (!isExpression(item)) return item;
    static const QRegularExpression fn(QStringLiteral(R"re(\b(RTRIM|LTRIM)\s*\()re"));
    return QString(item).replace(fn, QStringLiteral("ZEP_\\1("));
}

// Splits SQL text at ';' outside quotes.
QStringList splitStatements(const QString& text) {
    QStringList out;
    QString cur;
    bool quote = false;
    bool comment = false;   // a "--" comment outside quotes, to the end of its line
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (comment) {
            if (c == u'\n') comment = false;
            cur += c;
            continue;
        }
        if (!quote && c == u'-' && i + 1 < text.size() && text.at(i + 1) == u'-') comment = true;
        else if (c == u'\'') quote = !quote;
        if (c == u';' && !quote) {
            if (!cur.trimmed().isEmpty()) out << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    // comment-only remainders are dropped
    QString rest;
    for (const QString& line : cur.split(u'\n'))
        if (!line.trimmed().startsWith(QLatin1String("--"))) rest += line + u'\n';
    if (!rest.trimmed().isEmpty()) out << rest.trimmed();
    return out;
}

QString readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

QString schemaOf(const QString& fullName) { return fullName.section(u'.', 0, 0).toUpper(); }
QString tableOf(const QString& fullName) { return fullName.section(u'.', 1).toUpper(); }

QString sqliteType(const Column& c) {
    switch (c.type) {
    // The declared precision and scale tell the data layer how a value is
    // kept (rounded to the scale, as numeric(p,s) on the server); the affinity
    // stays NUMERIC. Whole numbers stay INTEGER, so a one-column key is the row id.
    case ColType::Number:
        return c.scale == 0 ? QStringLiteral("INTEGER") : QStringLiteral("NUMERIC(%1,%2)").arg(c.precision).arg(c.scale);
    case ColType::Date: return QStringLiteral("TEXT");
    // The declared length tells the data layer the longest text the column
    // takes (the server refuses a longer one); the affinity stays TEXT.
    case ColType::Char:
        return c.length > 0 ? QStringLiteral("CHAR(%1) COLLATE RTRIM").arg(c.length) : QStringLiteral("TEXT COLLATE RTRIM");
    case ColType::Varchar2:
        return c.length > 0 ? QStringLiteral("VARCHAR(%1) COLLATE RTRIM").arg(c.length)
                            : QStringLiteral("TEXT COLLATE RTRIM");
    }
    return QStringLiteral("TEXT COLLATE RTRIM");
}

QString pgType(const Column& c) {
    switch (c.type) {
    case ColType::Number:
        return c.precision > 0 ? QStringLiteral("numeric(%1,%2)").arg(c.precision).arg(c.scale) : QStringLiteral("numeric");
    // binary order and comparison of text, as the original database
    case ColType::Char: return QStringLiteral("char(%1) COLLATE \"C\"").arg(c.length);
    case ColType::Varchar2: return QStringLiteral("varchar(%1) COLLATE \"C\"").arg(c.length);
    case ColType::Date: return QStringLiteral("timestamp(0)");
    }
    return {};
}

} // namespace

const Column* Table::column(const QString& n) const {
    for (const Column& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const Table* Catalog::table(const QString& fullName) const {
    for (const Table& t : tables)
        if (t.fullName().compare(fullName, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

void Catalog::addDefinitions(const QString& text, const QString& fileName) {
    static const QRegularExpression reTable(QStringLiteral(R"re(^table\s+([A-Za-z0-9_]+)\.([A-Za-z0-9_$#]+)\s*(?:"([^"]*)")?$)re"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reColumn(
        QStringLiteral(R"re(^([A-Za-z_][A-Za-z0-9_$#]*)\s+(number|char|varchar2|date)\s*(?:\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))?\s*(not\s+null|null)?\s*(?:"([^"]*)")?$)re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rePk(QStringLiteral(R"re(^primary\s+key\s*\(([^)]*)\)$)re"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reUnique(QStringLiteral(R"re(^unique\s*\(([^)]*)\)$)re"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reIndex(QStringLiteral(R"re(^(unique\s+)?index\s+([A-Za-z0-9_]+)\s*\((.*)\)$)re"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reStorage(QStringLiteral(R"re(^storage\s+fillfactor\s+(\d+)$)re"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reRetired(
        QStringLiteral(R"re(^retired\s+(?:(table|index|view|trigger|function)\s+)?([A-Za-z0-9_]+)\.([A-Za-z0-9_$#]+)$)re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reFk(
        QStringLiteral(R"re(^foreign\s+key\s*\(([^)]*)\)\s*references\s+([A-Za-z0-9_]+\.[A-Za-z0-9_$#]+)\s*\(([^)]*)\)$)re"),
        QRegularExpression::CaseInsensitiveOption);

    Table* cur = nullptr;
    int lineNo = 0;
    auto err = [&](const QString& what) { errors << QStringLiteral("%1:%2: %3").arg(fileName).arg(lineNo).arg(what); };
    for (QString line : text.split(u'\n')) {
        ++lineNo;
        const qsizetype hash = line.indexOf(u'#');
        if (hash >= 0 && line.left(hash).count(u'"') % 2 == 0) line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty()) continue;
        QRegularExpressionMatch m;
        if ((m = reTable.match(line)).hasMatch()) {
            if (cur) err(QStringLiteral("table without end"));
            Table t;
            t.schema = m.captured(1).toUpper();
            t.name = m.captured(2).toUpper();
            t.description = m.captured(3);
            if (!kSchemas.contains(t.schema)) err(QStringLiteral("unknown schema ") + t.schema);
            if (table(t.fullName())) err(QStringLiteral("table defined twice: ") + t.fullName());
            tables << t;
            cur = &tables.last();
            continue;
        }
        if (!cur && (m = reRetired.match(line)).hasMatch()) {
            const QString kind = m.captured(1).isEmpty() ? QStringLiteral("TABLE") : m.captured(1).toUpper();
            const QString name = m.captured(2).toUpper() + u'.' + m.captured(3).toUpper();
            if (!kSchemas.contains(m.captured(2).toUpper())) err(QStringLiteral("unknown schema ") + m.captured(2));
            QStringList& list = kind == u"TABLE" ? retired : retiredObjects[kind];
            if (list.contains(name)) err(kind.toLower() + QStringLiteral(" retired twice: ") + name);
            list << name;
            continue;
        }
        if (!cur) { err(QStringLiteral("outside a table: ") + line); continue; }
        if (line.compare(QLatin1String("end"), Qt::CaseInsensitive) == 0) {
            if (cur->columns.isEmpty()) err(QStringLiteral("table without columns"));
            for (const QString& k : cur->primaryKey)
                if (!cur->column(k)) err(QStringLiteral("primary key column not defined: ") + k);
            cur = nullptr;
            continue;
        }
        if ((m = rePk.match(line)).hasMatch()) { cur->primaryKey = columnList(m.captured(1)); continue; }
        if ((m = reUnique.match(line)).hasMatch()) {
            Index ix;
            ix.columns = columnList(m.captured(1));
            ix.unique = true;
            ix.name = cur->name + QStringLiteral("_UK") + QString::number(cur->indexes.size() + 1);
            cur->indexes << ix;
            continue;
        }
        if ((m = reIndex.match(line)).hasMatch()) {
            Index ix;
            ix.unique = !m.captured(1).isEmpty();
            ix.name = m.captured(2).toUpper();
            ix.columns = indexItems(m.captured(3));
            cur->indexes << ix;
            continue;
        }
        if ((m = reStorage.match(line)).hasMatch()) {
            cur->fillfactor = m.captured(1).toInt();
            if (cur->fillfactor < 10 || cur->fillfactor > 100) err(QStringLiteral("fillfactor outside 10 to 100"));
            continue;
        }
        if ((m = reFk.match(line)).hasMatch()) {
            ForeignKey fk;
            fk.columns = columnList(m.captured(1));
            fk.refTable = m.captured(2).toUpper();
            fk.refColumns = columnList(m.captured(3));
            if (fk.columns.size() != fk.refColumns.size()) err(QStringLiteral("foreign key column counts differ"));
            cur->foreignKeys << fk;
            continue;
        }
        if ((m = reColumn.match(line)).hasMatch()) {
            Column c;
            c.name = m.captured(1).toUpper();
            const QString type = m.captured(2).toLower();
            const int a = m.captured(3).toInt(), b = m.captured(4).toInt();
            if (type == u"number") { c.type = ColType::Number; c.precision = a; c.scale = b; }
            else if (type == u"char") { c.type = ColType::Char; c.length = a > 0 ? a : 1; }
            else if (type == u"varchar2") {
                c.type = ColType::Varchar2;
                c.length = a;
                if (a <= 0) err(QStringLiteral("varchar2 needs a length"));
            } else c.type = ColType::Date;
            c.nullable = !m.captured(5).toLower().startsWith(QLatin1String("not"));
            c.description = m.captured(6);
            if (cur->column(c.name)) err(QStringLiteral("column defined twice: ") + c.name);
            cur->columns << c;
            continue;
        }
        err(QStringLiteral("not understood: ") + line);
    }
    if (cur) err(QStringLiteral("table without end"));
}

QString FingerprintText(const QString& relativePath, const QString& text) {
    const bool tbl = relativePath.endsWith(QLatin1String(".tbl"));
    QString out;
    for (QString line : QString(text).remove(u'\r').split(u'\n')) {
        while (!line.isEmpty() && (line.back() == u' ' || line.back() == u'\t')) line.chop(1);
        qsizetype first = 0;
        while (first < line.size() && (line[first] == u' ' || line[first] == u'\t')) ++first;
        const QStringView rest = QStringView(line).mid(first);
        if (rest.isEmpty() || (tbl && rest.startsWith(u'#')) || (!tbl && rest.startsWith(u"--"))) continue;
        out += line + u'\n';
    }
    return out;
}

bool ParseRowStatement(const QString& sql, RowStatement* row) {
    static const QRegularExpression insert(
        QStringLiteral(R"re(^\s*INSERT\s+INTO\s+([A-Za-z0-9_]+)\.([A-Za-z0-9_$#]+)\s*\(([^)]*)\)\s*VALUES\s*\((.*)\)\s*$)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString statement;   // without its comment lines
    for (const QString& line : sql.split(u'\n'))
        if (!line.trimmed().startsWith(QLatin1String("--"))) statement += line + u'\n';
    const QRegularExpressionMatch m = insert.match(statement);
    if (!m.hasMatch()) return false;
    RowStatement r;
    r.schema = m.captured(1).toUpper();
    r.table = m.captured(2).toUpper();
    r.columns = columnList(m.captured(3));
    // the values, split at the commas outside quotes and parentheses
    QString cur;
    bool quote = false;
    int depth = 0;
    for (const QChar c : m.captured(4)) {
        if (c == u'\'') quote = !quote;
        else if (!quote && c == u'(') ++depth;
        else if (!quote && c == u')') --depth;
        if (c == u',' && !quote && depth == 0) {
            r.values << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    r.values << cur.trimmed();
    if (quote || depth != 0 || r.values.size() != r.columns.size()) return false;
    if (row) *row = r;
    return true;
}

QString RowStatement::sameValues(const QStringList& only) const {
    QStringList same;
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (only.isEmpty() || only.contains(columns[i], Qt::CaseInsensitive))
            same << columns[i] + QStringLiteral(" = ") + values[i];
    return same.join(QStringLiteral(" AND "));
}

QMap<QString, QString> OwnRows(const Catalog& cat) {
    QMap<QString, QStringList> rows;
    for (const QString& sql : cat.baseStatements) {
        RowStatement r;
        if (ParseRowStatement(sql, &r)) rows[r.fullName()] << u'(' + r.sameValues() + u')';
    }
    QMap<QString, QString> own;
    for (auto it = rows.begin(); it != rows.end(); ++it) own.insert(it.key(), it.value().join(QStringLiteral(" OR ")));
    if (cat.table(QStringLiteral("ZEP.ZEPDEFINICION"))) own.insert(QStringLiteral("ZEP.ZEPDEFINICION"), QStringLiteral("1 = 1"));
    // the systems' rows, whose keys the tool makes once the rows are there
    QStringList systems;
    for (const QString& sql : cat.baseStatements) {
        RowStatement r;
        if (ParseRowStatement(sql, &r) && r.fullName() == u"ZEP.CONTROLSISTEMA")
            systems << u'(' + r.sameValues({QStringLiteral("CtrlSisNombre")}) + u')';
    }
    if (!systems.isEmpty()) own.insert(QStringLiteral("ZEP.CONTROLSISTEMA"), systems.join(QStringLiteral(" OR ")));
    return own;
}

namespace {
void loadFolder(Catalog& cat, const QString& root) {
    const QDir dir(root);
    // what the fingerprint is worked out from: "schema/x.tbl" and its text
    QMap<QString, QString> fingerprinted;
    const auto read = [&](const QFileInfo& f, const QString& folder) {
        const QString text = readFile(f.filePath());
        fingerprinted.insert(folder + u'/' + f.fileName(), text);
        return text;
    };
    for (const QFileInfo& f : QDir(dir.filePath(QStringLiteral("schema"))).entryInfoList({"*.tbl"}, QDir::Files, QDir::Name))
        cat.addDefinitions(read(f, QStringLiteral("schema")), f.fileName());
    // Views the system only reads, then the triggers that keep derived
    // values of the tables right whoever writes them (made after the views):
    // one file per engine, NAME.sqlite.sql and NAME.pg.sql; a trigger file's
    // rebuild of what it keeps in NAME.rebuild.sql.
    for (const QString& folder : {QStringLiteral("views"), QStringLiteral("triggers")}) {
        const bool triggers = folder == u"triggers";
        QMap<QString, View> units;
        for (const QFileInfo& f : QDir(dir.filePath(folder)).entryInfoList({"*.sql"}, QDir::Files, QDir::Name)) {
            const QString name = f.fileName().section(u'.', 0, 0);
            const QString engine = f.fileName().section(u'.', 1, 1).toLower();
            View& v = units[name];
            v.name = name;
            v.trigger = triggers;
            if (engine == u"sqlite") v.sqliteSql = read(f, folder);
            else if (engine == u"pg") v.pgSql = read(f, folder);
            else if (triggers && engine == u"rebuild") v.rebuildSql = read(f, folder);
            else
                cat.errors << f.fileName() +
                                  (triggers ? QStringLiteral(": name a trigger file NAME.sqlite.sql, NAME.pg.sql or "
                                                             "NAME.rebuild.sql")
                                            : QStringLiteral(": name a view file NAME.sqlite.sql or NAME.pg.sql"));
        }
        for (const View& v : units)
            if (!v.rebuildSql.isEmpty() && v.sqliteSql.isEmpty() && v.pgSql.isEmpty())
                cat.errors << v.name + QStringLiteral(".rebuild.sql: no trigger file of that name");
        cat.views << units.values();
    }
    for (const QFileInfo& f : QDir(dir.filePath(QStringLiteral("base"))).entryInfoList({"*.sql"}, QDir::Files, QDir::Name))
        for (const QString& sql : splitStatements(read(f, QStringLiteral("base")))) {
            // one row of a table of the definitions with every column of its
            // key and no NULL: the upgrade adds it where its key is missing
            RowStatement r;
            const Table* t = ParseRowStatement(sql, &r) ? cat.table(r.fullName()) : nullptr;
            bool whole = t && !t->primaryKey.isEmpty() && !r.values.contains(QStringLiteral("NULL"), Qt::CaseInsensitive);
            for (const QString& k : t ? t->primaryKey : QStringList()) whole = whole && r.columns.contains(k, Qt::CaseInsensitive);
            if (!whole)
                cat.errors << f.fileName() + QStringLiteral(": not one row of a table with a key, every column of its "
                                                            "key and no NULL: ") + sql.left(120);
            cat.baseStatements << sql;
        }
    // what the server's accounts' schemas hold (zepdb roles): NAME.pg.sql
    QByteArray accounts;
    for (const QFileInfo& f : QDir(dir.filePath(QStringLiteral("accounts"))).entryInfoList({"*.pg.sql"}, QDir::Files, QDir::Name)) {
        const QString relative = QStringLiteral("accounts/") + f.fileName();
        const QString text = read(f, QStringLiteral("accounts"));
        cat.accountsSql.insert(f.fileName().section(u'.', 0, 0), text);
        accounts += (relative + u'\n' + FingerprintText(relative, text)).toUtf8();
    }
    if (!accounts.isEmpty())
        cat.accountsFingerprint = QString::fromLatin1(QCryptographicHash::hash(accounts, QCryptographicHash::Sha256).toHex());
    for (const QFileInfo& f : QDir(dir.filePath(QStringLiteral("demo"))).entryInfoList({"*.sql"}, QDir::Files, QDir::Name))
        cat.demoStatements << splitStatements(readFile(f.filePath()));
    if (!cat.demoStatements.isEmpty()) cat.demoStatements << CalendarDemoStatements(cat, qv::clock::Today());
    QByteArray all;
    for (auto it = fingerprinted.begin(); it != fingerprinted.end(); ++it)
        all += (it.key() + u'\n' + FingerprintText(it.key(), it.value())).toUtf8();
    if (!fingerprinted.isEmpty())
        cat.fingerprint = QString::fromLatin1(QCryptographicHash::hash(all, QCryptographicHash::Sha256).toHex());
}

// --- the demo's calendar ------------------------------------------------------

// The year the demo's rows are written for.
constexpr int kDemoYear = 2026;
// The years the demo's rows hold (a contra-recibo master of 2024, the
// contra-recibos of 2025, the demo year's, the documents of January 2027):
// the weeks of each are laid out whatever the day, so that a row of any of
// them finds its period (tests/data/DemoCalendarTest holds every year and
// period the demo's rows name to these).
constexpr int kDemoFirstYear = 2024;
constexpr int kDemoLastYear = 2027;

// Tables whose demo-year rows stand for every year a clerk works in: the
// budget items and the budgets.
struct YearCopy {
    const char* table;
    const char* yearColumn;
};
constexpr YearCopy kYearCopies[] = {
    {"CATALOGOS.V_PARTIDA", "PARTAYO"},         {"CATALOGOS.PARTIDA", "PARTAYO"},
    {"ZOZIDIZER3.V_MODIFICADO", "ayo"},         {"ZOZIDIZER3.V_EJERCIDO", "ayo"},
    {"ZOZIDIZER3.V_CECOPRE_TOTAL", "AYO"},
};

// The weekly periods: the treasury's and the payables'.
const char* const kWeekTables[] = {"ZEP.PERIODO", "ZEP.PERIODOS"};

// The cash of the week a unit's requests are measured against.
struct WeekCash {
    int branch, unit;
    const char* amount;
};
constexpr WeekCash kWeekCash[] = {{7, 3, "60000.00"}};
constexpr int kCashWeeks = 5;

// Contra-recibos elaborated and never authorised for publication, dated from
// the day the demo is made: the branch's first start removes those 4 or more
// days old and lists the younger ones with the day each goes. The delivery
// notes, the order and the due date keep their distance from the elaboration.
struct AgedContraRecibo {
    int branch, unit, providerClass, provider, number;
    int age;         // days since its elaboration, on the day the demo is made
    int delivered;   // days from its delivery notes to its elaboration
    int ordered;     // days from the order to its elaboration
    int term;        // days from its elaboration to its due date
};
constexpr AgedContraRecibo kAgedContraRecibos[] = {
    {3, 1, 1, 885, 7501, 5, 4, 7, 25},   // past the limit at the first start
    {3, 1, 1, 885, 7502, 0, 2, 6, 29},   // listed for the four days the limit allows
};

// Requests for funds that panels list for the year of the day only, each of
// the demo year's standing again in the same week of the year the demo is
// made in: branch 7's weekly request it has not sent yet (its own panel),
// and the requests of branches 46 and 45 whose lines wait for area 500's
// letter (the authorising area's panel, "Autoriza").
struct YearRequest {
    int branch, unit, folio;
};
constexpr YearRequest kYearRequests[] = {{7, 3, 1}, {46, 1, 1}, {46, 1, 2}, {45, 1, 1}};
// The request before its lines; the columns that hold its year, and the one
// that holds its unique folio.
struct RequestTable {
    const char* table;
    const char* yearColumns[2];
    const char* uniqueColumn;
};
constexpr RequestTable kRequestTables[] = {{"ZEP.DISPERSION", {"ayodis", "anio"}, "foldis2"},
                                           {"ZEP.DISPERSION1", {"ayodis", nullptr}, "foldis3"}};

QDate firstMonday(int year) {
    const QDate jan1(year, 1, 1);
    return jan1.addDays((8 - jan1.dayOfWeek()) % 7);
}

// The week holding a day: its year and number.
std::pair<int, int> weekOf(const QDate& day) {
    const int year = day < firstMonday(day.year()) ? day.year() - 1 : day.year();
    return {year, int(firstMonday(year).daysTo(day) / 7) + 1};
}

QString sqlDate(const QDate& d) { return QStringLiteral("'%1 00:00:00'").arg(d.toString(Qt::ISODate)); }

// The weeks of a year, each inserted where its number is missing.
QStringList weekStatements(const QString& table, int year) {
    QStringList out;
    const QDate first = firstMonday(year);
    const int weeks = int(first.daysTo(firstMonday(year + 1)) / 7);
    for (int n = 1; n <= weeks; ++n) {
        const QDate monday = first.addDays(7 * (n - 1));
        QStringList days;
        for (int d = 0; d < 7; ++d) days << sqlDate(monday.addDays(d));
        out << QStringLiteral("INSERT INTO %1 (anio, periodo, fein, fema, femi, feju, fefi, fesa, fedo) SELECT %2, %3, "
                              "%4 WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE anio = %2 AND periodo = %3)")
                   .arg(table).arg(year).arg(n).arg(days.join(QStringLiteral(", ")));
    }
    return out;
}

// The demo year's rows of a table copied to another year, where that year has
// no row of the same key.
QString yearCopyStatement(const Table& t, const QString& yearColumn, int year) {
    QStringList columns, picks, same;
    for (const Column& c : t.columns) {
        columns << c.name;
        picks << (c.name.compare(yearColumn, Qt::CaseInsensitive) == 0 ? QString::number(year) : QStringLiteral("b.") + c.name);
    }
    for (const QString& k : t.primaryKey)
        same << (k.compare(yearColumn, Qt::CaseInsensitive) == 0 ? QStringLiteral("n.%1 = %2").arg(k).arg(year)
                                                                  : QStringLiteral("n.%1 = b.%1").arg(k));
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 b WHERE b.%4 = %5 AND NOT EXISTS (SELECT 1 FROM %1 n "
                          "WHERE %6)")
        .arg(t.fullName(), columns.join(QStringLiteral(", ")), picks.join(QStringLiteral(", ")), yearColumn)
        .arg(kDemoYear)
        .arg(same.join(QStringLiteral(" AND ")));
}

// The statements that date an aged contra-recibo and its delivery-note lines
// from the day; each sets the dates outright, so laying them out again on
// another day dates them from that day.
QStringList agedContraReciboStatements(const AgedContraRecibo& a, const QDate& today) {
    const QDate elaborated = today.addDays(-a.age);
    const QDate due = elaborated.addDays(a.term);
    const QDate delivered = elaborated.addDays(-a.delivered);
    const QString which = QStringLiteral("emprempr = %1 AND emprsuc = %2 AND provcls = %3 AND provnum = %4")
                              .arg(a.branch).arg(a.unit).arg(a.providerClass).arg(a.provider);
    return {QStringLiteral("UPDATE ZEP.CORE1 SET anio = %1, corefrxs = %2, corefeve = %3 WHERE %4 AND corenume = %5")
                .arg(due.year()).arg(sqlDate(elaborated), sqlDate(due), which).arg(a.number),
            QStringLiteral("UPDATE ZEP.CARGA1 SET fchrne = %1, facfec = %1, FechaPedido = %2, presef = %3, fchint = %4, "
                           "facven = %4, dplazo = %5 WHERE %6 AND crecib = %7")
                .arg(sqlDate(delivered), sqlDate(elaborated.addDays(-a.ordered)), sqlDate(elaborated), sqlDate(due))
                .arg(a.term).arg(which).arg(a.number)};
}

// A demo-year request's rows copied to another year, where that year has no
// request of the folio: each date moves to the same weekday of the same week
// of the weeks table (ZEP.PERIODO) in that year; a date in no week (the empty
// one) stays. The copy is a request of its own: its unique folio (header and
// lines alike) is the demo's highest but the copy's plus the original's, so
// that no two requests share one.
QString yearRequestStatement(const Table& t, const RequestTable& rt, const YearRequest& r, int year) {
    const auto& yearColumns = rt.yearColumns;
    const auto isYear = [&](const QString& name) {
        for (const char* y : yearColumns)
            if (y && name.compare(QLatin1String(y), Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    const QString weekday = QStringLiteral(
        "CASE b.%1 WHEN o.fein THEN n.fein WHEN o.fema THEN n.fema WHEN o.femi THEN n.femi WHEN o.feju THEN n.feju "
        "WHEN o.fefi THEN n.fefi WHEN o.fesa THEN n.fesa WHEN o.fedo THEN n.fedo END");
    QStringList columns, picks;
    for (const Column& c : t.columns) {
        columns << c.name;
        if (isYear(c.name))
            picks << QString::number(year);
        else if (c.name.compare(QLatin1String(rt.uniqueColumn), Qt::CaseInsensitive) == 0)
            picks << QStringLiteral("(SELECT COALESCE(MAX(h.foldis2), 0) FROM ZEP.DISPERSION h WHERE NOT (h.SucCve = %1 "
                                    "AND h.UopCve = %2 AND h.foldis = %3 AND h.ayodis = %4)) + b.%5")
                         .arg(r.branch).arg(r.unit).arg(r.folio).arg(year).arg(c.name);
        else if (c.type == ColType::Date)
            picks << QStringLiteral("COALESCE((SELECT %1 FROM ZEP.PERIODO o, ZEP.PERIODO n WHERE o.fein <= b.%2 AND "
                                    "o.fedo >= b.%2 AND n.anio = o.anio + %3 AND n.periodo = o.periodo), b.%2)")
                         .arg(weekday.arg(c.name), c.name)
                         .arg(year - kDemoYear);
        else
            picks << QStringLiteral("b.") + c.name;
    }
    const QString which = QStringLiteral("%1.SucCve = %2 AND %1.UopCve = %3 AND %1.foldis = %4 AND %1.ayodis = %5");
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 b WHERE %4 AND NOT EXISTS (SELECT 1 FROM %1 n WHERE %5)")
        .arg(t.fullName(), columns.join(QStringLiteral(", ")), picks.join(QStringLiteral(", ")),
             which.arg(QStringLiteral("b")).arg(r.branch).arg(r.unit).arg(r.folio).arg(kDemoYear),
             which.arg(QStringLiteral("n")).arg(r.branch).arg(r.unit).arg(r.folio).arg(year));
}
} // namespace

QStringList CalendarDemoStatements(const Catalog& cat, const QDate& today) {
    QStringList out;
    const int thisYear = today.year();
    QList<int> weekYears{weekOf(today).first, thisYear, thisYear + 1};
    for (int year = kDemoFirstYear; year <= kDemoLastYear; ++year) weekYears << year;
    std::sort(weekYears.begin(), weekYears.end());
    weekYears.erase(std::unique(weekYears.begin(), weekYears.end()), weekYears.end());
    for (const char* table : kWeekTables)
        if (cat.table(QLatin1String(table)))
            for (int year : weekYears) out << weekStatements(QLatin1String(table), year);
    for (const YearCopy& y : kYearCopies)
        if (const Table* t = cat.table(QLatin1String(y.table)))
            for (int year : {thisYear, thisYear + 1})
                if (year != kDemoYear) out << yearCopyStatement(*t, QLatin1String(y.yearColumn), year);
    if (cat.table(QStringLiteral("ZEP.CAPDISPONIBLE")))
        for (const WeekCash& c : kWeekCash)
            for (int w = 0; w < kCashWeeks; ++w) {
                const auto [year, week] = weekOf(today.addDays(7 * w));
                out << QStringLiteral("INSERT INTO ZEP.CAPDISPONIBLE (SucCve, UopCve, numper, anio, periodo, "
                                      "impdisponible, impdisponible2, UsuAutoriza) SELECT %1, %2, %3, %4, %3, %5, %5, "
                                      "'TESORERO' WHERE NOT EXISTS (SELECT 1 FROM ZEP.CAPDISPONIBLE WHERE SucCve = %1 "
                                      "AND UopCve = %2 AND numper = %3 AND anio = %4)")
                           .arg(c.branch).arg(c.unit).arg(week).arg(year).arg(QLatin1String(c.amount));
            }
    if (cat.table(QStringLiteral("ZEP.CORE1")) && cat.table(QStringLiteral("ZEP.CARGA1")))
        for (const AgedContraRecibo& a : kAgedContraRecibos) out << agedContraReciboStatements(a, today);
    if (thisYear != kDemoYear && cat.table(QLatin1String(kWeekTables[0])))
        for (const YearRequest& r : kYearRequests)
            for (const RequestTable& rt : kRequestTables)
                if (const Table* t = cat.table(QLatin1String(rt.table)))
                    out << yearRequestStatement(*t, rt, r, thisYear);
    return out;
}

const QStringList& SchemaNames() { return kSchemas; }

const QString& PgPublicView() { return kPublicView; }

Catalog Catalog::FromFolder(const QString& dbFolder) {
    Catalog c;
    loadFolder(c, dbFolder);
    return c;
}

const Catalog& Catalog::Builtin() {
    static const Catalog c = FromFolder(QStringLiteral(":/zepdb"));
    return c;
}

// --- DDL ---------------------------------------------------------------------

QString SqliteIndexDdl(const Table& t, const Index& ix) {
    QStringList items;
    for (const QString& c : ix.columns) items << sqliteIndexItem(c);
    return QStringLiteral("CREATE %1INDEX %2.%3 ON %4 (%5)")
        .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), t.schema, ix.name, t.name, items.join(u", "));
}

QString PgIndexDdl(const Table& t, const Index& ix) {
    QStringList items;
    for (const QString& c : ix.columns) items << pgIndexItem(c);
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), ix.name, t.fullName(), items.join(u", "));
}

QString SqliteColumnDdl(const Table& t, const Column& c) {
    QString d = c.name + u' ' + sqliteType(c);
    if (!c.nullable || t.primaryKey.contains(c.name)) d += QStringLiteral(" NOT NULL");
    return d;
}

QString SqliteTableDdl(const Table& t) {
    QStringList parts;
    for (const Column& c : t.columns) parts << SqliteColumnDdl(t, c);
    if (!t.primaryKey.isEmpty()) parts << QStringLiteral("PRIMARY KEY (") + t.primaryKey.join(u", ") + u')';
    for (const ForeignKey& fk : t.foreignKeys) {
        if (schemaOf(fk.refTable) != t.schema) continue;   // other schema file: not enforceable here
        parts << QStringLiteral("FOREIGN KEY (") + fk.columns.join(u", ") + QStringLiteral(") REFERENCES ") +
                     tableOf(fk.refTable) + QStringLiteral(" (") + fk.refColumns.join(u", ") + u')';
    }
    return QStringLiteral("CREATE TABLE ") + t.fullName() + QStringLiteral(" (\n  ") + parts.join(QStringLiteral(",\n  ")) +
           QStringLiteral("\n)");
}

QStringList SqliteDdl(const Catalog& cat, const QString& schema) {
    QStringList out;
    for (const Table& t : cat.tables) {
        if (t.schema != schema) continue;
        out << SqliteTableDdl(t);
        for (const Index& ix : t.indexes) out << SqliteIndexDdl(t, ix);
    }
    return out;
}

QStringList PgDdlPrelude(const QString& caseCollation) {
    QStringList out;
    for (const QString& s : kSchemas) out << QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + s;
    out << QStringLiteral("CREATE OR REPLACE VIEW %1 AS SELECT 'X'::varchar(1) AS dummy").arg(kPublicView);
    out << QStringLiteral("CREATE OR REPLACE FUNCTION public.zep_to_date(text, text) RETURNS timestamp(0) "
                          "LANGUAGE sql IMMUTABLE AS $$ SELECT to_timestamp($1, $2)::timestamp(0) $$");
    out << QStringLiteral("CREATE OR REPLACE FUNCTION public.zep_to_date(text) RETURNS timestamp(0) "
                          "LANGUAGE sql IMMUTABLE AS $$ SELECT to_timestamp($1, 'YYYY-MM-DD HH24:MI:SS')::timestamp(0) $$");
    // functions the statements use in the original database's dialect
    const char* functions[] = {
        "zep_rtrim(text) RETURNS text AS $$ SELECT NULLIF(rtrim($1), '') $$",
        "zep_rtrim(text, text) RETURNS text AS $$ SELECT NULLIF(rtrim($1, $2), '') $$",
        "zep_ltrim(text) RETURNS text AS $$ SELECT NULLIF(ltrim($1), '') $$",
        "zep_ltrim(text, text) RETURNS text AS $$ SELECT NULLIF(ltrim($1, $2), '') $$",
        "zep_to_char(numeric, text) RETURNS text AS $$ SELECT to_char($1, $2) $$",
        "zep_to_char(timestamp, text) RETURNS text AS $$ SELECT to_char($1, $2) $$",
        ("zep_to_char(text, text) RETURNS text AS $$ SELECT CASE WHEN $2 ~ '^[90.,SDGFMsdgfm ]+$' "
         "THEN to_char($1::numeric, $2) ELSE to_char($1::timestamp, $2) END $$"),
        "zep_to_char(numeric) RETURNS text AS $$ SELECT $1::text $$",
        "zep_to_char(timestamp) RETURNS text AS $$ SELECT to_char($1, 'YYYY-MM-DD HH24:MI:SS') $$",
        "zep_to_char(text) RETURNS text AS $$ SELECT $1 $$",
        "zep_extract(text, timestamp) RETURNS integer AS $$ SELECT date_part($1, $2)::integer $$",
        "zep_extract(text, text) RETURNS integer AS $$ SELECT date_part($1, $2::timestamp)::integer $$",
        "instr(text, text) RETURNS integer AS $$ SELECT strpos($1, $2) $$",
        "to_number(text) RETURNS numeric AS $$ SELECT NULLIF(trim($1), '')::numeric $$",
    };
    QStringList fns;
    for (const char* f : functions) fns << QString::fromLatin1(f);
    // text columns sort and compare bytewise ("C"); case changes follow the letters
    const QString coll = caseCollation.isEmpty() ? QString() : QStringLiteral(" COLLATE \"%1\"").arg(caseCollation);
    fns << QStringLiteral("zep_upper(text) RETURNS text AS $$ SELECT upper($1%1) $$").arg(coll)
        << QStringLiteral("zep_lower(text) RETURNS text AS $$ SELECT lower($1%1) $$").arg(coll);
    for (const QString& f : fns)
        out << QStringLiteral("CREATE OR REPLACE FUNCTION public.") +
                   QString(f).replace(QLatin1String(" AS $$"), QLatin1String(" LANGUAGE sql IMMUTABLE AS $$"));
    return out;
}

QStringList PgPublicFunctions() {
    static const QRegularExpression fn(QStringLiteral(R"re(FUNCTION public\.([a-z_]+)\()re"));
    QStringList names;
    for (const QString& s : PgDdlPrelude({}))
        if (const auto m = fn.match(s); m.hasMatch() && !names.contains(m.captured(1))) names << m.captured(1);
    return names;
}

QString PgColumnDdl(const Column& c) {
    QString d = c.name + u' ' + pgType(c);
    if (!c.nullable) d += QStringLiteral(" NOT NULL");
    return d;
}

QStringList PgTableDdl(const Table& t) {
    QStringList parts;
    for (const Column& c : t.columns) parts << PgColumnDdl(c);
    if (!t.primaryKey.isEmpty()) parts << QStringLiteral("PRIMARY KEY (") + t.primaryKey.join(u", ") + u')';
    QStringList out{QStringLiteral("CREATE TABLE ") + t.fullName() + QStringLiteral(" (\n  ") +
                    parts.join(QStringLiteral(",\n  ")) + QStringLiteral("\n)") +
                    (t.fillfactor > 0 ? QStringLiteral(" WITH (fillfactor = %1)").arg(t.fillfactor) : QString())};
    if (!t.description.isEmpty()) out << PgCommentDdl(t);
    return out;
}

QString PgCommentDdl(const Table& t) {
    return QStringLiteral("COMMENT ON TABLE %1 IS %2")
        .arg(t.fullName(), t.description.isEmpty()
                               ? QStringLiteral("NULL")
                               : u'\'' + QString(t.description).replace(u'\'', QStringLiteral("''")) + u'\'');
}

QStringList PgDdlTables(const Catalog& cat, const QString& caseCollation) {
    QStringList out = PgDdlPrelude(caseCollation);
    for (const Table& t : cat.tables) {
        out << PgTableDdl(t);
        for (const Index& ix : t.indexes) out << PgIndexDdl(t, ix);
    }
    return out;
}

QList<std::pair<QString, QString>> PgForeignKeys(const Table& t) {
    QList<std::pair<QString, QString>> out;
    int n = 0;
    for (const ForeignKey& fk : t.foreignKeys) {
        const QString name = QStringLiteral("%1_FK%2").arg(t.name).arg(++n);
        out.append({name, QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%5)")
                              .arg(t.fullName(), name, fk.columns.join(u", "), fk.refTable, fk.refColumns.join(u", "))});
    }
    return out;
}

QStringList PgDdlConstraints(const Catalog& cat) {
    QStringList out;
    for (const Table& t : cat.tables)
        for (const auto& [name, sql] : PgForeignKeys(t)) out << sql;
    return out;
}

// --- creation ------------------------------------------------------------------

QStringList DefinitionsRow(const Catalog& cat) {
    if (!cat.table(QStringLiteral("ZEP.ZEPDEFINICION")) || cat.fingerprint.isEmpty()) return {};
    return {QStringLiteral("DELETE FROM ZEP.ZEPDEFINICION"),
            QStringLiteral("INSERT INTO ZEP.ZEPDEFINICION (huella, version) VALUES ('%1', '%2')")
                .arg(cat.fingerprint, QString::fromLatin1(PackageVersion()).replace(u'\'', QStringLiteral("''")))};
}

QString SystemKeysStatement(const Catalog& cat, bool postgres) {
    if (!cat.table(QStringLiteral("ZEP.CONTROLSISTEMA"))) return {};
    // 16 bytes of the engine's strong random numbers, as 32 hexadecimal
    // digits. The server has no call for bare random bytes (without an
    // extension of its own): a random UUID holds 122 random bits (6 are
    // fixed), so the key is the first 16 bytes of the SHA-256 of two of them.
    const QString fresh = postgres ? QStringLiteral("upper(left(encode(sha256(convert_to(gen_random_uuid()::text || "
                                                    "gen_random_uuid()::text, 'UTF8')), 'hex'), 32))")
                                   : QStringLiteral("upper(hex(randomblob(16)))");
    const auto none = [](const char* column) {
        return QStringLiteral("(%1 IS NULL OR rtrim(%1) IN ('<NONE>', ''))").arg(QLatin1String(column));
    };
    return QStringLiteral("UPDATE ZEP.CONTROLSISTEMA SET CtrlSisKey = CASE WHEN %1 THEN %3 ELSE CtrlSisKey END, "
                          "CtrlSisKeyPlus = CASE WHEN %2 THEN %3 ELSE CtrlSisKeyPlus END WHERE %1 OR %2")
        .arg(none("CtrlSisKey"), none("CtrlSisKeyPlus"), fresh);
}

QString LaterVersionRefusal(const QString& recorded) {
    const QString mine = QString::fromLatin1(PackageVersion());
    const QVersionNumber theirs = QVersionNumber::fromString(recorded), ours = QVersionNumber::fromString(mine);
    if (theirs.isNull() || QVersionNumber::compare(theirs, ours) <= 0) return {};
    return QStringLiteral("the database holds the definitions of zep %1, a later version than this package's (zep %2): "
                          "this zepdb does not take it back to its own; install the package of version %1 or later on "
                          "this machine and run its zepdb; nothing was changed")
        .arg(recorded, mine);
}

namespace {

// "ZEP 1,234 rows, CATALOGOS 1 row": the schemas that hold rows.
QString heldRows(const QList<std::pair<QString, qint64>>& held) {
    QStringList parts;
    for (const auto& [schema, rows] : held)
        parts << QStringLiteral("%1 %2 %3").arg(schema, QLocale(QLocale::English).toString(rows),
                                               rows == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
    return parts.join(QStringLiteral(", "));
}

// The rows of the schema files of the folder, per schema that holds any,
// less the tool's own (OwnRows()); a file that cannot be read as a database
// counts as holding rows (-1).
QList<std::pair<QString, qint64>> sqliteHeldRows(const Catalog& cat, const QString& folder, QString* unreadable) {
    const QMap<QString, QString> own = OwnRows(cat);
    QList<std::pair<QString, qint64>> held;
    for (const QString& s : kSchemas) {
        const QString path = QDir(folder).filePath(s + QStringLiteral(".db"));
        if (!QFileInfo::exists(path)) continue;
        sqlite3* db = nullptr;
        bool good = Sqlite().sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
        qint64 rows = 0;
        QStringList tables;
        sqlite3_stmt* st = nullptr;
        good = good && Sqlite().sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", -1, &st, nullptr) == SQLITE_OK;
        int rc = SQLITE_DONE;
        while (good && (rc = Sqlite().sqlite3_step(st)) == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char*>(Sqlite().sqlite3_column_text(st, 0)));
        good = good && rc == SQLITE_DONE;
        Sqlite().sqlite3_finalize(st);
        for (const QString& t : tables) {
            const QString counted = QStringLiteral("SELECT count(*) FROM \"") +
                                    QString(t).replace(u'"', QStringLiteral("\"\"")) + u'"';
            const QString ownRows = own.value(s + u'.' + t.toUpper());
            for (const QString& sql : {counted, ownRows.isEmpty() ? QString() : counted + QStringLiteral(" WHERE ") + ownRows}) {
                if (sql.isEmpty()) continue;
                st = nullptr;
                good = good && Sqlite().sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
                       Sqlite().sqlite3_step(st) == SQLITE_ROW;
                if (good) rows += (sql == counted ? 1 : -1) * Sqlite().sqlite3_column_int64(st, 0);
                Sqlite().sqlite3_finalize(st);
            }
        }
        if (!good && unreadable && unreadable->isEmpty())
            *unreadable = path + QStringLiteral(": ") + QString::fromUtf8(db ? Sqlite().sqlite3_errmsg(db) : "cannot be opened");
        Sqlite().sqlite3_close(db);
        if (!good) held.append({s, -1});
        else if (rows > 0) held.append({s, rows});
    }
    return held;
}

// "SCHEMA.NAME" of the views, functions and triggers the definitions'
// statements for one engine create, by kind ("VIEW", "FUNCTION", "TRIGGER").
QMap<QString, QStringList> createdObjects(const Catalog& cat, bool pg) {
    static const QRegularExpression created(
        QStringLiteral("\\bCREATE\\s+(?:OR\\s+REPLACE\\s+)?(VIEW|FUNCTION|TRIGGER)\\s+([A-Za-z0-9_.]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QMap<QString, QStringList> out;
    for (const View& v : cat.views)
        for (auto m = created.globalMatch(pg ? v.pgSql : v.sqliteSql); m.hasNext();) {
            const auto one = m.next();
            out[one.captured(1).toUpper()] << one.captured(2).toUpper();
        }
    // and those earlier definitions made (a server's trigger is named
    // without its schema)
    for (const QString& kind : {QStringLiteral("VIEW"), QStringLiteral("FUNCTION"), QStringLiteral("TRIGGER")})
        for (const QString& name : cat.retiredObjects.value(kind))
            out[kind] << (pg && kind == u"TRIGGER" ? name.section(u'.', 1) : name);
    return out;
}

// "SCHEMA.TABLE" of every table that is this tool's: those the definitions
// make and those earlier ones made.
QStringList ownTables(const Catalog& cat) {
    QStringList out = cat.retired;
    for (const Table& t : cat.tables) out << t.fullName();
    return out;
}

// The tables, views and triggers of the schema files of the folder that
// this tool did not make ("table zep.k1_sitio", "view zep.k1_vista"), which
// making the files anew would drop; a file that cannot be read names none.
QStringList sqliteForeignObjects(const Catalog& cat, const QString& folder) {
    const QStringList tables = ownTables(cat);
    const QMap<QString, QStringList> created = createdObjects(cat, false);
    QStringList found;
    for (const QString& s : kSchemas) {
        const QString path = QDir(folder).filePath(s + QStringLiteral(".db"));
        if (!QFileInfo::exists(path)) continue;
        sqlite3* db = nullptr;
        sqlite3_stmt* st = nullptr;
        if (Sqlite().sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            Sqlite().sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view', 'trigger') "
                                            "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type, name",
                                        -1, &st, nullptr) == SQLITE_OK) {
            while (Sqlite().sqlite3_step(st) == SQLITE_ROW) {
                const QString type = QString::fromUtf8(reinterpret_cast<const char*>(Sqlite().sqlite3_column_text(st, 0)));
                const QString name = QString::fromUtf8(reinterpret_cast<const char*>(Sqlite().sqlite3_column_text(st, 1)));
                const QString full = s + u'.' + name.toUpper();
                const bool own = type == u"table" ? tables.contains(full, Qt::CaseInsensitive)
                                                  : created.value(type.toUpper()).contains(full);
                if (!own) found << type + u' ' + s.toLower() + u'.' + name.toLower();
            }
        }
        Sqlite().sqlite3_finalize(st);
        Sqlite().sqlite3_close(db);
    }
    return found;
}

// The package's version that recorded the definitions of the folder's
// database (ZEP.ZEPDEFINICION), "" when none is recorded or it cannot be read.
QString sqliteRecordedVersion(const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("ZEP.db"));
    if (!QFileInfo::exists(path)) return {};
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    QString version;
    if (Sqlite().sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        Sqlite().sqlite3_prepare_v2(db, "SELECT version FROM ZEPDEFINICION", -1, &st, nullptr) == SQLITE_OK &&
        Sqlite().sqlite3_step(st) == SQLITE_ROW)
        version = QString::fromUtf8(reinterpret_cast<const char*>(Sqlite().sqlite3_column_text(st, 0))).trimmed();
    Sqlite().sqlite3_finalize(st);
    Sqlite().sqlite3_close(db);
    return version;
}

// The refusal of objects that this tool did not make, on either engine.
QString foreignObjectsRefused(const QStringList& others) {
    return QStringLiteral("objects that this tool did not make would be dropped with its schemas (%1); drop or move "
                          "them first; nothing was changed")
        .arg(others.join(QStringLiteral(", ")));
}

} // namespace


bool CreateSqlite(const Catalog& cat, const QString& folder, bool demo, Existing existing, QString* error,
                  Refusal* refusal) {
    if (refusal) *refusal = Refusal::None;
    auto fail = [&](const QString& e) { if (error) *error = e; return false; };
    auto refuse = [&](Refusal why, const QString& e) {
        if (refusal) *refusal = why;
        return fail(e);
    };
    if (!cat.errors.isEmpty()) return fail(cat.errors.join(u'\n'));
    if (QString why; !qv::data::LoadSqlite(&why)) return fail(why);
    // Nothing the tool did not make goes with its schema files, replaced or not.
    if (const QStringList others = sqliteForeignObjects(cat, folder); !others.isEmpty())
        return refuse(Refusal::Always, foreignObjectsRefused(others));
    // Nor is a later version's database made anew, with rows or without.
    if (const QString later = LaterVersionRefusal(sqliteRecordedVersion(folder)); !later.isEmpty())
        return refuse(Refusal::Always, later);
    if (existing == Existing::Keep) {
        QString unreadable;
        const auto held = sqliteHeldRows(cat, folder, &unreadable);
        if (!unreadable.isEmpty())
            return refuse(Refusal::Kept,
                          QStringLiteral("%1 holds a file that cannot be read as a database (%2); nothing was changed")
                              .arg(folder, unreadable));
        if (!held.isEmpty())
            return refuse(Refusal::Kept, QStringLiteral("the database in %1 holds rows (%2); nothing was changed")
                                             .arg(folder, heldRows(held)));
    }
    if (!QDir().mkpath(folder)) return fail(QStringLiteral("cannot create folder ") + folder);
    sqlite3* db = nullptr;
    Sqlite().sqlite3_open(":memory:", &db);
    // the indexes over expressions call the functions the statements use
    qv::data::RegisterSqliteFunctions(db);
    auto exec = [&](const QString& sql) {
        char* msg = nullptr;
        if (Sqlite().sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
            QString e = QString::fromUtf8(msg ? msg : "error") + QStringLiteral(" in: ") + sql;
            Sqlite().sqlite3_free(msg);
            return fail(e);
        }
        return true;
    };
    bool ok = true;
    for (const QString& s : kSchemas) {
        const QString path = QDir(folder).filePath(s + QStringLiteral(".db"));
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        // readable by its owner only, before anything is written into it; the
        // journal files the engine makes beside it take the same permissions.
        // The one descriptor opened outside the library: a file that did not
        // exist a moment ago, which no session of this process (or any other)
        // can hold a lock on, so closing it takes no session's locks.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) ok = ok && fail(QStringLiteral("cannot create ") + path);
        else ::close(fd);
        ok = ok && exec(QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(QString(path).replace(u'\'', QStringLiteral("''")), s));
        ok = ok && exec(QStringLiteral("PRAGMA %1.journal_mode=WAL").arg(s));
    }
    ok = ok && exec(QStringLiteral("BEGIN"));
    for (const QString& s : kSchemas)
        for (const QString& stmt : SqliteDdl(cat, s)) ok = ok && exec(stmt);
    for (const View& v : cat.views)
        if (!v.sqliteSql.trimmed().isEmpty()) ok = ok && exec(v.sqliteSql);
    for (const QString& stmt : cat.baseStatements) ok = ok && exec(stmt);
    if (demo)
        for (const QString& stmt : cat.demoStatements) ok = ok && exec(stmt);
    if (const QString keys = SystemKeysStatement(cat, false); !keys.isEmpty()) ok = ok && exec(keys);
    for (const QString& stmt : DefinitionsRow(cat)) ok = ok && exec(stmt);
    ok = ok && exec(QStringLiteral("COMMIT"));
    Sqlite().sqlite3_close(db);
    return ok;
}

// What dropping the schemas with CASCADE would take that is not this tool's
// own, each object named ("materialized view zep.mv", "table column
// public.t.c"); parts of an object named already (its indexes, its row type)
// are not named again. The tool's own: the schemas; in them, the tables the
// definitions make or made (Catalog::retired) with their indexes,
// constraints, defaults, sequences and row types; and the views, functions
// and triggers the definitions create; and the default privileges that
// `zepdb grant` gives in them (GrantsOwnDefaultPrivileges(), db/Accounts.h).
// A table of any other name is the site's, empty or not. Everything else goes with the schemas
// only by CASCADE: a materialized view or a type made in a schema, a column,
// view, key or trigger of another schema that rests on one of them, default
// privileges of other rights.
QStringList pgForeignDependents(PGconn* c, const Catalog& cat, QString* error) {
    const QMap<QString, QStringList> created = createdObjects(cat, true);
    const auto lower = [](QStringList names) {
        for (QString& n : names) n = n.toLower();
        return names;
    };
    const QStringList views = lower(created.value(QStringLiteral("VIEW"))),
                      functions = lower(created.value(QStringLiteral("FUNCTION"))),
                      triggers = lower(created.value(QStringLiteral("TRIGGER"))), tables = lower(ownTables(cat));
    QStringList schemas;
    for (const QString& sc : kSchemas) schemas << sc.toLower();
    QString failed;
    const QStringList grants = GrantsOwnDefaultPrivileges(c, schemas, &failed);
    if (!failed.isEmpty()) {
        if (error) *error = failed;
        return {QString()};   // not known: nothing may be dropped
    }
    const QByteArray a1 = pgNames(schemas), a2 = pgNames(views), a3 = pgNames(functions), a4 = pgNames(triggers),
                     a5 = pgNames(tables), a6 = pgNames(grants);
    const char* values[] = {a1.constData(), a2.constData(), a3.constData(), a4.constData(), a5.constData(),
                            a6.constData()};
    // Everything the drop would take: the schemas, what depends on them, on
    // through the dependents' dependents; an object whose internal part goes
    // goes whole (the view of a rule).
    PGresult* r = Pq().PQexecParams(c, R"(
WITH RECURSIVE ns AS (SELECT oid FROM pg_namespace WHERE nspname = ANY($1::text[])),
gone(classid, objid, objsubid) AS (
    SELECT 'pg_namespace'::regclass::oid, oid, 0 FROM ns
  UNION
    SELECT CASE WHEN up THEN d.refclassid ELSE d.classid END, CASE WHEN up THEN d.refobjid ELSE d.objid END,
           CASE WHEN up THEN 0 ELSE d.objsubid END
      FROM gone g JOIN pg_depend d
        ON (d.refclassid = g.classid AND d.refobjid = g.objid AND (g.objsubid = 0 OR d.refobjsubid = g.objsubid)
            AND d.deptype IN ('n', 'a', 'i', 'e'))
        OR (d.classid = g.classid AND d.objid = g.objid AND d.deptype = 'i'),
           LATERAL (SELECT d.classid = g.classid AND d.objid = g.objid AND d.deptype = 'i' AS up) u
),
classified AS (
  SELECT g.*, CASE g.classid
    WHEN 'pg_namespace'::regclass THEN true
    WHEN 'pg_class'::regclass THEN EXISTS (SELECT 1 FROM pg_class k JOIN pg_namespace n ON n.oid = k.relnamespace
        WHERE k.oid = g.objid AND ((k.relnamespace IN (SELECT oid FROM ns) AND (k.relkind IN ('i', 'S')
              OR (k.relkind = 'r' AND lower(n.nspname || '.' || k.relname) = ANY($5::text[]))
              OR (k.relkind = 'v' AND lower(n.nspname || '.' || k.relname) = ANY($2::text[]))))
          OR (n.nspname = 'pg_toast' AND k.relkind IN ('t', 'i'))))
    WHEN 'pg_type'::regclass THEN EXISTS (SELECT 1 FROM pg_type t LEFT JOIN pg_type e ON e.oid = t.typelem
        WHERE t.oid = g.objid AND t.typnamespace IN (SELECT oid FROM ns) AND (t.typrelid <> 0 OR e.typrelid <> 0))
    WHEN 'pg_constraint'::regclass THEN EXISTS (SELECT 1 FROM pg_constraint k JOIN pg_class t ON t.oid = k.conrelid
        WHERE k.oid = g.objid AND k.connamespace IN (SELECT oid FROM ns) AND t.relnamespace IN (SELECT oid FROM ns))
    WHEN 'pg_attrdef'::regclass THEN EXISTS (SELECT 1 FROM pg_attrdef a JOIN pg_class t ON t.oid = a.adrelid
        WHERE a.oid = g.objid AND t.relnamespace IN (SELECT oid FROM ns))
    WHEN 'pg_rewrite'::regclass THEN EXISTS (SELECT 1 FROM pg_rewrite w JOIN pg_class t ON t.oid = w.ev_class
        WHERE w.oid = g.objid AND w.rulename = '_RETURN' AND t.relnamespace IN (SELECT oid FROM ns))
    WHEN 'pg_trigger'::regclass THEN EXISTS (SELECT 1 FROM pg_trigger t JOIN pg_class k ON k.oid = t.tgrelid
        WHERE t.oid = g.objid AND k.relnamespace IN (SELECT oid FROM ns)
          AND (t.tgisinternal OR lower(t.tgname) = ANY($4::text[])))
    WHEN 'pg_proc'::regclass THEN EXISTS (SELECT 1 FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
        WHERE p.oid = g.objid AND p.pronamespace IN (SELECT oid FROM ns)
          AND lower(n.nspname || '.' || p.proname) = ANY($3::text[]))
    WHEN 'pg_default_acl'::regclass THEN g.objid = ANY($6::oid[])
    ELSE false END AS own
  FROM gone g
)
SELECT (pg_identify_object(c.classid, c.objid, c.objsubid)).type || ' '
       || (pg_identify_object(c.classid, c.objid, c.objsubid)).identity AS what
  FROM classified c
 WHERE NOT c.own
   AND NOT EXISTS (SELECT 1 FROM pg_depend d JOIN classified o
                     ON o.classid = d.refclassid AND o.objid = d.refobjid AND NOT o.own
                    AND (o.objsubid = 0 OR o.objsubid = d.refobjsubid)
                  WHERE d.classid = c.classid AND d.objid = c.objid AND d.objsubid = c.objsubid
                    AND d.deptype IN ('i', 'a', 'e') AND NOT (o.classid = c.classid AND o.objid = c.objid))
 ORDER BY what)",
                               6, nullptr, values, nullptr, nullptr, 0);
    QStringList found;
    if (Pq().PQresultStatus(r) != PGRES_TUPLES_OK) {
        if (error) *error = QString::fromUtf8(Pq().PQresultErrorMessage(r)).trimmed();
        found << QString();   // not known: nothing may be dropped
    } else {
        for (int i = 0; i < Pq().PQntuples(r); ++i) found << QString::fromUtf8(Pq().PQgetvalue(r, i, 0));
    }
    Pq().PQclear(r);
    return found;
}

bool CreatePostgres(const Catalog& cat, const QString& conninfo, bool demo, Existing existing, QString* error,
                    Refusal* refusal) {
    if (refusal) *refusal = Refusal::None;
    auto fail = [&](const QString& e) { if (error) *error = e; return false; };
    if (!cat.errors.isEmpty()) return fail(cat.errors.join(u'\n'));
    QString refused;
    PGconn* c = pgConnect(conninfo, &refused);
    if (!c) return fail(refused);
    auto exec = [&](const QString& sql) {
        PGresult* r = Pq().PQexec(c, sql.toUtf8().constData());
        const bool good = Pq().PQresultStatus(r) == PGRES_COMMAND_OK || Pq().PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!good) {
            if (error) *error = QString::fromUtf8(Pq().PQresultErrorMessage(r)).trimmed() + QStringLiteral(" in: ") + sql;
        }
        Pq().PQclear(r);
        return good;
    };
    bool ok = exec(QStringLiteral("SET client_min_messages = warning")) && exec(QStringLiteral("BEGIN"));
    // Made by the owner's own login: an account that holds more would run
    // what the owner defined on its tables (the rows counted, the version
    // read) with those rights, and would own what it makes.
    if (ok) {
        QString failure;
        const QString above = pgAboveTheOwner(c, QStringLiteral("zepdb create"), &failure);
        if (!failure.isEmpty() || !above.isEmpty()) {
            ok = false;
            if (refusal) *refusal = Refusal::Always;
            if (error) *error = failure.isEmpty() ? above : failure;
        }
    }
    // Nothing the tool did not make goes with its schemas, replaced or not.
    if (ok) {
        QString failed;
        const QStringList others = pgForeignDependents(c, cat, &failed);
        if (!others.isEmpty()) {
            ok = false;
            if (refusal) *refusal = Refusal::Always;
            if (error)
                *error = !failed.isEmpty()
                             ? QStringLiteral("what depends on the schemas could not be read (%1); nothing was changed")
                                   .arg(failed)
                             : foreignObjectsRefused(others);
        }
    }
    // Nor is a later version's database made anew, with rows or without.
    if (ok) {
        QString failure;
        const QList<QStringList> table = pgRows(c, "SELECT to_regclass('zep.zepdefinicion') IS NOT NULL", {}, &failure);
        const QList<QStringList> recorded = table.value(0).value(0) == u"t"
                                                ? pgRows(c, "SELECT version FROM zep.zepdefinicion", {}, &failure)
                                                : QList<QStringList>();
        const QString later = LaterVersionRefusal(recorded.isEmpty() ? QString() : recorded.first().value(0).trimmed());
        if (!failure.isEmpty()) {
            ok = false;
            if (refusal) *refusal = Refusal::Always;
            if (error) *error = QStringLiteral("the definitions the database records could not be read (%1); nothing "
                                               "was changed").arg(failure);
        } else if (!later.isEmpty()) {
            ok = false;
            if (refusal) *refusal = Refusal::Always;
            if (error) *error = later;
        }
    }
    if (ok && existing == Existing::Keep) {
        // the rows of every table of the schemas that would be dropped, counted
        // inside the transaction that drops them
        // (less the tool's own rows)
        const QMap<QString, QString> own = OwnRows(cat);
        QList<std::pair<QString, qint64>> held;
        for (const QString& s : kSchemas) {
            QString failure;
            const QList<QStringList> tables =
                pgRows(c, "SELECT tablename FROM pg_tables WHERE schemaname = $1 ORDER BY 1", {s.toLower().toUtf8()},
                       &failure);
            if (!failure.isEmpty()) {
                ok = false;
                if (error) *error = failure;
                break;
            }
            QString sum;
            for (const QStringList& t : tables) {
                const QString from = QString::fromUtf8(pgIdentifier(c, s.toLower().toUtf8()) + '.' +
                                                       pgIdentifier(c, t.value(0).toUtf8()));
                sum += (sum.isEmpty() ? QString() : QStringLiteral(" + ")) + QStringLiteral("(SELECT count(*) FROM %1)").arg(from);
                if (const QString ownRows = own.value(s + u'.' + t.value(0).toUpper()); !ownRows.isEmpty())
                    sum += QStringLiteral(" - (SELECT count(*) FROM %1 WHERE %2)").arg(from, ownRows);
            }
            if (sum.isEmpty()) continue;
            PGresult* r = Pq().PQexec(c, (QStringLiteral("SELECT ") + sum).toUtf8().constData());
            if (Pq().PQresultStatus(r) != PGRES_TUPLES_OK) {
                ok = false;
                if (error) *error = QString::fromUtf8(Pq().PQresultErrorMessage(r)).trimmed();
            } else if (const qint64 rows = QByteArray(Pq().PQgetvalue(r, 0, 0)).toLongLong(); rows > 0) {
                held.append({s, rows});
            }
            Pq().PQclear(r);
            if (!ok) break;
        }
        if (ok && !held.isEmpty()) {
            ok = false;
            if (refusal) *refusal = Refusal::Kept;
            if (error) *error = QStringLiteral("the database holds rows (%1); nothing was changed").arg(heldRows(held));
        }
    }
    for (const QString& s : kSchemas) ok = ok && exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(s));
    const QString caseCollation = pgCaseCollation(c);
    for (const QString& s : PgDdlTables(cat, caseCollation)) ok = ok && exec(s);
    for (const View& v : cat.views)
        if (!v.pgSql.trimmed().isEmpty()) ok = ok && exec(v.pgSql);
    for (const QString& s : cat.baseStatements) ok = ok && exec(s);
    if (demo)
        for (const QString& s : cat.demoStatements) ok = ok && exec(s);
    for (const QString& s : PgDdlConstraints(cat)) ok = ok && exec(s);
    if (const QString keys = SystemKeysStatement(cat, true); !keys.isEmpty()) ok = ok && exec(keys);
    for (const QString& s : DefinitionsRow(cat)) ok = ok && exec(s);
    // The program users' database users reach the schemas (zepdb roles, the
    // group role's rights given again where the schemas were made anew).
    if (ok) {
        PGresult* r = Pq().PQexec(c, "SELECT 1 FROM pg_roles WHERE rolname = 'zep_usuarios'");
        const bool group = Pq().PQresultStatus(r) == PGRES_TUPLES_OK && Pq().PQntuples(r) == 1;
        Pq().PQclear(r);
        for (const QString& s : kSchemas)
            if (group) ok = ok && exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO zep_usuarios").arg(s));
    }
    // the users made here handed over to the accounts' functions, where
    // zepdb roles made them
    if (ok) {
        QString failure;
        ok = HandOverUsersNames(c, &failure);
        if (!ok && error) *error = failure;
    }
    ok = ok && exec(QStringLiteral("COMMIT"));
    Pq().PQfinish(c);
    return ok;
}

bool AnalyzePostgres(const Catalog& cat, const QString& conninfo, QString* error) {
    PGconn* c = pgConnect(conninfo, error);
    if (!c) return false;
    QStringList tables;
    for (const Table& t : cat.tables) tables << t.fullName().toLower();
    QString failure;
    const QStringList present = pgPresent(c,
                                          "SELECT n.nspname || '.' || t.relname FROM pg_class t JOIN pg_namespace n "
                                          "ON n.oid = t.relnamespace WHERE t.relkind IN ('r', 'p') AND "
                                          "n.nspname || '.' || t.relname = ANY($1::text[]) ORDER BY 1",
                                          tables, &failure);
    bool ok = failure.isEmpty();
    if (ok && !present.isEmpty()) {
        QByteArray sql = "ANALYZE ";
        for (int i = 0; i < present.size(); ++i) {
            const QStringList parts = present[i].split(u'.');
            if (i) sql += ", ";
            sql += pgIdentifier(c, parts.value(0).toUtf8()) + '.' + pgIdentifier(c, parts.value(1).toUtf8());
        }
        ok = pgRun(c, sql, &failure);
    }
    if (!ok && error) *error = failure;
    Pq().PQfinish(c);
    return ok;
}

} // namespace qv::db
