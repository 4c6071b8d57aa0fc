// PostgreSQL driver over libpq: one connection per datastore. Paged cursors
// (a fetch size) keep their rows on the server and fetch a page at a time.
// Every write and
// every locking fetch runs inside a savepoint (sent in one round trip with the
// statement), so a failed statement undoes only itself and the transaction
// stays usable, as the system expects of its database.
#include "runtime/data/Driver.h"
#include "runtime/data/Internal.h"
#include "runtime/data/PgLibrary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QByteArray>
#include <QLatin1String>
#include <QSocketNotifier>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <arpa/inet.h>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <poll.h>
#include <utility>

namespace qv::data {
namespace {

// The lost-connection code: the data layer ends and the next statement
// connects again.
constexpr int kLostConnection = 3113;
// The lock deadline of the sessions, in milliseconds, from ZEP_LOCK_TIMEOUT_MS
// (the session's lock_timeout); 0 or unset: none of the program's own, a
// statement waits for a lock for as long as the clerk lets it (or the
// site's lock_timeout, where it sets one). A wait that runs out of it ends
// as a held row (lock not available, native 54), given up.
int lockDeadlineMs() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("ZEP_LOCK_TIMEOUT_MS", &ok);
    return ok && ms > 0 ? ms : 0;
}
// How long a statement that may wait for rows another session holds goes
// without an answer before its wait is told (the lock-wait hook, the
// frame's wait window): it goes on waiting in the server meanwhile.
constexpr int kTellWaitAfterMs = 250;
// How far past the server's deadlock_timeout a wait goes before the program
// asks what it waits for, on a connection opened for that one question and
// closed at once: by then the server has found any circle of waits it
// closes. The answer names the upgrade of the database (zepdb upgrade) when
// that is what holds it, and tells whether a statement that writes and locks
// nothing waits for a lock at all or is merely slow.
constexpr int kAskPastCirclesMs = 500;
// The least time between two asks of the lock-wait hook while a statement
// waits: a hook that answers at once (a worker's, a test's) is not asked
// again before the session's answer had a moment to come.
constexpr int kLookMs = 20;
// How long a statement that may wait for rows goes without an answer before
// the server is asked whether what it waits for is held by another window's
// work of this program (only when another window of it has work open on the
// database), and how often again while it waits: that is told at once, never
// waited for (the clerk is the one who must go and finish that window).
constexpr int kAskWindowsAfterMs = 40;
constexpr int kAskWindowsAgainMs = 1000;
// The keepalive probes on a session's connection, at both ends: the first
// after 30 seconds without a word, then every 10 seconds; three unanswered
// end it, a minute after the other end last answered.
constexpr const char* kKeepalivesIdle = "30";
constexpr const char* kKeepalivesInterval = "10";
constexpr const char* kKeepalivesCount = "3";

// Whether a statement may wait in the server for a row another session
// holds: a locking read that neither refuses it at once (NOWAIT) nor passes
// over it (SKIP LOCKED), and every write.
bool MayWait(const QByteArray& text) { return !text.contains("NOWAIT") && !text.contains("SKIP LOCKED"); }

} // namespace

int PgNativeCode(const char* state, const char* detail) {
    if (!state) return kLostConnection;
    const QByteArray s(state);
    if (s == "23505") return 1;
    if (s == "55P03") return 54;
    if (s == "23503") return (detail && std::strstr(detail, "still referenced")) ? 2292 : 2291;
    if (s == "42P01" || s == "3F000") return 942;
    if (s == "42703") return 904;
    if (s == "42601") return 900;
    if (s == "23502") return 1400;
    if (s == "23514") return 2290;
    if (s == "22001") return 12899;
    if (s == "22003") return 1438;
    if (s == "40P01") return 60;     // deadlock detected
    if (s == "40001") return 8177;   // could not serialize access
    if (s == "P0001") return 20000;  // a trigger's or function's RAISE
    if (s == "22007" || s == "22008") return 1861;
    if (s == "42501") return 1031;   // the account lacks the right
    // the server went away: a broken link, or a backend ended by the
    // administrator, by a crash of another backend or while shutting down
    if (s.startsWith("08") || s == "57P01" || s == "57P02" || s == "57P03") return kLostConnection;
    return 20000;
}

namespace {

DbError errorOf(PGconn* c, const PGresult* r) {
    DbError e;
    if (r) {
        const char* st = Pq().PQresultErrorField(r, PG_DIAG_SQLSTATE);
        const char* primary = Pq().PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        const char* detail = Pq().PQresultErrorField(r, PG_DIAG_MESSAGE_DETAIL);
        e.sqlState = QString::fromLatin1(st ? st : "08006");
        e.message = QString::fromUtf8(primary ? primary : Pq().PQresultErrorMessage(r)).trimmed();
        if (detail) e.message += QStringLiteral(" (") + QString::fromUtf8(detail) + u')';
        e.native = PgNativeCode(st, detail);
        const char* context = Pq().PQresultErrorField(r, PG_DIAG_CONTEXT);
        e.inFunction = context && std::strstr(context, "PL/pgSQL function");
    }
    if (e.message.isEmpty()) {
        e.message = QString::fromUtf8(Pq().PQerrorMessage(c)).trimmed();
        if (e.sqlState.isEmpty()) e.sqlState = QStringLiteral("08006");
        if (e.native == 0) e.native = kLostConnection;
    }
    // whatever the statement said, a connection that is gone is a lost connection
    if (Pq().PQstatus(c) == CONNECTION_BAD) e.native = kLostConnection;
    return e;
}

class PgConnection;

// The session's plans of prepared statements: generic ones, for a reading
// planned once (Cursor::SetPlannedOnce), then back to the session's own
// setting (each run planned for its values, see OpenPostgres). A generic
// plan knows no values, so it takes the rows of a range or of a column's
// value for many: made as the session makes others, it could share the
// reading out among processes of the server, whose start costs more than
// a page's reading; a plan kept for a page reads on its own.
constexpr const char* kGenericPlans =
    "SELECT set_config('plan_cache_mode', 'force_generic_plan', false), "
    "set_config('max_parallel_workers_per_gather', '0', false)";
constexpr const char* kPlansForValues[] = {"RESET plan_cache_mode", "RESET max_parallel_workers_per_gather"};

// The account of the session of `zepdb upgrade` on the database (it names
// itself), "" when none.
constexpr const char* kUpgradeAccount =
    "SELECT COALESCE((SELECT usename::text FROM pg_catalog.pg_stat_activity WHERE datname OPERATOR(pg_catalog.=) "
    "pg_catalog.current_database() AND application_name OPERATOR(pg_catalog.=) 'zepdb upgrade' ORDER BY backend_start "
    "LIMIT 1), '')";

class PgStatement final : public DriverStatement {
public:
    PgStatement(PgConnection* c, QByteArray name, QByteArray text, StmtKind k, int nParams)
        : conn_(c), base_(std::move(name)), text_(std::move(text)), kind_(k), nParams_(nParams),
          types_(size_t(nParams), Oid(0)), waits_(MayWait(text_)) {}
    ~PgStatement() override;
    int execute(const std::vector<Param>& params) override;
    int next() override;
    int columnCount() const override { return res_ ? Pq().PQnfields(res_) : 0; }
    bool isNull(int col) const override { return !res_ || Pq().PQgetisnull(res_, row_, col); }
    bool has(int col) const { return res_ && col >= 0 && col < fields(); }
    // The result's columns, asked once per result (every value read asks).
    int fields() const {
        if (fieldsOf_ != res_) {
            fieldsOf_ = res_;
            fields_ = Pq().PQnfields(res_);
        }
        return fields_;
    }
    const char* text(int col, int* len) const override {
        if (!has(col)) { *len = 0; return ""; }
        *len = Pq().PQgetlength(res_, row_, col);
        return Pq().PQgetvalue(res_, row_, col);
    }
    std::int64_t int64(int col) const override {
        std::int64_t v = 0;
        if (has(col)) wholeNumber(Pq().PQgetvalue(res_, row_, col), &v);
        return v;
    }
    // A null has no characters: only an empty value needs asking which it is.
    const char* value(int col, int* len) const override {
        if (!has(col)) { *len = 0; return nullptr; }
        const PqApi& pq = Pq();
        *len = pq.PQgetlength(res_, row_, col);
        if (*len == 0 && pq.PQgetisnull(res_, row_, col)) return nullptr;
        return pq.PQgetvalue(res_, row_, col);
    }
    bool integer(int col, std::int64_t* v) const override {
        *v = 0;
        if (!has(col)) return false;
        const PqApi& pq = Pq();
        const char* p = pq.PQgetvalue(res_, row_, col);
        if (*p == '\0' && pq.PQgetisnull(res_, row_, col)) return false;
        wholeNumber(p, v);
        return true;
    }
    // Integer text as it is; numeric text with a fraction rounded (halves
    // away from zero), as a conversion to a whole number does.
    static void wholeNumber(const char* p, std::int64_t* v) {
        const char* q = p;
        const bool neg = *q == '-';
        if (neg || *q == '+') ++q;
        std::uint64_t a = 0;
        int digits = 0;
        for (; *q >= '0' && *q <= '9' && digits < 18; ++q, ++digits) a = a * 10 + std::uint64_t(*q - '0');
        if (*q == '\0') {
            *v = neg ? -std::int64_t(a) : std::int64_t(a);
            return;
        }
        *v = std::int64_t(std::llround(std::strtod(p, nullptr)));   // a fraction, an exponent, many digits
    }
    double dbl(int col) const override { return has(col) ? std::strtod(Pq().PQgetvalue(res_, row_, col), nullptr) : 0.0; }
    QByteArray decimal(int col) const override {
        if (!has(col) || Pq().PQgetisnull(res_, row_, col)) return {};
        return QByteArray(Pq().PQgetvalue(res_, row_, col), Pq().PQgetlength(res_, row_, col));
    }
    bool currencyRaw(int col, std::int64_t* raw) const override {
        if (!has(col)) { *raw = 0; return true; }
        return DecimalTextToRaw(Pq().PQgetvalue(res_, row_, col), size_t(Pq().PQgetlength(res_, row_, col)), raw);
    }
    int currency(int col, std::int64_t* raw) const override {
        int len = 0;
        const char* p = value(col, &len);
        if (!p) { *raw = 0; return 1; }
        return DecimalTextToRaw(p, size_t(len), raw) ? 0 : 2;
    }
    bool number(int col, double* v) const override {
        *v = 0;
        if (!has(col)) return false;
        const PqApi& pq = Pq();
        const char* p = pq.PQgetvalue(res_, row_, col);
        if (*p == '\0' && pq.PQgetisnull(res_, row_, col)) return false;
        *v = std::strtod(p, nullptr);
        return true;
    }
    void reset() override;
    StmtKind kind() const override { return kind_; }
    void setFetchSize(int rows) override { fetchSize_ = rows; }
    void setPlannedOnce(bool on) override { planOnce_ = on; }

