/*
 * Marks an unstamped document's folio as cancelled in one short transaction: lock the row, judge
 * its state, update, commit. Execute turns each database status into an Outcome, and Refusal turns
 * that Outcome into the text for the user. The lock taken by the first cursor has to last until
 * the commit, so that the state judged is still the state being marked.
 */
#include "revenue/pending_stamping/PCANCELAFOLIOFACT_MOD.h"

#include "revenue/cfdi/CfdiSettings.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

namespace PCANCELAFOLIOFACT_MOD {

namespace {
const QString kObject = QStringLiteral("PCANCELAFOLIOFACT_MOD");
}

Outcome Execute(const DocumentKey& key, QString* cause)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        conn, QStringLiteral("P09801"), kObject,
        QStringLiteral("SELECT FolioFiscal, cancelfac FROM ZEP.FACT WHERE ") + DocumentKey::Where() +
            QStringLiteral(" FOR UPDATE OF FolioFiscal, cancelfac NOWAIT"));
    // With NOWAIT and no retry, a row held by another user comes back at once as status 103
    // instead of keeping this user waiting.
    c.SetLockRetry(false);
    key.Bind(c);
    const int st = c.FetchFirst();
    QString folio, cancelled;
    if (st == 0) {
        folio = qv::Trim(c.GetText(1));
        cancelled = qv::Trim(c.GetText(2));
    }
    c.SetClosable();
    // The order of the tests matters: the columns mean something only when st is 0, and the UUID
    // is tested before the mark. A row with both a UUID and cancelfac "X" therefore answers
    // Stamped, not AlreadyCancelled.
    Outcome out = Outcome::Cancelled;
    if (st == 103)
        out = Outcome::Locked;
    else if (st == 101)
        out = Outcome::Missing;
    else if (st != 0)
        out = Outcome::Refused;
    else if (revenue::cfdi::IsUuid(folio))
        out = Outcome::Stamped;
    else if (!cancelled.isEmpty())
        out = Outcome::AlreadyCancelled;
    // a refusal's cause is read before the rollback can answer anything else
    const auto refused = [cause](int status) {
        if (cause)
            *cause = qv::data::RefusalCause(status);
        qv::data::RollbackAll();
        return Outcome::Refused;
    };
    if (out == Outcome::Refused)
        return refused(st);
    // Nothing was written on these paths; the rollback is there to let go of the row lock.
    if (out != Outcome::Cancelled) {
        qv::data::RollbackAll();
        return out;
    }
    qv::data::Cursor& u = qv::data::Cursor::Declare(
        conn, QStringLiteral("P09802"), kObject,
        QStringLiteral("UPDATE ZEP.FACT SET cancelfac = 'X' WHERE ") + DocumentKey::Where());
    key.Bind(u);
    if (const int marked = u.Execute(); marked != 0) {
        if (marked == 103) {
            qv::data::RollbackAll();
            return Outcome::Locked;
        }
        return refused(marked);
    }
    // Cancelled is answered only once the commit returns 0, since until then the mark is not
    // permanent.
    if (const int committed = qv::data::CommitAll(); committed != 0)
        return committed == 103 ? Outcome::Locked : refused(committed);
    return Outcome::Cancelled;
}

// Gives an empty text for Cancelled, so there is nothing to show on success; the cause is used for
// Refused alone.
QString Refusal(Outcome outcome, const DocumentKey& key, const QString& cause)
{
    switch (outcome) {
    case Outcome::Cancelled:
        return {};
    case Outcome::Missing:
        return QStringLiteral("El documento %1 ya no existe; no se canceló nada.").arg(key.LongName());
    case Outcome::Stamped:
        return QStringLiteral("El documento %1 ya tiene Folio Fiscal; su folio no se puede cancelar aquí.")
            .arg(key.LongName());
    case Outcome::AlreadyCancelled:
        return QStringLiteral("El documento %1 ya está cancelado.").arg(key.LongName());
    case Outcome::Locked:
        return qv::data::HeldMessage(QStringLiteral("Registroreservado por otro"),
                                     QStringLiteral("no se canceló el folio del documento %1").arg(key.LongName()));
    case Outcome::Refused:
        return QStringLiteral("No se canceló el folio del documento %1: %2.").arg(key.LongName(), cause);
    }
    return {};
}

} // namespace PCANCELAFOLIOFACT_MOD
