// zepdb: creates the database of the system from the table definitions.
//   zepdb create --sqlite DIR [--demo]
//   zepdb create --pg "CONNINFO" [--demo]
//   zepdb ddl --sqlite|--pg
//   zepdb tables
#include "db/Schema.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList a = app.arguments().mid(1);
    QTextStream out(stdout), err(stderr);
    auto usage = [&] {
        err << "usage: zepdb create --sqlite DIR [--demo] | create --pg CONNINFO [--demo] | ddl --sqlite|--pg | tables\n";
        return 2;
    };
    if (a.isEmpty()) return usage();
    const qv::db::Catalog& cat = qv::db::Catalog::Builtin();
    if (!cat.errors.isEmpty()) {
        for (const QString& e : cat.errors) err << e << "\n";
        return 1;
    }
    const QString cmd = a.takeFirst();
    const bool demo = a.removeAll(QStringLiteral("--demo")) > 0;
    if (cmd == u"tables") {
        for (const auto& t : cat.tables) {
            out << t.fullName() << (t.description.isEmpty() ? QString() : QStringLiteral("  \"") + t.description + u'"') << "\n";
            for (const auto& c : t.columns) out << "  " << c.name << "\n";
        }
        return 0;
    }
    if (cmd == u"ddl" && a.size() == 1) {
        if (a[0] == u"--sqlite") {
            for (const QString& s : {"ZEP", "CATALOGOS", "ZOZIDIZER3", "CFD", "KELD2015", "KELD2009", "PLONDA", "FINANZAS"})
                for (const QString& st : qv::db::SqliteDdl(cat, s)) out << st << ";\n";
        } else {
            for (const QString& st : qv::db::PgDdlTables(cat) + qv::db::PgDdlConstraints(cat)) out << st << ";\n";
        }
        return 0;
    }
    if (cmd == u"create" && a.size() == 2) {
        QString error;
        bool ok;
        if (a[0] == u"--sqlite") ok = qv::db::CreateSqlite(cat, a[1], demo, &error);
        else if (a[0] == u"--pg") ok = qv::db::CreatePostgres(cat, a[1], demo, &error);
        else return usage();
        if (!ok) {
            err << "zepdb: " << error << "\n";
            return 1;
        }
        out << "created (" << cat.tables.size() << " tables" << (demo ? ", demo rows" : "") << ")\n";
        return 0;
    }
    return usage();
}
