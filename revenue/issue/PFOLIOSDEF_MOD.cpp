/*
 * Obtains a definitive folio through the shared allocator and words the outcome for the clerk.
 * Execute joins the steps: it allocates, undoes the transaction on a nonzero status, and shows a
 * message only when origin is 0. The two text functions show nothing themselves.
 */
#include "revenue/issue/PFOLIOSDEF_MOD.h"

#include "revenue/documents/DocumentFolio.h"
#include "runtime/core/Message.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

namespace PFOLIOSDEF_MOD {

// Only the series is trimmed; "A " with folio "00000012" ends the notice as "A-00000012".
QString NoticeText(const QString& series, const QString& folio)
{
    return QStringLiteral("Conserve su folio definitivo para entrar a la opción Generación de CFDI en caso de fallo: ") +
           series.trimmed() + QLatin1Char('-') + folio;
}

QString RefusalText(int status, const QString& series)
{
    if (status == 103)
        return qv::data::HeldMessage(QStringLiteral("No fue posible obtener el folio definitivo de la serie %1: otra "
                                                    "sesión está emitiendo documentos de esa serie u ocupando la base "
                                                    "de datos. El documento no se emitió; intente de nuevo.")
                                         .arg(series.trimmed()),
                                     QStringLiteral("el documento no se emitió; intente de nuevo"));
    // 1: no eight-digit folio left in the series, nothing refused
    if (status == 1)
        return QStringLiteral("No fue posible obtener el folio definitivo de la serie %1. El documento no se emitió.")
            .arg(series.trimmed());
    // Both values go in through one arg call, so a percent sign inside the series is not taken for
    // a placeholder.
    return QStringLiteral("No fue posible obtener el folio definitivo de la serie %1: %2. El documento no se emitió; "
                          "intente de nuevo.")
        .arg(series.trimmed(), qv::data::RefusalCause(status));
}

// Returns the status as it comes, with no rollback or message; a direct caller handles a nonzero
// one itself.
int Allocate(short branch, short unit, const QString& series, short tipdoc, QString& folio)
{
    return revenue::documents::AllocateFolio(branch, unit, series, tipdoc, folio);
}

void Execute(short branch, short unit, const QString& series, short tipdoc, QString& folio, short origin)
{
    const int st = Allocate(branch, unit, series, tipdoc, folio);
    if (st != 0) {
        // Rolls back before the message, so the transaction does not stay open while the clerk
        // reads it. Pending work done before this call is undone too.
        qv::data::RollbackAll();
        // An empty folio is how the caller learns of the failure, since Execute returns no status
        // and is silent for a nonzero origin.
        folio.clear();
        if (origin == 0)
            qv::ShowMessage(RefusalText(st, series), qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    if (origin == 0)
        qv::ShowMessage(NoticeText(series, folio), qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

} // namespace PFOLIOSDEF_MOD
