#pragma once
// Status decoding and the error policy of the data layer.
//
// Runtime statuses: 0 done, 1 duplicate key, 2 duplicate key with "UDK",
// 101 no more rows, 103 record locked, 500 parent key missing, 999 other.
// 2, 999 and a 500 with "FKNF" are fatal, except where a write, a locking
// read or a commit meets the database refusing the work itself
// (RefusedTheWork): then the work is given up and the status returned.
// Library results of the low-level calls: 0 success, 1 failure (the error is
// pending on the connection), 100 no (more) rows.
//
// Most callers never use this header: qv::data::Cursor's Execute/FetchFirst/
// FetchNext decode, apply the policy and loop on lock retries themselves.
// A fatal status ends the data layer and raises qv::QvError(1060, text), where
// text is "Error code: <n> in <object> Text is: '<text>'.".

#include <QString>

namespace qv::data {
// One failure of an engine, with the Oracle-equivalent native code:
// 1 duplicate key, 54 lock not available, 2291 parent missing, 2292 still
// referenced, 942 no such table, 1400 null into not-null, 900 bad statement,
// 2290 a check, 20000 a trigger's or function's own refusal (RAISE), 60 a
// deadlock, 8177 a serialization failure.
inline constexpr int kDeadlock = 60;
inline constexpr int kSerialization = 8177;
struct DbError {
    QString message;
    QString sqlState;
    int native = 0;
    // A wait for a lock that the lock-wait hook (the clerk's Cancel) or the
    // lock deadline has already ended: not waited for again.
    bool givenUp = false;
    // Raised inside a database function (a trigger's own bounded wait): its
    // refusal, not a wait of the statement to tell.
    bool inFunction = false;
};
// The first pending error of a connection handle (cleared by the next call).
DbError FirstConnError(short conn);

// Why the database did not take a write or a commit, in the clerk's words,
// from its status and, for a refusal of another kind, the database's own
// words (qvcsgral_MOD::StatusText of the failed call): "la base de datos
// está ocupada por otro programa" (103), "ya existe un registro con esa
// llave" (1); for what another window of the program holds
// (qvcsgral_MOD::NativeCode kHeldByAnotherWindow), "la ventana "…" de este
// programa lo tiene: termínela o salga de ella"; for a unit given up because it and another program's waited on
// each other (qvcsgral_MOD::NativeCode 60), "el trabajo de otro programa
// esperaba el suyo y el suyo el de aquel"; for one that met another
// program's change of the same rows (8177), "otro programa cambió los mismos
// datos al mismo tiempo"; else "la base de datos no lo aceptó (<its words>)".
QString RefusalCause(int status);
// What the clerk is told of work another program held (103) once the wait
// for it was given up: the screen's own sentence (`own`, naming what was
// held and what was left undone: "Otro usuario está modificando …; no se
// …."), unless what holds the database is its upgrade, which holds all of it
// and no other user: then what RefusalCause(103) says of it, with what was
// left undone (`undone`, "no se …", empty for nothing more).
QString HeldMessage(const QString& own, const QString& undone);
} // namespace qv::data

namespace qvcsgral_MOD {
extern short StatusCode;
extern int NativeCode;
extern QString StatusText;
extern short RetryAction;    // 0 none, 1 repeat the call, 2 library ended, 3 apply policy, 4 handled
extern short LastErrCode;

void DecodeError(short conn, int tableIndex, int result, const QString& flags, short& status,
                 int& nativeCode, QString& statusText, short& action, short dbKind = 2);
// Whether a write, a locking read or a commit that failed with this native
// code ends the program: its session is gone (3113, 3114), the account was
// refused a right (1031, told with the account), or the engine named no
// cause (1). Any other cause is the database refusing the work itself (a
// check, a not-null, a key, a trigger's refusal, a value past its column, a
// deadlock or a serialization failure with another session's work, a full
// disk): the statement or the commit returns its status without the policy,
// the work is given up (rolled back) and the caller tells it (RefusalCause).
bool RefusalEndsTheProgram(int nativeCode);
// Whether a decoded failure the policy would make fatal is the database
// refusing the work instead (above): 2 (a duplicate the cursor does not
// handle, "UDK"), and 500 ("FKNF") or 999 with a native code that does not
// end the program.
bool RefusedTheWork(short status, int nativeCode);
// Throws qv::QvError(1060) on a fatal status (after ending the data layer).
void ErrorPolicy(short& action, short status, int nativeCode, const QString& statusText,
                 bool lockRetry, const QString& location = {});
// The policy for a write's, a locking read's or an outright statement's
// failure: a refusal of the work itself (RefusedTheWork) gives the work up
// (qv::data::GiveWorkUp) and leaves action 0, the status to the caller;
// anything else as ErrorPolicy.
void WorkPolicy(short& action, short status, int nativeCode, const QString& statusText, bool lockRetry,
                const QString& location = {});
void StoreErrorCode(int tableIndex, short status, short& lastCode);
int SetConnErrorCode(int index, short code);
short GetConnErrorCode(int index);
} // namespace qvcsgral_MOD

namespace qvmdlcon_MOD {
// Statement management (declare, text, bind, closable, drop).
short CheckStmtStatus(int result, short conn, const QString& flags, const QString& objectName,
                      short dbKind = 2);
// Execute, fetch, commit, connect: decode and apply the policy once; the caller
// repeats its call while qvcsgral_MOD::RetryAction is non-zero.
short CheckExecStatus(int result, short conn, const QString& flags, const QString& objectName,
                      short dbKind = 2, bool lockRetry = true);
// A write's or a locking read's result (Cursor::Execute, FetchFirst, ...):
// decoded and the policy applied as CheckExecStatus does, except that a
// statement the database refuses for the work itself (qvcsgral_MOD::
// RefusedTheWork) gives the work up (qv::data::GiveWorkUp: rolled back, the
// units of work open marked rolled back) and its status is returned, the
// program going on; qvcsgral_MOD::StatusText keeps the database's words.
short CheckWorkStatus(int result, short conn, const QString& flags, const QString& objectName,
                      bool lockRetry);
// Decode only; the caller shows its own message and calls ErrorPolicy itself.
short DecodeStatus(int result, short conn, const QString& flags, const QString& objectName,
                   short dbKind = 2, bool lockRetry = true);
} // namespace qvmdlcon_MOD
