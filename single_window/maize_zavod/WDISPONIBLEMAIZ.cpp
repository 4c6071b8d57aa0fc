/*
 * Lists the budget commitments of one contract that a given ZAVOD draws on, with the amount of
 * each and the budget left, and changes nothing. The caller fills the frAV members before the
 * screen starts; QVStart copies them to the read-only panel and then calls Reload, for which
 * bindParameters supplies the values of the query. Those values come from the members and not from
 * the panel, so the panel fields serve for display alone.
 */
#include "single_window/maize_zavod/WDISPONIBLEMAIZ.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/screens/FormBuilder.h"

#include <QPushButton>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {
// Positive and negative halves are both 14 characters wide, the size of the two money columns.
const QString kMoney = u"###,###,##0.00;-##,###,##0.00"_s;
}

// The five placeholders count in the order of the text, and the first two stand in the select
// list, ahead of the main WHERE: folio and year for the budget subquery, then contract and year,
// then the folio again for EXISTS. Moving a subquery changes the numbering that bindParameters
// follows.
const ListDecl& WDISPONIBLEMAIZ::Declaration()
{
    // EXISTS keeps one row per commitment: three movements naming it still give one line, where a
    // join would give three. In the budget sum a null month counts as 0, so January 100 with
    // eleven nulls gives 100. The inner join drops movements without a budget row before LIMIT 1
    // picks one: within one branch and unit, if CGMCONSEC 4 has none and 3 has one, the budget of
    // 3 is shown. With no such movement the column is null, as is ImporteTotalCE for a commitment
    // without monthly lines.
    static const ListDecl decl{
        .object = u"WDISPONIBLEMAIZ"_s,
        .caption = u"Disponibildad En Contratos de Maíz"_s,
        .table = u"ZOZIDIZER3.COMPROMETIDO"_s,
        .cursor = u"W01072"_s,
        .gridWidget = u"ctrS11gs"_s,
        // The commitments of the contract in the ZAVOD's year that a movement
        // of the ZAVOD at their own branch and unit names; what each commits,
        // and the budget left on the line of the last movement of the ZAVOD
        // naming it whose budget line exists.
        .sql = u"SELECT /*+ FIRST_ROWS(9) */ C.SucCve, C.UniCve, C.AyoCeCopre, C.Folio, C.Num_Cont, "
               "(SELECT SUM(D.ImporteMes) FROM ZOZIDIZER3.COMPROMETIDOMOV D WHERE D.SucCve = C.SucCve "
               "AND D.UniCve = C.UniCve AND D.AyoCeCopre = C.AyoCeCopre AND D.Folio = C.Folio) AS ImporteTotalCE, "
               "(SELECT COALESCE(V.ENERO, 0) + COALESCE(V.FEBRERO, 0) + COALESCE(V.MARZO, 0) + COALESCE(V.ABRIL, 0) "
               "+ COALESCE(V.MAYO, 0) + COALESCE(V.JUNIO, 0) + COALESCE(V.JULIO, 0) + COALESCE(V.AGOSTO, 0) "
               "+ COALESCE(V.SEPTIEMBRE, 0) + COALESCE(V.OCTUBRE, 0) + COALESCE(V.NOVIEMBRE, 0) "
               "+ COALESCE(V.DICIEMBRE, 0) FROM ZOZIDIZER3.CEGAPMOVTOS L INNER JOIN ZOZIDIZER3.V_CECOPRE_TOTAL V "
               "ON V.SUCURSAL = L.CGMSUCCVE AND V.UNIDAD_OPERATIVA = L.CGMUNICVE AND V.AYO = L.CGAYO "
               "AND V.AREA = L.CGMAREACVE AND V.PARTIDA = L.CGMPARTCVE AND V.CECOPRE = C.Folio "
               "WHERE L.CGFOLIO = ? AND L.CGAYO = ? AND L.CGTPODOC = 12 AND L.CgmFolioCECOPRE = C.Folio "
               "ORDER BY L.SUCCVE DESC, L.UNICVE DESC, L.CGAYO DESC, L.CGFOLIO DESC, L.CGTPODOC DESC, "
               "L.CGMCONSEC DESC LIMIT 1) AS Disponibilidad "
               "FROM ZOZIDIZER3.COMPROMETIDO C WHERE TRIM(C.Num_Cont) = ? AND C.AyoCeCopre = ? AND EXISTS "
               "(SELECT 1 FROM ZOZIDIZER3.CEGAPMOVTOS E WHERE E.SUCCVE = C.SucCve AND E.UNICVE = C.UniCve "
               "AND E.CGAYO = C.AyoCeCopre AND E.CGFOLIO = ? AND E.CGTPODOC = 12 AND E.CgmFolioCECOPRE = C.Folio) "
               "ORDER BY C.SucCve, C.UniCve, C.AyoCeCopre, C.Folio"_s,
        .selectColumns = {u"SucCve"_s, u"UniCve"_s, u"AyoCeCopre"_s, u"Folio"_s, u"Num_Cont"_s,
                          u"ImporteTotalCE"_s, u"Disponibilidad"_s},
        .fetchSize = 9,
        .columns = {
            {.column = u"SucCve"_s, .field = u"SucCve"_s, .caption = u"Suc"_s, .size = 2, .picture = u"#0;-0"_s},
            {.column = u"UniCve"_s, .field = u"UniCve"_s, .caption = u"Uni."_s, .size = 1, .picture = u"0"_s},
            {.column = u"AyoCeCopre"_s, .field = u"AyoCeCopre"_s, .caption = u"Año"_s, .size = 4,
             .picture = u"###0;-##0"_s},
            {.column = u"Folio"_s, .field = u"Folio"_s, .caption = u"Cecopre"_s, .type = ColType::Long, .size = 6,
             .picture = u"#####0;-####0"_s},
            {.column = u"Num_Cont"_s, .field = u"Num_Cont"_s, .caption = u"Contrato"_s, .type = ColType::Text,
             .size = 80},
            {.column = u"ImporteTotalCE"_s, .field = u"ImporteTotalCE"_s, .caption = u"Monto Original"_s,
             .type = ColType::Money, .size = 14, .picture = kMoney},
            {.column = u"Disponibilidad"_s, .field = u"Disponibilidad"_s, .caption = u"Disponibilidad"_s,
             .type = ColType::Money, .size = 14, .picture = kMoney},
        },
        .helpTopic = u"HLP_WDisponibleMaiz.htm"_s,
        .width = 13050,
        .height = 4530,
        .datastore = u"Finanzas"_s,
    };
    return decl;
}

