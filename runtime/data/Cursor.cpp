#include "runtime/data/Cursor.h"
#include "runtime/data/Internal.h"
#include "runtime/data/Status.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Error.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <Qt>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace qv::data {

void CursorAccess::release(Cursor& c) {
    c.stmt_ = nullptr;
    c.on_ = nullptr;
    c.prepared_.clear();
    c.sent_ = false;
    c.onRow_ = false;
}

void CursorAccess::releaseOn(const DriverConnection* session) {
    for (const std::unique_ptr<Cursor>& c : S().cursors) {
        if (!c) continue;
        if (c->on_ == session) {
            c->stmt_ = nullptr;
            c->on_ = nullptr;
            c->sent_ = false;
            c->onRow_ = false;
        }
        std::erase_if(c->prepared_, [session](const Cursor::OnSession& p) { return p.session == session; });
    }
}

bool CursorAccess::readingOn(const DriverConnection* session) {
    const auto& cursors = S().cursors;
    return std::any_of(cursors.begin(), cursors.end(), [session](const std::unique_ptr<Cursor>& c) {
        return c && c->on_ == session && (c->onRow_ || c->sent_);
    });
}

namespace {

// A parameter's buffer made n bytes long, to be written whole: the same
// length again (a key, a date, a status) costs no call.
char* sized(QByteArray& out, qsizetype n) {
    if (out.size() != n || !out.isDetached()) out.resize(n);
    return out.data();
}

QString key(short conn, const QString& name) { return QString::number(conn) + u'|' + name; }

// The statements the run planned ahead, and asked to.
int& plannedAhead() {
    static int n = 0;
    return n;
}
int& askedAhead() {
    static int n = 0;
    return n;
}

// The server's plans asked ahead and not sent yet, in order: the cursor,
// the values it was given then, and its runs then (a cursor run since has
// had its plan made by its run).
struct AheadPlan {
    int cursor;
    std::vector<Param> params;
    int runs;
};
std::deque<AheadPlan>& aheadPlans() {
    static std::deque<AheadPlan> plans;
    return plans;
}
bool& aheadPosted() {
    static bool posted = false;
    return posted;
}

bool isSqlite() { return S().settings.engine == Engine::Sqlite; }

// Writes UTF-8 text into a parameter's buffer, reusing its room (no
// allocation once the buffer is large enough). False when it held that text
// already (then it is left as it was).
bool putUtf8(QByteArray& out, QStringView v) {
    const qsizetype n = v.size();
    const char16_t* s = v.utf16();
    // four characters at a time: any beyond ASCII has a bit above the seventh
    qsizetype i = 0;
    std::uint64_t any = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint64_t w;
        std::memcpy(&w, s + i, sizeof w);
        any |= w;
    }
    for (; i < n; ++i) any |= s[i];
    if (any & 0xff80ff80ff80ff80u) {   // beyond ASCII: the full encoder
        QByteArray u = v.toUtf8();
        if (u == out) return false;
        out = std::move(u);
        return true;
    }
    // ASCII: the bytes are the characters
    if (out.size() == n && QLatin1StringView(out) == v) return false;
    char* d = sized(out, n);
    for (i = 0; i < n; ++i) d[i] = char(s[i]);
    return true;
}

bool putBytes(QByteArray& out, const char* p, qsizetype n) {
    if (out.size() == n && (n == 0 || std::memcmp(out.constData(), p, size_t(n)) == 0)) return false;
    char* d = sized(out, n);
    if (n) std::memcpy(d, p, size_t(n));
    return true;
}

// The same from a whole text made elsewhere.
bool putText(QByteArray& out, const QByteArray& t) {
    if (out == t) return false;
    out = t;
    return true;
}

} // namespace

namespace {

QString dateText10(const qv::Date& d) {
    if (d.isEmptyDay()) return QStringLiteral("0001-01-01");
    return QString::asprintf("%04d-%02d-%02d", d.year(), d.month(), d.day());
}

} // namespace

// --- declaration ------------------------------------------------------------

Cursor::Cursor(int id, short conn, const QString& name, const QString& object, const QString& sql)
    : id_(id), conn_(conn), name_(name), object_(object), sql_(sql) {
    const AdaptedSql a = AdaptForSqlite(sql);
    locking_ = a.kind == StmtKind::LockingQuery;
    write_ = a.kind == StmtKind::Write || a.kind == StmtKind::Other;
    lockRetry_ = !locking_ && !write_;
    params_.resize(size_t(a.paramCount));
}

