/*
 * Adds and deletes dates of ZEP.DIASDESCANSO, one at a time or a whole year of weekends. Each
 * Execute declares its cursors, looks the day up first, writes if that is called for, and ends in
 * finish, which commits or rolls back and builds the CalendarChange. Status numbers carry the
 * flow: 0 for a row found or a write done, 1 for a duplicate insert, 101 for no row; other values
 * stop the call.
 */
#include "single_window/catalogs/NonWorkingDays.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

using qv::data::Cursor;

namespace {

const QString kLookup =
    QStringLiteral("SELECT FechaDescanso FROM ZEP.DIASDESCANSO WHERE FechaDescanso = ? ORDER BY FechaDescanso");
const QString kInsert = QStringLiteral("INSERT INTO ZEP.DIASDESCANSO (FechaDescanso) VALUES (?)");

Cursor& declare(const QString& cursor, const QString& object, const QString& sql)
{
    // Connecting comes first because the default connection is used on the next line; the call is
    // repeated for each cursor declared.
    qvcsgral_MOD::ConnectOnce();
    return Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, object, sql);
}

// 0 when the day is there, 101 when it is not, else the read's failure.
int lookUp(Cursor& lookup, const qv::Date& day)
{
    lookup.SetDate(1, day);
    const int st = lookup.FetchFirst();
    // Released whatever the status, since the yearly loop binds the next day to this same cursor.
    lookup.SetClosable();
    return st;
}

// A write waits for what another program holds, until the clerk gives up.
int write(Cursor& c, const qv::Date& day)
{
    c.SetLockRetry(true);
    c.SetDate(1, day);
    const int st = c.Execute();
    c.SetClosable();
    return st;
}

// The call's end: its work committed, or, stopped by `status` (or by the
// commit), nothing of it.
single_window::CalendarChange finish(int dates, int status)
{
    // A failed commit becomes the status, so it takes the same path as a failed statement.
    if (status == 0)
        status = qv::data::CommitAll();
    if (status != 0) {
        // Asked before the rollback, while the failure is still the latest thing the connections
        // met.
        const QString cause = qv::data::RefusalCause(status);
        qv::data::RollbackAll();
        return {.dates = 0, .status = status, .cause = cause};
    }
    return {.dates = dates, .status = 0};
}

} // namespace

namespace single_window {

QString CalendarRefusal(const CalendarChange& change, const QString& what, const QString& notDone)
{
    if (change.status == 103)
        return QStringLiteral("Otro usuario está modificando %1; %2.").arg(what, notDone);
    // The three texts are filled in by one arg call, so a percent sign followed by a digit inside
    // the cause is not taken for a place marker.
    return QStringLiteral("No se pudo cambiar %1: %2; %3.").arg(what, change.cause, notDone);
}

} // namespace single_window

namespace PAGREGAFECHADESCANSO_MOD {

single_window::CalendarChange Execute(const qv::Date& FechaDescanso)
{
    const QString object = QStringLiteral("PAGREGAFECHADESCANSO");
    const int there = lookUp(declare(QStringLiteral("P01922"), object, kLookup), FechaDescanso);
    // A day already there (0) ends with no date added and status 0; a failed read passes its
    // status on and is rolled back.
    if (there != 101)
        return finish(0, there);
    // a duplicate: another workstation added it first
    const int st = write(declare(QStringLiteral("P01923"), object, kInsert), FechaDescanso);
    // A duplicate (1) turns into status 0 with 0 dates, so the caller sees a success that changed
    // nothing.
    return finish(st == 0 ? 1 : 0, st == 1 ? 0 : st);
}

} // namespace PAGREGAFECHADESCANSO_MOD

namespace PELIMINADIADESCANSO_MOD {

single_window::CalendarChange Execute(const qv::Date& FechaDescanso)
{
    const QString object = QStringLiteral("PELIMINADIADESCANSO");
    const int there = lookUp(declare(QStringLiteral("P01931"), object, kLookup), FechaDescanso);
    // A day that is not there (101) is a success with 0 dates.
    if (there != 0)
        return finish(0, there == 101 ? 0 : there);
    Cursor& del = declare(QStringLiteral("P01932"), object,
                          QStringLiteral("DELETE FROM ZEP.DIASDESCANSO  WHERE FechaDescanso = ?"));
    const int st = write(del, FechaDescanso);
    return finish(st == 0 ? 1 : 0, st);
}

} // namespace PELIMINADIADESCANSO_MOD

namespace PDIASDESCANSOANUAL_MOD {

single_window::CalendarChange Execute(short year)
{
    const QString object = QStringLiteral("PDIASDESCANSOANUAL");
    Cursor& lookup = declare(QStringLiteral("P01942"), object, kLookup);
    Cursor& sunday = declare(QStringLiteral("P01943"), object, kInsert);
    Cursor& saturday = declare(QStringLiteral("P01944"), object, kInsert);
    // The number is trimmed of its padding, so 2027 gives the ends 01/01/2027 and 31/12/2027.
    const QString y = qv::Trim(qv_stdfu_mod::StrNumber(double(year), 10, 0));
    short invalid = 0;
    const qv::Date first = qv_stdfu_mod::TextToDateTime(QStringLiteral("01/01/") + y, QStringLiteral("dd/mm/yy"), invalid);
    const qv::Date last = qv_stdfu_mod::TextToDateTime(QStringLiteral("31/12/") + y, QStringLiteral("dd/mm/yy"), invalid);
    int added = 0;
    if (!first.isEmpty() && !last.isEmpty()) {
        for (qv::Date day = first; day <= last; day = qvdtfun_mod::DateAdd(QStringLiteral("d"), 1, day)) {
            const int there = lookUp(lookup, day);
            if (there == 0)
                continue;
            // Nothing has been committed yet, so this failure also undoes the days added earlier
            // in the loop.
            if (there != 101)
                return finish(0, there);
            const QString name = qv::RTrim(qv_stdfu_mod::DateName(1, day, QStringLiteral("spa")));
            // Names are matched exactly, capital and accent included; a day from Monday to Friday
            // gives null and is skipped.
            Cursor* insert = name == QStringLiteral("Domingo") ? &sunday
                             : name == QStringLiteral("Sábado") ? &saturday
                                                                 : nullptr;
            if (!insert)
                continue;
            // a duplicate: another workstation added it first
            const int st = write(*insert, day);
            if (st != 0 && st != 1)
                return finish(0, st);
            // Just real inserts count: 2027 has 52 Saturdays and 52 Sundays, so with five of them
            // already there the result is 99.
            added += st == 0 ? 1 : 0;
        }
    }
    return finish(added, 0);
}

} // namespace PDIASDESCANSOANUAL_MOD
