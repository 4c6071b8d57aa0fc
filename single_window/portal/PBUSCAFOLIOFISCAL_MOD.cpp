/*
 * Looks up a trimmed UUID with a single read and reports only whether a row exists.
 */
#include "single_window/portal/PBUSCAFOLIOFISCAL_MOD.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PBUSCAFOLIOFISCAL_MOD {

void Execute(const QString& uuid, short& found)
{
    qvcsgral_MOD::ConnectOnce();
    found = 0;
    const QString u = qv::Trim(uuid);
    // found is already 0 here; without this return a blank UUID could match documents stored with
    // a blank folio.
    if (u.isEmpty())
        return;
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("PW0102"), QStringLiteral("PBUSCAFOLIOFISCAL"),
        QStringLiteral("SELECT FFolioFiscal FROM ZEP.FFACTURAS1 WHERE FFolioFiscal = ? "
                       "ORDER BY SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc"));
    c.SetFetchSize(1);
    c.SetText(1, u);
    if (c.FetchFirst() == 0)
        found = 1;
    c.SetClosable();
}

} // namespace PBUSCAFOLIOFISCAL_MOD
