/*
 * Describes a pick list over the class 1 providers of ZEP.PROV and leaves its behaviour to
 * PartyList, which gets the declaration and the names of the result columns.
 */
#include "revenue/lookups/WSELECCIONAPROV.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

// The class is fixed in the statement, so no filter can bring in another one. The three markers
// stand in the order of the filters: lowest number, RFC, name. A provider without RFC or name is
// compared as a blank, since a null would match no pattern and the provider would be missing even
// with the filters left open.
const ListDecl& WSELECCIONAPROV::Declaration()
{
    static const ListDecl decl{
        .object = u"WSELECCIONAPROV"_s,
        .caption = u"Seleccion Proveedores"_s,
        .table = u"ZEP.PROV"_s,
        .cursor = u"W07272"_s,
        .gridWidget = u"ctrS3gs"_s,
        // The RFC and name filters are part of the statement, so that a page
        // holds a hundred matching providers.
        .sql = u"SELECT /*+ FIRST_ROWS(14) */ provcls, provnom, provrfc, provnum FROM ZEP.PROV "
              "WHERE provcls = 1 AND provnum >= ? AND NVL(UPPER(RTRIM(provrfc)), ' ') LIKE ? "
              "AND NVL(UPPER(RTRIM(provnom)), ' ') LIKE ? ORDER BY provcls, provnum"_s,
        .selectColumns = {u"provcls"_s, u"provnom"_s, u"provrfc"_s, u"provnum"_s},
        .fetchSize = 14,
        .filters = {
            {.widget = u"edtQVVCprovnum"_s, .caption = u"Num. Proveedor :"_s, .column = u"provnum"_s,
             .type = ColType::Long, .size = 6, .picture = u"#####0;-####0"_s},
            {.widget = u"edtQVVC2028"_s, .caption = u"R.F.C.:"_s, .column = u"provrfc"_s, .kind = FilterKind::Like,
             .type = ColType::Text, .size = 13},
            {.widget = u"edtQVVCrazonsocial"_s, .caption = u"NOMBRE:"_s, .column = u"provnom"_s,
             .kind = FilterKind::Like, .type = ColType::Text, .size = 100},
        },
        .columns = {
            {.column = u"provnum"_s, .field = u"provnum"_s, .caption = u"Clave de proveedor"_s, .type = ColType::Long,
             .size = 6, .picture = u"###0;-##0"_s},
            {.column = u"provrfc"_s, .field = u"provrfc"_s, .caption = u"RFC"_s, .type = ColType::Text, .size = 13},
            {.column = u"provnom"_s, .field = u"provnom"_s, .caption = u"Nombre del proveedor"_s,
             .type = ColType::Text, .size = 80},
        },
        .helpTopic = u"HLP_WSeleccionaProv.htm"_s,
        .width = 13815,
        .height = 6855,
    };
    return decl;
}

// RFC, number, name: the same order of results as in WLISTASELECCION, with this table's column
// names.
WSELECCIONAPROV::WSELECCIONAPROV()
    : PartyList(Declaration(), {QStringLiteral("provrfc"), QStringLiteral("provnum"), QStringLiteral("provnom")}, false)
{
}

} // namespace revenue