    // Paged cursors: the rows stay on the server (a cursor of the session)
    // and come fetch-size rows at a time.
    // Reads the rest of the rows before the transaction ends, inside a
    // savepoint of its own: a row that cannot be read fails this reading
    // alone, told where the list reaches it, never the transaction's work
    // (whose commit would then undo all of it and answer as if it had gone
    // through).
    void fetchRest();
    // The connection is gone: nothing more to tell the server.
    void forget() { portalOpen_ = false; }

    // A query sent ahead runs on the server while the program goes on; its
    // result is read by take, or by the next use of the session (receive).
    void send(const std::vector<Param>& params, DriverConnection& conn) override;
    int take(DriverConnection& conn) override;
    bool planAhead(const std::vector<Param>& params) override;
    bool comparePlans(const std::vector<Param>& params, PlanReadings* out) override;
    // The named form prepared ahead (planAhead) was (ok) or was not made:
    // then its run prepares it.
    void preparedAhead(bool ok);
    void receive();
    // The session ended with the statement sent ahead still running.
    void loseAhead();

private:
    // Money and doubles go as numeric, everything else untyped (the server
    // takes the type from where the marker stands). True when they changed.
    bool updateTypes(const std::vector<Param>& params);
    bool prepare();
    int openPortal(PGconn* c, const char* const* vals);
    PGresult* runPlannedOnce(PGconn* c, const char* const* vals);
    int fetchPage();
    int takePage(PGresult* r);
    void closePortal();
    void clearRows();
    PgConnection* conn_;
    QByteArray base_;
    QByteArray name_;
    QByteArray text_;
    StmtKind kind_;
    int nParams_;
    std::vector<Oid> types_;
    bool waits_;   // may wait for a lock (no NOWAIT)
    bool prepared_ = false;
    int version_ = 0;
    int fetchSize_ = 0;
    bool planOnce_ = false;   // its generic plan, made once in the session (Cursor::SetPlannedOnce)
    bool portalOpen_ = false;
    bool exhausted_ = false;
    PGresult* res_ = nullptr;
    // fields(): of the result res_ was when asked (forgotten with every
    // result let go, whose place a later one may take)
    mutable const PGresult* fieldsOf_ = nullptr;
    mutable int fields_ = 0;
    int rows_ = 0;
    int row_ = 0;
    std::vector<PGresult*> ahead_;   // pages read ahead (fetchRest)
    bool restFailed_ = false;        // the rest could not be read: told after ahead_
    DbError restFailure_;
    bool inFlight_ = false;          // sent ahead, its result still on the session
    bool preparingAhead_ = false;    // its named form prepared ahead, the answer still on the session
};

class PgConnection final : public DriverConnection {
public:
    explicit PgConnection(PGconn* c) : c_(c) {
        static std::atomic<std::uint64_t> opened{0};
        serial_ = ++opened;
    }
    ~PgConnection() override;
    // The session, its statement sent ahead (if any) taken first and the
    // statements planned ahead waited for: whatever runs next on it comes
    // after them.
    PGconn* pg() const {
        if (ahead_ || !planned_.empty()) settle();
        return c_;
    }
    // The session as it is, the statement sent ahead still running.
    PGconn* raw() const { return c_; }
    // Takes the result of the statement sent ahead into it, or waits for the
    // plans asked ahead (their answers are dropped).
    void settle() const;
    // The answers of the plans asked ahead that have come, taken without
    // waiting for the rest; true when none is left on the session.
    bool collectPlans() const;
    // One answer of a plan asked ahead (a result, or a unit's sync).
    void takePlanAnswer(PGresult* r) const;
    bool planInFlight() override { return !collectPlans(); }
    void whenPlanAnswered(std::function<void()> f) override;
    // Called once the plans asked ahead have all answered.
    void plansAnswered() const;
    mutable bool unitFailed_ = false;   // the unit answering now failed
    mutable std::function<void()> answered_;
    // The session's socket watched while a plan is on it (the event loop
    // wakes when its answer comes).
    mutable std::unique_ptr<QSocketNotifier> watch_;
    mutable PgStatement* ahead_ = nullptr;   // the statement sent ahead, its result not taken yet
    // What went out ahead in pipeline mode and has not answered yet, in
    // order, each ended by a sync of its own so that one failure leaves the
    // others be: a plan (its answer dropped), or a statement's named form
    // prepared (its failure makes the statement prepare it at its run).
    struct PlannedUnit {
        PgStatement* preparing = nullptr;
    };
    mutable std::deque<PlannedUnit> planned_;
    // Plans a reading statement ahead (Cursor::PlanAhead): EXPLAIN of it with
    // the values bound, after the preparation of its named form `name` when
    // `preparing` is given, added to what went out ahead already; true when
    // the plan went out. Nothing inside a transaction; a failure to send is
    // dropped (the next use of the session meets a session that is gone).
    bool planAhead(const QByteArray& text, int nParams, const Oid* types, const char* const* vals,
                   PgStatement* preparing = nullptr, const QByteArray& name = {}, bool generic = false);

    std::vector<PgStatement*> portals_;   // paged cursors open on the server
    bool readOnlyTx_ = false;             // the transaction was begun for a paged read only
    std::vector<int> unitMarks_;          // savepoints of units of work in the transaction

    std::unique_ptr<DriverStatement> prepare(const QString& sql) override {
        const AdaptedSql a = AdaptForPostgres(sql);
        const QByteArray name = "zq" + QByteArray::number(++seq_);
        return std::make_unique<PgStatement>(this, name, a.text.toUtf8(), a.kind, a.paramCount);
    }
    int exec(const QString& sql) override {
        ++written_;
        const AdaptedSql a = AdaptForPostgres(sql);
        const QByteArray text = a.text.toUtf8();
        if (a.kind != StmtKind::Write && !inTransaction() && applyRole() != 0) return 1;
        if (a.kind == StmtKind::Write || inTransaction()) {
            PGresult* res = nullptr;
            int rc = guarded(
                [&] { return Pq().PQsendQueryParams(pg(), text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0); },
                &res, MayWait(text));
            if (res) Pq().PQclear(res);
            return rc;
        }
        return simple(text.constData());
    }
    // --- the account the session acts as (datastores sharing it) ---
    QString sessionKey() const override {
        // what the session was opened with: nothing asked of the server, nothing waited for
        return QString::fromUtf8(Pq().PQhost(c_)) + u'|' + QString::fromUtf8(Pq().PQport(c_)) + u'|' +
               QString::fromUtf8(Pq().PQdb(c_));
    }
    QString loginUser() const override { return QString::fromUtf8(Pq().PQuser(c_)); }
    QString upgradeSessionAccount() override {
        // While a statement of the session waits, what the wait's own ask
        // found (once it had lasted past the server's deadlock_timeout);
        // else asked on the session itself, free again (a wait given up was
        // cancelled and undone), unless its transaction has failed.
        if (awaiting_ || Pq().PQisBusy(c_) || Pq().PQtransactionStatus(c_) == PQTRANS_INERROR) return holder_;
        // the upgrade's session names itself; of another account's session
        // the server shows any account its name and its account
        PGresult* r = Pq().PQexec(pg(), kUpgradeAccount);
        QString account;
        if (Pq().PQresultStatus(r) == PGRES_TUPLES_OK && Pq().PQntuples(r) == 1)
            account = QString::fromUtf8(Pq().PQgetvalue(r, 0, 0)).trimmed();
        Pq().PQclear(r);
        return account;
    }
    bool mayActAs(const QString& account) override {
        const QByteArray a = account.toUtf8();
        const char* vals[1] = {a.constData()};
        PGresult* r = Pq().PQexecParams(pg(), "SELECT pg_has_role(session_user, $1::name, 'MEMBER')", 1, nullptr, vals,
                                   nullptr, nullptr, 0);
        const bool may = Pq().PQresultStatus(r) == PGRES_TUPLES_OK && Pq().PQntuples(r) == 1 && Pq().PQgetvalue(r, 0, 0)[0] == 't';
        Pq().PQclear(r);
        return may;
    }
    void useRole(const QByteArray& account) override { wantedRole_ = account; }
    // The statement that makes the session act as the wanted account; empty
    // when it already does.
    QByteArray roleStatement() const {
        if (roleKnown_ && currentRole_ == wantedRole_) return {};
        if (wantedRole_.isEmpty()) return QByteArrayLiteral("RESET ROLE");
        char* q = Pq().PQescapeIdentifier(pg(), wantedRole_.constData(), size_t(wantedRole_.size()));
        if (!q) return QByteArrayLiteral("RESET ROLE");   // cannot happen: the name came from a login
        const QByteArray sql = "SET ROLE " + QByteArray(q);
        Pq().PQfreemem(q);
        return sql;
    }
    void roleSet() {
        currentRole_ = wantedRole_;
        roleKnown_ = true;
    }
    // SET ROLE belongs to the transaction: a rollback may undo it.
    void roleUncertain() { roleKnown_ = false; }
    // Sets the account at once (a round trip), when it changes.
    int applyRole() {
        const QByteArray sql = roleStatement();
        if (sql.isEmpty()) return 0;
        if (simple(sql.constData()) != 0) { roleUncertain(); return 1; }
        roleSet();
        return 0;
    }

