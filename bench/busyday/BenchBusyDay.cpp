// A busy day on one database: several copies of this program (each its own
// process and session) run the programs' numbering procedures at once on a
// fresh demo database for a bounded time, then the invariants are checked
// with SQL and the figures printed: operations per minute, and the median and
// 95th percentile of each kind of operation.
//
// The operations, taken in turn by every process:
//   draft    a revenue invoice draft's consecutive (PFOLFAC2_MOD) and the
//            draft written with it, as the draft screen does;
//   zavod    a receipt's income ZAVOD of branch 1, unit 1 (MakeIncomeZavod:
//            national folio, header and lines in one unit of work);
//   cr       a single-window supplier invoice captured and given its
//            contra-recibo number (PMVASIGNACION_MOD) from the unit's counter;
//   request  a branch's request for funds: its folio drawn at the header's
//            insert, one line, and its unique folio (PFOLIOUNICODISP_MOD), one
//            unit of work.
// The benchmark's own writes (the draft, the captured invoice, the request's
// header and line, which the screens write) wait for the lock as a clerk does.
// The invariants: every operation told done is stored once; no number of any
// counter handed to two documents (draft consecutives, ZAVOD folios,
// contra-recibos of two suppliers, request folios and unique folios); no
// request folio holding two clerks' requests; no counter behind the numbers
// given; no numbering stuck (the last operations of a kind all refused).
//
//   bench_busyday [--sqlite] [--pg CONNINFO] [--processes N] [--seconds T]
// Without --pg only the embedded engine runs. A lock another process holds is
// waited for up to 10 s (the clerk who does not give up sooner), then the
// operation counts as given up. A server is reached on this machine only
// (loopback or a local socket); its database zep_bench_busyday is made anew.

#include "common/drafts/PFOLFAC2_MOD.h"
#include "common/zavod/IncomeZavod.h"
#include "db/Schema.h"
#include "single_window/invoices/PMVASIGNACION_MOD.h"
#include "treasury/expense_requests/DispersionFolios.h"
#include "treasury/expense_requests/PFOLIOUNICODISP_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/data/Status.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using qv::data::Cursor;

namespace {

const QStringList kKinds = {QStringLiteral("draft"), QStringLiteral("zavod"), QStringLiteral("cr"),
                            QStringLiteral("request")};
constexpr int kLockWaitMs = 10000;

// ------------------------------------------------------------------ worker

QString gLastMessage;
int gWaits = 0, gGaveUp = 0;

short Year() { return short(qv::Date::Today().year()); }

QString OneDraft(int, int, bool& ok)
{
    short tipdoc = 1;
    QString text;
    int number = 0;
    PFOLFAC2_MOD::Execute(1, 1, 1, tipdoc, text, number);
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("BBD001"), QStringLiteral("bench_busyday"),
                                QStringLiteral("INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, "
                                               "numfacttmp, tipctetmp, tipdoctmp, consecfactmp) VALUES (1, 1, 1, "
                                               "'FC', ?, 2, 1, ?)"));
    ok = number > 0 && c.SetLockRetry(true).SetText(1, text).SetLong(2, number).Execute() == 0
         && qv::data::CommitAll() == 0;
    c.SetClosable();
    if (!ok)
        qv::data::RollbackAll();
    return QString::number(number);
}

QString OneZavod(int worker, int n, bool& ok)
{
    revenue::payments::IncomeZavodRequest r;
    r.branch = 1;
    r.unit = 1;
    r.series = QStringLiteral("RB");
    r.number = QStringLiteral("B%1-%2").arg(worker).arg(n);
    r.area = 10;
    r.conceptText = QStringLiteral("BUSYDAY");
    r.bank = 2;
    r.account = QStringLiteral("01234567890");
    r.incomeDate = qv::Date::Today();
    r.uuid = QStringLiteral("BUSYDAY-%1-%2").arg(worker).arg(n);
    r.year = Year();
    int folio = 0;
    ok = revenue::payments::MakeIncomeZavod(r, folio) == 0 && folio > 0;
    return QString::number(folio);
}

