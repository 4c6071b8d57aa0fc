// zepdb: creates the database of the system from the table definitions.
//   zepdb create --sqlite DIR [--demo] [--replace]
//   zepdb create --pg "CONNINFO" [--demo] [--replace]
//   zepdb upgrade --sqlite DIR | --pg "CONNINFO"  [--wait SECONDS]
//   zepdb analyze --sqlite DIR | --pg "CONNINFO"
//   zepdb grant --pg "CONNINFO" ACCOUNT [ACCOUNT ...]
//   zepdb roles --pg "CONNINFO" [--wait SECONDS] ACCOUNT [ACCOUNT ...]
//   zepdb ddl --sqlite|--pg
//   zepdb tables
//   zepdb --help        (or -h) the usage, on the standard output; after a
//                       command, that command's
//   zepdb --version     the package's whole version (with the commit it was
//                       built from) and its definitions' fingerprint
//
// `create --pg` makes the database named by the connection string when the
// server does not have it and the account may make databases, and says so;
// else it tells how to have it made. `create` refuses a folder or database
// whose schemas hold any row (naming each schema and its row count) and
// changes nothing; with --replace it drops and makes them anew without asking.
// Objects it did not make that would go with its schemas (a table, view or
// trigger of the site's) are refused either way, each one named; the default
// privileges `grant` gave in them are its own and go with them (`grant` is
// run again after).
//
// A PostgreSQL database gets its planner statistics (ANALYZE of the tool's own
// tables) as soon as it is created and loaded; `analyze` gathers them again
// after a bulk load into an existing database (both engines).
//
// `upgrade` brings a database made by an earlier version of the definitions
// to these, keeping every row (qv::db::UpgradeSqlite / UpgradePostgres);
// `roles`, run by the server's superuser, lets the accounts named save and
// delete the programs' users, their rows and their database users; an
// account not named saves and deletes none (qv::db::UserRolesPostgres).
//
// `grant`, run by the account that made the database (or a member of its
// role that inherits its rights, or the server's superuser), lets each
// account named (a clerk's own login, or a group role of the clerks) work it
// with the rights the four programs need (qv::db::GrantPostgres). Another
// account is refused before anything is given, told which account owns the
// schemas; each account is said to hold the rights only once the server
// shows it holds them.
#include "db/Accounts.h"
#include "db/DefinitionsStamp.h"
#include "db/PgSteps.h"
#include "db/PackageBuild.h"
#include "db/Schema.h"
#include "db/Upgrade.h"
#include "runtime/data/SqliteFunctions.h"
#include "runtime/data/SqliteLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

#include <libpq-fe.h>

namespace {

// ANALYZE of every schema file of the folder.
bool AnalyzeSqlite(const QString& folder, QString* error)
{
    if (!qv::data::LoadSqlite(error))
        return false;
    using qv::data::Sqlite;
    bool ok = true;
    for (const char* s : {"ZEP", "CATALOGOS", "ZOZIDIZER3", "CFD", "KELD2015", "KELD2009", "PLONDA", "FINANZAS",
                          "REC_HUM"}) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(s) + QStringLiteral(".db"));
        if (!QFileInfo::exists(path))
            continue;
        sqlite3* db = nullptr;
        char* msg = nullptr;
        const bool opened = Sqlite().sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
        if (opened)
            qv::data::RegisterSqliteFunctions(db);   // the indexes over expressions call them
        if (!opened || Sqlite().sqlite3_exec(db, "ANALYZE", nullptr, nullptr, &msg) != SQLITE_OK) {
            *error = path + QStringLiteral(": ") + QString::fromUtf8(msg ? msg : Sqlite().sqlite3_errmsg(db));
            ok = false;
        }
        Sqlite().sqlite3_free(msg);
        Sqlite().sqlite3_close(db);
    }
    return ok;
}