    int simple(const char* sql) {
        if (refusedWhileWaiting()) return 1;
        PGresult* r = execWaiting(sql);
        const bool ok = Pq().PQresultStatus(r) == PGRES_COMMAND_OK || Pq().PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!ok) setError(failure(r));
        Pq().PQclear(r);
        return ok ? 0 : 1;
    }
    // Paged cursors keep their rows across the end of the transaction.
    void beforeEnd() {
        for (PgStatement* s : std::vector<PgStatement*>(portals_)) s->fetchRest();
        readOnlyTx_ = false;
    }
    int commit() override {
        if (!inTransaction()) return 0;
        beforeEnd();
        unitMarks_.clear();
        const int r = simple("COMMIT");
        if (r != 0) roleUncertain();
        return r;
    }
    int rollback() override {
        if (!inTransaction()) return 0;
        ++written_;
        beforeEnd();
        unitMarks_.clear();
        roleUncertain();
        return simple("ROLLBACK");
    }
    int unitSavepoint(int depth) override {
        if (!inTransaction() || readOnlyTx_) return 0;
        if (simple(("SAVEPOINT zep_unit" + QByteArray::number(depth)).constData()) != 0) return -1;
        unitMarks_.push_back(depth);
        return 1;
    }
    int unitRelease(int depth) override {
        const auto it = std::find(unitMarks_.begin(), unitMarks_.end(), depth);
        if (it == unitMarks_.end()) return 0;   // its transaction has ended
        unitMarks_.erase(it, unitMarks_.end());  // later ones go with it
        return simple(("RELEASE SAVEPOINT zep_unit" + QByteArray::number(depth)).constData());
    }
    int unitRollback(int depth) override {
        ++written_;
        if (std::find(unitMarks_.begin(), unitMarks_.end(), depth) == unitMarks_.end()) return rollback();
        // paged cursors opened after the savepoint would close with it
        for (PgStatement* s : std::vector<PgStatement*>(portals_)) s->fetchRest();
        roleUncertain();
        return simple(("ROLLBACK TO SAVEPOINT zep_unit" + QByteArray::number(depth)).constData());
    }
    bool inTransaction() const override { return Pq().PQtransactionStatus(pg()) != PQTRANS_IDLE; }
    // a transaction begun for paged reading only holds no work
    bool holdsWork() const override { return inTransaction() && !readOnlyTx_; }
    // (a paged cursor open on it is no statement under way: its transaction keeps it open)
    bool busy() const override { return awaiting_ || ahead_ || !planned_.empty() || Pq().PQisBusy(c_); }
    std::unique_ptr<DriverConnection> sibling(DbError& error) override;
    // Whether this session holds what the session of server process `pid`
    // waits for (the server's own answer: the sessions that block it).
    bool blocks(int pid);
    // Whether the locking read (its text, types and values), run on this
    // session as `role` and undone at once, takes its rows: it does where
    // this session holds them (or they were let go meanwhile).
    bool wouldTake(const QByteArray& text, int nParams, const Oid* types, const char* const* vals,
                   const QByteArray& role);
    // After a locking read of this session could not take its rows at once:
    // the error becomes the refusal naming another window of the program
    // whose work holds them, where one does.
    void tellWindowHolding(const QByteArray& text, int nParams, const Oid* types, const char* const* vals) {
        const QByteArray role = wantedRole_;
        const QString holder = WindowHolding(this, [&](DriverConnection& other) {
            return static_cast<PgConnection&>(other).wouldTake(text, nParams, types, vals, role);
        });
        if (!holder.isEmpty())
            setError({HeldByWindow(holder), QStringLiteral("55P03"), kHeldByAnotherWindow});
    }
    // The window of this program whose work holds what the statement that
    // waits now waits for ("" when none does).
    QString windowHoldingWhatWaits() {
        const int pid = Pq().PQbackendPID(c_);
        return WindowHolding(this, [pid](DriverConnection& other) { return static_cast<PgConnection&>(other).blocks(pid); });
    }
    int lockSeries(const QString& key) override {
        readOnlyTx_ = false;
        if (!inTransaction() && simple("BEGIN") != 0) return 1;
        const QByteArray k = key.toUtf8();
        const char* vals[1] = {k.constData()};
        PGresult* r = Pq().PQexecParams(pg(), "SELECT pg_try_advisory_xact_lock(hashtext($1))", 1, nullptr, vals,
                                   nullptr, nullptr, 0);
        if (Pq().PQresultStatus(r) != PGRES_TUPLES_OK) {
            setError(errorOf(pg(), r));
            Pq().PQclear(r);
            return 1;
        }
        const bool got = Pq().PQgetvalue(r, 0, 0)[0] == 't';
        Pq().PQclear(r);
        if (!got) {
            setError({QStringLiteral("resource busy and acquire with NOWAIT specified (number series ") + key + u')',
                      QStringLiteral("55P03"), 54});
            return 1;
        }
        return 0;
    }
    QString serverDateTime() override {
        PGresult* r = Pq().PQexec(pg(), "SELECT to_char(LOCALTIMESTAMP(0), 'YYYY-MM-DD HH24:MI:SS')");
        QString s;
        if (Pq().PQresultStatus(r) == PGRES_TUPLES_OK && Pq().PQntuples(r) == 1) s = QString::fromUtf8(Pq().PQgetvalue(r, 0, 0));
        else setError(errorOf(pg(), r));
        Pq().PQclear(r);
        return s.size() == 19 ? s : QString();
    }
    Engine engine() const override { return Engine::Postgres; }
    // What the session sees of the database and has done to it: the
    // server's snapshot (another session's write becomes visible only with
    // its commit, which takes its transaction out of the running ones or
    // moves the snapshot's upper bound past it), the session's own
    // transaction, and the statements of this session that wrote or
    // undid work (the programs write only through write statements; the
    // server's functions are their triggers). The same for every schema.
    QByteArray changeMark(const QString& schema) override {
        (void)schema;
        if (Pq().PQserverVersion(pg()) < 130000) return {};
        PGresult* r = Pq().PQexec(
            pg(), "SELECT pg_current_snapshot()::text || '/' || COALESCE(pg_current_xact_id_if_assigned()::text, '')");
        QByteArray mark;
        if (Pq().PQresultStatus(r) == PGRES_TUPLES_OK && Pq().PQntuples(r) == 1)
            mark = QByteArray::number(serial_) + '/' + QByteArray(Pq().PQgetvalue(r, 0, 0)) + '/' +
                   QByteArray::number(written_);
        Pq().PQclear(r);
        return mark;
    }
    std::uint64_t written_ = 0;   // writes, undone work and statements run as text (changeMark)
    std::uint64_t serial_ = 0;    // which of the sessions opened in this run (changeMark)

    int hasSchema(const QString& schema) override {
        // the statements name their schemas unquoted, so the server folds them
        const QByteArray s = schema.toUtf8();
        const char* vals[1] = {s.constData()};
        PGresult* r = Pq().PQexecParams(pg(), "SELECT 1 FROM pg_namespace WHERE nspname = lower($1)", 1, nullptr, vals,
                                        nullptr, nullptr, 0);
        int has = -1;
        if (Pq().PQresultStatus(r) == PGRES_TUPLES_OK) has = Pq().PQntuples(r) > 0 ? 1 : 0;
        else setError(errorOf(pg(), r));
        Pq().PQclear(r);
        return has;
    }

