/*
 * Describes a one-record screen almost wholly as data. Declaration builds a single table of
 * columns, fields, cursors and layout, and the constructor gives it to TransactionScreen and then
 * binds the three key members as parameters. The set's identity comes from those members and not
 * from typing, since the one key that has a field is disabled and hidden. After a commit the
 * readTheSetAgain hook validates field 1, so that code depends on the field numbering in the
 * table.
 */
#include "treasury/signatories/TFIRMASTESORERIA.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace treasury {

namespace {
// Both halves are six characters wide, like the .size = 6 of the columns that use it: six digit
// places for a positive number, a minus sign and five places for a negative one. This constant is
// initialised with the file's other globals, so Declaration must not be called from another file's
// static initialiser, where it might still be unbuilt.
const QString kNumber = u"#####0;-####0"_s;

// After every committed write the unit's set is read again by its key, as
// the first field's focus does: a row just inserted is shown for change, a
// row just deleted leaves the screen offering the insert.
void readTheSetAgain(TransactionScreen& s) { s.ValidateField(1, 1); }
} // namespace

const TransactionDecl& TFIRMASTESORERIA::Declaration()
{
    // Built on the first call and shared afterwards. Column order and field order differ: titulo1
    // is the eighth column but field 4, because the fields run signatory by signatory. The SELECT
    // below names the twelve columns in the order of .columns, so a new column has to go into both
    // at the same place. Its three placeholders follow .keyOrder instead: SucCve, UopCve, constes.
    // SucCve and UopCve have no entry in .fields and reach the screen only as parameters.
    // .lastField is the highest field number, 10, and changes when a field is added.
    static const TransactionDecl decl{
        .object = u"TFIRMASTESORERIA"_s,
        .caption = u"Firmas de Tesorería"_s,
        .params = {u"SucCve"_s, u"UopCve"_s, u"constes"_s},
        .header = {
            .table = u"ZEP.FIRMASTESORERIA"_s,
            .description = u"Catálogo de Firmas de Responsables de Tesorería"_s,
            // The twelve columns in the order every statement names them.
            .columns = {
                {.name = u"constes"_s, .size = 1, .key = true, .picture = u"0"_s, .attrNo = 1577},
                {.name = u"numtesorero"_s, .type = ColType::Long, .size = 6, .picture = kNumber, .attrNo = 1578,
                 .caption = u"Tesorero"_s},
                {.name = u"tesorero"_s, .type = ColType::Text, .size = 40, .picture = u">"_s, .upper = true,
                 .attrNo = 1579},
                {.name = u"numdispersor"_s, .type = ColType::Long, .size = 6, .picture = kNumber, .attrNo = 1580,
                 .caption = u"Coordinador de Cuentas por Pagar"_s},
                {.name = u"dispersor"_s, .type = ColType::Text, .size = 40, .picture = u">"_s, .upper = true,
                 .attrNo = 1581},
                {.name = u"numpagador"_s, .type = ColType::Long, .size = 6, .picture = kNumber, .attrNo = 1582,
                 .caption = u"Coordinador de Bancos e Inversiones"_s},
                {.name = u"pagador"_s, .type = ColType::Text, .size = 40, .picture = u">"_s, .upper = true,
                 .attrNo = 1583},
                {.name = u"titulo1"_s, .type = ColType::Text, .size = 40, .picture = u">"_s, .upper = true,
                 .attrNo = 1584, .caption = u"Título"_s},
                {.name = u"titulo2"_s, .type = ColType::Text, .size = 40, .picture = u">"_s, .upper = true,
                 .attrNo = 1585, .caption = u"Título"_s},
                {.name = u"titulo3"_s, .type = ColType::Text, .size = 40, .picture = u">"_s, .upper = true,
                 .attrNo = 1586, .caption = u"Título"_s},
                {.name = u"SucCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .attrNo = 47},
                {.name = u"UopCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .attrNo = 48},
            },
            // Three rows: number, name and title of each signatory. The
            // consecutive is the key field, fixed by the caller and hidden.
            .fields = {
                {.column = u"constes"_s, .widget = u"edtQVA1577"_s, .kind = FieldKind::Disabled, .number = 1,
                 .label = u" "_s, .row = 0, .col = 0, .visible = false},
                {.column = u"numtesorero"_s, .widget = u"edtQVA1578"_s, .number = 2, .row = 1, .col = 0},
                {.column = u"tesorero"_s, .widget = u"edtQVA1579"_s, .number = 3, .label = u" "_s, .row = 1, .col = 2},
                {.column = u"titulo1"_s, .widget = u"edtQVA1584"_s, .number = 4, .row = 1, .col = 3},
                {.column = u"numdispersor"_s, .widget = u"edtQVA1580"_s, .number = 5, .row = 2, .col = 0},
                {.column = u"dispersor"_s, .widget = u"edtQVA1581"_s, .number = 6, .label = u" "_s, .row = 2, .col = 2},
                {.column = u"titulo2"_s, .widget = u"edtQVA1585"_s, .number = 7, .row = 2, .col = 3},
                {.column = u"numpagador"_s, .widget = u"edtQVA1582"_s, .number = 8, .row = 3, .col = 0},
                {.column = u"pagador"_s, .widget = u"edtQVA1583"_s, .number = 9, .label = u" "_s, .row = 3, .col = 2},
                {.column = u"titulo3"_s, .widget = u"edtQVA1586"_s, .number = 10, .row = 3, .col = 3},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T01352"_s},     {CursorRole::Read, u"T01353"_s},
                {CursorRole::Navigate, u"T01355"_s}, {CursorRole::Insert, u"T01356"_s},
                {CursorRole::Update, u"T01357"_s},   {CursorRole::Delete, u"T01358"_s},
            },
            // The navigation compares the three keys: it finds at most the unit's set.
            .cursorTexts = {
                {CursorRole::Navigate,
                 u"SELECT /*+ FIRST_ROWS(10) */ constes, numtesorero, tesorero, numdispersor, dispersor, numpagador, "
                 "pagador, titulo1, titulo2, titulo3, SucCve, UopCve FROM ZEP.FIRMASTESORERIA "
                 "WHERE SucCve = ? AND UopCve = ? AND constes = ? ORDER BY SucCve, UopCve, constes"_s},
            },
            .keyOrder = {u"SucCve"_s, u"UopCve"_s, u"constes"_s},
            .lastField = 10,
        },
        .left = 45,
        .top = 510,
        .width = 14925,
        .height = 2850,
        .helpTopic = u"HLP_Tfirmastesoreria.htm"_s,
        .startWithoutNavigation = true,
        .navigationButtons = false,
        .deleteButton = true,
        .enterButton = u"Btn_enter"_s,
        .hooks = {.afterCommit = readTheSetAgain},
    };
    // The reference stays good until the program ends, so the screen's base class can be built
    // from it without a copy being made here.
    return decl;
}

// The base is constructed before the key members are initialised, so it is given only the static
// table. The members are bound in the body, when their defaults of 0 are already in place.
TFIRMASTESORERIA::TFIRMASTESORERIA() : TransactionScreen(Declaration())
{
    // The names are matched as text: each must be spelled as in .params and .keyOrder above, since
    // the compiler checks only the member's address.
    bindParam(QStringLiteral("SucCve"), &SucCve);
    bindParam(QStringLiteral("UopCve"), &UopCve);
    bindParam(QStringLiteral("constes"), &constes);
}

} // namespace treasury
