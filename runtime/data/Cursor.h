#pragma once
// Cursors: a statement declared once per run under its cursor name on a
// connection handle, then bound, run and read as often as needed.
//
//     using qv::data::Cursor;
//     Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, "T01135", "TVTABCO",
//         "SELECT NOMBRE, ALTA, SALDO FROM ZEP.BCBANCO WHERE CVEBANCO = ?");
//     c.SetLong(1, bank);                       // parameters from 1, in "?" order
//     for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
//         QString name = c.GetText(1);          // columns from 1, right-trimmed
//         QString alta = c.GetDate(2);          // always "yyyy-mm-dd hh:nn:ss"
//         qv::Currency saldo = c.GetCurrency(3); // exact, never through double
//     }
//     c.SetClosable();
//
// Statements are written once, in the Oracle dialect, with "?" markers; the
// driver adapts FOR UPDATE OF ... NOWAIT, NVL, SYSDATE, TO_DATE, TO_CHAR (dates
// and number masks such as '999999999'), TO_NUMBER, LPAD, INSTR, EXTRACT and
// FROM DUAL, and drops optimiser hints. RTRIM / LTRIM that leave nothing give
// NULL, as in the original database. Values are always bound, never spliced in.
// A write (INSERT / UPDATE / DELETE) or a locking fetch starts the transaction;
// it lasts until qv::data::CommitAll / RollbackAll (DataLayer.h). A failed
// statement undoes only itself.
//
// Execute / FetchFirst / FetchNext return the decoded status (0 done or row,
// 1 duplicate key, 101 no (more) rows, 103 locked, 500 parent key missing); any
// other failure ends the data layer and raises qv::QvError(1060) (the caller's
// error trap shows it and ends the program). With lock retry (default for
// reading cursors, see SetLockRetry) a locked row is tried again through the
// lock-wait hook of DataLayer.h until it is free or the user gives up (103).
// Writes and locking fetches (FOR UPDATE) never retry unless told to.
//
// An empty text parameter is bound as NULL. Dates go as "yyyy-mm-dd" and
// date-times as "yyyy-mm-dd hh:nn:ss"; the empty date is "0001-01-01".
// Money is bound and read as exact decimal text, never through double.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace qv {
class Currency;
class Date;
} // namespace qv

namespace qv::data {

class DriverConnection;
class DriverStatement;
struct Param;

// How a reading's plan kept for the session reads against a plan made for
// its values (Cursor::ComparePlans): the blocks of the server's buffers each
// run met (its reading of the database, the same on every run of the same
// plan over the same rows) and each run's time without its planning; and the
// time that plan for the values took to make.
struct PlanReadings {
    std::int64_t keptBlocks = 0, plannedBlocks = 0;
    double keptMs = 0, plannedMs = 0, planningMs = 0;
};

class Cursor {
public:
    // The cursor of this name on the connection, declared with sql on first
    // use (later calls return the same cursor and ignore sql). Connects the
    // data layer on the first statement of the run; a handle of -1 (read
    // before that connect) means the Default datastore.
    static Cursor& Declare(short conn, const QString& cursorName, const QString& objectName,
                           const QString& sql);
    // nullptr when not declared.
    static Cursor* Find(short conn, const QString& cursorName);
    static Cursor* ById(int statementId);

    int Id() const { return id_; }
    const QString& Name() const { return name_; }
    const QString& ObjectName() const { return object_; }
    const QString& Sql() const { return sql_; }
    short Conn() const { return conn_; }
    bool IsLocking() const { return locking_; }
    bool IsWrite() const { return write_; }

    // Flags text of the status decoding ("", "FKNF", "UDK", "ULCK", "FNF").
    Cursor& SetFlags(const QString& flags) { flags_ = flags; return *this; }
    // Repeat while the row is locked (default: true for plain reads, false for
    // writes and locking fetches).
    Cursor& SetLockRetry(bool retry) { lockRetry_ = retry; return *this; }
    // Rows per round trip. Give it to cursors that page over large tables
    // (FIRST_ROWS(n) statements): PostgreSQL then streams the rows, so the
    // first page comes at once; without it a query's whole result is read at
    // the first fetch.
    Cursor& SetFetchSize(int rows);
    // The statement's plan made once in the session and kept for every run,
    // whatever its values, where the server would plan each run for its own
    // values: for a reading whose text fixes how its rows are found (its
    // shape chosen by the program for the filters, the values only bounding
    // the ranges), whose plan costs more than its run. A read without a
    // fetch size only (a cursor of the session is planned at each opening,
    // and a read sent ahead, Send, for its values); nothing changes on the
    // embedded database, which compiles a statement once anyway.
    Cursor& SetPlannedOnce(bool on = true);
    bool IsPlannedOnce() const { return plannedOnce_; }

