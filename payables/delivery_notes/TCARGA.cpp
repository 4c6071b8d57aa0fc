/*
 * Describes the delivery-note entry screen as data and supplies the rules that the base
 * TransactionScreen calls through hooks. A header row of ZEP.CARGA consists of its key alone, and
 * its lines in ZEP.CARGA1 are edited in a grid beneath it. The rules keep no state of their own:
 * they read and write the screen's attributes by level, 1 for the header and 2 for the line, and
 * by column name. Field checks are chosen by the numbers given in the declaration, so fields and
 * switches have to be renumbered together. The nets are worked out on the screen, and deletion is
 * refused while a contra-recibo holds lines of the note.
 */
#include "payables/delivery_notes/TCARGA.h"

#include "payables/lookups/BranchUnitNames.h"
#include "payables/lookups/HeaderCatalogs.h"
#include "payables/lookups/HeaderNames.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/screens/DeclHelpers.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/ui/BesideMenu.h"

#include <QPointer>
#include <QStringList>

using namespace qv::screens;
using namespace qv::screens::columns;
using namespace Qt::StringLiterals;

namespace payables {

namespace {

// In each picture the part after the semicolon is for negative amounts and gives up one digit
// place to the minus sign, so both parts have the same width, 14 characters here.
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kTax = u"########0.00;-#######0.00"_s;
const QString kRate = u"0.00;-.00"_s;

// ---------------------------------------------------------------- columns

GridColumnDecl shown(const QString& column, const QString& caption, int length, int width) {
    // Makes a column without a field number, for the nets worked out by computeLine. Having no
    // number, it has no case in checkLineField either.
    return GridColumnDecl{.column = column, .caption = caption, .length = length, .width = width};
}

// ------------------------------------------------------------------ rules

qv::Currency amountOf(const TransactionScreen& s, const QString& column) {
    // Reads from the current line. A value that cannot be converted to Currency comes back as a
    // default one, the same value checkLineField uses as zero.
    return s.Attr(2, column).value<qv::Currency>();
}

void warn(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Warning); }

// The name of a catalog row read by its key; false when there is none.
bool readName(TransactionScreen& s, const QString& cursor, const QString& sql, const QList<QVariant>& keys,
              QString* name) {
    // The keys are bound in list order, so the caller must give them in the order of the question
    // marks in sql.
    auto& c = s.ScreenCursor(cursor, sql);
    int pos = 1;
    for (const QVariant& k : keys) {
        // An empty text is bound as one blank, because a database that treats an empty string as
        // null would find no row with it.
        if (k.typeId() == QMetaType::QString)
            c.SetText(pos++, k.toString().isEmpty() ? u" "_s : k.toString());
        else
            c.SetLong(pos++, k.toInt());
    }
    const int st = c.FetchFirst();
    // The name is written only when a row was found, so a caller that starts with an empty one
    // still has it empty after a miss. A null pointer is accepted when just the existence matters.
    if (st == 0 && name)
        *name = c.GetText(1);
    // Reached with or without a row, so the cursor is released on both paths.
    c.SetClosable();
    return st == 0;
}

// Meant for the short keys, the year, branch, unit and class. The supplier number has up to six
// digits, and 999999 does not fit in a short, so it is read with toInt where it is needed.
short header(const TransactionScreen& s, const QString& column) { return short(s.Attr(1, column).toInt()); }

// Shared by the check of the warehouse and by computeLine, which both open it under the cursor
// name T00074; one text keeps the two uses the same.
const QString kEmpre2Sql = u"SELECT emprnoma FROM ZEP.EMPRE2 WHERE emprempr = ? AND emprsuc = ? AND empralma = ?"_s;

// Checks the branch and the unit as they are entered. The unit is looked up together with its
// branch, since its number alone does not identify it. Year, class and supplier number pass here;
// the supplier is verified later by checkSupplier, when the key is complete.
bool checkHeaderField(TransactionScreen& s, int field) {
    switch (field) {
    case 2:
        if (!CheckBranchCatalog(header(s, u"emprempr"_s)))
            return false;
        ShowBranchName(s);
        return true;
    case 3:
        if (!CheckUnitCatalog(header(s, u"emprempr"_s), header(s, u"emprsuc"_s)))
            return false;
        ShowUnitName(s);
        return true;
    default:
        return true;
    }
}

// The case numbers are the field numbers of the grid cells in Declaration. Returning false refuses
// the entry, and the failing cases first send the cursor back to the column to be corrected.
bool checkLineField(TransactionScreen& s, int field) {
    switch (field) {
    case 1: {   // the warehouse, of the header's branch and unit
        QString name;
        if (!readName(s, u"T00074"_s, kEmpre2Sql,
                      {s.Attr(1, u"emprempr"_s).toInt(), s.Attr(1, u"emprsuc"_s).toInt(),
                       qv::RTrim(s.Attr(2, u"empralma"_s).toString())},
                      &name)) {
            warn(u"No existe 'Cátalogo de sucursales y unidades - detalle 2'."_s);
            s.GridBackTo(2, u"empralma"_s);
            return false;
        }
        // Cut to the 25 characters the emprnoma column is declared with; computeLine prepares the
        // name the same way, so typed and loaded lines look alike.
        s.SetAttr(2, u"emprnoma"_s, qv::RTrim(name.left(25)).toUpper());
        return true;
    }
    case 7: {   // the amount: the invoiced amount follows it; its sign by the type
        const qv::Currency amount = amountOf(s, u"imprne"_s);
        // Overwrites the invoiced amount each time this field is checked, so a different figure
        // typed in field 18 lasts until the amount is checked again. The copy comes before the
        // sign test; after a refusal, the corrected amount replaces it.
        s.SetAttr(2, u"impfac"_s, QVariant::fromValue(amount));
        const int type = s.Attr(2, u"tiporne"_s).toInt();
        const qv::Currency zero;
        // Zero is refused for both types: type 2 accepts -50.00 but not 0.00, and type 1 accepts
        // 50.00 but not 0.00. Other types take either sign. The type is field 2, entered ahead of
        // the amount.
        if (type == 2 && !(amount < zero)) {
            warn(u"Error: El importe debe ser negativo"_s);
            s.GridBackTo(2, u"imprne"_s);
            return false;
        }
        if (type == 1 && !(zero < amount)) {
            warn(u"Error: El importe debe ser positivo"_s);
            s.GridBackTo(2, u"imprne"_s);
            return false;
        }
        s.RecomputeRow(2);
        return true;
    }
    case 12:   // the invoiced VAT is the VAT
        // ivafac has just a hidden column in the grid, so it follows the VAT from here.
        s.SetAttr(2, u"ivafac"_s, s.Attr(2, u"ivarne"_s));
        s.RecomputeRow(2);
        return true;
    // Field 17 is the rounding, which enters impnet and netfac, so the nets must be worked out
    // again.
    case 17:
        s.RecomputeRow(2);
        return true;
    case 28:   // a blank status is "captured"
        // Blanks at the end are ignored, so a status of spaces counts as blank; another value is
        // kept as typed.
        if (qv::RTrim(s.Attr(2, u"status1"_s).toString()).isEmpty())
            s.SetAttr(2, u"status1"_s, u"C"_s);
        return true;
    case 29: {   // a blank payment kind, or "*", is "C"
        // Converted to upper case before the test, so "e" is kept as "E", while a blank and "*"
        // both end as "C".
        const QString kind = qv::RTrim(s.Attr(2, u"tipago"_s).toString()).toUpper();
        s.SetAttr(2, u"tipago"_s, kind.isEmpty() || kind == u"*"_s ? u"C"_s : kind);
        return true;
    }
    default:
        return true;
    }
}

// Header and grid number their fields separately: field 2 is the branch at level 1 and the line's
// type at level 2. The level therefore has to be tested before the number.
bool checkField(TransactionScreen& s, int level, int field) {
    return level == 1 ? checkHeaderField(s, field) : checkLineField(s, field);
}

// The supplier is read after the header's key: a header is only made for a
// supplier of the catalog.
bool checkSupplier(TransactionScreen& s, bool) {
    // ShowSupplierName does two jobs here: it puts the name on the screen, and its result tells
    // whether the supplier exists.
    if (ShowSupplierName(s))
        return true;
    warn(u"No existe 'Catálogo de proveedores'."_s);
    return false;
}

// The line's nets, and the name of its warehouse when a loaded line has none yet.
void computeLine(TransactionScreen& s, int level) {
    // The header has no amounts to add up, so other levels leave at once.
    if (level != 2)
        return;
    // Amounts are added with the sign they carry; nothing is subtracted here. 1,000.00 with ISR
    // -100.00, IEPS 0.00 and VAT 160.00 gives a net of 1,060.00, and a rounding of -0.01 makes it
    // 1,059.99.
    const qv::Currency net = amountOf(s, u"imprne"_s) + amountOf(s, u"impisr"_s) + amountOf(s, u"impieps"_s)
                             + amountOf(s, u"ivarne"_s);
    const qv::Currency withRounding = net + amountOf(s, u"impcen"_s);
    // netrne leaves the rounding out, while impnet and netfac both include it. The invoiced amount
    // and invoiced VAT do not enter these figures.
    s.SetAttr(2, u"netrne"_s, QVariant::fromValue(net));
    s.SetAttr(2, u"impnet"_s, QVariant::fromValue(withRounding));
    s.SetAttr(2, u"netfac"_s, QVariant::fromValue(withRounding));
    const QString warehouse = qv::RTrim(s.Attr(2, u"empralma"_s).toString());
    // The name is read just while it is empty, which spares a query at each recompute. A warehouse
    // typed by the user gets its name in checkLineField instead.
    if (!warehouse.isEmpty() && s.Attr(2, u"emprnoma"_s).toString().isEmpty()) {
        QString name;
        // The result is not tested: for an unknown warehouse the name stays empty, no message
        // appears, and the next recompute looks again.
        readName(s, u"T00074"_s, kEmpre2Sql,
                 {s.Attr(1, u"emprempr"_s).toInt(), s.Attr(1, u"emprsuc"_s).toInt(), warehouse}, &name);
        s.SetAttr(2, u"emprnoma"_s, qv::RTrim(name.left(25)).toUpper());
    }
}

// The five marks are bound in this order: year, branch, unit, supplier class, supplier number. The
// header's lock and update and the contra-recibo query share the text, so a change in order
// affects all three.
const QString kHeaderKey = u"aniio = ? AND emprempr = ? AND emprsuc = ? AND provcls = ? AND provnum = ?"_s;

// A note whose lines a contra-recibo holds stays, as a unit with documents
// does: deleting them would leave the contra-recibo without its lines. The
// message names the contra-recibos.
bool refuseLinesOfContraRecibos(TransactionScreen& s) {
    // A crecib of 0 means the line is in no contra-recibo. DISTINCT names a contra-recibo once
    // even when it holds several lines of the note, and the order carries over to the message.
    auto& c = s.ScreenCursor(u"T000718"_s, u"SELECT DISTINCT crecib FROM ZEP.CARGA1 WHERE "_s + kHeaderKey +
                                               u" AND crecib <> 0 ORDER BY crecib"_s);
    // The supplier number is bound as a long, the other four keys as shorts, in the order of
    // kHeaderKey.
    c.SetShort(1, header(s, u"aniio"_s)).SetShort(2, header(s, u"emprempr"_s)).SetShort(3, header(s, u"emprsuc"_s));
    c.SetShort(4, header(s, u"provcls"_s)).SetLong(5, s.Attr(1, u"provnum"_s).toInt());
    QStringList numbers;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        numbers << QString::number(c.GetLong(1));
    // Closed before the message, so the cursor is not held open while the user reads it.
    c.Close();
    if (numbers.isEmpty())
        return true;
    // One number gives the singular wording; 41 and 57 give the plural with "41, 57". The false
    // returned afterwards is what stops the deletion.
    warn(numbers.size() == 1
             ? u"Eliminación no válida, hay líneas de esta nota en el contra recibo %1."_s.arg(numbers.first())
             : u"Eliminación no válida, hay líneas de esta nota en los contra recibos %1."_s.arg(
                   numbers.join(u", "_s)));
    return false;
}

} // namespace