Cursor::~Cursor() = default;

Cursor& Cursor::Declare(short conn, const QString& cursorName, const QString& objectName, const QString& sql) {
    qvcsgral_MOD::ConnectOnce(conn);
    if (conn < 0) conn = qvmdlcon_MOD::ConnDefault;   // a handle read before the first connect
    State& s = S();
    const QString k = key(conn, cursorName);
    auto it = s.cursorIndex.constFind(k);
    if (it != s.cursorIndex.constEnd() && s.cursors[size_t(*it)]) return *s.cursors[size_t(*it)];
    const int id = int(s.cursors.size());
    s.cursors.push_back(std::unique_ptr<Cursor>(new Cursor(id, conn, cursorName, objectName, sql)));
    s.cursorIndex.insert(k, id);
    return *s.cursors.back();
}

Cursor* Cursor::Find(short conn, const QString& cursorName) {
    State& s = S();
    auto it = s.cursorIndex.constFind(key(conn, cursorName));
    return it == s.cursorIndex.constEnd() ? nullptr : s.cursors[size_t(*it)].get();
}

Cursor* Cursor::ById(int statementId) {
    State& s = S();
    if (statementId < 0 || size_t(statementId) >= s.cursors.size()) return nullptr;
    return s.cursors[size_t(statementId)].get();
}

bool Cursor::ensurePrepared() {
    Datastore* ds = Store(conn_);
    if (!ds || !ds->conn) {
        if (ds) ds->pending = {QStringLiteral("not connected"), QStringLiteral("08003"), 3114};
        return false;
    }
    // the session of the window the statement belongs to, acting as the datastore's account
    DriverConnection* c = SessionFor(*ds, write_ || locking_ ? Use::Work : Use::Read);
    if (!c) return false;
    if (on_ == c && stmt_) return true;
    DriverStatement* st = statementOn(c);
    if (!st) return false;
    // the run before, on another session, keeps nothing for this one
    if (stmt_) stmt_->reset();
    stmt_ = st;
    on_ = c;
    return true;
}

DriverStatement* Cursor::statementOn(DriverConnection* session) {
    for (OnSession& p : prepared_)
        if (p.session == session && p.id == session->sessionId()) return p.stmt.get();
    std::unique_ptr<DriverStatement> st = session->prepare(sql_);
    if (!st) {
        TakeDriverError(conn_, session);
        return nullptr;
    }
    if (fetchSize_ > 0) st->setFetchSize(fetchSize_);
    if (plannedOnce_) st->setPlannedOnce(true);
    prepared_.push_back({session->sessionId(), session, std::move(st)});
    return prepared_.back().stmt.get();
}

Cursor& Cursor::SetFetchSize(int rows) {
    fetchSize_ = rows;
    for (OnSession& p : prepared_) p.stmt->setFetchSize(rows);
    return *this;
}

Cursor& Cursor::SetPlannedOnce(bool on) {
    plannedOnce_ = on;
    for (OnSession& p : prepared_) p.stmt->setPlannedOnce(on);
    return *this;
}

// --- parameters ---------------------------------------------------------------

Param& Cursor::param(int pos) {
    if (pos < 1) pos = 1;
    if (size_t(pos) > params_.size()) params_.resize(size_t(pos));
    return params_[size_t(pos - 1)];
}

// Every change of a parameter gives it a new version (Param::version): a
// value the statement's last run bound, of the same version, is bound still.
void Cursor::changed(Param& p) { p.version = ++writes_; }

// The parameter made of `type`; true when it was of another.
static bool typed(Param& p, Param::Type type) {
    if (p.type == type) return false;
    p.type = type;
    return true;
}

Cursor& Cursor::SetNull(int pos) {
    Param& p = param(pos);
    if (typed(p, Param::Null)) changed(p);
    return *this;
}

Cursor& Cursor::SetInt64(int pos, std::int64_t v, bool isNull) {
    if (isNull) return SetNull(pos);
    Param& p = param(pos);
    if (typed(p, Param::Int) || p.i != v) {
        p.i = v;
        changed(p);
    }
    return *this;
}
Cursor& Cursor::SetShort(int pos, short v, bool isNull) { return SetInt64(pos, v, isNull); }
Cursor& Cursor::SetLong(int pos, std::int32_t v, bool isNull) { return SetInt64(pos, v, isNull); }

