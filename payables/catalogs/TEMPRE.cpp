/*
 * Describes a four-level screen: the branch as header, its units as the first grid, and under the
 * unit the warehouses and the accounting codes as two sibling grids. Small helper functions build
 * the repeated column and cell shapes, and Declaration puts them together with the choice lists
 * and the delete checks. A level's number comes from its place, the header being 1 and the grids
 * 2, 3 and 4 in order, and both parent and the checks refer to it. Each child table repeats the
 * keys of the levels above it, which is how its rows are tied to their branch and unit.
 */
#include "payables/catalogs/TEMPRE.h"

#include "runtime/screens/DeclHelpers.h"
#include "runtime/screens/ScreenDecl.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace payables {

namespace {

// Shared by the four account parts of a policy code: cuenta1, subcta, ssubcta and auxiliar.
const QString kAccount = u"###0;-##0"_s;

// A two-digit numeric key. The caption stays empty for the parent keys a child table repeats,
// since these have no grid column and are never shown there. The warehouse key is text of five
// characters and is therefore written out in full below.
ColumnDecl key(const QString& name, const QString& picture = u"#0;-0"_s, const QString& caption = {}) {
    return ColumnDecl{.name = name, .size = 2, .key = true, .picture = picture, .caption = caption};
}
// A descriptive text held in capitals; the picture and the upper flag are set together so that
// display and stored value agree.
ColumnDecl name(const QString& column, int size, const QString& caption) {
    return ColumnDecl{.name = column, .type = ColType::Text, .size = size, .picture = u">"_s, .upper = true,
                      .caption = caption};
}
// A numeric column outside the key. The picture is left empty for tmov, tconcep and taplica,
// because their cells show the caption of a list entry instead of the number.
ColumnDecl number(const QString& column, int digits, const QString& picture) {
    return ColumnDecl{.name = column, .size = digits, .picture = picture};
}
// A cell that can be changed on new and existing rows alike. Key cells are not built here: they
// are NewRowOnly, since changing the key of an existing row would make it a different row. The
// field argument is the cell's position in the row, counted from 1.
GridColumnDecl cell(const QString& column, const QString& caption, int length, int field, int width,
                    const QString& list = {}) {
    // Naming a list is what turns the cell into a choice; without one it is typed text. The name
    // must be one of those under lists in the declaration.
    return GridColumnDecl{.column = column, .caption = caption, .length = length, .edit = CellEdit::Always,
                          .kind = list.isEmpty() ? CellKind::Text : CellKind::List, .field = field, .list = list,
                          .width = width};
}
// Turns captions into the value and caption pairs of a choice list, the value being the caption's
// position. For Concepto, RNE gets 1, IVA 2 and Factoraje Descontado 7. Those numbers are what the
// rows store, so a new caption belongs at the end: one put in the middle would change the meaning
// of the rows already saved.
QList<QPair<QVariant, QString>> entries(std::initializer_list<const char*> captions) {
    QList<QPair<QVariant, QString>> out;
    int k = 0;
    // The counter is raised before use, so the values start at 1 and a code of 0 matches no entry.
    // The captions are UTF-8 literals and are converted as such.
    for (const char* c : captions) out.append({QVariant(++k), QString::fromUtf8(c)});
    return out;
}

} // namespace

