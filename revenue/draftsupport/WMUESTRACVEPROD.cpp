#include "revenue/draftsupport/WMUESTRACVEPROD.h"

using namespace qv::screens;

namespace revenue {

const ListDecl& WMUESTRACVEPROD::Declaration()
{
    static const ListDecl decl = [] {
        ListDecl d;
        d.object = QStringLiteral("WMUESTRACVEPROD");
        d.caption = QStringLiteral("Claves Productos / Servicios");
        d.table = QStringLiteral("ZEP.C_CVEPRODSERV");
        d.cursor = QStringLiteral("W07122");
        d.gridWidget = QStringLiteral("ctrS2gs");
        // Keys with the same description follow in key order.
        d.sql = QStringLiteral("SELECT /*+ FIRST_ROWS(14) */ c_Desc_ProdServ, c_ClaveProdServ FROM ZEP.C_CVEPRODSERV "
                               "WHERE NVL(UPPER(RTRIM(c_Desc_ProdServ)), ' ') LIKE ? "
                               "ORDER BY c_Desc_ProdServ, c_ClaveProdServ");
        d.selectColumns = {QStringLiteral("c_Desc_ProdServ"), QStringLiteral("c_ClaveProdServ")};
        d.fetchSize = 14;
        d.filters = {{QStringLiteral("edtQVVBuscar"), QStringLiteral("Buscar Descripcion :"),
                      QStringLiteral("c_Desc_ProdServ"), FilterKind::Like, ColType::Text, 80}};
        d.columns = {
            {QStringLiteral("c_ClaveProdServ"), QStringLiteral("c_ClaveProdServ"),
             QStringLiteral("Clave de Producto o Servicio"), ColType::Text, 15},
            {QStringLiteral("c_Desc_ProdServ"), QStringLiteral("c_Desc_ProdServ"), QStringLiteral("Descripcion"),
             ColType::Text, 80},
        };
        d.helpTopic = QStringLiteral("HLP_WMuestraCveProd.htm");
        d.width = 11970;
        d.height = 6180;
        return d;
    }();
    return decl;
}

WMUESTRACVEPROD::WMUESTRACVEPROD()
    : PromptList(Declaration(), QStringLiteral("c_ClaveProdServ"), QStringLiteral("Catalogo de Productos y Servicios"))
{
}

void WMUESTRACVEPROD::QVPrepare()
{
    frAV5c_Clave.clear();
    frAV7ResProd = 0;
}

void WMUESTRACVEPROD::Chosen(const QString& value)
{
    frAV5c_Clave = value;
    frAV7ResProd = FlagOf(value);
}

} // namespace revenue
