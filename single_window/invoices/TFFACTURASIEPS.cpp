/*
 * Declares and runs the screen that edits the IEPS lines of one document. Most of the behaviour is
 * data: declaration() describes the header, the grid, the rate list and the hooks, and the
 * TransactionScreen base carries them out. The caller's five key values are copied into the header
 * by QVPrepare, and QVStart then validates them, which loads the rows. During entry lineCheck
 * accepts or refuses a cell and showTotal refreshes the sum under the grid. Column, list and total
 * names are plain strings shared between the declaration and the code, so they must be changed
 * together.
 */
#include "single_window/invoices/TFFACTURASIEPS.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/TransactionGrid.h"

#include <QWidget>

using namespace qv::screens;
using namespace Qt::StringLiterals;
using qv::Currency;

namespace single_window {

namespace {

const QString kSmallPic = u"########0.00;-#######0.00"_s;

// The 26 rates, 0.5 to 13, captioned as the clerk knows them.
QList<QPair<QVariant, QString>> rates()
{
    // The captions pair with the values by position, so their order and number must match the loop
    // below.
    static const char* const captions[] = {"0.5", "1",   "1.5", "2",    "2.5",  "3",    "3.5",  "4",    "4.5",
                                           "5",   "5.5", "6",   "6.5",  "7",    "7.5",  "8",    "8.5",  "9.0",
                                           "9.5", "10.0", "10.5", "11.0", "11.5", "12.0", "12.5", "13.0"};
    QList<QPair<QVariant, QString>> list;
    // Raw units are ten-thousandths: i = 0 gives 5000, which is 0.5, and i = 25 gives 130000,
    // which is 13.
    for (int i = 0; i < 26; ++i)
        list.append({QVariant::fromValue(Currency::fromRaw(5000LL * (i + 1))), QString::fromLatin1(captions[i])});
    return list;
}

// Field check of the grid; the numbers 2 and 3 are the .field values that lines() gives to the
// rate and the amount. Returning false refuses the cell after the clerk has been told why.
bool lineCheck(TransactionScreen& s, int level, int field)
{
    if (level != 2)
        return true;
    // The rate must equal a list entry exactly: 7.5 passes, while 7.25 or a rate left at 0 is
    // refused.
    if (field == 2) {
        const Currency rate = s.Attr(2, u"VUIepsPorcentaje"_s).value<Currency>();
        for (const auto& e : rates())
            if (e.first.value<Currency>() == rate)
                return true;
        qv::ShowMessage(u"Campo Porcentaje fuera de rango"_s, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        s.GridBackTo(2, u"VUIepsPorcentaje"_s);
        return false;
    }
    // The limit itself is allowed: 1.00 passes and 0.99 is refused, and so are zero and negative
    // amounts.
    if (field == 3 && s.Attr(2, u"VUIepsImporte"_s).value<Currency>() < Currency::fromInt(1)) {
        qv::ShowMessage(u"Es necesario ingresar un importe"_s, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        s.GridBackTo(2, u"VUIepsImporte"_s);
        return false;
    }
    return true;
}

// Copies the grid's running sum into the derived header field Total. Changes at other levels only
// redraw the header.
void showTotal(TransactionScreen& s, int level)
{
    if (level == 2)
        s.SetDerived(u"Total"_s, s.Total(2, u"total"_s));
    s.ShowHeader();
}

// Shorthand for a key column. Header and lines both build their five shared key columns with it,
// and the sizes must stay equal in the two tables.
ColumnDecl key(const QString& name, ColType type, int size)
{
    return {.name = name, .type = type, .size = size, .key = true};
}

// The grid level: the header's five key columns plus a line number, the rate and the amount. The
// line number comes from the header's counter VUIepsLinea, so it is shown without being editable.
// The total named "total" is the one showTotal and QVStart ask for, and the list "tasas" is the
// one declaration() fills from rates().
LevelDecl lines()
{
    return LevelDecl{
        .table = u"ZEP.FFACTURASIEPSDET"_s,
        .columns = {
            key(u"VUIepsSucCve"_s, ColType::Short, 2),
            key(u"VUIepsUopCve"_s, ColType::Short, 2),
            key(u"VUIepsFProvRFC"_s, ColType::Text, 13),
            key(u"VUIepsFactNumero"_s, ColType::Text, 20),
            key(u"VUIepsFaTipoDoc"_s, ColType::Short, 1),
            {.name = u"VUIepsConsecutivo"_s, .size = 4, .key = true, .picture = u"###0;-##0"_s},
            {.name = u"VUIepsPorcentaje"_s, .type = ColType::Money, .size = 5, .decimals = 2,
             .picture = u"00.00;-0.00"_s},
            {.name = u"VUIepsImporte"_s, .type = ColType::Money, .size = 12, .decimals = 2, .picture = kSmallPic},
        },
        .gridColumns = {
            {.column = u"VUIepsConsecutivo"_s, .caption = u"No."_s, .length = 4, .field = 1},
            {.column = u"VUIepsPorcentaje"_s, .caption = u"% IEPS"_s, .length = 5, .edit = CellEdit::Always,
             .kind = CellKind::List, .field = 2, .list = u"tasas"_s},
            {.column = u"VUIepsImporte"_s, .caption = u"Importe"_s, .length = 12, .edit = CellEdit::Always,
             .field = 3, .aid = CellAid::Calculator},
        },
        .cursorNames = {
            {CursorRole::Lock, u"T00282"_s},       {CursorRole::Read, u"T00283"_s},
            {CursorRole::GridLoad, u"T002813"_s},  {CursorRole::Insert, u"T002814"_s},
            {CursorRole::Update, u"T002815"_s},    {CursorRole::Delete, u"T002816"_s},
        },
        .widget = u"ctrS4gs"_s,
        .fetchSize = 9,
        .lastField = 3,
        .totals = {{.name = u"total"_s, .column = u"VUIepsImporte"_s}},
        .numbering = {.column = u"VUIepsConsecutivo"_s, .counter = u"VUIepsLinea"_s, .cursor = u"T00286"_s},
    };
}

// A key field that is neither shown nor editable, since the calling screen supplies the key. A
// number other than 0 puts it in the field order; only VUIepsFaTipoDoc gets one, so that
// validating field 1 covers the whole key.
FieldDecl hidden(const QString& column, const QString& widget, int number = 0)
{
    return {.column = column, .widget = widget, .kind = FieldKind::Disabled, .number = number, .label = u" "_s,
            .visible = false};
}

// Ties the header table, the grid, the rate list and the two hooks together. Total is derived, so
// it belongs to the screen and is not a column of the header table. The header's lastField of 1
// matches the single numbered key field.
TransactionDecl declaration()
{
    return TransactionDecl{
        .object = u"TFFACTURASIEPS"_s,
        .caption = u"Impuestos IEPS"_s,
        .header = {
            .table = u"ZEP.FFACTURASIEPS"_s,
            .description = u"Impuestos IEPS"_s,
            .columns = {
                key(u"VUIepsSucCve"_s, ColType::Short, 2),
                key(u"VUIepsUopCve"_s, ColType::Short, 2),
                key(u"VUIepsFProvRFC"_s, ColType::Text, 13),
                key(u"VUIepsFactNumero"_s, ColType::Text, 20),
                key(u"VUIepsFaTipoDoc"_s, ColType::Short, 1),
                {.name = u"VUIepsLinea"_s, .size = 4},
            },
            .fields = {
                hidden(u"VUIepsSucCve"_s, u"edtQVA577"_s),
                hidden(u"VUIepsUopCve"_s, u"edtQVA578"_s),
                hidden(u"VUIepsFProvRFC"_s, u"edtQVA579"_s),
                hidden(u"VUIepsFactNumero"_s, u"edtQVA580"_s),
                hidden(u"VUIepsFaTipoDoc"_s, u"edtQVA581"_s, 1),
                {.column = u"Total"_s, .widget = u"edtQVA576"_s, .kind = FieldKind::Disabled,
                 .label = u"Importe Total IEPS :"_s, .picture = kSmallPic, .derived = true, .row = 0,
                 .belowGrid = true},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00284"_s},      {CursorRole::Read, u"T00285"_s},
                {CursorRole::Navigate, u"T00287"_s},  {CursorRole::ChildKeys, u"T00288"_s},
                {CursorRole::Insert, u"T00289"_s},    {CursorRole::Update, u"T002810"_s},
                {CursorRole::Delete, u"T002811"_s},
            },
            .keyOrder = {u"VUIepsSucCve"_s, u"VUIepsUopCve"_s, u"VUIepsFProvRFC"_s, u"VUIepsFactNumero"_s,
                         u"VUIepsFaTipoDoc"_s},
            .lastField = 1,
        },
        .grids = {lines()},
        .lists = {{.name = u"tasas"_s, .entries = rates()}},
        .left = 45,
        .top = 360,
        .width = 6675,
        .height = 3705,
        .startWithoutNavigation = true,
        .navigationButtons = false,
        .deleteButton = true,
        .enterButton = u"Btn_enter"_s,
        .hooks = {.fieldCheck = lineCheck, .totalsChanged = showTotal},
    };
}

} // namespace

// Built on the first call and then shared by later screens; the reference stays valid for the rest
// of the run.
const TransactionDecl& TFFACTURASIEPS::Declaration()
{
    static const TransactionDecl decl = declaration();
    return decl;
}

TFFACTURASIEPS::TFFACTURASIEPS() : TransactionScreen(Declaration())
{
    setMenuMode(MenuMode::DefaultMenu);
    // The lines are entered by a click on the grid, never by the focus the
    // opening hands out (entering them writes the header).
    if (QWidget* grid = GridView(2))
        grid->setFocusPolicy(Qt::ClickFocus);
}

// Puts the caller's parameters into the header attributes, which the key validation in QVStart
// works from. Trailing blanks are cut from the RFC and the number so that padded values match the
// key.
void TFFACTURASIEPS::QVPrepare()
{
    TransactionScreen::QVPrepare();
    SetAttr(1, u"VUIepsSucCve"_s, int(VUIepsSucCve));
    SetAttr(1, u"VUIepsUopCve"_s, int(VUIepsUopCve));
    SetAttr(1, u"VUIepsFProvRFC"_s, qv::RTrim(VUIepsFProvRFC));
    SetAttr(1, u"VUIepsFactNumero"_s, qv::RTrim(VUIepsFactNumero));
    SetAttr(1, u"VUIepsFaTipoDoc"_s, int(VUIepsFaTipoDoc));
}

void TFFACTURASIEPS::QVStart()
{
    TransactionScreen::QVStart();
    // The invoice's header and lines are read when the screen opens.
    if (!closeRequested())
        ValidateFields(1, 1);
    // Set here as well, after the lines are loaded, so that the opening total does not depend on a
    // later change in the grid.
    SetDerived(u"Total"_s, Total(2, u"total"_s));
    ShowHeader();
}

} // namespace single_window
