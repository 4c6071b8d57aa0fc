/*
 * Declares a search list over the product and service keys and returns the choice through two
 * output fields. PromptList does the work from the declaration; this class only resets and fills
 * the outputs.
 */
#include "revenue/draftsupport/WMUESTRACVEPROD.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

const ListDecl& WMUESTRACVEPROD::Declaration()
{
    // Built once, on the first call. selectColumns follows the order of the SELECT, description
    // first, while the grid shows the key first. NVL turns a null description into a blank, so
    // that a pattern of only % still finds it; null would match no LIKE.
    static const ListDecl decl{
        .object = u"WMUESTRACVEPROD"_s,
        .caption = u"Claves Productos / Servicios"_s,
        .table = u"ZEP.C_CVEPRODSERV"_s,
        .cursor = u"W07122"_s,
        .gridWidget = u"ctrS2gs"_s,
        // Keys with the same description follow in key order.
        .sql = u"SELECT /*+ FIRST_ROWS(14) */ c_Desc_ProdServ, c_ClaveProdServ FROM ZEP.C_CVEPRODSERV "
              "WHERE NVL(UPPER(RTRIM(c_Desc_ProdServ)), ' ') LIKE ? "
              "ORDER BY c_Desc_ProdServ, c_ClaveProdServ"_s,
        .selectColumns = {u"c_Desc_ProdServ"_s, u"c_ClaveProdServ"_s},
        .fetchSize = 14,
        .filters = {
            {.widget = u"edtQVVBuscar"_s, .caption = u"Buscar Descripcion :"_s, .column = u"c_Desc_ProdServ"_s,
             .kind = FilterKind::Like, .type = ColType::Text, .size = 80},
        },
        .columns = {
            {.column = u"c_ClaveProdServ"_s, .field = u"c_ClaveProdServ"_s,
             .caption = u"Clave de Producto o Servicio"_s, .type = ColType::Text, .size = 15},
            {.column = u"c_Desc_ProdServ"_s, .field = u"c_Desc_ProdServ"_s, .caption = u"Descripcion"_s,
             .type = ColType::Text, .size = 80},
        },
        .helpTopic = u"HLP_WMuestraCveProd.htm"_s,
        .width = 11970,
        .height = 6180,
    };
    return decl;
}

WMUESTRACVEPROD::WMUESTRACVEPROD()
    : PromptList(Declaration(), QStringLiteral("c_ClaveProdServ"), QStringLiteral("Catalogo de Productos y Servicios"))
{
}

// Clears the outputs, so that an earlier choice does not remain when nothing is chosen.
void WMUESTRACVEPROD::QVPrepare()
{
    frAV5c_Clave.clear();
    frAV7ResProd = 0;
}

// Key and flag are set together from the same value.
void WMUESTRACVEPROD::Chosen(const QString& value)
{
    frAV5c_Clave = value;
    frAV7ResProd = FlagOf(value);
}

} // namespace revenue
