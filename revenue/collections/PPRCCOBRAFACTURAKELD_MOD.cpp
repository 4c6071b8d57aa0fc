/*
 * Records a collection on one invoice copy in two steps of one unit of work: a locking SELECT
 * reads the collection date, and an UPDATE writes the payment data if that date is empty. Failures
 * of either step or of the commit go through PPRCCOBRAFACTURA_MOD::Stopped, which gives Busy for
 * 103 and Failed with its cause for the rest.
 */
#include "revenue/collections/PPRCCOBRAFACTURAKELD_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

namespace PPRCCOBRAFACTURAKELD_MOD {

using qv::data::Cursor;

namespace {
const QString kObject = QStringLiteral("PPRCCOBRAFACTURAKELD");
const char* const kKeyWhere = "SucCve = ? AND UopCve = ? AND numalm = ? AND numfactsc = ? AND numseriesc = ?";

// Binds the five placeholders of kKeyWhere in their order, starting at `first`: 1 to 5 in the
// SELECT, 6 to 10 in the UPDATE, whose SET list takes 1 to 5.
void bindKey(Cursor& c, int first, const revenue::collections::CopyKey& k)
{
    c.SetShort(first, k.branch)
        .SetShort(first + 1, k.unit)
        .SetShort(first + 2, k.warehouse)
        .SetLong(first + 3, k.folio)
        .SetText(first + 4, k.series.trimmed());
}
} // namespace

Result Execute(const revenue::collections::CopyKey& key, const revenue::collections::CollectionData& data,
               QString* cause)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::UnitOfWork work;
    const auto stopped = [cause](int status) { return PPRCCOBRAFACTURA_MOD::Stopped(status, cause); };
    Cursor& find = Cursor::Declare(conn, QStringLiteral("P08681"), kObject,
                                   QStringLiteral("SELECT fechapagosc FROM ZEP.FACTURACIONKELD WHERE ") +
                                       QLatin1String(kKeyWhere) + QStringLiteral(" FOR UPDATE OF fechapagosc NOWAIT"));
    // The row stays locked until the commit, so a second clerk cannot also find the date empty.
    find.SetLockRetry(true);
    bindKey(find, 1, key);
    const int st = find.FetchFirst();
    const qv::Date collected = st == 0 ? find.GetDateValue(1) : qv::Date();
    find.SetClosable();
    if (st == 101)
        return Result::NotFound;
    if (st != 0)
        return stopped(st);
    if (!collected.isEmpty())
        return Result::AlreadyCollected;
    Cursor& update = Cursor::Declare(
        conn, QStringLiteral("P08682"), kObject,
        QStringLiteral("UPDATE ZEP.FACTURACIONKELD SET formapagosc = ?, fechapagosc = ?, bancosc = ?, cuentasc = ?, "
                       "numcheqsc = ?, Statussc = 1 WHERE ") + QLatin1String(kKeyWhere));
    // A blank account is stored as one space, the value for no account.
    const QString account = data.account.trimmed().isEmpty() ? QStringLiteral(" ") : data.account.trimmed();
    update.SetShort(1, data.form)
        .SetDate(2, data.date.datePart())
        .SetShort(3, data.bank)
        .SetText(4, account)
        .SetInt64(5, data.number);
    bindKey(update, 6, key);
    const int st2 = update.Execute();
    update.SetClosable();
    // A 101 here ends as Failed, not NotFound, because the SELECT had already found the row.
    if (st2 != 0)
        return stopped(st2);
    if (const int committed = work.Commit(); committed != 0)
        return stopped(committed);
    return Result::Applied;
}

} // namespace PPRCCOBRAFACTURAKELD_MOD
