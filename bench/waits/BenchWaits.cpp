// Clerks who wait on each other, on the server: copies of the clerks' worker
// (tests/data/clerk_worker: a program's data layer with its own wait window,
// left to wait) close circles of two, three and four clerks, their second
// writes 0 to 2 seconds apart, at each deadlock_timeout given, and the
// benchmark prints the time from each circle's closing (the last second
// write) to its give-up, and from the given-up clerk's own wait to it; which
// clerks gave up, and that the others committed. Then many programs at once
// (pairs that cross, all at the same moment) and the sessions the server
// holds for them at the peak: one per program.
//
//   bench_waits --pg CONNINFO [--timeouts MS,MS,...] [--rounds N] [--programs N] [--worker PATH]
// CONNINFO reaches the server as its superuser (the database's
// deadlock_timeout is set for each part); the database zep_bench_waits is
// made anew. Timeouts 100,1000,60000 unless given (a 60-second one takes a
// minute and more a circle); 3 rounds of each size; 50 programs.

#include "db/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Runs a statement as the server's superuser; "" or the server's words.
QString Run(const QString& conninfo, const QString& sql)
{
    PGconn* c = PQconnectdb(conninfo.toUtf8().constData());
    QString error = PQstatus(c) == CONNECTION_OK ? QString() : QString::fromUtf8(PQerrorMessage(c)).trimmed();
    if (error.isEmpty()) {
        PGresult* r = PQexec(c, sql.toUtf8().constData());
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
            error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
    }
    PQfinish(c);
    return error;
}

struct Op {
    qint64 start = 0, end = 0;
    QString gave;
};

// The workers, each with its steps, started and let go together; their
// operations, and the most sessions of the programs (application names
// CLERK...) the server listed at once while they ran (-1: not looked at).
struct Outcome {
    std::vector<Op> ops;
    int peakSessions = -1;
    int peakAsks = 0;   // connections opened for one question about a wait, at once
    bool ok = true;
};

Outcome RunClerks(const QString& worker, const QString& conninfo, const std::vector<QStringList>& steps, bool look)
{
    Outcome out;
    std::vector<std::unique_ptr<QProcess>> ps;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ZEP_LOCK_TIMEOUT_MS"));   // the clerk waits as long as the wait lets him
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const QStringList& s : steps) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->start(worker, QStringList{conninfo} + s);
        ps.push_back(std::move(p));
    }
    for (auto& p : ps)
        if (!p->waitForStarted(10000) || !p->waitForReadyRead(60000) || !p->readLine().startsWith("ready")) {
            std::fprintf(stderr, "a clerk did not start: %s\n", p->readAllStandardError().constData());
            out.ok = false;
            return out;
        }
    std::atomic<bool> over{false};
    std::atomic<int> peak{0}, asks{0};
    std::thread looker;
    if (look)
        looker = std::thread([&] {
            PGconn* c = PQconnectdb(conninfo.toUtf8().constData());
            while (!over && PQstatus(c) == CONNECTION_OK) {
                PGresult* r = PQexec(c, "SELECT count(*) FILTER (WHERE application_name LIKE 'CLERK%'), count(*) "
                                        "FILTER (WHERE application_name LIKE '%(pregunta)') FROM pg_stat_activity "
                                        "WHERE datname = current_database()");
                if (PQresultStatus(r) == PGRES_TUPLES_OK) {
                    peak = std::max(peak.load(), atoi(PQgetvalue(r, 0, 0)));
                    asks = std::max(asks.load(), atoi(PQgetvalue(r, 0, 1)));
                }
                PQclear(r);
                QThread::msleep(20);
            }
            PQfinish(c);
        });
    for (auto& p : ps)
        p->write("go\n");
    for (auto& p : ps)
        p->waitForBytesWritten(5000);
    for (auto& p : ps) {
        if (!p->waitForFinished(300000)) {
            p->kill();
            p->waitForFinished(5000);
            out.ok = false;
        }
        const QByteArray errors = p->readAllStandardError();
        if (p->exitCode() != 0)
            std::fprintf(stderr, "a clerk ended with %d: %s\n", p->exitCode(), errors.constData());
        for (const QByteArray& raw : p->readAllStandardOutput().split('\n')) {
            const QStringList f = QString::fromUtf8(raw).trimmed().split(u' ', Qt::SkipEmptyParts);
            if (f.size() >= 4 && f[0] == u"op")
                out.ops.push_back({f[1].toLongLong(), f[2].toLongLong(), f.mid(3).join(u' ')});
        }
    }
    over = true;
    if (looker.joinable())
        looker.join();
    out.peakSessions = look ? peak.load() : -1;
    out.peakAsks = asks.load();
    out.ok = out.ok && out.ops.size() == steps.size();
    return out;
}

