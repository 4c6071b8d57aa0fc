// The receivables figures at scale: the scale database (bench/scale: a million
// issued documents of branch 1, unit 1) plus a million receivables movements
// of the same unit's series, 20,000 RFCs over four years, and the times of
// what a collections clerk waits for:
//   - the ageing panel's reload for one client (its whole selection, totals
//     included) and the ageing file of that client;
//   - the statement's movements of one RFC, per unit and consolidated;
//   - the summary by RFC of one fiscal year;
//   - the monthly report's file and printed document of one warehouse, and
//     the accounting report's of one warehouse and programme, over a million
//     rows of each report's source.
// Each figure is the median of several runs, printed with the panel budget
// (50 ms) and the ratio to it.
//
//   bench_receivables [--sqlite DIR] [--pg SERVER] [--documents N] [--movements N] [--runs N] [--reuse]
//                     [--files DIR]
//
// --files keeps the reports' files and printed documents in DIR (one folder
// per engine), to compare what two builds write.
// --pg names a server; the database "zepreceivables" is made on it (its own,
// never the scale benchmark's) and dropped again only when an earlier run of
// this benchmark made it.
#include "bench/scale/ScaleData.h"

#include "revenue/receivables/AgeingDocuments.h"
#include "revenue/receivables/RSALDOVENCIDOCTE1_MOD.h"
#include "revenue/receivables/ReceivablesReports.h"
#include "revenue/receivables/StatementMovements.h"
#include "revenue/receivables/WRES_CXC_RFC.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/SqliteFunctions.h"
#include "runtime/report/QVRView.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <vector>

namespace {

// The command line's choices, handed unchanged to each engine's run. An empty sqlite means the
// temporary folder, an empty pg means no PostgreSQL run, and an empty files means the reports go
// to a folder that is deleted afterwards. With reuse, nothing is built and movements has no effect
// on the data.
struct Args {
    QString sqlite, pg, files;
    bool reuse = false;
    int runs = 5;
    int movements = 1000000;
    scale::ScaleOptions options;
};

// Takes the vector by value because it sorts it. With an even count it gives the upper of the two
// middle values, not their mean: of two runs of 10 and 14 ms it returns 14. An empty vector gives
// 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Writes one line of figures, both times in milliseconds. A time equal to the goal still counts as
// ok, and a ratio of 0.50 means that half the budget was used. The goal is a divisor, so it must
// not be zero.
void print(const char* engine, const QString& what, double ms, double goal, const QString& note = {})
{
    std::printf("%-10s %-48s %9.1f ms   goal %6.0f ms   ratio %6.2f  %s%s\n", engine, qPrintable(what), ms, goal,
                ms / goal, ms <= goal ? "ok" : "OVER", note.isEmpty() ? "" : qPrintable(QStringLiteral("  ") + note));
    // Some steps take minutes, so each line is pushed out at once. Otherwise a redirected output
    // would show nothing until the buffer filled.
    std::fflush(stdout);
}

// Runs fn the given number of times and returns the median in milliseconds. There is no warm-up
// run: the first, usually with colder caches, counts like the others and is only damped by the
// median. Whatever fn does is timed, so counts and file sizes for the notes are read outside it
// where possible.
double timed(int runs, const std::function<void()>& fn)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer e;
        e.start();
        fn();
        // Nanoseconds are divided down rather than using whole milliseconds, so that times well
        // below 1 ms do not become 0.
        t.push_back(e.nsecsElapsed() / 1e6);
    }
    return median(t);
}