QString OneContraRecibo(int worker, int n, bool& ok)
{
    const QString rfc = QStringLiteral("BDY%1").arg(worker, 2, 10, QLatin1Char('0'));
    const QString today = qv::Date::Today().toQDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("BBD002"), QStringLiteral("bench_busyday"),
        QStringLiteral("INSERT INTO ZEP.FFACTURAS1 (FactNumero, Fatipodoc, Fstatus, FIVA, FimpoTot, factpartida, "
                       "FechaFact, FechaFact1, FactConcep, FAreaResp, FNomAreaResp, FactCR, FImporteBru, Fselect, "
                       "FactFecheq, FCEGAP, Ftasaiva, Ffepublicado, FFecPres, FDiasVen, FIepsTotal, FFolioFiscal, "
                       "FDepositoReintegro, FGarantia, FVencimiento, FDiaHabil, FProximoViernes, SucCve, UopCve, "
                       "FProvrfc) VALUES (?, 1, 'C', 16, 116, 0, ?, '0001-01-01 00:00:00', 'BUSYDAY', 10, ' ', 0, "
                       "100, 'S', '0001-01-01 00:00:00', 0, 0.16, '0001-01-01 00:00:00', '0001-01-01 00:00:00', "
                       "0, 0, ?, 0, 0, '0001-01-01 00:00:00', 0, 0, 1, 1, ?)"));
    c.SetLockRetry(true).SetText(1, QStringLiteral("B-%1").arg(n)).SetText(2, today);
    c.SetText(3, QStringLiteral("BUSYDAY-CR-%1-%2").arg(worker).arg(n)).SetText(4, rfc);
    const bool captured = c.Execute() == 0 && qv::data::CommitAll() == 0;
    c.SetClosable();
    if (!captured) {
        qv::data::RollbackAll();
        ok = false;
        return QStringLiteral("0");
    }
    const int number = PMVASIGNACION_MOD::Execute(1, 1, rfc, Year(), qv::Date::Today(), 15);
    ok = number > 0;
    return QString::number(number);
}

QString OneRequest(int, int, bool& ok)
{
    const short year = Year();
    const QString day = qv::Date::Today().toQDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    qv::data::UnitOfWork work;
    Cursor& header = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("BBD003"), QStringLiteral("bench_busyday"),
        QStringLiteral("INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, fecdis, "
                       "fecha_pago, DisponibilidadLiquida, foldis2, movimientoimpreso0, movimientoimpreso1, anio, "
                       "periodo) VALUES (7, 3, ?, ?, ?, ?, '0001-01-01 00:00:00', 5000, 0, 0, 0, ?, 50)"));
    Cursor& line = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("BBD004"), QStringLiteral("bench_busyday"),
        QStringLiteral("INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, "
                       "area_registro, TpoProgram, periodox, registroenviado, area_solicitante, nivel_tramite, "
                       "importetotal, capitul, oficioautorizacion, importedis, tasaiva, disponibilidadpresupuestal, "
                       "movimientoimpreso, movimientoimpreso2, numbandis, numctadis, fecha_pago1, foldis3, "
                       "movimientoimpreso3, cvebancodis, numectadis, FechaEnvio, CodiCECOPRE, UsuAutorizaOfi) VALUES "
                       "(7, 3, ?, ?, ?, 31010001, 100, 8, 50, 0, 0, 1, 116, 31000000, ' ', 100, 0.16, 0, 0, 0, 0, "
                       "' ', '0001-01-01 00:00:00', 0, 0, 0, ' ', '0001-01-01 00:00:00', 0, ' ')"));
    header.SetLockRetry(true);
    line.SetLockRetry(true);
    int folio = 0;
    int st = treasury::NewRequestFolio(
        [&](int next) {
            const int r = header.SetLong(1, next).SetShort(2, year).SetText(3, day).SetText(4, day).SetShort(5, year)
                              .Execute();
            header.SetClosable();
            return r;
        },
        &folio);
    if (st == 0) {
        st = line.SetLong(1, folio).SetShort(2, year).SetText(3, day).Execute();
        line.SetClosable();
    }
    if (st == 0)
        st = PFOLIOUNICODISP_MOD::Execute(7, 3, folio, year);
    ok = st == 0 && work.Commit() == 0;
    if (!ok)
        work.Rollback();
    return QString::number(folio);
}

