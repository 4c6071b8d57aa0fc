#include "revenue/draftsupport/WMUESTRACVEUNIDAD.h"

using namespace qv::screens;

namespace revenue {

const ListDecl& WMUESTRACVEUNIDAD::Declaration()
{
    static const ListDecl decl = [] {
        ListDecl d;
        d.object = QStringLiteral("WMUESTRACVEUNIDAD");
        d.caption = QStringLiteral("Claves de Unidad");
        d.table = QStringLiteral("ZEP.C_CVEUNIDAD");
        d.cursor = QStringLiteral("W07132");
        d.gridWidget = QStringLiteral("ctrS4gs");
        d.sql = QStringLiteral("SELECT /*+ FIRST_ROWS(11) */ c_Desc_Unidad, c_ClaveUnidad FROM ZEP.C_CVEUNIDAD "
                               "WHERE NVL(UPPER(RTRIM(c_Desc_Unidad)), ' ') LIKE ? "
                               "ORDER BY c_Desc_Unidad, c_ClaveUnidad");
        d.selectColumns = {QStringLiteral("c_Desc_Unidad"), QStringLiteral("c_ClaveUnidad")};
        d.fetchSize = 11;
        d.filters = {{QStringLiteral("edtQVVBuscar"), QStringLiteral("Buscar Descripcion :"),
                      QStringLiteral("c_Desc_Unidad"), FilterKind::Like, ColType::Text, 80}};
        d.columns = {
            {QStringLiteral("c_ClaveUnidad"), QStringLiteral("c_ClaveUnidad"), QStringLiteral("Clave de Unidad"),
             ColType::Text, 5},
            {QStringLiteral("c_Desc_Unidad"), QStringLiteral("c_Desc_Unidad"), QStringLiteral("Nombre de la Unidad"),
             ColType::Text, 80},
        };
        d.helpTopic = QStringLiteral("HLP_WMuestraCveUnidad.htm");
        d.width = 11970;
        d.height = 5535;
        return d;
    }();
    return decl;
}

WMUESTRACVEUNIDAD::WMUESTRACVEUNIDAD()
    : PromptList(Declaration(), QStringLiteral("c_ClaveUnidad"), QStringLiteral("Catalogo de Unidades de Medida"))
{
}

void WMUESTRACVEUNIDAD::QVPrepare() { frAV7c_Clave.clear(); }

void WMUESTRACVEUNIDAD::Chosen(const QString& value) { frAV7c_Clave = value; }

} // namespace revenue