// The movements: n = 0 .. count-1; type 1..4 in turn under the unit's series,
// RFC of one of the scale's 20,000 clients, dates over 2023-2026, every 50th
// cancelled, every 10th paid in one payment, every 97th with the 4 %.
QString MovementsSql(bool pg, int count)
{
    // The column order must match the SELECT lists of both variants below, which fill the columns
    // by position.
    const QString cols = QStringLiteral(
        "SucMovCxc, UniMovCxc, TipMovCxc, SerMovCxc, FacMovCxc, CancMovCxc, MetPagoMovCxc, FecMovCxc, SubTotalMovCxc, "
        "IvaMovCxc, IepsMovCxc, DesctoMovCxc, RetenMovCxc, FecCanMovCxc, RfcMovCxc, SerieOriCxc, FolioFiscalCxc");
    // Goes with the type number 1 + n % 4: type 1 is FC, 2 is RC, 3 is NC and 4 is ND. The folio
    // is n / 4 + 1, so n = 0 to 3 share folio 00000001, one in each series, and no series repeats
    // a folio. The same expression fills both the series and the original series.
    const QString series = QStringLiteral("CASE n % 4 WHEN 0 THEN 'FC' WHEN 1 THEN 'RC' WHEN 2 THEN 'NC' ELSE 'ND' END");
    // The bigint casts matter: n * 7919 passes the 32-bit limit long before a million rows. 7919
    // has no factor in common with 20000, so every 20,000 consecutive n reach each client once,
    // which makes 50 movements per client in a million. For n = 1 the client is 7920 and the RFC
    // is CLI007920X063, as 7920 % 97 is 63. The modulo signs in the SQL are followed by a blank,
    // which keeps arg() from taking them for its own markers.
    if (pg)
        return QStringLiteral(
                   "INSERT INTO ZEP.CXCMOV (%1) SELECT 1, 1, 1 + n % 4, %2, lpad((n / 4 + 1)::text, 8, '0'), "
                   "CASE WHEN n % 50 = 0 THEN 'X' ELSE ' ' END, CASE WHEN n % 10 = 0 THEN 'PUE' ELSE 'PPD' END, "
                   "(DATE '2023-01-01' + (n::bigint * 1461 / %3)::int)::timestamp, 100 + n % 1000, 16, 0, 0, "
                   "CASE WHEN n % 97 = 0 THEN 1 ELSE 0 END, TIMESTAMP '0001-01-01 00:00:00', "
                   "'CLI' || lpad((1 + (n::bigint * 7919) % 20000)::text, 6, '0') || 'X' || "
                   "lpad(((1 + (n::bigint * 7919) % 20000) % 97)::text, 3, '0'), %2, 'UUID-' || n "
                   "FROM generate_series(0, %3 - 1) AS g(n)")
            .arg(cols, series)
            .arg(count);
    // The same rows in SQLite's terms, where integers are 64-bit and need no casts. A recursive
    // query counts n, and a negative start in substr pads by keeping the last characters. Dates
    // are spread by integer division over the 1461 days of 2023-2026: of a million rows, n =
    // 500000 falls 730 days in, on 2024-12-31, and the last one falls on 2026-12-31. Change both
    // variants together, or the engines are measured on different data.
    return QStringLiteral(
               "INSERT INTO ZEP.CXCMOV (%1) SELECT 1, 1, 1 + n % 4, %2, substr('00000000' || (n / 4 + 1), -8, 8), "
               "CASE WHEN n % 50 = 0 THEN 'X' ELSE ' ' END, CASE WHEN n % 10 = 0 THEN 'PUE' ELSE 'PPD' END, "
               "date('2023-01-01', '+' || (n * 1461 / %3) || ' days') || ' 00:00:00', 100 + n % 1000, 16, 0, 0, "
               "CASE WHEN n % 97 = 0 THEN 1 ELSE 0 END, '0001-01-01 00:00:00', "
               "'CLI' || substr('000000' || (1 + (n * 7919) % 20000), -6, 6) || 'X' || substr('000' || ((1 + (n * 7919) % 20000) % 97), -3, 3), "
               "%2, 'UUID-' || n FROM (WITH RECURSIVE S(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM S WHERE n + 1 < %3) "
               "SELECT n FROM S) S")
        .arg(cols, series)
        .arg(count);
}

