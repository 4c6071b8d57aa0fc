/*
 * Declares three selection lists as data and ties their chosen keys to the fields the caller
 * reads. Each Declaration holds one static ListDecl with the query, its filters, the grid columns
 * and the result columns, and each constructor passes that object to SelectionList and binds one
 * output field per result by position. The question marks, filters and selected columns follow one
 * order, so a column added or moved must be changed in all of them together.
 */
#include "treasury/available_cash/CaptureLists.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace treasury {

namespace {
// The pictures are shared by filters and grid columns, so that a value is typed and shown in one
// form; the part after the semicolon is for negative numbers. They are constructed at program
// start, so Declaration must not be called from a static initialiser of another source file, where
// they may not be built yet.
const QString kDay = u"dd/mm/yyyy"_s;
const QString kYear = u"###0;-##0"_s;
const QString kPeriod = u"##;-#"_s;
const QString kKey = u"#0;-0"_s;
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
} // namespace

// The bounds work column by column, not as one joined key: with year 2023 and period 10 typed,
// period 11 of 2024 passes them but period 3 of 2024 does not, as 3 is below 10. A row with a null
// in one of the five dates meets no bound on it and stays out of the list.
const ListDecl& WQV0260::Declaration()
{
    // Built once, at the first call; the reference returned stays valid until the program ends.
    // The dates feju and fefi are selected and filtered but have no grid column, so a row can be
    // left out by a date the user does not see.
    static const ListDecl decl{
        .object = u"WQV0260"_s,
        .caption = u"Selection List PERIODO"_s,
        .table = u"ZEP.PERIODO"_s,
        .cursor = u"W00752"_s,
        .gridWidget = u"ctrS20gs"_s,
        .sql = u"SELECT /*+ FIRST_ROWS(10) */ anio, periodo, fein, fema, femi, feju, fefi FROM ZEP.PERIODO "
               "WHERE anio >= ? AND periodo >= ? AND fein >= ? AND fema >= ? AND femi >= ? AND feju >= ? "
               "AND fefi >= ? ORDER BY anio, periodo"_s,
        .selectColumns = {u"anio"_s, u"periodo"_s, u"fein"_s, u"fema"_s, u"femi"_s, u"feju"_s, u"fefi"_s},
        .fetchSize = 10,
        .filters = {
            {.widget = u"edtQVVC368"_s, .caption = u"Año del Período"_s, .column = u"anio"_s, .picture = kYear},
            {.widget = u"edtQVVC369"_s, .caption = u"Número de Período"_s, .column = u"periodo"_s, .size = 2,
             .picture = kPeriod},
            {.widget = u"edtQVVC792"_s, .caption = u"Fecha Inicial"_s, .column = u"fein"_s, .type = ColType::Date,
             .size = 10, .picture = kDay},
            {.widget = u"edtQVVC793"_s, .caption = u"fema"_s, .column = u"fema"_s, .type = ColType::Date, .size = 10,
             .picture = kDay},
            {.widget = u"edtQVVC794"_s, .caption = u"femi"_s, .column = u"femi"_s, .type = ColType::Date, .size = 10,
             .picture = kDay},
            {.widget = u"edtQVVC795"_s, .caption = u"feju"_s, .column = u"feju"_s, .type = ColType::Date, .size = 10,
             .picture = kDay},
            {.widget = u"edtQVVC796"_s, .caption = u"Fecha Final"_s, .column = u"fefi"_s, .type = ColType::Date,
             .size = 10, .picture = kDay},
        },
        .columns = {
            {.column = u"anio"_s, .field = u"anio"_s, .caption = u"Año del Período"_s, .picture = kYear},
            {.column = u"periodo"_s, .field = u"periodo"_s, .caption = u"Número de Período"_s, .size = 2,
             .picture = kPeriod},
            {.column = u"fein"_s, .field = u"fein"_s, .caption = u"Fecha Inicial"_s, .type = ColType::Date,
             .size = 10, .picture = kDay},
            {.column = u"fema"_s, .field = u"fema"_s, .caption = u"fema"_s, .type = ColType::Date, .size = 10,
             .picture = kDay},
            {.column = u"femi"_s, .field = u"femi"_s, .caption = u"femi"_s, .type = ColType::Date, .size = 10,
             .picture = kDay},
        },
        .results = {u"anio"_s, u"periodo"_s},
        .helpTopic = u"HLP_WQv0260.htm"_s,
        .width = 9960,
        .height = 6705,
    };
    return decl;
}

