#include "revenue/lookups/WSELECCIONAPROV.h"

using namespace qv::screens;

namespace revenue {

const ListDecl& WSELECCIONAPROV::Declaration()
{
    static const ListDecl decl = [] {
        ListDecl d;
        d.object = QStringLiteral("WSELECCIONAPROV");
        d.caption = QStringLiteral("Seleccion Proveedores");
        d.table = QStringLiteral("ZEP.PROV");
        d.cursor = QStringLiteral("W07272");
        d.gridWidget = QStringLiteral("ctrS3gs");
        // The RFC and name filters are part of the statement, so that a page
        // holds a hundred matching providers.
        d.sql = QStringLiteral("SELECT /*+ FIRST_ROWS(14) */ provcls, provnom, provrfc, provnum FROM ZEP.PROV "
                               "WHERE provcls = 1 AND provnum >= ? AND NVL(UPPER(RTRIM(provrfc)), ' ') LIKE ? "
                               "AND NVL(UPPER(RTRIM(provnom)), ' ') LIKE ? ORDER BY provcls, provnum");
        d.selectColumns = {QStringLiteral("provcls"), QStringLiteral("provnom"), QStringLiteral("provrfc"),
                           QStringLiteral("provnum")};
        d.fetchSize = 14;
        d.filters = {
            {QStringLiteral("edtQVVCprovnum"), QStringLiteral("Num. Proveedor :"), QStringLiteral("provnum"),
             FilterKind::LowerBound, ColType::Long, 6, QStringLiteral("#####0;-####0")},
            {QStringLiteral("edtQVVC2028"), QStringLiteral("R.F.C.:"), QStringLiteral("provrfc"), FilterKind::Like,
             ColType::Text, 13},
            {QStringLiteral("edtQVVCrazonsocial"), QStringLiteral("NOMBRE:"), QStringLiteral("provnom"),
             FilterKind::Like, ColType::Text, 100},
        };
        d.columns = {
            {QStringLiteral("provnum"), QStringLiteral("provnum"), QStringLiteral("Clave de proveedor"), ColType::Long, 6,
             QStringLiteral("###0;-##0")},
            {QStringLiteral("provrfc"), QStringLiteral("provrfc"), QStringLiteral("RFC"), ColType::Text, 13},
            {QStringLiteral("provnom"), QStringLiteral("provnom"), QStringLiteral("Nombre del proveedor"), ColType::Text, 80},
        };
        d.helpTopic = QStringLiteral("HLP_WSeleccionaProv.htm");
        d.width = 13815;
        d.height = 6855;
        return d;
    }();
    return decl;
}

WSELECCIONAPROV::WSELECCIONAPROV()
    : PartyList(Declaration(), {QStringLiteral("provrfc"), QStringLiteral("provnum"), QStringLiteral("provnom")}, false)
{
}

} // namespace revenue
