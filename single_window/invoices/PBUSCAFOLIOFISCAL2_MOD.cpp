/*
 * Answers through an output flag whether the CFDI repository holds a matching row, using its own
 * connection, ConnCFD.
 */
#include "single_window/invoices/PBUSCAFOLIOFISCAL2_MOD.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PBUSCAFOLIOFISCAL2_MOD {

void Execute(const QString& rfc, const QString& uuid, short& found)
{
    qvcsgral_MOD::ConnectOnce();
    // Cleared before the blank check, so a blank RFC or UUID answers 0 without a query.
    found = 0;
    // The RFC is put in capitals but the UUID is just trimmed, so its letter case must match the
    // stored one.
    const QString r = qv::Trim(rfc).toUpper(), u = qv::Trim(uuid);
    if (r.isEmpty() || u.isEmpty())
        return;
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnCFD, QStringLiteral("P01822"), QStringLiteral("PBUSCAFOLIOFISCAL2"),
        QStringLiteral("SELECT CFDiuUID, CFDiRFC, CFDiTipo FROM CFD.CFDI WHERE UPPER(TRIM(CFDiRFC)) = ? "
                       "AND TRIM(CFDiuUID) = ? AND CFDiTipo = 4 ORDER BY CFDiuUID"));
    c.SetFetchSize(10);
    c.SetText(1, r).SetText(2, u);
    if (c.FetchFirst() == 0)
        found = 1;
    c.SetClosable();
}

} // namespace PBUSCAFOLIOFISCAL2_MOD