// The report sources: n = 0 .. count-1 over ten warehouses (and, for the
// movements, ten programmes), dated over 2023-2026, every other document paid
// twenty days after its date.
QStringList ReportSourcesSql(bool pg, int count)
{
    // These fragments hold the engines' differences, so that the two INSERT statements below are
    // written once. Rows run in date order, n = 0 being 2023-01-01.
    const QString day = pg ? QStringLiteral("(DATE '2023-01-01' + (n::bigint * 1461 / %1)::int)").arg(count)
                           : QStringLiteral("date('2023-01-01', '+' || (n * 1461 / %1) || ' days')").arg(count);
    const QString stamp = pg ? day + QStringLiteral("::timestamp") : day + QStringLiteral(" || ' 00:00:00'");
    // SQLite's date() returns text, to which 20 cannot be added as days, so there the twenty days
    // go into the day offset. PostgreSQL adds them to the date itself.
    const QString paid = pg ? QStringLiteral("(%1 + 20)::timestamp").arg(day)
                            : QStringLiteral("date('2023-01-01', '+' || (n * 1461 / %1 + 20) || ' days') || ' 00:00:00'").arg(count);
    const QString folio = pg ? QStringLiteral("lpad((n + 1)::text, 8, '0')") : QStringLiteral("substr('00000000' || (n + 1), -8, 8)");
    const QString client = pg ? QStringLiteral("'CLIENTE ' || lpad(((n::bigint * 7919) % 20000)::text, 5, '0')")
                              : QStringLiteral("'CLIENTE ' || substr('00000' || ((n * 7919) % 20000), -5, 5)");
    const QString clientNumber = pg ? QStringLiteral("(n::bigint * 7919) % 20000") : QStringLiteral("(n * 7919) % 20000");
    // The recursive query sits inside a FROM clause so that both engines' sources can end the same
    // INSERT ... SELECT.
    const QString rows = pg ? QStringLiteral("FROM generate_series(0, %1 - 1) AS g(n)").arg(count)
                            : QStringLiteral("FROM (WITH RECURSIVE S(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM S WHERE n + 1 < %1) "
                                             "SELECT n FROM S) S").arg(count);
    // The warehouse is 1 + n % 10 and the programme 1 + (n / 10) % 10, so every 100 consecutive
    // rows cover each pair once: a million rows give a warehouse 100,000 and a pair 10,000. All
    // values go in through one arg() call, which replaces the markers in a single pass and does
    // not search the inserted SQL for more.
    return {
        QStringLiteral("INSERT INTO ZEP.VW_RPT_CXCMENSUAL (SUCCVE_V02, UOPCVE_V02, NUMALM_V02, TIPCTE_V02, TIPDOC_V02, "
                       "SERIE_V02, FOLIO_V02, PIVOTFECHA_V02, CTENOM_V02, CANCVE_V02, SISCVE_V02, STATUS_V02, FECHAPAGO_V02, "
                       "SUCDESC_V02, UOPRAZON_V02, SUBPROG_V02, SUBPROGDESC_V02, DESCCAN_V02, IVA_V02, TOTAL_V02, "
                       "RETENCION_V02, SUBTOTAL_V02, FECHAREVISION_V02, FECHA_V02) SELECT 1, 1, 1 + n % 10, 2, "
                       "CASE n % 3 WHEN 0 THEN 1 WHEN 1 THEN 3 ELSE 4 END, 'FC', %1, %2, %3, 1 + (n / 10) % 10, 2, n % 2, "
                       "CASE WHEN n % 2 = 1 THEN %4 ELSE %5 END, 'Sucursal Uno', 'Unidad Uno', 10, 'GENERAL', 'PROGRAMA', "
                       "16, 116, 0, 100, %2, %2 %6")
            .arg(folio, stamp, client, paid, pg ? QStringLiteral("TIMESTAMP '0001-01-01 00:00:00'") : QStringLiteral("'0001-01-01 00:00:00'"), rows),
        QStringLiteral("INSERT INTO ZEP.VWMOVCXC (SUCCVE_V03, UOPCVE_V03, NUMALM_V03, TIPDOC_V03, SERIE_V03, FOLIO_V03, "
                       "TIPOMOV_V03, SISCVE_V03, CANCVE_V03, FECHAMOV_V03, SUCDESC_V03, UOPRAZON_V03, ALMDES_V03, DESCCAN_V03, "
                       "CTECVE_V03, CTENOM_V03, SUBTOTAL_V03, IVA_V03, RETENCION_V03, TOTAL_V03) SELECT 1, 1, 1 + n % 10, "
                       "CASE n % 3 WHEN 0 THEN 1 WHEN 1 THEN 3 ELSE 4 END, 'FC', %1, CASE WHEN n % 4 = 0 THEN 'C' ELSE 'V' END, "
                       "2, 1 + (n / 10) % 10, %2, 'Sucursal Uno', 'Unidad Uno', 'Almacen', 'PROGRAMA', %5, "
                       "%3, 100, 16, 0, 116 %4")
            .arg(folio, stamp, client, rows, clientNumber),
    };
}

