/*
 * Declares the warehouse screen as data and adds the two hooks that give it its names. Table,
 * columns, fields, cursors and layout sit in one static declaration, which is handed to the base
 * class. When a field is passed, checkField runs the lookup that belongs to its number and can
 * fail it; after a load, showNames runs the same lookups without messages. Hooks and declaration
 * are tied by column names and field numbers, so a change in one needs the matching change in the
 * other.
 */
#include "single_window/catalogs/TALMACENES.h"

#include "single_window/catalogs/CatalogLookups.h"

#include "runtime/screens/ScreenDecl.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

// No sql is given: a BranchName read goes through the shared reader, which gets the cursor name
// and the screen's object. SucDesc must stay the name of the derived field in the declaration,
// where the text is shown.
const LookupDecl kBranch{.cursor = u"T00024"_s, .keys = {u"SucCve"_s}, .name = u"SucDesc"_s,
                         .missing = u"BCSucursales"_s, .read = LookupRead::BranchName};
// Key order matters: the first key is read as the branch and the second as the unit, so SucCve 3
// with UopCve 12 asks for unit 12 of branch 3.
const LookupDecl kUnit{.cursor = u"T00025"_s, .keys = {u"SucCve"_s, u"UopCve"_s}, .name = u"UopRazon"_s,
                       .missing = u"BCUOperativas"_s, .read = LookupRead::UnitName};
// With no read given, LookupRead::Statement applies, so this sql runs and AlmEdo is bound to its
// one marker.
const LookupDecl kState{.cursor = u"T00026"_s, .sql = u"SELECT EdoNom AS AlmEdoDes FROM ZEP.ESTADOS WHERE EdoCve = ? "_s,
                        .keys = {u"AlmEdo"_s}, .name = u"AlmEdoDes"_s, .missing = u"SubAlmEdo"_s};

// Fields 1, 2 and 7 stand for a row of another catalog: it must exist.
bool checkField(TransactionScreen& s, int level, int field)
{
    // Level 1 is the header, the one level this screen declares.
    if (level != 1)
        return true;
    switch (field) {
    case 1:
        return CheckLookup(s, kBranch);
    case 2:
        return CheckLookup(s, kUnit);
    // AlmEdo carries number 7 in the declared fields. A state with no row empties AlmEdoDes and
    // fails the field with the SubAlmEdo text.
    case 7:
        return CheckLookup(s, kState);
    default:
        return true;
    }
}

// A warehouse shown or emptied shows its names again (no message).
void showNames(TransactionScreen& s)
{
    // The results are not needed: ReadLookup has already emptied the name of a key with no row, so
    // no name of the previous record stays on screen.
    for (const LookupDecl* l : {&kBranch, &kUnit, &kState})
        ReadLookup(s, *l);
}

} // namespace

