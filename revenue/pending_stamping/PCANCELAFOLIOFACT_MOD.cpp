#include "revenue/pending_stamping/PCANCELAFOLIOFACT_MOD.h"

#include "revenue/cfdi/CfdiSettings.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PCANCELAFOLIOFACT_MOD {

namespace {
const QString kObject = QStringLiteral("PCANCELAFOLIOFACT_MOD");
}

Outcome Execute(const DocumentKey& key)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        conn, QStringLiteral("P09801"), kObject,
        QStringLiteral("SELECT FolioFiscal, cancelfac FROM ZEP.FACT WHERE ") + DocumentKey::Where() +
            QStringLiteral(" FOR UPDATE OF FolioFiscal, cancelfac NOWAIT"));
    c.SetLockRetry(false);
    key.Bind(c);
    const int st = c.FetchFirst();
    QString folio, cancelled;
    if (st == 0) {
        folio = qv::Trim(c.GetText(1));
        cancelled = qv::Trim(c.GetText(2));
    }
    c.SetClosable();
    Outcome out = Outcome::Cancelled;
    if (st == 103)
        out = Outcome::Locked;
    else if (st != 0)
        out = Outcome::Missing;
    else if (revenue::cfdi::IsUuid(folio))
        out = Outcome::Stamped;
    else if (!cancelled.isEmpty())
        out = Outcome::AlreadyCancelled;
    if (out != Outcome::Cancelled) {
        qv::data::RollbackAll();
        return out;
    }
    qv::data::Cursor& u = qv::data::Cursor::Declare(
        conn, QStringLiteral("P09802"), kObject,
        QStringLiteral("UPDATE ZEP.FACT SET cancelfac = 'X' WHERE ") + DocumentKey::Where());
    key.Bind(u);
    if (u.Execute() != 0) {
        qv::data::RollbackAll();
        return Outcome::Missing;
    }
    if (qv::data::CommitAll() != 0)
        return Outcome::Locked;
    return Outcome::Cancelled;
}

QString Refusal(Outcome outcome, const DocumentKey& key)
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
        return QStringLiteral("Registroreservado por otro");
    }
    return {};
}

} // namespace PCANCELAFOLIOFACT_MOD