WQV0260::WQV0260() : SelectionList(Declaration())
{
    // The index is the place in .results, not in the query or the grid: 0 is anio, 1 is periodo.
    // Swapping them would hand back the year as the period with no compile error, since both
    // fields are short.
    bindResult(0, &frAV12V368);
    bindResult(1, &frAV13V369);
}

// Reads the same view that ReadCashFlow joins for the unit names. The first four filters are lower
// bounds and the last three use LIKE, so their kind must stay FilterKind::Like to agree with the
// SQL. A null in UopRfc, UopTel or UopHost matches no pattern, not even %, and leaves the unit
// out.
const ListDecl& WQV02Q0::Declaration()
{
    static const ListDecl decl{
        .object = u"WQV02Q0"_s,
        .caption = u"Selection List BCUOPERATIVAS"_s,
        .table = u"ZEP.VW_UO_VOSK"_s,
        .cursor = u"W00852"_s,
        .gridWidget = u"ctrS20gs"_s,
        .sql = u"SELECT /*+ FIRST_ROWS(10) */ SucCve, UopCve, UopEdo, UopCp, UopRfc, UopTel, UopHost "
               "FROM ZEP.VW_UO_VOSK WHERE SucCve >= ? AND UopCve >= ? AND UopEdo >= ? AND UopCp >= ? "
               "AND UopRfc LIKE ? AND UopTel LIKE ? AND UopHost LIKE ? ORDER BY SucCve, UopCve"_s,
        .selectColumns = {u"SucCve"_s, u"UopCve"_s, u"UopEdo"_s, u"UopCp"_s, u"UopRfc"_s, u"UopTel"_s,
                          u"UopHost"_s},
        .fetchSize = 10,
        .filters = {
            {.widget = u"edtQVVC47"_s, .caption = u"Clave de sucursal"_s, .column = u"SucCve"_s, .size = 2,
             .picture = kKey},
            {.widget = u"edtQVVC48"_s, .caption = u"Clave de unidad operativa"_s, .column = u"UopCve"_s, .size = 2,
             .picture = kKey},
            {.widget = u"edtQVVC1059"_s, .caption = u"Estado"_s, .column = u"UopEdo"_s, .size = 2, .picture = kKey},
            {.widget = u"edtQVVC1061"_s, .caption = u"Codigo Postal"_s, .column = u"UopCp"_s, .type = ColType::Long,
             .size = 5, .picture = u"####0;-###0"_s},
            {.widget = u"edtQVVC1063"_s, .caption = u"R.F.C."_s, .column = u"UopRfc"_s, .kind = FilterKind::Like,
             .type = ColType::Text, .size = 15},
            {.widget = u"edtQVVC1064"_s, .caption = u"Teléfono"_s, .column = u"UopTel"_s, .kind = FilterKind::Like,
             .type = ColType::Text, .size = 15},
            {.widget = u"edtQVVC1065"_s, .caption = u"Dirección IP."_s, .column = u"UopHost"_s,
             .kind = FilterKind::Like, .type = ColType::Text, .size = 20},
        },
        .columns = {
            {.column = u"SucCve"_s, .field = u"SucCve"_s, .caption = u"Clave de sucursal"_s, .size = 2,
             .picture = kKey},
            {.column = u"UopCve"_s, .field = u"UopCve"_s, .caption = u"Clave de unidad operativa"_s, .size = 2,
             .picture = kKey},
            {.column = u"UopEdo"_s, .field = u"UopEdo"_s, .caption = u"Estado"_s, .size = 2, .picture = kKey},
            {.column = u"UopCp"_s, .field = u"UopCp"_s, .caption = u"Codigo Postal"_s, .type = ColType::Long,
             .size = 5, .picture = u"####0;-###0"_s},
        },
        .results = {u"SucCve"_s, u"UopCve"_s},
        .helpTopic = u"HLP_WQv02Q0.htm"_s,
        .width = 9150,
        .height = 6705,
    };
    return decl;
}

