/*
 * Writes the header row of a draft into ZEP.FACTTMP. It looks up the client's account and master
 * data, combines them with the draft's key, options and numbers, and inserts everything in one
 * statement. The draft must already have its number, consecutive and distribution, since they are
 * stored as given. Execute wraps the work and rolls back on any status other than 0.
 */
#include "revenue/mov151/PAGREGAFACTURA151CAB_MOD.h"

#include "revenue/lookups/PTIPCLIEN_MOD.h"
#include "revenue/lookups/PTRAEBCOCTA_MOD.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PAGREGAFACTURA151CAB_MOD {

namespace {

// Of the remission only the order number is stored; branch, unit and warehouse in the header are
// the draft's.
int write(const revenue::mov151::DraftTarget& d, const revenue::mov151::Remission& r, QString* clientRfc)
{
    QString account;
    short collection = 0;
    // For other client types the account stays blank and the collection 0, and both are stored
    // like that.
    if (d.clientType == 2)
        PTRAEBCOCTA_MOD::Execute(d.branch, d.unit, d.client, account, collection);
    int number = 0;
    QString name, rfc, address1, address2, city, providerPostalCode, methodKey, cfdiUse, postalCode;
    short found = 0, providerMethod = 0, paymentForm = 0;
    PTIPCLIEN_MOD::Execute(d.branch, d.unit, 1, d.clientType, d.client, number, name, rfc, address1, address2, city,
                           found, providerPostalCode, providerMethod, paymentForm, methodKey, cfdiUse, postalCode);
    // Handed out before the insert, so a caller that passed a pointer has the RFC even if the
    // insert fails; null means it is not wanted.
    if (clientRfc)
        *clientRfc = rfc;
    const QString today = revenue::mov151::ServerDate();

    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P09282"), QStringLiteral("PAGREGAFACTURA151CAB"),
        QStringLiteral(
            "INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
            "fecfacttmp, nclientetmp, ncliente2tmp, nomclientetmp, rfcfacttmp, domiciliotmp, domicilio2tmp, "
            "ciudadfacttmp, condictmp, consecfactmp, retbantmp, comentfacttmp, banpagaretmp, numsertmpx, numfacttmpx, "
            "factretentmp, numerctapgotmp, factmetodopagotmp, DesctoTmp, FactCodPosTmp, ConsecutivoFactTmp, "
            "OrdenDoctoFactTmp, FolioFiscalOrigenTmp, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI, "
            "c_CodigoPostalTMP, TipoRelacionTMP, "
            "ctrlinttmp, ctrlint2tmp, nbancotmp, paringretmp, ultconsetmp, pasoflujotmp, fpolitmp, cvecantmp, "
            "folcore, cancelcfdtmp, fareacvetmp, fctecvetmp, fbonidtmp, factayotmp, numerbcopgotmp, TipoCoreNE, "
            "fcnomemptmp, fcnomsuctmp, fcnomalmtmp, ncuentatmp, cancelfactmp, fperiodotmp, fprocesadossftmp, "
            "UsrCapturaTMP, UsrTimbraTMP, fecflujotmp, fecfacttmp2) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, "
            "?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
            "0, 0, 0, 0, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', "
            "?, ?)"));
    // The binding order must follow the column list, leaving out columns with a literal. The fixed
    // 1 of tipdoctmp follows the client type, so today's date is parameter 7; condictmp is skipped
    // in the same way between city and consecutive. A new column needs its marker and its binding
    // at the same place in the order.
    int p = 0;
    c.SetShort(++p, d.branch);
    c.SetShort(++p, d.unit);
    c.SetShort(++p, d.warehouse);
    c.SetText(++p, d.series);
    c.SetText(++p, d.number);
    c.SetShort(++p, d.clientType);
    c.SetDate(++p, today);
    c.SetLong(++p, d.client);
    c.SetLong(++p, number);
    c.SetText(++p, name);
    c.SetText(++p, rfc);
    c.SetText(++p, address1);
    c.SetText(++p, address2);
    c.SetText(++p, city);
    c.SetLong(++p, d.consecutive);
    c.SetShort(++p, d.freight);
    c.SetText(++p, d.comment);
    c.SetShort(++p, d.banpagare);
    c.SetText(++p, d.originSeries);
    c.SetText(++p, d.originFolio);
    c.SetShort(++p, d.ironSale);
    c.SetText(++p, account);
    c.SetShort(++p, collection);
    c.SetCurrency(++p, d.discount);
    c.SetText(++p, providerPostalCode);
    c.SetText(++p, d.distribution);
    c.SetLong(++p, r.order);
    c.SetText(++p, d.originUuid);
    c.SetShort(++p, paymentForm);
    c.SetText(++p, methodKey);
    c.SetText(++p, cfdiUse);
    c.SetText(++p, postalCode);
    c.SetText(++p, d.relationType);
    // The last two markers, fecflujotmp and fecfacttmp2, come after the long run of literals and
    // get this fixed date, not today's.
    c.SetDate(++p, QStringLiteral("0001-01-01"));
    c.SetDate(++p, QStringLiteral("0001-01-01"));
    // The status goes up unchanged, because Invoice tells an existing draft (1) from other
    // failures by it.
    if (const int st = c.Execute(); st != 0)
        return st;
    // Called on its own, this commits the header; inside the run's unit of work the header waits
    // for the final commit.
    return qv::data::CommitAll();
}

} // namespace

// A procedure that did not do its part ends its work: nothing of it stays (the
// caller's unit of work, if any, is rolled back with it).
int Execute(const revenue::mov151::DraftTarget& d, const revenue::mov151::Remission& r, QString* clientRfc)
{
    // Kept before the rollback, so that a duplicate key is still reported as 1 afterwards.
    const int status = write(d, r, clientRfc);
    if (status != 0)
        qv::data::RollbackAll();
    return status;
}

} // namespace PAGREGAFACTURA151CAB_MOD
