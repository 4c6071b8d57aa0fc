/*
 * Lists the open maize lines of one provider, lets a payment type be set on one line or on the
 * whole list, and passes the resulting totals to the screens that make the payment requests.
 * Reload is the centre: it takes the provider number from the form, reads the catalog, the totals
 * and the rows, and the methods that write or open a sending screen end by calling it, so the
 * display follows the database. pending_ marks a typed number that is not listed yet, and those
 * methods reload first when it is set. loading_ is on while the grid is being filled, so that
 * filling is not taken for a user's choice.
 */
#include "single_window/payment/WMASELPAGO.h"

#include "single_window/payment/PSUMASMAIZ_MOD.h"
#include "single_window/payment/TVENTAUTEM.h"
#include "single_window/payment/WMVSOLPAGO.h"
#include "single_window/payment/WVUCONENVSUC.h"
#include "single_window/payment/WVUENVSUC.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BesideMenu.h"

#include <QApplication>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QVariantList>
#include <QTimer>

using namespace qv::screens;
using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace single_window {

namespace {

// The form's field names. The declaration and the reads and writes of values use the same
// constants, so a field is renamed here alone.
const QString kObject = u"WMASELPAGO"_s;
const QString kRfc = u"edtQVVFprovrfc"_s;
const QString kNumber = u"edtQVVFprovnum"_s;
const QString kName = u"edtQVVFprovnombre"_s;
const QString kCount = u"edtQVVRegistros"_s;
const QString kCheques = u"edtQVVT_cheques"_s;
const QString kBanks = u"edtQVVT_bancos"_s;
const QString kSendings = u"edtQVVT_bancos1"_s;
const QString kTotal = u"edtQVVTotal"_s;
const QString kAmountPic = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kNoSelection = u"Error: No ha seleccionado ninguna factura para su pago..."_s;

// The one panel kept beside the menu. A QPointer turns null by itself when the panel is destroyed,
// so a closed and deleted panel leaves no dangling pointer; it is returned by reference so that
// the opener can store into it.
QPointer<WMASELPAGO>& openPanel()
{
    static QPointer<WMASELPAGO> p;
    return p;
}

// The grid's columns, in the order of the Column enum and of the values given to AddRow in Reload.
// The three must change together: matipopago is the tenth entry here, so it is index 9, ColPago,
// and a column inserted before it in just one place would make changePayment read the wrong cells.
QList<PanelColumn> columns()
{
    using K = PanelCellKind;
    // Pass false for sixteen where a number can have six digits: folios and provider numbers can
    // go beyond 32,767, the largest value of a signed sixteen-bit number.
    const auto number = [](const char* field, const char* caption, int length, const char* picture,
                           bool sixteen = true) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .kind = K::Number,
                           .length = length, .picture = QString::fromLatin1(picture), .sixteenBit = sixteen};
    };
    const auto money = [](const char* field, const char* caption) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption),
                           .kind = K::Money, .length = 14, .picture = u"###,###,##0.00;-##,###,##0.00"_s};
    };
    const auto date = [](const char* field, const char* caption) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .kind = K::Date,
                           .length = 10, .picture = u"dd/mm/yyyy"_s};
    };
    // The payment type is the one editable column. The net and gross amounts have field names like
    // the rest, but Reload calculates them from volume and unit cost instead of reading them.
    return {
        number("SucCve", "Clave de sucursal", 2, "#0;-0"),
        number("UopCve", "Unidad", 2, "#0;-0"),
        number("AlmCve", "Almacén", 4, "###0;-##0"),
        {.field = u"AlmDes"_s, .caption = u"Almacén"_s, .kind = K::Text, .length = 40, .picture = u">"_s},
        {.field = u"maidcontrato"_s, .caption = u"Contrato"_s, .kind = K::Text, .length = 12},
        {.field = u"madocumento"_s, .caption = u"Factura"_s, .kind = K::Text, .length = 20},
        number("maconsecutivo", "#", 4, "###0;-##0"),
        {.field = u"matidocumento"_s, .caption = u"Tipo"_s, .kind = K::Number, .length = 2, .sixteenBit = true,
         .valueList = {{1, u"Maíz"_s}, {2, u"Fletes"_s}, {3, u"Servicios"_s}, {4, u"Retensión"_s},
                       {5, u"N/crédito"_s}, {6, u"N/cargo"_s}, {9, u"Frijol"_s}}},
        number("macorenume", "C-R", 6, "#####0;-####0", false),
        {.field = u"matipopago"_s, .caption = u"Pago"_s, .kind = K::Number, .length = 1, .editable = true,
         .sixteenBit = true, .valueList = {{0, u"No"_s}, {1, u"Cheques"_s}, {2, u"Bancos"_s}, {3, u"Envío"_s}}},
        date("mafedocumento", "Fecha"),
        date("mafevencimiento", "Vencimiento"),
        money("maimpneto", "Importe neto"),
        money("maimpbruto", "Importe bruto"),
        money("maiva", "IVA"),
        money("maimpretension", "Retención"),
        money("MaIepsImporte", "Importe Ieps"),
        number("masuccve", "Sucursal", 2, "#0;-0"),
        number("mauopcve", "U. Oper.", 2, "#0;-0"),
        number("mafolsolpag", "Folio", 6, "#####0;-####0", false),
        number("MaProvNum", "Clave del proveedor", 6, "#####0;-####0", false),
    };
}

