#include "revenue/collections/PPRCCOBRAFACTURA_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

namespace PPRCCOBRAFACTURA_MOD {

using qv::data::Cursor;

namespace {
const QString kObject = QStringLiteral("PPRCCOBRAFACTURA");
const char* const kKeyWhere =
    "emfc = ? AND scfc = ? AND alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? AND tipdoc = ?";

void bindKey(Cursor& c, int first, const revenue::collections::OwnKey& k)
{
    c.SetShort(first, k.branch)
        .SetShort(first + 1, k.unit)
        .SetShort(first + 2, k.warehouse)
        .SetText(first + 3, k.series.trimmed())
        .SetText(first + 4, k.folio.trimmed())
        .SetShort(first + 5, k.tipcte)
        .SetShort(first + 6, k.tipdoc);
}
} // namespace

Result Execute(const revenue::collections::OwnKey& key, const revenue::collections::CollectionData& data,
               const qv::Date& documentDate, const qv::Currency& total, QString* cause)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::UnitOfWork work;
    const auto stopped = [cause](int status) { return Stopped(status, cause); };
    // The document's row, locked until this collection is committed, so that
    // two clerks never both record it, nor the payables program net it in a
    // contra-recibo meanwhile.
    Cursor& find = Cursor::Declare(conn, QStringLiteral("P08672"), kObject,
                                   QStringLiteral("SELECT fechapago, DoctoB FROM ZEP.FACT WHERE ") +
                                       QLatin1String(kKeyWhere) + QStringLiteral(" FOR UPDATE OF fechapago NOWAIT"));
    find.SetLockRetry(true);
    bindKey(find, 1, key);
    const int st = find.FetchFirst();
    const qv::Date collected = st == 0 ? find.GetDateValue(1) : qv::Date();
    const short settled = st == 0 ? find.GetShort(2) : short(0);
    find.SetClosable();
    if (st == 101)
        return Result::NotFound;
    if (st != 0)
        return stopped(st);
    // An invoice the payables program netted in a contra-recibo (1), or that
    // a compensation receipt covers since (5), is paid: it is not collected
    // a second time.
    if (!collected.isEmpty() || settled == 1 || settled == 5)
        return Result::AlreadyCollected;

    Cursor& queue = Cursor::Declare(
        conn, QStringLiteral("P08674"), kObject,
        QStringLiteral("INSERT INTO ZEP.BKTEMFACT (SucCve, UopCve, FTipDoc, FSerieDoc, FFolioDoc, FFechaDoc, FImpoDoc, "
                       "FFechaCobDoc, FNumBcoDoc, FNumCtaDoc, FCtaCLABEDoc, FEnviado) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"));
    const QString account = data.account.trimmed().isEmpty() ? QStringLiteral(" ") : data.account.trimmed();
    queue.SetShort(1, key.branch)
        .SetShort(2, key.unit)
        .SetShort(3, key.tipdoc)
        .SetText(4, key.series.trimmed())
        .SetText(5, key.folio.trimmed())
        .SetDate(6, documentDate.datePart())
        .SetCurrency(7, total)
        .SetDate(8, data.date.datePart())
        .SetShort(9, data.bank)
        .SetText(10, account)
        .SetText(11, account);
    // A queue row already there (the document was collected before and the
    // collection removed again) stays as it is; one another program is
    // writing, once the wait for it is given up, ends the collection.
    queue.SetLockRetry(true);
    const int queued = queue.Execute();
    queue.SetClosable();
    if (queued != 0 && queued != 1)
        return stopped(queued);

    Cursor& update = Cursor::Declare(
        conn, QStringLiteral("P08673"), kObject,
        QStringLiteral("UPDATE ZEP.FACT SET fechapago = ?, formapago = ?, bancopago = ?, cuentapago = ?, "
                       "numcheqpago = ?, statuspago = 1 WHERE ") + QLatin1String(kKeyWhere));
    update.SetDate(1, data.date.datePart())
        .SetShort(2, data.form)
        .SetShort(3, data.bank)
        .SetText(4, account)
        .SetInt64(5, data.number);
    bindKey(update, 6, key);
    const int collectedNow = update.Execute();
    update.SetClosable();
    if (collectedNow != 0)
        return stopped(collectedNow);
    if (const int committed = work.Commit(); committed != 0)
        return stopped(committed);
    return Result::Applied;
}

Result Stopped(int status, QString* cause)
{
    if (status == 103)
        return Result::Busy;
    if (cause)
        *cause = qv::data::RefusalCause(status == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode : status);
    return Result::Failed;
}

} // namespace PPRCCOBRAFACTURA_MOD
