/*
 * Reads a provider's status from the catalog into the caller's variable.
 */
#include "single_window/invoices/PCPVALIDAPROVSTATUS_MOD.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PCPVALIDAPROVSTATUS_MOD {

void Execute(const QString& rfc, short& status)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P00582"), QStringLiteral("PCPVALIDAPROVSTATUS"),
        QStringLiteral("SELECT CPprovrfc, CPestatus FROM ZEP.CPPROVEEDORES WHERE TRIM(CPprovrfc) = ? "
                       "ORDER BY CPprovrfc"));
    c.SetFetchSize(10);
    // Trimmed to match the TRIM on the column; letter case still counts.
    c.SetText(1, qv::Trim(rfc));
    // With several rows the last one read counts.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        status = c.GetShort(2);
    // Any nonzero fetch status ends the loop above, so the caller should set a starting status it
    // can recognise as "not found".
    c.SetClosable();
}

} // namespace PCPVALIDAPROVSTATUS_MOD
