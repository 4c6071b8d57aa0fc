/*
 * Runs the edit screen for one row of ZEP.CATEMP through a static declaration and a set of hook
 * functions that the base TransactionScreen calls. The caller's client number and mode are copied
 * into the screen in QVPrepare, and the final ones are copied back in QVRelease; branch and unit
 * are bound parameters that the hooks read by name. The hooks share no state of their own: each
 * works on the attributes of the screen passed to it, at level 1, the header. Field numbers,
 * column names and widget names are the links between the declaration and the hooks, so a change
 * on one side needs the same change on the other.
 */
#include "revenue/clients/TCATEMP.h"

#include "common/lookups/BranchUnitNames.h"
#include "revenue/clients/RCATCLIEXT_MOD.h"
#include "revenue/clients/WCATBANEXT.h"

#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/core/SysInfo.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/NumberAllocator.h"

#include <QLineEdit>
#include <algorithm>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace revenue {

namespace {

const QString kName = u"TCATEMP"_s;

// Null, empty and all-space values count as blank, so a text made of padding does not pass as
// filled in.
bool blank(const QVariant& v) { return qv::RTrim(v.toString()).trimmed().isEmpty(); }

// The result is false every time, which lets a check be written as "condition || fail(text)": the
// message appears only when the condition does not hold, and the false becomes the check's own
// result.
bool fail(const QString& message)
{
    qv::ShowMessage(message, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    return false;
}

// One row of a catalog by its key: its caption, or nothing when it has none.
bool lookUp(TransactionScreen& s, const QString& cursor, const QString& sql, const QVariant& key, bool text,
            QString* caption)
{
    // The cursor name and its SQL belong together: showBankName and the check of field 13 both use
    // T00795 and pass the same statement, so a change to one has to be made in the other.
    auto& c = s.ScreenCursor(cursor, sql);
    // An empty text key is bound as one space, not as an empty string, so an unset key is accepted
    // only if the catalog has a row that matches a space. A numeric key that is unset becomes 0,
    // and it has to fit a short; the bank key, with its four digits, does.
    if (text)
        c.SetText(1, qv::RTrim(key.toString()).isEmpty() ? u" "_s : qv::RTrim(key.toString()));
    else
        c.SetShort(1, short(key.toInt()));
    // Status 0 means a row was found. Every other status makes the lookup return false and leaves
    // the caption as the caller set it.
    const int st = c.FetchFirst();
    if (st == 0 && caption)
        *caption = qv::RTrim(c.GetText(1));
    // The caption is read and the status kept before the cursor is given up, since both come from
    // the row just fetched.
    c.SetClosable();
    return st == 0;
}

void showBankName(TransactionScreen& s)
{
    // The result of the lookup is ignored on purpose of display: for a bank that is not found the
    // name stays empty, which clears the box without a message. The message and the selection list
    // belong to the check of field 13.
    QString name;
    lookUp(s, u"T00795"_s, u"SELECT desbnc FROM ZEP.CATBANEXT WHERE cvebnc = ? "_s, s.Attr(1, u"cvebnc"_s), false,
           &name);
    s.SetDerived(u"desbnc"_s, name.toUpper());
}

// In "UPD" a validated client is stamped with today's date.
void stampValidation(TransactionScreen& s)
{
    // 1 is the "Si" entry of the Verifi list. This runs after the load and again at field 4, so a
    // client already marked as validated takes today's date as soon as it is opened in "UPD".
    // Changing the mark to "No" leaves the date as it stands, and "INS" does not stamp at all.
    if (s.Mode() == u"UPD"_s && s.Attr(1, u"CliVerifi"_s).toInt() == 1)
        s.SetAttr(1, u"CliFecValida"_s, QVariant::fromValue(qv::Date::Today()));
}

// The cases are the .number values of the header fields in Declaration, so renumbering a field
// there means renumbering it here. True accepts the field and false rejects it; numbers without a
// case, such as 5 or 14, are accepted unchecked.
bool checkField(TransactionScreen& s, int level, int field)
{
    if (level != 1)
        return true;
    switch (field) {
    case 2:
        return !blank(s.Attr(1, u"descemp"_s)) || fail(u"Falta Capturar Nombre del Cliente!"_s);
    case 3:
        return !blank(s.Attr(1, u"rfcempr"_s)) || fail(u"Falta Capturar el R.F.C.!"_s);
    case 4:
        // The stamp changes another field, the validation date, so the header is drawn again to
        // show it.
        stampValidation(s);
        s.ShowHeader();
        return true;
    case 6:
        return !blank(s.Attr(1, u"domici"_s)) || fail(u"Falta Capturar el Domicilio!"_s);
    case 9:
        return !blank(s.Attr(1, u"ciudad"_s)) || fail(u"Falta Capturar la Ciudad!"_s);
    case 10:
        // Only the existence of the key matters here, so no caption is asked for; the same holds
        // for fields 11 and 12. The method and the CFDI use are text keys, while the payment form
        // is numeric, which is what the true or false argument selects.
        return lookUp(s, u"T00797"_s, u"SELECT c_DescMetodoPago FROM ZEP.C_METODOPAGO WHERE c_CveMetodoPago = ? "_s,
                      s.Attr(1, u"c_CveMetodoPago"_s), true, nullptr)
               || fail(u"No existe 'Metodos Pago'."_s);
    case 11:
        return lookUp(s, u"T00796"_s, u"SELECT c_Desc_FormaPago FROM ZEP.C_FORMAPAGO WHERE c_CveFormaPago = ? "_s,
                      s.Attr(1, u"c_CveFormaPago"_s), false, nullptr)
               || fail(u"No existe 'Formas de Pago'."_s);
    case 12:
        return lookUp(s, u"T00798"_s, u"SELECT c_DescUsoCFDI FROM ZEP.C_USOCFDI WHERE c_CveUsoCFDI = ? "_s,
                      s.Attr(1, u"c_CveUsoCFDI"_s), true, nullptr)
               || fail(u"No existe 'Usos CFDI'."_s);
    case 13: {
        QString name;
        if (lookUp(s, u"T00795"_s, u"SELECT desbnc FROM ZEP.CATBANEXT WHERE cvebnc = ? "_s, s.Attr(1, u"cvebnc"_s),
                   false, &name)) {
            // The bank's name is a derived column without a place in the table, so it has to be
            // set by hand whenever the key is accepted, and the header redrawn.
            s.SetDerived(u"desbnc"_s, name.toUpper());
            s.ShowHeader();
            return true;
        }
        // An unknown bank does not end in a plain refusal: the outcome of the offered selection
        // decides whether the field is accepted. The name shown is not touched on this path.
        return s.OfferSelection(u"cvebnc"_s, u"No existe 'Catálogo de Bancos Externos'."_s);
    }
    default:
        return true;
    }
}

// After the key read: the workstation is recorded and the unit must exist.
bool unitMustExist(TransactionScreen& s, bool)
{
    // The name is cut to 15 characters, the size of the CliUsuIP column. It is set before the unit
    // is checked, so it is in the attribute whether or not the unit exists.
    s.SetAttr(1, u"CliUsuIP"_s, qv_stdfu_mod::WorkstationName(15).left(15));
    // The unit's name itself is dropped; only whether one was found counts, and a missing one
    // returns false after the message.
    const bool found = qv::lookups::ReadUnitName(short(s.Param(u"SucCve"_s).toInt()),
                                                 short(s.Param(u"UopCve"_s).toInt()),
                                                 qv::lookups::NameSource::Catalog, {u"T00794"_s, s.decl().object})
                           .has_value();
    if (!found)
        return fail(u"No existe 'Catálogo de Unidades Operativas'."_s);
    return true;
}

// CliUsuIP is a column of the table, so it is set again after the load to hold the present
// workstation rather than the one stored with the row. The stamp comes after the load too, because
// it depends on the client's CliVerifi. The bank's name is looked up last and is not stored with
// the client.
void loadedClient(TransactionScreen& s)
{
    s.SetAttr(1, u"CliUsuIP"_s, qv_stdfu_mod::WorkstationName(15).left(15));
    stampValidation(s);
    showBankName(s);
}

// Only head office (branch 1) keeps the organisation's bank key and account.
void headOfficeFields(TransactionScreen& s)
{
    const bool headOffice = s.Param(u"SucCve"_s).toInt() == 1;
    // The three boxes are the bank key, the bank's name and the account. In branch 1 the key and
    // the account are enabled and the name stays closed, since it is derived from the key; in
    // branch 2, for example, all three are closed. A box that the screen does not return is
    // skipped.
    for (const QString& w : {u"edtQVA114"_s, u"edtQVA115"_s, u"edtQVA123"_s})
        if (QWidget* c = s.Control(w))
            c->setEnabled(headOffice && w != u"edtQVA115"_s);
}

// A new client's number is handed out at the insert under the unit's lock:
// the number the caller gave while it is free (also one below the unit's
// highest), else the next after the highest.
int clientNumberAtInsert(TransactionScreen& s, int, const std::function<int()>& insert)
{
    const int proposed = s.Attr(1, u"nemp"_s).toInt();
    if (proposed <= 0)
        return insert();   // a number given by hand is written as it is
    const short branch = short(s.Param(u"SucCve"_s).toInt());
    const short unit = short(s.Param(u"UopCve"_s).toInt());
    // The series name holds branch and unit, as in "ZEP.CATEMP:2:5" for branch 2 and unit 5, so
    // each unit is numbered apart from the others. The two markers of the MAX query are filled by
    // the first function below in the same order, branch and then unit.
    const qv::data::NumberSeries series{
        .conn = qvmdlcon_MOD::ConnDefault,
        .series = u"ZEP.CATEMP:%1:%2"_s.arg(branch).arg(unit),
        .objectName = kName,
        .cursorName = u"T007914"_s,
        .maxSql = u"SELECT MAX(nemp) FROM ZEP.CATEMP WHERE SucCve = ? AND UopCve = ?"_s,
    };
    std::int64_t number = 0;
    const int st = qv::data::AllocateNumber(
        series,
        [&](qv::data::Cursor& c) {
            c.SetShort(1, branch);
            c.SetShort(2, unit);
        },
        [&, triedProposed = false](std::int64_t next) mutable {
            // The flag lives in the function object, so the proposed number is tried once even if
            // the allocator calls again. Status 1 moves on to the next number, and any other
            // status, success included, ends here. With 12 proposed and 40 as the highest, 12 is
            // written if it is free, although the next number is 41.
            if (!triedProposed) {
                triedProposed = true;
                s.SetAttr(1, u"nemp"_s, proposed);
                const int st = insert();
                if (st != 1)
                    return st;
            }
            // Reached after the proposed number was refused, or on a later call. With 12 proposed
            // and 41 as the next number, the larger, 41, is written. Taking the larger keeps the
            // client from getting a number below the one the caller gave.
            s.SetAttr(1, u"nemp"_s, int(std::max<std::int64_t>(next, proposed)));
            return insert();
        },
        &number);
    // The attribute holds the number the last insert was made with, so it tells which of the two
    // was used. The notice appears only after a successful insert under another number; a failed
    // insert just returns its status.
    const int taken = s.Attr(1, u"nemp"_s).toInt();
    if (st == 0 && taken != proposed)
        qv::ShowMessage(u"El número de cliente %1 ya fue asignado; el cliente se guardó con el número %2."_s
                            .arg(proposed)
                            .arg(taken),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    return st;
}

// Each picture has a part for positive values and, after the semicolon, one for negative values.
// The negative part gives up one digit to the minus sign, so both are equally wide: six characters
// in this one.
const QString kNum6 = u"#####0;-####0"_s;
const QString kNum4 = u"###0;-##0"_s;
const QString kMoney = u"###,###,##0.00;-##,###,##0.00"_s;

} // namespace

const TransactionDecl& TCATEMP::Declaration()
{
    // Built at the first call and then shared by all instances, so nothing that belongs to one
    // client may be kept in it. It copies the constants defined above, so the first call must come
    // after they are initialised. The highest field number, 19, is repeated in .lastField, and the
    // .list names must match entries in .lists.
    static const TransactionDecl decl{
        .object = kName,
        .caption = u"Prestadores de Servicios"_s,
        .params = {u"SucCve"_s, u"UopCve"_s},
        .header = {
            .table = u"ZEP.CATEMP"_s,
            .description = u"catemp"_s,
            .columns = {
                {.name = u"nemp"_s, .type = ColType::Long, .size = 6, .key = true, .picture = kNum6, .attrNo = 116,
                 .caption = u"Cliente :"_s},
                {.name = u"CliUsuIP"_s, .type = ColType::Text, .size = 15},
                {.name = u"CliFecValida"_s, .type = ColType::Date, .picture = u"dd/mm/yyyy"_s, .attrNo = 2920,
                 .caption = u"Fecha de Validación :"_s},
                {.name = u"descemp"_s, .type = ColType::Text, .size = 100, .picture = u">"_s, .upper = true,
                 .attrNo = 117, .caption = u" "_s},
                {.name = u"domici"_s, .type = ColType::Text, .size = 80, .picture = u">"_s, .upper = true,
                 .attrNo = 118, .caption = u"Domicilio :"_s},
                {.name = u"domici2"_s, .type = ColType::Text, .size = 80, .picture = u">"_s, .upper = true,
                 .attrNo = 119, .caption = u" "_s},
                {.name = u"ciudad"_s, .type = ColType::Text, .size = 40, .picture = u">"_s, .upper = true,
                 .attrNo = 120, .caption = u"Ciudad :"_s},
                {.name = u"rfcempr"_s, .type = ColType::Text, .size = 13, .picture = u">"_s, .upper = true,
                 .attrNo = 121, .caption = u"R. F. C.  :"_s},
                {.name = u"ctaprov"_s, .type = ColType::Text, .size = 11, .attrNo = 123,
                 .caption = u"Cuenta Bancaria"_s},
                {.name = u"NombreBancoProv"_s, .type = ColType::Text, .size = 40, .picture = u">"_s, .upper = true,
                 .attrNo = 2911, .caption = u"Nombre del Banco :"_s},
                {.name = u"NumeroCtaCliente"_s, .type = ColType::Text, .size = 20, .attrNo = 2912,
                 .caption = u"Cuenta Bancaria"_s},
                {.name = u"metodoCobro"_s, .size = 1, .attrNo = 2913, .caption = u"Forma de Pago:"_s},
                {.name = u"CliHabili"_s, .size = 1, .attrNo = 2916, .caption = u"Estatus:"_s},
                {.name = u"CliVerifi"_s, .size = 1, .attrNo = 2917, .caption = u"Validado:"_s},
                {.name = u"CliUsuCta"_s, .type = ColType::Text, .size = 20},
                {.name = u"CliCtaCLABE"_s, .type = ColType::Text, .size = 18, .attrNo = 2921,
                 .caption = u"Cuenta CLABE Velmora:"_s},
                {.name = u"D_CODIGO_Cte"_s, .type = ColType::Text, .size = 5},
                {.name = u"SaldoInicialCxc"_s, .type = ColType::Money, .size = 12, .decimals = 2, .picture = kMoney,
                 .attrNo = 3367, .caption = u"Saldo Inicial :"_s},
                {.name = u"SucCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .attrNo = 47},
                {.name = u"UopCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .attrNo = 48},
                {.name = u"cvebnc"_s, .size = 4, .picture = kNum4, .attrNo = 114, .caption = u"Clave de Banco"_s},
                {.name = u"c_CveFormaPago"_s, .size = 2, .attrNo = 3201, .caption = u"Forma De Pago :"_s},
                {.name = u"c_CveMetodoPago"_s, .type = ColType::Text, .size = 3, .attrNo = 3205,
                 .caption = u"Metodo de Pago :"_s},
                {.name = u"c_CveUsoCFDI"_s, .type = ColType::Text, .size = 3, .attrNo = 3218,
                 .caption = u"Uso de CFDI :"_s},
            },
            // Upper left the client's number with its name beside it, the
            // RFC, the two address lines one under the other and the city;
            // upper right the validation and status. Then the organisation's
            // bank data for the client with the CFDI keys beside them, and
            // the client's own payment data with the opening balance.
            .fields = {
                {.column = u"nemp"_s, .widget = u"edtQVA116"_s, .kind = FieldKind::Disabled, .number = 1, .row = 0},
                {.column = u"descemp"_s, .widget = u"edtQVA117"_s, .number = 2, .row = 0, .col = 2, .span = 4},
                {.column = u"rfcempr"_s, .widget = u"edtQVA121"_s, .number = 3, .row = 1},
                {.column = u"CliVerifi"_s, .widget = u"cmbQVA2917"_s, .number = 4, .control = FieldControl::List,
                 .list = u"Verifi"_s, .row = 1, .col = 4},
                {.column = u"CliHabili"_s, .widget = u"cmbQVA2916"_s, .number = 5, .control = FieldControl::List,
                 .list = u"Habili"_s, .row = 2, .col = 4},
                {.column = u"domici"_s, .widget = u"edtQVA118"_s, .number = 6, .row = 2, .span = 3},
                {.column = u"CliFecValida"_s, .widget = u"edtQVA2920"_s, .number = 7, .row = 3, .col = 4},
                {.column = u"domici2"_s, .widget = u"edtQVA119"_s, .number = 8, .row = 3, .col = 1, .span = 3},
                {.column = u"ciudad"_s, .widget = u"edtQVA120"_s, .number = 9, .row = 4, .span = 3},
                {.column = u"c_CveMetodoPago"_s, .widget = u"dynQVA3205"_s, .number = 10,
                 .control = FieldControl::List, .list = u"MetodoPago"_s, .row = 5, .col = 4},
                {.column = u"c_CveFormaPago"_s, .widget = u"dynQVA3201"_s, .number = 11,
                 .control = FieldControl::List, .list = u"FormaPago"_s, .row = 6, .col = 4},
                {.column = u"c_CveUsoCFDI"_s, .widget = u"dynQVA3218"_s, .number = 12, .control = FieldControl::List,
                 .list = u"UsoCFDI"_s, .row = 7, .col = 4},
                {.column = u"cvebnc"_s, .widget = u"edtQVA114"_s, .number = 13, .prompt = u"WQV03W0"_s, .row = 5},
                {.column = u"desbnc"_s, .widget = u"edtQVA115"_s, .kind = FieldKind::DisplayOnly, .label = u" "_s,
                 .derived = true, .row = 5, .col = 2, .span = 2},
                {.column = u"ctaprov"_s, .widget = u"edtQVA123"_s, .number = 14, .row = 6},
                {.column = u"CliCtaCLABE"_s, .widget = u"edtQVA2921"_s, .number = 15, .row = 7},
                {.column = u"SaldoInicialCxc"_s, .widget = u"edtQVA3367"_s, .number = 16, .row = 8, .col = 4},
                {.column = u"metodoCobro"_s, .widget = u"cmbQVA2913"_s, .number = 17, .control = FieldControl::List,
                 .list = u"Cobro"_s, .row = 8, .span = 3},
                {.column = u"NombreBancoProv"_s, .widget = u"edtQVA2911"_s, .number = 18, .row = 9, .span = 3},
                {.column = u"NumeroCtaCliente"_s, .widget = u"edtQVA2912"_s, .number = 19, .row = 10},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00792"_s},    {CursorRole::Read, u"T00793"_s},
                {CursorRole::Insert, u"T007911"_s}, {CursorRole::Update, u"T007912"_s},
                {CursorRole::Delete, u"T007913"_s}, {CursorRole::Navigate, u"T007915"_s},
            },
            .lastField = 19,
            .blankEmptyTexts = true,
        },
        .lists = {
            {.name = u"Cobro"_s,
             .entries = {{0, u"Seleccione un Método de Pago"_s}, {1, u"Transferencia"_s},
                         {2, u"Tarjeta de Débito o Crédito"_s}, {3, u"Cheque"_s}, {4, u"Efectivo"_s},
                         {5, u"Efectivo, Cheque, Transferencia"_s}, {6, u"No Identificado"_s}}},
            {.name = u"MetodoPago"_s, .table = u"ZEP.C_METODOPAGO"_s, .key = u"c_CveMetodoPago"_s,
             .caption = u"c_DescMetodoPago"_s, .cursor = u"DC793205"_s},
            {.name = u"FormaPago"_s, .table = u"ZEP.C_FORMAPAGO"_s, .key = u"c_CveFormaPago"_s,
             .caption = u"c_Desc_FormaPago"_s, .cursor = u"DC793201"_s},
            {.name = u"Verifi"_s, .entries = {{1, u"Si"_s}, {2, u"No"_s}}},
            {.name = u"UsoCFDI"_s, .table = u"ZEP.C_USOCFDI"_s, .key = u"c_CveUsoCFDI"_s,
             .caption = u"c_DescUsoCFDI"_s, .cursor = u"DC793218"_s},
            {.name = u"Habili"_s, .entries = {{0, u"Deshabilitado"_s}, {1, u"Habilitado"_s}}},
        },
        .deleteChecks = {{.cursor = u"T007910"_s, .table = u"ZEP.CLIENTEDIVERMASK"_s, .columnRead = u"CteSucCve"_s,
                          .columns = {u"CteSucCve"_s, u"CteUopCve"_s, u"CteNEmp"_s},
                          .keyColumns = {u"SucCve"_s, u"UopCve"_s, u"nemp"_s},
                          .description = u"Cliente Rodor Odev"_s}},
        .width = 13725,
        .height = 7740,
        .dateTitle = u"catemp"_s,
        .startWithoutNavigation = true,
        .deleteButton = true,
        .enterButton = u"Btn_enter"_s,
        // The record bar and "Bancos" in the row above the fields; confirm,
        // delete, print and close in the bottom row.
        .topButtons = {u"Btn_first"_s, u"Btn_previo"_s, u"Btn_next"_s, u"Btn_last"_s, u"Btn_select"_s,
                       u"qvBtn29"_s},
        // The screen works on the caller's client only: its record bar
        // never moves.
        .disabledButtons = {u"Btn_first"_s, u"Btn_previo"_s, u"Btn_next"_s, u"Btn_last"_s, u"Btn_select"_s},
        .designerButtons = {
            // The catalog of the branch and unit's clients.
            {.name = u"Btn_print"_s, .caption = u"Imprimir"_s, .toolTip = u"Imprimir"_s,
             .run = [](TransactionScreen& s) {
                 // The report takes its arguments by reference, so it gets local copies, and
                 // nothing it does to them can reach the screen's parameters.
                 short branch = short(s.Param(u"SucCve"_s).toInt()), unit = short(s.Param(u"UopCve"_s).toInt());
                 RCATCLIEXT_MOD::Execute(branch, unit);
                 s.ShowHeader();
             }},
            // The external banks' catalog with the client's bank key.
            {.name = u"qvBtn29"_s, .caption = u"Bancos"_s, .toolTip = u"Bancos"_s,
             .run = [](TransactionScreen& s) {
                 // The key passes through a local variable and is copied back after the panel
                 // returns, so whatever the call leaves there becomes the client's bank. The
                 // bank's name is not looked up here; that is done by the check of field 13 and
                 // after a load.
                 short bank = short(s.Attr(1, u"cvebnc"_s).toInt());
                 WCATBANEXT panel;
                 panel.QVObjDsp(bank);
                 s.SetAttr(1, u"cvebnc"_s, int(bank));
                 s.ShowHeader();
             }},
        },
        .hooks = {.fieldCheck = checkField,
                  .afterKeyRead = unitMustExist,
                  .fieldStates = headOfficeFields,
                  .afterLoad = loadedClient,
                  // Called for one client, the screen closes after a saved change.
                  .afterCommit = [](TransactionScreen& s) {
                      if (s.CallMode() == u"INS"_s || s.CallMode() == u"UPD"_s)
                          s.RequestClose();
                  },
                  .numberedInsert = clientNumberAtInsert},
    };
    return decl;
}

TCATEMP::TCATEMP() : TransactionScreen(Declaration())
{
    // The base is given the addresses of the members, so hooks that see only a TransactionScreen
    // can read them with Param. The names must be those in .params, which are also two of the key
    // columns.
    bindParam(u"SucCve"_s, &frA47SucCve);
    bindParam(u"UopCve"_s, &frA48UopCve);
}

void TCATEMP::QVPrepare()
{
    TransactionScreen::QVPrepare();
    // Set after the base's own preparation, so nothing done there can replace the caller's number.
    // The number's box is disabled on the screen, which makes this the way a number gets in.
    SetAttr(1, u"nemp"_s, frA116nemp);
    SetCallMode(frQv_mode);
}

void TCATEMP::QVStart()
{
    TransactionScreen::QVStart();
    // If the base has already asked for the screen to close, neither the message nor the header is
    // shown.
    if (closeRequested())
        return;
    // Zero is the value the member starts with, so it means that the caller gave no number. The
    // message does not stop the start: the header is drawn afterwards in either case.
    if (CallMode() != u"DSP"_s && frA116nemp == 0)
        qv::ShowMessage(u"Número de Cliente Inválido!"_s, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    ShowHeader();
}

void TCATEMP::QVRelease()
{
    TransactionScreen::QVRelease();
    // The number can differ from the one passed in, because clientNumberAtInsert may have stored
    // another. A caller that proposed 12 and got 41 finds 41 here. The attributes are read after
    // the base's release, so that release has to leave them in place.
    frA116nemp = Attr(1, u"nemp"_s).toInt();
    frQv_mode = Mode();
}

} // namespace revenue