int RunWorker(const QStringList& a)
{
    // --worker sqlite|pg WHERE INDEX SECONDS
    qv::data::DataSettings settings;
    settings.engine = a[2] == QLatin1String("pg") ? qv::data::Engine::Postgres : qv::data::Engine::Sqlite;
    (settings.engine == qv::data::Engine::Postgres ? settings.connInfo : settings.sqlitePath) = a[3];
    const int worker = a[4].toInt();
    const qint64 seconds = a[5].toLongLong();
    qv::data::Configure(QStringLiteral("UTERVAL"), settings);
    qvcsgral_MOD::InitDataLayer();
    qvcsgral_MOD::ConnectOnce();
    qv::ScopedMessageHandler messages([](const qv::MessageRequest& r) {
        gLastMessage = r.text;
        return r.buttons == qv::MsgButtons::YesNo ? qv::MsgAnswer::Yes : qv::MsgAnswer::Ok;
    });
    qv::data::SetLockWaitHook([](int attempt, const QString&) {
        if (attempt <= 1)
            ++gWaits;
        QThread::msleep(2);
        if (attempt * 2 < kLockWaitMs)
            return true;
        ++gGaveUp;
        return false;
    });
    std::printf("ready\n");
    std::fflush(stdout);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 3;
    using Op = QString (*)(int, int, bool&);
    const Op ops[] = {OneDraft, OneZavod, OneContraRecibo, OneRequest};
    // What each operation gave is kept until the end: a pipe the driver reads
    // later never holds a process up in the middle of the day.
    QByteArray out, told;
    QElapsedTimer clock;
    clock.start();
    for (int n = 0; clock.elapsed() < seconds * 1000; ++n) {
        const int kind = (worker + n) % 4;
        gLastMessage.clear();
        bool ok = false;
        const qint64 start = clock.nsecsElapsed();
        const QString value = ops[kind](worker, n, ok);
        const qint64 end = clock.nsecsElapsed();
        out += QStringLiteral("op %1 %2 %3 %4 %5\n")
                   .arg(kKinds[kind])
                   .arg(start / 1000)
                   .arg((end - start) / 1000)
                   .arg(ok ? QStringLiteral("ok") : QStringLiteral("refused"), value)
                   .toUtf8();
        if (!ok && told.size() < 100000)
            told += (kKinds[kind] + QStringLiteral(" refused (status %1 %2): ").arg(qvcsgral_MOD::StatusCode).arg(qvcsgral_MOD::NativeCode)
                     + qvcsgral_MOD::StatusText.simplified().left(120) + QStringLiteral(" | ") + gLastMessage.simplified() + u'\n')
                        .toUtf8();
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::printf("waits %d %d\n", gWaits, gGaveUp);
    std::fflush(stdout);
    std::fwrite(told.constData(), 1, size_t(told.size()), stderr);
    qvdatadc_mod::EndDataLayer();
    return 0;
}

// ------------------------------------------------------------------ driver

struct Op {
    QString kind;
    qint64 startUs = 0, tookUs = 0;
    bool ok = false;
    qint64 value = 0;
};

bool MakePostgresDatabase(const QString& server, const QString& name, QString* conninfo, QString* error)
{
    *conninfo = server + QStringLiteral(" dbname=") + name;
    PGconn* c = PQconnectdb(server.toUtf8().constData());
    bool ok = PQstatus(c) == CONNECTION_OK;
    for (const QString& sql : {QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name),
                               QStringLiteral("CREATE DATABASE %1").arg(name)}) {
        if (!ok)
            break;
        PGresult* r = PQexec(c, sql.toUtf8().constData());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok)
            *error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
    }
    if (PQstatus(c) != CONNECTION_OK)
        *error = QString::fromUtf8(PQerrorMessage(c)).trimmed();
    PQfinish(c);
    return ok;
}