    // Runs one statement sent by `send` inside a savepoint (and a transaction),
    // in one round trip: [BEGIN] SAVEPOINT, statement, RELEASE, sync. On failure
    // the savepoint is rolled back. *result receives the statement's rows.
    // A statement that may wait for a lock (no NOWAIT) and meets one another
    // session holds waits in the server, its wait told to the lock-wait hook
    // (awaitResult); when the hook gives up, or the lock deadline passes, it
    // ends as a held row, given up. Once a wait of the action or the unit of
    // work was given up, a row another session holds ends it at once.
    template <class Send>
    int guarded(Send send, PGresult** result, bool waits) {
        *result = nullptr;
        ownHolder_.clear();
        if (refusedWhileWaiting()) return 1;
        const bool noWait = waits && WaitGivenUp();
        readOnlyTx_ = false;   // the transaction now holds (or will hold) changes
        const bool begin = !inTransaction();
        const QByteArray role = roleStatement();
        if (!savepointsTried_ && !inTransaction()) prepareSavepoints();
        if (Pq().PQenterPipelineMode(pg()) != 1) { setError(errorOf(pg(), nullptr)); return 1; }
        if (begin) Pq().PQsendQueryParams(pg(), "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
        if (!role.isEmpty()) Pq().PQsendQueryParams(pg(), role.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        // for the rest of the transaction (the unit of work's), outside the
        // statement's own savepoint, which its failure undoes
        if (noWait) Pq().PQsendQueryParams(pg(), "SET LOCAL lock_timeout = 1", 0, nullptr, nullptr, nullptr, nullptr, 0);
        auto sendUtility = [this](const char* prepared, const char* text) {
            if (savepointsPrepared_) Pq().PQsendQueryPrepared(pg(), prepared, 0, nullptr, nullptr, nullptr, 0);
            else Pq().PQsendQueryParams(pg(), text, 0, nullptr, nullptr, nullptr, nullptr, 0);
        };
        sendUtility("zep_savepoint", "SAVEPOINT zep_stmt");
        const int sent = send();
        sendUtility("zep_release", "RELEASE SAVEPOINT zep_stmt");
        Pq().PQpipelineSync(pg());
        bool failed = sent != 1;
        DbError firstError;
        bool haveError = false;
        int index = 0;
        const int stmtIndex = (begin ? 1 : 0) + (role.isEmpty() ? 0 : 1) + (noWait ? 1 : 0) + 1;
        for (;;) {
            PGresult* r = awaitResult(waits ? Waits::ForRows : Waits::Otherwise);
            if (!r) {
                if (Pq().PQstatus(pg()) == CONNECTION_BAD) { failed = true; break; }
                continue;   // end of one command's results
            }
            const ExecStatusType st = Pq().PQresultStatus(r);
            if (st == PGRES_PIPELINE_SYNC) { Pq().PQclear(r); break; }
            if (st == PGRES_FATAL_ERROR) {
                // a trigger's own bounded wait ends as its refusal (inFunction), not as a wait given up
                if (!haveError) { firstError = failure(r, waits); haveError = true; }
                failed = true;
            } else if (st == PGRES_PIPELINE_ABORTED) {
                failed = true;
            }
            if (index == stmtIndex && st == PGRES_TUPLES_OK && !*result) { *result = r; r = nullptr; }
            if (r) Pq().PQclear(r);
            ++index;
        }
        Pq().PQexitPipelineMode(pg());
        if (failed) {
            roleUncertain();
            if (*result) { Pq().PQclear(*result); *result = nullptr; }
            if (!haveError) firstError = errorOf(pg(), nullptr);
            if (inTransaction()) Pq().PQclear(Pq().PQexec(pg(), "ROLLBACK TO SAVEPOINT zep_stmt; RELEASE SAVEPOINT zep_stmt"));
            setError(firstError);
            return 1;
        }
        if (!role.isEmpty()) roleSet();
        return 0;
    }

    // --- waits for what other sessions hold ---
    // A statement waits in the server, once, for as long as the clerk lets
    // it: the server keeps its place among the sessions that wait for the
    // same rows, and finds two or more sessions whose waits close a circle
    // by itself, at its deadlock_timeout (a second unless a site sets more),
    // ending one statement of the circle (40P01) so that the others go on.
    // The program reads the session's answer without blocking: until a
    // statement that may wait for rows has gone kTellWaitAfterMs without one
    // it only waits for it; from then on the wait is told, the lock-wait
    // hook asked again and again with the answer read between two asks, and
    // the hook's give-up cancels the statement in the server (then it ends
    // as a held row, given up). Any other statement (a reading, a commit) is
    // merely slow until a question asked once it has lasted past the
    // server's deadlock_timeout shows it waits for a lock; once a wait of
    // the action or unit was given up, it is given up as soon as it would be
    // told. The same question names the upgrade of the database, when that
    // is what holds it, for the wait window.
    enum class Waits { ForRows, Otherwise };
    // The session's next result, its wait told as above.
    PGresult* awaitResult(Waits kind = Waits::Otherwise) {
        PGconn* c = c_;
        if (!Pq().PQisBusy(c)) return Pq().PQgetResult(c);
        const int fd = Pq().PQsocket(c);
        const qint64 askAt = qint64(deadlockTimeoutMs_) + kAskPastCirclesMs;
        QElapsedTimer since;
        since.start();
        bool told = false, asked = false, cancelled = false, clerkCancelled = false;
        qint64 askWindowsAt = kAskWindowsAfterMs;
        int attempt = 0;
        std::optional<WaitSpan> span;
        const QString object = RunningObject ? *RunningObject : QString();
        while (Pq().PQisBusy(c)) {
            int wait = 1000;   // after a cancel: the server's answer to it
            if (!cancelled) {
                const qint64 now = since.elapsed();
                if (kind == Waits::ForRows && now >= askWindowsAt) {
                    askWindowsAt = now + kAskWindowsAgainMs;
                    ownHolder_ = windowHoldingWhatWaits();
                    if (!ownHolder_.isEmpty()) {
                        cancelled = true;
                        if (PGcancel* k = Pq().PQgetCancel(c)) {
                            char why[256];
                            Pq().PQcancel(k, why, int(sizeof why));
                            Pq().PQfreeCancel(k);
                        }
                        continue;
                    }
                }
                if (!asked && now >= askAt) {
                    asked = true;
                    const Holds h = askWhatHolds();
                    holder_ = h.upgrade;
                    // a lock, or no telling: a wait that cannot be shown could not be given up
                    if (!h.answered || h.onALock) told = true;
                }
                const bool tellAtOnce = kind == Waits::ForRows || WaitGivenUp();
                if (!told && tellAtOnce && now >= kTellWaitAfterMs) told = true;
                if (told) {
                    if (!span) {
                        span.emplace();
                        cancelled_ = false;
                    }
                    QElapsedTimer look;
                    look.start();
                    awaiting_ = true;
                    S().waitSocket = fd;
                    S().circlesWithinMs = deadlockTimeoutMs_;
                    const bool goOn = CallLockWaitHook(++attempt, object);
                    S().waitSocket = -1;
                    S().circlesWithinMs = 0;
                    awaiting_ = false;
                    if (!goOn) {
                        cancelled = clerkCancelled = cancelled_ = true;
                        if (PGcancel* k = Pq().PQgetCancel(c)) {
                            char why[256];
                            Pq().PQcancel(k, why, int(sizeof why));
                            Pq().PQfreeCancel(k);
                        }
                        continue;
                    }
                    wait = int(std::max<qint64>(0, kLookMs - look.elapsed()));
                } else {
                    qint64 next = asked ? std::numeric_limits<qint64>::max() : askAt;
                    if (tellAtOnce) next = std::min<qint64>(next, kTellWaitAfterMs);
                    if (kind == Waits::ForRows) next = std::min(next, askWindowsAt);
                    wait = int(std::clamp<qint64>(next - now, 1, 1000));
                }
            }
            pollfd p{fd, POLLIN, 0};
            const int n = ::poll(&p, 1, wait);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 || (n > 0 && Pq().PQconsumeInput(c) != 1)) break;   // PQgetResult tells what failed
        }
        PGresult* r = Pq().PQgetResult(c);
        // The give-up came after the server's answer: the statement went
        // through (the row was granted as the clerk pressed "Cancelar"). A
        // cancel of the program's own (another window's work held the row)
        // that came too late is nothing the clerk did.
        if (clerkCancelled && r &&
            (Pq().PQresultStatus(r) == PGRES_COMMAND_OK || Pq().PQresultStatus(r) == PGRES_TUPLES_OK))
            NoteLateGiveUp();
        // the wait is over: the end hook is told (the window closes) before
        // anything else may use the session
        awaiting_ = true;
        span.reset();
        awaiting_ = false;
        return r;
    }
    // Sends and waits as PQexec does (several statements in one text), the
    // last result kept.
    PGresult* execWaiting(const char* sql) {
        PGconn* c = pg();
        if (Pq().PQsendQuery(c, sql) != 1) return nullptr;
        return awaitLast();
    }
    // The rest of the answer to what was sent (outside pipeline mode): its
    // last result, as PQexec gives it.
    PGresult* awaitLast() {
        PGresult* last = nullptr;
        while (PGresult* r = awaitResult()) {
            if (last) Pq().PQclear(last);
            last = r;
            if (Pq().PQstatus(c_) == CONNECTION_BAD) break;
        }
        return last;
    }
    // A failed statement's error: a wait the clerk gave up (its statement
    // cancelled) or one that ran out of the lock deadline ends as a held
    // row, given up (a NOWAIT refusal, deadlineEnds false, is not a wait).
    DbError failure(const PGresult* r, bool deadlineEnds = true) {
        DbError e = errorOf(c_, r);
        if (e.native == kLostConnection) return e;
        if (!ownHolder_.isEmpty() && e.sqlState == QLatin1String("57014")) {
            // cancelled: another window's work of the program holds what it waited for
            return {HeldByWindow(std::exchange(ownHolder_, QString())), QStringLiteral("55P03"), kHeldByAnotherWindow};
        }
        if (cancelled_ && e.sqlState == QLatin1String("57014")) {
            cancelled_ = false;
            ForgetLateGiveUp();   // it ended the statement after all
            return {QStringLiteral("the wait for a lock another session holds was given up"), QStringLiteral("55P03"),
                    54, true};
        }
        if (deadlineEnds && e.sqlState == QLatin1String("55P03") && !e.inFunction) e.givenUp = true;
        return e;
    }
    // A statement asked for while one of the session waits (the wait lets
    // events through: a screen's timer, a queued call) cannot go on the
    // session, which is in the middle of the first one's answer: it is
    // refused as a held row, given up, with nothing said to the server.
    bool refusedWhileWaiting() {
        if (!awaiting_) return false;
        setError({QStringLiteral("another statement of this session is waiting for a lock"), QStringLiteral("55P03"),
                  54, true});
        return true;
    }
    // What a wait that lasted past the server's deadlock_timeout waits for,
    // asked on a connection opened for the question and closed at once
    // (answered: the question could be asked).
    struct Holds {
        bool answered = false;
        bool onALock = false;   // the session waits for a lock
        QString upgrade;        // the account of zepdb upgrade's session, when one is there
    };
    Holds askWhatHolds() const {
        Holds h;
        PQconninfoOption* given = Pq().PQconninfo(c_);
        if (!given) return h;
        std::vector<const char*> keys, vals;
        for (PQconninfoOption* o = given; o->keyword; ++o) {
            if (!o->val || std::strcmp(o->keyword, "options") == 0 || std::strcmp(o->keyword, "application_name") == 0 ||
                std::strcmp(o->keyword, "connect_timeout") == 0)
                continue;
            keys.push_back(o->keyword);
            vals.push_back(o->val);
        }
        // as the session was opened (its account, password and transport), naming itself
        const QByteArray name = QByteArray(Pq().PQuser(c_)).left(40) + " (pregunta)";
        keys.push_back("application_name");
        vals.push_back(name.constData());
        keys.push_back("connect_timeout");
        vals.push_back("2");
        keys.push_back(nullptr);
        vals.push_back(nullptr);
        PGconn* w = Pq().PQconnectdbParams(keys.data(), vals.data(), 0);
        Pq().PQconninfoFree(given);
        if (w && Pq().PQstatus(w) == CONNECTION_OK) {
            const QByteArray pid = QByteArray::number(Pq().PQbackendPID(c_));
            const char* args[1] = {pid.constData()};
            const QByteArray sql =
                QByteArray("SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_activity WHERE pid OPERATOR(pg_catalog.=) "
                           "$1::int AND wait_event_type OPERATOR(pg_catalog.=) 'Lock'), (") +
                kUpgradeAccount + ')';
            PGresult* r = Pq().PQexecParams(w, sql.constData(), 1, nullptr, args, nullptr, nullptr, 0);
            if (Pq().PQresultStatus(r) == PGRES_TUPLES_OK && Pq().PQntuples(r) == 1) {
                h.answered = true;
                h.onALock = Pq().PQgetvalue(r, 0, 0)[0] == 't';
                h.upgrade = QString::fromUtf8(Pq().PQgetvalue(r, 0, 1)).trimmed();
            }
            Pq().PQclear(r);
        }
        if (w) Pq().PQfinish(w);
        return h;
    }
    int deadlockTimeoutMs_ = 1000;   // the server's deadlock_timeout for the session (read as it opened)
    bool remote_ = false;            // opened inside TLS, the server being on another machine
    QString caFile_;                 // the authority its certificate was checked with
    QString holder_;                 // the upgrade's account, as the last wait's question found it
    QString ownHolder_;              // the window of the program whose work held what the statement waited for
    bool cancelled_ = false;         // the clerk gave a wait up: its statement was cancelled
    bool awaiting_ = false;          // a statement of the session waits, the hook asked (or told its end)

private:
    // The savepoint and its release as statements of the session: parsed
    // once, not with every write. Tried once, outside a transaction (a
    // failure there would end it); the plain texts serve otherwise.
    void prepareSavepoints() {
        savepointsTried_ = true;
        savepointsPrepared_ = true;
        for (const auto& [name, text] : {std::pair{"zep_savepoint", "SAVEPOINT zep_stmt"},
                                         std::pair{"zep_release", "RELEASE SAVEPOINT zep_stmt"}}) {
            PGresult* r = Pq().PQprepare(pg(), name, text, 0, nullptr);
            if (Pq().PQresultStatus(r) != PGRES_COMMAND_OK) savepointsPrepared_ = false;
            Pq().PQclear(r);
        }
    }
    PGconn* c_;
    int seq_ = 0;
    bool savepointsTried_ = false, savepointsPrepared_ = false;
    QByteArray wantedRole_, currentRole_;   // "" = the login's own account
    bool roleKnown_ = true;
};

// The values as text: texts where they are, numbers written into buffers of
// their own (doubles as their shortest decimal text, as SQLite keeps them).
struct BoundValues {
    struct Number {
        char text[32];
    };
    const char* stackVals[16];
    Number stackNumbers[16];
    std::vector<const char*> heapVals;
    std::vector<Number> heapNumbers;
    const char** vals = stackVals;

