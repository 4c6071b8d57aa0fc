/*
 * Lists the clients of one branch and unit and hands back the chosen one with the opening balance
 * of its RFC. Declaration() supplies the statement, filters and columns that the PartyList base
 * runs. QVPrepare() zeroes the balance for each opening; Qv_Enter_exec() lets the base take the
 * choice first, then trims the RFC and sums its balance through RfcBalance().
 */
#include "revenue/receivables/WLISTASELECCIONSALDO.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

const ListDecl& WLISTASELECCIONSALDO::Declaration()
{
    // Built once, on the first call. The names in selectColumns follow the order of the SELECT
    // list, so change both together. The number filter is a starting point, not an exact match:
    // 500 lists client 500 and those above it. NVL turns a null RFC or name into a blank, since a
    // null would fail even LIKE '%'.
    static const ListDecl decl{
        .object = u"WLISTASELECCIONSALDO"_s,
        .caption = u"Seleccion de Clientes Diversos"_s,
        .table = u"ZEP.CATEMP"_s,
        .cursor = u"W07482"_s,
        .gridWidget = u"ctrS3gs"_s,
        // The RFC and name filters are part of the statement, so that a page
        // holds a hundred matching clients.
        .sql = u"SELECT /*+ FIRST_ROWS(14) */ SaldoInicialCxc, descemp, rfcempr, nemp, UopCve, SucCve FROM ZEP.CATEMP "
              "WHERE SucCve = ? AND UopCve = ? AND nemp >= ? "
              "AND NVL(UPPER(RTRIM(rfcempr)), ' ') LIKE ? AND NVL(UPPER(RTRIM(descemp)), ' ') LIKE ? "
              "ORDER BY SucCve, UopCve, nemp"_s,
        .selectColumns = {u"SaldoInicialCxc"_s, u"descemp"_s, u"rfcempr"_s, u"nemp"_s, u"UopCve"_s, u"SucCve"_s},
        .fetchSize = 14,
        .filters = {
            {.widget = u"edtQVVC2028"_s, .caption = u"R.F.C.:"_s, .column = u"rfcempr"_s, .kind = FilterKind::Like,
             .type = ColType::Text, .size = 13},
            {.widget = u"edtQVVCprovnum"_s, .caption = u"No. Cliente :"_s, .column = u"nemp"_s, .type = ColType::Long,
             .size = 6, .picture = u"#####0;-####0"_s},
            {.widget = u"edtQVVCrazonsocial"_s, .caption = u"NOMBRE:"_s, .column = u"descemp"_s,
             .kind = FilterKind::Like, .type = ColType::Text, .size = 100},
        },
        .columns = {
            {.column = u"SucCve"_s, .field = u"SucCve"_s, .caption = u"Suc."_s, .size = 2, .picture = u"#0;-0"_s},
            {.column = u"UopCve"_s, .field = u"UopCve"_s, .caption = u"U.O."_s, .size = 2, .picture = u"#0;-0"_s},
            {.column = u"nemp"_s, .field = u"nemp"_s, .caption = u"Número"_s, .type = ColType::Long, .size = 6,
             .picture = u"#####0;-####0"_s},
            {.column = u"rfcempr"_s, .field = u"rfcempr"_s, .caption = u"R.F.C."_s, .type = ColType::Text,
             .size = 13},
            {.column = u"descemp"_s, .field = u"descemp"_s, .caption = u"Nombre"_s, .type = ColType::Text,
             .size = 100},
            {.column = u"SaldoInicialCxc"_s, .field = u"SaldoInicialCxc"_s, .caption = u"Saldo Inicial "_s,
             .type = ColType::Money, .size = 14, .picture = u"###,###,##0.00;-##,###,##0.00"_s},
        },
        .helpTopic = u"HLP_WListaSeleccionSaldo.htm"_s,
        .width = 15825,
        .height = 7035,
    };
    return decl;
}

WLISTASELECCIONSALDO::WLISTASELECCIONSALDO()
    : PartyList(Declaration(), {QStringLiteral("rfcempr"), QStringLiteral("nemp"), QStringLiteral("descemp")}, true)
{
}

void WLISTASELECCIONSALDO::QVPrepare()
{
    PartyList::QVPrepare();
    // The same object can be opened again, so a balance from an earlier choice must not survive.
    AV14SaldoI = qv::Currency();
}

bool WLISTASELECCIONSALDO::Qv_Enter_exec()
{
    PartyList::Qv_Enter_exec();
    AV8V2028 = AV8V2028.trimmed();
    // A client without an RFC gives 0.00 with no query, whatever opening balance its own row
    // shows.
    AV14SaldoI = AV8V2028.isEmpty() ? qv::Currency() : RfcBalance(AV11SucCve, AV12UniCve, AV8V2028);
    return true;
}

// Sums by RFC, not by client number: if clients 12 and 40 share an RFC with 100.00 and 250.50,
// choosing either gives 350.50.
qv::Currency WLISTASELECCIONSALDO::RfcBalance(short branch, short unit, const QString& rfc)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W07483"), QStringLiteral("WLISTASELECCIONSALDO"),
        QStringLiteral("SELECT SUM(SaldoInicialCxc) FROM ZEP.CATEMP WHERE (SucCve = ? AND UopCve = ?) "
                       "AND (UPPER(RTRIM(LTRIM(rfcempr))) = UPPER(RTRIM(LTRIM(?))))"));
    // Only the first 13 characters are compared, the size declared for the RFC column.
    c.SetShort(1, branch).SetShort(2, unit).SetText(3, rfc.left(13));
    qv::Currency sum;
    if (c.FetchFirst() == 0)
        sum = c.GetCurrency(1);   // a null sum reads as 0
    c.SetClosable();
    return sum;
}

} // namespace revenue