// The header's update sets aniio to itself: there is no other column to write, but the statement
// still needs the row to exist. The lock uses NOWAIT, so a header held by another user gives an
// error at once instead of a wait. In the grid, warehouse, type, note number and line number
// complete the header's key, and they can be typed on new rows only, so the key of a stored line
// stays fixed.
const TransactionDecl& TCARGA::Declaration() {
    // The lists passed to withAid hold positions in gridColumns counted from zero, not field
    // numbers. Position 5 is fchrne, which is field 6, and position 22 is fchint, which is field
    // 21. The shown columns take a position but have no field number, so inserting, moving or
    // removing a column shifts the aids of those after it. The field numbers have to agree with
    // checkLineField, and lastField with the highest number, 35.
    static const TransactionDecl decl{
        .object = u"TCARGA"_s,
        .caption = u"Captura de notas de entrada"_s,
        .header = {
            .table = u"ZEP.CARGA"_s,
            .description = u"Elaboración de contra recibos - maestro"_s,
            .columns = {
                {.name = u"aniio"_s, .size = 4, .key = true, .picture = u"###0;-##0"_s, .attrNo = 139,
                 .caption = u"Año:"_s},
                {.name = u"emprempr"_s, .size = 2, .key = true, .picture = u"##;-#"_s, .attrNo = 140,
                 .caption = u"Sucursal:"_s},
                {.name = u"emprsuc"_s, .size = 2, .key = true, .picture = u"##;-#"_s, .attrNo = 141,
                 .caption = u"U. O:"_s},
                {.name = u"provcls"_s, .size = 2, .key = true, .attrNo = 142, .caption = u"Proveedor:"_s},
                {.name = u"provnum"_s, .type = ColType::Long, .size = 6, .key = true, .picture = u"###0;-##0"_s,
                 .attrNo = 96, .caption = u" "_s},
            },
            .fields = {
                {.column = u"aniio"_s, .widget = u"edtQVA139"_s, .number = 1, .row = 0, .col = 0},
                {.column = u"emprempr"_s, .widget = u"edtQVA140"_s, .number = 2, .row = 1, .col = 0},
                {.column = u"Sucdesc"_s, .widget = u"edtQVVSucdesc"_s, .kind = FieldKind::Disabled,
                 .label = u" "_s, .picture = u">"_s, .derived = true, .row = 1, .col = 2, .span = 3, .chars = 60},
                {.column = u"emprsuc"_s, .widget = u"edtQVA141"_s, .number = 3, .row = 2, .col = 0},
                {.column = u"Uoprazon"_s, .widget = u"edtQVVUoprazon"_s, .kind = FieldKind::Disabled,
                 .label = u" "_s, .picture = u">"_s, .derived = true, .row = 2, .col = 2, .span = 3, .chars = 50},
                {.column = u"provcls"_s, .widget = u"cmbQVA142"_s, .number = 4, .control = FieldControl::List,
                 .list = u"clases"_s, .row = 3, .col = 0},
                {.column = u"provnum"_s, .widget = u"edtQVA96"_s, .number = 5, .row = 3, .col = 2},
                {.column = u"provnom"_s, .widget = u"edtQVA148"_s, .kind = FieldKind::Disabled, .label = u" "_s,
                 .derived = true, .row = 3, .col = 4, .chars = 50},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00075"_s},      {CursorRole::Read, u"T00076"_s},
                {CursorRole::Navigate, u"T000710"_s}, {CursorRole::ChildKeys, u"T000711"_s},
                {CursorRole::Insert, u"T000712"_s},   {CursorRole::Delete, u"T000713"_s},
                {CursorRole::Update, u"T000715U"_s},
            },
            // The header is its key alone: confirming it locks it and changes nothing.
            .cursorTexts = {
                {CursorRole::Lock, u"SELECT aniio, emprempr, emprsuc, provcls, provnum FROM ZEP.CARGA WHERE "_s
                                       + kHeaderKey + u" FOR UPDATE OF aniio NOWAIT"_s},
                {CursorRole::Update, u"UPDATE ZEP.CARGA SET aniio = aniio WHERE "_s + kHeaderKey},
            },
            .lastField = 5,
            .keyField = 5,
        },
        .grids = {{
            .table = u"ZEP.CARGA1"_s,
            // In the order every statement of the lines names them.
            .columns = {
                whole(u"aniio"_s, ColType::Short, 4, {}, true),
                whole(u"provcls"_s, ColType::Short, 2, {}, true),
                whole(u"provnum"_s, ColType::Long, 6, {}, true),
                whole(u"tiporne"_s, ColType::Short, 2, u"#0;-0"_s, true),
                whole(u"notent"_s, ColType::Long, 6, u"#####0;-####0"_s, true),
                whole(u"linea"_s, ColType::Short, 2, u"#0;-0"_s, true),
                money(u"impfac"_s, 12, 2, kAmount),
                money(u"ivafac"_s, 12, 2, kAmount),
                text(u"tipago"_s, 2, true),
                text(u"status1"_s, 1),
                whole(u"rubro"_s, ColType::Short, 3, u"##0;-#0"_s),
                day(u"fchrne"_s),
                money(u"imprne"_s, 12, 2, kAmount),
                money(u"impisr"_s, 12, 2, kTax),
                money(u"impieps"_s, 12, 2, kTax),
                money(u"ivarne"_s, 12, 2, kAmount),
                text(u"factur"_s, 15, true),
                money(u"impcen"_s, 4, 2, kRate),
                day(u"fchint"_s),
                whole(u"crecib"_s, ColType::Long, 6, u"#####0;-####0"_s),
                day(u"fechcr"_s),
                text(u"pedido"_s, 10, true),
                day(u"FechaPedido"_s),
                whole(u"dplazo"_s, ColType::Short, 2, u"#0;-0"_s),
                text(u"selecc"_s, 2, true),
                text(u"conpag"_s, 2, true),
                day(u"presef"_s),
                text(u"observ"_s, 255),
                money(u"facturnum"_s, 10, 0, u"#########0;-########0"_s),
                money(u"cpimprneorig"_s, 12, 2, kAmount),
                whole(u"cpordensuministro"_s, ColType::Long, 6, u"#####0;-####0"_s),
                day(u"facfec"_s, u"dd/mm/yy"_s),
                day(u"facven"_s, u"dd/mm/yy"_s),
                whole(u"parpre"_s, ColType::Long, 8, u"#######0;-######0"_s),
                money(u"RneTasa"_s, 4, 2, kRate),
                money(u"Tasaieps"_s, 4, 2, kRate),
                money(u"Tasaisr"_s, 4, 2, kRate),
                text(u"FacturUUID"_s, 36),
                text(u"FacturUUID2"_s, 36),
                text(u"FacturUUID3"_s, 36),
                text(u"LinkDocumento"_s, 218),
                whole(u"rnececopre"_s, ColType::Long, 6, u"#####0;-####0"_s),
                whole(u"rneareacecopre"_s, ColType::Long, 6, u"#####0;-####0"_s),
                text(u"rnenedoctopena"_s, 14),
                whole(u"emprempr"_s, ColType::Short, 2, {}, true),
                whole(u"emprsuc"_s, ColType::Short, 2, {}, true),
                text(u"empralma"_s, 5, true, true),
                // Worked out from the line, never stored.
                money(u"netrne"_s, 12, 2, kAmount, false),
                money(u"impnet"_s, 12, 2, kAmount, false),
                money(u"netfac"_s, 12, 2, kAmount, false),
                text(u"emprnoma"_s, 25, true, false, false),
            },
            // The right button: the calculator on the numbers typed, the
            // calendar on the dates.
            .gridColumns = withAid(withAid({
                cell(u"empralma"_s, u"Almacén"_s, 5, 1, 720, CellEdit::NewRowOnly),
                cell(u"tiporne"_s, u"Tipo"_s, 2, 2, 450, CellEdit::NewRowOnly),
                cell(u"notent"_s, u"R.N.E."_s, 6, 3, 615, CellEdit::NewRowOnly),
                cell(u"linea"_s, u"Linea"_s, 2, 4, 510, CellEdit::NewRowOnly),
                cell(u"rubro"_s, u"Grupo"_s, 3, 5, 570),
                cell(u"fchrne"_s, u"Fecha RNE"_s, 10, 6, 1200),
                cell(u"imprne"_s, u"Importe RNE"_s, 14, 7, 1200),
                cell(u"Tasaisr"_s, u"% ISR"_s, 4, 8, 555),
                cell(u"impisr"_s, u"Importe ISR"_s, 12, 9, 1200),
                cell(u"Tasaieps"_s, u"% IEPS"_s, 4, 10, 615),
                cell(u"impieps"_s, u"Importe IEPS"_s, 12, 11, 1200),
                cell(u"ivarne"_s, u"IVA RNE"_s, 14, 12, 1200),
                shown(u"netrne"_s, u"Neto RNE"_s, 14, 1200),
                cell(u"factur"_s, u"Factura   "_s, 15, 13, 870),
                cell(u"FacturUUID"_s, u"UUID"_s, 36, 14, 1740),
                cell(u"FacturUUID2"_s, u"Factur UUID2"_s, 36, 15, 1740),
                cell(u"FacturUUID3"_s, u"Factur UUID3"_s, 36, 16, 1740),
                cell(u"impcen"_s, u"Redondeo"_s, 4, 17, 765),
                cell(u"impfac"_s, u"Imp. factura"_s, 14, 18, 1200),
                cell(u"pedido"_s, u"Pedido  "_s, 10, 19, 900),
                cell(u"FechaPedido"_s, u"F/Pedido"_s, 10, 20, 1200),
                shown(u"impnet"_s, u"Importe Neto"_s, 14, 1200),
                cell(u"fchint"_s, u"Vencimiento"_s, 10, 21, 1200),
                cell(u"crecib"_s, u"C - R"_s, 6, 22, 570),
                cell(u"fechcr"_s, u"F/Pago"_s, 10, 23, 1200),
                cell(u"dplazo"_s, u"Plazo"_s, 2, 24, 525),
                cell(u"presef"_s, u"Fecha PF"_s, 10, 25, 1200),
                cell(u"conpag"_s, u"PF/RM"_s, 2, 26, 585),
                cell(u"selecc"_s, u"Selecc"_s, 2, 27, 540),
                cell(u"status1"_s, u"Estatus"_s, 1, 28, 570),
                cell(u"tipago"_s, u"T/Pago"_s, 2, 29, 555),
                cell(u"RneTasa"_s, u"% Bon"_s, 4, 30, 570),
                cell(u"cpordensuministro"_s, u"Suministro"_s, 6, 31, 1545),
                cell(u"cpimprneorig"_s, u"Importe original RNE"_s, 14, 32, 1605),
                cell(u"parpre"_s, u"Partida presupuestal"_s, 8, 33, 1380),
                cell(u"rnenedoctopena"_s, u"Penalización"_s, 14, 34, 1635),
                cell(u"facturnum"_s, u"Fac/Flag"_s, 10, 35, 1275),
                hidden(u"ivafac"_s, 14, 1814),
                hidden(u"netfac"_s, 14, 1814),
                hidden(u"emprnoma"_s, 25, 1814),
                hidden(u"observ"_s, 255, 1814),
                hidden(u"facfec"_s, 10, 1814),
                hidden(u"facven"_s, 10, 1814),
                hidden(u"LinkDocumento"_s, 218, 1814),
                hidden(u"rnececopre"_s, 6, 1814),
                hidden(u"rneareacecopre"_s, 6, 1814),
            }, {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 17, 18, 23, 25, 31, 32, 33, 34, 36}, CellAid::Calculator),
                {5, 20, 22, 24, 26}, CellAid::Calendar),
            .cursorNames = {
                {CursorRole::Lock, u"T00072"_s},      {CursorRole::Read, u"T00073"_s},
                {CursorRole::GridLoad, u"T000714"_s}, {CursorRole::Insert, u"T000715"_s},
                {CursorRole::Update, u"T000716"_s},   {CursorRole::Delete, u"T000717"_s},
            },
            .keyOrder = {u"aniio"_s, u"emprempr"_s, u"emprsuc"_s, u"provcls"_s, u"provnum"_s, u"empralma"_s,
                         u"tiporne"_s, u"notent"_s, u"linea"_s},
            .widget = u"ctrS15gs"_s,
            .fetchSize = 23,
            .lastField = 35,
            // Going back to the header drops a line not yet written, as any
            // move back does; a line another user changed shows what he left.
            .leaveWritesRow = false,
            .reloadChangedRow = true,
            .blankEmptyTexts = true,
        }},
        .lists = {{.name = u"clases"_s, .entries = {{1, u"Mrc. General"_s}}}},
        .left = 45,
        .top = 375,
        .width = 21030,
        .height = 9135,
        .dateTitle = u"Carga"_s,
        .deleteButton = true,
        .nonWaitingEntry = true,
        .enterButton = u"Btn_enter"_s,
        .hooks = {.fieldCheck = checkField, .afterKeyRead = checkSupplier,
                  .deleteCheck = refuseLinesOfContraRecibos, .afterLoad = [](TransactionScreen& s) { ShowHeaderNames(s); }, .computeRow = computeLine},
    };
    // Each call returns the same object, built on the first one. It describes the screen and holds
    // no values of a particular note, so screens can share it.
    return decl;
}

TCARGA::TCARGA() : TransactionScreen(Declaration()) {}

void TCARGA::Open() {
    // QPointer turns null by itself when the screen is destroyed, so this static does not keep the
    // address of a closed screen. While a screen is still there, a further call asks for it to be
    // brought to the front.
    static QPointer<TCARGA> open;
    qv::OpenBesideMenu(open, [](TCARGA& screen) { screen.QVObjDsp(); }, qv::WhenShown::BringToFront);
}

// May be called more than once: the flag makes later calls return before a second registration. It
// hands over the function that gives the declaration, so no screen has to be created for it.
void RegisterDeliveryNoteScreens() {
    static bool done = false;
    if (done) return;
    done = true;
    registry::Add(&TCARGA::Declaration);
}

} // namespace payables
