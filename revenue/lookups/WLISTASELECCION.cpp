/*
 * Describes a pick list over ZEP.CATEMP and leaves its behaviour to PartyList. Declaration
 * supplies the statement, the filters and the grid; the constructor passes it on with the names of
 * the columns whose values go back to the caller.
 */
#include "revenue/lookups/WLISTASELECCION.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

// The statement's markers stand in the order branch, unit, lowest number, RFC, name, while the
// filters are declared as RFC, number, name, so values must be bound by the statement's order. NVL
// turns an empty RFC or name into a blank, because in SQL a null matches no LIKE pattern, not even
// "%", and such clients would drop out of the list. The columns are compared in upper case, so a
// pattern has to be in upper case to match.
const ListDecl& WLISTASELECCION::Declaration()
{
    static const ListDecl decl{
        .object = u"WLISTASELECCION"_s,
        .caption = u"Seleccion de Clientes Diversos"_s,
        .table = u"ZEP.CATEMP"_s,
        .cursor = u"W07182"_s,
        .gridWidget = u"ctrS3gs"_s,
        // The RFC and name filters are part of the statement, so that a page
        // holds a hundred matching clients.
        .sql = u"SELECT /*+ FIRST_ROWS(14) */ descemp, rfcempr, nemp, UopCve, SucCve FROM ZEP.CATEMP "
              "WHERE SucCve = ? AND UopCve = ? AND nemp >= ? "
              "AND NVL(UPPER(RTRIM(rfcempr)), ' ') LIKE ? AND NVL(UPPER(RTRIM(descemp)), ' ') LIKE ? "
              "ORDER BY SucCve, UopCve, nemp"_s,
        .selectColumns = {u"descemp"_s, u"rfcempr"_s, u"nemp"_s, u"UopCve"_s, u"SucCve"_s},
        .fetchSize = 14,
        .filters = {
            {.widget = u"edtQVVC2028"_s, .caption = u"R.F.C.:"_s, .column = u"rfcempr"_s, .kind = FilterKind::Like,
             .type = ColType::Text, .size = 13},
            {.widget = u"edtQVVCprovnum"_s, .caption = u"No. Cliente :"_s, .column = u"nemp"_s, .type = ColType::Long,
             .size = 6, .picture = u"#####0;-####0"_s},
            {.widget = u"edtQVVCrazonsocial"_s, .caption = u"NOMBRE:"_s, .column = u"descemp"_s,
             .kind = FilterKind::Like, .type = ColType::Text, .size = 100},
        },
        .columns = {
            {.column = u"SucCve"_s, .field = u"SucCve"_s, .caption = u"Suc."_s, .size = 2, .picture = u"#0;-0"_s},
            {.column = u"UopCve"_s, .field = u"UopCve"_s, .caption = u"U.O."_s, .size = 2, .picture = u"#0;-0"_s},
            {.column = u"nemp"_s, .field = u"nemp"_s, .caption = u"Número"_s, .type = ColType::Long, .size = 6,
             .picture = u"#####0;-####0"_s},
            {.column = u"rfcempr"_s, .field = u"rfcempr"_s, .caption = u"R.F.C."_s, .type = ColType::Text,
             .size = 13},
            {.column = u"descemp"_s, .field = u"descemp"_s, .caption = u"Nombre"_s, .type = ColType::Text,
             .size = 100},
        },
        .helpTopic = u"HLP_WListaSeleccion.htm"_s,
        .width = 13815,
        .height = 6855,
    };
    return decl;
}

// The names follow the order of the results: RFC, number, name. The last argument is true here and
// false in WSELECCIONAPROV, whose statement has no markers for branch and unit.
WLISTASELECCION::WLISTASELECCION()
    : PartyList(Declaration(), {QStringLiteral("rfcempr"), QStringLiteral("nemp"), QStringLiteral("descemp")}, true)
{
}

} // namespace revenue