Cursor& Cursor::SetDouble(int pos, double v, bool isNull) {
    if (isNull) return SetNull(pos);
    Param& p = param(pos);
    // the same bits (0 and -0 are two values to bind)
    if (typed(p, Param::Double) || std::memcmp(&p.d, &v, sizeof v) != 0) {
        p.d = v;
        changed(p);
    }
    return *this;
}

Cursor& Cursor::SetText(int pos, const QString& v, bool isNull) {
    if (isNull || v.isEmpty()) return SetNull(pos);   // an empty text is NULL
    Param& p = param(pos);
    bool change = typed(p, Param::Text);
    change |= putUtf8(p.text, v);
    if (change) changed(p);
    return *this;
}

Cursor& Cursor::SetUtf8(int pos, QByteArrayView v, bool isNull) {
    if (isNull || v.isEmpty()) return SetNull(pos);
    Param& p = param(pos);
    bool change = typed(p, Param::Text);
    change |= putBytes(p.text, v.data(), v.size());
    if (change) changed(p);
    return *this;
}

Cursor& Cursor::SetDecimal(int pos, const QByteArray& v, bool isNull) {
    const bool blanks = !v.isEmpty() && (v.front() == ' ' || v.back() == ' ');
    const QByteArray t = blanks ? v.trimmed() : v;
    if (isNull || t.isEmpty()) return SetNull(pos);
    Param& p = param(pos);
    bool change = typed(p, Param::Decimal);
    change |= putText(p.text, t);
    if (change) changed(p);
    return *this;
}

Cursor& Cursor::SetCurrencyRaw(int pos, std::int64_t raw, bool isNull) {
    if (isNull) return SetNull(pos);
    Param& p = param(pos);
    if (typed(p, Param::Money) || p.i != raw) {
        p.i = raw;
        changed(p);
    }
    return *this;
}

Cursor& Cursor::SetCurrency(int pos, const qv::Currency& v, bool isNull) { return SetCurrencyRaw(pos, v.raw(), isNull); }

Cursor& Cursor::SetDate(int pos, const QString& isoDate, bool isNull) {
    if (isNull) return SetNull(pos);
    // SQLite keeps dates as 19-character text, so a date compares equal to a stored date
    const bool full = isSqlite();
    Param& p = param(pos);
    bool change = typed(p, Param::Text);
    if (isoDate.size() == 10 && isoDate[4] == u'-' && isoDate[7] == u'-') {   // the usual form
        char d[19];
        for (int i = 0; i < 10; ++i) d[i] = char(isoDate[i].unicode());
        if (full) std::memcpy(d + 10, " 00:00:00", 9);
        change |= putBytes(p.text, d, full ? 19 : 10);
    } else {
        QString t = isoDate.trimmed().left(10);
        if (t.isEmpty()) t = QStringLiteral("0001-01-01");
        change |= putText(p.text, (full ? t + QStringLiteral(" 00:00:00") : t).toUtf8());
    }
    if (change) changed(p);
    return *this;
}

Cursor& Cursor::SetDateTime(int pos, const QString& isoDateTime, bool isNull) {
    if (isNull) return SetNull(pos);
    Param& p = param(pos);
    bool change = typed(p, Param::Text);
    if (isoDateTime.size() == 19 && isoDateTime[10] == u' ') {   // the usual form
        change |= putUtf8(p.text, isoDateTime);
    } else {
        QString t = isoDateTime.trimmed();
        if (t.isEmpty()) t = QStringLiteral("0001-01-01 00:00:00");
        if (t.size() == 10) t += QStringLiteral(" 00:00:00");
        t = t.left(19);
        t.replace(10, 1, u' ');
        change |= putText(p.text, t.toUtf8());
    }
    if (change) changed(p);
    return *this;
}

Cursor& Cursor::SetDate(int pos, const qv::Date& v, bool isNull) {
    return SetDate(pos, qvdatadc_mod::DateParmText(v), isNull);
}
Cursor& Cursor::SetDateTime(int pos, const qv::Date& v, bool isNull) {
    return SetDateTime(pos, qvdatadc_mod::DateTimeParmText(v), isNull);
}

// --- running ------------------------------------------------------------------------

