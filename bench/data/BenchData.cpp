// The cursor layer against the engines' own C libraries on the same
// statements: fetch of 100k rows of 10 columns, 10k keyed single-row reads,
// 10k inserts in one transaction. SQLite always; PostgreSQL when
// ZEP_PG_CONNINFO is set. Prints figures and ratios (best of 5 runs, the two
// taking turns).
#include "db/Schema.h"
#include "runtime/core/Currency.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <random>
#include <sqlite3.h>
#include <unistd.h>

using qv::data::Cursor;

namespace {

constexpr int kRows = 100000;
constexpr int kReads = 10000;
constexpr int kInserts = 10000;

const char* kSelectAll =
    "SELECT ID, CLAVE, NOMBRE, FECHA, MONTO, CANTIDAD, TASA, ESTADO, NOTA, ALTA FROM ZEP.QVTBENCH ORDER BY ID";
const char* kSelectOne =
    "SELECT ID, CLAVE, NOMBRE, FECHA, MONTO, CANTIDAD, TASA, ESTADO, NOTA, ALTA FROM ZEP.QVTBENCH WHERE ID = ?";
const char* kInsert =
    "INSERT INTO ZEP.QVTBENCH (ID, CLAVE, NOMBRE, FECHA, MONTO, CANTIDAD, TASA, ESTADO, NOTA, ALTA) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// What a reader does with a row: the values in the program's types.
struct Row {
    qint64 id, cantidad;
    QString clave, nombre, fecha, estado, nota, alta;
    qint64 monto;
    double tasa;
};
volatile qint64 sink;

double best(const std::function<void()>& f) {
    double b = 1e18;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        b = std::min(b, t.nsecsElapsed() / 1e6);
    }
    return b;
}

// Best of 5 runs of each, the two taking turns so that both see the same load.
std::pair<double, double> bestPair(const std::function<void()>& layer, const std::function<void()>& raw) {
    double a = 1e18, b = 1e18;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        layer();
        a = std::min(a, t.nsecsElapsed() / 1e6);
        t.restart();
        raw();
        b = std::min(b, t.nsecsElapsed() / 1e6);
    }
    return {a, b};
}

void report(const char* engine, const char* what, double layer, double raw) {
    std::printf("%-10s %-34s cursor %9.1f ms   raw %9.1f ms   ratio %.2f\n", engine, what, layer, raw, layer / raw);
}

// --- the cursor layer --------------------------------------------------------

void readRow(Cursor& c, Row& r) {
    r.id = c.GetInt64(1);
    r.clave = c.GetText(2);
    r.nombre = c.GetText(3);
    r.fecha = c.GetDate(4);
    r.monto = c.GetCurrency(5).raw();
    r.cantidad = c.GetInt64(6);
    r.tasa = c.GetDouble(7);
    r.estado = c.GetText(8);
    r.nota = c.GetText(9);
    r.alta = c.GetDate(10);
}

void layerFetchAll() {
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, "B00001", "BENCH", kSelectAll);
    Row r;
    qint64 n = 0;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) { readRow(c, r); n += r.id; }
    sink = n;
    c.SetClosable();
}

void layerKeyed(const std::vector<int>& ids) {
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, "B00002", "BENCH", kSelectOne);
    Row r;
    qint64 n = 0;
    for (int id : ids) {
        c.SetLong(1, id);
        if (c.FetchFirst() == 0) { readRow(c, r); n += r.id; }
    }
    sink = n;
    c.SetClosable();
}

void layerInsert(int base) {
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, "B00003", "BENCH", kInsert);
    for (int i = 0; i < kInserts; ++i) {
        c.SetLong(1, base + i).SetText(2, "K" + QString::number(i % 1000)).SetText(3, "Nombre de la fila")
            .SetDate(4, "2024-03-15").SetCurrencyRaw(5, 1234567 + i).SetLong(6, i).SetDouble(7, 0.16)
            .SetText(8, "A").SetText(9, "nota").SetDateTime(10, "2024-03-15 10:11:12");
        if (c.Execute() != 0) std::abort();
    }
    qv::data::CommitAll();
}

// --- SQLite directly -------------------------------------------------------------