// The database the connection string names, made on its server when it is
// not there yet and the account may make databases (told on `out`). An
// account that may not is told how to have it made: `createdb` by the
// server's administrator, owned by the account, then `zepdb create` again.
bool EnsurePostgresDatabase(const QString& conninfo, QTextStream& out, QString* error)
{
    PGconn* c = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(c) == CONNECTION_OK) {
        PQfinish(c);
        return true;
    }
    const QString failure = QString::fromUtf8(PQerrorMessage(c)).trimmed();
    const QByteArray name = PQdb(c) ? QByteArray(PQdb(c)) : QByteArray();
    const QByteArray account = PQuser(c) ? QByteArray(PQuser(c)) : QByteArray();
    PQfinish(c);
    *error = failure;
    if (name.isEmpty())
        return false;
    // The server's own database, reached with the same host, account and
    // password.
    PGconn* m = qv::db::pgConnectTo(conninfo, "postgres", nullptr);
    bool made = false;
    if (m) {
        const char* params[] = {name.constData()};
        PGresult* r = PQexecParams(m, "SELECT 1 FROM pg_database WHERE datname = $1", 1, nullptr, params, nullptr,
                                   nullptr, 0);
        const bool missing = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 0;
        PQclear(r);
        if (missing) {
            char* quoted = PQescapeIdentifier(m, name.constData(), size_t(name.size()));
            PGresult* cr = PQexec(m, (QByteArray("CREATE DATABASE ") + quoted).constData());
            PQfreemem(quoted);
            made = PQresultStatus(cr) == PGRES_COMMAND_OK;
            if (made)
                out << "zepdb: the database \"" << QString::fromUtf8(name) << "\" did not exist: made it on the server, "
                    << "owned by \"" << QString::fromUtf8(account) << "\"\n";
            else
                *error = QStringLiteral("the database \"%1\" does not exist and the account \"%2\" may not make it (%3); "
                                        "have the server's administrator make it, owned by that account "
                                        "(createdb --owner=%2 %1), then run zepdb create again")
                             .arg(QString::fromUtf8(name), QString::fromUtf8(account),
                                  QString::fromUtf8(PQresultErrorMessage(cr)).trimmed());
            PQclear(cr);
        }
    } else if (failure.contains(u'"' + QString::fromUtf8(name) + u'"')) {
        // the server's own database is out of reach too, and the server
        // refused the one named: the advice with the failure
        *error = QStringLiteral("%1 (a database the server does not have yet is made by its administrator, owned by "
                                "the account: createdb --owner=%2 %3; then run zepdb create again)")
                     .arg(failure, QString::fromUtf8(account), QString::fromUtf8(name));
    }
    PQfinish(m);
    out.flush();
    return made;
}

