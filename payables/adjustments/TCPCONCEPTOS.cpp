/*
 * Declares a one-level screen over a table with a two-part key and leaves reading, checking and
 * saving to TransactionScreen. The group comes in as a parameter and its field is disabled, so the
 * clerk picks a concept by its number alone.
 */
#include "payables/adjustments/TCPCONCEPTOS.h"

#include "runtime/screens/ScreenDecl.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace payables {

const TransactionDecl& TCPCONCEPTOS::Declaration()
{
    // The group goes first in keyOrder, ahead of the number. The status values are shared with
    // PCPSUCURSALES_MOD, whose query keeps only 1: a concept set to 2 stays in the table but is
    // left out of the choices read for adjustment lines. Changing a value here means changing that
    // query too.
    static const TransactionDecl decl{
        .object = u"TCPCONCEPTOS"_s,
        .caption = u"Conceptos para ajuste"_s,
        .params = {u"conceptoid"_s},
        .header = {
            .table = u"ZEP.CPCONCEPTOS"_s,
            .description = u"Concepto?"_s,
            .columns = {
                {.name = u"conceptoid"_s, .size = 1, .key = true, .picture = u"0"_s, .attrNo = 369},
                {.name = u"connumero"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .attrNo = 51,
                 .caption = u"Concepto:"_s},
                {.name = u"condescripcion"_s, .type = ColType::Text, .size = 50, .attrNo = 52, .caption = u" "_s},
                {.name = u"conpartida"_s, .type = ColType::Long, .size = 8, .picture = u"#######0;-######0"_s,
                 .attrNo = 367, .caption = u"Partida Presupuestal:"_s},
                {.name = u"conestatus"_s, .size = 1, .attrNo = 368, .caption = u"Estatus:"_s},
            },
            .fields = {
                {.column = u"conceptoid"_s, .widget = u"edtQVA369"_s, .kind = FieldKind::Disabled, .label = u" "_s,
                 .row = 0, .col = 4},
                {.column = u"connumero"_s, .widget = u"edtQVA51"_s, .number = 1, .row = 1, .col = 0},
                {.column = u"condescripcion"_s, .widget = u"edtQVA52"_s, .number = 2, .row = 1, .col = 2,
                 .span = 3},
                {.column = u"conpartida"_s, .widget = u"edtQVA367"_s, .number = 3, .row = 2, .col = 0},
                {.column = u"conestatus"_s, .widget = u"cmbQVA368"_s, .number = 4, .control = FieldControl::List,
                 .list = u"estatus"_s, .row = 3, .col = 0},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00712"_s},     {CursorRole::Read, u"T00713"_s},
                {CursorRole::Navigate, u"T00716"_s}, {CursorRole::Insert, u"T00717"_s},
                {CursorRole::Update, u"T00718"_s},   {CursorRole::Delete, u"T00719"_s},
            },
            .keyOrder = {u"conceptoid"_s, u"connumero"_s},
            .lastField = 4,
        },
        .lists = {{.name = u"estatus"_s, .entries = {{1, u"Habilitado"_s}, {2, u"Inhabilitado"_s}}}},
        .width = 8160,
        .height = 2475,
        .deleteButton = true,
    };
    return decl;
}

// Ties the member to the parameter by its address; the name must match the one in the
// declaration's params. Unless the caller passes a group, the member's initial 1 stands.
TCPCONCEPTOS::TCPCONCEPTOS() : TransactionScreen(Declaration()) { bindParam(u"conceptoid"_s, &conceptoid); }

} // namespace payables