int Cursor::RawExecute() {
    onRow_ = false;
    sent_ = false;
    ++runs_;
    if (!ensurePrepared()) return 1;
    int r = stmt_->execute(params_);
    if (r == 1) TakeDriverError(conn_, on_);
    if (r == 0 && (stmt_->kind() == StmtKind::Query || stmt_->kind() == StmtKind::LockingQuery)) onRow_ = true;
    return r;
}

int Cursor::RawFetchFirst() { return RawExecute(); }

void Cursor::Send() {
    if (!qvcsgral_MOD::Connected) qvcsgral_MOD::ConnectOnce(conn_);
    onRow_ = false;
    sent_ = false;
    // not to be prepared now: TakeFirst runs it and reports why
    Datastore* ds = Store(conn_);
    if (!ensurePrepared()) {
        if (ds) ds->pending = {};
        return;
    }
    ++runs_;
    stmt_->send(params_, *on_);
    sent_ = true;
}

void Cursor::PlanAhead() {
    if (!qvcsgral_MOD::Connected) qvcsgral_MOD::ConnectOnce(conn_);
    ++askedAhead();
    if (isSqlite()) {
        // Each compile in a turn of its own, once the program is idle: no
        // turn holds the screen for more than one statement's compile.
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) {
            compileAhead();
            return;
        }
        QMetaObject::invokeMethod(
            app,
            [id = id_] {
                if (Cursor* c = ById(id)) c->compileAhead();
            },
            Qt::QueuedConnection);
        return;
    }
    // The server's plans go out one statement at a time, each once the
    // program is idle and the one before has answered: a statement the
    // program runs meanwhile (the clerk's first reading) goes first, or
    // waits for the one plan on the session at most, never for the rest.
    aheadPlans().push_back({id_, params_, runs_});
    if (!QCoreApplication::instance()) {
        SendAhead();
        return;
    }
    PostSendAhead();
}

void Cursor::PostSendAhead() {
    if (!QCoreApplication::instance()) {
        SendAhead();
        return;
    }
    if (std::exchange(aheadPosted(), true)) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            aheadPosted() = false;
            SendAhead();
        },
        Qt::QueuedConnection);
}

void Cursor::SendAhead() {
    std::deque<AheadPlan>& plans = aheadPlans();
    const bool loop = QCoreApplication::instance() != nullptr;
    while (!plans.empty()) {
        Cursor* c = ById(plans.front().cursor);
        Datastore* ds = c ? Store(c->conn_) : nullptr;
        // A cursor gone, its datastore closed, or run since: nothing to plan.
        if (!c || !ds || !ds->conn || c->runs_ != plans.front().runs) {
            plans.pop_front();
            continue;
        }
        // One plan on the session at a time: the next when it has answered
        // (without an event loop, all at once: the session's next statement
        // waits for them).
        if (loop && ds->conn->planInFlight()) {
            ds->conn->whenPlanAnswered([] { PostSendAhead(); });
            return;
        }
        std::vector<Param> params = std::move(plans.front().params);
        plans.pop_front();
        // what the datastore had to tell before stays; the plan's own failure
        // is told by the statement's own run. Plans go to the database's own
        // session, outside any transaction.
        const DbError before = ds->pending;
        DriverConnection* base = ds->conn.get();
        base->useRole(ds->role);
        DriverStatement* st = c->statementOn(base);
        if (!st) {
            ds->pending = before;
            continue;
        }
        if (!st->planAhead(params)) continue;
        ++plannedAhead();
        if (loop) {
            ds->conn->whenPlanAnswered([] { PostSendAhead(); });
            return;
        }
    }
}

void CursorAccess::forgetPlansAhead() { aheadPlans().clear(); }

int Cursor::AskedAhead() { return askedAhead(); }

int Cursor::PlansAhead() {
    int left = int(aheadPlans().size());
    for (Datastore& ds : S().stores)
        if (ds.conn && ds.conn->planInFlight()) {
            ++left;
            break;   // the datastores of one database share its session
        }
    return left;
}