// Rows of a statement on a connection of the driver's own, each as texts.
std::vector<QStringList> Rows(qv::data::DriverConnection& c, const QString& sql)
{
    std::vector<QStringList> out;
    auto st = c.prepare(sql);
    if (!st) {
        std::fprintf(stderr, "statement refused: %s\n%s\n", qPrintable(sql), qPrintable(c.error().message));
        return out;
    }
    int len = 0;
    for (int r = st->execute({}); r == 0; r = st->next()) {
        QStringList row;
        for (int i = 0; i < st->columnCount(); ++i)
            row << QString::fromUtf8(st->text(i, &len), len).trimmed();
        out.push_back(row);
    }
    return out;
}

QString One(qv::data::DriverConnection& c, const QString& sql)
{
    const auto rows = Rows(c, sql);
    return rows.empty() || rows[0].isEmpty() ? QString() : rows[0][0];
}

qint64 Percentile(std::vector<qint64> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

int RunEngine(const QString& self, qv::data::Engine engine, const QString& where, int processes, int seconds)
{
    const char* name = engine == qv::data::Engine::Postgres ? "PostgreSQL" : "SQLite";
    const QString engineArg = engine == qv::data::Engine::Postgres ? QStringLiteral("pg") : QStringLiteral("sqlite");
    std::printf("\n%s: %d processes for %d s on a fresh demo database\n", name, processes, seconds);
    std::fflush(stdout);

    std::vector<std::unique_ptr<QProcess>> workers;
    for (int w = 0; w < processes; ++w) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(self, {QStringLiteral("--worker"), engineArg, where, QString::number(w), QString::number(seconds)});
        workers.push_back(std::move(p));
    }
    for (auto& p : workers)
        if (!p->waitForStarted(10000) || !p->waitForReadyRead(60000) || !p->readLine().startsWith("ready")) {
            std::fprintf(stderr, "a process did not start: %s\n", p->readAllStandardError().constData());
            return 1;
        }
    for (auto& p : workers)
        p->write("go\n");
    for (auto& p : workers)
        p->waitForBytesWritten(5000);
    std::vector<Op> ops;
    int waits = 0, gaveUp = 0;
    QStringList refusals;
    for (auto& p : workers) {
        if (!p->waitForFinished((seconds + 120) * 1000)) {
            p->kill();
            p->waitForFinished(5000);
            std::fprintf(stderr, "a process did not end in time\n");
        }
        for (const QByteArray& raw : p->readAllStandardOutput().split('\n')) {
            const QStringList f = QString::fromUtf8(raw).split(u' ');
            if (f.size() == 6 && f[0] == QLatin1String("op"))
                ops.push_back({f[1], f[2].toLongLong(), f[3].toLongLong(), f[4] == QLatin1String("ok"), f[5].toLongLong()});
            else if (f.size() == 3 && f[0] == QLatin1String("waits")) {
                waits += f[1].toInt();
                gaveUp += f[2].toInt();
            }
        }
        for (const QByteArray& raw : p->readAllStandardError().split('\n'))
            if (!raw.trimmed().isEmpty() && refusals.size() < 400)
                refusals << QString::fromUtf8(raw).trimmed();
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
            refusals << QStringLiteral("a process ended with %1").arg(p->exitCode());
    }

    // The figures.
    std::printf("  %-8s %7s %7s %9s %9s %9s\n", "", "done", "refused", "per min", "p50 ms", "p95 ms");
    int done = 0;
    for (const QString& k : kKinds) {
        std::vector<qint64> took;
        int refused = 0;
        for (const Op& o : ops)
            if (o.kind == k) {
                if (o.ok)
                    took.push_back(o.tookUs);
                else
                    ++refused;
            }
        done += int(took.size());
        std::printf("  %-8s %7zu %7d %9.0f %9.1f %9.1f\n", qPrintable(k), took.size(), refused,
                    double(took.size()) * 60.0 / seconds, Percentile(took, 0.5) / 1000.0,
                    Percentile(took, 0.95) / 1000.0);
    }
    std::printf("  all      %7d %17.0f   (lock waits %d, given up %d)\n", done, done * 60.0 / seconds, waits, gaveUp);

    // The invariants, read with SQL.
    qv::data::DbError e;
    std::unique_ptr<qv::data::DriverConnection> c = engine == qv::data::Engine::Sqlite
                                                        ? qv::data::OpenSqlite(where, e)
                                                        : qv::data::OpenPostgres(where, {}, {}, {}, e);
    if (!c) {
        std::fprintf(stderr, "no connection to check the invariants\n");
        return 1;
    }
    int faults = 0;
    const auto check = [&](const char* what, bool holds, const QString& detail = {}) {
        std::printf("  %s %s%s\n", holds ? "holds:" : "FAULT:", what,
                    holds || detail.isEmpty() ? "" : qPrintable(QStringLiteral(" (") + detail + u')'));
        faults += holds ? 0 : 1;
    };
    QMap<QString, QList<qint64>> given;
    for (const Op& o : ops)
        if (o.ok)
            given[o.kind] << o.value;
    const auto distinct = [&](const QString& k) {
        const QList<qint64>& v = given.value(k);
        return QSet<qint64>(v.cbegin(), v.cend()).size() == v.size();
    };
    const QString year = QString::number(qv::Date::Today().year());
    check("every draft told done is stored with its consecutive, none given twice",
          distinct(QStringLiteral("draft"))
              && One(*c, QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE emfctmp = 1 AND scfctmp = 1 AND "
                                        "alfctmp = 1 AND numsertmp = 'FC' AND tipctetmp = 2"))
                         .toInt()
                     >= given.value(QStringLiteral("draft")).size());
    check("every income ZAVOD told done is stored once under its folio, no folio given twice",
          distinct(QStringLiteral("zavod"))
              && One(*c, QStringLiteral("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD WHERE SUCCVE = 1 AND UNICVE = 1 AND "
                                        "CGAYO = %1 AND CGCONCEPTO LIKE 'BUSYDAY%'")
                             .arg(year))
                         .toInt()
                     == given.value(QStringLiteral("zavod")).size());
    const QString sharedCr = One(*c, QStringLiteral("SELECT COUNT(*) FROM (SELECT FactCR FROM ZEP.FFACTURAS1 WHERE "
                                                    "SucCve = 1 AND UopCve = 1 AND FactCR > 0 GROUP BY FactCR "
                                                    "HAVING COUNT(DISTINCT FProvrfc) > 1) t"));
    const QString unnumbered = One(*c, QStringLiteral("SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE FactConcep = "
                                                      "'BUSYDAY' AND FactCR = 0"));
    check("no contra-recibo number given to two suppliers' invoices, every one told numbered",
          distinct(QStringLiteral("cr")) && sharedCr == QLatin1String("0"),
          QStringLiteral("%1 numbers shared; %2 captured invoices without a number").arg(sharedCr, unnumbered));
    const QString merged = One(*c, QStringLiteral("SELECT COUNT(*) FROM (SELECT foldis FROM ZEP.DISPERSION WHERE "
                                                  "SucCve = 7 AND UopCve = 3 AND ayodis = %1 GROUP BY foldis HAVING "
                                                  "COUNT(*) > 1) t")
                                       .arg(year));
    const QString sharedUnique = One(
        *c, QStringLiteral("SELECT COUNT(*) FROM (SELECT foldis2 FROM (SELECT DISTINCT SucCve, UopCve, foldis, "
                           "ayodis, foldis2 FROM ZEP.DISPERSION WHERE foldis2 > 0) r GROUP BY foldis2 HAVING "
                           "COUNT(*) > 1) t"));
    check("no request folio holds two clerks' requests, no unique folio two requests",
          distinct(QStringLiteral("request")) && merged == QLatin1String("0") && sharedUnique == QLatin1String("0"),
          QStringLiteral("%1 folios merged, %2 unique folios shared").arg(merged, sharedUnique));
    const QString behind = One(
        *c, QStringLiteral("SELECT COUNT(*) FROM ZEP.FOLIOS f WHERE folio1 = 3 AND folio2 = 3 AND CPfolio < (SELECT "
                           "MAX(FactCR) FROM ZEP.FFACTURAS1 d WHERE d.SucCve = f.SucCve AND d.UopCve = f.UopCve)"));
    check("no counter behind the numbers it gave", behind == QLatin1String("0"));
    // Stuck: the last ten operations of a kind, by their end, all refused.
    QStringList stuck;
    for (const QString& k : kKinds) {
        std::vector<const Op*> of;
        for (const Op& o : ops)
            if (o.kind == k)
                of.push_back(&o);
        std::sort(of.begin(), of.end(),
                  [](const Op* a, const Op* b) { return a->startUs + a->tookUs < b->startUs + b->tookUs; });
        const size_t tail = std::min<size_t>(10, of.size());
        if (tail > 0 && std::none_of(of.end() - long(tail), of.end(), [](const Op* o) { return o->ok; }))
            stuck << k;
    }
    check("no numbering stuck (the last ten of a kind all refused)", stuck.isEmpty(), stuck.join(QStringLiteral(", ")));
    if (!refusals.isEmpty()) {
        std::printf("  refusals told (first of %lld):\n", qlonglong(refusals.size()));
        for (int i = 0; i < std::min<qsizetype>(8, refusals.size()); ++i)
            std::printf("    %s\n", qPrintable(refusals[i].left(200)));
    }
    std::fflush(stdout);
    return faults == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() >= 6 && a[1] == QLatin1String("--worker"))
        return RunWorker(a);

    QString pg;
    bool sqlite = false;
    int processes = 0, seconds = 20;
    for (int i = 1; i < a.size(); ++i) {
        const auto value = [&] { return i + 1 < a.size() ? a[++i] : QString(); };
        if (a[i] == QLatin1String("--pg"))
            pg = value();
        else if (a[i] == QLatin1String("--sqlite"))
            sqlite = true;
        else if (a[i] == QLatin1String("--processes"))
            processes = std::clamp(value().toInt(), 1, 32);
        else if (a[i] == QLatin1String("--seconds"))
            seconds = std::clamp(value().toInt(), 1, 600);
        else {
            std::fprintf(stderr, "usage: bench_busyday [--sqlite] [--pg CONNINFO] [--processes N] [--seconds T]\n");
            return 2;
        }
    }
    if (pg.isEmpty())
        sqlite = true;
    static const QRegularExpression host(QStringLiteral("(?:^|\\s)(?:host|hostaddr)\\s*=\\s*(\\S+)"));
    for (auto m = host.globalMatch(pg); m.hasNext();) {
        const QString h = m.next().captured(1);
        if (h != QLatin1String("127.0.0.1") && h != QLatin1String("localhost") && h != QLatin1String("::1")
            && !h.startsWith(u'/')) {
            std::fprintf(stderr, "bench_busyday: the server must be this machine's (host %s)\n", qPrintable(h));
            return 2;
        }
    }
    std::printf("Busy day benchmark: draft consecutives, income ZAVODs, contra-recibo numbering and requests for "
                "funds at once\n");
    int rc = 0;
    QString error;
    if (sqlite) {
        QTemporaryDir dir;
        if (!qv::db::CreateSqlite(qv::db::Catalog::Builtin(), dir.path(), true, qv::db::Existing::Replace, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        rc |= RunEngine(a[0], qv::data::Engine::Sqlite, dir.path(), processes > 0 ? processes : 4, seconds);
    }
    if (!pg.isEmpty()) {
        QString conninfo;
        if (!MakePostgresDatabase(pg, QStringLiteral("zep_bench_busyday"), &conninfo, &error)
            || !qv::db::CreatePostgres(qv::db::Catalog::Builtin(), conninfo, true, qv::db::Existing::Replace, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        rc |= RunEngine(a[0], qv::data::Engine::Postgres, conninfo, processes > 0 ? processes : 8, seconds);
    }
    return rc;
}
