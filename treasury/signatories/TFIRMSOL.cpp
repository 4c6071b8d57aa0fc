/*
 * Describes a header with a grid of lines beneath it as one static table, which the constructor
 * passes to TransactionScreen before binding the three key members. The header and the grid are
 * separate levels, each with its own table, columns, cursors and field numbering. They are tied by
 * SucCve, UopCve and consfirma, which the caller supplies and which form the first part of each
 * line's key. Unlike the treasury signatures screen, this one sets no hook after a commit.
 */
#include "treasury/signatories/TFIRMSOL.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace treasury {

const TransactionDecl& TFIRMSOL::Declaration()
{
    // A local static placed ahead of decl, so it is already built when decl's initialiser copies
    // it, whenever the first call comes.
    static const QString text40 = u">"_s;
    // A line's key is the header's three keys plus areasolicitante. For branch 3, unit 2, set 1,
    // area 120 the key is (3, 2, 1, 120), so a second line for area 120 under that header would
    // repeat it. The first three parts are left out of .gridColumns because they are the same for
    // each line shown; the area can be typed on a new row only, as changing it would change the
    // line's key. In the header, the SELECT names its seven columns in the order of .columns,
    // while its placeholders follow .keyOrder. Each .lastField counts its own level: 5 and 3.
    static const TransactionDecl decl{
        .object = u"TFIRMSOL"_s,
        .caption = u"Firmas de Solicitudes de Recursos"_s,
        .params = {u"SucCve"_s, u"UopCve"_s, u"consfirma"_s},
        .header = {
            .table = u"ZEP.FIRMSOL"_s,
            .description = u"Catálogo de Firmas de Responsables para solicitud de recursos (Maestro)"_s,
            // In the order every statement of the header names them.
            .columns = {
                {.name = u"consfirma"_s, .size = 1, .key = true, .picture = u"0"_s},
                {.name = u"nombretesoreria"_s, .type = ColType::Text, .size = 40, .picture = text40, .upper = true,
                 .attrNo = 1746, .caption = u"Responsable de Tesorería"_s},
                {.name = u"cargotesoreria"_s, .type = ColType::Text, .size = 40, .picture = text40, .upper = true,
                 .attrNo = 1747, .caption = u"Cargo"_s},
                {.name = u"gtesuc"_s, .type = ColType::Text, .size = 40, .picture = text40, .upper = true,
                 .attrNo = 1749, .caption = u"Gerente"_s},
                {.name = u"cargogtesuc"_s, .type = ColType::Text, .size = 40, .picture = text40, .upper = true,
                 .attrNo = 1750, .caption = u"Cargo"_s},
                {.name = u"SucCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s},
                {.name = u"UopCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s},
            },
            // The key is fixed by the caller: its field is kept out of sight.
            .fields = {
                {.column = u"consfirma"_s, .widget = u"edtQVA1748"_s, .kind = FieldKind::Disabled, .number = 1,
                 .label = u" "_s, .row = 0, .col = 0, .visible = false},
                {.column = u"gtesuc"_s, .widget = u"edtQVA1749"_s, .number = 2, .row = 1, .col = 0},
                {.column = u"cargogtesuc"_s, .widget = u"edtQVA1750"_s, .number = 3, .row = 2, .col = 0},
                {.column = u"nombretesoreria"_s, .widget = u"edtQVA1746"_s, .number = 4, .row = 3, .col = 0},
                {.column = u"cargotesoreria"_s, .widget = u"edtQVA1747"_s, .number = 5, .row = 4, .col = 0},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T01424"_s},      {CursorRole::Read, u"T01425"_s},
                {CursorRole::Navigate, u"T01427"_s},  {CursorRole::ChildKeys, u"T01428"_s},
                {CursorRole::Insert, u"T01429"_s},    {CursorRole::Update, u"T014210"_s},
                {CursorRole::Delete, u"T014211"_s},
            },
            // The navigation compares the three keys: it finds at most the one header.
            .cursorTexts = {
                {CursorRole::Navigate,
                 u"SELECT /*+ FIRST_ROWS(10) */ consfirma, nombretesoreria, cargotesoreria, gtesuc, cargogtesuc, "
                 "SucCve, UopCve FROM ZEP.FIRMSOL WHERE SucCve = ? AND UopCve = ? AND consfirma = ? "
                 "ORDER BY SucCve, UopCve, consfirma"_s},
            },
            .keyOrder = {u"SucCve"_s, u"UopCve"_s, u"consfirma"_s},
            .lastField = 5,
        },
        .grids = {{
            .table = u"ZEP.FIRMSOL1"_s,
            .columns = {
                {.name = u"SucCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s},
                {.name = u"UopCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s},
                {.name = u"consfirma"_s, .size = 1, .key = true, .picture = u"0"_s},
                {.name = u"areasolicitante"_s, .type = ColType::Long, .size = 5, .key = true,
                 .picture = u"####0;-###0"_s, .caption = u"Clave de Área"_s},
                {.name = u"nombreareasol"_s, .type = ColType::Text, .size = 40, .picture = text40, .upper = true,
                 .caption = u"Resp. Área Solicitante"_s},
                {.name = u"cargoareasol"_s, .type = ColType::Text, .size = 40, .picture = text40, .upper = true,
                 .caption = u"Cargo"_s},
            },
            .gridColumns = {
                {.column = u"areasolicitante"_s, .caption = u"Clave de Área"_s, .length = 5,
                 .edit = CellEdit::NewRowOnly, .field = 1, .aid = CellAid::Calculator},
                {.column = u"nombreareasol"_s, .caption = u"Resp. Área Solicitante"_s, .length = 40,
                 .edit = CellEdit::Always, .field = 2},
                {.column = u"cargoareasol"_s, .caption = u"Cargo"_s, .length = 40, .edit = CellEdit::Always,
                 .field = 3},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T01422"_s},       {CursorRole::Read, u"T01423"_s},
                {CursorRole::GridLoad, u"T014212"_s},  {CursorRole::Insert, u"T014213"_s},
                {CursorRole::Update, u"T014214"_s},    {CursorRole::Delete, u"T014215"_s},
            },
            .widget = u"ctrS15gs"_s,
            .fetchSize = 13,
            .lastField = 3,
        }},
        .width = 12975,
        .height = 8025,
        .helpTopic = u"HLP_Tfirmsol.htm"_s,
        .startWithoutNavigation = true,
        .navigationButtons = false,
        .deleteButton = true,
        .enterButton = u"Btn_enter"_s,
    };
    // One object serves each instance of the screen, and it is const, so nothing particular to one
    // opening can be kept in it.
    return decl;
}

// Declaration is static and so can be called while the base is being built, before this object's
// own members exist.
TFIRMSOL::TFIRMSOL() : TransactionScreen(Declaration())
{
    // These addresses point into this object, so the bindings mean nothing once it is gone. A key
    // added to .params needs a member and a binding here as well.
    bindParam(QStringLiteral("SucCve"), &SucCve);
    bindParam(QStringLiteral("UopCve"), &UopCve);
    bindParam(QStringLiteral("consfirma"), &consfirma);
}

} // namespace treasury
