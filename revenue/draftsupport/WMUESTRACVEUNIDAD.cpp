/*
 * Declares a search list over the unit-of-measure keys and returns the chosen key. PromptList runs
 * it from the declaration, and the single output field has no flag beside it: a blank key means
 * that nothing was chosen.
 */
#include "revenue/draftsupport/WMUESTRACVEUNIDAD.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

const ListDecl& WMUESTRACVEUNIDAD::Declaration()
{
    // Must list selectColumns in the order of the SELECT. The filter's text takes the one
    // parameter of the LIKE, compared with the description in capitals and without trailing
    // blanks.
    static const ListDecl decl{
        .object = u"WMUESTRACVEUNIDAD"_s,
        .caption = u"Claves de Unidad"_s,
        .table = u"ZEP.C_CVEUNIDAD"_s,
        .cursor = u"W07132"_s,
        .gridWidget = u"ctrS4gs"_s,
        .sql = u"SELECT /*+ FIRST_ROWS(11) */ c_Desc_Unidad, c_ClaveUnidad FROM ZEP.C_CVEUNIDAD "
              "WHERE NVL(UPPER(RTRIM(c_Desc_Unidad)), ' ') LIKE ? "
              "ORDER BY c_Desc_Unidad, c_ClaveUnidad"_s,
        .selectColumns = {u"c_Desc_Unidad"_s, u"c_ClaveUnidad"_s},
        .fetchSize = 11,
        .filters = {
            {.widget = u"edtQVVBuscar"_s, .caption = u"Buscar Descripcion :"_s, .column = u"c_Desc_Unidad"_s,
             .kind = FilterKind::Like, .type = ColType::Text, .size = 80},
        },
        .columns = {
            {.column = u"c_ClaveUnidad"_s, .field = u"c_ClaveUnidad"_s, .caption = u"Clave de Unidad"_s,
             .type = ColType::Text, .size = 5},
            {.column = u"c_Desc_Unidad"_s, .field = u"c_Desc_Unidad"_s, .caption = u"Nombre de la Unidad"_s,
             .type = ColType::Text, .size = 80},
        },
        .helpTopic = u"HLP_WMuestraCveUnidad.htm"_s,
        .width = 11970,
        .height = 5535,
    };
    return decl;
}

// The column named here is the one whose value is returned, so it must be among the selected
// columns.
WMUESTRACVEUNIDAD::WMUESTRACVEUNIDAD()
    : PromptList(Declaration(), QStringLiteral("c_ClaveUnidad"), QStringLiteral("Catalogo de Unidades de Medida"))
{
}

// Blanks the key left by an earlier use of the same object.
void WMUESTRACVEUNIDAD::QVPrepare() { frAV7c_Clave.clear(); }

void WMUESTRACVEUNIDAD::Chosen(const QString& value) { frAV7c_Clave = value; }

} // namespace revenue
