/*
 * Marks as cancelled the rows of one document that were issued today, in two passes. The first
 * reads the rows with that number and copies the key parts of those of today still in force to a
 * list, closing the read before anything is written. The second updates the listed rows inside one
 * unit of work and commits it. The Result is filled along the way, and its count of marked rows
 * goes back to 0 when an update or the commit fails.
 */
#include "revenue/fiscal_print/PCANCELFAC_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

namespace PCANCELFAC_MOD {

namespace {
const QString kObject = QStringLiteral("PCANCELFAC");
}

// 15 gives "00000015"; a number with more than eight digits keeps them all, because the padding
// does not cut.
QString NumberText(int number) { return QString::number(number).rightJustified(8, u'0'); }

Result Execute(short branch, short unit, int number, const QString& series, short tipdoc, short reason)
{
    Result r;
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    // The first ten characters are the date part, compared below as text with the start of
    // fecfact, so both must have the same form.
    const QString today = qvdatadc_mod::ServerDateTime(conn).left(10);
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        conn, QStringLiteral("P06372"), kObject,
        QStringLiteral("SELECT numfact, fecfact, cancelfac, cvemovcan, tipdoc, tipcte, numser, alfc, scfc, emfc "
                       "FROM ZEP.FACT WHERE (emfc = ? AND scfc = ?) AND ((numfact = ?) AND (? = numser) AND "
                       "(? = tipdoc)) ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc"));
    c.SetShort(1, branch).SetShort(2, unit).SetText(3, NumberText(number)).SetText(4, series).SetShort(5, tipdoc);
    // The key columns that can differ among the rows found; the rest of the key comes from the
    // caller's arguments.
    struct Row {
        short alfc, tipcte;
    };
    QList<Row> toCancel;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        ++r.found;
        const QString date = c.GetText(2);
        r.issueDate = qvdtfun_mod::IsoToDate(date.left(10));
        // With no server date, no row counts as issued today and none is marked.
        if (!today.isEmpty() && date.left(10) == today) {
            r.sameDay = 1;
            if (!qv::RTrim(c.GetText(3)).isEmpty())
                r.cancelMark = QStringLiteral("X");
            else
                toCancel.append({c.GetShort(8), c.GetShort(6)});
        }
    }
    c.SetClosable();
    // Only a row still in force is marked: one cancelled meanwhile keeps its reason.
    qv::data::Cursor& u = qv::data::Cursor::Declare(
        conn, QStringLiteral("P06373"), kObject,
        QStringLiteral("UPDATE ZEP.FACT SET cancelfac = 'X', cvemovcan = ? WHERE emfc = ? AND scfc = ? AND alfc = ? "
                       "AND numser = ? AND numfact = ? AND tipcte = ? AND tipdoc = ? AND (cancelfac IS NULL OR "
                       "cancelfac = ' ')"));
    u.SetLockRetry(true);
    qv::data::UnitOfWork work;
    for (const Row& row : toCancel) {
        u.SetShort(1, reason).SetShort(2, branch).SetShort(3, unit).SetShort(4, row.alfc).SetText(5, series)
            .SetText(6, NumberText(number)).SetShort(7, row.tipcte).SetShort(8, tipdoc);
        const int st = u.Execute();
        if (st != 0) {
            // the unit of work undoes every row before it
            u.SetClosable();
            // If the third row is refused, the two counted before it are undone too, so the count
            // returns to 0.
            r.marked = 0;
            if (st == 103)
                r.busy = true;
            else
                r.refusal = qv::data::RefusalCause(st);
            return r;
        }
        ++r.marked;
    }
    u.SetClosable();
    if (const int committed = work.Commit(); committed != 0) {
        r.marked = 0;
        r.refusal =
            qv::data::RefusalCause(committed == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode : committed);
    }
    return r;
}

} // namespace PCANCELFAC_MOD
