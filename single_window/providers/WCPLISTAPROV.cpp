/*
 * Lets the user pick one provider and returns it through the four screen parameters. QVPrepare
 * empties them, bindParameters feeds the filters to the query, and Qv_Enter_exec fills them from
 * the current row and closes the list. The caller reads them when QVObjDsp returns, so an empty
 * RFC tells it that nothing was chosen.
 */
#include "single_window/providers/WCPLISTAPROV.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

// A blank filter becomes "%%", which matches any value except NULL, so it does not narrow the
// list. The function of the same name in WCPCATPROV.cpp does the opposite: there a blank gives no
// pattern and finds nothing.
QString contains(const QVariant& filter)
{
    return u"%"_s + qv::Trim(filter.toString()).toUpper() + u"%"_s;
}

} // namespace

const ListDecl& WCPLISTAPROV::Declaration()
{
    // The texts of the Grupo CASE are more than display: Qv_Enter_exec works out the group number
    // from how they begin, so the two have to be changed together. The order of the filters here
    // gives the indexes that bindParameters uses.
    static const ListDecl decl{
        .object = u"WCPLISTAPROV"_s,
        .caption = u"Lista de selección de proveedores"_s,
        .table = u"ZEP.CPPROVEEDORES"_s,
        .cursor = u"W00202"_s,
        .gridWidget = u"ctrS10gs"_s,
        .sql = u"SELECT CPprovrfc, CASE CPprovtipo WHEN 1 THEN 'Personas físicas' WHEN 2 THEN 'Personas morales' "
               "ELSE '0' END AS Regimen, CPprovnum, CPprovrazonsocial, CPprovcurp, CASE CPprovgrupo WHEN 1 THEN "
               "'Bienes y servicios' WHEN 2 THEN 'Maíz' ELSE '0' END AS Grupo, CPprovgrupo FROM ZEP.CPPROVEEDORES "
               "WHERE CPprovnum >= ? AND UPPER(CPprovrfc) LIKE ? AND UPPER(CPprovrazonsocial) LIKE ? "
               "ORDER BY CPprovnum"_s,
        .fetchSize = 15,
        .filters = {
            {.widget = u"edtQVVC2028"_s, .caption = u"R.F.C.:"_s, .column = u"CPprovrfc"_s, .kind = FilterKind::Like,
             .type = ColType::Text, .size = 13, .upper = true},
            {.widget = u"edtQVVCprovnum"_s, .caption = u"PROVEEDOR:"_s, .column = u"CPprovnum"_s,
             .type = ColType::Long, .size = 6, .picture = u"#####0;-####0"_s},
            {.widget = u"edtQVVCrazonsocial"_s, .caption = u"NOMBRE:"_s, .column = u"CPprovrazonsocial"_s,
             .kind = FilterKind::Like, .type = ColType::Text, .size = 80, .upper = true},
        },
        .columns = {
            {.column = u"CPprovrfc"_s, .field = u"CPprovrfc"_s, .caption = u"RFC"_s, .type = ColType::Text, .size = 13},
            {.column = u"Regimen"_s, .field = u"Regimen"_s, .caption = u"Régimen fiscal"_s, .type = ColType::Text,
             .size = 16},
            {.column = u"CPprovnum"_s, .field = u"CPprovnum"_s, .caption = u"No. de proveedor"_s,
             .type = ColType::Long, .size = 6, .picture = u"#####0;-####0"_s},
            {.column = u"CPprovrazonsocial"_s, .field = u"CPprovrazonsocial"_s, .caption = u"Nombre o Razón social"_s,
             .type = ColType::Text, .size = 80},
            {.column = u"CPprovcurp"_s, .field = u"CPprovcurp"_s, .caption = u"CURP"_s, .type = ColType::Text,
             .size = 18},
            {.column = u"Grupo"_s, .field = u"Grupo"_s, .caption = u"Grupo"_s, .type = ColType::Text, .size = 18},
        },
        .helpTopic = u"HLP_WCPListaprov.htm"_s,
        .width = 14430,
        .height = 7245,
    };
    return decl;
}

WCPLISTAPROV::WCPLISTAPROV() : ListScreen(Declaration()) {}

void WCPLISTAPROV::QVPrepare()
{
    ListScreen::QVPrepare();
    // Output only: whatever the caller passed, a list closed without a
    // choice gives the empty values.
    frAV12V2028.clear();
    frAV13vprovn = 0;
    frAV14vrazon.clear();
    frAV15VCPpro = 0;
}

void WCPLISTAPROV::bindParameters(qv::data::Cursor& c)
{
    // The filters are numbered as declared (0 RFC, 1 number, 2 name), but the query asks for the
    // number first. An empty number converts to 0 and gives CPprovnum >= 0. The three tests are
    // joined by AND, so number 500 with the name "maiz" lists the providers from 500 up whose name
    // contains MAIZ.
    c.SetLong(1, FilterValue(1).toInt());
    c.SetText(2, contains(FilterValue(0)));
    c.SetText(3, contains(FilterValue(2)));
}

bool WCPLISTAPROV::Qv_Enter_exec()
{
    readCurrentRow();
    // Without a current row the RFC is empty and the parameters keep the empty values of
    // QVPrepare; the list closes all the same.
    if (!qv::RTrim(RowValue(u"CPprovrfc"_s).toString()).isEmpty()) {
        frAV12V2028 = qv::RTrim(RowValue(u"CPprovrfc"_s).toString());
        frAV13vprovn = RowValue(u"CPprovnum"_s).toInt();
        frAV14vrazon = qv::RTrim(RowValue(u"CPprovrazonsocial"_s).toString());
        const QString group = RowValue(u"Grupo"_s).toString();
        // "Bienes y servicios" gives 1, "Maíz" gives 2 and the "0" of the CASE gives 0. The prefix
        // "Ma" ends before the accented letter, so the test does not depend on it.
        frAV15VCPpro = group.startsWith(u"Bienes"_s) ? 1 : group.startsWith(u"Ma"_s) ? 2 : 0;
    }
    RequestClose();
    return true;
}

} // namespace single_window
