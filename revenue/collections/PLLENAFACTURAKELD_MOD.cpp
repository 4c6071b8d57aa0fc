/*
 * Inserts one invoice of the commercial system into ZEP.FACTURACIONKELD and commits it. It does
 * not look for the invoice first: status 1 from the insert itself tells that the row exists. That
 * case and a refusal both return false, and only the refusal writes `cause`.
 */
#include "revenue/collections/PLLENAFACTURAKELD_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

namespace PLLENAFACTURAKELD_MOD {

namespace {
QString text(const QString& s) { return s.trimmed().isEmpty() ? QStringLiteral(" ") : s.trimmed(); }
} // namespace

bool Execute(const Invoice& in, QString* cause)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::UnitOfWork work;
    // The literals fill what the invoice does not bring: zeros, a blank, and 0001-01-01 for the
    // collection and review dates.
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P06632"), QStringLiteral("PLLENAFACTURAKELD"),
        QStringLiteral("INSERT INTO ZEP.FACTURACIONKELD (SucCve, UopCve, numalm, numfactsc, numseriesc, fecfactsc, "
                       "canalsc, clientesc, totalivasc, totalfacturasc, rfcsc, Statussc, sisfactsc, nomclientesc, "
                       "formapagosc, fechapagosc, bancosc, cuentasc, numcheqsc, cvezep, pedidosc, ppartidasc, "
                       "fecrevisionsc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, "
                       "TO_DATE('0001-01-01', 'YYYY-MM-DD'), 0, ' ', 0, 0, ' ', 0, "
                       "TO_DATE('0001-01-01', 'YYYY-MM-DD'))"));
    c.SetShort(1, in.branch)
        .SetShort(2, in.unit)
        .SetShort(3, in.warehouse)
        .SetLong(4, in.folio)
        .SetText(5, text(in.series))
        .SetDate(6, in.date.datePart())
        .SetShort(7, in.channel)
        .SetShort(8, in.client)
        .SetCurrency(9, in.vat)
        .SetCurrency(10, in.total)
        .SetText(11, text(in.rfc))
        .SetShort(12, 1)
        .SetText(13, QStringLiteral("KELD"))
        .SetText(14, text(in.name).left(65));
    int st = c.Execute();
    c.SetClosable();
    if (st == 1)
        return false;   // already under collection control
    // The commit's status replaces the insert's, so the lines below handle a refusal of either
    // one.
    if (st == 0)
        st = work.Commit();
    if (st != 0 && cause)
        *cause = qv::data::RefusalCause(st == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode : st);
    return st == 0;
}

} // namespace PLLENAFACTURAKELD_MOD