// The sample client's documents become open (payment in parts) so that the
// ageing lists them.
QString OpenSampleSql()
{
    // Plain SQL that serves both engines. It needs the FACT rows in place, so it runs only after
    // the scale data is built, and its effect stays in a database that is later reused.
    return QStringLiteral("UPDATE ZEP.FACT SET f_CveMetodoPago = 'PPD', cancelfac = ' ', FactSaldoAct = 0 "
                          "WHERE emfc = 1 AND scfc = 1 AND rfcfact = '%1'")
        .arg(scale::RfcOfClient(scale::SampleClient()));
}

// Adds the movements and report sources to the ZEP.db that the scale build left in the folder.
// Returns false with the text in error at the first statement that fails.
bool addSqlite(const QString& folder, int movements, QString* error)
{
    sqlite3* db = nullptr;
    if (sqlite3_open((folder + QStringLiteral("/ZEP.db")).toUtf8().constData(), &db) != SQLITE_OK) {
        *error = QStringLiteral("cannot open ZEP.db");
        return false;
    }
    // SQLite keeps application functions per connection, so this separate connection needs its own
    // registration before it runs any statement.
    qv::data::RegisterSqliteFunctions(db);
    bool ok = true;
    // One transaction covers the deletes, inserts and update, which spares a disk sync for each
    // statement. The deletes come first so that the tables hold exactly the generated rows.
    QStringList steps = {QStringLiteral("BEGIN"), QStringLiteral("DELETE FROM CXCMOV"),
                         QStringLiteral("DELETE FROM VW_RPT_CXCMENSUAL"), QStringLiteral("DELETE FROM VWMOVCXC"),
                         MovementsSql(false, movements), OpenSampleSql()};
    steps += ReportSourcesSql(false, movements);
    // ANALYZE follows the commit so that the query planner knows the new row counts before
    // anything is timed.
    steps += {QStringLiteral("COMMIT"), QStringLiteral("ANALYZE")};
    for (QString sql : steps) {
        // This connection opens ZEP.db as its main database, where the tables have no ZEP prefix;
        // the shared SQL carries it for PostgreSQL.
        sql.replace(QStringLiteral("ZEP."), QString());
        char* msg = nullptr;
        // After a failure the remaining steps are skipped, COMMIT included, and closing the
        // connection then rolls the open transaction back.
        if (ok && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
            *error = QString::fromUtf8(msg ? msg : "error");
            // The message belongs to SQLite and is freed here, after its text has been copied.
            sqlite3_free(msg);
            ok = false;
        }
    }
    sqlite3_close(db);
    return ok;
}

// The PostgreSQL counterpart of addSqlite. Each statement commits by itself, so a failure keeps
// what the earlier ones did.
bool addPostgres(const QString& conninfo, int movements, QString* error)
{
    // A failed connection still returns an object that holds the error text. That is why the code
    // goes on to PQfinish on every path instead of returning early.
    PGconn* c = PQconnectdb(conninfo.toUtf8().constData());
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (!ok)
        *error = QString::fromUtf8(PQerrorMessage(c));
    QStringList steps = {QStringLiteral("DELETE FROM ZEP.CXCMOV"), QStringLiteral("DELETE FROM ZEP.VW_RPT_CXCMENSUAL"),
                         QStringLiteral("DELETE FROM ZEP.VWMOVCXC"), MovementsSql(true, movements), OpenSampleSql()};
    steps += ReportSourcesSql(true, movements);
    // VACUUM cannot run inside a transaction block, which is why the steps have no BEGIN. It
    // clears the row versions left by the deletes and the update, and ANALYZE refreshes the
    // planner's statistics.
    steps += {QStringLiteral("VACUUM ANALYZE ZEP.CXCMOV"), QStringLiteral("VACUUM ANALYZE ZEP.FACT"),
              QStringLiteral("VACUUM ANALYZE ZEP.VW_RPT_CXCMENSUAL"), QStringLiteral("VACUUM ANALYZE ZEP.VWMOVCXC")};
    for (const QString& sql : steps) {
        if (!ok)
            break;
        PGresult* r = PQexec(c, sql.toUtf8().constData());
        // None of the steps returns rows, so PGRES_COMMAND_OK is the one status that means
        // success.
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok)
            *error = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
    }
    PQfinish(c);
    return ok;
}

