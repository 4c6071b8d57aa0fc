#include "revenue/draftsupport/WMUESTRAMENUDIF.h"

using namespace qv::screens;

namespace revenue {

const ListDecl& WMUESTRAMENUDIF::Declaration()
{
    static const ListDecl decl = [] {
        ListDecl d;
        d.object = QStringLiteral("WMUESTRAMENUDIF");
        d.caption = QStringLiteral("Desayunos Escolares ZEZ 2019");
        d.table = QStringLiteral("ZEP.DIFMENU");
        d.cursor = QStringLiteral("W07372");
        d.gridWidget = QStringLiteral("ctrS2gs");
        d.sql = QStringLiteral("SELECT /*+ FIRST_ROWS(18) */ ZEZMenuConcepto, ZEZMenuNo FROM ZEP.DIFMENU ORDER BY ZEZMenuNo");
        d.selectColumns = {QStringLiteral("ZEZMenuConcepto"), QStringLiteral("ZEZMenuNo")};
        d.fetchSize = 18;
        d.columns = {
            {QStringLiteral("ZEZMenuNo"), QStringLiteral("ZEZMenuNo"), QStringLiteral("Numero de Menu"), ColType::Short,
             2, QStringLiteral("#0;-0")},
            {QStringLiteral("ZEZMenuConcepto"), QStringLiteral("ZEZMenuConcepto"), QStringLiteral("ZEZMenu Concepto"),
             ColType::Text, 250},
        };
        d.width = 15840;
        d.height = 7665;
        return d;
    }();
    return decl;
}

WMUESTRAMENUDIF::WMUESTRAMENUDIF()
    : PromptList(Declaration(), QStringLiteral("ZEZMenuConcepto"),
                 QStringLiteral("Catalogo del Menu de Desayunos ZEZ - 2019"))
{
}

void WMUESTRAMENUDIF::QVPrepare()
{
    frAV9ZezMenu.clear();
    frAV7ResProd = 0;
}

void WMUESTRAMENUDIF::Chosen(const QString& value)
{
    frAV9ZezMenu = value;
    frAV7ResProd = FlagOf(value);
}

} // namespace revenue
