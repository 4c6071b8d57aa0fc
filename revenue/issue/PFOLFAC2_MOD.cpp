/*
 * Works out the number for the next draft in two reads: the first finds the series that the unit
 * uses for the document type, the second goes through the numbered drafts of that series in one
 * warehouse. The series from the first read is a key of the second, so their order matters.
 * Without a series or a matching draft the count starts from zero, and the result is 1.
 */
#include "revenue/issue/PFOLFAC2_MOD.h"

#include "revenue/issue/ColumnCopy.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PFOLFAC2_MOD {

void Execute(short branch, short unit, short warehouse, short& tipdoc, QString& numberText, int& number)
{
    using qv::data::Cursor;
    numberText.clear();
    number = 0;
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString object = QStringLiteral("PFOLFAC2");

    // The unit's series of the document type.
    Cursor& u = Cursor::Declare(conn, QStringLiteral("P05592"), object,
                                QStringLiteral("SELECT UopCve, SucCve, UopSerFact, UopSerNoCre, UopSerNoCar "
                                               "FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND UopCve = ? "
                                               "ORDER BY SucCve, UopCve"));
    u.SetShort(1, branch);
    u.SetShort(2, unit);
    QString series;
    if (u.FetchFirst() == 0) {
        // Types 1, 3 and 4 each take their own series column, counted from 1 in the SELECT. Other
        // types leave the series empty, which skips the draft search below.
        if (tipdoc == 1)
            series = u.GetText(3);
        else if (tipdoc == 3)
            series = u.GetText(4);
        else if (tipdoc == 4)
            series = u.GetText(5);
    }
    u.SetClosable();
    // Trimmed so that a series of blanks counts as none in the test below.
    series = series.trimmed();

    qint64 last = 0;
    if (tipdoc != 2 && !series.isEmpty()) {
        // The consecutive of the draft with the greatest temporary folio.
        Cursor& d = Cursor::Declare(conn, QStringLiteral("P05593"), object,
                                    QStringLiteral("SELECT consecfactmp, numsertmp, tipdoctmp, alfctmp, scfctmp, emfctmp, "
                                                   "ctrlinttmp, numfacttmp, tipctetmp FROM ZEP.FACTTMP "
                                                   "WHERE emfctmp = ? AND scfctmp = ? AND alfctmp = ? AND numsertmp = ? "
                                                   "AND consecfactmp <> 0 AND tipdoctmp = ? "
                                                   "ORDER BY emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp"));
        d.SetFetchSize(10);
        d.SetShort(1, branch);
        d.SetShort(2, unit);
        d.SetShort(3, warehouse);
        d.SetText(4, series);
        d.SetShort(5, tipdoc);
        // Each row overwrites the last, so the final row in folio order decides, not the greatest
        // consecutive: rows with 4, 9 and then 7 leave 7, giving 8 and "00000008".
        for (int st = d.FetchFirst(); st == 0; st = d.FetchNext())
            last = d.GetInt64(1);
        d.SetClosable();
    }
    number = int(last + 1);
    numberText = revenue::issue::Folio8(last + 1);
}

} // namespace PFOLFAC2_MOD
