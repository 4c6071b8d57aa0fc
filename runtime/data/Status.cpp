#include "runtime/data/Internal.h"
#include "runtime/data/Status.h"

#include "runtime/data/DataLayer.h"

#include "runtime/core/Error.h"

namespace qvcsgral_MOD {
short StatusCode = 0;
int NativeCode = 0;
QString StatusText;
short RetryAction = 0;
short LastErrCode = 0;
namespace {
short connErrors[400] = {};
// A right the server refused: the datastore and the server's words, for
// the message that names the account (ErrorPolicy).
short refusedConn = -1;
QString refusedText;
}

void StoreErrorCode(int tableIndex, short status, short& lastCode) {
    if (tableIndex >= 0 && tableIndex < 400) connErrors[tableIndex] = status;
    lastCode = status;
}

int SetConnErrorCode(int index, short code) {
    if (index < 0 || index >= 400) return -3;
    connErrors[index] = code;
    LastErrCode = code;
    return 0;
}

short GetConnErrorCode(int index) { return (index >= 0 && index < 400) ? connErrors[index] : short(-1); }

void DecodeError(short conn, int tableIndex, int result, const QString& flags, short& status, int& nativeCode,
                 QString& statusText, short& action, short dbKind) {
    status = 0;
    nativeCode = 0;
    statusText.clear();
    action = 0;
    int n = result;
    if (result == 1) {
        nativeCode = 1;
        const qv::data::DbError e = qv::data::FirstConnError(conn);
        statusText = e.message + QStringLiteral("\r\n") + e.sqlState.trimmed() + QStringLiteral("\r\nNative Code: ") +
                     QString::number(e.native);
        n = e.native;
        if (n == 1031) {
            refusedConn = conn;
            refusedText = e.message;
        }
        if (n == 0) {
            status = 999;
            action = 3;
        }
    }
    if (n != 0 && dbKind == 2 && !(result == 1 && n == 0)) {
        if (n == 100) {
            status = 101;
            action = 3;
        } else if (n == 1) {
            action = 3;
            status = flags.contains(QLatin1String("UDK")) ? 2 : 1;
        } else if (n == 54 && !flags.contains(QLatin1String("ULCK"))) {
            status = 103;
            action = 3;
        } else if ((n == 942 || n == 1418 || n == 950 || n == 2289 || n == 2443 || n == 4080) &&
                   flags.contains(QLatin1String("FNF"))) {
            status = 0;
            action = 0;
        } else if (n == 2291 && !flags.contains(QLatin1String("FKNF"))) {
            status = 500;
            action = 4;
        } else {
            action = 3;
            nativeCode = n;
            status = n == 2291 ? 500 : 999;
        }
    }
    StoreErrorCode(tableIndex, status, LastErrCode);
}

bool RefusalEndsTheProgram(int nativeCode) {
    switch (nativeCode) {
    case 1:       // no code of the engine: not known to be a refusal
    case 1031:    // a right refused: told with the account, the program ends
    case 3113:    // the session is gone
    case 3114:    // not connected
        return true;
    default:
        return false;
    }
}

bool RefusedTheWork(short status, int nativeCode) {
    // 2: a duplicate the cursor takes as no duplicate to handle (UDK); 500
    // with the policy asked (FKNF): a key; 999: whatever else the engine
    // names a cause for
    return status == 2 || ((status == 999 || status == 500) && !RefusalEndsTheProgram(nativeCode));
}

void ErrorPolicy(short& action, short status, int nativeCode, const QString& statusText, bool lockRetry,
                 const QString& location) {
    switch (action) {
    case 0:
        return;
    case 2:
        qvdatadc_mod::EndDataLayer();
        return;
    case 4:
        action = 0;
        return;
    case 3:
        action = 0;
        if (status == 1 || status == 101) return;
        if (status == 103) {
            if (!lockRetry) return;
            qv::data::ProcessPendingEvents();
            action = 1;
            return;
        }
        // a held write made as the data layer ends: the program ends already,
        // and the write tells what it did not write
        if (qv::data::EndingWithHeldWrites()) return;
        {
            const QString code = nativeCode >= 0 ? u' ' + QString::number(nativeCode) : QString::number(nativeCode);
            // A right the server refuses the account is the administrator's to
            // give: said in words, with how (the program ends all the same).
            const QString text = nativeCode == 1031
                                     ? qv::data::RightsRefusal(refusedConn, refusedText)
                                     : QStringLiteral("Error code: ") + code + QStringLiteral(" in ") + location +
                                           QStringLiteral(" Text is: '") + statusText + QStringLiteral("'.");
            qvdatadc_mod::EndDataLayer();
            action = 2;
            qv::RaiseError(qv::ErrFatalData, text);
        }
    default:
        return;
    }
}

void WorkPolicy(short& action, short status, int nativeCode, const QString& statusText, bool lockRetry,
                const QString& location) {
    if (action == 3 && RefusedTheWork(status, nativeCode)) {
        action = 0;
        qv::data::GiveWorkUp();
        return;
    }
    ErrorPolicy(action, status, nativeCode, statusText, lockRetry, location);
}

} // namespace qvcsgral_MOD