// QVStart repeats these field names as literals, so a field renamed here has to be renamed there
// as well.
const FormDecl& WDISPONIBLEMAIZ::Panel()
{
    static const FormDecl decl{
        .object = u"WDISPONIBLEMAIZ"_s,
        .caption = u"Disponibildad En Contratos de Maíz"_s,
        .fields = {
            {.name = u"edtQVVCgayo"_s, .caption = u"Año Zavod :"_s, .kind = FormFieldKind::Whole, .digits = 4,
             .picture = u"###0;-##0"_s, .readOnly = true},
            {.name = u"edtQVVNocegap"_s, .caption = u"No. Zavod :"_s, .kind = FormFieldKind::Whole, .digits = 6,
             .picture = u"#####0;-####0"_s, .readOnly = true, .newRow = false},
            {.name = u"edtQVVFecharecepcion"_s, .kind = FormFieldKind::Date, .readOnly = true, .newRow = false},
            {.name = u"edtQVVNocontrato1"_s, .kind = FormFieldKind::Text, .chars = 40, .length = 80,
             .readOnly = true, .newRow = false},
            {.name = u"edtQVVCrprovnume"_s, .caption = u"Proveedor :"_s, .kind = FormFieldKind::Whole, .digits = 6,
             .picture = u"###0;-##0"_s, .readOnly = true},
            {.name = u"edtQVVCpprovrfc"_s, .kind = FormFieldKind::Text, .chars = 13, .length = 13, .upper = true,
             .readOnly = true, .newRow = false},
            {.name = u"edtQVVCpprovrazonsocial"_s, .kind = FormFieldKind::Text, .chars = 40, .length = 80,
             .upper = true, .readOnly = true, .newRow = false},
        },
        // The contract after the ZAVOD's year, number and date, the supplier's
        // RFC and name after his number: each row at its own widths, so that
        // the contract's forty characters show inside the panel.
        .rowsApart = true,
    };
    return decl;
}

// The address of Panel() can be handed to the base because the declaration is a local static,
// which lives until the program ends.
WDISPONIBLEMAIZ::WDISPONIBLEMAIZ() : WorkPanel(Declaration(), {.panel = &Panel()})
{
    setDesignedPlacement(45, 360, decl_.width, decl_.height);
    if (QPushButton* enter = Button(u"Btn_enter"_s))
        enter->hide();   // nothing to confirm
}

void WDISPONIBLEMAIZ::QVStart()
{
    WorkPanel::QVStart();
    DeclaredForm& v = *Values();
    v.SetWhole(u"edtQVVCgayo"_s, frAV5CgAyo);
    v.SetWhole(u"edtQVVNocegap"_s, frAV6NoZavod);
    v.SetDate(u"edtQVVFecharecepcion"_s, frAV7FechaRe);
    // Only trailing blanks are dropped for display, while bindParameters trims both ends for the
    // query.
    v.SetText(u"edtQVVNocontrato1"_s, qv::RTrim(frAV8NoContr));
    v.SetWhole(u"edtQVVCrprovnume"_s, frAV9CrProvN);
    v.SetText(u"edtQVVCpprovrfc"_s, frAV11CPProv);
    v.SetText(u"edtQVVCpprovrazonsocial"_s, frAV10CPProv);
    v.ShowAll();
    Reload();
}

void WDISPONIBLEMAIZ::bindParameters(qv::data::Cursor& c)
{
    // Year and folio are bound twice because each placeholder takes its own value: folio 812 and
    // year 2024 are bound as 812, 2024, contract, 2024, 812. The contract is trimmed to match
    // TRIM(C.Num_Cont), since a blank left in front would match no row; letter case is left as it
    // is on both sides.
    c.SetLong(1, frAV6NoZavod).SetShort(2, frAV5CgAyo).SetText(3, qv::Trim(frAV8NoContr));
    c.SetShort(4, frAV5CgAyo).SetLong(5, frAV6NoZavod);
}

} // namespace single_window