WQV02Q0::WQV02Q0() : SelectionList(Declaration())
{
    // Branch and unit are handed back together because a unit number alone does not identify a
    // unit; the joins in CashFlow.cpp match on both.
    bindResult(0, &frAV12V47);
    bindResult(1, &frAV13V48);
}

// Four columns come back because together they are the key of a captured row: PINSERTADISPLIQ_MOD
// updates by the same four. The column periodo is not among them; that module stores the period
// number in numper and periodo alike. The two amounts can be filtered but are not in the grid.
const ListDecl& WQV08W0::Declaration()
{
    // The fetch size equals the number in the FIRST_ROWS hint, 9 here and 10 in the other two
    // lists. The hint asks Oracle for a plan that brings that many first rows quickly, so change
    // the two together.
    static const ListDecl decl{
        .object = u"WQV08W0"_s,
        .caption = u"Lista de Selección CAPDISPONIBLE"_s,
        .table = u"ZEP.CAPDISPONIBLE"_s,
        .cursor = u"W04962"_s,
        .gridWidget = u"ctrS20gs"_s,
        .sql = u"SELECT /*+ FIRST_ROWS(9) */ SucCve, UopCve, numper, anio, periodo, impdisponible, impdisponible2 "
               "FROM ZEP.CAPDISPONIBLE WHERE SucCve >= ? AND UopCve >= ? AND numper >= ? AND anio >= ? "
               "AND periodo >= ? AND impdisponible >= ? AND impdisponible2 >= ? "
               "ORDER BY SucCve, UopCve, numper, anio"_s,
        .selectColumns = {u"SucCve"_s, u"UopCve"_s, u"numper"_s, u"anio"_s, u"periodo"_s, u"impdisponible"_s,
                          u"impdisponible2"_s},
        .fetchSize = 9,
        .filters = {
            {.widget = u"edtQVVCsuccve"_s, .caption = u"Clave de sucursal"_s, .column = u"SucCve"_s, .size = 2,
             .picture = kKey},
            {.widget = u"edtQVVCuopcve"_s, .caption = u"Clave de unidad operativa"_s, .column = u"UopCve"_s,
             .size = 2, .picture = kKey},
            {.widget = u"edtQVVCnumper"_s, .caption = u"Número de Período"_s, .column = u"numper"_s, .size = 2,
             .picture = kPeriod},
            {.widget = u"edtQVVCanio"_s, .caption = u"Año del Período"_s, .column = u"anio"_s, .picture = kYear},
            {.widget = u"edtQVVCperiodo"_s, .caption = u"Número de Período"_s, .column = u"periodo"_s, .size = 2,
             .picture = kPeriod},
            {.widget = u"edtQVVCimpdisponible"_s, .caption = u"Importe Disponible"_s, .column = u"impdisponible"_s,
             .type = ColType::Money, .size = 12, .picture = kAmount, .decimals = 2},
            {.widget = u"edtQVVCimpdisponible2"_s, .caption = u"Importe Disponible 2"_s,
             .column = u"impdisponible2"_s, .type = ColType::Money, .size = 12, .picture = kAmount, .decimals = 2},
        },
        .columns = {
            {.column = u"SucCve"_s, .field = u"SucCve"_s, .caption = u"Clave de sucursal"_s, .size = 2,
             .picture = kKey},
            {.column = u"UopCve"_s, .field = u"UopCve"_s, .caption = u"Clave de unidad operativa"_s, .size = 2,
             .picture = kKey},
            {.column = u"numper"_s, .field = u"numper"_s, .caption = u"Número de Período"_s, .size = 2,
             .picture = kPeriod},
            {.column = u"anio"_s, .field = u"anio"_s, .caption = QString(), .picture = kYear},
        },
        .results = {u"SucCve"_s, u"UopCve"_s, u"numper"_s, u"anio"_s},
        .helpTopic = u"HLP_WQv08W0.htm"_s,
        .width = 8895,
        .height = 6030,
    };
    return decl;
}

WQV08W0::WQV08W0() : SelectionList(Declaration())
{
    bindResult(0, &frAV12pSucCv);
    bindResult(1, &frAV13pUopCv);
    bindResult(2, &frAV14pnumpe);
    bindResult(3, &frAV15panio);
}

} // namespace treasury