// The embedded database plans a statement as it compiles it: the compiled
// statement is the cursor's, and its run uses it. One the run compiled
// already is left alone.
void Cursor::compileAhead() {
    Datastore* ds = Store(conn_);
    if (!ds || !ds->conn) return;
    DriverConnection* base = ds->conn.get();
    for (const OnSession& p : prepared_)
        if (p.session == base && p.id == base->sessionId()) return;
    const DbError before = ds->pending;
    DriverStatement* st = statementOn(base);
    if (!st) {
        ds->pending = before;
        return;
    }
    // the embedded engine compiles it on every connection it reads through
    // (nothing is sent: the answer says so)
    (void)st->planAhead(params_);
    ++plannedAhead();
}

int Cursor::PlannedAhead() { return plannedAhead(); }

bool Cursor::ComparePlans(PlanReadings* out) {
    if (!qvcsgral_MOD::Connected) qvcsgral_MOD::ConnectOnce(conn_);
    *out = {};
    Datastore* ds = Store(conn_);
    const DbError before = ds ? ds->pending : DbError{};
    if (isSqlite() || !ensurePrepared()) {
        if (ds) ds->pending = before;
        return false;
    }
    onRow_ = false;
    sent_ = false;
    const bool compared = stmt_->comparePlans(params_, out);
    if (ds) ds->pending = before;   // a run that failed tells nothing to the program
    return compared;
}

int Cursor::RawTakeFirst() {
    // (a session closed since it was sent took the result with it)
    if (!sent_ || !stmt_ || !on_) return RawExecute();
    sent_ = false;
    const int r = stmt_->take(*on_);
    if (r == 1) TakeDriverError(conn_, on_);
    onRow_ = r == 0;
    return r;
}

int Cursor::RawFetchNext() {
    if (!stmt_ || !onRow_) return 100;
    int r = stmt_->next();
    if (r == 1) TakeDriverError(conn_, on_);
    onRow_ = r == 0;
    return r;
}

const QString* RunningObject = nullptr;

int Cursor::run(int (Cursor::*raw)(), bool lockRetry, const char* operation) {
    if (!qvcsgral_MOD::Connected) qvcsgral_MOD::ConnectOnce(conn_);
    // A statement of the work, whose failure the database may make a
    // refusal of the work itself (CheckWorkStatus); inside a unit of work a
    // refusal gave up already, nothing more of it runs.
    const bool ofTheWork = write_ || locking_;
    if (ofTheWork) {
        if (const int refused = RefusalOfTheUnit(); refused != 0) {
            onRow_ = false;
            return status_ = refused;
        }
    }
    std::optional<WaitSpan> wait;   // from the first retry on
    for (int attempt = 1;; ++attempt) {
        RunningObject = object_.isEmpty() ? &name_ : &object_;
        const int r = (this->*raw)();
        RunningObject = nullptr;
        if (r == 0) {   // the common path: nothing to decode
            qvcsgral_MOD::StatusCode = 0;
            qvcsgral_MOD::RetryAction = 0;
            qvcsgral_MOD::LastErrCode = 0;
            return status_ = 0;
        }
        const QString where = object_.isEmpty() ? name_ : object_ + u'.' + name_;
        // a wait the driver told and the clerk gave up is not waited again
        const Datastore* ds = Store(conn_);
        const bool givenUp = ds && ds->pending.givenUp;
        short st;
        try {
            st = ofTheWork ? qvmdlcon_MOD::CheckWorkStatus(r, conn_, flags_, where, lockRetry)
                           : qvmdlcon_MOD::CheckExecStatus(r, conn_, flags_, where, 2, lockRetry);
        } catch (...) {
            status_ = 999;
            throw;
        }
        status_ = st;
        if (qvcsgral_MOD::RetryAction == 1 && givenUp) {
            qvcsgral_MOD::RetryAction = 0;
            qvcsgral_MOD::StatusCode = 103;
            return status_ = 103;
        }
        if (qvcsgral_MOD::RetryAction != 1) return st;
        (void)operation;
        if (!wait) wait.emplace();
        if (!CallLockWaitHook(attempt, object_.isEmpty() ? name_ : object_)) {
            qvcsgral_MOD::RetryAction = 0;
            qvcsgral_MOD::StatusCode = 103;
            return status_ = 103;
        }
    }
}

int Cursor::Execute() { return run(&Cursor::RawExecute, lockRetry_, "execute"); }
int Cursor::FetchFirst() { return run(&Cursor::RawFetchFirst, lockRetry_, "fetch"); }
int Cursor::TakeFirst() { return run(&Cursor::RawTakeFirst, lockRetry_, "fetch"); }
int Cursor::FetchNext() { return run(&Cursor::RawFetchNext, lockRetry_, "fetch"); }