// The commands, each with its usage and what it does (its --help).
struct Command {
    const char* name;
    const char* usage;
    const char* what;
};
const Command kCommands[] = {
    {"create", "create --sqlite DIR [--demo] [--replace] | create --pg CONNINFO [--demo] [--replace]",
     "makes the database: every schema, table, view and trigger and the system's own rows (with --demo the demo's "
     "rows too); refuses one that holds rows unless --replace"},
    {"upgrade", "upgrade --sqlite DIR [--wait SECONDS] | upgrade --pg CONNINFO [--wait SECONDS]",
     "brings a database made by an earlier version to these definitions, keeping every row (run it after installing "
     "a new version); a program's unfinished work is waited for 5 seconds, or SECONDS"},
    {"analyze", "analyze --sqlite DIR | analyze --pg CONNINFO", "gathers the planner's statistics again"},
    {"grant", "grant --pg CONNINFO ACCOUNT...", "lets each account work the database with the programs' rights"},
    {"roles", "roles --pg CONNINFO [--wait SECONDS] ACCOUNT...",
     "run by the server's superuser: lets each account save and delete the programs' users, their rows and their "
     "database users; an account not named saves and deletes none; another transaction's lock is waited for 5 "
     "seconds, or SECONDS"},
    {"ddl", "ddl --sqlite|--pg", "prints the statements that make the tables"},
    {"tables", "tables", "lists the tables and their columns"},
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList a = app.arguments().mid(1);
    QTextStream out(stdout), err(stderr);
    auto printUsage = [](QTextStream& to) {
        QStringList usages;
        for (const Command& c : kCommands) usages << QString::fromLatin1(c.usage);
        to << "usage: zepdb " << usages.join(QStringLiteral(" | ")) << " | --version | --help\n";
    };
    // a command it does not know, or its arguments wrong: the usage as an error
    auto usage = [&] {
        printUsage(err);
        return 2;
    };
    if (a.isEmpty()) return usage();
    const auto asked = [](const QString& arg) { return arg == u"--help" || arg == u"-h"; };
    // asked for: the usage is the answer
    if (a.size() == 1 && asked(a[0])) {
        printUsage(out);
        return 0;
    }
    if (a.size() == 1 && a[0] == u"--version") {
        out << "zepdb " << qv::db::PackageBuild() << " (definitions " << QString::fromLatin1(qv::db::DefinitionsFingerprint()).left(12)
            << ")\n";
        return 0;
    }
    // one command's usage, asked for after its name
    if (a.size() >= 2 && std::any_of(a.begin() + 1, a.end(), asked))
        for (const Command& c : kCommands)
            if (a[0] == QLatin1String(c.name)) {
                out << "usage: zepdb " << c.usage << "\n  " << c.what << " (man zepdb)\n";
                return 0;
            }
    const qv::db::Catalog& cat = qv::db::Catalog::Builtin();
    if (!cat.errors.isEmpty()) {
        for (const QString& e : cat.errors) err << e << "\n";
        return 1;
    }
    const QString cmd = a.takeFirst();
    const bool demo = a.removeAll(QStringLiteral("--demo")) > 0;
    const auto existing = a.removeAll(QStringLiteral("--replace")) > 0 ? qv::db::Existing::Replace : qv::db::Existing::Keep;
    if (cmd == u"tables") {
        for (const auto& t : cat.tables) {
            out << t.fullName() << (t.description.isEmpty() ? QString() : QStringLiteral("  \"") + t.description + u'"') << "\n";
            for (const auto& c : t.columns) out << "  " << c.name << "\n";
        }
        return 0;
    }
    if (cmd == u"ddl" && a.size() == 1) {
        if (a[0] == u"--sqlite") {
            for (const char* s : {"ZEP", "CATALOGOS", "ZOZIDIZER3", "CFD", "KELD2015", "KELD2009", "PLONDA", "FINANZAS",
                                  "REC_HUM"})
                for (const QString& st : qv::db::SqliteDdl(cat, QString::fromLatin1(s))) out << st << ";\n";
        } else {
            for (const QString& st : qv::db::PgDdlTables(cat) + qv::db::PgDdlConstraints(cat)) out << st << ";\n";
        }
        return 0;
    }
    if (cmd == u"create" && a.size() == 2) {
        QString error;
        qv::db::Refusal refusal = qv::db::Refusal::None;
        bool ok;
        if (a[0] == u"--sqlite") ok = qv::db::CreateSqlite(cat, a[1], demo, existing, &error, &refusal);
        else if (a[0] == u"--pg") ok = EnsurePostgresDatabase(a[1], out, &error) &&
                                        qv::db::CreatePostgres(cat, a[1], demo, existing, &error, &refusal) &&
                                        qv::db::AnalyzePostgres(cat, a[1], &error);
        else return usage();
        if (!ok) {
            err << "zepdb: " << error << "\n";
            // only where --replace would make it anew: not over what the
            // tool did not make, which it refuses either way
            if (existing == qv::db::Existing::Keep && refusal == qv::db::Refusal::Kept)
                err << "zepdb: give --replace to drop it and make it anew\n";
            return 1;
        }
        out << "created (" << cat.tables.size() << " tables" << (demo ? ", demo rows" : "") << ")\n";
        return 0;
    }
    if (cmd == u"analyze" && a.size() == 2) {
        QString error;
        bool ok;
        if (a[0] == u"--sqlite") ok = AnalyzeSqlite(a[1], &error);
        else if (a[0] == u"--pg") ok = qv::db::AnalyzePostgres(cat, a[1], &error);
        else return usage();
        if (!ok) {
            err << "zepdb: " << error << "\n";
            return 1;
        }
        out << "statistics gathered\n";
        return 0;
    }
    // how long another session's lock is waited for: --wait SECONDS at `at`,
    // 1 to 3600, or `otherwise`; 0 for a wrong one
    const auto waitGiven = [&](int at, int otherwise) {
        if (a.size() <= at || a[at] != u"--wait") return otherwise;
        bool whole = true;
        const int wait = a.value(at + 1).toInt(&whole);
        return whole && wait >= 1 && wait <= 3600 ? wait : 0;
    };
    if (cmd == u"upgrade" && (a.size() == 2 || (a.size() == 4 && a[2] == u"--wait"))) {
        // how long a program's unfinished work is waited for
        const int wait = waitGiven(2, qv::db::kUpgradeWaitSeconds);
        if (wait == 0) return usage();
        QString error;
        qv::db::UpgradeReport report;
        bool ok;
        if (a[0] == u"--sqlite") ok = qv::db::UpgradeSqlite(cat, a[1], &report, &error, wait);
        else if (a[0] == u"--pg") ok = qv::db::UpgradePostgres(cat, a[1], &report, &error, wait);
        else return usage();
        if (!ok) {
            err << "zepdb: " << error << "\n";
            return 1;
        }
        for (const QString& done : report.done) out << "zepdb: " << done << "\n";
        if (!report.left.isEmpty())
            out << "zepdb: left as they are, not made by this tool: " << report.left.join(QStringLiteral(", ")) << "\n";
        // the owner's part done, the superuser's still to do: not up yet
        if (!report.pending.isEmpty()) {
            out.flush();
            err << "zepdb: " << (report.changed() ? "brought to the definitions " : "at the definitions ")
                << cat.shortFingerprint() << " (zep " << qv::db::PackageVersion() << "), but not up yet: "
                << report.pending << "; then run zepdb upgrade again\n";
            return 1;
        }
        out << (report.changed() ? "brought to the definitions " : "already at the definitions ") << cat.shortFingerprint()
            << " (zep " << qv::db::PackageVersion() << ")\n";
        return 0;
    }
    if (cmd == u"roles" && a.size() >= 3 && a[0] == u"--pg") {
        const int wait = waitGiven(2, qv::db::kRolesWaitSeconds);
        const QStringList accounts = a.mid(a.value(2) == u"--wait" ? 4 : 2);
        if (wait == 0 || accounts.isEmpty()) return usage();
        QString error;
        QStringList notes;
        if (!qv::db::UserRolesPostgres(a[1], accounts, &error, &notes, wait)) {
            err << "zepdb: " << error << "\n";
            return 1;
        }
        for (const QString& account : accounts)
            out << "zepdb: \"" << account << "\" may save and delete the programs' users (their rows and their database "
                   "users)\n";
        for (const QString& note : notes) out << "zepdb: " << note << "\n";
        return 0;
    }
    if (cmd == u"grant" && a.size() >= 3 && a[0] == u"--pg") {
        QString error;
        const QStringList accounts = a.mid(2);
        QStringList notes;
        if (!qv::db::GrantPostgres(a[1], accounts, &error, &notes)) {
            err << "zepdb: " << error << "\n";
            return 1;
        }
        for (const QString& account : accounts)
            out << "zepdb: \"" << account << "\" may work the database with the programs' rights\n";
        for (const QString& note : notes) out << "zepdb: " << note << "\n";
        return 0;
    }
    return usage();
}
