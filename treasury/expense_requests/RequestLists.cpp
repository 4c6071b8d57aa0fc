/*
 * Declares three selection lists for the request header and ties each one's result column to an
 * out parameter. A list's constructor passes its static declaration to the base class and binds
 * result 0 to a member. FixedParameterList adds the step for the lists that depend on a year or a
 * branch: at start it puts the caller's value into the first filter and disables that field.
 */
#include "treasury/expense_requests/RequestLists.h"

#include <QLineEdit>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace treasury {

// fixedValue is virtual and answered by the derived list from its in parameter, so it is read
// here, at start, and not in the constructor, where that parameter still holds 0.
void FixedParameterList::QVStart()
{
    // The caller's value is the first filter's, shown and never typed.
    filterValues_[0] = int(fixedValue());
    // The value is set first so that it is already in place when the base class starts the list.
    SelectionList::QVStart();
    // Index 0 ties this class to the declarations: the fixed column must be the first filter, as
    // anio is in WQV0261 and SucCve in WQV02Q1.
    filters_[0]->setEnabled(false);
}

// The weekly periods of one year, from the typed period on. The statement compares the year with =
// and the rest with >=, so year 2024 and period 10 list periods 10 and later of 2024. Its
// placeholders follow the order of .filters (anio, periodo, fein, fema, femi, feju, fefi), so a
// filter that is moved or added has to change in both places.
const ListDecl& WQV0261::Declaration()
{
    static const QString day = u"dd/mm/yyyy"_s;
    // Built at the first call and kept for the life of the program, so the reference returned
    // stays valid for the screens that hold it.
    static const ListDecl decl{
        .object = u"WQV0261"_s,
        .caption = u"Selection List PERIODO"_s,
        .table = u"ZEP.PERIODO"_s,
        .cursor = u"W03202"_s,
        .gridWidget = u"ctrS20gs"_s,
        .sql = u"SELECT /*+ FIRST_ROWS(10) */ anio, fefi, feju, femi, fema, fein, periodo FROM ZEP.PERIODO "
               "WHERE anio = ? AND periodo >= ? AND fein >= ? AND fema >= ? AND femi >= ? AND feju >= ? "
               "AND fefi >= ? ORDER BY anio, periodo"_s,
        .selectColumns = {u"anio"_s, u"fefi"_s, u"feju"_s, u"femi"_s, u"fema"_s, u"fein"_s, u"periodo"_s},
        .fetchSize = 10,
        .filters = {
            {.widget = u"edtQVA368"_s, .caption = u"Año del Período"_s, .column = u"anio"_s,
             .picture = u"###0;-##0"_s},
            {.widget = u"edtQVVC369"_s, .caption = u"Número de Período"_s, .column = u"periodo"_s, .size = 2,
             .picture = u"##;-#"_s},
            {.widget = u"edtQVVC792"_s, .caption = u"Fecha Inicial"_s, .column = u"fein"_s, .type = ColType::Date,
             .size = 10, .picture = day},
            {.widget = u"edtQVVC793"_s, .caption = u"fema"_s, .column = u"fema"_s, .type = ColType::Date, .size = 10,
             .picture = day},
            {.widget = u"edtQVVC794"_s, .caption = u"femi"_s, .column = u"femi"_s, .type = ColType::Date, .size = 10,
             .picture = day},
            {.widget = u"edtQVVC795"_s, .caption = u"feju"_s, .column = u"feju"_s, .type = ColType::Date, .size = 10,
             .picture = day},
            {.widget = u"edtQVVC796"_s, .caption = u"Fecha Final"_s, .column = u"fefi"_s, .type = ColType::Date,
             .size = 10, .picture = day},
        },
        .columns = {
            {.column = u"periodo"_s, .field = u"periodo"_s, .caption = u"Número de Período"_s, .size = 2,
             .picture = u"##;-#"_s},
            {.column = u"fein"_s, .field = u"fein"_s, .caption = u"Fecha Inicial"_s, .type = ColType::Date,
             .size = 10, .picture = day},
            {.column = u"fema"_s, .field = u"fema"_s, .caption = u"fema"_s, .type = ColType::Date, .size = 10,
             .picture = day},
            {.column = u"femi"_s, .field = u"femi"_s, .caption = u"femi"_s, .type = ColType::Date, .size = 10,
             .picture = day},
            {.column = u"feju"_s, .field = u"feju"_s, .caption = u"feju"_s, .type = ColType::Date, .size = 10,
             .picture = day},
        },
        .results = {u"periodo"_s},
        .helpTopic = u"HLP_WQv0261.htm"_s,
        .width = 9600,
        .height = 6705,
        .emptyInvalidDate = true,   // an impossible date leaves the field blank
    };
    return decl;
}

// The index is the position in .results, so 0 is periodo, handed to the caller through frAV11V369.
WQV0261::WQV0261() : FixedParameterList(Declaration()) { bindResult(0, &frAV11V369); }

