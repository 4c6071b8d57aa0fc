/*
 * Describes the company-data screen as a table of columns, fields and cursor names, and leaves its
 * working to TransactionScreen. Declaration builds the description once and the constructor hands
 * it to the base class. The class itself adds only the link between the two key parameters and the
 * members SucCve and UopCve, which is what confines the screen to one branch and unit.
 */
#include "payables/catalogs/TDATOS.h"

#include "runtime/screens/ScreenDecl.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace payables {

namespace {
// The part after the semicolon is the form for negative numbers. This picture serves the two-digit
// keys, the next one the four-digit codes.
const QString kTwo = u"#0;-0"_s;
const QString kFour = u"###0;-##0"_s;

// Builds a text column. The upper flag sets the picture and the column's own flag together, so the
// two can't disagree; of the columns below, ctrnoms alone asks for it.
ColumnDecl text(const QString& name, int size, int attrNo, const QString& caption, bool upper = false) {
    return ColumnDecl{.name = name, .type = ColType::Text, .size = size, .picture = upper ? u">"_s : QString(),
                      .upper = upper, .attrNo = attrNo, .caption = caption};
}
} // namespace

// The declaration is a function-local static, built on the first call and valid until the program
// ends, so the screen and the registry can work from the same object.
const TransactionDecl& TDATOS::Declaration() {
    // Names tie the parts together: a field finds its column by name, and params and keyOrder
    // repeat the names of key columns, so renaming a column means changing all of them. The
    // numbered fields run from 1 to 7 and lastField must equal the highest. Number 1 is the system
    // number, which is disabled, so typing starts at 2, the address.
    static const TransactionDecl decl{
        .object = u"TDATOS"_s,
        .caption = u"Datos de la empresa"_s,
        .params = {u"ctrnums"_s, u"ctrnumu"_s},
        .header = {
            .table = u"ZEP.DATOS"_s,
            .description = u"datos"_s,
            .columns = {
                {.name = u"ctrnums"_s, .size = 2, .key = true, .picture = kTwo, .attrNo = 467,
                 .caption = u"Sucursal:"_s},
                {.name = u"ctrnumu"_s, .size = 2, .key = true, .picture = kTwo, .attrNo = 469,
                 .caption = u"U.operativa:"_s},
                {.name = u"ctrsist"_s, .size = 2, .key = true, .picture = kTwo, .attrNo = 477, .caption = u" "_s},
                text(u"ctrnoms2"_s, 50, 466, u"Empresa   :"_s),
                text(u"ctrnoms1"_s, 50, 468, u" "_s),
                text(u"ctrnoms"_s, 50, 470, u" "_s, true),
                text(u"ctrdire"_s, 40, 471, u"Dirección  :"_s),
                text(u"ctrpobl"_s, 20, 472, u"Población :"_s),
                text(u"ctrrfc"_s, 13, 473, u"R.F.C.     : "_s),
                text(u"ctrtele"_s, 10, 474, u"Teléfono   :"_s),
                {.name = u"ctrarep"_s, .size = 4, .picture = kFour, .attrNo = 475, .caption = u"Clave Tesorería :"_s},
                {.name = u"ctrarea"_s, .size = 4, .picture = kFour, .attrNo = 476,
                 .caption = u"Clave Contabilidad :"_s},
            },
            // The system number, the branch and unit and their names are shown
            // only; the six data fields take the focus in this order.
            .fields = {
                {.column = u"ctrsist"_s, .widget = u"edtQVA477"_s, .kind = FieldKind::Disabled, .number = 1,
                 .row = 0, .col = 0},
                {.column = u"ctrnoms2"_s, .widget = u"edtQVA466"_s, .kind = FieldKind::Disabled, .row = 1, .col = 0,
                 .span = 3},
                {.column = u"ctrnums"_s, .widget = u"edtQVA467"_s, .kind = FieldKind::Disabled, .row = 2, .col = 0},
                {.column = u"ctrnoms1"_s, .widget = u"edtQVA468"_s, .kind = FieldKind::Disabled, .row = 2, .col = 2,
                 .chars = 30},
                {.column = u"ctrnumu"_s, .widget = u"edtQVA469"_s, .kind = FieldKind::Disabled, .row = 3, .col = 0},
                {.column = u"ctrnoms"_s, .widget = u"edtQVA470"_s, .kind = FieldKind::Disabled, .row = 3, .col = 2,
                 .chars = 30},
                {.column = u"ctrdire"_s, .widget = u"edtQVA471"_s, .number = 2, .row = 4, .col = 0, .span = 3},
                {.column = u"ctrpobl"_s, .widget = u"edtQVA472"_s, .number = 3, .row = 5, .col = 0},
                {.column = u"ctrarep"_s, .widget = u"edtQVA475"_s, .number = 4, .row = 5, .col = 2},
                {.column = u"ctrrfc"_s, .widget = u"edtQVA473"_s, .number = 5, .row = 6, .col = 0},
                {.column = u"ctrarea"_s, .widget = u"edtQVA476"_s, .number = 6, .row = 6, .col = 2},
                {.column = u"ctrtele"_s, .widget = u"edtQVA474"_s, .number = 7, .row = 7, .col = 0},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00232"_s},     {CursorRole::Read, u"T00233"_s},
                {CursorRole::Navigate, u"T00234"_s}, {CursorRole::Insert, u"T00235"_s},
                {CursorRole::Update, u"T00236"_s},   {CursorRole::Delete, u"T00237"_s},   // never run: no delete
            },
            // The system number first: the navigation goes from it onward
            // within the branch and unit.
            .keyOrder = {u"ctrsist"_s, u"ctrnums"_s, u"ctrnumu"_s},
            .lastField = 7,
        },
        .width = 8220,
        .height = 3795,
        .navigationButtons = false,
        .deleteButton = false,
    };
    return decl;
}

// The binding is done in the body because SucCve and UopCve get their initial zeros only after the
// base constructor has run; a value stored in them earlier would be overwritten.
TDATOS::TDATOS() : TransactionScreen(Declaration()) {
    // The names must match the entries of params in the declaration. The addresses passed are
    // those of the object's own members, so they last as long as the screen does.
    bindParam(u"ctrnums"_s, &SucCve);
    bindParam(u"ctrnumu"_s, &UopCve);
}

} // namespace payables
