// The upgrade of a site's database on the server: a database as zep 1.1.0
// made it (its own definitions, tests/data/released/1.1.0.pg.sql) holding
// the rows of the scale database (bench/scale: a million issued documents,
// two million lines, the payables' and the other programs' rows), brought up
// by this build's `zepdb upgrade`, and, given --previous, by another
// package's zepdb (the previous package's) over a copy of the same
// database; for each, how long the upgrade takes and how long a clerk beside
// it waits: a reading of one document of ZEP.FACT (what every panel over the
// documents reads) and a write of one of its lines (its totals' triggers
// fire), each again and again while the upgrade runs, the longest printed.
// Each upgrade works on a copy of its own (CREATE DATABASE … TEMPLATE),
// dropped after.
//
//   bench_upgrade --pg SERVER [--previous ZEPDB] [--documents N] [--divided N] [--reuse]
//
// (--divided N: the scale database N times smaller, for a quick look.)
// SERVER is a connection string of the server's superuser without dbname.
// The databases "zepupgrade_scale" (the scale rows, as bench/scale makes
// them) and "zepupgrade_110" (1.1.0's database with those rows) are made on
// it, and dropped again only when an earlier run of this benchmark made
// them (--reuse keeps both); the roles zep_bench_dueno (the databases'
// owner, who runs the upgrade) and zep_bench_ana (a clerk) are made where
// the server lacks them.
#include "bench/scale/ScaleData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include <libpq-fe.h>

namespace {

const char* const kOwner = "zep_bench_dueno";
const char* const kClerk = "zep_bench_ana";
const char* const kPassword = "zep_bench_clave";

struct Args {
    QString pg, previous;
    bool reuse = false;
    scale::ScaleOptions options;
};

// One connection's statements; the first failure kept.
struct Session {
    PGconn* c = nullptr;
    QString error;
    explicit Session(const QString& conninfo) : c(PQconnectdb(conninfo.toUtf8().constData()))
    {
        if (PQstatus(c) != CONNECTION_OK)
            error = QString::fromUtf8(PQerrorMessage(c)).trimmed();
    }
    ~Session() { PQfinish(c); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    bool exec(const QString& sql)
    {
        if (!error.isEmpty())
            return false;
        PGresult* r = PQexec(c, sql.toUtf8().constData());
        const bool good = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!good)
            error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed() + QStringLiteral(" in: ") + sql.left(200);
        PQclear(r);
        return good;
    }
    QList<QStringList> rows(const QString& sql)
    {
        QList<QStringList> out;
        if (!error.isEmpty())
            return out;
        PGresult* r = PQexec(c, sql.toUtf8().constData());
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed() + QStringLiteral(" in: ") + sql.left(200);
        } else {
            for (int i = 0; i < PQntuples(r); ++i) {
                QStringList row;
                for (int j = 0; j < PQnfields(r); ++j)
                    row << QString::fromUtf8(PQgetvalue(r, i, j));
                out << row;
            }
        }
        PQclear(r);
        return out;
    }
};

QString quoted(const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// The roles of the databases, made where the server lacks them.
bool makeRoles(const QString& server, QString* error)
{
    Session s(server + QStringLiteral(" dbname=postgres"));
    for (const char* role : {kOwner, kClerk})
        s.exec(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') THEN "
                              "CREATE ROLE %1 LOGIN %2 PASSWORD '%3'; END IF; END $$")
                   .arg(QLatin1String(role), role == kOwner ? QStringLiteral("CREATEDB") : QString(),
                        QLatin1String(kPassword)));
    if (!s.error.isEmpty())
        *error = s.error;
    return s.error.isEmpty();
}

