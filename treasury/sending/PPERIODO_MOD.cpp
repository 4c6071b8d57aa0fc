/*
 * Copies the period of each 2009 request onto its lines, in one transaction. Execute first reads
 * all the requests into memory and closes that cursor, then opens the transaction and runs one
 * update per request. A failed read, update or commit is reported through refuse and ends the run;
 * the closing message comes only after a successful commit, and also when there was no request to
 * correct.
 */
#include "treasury/sending/PPERIODO_MOD.h"

#include "treasury/request_rows/PrintMarks.h"

#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QString>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PPERIODO_MOD {

void Execute()
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString object = u"PPERIODO"_s;
    struct Request {
        short branch, unit;
        int folio;
        short year;
        qv::Date date;
        short period;
        int unique;
    };
    // The year is fixed: the repair belongs to that year's requests.
    Cursor& q = Cursor::Declare(conn, u"P08372"_s, object,
                                u"SELECT ayodis, fecha_solpago, periodo, foldis, UopCve, SucCve, foldis2 FROM ZEP.DISPERSION "
                                "WHERE ayodis = 2009 ORDER BY SucCve, UopCve, foldis, ayodis"_s);
    q.SetFetchSize(10);
    QList<Request> requests;
    int st = q.FetchFirst();
    // The values are taken by position and not in select order: SucCve is the sixth column, UopCve
    // the fifth and foldis2 the seventh.
    for (; st == 0; st = q.FetchNext())
        requests << Request{q.GetShort(6), q.GetShort(5), q.GetLong(4), q.GetShort(1), q.GetDateValue(2), q.GetShort(3),
                            q.GetLong(7)};
    q.SetClosable();
    const QString left = u"no se corrigió el período de ninguna solicitud"_s;
    const auto refuse = [&](treasury::print_marks::Outcome o) {
        qv::ShowMessage(treasury::print_marks::Refusal(o, left), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    };
    // 101 is the normal end of the rows. Any other status means the list may be incomplete, so the
    // repair is not begun.
    if (st != 101) {
        refuse({.status = st});
        return;
    }

    qv::data::UnitOfWork work;
    Cursor& up = Cursor::Declare(conn, u"P08373"_s, object,
                                 u"UPDATE ZEP.DISPERSION1 SET periodox = ? WHERE SucCve = ? AND UopCve = ? AND foldis = ? "
                                 "AND ayodis = ? AND fecha_solpago = ?"_s);
    QElapsedTimer tick;
    tick.start();
    // A line another program is writing is waited for in the wait window.
    up.SetLockRetry(true);
    for (const Request& r : requests) {
        up.SetShort(1, r.period).SetShort(2, r.branch).SetShort(3, r.unit).SetLong(4, r.folio).SetShort(5, r.year)
            .SetDate(6, r.date);
        // 101 here is a request without lines: it has nothing to correct and does not stop the
        // run.
        if (st = up.Execute(); st != 0 && st != 101) {
            // The unit rolls back: nothing of the repair stays.
            work.Rollback();
            treasury::print_marks::Outcome o{.status = st};
            // 103 is the status of a row another program holds; only then is the request named, by
            // its key and its foldis2.
            if (st == 103)
                o.held << treasury::print_marks::Held{
                    .key = {.SucCve = r.branch, .UopCve = r.unit, .foldis = r.folio, .ayodis = r.year,
                            .fecha_solpago = r.date},
                    .unique = r.unique};
            refuse(o);
            return;
        }
        // Keeps the window responding during a long run. Events are handled only when more than 10
        // ms have passed since the last time, so that short updates are not slowed by it.
        if (tick.elapsed() > 10) {
            QCoreApplication::processEvents();
            tick.restart();
        }
    }
    // Told once it is committed.
    if (st = treasury::print_marks::CommitStatus(work.Commit()); st != 0) {
        refuse({.status = st});
        return;
    }
    qv::ShowMessage(u"Se termino el proceso"_s, qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

} // namespace PPERIODO_MOD
