/*
 * Shows the external banks in key order and returns the key of the confirmed row through the in
 * and out parameter. The parameter is written only on confirmation, so closing the list in another
 * way leaves the caller's key alone.
 */
#include "revenue/clients/WCATBANEXT.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

const ListDecl& WCATBANEXT::Declaration()
{
    // The query has no placeholders, so no parameters are bound for it.
    static const ListDecl decl{
        .object = u"WCATBANEXT"_s,
        .caption = u"Catálogo de Bancos Externos"_s,
        .table = u"ZEP.CATBANEXT"_s,
        .cursor = u"W03112"_s,
        .gridWidget = u"ctrS4gs"_s,
        .sql = u"SELECT /*+ FIRST_ROWS(12) */ desbnc, cvebnc FROM ZEP.CATBANEXT ORDER BY cvebnc "_s,
        .selectColumns = {u"desbnc"_s, u"cvebnc"_s},
        .fetchSize = 12,
        .columns = {
            {.column = u"cvebnc"_s, .field = u"cvebnc"_s, .caption = u"Clave del Banco"_s,
             .picture = u"###0;-##0"_s},
            {.column = u"desbnc"_s, .field = u"desbnc"_s, .caption = u"Nombre del Banco"_s, .type = ColType::Text,
             .size = 30},
        },
        .width = 9300,
        .height = 5550,
    };
    return decl;
}

WCATBANEXT::WCATBANEXT() : ListScreen(Declaration()) {}

bool WCATBANEXT::Qv_Enter_exec()
{
    readCurrentRow();
    // The key stored in the chosen row (0 for an empty list).
    frAV6cvebnc = short(RowValue(u"cvebnc"_s).toInt());
    // The key must be stored by now, since closing ends the screen and the parameter is its only
    // result.
    RequestClose();
    return true;
}

} // namespace revenue
