/*
 * Decides the contra-recibo type of a user, locks a contra-recibo ahead of an import's write, and
 * gives the file filter for the answers.
 */
#include "single_window/nafin/NafinFiles.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/AccountList.h"

namespace single_window::nafin {

namespace {
qv::AccountList configured(TypeList list)
{
    const QString key = list == TypeList::Export ? QStringLiteral("NafinExportType3Users")
                                                 : QStringLiteral("NafinNotDiscountedType3Users");
    return {QStringLiteral("UPELDORIX"), key, qv::AccountMatch::Trimmed};
}
} // namespace

short ContraReciboType(TypeList list, const QString& user, short branch)
{
    // Tested before the account list, so a listed user of branch 20 still gets 4.
    if (branch == 20)
        return 4;
    return configured(list).Contains(user) ? 3 : 0;
}

int LockContraRecibo(short branch, short unit, const QString& rfc, qint32 number)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P07100"), QStringLiteral("NafinFiles"),
        QStringLiteral("SELECT CrNumCore FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? AND Crprovrfc = ? AND "
                       "CrNumCore = ? FOR UPDATE NOWAIT"));
    // NOWAIT makes the database answer at once when the row is held, which leaves the waiting to
    // this retry.
    c.SetLockRetry(true);
    c.SetShort(1, branch).SetShort(2, unit).SetText(3, rfc).SetLong(4, number);
    const int st = c.FetchFirst();
    c.SetClosable();
    // The caller must test this: the row is locked only on 0, and stays so until the transaction
    // ends.
    return st;
}

QString AnswerFilter()
{
    return QStringLiteral("Respuestas de Nafin (*.xlsx *.xls *.txt);;Libros de Excel (*.xlsx *.xls);;Texto (*.txt)");
}

} // namespace single_window::nafin