QString Update(int row) { return QStringLiteral("sql:UPDATE ZEP.ZZ_CIRCLE SET V = V + 1 WHERE K = %1").arg(row); }

// The rows 0..n-1 at V = 0 and the gate empty.
bool Reset(const QString& conninfo, int rows)
{
    QString sql = QStringLiteral("DELETE FROM ZEP.ZZ_GATE; DELETE FROM ZEP.ZZ_CIRCLE;");
    for (int k = 0; k < rows; ++k)
        sql += QStringLiteral(" INSERT INTO ZEP.ZZ_CIRCLE (K, V) VALUES (%1, 0);").arg(k);
    const QString e = Run(conninfo, sql);
    if (!e.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(e));
    return e.isEmpty();
}

qint64 Median(std::vector<qint64> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    QString server;
    QList<int> timeouts{100, 1000, 60000};
    int rounds = 3, programs = 50;
    QString worker = QCoreApplication::applicationDirPath() + QStringLiteral("/../../tests/data/clerk_worker");
    for (int i = 1; i + 1 < a.size(); i += 2) {
        if (a[i] == u"--pg")
            server = a[i + 1];
        else if (a[i] == u"--rounds")
            rounds = a[i + 1].toInt();
        else if (a[i] == u"--programs")
            programs = a[i + 1].toInt();
        else if (a[i] == u"--worker")
            worker = a[i + 1];
        else if (a[i] == u"--timeouts") {
            timeouts.clear();
            for (const QString& t : a[i + 1].split(u','))
                timeouts << t.toInt();
        }
    }
    if (server.isEmpty()) {
        std::fprintf(stderr, "usage: bench_waits --pg CONNINFO [--timeouts MS,...] [--rounds N] [--programs N] [--worker PATH]\n");
        return 2;
    }
    const QString name = QStringLiteral("zep_bench_waits");
    QString error = Run(server, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
    if (error.isEmpty())
        error = Run(server, QStringLiteral("CREATE DATABASE %1").arg(name));
    const QString conninfo = server + QStringLiteral(" dbname=") + name;
    if (!error.isEmpty() || !qv::db::CreatePostgres(qv::db::Catalog::Builtin(), conninfo, false, qv::db::Existing::Replace, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    error = Run(conninfo, QStringLiteral("CREATE TABLE ZEP.ZZ_GATE (NAME varchar(20)); CREATE TABLE ZEP.ZZ_CIRCLE (K "
                                         "integer PRIMARY KEY, V integer)"));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    int faults = 0;
    std::printf("Circles of clerks' programs, each with its own wait window, on the server\n");
    std::printf("  %-17s %5s %8s %24s %22s %10s\n", "deadlock_timeout", "size", "circles", "closing to give-up ms",
                "own wait to it ms", "committed");
    std::printf("  %-17s %5s %8s %24s %22s %10s\n", "", "", "", "median / max", "median / max", "others");
    for (const int timeout : timeouts) {
        if (const QString e = Run(server, QStringLiteral("ALTER DATABASE %1 SET deadlock_timeout = '%2ms'").arg(name).arg(timeout));
            !e.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(e));
            return 1;
        }
        for (int size = 2; size <= 4; ++size) {
            std::vector<qint64> fromClosing, fromOwn;
            int circles = 0, others = 0, wrong = 0;
            for (int round = 0; round < rounds; ++round) {
                if (!Reset(conninfo, size))
                    return 1;
                // the second writes 0 to 2 seconds apart, round by round
                const int apart = rounds > 1 ? 2000 * round / ((rounds - 1) * (size - 1)) : 0;
                std::vector<QStringList> steps;
                for (int k = 0; k < size; ++k) {
                    QStringList s{QStringLiteral("CLERK%1").arg(k), Update(k), QStringLiteral("post:c%1").arg(k)};
                    for (int j = 0; j < size; ++j)
                        s << QStringLiteral("await:c%1").arg(j);
                    s << QStringLiteral("sleep:%1").arg(k * apart) << Update((k + 1) % size);
                    steps.push_back(s);
                }
                const Outcome o = RunClerks(worker, conninfo, steps, false);
                if (!o.ok) {
                    std::fprintf(stderr, "a circle's clerks did not all end\n");
                    return 1;
                }
                qint64 closed = 0;
                for (const Op& op : o.ops)
                    closed = std::max(closed, op.start);
                int refused = 0;
                for (const Op& op : o.ops) {
                    if (op.gave == u"done") {
                        ++others;
                        continue;
                    }
                    ++refused;
                    if (!op.gave.contains(u"esperaba el suyo"))
                        ++wrong;
                    fromClosing.push_back(op.end - closed);
                    fromOwn.push_back(op.end - op.start);
                }
                circles += refused == 1 ? 1 : 0;
                wrong += refused == 1 ? 0 : 1;
            }
            std::printf("  %-17s %5d %3d of %-3d %13lld / %-8lld %11lld / %-8lld %6d of %d\n",
                        qPrintable(QStringLiteral("%1 ms").arg(timeout)), size, circles, rounds,
                        static_cast<long long>(Median(fromClosing)),
                        static_cast<long long>(fromClosing.empty() ? 0 : *std::max_element(fromClosing.begin(), fromClosing.end())),
                        static_cast<long long>(Median(fromOwn)),
                        static_cast<long long>(fromOwn.empty() ? 0 : *std::max_element(fromOwn.begin(), fromOwn.end())),
                        others, rounds * (size - 1));
            if (wrong > 0 || circles != rounds || others != rounds * (size - 1)) {
                std::printf("  FAULT: a circle was not broken by exactly one give-up told as a circle\n");
                ++faults;
            }
        }
    }
    // Many programs at once: pairs that cross, each clerk's second write a
    // third of a second after his first, deadlock_timeout a second.
    if (programs >= 2) {
        Run(server, QStringLiteral("ALTER DATABASE %1 SET deadlock_timeout = '1000ms'").arg(name));
        const int pairs = programs / 2;
        if (!Reset(conninfo, pairs * 2))
            return 1;
        std::vector<QStringList> steps;
        for (int p = 0; p < pairs; ++p)
            for (int side = 0; side < 2; ++side)
                steps.push_back({QStringLiteral("CLERK%1").arg(2 * p + side), Update(2 * p + side),
                                 QStringLiteral("sleep:300"), Update(2 * p + 1 - side)});
        QElapsedTimer took;
        took.start();
        const Outcome o = RunClerks(worker, conninfo, steps, true);
        int refused = 0;
        std::vector<qint64> waited;
        for (const Op& op : o.ops)
            if (op.gave != u"done") {
                ++refused;
                waited.push_back(op.end - op.start);
            }
        std::printf("\n%d programs, %d pairs crossing at once (deadlock_timeout 1000 ms): sessions of the programs at "
                    "the peak %d (and %d questions about a wait at once), given up %d, own wait to the give-up median %lld ms, max %lld ms (%lld ms in all)\n",
                    2 * pairs, pairs, o.peakSessions, o.peakAsks, refused, static_cast<long long>(Median(waited)),
                    static_cast<long long>(waited.empty() ? 0 : *std::max_element(waited.begin(), waited.end())),
                    static_cast<long long>(took.elapsed()));
        if (!o.ok || o.peakSessions != 2 * pairs || refused < pairs) {
            std::printf("  FAULT: %s\n", o.peakSessions != 2 * pairs ? "the programs held other sessions than their own"
                                                                      : "a crossing pair was not broken");
            ++faults;
        }
    }
    Run(server, QStringLiteral("ALTER DATABASE %1 RESET deadlock_timeout").arg(name));
    return faults == 0 ? 0 : 1;
}
