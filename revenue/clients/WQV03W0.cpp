/*
 * Offers the external banks for selection, filtered by a lowest key and a name pattern, and
 * returns the chosen key. The declaration describes the query, filters and result, and the
 * selection list base does the rest.
 */
#include "revenue/clients/WQV03W0.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

const ListDecl& WQV03W0::Declaration()
{
    // The filters stand in the order of the query's placeholders, key first and name second;
    // swapping one pair without the other would compare the name with the key.
    static const ListDecl decl{
        .object = u"WQV03W0"_s,
        .caption = u"Selection List CATBANEXT"_s,
        .table = u"ZEP.CATBANEXT"_s,
        .cursor = u"W02622"_s,
        .gridWidget = u"ctrS10gs"_s,
        .sql = u"SELECT /*+ FIRST_ROWS(10) */ desbnc, cvebnc FROM ZEP.CATBANEXT WHERE (cvebnc >= ?) AND "
               "(desbnc like ?) ORDER BY cvebnc "_s,
        .selectColumns = {u"desbnc"_s, u"cvebnc"_s},
        .fetchSize = 10,
        .filters = {
            {.widget = u"edtQVVC114"_s, .caption = u"Clave del Banco"_s, .column = u"cvebnc"_s,
             .picture = u"###0;-##0"_s},
            {.widget = u"edtQVVC115"_s, .caption = u"Nombre del Banco"_s, .column = u"desbnc"_s,
             .kind = FilterKind::Like, .type = ColType::Text, .size = 30, .picture = u">"_s, .upper = true},
        },
        .columns = {
            {.column = u"cvebnc"_s, .field = u"cvebnc"_s, .caption = u"Clave del Banco"_s,
             .picture = u"###0;-##0"_s},
            {.column = u"desbnc"_s, .field = u"desbnc"_s, .caption = u"Nombre del Banco"_s, .type = ColType::Text,
             .size = 30},
        },
        .results = {u"cvebnc"_s},
        .helpTopic = u"HLP_WQv03W0.htm"_s,
        .width = 7860,
        .height = 4680,
    };
    return decl;
}

WQV03W0::WQV03W0() : SelectionList(Declaration())
{
    // Index 0 is the first entry of the declared results, cvebnc. Another result column would need
    // its own member bound under the next index.
    bindResult(0, &frAV7V114);
}

} // namespace revenue