struct RawSqlite {
    sqlite3* db = nullptr;
    explicit RawSqlite(const QString& dir) {
        sqlite3_open(":memory:", &db);
        for (const char* s : {"ZEP"}) {
            const QByteArray sql = "ATTACH DATABASE '" + (dir + "/" + s + ".db").toUtf8() + "' AS " + s;
            sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        }
    }
    ~RawSqlite() { sqlite3_close(db); }
    static QString text(sqlite3_stmt* s, int i) {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        int n = sqlite3_column_bytes(s, i);
        while (n > 0 && p[n - 1] == ' ') --n;
        return QString::fromUtf8(p, n);
    }
    static void row(sqlite3_stmt* s, Row& r) {
        r.id = sqlite3_column_int64(s, 0);
        r.clave = text(s, 1);
        r.nombre = text(s, 2);
        r.fecha = text(s, 3);
        r.monto = qv::Currency::fromDouble(sqlite3_column_double(s, 4)).raw();
        r.cantidad = sqlite3_column_int64(s, 5);
        r.tasa = sqlite3_column_double(s, 6);
        r.estado = text(s, 7);
        r.nota = text(s, 8);
        r.alta = text(s, 9);
    }
    void fetchAll() {
        sqlite3_stmt* s;
        sqlite3_prepare_v2(db, kSelectAll, -1, &s, nullptr);
        Row r;
        qint64 n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) { row(s, r); n += r.id; }
        sink = n;
        sqlite3_finalize(s);
    }
    void keyed(const std::vector<int>& ids) {
        sqlite3_stmt* s;
        sqlite3_prepare_v2(db, kSelectOne, -1, &s, nullptr);
        Row r;
        qint64 n = 0;
        for (int id : ids) {
            sqlite3_reset(s);
            sqlite3_bind_int(s, 1, id);
            if (sqlite3_step(s) == SQLITE_ROW) { row(s, r); n += r.id; }
        }
        sqlite3_reset(s);
        sink = n;
        sqlite3_finalize(s);
    }
    void insert(int base) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* s;
        sqlite3_prepare_v2(db, kInsert, -1, &s, nullptr);
        for (int i = 0; i < kInserts; ++i) {
            sqlite3_reset(s);
            const QByteArray clave = ("K" + QString::number(i % 1000)).toUtf8();
            sqlite3_bind_int(s, 1, base + i);
            sqlite3_bind_text(s, 2, clave.constData(), int(clave.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 3, "Nombre de la fila", -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 4, "2024-03-15 00:00:00", -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(s, 5, (1234567 + i) / 10000.0);
            sqlite3_bind_int(s, 6, i);
            sqlite3_bind_double(s, 7, 0.16);
            sqlite3_bind_text(s, 8, "A", -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 9, "nota", -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 10, "2024-03-15 10:11:12", -1, SQLITE_TRANSIENT);
            if (sqlite3_step(s) != SQLITE_DONE) std::abort();
        }
        sqlite3_finalize(s);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

// --- PostgreSQL directly ---------------------------------------------------------

struct RawPg {
    PGconn* c;
    explicit RawPg(const QString& info) {
        c = PQconnectdb(info.toUtf8().constData());
        PQclear(PQexec(c, "SET DateStyle = ISO, YMD"));
        PQclear(PQprepare(c, "all", kSelectAll, 0, nullptr));
        PQclear(PQprepare(c, "one", QByteArray(kSelectOne).replace("?", "$1").constData(), 0, nullptr));
        QByteArray ins(kInsert);
        for (int i = 1; i <= 10; ++i) ins.replace(ins.indexOf('?'), 1, "$" + QByteArray::number(i));
        PQclear(PQprepare(c, "ins", ins.constData(), 0, nullptr));
    }
    ~RawPg() { PQfinish(c); }
    static QString text(PGresult* r, int row, int i) {
        const char* p = PQgetvalue(r, row, i);
        int n = PQgetlength(r, row, i);
        while (n > 0 && p[n - 1] == ' ') --n;
        return QString::fromUtf8(p, n);
    }
    static void row(PGresult* res, int i, Row& r) {
        r.id = std::strtoll(PQgetvalue(res, i, 0), nullptr, 10);
        r.clave = text(res, i, 1);
        r.nombre = text(res, i, 2);
        r.fecha = text(res, i, 3);
        r.monto = qv::Currency::fromText(QString::fromLatin1(PQgetvalue(res, i, 4))).raw();
        r.cantidad = std::strtoll(PQgetvalue(res, i, 5), nullptr, 10);
        r.tasa = std::strtod(PQgetvalue(res, i, 6), nullptr);
        r.estado = text(res, i, 7);
        r.nota = text(res, i, 8);
        r.alta = text(res, i, 9);
    }
    void fetchAll() {
        PGresult* res = PQexecPrepared(c, "all", 0, nullptr, nullptr, nullptr, 0);
        Row r;
        qint64 n = 0;
        for (int i = 0, rows = PQntuples(res); i < rows; ++i) { row(res, i, r); n += r.id; }
        sink = n;
        PQclear(res);
    }
    void keyed(const std::vector<int>& ids) {
        Row r;
        qint64 n = 0;
        for (int id : ids) {
            const QByteArray v = QByteArray::number(id);
            const char* vals[1] = {v.constData()};
            PGresult* res = PQexecPrepared(c, "one", 1, vals, nullptr, nullptr, 0);
            if (PQntuples(res) == 1) { row(res, 0, r); n += r.id; }
            PQclear(res);
        }
        sink = n;
    }
    void insert(int base) {
        PQclear(PQexec(c, "BEGIN"));
        for (int i = 0; i < kInserts; ++i) {
            const QByteArray id = QByteArray::number(base + i), clave = "K" + QByteArray::number(i % 1000),
                             monto = QByteArray::number((1234567 + i) / 10000.0, 'f', 4), cant = QByteArray::number(i);
            const char* vals[10] = {id.constData(), clave.constData(), "Nombre de la fila", "2024-03-15",
                                    monto.constData(), cant.constData(), "0.16", "A", "nota", "2024-03-15 10:11:12"};
            PGresult* res = PQexecPrepared(c, "ins", 10, vals, nullptr, nullptr, 0);
            if (PQresultStatus(res) != PGRES_COMMAND_OK) std::abort();
            PQclear(res);
        }
        PQclear(PQexec(c, "COMMIT"));
    }
    void exec(const char* sql) { PQclear(PQexec(c, sql)); }
};

template <class Raw>
void run(const char* engine, Raw& raw) {
    // 100k rows, written through the layer
    QElapsedTimer t;
    t.start();
    {
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, "B00003", "BENCH", kInsert);
        (void)c;
        for (int base = 0; base < kRows; base += kInserts) layerInsert(base);
    }
    std::printf("%-10s filled %d rows in %.0f ms\n", engine, kRows, double(t.elapsed()));

    auto [fl, fr] = bestPair(layerFetchAll, [&] { raw.fetchAll(); });
    report(engine, "fetch 100k rows x 10 columns", fl, fr);
    {
        Cursor& page = Cursor::Declare(qvmdlcon_MOD::ConnDefault, "B00004", "BENCH",
            QString(kSelectAll).replace("SELECT ", "SELECT /*+ FIRST_ROWS(10) */ "));
        page.SetFetchSize(10);
        const double first = best([&] {
            Row r;
            int n = 0;
            for (int st = page.FetchFirst(); st == 0 && n < 10; st = page.FetchNext(), ++n) readRow(page, r);
            page.SetClosable();
        });
        std::printf("%-10s %-34s cursor %9.1f ms\n", engine, "first page (10 of 100k, fetch 10)", first);
    }
    std::vector<int> ids(kReads);
    std::mt19937 rng(7);
    for (int& i : ids) i = int(rng() % kRows);
    auto [kl, kr] = bestPair([&] { layerKeyed(ids); }, [&] { raw.keyed(ids); });
    report(engine, "10k keyed single-row reads", kl, kr);
    int base = 1000000;
    auto [il, ir] = bestPair(
        [&] {
            layerInsert(base);
            base += kInserts;
        },
        [&] {
            raw.insert(base);
            base += kInserts;
        });
    report(engine, "10k inserts in one transaction", il, ir);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    {
        QTemporaryDir dir;
        QString err;
        if (!qv::db::CreateSqlite(qv::db::Catalog::Builtin(), dir.path(), false, &err)) {
            std::fprintf(stderr, "%s\n", qPrintable(err));
            return 1;
        }
        qv::data::DataSettings s;
        s.engine = qv::data::Engine::Sqlite;
        s.sqlitePath = dir.path();
        qv::data::ConfigureDatastores({"Default"}, s);
        qvcsgral_MOD::InitDataLayer();
        qvcsgral_MOD::ConnectOnce();
        RawSqlite raw(dir.path());
        run("SQLite", raw);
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
    if (!qv::db::CreatePostgres(qv::db::Catalog::Builtin(), info, false, &err)) {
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
            run("PostgreSQL", raw);
        }
        qvdatadc_mod::EndDataLayer();
    }
    RawPg admin(base);
    admin.exec(("DROP DATABASE IF EXISTS " + dbname + " WITH (FORCE)").toUtf8().constData());
    return 0;
}
