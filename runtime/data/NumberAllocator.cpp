#include "runtime/data/NumberAllocator.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Internal.h"
#include "runtime/data/Status.h"

#include <optional>

namespace qv::data {

int LockSeries(short connHandle, const QString& series, const QString& objectName) {
    qvcsgral_MOD::ConnectOnce(connHandle);
    const short conn = connHandle < 0 ? qvmdlcon_MOD::ConnDefault : connHandle;
    const QString where = objectName.isEmpty() ? series : objectName;
    // a lock of the work, as a write is: its window's, on the session of its work
    if (const int refused = RefusalOfTheUnit(); refused != 0) return refused;
    std::optional<WaitSpan> wait;   // from the first retry on
    for (int attempt = 1;; ++attempt) {
        Datastore* ds = Store(conn);
        int r = 1;
        if (ds && ds->conn) {
            if (DriverConnection* c = SessionFor(*ds, Use::Work)) {
                r = c->lockSeries(series);
                if (r == 0) {
                    SeriesLocked(series);
                } else {
                    DbError e = c->takeError();
                    // Held by another window of the program: its clerk is this one,
                    // who must go and finish it; it is not waited for.
                    if (const QString holder = e.native == 54 ? WindowHoldingSeries(series) : QString(); !holder.isEmpty())
                        e = {HeldByWindow(holder), QStringLiteral("55P03"), kHeldByAnotherWindow};
                    ds->pending = e;
                }
            }
        }
        const short st = qvmdlcon_MOD::CheckWorkStatus(r, conn, QString(), where, true);
        if (qvcsgral_MOD::RetryAction == 0) return st;
        if (!wait) wait.emplace();
        if (!CallLockWaitHook(attempt, where)) {
            qvcsgral_MOD::RetryAction = 0;
            qvcsgral_MOD::StatusCode = 103;
            return 103;
        }
    }
}

namespace {

// A number not handed out once its series was locked stops the work it was
// drawn for, there and then:
// the work is given up as a refusal of the database gives it up (rolled
// back on every connection, the series' lock with it; inside a unit of work
// the unit is marked rolled back, every later write of it refused at once),
// so that no caller can leave the series held or its work open, whatever
// it does with the status.
int notHandedOut(int status) {
    qvcsgral_MOD::StatusCode = short(status);
    if (status == 1) qvcsgral_MOD::NativeCode = 1;   // the number kept being taken
    GiveWorkUp();
    return status;
}

} // namespace

int AllocateNumber(const NumberSeries& s, const std::function<void(Cursor&)>& bindLast,
                   const std::function<int(std::int64_t)>& insert, std::int64_t* number) {
    qvcsgral_MOD::ConnectOnce(s.conn);
    const short conn = s.conn < 0 ? qvmdlcon_MOD::ConnDefault : s.conn;
    // 1. the series lock, waited for through the hook. Not had, it holds
    // nothing: inside a unit of work the unit goes on without this number
    // (a wait given up leaves what would wait and goes on with the rest);
    // outside one, the draw was all of the work.
    if (const int st = LockSeries(conn, s.series, s.objectName); st != 0)
        return InUnitOfWork() ? st : notHandedOut(st);
    // 2. last number plus one, and the insert that takes it
    Cursor& last = Cursor::Declare(conn, s.cursorName, s.objectName, s.maxSql);
    for (int tries = 0; tries < 5; ++tries) {
        if (bindLast) bindLast(last);
        int st = last.FetchFirst();
        if (st != 0 && st != 101) return notHandedOut(st);
        const std::int64_t next = (st == 0 ? last.GetInt64(1) : 0) + 1;
        last.SetClosable();
        st = insert(next);
        if (st == 0) {
            if (number) *number = next;
            return 0;
        }
        if (st != 1) return notHandedOut(st);   // duplicate: someone wrote the number without the lock; read again
    }
    return notHandedOut(1);
}

} // namespace qv::data