// Both lower grids name level 2 as parent, so they hang from the unit and not from each other. The
// calculator indexes count the grid columns from 0: 0 is nserial and 4 to 7 are the account parts,
// while 1 to 3 are the choice lists and are left out. Inserting or moving a column means adjusting
// them. In each grid lastField equals the number of its last cell.
const TransactionDecl& TEMPRE::Declaration() {
    // The delete checks work by level. The one without a level guards the branch, looking for
    // units; those of level 2 guard a unit, looking for warehouses, contra-recibos and delivery
    // notes; that of level 3 guards a warehouse, matching on all three keys. The accounting codes
    // in ZEP.EMPRE3 have no check, so they don't hold a unit back. A new table that refers to a
    // unit needs its own entry here, or the unit could be deleted from under it.
    static const TransactionDecl decl{
        .object = u"TEMPRE"_s,
        .caption = u"Codificación de la póliza contable"_s,
        .header = {
            .table = u"ZEP.EMPRE"_s,
            .description = u"Cátalogo de sucursales"_s,
            .columns = {key(u"emprempr"_s, u"##;-#"_s, u"Sucursal :"_s), name(u"emprnome"_s, 20, u" "_s)},
            .fields = {
                {.column = u"emprempr"_s, .widget = u"edtQVA140"_s, .number = 1, .row = 0, .col = 0},
                {.column = u"emprnome"_s, .widget = u"edtQVA150"_s, .number = 2, .row = 0, .col = 2},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00248"_s},       {CursorRole::Read, u"T00249"_s},
                {CursorRole::Navigate, u"T002410"_s},  {CursorRole::ChildKeys, u"T002433"_s},
                {CursorRole::Insert, u"T002412"_s},    {CursorRole::Update, u"T002413"_s},
                {CursorRole::Delete, u"T002414"_s},
            },
            .lastField = 2,
            // A branch is deleted only without units: nothing goes with it.
            .deleteQuestion = u"Realmente desea eliminar estos datos?"_s,
        },
        .grids = {
            // Level 2: the units of the branch, one at a time.
            {
                .table = u"ZEP.EMPRE1"_s,
                .columns = {
                    key(u"emprempr"_s),
                    key(u"emprsuc"_s, u"#"_s, u"Unidad Operativa:"_s),
                    name(u"emprnoms"_s, 20, u" "_s),
                    // Kept with the unit, read and written back; never shown.
                    number(u"ultimov"_s, 2, u"#0;-0"_s),
                },
                .gridColumns = {
                    {.column = u"emprsuc"_s, .caption = u"Unidad Operativa:"_s, .length = 2,
                     .edit = CellEdit::NewRowOnly, .field = 1},
                    cell(u"emprnoms"_s, u" "_s, 20, 2, 0),
                },
                .cursorNames = {
                    {CursorRole::Lock, u"T00246"_s},      {CursorRole::Read, u"T00247"_s},
                    {CursorRole::GridLoad, u"T002415"_s}, {CursorRole::ChildKeys, u"T002432"_s},
                    {CursorRole::Insert, u"T002420"_s},   {CursorRole::Update, u"T002421"_s},
                    {CursorRole::Delete, u"T002422"_s},
                },
                .widget = u"ctrUnidades"_s,
                .lastField = 2,
                .singleFields = true,
                // A unit goes with its accounting codes.
                .deleteQuestion = u"Eliminar toda la información enCátalogo de sucursales y unidades - detalle 1?"_s,
            },
            // Level 3: the unit's warehouses.
            {
                .table = u"ZEP.EMPRE2"_s,
                .columns = {key(u"emprempr"_s), key(u"emprsuc"_s),
                            ColumnDecl{.name = u"empralma"_s, .type = ColType::Text, .size = 5, .key = true,
                                       .picture = u">"_s, .upper = true},
                            name(u"emprnoma"_s, 25, u" "_s)},
                .gridColumns = {
                    {.column = u"empralma"_s, .caption = u"   Clave"_s, .length = 5, .edit = CellEdit::NewRowOnly,
                     .field = 1, .width = 795},
                    cell(u"emprnoma"_s, u"           Descripción del almacén"_s, 25, 2, 4965),
                },
                .cursorNames = {
                    {CursorRole::Lock, u"T00244"_s},      {CursorRole::Read, u"T00245"_s},
                    {CursorRole::GridLoad, u"T002423"_s}, {CursorRole::Insert, u"T002425"_s},
                    {CursorRole::Update, u"T002426"_s},   {CursorRole::Delete, u"T002427"_s},
                },
                .widget = u"ctrS15gs"_s,
                .fetchSize = 5,
                .lastField = 2,
                .leaveWritesRow = false,
                .parent = 2,
            },
            // Level 4: the unit's accounting-policy codes, beside its warehouses.
            {
                .table = u"ZEP.EMPRE3"_s,
                .columns = {key(u"emprempr"_s), key(u"emprsuc"_s), key(u"nserial"_s),
                            number(u"tmov"_s, 1, {}), number(u"tconcep"_s, 2, {}), number(u"taplica"_s, 2, {}),
                            number(u"cuenta1"_s, 4, kAccount), number(u"subcta"_s, 4, kAccount),
                            number(u"ssubcta"_s, 4, kAccount), number(u"auxiliar"_s, 4, kAccount)},
                // The right button: the calculator on the typed numbers (the
                // lists are chosen from).
                .gridColumns = columns::withAid({
                    {.column = u"nserial"_s, .caption = u"Nº"_s, .length = 2, .edit = CellEdit::NewRowOnly,
                     .field = 1, .width = 345},
                    cell(u"tmov"_s, u"Movimiento"_s, 1, 2, 1110, u"Movimiento"_s),
                    cell(u"tconcep"_s, u"Concepto"_s, 2, 3, 2175, u"Concepto"_s),
                    cell(u"taplica"_s, u"Cargo/Abono"_s, 2, 4, 1260, u"CargoAbono"_s),
                    cell(u"cuenta1"_s, u"Cuenta"_s, 4, 5, 750),
                    cell(u"subcta"_s, u"Subcta"_s, 4, 6, 750),
                    cell(u"ssubcta"_s, u"Ssubcta"_s, 4, 7, 855),
                    cell(u"auxiliar"_s, u"Auxiliar"_s, 4, 8, 780),
                }, {0, 4, 5, 6, 7}, CellAid::Calculator),
                .cursorNames = {
                    {CursorRole::Lock, u"T00242"_s},      {CursorRole::Read, u"T00243"_s},
                    {CursorRole::GridLoad, u"T002428"_s}, {CursorRole::ChildKeys, u"T002419"_s},
                    {CursorRole::Insert, u"T002429"_s},   {CursorRole::Update, u"T002430"_s},
                    {CursorRole::Delete, u"T002431"_s},
                },
                .widget = u"ctrS21gs"_s,
                .caption = u"Codificación de Póliza Contable"_s,
                .fetchSize = 8,
                .lastField = 8,
                .leaveWritesRow = false,
                .parent = 2,
            },
        },
        .lists = {
            {.name = u"Movimiento"_s, .entries = entries({"Central", "Local"})},
            {.name = u"Concepto"_s,
             .entries = entries({"RNE", "IVA", "(1% y 2%)", "CRS Cheque", "CRS Transferencias",
                                 "CRS Pago Instituciones", "Factoraje Descontado"})},
            {.name = u"CargoAbono"_s, .entries = entries({"Cargo", "Abono"})},
        },
        .deleteChecks = {
            {.cursor = u"T002411"_s, .table = u"ZEP.EMPRE1"_s, .columns = {u"emprempr"_s},
             .keyColumns = {u"emprempr"_s}, .description = u"Cátalogo de sucursales y unidades - detalle 1"_s},
            {.cursor = u"T002416"_s, .table = u"ZEP.EMPRE2"_s, .columns = {u"emprempr"_s, u"emprsuc"_s},
             .keyColumns = {u"emprempr"_s, u"emprsuc"_s},
             .description = u"Cátalogo de sucursales y unidades - detalle 2"_s, .level = 2},
            // A unit that contra-recibos or delivery notes name stays: their
            // headers carry its branch and unit.
            {.cursor = u"T002417"_s, .table = u"ZEP.CORE"_s, .columnRead = u"anio"_s,
             .columns = {u"emprempr"_s, u"emprsuc"_s}, .keyColumns = {u"emprempr"_s, u"emprsuc"_s},
             .description = u"Captura de cotra recibos de cuentas por pagar - maestro"_s, .level = 2},
            {.cursor = u"T002418"_s, .table = u"ZEP.CARGA"_s, .columnRead = u"aniio"_s,
             .columns = {u"emprempr"_s, u"emprsuc"_s}, .keyColumns = {u"emprempr"_s, u"emprsuc"_s},
             .description = u"Elaboración de contra recibos - maestro"_s, .level = 2},
            {.cursor = u"T002424"_s, .table = u"ZEP.CARGA1"_s, .columnRead = u"aniio"_s,
             .columns = {u"emprempr"_s, u"emprsuc"_s, u"empralma"_s},
             .keyColumns = {u"emprempr"_s, u"emprsuc"_s, u"empralma"_s},
             .description = u"Elaboración de contra recibos - detalle"_s, .level = 3},
        },
        .left = 45,
        .top = 375,
        .width = 9180,
        .height = 6135,
        .deleteButton = true,
        .enterButton = u"Btn_enter"_s,
    };
    return decl;
}

// No parameters are bound: the branch is a field the clerk fills in, not a value given by the
// caller.
TEMPRE::TEMPRE() : TransactionScreen(Declaration()) {}

} // namespace payables
