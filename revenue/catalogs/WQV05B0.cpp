#include "revenue/catalogs/WQV05B0.h"

using namespace qv::screens;

namespace revenue {

const ListDecl& WQV05B0::Declaration()
{
    static const ListDecl decl = [] {
        ListDecl d;
        d.object = QStringLiteral("WQV05B0");
        d.caption = QStringLiteral("Selection List BCBANCO");
        d.table = QStringLiteral("ZEP.BCBANCO");
        d.cursor = QStringLiteral("W03312");
        d.gridWidget = QStringLiteral("ctrS10gs");
        d.selectColumns = {QStringLiteral("bnomban"), QStringLiteral("bnumban")};
        d.orderBy = {QStringLiteral("bnumban")};
        d.fetchSize = 10;
        d.filters = {
            {QStringLiteral("edtQVVC585"), QStringLiteral("Número de Banco"), QStringLiteral("bnumban"),
             FilterKind::LowerBound, ColType::Short, 4, QStringLiteral("###0;-##0"), false},
            {QStringLiteral("edtQVVC586"), QStringLiteral("Nombre del Banco"), QStringLiteral("bnomban"),
             FilterKind::Like, ColType::Text, 15, QStringLiteral(">"), true},
        };
        d.columns = {
            {QStringLiteral("bnumban"), QStringLiteral("ibnumban"), QStringLiteral("Número de Banco"), ColType::Short, 4,
             QStringLiteral("###0;-##0")},
            {QStringLiteral("bnomban"), QStringLiteral("ibnomban"), QStringLiteral("Nombre del Banco"), ColType::Text, 15,
             QStringLiteral(">")},
        };
        d.results = {QStringLiteral("ibnumban")};
        d.helpTopic = QStringLiteral("HLP_WQv05B0.htm");
        d.width = 6420;
        d.height = 4680;
        return d;
    }();
    return decl;
}

WQV05B0::WQV05B0() : SelectionList(Declaration())
{
    bindResult(0, &ibnumban);
}

} // namespace revenue
