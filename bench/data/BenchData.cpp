// The cursor layer against the engines' C libraries alone, on the same
// statements and data, in one run: SQLite always, PostgreSQL when
// ZEP_PG_CONNINFO is set. Prints the figures and their ratio (layer / raw).
//
// The raw side uses only libsqlite3 / libpq and their values (numbers, text
// pointers; no Qt type); the layer side reads as the screens read from a
// cursor (GetText, GetDate, GetCurrency: Qt text and qv::Currency).
// Both sides use the same database, the same durability settings and the
// same session settings; each case runs several rounds, the two sides taking
// turns in alternating order, and the best round of each is kept. Writes
// start from the same empty table every round. On PostgreSQL the inserts are
// compared with the C library writing each row inside a savepoint as the
// layer must (a failed statement undoes only itself), so that the ratio is
// the layer's own cost; the C library's plain inserts (which include none of
// the server's work for that rule) are printed beside it for information.
//
//   bench_data [rounds [case]]   rounds: default 7; case: only the cases whose
//                                name contains this text
#include "db/Schema.h"
#include "runtime/core/Currency.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/SqliteFunctions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <libpq-fe.h>
#include <random>
#include <sqlite3.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

using qv::data::Cursor;

namespace {

int gRounds = 7;
QByteArray gOnly;   // only the cases whose name contains this
constexpr int kRows = 100000;
constexpr int kReads = 10000;
constexpr int kInserts = 10000;
constexpr int kDocuments = 20000;   // issued documents of the query panel, two lines each
constexpr int kPage = 100;

const char* kSelectAll =
    "SELECT ID, CLAVE, NOMBRE, FECHA, MONTO, CANTIDAD, TASA, ESTADO, NOTA, ALTA FROM ZEP.QVTBENCH ORDER BY ID";
const char* kSelectOne =
    "SELECT ID, CLAVE, NOMBRE, FECHA, MONTO, CANTIDAD, TASA, ESTADO, NOTA, ALTA FROM ZEP.QVTBENCH WHERE ID = ?";
const char* kInsert =
    "INSERT INTO ZEP.QVTBENCH (ID, CLAVE, NOMBRE, FECHA, MONTO, CANTIDAD, TASA, ESTADO, NOTA, ALTA) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// The document query panel's statement, without the optional filters: the
// lines of a branch and unit with their documents, in key order.
const char* kPanel =
    "SELECT T1.consfac, T1.alfc, T1.numser, T1.tipcte, T1.tipdoc, T1.ppartida, T2.factreten, T2.retban, "
    "T2.DesctoFact, T2.rfcfact, T2.ncliente, T2.fecfact, T1.numfact, T1.scfc, T1.emfc "
    "FROM ZEP.FACT1 T1 INNER JOIN ZEP.FACT T2 ON T1.emfc = T2.emfc AND T1.scfc = T2.scfc "
    "AND T1.alfc = T2.alfc AND T1.numser = T2.numser AND T1.numfact = T2.numfact "
    "AND T1.tipcte = T2.tipcte AND T1.tipdoc = T2.tipdoc "
    "WHERE T1.emfc = ? AND T1.scfc = ? "
    "ORDER BY T1.emfc, T1.scfc, T1.alfc, T1.numser, T1.numfact, T1.tipcte, T1.tipdoc, T1.consfac";
constexpr int kPanelFetch = 16;   // the panel's fetch size

volatile std::int64_t gSink;

// What a reader keeps of a row. The layer's side holds what a screen reads
// (Qt text, dates as text, money as qv::Currency); the C library's side the
// engine's own values.
struct Row {
    std::int64_t id = 0, cantidad = 0, monto = 0;
    double tasa = 0;
    const char* text[6] = {};
    int len[6] = {};
};
struct ScreenRow {
    std::int64_t id = 0, cantidad = 0;
    qv::Currency monto;
    double tasa = 0;
    QString text[6];
};
void keep(const Row& r) { gSink = gSink + r.id + r.cantidad + r.monto + r.len[0] + r.len[5]; }
void keep(const ScreenRow& r) {
    gSink = gSink + r.id + r.cantidad + r.monto.raw() + r.text[0].size() + r.text[5].size();
}

// Text with "?" markers as PostgreSQL's "$n".
QByteArray numbered(const char* sql) {
    QByteArray out;
    int n = 0;
    for (const char* p = sql; *p; ++p) {
        if (*p == '?') out += '$' + QByteArray::number(++n);
        else out += *p;
    }
    return out;
}

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Rounds of the two sides, taking turns in alternating order; `before` runs
// untimed before each timed run, on the side about to run (true: the layer),
// so that neither side finds its cache spoiled by the other's reset. The
// ratio printed is the layer's against `raw`; `other`, when given, is a
// second way of the C library alone that runs in the same rounds (after the
// two sides, its reset by `before(false)`) and is printed beside it for
// information only.
void compare(const char* engine, const char* what, const std::function<void()>& layer,
             const std::function<void()>& raw, const std::function<void(bool)>& before = {},
             const char* otherWhat = nullptr, const std::function<void()>& other = {}) {
    if (!gOnly.isEmpty() && !QByteArray(what).contains(gOnly)) return;
    double bestLayer = 1e18, bestRaw = 1e18, bestOther = 1e18;
    for (int round = 0; round < gRounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            const bool layerTurn = (round % 2 == 0) == (side == 0);
            if (before) before(layerTurn);
            QElapsedTimer t;
            t.start();
            (layerTurn ? layer : raw)();
            const double ms = msSince(t);
            double& best = layerTurn ? bestLayer : bestRaw;
            best = std::min(best, ms);
        }
        if (other) {
            if (before) before(false);
            QElapsedTimer t;
            t.start();
            other();
            bestOther = std::min(bestOther, msSince(t));
        }
    }
    std::printf("%-10s %-40s layer %9.2f ms   raw %9.2f ms   ratio %.2f\n", engine, what, bestLayer, bestRaw,
                bestLayer / bestRaw);
    if (other)
        std::printf("%-10s   (information: raw %s %9.2f ms, layer / that %.2f)\n", engine, otherWhat, bestOther,
                    bestLayer / bestOther);
    std::fflush(stdout);
}

