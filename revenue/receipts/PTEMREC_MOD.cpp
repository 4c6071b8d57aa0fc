/*
 * Writes a receipt's row in ZEP.BKTEMREC by trying an INSERT first and falling back to an UPDATE
 * of the same key when the row exists. Both statements use the same shortened description and
 * rounded total, prepared beforehand.
 */
#include "revenue/receipts/PTEMREC_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PTEMREC_MOD {

using qv::data::Cursor;

int Execute(short SucCve, short UopCve, const QString& numrec, const qv::Date& fecrec, short numbanrec,
            const QString& cuentarec, const QString& conceptorec, const qv::Currency& imprec, int tempartcve)
{
    qvcsgral_MOD::ConnectOnce();
    // The conceptText holds the first 40 characters of the line's description.
    const QString conceptText = qv::RTrim(conceptorec).left(40);
    // Rounded once for both statements: 150.456 is stored as 150.46 on either path.
    const qv::Currency amount = qv_stdfu_mod::Round(imprec, 2);
    Cursor& ins = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P06461"), QStringLiteral("PTEMREC"),
        QStringLiteral("INSERT INTO ZEP.BKTEMREC (SucCve, UopCve, numrec, fecrec, imprec, conceptorec, numbanrec, "
                       "cuentarec, tembande, tempartcve, temreccegap) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0)"));
    ins.SetLockRetry(true);
    ins.SetShort(1, SucCve).SetShort(2, UopCve).SetText(3, numrec).SetDate(4, fecrec).SetCurrency(5, amount)
        .SetText(6, conceptText).SetShort(7, numbanrec).SetText(8, cuentarec).SetLong(9, tempartcve);
    const int st = ins.Execute();
    ins.SetClosable();
    // Status 1 means the key is there already. Success (0) and other failures go straight back to
    // the caller, so the update runs just for an existing row.
    if (st != 1)
        return st;
    // Queued already: the row takes the receipt's latest values.
    Cursor& upd = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P06462"), QStringLiteral("PTEMREC"),
        QStringLiteral("UPDATE ZEP.BKTEMREC SET cuentarec = ?, numbanrec = ?, fecrec = ?, conceptorec = ?, "
                       "imprec = ?, tempartcve = ?, tembande = 0 WHERE SucCve = ? AND UopCve = ? AND numrec = ?"));
    // The order differs from the insert's: the key values come last here, at positions 7 to 9.
    upd.SetText(1, cuentarec).SetShort(2, numbanrec).SetDate(3, fecrec).SetText(4, conceptText).SetCurrency(5, amount)
        .SetLong(6, tempartcve).SetShort(7, SucCve).SetShort(8, UopCve).SetText(9, numrec);
    upd.SetLockRetry(true);
    const int rewritten = upd.Execute();
    upd.SetClosable();
    // A rewrite that worked (0) is reported as 1, which tells the caller that the row existed; a
    // failed one keeps its own status.
    return rewritten == 0 ? 1 : rewritten;
}

} // namespace PTEMREC_MOD