    BoundValues(const std::vector<Param>& params, int nParams) {
        Number* numbers = stackNumbers;
        if (nParams > 16) {
            heapVals.resize(size_t(nParams));
            heapNumbers.resize(size_t(nParams));
            vals = heapVals.data();
            numbers = heapNumbers.data();
        }
        for (int i = 0; i < nParams; ++i) {
            const Param* p = i < int(params.size()) ? &params[size_t(i)] : nullptr;
            if (!p || p->type == Param::Null) { vals[i] = nullptr; continue; }
            if (p->type == Param::Text || p->type == Param::Decimal) { vals[i] = p->text.constData(); continue; }
            char* b = numbers[i].text;
            if (p->type == Param::Money) {
                b[MoneyText(p->i, b)] = '\0';
            } else {
                const auto r = p->type == Param::Int ? std::to_chars(b, b + sizeof numbers[i].text - 1, p->i)
                                                     : std::to_chars(b, b + sizeof numbers[i].text - 1, p->d);
                *r.ptr = '\0';
            }
            vals[i] = b;
        }
    }
    BoundValues(const BoundValues&) = delete;
    BoundValues& operator=(const BoundValues&) = delete;
};

PgConnection::~PgConnection() {
    watch_.reset();
    answered_ = nullptr;
    for (PgStatement* s : portals_) s->forget();
    if (ahead_) ahead_->loseAhead();
    for (const PlannedUnit& u : planned_)
        if (u.preparing) u.preparing->preparedAhead(false);
    Pq().PQfinish(c_);
}

// Every session the program opens on the server (a datastore's login, a
// session opened beside it for a window's work) is opened here: the
// connection made with the options given, kept only when it is what was
// asked for (inside TLS where `remote`), and set up as the programs'
// sessions are. nullptr, with `error` set, when it could not be.
std::unique_ptr<PgConnection> openSession(const char* const* keys, const char* const* vals, int expandDbname,
                                          bool remote, const QString& caFile, DbError& error) {
    PGconn* c = Pq().PQconnectdbParams(keys, vals, expandDbname);
    if (c && Pq().PQstatus(c) == CONNECTION_OK && remote && !Pq().PQsslInUse(c)) {
        Pq().PQfinish(c);   // cannot happen with verify-full; never keep such a session
        c = nullptr;
    }
    if (!c || Pq().PQstatus(c) != CONNECTION_OK) {
        error.message = c ? QString::fromUtf8(Pq().PQerrorMessage(c)).trimmed() : QStringLiteral("no encrypted session");
        error.sqlState = QStringLiteral("08001");
        const bool tls = remote && (error.message.contains(QLatin1String("SSL")) ||
                                    error.message.contains(QLatin1String("certificate")) ||
                                    error.message.contains(QLatin1String("encrypted")));
        error.native = tls ? 28860 : error.message.contains(QLatin1String("password")) ? 1017 : 12541;
        if (tls)
            error.message = QStringLiteral("El servidor de la base de datos no está en este equipo: sólo se le "
                                           "conecta por un canal cifrado (TLS) con su certificado verificado con ") +
                            (caFile.isEmpty() ? QStringLiteral("la autoridad certificadora (CAFile de la sección "
                                                               "[Database], que no está definido)")
                                              : QStringLiteral("la autoridad certificadora ") + caFile) +
                            QStringLiteral(". Se rechazó la conexión: ") + error.message;
        Pq().PQfinish(c);
        return nullptr;
    }
    auto session = std::make_unique<PgConnection>(c);
    session->remote_ = remote;
    session->caFile_ = caFile;
    // A session whose program is gone (killed, ended by the system) while
    // its statement runs or waits for a row would hold what its unit holds
    // until the statement ends, which for a wait is when the row it waits
    // for is let go: the server learns that its program went only when it
    // answers it. Asked to look at the program's end of the connection
    // every second while a statement runs, the server ends such a session
    // within a second. Set once the session is open, in one round trip with
    // the question below, and only where the server has the setting: a
    // server that lacks it (before version 14), or does not allow it on its
    // system, keeps the session as before.
    const bool checksProgram = Pq().PQserverVersion(c) >= 140000 && Pq().PQenterPipelineMode(c) == 1;
    if (checksProgram) {
        Pq().PQsendQueryParams(c, "SET client_connection_check_interval = 1000", 0, nullptr, nullptr, nullptr, nullptr, 0);
        Pq().PQpipelineSync(c);
    }
    // how soon the server finds sessions whose waits close a circle (the
    // site's deadlock_timeout, in milliseconds)
    static const char* const kDeadlockTimeout =
        "SELECT setting FROM pg_catalog.pg_settings WHERE name OPERATOR(pg_catalog.=) 'deadlock_timeout'";
    const auto readDeadlockTimeout = [&](PGresult* r) {
        if (Pq().PQresultStatus(r) == PGRES_TUPLES_OK && Pq().PQntuples(r) == 1)
            session->deadlockTimeoutMs_ = std::max(1, std::atoi(Pq().PQgetvalue(r, 0, 0)));
    };
    if (checksProgram) {
        Pq().PQsendQueryParams(c, kDeadlockTimeout, 0, nullptr, nullptr, nullptr, nullptr, 0);
        Pq().PQpipelineSync(c);
        for (int syncs = 0; syncs < 2;) {
            PGresult* r = Pq().PQgetResult(c);
            if (!r) {
                if (Pq().PQstatus(c) == CONNECTION_BAD) break;
                continue;   // the end of one statement's results
            }
            if (Pq().PQresultStatus(r) == PGRES_PIPELINE_SYNC) ++syncs;
            readDeadlockTimeout(r);
            Pq().PQclear(r);
        }
        Pq().PQexitPipelineMode(c);
    } else {
        PGresult* r = Pq().PQexec(c, kDeadlockTimeout);
        readDeadlockTimeout(r);
        Pq().PQclear(r);
    }
    return session;
}

std::unique_ptr<DriverConnection> PgConnection::sibling(DbError& error) {
    // as this session was opened: its account and password, its options
    // (the keepalives, the session's settings), its transport
    PQconninfoOption* given = Pq().PQconninfo(c_);
    if (!given) {
        error = {QStringLiteral("out of memory"), QStringLiteral("08001"), 12541};
        return nullptr;
    }
    std::vector<const char*> keys, vals;
    for (PQconninfoOption* o = given; o->keyword; ++o) {
        if (!o->val) continue;
        keys.push_back(o->keyword);
        vals.push_back(o->val);
    }
    keys.push_back(nullptr);
    vals.push_back(nullptr);
    std::unique_ptr<PgConnection> session = openSession(keys.data(), vals.data(), 0, remote_, caFile_, error);
    Pq().PQconninfoFree(given);
    return session;
}

bool PgConnection::blocks(int pid) {
    // asked inside a savepoint when the session holds work: nothing of the
    // question can touch that work
    PGconn* c = pg();
    const bool work = Pq().PQtransactionStatus(c) == PQTRANS_INTRANS;
    if (work) Pq().PQclear(Pq().PQexec(c, "SAVEPOINT zep_ask"));
    const QByteArray question = "SELECT pg_catalog.pg_backend_pid() OPERATOR(pg_catalog.=) ANY "
                                "(pg_catalog.pg_blocking_pids(" + QByteArray::number(pid) + "))";
    PGresult* r = Pq().PQexec(c, question.constData());
    const bool answered = Pq().PQresultStatus(r) == PGRES_TUPLES_OK && Pq().PQntuples(r) == 1;
    const bool holds = answered && Pq().PQgetvalue(r, 0, 0)[0] == 't';
    Pq().PQclear(r);
    if (work)
        Pq().PQclear(Pq().PQexec(c, answered ? "RELEASE SAVEPOINT zep_ask"
                                             : "ROLLBACK TO SAVEPOINT zep_ask; RELEASE SAVEPOINT zep_ask"));
    return holds;
}

bool PgConnection::wouldTake(const QByteArray& text, int nParams, const Oid* types, const char* const* vals,
                             const QByteArray& role) {
    PGconn* c = pg();
    // the account the read runs as, inside the savepoint that undoes it and the read together
    const QByteArray own = std::exchange(wantedRole_, role);
    const QByteArray setRole = roleStatement();
    wantedRole_ = own;
    if (Pq().PQenterPipelineMode(c) != 1) return false;
    Pq().PQsendQueryParams(c, "SAVEPOINT zep_probe", 0, nullptr, nullptr, nullptr, nullptr, 0);
    if (!setRole.isEmpty()) Pq().PQsendQueryParams(c, setRole.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    Pq().PQsendQueryParams(c, text.constData(), nParams, types, vals, nullptr, nullptr, 0);
    Pq().PQpipelineSync(c);
    const int readAt = setRole.isEmpty() ? 1 : 2;
    bool taken = false;
    for (int index = 0;;) {
        PGresult* r = awaitResult();
        if (!r) {
            if (Pq().PQstatus(c) == CONNECTION_BAD) break;
            continue;
        }
        const ExecStatusType st = Pq().PQresultStatus(r);
        Pq().PQclear(r);
        if (st == PGRES_PIPELINE_SYNC) break;
        if (index == readAt) taken = st == PGRES_TUPLES_OK;
        ++index;
    }
    Pq().PQexitPipelineMode(c);
    Pq().PQclear(Pq().PQexec(c, "ROLLBACK TO SAVEPOINT zep_probe; RELEASE SAVEPOINT zep_probe"));
    return taken;
}

void PgConnection::takePlanAnswer(PGresult* r) const {
    const ExecStatusType st = Pq().PQresultStatus(r);
    Pq().PQclear(r);
    if (st == PGRES_FATAL_ERROR) unitFailed_ = true;
    if (st != PGRES_PIPELINE_SYNC) return;
    const PlannedUnit u = planned_.front();
    planned_.pop_front();
    if (u.preparing) u.preparing->preparedAhead(!unitFailed_);
    unitFailed_ = false;
}

void PgConnection::plansAnswered() const {
    // The watch goes once its work is done (later: this may be its own call).
    if (watch_) {
        watch_->setEnabled(false);
        watch_.release()->deleteLater();
    }
    Pq().PQexitPipelineMode(c_);
    if (std::function<void()> f = std::move(answered_)) {
        answered_ = nullptr;
        f();
    }
}

void PgConnection::settle() const {
    PgStatement* s = ahead_;
    ahead_ = nullptr;
    if (s) s->receive();
    if (planned_.empty()) return;
    // Each unit's answer (rows, or a failure), then its sync. Two ends in a
    // row without a sync between them: nothing more is coming.
    bool ended = false;
    while (!planned_.empty()) {
        // a plan waits for what the statement it plans reads, as the statement would
        PGresult* r = const_cast<PgConnection*>(this)->awaitResult();
        if (!r) {
            if (ended || Pq().PQstatus(c_) == CONNECTION_BAD) break;
            ended = true;
            continue;
        }
        ended = false;
        takePlanAnswer(r);
    }
    // what never answered (a session gone) is prepared again at its run
    for (const PlannedUnit& u : planned_)
        if (u.preparing) u.preparing->preparedAhead(false);
    planned_.clear();
    unitFailed_ = false;
    plansAnswered();
}

bool PgConnection::collectPlans() const {
    if (planned_.empty()) return true;
    if (ahead_ || Pq().PQconsumeInput(c_) != 1) {
        settle();   // a session in trouble: its answer (or its loss) now
        return true;
    }
    // The end of one command's answers comes as no result: the next one's
    // may still be on its way (busy again). Two ends in a row: nothing more
    // has come.
    bool ended = false;
    while (!planned_.empty() && !Pq().PQisBusy(c_)) {
        PGresult* r = Pq().PQgetResult(c_);
        if (!r) {
            if (ended) break;
            ended = true;
            continue;
        }
        ended = false;
        takePlanAnswer(r);
    }
    if (!planned_.empty()) return false;
    plansAnswered();
    return true;
}

void PgConnection::whenPlanAnswered(std::function<void()> f) {
    if (!QCoreApplication::instance()) settle();
    if (collectPlans()) {
        f();
        return;
    }
    answered_ = std::move(f);
    if (!watch_) {
        watch_ = std::make_unique<QSocketNotifier>(qintptr(Pq().PQsocket(c_)), QSocketNotifier::Read);
        QObject::connect(watch_.get(), &QSocketNotifier::activated, watch_.get(), [this] { (void)collectPlans(); });
    }
    watch_->setEnabled(true);
}

bool PgConnection::planAhead(const QByteArray& text, int nParams, const Oid* types, const char* const* vals,
                             PgStatement* preparing, const QByteArray& name, bool generic) {
    if (ahead_) settle();
    // Another account than the plans in flight were asked as: those first.
    if (!planned_.empty() && !(roleKnown_ && currentRole_ == wantedRole_)) settle();
    // Nothing goes out: the statement prepares its named form at its run.
    const auto none = [&] {
        if (preparing) preparing->preparedAhead(false);
        return false;
    };
    if (planned_.empty()) {
        if (Pq().PQtransactionStatus(c_) != PQTRANS_IDLE) return none();
        if (applyRole() != 0) {
            (void)takeError();   // the statement's own run tells it
            return none();
        }
        if (Pq().PQenterPipelineMode(c_) != 1) return none();
    }
    // A unit and its sync; the sync goes even when the unit did not, so that
    // the answers to wait for stay counted right. A sync that cannot go
    // leaves a session that cannot be written to: the unit counts as not
    // sent (a named form it prepared is prepared again at its run, where the
    // session's loss is told).
    bool cut = false;   // a sync could not go: nothing more is sent
    const auto unit = [&](bool sent, PgStatement* s) {
        if (Pq().PQpipelineSync(c_) != 1) {
            cut = true;
            if (planned_.empty()) Pq().PQexitPipelineMode(c_);
            return false;
        }
        planned_.push_back({sent ? s : nullptr});
        return sent;
    };
    if (preparing && !unit(Pq().PQsendPrepare(c_, name.constData(), text.constData(), nParams, types) == 1, preparing))
        preparing->preparedAhead(false);
    if (cut) return false;
    if (generic) {
        // The generic plan of the named form, made now and kept with it (its
        // values do not shape it); the session then plans for values again.
        QByteArray explain = "EXPLAIN EXECUTE " + name;
        for (int i = 0; i < nParams; ++i) explain += i == 0 ? "(NULL" : ", NULL";
        if (nParams > 0) explain += ')';
        if (!unit(Pq().PQsendQueryParams(c_, kGenericPlans, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1, nullptr) &&
            cut)
            return false;
        const bool sent =
            unit(Pq().PQsendQueryParams(c_, explain.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1, nullptr);
        if (cut) return false;
        bool reset = true;
        for (const char* back : kPlansForValues) {
            reset = unit(Pq().PQsendQueryParams(c_, back, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1, nullptr) &&
                    reset;
            if (cut) return false;
        }
        return reset && sent;
    }
    const QByteArray explain = "EXPLAIN " + text;
    return unit(Pq().PQsendQueryParams(c_, explain.constData(), nParams, types, vals, nullptr, nullptr, 0) == 1,
                nullptr);
}

PgStatement::~PgStatement() {
    if (preparingAhead_) conn_->settle();   // its answer is not left to a statement gone
    reset();
}

void PgStatement::preparedAhead(bool ok) {
    preparingAhead_ = false;
    if (!ok) prepared_ = false;
}

void PgStatement::send(const std::vector<Param>& params, DriverConnection& conn) {
    // paged cursors and writes run at once
    if (kind_ != StmtKind::Query || fetchSize_ > 0) {
        DriverStatement::send(params, conn);
        return;
    }
    reset();
    const bool typesChanged = updateTypes(params);
    const BoundValues bound(params, nParams_);
    aheadRc_ = 1;
    if (conn_->refusedWhileWaiting()) {
        aheadError_ = conn_->takeError();
        return;
    }
    (void)conn_->pg();   // what went out before answered (its named form prepared ahead, or not)
    if (conn_->applyRole() != 0 || ((!prepared_ || typesChanged) && !prepare())) {
        aheadError_ = conn_->takeError();
        return;
    }
    PGconn* c = conn_->pg();
    if (Pq().PQsendQueryPrepared(c, name_.constData(), nParams_, bound.vals, nullptr, nullptr, 0) != 1) {
        aheadError_ = errorOf(c, nullptr);
        return;
    }
    inFlight_ = true;
    conn_->ahead_ = this;
}

void PgStatement::receive() {
    inFlight_ = false;
    PGresult* first = nullptr;
    while (PGresult* r = conn_->awaitResult()) {
        if (!first) first = r;
        else Pq().PQclear(r);
    }
    if (!first || Pq().PQresultStatus(first) != PGRES_TUPLES_OK) {
        aheadRc_ = 1;
        aheadError_ = conn_->failure(first);
        if (first) Pq().PQclear(first);
        return;
    }
    clearRows();
    res_ = first;
    rows_ = Pq().PQntuples(res_);
    row_ = 0;
    aheadRc_ = rows_ > 0 ? 0 : 100;
    if (rows_ == 0) clearRows();
}

void PgStatement::loseAhead() {
    inFlight_ = false;
    aheadRc_ = 1;
    aheadError_ = {QStringLiteral("the connection to the server was lost"), QStringLiteral("08006"), kLostConnection};
}

bool PgStatement::planAhead(const std::vector<Param>& params) {
    if (kind_ != StmtKind::Query) return false;   // a reading that locks nothing
    // The types the statement's own run will bind with.
    std::vector<Oid> types = types_;
    for (int i = 0; i < nParams_ && i < int(params.size()); ++i) {
        const Param& p = params[size_t(i)];
        if (p.type == Param::Null) continue;
        types[size_t(i)] = (p.type == Param::Decimal || p.type == Param::Double || p.type == Param::Money) ? Oid(1700) : Oid(0);
    }
    const BoundValues bound(params, nParams_);
    // A statement of the session (no cursor) not prepared yet: its named
    // form is prepared ahead too, with those types, so that its first run
    // is a run. One prepared already keeps its form (and its types) to its run.
    // A reading planned once has its generic plan made ahead with its form.
    const bool generic = planOnce_ && fetchSize_ <= 0 && !inFlight_;
    if (generic && prepared_)
        return conn_->planAhead(text_, nParams_, types_.data(), nullptr, nullptr, name_, true);
    if (fetchSize_ > 0 || prepared_ || inFlight_) return conn_->planAhead(text_, nParams_, types.data(), bound.vals);
    types_ = types;
    name_ = base_ + '_' + QByteArray::number(++version_);
    prepared_ = preparingAhead_ = true;
    return conn_->planAhead(text_, nParams_, types_.data(), bound.vals, this, name_, generic);
}

bool PgStatement::comparePlans(const std::vector<Param>& params, PlanReadings* out) {
    if (kind_ != StmtKind::Query) return false;
    reset();
    PGconn* c = conn_->pg();
    // Outside a transaction only: a run that fails would end it.
    if (Pq().PQtransactionStatus(c) != PQTRANS_IDLE) return false;
    const bool typesChanged = updateTypes(params);
    if (conn_->applyRole() != 0 || ((!prepared_ || typesChanged) && !prepare())) {
        (void)conn_->takeError();
        return false;
    }
    // The values as the run's arguments, each a literal of the server's.
    const BoundValues bound(params, nParams_);
    QByteArray args;
    for (int i = 0; i < nParams_; ++i) {
        args += i == 0 ? "(" : ", ";
        if (!bound.vals[i]) {
            args += "NULL";
            continue;
        }
        char* literal = Pq().PQescapeLiteral(c, bound.vals[i], std::strlen(bound.vals[i]));
        if (!literal) return false;
        args += literal;
        Pq().PQfreemem(literal);
    }
    if (nParams_ > 0) args += ')';
    const QByteArray explain = "EXPLAIN (ANALYZE, BUFFERS, TIMING OFF, FORMAT JSON) EXECUTE " + name_ + args;
    // One run and how it read: the blocks its plan met (the plan's top
    // counts every part under it), its time and its plan's.
    const auto run = [&](std::int64_t* blocks, double* ms, double* planning) {
        PGresult* r = conn_->execWaiting(explain.constData());
        bool ok = Pq().PQresultStatus(r) == PGRES_TUPLES_OK && Pq().PQntuples(r) == 1;
        if (ok) {
            const QJsonObject answer = QJsonDocument::fromJson(QByteArray(Pq().PQgetvalue(r, 0, 0)))
                                           .array()
                                           .first()
                                           .toObject();
            const QJsonObject plan = answer[QLatin1String("Plan")].toObject();
            ok = plan.contains(QLatin1String("Shared Hit Blocks"));
            *blocks = plan[QLatin1String("Shared Hit Blocks")].toInteger() +
                      plan[QLatin1String("Shared Read Blocks")].toInteger();
            *ms = answer[QLatin1String("Execution Time")].toDouble();
            if (planning) *planning = answer[QLatin1String("Planning Time")].toDouble();
        }
        Pq().PQclear(r);
        return ok;
    };
    // The kept plan, under the settings a reading planned once runs with;
    // then the session's own (a plan for the values).
    bool kept = conn_->simple(kGenericPlans) == 0 && run(&out->keptBlocks, &out->keptMs, nullptr);
    for (const char* back : kPlansForValues) kept = conn_->simple(back) == 0 && kept;
    const bool planned = kept && run(&out->plannedBlocks, &out->plannedMs, &out->planningMs);
    (void)conn_->takeError();   // what failed here is no one's
    return kept && planned;
}

int PgStatement::take(DriverConnection& conn) {
    if (inFlight_) conn_->settle();
    return DriverStatement::take(conn);
}

void PgStatement::clearRows() {
    if (res_) Pq().PQclear(res_);
    res_ = nullptr;
    fieldsOf_ = nullptr;
    rows_ = 0;
    row_ = 0;
    for (PGresult* r : ahead_) Pq().PQclear(r);
    ahead_.clear();
    restFailed_ = false;
}

void PgStatement::reset() {
    if (inFlight_) conn_->settle();   // a result sent ahead and never taken is dropped
    closePortal();
    clearRows();
}

void PgStatement::closePortal() {
    if (!portalOpen_) return;
    portalOpen_ = false;
    auto& p = conn_->portals_;
    p.erase(std::remove(p.begin(), p.end(), this), p.end());
    // a transaction begun only for reading ends with its last paged cursor,
    // in the same round trip as the cursor's close
    const bool end = p.empty() && conn_->readOnlyTx_;
    if (end) conn_->readOnlyTx_ = false;
    QByteArray sql;
    if (Pq().PQtransactionStatus(conn_->pg()) == PQTRANS_INTRANS) sql = "CLOSE zp" + base_;
    if (end) sql += sql.isEmpty() ? "COMMIT" : "; COMMIT";
    if (!sql.isEmpty()) Pq().PQclear(Pq().PQexec(conn_->pg(), sql.constData()));
    // a close refused leaves the rest of the text undone: the transaction ends all the same
    if (end && Pq().PQtransactionStatus(conn_->pg()) != PQTRANS_IDLE)
        Pq().PQclear(Pq().PQexec(conn_->pg(), "COMMIT"));
}

void PgStatement::fetchRest() {
    if (!portalOpen_) return;
    PGconn* c = conn_->pg();
    const bool guard = Pq().PQtransactionStatus(c) == PQTRANS_INTRANS;
    if (guard) Pq().PQclear(Pq().PQexec(c, "SAVEPOINT zep_rest"));
    PGresult* r = conn_->execWaiting(("FETCH ALL FROM zp" + base_).constData());
    const bool read = Pq().PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!read) {
        restFailed_ = true;
        restFailure_ = conn_->failure(r);
    }
    if (read && Pq().PQntuples(r) > 0) ahead_.push_back(r);
    else Pq().PQclear(r);
    if (guard)
        Pq().PQclear(Pq().PQexec(c, read ? "RELEASE SAVEPOINT zep_rest"
                                         : "ROLLBACK TO SAVEPOINT zep_rest; RELEASE SAVEPOINT zep_rest"));
    exhausted_ = true;
    portalOpen_ = false;   // the end of the transaction closes it
    auto& p = conn_->portals_;
    p.erase(std::remove(p.begin(), p.end(), this), p.end());
}

// The transaction's start when none is open, the cursor and its first page,
// sent together and answered in one round trip.
int PgStatement::openPortal(PGconn* c, const char* const* vals) {
    const bool begin = Pq().PQtransactionStatus(c) == PQTRANS_IDLE;
    const QByteArray declare = "DECLARE zp" + base_ + " NO SCROLL CURSOR FOR " + text_;
    const QByteArray fetch = "FETCH " + QByteArray::number(fetchSize_) + " FROM zp" + base_;
    if (Pq().PQenterPipelineMode(c) != 1) { conn_->setError(errorOf(c, nullptr)); return 1; }
    // a part that cannot be sent is not followed by the rest
    (void)((!begin || Pq().PQsendQueryParams(c, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1) &&
           Pq().PQsendQueryParams(c, declare.constData(), nParams_, types_.data(), vals, nullptr, nullptr, 0) == 1 &&
           Pq().PQsendQueryParams(c, fetch.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1);
    // Without the sync sent no end of the answers would come: the session is
    // taken for lost.
    bool lost = Pq().PQpipelineSync(c) != 1;
    // The answers in the order sent: [BEGIN], the cursor, its first page
    // (a part not sent has none, and the rest are missing).
    const int declared = begin ? 1 : 0, fetched = declared + 1;
    bool began = false, opened = false;
    PGresult* page = nullptr;
    DbError error;
    bool haveError = false;
    for (int index = 0; !lost;) {
        PGresult* r = conn_->awaitResult();
        if (!r) {
            if (Pq().PQstatus(c) == CONNECTION_BAD) { lost = true; break; }
            continue;   // the end of one command's answers
        }
        const ExecStatusType st = Pq().PQresultStatus(r);
        if (st == PGRES_PIPELINE_SYNC) { Pq().PQclear(r); break; }
        if (st == PGRES_FATAL_ERROR && !haveError) {
            error = conn_->failure(r);
            haveError = true;
        }
        if (begin && index == 0) began = st == PGRES_COMMAND_OK;
        if (index == declared) opened = st == PGRES_COMMAND_OK;
        if (index == fetched && st == PGRES_TUPLES_OK) { page = r; r = nullptr; }
        if (r) Pq().PQclear(r);
        ++index;
    }
    Pq().PQexitPipelineMode(c);
    if (began) conn_->readOnlyTx_ = true;
    if (opened) {
        portalOpen_ = true;
        exhausted_ = false;
        conn_->portals_.push_back(this);
    }
    if (!page) {
        conn_->setError(haveError ? error : errorOf(c, nullptr));
        if (lost) {   // nothing more can be said to the server
            auto& p = conn_->portals_;
            p.erase(std::remove(p.begin(), p.end(), this), p.end());
            portalOpen_ = false;
        } else if (opened) {
            reset();   // the cursor closes, and a transaction begun only for reading ends
        } else if (conn_->readOnlyTx_ && conn_->portals_.empty()) {
            conn_->readOnlyTx_ = false;
            Pq().PQclear(Pq().PQexec(c, "ROLLBACK"));
        }
        return 1;
    }
    return takePage(page);
}

// A page read from the cursor; one shorter than the fetch size is the last.
int PgStatement::takePage(PGresult* r) {
    const int n = Pq().PQntuples(r);
    if (n < fetchSize_) exhausted_ = true;
    if (n == 0) { Pq().PQclear(r); reset(); return 100; }
    res_ = r;
    rows_ = n;
    row_ = 0;
    return 0;
}

int PgStatement::fetchPage() {
    if (res_) Pq().PQclear(res_);
    res_ = nullptr;
    fieldsOf_ = nullptr;
    rows_ = 0;
    row_ = 0;
    if (!ahead_.empty()) {
        res_ = ahead_.front();
        ahead_.erase(ahead_.begin());
        rows_ = Pq().PQntuples(res_);
        return 0;
    }
    if (restFailed_) {
        conn_->setError(restFailure_);
        reset();
        return 1;
    }
    if (!portalOpen_ || exhausted_) { reset(); return 100; }
    if (conn_->refusedWhileWaiting()) return 1;
    PGresult* r = conn_->execWaiting(("FETCH " + QByteArray::number(fetchSize_) + " FROM zp" + base_).constData());
    if (Pq().PQresultStatus(r) != PGRES_TUPLES_OK) {
        conn_->setError(conn_->failure(r));
        Pq().PQclear(r);
        reset();
        return 1;
    }
    return takePage(r);
}

int PgStatement::next() {
    if (res_ && row_ + 1 < rows_) { ++row_; return 0; }
    if (!portalOpen_ && ahead_.empty() && !restFailed_) { reset(); return 100; }
    return fetchPage();
}

bool PgStatement::updateTypes(const std::vector<Param>& params) {
    bool changed = false;
    for (int i = 0; i < nParams_ && i < int(params.size()); ++i) {
        const Param& p = params[size_t(i)];
        if (p.type == Param::Null) continue;   // a null keeps the type the position had
        const Oid t = (p.type == Param::Decimal || p.type == Param::Double || p.type == Param::Money) ? Oid(1700) : Oid(0);
        if (types_[size_t(i)] != t) { types_[size_t(i)] = t; changed = true; }
    }
    return changed;
}

bool PgStatement::prepare() {
    PGconn* c = conn_->pg();
    if (prepared_) Pq().PQclear(Pq().PQexec(c, ("DEALLOCATE " + name_).constData()));
    prepared_ = false;
    name_ = base_ + '_' + QByteArray::number(++version_);
    // a statement's preparation reads the definitions of its tables, and so
    // waits for what holds them as its run would
    PGresult* r = Pq().PQsendPrepare(c, name_.constData(), text_.constData(), nParams_, types_.data()) == 1
                      ? conn_->awaitLast()
                      : nullptr;
    const bool ok = Pq().PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok) conn_->setError(conn_->failure(r));
    Pq().PQclear(r);
    prepared_ = ok;
    return ok;
}

// A run of a reading planned once: its named form run under the session's
// generic plans, which the server makes at the form's first such run (or
// ahead, planAhead) and keeps with it; then every other statement of the
// session is planned for its values again. Its units in one round trip,
// each with its sync, so that a run that fails does not keep the last ones
// from going (inside a transaction that the failure ends, the rollback undoes the
// first); the run's answer, or null when it could not go.
PGresult* PgStatement::runPlannedOnce(PGconn* c, const char* const* vals) {
    if (Pq().PQenterPipelineMode(c) != 1)
        return Pq().PQsendQueryPrepared(c, name_.constData(), nParams_, vals, nullptr, nullptr, 0) == 1
                   ? conn_->awaitLast()
                   : nullptr;
    int syncs = 0;
    const auto unit = [&](bool sent) {
        if (Pq().PQpipelineSync(c) == 1) ++syncs;
        return sent;
    };
    unit(Pq().PQsendQueryParams(c, kGenericPlans, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1);
    unit(Pq().PQsendQueryPrepared(c, name_.constData(), nParams_, vals, nullptr, nullptr, 0) == 1);
    for (const char* back : kPlansForValues)
        unit(Pq().PQsendQueryParams(c, back, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1);
    PGresult* run = nullptr;
    for (int index = 0; index < syncs;) {
        PGresult* r = conn_->awaitResult();
        if (!r) {
            if (Pq().PQstatus(c) == CONNECTION_BAD) break;
            continue;   // the end of one command's answers
        }
        const ExecStatusType st = Pq().PQresultStatus(r);
        if (st == PGRES_PIPELINE_SYNC) {
            ++index;
        } else if (index == 1 && !run) {
            run = r;
            r = nullptr;
        }
        if (r) Pq().PQclear(r);
    }
    Pq().PQexitPipelineMode(c);
    return run;
}

int PgStatement::execute(const std::vector<Param>& params) {
    reset();
    if (conn_->refusedWhileWaiting()) return 1;
    const bool typesChanged = updateTypes(params);
    const BoundValues bound(params, nParams_);
    const char* const* vals = bound.vals;
    PGconn* c = conn_->pg();
    if (kind_ == StmtKind::Query && conn_->applyRole() != 0) return 1;
    if (kind_ == StmtKind::Query && fetchSize_ > 0) {
        // paged: a cursor of the session, inside a transaction (one of its own when none is open)
        return openPortal(c, vals);
    }
    if (!prepared_ || typesChanged) {
        if (!prepare()) return 1;
    }
    if (kind_ == StmtKind::Query) {
        res_ = planOnce_ ? runPlannedOnce(c, vals)
               : Pq().PQsendQueryPrepared(c, name_.constData(), nParams_, vals, nullptr, nullptr, 0) == 1
                   ? conn_->awaitLast()
                   : nullptr;
        if (Pq().PQresultStatus(res_) != PGRES_TUPLES_OK) {
            conn_->setError(conn_->failure(res_));
            clearRows();
            return 1;
        }
    } else {
        ++conn_->written_;
        PGresult* r = nullptr;
        int rc = conn_->guarded(
            [&] { return Pq().PQsendQueryPrepared(c, name_.constData(), nParams_, vals, nullptr, nullptr, 0); }, &r,
            waits_);
        if (rc != 0) {
            // rows a locking read could not take at once: another window's work of the program may hold them
            if (kind_ == StmtKind::LockingQuery && !waits_ && conn_->error().native == 54 && !conn_->error().givenUp)
                conn_->tellWindowHolding(text_, nParams_, types_.data(), vals);
            return 1;
        }
        res_ = r;
        if (!res_) return 0;   // INSERT / UPDATE / DELETE done
    }
    rows_ = Pq().PQntuples(res_);
    row_ = 0;
    if (rows_ == 0) { clearRows(); return kind_ == StmtKind::Write ? 0 : 100; }
    return 0;
}

} // namespace

bool IsLoopbackHost(const QString& host) {
    const QString h = host.trimmed();
    if (h.isEmpty() || h.startsWith(u'/') || h.startsWith(u'@')) return true;   // Unix sockets
    if (h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QByteArray a = h.toLatin1();
    in_addr v4{};
    if (inet_pton(AF_INET, a.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, a.constData(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;   // any other name or address goes over the network
}

namespace {

// Whether libpq, given this connection string, may connect anywhere but this
// machine. Decided on what libpq itself will use: the string's host and host
// address, each else its environment variable (PGHOST, PGHOSTADDR; a host
// address is used even when a host is named). A service (service= or
// PGSERVICE) takes its settings from a service file, which may name any
// machine: it counts as another machine.
bool leavesThisMachine(const QByteArray& connInfo) {
    QString host, hostaddr;
    bool service = false;
    char* err = nullptr;
    if (PQconninfoOption* opts = Pq().PQconninfoParse(connInfo.constData(), &err)) {
        for (PQconninfoOption* o = opts; o->keyword; ++o) {
            if (!o->val || !*o->val) continue;
            if (std::strcmp(o->keyword, "host") == 0) host = QString::fromUtf8(o->val);
            else if (std::strcmp(o->keyword, "hostaddr") == 0) hostaddr = QString::fromUtf8(o->val);
            else if (std::strcmp(o->keyword, "service") == 0) service = true;
        }
        Pq().PQconninfoFree(opts);
    } else {
        Pq().PQfreemem(err);
        return true;   // not understood: the connect reports it, over TLS
    }
    if (service || !qEnvironmentVariableIsEmpty("PGSERVICE")) return true;
    if (host.isEmpty()) host = qEnvironmentVariable("PGHOST");
    if (hostaddr.isEmpty()) hostaddr = qEnvironmentVariable("PGHOSTADDR");
    for (const QString& list : {host, hostaddr}) {
        if (list.isEmpty()) continue;
        for (const QString& h : list.split(u','))
            if (!IsLoopbackHost(h)) return true;
    }
    return false;
}

} // namespace

std::unique_ptr<DriverConnection> OpenPostgres(const QString& connInfo, const QString& user,
                                               const QString& password, const QString& dbname,
                                               DbError& error, const QString& caFile) {
    // The client library is loaded with the first session.
    if (QString why; !LoadPq(&why)) {
        error = {why, QStringLiteral("08001"), 12541};
        return nullptr;
    }
    std::vector<const char*> keys, vals;
    const QByteArray ci = connInfo.toUtf8(), u = user.toUtf8(), pw = password.toUtf8(), db = dbname.toUtf8(),
                     ca = caFile.toUtf8();
    // The program asks its own end of the connection to find a server
    // gone from the network (no answer to the keepalive probes for a
    // minute) instead of waiting for it for ever; the connection string may
    // ask otherwise (these come before it).
    keys.push_back("keepalives"); vals.push_back("1");
    keys.push_back("keepalives_idle"); vals.push_back(kKeepalivesIdle);
    keys.push_back("keepalives_interval"); vals.push_back(kKeepalivesInterval);
    keys.push_back("keepalives_count"); vals.push_back(kKeepalivesCount);
    keys.push_back("dbname"); vals.push_back(ci.constData());
    if (!user.isEmpty()) { keys.push_back("user"); vals.push_back(u.constData()); }
    if (!password.isEmpty()) { keys.push_back("password"); vals.push_back(pw.constData()); }
    if (!dbname.isEmpty()) { keys.push_back("dbname"); vals.push_back(db.constData()); }
    keys.push_back("client_encoding"); vals.push_back("UTF8");
    // The session names its program ("UTERVAL"), as the server's lists of
    // sessions show it: who holds what another session waits for (zepdb
    // upgrade says it), unless the connection string names another.
    const QByteArray program =
        QCoreApplication::instance() ? QCoreApplication::applicationName().left(63).toUtf8() : QByteArray();
    if (!program.isEmpty()) { keys.push_back("fallback_application_name"); vals.push_back(program.constData()); }
    // Dates in ISO form; no JIT compilation: the programs' statements are short,
    // and compiling a large plan costs far more than running it.
    // Every execution of a prepared statement is planned for its own values:
    // one statement serves every value of its filters (a status, a year, a
    // supplier with a tenth of the rows or one with a few), and the generic
    // plan the server would settle on after five runs fits some of them and
    // is several times slower for the others; planning these statements
    // costs a fraction of a millisecond.
    // A statement waits for a lock in the server for as long as the clerk
    // lets it (see awaitResult); the lock deadline, when one is set, ends it
    // there (the tests set one: a lock that is never released ends the wait
    // in seconds instead of hanging the test).
    // The programs' rules are written for READ COMMITTED: a look made once a
    // row is held (made once, held for payment) reads what the program that
    // held it before committed. The session runs at it whatever the site
    // set as the database's or the account's default (ALTER DATABASE or
    // ALTER ROLE ... SET default_transaction_isolation): the connection's
    // own setting comes before those.
    // A session whose machine is gone from the network (its power cut, its
    // cable pulled) says nothing to the server: the server's own keepalive
    // probes on the session find it within a minute of its last word, and
    // the server ends it, its transaction undone and its rows let go,
    // whatever the site's server sets for every session.
    QByteArray options = "-c DateStyle=ISO,YMD -c extra_float_digits=1 -c jit=off -c plan_cache_mode=force_custom_plan";
    options += " -c default_transaction_isolation=read\\ committed";
    options += QByteArray(" -c tcp_keepalives_idle=") + kKeepalivesIdle + " -c tcp_keepalives_interval=" +
               kKeepalivesInterval + " -c tcp_keepalives_count=" + kKeepalivesCount;
    if (const int deadline = lockDeadlineMs(); deadline > 0) options += " -c lock_timeout=" + QByteArray::number(deadline);
    keys.push_back("options"); vals.push_back(options.constData());
    // Passwords cross the network only inside TLS with the server's certificate
    // checked against the configured authority and its name against the host;
    // these come last, so the connection string cannot weaken them.
    const bool remote = leavesThisMachine(ci);
    if (remote) {
        keys.push_back("sslmode"); vals.push_back("verify-full");
        keys.push_back("gssencmode"); vals.push_back("disable");
        if (!caFile.isEmpty()) { keys.push_back("sslrootcert"); vals.push_back(ca.constData()); }
    }
    keys.push_back(nullptr); vals.push_back(nullptr);
    return openSession(keys.data(), vals.data(), 1, remote, caFile, error);
}

QString PasswordVerifier(short conn, const QString& role, const QString& password) {
    const Datastore* ds = Store(conn < 0 ? qvmdlcon_MOD::ConnDefault : conn);
    const auto* pg = ds && ds->conn ? dynamic_cast<const PgConnection*>(ds->conn.get()) : nullptr;
    if (!pg) return {};
    const QByteArray pw = password.toUtf8(), user = role.toUtf8();
    // made here by the client library: the server only ever sees the verifier
    char* v = Pq().PQencryptPasswordConn(pg->pg(), pw.constData(), user.constData(), "scram-sha-256");
    if (!v) return {};
    const QString verifier = QString::fromLatin1(v);
    Pq().PQfreemem(v);
    return verifier;
}

} // namespace qv::data