void info(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

} // namespace

// The action names tie three places together: the button, the actions list and the On handler in
// the constructor. The exception is "refresh", which has no On handler and reaches Reload through
// the refreshAction option and the refresh hook. Sendings have no button for the whole list; type
// 3 is picked line by line in the grid.
const FormDecl& WMASELPAGO::Declaration()
{
    static const FormDecl decl{
        .object = kObject,
        .caption = u"Selección de facturas de maíz para su pago"_s,
        .helpTopic = u"HLP_WMASelpago.htm"_s,
        .left = 45,
        .top = 360,
        .width = 14685,
        .height = 6555,
        .fields = {
            {.name = kRfc, .caption = u"Proveedor:"_s, .chars = 13, .length = 13, .upper = true},
            {.name = kNumber, .kind = FormFieldKind::Whole, .digits = 6, .picture = u"#####0;-####0"_s,
             .calculator = true, .newRow = false},
            {.name = kName, .chars = 40, .length = 80, .upper = true, .newRow = false},
            {.name = kCount, .caption = u"TOTAL REGISTRO(S):"_s, .kind = FormFieldKind::Whole, .digits = 5,
             .picture = u"#,##0;-###0"_s, .readOnly = true, .newRow = false},
            {.name = kCheques, .caption = u"CHEQUES"_s, .kind = FormFieldKind::Amount, .digits = 16,
             .picture = kAmountPic, .readOnly = true, .below = true},
            {.name = kBanks, .caption = u"+ BANCOS"_s, .kind = FormFieldKind::Amount, .digits = 16,
             .picture = kAmountPic, .readOnly = true, .newRow = false, .below = true},
            {.name = kSendings, .caption = u"+ ENVÍOS"_s, .kind = FormFieldKind::Amount, .digits = 16,
             .picture = kAmountPic, .readOnly = true, .newRow = false, .below = true},
            {.name = kTotal, .caption = u"= TOTAL"_s, .kind = FormFieldKind::Amount, .digits = 16,
             .picture = kAmountPic, .readOnly = true, .newRow = false, .below = true},
        },
        .buttons = {
            {.name = u"Btn_enter"_s, .text = u"Aceptar"_s, .action = u"enter"_s},
            {.name = u"Btn_refresh"_s, .text = u"Renovar"_s, .action = u"refresh"_s, .checksFirst = false},
            {.name = u"Btn_cancel1"_s, .text = u"Cerrar"_s, .closes = true},
            {.name = u"Bth_print"_s, .text = u"Envíos a Cheque / Banco:"_s, .action = u"request"_s},
            {.name = u"Btn_envsuc"_s, .text = u"Envíos a Sucursales:"_s, .action = u"branches"_s},
            {.name = u"Bth_consulta"_s, .text = u"Consulta Cheques/Bancos"_s, .action = u"requests"_s},
            {.name = u"Btn_conenv"_s, .text = u"Consulta Envíos a Sucursal"_s, .action = u"sendings"_s},
            {.name = u"Btn_todche"_s, .text = u"Todo a Cheques"_s, .action = u"cheques"_s},
            {.name = u"Btn_todban"_s, .text = u"Todo a Bancos"_s, .action = u"banks"_s},
            {.name = u"Btn_desmar"_s, .text = u"Desmarcar Todo"_s, .action = u"none"_s},
        },
        .actions = {u"enter"_s, u"refresh"_s, u"request"_s, u"branches"_s, u"requests"_s, u"sendings"_s,
                    u"cheques"_s, u"banks"_s, u"none"_s},
        .nonWaiting = true,
    };
    return decl;
}