    // Parameters, 1-based; isNull binds NULL whatever the value.
    Cursor& SetShort(int pos, short v, bool isNull = false);
    Cursor& SetLong(int pos, std::int32_t v, bool isNull = false);
    Cursor& SetInt64(int pos, std::int64_t v, bool isNull = false);
    Cursor& SetDouble(int pos, double v, bool isNull = false);
    Cursor& SetText(int pos, const QString& v, bool isNull = false);   // "" -> NULL
    // The same from UTF-8 bytes (copied into the parameter's own buffer).
    Cursor& SetUtf8(int pos, QByteArrayView v, bool isNull = false);
    // Exact decimal text with a point ("-12.3400"); money.
    Cursor& SetDecimal(int pos, const QByteArray& v, bool isNull = false);
    // Ten-thousandths (the Currency representation) bound as exact decimal text.
    Cursor& SetCurrencyRaw(int pos, std::int64_t tenThousandths, bool isNull = false);
    // "yyyy-mm-dd" (only the first 10 characters are used; "" -> "0001-01-01").
    Cursor& SetDate(int pos, const QString& isoDate, bool isNull = false);
    // "yyyy-mm-dd hh:nn:ss" ("" -> "0001-01-01 00:00:00").
    Cursor& SetDateTime(int pos, const QString& isoDateTime, bool isNull = false);
    Cursor& SetNull(int pos);
    Cursor& SetCurrency(int pos, const qv::Currency& v, bool isNull = false);
    // qv::Date: the empty date goes as "0001-01-01"; SetDateTime sends a value
    // before 1899-12-30 as "0001-01-01 " and its time.
    Cursor& SetDate(int pos, const qv::Date& v, bool isNull = false);
    Cursor& SetDateTime(int pos, const qv::Date& v, bool isNull = false);

    // Decoded and policy applied (see above).
    [[nodiscard]] int Execute();
    [[nodiscard]] int FetchFirst();
    [[nodiscard]] int FetchNext();
    int Status() const { return status_; }   // of the last call

    // A reading statement sent ahead: the server runs it while the program
    // goes on, and TakeFirst gives its first row as FetchFirst would (a
    // failure of it is reported there, with the usual statuses and
    // messages). Any other use of the session first takes its result, so the
    // statements and their results keep their order. The embedded database
    // runs it here. Executing or closing the cursor drops a result not taken.
    //
    //     totals.Send();
    //     ... fill and show the page ...
    //     if (totals.TakeFirst() == 0) sum = totals.GetCurrency(1);
    void Send();
    bool IsSent() const { return sent_; }
    [[nodiscard]] int TakeFirst();

    // A reading statement planned ahead with the values bound: the server
    // parses and plans it while the program goes on, and runs nothing. A
    // server session's first plan of a statement loads what it needs of the
    // server's catalogs (the descriptions of its tables and of their
    // indexes, their columns' statistics, the operators and functions it
    // calls), at several times a later plan's cost; planned ahead where the
    // clerk does not wait (the login's end), the statement's first run in
    // the session costs what a later one does. The plans never keep the
    // program's own statements waiting: they go to the server one at a
    // time, each in a turn of the program's event loop once the program is
    // idle and the plan before has answered (at once without an
    // application), with the values given here; a statement the program
    // runs meanwhile goes first (the plans not sent yet wait) or waits for
    // the one plan on the session at most, and a cursor run before its plan
    // went out is planned by its run. Outside a transaction only (inside
    // one nothing is planned: the plan would hold its tables until the
    // transaction ends). A failure of the plan is no one's: the statement's
    // own run tells its own. The embedded database plans a statement as it
    // compiles it (a large reading's compile is a couple of milliseconds):
    // each is compiled in a turn of the event loop of its own, once the
    // program is idle (at once without an application), the cursor keeps it
    // and its first run uses it; a run that comes first compiles it itself.
    void PlanAhead();
    // How many statements the run has planned ahead so far (sent to the
    // server, or compiled by the embedded database), for a benchmark that
    // checks it modelled what a program does.
    static int PlannedAhead();
    // How many statements the run has asked to plan ahead (PlanAhead calls).
    static int AskedAhead();
    // How many of the server's plans asked ahead are still to be made (not
    // sent yet, or on the session without their answer).
    static int PlansAhead();

    // The statement with the values bound run twice on the server, its
    // answers dropped: on the plan the session keeps for it (as a reading
    // planned once runs) and on a plan made for these values (as any other
    // runs), and how each read (PlanReadings). For a benchmark or a test that
    // shows a plan kept for a shape serves every value of it as well as a
    // plan made for the value. False on the embedded database (it compiles
    // a statement once for every value) or when either run failed.
    bool ComparePlans(PlanReadings* out);

    // Low level: library results 0 / 1 (error pending on the connection) / 100.
    [[nodiscard]] int RawExecute();
    [[nodiscard]] int RawTakeFirst();
    [[nodiscard]] int RawFetchFirst();
    [[nodiscard]] int RawFetchNext();