// Times every figure on the engine that runEngine has already connected, and writes the report
// files into work. The notes give counts and sizes, which show that a fast time did not come from
// an empty result.
void measure(const char* engine, const Args& a, const QString& work)
{
    namespace rx = revenue::receivables;
    const QString rfc = scale::RfcOfClient(scale::SampleClient());
    int listed = 0;
    const double ageing = timed(a.runs, [&] {
        // The RFC goes in with a leading blank and in lower case, unlike its stored form, so the
        // documents counted in the note also show whether it was matched.
        rx::AgeingQuery q{.branch = 1, .unit = 1, .first = qv::Date::fromYmd(2020, 1, 1),
                          .last = qv::Date::fromYmd(2027, 12, 31), .rfc = QStringLiteral(" ") + rfc.toLower()};
        listed = int(rx::LoadAgeingDocuments(q, rx::AgeingStatements::CutOffPanel()).size());
    });
    print(engine, QStringLiteral("ageing panel reload, one client"), ageing, 50, QStringLiteral("%1 documents").arg(listed));
    const QString file = work + QStringLiteral("/SaldoCte_bench.XLS");
    const double report = timed(a.runs, [&] {
        RSALDOVENCIDOCTE1_MOD::Execute(1, 1, qv::Date::fromYmd(2020, 1, 1), qv::Date::fromYmd(2027, 12, 31), {}, file, {},
                                       rfc, QStringLiteral("CLIENTE"));
    });
    print(engine, QStringLiteral("ageing file, one client"), report, 2000,
          QStringLiteral("%1 bytes").arg(QFileInfo(file).size()));
    // The same RFC, dates and four series are read both ways, so the two times differ only by the
    // scope of the query and its program name.
    for (bool perUnit : {true, false}) {
        int rows = 0;
        const double t = timed(a.runs, [&] {
            rx::StatementQuery q{.rfc = rfc, .first = qv::Date::fromYmd(2020, 1, 1), .last = qv::Date::fromYmd(2027, 12, 31),
                                 .series = {QStringLiteral("FC"), QStringLiteral("NC"), QStringLiteral("ND"), QStringLiteral("RC")},
                                 .perUnit = perUnit};
            rows = int(rx::LoadMovements(q, perUnit ? QStringLiteral("W07462") : QStringLiteral("W07532"),
                                         QStringLiteral("BENCH")).size());
        });
        print(engine, perUnit ? QStringLiteral("statement per unit, one RFC") : QStringLiteral("statement consolidated, one RFC"),
              t, 50, QStringLiteral("%1 movements").arg(rows));
    }
    int rfcs = 0;
    // Half the runs, but at least one, for the slower figures. The default of 5 gives 2, and the
    // median of two is the slower one.
    const double summary = timed(std::max(1, a.runs / 2), [&] { rfcs = int(revenue::WRES_CXC_RFC::Load(1, 1, 2025).size()); });
    print(engine, QStringLiteral("summary by RFC, one year"), summary, 2000, QStringLiteral("%1 RFCs").arg(rfcs));

    // The reports of one warehouse (and programme): files and printed documents.
    rx::MonthlyFilter m;
    m.year = 2024;
    m.month = 6;
    // One warehouse and one month: the generated rows come to about 684 a day, so about 2,050
    // documents of warehouse 1 are dated in June 2024.
    m.warehouseFrom = m.warehouseTo = 1;
    const QString csv = work + QStringLiteral("/mensual.csv");
    const QString accountingCsv = work + QStringLiteral("/contabilidad.csv");
    const QString pdf = work + QStringLiteral("/reporte.pdf");
    // Answers the view's question for a file name without a dialog. The path is captured by value
    // because the chooser outlives this statement. Both printed reports get the same path, so the
    // size of the first is read before the second is printed.
    QVRView::SetFileChooser([pdf](const QString&) { return pdf; });
    // Counts line ends, outside the timed part. A file that cannot be opened counts as 0 lines.
    const auto lines = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : qsizetype(0);
    };
    int read = 0;
    const double monthlyReading = timed(std::max(1, a.runs / 2), [&] {
        // Reset in each run, or the note would show the rows of all runs added together.
        read = 0;
        rx::ForEachMonthlyRow(m, QStringLiteral("BENCH"), QStringLiteral("BENCH"), [&](const rx::MonthlyRow&) { ++read; });
    });
    print(engine, QStringLiteral("monthly report reading, one warehouse"), monthlyReading, 2000,
          QStringLiteral("%1 rows").arg(read));
    // The same filter as the reading above, so the difference between the two times is roughly the
    // cost of formatting and writing the file.
    const double monthlyFile = timed(std::max(1, a.runs / 2), [&] { RRPTFACTURASCXC2_MOD::Execute(m, csv); });
    print(engine, QStringLiteral("monthly report file, one warehouse"), monthlyFile, 2000,
          QStringLiteral("%1 lines").arg(lines(csv)));
    // Printed once only, since its budget is a whole minute.
    const double monthlyPrint = timed(1, [&] { RRPTFACTURASCXC_MOD::Execute(m); });
    print(engine, QStringLiteral("monthly report printed (PDF), one warehouse"), monthlyPrint, 60000,
          QStringLiteral("%1 bytes").arg(QFileInfo(pdf).size()));
    rx::AccountingFilter acc;
    acc.warehouseFrom = acc.warehouseTo = 1;
    acc.programmeFrom = acc.programmeTo = 1;
    acc.cutoff = qv::Date::fromYmd(2024, 6, 30);
    const double accountingFile = timed(std::max(1, a.runs / 2), [&] { RRPTMOVCXCEXCEL_MOD::Execute(acc, accountingCsv); });
    print(engine, QStringLiteral("accounting report file, one warehouse, programme"), accountingFile, 2000,
          QStringLiteral("%1 lines").arg(lines(accountingCsv)));
    const double accountingPrint = timed(1, [&] { RRPTMOVCXC_MOD::Execute(acc); });
    print(engine, QStringLiteral("accounting report printed (PDF), one wh., prog."), accountingPrint, 60000,
          QStringLiteral("%1 bytes").arg(QFileInfo(pdf).size()));
    // Removes the chooser, which is set on the class and would otherwise stay in force after this
    // engine's run.
    QVRView::SetFileChooser({});
}

