/*
 * Declares an editable grid over the payment table and gives the screen engine two rules of its
 * own. Small builder functions shape the columns and cells of the declaration, which the
 * constructor hands to TransactionScreen. While a row is being edited, unitExists checks its
 * branch and unit as a pair; before a write, refusePaidDelete may stop a deletion. Both hooks act
 * on level 2, the grid, and refuse by returning false after telling the user why.
 */
#include "payables/sending/TPROVTEM.h"

#include "payables/sending/PCPASIGNAPAGO_MOD.h"

#include "common/lookups/BranchUnitNames.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/DeclHelpers.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/TransactionGrid.h"

#include <QFont>

using namespace qv::screens;
using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace payables {

namespace {

// key marks the columns that together identify a row: SucCve, UopCve, tprovcls and tprovnum. Their
// cells are declared NewRowOnly, so the key of a stored row is not edited; a new key column needs
// the same setting.
ColumnDecl number(const QString& name, ColType type, int size, const QString& picture, bool key = false)
{
    return ColumnDecl{.name = name, .type = type, .size = size, .key = key, .picture = picture};
}
// Serves the amounts, with two decimals, and also the cheque number, with none. A cheque number
// may have ten digits, and one such as 9876543210 is beyond the 2147483647 that a 32-bit integer
// can hold.
ColumnDecl money(const QString& name, int size, int decimals, const QString& picture)
{
    return ColumnDecl{.name = name, .type = ColType::Money, .size = size, .decimals = decimals, .picture = picture};
}
// Declared upper are tprovnom, tclave and ttipo. refusePaidDelete still compares ttipo without
// regard to case, so it does not rely on this flag.
ColumnDecl text(const QString& name, int size, bool upper = false)
{
    return ColumnDecl{.name = name, .type = ColType::Text, .size = size, .upper = upper};
}
// field is the number that the fieldCheck hook tests, not the place in the grid: tsuccveorig
// stands third but has number 5. unitExists counts on the unit being number 2. length is the room
// in characters and may exceed the size of the column.
GridColumnDecl cell(const QString& column, const QString& caption, int length, int field, int width,
                    CellEdit edit = CellEdit::Always)
{
    return GridColumnDecl{.column = column, .caption = caption, .length = length, .edit = edit, .field = field,
                          .width = width};
}

// The largest amount in a column of size 12, 999999999.99, grows to 14 characters with its two
// thousands separators; hence the amount cells are 14 long.
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;

// The branch and unit of a row must name an operative unit.
bool unitExists(TransactionScreen& s, int level, int field)
{
    // Waits for the unit, field 2, because only then are both halves of the pair there to look up.
    // The branch, field 1, passes without a check of its own.
    if (level != 2 || field != 2)
        return true;
    const bool found = qv::lookups::ReadUnitName(short(s.Attr(2, u"SucCve"_s).toInt()),
                                                 short(s.Attr(2, u"UopCve"_s).toInt()),
                                                 qv::lookups::NameSource::Catalog, {u"T00424"_s, u"TPROVTEM"_s})
                           .has_value();
    if (!found) {
        qv::ShowMessage(u"No existe 'BCUOperativas'."_s, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        s.GridBackTo(2, u"UopCve"_s);   // the keyboard back on the unit
    }
    return found;
}

// A payment whose cheque or transfer is recorded is the request paid: its row
// deleted, the cheque would be applied to none of the request's
// contra-recibos, which stay in the request unpaid. The row is the one the
// engine has just read locked and found unchanged. A transfer is recorded by
// its form "T", the one the payment application applies without a cheque.
bool refusePaidDelete(TransactionScreen& s, int level, const QString& mode)
{
    // Inserts and updates go through without a look at the payment; only the deletion of a grid
    // row is held to the rule.
    if (mode != u"DLT"_s || level < 2)
        return true;
    const qv::Currency cheque = s.Attr(level, u"tnumchek"_s).value<qv::Currency>();
    // Blanks around the type and its case do not matter, so "t " counts as a transfer. Either sign
    // of payment is enough to refuse: cheque 0 with type T is refused, cheque 0 with another type
    // is let through.
    const bool transfer = s.Attr(level, u"ttipo"_s).toString().trimmed().compare(u"T"_s, Qt::CaseInsensitive) == 0;
    if (cheque.isZero() && !transfer)
        return true;
    const QString id = s.Attr(level, u"tperiodo"_s).toString().trimmed();
    // A result of 0 counts as no number; the message then names the request by its trimmed id, so
    // the user can still tell which one is meant.
    const int number = PCPASIGNAPAGO_MOD::RequestNumber(id);
    const QString request = number != 0 ? QString::number(number) : id;
    // When a row has both signs of payment, the cheque is the one named. The call of arg with two
    // values fills %1 and %2 in a single pass; with two chained calls, an id containing "%2" would
    // have that part replaced by the cheque number.
    qv::ShowMessage(!cheque.isZero() ? u"La solicitud de pago %1 tiene registrado el cheque %2; no se puede eliminar."_s
                                      .arg(request, cheque.toFixed(0))
                                : u"La solicitud de pago %1 tiene registrado su pago por transferencia; no se puede "
                                  "eliminar."_s.arg(request),
                    qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    return false;
}

} // namespace

// withAid takes places in the grid counted from 0, not field numbers: 9 is timporcr and 10 is
// tfechpag, whose field numbers are 10 and 11. Inserting or moving a cell shifts the places after
// it, so both lists must be adjusted or the calendar opens on another column. The cells need not
// follow the order of the table, as each names its column. tcuench is hidden, never edited and
// without a field number; standing last, it shifts no other cell. lastField, 25, is the number of
// tprovayo.
const TransactionDecl& TPROVTEM::Declaration()
{
    static const TransactionDecl decl{
        .object = u"TPROVTEM"_s,
        .caption = u"Consulta de documentos para su pago"_s,
        .grids = {{
            .table = u"ZEP.PROVTEM"_s,
            .columns = {
                number(u"SucCve"_s, ColType::Short, 2, u"#0;-0"_s, true),
                number(u"UopCve"_s, ColType::Short, 2, u"#0;-0"_s, true),
                number(u"tprovcls"_s, ColType::Short, 2, u"#0;-0"_s, true),
                number(u"tprovnum"_s, ColType::Long, 6, u"###0;-##0"_s, true),
                text(u"tprovnom"_s, 45, true),
                text(u"tperiodo"_s, 60),
                text(u"trecibos"_s, 240),
                money(u"timporcr"_s, 12, 2, kAmount),
                ColumnDecl{.name = u"tfechpag"_s, .type = ColType::Date, .size = 10, .picture = u"dd/mm/yyyy"_s},
                money(u"tnumchek"_s, 10, 0, u"#########0;-########0"_s),
                number(u"tnumbco"_s, ColType::Short, 4, u"###0;-##0"_s),
                text(u"tnumcta"_s, 20),
                text(u"tnumcbe"_s, 20),
                number(u"tcuench"_s, ColType::Short, 4, u"###0;-##0"_s),
                text(u"tprovbco"_s, 30),
                text(u"tprovcta"_s, 20),
                text(u"tclave"_s, 2, true),
                text(u"ttipo"_s, 1, true),
                number(u"tstatus"_s, ColType::Short, 1, u"0"_s),
                text(u"tcoreiden"_s, 1),
                money(u"timpocheq"_s, 12, 2, kAmount),
                number(u"tsuccveorig"_s, ColType::Short, 2, u"#0;-0"_s),
                number(u"tuopcverig"_s, ColType::Short, 2, u"#0;-0"_s),
                number(u"tprefolio"_s, ColType::Long, 6, u"#####0;-####0"_s),
                number(u"tfolcegap"_s, ColType::Long, 6, u"#####0;-####0"_s),
                number(u"tprovayo"_s, ColType::Short, 4, u"###0;-##0"_s),
            },
            // The right button: the calculator on the numbers, the calendar
            // on the payment date.
            .gridColumns = columns::withAid(columns::withAid({
                // a third digit is taken: "123" becomes 99 with a beep
                cell(u"SucCve"_s, u"Suc"_s, 3, 1, 688, CellEdit::NewRowOnly),
                cell(u"UopCve"_s, u"Und."_s, 2, 2, 820, CellEdit::NewRowOnly),
                cell(u"tsuccveorig"_s, u"S.O."_s, 2, 5, 741),
                cell(u"tuopcverig"_s, u"U.O."_s, 2, 6, 767),
                cell(u"tprovcls"_s, u"T"_s, 2, 3, 423, CellEdit::NewRowOnly),
                cell(u"tprovnum"_s, u"No."_s, 6, 4, 847, CellEdit::NewRowOnly),
                cell(u"tprovnom"_s, u"Nombre del Proveedor"_s, 45, 7, 3784),
                cell(u"tperiodo"_s, u"ID"_s, 60, 8, 900),
                cell(u"tcoreiden"_s, u"Pago"_s, 1, 9, 847),
                cell(u"timporcr"_s, u"Importe"_s, 14, 10, 1693),
                cell(u"tfechpag"_s, u"F/Pago"_s, 10, 11, 1164),
                cell(u"tnumchek"_s, u"Cheque"_s, 10, 12, 1270),
                cell(u"timpocheq"_s, u"Imp. Cheque"_s, 14, 13, 1799),
                cell(u"tnumbco"_s, u"Banco"_s, 4, 14, 1005),
                cell(u"tnumcta"_s, u"Nº Cuenta"_s, 20, 15, 1799),
                cell(u"tnumcbe"_s, u"Nº Clabe"_s, 20, 16, 1799),
                cell(u"tprovbco"_s, u"Bco. Prov."_s, 30, 17, 2593),
                cell(u"tprovcta"_s, u"Cta. Prov."_s, 20, 18, 1799),
                cell(u"tclave"_s, u"Clave"_s, 2, 19, 900),
                cell(u"ttipo"_s, u"T"_s, 1, 20, 582),
                cell(u"tstatus"_s, u"E"_s, 1, 21, 397),
                cell(u"trecibos"_s, u"Recursos"_s, 240, 22, 1402),
                cell(u"tprefolio"_s, u"Prefolio"_s, 6, 23, 1244),
                cell(u"tfolcegap"_s, u"FD ZAVOD"_s, 6, 24, 1614),
                cell(u"tprovayo"_s, u"Año ZAVOD"_s, 4, 25, 1746),
                GridColumnDecl{.column = u"tcuench"_s, .length = 4, .edit = CellEdit::Never, .visible = false,
                               .width = 3200},
            }, {0, 1, 2, 3, 4, 5, 9, 11, 12, 13, 20, 22, 23, 24}, CellAid::Calculator),
                {10}, CellAid::Calendar),
            .cursorNames = {
                {CursorRole::Lock, u"T00422"_s},     {CursorRole::Read, u"T00423"_s},
                {CursorRole::GridLoad, u"T00425"_s}, {CursorRole::Insert, u"T00426"_s},
                {CursorRole::Update, u"T00427"_s},   {CursorRole::Delete, u"T00428"_s},
            },
            .widget = u"ctrS2gs"_s,
            .fetchSize = 29,
            .lastField = 25,
            .leaveWritesRow = false,
            .blankEmptyTexts = true,
        }},
        .width = 20205,
        .height = 10545,
        .dateTitle = u"Provtem"_s,
        .navigationButtons = false,
        .deleteButton = true,
        .hooks = {.fieldCheck = unitExists, .beforeWrite = refusePaidDelete},
        .gridOnly = true,
    };
    return decl;
}

// The grid's font is "Arial Narrow", as the payment-request panel's: the
// accounts, CLABEs and suppliers' names show whole in their columns.
TPROVTEM::TPROVTEM() : TransactionScreen(Declaration())
{
    // The view is used without a null test, so the base constructor must have created it from the
    // declaration by now. Where the font is not installed, Qt substitutes another, and texts may
    // then need more room than the declared widths give.
    GridView()->setFont(QFont(u"Arial Narrow"_s));
}

void RegisterSendingScreens()
{
    // The initialiser of a static local runs a single time, even if several threads arrive
    // together, and that is what makes repeated calls harmless. The lambda returns a value just so
    // that the static has something to hold, and the void cast below avoids a warning about an
    // unused variable.
    static const bool once = [] {
        registry::Add(&TPROVTEM::Declaration);
        return true;
    }();
    (void)once;
}

} // namespace payables
