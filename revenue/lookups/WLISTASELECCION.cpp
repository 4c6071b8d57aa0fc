#include "revenue/lookups/WLISTASELECCION.h"

using namespace qv::screens;

namespace revenue {

const ListDecl& WLISTASELECCION::Declaration()
{
    static const ListDecl decl = [] {
        ListDecl d;
        d.object = QStringLiteral("WLISTASELECCION");
        d.caption = QStringLiteral("Seleccion de Clientes Diversos");
        d.table = QStringLiteral("ZEP.CATEMP");
        d.cursor = QStringLiteral("W07182");
        d.gridWidget = QStringLiteral("ctrS3gs");
        // The RFC and name filters are part of the statement, so that a page
        // holds a hundred matching clients.
        d.sql = QStringLiteral("SELECT /*+ FIRST_ROWS(14) */ descemp, rfcempr, nemp, UopCve, SucCve FROM ZEP.CATEMP "
                               "WHERE SucCve = ? AND UopCve = ? AND nemp >= ? "
                               "AND NVL(UPPER(RTRIM(rfcempr)), ' ') LIKE ? AND NVL(UPPER(RTRIM(descemp)), ' ') LIKE ? "
                               "ORDER BY SucCve, UopCve, nemp");
        d.selectColumns = {QStringLiteral("descemp"), QStringLiteral("rfcempr"), QStringLiteral("nemp"),
                           QStringLiteral("UopCve"), QStringLiteral("SucCve")};
        d.fetchSize = 14;
        d.filters = {
            {QStringLiteral("edtQVVC2028"), QStringLiteral("R.F.C.:"), QStringLiteral("rfcempr"), FilterKind::Like,
             ColType::Text, 13},
            {QStringLiteral("edtQVVCprovnum"), QStringLiteral("No. Cliente :"), QStringLiteral("nemp"),
             FilterKind::LowerBound, ColType::Long, 6, QStringLiteral("#####0;-####0")},
            {QStringLiteral("edtQVVCrazonsocial"), QStringLiteral("NOMBRE:"), QStringLiteral("descemp"),
             FilterKind::Like, ColType::Text, 100},
        };
        d.columns = {
            {QStringLiteral("SucCve"), QStringLiteral("SucCve"), QStringLiteral("Suc."), ColType::Short, 2,
             QStringLiteral("#0;-0")},
            {QStringLiteral("UopCve"), QStringLiteral("UopCve"), QStringLiteral("U.O."), ColType::Short, 2,
             QStringLiteral("#0;-0")},
            {QStringLiteral("nemp"), QStringLiteral("nemp"), QStringLiteral("Número"), ColType::Long, 6,
             QStringLiteral("#####0;-####0")},
            {QStringLiteral("rfcempr"), QStringLiteral("rfcempr"), QStringLiteral("R.F.C."), ColType::Text, 13},
            {QStringLiteral("descemp"), QStringLiteral("descemp"), QStringLiteral("Nombre"), ColType::Text, 100},
        };
        d.helpTopic = QStringLiteral("HLP_WListaSeleccion.htm");
        d.width = 13815;
        d.height = 6855;
        return d;
    }();
    return decl;
}

WLISTASELECCION::WLISTASELECCION()
    : PartyList(Declaration(), {QStringLiteral("rfcempr"), QStringLiteral("nemp"), QStringLiteral("descemp")}, true)
{
}

} // namespace revenue
