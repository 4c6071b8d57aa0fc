/*
 * Declares the contract screen, a header with the contract number over a grid of its sheets, and
 * the hooks that act on a sheet. Level 1 is the header and level 2 the grid, so each hook looks at
 * the level before it touches a row. computeSheet derives four amounts from volume, cost and
 * rates; checkField asks for that again when the cost or a rate is passed; checkSheet refuses a
 * row without a key. Columns are reached by name and grid fields by number, so both must agree
 * with the declaration.
 */
#include "single_window/catalogs/TCONTRATOS.h"

#include "runtime/core/Currency.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/core/Message.h"
#include "runtime/screens/DeclHelpers.h"
#include "runtime/screens/ScreenDecl.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

qv::Currency amount(const TransactionScreen& s, const QString& column)
{
    // Reads the grid row the screen is on, level 2. QVariant::value gives a default-constructed
    // Currency when the variant cannot be converted.
    return s.Attr(2, column).value<qv::Currency>();
}

// Gross = volume x unit cost; VAT and IEPS = gross x their rates; net = the three.
void computeSheet(TransactionScreen& s, int level)
{
    if (level != 2)
        return;
    // Volume 10.000 at 250.00 with rates 0.16 and 0.060 gives gross 2,500.00, VAT 400.00, IEPS
    // 150.00 and net 3,050.00. The rates multiply the gross as they stand.
    const qv::Currency gross = amount(s, u"mavolcontrato"_s) * amount(s, u"mactocontrato"_s);
    const qv::Currency vat = gross * amount(s, u"matasaiva"_s);
    // IEPS is taken on the gross alone, not on gross plus VAT.
    const qv::Currency ieps = gross * amount(s, u"MaTasaIeps"_s);
    // These four are the columns declared with stored false. Their grid columns carry no field
    // number, so their values come from here and not from typing.
    s.SetAttr(2, u"maimpcontrato"_s, QVariant::fromValue(gross));
    s.SetAttr(2, u"maivacontrato"_s, QVariant::fromValue(vat));
    s.SetAttr(2, u"MaImporteIeps"_s, QVariant::fromValue(ieps));
    s.SetAttr(2, u"manetocontrato"_s, QVariant::fromValue(gross + vat + ieps));
}

// The unit cost and the rates show their amounts again as they are passed.
bool checkField(TransactionScreen& s, int level, int field)
{
    // In the grid's numbering field 8 is mactocontrato, 9 matasaiva and 10 MaTasaIeps; renumbering
    // them means changing this range. computeSheet is the declared computeRow hook.
    if (level == 2 && field >= 8 && field <= 10)
        s.RecomputeRow(2);
    // Passing a field is not refused here; the row as a whole is judged by checkSheet.
    return true;
}

// A sheet is part of the contract's key: it is not written without a key of its own.
bool checkSheet(TransactionScreen& s, int level)
{
    // A key of blanks counts as empty, since the text is right-trimmed first. Header checks, level
    // 1, pass straight through.
    if (level == 2 && qv::RTrim(s.Attr(2, u"macvehojas"_s).toString()).isEmpty()) {
        qv::ShowMessage(u"Debe capturar la clave del documento."_s, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        // The clerk is taken back to the cell to fill in, and false reports the row as failed.
        s.GridBackTo(2, u"macvehojas"_s);
        return false;
    }
    return true;
}

// Pass stored as false for an amount that computeSheet works out; left out, the column counts as
// one that the table holds.
ColumnDecl moneyColumn(const QString& name, int length, int decimals, const QString& picture, const QString& caption,
                 bool stored = true)
{
    // Designated initialisers must follow the order in which ColumnDecl declares its members, and
    // members left out keep their defaults.
    return {.name = name, .type = ColType::Money, .size = length, .decimals = decimals, .picture = picture,
            .caption = caption, .stored = stored};
}

ColumnDecl date(const QString& name, const QString& caption)
{
    // Size 10 is the width of a date written as dd/mm/yyyy.
    return {.name = name, .type = ColType::Date, .size = 10, .picture = u"dd/mm/yyyy"_s, .caption = caption};
}

} // namespace

