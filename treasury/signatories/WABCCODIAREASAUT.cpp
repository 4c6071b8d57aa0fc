/*
 * Describes a read-only list as a static table and gives ListScreen the two things it lacks: the
 * value for the query's placeholder and what confirming does. The branch in frSucCve is the one
 * input to the query, so it has to be set before the list is loaded.
 */
#include "treasury/signatories/WABCCODIAREASAUT.h"

#include "runtime/data/Cursor.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace treasury {

const ListDecl& WABCCODIAREASAUT::Declaration()
{
    // .selectColumns repeats the SELECT's order, while .columns gives the display order, here
    // exactly the reverse: SucCve is read last and shown first. Change the SELECT and
    // .selectColumns together.
    static const ListDecl decl{
        .object = u"WABCCODIAREASAUT"_s,
        .caption = u"Autirizacion de Areas"_s,
        .table = u"ZEP.FIRMASAREAS"_s,
        .cursor = u"W06242"_s,
        .gridWidget = u"ctrS4gs"_s,
        // Only the branch filters: the rows of every unit of the branch.
        .sql = u"SELECT /*+ FIRST_ROWS(17) */ subgerente, gerente, director, areaauto, UopCve, SucCve "
               "FROM ZEP.FIRMASAREAS WHERE SucCve = ? ORDER BY SucCve "_s,
        .selectColumns = {u"subgerente"_s, u"gerente"_s, u"director"_s, u"areaauto"_s, u"UopCve"_s, u"SucCve"_s},
        .fetchSize = 17,
        .columns = {
            {.column = u"SucCve"_s, .field = u"SucCve"_s, .caption = u"Suc."_s, .size = 2, .picture = u"#0;-0"_s},
            {.column = u"UopCve"_s, .field = u"UopCve"_s, .caption = u"U.O."_s, .size = 2, .picture = u"#0;-0"_s},
            {.column = u"areaauto"_s, .field = u"areaauto"_s, .caption = u"Área"_s, .type = ColType::Long, .size = 5,
             .picture = u"###0;-##0"_s},
            {.column = u"director"_s, .field = u"director"_s, .caption = u"Director"_s, .type = ColType::Text,
             .size = 40},
            {.column = u"gerente"_s, .field = u"gerente"_s, .caption = u"Gerente"_s, .type = ColType::Text, .size = 40},
            {.column = u"subgerente"_s, .field = u"subgerente"_s, .caption = u"Subgerente"_s, .type = ColType::Text,
             .size = 40},
        },
        .helpTopic = u"HLP_Wabccodiareasaut.htm"_s,
        .width = 15345,
        .height = 6945,
    };
    return decl;
}

WABCCODIAREASAUT::WABCCODIAREASAUT() : ListScreen(Declaration()) {}

// Position 1 is the single placeholder in .sql; another condition there needs another Set call
// here.
void WABCCODIAREASAUT::bindParameters(qv::data::Cursor& c) { c.SetShort(1, frSucCve); }

// Confirming neither chooses nor writes: the refresh step, then the close
// when one is pending.
bool WABCCODIAREASAUT::Qv_Enter_exec()
{
    Refresh();
    CloseIfRequested();
    // True is returned whether or not the panel was closed.
    return true;
}

} // namespace treasury
