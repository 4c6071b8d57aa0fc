/*
 * Declares the screen that edits one concentration and supplies the rules its framework calls back
 * into. The declaration names the columns, fields, lists and cursors and hooks in the functions
 * above it: reading a key applies the programme's values and turns away changes to a sent record,
 * a field check validates or fills dependent values, and writing tests the sent flag again and
 * allocates the folio. The hooks work on level 1 attributes and share itemName, itemFound and
 * appliedProgramme. QVPrepare loads the caller's parameters into those attributes and QVRelease
 * hands the folio back.
 */
#include "treasury/concentration/TCONCENTRACION.h"

#include "treasury/concentration/PNOMPARCON_MOD.h"
#include "treasury/programmes/Programmes.h"

#include "common/lookups/PLECBANCOS_MOD.h"
#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/NumberAllocator.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <functional>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace treasury {

namespace {

const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kFolio = u"#####0;-####0"_s;

// Field numbers of the panel, counted from 1. The field list in the declaration and the switch in
// fieldCheck both use them, and lastField names the final one, so a new field has to be entered in
// these places together.
enum Field { fFolio = 1, fDate, fProgramme, fConcept, fItem, fAmount, fRemarks, fBank, fAccount };

TCONCENTRACION& self(TransactionScreen& s) { return static_cast<TCONCENTRACION&>(s); }

int attrInt(const TransactionScreen& s, const QString& column) { return s.Attr(1, column).toInt(); }

// The constant false lets a check show its message and reject the field in one return statement.
bool warn(const QString& text)
{
    qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    return false;
}

short yearOfDate(const TransactionScreen& s)
{
    const QVariant v = s.Attr(1, u"fechacon"_s);
    // The type is tested first because value() on a variant of another type may give just a
    // default date. Without a usable date the year is 0, and the item lookup receives that.
    if (v.typeId() != qMetaTypeId<qv::Date>() || v.value<qv::Date>().isEmpty())
        return 0;
    return short(v.value<qv::Date>().year());
}

// What choosing a programme sets: its concept (0 none) and its budget item (0 none).
QPair<int, int> programmeValues(int programme)
{
    switch (programme) {
    case 11: return {11, 7211053};
    case 20: return {0, 7211080};
    case 22: return {70, 7212019};
    case 24: return {0, 43701001};
    default: return {0, 0};
    }
}

void applyProgramme(TransactionScreen& s)
{
    TCONCENTRACION& t = self(s);
    const int programme = attrInt(s, u"ConTpoProg"_s);
    // Values typed by hand survive while the programme stays the same: under programme 20 an item
    // changed to 7212030 is not put back to 7211080 when the field is checked again.
    if (programme == t.appliedProgramme)
        return;
    t.appliedProgramme = programme;
    const auto [conceptSet, itemSet] = programmeValues(programme);
    // A zero leaves the attribute as it is and does not clear it. Going from programme 22 to 20
    // replaces item 7212019 with 7211080 but keeps concept 70.
    if (conceptSet != 0)
        s.SetAttr(1, u"concepcon"_s, conceptSet);
    if (itemSet != 0)
        s.SetAttr(1, u"ppartida"_s, itemSet);
    s.ShowHeader();
}

// The accounts of a bank for the screen's branch and unit.
void refillAccounts(TransactionScreen& s)
{
    TCONCENTRACION& t = self(s);
    short count = 0;
    QStringList accounts;
    PLECBANCOS_MOD::Execute(short(attrInt(s, u"bcoconor"_s)), t.SucCve, t.UopCve, count, accounts);
    QList<QPair<QVariant, QString>> entries;
    for (int i = 0; i < count && i < accounts.size(); ++i)
        entries.append({accounts[i], accounts[i]});
    s.SetListEntries(u"cuentas"_s, entries);
    // An account of another bank is no longer one of the list.
    const QString account = s.Attr(1, u"ctaconor"_s).toString().trimmed();
    // none_of is true for an empty list, so a bank with no accounts also clears the account.
    if (!account.isEmpty() && std::none_of(entries.begin(), entries.end(), [&](const auto& e) {
            return e.second == account;
        }))
        s.SetAttr(1, u"ctaconor"_s, QString());
    s.ShowHeader();
}

bool checkItem(TransactionScreen& s)
{
    TCONCENTRACION& t = self(s);
    const int item = attrInt(s, u"ppartida"_s);
    // The lookup runs ahead of the tests because it fills itemName and itemFound; the name is
    // displayed even when a test below then rejects the item.
    PNOMPARCON_MOD::Execute(item, yearOfDate(s), t.itemName, t.itemFound);
    s.SetDerived(u"PNOMBRE"_s, t.itemName.trimmed().toUpper());
    const int programme = attrInt(s, u"ConTpoProg"_s);
    if (t.itemFound == 0)
        return warn(u"Partida No existe!"_s);
    if (item == 0)
        return warn(u"La partida no puede ser cero!!!"_s);
    // Programmes 11 and 20 restrict the item: 11 takes 7211053 alone, 20 takes 7211080 or 7212030.
    // For other programmes an existing item other than zero passes, including one that differs
    // from the value applyProgramme set.
    if (programme == 11 && item != 7211053)
        return warn(u"La partida para este concepto es 7211053..."_s);
    if (programme == 20 && item != 7211080 && item != 7212030)
        return warn(u"Las partidas para este concepto son: 7212030 y 7211080..."_s);
    return true;
}

bool fieldCheck(TransactionScreen& s, int level, int field)
{
    if (level != 1)
        return true;
    switch (field) {
    case fProgramme:
        // Runs before the test for 0 so that appliedProgramme follows the field. Choosing 11, then
        // 0, then 11 again therefore applies concept 11 and item 7211053 a second time.
        applyProgramme(s);
        if (attrInt(s, u"ConTpoProg"_s) == 0)
            return warn(u"Debe seleccionar un programa"_s);
        return true;
    case fConcept:
        if (attrInt(s, u"ConTpoProg"_s) == 11 && attrInt(s, u"concepcon"_s) != 11)
            return warn(u"El concepto debe ser \"\"DEVOLUCION DE OPORTUNIDADES\"\"..."_s);
        return true;
    case fItem:
        return checkItem(s);
    case fAmount:
        // importeconx is a second amount column of the table with no field of its own. It is kept
        // equal to importecon here and once more in beforeWrite, which covers an amount that
        // reached the record without passing this check.
        s.SetAttr(1, u"importeconx"_s, s.Attr(1, u"importecon"_s));
        return true;
    case fBank:
        refillAccounts(s);
        return true;
    default:
        return true;
    }
}

bool sent(const TransactionScreen& s) { return attrInt(s, u"enviadocon"_s) != 0; }

bool refuseSent()
{
    return warn(u"La concentración ya fue enviada: no puede modificarse ni eliminarse."_s);
}

// The record by its key: a new one is dated today; a stored one takes its
// programme's values again (its concept and budget item), as every load does.
bool afterKeyRead(TransactionScreen& s, bool found)
{
    TCONCENTRACION& t = self(s);
    t.itemName.clear();
    t.itemFound = 0;
    s.SetDerived(u"PNOMBRE"_s, QString());
    // No programme in the list is -1, so the comparison in applyProgramme cannot match and a
    // stored record takes its programme's values even if the previous record had the same
    // programme.
    t.appliedProgramme = -1;
    if (found)
        applyProgramme(s);
    // A sent concentration can still be shown, while opening it to change or delete warns, asks
    // the screen to close and reports false.
    if (found && sent(s) && (s.CallMode() == u"UPD"_s || s.CallMode() == u"DLT"_s)) {
        refuseSent();
        s.RequestClose();
        return false;
    }
    if (!found) {
        // 0 equals the programme of a record still blank, so nothing is applied until the clerk
        // chooses one.
        t.appliedProgramme = 0;
        s.SetAttr(1, u"fechacon"_s, QVariant::fromValue(qv::Date::Today()));
        s.ShowHeader();
    }
    return true;
}

// The locking read matched the row as read: a row sent meanwhile has been
// refused as changed; one that was sent already is never written.
bool beforeWrite(TransactionScreen& s, int, const QString& mode)
{
    if ((mode == u"UPD"_s || mode == u"DLT"_s) && sent(s))
        return refuseSent();
    if (mode != u"DLT"_s)
        s.SetAttr(1, u"importeconx"_s, s.Attr(1, u"importecon"_s));
    return true;
}

// A new concentration takes the next free folio of its branch and unit under
// the series lock, in the transaction of its insert: the proposal while it is
// free, else the one after the highest.
int folioAtInsert(TransactionScreen& s, int level, const std::function<int()>& insert)
{
    TCONCENTRACION& t = self(s);
    if (level != 1)
        return insert();
    // Read before allocating, because the callback below overwrites folcon and the message at the
    // end compares the two numbers.
    const int proposed = attrInt(s, u"folcon"_s);
    std::int64_t number = 0;
    // The series name carries branch and unit, so branch 3 unit 2 uses ZEP.CONCENTRACION:3:2,
    // apart from the series of other units; maxSql finds the highest folio of the same pair.
    const int st = qv::data::AllocateNumber(
        {.conn = qvmdlcon_MOD::ConnDefault,
         .series = u"ZEP.CONCENTRACION:%1:%2"_s.arg(t.SucCve).arg(t.UopCve),
         .objectName = u"TCONCENTRACION"_s,
         .cursorName = u"T014710"_s,
         .maxSql = u"SELECT MAX(folcon) FROM ZEP.CONCENTRACION WHERE SucCve = ? AND UopCve = ?"_s},
        [&](qv::data::Cursor& c) {
            c.SetShort(1, t.SucCve);
            c.SetShort(2, t.UopCve);
        },
        [&](std::int64_t next) {
            // The larger of the two wins. With proposal 8 and 8 taken meanwhile, next is 9 and the
            // row gets 9; with 7 still the highest, 8 is kept. folcon must be set before insert()
            // runs, so that the row is written with the number just allocated.
            s.SetAttr(1, u"folcon"_s, int(std::max<std::int64_t>(next, proposed)));
            s.ShowHeader();
            return insert();
        },
        &number);
    const int taken = attrInt(s, u"folcon"_s);
    if (st == 0 && taken != proposed)
        qv::ShowMessage(u"El folio %1 ya fue asignado; la concentración se guardó con el folio %2."_s.arg(proposed)
                            .arg(taken),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    return st;
}

ColumnDecl number(const char16_t* name, int digits, const QString& caption = {}, const QString& picture = {})
{
    // More than four digits need the long type, since a 16-bit short ends at 32767: ppartida with
    // 8 digits becomes Long, bcoconor with 4 stays Short.
    return {.name = QString::fromUtf16(name), .type = digits > 4 ? ColType::Long : ColType::Short, .size = digits,
            .picture = picture, .caption = caption};
}
ColumnDecl text(const char16_t* name, int size, const QString& caption = {}, bool upper = false)
{
    return {.name = QString::fromUtf16(name), .type = ColType::Text, .size = size,
            .picture = upper ? u">"_s : QString(), .upper = upper, .caption = caption};
}

TransactionDecl declaration()
{
    // PNOMBRE is marked derived because it is not among the table's columns: checkItem fills it
    // and afterKeyRead blanks it. Branch and unit come last among the columns but first in
    // keyOrder. numberedAtWrite goes together with the numberedInsert hook, which settles the
    // folio during the insert. The accounts list is declared without a filter, and refillAccounts
    // replaces its entries with those of the chosen bank.
    return TransactionDecl{
        .object = u"TCONCENTRACION"_s,
        .caption = u"Concentración de Fondos"_s,
        .header = {
            .table = u"ZEP.CONCENTRACION"_s,
            .description = u"Tabla de movimientos de Concentración de recursos de Sucursales)"_s,
            // In the order every statement names them.
            .columns = {
                {.name = u"folcon"_s, .type = ColType::Long, .size = 6, .key = true, .picture = kFolio,
                 .caption = u"Folio"_s, .held = true},
                {.name = u"ayocon"_s, .size = 4, .key = true, .picture = u"###0;-##0"_s, .held = true},
                {.name = u"fechacon"_s, .type = ColType::Date, .picture = u"dd/mm/yyyy"_s, .caption = u"Fecha"_s},
                {.name = u"importeconx"_s, .type = ColType::Money, .size = 14, .decimals = 2},
                number(u"concepcon", 2, u"Concepto"_s),
                number(u"ppartida", 8, u"Partida"_s, kFolio),
                text(u"obscon", 60, u"Observaciones"_s, true),
                number(u"bcoconor", 4, u"Banco Origen"_s),
                text(u"ctaconor", 11, u"Cuenta Origen"_s),
                number(u"bcoconde", 4),
                text(u"ctaconde", 11),
                {.name = u"importecon"_s, .type = ColType::Money, .size = 14, .decimals = 2, .picture = kAmount,
                 .caption = u"Importe"_s},
                number(u"enviadocon", 1),
                number(u"ConTpoProg", 2, u"Programa:"_s),
                number(u"cvebcoconc", 4),
                text(u"numectaconc", 20),
                {.name = u"fechadepo"_s, .type = ColType::Date},
                {.name = u"SucCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .held = true},
                {.name = u"UopCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .held = true},
            },
            .fields = {
                {.column = u"folcon"_s, .widget = u"edtQVA1773"_s, .kind = FieldKind::Disabled, .number = fFolio},
                {.column = u"fechacon"_s, .widget = u"edtQVA1788"_s, .number = fDate},
                {.column = u"ConTpoProg"_s, .widget = u"cmbQVA2730"_s, .number = fProgramme,
                 .control = FieldControl::List, .list = u"programas"_s},
                {.column = u"concepcon"_s, .widget = u"dynQVA1774"_s, .number = fConcept,
                 .control = FieldControl::List, .list = u"conceptos"_s},
                {.column = u"ppartida"_s, .widget = u"edtQVA186"_s, .number = fItem},
                {.column = u"PNOMBRE"_s, .widget = u"edtQVVPnombre"_s, .kind = FieldKind::DisplayOnly,
                 .label = u" "_s, .picture = u">"_s, .derived = true, .chars = 65},
                {.column = u"importecon"_s, .widget = u"edtQVA1787"_s, .number = fAmount},
                {.column = u"obscon"_s, .widget = u"edtQVA1775"_s, .number = fRemarks},
                {.column = u"bcoconor"_s, .widget = u"dynQVA1776"_s, .number = fBank,
                 .control = FieldControl::List, .list = u"bancos"_s},
                {.column = u"ctaconor"_s, .widget = u"dynQVA1777"_s, .number = fAccount,
                 .control = FieldControl::List, .list = u"cuentas"_s},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T01472"_s},   {CursorRole::Read, u"T01473"_s},
                {CursorRole::Navigate, u"T01474"_s}, {CursorRole::Insert, u"T01476"_s},
                {CursorRole::Update, u"T01477"_s}, {CursorRole::Delete, u"T01478"_s},
            },
            .keyOrder = {u"SucCve"_s, u"UopCve"_s, u"folcon"_s, u"ayocon"_s},
            .lastField = fAccount,
            .blankEmptyTexts = true,
        },
        .lists = {
            {.name = u"programas"_s,
             .entries = treasury::programmes::ListEntries({0, 13, 9, 10, 11, 12, 20, 21, 22, 23, 24, 25, 26})},
            {.name = u"conceptos"_s, .table = u"zep.catconceptos"_s, .key = u"conceptodeposito"_s,
             .caption = u"conceptodescrip"_s, .cursor = u"DC1471774"_s},
            {.name = u"bancos"_s, .table = u"zep.bcbanco"_s, .key = u"bnumban"_s, .caption = u"bnomban"_s,
             .cursor = u"DC1471776"_s},
            {.name = u"cuentas"_s, .table = u"zep.bkcuentabancaria"_s, .key = u"numecta"_s,
             .caption = u"numecta"_s, .cursor = u"DC1471777"_s},
        },
        .width = 10800,
        .height = 5175,
        .dateTitle = u"concentracion"_s,
        .startWithoutNavigation = true,
        .navigationButtons = false,
        .deleteButton = true,
        .numberedAtWrite = true,
        .closeAfterConfirm = true,
        .enterButton = u"Btn_enter"_s,
        .hooks = {
            .fieldCheck = fieldCheck,
            .afterKeyRead = afterKeyRead,
            .beforeWrite = beforeWrite,
            .deleteCheck = [](TransactionScreen& s) { return !sent(s) || refuseSent(); },
            .numberedInsert = folioAtInsert,
        },
    };
}

} // namespace

const TransactionDecl& TCONCENTRACION::Declaration()
{
    // Built on the first call and kept until the program ends, so the reference given to the base
    // constructor and to callers stays valid.
    static const TransactionDecl decl = declaration();
    return decl;
}

TCONCENTRACION::TCONCENTRACION() : TransactionScreen(Declaration()) {}

void TCONCENTRACION::QVPrepare()
{
    TransactionScreen::QVPrepare();
    itemName.clear();
    itemFound = 0;
    appliedProgramme = -1;
    // The hooks read attributes, so the caller's members are copied into them; the four key
    // columns are filled before the mode is set.
    SetAttr(1, u"SucCve"_s, int(SucCve));
    SetAttr(1, u"UopCve"_s, int(UopCve));
    SetAttr(1, u"folcon"_s, folcon);
    SetAttr(1, u"ayocon"_s, int(ayocon));
    SetCallMode(mode);
}

void TCONCENTRACION::QVRelease()
{
    // The folio a new concentration was written with goes back to the caller.
    folcon = Attr(1, u"folcon"_s).toInt();
    // Comes last, so that folcon is read before the base class releases the screen.
    TransactionScreen::QVRelease();
}

} // namespace treasury
