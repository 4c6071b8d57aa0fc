/*
 * Describes the provider list that TCATPROV opens for its selection and ties the confirmed row to
 * two public members. SelectionList does the work from the declaration, and the constructor tells
 * it where to put the results.
 */
#include "revenue/lookups/WQV00D0.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

// No statement text is given here, unlike in the party lists: table, selected columns, filters and
// order are declared one by one. Neighbourhood, postal code and town are selected and can be
// filtered, but have no grid column.
const ListDecl& WQV00D0::Declaration()
{
    // One picture for the number, shared by its filter and its grid column so that both show it
    // alike.
    static const QString num = u"###0;-##0"_s;
    static const ListDecl decl{
        .object = u"WQV00D0"_s,
        .caption = u"Selection List PROV"_s,
        .table = u"ZEP.PROV"_s,
        .cursor = u"W00952"_s,
        .gridWidget = u"ctrS20gs"_s,
        .selectColumns = {u"provcol"_s, u"provcp"_s, u"provpob"_s, u"provent"_s, u"provtip"_s, u"provnum"_s,
                          u"provcls"_s},
        .orderBy = {u"provcls"_s, u"provnum"_s},
        .fetchSize = 9,
        // In the order of the statement's conditions.
        .filters = {
            {.widget = u"edtQVVCprovcls"_s, .caption = u"Tipo de proveedor"_s, .column = u"provcls"_s, .size = 2,
             .picture = u"0"_s},
            {.widget = u"edtQVVCprovnum"_s, .caption = u"Clave de proveedor"_s, .column = u"provnum"_s,
             .type = ColType::Long, .size = 6, .picture = num},
            {.widget = u"edtQVVCprovtip"_s, .caption = u"Tipo de surtimiento"_s, .column = u"provtip"_s, .size = 2,
             .picture = u"#0;-0"_s},
            {.widget = u"edtQVVCprovcol"_s, .caption = u"Colonia del proveedor"_s, .column = u"provcol"_s,
             .kind = FilterKind::Like, .type = ColType::Text, .size = 30},
            {.widget = u"edtQVVCprovcp"_s, .caption = u"Codigo Postal"_s, .column = u"provcp"_s,
             .kind = FilterKind::Like, .type = ColType::Text, .size = 5},
            {.widget = u"edtQVVCprovpob"_s, .caption = u"Población del proveefor"_s, .column = u"provpob"_s,
             .kind = FilterKind::Like, .type = ColType::Text, .size = 40, .picture = u">"_s, .upper = true},
            {.widget = u"edtQVVCprovent"_s, .caption = u"Pago tipo"_s, .column = u"provent"_s, .size = 2,
             .picture = u"##;-#"_s},
        },
        .columns = {
            {.column = u"provcls"_s, .field = u"provcls"_s, .caption = u"Tipo de proveedor"_s, .size = 2,
             .picture = u"0"_s},
            {.column = u"provnum"_s, .field = u"provnum"_s, .caption = u"Clave de proveedor"_s, .type = ColType::Long,
             .size = 6, .picture = num},
            {.column = u"provtip"_s, .field = u"provtip"_s, .caption = u"Tipo de surtimiento"_s, .size = 2,
             .picture = u"#0;-0"_s},
            {.column = u"provent"_s, .field = u"provent"_s, .caption = u"Pago tipo"_s, .size = 2,
             .picture = u"##;-#"_s},
        },
        .results = {u"provcls"_s, u"provnum"_s},
        .helpTopic = u"HLP_WQv00D0.htm"_s,
        .width = 9300,
        .height = 6030,
    };
    return decl;
}

WQV00D0::WQV00D0() : SelectionList(Declaration())
{
    // The positions follow the results of the declaration: 0 is the type, 1 the number. TCATPROV
    // reads the returned values by the same positions, so a change of order has to be made in all
    // three places; otherwise type and number would change places. The list gets the addresses of
    // this object's members, which stay 0 until a result is stored.
    bindResult(0, &provcls);
    bindResult(1, &provnum);
}

} // namespace revenue