namespace qvmdlcon_MOD {

short DecodeStatus(int result, short conn, const QString& flags, const QString&, short dbKind, bool) {
    using namespace qvcsgral_MOD;
    if (result == 0) {   // the common path
        StatusCode = 0;
        RetryAction = 0;
        LastErrCode = 0;
        return 0;
    }
    DecodeError(conn, -1, result, flags, StatusCode, NativeCode, StatusText, RetryAction, dbKind);
    return StatusCode;
}

short CheckExecStatus(int result, short conn, const QString& flags, const QString& objectName, short dbKind,
                      bool lockRetry) {
    using namespace qvcsgral_MOD;
    DecodeStatus(result, conn, flags, objectName, dbKind, lockRetry);
    if (RetryAction != 0) ErrorPolicy(RetryAction, StatusCode, NativeCode, StatusText, lockRetry, objectName);
    return StatusCode;
}

short CheckWorkStatus(int result, short conn, const QString& flags, const QString& objectName, bool lockRetry) {
    using namespace qvcsgral_MOD;
    DecodeStatus(result, conn, flags, objectName, 2, lockRetry);
    if (RetryAction != 0) WorkPolicy(RetryAction, StatusCode, NativeCode, StatusText, lockRetry, objectName);
    return StatusCode;
}

short CheckStmtStatus(int result, short conn, const QString& flags, const QString& objectName, short dbKind) {
    using namespace qvcsgral_MOD;
    // no call to repeat here: a lock on statement management is handed back
    DecodeStatus(result, conn, flags, objectName, dbKind, false);
    if (RetryAction != 0) ErrorPolicy(RetryAction, StatusCode, NativeCode, StatusText, false, objectName);
    return StatusCode;
}

} // namespace qvmdlcon_MOD

namespace qv::data {
namespace {
// The database held by its upgrade (`holder`, as DatabaseHolder names it).
QString upgradeHolds(const QString& holder) { return QStringLiteral("la base de datos la está poniendo al día %1").arg(holder); }
} // namespace

QString RefusalCause(int status) {
    if (status == 103) {
        if (const QString holder = DatabaseHolder(); !holder.isEmpty()) return upgradeHolds(holder);
        return QStringLiteral("la base de datos está ocupada por otro programa");
    }
    if (status == 1) return QStringLiteral("ya existe un registro con esa llave");
    // another window's work of the program holds it: the words name it and what to do
    if (qvcsgral_MOD::NativeCode == kHeldByAnotherWindow)
        return qvcsgral_MOD::StatusText.section(QLatin1Char('\r'), 0, 0).trimmed();
    // two units that held what the other waited for: this one was given up
    if (qvcsgral_MOD::NativeCode == kDeadlock)
        return QStringLiteral("el trabajo de otro programa esperaba el suyo y el suyo el de aquel");
    if (qvcsgral_MOD::NativeCode == kSerialization)
        return QStringLiteral("otro programa cambió los mismos datos al mismo tiempo");
    const QString said = qvcsgral_MOD::StatusText.section(QLatin1Char('\r'), 0, 0).trimmed();
    return said.isEmpty() ? QStringLiteral("la base de datos no lo aceptó")
                          : QStringLiteral("la base de datos no lo aceptó (%1)").arg(said);
}

QString HeldMessage(const QString& own, const QString& undone) {
    const QString holder = DatabaseHolder();
    if (holder.isEmpty()) return own;
    QString said = upgradeHolds(holder);
    said[0] = said[0].toUpper();
    return undone.isEmpty() ? said + u'.' : QStringLiteral("%1; %2.").arg(said, undone);
}

DbError FirstConnError(short conn) {
    Datastore* ds = Store(conn);
    if (!ds) return {QStringLiteral("not connected"), QStringLiteral("08003"), 3114};
    DbError e = ds->pending;
    ds->pending = DbError{};
    return e;
}
} // namespace qv::data