    // Columns of the current row, 1-based. isNull (optional) receives the null
    // indicator; a null gives 0 or "".
    bool IsNull(int col) const;
    short GetShort(int col, bool* isNull = nullptr) const;
    std::int32_t GetLong(int col, bool* isNull = nullptr) const;
    std::int64_t GetInt64(int col, bool* isNull = nullptr) const;
    double GetDouble(int col, bool* isNull = nullptr) const;
    QString GetText(int col, bool* isNull = nullptr) const;         // right-trimmed
    // The same as UTF-8 bytes, converted to nothing: valid until the next
    // fetch, execute or close of the cursor.
    QByteArrayView GetUtf8(int col, bool* isNull = nullptr) const;
    QByteArray GetDecimal(int col, bool* isNull = nullptr) const;   // exact decimal text
    // Ten-thousandths, rounded half away from zero at the fifth decimal.
    std::int64_t GetCurrencyRaw(int col, bool* isNull = nullptr) const;
    QString GetDate(int col, bool* isNull = nullptr) const;         // 19 characters
    // The same as bytes (valid as GetUtf8's; "" for null).
    QByteArrayView GetDateUtf8(int col, bool* isNull = nullptr) const;
    qv::Currency GetCurrency(int col, bool* isNull = nullptr) const;
    // "0001-01-01 ..." and null give the empty date (keeping a time of day).
    qv::Date GetDateValue(int col, bool* isNull = nullptr) const;
    int ColumnCount() const;

    // Marks the cursor closable after use: its rows are released, it stays declared.
    void SetClosable();
    void Close();
    // Forgets the cursor; the object is destroyed (do not use the reference after).
    void Drop();

    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

private:
    Cursor(int id, short conn, const QString& name, const QString& object, const QString& sql);
    friend struct CursorAccess;
    int run(int (Cursor::*raw)(), bool lockRetry, const char* operation);
    // The statement made ready on the session it runs on now (its window's,
    // see SessionFor in Internal.h), which becomes the cursor's.
    bool ensurePrepared();
    // The cursor's statement on a session, prepared there when it is not
    // yet (nullptr, the error pending, when it cannot be); the cursor's
    // statement in use stays as it is.
    DriverStatement* statementOn(DriverConnection* session);
    void compileAhead();
    // The server's plans asked ahead: the next one sent when the session is
    // free (SendAhead), from a turn of the event loop (PostSendAhead).
    static void SendAhead();
    static void PostSendAhead();
    Param& param(int pos);
    void changed(Param& p);

    int id_;
    short conn_;
    QString name_, object_, sql_, flags_;
    bool locking_ = false, write_ = false, lockRetry_ = true;
    int fetchSize_ = 0;
    bool plannedOnce_ = false;
    int status_ = 0;
    int runs_ = 0;   // statements run, to tell a plan asked ahead that its run came first
    bool onRow_ = false;
    bool sent_ = false;   // sent ahead, its result not taken
    std::vector<Param> params_;
    std::uint64_t writes_ = 0;   // the parameters' changes (Param::version)
    // The statement prepared on each session the cursor ran on (the
    // session's number, DriverConnection::sessionId, with it), and the one
    // its last run used, on its session.
    struct OnSession {
        std::uint64_t id;
        DriverConnection* session;
        std::unique_ptr<DriverStatement> stmt;
    };
    std::vector<OnSession> prepared_;
    DriverStatement* stmt_ = nullptr;
    DriverConnection* on_ = nullptr;
    mutable QByteArray dateText_;   // a date read in another form, as 19 characters
    // The last text and date each column gave as Qt text: a cell that holds
    // the same characters again (a status, a name, a day repeated down a
    // list) is handed out as a copy of it, without converting or allocating.
    mutable std::vector<QString> lastText_, lastDate_;
};

// Runs a statement at once, without a cursor; decoded, policy applied
// (lock retry not allowed). The text must not carry outside input.
[[nodiscard]] int ExecImmediate(short conn, const QString& objectName, const QString& sql);
// The same without decoding: library result 0 / 1 (error pending on the
// connection: qvmdlcon_MOD::DecodeStatus, then the caller's own message).
[[nodiscard]] int RawExecImmediate(short conn, const QString& sql);

} // namespace qv::data

namespace qvdatadc_mod {
// True when the cursor is declared on the connection; fills its statement id.
bool IsStmtDeclared(short conn, const QString& cursorName, int& statementId);
// Date parameters: "yyyy-mm-dd" / 19-character date-time from ISO text.
void SetParmDate(int statementId, int pos, const QString& isoDate, bool isNull = false);
void SetParmDateTime(int statementId, int pos, const QString& isoDateTime, bool isNull = false);
void SetParmDate(int statementId, int pos, const qv::Date& date, bool isNull = false);
void SetParmDateTime(int statementId, int pos, const qv::Date& dateTime, bool isNull = false);
// Date texts of the parameters: "yyyy-mm-dd" and 19 characters, empty-date rules.
QString DateParmText(const qv::Date& date);
QString DateTimeParmText(const qv::Date& dateTime);
} // namespace qvdatadc_mod