// Connects the form, the buttons and the grid to the methods below. Nothing is read from the
// database here; the first listing is made in QVStart.
WMASELPAGO::WMASELPAGO()
    : DeclaredPanel(Declaration(), {.grid = u"ctrS7gs"_s, .columns = columns(), .refreshAction = u"refresh"_s,
                                          .typing = true})
{
    setEntryKind(EntryKind::NonWaiting);
    Form()->changed = [this](const QString& field) { fieldChanged(field); };
    SetHooks({.refresh = [this] { Reload(); }, .stale = [this] { return pending_; }});
    // Accept reads the list again only when the provider number was changed since the last
    // listing; otherwise it leaves the grid as it is.
    On(u"enter"_s, [this] {
        if (pending_)
            Reload();
    });
    On(u"request"_s, [this] { Request(); });
    On(u"branches"_s, [this] { SendToBranches(); });
    // The screen gets local copies, so whatever it does with its parameters leaves the panel's own
    // branch and unit alone. Group 2 limits it to the maize requests.
    On(u"requests"_s, [this] {
        TVENTAUTEM screen;
        short branch = frAV17SucCve, unit = frAV18UopCve, group = 2;
        QString user;
        screen.QVObjDsp(branch, unit, user, group);
    });
    On(u"sendings"_s, [this] {
        WVUCONENVSUC screen;
        short branch = frAV17SucCve, unit = frAV18UopCve;
        screen.QVObjDsp(branch, unit);
    });
    On(u"cheques"_s, [this] { SetEvery(1); });
    On(u"banks"_s, [this] { SetEvery(2); });
    On(u"none"_s, [this] { SetEvery(0); });
    // A payment type picked in the grid is stored at once and the totals
    // are worked out again from what is stored.
    connect(Model(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex&) {
        // Changes in other columns are ignored, and so are those that come while Reload fills the
        // grid; without the loading_ test, filling could be stored back as if the user had picked
        // each value.
        if (from.column() != ColPago || loading_)
            return;
        const int row = from.row();
        // The change is stored on the next turn of the event loop, because changePayment ends in
        // Reload, which empties the store; doing that inside the signal would remove the row while
        // the model is still reporting on it. With this as the timer's context, the call is
        // dropped if the panel is destroyed first.
        QTimer::singleShot(0, this, [this, row] { Guard([this, row] { changePayment(row); }); });
    });
}

WMASELPAGO::~WMASELPAGO() = default;

void WMASELPAGO::Open(short branch, short unit)
{
    qv::OpenBesideMenu(openPanel(), [&](WMASELPAGO& panel) {
        short b = branch, u = unit;
        panel.QVObjDsp(b, u);
    });
}

// Gives null both when there is no panel and when the object exists but is not loaded, so a caller
// needs just one test.
WMASELPAGO* WMASELPAGO::Current()
{
    QPointer<WMASELPAGO>& open = openPanel();
    return open && open->isLoaded() ? open.data() : nullptr;
}

// Brings the panel's own state back to its initial values before the base class does its part.
// Provider 0 stands for none chosen.
void WMASELPAGO::qv_Init_all()
{
    provider_ = 0;
    rfc_.clear();
    cheques_ = banks_ = sendings_ = qv::Currency();
    lines_ = 0;
    pending_ = false;
    loading_ = false;
    DeclaredPanel::qv_Init_all();
}