// --- columns -----------------------------------------------------------------------

int Cursor::ColumnCount() const { return stmt_ ? stmt_->columnCount() : 0; }

bool Cursor::IsNull(int col) const { return !onRow_ || stmt_->isNull(col - 1); }

std::int64_t Cursor::GetInt64(int col, bool* isNull) const {
    std::int64_t v = 0;
    const bool has = onRow_ && stmt_->integer(col - 1, &v);
    if (isNull) *isNull = !has;
    return v;
}
short Cursor::GetShort(int col, bool* isNull) const { return short(GetInt64(col, isNull)); }
std::int32_t Cursor::GetLong(int col, bool* isNull) const { return std::int32_t(GetInt64(col, isNull)); }

double Cursor::GetDouble(int col, bool* isNull) const {
    double v = 0;
    const bool has = onRow_ && stmt_->number(col - 1, &v);
    if (isNull) *isNull = !has;
    return v;
}

QByteArrayView Cursor::GetUtf8(int col, bool* isNull) const {
    int len = 0;
    const char* p = onRow_ ? stmt_->value(col - 1, &len) : nullptr;
    if (isNull) *isNull = !p;
    if (!p) return {};
    while (len > 0 && p[len - 1] == ' ') --len;
    return QByteArrayView(p, len);
}

namespace {

// The text of a cell through the column's last one: the same characters
// again give a copy of it; others are converted (`convert`) and kept when
// every byte is one character (ASCII for UTF-8, any byte for Latin-1), so
// that comparing the bytes with the kept characters is exact. Empty and null
// cells are converted as they are (no allocation; null stays null).
template <class Convert>
QString ThroughLast(std::vector<QString>& last, int col, QByteArrayView v, bool latin1, Convert convert) {
    const qsizetype n = v.size();
    if (n == 0 || col < 1) return convert(v);
    if (last.size() < size_t(col)) last.resize(size_t(col));
    QString& kept = last[size_t(col - 1)];
    // one character per byte in the kept text: equal to the bytes taken as
    // Latin-1 is equal (the library's wide comparison)
    const QLatin1StringView bytes(v.data(), n);
    if (kept.size() == n && QStringView(kept) == bytes) return kept;
    bool single = latin1;
    if (!single) {
        const auto* b = reinterpret_cast<const unsigned char*>(v.data());
        unsigned char any = 0;
        for (qsizetype i = 0; i < n; ++i) any |= b[i];
        single = any < 0x80;
    }
    if (!single) return convert(v);
    kept = QString(bytes);   // ASCII: the same characters as its UTF-8
    return kept;
}

} // namespace

QString Cursor::GetText(int col, bool* isNull) const {
    const QByteArrayView v = GetUtf8(col, isNull);
    return ThroughLast(lastText_, col, v, false, [](QByteArrayView b) { return QString::fromUtf8(b.data(), b.size()); });
}

QByteArray Cursor::GetDecimal(int col, bool* isNull) const {
    const bool n = IsNull(col);
    if (isNull) *isNull = n;
    return n ? QByteArray() : stmt_->decimal(col - 1);
}

std::int64_t Cursor::GetCurrencyRaw(int col, bool* isNull) const {
    std::int64_t raw = 0;
    const int got = onRow_ ? stmt_->currency(col - 1, &raw) : 1;
    if (isNull) *isNull = got == 1;
    if (got == 2)   // never a wrapped or saturated amount
        qv::RaiseError(6, QStringLiteral("Overflow: el valor %1 de la columna %2 de %3 excede el rango de un importe")
                              .arg(QString::fromLatin1(stmt_->decimal(col - 1)), QString::number(col),
                                   object_.isEmpty() ? name_ : object_ + u'.' + name_));
    return raw;
}

qv::Currency Cursor::GetCurrency(int col, bool* isNull) const {
    return qv::Currency::fromRaw(GetCurrencyRaw(col, isNull));
}