// --- the cursor layer -----------------------------------------------------------

short Conn() { return qvmdlcon_MOD::ConnDefault; }

// As the screens read a row: GetText, GetDate, GetCurrency.
void readRow(const Cursor& c, ScreenRow& r) {
    r.id = c.GetInt64(1);
    r.text[0] = c.GetText(2);
    r.text[1] = c.GetText(3);
    r.text[2] = c.GetDate(4);
    r.monto = c.GetCurrency(5);
    r.cantidad = c.GetInt64(6);
    r.tasa = c.GetDouble(7);
    r.text[3] = c.GetText(8);
    r.text[4] = c.GetText(9);
    r.text[5] = c.GetDate(10);
}

void layerFetchAll() {
    Cursor& c = Cursor::Declare(Conn(), "B00001", "BENCH", kSelectAll);
    ScreenRow r;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        readRow(c, r);
        keep(r);
    }
    c.SetClosable();
}

void layerKeyed(const std::vector<int>& ids) {
    Cursor& c = Cursor::Declare(Conn(), "B00002", "BENCH", kSelectOne);
    ScreenRow r;
    for (int id : ids) {
        c.SetLong(1, id);
        if (c.FetchFirst() == 0) {
            readRow(c, r);
            keep(r);
        }
    }
    c.SetClosable();
}

void layerInsert() {
    Cursor& c = Cursor::Declare(Conn(), "B00003", "BENCH", kInsert);
    char clave[16];
    for (int i = 0; i < kInserts; ++i) {
        const int n = std::snprintf(clave, sizeof clave, "K%d", i % 1000);
        c.SetLong(1, i)
            .SetUtf8(2, QByteArrayView(clave, n))
            .SetUtf8(3, "Nombre de la fila")
            .SetDate(4, QStringLiteral("2024-03-15"))
            .SetCurrencyRaw(5, 1234567 + i)
            .SetLong(6, i)
            .SetDouble(7, 0.16)
            .SetUtf8(8, "A")
            .SetUtf8(9, "nota")
            .SetDateTime(10, QStringLiteral("2024-03-15 10:11:12"));
        if (c.Execute() != 0) std::abort();
    }
    if (qv::data::CommitAll() != 0) std::abort();
}