// The base class starts first, since Reload needs the form and the grid; the list, the count and
// the totals are then filled before the user does anything.
void WMASELPAGO::QVStart()
{
    DeclaredPanel::QVStart();
    Reload();
}

// Typing only marks the list as out of date; no query runs per keystroke. With provider 120
// listed, entering 125 sets pending_, and the next Accept or sending action reloads. Typing 120
// again does not clear the mark, which costs one extra reading. Changes to the RFC or the name do
// not mark anything, as the list depends on the number alone.
void WMASELPAGO::fieldChanged(const QString& field)
{
    if (field == kNumber && Form()->WholeOf(kNumber) != provider_)
        pending_ = true;
}

// Reads everything shown for the number in the form: first the provider's RFC and name, then the
// count and totals, then the rows. provider_ changes here and not while typing, so between two
// calls it is the provider whose lines are on display.
void WMASELPAGO::Reload()
{
    pending_ = false;
    Form()->TakeAll();
    provider_ = Form()->WholeOf(kNumber);
    // Cleared before the queries, so a statement that fails or returns nothing leaves zeros and
    // not the totals of the provider listed before. Request and SendToBranches decide by these
    // values.
    cheques_ = banks_ = sendings_ = qv::Currency();
    lines_ = 0;
    loading_ = true;
    // A list read again shows as many lines as it showed.
    const int shown = Store().rowCount();
    // The previous list may still have pages to read. Reading stops before the store is emptied,
    // so that its rows cannot end up in the new list; the row count above has to be taken earlier
    // still, or it would be 0.
    StopReading();
    Store().clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        // The RFC and name passed on are the catalog's for the number listed.
        Cursor& p = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W05311"_s, kObject,
                                    u"SELECT CPprovrfc, CPprovrazonsocial FROM ZEP.CPPROVEEDORES WHERE "
                                    "CPprovgrupo = 2 AND CPprovnum = ? ORDER BY CPprovrfc"_s);
        p.SetLong(1, provider_);
        rfc_.clear();
        // Number 0 skips the catalog. When no provider is found, rfc_ stays empty and the form's
        // RFC and name keep what they held.
        if (provider_ != 0 && p.FetchFirst() == 0) {
            rfc_ = p.GetText(1).trimmed();
            Form()->SetText(kRfc, rfc_);
            Form()->SetText(kName, p.GetText(2).trimmed());
        }
        p.SetClosable();

        // The count and the totals per payment type cover every line listed,
        // whatever the grid has read of them; the net of a line is its volume
        // by its unit cost (to four decimals) with its taxes, as each row shows it.
        const QString from = u" FROM ZEP.MAIZ1 T1 INNER JOIN ZEP.BCALMACENES T2 ON T1.SucCve = T2.SucCve "
                             "AND T1.UopCve = T2.UopCve AND T1.AlmCve = T2.AlmCve WHERE T1.MaProvNum = ? AND "
                             "T1.maestatu = 'C' AND T1.maseleccion = 0 AND T1.mamovto = ' '"_s;
        // Each operand has its COALESCE because one null would make the whole sum null and SUM
        // would then skip the line. A volume of 10.5 at 4,200.1234 gives 44,101.2957; with a
        // retention of 500 and no other tax the net is 43,601.2957. This must agree with netAmount
        // in the row reader below, or the totals would not match the rows.
        const QString net = u"ROUND(COALESCE(T1.mavolumen, 0) * COALESCE(T1.mactounitario, 0), 4) + "
                            "COALESCE(T1.maiva, 0) - COALESCE(T1.maimpretension, 0) + COALESCE(T1.MaIepsImporte, 0)"_s;
        // One arg call fills in all three %1 marks. Lines of type 0 are counted but enter no sum:
        // with lines of 100 (type 0), 250 (type 1) and 400 (type 3) the count is 3, cheques are
        // 250, sendings 400 and the total 650. Sharing the FROM text with the grid's query keeps
        // both on the same lines, including the inner join, which leaves out a line whose
        // warehouse is not in ZEP.BCALMACENES.
        Cursor& t = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W05312T"_s, kObject,
                                    u"SELECT COUNT(*), SUM(CASE WHEN T1.matipopago = 1 THEN %1 END), "
                                    "SUM(CASE WHEN T1.matipopago = 2 THEN %1 END), "
                                    "SUM(CASE WHEN T1.matipopago = 3 THEN %1 END)"_s.arg(net) + from);
        t.SetLong(1, provider_);
        if (t.FetchFirst() == 0) {
            lines_ = t.GetLong(1);
            cheques_ = t.GetCurrency(2);
            banks_ = t.GetCurrency(3);
            sendings_ = t.GetCurrency(4);
        }
        t.SetClosable();

        // The grid reads the lines a page at a time.
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, u"W05312"_s, kObject,
            u"SELECT T1.SucCve, T1.UopCve, T1.AlmCve, T2.AlmDes, T1.maidcontrato, T1.madocumento, T1.maconsecutivo, "
            "T1.matidocumento, T1.macorenume, T1.matipopago, T1.mafedocumento, T1.mafevencimiento, T1.mavolumen, "
            "T1.mactounitario, T1.maiva, T1.maimpretension, T1.MaIepsImporte, T1.masuccve, T1.mauopcve, "
            "T1.mafolsolpag, T1.MaProvNum"_s + from + u" ORDER BY T1.maidcontrato, T1.SucCve, T1.UopCve, T1.AlmCve, "
            "T1.MaProvNum, T1.Matipodocu, T1.madocumento, T1.maconsecutivo, T1.matidocumento"_s);
        c.SetFetchSize(100);
        c.SetLong(1, provider_);
        // Called for each row, also for pages read after Reload has returned, so it captures this
        // and none of Reload's locals. Volume and unit cost, positions 13 and 14, serve the two
        // calculated amounts and are not shown themselves.
        ReadRows(c, [this](Cursor& row) {
            const qv::Currency volume = row.GetCurrency(13), price = row.GetCurrency(14);
            const qv::Currency vat = row.GetCurrency(15), retention = row.GetCurrency(16), ieps = row.GetCurrency(17);
            const qv::Currency gross = volume * price;
            const qv::Currency net = qv::Currency::netAmount(volume, price, vat, retention, ieps);
            // The values go in column order, which differs from the SELECT after the twelfth: net
            // and gross take the places of volume and unit cost.
            AddRow({int(row.GetShort(1)), int(row.GetShort(2)), int(row.GetShort(3)),
                    row.GetText(4).trimmed().toUpper(), row.GetText(5).trimmed(), row.GetText(6).trimmed(),
                    int(row.GetShort(7)), int(row.GetShort(8)), row.GetLong(9), int(row.GetShort(10)),
                    PanelGridModel::DateValue(row.GetDate(11)), PanelGridModel::DateValue(row.GetDate(12)),
                    PanelGridModel::MoneyValue(net), PanelGridModel::MoneyValue(gross),
                    PanelGridModel::MoneyValue(vat), PanelGridModel::MoneyValue(retention),
                    PanelGridModel::MoneyValue(ieps), int(row.GetShort(18)), int(row.GetShort(19)),
                    row.GetLong(20), row.GetLong(21)});
        }, shown);
    });
    QApplication::restoreOverrideCursor();
    DeclaredPanel::Shown();
    // Lowered only after the rows are in and shown; from here on a change in the payment column
    // counts as the user's.
    loading_ = false;
    showTotals();
}

