#include "revenue/lookups/WQV00D0.h"

using namespace qv::screens;

namespace revenue {

const ListDecl& WQV00D0::Declaration()
{
    static const ListDecl decl = [] {
        const QString num = QStringLiteral("###0;-##0");
        ListDecl d;
        d.object = QStringLiteral("WQV00D0");
        d.caption = QStringLiteral("Selection List PROV");
        d.table = QStringLiteral("ZEP.PROV");
        d.cursor = QStringLiteral("W00952");
        d.gridWidget = QStringLiteral("ctrS20gs");
        d.selectColumns = {QStringLiteral("provcol"), QStringLiteral("provcp"),  QStringLiteral("provpob"),
                           QStringLiteral("provent"), QStringLiteral("provtip"), QStringLiteral("provnum"),
                           QStringLiteral("provcls")};
        d.orderBy = {QStringLiteral("provcls"), QStringLiteral("provnum")};
        d.fetchSize = 9;
        // In the order of the statement's conditions.
        d.filters = {
            {QStringLiteral("edtQVVCprovcls"), QStringLiteral("Tipo de proveedor"), QStringLiteral("provcls"),
             FilterKind::LowerBound, ColType::Short, 2, QStringLiteral("0")},
            {QStringLiteral("edtQVVCprovnum"), QStringLiteral("Clave de proveedor"), QStringLiteral("provnum"),
             FilterKind::LowerBound, ColType::Long, 6, num},
            {QStringLiteral("edtQVVCprovtip"), QStringLiteral("Tipo de surtimiento"), QStringLiteral("provtip"),
             FilterKind::LowerBound, ColType::Short, 2, QStringLiteral("#0;-0")},
            {QStringLiteral("edtQVVCprovcol"), QStringLiteral("Colonia del proveedor"), QStringLiteral("provcol"),
             FilterKind::Like, ColType::Text, 30},
            {QStringLiteral("edtQVVCprovcp"), QStringLiteral("Codigo Postal"), QStringLiteral("provcp"),
             FilterKind::Like, ColType::Text, 5},
            {QStringLiteral("edtQVVCprovpob"), QStringLiteral("Población del proveefor"), QStringLiteral("provpob"),
             FilterKind::Like, ColType::Text, 40, QStringLiteral(">"), true},
            {QStringLiteral("edtQVVCprovent"), QStringLiteral("Pago tipo"), QStringLiteral("provent"),
             FilterKind::LowerBound, ColType::Short, 2, QStringLiteral("##;-#")},
        };
        d.columns = {
            {QStringLiteral("provcls"), QStringLiteral("provcls"), QStringLiteral("Tipo de proveedor"), ColType::Short, 2,
             QStringLiteral("0")},
            {QStringLiteral("provnum"), QStringLiteral("provnum"), QStringLiteral("Clave de proveedor"), ColType::Long, 6, num},
            {QStringLiteral("provtip"), QStringLiteral("provtip"), QStringLiteral("Tipo de surtimiento"), ColType::Short, 2,
             QStringLiteral("#0;-0")},
            {QStringLiteral("provent"), QStringLiteral("provent"), QStringLiteral("Pago tipo"), ColType::Short, 2,
             QStringLiteral("##;-#")},
        };
        d.results = {QStringLiteral("provcls"), QStringLiteral("provnum")};
        d.helpTopic = QStringLiteral("HLP_WQv00D0.htm");
        d.width = 9300;
        d.height = 6030;
        return d;
    }();
    return decl;
}

WQV00D0::WQV00D0() : SelectionList(Declaration())
{
    bindResult(0, &provcls);
    bindResult(1, &provnum);
}

} // namespace revenue