// 1.1.0's own database (its definitions and system rows, as its zepdb made
// them) in `target`, then every row of the scale database's tables that
// 1.1.0 has, in the columns it has, as they are: the tables emptied first
// but for the record of the definitions, the triggers and the keys' checks
// stood aside while the rows come (they came as the scale made them, its
// kept sums and totals with them).
bool make110(const QString& server, const QString& scaleDb, const QString& target, QString* error)
{
    QFile fixture(QStringLiteral(ZEP_SOURCE_DIR "/tests/data/released/1.1.0.pg.sql"));
    if (!fixture.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no ") + fixture.fileName();
        return false;
    }
    QString text = QString::fromUtf8(fixture.readAll());
    const QList<std::pair<const char*, QString>> names{{"zepfixowner", QLatin1String(kOwner)},
                                                       {"zepfixclerk", QLatin1String(kClerk)},
                                                       {"zepfix", target},
                                                       {"ZEPFIXUSER", QStringLiteral("PRIMERO")}};
    for (const auto& [from, to] : names)
        text.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(from))), to);
    {
        Session root(server + QStringLiteral(" dbname=postgres"));
        root.exec(QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(quoted(target), QLatin1String(kOwner)));
        if (!root.error.isEmpty()) {
            *error = root.error;
            return false;
        }
    }
    Session to(server + QStringLiteral(" dbname=") + target), from(server + QStringLiteral(" dbname=") + scaleDb);
    to.exec(text);
    // the tables of both, with the columns 1.1.0 has
    const QString tablesSql = QStringLiteral(
        "SELECT n.nspname || '.' || c.relname, string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) FROM pg_class c "
        "JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT "
        "a.attisdropped WHERE c.relkind = 'r' AND n.nspname IN ('zep', 'catalogos', 'zozidizer3', 'cfd', 'keld2015', "
        "'keld2009', 'plonda', 'finanzas', 'rec_hum') GROUP BY 1 ORDER BY 1");
    const QList<QStringList> theirs = to.rows(tablesSql), ours = from.rows(tablesSql);
    QStringList emptied;
    for (const QStringList& t : theirs)
        if (t.value(0) != u"zep.zepdefinicion")
            emptied << t.value(0);
    to.exec(QStringLiteral("TRUNCATE %1").arg(emptied.join(QStringLiteral(", "))));
    to.exec(QStringLiteral("SET session_replication_role = replica"));
    for (const QStringList& t : theirs) {
        const QString table = t.value(0);
        const auto source = std::find_if(ours.begin(), ours.end(), [&](const QStringList& o) { return o.value(0) == table; });
        if (table == u"zep.zepdefinicion" || source == ours.end())
            continue;
        const QStringList present = source->value(1).split(QStringLiteral(", "));
        QStringList columns;
        for (const QString& c : t.value(1).split(QStringLiteral(", ")))
            if (present.contains(c))
                columns << c;
        const QString list = columns.join(QStringLiteral(", "));
        if (!from.error.isEmpty() || !to.error.isEmpty())
            break;
        PGresult* out = PQexec(from.c, QStringLiteral("COPY (SELECT %1 FROM %2) TO STDOUT").arg(list, table).toUtf8().constData());
        PGresult* in = PQexec(to.c, QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, list).toUtf8().constData());
        const bool copying = PQresultStatus(out) == PGRES_COPY_OUT && PQresultStatus(in) == PGRES_COPY_IN;
        if (!copying)
            to.error = QStringLiteral("%1: %2%3").arg(table, QString::fromUtf8(PQerrorMessage(from.c)).trimmed(),
                                                      QString::fromUtf8(PQerrorMessage(to.c)).trimmed());
        PQclear(out);
        PQclear(in);
        char* buffer = nullptr;
        int n;
        while (copying && (n = PQgetCopyData(from.c, &buffer, 0)) > 0) {
            PQputCopyData(to.c, buffer, n);
            PQfreemem(buffer);
        }
        if (copying)
            PQputCopyEnd(to.c, nullptr);
        for (PGconn* c : {from.c, to.c})
            while (PGresult* r = PQgetResult(c)) {
                if (PQresultStatus(r) != PGRES_COMMAND_OK && to.error.isEmpty())
                    to.error = table + QStringLiteral(": ") + QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
                PQclear(r);
            }
    }
    to.exec(QStringLiteral("SET session_replication_role = origin"));
    to.exec(QStringLiteral("VACUUM ANALYZE"));
    *error = !from.error.isEmpty() ? from.error : to.error;
    return error->isEmpty();
}