// The grand total is added up here and not kept, so it cannot drift from its three parts.
void WMASELPAGO::showTotals()
{
    Form()->SetWhole(kCount, lines_);
    Form()->SetAmount(kCheques, cheques_);
    Form()->SetAmount(kBanks, banks_);
    Form()->SetAmount(kSendings, sendings_);
    Form()->SetAmount(kTotal, cheques_ + banks_ + sendings_);
}

// Stores the payment type that the grid already shows for one line. It runs after the signal that
// asked for it, so the row is looked up again and nothing is done if it no longer exists.
void WMASELPAGO::changePayment(int row)
{
    const Bookmark bm = Model()->bookmarkAt(row);
    if (bm == NoBookmark)
        return;
    const GridStore& s = Store();
    const auto whole = [&](int col) { return short(s.value(bm, col).toInt()); };
    const QString invoice = s.value(bm, ColFactura).toString().trimmed();
    const short line = whole(ColLinea);
    int st = 0;
    Trapped([&] {
        // The first eight values identify the line and the last is its new payment type. The
        // invoice goes as the grid holds it; the trimmed copy is for the messages.
        st = PSUMASMAIZ_MOD::Execute(s.value(bm, ColContrato).toString(), whole(ColSucCve), whole(ColUopCve),
                                     whole(ColAlmCve), s.value(bm, ColProveedor).toInt(),
                                     s.value(bm, ColFactura).toString(), line, whole(ColTipo), whole(ColPago));
    });
    // Status 103 means that another user holds the line and gets its own wording; any other
    // nonzero status is explained by RefusalCause.
    if (st != 0)
        info(st == 103 ? qv::data::HeldMessage(u"Otro usuario está modificando la línea %1 de la factura %2; no se "
                                               "cambió su forma de pago."_s.arg(line).arg(invoice),
                                               u"no se cambió la forma de pago de la línea %1 de la factura %2"_s
                                                   .arg(line)
                                                   .arg(invoice))
                       : u"La forma de pago de la línea %1 de la factura %2 no se cambió: %3."_s.arg(line)
                             .arg(invoice)
                             .arg(qv::data::RefusalCause(st)));
    // Needed after a refusal as well: the grid still shows the type the user picked, and reading
    // again puts back the stored one.
    Reload();
}

