/*
 * Describes the pick list over ZEP.BCBANCO, ordered by bank number and filtered by number or by
 * part of the name, which TVTABCO names as its selection list to let the user choose a bank.
 */
#include "revenue/catalogs/WQV05B0.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

const ListDecl& WQV05B0::Declaration()
{
    static const ListDecl decl{
        .object = u"WQV05B0"_s,
        .caption = u"Selection List BCBANCO"_s,
        .table = u"ZEP.BCBANCO"_s,
        .cursor = u"W03312"_s,
        .gridWidget = u"ctrS10gs"_s,
        .selectColumns = {u"bnomban"_s, u"bnumban"_s},
        .orderBy = {u"bnumban"_s},
        .fetchSize = 10,
        .filters = {
            {.widget = u"edtQVVC585"_s, .caption = u"Número de Banco"_s, .column = u"bnumban"_s,
             .picture = u"###0;-##0"_s},
            {.widget = u"edtQVVC586"_s, .caption = u"Nombre del Banco"_s, .column = u"bnomban"_s,
             .kind = FilterKind::Like, .type = ColType::Text, .size = 15, .picture = u">"_s, .upper = true},
        },
        .columns = {
            {.column = u"bnumban"_s, .field = u"ibnumban"_s, .caption = u"Número de Banco"_s,
             .picture = u"###0;-##0"_s},
            {.column = u"bnomban"_s, .field = u"ibnomban"_s, .caption = u"Nombre del Banco"_s, .type = ColType::Text,
             .size = 15, .picture = u">"_s},
        },
        .results = {u"ibnumban"_s},
        .helpTopic = u"HLP_WQv05B0.htm"_s,
        .width = 6420,
        .height = 4680,
    };
    return decl;
}

WQV05B0::WQV05B0() : SelectionList(Declaration())
{
    // Index 0 is the position in .results, whose single entry is the field ibnumban. The chosen
    // bank's number reaches the member through this binding, so a further result needs its own
    // index here.
    bindResult(0, &ibnumban);
}

} // namespace revenue
