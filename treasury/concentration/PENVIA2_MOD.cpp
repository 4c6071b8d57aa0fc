/*
 * Copies unsent concentrations into the hand-over table and flags them as sent, all in one unit of
 * work. For each key sendOne locks and reads the row, inserts the copy and then sets the flag; the
 * list form of Execute loops over the keys, skips those that report 101, stops at any other
 * non-zero status and commits at the end. The single-key form goes through the same path.
 */
#include "treasury/concentration/PENVIA2_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QString>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PENVIA2_MOD {

namespace {

const QString Object = u"PENVIA2"_s;
// The placeholders stand in the order in which bindKey fills them, from position pos on; the
// INSERT in sendOne lists its first four columns in that order too.
const QString kKey = u"SucCve = ? AND UopCve = ? AND folcon = ? AND ayocon = ?"_s;

Cursor& bindKey(Cursor& c, int pos, const Key& k)
{
    return c.SetShort(pos, k.SucCve).SetShort(pos + 1, k.UopCve).SetLong(pos + 2, k.folcon).SetShort(pos + 3,
                                                                                                     k.ayocon);
}

// Empty or all-blank text becomes one space; other text passes unchanged.
QString notEmpty(const QString& text) { return text.trimmed().isEmpty() ? u" "_s : text; }

// One concentration: 0 sent, 101 not there or sent already, any other status stops the run.
int sendOne(const Key& k)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    Cursor& row = Cursor::Declare(conn, u"P05692"_s, Object,
                                  u"SELECT folcon, ayocon, concepcon, obscon, bcoconor, ctaconor, importecon, "
                                  "fechacon, ConTpoProg, SucCve, UopCve, enviadocon FROM ZEP.CONCENTRACION WHERE "_s
                                      + kKey + u" AND enviadocon = 0 FOR UPDATE OF enviadocon NOWAIT"_s);
    row.SetLockRetry(true);
    bindKey(row, 1, k);
    int st = row.FetchFirst();
    if (st != 0) {
        row.SetClosable();
        return st;
    }
    const short conceptNo = row.GetShort(3);
    const QString remarks = row.GetText(4);
    const short bank = row.GetShort(5);
    const QString account = row.GetText(6);
    const qv::Currency amount = row.GetCurrency(7);
    const qv::Date day = row.GetDateValue(8).datePart();
    const short programme = row.GetShort(9);
    // The values are already in locals. The row lock belongs to the transaction, not to the
    // cursor, so it still covers the insert and the update below.
    row.SetClosable();

    Cursor& copy = Cursor::Declare(conn, u"P05693"_s, Object,
                                   u"INSERT INTO ZEP.CONCENTRACIONTMP (SucCve, UopCve, folcontmp, ayocontmp, "
                                   "concepcontmp, obscontmp, bcoconortmp, ctaconortmp, fechacontmp, importecontmpx, "
                                   "ContpoProgTmp, importecontmp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"_s);
    bindKey(copy, 1, k);
    copy.SetShort(5, conceptNo).SetText(6, notEmpty(remarks)).SetShort(7, bank).SetText(8, notEmpty(account))
        .SetDate(9, day).SetCurrency(10, amount).SetShort(11, programme);
    st = copy.Execute();
    copy.SetClosable();
    if (st != 0 && st != 1)   // a copy already there stays as it was
        return st;

    Cursor& mark = Cursor::Declare(conn, u"P05694"_s, Object,
                                   u"UPDATE ZEP.CONCENTRACION SET enviadocon=1 WHERE "_s + kKey
                                       + u" AND enviadocon = 0"_s);
    bindKey(mark, 1, k);
    st = mark.Execute();
    mark.SetClosable();
    // 101 must not leave here as it is: Execute would take it for a key to skip and commit the
    // copy without its flag. As 999 it stops the run.
    if (st != 0)
        return st == 101 ? 999 : st;   // locked above: it cannot have gone
    return 0;
}

} // namespace

int Execute(const QList<Key>& keys, QList<Key>* sent)
{
    qvcsgral_MOD::ConnectOnce();
    if (sent)
        sent->clear();
    // Kept apart from sent, which is filled after the commit, so that a failed run leaves the
    // caller an empty list.
    QList<Key> done;
    qv::data::UnitOfWork work;
    for (const Key& k : keys) {
        // A key given twice is sent once: the second pass finds the flag already set, gets 101 and
        // is skipped.
        const int st = sendOne(k);
        if (st == 101)
            continue;   // deleted, or sent meanwhile
        if (st != 0)
            return st;
        done << k;
    }
    if (const int st = work.Commit(); st != 0)
        return st;
    if (sent)
        *sent = done;
    return 0;
}

// Status 0 does not prove that the concentration was sent: one that is missing or already sent is
// skipped and also ends in 0.
int Execute(short branch, short unit, int folio, short year)
{
    return Execute(QList<Key>{Key{.SucCve = branch, .UopCve = unit, .folcon = folio, .ayocon = year}});
}

} // namespace PENVIA2_MOD