const TransactionDecl& TALMACENES::Declaration()
{
    // Both halves are two characters wide, like the size 2 of the branch, unit and state columns
    // that share it.
    static const QString two = u"#0;-0"_s;
    // Built on the first call and shared from then on, so it must hold nothing that belongs to one
    // window. AlmCve comes first among the columns but last in keyOrder, where branch and unit
    // lead. keyField 3 is its field number, the point at which the three-part key is complete, and
    // lastField 10 is that of AlmHost; both change if fields are renumbered. AlmTipoDeArea and
    // AlmTipoDeGasto have columns but no field. The delete check names all three key parts, since
    // a warehouse number alone may recur under another unit.
    static const TransactionDecl decl{
        .object = u"TALMACENES"_s,
        .caption = u"Almacenes Comunitarios"_s,
        .header = {
            .table = u"ZEP.BCALMACENES"_s,
            .description = u"Almacenes Comunitarios"_s,
            // In the order every statement of the screen names them.
            .columns = {
                {.name = u"AlmCve"_s, .size = 4, .key = true, .picture = u"###0;-##0"_s, .attrNo = 67,
                 .caption = u"Almacén"_s},
                {.name = u"AlmDes"_s, .type = ColType::Text, .size = 40, .picture = u">"_s, .upper = true,
                 .attrNo = 57, .caption = u" "_s},
                {.name = u"AlmDir"_s, .type = ColType::Text, .size = 50, .nullable = true, .picture = u">"_s,
                 .upper = true, .attrNo = 58, .caption = u"Dirección"_s},
                {.name = u"AlmCd"_s, .type = ColType::Text, .size = 30, .attrNo = 59, .caption = u"Ciudad"_s},
                {.name = u"AlmCp"_s, .type = ColType::Long, .size = 5, .picture = u"####0;-###0"_s, .attrNo = 62,
                 .caption = u"Código Postal"_s},
                {.name = u"AlmTel"_s, .type = ColType::Text, .size = 15, .attrNo = 63, .caption = u"Teléfono"_s},
                {.name = u"AlmHost"_s, .type = ColType::Text, .size = 20, .attrNo = 64, .caption = u"Dirección IP"_s},
                {.name = u"AlmTipoDeArea"_s, .size = 1},
                {.name = u"AlmTipoDeGasto"_s, .size = 1},
                {.name = u"SucCve"_s, .size = 2, .key = true, .picture = two, .attrNo = 41, .caption = u"Sucursal"_s},
                {.name = u"UopCve"_s, .size = 2, .key = true, .picture = two, .attrNo = 42,
                 .caption = u"U. Operativa"_s},
                {.name = u"AlmEdo"_s, .size = 2, .picture = two, .attrNo = 60, .caption = u"Estado"_s},
            },
            .fields = {
                {.column = u"SucCve"_s, .widget = u"edtQVA41"_s, .number = 1, .row = 0, .col = 0},
                {.column = u"SucDesc"_s, .widget = u"edtQVA68"_s, .kind = FieldKind::Disabled, .label = u" "_s,
                 .picture = u">"_s, .derived = true, .row = 0, .col = 2, .span = 3, .chars = 60},
                {.column = u"UopCve"_s, .widget = u"edtQVA42"_s, .number = 2, .row = 1, .col = 0},
                {.column = u"UopRazon"_s, .widget = u"edtQVA69"_s, .kind = FieldKind::Disabled, .label = u" "_s,
                 .picture = u">"_s, .derived = true, .row = 1, .col = 2, .span = 3, .chars = 50},
                {.column = u"AlmCve"_s, .widget = u"edtQVA67"_s, .number = 3, .row = 2, .col = 0},
                {.column = u"AlmDes"_s, .widget = u"edtQVA57"_s, .number = 4, .row = 2, .col = 2, .span = 3},
                {.column = u"AlmDir"_s, .widget = u"edtQVA58"_s, .number = 5, .row = 3, .col = 0, .span = 5},
                {.column = u"AlmCd"_s, .widget = u"edtQVA59"_s, .number = 6, .row = 4, .col = 0, .span = 5},
                {.column = u"AlmEdo"_s, .widget = u"edtQVA60"_s, .number = 7, .row = 5, .col = 0},
                {.column = u"AlmEdoDes"_s, .widget = u"edtQVA61"_s, .kind = FieldKind::Disabled, .label = u" "_s,
                 .picture = u">"_s, .derived = true, .row = 5, .col = 2, .chars = 20},
                {.column = u"AlmCp"_s, .widget = u"edtQVA62"_s, .number = 8, .row = 5, .col = 4},
                {.column = u"AlmTel"_s, .widget = u"edtQVA63"_s, .number = 9, .row = 6, .col = 0},
                {.column = u"AlmHost"_s, .widget = u"edtQVA64"_s, .number = 10, .row = 6, .col = 4},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00022"_s},     {CursorRole::Read, u"T00023"_s},
                {CursorRole::Navigate, u"T00027"_s}, {CursorRole::Insert, u"T00029"_s},
                {CursorRole::Update, u"T000210"_s},  {CursorRole::Delete, u"T000211"_s},
            },
            .keyOrder = {u"SucCve"_s, u"UopCve"_s, u"AlmCve"_s},
            .lastField = 10,
            .keyField = 3,
        },
        .deleteChecks = {
            {.cursor = u"T00028"_s, .table = u"ZEP.MAIZ"_s, .columnRead = u"maidcontrato"_s,
             .columns = {u"SucCve"_s, u"UopCve"_s, u"AlmCve"_s}, .keyColumns = {u"SucCve"_s, u"UopCve"_s, u"AlmCve"_s},
             .description = u"Maiz"_s},
        },
        .left = 45,
        .top = 510,
        .width = 10605,
        .height = 6465,
        .deleteButton = true,
        .enterButton = u"Btn_enter"_s,
        .hooks = {.fieldCheck = checkField, .afterLoad = showNames},
    };
    return decl;
}

// The base class gets the same static declaration that the registry is given, so a change to it
// reaches both.
TALMACENES::TALMACENES() : TransactionScreen(Declaration()) {}

} // namespace single_window