// Builds the database unless it is reused, connects the data layer, measures and disconnects. The
// place is a folder for SQLite and a server for PostgreSQL. Returns 0, or 1 after an error printed
// to stderr.
int runEngine(qv::data::Engine engine, const Args& a, const QString& place)
{
    const char* name = engine == qv::data::Engine::Sqlite ? "SQLite" : "PostgreSQL";
    QString error, conninfo;
    bool ok = true;
    QElapsedTimer t;
    // Started before the PostgreSQL database is made, so the build figure includes that step.
    t.start();
    if (engine == qv::data::Engine::Postgres)
        ok = scale::MakePostgresDatabase(place, QStringLiteral("zepreceivables"), QStringLiteral("bench_receivables"),
                                         a.reuse, &conninfo, &error);
    // With reuse the data is taken as it stands, and the figures describe whatever sizes it was
    // built with.
    if (ok && !a.reuse) {
        if (engine == qv::data::Engine::Sqlite)
            ok = scale::BuildSqliteScale(place, a.options, &error) && addSqlite(place, a.movements, &error);
        else
            ok = scale::BuildPostgresScale(conninfo, a.options, &error) && addPostgres(conninfo, a.movements, &error);
    }
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(error));
        return 1;
    }
    if (!a.reuse)
        print(name, QStringLiteral("database built (%1 documents, %2 movements)").arg(a.options.documents).arg(a.movements),
              t.nsecsElapsed() / 1e6, 600000);
    qv::data::DataSettings s;
    s.engine = engine;
    s.sqlitePath = place;
    s.connInfo = conninfo;
    // The settings must be in place before the data layer is initialised and the connection made.
    qv::data::ConfigureDatastores({QStringLiteral("Default")}, s);
    qvcsgral_MOD::InitDataLayer();
    qvcsgral_MOD::ConnectOnce();
    if (engine == qv::data::Engine::Postgres) {
        // With jit on, PostgreSQL may spend time compiling expensive plans, and that would be
        // counted in the figures. The setting belongs to the session, so it is made on the
        // connection the measurements use.
        const int st = qv::data::ExecImmediate(qvmdlcon_MOD::ConnDefault, QStringLiteral("BENCH"),
                                               QStringLiteral("SET jit = off"));
        // A SET is undone if its transaction rolls back, so it is committed before the first
        // measurement.
        const int committed = qv::data::CommitAll();
        if (st != 0 || committed != 0) {
            std::fprintf(stderr, "%s: the session's jit could not be turned off (status %d, %d)\n", name, st,
                         committed);
            qvdatadc_mod::EndDataLayer();
            return 1;
        }
    }
    // Deleted with its contents when this function returns, so it must live until the measurements
    // are done.
    QTemporaryDir work;
    QString folder = work.path();
    if (!a.files.isEmpty()) {
        // One folder per engine name, so that a run on both does not overwrite its own files.
        folder = QDir(a.files).filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
    }
    measure(name, a, folder);
    qvdatadc_mod::EndDataLayer();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is created, which reads it to choose the platform plugin. A
    // value already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Args a;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        // Takes the next argument and moves i past it. At the end of the line it gives an empty
        // string, so a last --runs without a number becomes 0 and is raised to 1.
        auto value = [&] { return i + 1 < argc ? QString::fromLocal8Bit(argv[++i]) : QString(); };
        if (arg == "--sqlite")
            a.sqlite = value();
        else if (arg == "--pg")
            a.pg = value();
        else if (arg == "--files")
            a.files = value();
        else if (arg == "--reuse")
            a.reuse = true;
        else if (arg == "--documents")
            a.options.documents = value().toInt();
        else if (arg == "--movements")
            a.movements = value().toInt();
        else if (arg == "--runs")
            a.runs = std::max(1, value().toInt());
        else {
            std::fprintf(stderr, "usage: bench_receivables [--sqlite DIR] [--pg SERVER] [--documents N] "
                                 "[--movements N] [--runs N] [--reuse] [--files DIR]\n");
            return 2;
        }
    }
    // The receivables figures need the revenue rows alone.
    a.options.newerPrograms = false;
    QApplication app(argc, argv);
    // Drops only the warnings that start with this text, which would clutter the figures; other
    // messages still go to stderr.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtWarningMsg || !text.startsWith(QLatin1String("This plugin does not support")))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    // Answers OK to every message for as long as main runs, so that the unattended benchmark never
    // waits for a click.
    qv::ScopedMessageHandler answers([](const qv::MessageRequest&) { return qv::MsgAnswer::Ok; });
    QV_DISP_MOD::SetViewerAliveCheck([] { return false; });
    QV_DISP_MOD::SetProcessEndHandler([](int) {});
    QV_DISP_MOD::ObjCount(1);
    qv::MainForm frame(QStringLiteral("ZEP"));
    frame.show();
    std::printf("Receivables benchmark: %d documents, %d movements; medians of %d runs\n", a.options.documents,
                a.movements, a.runs);
    // Declared here so that it outlives the SQLite run that may use it.
    QTemporaryDir tmp;
    int rc = 0;
    // SQLite runs when it is named and also when no engine is. With --pg alone it is skipped. A
    // failure in one engine does not stop the other, and rc keeps the 1.
    if (!a.sqlite.isEmpty() || a.pg.isEmpty())
        rc |= runEngine(qv::data::Engine::Sqlite, a, a.sqlite.isEmpty() ? tmp.path() : a.sqlite);
    if (!a.pg.isEmpty())
        rc |= runEngine(qv::data::Engine::Postgres, a, a.pg);
    return rc;
}
