/*
 * Edits one print mask of a client as a header row of ZEP.CLIENTEDIVERMASK with its lines in
 * ZEP.CLIENTEDIVERMASK1, again through a declaration and hooks run by the base screen. Level 1 is
 * the header, whose boxes are all closed, and level 2 is the grid of lines. A change in a line
 * runs through maskLineAmounts, which fills the computed cells, and the sums of those cells then
 * reach the header through showMaskTotals. The caller passes the client's key, the mask number and
 * the mode, and gets back their final values when the screen is released.
 */
#include "revenue/clients/TCLIENTEDIVERMASK.h"

#include "revenue/documents/DocumentAmounts.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/NumberAllocator.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/TransactionGrid.h"

#include <algorithm>

using namespace qv::screens;
using namespace Qt::StringLiterals;
using qv::Currency;

namespace revenue {

namespace {

const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;

Currency money(const QVariant& v) { return CellMoney(v); }

// The line's subtotal, VAT, IEPS and total: each tax on the subtotal alone,
// rounded with its adjustment.
void maskLineAmounts(TransactionScreen& s, int level)
{
    if (level != 2)
        return;
    // The quantity is a whole number and the price and rates are money values, so they are
    // converted differently. Three pieces at 100.00 with 16 % VAT, 8 % IEPS and no adjustments
    // give a subtotal of 300.00, a VAT of 48.00, an IEPS of 24.00 and a total of 372.00: the IEPS
    // is not part of the base for the VAT.
    const auto a = documents::ComputeLine(
        {.quantity = Currency::fromInt(s.Attr(2, u"CantidadMas"_s).toLongLong()),
         .unitPrice = money(s.Attr(2, u"PuniMas"_s)),
         .vatRate = money(s.Attr(2, u"TasaIvaMas"_s)),
         .iepsRate = money(s.Attr(2, u"TasaIepsMas"_s))},
        documents::TaxOptions::ForMask(money(s.Attr(2, u"AjusteIvaMas"_s)), money(s.Attr(2, u"AjusteIepsMas"_s))));
    // These four columns are declared with .stored = false, so they do not exist in the table and
    // have no value until this function sets them. The first three also feed the grid's totals.
    s.SetAttr(2, u"SubtotalRengMas"_s, QVariant::fromValue(a.amount));
    s.SetAttr(2, u"ImporteIvaMas"_s, QVariant::fromValue(a.vat));
    s.SetAttr(2, u"ImporteIepsMas"_s, QVariant::fromValue(a.ieps));
    s.SetAttr(2, u"TotalRengMas"_s, QVariant::fromValue(a.lineTotal));
}

void showMaskTotals(TransactionScreen& s, int level)
{
    if (level != 2)
        return;
    // The names are those given in .totals of the lines' declaration, and each one adds up a
    // computed column. The header therefore sums amounts that were already rounded line by line
    // and does not work out a tax on the whole.
    const Currency sub = money(s.Total(2, u"subtotal"_s));
    const Currency iva = money(s.Total(2, u"iva"_s));
    const Currency ieps = money(s.Total(2, u"ieps"_s));
    s.SetDerived(u"SubtotalFacMas"_s, QVariant::fromValue(sub));
    s.SetDerived(u"TotalIvaFacMas"_s, QVariant::fromValue(iva));
    s.SetDerived(u"TotalIepsFacMas"_s, QVariant::fromValue(ieps));
    // The mask's total is the sum of the three totals above; no total is declared for the
    // TotalRengMas column. Lines of 300.00 and 100.00 with 48.00 and 16.00 of VAT and no IEPS show
    // 400.00, 64.00, 0.00 and 464.00.
    s.SetDerived(u"TotalFacMas"_s, QVariant::fromValue(sub + iva + ieps));
}

// An adjustment is a few cents on top of a tax the line carries: at most
// 0.99 either way, and none on a line without that tax. The line's amounts
// and the mask's totals show the adjustment typed before it is checked.
bool checkAdjustment(TransactionScreen& s, int level, int field)
{
    // 6 and 8 are the .field numbers of the two adjustment columns in the grid, and they must
    // change together with them. Every other field of a line, and the whole header, is accepted
    // here.
    if (level != 2 || (field != 6 && field != 8))
        return true;
    const bool vat = field == 6;
    const QString column = vat ? u"AjusteIvaMas"_s : u"AjusteIepsMas"_s;
    s.RecomputeRow(2);
    const Currency adjustment = money(s.Attr(2, column));
    const Currency rate = money(s.Attr(2, vat ? u"TasaIvaMas"_s : u"TasaIepsMas"_s));
    QString message;
    // The limit itself is allowed, so 0.99 and -0.99 pass while 1.00 and -1.00 do not. The size is
    // tested first: 1.50 on a line without the tax gets the message about decimals, and 0.05 on
    // that line gets the one about the missing rate. An adjustment of zero passes with any rate.
    if (adjustment.abs() > Currency::fromText(u"0.99"))
        message = u"El ajuste no es correcto, solo se permiten decimales"_s;
    else if (rate.isZero() && !adjustment.isZero())
        message = vat ? u"Es Necesario seleccionar la tasa del IVA para poder hacer el ajuste"_s
                      : u"Es Necesario seleccionar la tasa del IEPS para poder hacer el ajuste"_s;
    if (message.isEmpty())
        return true;
    qv::ShowMessage(message, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    // The user is sent back to the cell that was refused. The value is not reset here, so the
    // row's amounts were computed with it and have to be computed again once it is corrected.
    s.GridBackTo(2, column);
    return false;
}

// The client's name beside its number.
void clientName(TransactionScreen& s)
{
    // The name is not part of the mask's tables, so it is read by the client's whole key of
    // branch, unit and number. The number alone would not do, since clients are numbered per unit.
    auto& c = s.ScreenCursor(u"T02436"_s,
                             u"SELECT descemp AS CteNombre FROM ZEP.CATEMP WHERE SucCve = ? AND UopCve = ? AND nemp = ?"_s);
    c.SetShort(1, short(s.Attr(1, u"CteSucCve"_s).toInt()));
    c.SetShort(2, short(s.Attr(1, u"CteUopCve"_s).toInt()));
    // The client number has up to six digits, which is more than a short can hold, so it is bound
    // as a long, unlike branch and unit.
    c.SetLong(3, s.Attr(1, u"CteNEmp"_s).toInt());
    // A client that is not found clears the name instead of leaving the previous one on the
    // screen, and no message is shown.
    s.SetDerived(u"CteNombre"_s, c.FetchFirst() == 0 ? qv::RTrim(c.GetText(1)).toUpper() : QString());
    c.SetClosable();
}

// A new mask takes the client's next number under the client's lock: the
// number proposed unless another program took it meanwhile.
int maskNumberAtInsert(TransactionScreen& s, int level, const std::function<int()>& insert)
{
    // Only the header takes its number here. The lines are inserted directly, because their
    // IdMascara comes from the .numbering entry of their own declaration.
    if (level != 1)
        return insert();
    const short branch = short(s.Attr(1, u"CteSucCve"_s).toInt());
    const short unit = short(s.Attr(1, u"CteUopCve"_s).toInt());
    const int client = s.Attr(1, u"CteNEmp"_s).toInt();
    // A mask without a number yet has 0 here, and the larger-of-two rule below then takes the next
    // number.
    const int proposed = s.Attr(1, u"ConsecutivoMascara"_s).toInt();
    std::int64_t number = 0;
    // The series holds branch, unit and client, as in "ZEP.CLIENTEDIVERMASK:2:5:120", so each
    // client has its own run of mask numbers. The three markers of the MAX query are bound below
    // in the order of that statement.
    return qv::data::AllocateNumber(
        {.conn = qvmdlcon_MOD::ConnDefault,
         .series = u"ZEP.CLIENTEDIVERMASK:%1:%2:%3"_s.arg(branch).arg(unit).arg(client),
         .objectName = u"TCLIENTEDIVERMASK"_s,
         .cursorName = u"T024319"_s,
         .maxSql = u"SELECT MAX(ConsecutivoMascara) FROM ZEP.CLIENTEDIVERMASK WHERE CteSucCve = ? AND CteUopCve = ? "
                   "AND CteNEmp = ?"_s},
        [&](qv::data::Cursor& c) {
            c.SetShort(1, branch);
            c.SetShort(2, unit);
            c.SetLong(3, client);
        },
        [&](std::int64_t next) {
            // With 3 as the highest stored number and 4 proposed, 4 is written; if another program
            // has stored 4 in the meantime, the next number is 5 and 5 is written. The attribute
            // must be set before the insert, which takes the key from it, and the lines carry the
            // same number in their own key. The header is redrawn because the number may differ
            // from the one shown until now.
            s.SetAttr(1, u"ConsecutivoMascara"_s, int(std::max<std::int64_t>(next, proposed)));
            s.ShowHeader();
            return insert();
        },
        &number);
}

// Leaving the lines commits them with the counter; the screen then closes.
void closeAfterLines(TransactionScreen& s)
{
    // The mode tested is the one the caller asked for. A screen opened with "DSP" is not closed
    // from here.
    if (s.CallMode() == u"INS"_s || s.CallMode() == u"UPD"_s || s.CallMode() == u"DLT"_s)
        s.RequestClose();
}

// Builds the 25 entries of the IEPS list, from 0 to 12 percent in steps of half a point, so the
// loop counts halves and stays in whole numbers.
QList<QPair<QVariant, QString>> iepsRates()
{
    QList<QPair<QVariant, QString>> out;
    for (int half = 0; half <= 24; ++half) {
        // Zero stands without decimals, and so do whole rates from 10 up; the rest get one
        // decimal. So 2 halves read "1.0", 19 read "9.5", 20 read "10", 21 read "10.5" and 24 read
        // "12".
        const QString caption = half == 0 ? u"0"_s
                                : half >= 20 && half % 2 == 0 ? QString::number(half / 2)
                                                             : QString::number(half / 2.0, 'f', 1);
        // One percentage point is 100 raw units, as in the VAT list, where 1600 reads "16 %", so
        // half a point is 50. The entry for 8 percent is 16 halves, or 800 raw units. Going
        // through the raw integer keeps the stored rate free of floating-point error; only the
        // caption uses a division with decimals.
        out << qMakePair(QVariant::fromValue(Currency::fromRaw(qint64(half) * 50)), caption);
    }
    return out;
}

LevelDecl lines()
{
    // A line's key is the mask's four key columns plus its own IdMascara, which is numbered from
    // the counter ConsecutivoMascaraReng kept in the header row. Grid columns without .edit, such
    // as the line number and the computed amounts, are output only. The list names "iva" and
    // "ieps" refer to .lists in Declaration, and the .field numbers are the ones checkAdjustment
    // tests.
    return {
        .table = u"ZEP.CLIENTEDIVERMASK1"_s,
        .columns = {
            {.name = u"CteSucCve"_s, .size = 2, .key = true},
            {.name = u"CteUopCve"_s, .size = 2, .key = true},
            {.name = u"CteNEmp"_s, .type = ColType::Long, .size = 6, .key = true},
            {.name = u"ConsecutivoMascara"_s, .size = 4, .key = true},
            {.name = u"IdMascara"_s, .size = 4, .key = true, .picture = u"###0;-##0"_s},
            {.name = u"ConcMas"_s, .type = ColType::Text, .size = 40},
            {.name = u"CantidadMas"_s, .type = ColType::Long, .size = 8, .picture = u"#######0;-######0"_s},
            {.name = u"PuniMas"_s, .type = ColType::Money, .size = 14, .decimals = 2,
             .picture = u"##,###,###,##0.00;-#,###,###,##0.00"_s},
            {.name = u"TasaIepsMas"_s, .type = ColType::Money, .size = 5, .decimals = 3},
            {.name = u"TasaIvaMas"_s, .type = ColType::Money, .size = 4, .decimals = 2},
            {.name = u"AjusteIvaMas"_s, .type = ColType::Money, .size = 6, .decimals = 2, .picture = u"##0.00;-#0.00"_s},
            {.name = u"AjusteIepsMas"_s, .type = ColType::Money, .size = 6, .decimals = 2,
             .picture = u"##0.00;-#0.00"_s},
            {.name = u"SubtotalRengMas"_s, .type = ColType::Money, .size = 12, .picture = kAmount, .stored = false},
            {.name = u"ImporteIvaMas"_s, .type = ColType::Money, .size = 12, .picture = kAmount, .stored = false},
            {.name = u"ImporteIepsMas"_s, .type = ColType::Money, .size = 12, .picture = kAmount, .stored = false},
            {.name = u"TotalRengMas"_s, .type = ColType::Money, .size = 12, .picture = kAmount, .stored = false},
        },
        .gridColumns = {
            {.column = u"IdMascara"_s, .caption = u"No. Renglon"_s, .length = 4, .field = 1},
            {.column = u"ConcMas"_s, .caption = u"Concepto"_s, .length = 40, .edit = CellEdit::Always, .field = 2},
            {.column = u"CantidadMas"_s, .caption = u"Cantidad"_s, .length = 8, .edit = CellEdit::Always, .field = 3,
             .aid = CellAid::Calculator},
            {.column = u"PuniMas"_s, .caption = u"Precio Unitario"_s, .length = 17, .edit = CellEdit::Always,
             .field = 4, .aid = CellAid::Calculator},
            {.column = u"SubtotalRengMas"_s, .caption = u"Subtotal"_s, .length = 14},
            {.column = u"TasaIvaMas"_s, .caption = u"Tasa Iva"_s, .length = 4, .edit = CellEdit::Always,
             .kind = CellKind::List, .field = 5, .list = u"iva"_s},
            {.column = u"ImporteIvaMas"_s, .caption = u"Importe I.v.a."_s, .length = 14},
            {.column = u"AjusteIvaMas"_s, .caption = u"Ajuste Iva"_s, .length = 6, .edit = CellEdit::Always,
             .field = 6, .aid = CellAid::Calculator},
            {.column = u"TasaIepsMas"_s, .caption = u"Tasa Ieps"_s, .length = 5, .edit = CellEdit::Always,
             .kind = CellKind::List, .field = 7, .list = u"ieps"_s},
            {.column = u"ImporteIepsMas"_s, .caption = u"Importe I.e.p.s."_s, .length = 14},
            {.column = u"AjusteIepsMas"_s, .caption = u"Ajuste Ieps"_s, .length = 6, .edit = CellEdit::Always,
             .field = 8, .aid = CellAid::Calculator},
            {.column = u"TotalRengMas"_s, .caption = u"Total"_s, .length = 14},
        },
        .cursorNames = {
            {CursorRole::Lock, u"T02432"_s},       {CursorRole::Read, u"T02433"_s},
            {CursorRole::GridLoad, u"T024315"_s},  {CursorRole::Insert, u"T024316"_s},
            {CursorRole::Update, u"T024317"_s},    {CursorRole::Delete, u"T024318"_s},
        },
        .widget = u"ctrS12gs"_s,
        .lastField = 8,
        .totals = {{.name = u"subtotal"_s, .column = u"SubtotalRengMas"_s},
                   {.name = u"iva"_s, .column = u"ImporteIvaMas"_s},
                   {.name = u"ieps"_s, .column = u"ImporteIepsMas"_s}},
        .numbering = {.column = u"IdMascara"_s, .counter = u"ConsecutivoMascaraReng"_s, .cursor = u"T02437"_s},
        .blankEmptyTexts = true,
    };
}

} // namespace

const TransactionDecl& TCLIENTEDIVERMASK::Declaration()
{
    // Made once and shared by all instances, so it must hold nothing about one mask. The entry in
    // .grids becomes level 2 in the hooks. ConsecutivoMascara comes first among the columns, but
    // .keyOrder puts it last, after branch, unit and client. It is also the one numbered header
    // field, which is why .lastField is 1. The names and totals marked .derived have no column in
    // the table and are filled by QVPrepare and the hooks.
    static const TransactionDecl decl{
        .object = u"TCLIENTEDIVERMASK"_s,
        .caption = u"Mascara en la Impresion de la Factura"_s,
        .header = {
            .table = u"ZEP.CLIENTEDIVERMASK"_s,
            .description = u"Cliente Rodor Odev"_s,
            .columns = {
                {.name = u"ConsecutivoMascara"_s, .size = 4, .key = true, .picture = u"###0;-##0"_s, .attrNo = 3151,
                 .caption = u"Numero de Mascara :"_s},
                {.name = u"ConsecutivoMascaraReng"_s, .size = 4},
                {.name = u"CteSucCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .attrNo = 3146,
                 .caption = u"Sucursal :"_s},
                {.name = u"CteUopCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .attrNo = 3147,
                 .caption = u"Unidad :"_s},
                {.name = u"CteNEmp"_s, .type = ColType::Long, .size = 6, .key = true, .picture = u"#####0;-####0"_s,
                 .attrNo = 3148, .caption = u"Cliente :"_s},
            },
            .fields = {
                {.column = u"CteSucCve"_s, .widget = u"edtQVA3146"_s, .kind = FieldKind::Disabled, .row = 0},
                {.column = u"NombreSucursal"_s, .widget = u"edtQVVNombresucursal"_s, .kind = FieldKind::Disabled,
                 .label = u" "_s, .derived = true, .row = 0, .col = 2},
                {.column = u"CteUopCve"_s, .widget = u"edtQVA3147"_s, .kind = FieldKind::Disabled, .row = 1},
                {.column = u"NombreUnidad"_s, .widget = u"edtQVVNombreunidad"_s, .kind = FieldKind::Disabled,
                 .label = u" "_s, .derived = true, .row = 1, .col = 2},
                {.column = u"CteNEmp"_s, .widget = u"edtQVA3148"_s, .kind = FieldKind::Disabled, .row = 2},
                // the client's name, of up to 100 characters, in a box a long name shows whole in
                {.column = u"CteNombre"_s, .widget = u"edtQVA3149"_s, .kind = FieldKind::Disabled, .label = u" "_s,
                 .picture = u">"_s, .derived = true, .row = 2, .col = 2, .chars = 50},
                {.column = u"ConsecutivoMascara"_s, .widget = u"edtQVA3151"_s, .kind = FieldKind::Disabled,
                 .number = 1, .row = 3},
                {.column = u"SubtotalFacMas"_s, .widget = u"edtQVA3161"_s, .kind = FieldKind::Disabled,
                 .label = u"Subtotal :"_s, .picture = kAmount, .derived = true, .row = 0, .belowGrid = true},
                {.column = u"TotalIvaFacMas"_s, .widget = u"edtQVA3162"_s, .kind = FieldKind::Disabled,
                 .label = u"Importe Iva :"_s, .picture = kAmount, .derived = true, .row = 0, .col = 2,
                 .belowGrid = true},
                {.column = u"TotalIepsFacMas"_s, .widget = u"edtQVA3163"_s, .kind = FieldKind::Disabled,
                 .label = u"Importe Ieps :"_s, .picture = kAmount, .derived = true, .row = 0, .col = 4,
                 .belowGrid = true},
                {.column = u"TotalFacMas"_s, .widget = u"edtQVA3164"_s, .kind = FieldKind::Disabled,
                 .label = u"Total Factura :"_s, .picture = kAmount, .derived = true, .row = 0, .col = 6,
                 .belowGrid = true},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T02434"_s},      {CursorRole::Read, u"T02435"_s},
                {CursorRole::Navigate, u"T02438"_s},  {CursorRole::ChildKeys, u"T02439"_s},
                {CursorRole::Insert, u"T024310"_s},   {CursorRole::Update, u"T024311"_s},
                {CursorRole::Delete, u"T024312"_s},
            },
            .keyOrder = {u"CteSucCve"_s, u"CteUopCve"_s, u"CteNEmp"_s, u"ConsecutivoMascara"_s},
            .lastField = 1,
        },
        .grids = {lines()},
        .lists = {
            {.name = u"iva"_s,
             .entries = {{QVariant::fromValue(Currency()), u"0"_s},
                         {QVariant::fromValue(Currency::fromRaw(1600)), u"16 %"_s}}},
            {.name = u"ieps"_s, .entries = iepsRates()},
        },
        .left = 45,
        .top = 360,
        .width = 19680,
        .height = 8400,
        .startWithoutNavigation = true,
        .navigationButtons = false,
        .deleteButton = true,
        .enterButton = u"Btn_enter"_s,
        .hooks = {.fieldCheck = checkAdjustment,
                  .afterLoad = clientName,
                  .computeRow = maskLineAmounts,
                  .totalsChanged = showMaskTotals,
                  .afterCommit = closeAfterLines,
                  .numberedInsert = maskNumberAtInsert},
    };
    return decl;
}

// The base gets the declaration first, so the grid of level 2 can be asked for in the body; if
// there is none, the focus policy is left alone.
TCLIENTEDIVERMASK::TCLIENTEDIVERMASK() : TransactionScreen(Declaration())
{
    setMenuMode(MenuMode::DefaultMenu);
    // Every box of the header is closed: the lines are entered by a click on
    // the grid or by "Confirmar", never by the focus the opening screen hands
    // out (entering them writes the mask).
    if (QWidget* grid = GridView(2))
        grid->setFocusPolicy(Qt::ClickFocus);
}

void TCLIENTEDIVERMASK::QVPrepare()
{
    TransactionScreen::QVPrepare();
    // The four keys are set after the base's preparation, so nothing it does can overwrite the
    // caller's values. They have to be in place before QVStart, which reads the mask by them. All
    // of their boxes are closed, so the user cannot enter them.
    SetAttr(1, u"CteSucCve"_s, int(CteSucCve));
    SetAttr(1, u"CteUopCve"_s, int(CteUopCve));
    SetAttr(1, u"CteNEmp"_s, CteNEmp);
    SetAttr(1, u"ConsecutivoMascara"_s, int(ConsecutivoMascara));
    // The names of branch and unit come from the caller as they are, with trailing blanks cut; no
    // hook here looks them up, so a caller that leaves them empty gets empty boxes.
    SetDerived(u"NombreSucursal"_s, qv::RTrim(NombreSucursal));
    SetDerived(u"NombreUnidad"_s, qv::RTrim(NombreUnidad));
    SetCallMode(Mode_);
}

// With every header box closed, the user cannot leave a key field to have the mask read, so the
// start checks field 1 itself. It does this after the base's start, which may already have asked
// to close, and leaves it out for "DSP" and "DLT".
void TCLIENTEDIVERMASK::QVStart()
{
    TransactionScreen::QVStart();
    // The mask is read when the screen opens: its lines, totals and client.
    if (!closeRequested() && CallMode() != u"DSP"_s && CallMode() != u"DLT"_s)
        ValidateFields(1, 1);
    ShowHeader();
}

void TCLIENTEDIVERMASK::QVRelease()
{
    // The mask number may have changed in maskNumberAtInsert, so the caller has to take it from
    // here rather than keep the one it proposed. It is declared with four digits, so it fits the
    // short it is returned in.
    TransactionScreen::QVRelease();
    CteSucCve = short(Attr(1, u"CteSucCve"_s).toInt());
    CteUopCve = short(Attr(1, u"CteUopCve"_s).toInt());
    CteNEmp = Attr(1, u"CteNEmp"_s).toInt();
    ConsecutivoMascara = short(Attr(1, u"ConsecutivoMascara"_s).toInt());
    // The mode returned is the screen's mode at the end, which is not necessarily the one that was
    // passed in.
    Mode_ = Mode();
}

} // namespace revenue