const TransactionDecl& TCONTRATOS::Declaration()
{
    // Each half is 14 characters wide, the length of the grid columns that use it, so
    // 999,999,999.99 is the largest amount that fits.
    static const QString amounts = u"###,###,##0.00;-##,###,##0.00"_s;
    // The numbers given to withAid are zero-based positions in the gridColumns list, not field
    // numbers: 6, 7, 9 and 11 are the volume, the unit cost and the two rates, and 3, 4 and 5 the
    // dates. A column inserted ahead of them shifts these positions, so both lists must follow.
    // gridColumns has a display order of its own, apart from that of columns. A sheet's key is the
    // contract plus macvehojas, which can be typed on a new row only. mahojas holds 1, 2 or 3, the
    // entries of the list tipos.
    static const TransactionDecl decl{
        .object = u"TCONTRATOS"_s,
        .caption = u"Contratos de maíz"_s,
        .header = {
            .table = u"ZEP.CONTRATOS"_s,
            .description = u"Contratos de maíz y servicios de ventanilla única - maestro"_s,
            .columns = {
                {.name = u"maidcontrato"_s, .type = ColType::Text, .size = 12, .key = true, .attrNo = 288,
                 .caption = u"Contrato:"_s},
            },
            .fields = {{.column = u"maidcontrato"_s, .widget = u"edtQVA288"_s, .number = 1}},
            .cursorNames = {
                {CursorRole::Lock, u"T00114"_s},      {CursorRole::Read, u"T00115"_s},
                {CursorRole::Navigate, u"T00116"_s},  {CursorRole::ChildKeys, u"T00118"_s},
                {CursorRole::Insert, u"T00119"_s},    {CursorRole::Delete, u"T001110"_s},
                {CursorRole::Update, u"T001115"_s},
            },
            // The contract has no column besides its number: confirming it
            // locks it and changes nothing.
            .cursorTexts = {
                {CursorRole::Lock,
                 u"SELECT maidcontrato FROM ZEP.CONTRATOS WHERE maidcontrato = ?  FOR UPDATE OF maidcontrato NOWAIT"_s},
                {CursorRole::Update, u"UPDATE ZEP.CONTRATOS SET maidcontrato = maidcontrato WHERE maidcontrato = ?"_s},
            },
            .lastField = 1,
        },
        .grids = {{
            .table = u"ZEP.CONTRATOS1"_s,
            .columns = {
                {.name = u"maidcontrato"_s, .type = ColType::Text, .size = 12, .key = true},
                {.name = u"macvehojas"_s, .type = ColType::Text, .size = 25, .key = true,
                 .caption = u"Clave del documento"_s},
                {.name = u"mahojas"_s, .size = 1, .caption = u"Tipo"_s},
                {.name = u"mavigente"_s, .size = 1, .caption = u" "_s},
                date(u"mafecontrato"_s, u"Fecha"_s),
                date(u"mafeincontrato"_s, u"Vigencia inicio"_s),
                date(u"mafeficontrato"_s, u"Vigencia fin"_s),
                moneyColumn(u"mavolcontrato"_s, 12, 3, u"##,###,##0.000;-#,###,##0.000"_s, u"Volumen del contrato"_s),
                moneyColumn(u"mactocontrato"_s, 13, 2, amounts, u"Cto. Unit."_s),
                moneyColumn(u"matasaiva"_s, 6, 2, u"##0.00;-#0.00"_s, u"% tasa"_s),
                moneyColumn(u"MaTasaIeps"_s, 5, 3, u"0.000;-.000"_s, u"%   I.E.P.S."_s),
                {.name = u"maobservaciones"_s, .type = ColType::Text, .size = 200,
                 .caption = u"Campo de observaciones"_s},
                moneyColumn(u"maimpcontrato"_s, 14, 2, amounts, u"Importe bruto"_s, false),
                moneyColumn(u"maivacontrato"_s, 14, 2, amounts, u"IVA"_s, false),
                moneyColumn(u"MaImporteIeps"_s, 12, 2, u"########0.00;-#######0.00"_s, u"Importe Ieps"_s, false),
                moneyColumn(u"manetocontrato"_s, 14, 2, amounts, u"Importe neto"_s, false),
            },
            // The right button: the calculator on the typed numbers, the
            // calendar on the dates.
            .gridColumns = columns::withAid(columns::withAid({
                {.column = u"macvehojas"_s, .caption = u"Clave del documento"_s, .length = 25,
                 .edit = CellEdit::NewRowOnly, .field = 1},
                {.column = u"mahojas"_s, .caption = u"Tipo"_s, .length = 1, .edit = CellEdit::Always,
                 .kind = CellKind::List, .field = 2, .list = u"tipos"_s},
                {.column = u"mavigente"_s, .caption = u" "_s, .length = 1, .edit = CellEdit::Always,
                 .kind = CellKind::CheckBox, .field = 3},
                {.column = u"mafecontrato"_s, .caption = u"Fecha"_s, .length = 10, .edit = CellEdit::Always,
                 .field = 4},
                {.column = u"mafeincontrato"_s, .caption = u"Vigencia inicio"_s, .length = 10,
                 .edit = CellEdit::Always, .field = 5},
                {.column = u"mafeficontrato"_s, .caption = u"Vigencia fin"_s, .length = 10,
                 .edit = CellEdit::Always, .field = 6},
                {.column = u"mavolcontrato"_s, .caption = u"Volumen del contrato"_s, .length = 14,
                 .edit = CellEdit::Always, .field = 7},
                {.column = u"mactocontrato"_s, .caption = u"Cto. Unit."_s, .length = 14, .edit = CellEdit::Always,
                 .field = 8},
                {.column = u"maimpcontrato"_s, .caption = u"Importe bruto"_s, .length = 14},
                {.column = u"matasaiva"_s, .caption = u"% tasa"_s, .length = 6, .edit = CellEdit::Always,
                 .field = 9},
                {.column = u"maivacontrato"_s, .caption = u"IVA"_s, .length = 14},
                {.column = u"MaTasaIeps"_s, .caption = u"%   I.E.P.S."_s, .length = 5, .edit = CellEdit::Always,
                 .field = 10},
                {.column = u"MaImporteIeps"_s, .caption = u"Importe Ieps"_s, .length = 12},
                {.column = u"manetocontrato"_s, .caption = u"Importe neto"_s, .length = 14},
                {.column = u"maobservaciones"_s, .caption = u"Campo de observaciones"_s, .length = 200,
                 .edit = CellEdit::Always, .field = 11},
            }, {6, 7, 9, 11}, CellAid::Calculator),
                {3, 4, 5}, CellAid::Calendar),
            .cursorNames = {
                {CursorRole::Lock, u"T00112"_s},       {CursorRole::Read, u"T00113"_s},
                {CursorRole::GridLoad, u"T001111"_s},  {CursorRole::Insert, u"T001112"_s},
                {CursorRole::Update, u"T001113"_s},    {CursorRole::Delete, u"T001114"_s},
            },
            .widget = u"ctrS15gs"_s,
            .fetchSize = 13,
            .lastField = 11,
        }},
        .lists = {{.name = u"tipos"_s, .entries = {{1, u"Contrato"_s}, {2, u"Convenio"_s}, {3, u"Fianza"_s}}}},
        .deleteChecks = {
            {.cursor = u"T00117"_s, .table = u"ZEP.MAIZ"_s, .columnRead = u"maidcontrato"_s,
             .columns = {u"maidcontrato"_s}, .keyColumns = {u"maidcontrato"_s}, .description = u"Maiz"_s},
        },
        .left = 45,
        .top = 375,
        .width = 15300,
        .height = 6720,
        .dateTitle = u"Contratos"_s,
        .deleteButton = true,
        .enterButton = u"Btn_enter"_s,
        .hooks = {.fieldCheck = checkField, .rowCheck = checkSheet, .computeRow = computeSheet},
    };
    return decl;
}

// Each screen object works from the one shared declaration, so nothing in it may depend on the
// contract being shown.
TCONTRATOS::TCONTRATOS() : TransactionScreen(Declaration()) {}

} // namespace single_window