void layerFirstPage() {
    Cursor& c = Cursor::Declare(Conn(), "B00004", "BENCH", kPanel);
    c.SetFetchSize(kPanelFetch);
    c.SetShort(1, 1).SetShort(2, 1);
    int n = 0;
    for (int st = c.FetchFirst(); st == 0 && n < kPage; ++n) {
        gSink = gSink + c.GetInt64(1) + c.GetInt64(2) + c.GetText(3).size() + c.GetInt64(4) + c.GetInt64(5) +
                c.GetInt64(6) + c.GetInt64(7) + c.GetInt64(8) + c.GetCurrency(9).raw() + c.GetText(10).size() +
                c.GetInt64(11) + c.GetDate(12).size() + c.GetText(13).size() + c.GetInt64(14) + c.GetInt64(15);
        if (n + 1 < kPage) st = c.FetchNext();
    }
    if (n != kPage) std::abort();
    c.SetClosable();
}

// --- SQLite alone ---------------------------------------------------------------------

struct RawSqlite {
    sqlite3* db = nullptr;
    sqlite3_stmt *all = nullptr, *one = nullptr, *ins = nullptr, *page = nullptr;
    explicit RawSqlite(const QString& dir) {
        sqlite3_open(":memory:", &db);
        qv::data::RegisterSqliteFunctions(db);   // the indexes over expressions call them
        for (const char* s : {"ZEP"}) {
            const QByteArray sql = "ATTACH DATABASE '" + (dir + "/" + s + ".db").toUtf8() + "' AS " + s;
            sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        }
        // the layer's settings: write-ahead log, normal synchronisation, its
        // page cache (256 MiB at most) and memory map (1 GiB), foreign keys
        sqlite3_exec(db,
                     "PRAGMA ZEP.journal_mode=WAL; PRAGMA ZEP.synchronous=NORMAL; PRAGMA ZEP.cache_size=-262144; "
                     "PRAGMA ZEP.mmap_size=1073741824; PRAGMA foreign_keys=ON",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(db, kSelectAll, -1, SQLITE_PREPARE_PERSISTENT, &all, nullptr);
        sqlite3_prepare_v3(db, kSelectOne, -1, SQLITE_PREPARE_PERSISTENT, &one, nullptr);
        sqlite3_prepare_v3(db, kInsert, -1, SQLITE_PREPARE_PERSISTENT, &ins, nullptr);
        sqlite3_prepare_v3(db, kPanel, -1, SQLITE_PREPARE_PERSISTENT, &page, nullptr);
    }
    ~RawSqlite() {
        for (sqlite3_stmt* s : {all, one, ins, page}) sqlite3_finalize(s);
        sqlite3_close(db);
    }
    static void row(sqlite3_stmt* s, Row& r) {
        r.id = sqlite3_column_int64(s, 0);
        r.monto = std::int64_t(sqlite3_column_double(s, 4) * 10000.0 + 0.5);
        r.cantidad = sqlite3_column_int64(s, 5);
        r.tasa = sqlite3_column_double(s, 6);
        const int cols[6] = {1, 2, 3, 7, 8, 9};
        for (int i = 0; i < 6; ++i) {
            r.text[i] = reinterpret_cast<const char*>(sqlite3_column_text(s, cols[i]));
            r.len[i] = sqlite3_column_bytes(s, cols[i]);
        }
    }
    void fetchAll() {
        Row r;
        while (sqlite3_step(all) == SQLITE_ROW) {
            row(all, r);
            keep(r);
        }
        sqlite3_reset(all);
    }
    void keyed(const std::vector<int>& ids) {
        Row r;
        for (int id : ids) {
            sqlite3_bind_int(one, 1, id);
            if (sqlite3_step(one) == SQLITE_ROW) {
                row(one, r);
                keep(r);
            }
            sqlite3_reset(one);
        }
    }
    void insert() {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        char clave[16];
        for (int i = 0; i < kInserts; ++i) {
            const int n = std::snprintf(clave, sizeof clave, "K%d", i % 1000);
            sqlite3_bind_int(ins, 1, i);
            sqlite3_bind_text(ins, 2, clave, n, SQLITE_STATIC);
            sqlite3_bind_text(ins, 3, "Nombre de la fila", -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 4, "2024-03-15 00:00:00", 19, SQLITE_STATIC);
            sqlite3_bind_double(ins, 5, double(1234567 + i) / 10000.0);
            sqlite3_bind_int(ins, 6, i);
            sqlite3_bind_double(ins, 7, 0.16);
            sqlite3_bind_text(ins, 8, "A", 1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 9, "nota", 4, SQLITE_STATIC);
            sqlite3_bind_text(ins, 10, "2024-03-15 10:11:12", 19, SQLITE_STATIC);
            if (sqlite3_step(ins) != SQLITE_DONE) std::abort();
            sqlite3_reset(ins);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    void firstPage() {
        sqlite3_bind_int(page, 1, 1);
        sqlite3_bind_int(page, 2, 1);
        int n = 0;
        for (; n < kPage && sqlite3_step(page) == SQLITE_ROW; ++n) {
            std::int64_t v = 0;
            for (int c : {0, 1, 3, 4, 5, 6, 7, 10, 13, 14}) v += sqlite3_column_int64(page, c);
            v += std::int64_t(sqlite3_column_double(page, 8) * 10000.0 + 0.5);
            for (int c : {2, 9, 11, 12}) v += sqlite3_column_bytes(page, c) + (sqlite3_column_text(page, c) != nullptr);
            gSink = gSink + v;
        }
        if (n != kPage) std::abort();
        sqlite3_reset(page);
    }
    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

// --- PostgreSQL alone ----------------------------------------------------------------

struct RawPg {
    PGconn* c = nullptr;
    bool savepointsPrepared = false;
    explicit RawPg(const QString& info) {
        // the session settings the layer uses
        const QByteArray ci = info.toUtf8();
        const char* keys[] = {"dbname", "client_encoding", "options", nullptr};
        const char* vals[] = {ci.constData(), "UTF8", "-c DateStyle=ISO,YMD -c extra_float_digits=1 -c jit=off -c plan_cache_mode=force_custom_plan", nullptr};
        c = PQconnectdbParams(keys, vals, 1);
        if (PQstatus(c) != CONNECTION_OK) {
            std::fprintf(stderr, "%s", PQerrorMessage(c));
            std::exit(1);
        }
        prepare("all", kSelectAll);
        prepare("one", kSelectOne);
        prepare("ins", kInsert);
    }
    ~RawPg() { PQfinish(c); }
    void prepare(const char* name, const char* sql) { PQclear(PQprepare(c, name, numbered(sql).constData(), 0, nullptr)); }
    static std::int64_t integer(const PGresult* r, int row, int col) { return std::strtoll(PQgetvalue(r, row, col), nullptr, 10); }
    // ten-thousandths of numeric text
    static std::int64_t money(const char* p) {
        const bool neg = *p == '-';
        if (neg) ++p;
        std::int64_t v = 0;
        for (; *p >= '0' && *p <= '9'; ++p) v = v * 10 + (*p - '0');
        int decimals = 0;
        if (*p == '.')
            for (++p; *p >= '0' && *p <= '9' && decimals < 4; ++p, ++decimals) v = v * 10 + (*p - '0');
        for (; decimals < 4; ++decimals) v *= 10;
        return neg ? -v : v;
    }
    static void row(const PGresult* res, int i, Row& r) {
        r.id = integer(res, i, 0);
        r.monto = money(PQgetvalue(res, i, 4));
        r.cantidad = integer(res, i, 5);
        r.tasa = std::strtod(PQgetvalue(res, i, 6), nullptr);
        const int cols[6] = {1, 2, 3, 7, 8, 9};
        for (int k = 0; k < 6; ++k) {
            r.text[k] = PQgetvalue(res, i, cols[k]);
            r.len[k] = PQgetlength(res, i, cols[k]);
        }
    }
    void fetchAll() {
        PGresult* res = PQexecPrepared(c, "all", 0, nullptr, nullptr, nullptr, 0);
        Row r;
        for (int i = 0, rows = PQntuples(res); i < rows; ++i) {
            row(res, i, r);
            keep(r);
        }
        PQclear(res);
    }
    void keyed(const std::vector<int>& ids) {
        Row r;
        char id[16];
        for (int k : ids) {
            std::snprintf(id, sizeof id, "%d", k);
            const char* vals[1] = {id};
            PGresult* res = PQexecPrepared(c, "one", 1, vals, nullptr, nullptr, 0);
            if (PQntuples(res) == 1) {
                row(res, 0, r);
                keep(r);
            }
            PQclear(res);
        }
    }
    void insert() {
        PQclear(PQexec(c, "BEGIN"));
        char id[16], clave[16], monto[32], cant[16];
        for (int i = 0; i < kInserts; ++i) {
            std::snprintf(id, sizeof id, "%d", i);
            std::snprintf(clave, sizeof clave, "K%d", i % 1000);
            const std::int64_t raw = 1234567 + i;
            std::snprintf(monto, sizeof monto, "%lld.%04lld", (long long)(raw / 10000), (long long)(raw % 10000));
            std::snprintf(cant, sizeof cant, "%d", i);
            const char* vals[10] = {id, clave, "Nombre de la fila", "2024-03-15", monto, cant, "0.16", "A", "nota",
                                    "2024-03-15 10:11:12"};
            PGresult* res = PQexecPrepared(c, "ins", 10, vals, nullptr, nullptr, 0);
            if (PQresultStatus(res) != PGRES_COMMAND_OK) std::abort();
            PQclear(res);
        }
        PQclear(PQexec(c, "COMMIT"));
    }
    // The same rows as the system must write them: each insert inside its own
    // savepoint, sent with it and its release in one round trip (pipeline).
    void insertInSavepoints() {
        if (!savepointsPrepared) {
            PQclear(PQprepare(c, "sp", "SAVEPOINT s", 0, nullptr));
            PQclear(PQprepare(c, "rl", "RELEASE SAVEPOINT s", 0, nullptr));
            savepointsPrepared = true;
        }
        PQclear(PQexec(c, "BEGIN"));
        char id[16], clave[16], monto[32], cant[16];
        for (int i = 0; i < kInserts; ++i) {
            std::snprintf(id, sizeof id, "%d", i);
            std::snprintf(clave, sizeof clave, "K%d", i % 1000);
            const std::int64_t raw = 1234567 + i;
            std::snprintf(monto, sizeof monto, "%lld.%04lld", (long long)(raw / 10000), (long long)(raw % 10000));
            std::snprintf(cant, sizeof cant, "%d", i);
            const char* vals[10] = {id, clave, "Nombre de la fila", "2024-03-15", monto, cant, "0.16", "A", "nota",
                                    "2024-03-15 10:11:12"};
            if (PQenterPipelineMode(c) != 1) std::abort();
            PQsendQueryPrepared(c, "sp", 0, nullptr, nullptr, nullptr, 0);
            PQsendQueryPrepared(c, "ins", 10, vals, nullptr, nullptr, 0);
            PQsendQueryPrepared(c, "rl", 0, nullptr, nullptr, nullptr, 0);
            PQpipelineSync(c);
            for (;;) {
                PGresult* res = PQgetResult(c);
                if (!res) continue;   // the end of one statement's results
                const ExecStatusType st = PQresultStatus(res);
                PQclear(res);
                if (st == PGRES_PIPELINE_SYNC) break;
                if (st != PGRES_COMMAND_OK) std::abort();
            }
            PQexitPipelineMode(c);
        }
        PQclear(PQexec(c, "COMMIT"));
    }
    // As the panel reads it: a cursor of the session, a fetch size at a time.
    void firstPage() {
        PQclear(PQexec(c, "BEGIN"));
        const QByteArray declare = "DECLARE zpage NO SCROLL CURSOR FOR " + numbered(kPanel);
        const char* vals[2] = {"1", "1"};
        PQclear(PQexecParams(c, declare.constData(), 2, nullptr, vals, nullptr, nullptr, 0));
        int n = 0;
        while (n < kPage) {
            PGresult* res = PQexec(c, "FETCH 16 FROM zpage");
            const int rows = PQntuples(res);
            for (int i = 0; i < rows && n < kPage; ++i, ++n) {
                std::int64_t v = 0;
                for (int col : {0, 1, 3, 4, 5, 6, 7, 10, 13, 14}) v += integer(res, i, col);
                v += money(PQgetvalue(res, i, 8));
                for (int col : {2, 9, 11, 12}) v += PQgetlength(res, i, col);
                gSink = gSink + v;
            }
            PQclear(res);
            if (rows < kPanelFetch) break;
        }
        if (n != kPage) std::abort();
        PQclear(PQexec(c, "CLOSE zpage"));
        PQclear(PQexec(c, "COMMIT"));
    }
    void exec(const char* sql) { PQclear(PQexec(c, sql)); }
};

// --- the data --------------------------------------------------------------------------

// The statements that fill the tables: 100k rows to read, and the documents
// of the query panel (branch 1 unit 1 and, as much again, other branches).
template <class Raw>
void fill(Raw& raw, bool pg) {
    raw.exec("BEGIN");
    raw.exec(pg ? "INSERT INTO ZEP.QVTBENCH (ID, CLAVE, NOMBRE, FECHA, MONTO, CANTIDAD, TASA, ESTADO, NOTA, ALTA) "
                  "SELECT g, 'K' || (g % 1000), 'Nombre de la fila', TIMESTAMP '2024-03-15', 123.4567 + g, g, 0.16, "
                  "'A', 'nota', TIMESTAMP '2024-03-15 10:11:12' FROM generate_series(0, 99999) g"
                : "WITH RECURSIVE g(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM g WHERE n < 99999) "
                  "INSERT INTO ZEP.QVTBENCH (ID, CLAVE, NOMBRE, FECHA, MONTO, CANTIDAD, TASA, ESTADO, NOTA, ALTA) "
                  "SELECT n, 'K' || (n % 1000), 'Nombre de la fila', '2024-03-15 00:00:00', 123.4567 + n, n, 0.16, "
                  "'A', 'nota', '2024-03-15 10:11:12' FROM g");
    const char* docs =
        pg ? "INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, rfcfact, fecfact, "
             "DesctoFact, retban, factreten) "
             "SELECT 1 + (g % 2), 1, 0, 'A', lpad(g::text, 8, '0'), 1, 1, g % 5000, 'XAXX010101000', "
             "TIMESTAMP '2024-01-01' + (g % 365) * INTERVAL '1 day', 0, 0, 0 FROM generate_series(1, %d) g"
           : "WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < %d) "
             "INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, rfcfact, fecfact, "
             "DesctoFact, retban, factreten) "
             "SELECT 1 + (n % 2), 1, 0, 'A', substr('0000000' || n, -8), 1, 1, n % 5000, 'XAXX010101000', "
             "date('2024-01-01', '+' || (n % 365) || ' days') || ' 00:00:00', 0, 0, 0 FROM g";
    const char* lines =
        pg ? "INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, "
             "puni, ppartida) SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, l, 1, 'Servicio', 100, 5101 "
             "FROM ZEP.FACT, generate_series(1, 2) l"
           : "INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, "
             "puni, ppartida) SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, l.n, 1, 'Servicio', 100, 5101 "
             "FROM ZEP.FACT, (SELECT 1 AS n UNION ALL SELECT 2) l";
    raw.exec(QByteArray(docs).replace("%d", QByteArray::number(kDocuments * 2)).constData());
    raw.exec(lines);
    raw.exec("COMMIT");
    raw.exec(pg ? "ANALYZE" : "ANALYZE ZEP");
}

template <class Raw>
void run(const char* engine, Raw& raw, bool pg) {
    QElapsedTimer t;
    t.start();
    fill(raw, pg);
    std::printf("%-10s filled %d rows and %d documents in %.0f ms\n", engine, kRows, kDocuments * 2, msSince(t));

    compare(engine, "fetch 100k rows x 10 columns", layerFetchAll, [&] { raw.fetchAll(); });
    std::vector<int> ids(kReads);
    std::mt19937 rng(7);
    for (int& i : ids) i = int(rng() % kRows);
    compare(engine, "10k keyed single-row reads", [&] { layerKeyed(ids); }, [&] { raw.keyed(ids); });
    compare(engine, "query panel, first page of 100", layerFirstPage, [&] { raw.firstPage(); });
    const char* reset = pg ? "TRUNCATE ZEP.QVTBENCH" : "DELETE FROM ZEP.QVTBENCH";
    const auto resetFor = [&](bool layer) {
        if (!layer) return raw.exec(reset);
        if (qv::data::ExecImmediate(Conn(), "BENCH", reset) != 0 || qv::data::CommitAll() != 0) std::abort();
    };
    // On PostgreSQL the layer sends every write inside a savepoint (a failed
    // statement undoes only itself): the ratio is against the C library doing
    // the same, the server's work for the rule being no cost of the layer; the
    // C library's plain inserts are printed beside it for information.
    if constexpr (std::is_same_v<Raw, RawPg>)
        compare(engine, "10k inserts in one transaction", layerInsert, [&] { raw.insertInSavepoints(); }, resetFor,
                "without savepoints", [&] { raw.insert(); });
    else
        compare(engine, "10k inserts in one transaction", layerInsert, [&] { raw.insert(); }, resetFor);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1) gRounds = std::max(1, std::atoi(argv[1]));
    if (argc > 2) gOnly = argv[2];
    {
        QTemporaryDir dir;
        QString err;
        if (!qv::db::CreateSqlite(qv::db::Catalog::Builtin(), dir.path(), false, qv::db::Existing::Replace, &err)) {
            std::fprintf(stderr, "%s\n", qPrintable(err));
            return 1;
        }
        qv::data::DataSettings s;
        s.engine = qv::data::Engine::Sqlite;
        s.sqlitePath = dir.path();
        qv::data::ConfigureDatastores({"Default"}, s);
        qvcsgral_MOD::InitDataLayer();
        qvcsgral_MOD::ConnectOnce();
        {
            RawSqlite raw(dir.path());
            run("SQLite", raw, false);
        }
        qvdatadc_mod::EndDataLayer();
    }
    const QString base = QString::fromLocal8Bit(qgetenv("ZEP_PG_CONNINFO"));
    if (base.isEmpty()) {
        std::printf("PostgreSQL: ZEP_PG_CONNINFO not set, skipped\n");
        return 0;
    }
    const QString dbname = QStringLiteral("zep_bench_data_%1").arg(getpid());
    {
        RawPg admin(base);
        admin.exec(("CREATE DATABASE " + dbname).toUtf8().constData());
    }
    const QString info = base + " dbname=" + dbname;
    QString err;
    if (!qv::db::CreatePostgres(qv::db::Catalog::Builtin(), info, false, qv::db::Existing::Replace, &err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
    } else {
        qv::data::DataSettings s;
        s.engine = qv::data::Engine::Postgres;
        s.connInfo = info;
        qv::data::ConfigureDatastores({"Default"}, s);
        qvcsgral_MOD::InitDataLayer();
        qvcsgral_MOD::ConnectOnce();
        {
            RawPg raw(info);
            run("PostgreSQL", raw, true);
        }
        qvdatadc_mod::EndDataLayer();
    }
    RawPg admin(base);
    admin.exec(("DROP DATABASE IF EXISTS " + dbname + " WITH (FORCE)").toUtf8().constData());
    return 0;
}