// Passes the provider number and not the grid's rows, so lines on pages not yet read are not left
// out. A pending number is listed first: with 120 on display and 125 typed, the change would
// otherwise go to 120 while the form says 125.
void WMASELPAGO::SetEvery(short paymentType)
{
    if (pending_)
        Reload();
    int st = 0;
    Trapped([&] { st = PSUMASMAIZ_MOD::ExecuteAll(provider_, paymentType); });
    if (st != 0)
        info(st == 103 ? qv::data::HeldMessage(u"Otro usuario está modificando líneas de maíz del proveedor %1; no se "
                                               "cambió la forma de pago de ninguna."_s.arg(provider_),
                                               u"no se cambió la forma de pago de ninguna línea de maíz del proveedor "
                                               "%1"_s.arg(provider_))
                       : u"La forma de pago de las líneas del proveedor %1 no se cambió: %2."_s.arg(provider_)
                             .arg(qv::data::RefusalCause(st)));
    Reload();
}

// Opens the request form with the cheque and bank totals, of which at least one must not be zero.
// Sendings do not count here; they have their own button. The reload at the end runs whether or
// not a request was stored, since the form's result is not looked at.
void WMASELPAGO::Request()
{
    if (pending_)
        Reload();
    if (banks_.isZero() && cheques_.isZero()) {
        info(kNoSelection);
    } else {
        WMVSOLPAGO form;
        form.QVObjDsp(frAV17SucCve, frAV18UopCve, rfc_, banks_, cheques_, short(2));
    }
    Reload();
}

// Branch 1 alone may use this, and that is tested before the total. The contract of the current
// row goes along, or an empty text when no row is current; the total is that of every type-3 line
// and not just of that contract.
void WMASELPAGO::SendToBranches()
{
    if (pending_)
        Reload();
    if (frAV17SucCve != 1) {
        info(u"No esta autorizado para usar esta opción del sistema..."_s);
    } else if (sendings_.isZero()) {
        info(kNoSelection);
    } else {
        QString contract;
        const Bookmark bm = CurrentRow();
        if (bm != NoBookmark)
            contract = Store().value(bm, ColContrato).toString();
        WVUENVSUC screen;
        short branch = frAV17SucCve, unit = frAV18UopCve;
        QString rfc = rfc_;
        qv::Currency total = sendings_;
        screen.QVObjDsp(branch, unit, rfc, total, contract);
    }
    Reload();
}

} // namespace single_window