// Lists the branches with no value fixed by the caller, hence the plain SelectionList base. No
// statement is written out, only table, columns and order. The filters on SucRfc, SucCd, SucTel
// and SucHost are of the Like kind. SucCd, SucEdo, SucTel and SucHost can be filtered on and are
// selected, but the grid does not show them.
const ListDecl& WQV02J0::Declaration()
{
    static const ListDecl decl{
        .object = u"WQV02J0"_s,
        .caption = u"Selection List BCSUCURSALES"_s,
        .table = u"ZEP.VW_SUCURSAL_VOSK"_s,
        .cursor = u"W00832"_s,
        .gridWidget = u"ctrS20gs"_s,
        .selectColumns = {u"SucCd"_s, u"SucEdo"_s, u"SucTel"_s, u"SucHost"_s, u"SucCp"_s, u"SucRfc"_s,
                          u"SucCve"_s},
        .orderBy = {u"SucCve"_s},
        .fetchSize = 10,
        .filters = {
            {.widget = u"edtQVVCsuccve"_s, .caption = u"Clave de sucursal"_s, .column = u"SucCve"_s, .size = 2,
             .picture = u"#0;-0"_s},
            {.widget = u"edtQVVCsucrfc"_s, .caption = u"R.F.C. de la Sucursal"_s, .column = u"SucRfc"_s,
             .kind = FilterKind::Like, .type = ColType::Text, .size = 16, .picture = u">"_s, .upper = true},
            {.widget = u"edtQVVCsuccd"_s, .caption = u"C.d. - Sucursal"_s, .column = u"SucCd"_s,
             .kind = FilterKind::Like, .type = ColType::Text, .size = 30},
            {.widget = u"edtQVVCsuccp"_s, .caption = u"Codigo Postal - Sucursal"_s, .column = u"SucCp"_s,
             .type = ColType::Long, .size = 5, .picture = u"####0;-###0"_s},
            {.widget = u"edtQVVCsucedo"_s, .caption = u"Estado"_s, .column = u"SucEdo"_s, .size = 2,
             .picture = u"#0;-0"_s},
            {.widget = u"edtQVVCsuctel"_s, .caption = u"Telefono - Telefono"_s, .column = u"SucTel"_s,
             .kind = FilterKind::Like, .type = ColType::Text, .size = 15},
            {.widget = u"edtQVVCsuchost"_s, .caption = u"Direccion IP"_s, .column = u"SucHost"_s,
             .kind = FilterKind::Like, .type = ColType::Text, .size = 20},
        },
        .columns = {
            {.column = u"SucCve"_s, .field = u"SucCve"_s, .caption = u"Clave de sucursal"_s, .size = 2,
             .picture = u"#0;-0"_s},
            {.column = u"SucRfc"_s, .field = u"SucRfc"_s, .caption = u"R.F.C. de la Sucursal"_s,
             .type = ColType::Text, .size = 16},
            {.column = u"SucCp"_s, .field = u"SucCp"_s, .caption = u"Codigo Postal - Sucursal"_s,
             .type = ColType::Long, .size = 5, .picture = u"####0;-###0"_s},
        },
        .results = {u"SucCve"_s},
        .helpTopic = u"HLP_WQv02J0.htm"_s,
        .width = 8910,
        .height = 6705,
    };
    return decl;
}

// Result 0 is SucCve, the only column this list hands back.
WQV02J0::WQV02J0() : SelectionList(Declaration()) { bindResult(0, &frAV12pSucCv); }

// The units of one branch. SucCve is compared with = and UopCve with >=, so branch 3 with unit 5
// typed lists unit 5 and the ones after it in that branch.
const ListDecl& WQV02Q1::Declaration()
{
    static const ListDecl decl{
        .object = u"WQV02Q1"_s,
        .caption = u"Selection List BCUOPERATIVAS"_s,
        .table = u"ZEP.VW_UO_VOSK"_s,
        .cursor = u"W00872"_s,
        .gridWidget = u"ctrS10gs"_s,
        .sql = u"SELECT /*+ FIRST_ROWS(10) */ SucCve, UopRfc, UopCp, UopEdo, UopCve FROM ZEP.VW_UO_VOSK "
               "WHERE SucCve = ? AND UopCve >= ? ORDER BY SucCve, UopCve"_s,
        .selectColumns = {u"SucCve"_s, u"UopRfc"_s, u"UopCp"_s, u"UopEdo"_s, u"UopCve"_s},
        .fetchSize = 10,
        .filters = {
            {.widget = u"edtQVA47"_s, .caption = u"Clave de sucursal"_s, .column = u"SucCve"_s, .size = 2,
             .picture = u"#0;-0"_s},
            {.widget = u"edtQVVCuopcve"_s, .caption = u"Clave de unidad operativa"_s, .column = u"UopCve"_s,
             .size = 2, .picture = u"#0;-0"_s},
        },
        .columns = {
            {.column = u"UopCve"_s, .field = u"UopCve"_s, .caption = u"Clave de unidad operativa"_s, .size = 2,
             .picture = u"#0;-0"_s},
            {.column = u"UopEdo"_s, .field = u"UopEdo"_s, .caption = u"Estado"_s, .size = 2, .picture = u"#0;-0"_s},
            {.column = u"UopCp"_s, .field = u"UopCp"_s, .caption = u"Codigo Postal"_s, .type = ColType::Long,
             .size = 5, .picture = u"####0;-###0"_s},
            {.column = u"UopRfc"_s, .field = u"UopRfc"_s, .caption = u"R.F.C."_s, .type = ColType::Text,
             .size = 15},
        },
        .results = {u"UopCve"_s},
        .helpTopic = u"HLP_WQv02Q1.htm"_s,
        .width = 9180,
        .height = 4680,
    };
    return decl;
}

// Only the unit is handed back. The table is read by branch and unit together, so the caller has
// to use the key with the branch it passed in.
WQV02Q1::WQV02Q1() : FixedParameterList(Declaration()) { bindResult(0, &frAV6pUopCve); }

} // namespace treasury
