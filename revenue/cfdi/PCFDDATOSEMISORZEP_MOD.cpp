/*
 * Chooses the issuer's identity by branch number and writes it, with the fiscal address from the
 * settings, into the CFD record; then looks up the operative unit's row for the place of issue.
 * The settings part always comes first and does not depend on the query, so a unit without a row
 * still gets an issuer.
 */
#include "revenue/cfdi/PCFDDATOSEMISORZEP_MOD.h"

#include "common/cfd/CFD.h"
#include "revenue/cfdi/CfdiSettings.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PCFDDATOSEMISORZEP_MOD {

// The record must arrive with Emisor, Domiciliofiscal and Expedidoen_o already created, because
// they are dereferenced without a test.
void Execute(short branch, short unit, CFD& cfd) {
    const revenue::cfdi::Settings& s = revenue::cfdi::Current();
    QString rfc, name, cursorName;
    if (branch >= 1 && branch <= 19) {
        rfc = s.OrganisationRfc, name = s.OrganisationName, cursorName = QStringLiteral("P08242");
    } else if (branch >= 20 && branch <= 39) {
        rfc = s.AgencyRfc, name = s.AgencyName, cursorName = QStringLiteral("P08243");
    } else if (branch >= 60 && branch <= 79) {
        rfc = s.SiblingName, name = s.SiblingName, cursorName = QStringLiteral("P08244");
    } else if (branch >= 40 && branch <= 59) {
        rfc = s.OrganisationRfc, name = s.OrganisationName, cursorName = QStringLiteral("P08245");
    } else {
        // Leaves before the first write, so a branch such as 0 or 80 keeps even the tax regime the
        // record had.
        return;
    }
    CFD_Emisor& issuer = *cfd.Emisor;
    issuer.Rfc = rfc;
    issuer.Nombre = name;
    CFD_Emisor_DomicilioFiscal& fiscal = *issuer.Domiciliofiscal;
    fiscal.Calle = s.FiscalAddress.street;
    fiscal.Noexterior_o = s.FiscalAddress.exterior;
    fiscal.Nointerior_o.clear();
    fiscal.Colonia_o = s.FiscalAddress.colony;
    fiscal.Localidad_o = s.FiscalAddress.locality;
    fiscal.Referencia_o.clear();
    fiscal.Municipio = s.FiscalAddress.municipality;
    fiscal.Estado = s.FiscalAddress.state;
    fiscal.Pais = QStringLiteral("MEXICO");
    fiscal.Codigopostal = s.FiscalAddress.postalCode;

    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursorName, QStringLiteral("PCFDDATOSEMISORZEP_MOD"),
        QStringLiteral("SELECT UopCve, SucCve, UopDir, uopPob, UopCp FROM ZEP.BCUOPERATIVAS "
                       "WHERE SucCve = ? AND UopCve = ? ORDER BY SucCve, UopCve"));
    // Bound in the order of the WHERE clause, branch first, although the SELECT list names the
    // unit first.
    c.SetShort(1, branch).SetShort(2, unit);
    // 0 means a row was fetched; without one the place of issue keeps its earlier content.
    if (c.FetchFirst() == 0) {
        CFD_Emisor_ExpedidoEn_o& place = *issuer.Expedidoen_o;
        place.Calle_o = qv::RTrim(c.GetText(3));
        place.Noexterior_o.clear();
        place.Nointerior_o.clear();
        place.Colonia_o.clear();
        place.Localidad_o = qv::RTrim(c.GetText(4));
        place.Referencia_o.clear();
        place.Municipio_o.clear();
        place.Estado_o.clear();
        place.Pais = QStringLiteral("MEXICO");
        // The column is numeric and loses leading zeros, so the code is padded to five digits:
        // 6000 becomes "06000".
        place.Codigopostal_o = QStringLiteral("%1").arg(c.GetLong(5), 5, 10, QLatin1Char('0'));
    }
    c.SetClosable();
    cfd.Cveregimenfiscal = 601;
}

} // namespace PCFDDATOSEMISORZEP_MOD