QByteArrayView Cursor::GetDateUtf8(int col, bool* isNull) const {
    int len = 0;
    const char* p = onRow_ ? stmt_->value(col - 1, &len) : nullptr;
    if (isNull) *isNull = !p;
    if (!p) return {};
    if (len == 19 && p[10] == ' ') return QByteArrayView(p, 19);   // the stored form
    QByteArray t = QByteArray(p, len).trimmed();
    if (t.size() >= 10 && t.size() < 19) t = t.left(10) + " 00:00:00";
    t = t.left(19);
    if (t.size() == 19) t[10] = ' ';
    dateText_ = t;
    return dateText_;
}

QString Cursor::GetDate(int col, bool* isNull) const {
    const QByteArrayView v = GetDateUtf8(col, isNull);
    return ThroughLast(lastDate_, col, v, true, [](QByteArrayView b) { return QString::fromLatin1(b.data(), b.size()); });
}

qv::Date Cursor::GetDateValue(int col, bool* isNull) const {
    const QString t = GetDate(col, isNull);
    if (t.size() < 19) return qv::Date();
    const int y = t.mid(0, 4).toInt(), mo = t.mid(5, 2).toInt(), d = t.mid(8, 2).toInt();
    const int h = t.mid(11, 2).toInt(), mi = t.mid(14, 2).toInt(), s = t.mid(17, 2).toInt();
    if (y <= 1 && mo == 1 && d == 1) return qv::Date().withTime(h * 3600 + mi * 60 + s);
    return qv::Date::fromYmd(y, mo, d, h, mi, s);
}

// --- closing ---------------------------------------------------------------------

void Cursor::SetClosable() {
    if (stmt_) stmt_->reset();
    sent_ = false;
    onRow_ = false;
}

void Cursor::Close() { SetClosable(); }

void Cursor::Drop() {
    State& s = S();
    s.cursorIndex.remove(key(conn_, name_));
    const int id = id_;
    s.cursors[size_t(id)].reset();   // destroys this
}

int RawExecImmediate(short conn, const QString& sql) {
    qvcsgral_MOD::ConnectOnce(conn);
    if (conn < 0) conn = qvmdlcon_MOD::ConnDefault;
    Datastore* ds = Store(conn);
    int r = 1;
    if (ds && ds->conn) {
        // a write of the window's work, on its session; anything else where it reads
        DriverConnection* c = SessionFor(*ds, AdaptForSqlite(sql).kind == StmtKind::Write ? Use::Work : Use::Read);
        if (!c) return 1;
        r = c->exec(sql);
        if (r != 0) TakeDriverError(conn, c);
    } else if (ds) {
        ds->pending = {QStringLiteral("not connected"), QStringLiteral("08003"), 3114};
    }
    return r;
}

int ExecImmediate(short conn, const QString& objectName, const QString& sql) {
    const int r = RawExecImmediate(conn, sql);
    if (conn < 0) conn = qvmdlcon_MOD::ConnDefault;
    return qvmdlcon_MOD::CheckExecStatus(r, conn, QString(), objectName, 2, false);
}

} // namespace qv::data

namespace qvdatadc_mod {

bool IsStmtDeclared(short conn, const QString& cursorName, int& statementId) {
    qv::data::Cursor* c = qv::data::Cursor::Find(conn, cursorName);
    if (!c) return false;
    statementId = c->Id();
    return true;
}

void SetParmDate(int statementId, int pos, const QString& isoDate, bool isNull) {
    if (auto* c = qv::data::Cursor::ById(statementId)) c->SetDate(pos, isoDate, isNull);
}
void SetParmDateTime(int statementId, int pos, const QString& isoDateTime, bool isNull) {
    if (auto* c = qv::data::Cursor::ById(statementId)) c->SetDateTime(pos, isoDateTime, isNull);
}
void SetParmDate(int statementId, int pos, const qv::Date& date, bool isNull) {
    SetParmDate(statementId, pos, DateParmText(date), isNull);
}
void SetParmDateTime(int statementId, int pos, const qv::Date& dateTime, bool isNull) {
    SetParmDateTime(statementId, pos, DateTimeParmText(dateTime), isNull);
}

QString DateParmText(const qv::Date& date) { return qv::data::dateText10(date); }

QString DateTimeParmText(const qv::Date& d) {
    // The empty date, and a time on it, go out on 0001-01-01; any other date,
    // before 1899-12-30 as well, goes out as its own date and time.
    const QString time = QString::asprintf("%02d:%02d:%02d", d.hour(), d.minute(), d.second());
    return qv::data::dateText10(d) + u' ' + time;
}

} // namespace qvdatadc_mod