// The longest statements took, run again and again on a session of their
// own until told to stop (50 ms between two runs), how many times they ran
// and how many of those the server refused (the first refusal kept; the
// work undone and the next run made as a clerk would make it).
struct Clerk {
    std::atomic<bool> stop{false};
    qint64 longest = 0;
    int runs = 0, refused = 0;
    QString error;
    std::thread thread;
    Clerk(const QString& conninfo, QStringList statements)
        : thread([this, conninfo, statements] {
              Session s(conninfo);
              if (!s.error.isEmpty())
                  error = s.error;
              while (!stop && PQstatus(s.c) == CONNECTION_OK) {
                  QElapsedTimer t;
                  t.start();
                  for (const QString& sql : statements)
                      s.exec(sql);
                  longest = std::max(longest, t.elapsed());
                  ++runs;
                  if (!s.error.isEmpty()) {
                      ++refused;
                      if (error.isEmpty())
                          error = s.error;
                      s.error.clear();
                      s.exec(QStringLiteral("ROLLBACK"));
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
          })
    {
    }
    void end()
    {
        stop = true;
        thread.join();
    }
};

// A copy of 1.1.0's database brought up by `zepdb` with a reading clerk and
// a writing one beside it; false and why where it failed.
bool measure(const QString& server, const QString& template110, const QString& zepdb, const char* who, qint64* seconds,
             QString* error)
{
    const QString copy = QStringLiteral("zepupgrade_run");
    {
        Session root(server + QStringLiteral(" dbname=postgres"));
        root.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(copy));
        root.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 OWNER %3").arg(copy, template110, QLatin1String(kOwner)));
        if (!root.error.isEmpty()) {
            *error = root.error;
            return false;
        }
    }
    const QString on = server + QStringLiteral(" dbname=") + copy;
    // the document and the line the clerks read and write: of the last issued
    Session look(on);
    const QStringList key =
        look.rows(QStringLiteral("SELECT l.emfc, l.scfc, l.alfc, l.numser, l.numfact, l.tipcte, l.tipdoc FROM zep.fact1 l "
                                 "JOIN zep.fact f USING (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc) "
                                 "WHERE l.tipdoc = 1 ORDER BY f.fecfact DESC LIMIT 1"))
            .value(0);
    if (key.size() != 7) {
        *error = QStringLiteral("no document line to read: ") + look.error;
        return false;
    }
    const QString where = QStringLiteral("emfc = %1 AND scfc = %2 AND alfc = %3 AND numser = '%4' AND numfact = '%5' AND "
                                         "tipcte = %6 AND tipdoc = %7")
                              .arg(key[0], key[1], key[2], key[3], key[4], key[5], key[6]);
    Clerk reader(on, {QStringLiteral("SELECT TotalCxc FROM zep.fact WHERE ") + where});
    Clerk writer(on, {QStringLiteral("BEGIN"), QStringLiteral("UPDATE zep.fact1 SET cantidad = cantidad + 1 WHERE ") + where,
                      QStringLiteral("ROLLBACK")});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    QProcess upgrade;
    upgrade.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    upgrade.start(zepdb, {QStringLiteral("upgrade"), QStringLiteral("--pg"),
                          on + QStringLiteral(" user=%1 password=%2").arg(QLatin1String(kOwner), QLatin1String(kPassword)),
                          QStringLiteral("--wait"), QStringLiteral("600")});
    const bool ended = upgrade.waitForFinished(3600 * 1000);
    const qint64 took = t.elapsed();
    *seconds = took;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    reader.end();
    writer.end();
    const QString said = QString::fromUtf8(upgrade.readAll()).trimmed();
    std::printf("  %s (%s): %.1f s, exit %d; a reading of a document of zep.fact beside it waited at most %.1f s (%d "
                "readings, %d refused), a write of one of its lines at most %.1f s (%d writes, %d refused)\n",
                who, qPrintable(zepdb), took / 1000.0, ended ? upgrade.exitCode() : -1, reader.longest / 1000.0,
                reader.runs, reader.refused, writer.longest / 1000.0, writer.runs, writer.refused);
    for (const QString& line : said.split(u'\n'))
        std::printf("      %s\n", qPrintable(line));
    std::fflush(stdout);
    for (const Clerk* c : {&reader, &writer})
        if (!c->error.isEmpty())
            std::printf("      (the %s's first refusal: %s)\n", c == &reader ? "reading" : "write",
                        qPrintable(c->error.section(u'\n', 0, 0)));
    Session root(server + QStringLiteral(" dbname=postgres"));
    root.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(copy));
    if (!ended || upgrade.exitCode() != 0) {
        *error = QStringLiteral("the upgrade failed");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Args a;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        auto value = [&] { return i + 1 < argc ? QString::fromLocal8Bit(argv[++i]) : QString(); };
        if (arg == "--pg")
            a.pg = value();
        else if (arg == "--previous")
            a.previous = value();
        else if (arg == "--reuse")
            a.reuse = true;
        else if (arg == "--documents")
            a.options.documents = value().toInt();
        else if (arg == "--divided")
            a.options = scale::ScaleOptions::Divided(std::max(1, value().toInt()));
        else {
            a.pg.clear();
            break;
        }
    }
    if (a.pg.isEmpty()) {
        std::fprintf(stderr, "usage: bench_upgrade --pg SERVER [--previous ZEPDB] [--documents N] [--divided N] [--reuse]\n");
        return 2;
    }
    const QString zepdb = QCoreApplication::applicationDirPath() + QStringLiteral("/../../db/zepdb");
    QString error, scaleInfo, template110;
    bool reused = false;
    bool ok = makeRoles(a.pg, &error) &&
              scale::MakePostgresDatabase(a.pg, QStringLiteral("zepupgrade_scale"), QStringLiteral("bench_upgrade"), a.reuse,
                                          &scaleInfo, &error, &reused);
    if (ok && !reused)
        ok = scale::BuildPostgresScale(scaleInfo, a.options, &error);
    bool reused110 = false;
    ok = ok && scale::MakePostgresDatabase(a.pg, QStringLiteral("zepupgrade_110"), QStringLiteral("bench_upgrade"),
                                           a.reuse && reused, &template110, &error, &reused110);
    if (ok && !reused110)
        ok = make110(a.pg, QStringLiteral("zepupgrade_scale"), QStringLiteral("zepupgrade_110"), &error);
    if (!ok) {
        std::fprintf(stderr, "bench_upgrade: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("The upgrade from 1.1.0 over %d documents on the server:\n", a.options.documents);
    std::fflush(stdout);
    qint64 ours = 0, previous = 0;
    ok = measure(a.pg, QStringLiteral("zepupgrade_110"), zepdb, "this package", &ours, &error);
    if (ok && !a.previous.isEmpty()) {
        ok = measure(a.pg, QStringLiteral("zepupgrade_110"), a.previous, "the previous package", &previous, &error);
        if (ok && previous > 0)
            std::printf("  this package's upgrade against the previous package's: %.2f\n", double(ours) / double(previous));
    }
    if (!ok) {
        std::fprintf(stderr, "bench_upgrade: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
