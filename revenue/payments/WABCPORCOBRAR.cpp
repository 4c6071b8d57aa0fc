/*
 * Lists a year's payment receipts that still lack a fiscal folio, the balances of the documents
 * they pay or an income ZAVOD, and lets the clerk finish or cancel the one selected. loadGrid
 * fills the grid in pages; SelectCurrent copies the row under the cursor into sel_, and Stamp and
 * Cancel work on that copy, not on the cursor. Stamp reads the receipt again and then keeps a
 * fixed order: mark the balances as pending, stamp, apply the balances, make the ZAVOD. What a
 * stopped run left undone is picked up by a later Stamp.
 */
#include "revenue/payments/WABCPORCOBRAR.h"

#include "common/lookups/BranchUnitNames.h"
#include "common/zavod/IncomeZavod.h"
#include "revenue/payments/PaymentCfdi.h"
#include "revenue/payments/ReceiptBalances.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"

#include <QDate>
#include <QApplication>
#include <QKeyEvent>
#include <QTableView>

#include <vector>

namespace revenue {

using qv::data::Cursor;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

namespace {

const char* const Object = "WABCPORCOBRAR";
// The form declares its fields under these names and the code below reads and writes them through
// the same constants, so the two cannot drift apart.
const QString kBranch = QStringLiteral("edtQVVEmp");
const QString kUnit = QStringLiteral("edtQVVSuc");
const QString kYear = QStringLiteral("edtQVVAyofact");
const QString kReceipt = QStringLiteral("edtQVVFfactura3");
const QString kSeries = QStringLiteral("edtQVVSerie");
const QString kClientType = QStringLiteral("radQVVTipocli");
// Rows of the list read at a time.
constexpr int kPageSize = 50;

// The order here is shared: enum Col numbers the same sequence, and loadGrid's AddRow passes its
// values in it. A column added, dropped or moved has to change in all three places, or
// SelectCurrent takes one field for another, for example the area for the account.
QList<PanelColumn> Columns() {
    using K = qv::screens::PanelCellKind;
    return {
        {.field = QStringLiteral("TipoCobro"), .caption = QStringLiteral("Tipo Cobro"), .kind = K::Text, .length = 12},
        {.field = QStringLiteral("numser"), .caption = QStringLiteral("Serie"), .kind = K::Text, .length = 7},
        {.field = QStringLiteral("numfact"), .caption = QStringLiteral("Folio"), .kind = K::Text, .length = 8},
        {.field = QStringLiteral("fecfact"), .caption = QStringLiteral("Fecha"), .kind = K::Date, .length = 10,
         .picture = QStringLiteral("dd/mm/yyyy")},
        {.field = QStringLiteral("ncliente"), .caption = QStringLiteral("Cliente"), .kind = K::Number, .length = 6,
         .picture = QStringLiteral("#####0;-####0")},
        {.field = QStringLiteral("nomcliente"), .caption = QStringLiteral("Nombre"), .kind = K::Text, .length = 150},
        {.field = QStringLiteral("TotImporteRec"), .caption = QStringLiteral("ImporteTotal"), .kind = K::Money,
         .length = 12, .picture = QStringLiteral("########0.00;-#######0.00")},
        {.field = QStringLiteral("ReferDePago"), .caption = QStringLiteral("Referencia De Pago Ingreso"),
         .kind = K::Money, .length = 10, .picture = QStringLiteral("#########0;-########0")},
        {.field = QStringLiteral("comentfact"), .caption = QStringLiteral("Comentarios Adicionales"), .kind = K::Text,
         .length = 800},
        {.field = QStringLiteral("numerbcopgo"), .caption = QStringLiteral("Numero de banco de Pago"),
         .kind = K::Number, .length = 4, .picture = QStringLiteral("###0;-##0")},
        {.field = QStringLiteral("ncliente2"), .caption = QString(), .kind = K::Number, .length = 6,
         .picture = QStringLiteral("#####0;-####0")},
        // What the selection takes besides what is shown.
        {.field = QStringLiteral("tipcte"), .caption = QString(), .kind = K::Number, .length = 1, .visible = false},
        {.field = QStringLiteral("DoctoB"), .caption = QString(), .kind = K::Number, .length = 1, .visible = false},
        {.field = QStringLiteral("numerctapgo"), .caption = QString(), .kind = K::Text, .length = 20, .visible = false},
        {.field = QStringLiteral("ZavodArea"), .caption = QString(), .kind = K::Number, .length = 4, .visible = false},
        {.field = QStringLiteral("FolioFiscal"), .caption = QString(), .kind = K::Text, .length = 36, .visible = false},
    };
}

// Positions in Columns(), counted from 0: cTipo is 0, cTipcte 11 and cUuid 15. Those from cTipcte
// on are the hidden columns, carried so that SelectCurrent can take them without another read.
enum Col { cTipo, cSerie, cFolio, cFecha, cCliente, cNombre, cTotal, cRef, cComent, cBanco, cCliente2, cTipcte,
           cDoctoB, cCuenta, cArea, cUuid };

// Receipts to finish: fiscal receipts of the branch, unit and year, live,
// without fiscal folio, or stamped with payment bank data or with the
// balances of the documents they pay still to apply (FacSaldosPend 1); and
// the payment receipts made before CFDI 3.3 (not fiscal, paid with a form)
// with payment bank data. A stamped receipt is kept only while its balances
// are still to apply or its income ZAVOD is missing. Each receipt's total is the sum of its receivable amounts; the year
// is the year of the receipt's date (AnioFact), so that the index
// FACT_TIPDOC_ANIO gives the year's receipts in the list's order and a page
// is read without the year's receipts sorted first.
const char* const ListSql =
    "SELECT F.alfc, F.FolioFiscal, F.tipcte, F.numerctapgo, F.ZavodArea, F.ncliente2, F.numerbcopgo, F.comentfact, "
    "F.ReferDePago, F.nomcliente, F.ncliente, F.fecfact, F.numfact, F.numser, F.DoctoB, F.tipdoc, F.ReciboFiscal, "
    "(SELECT SUM(X.cxcImporte) FROM ZEP.FACTCXC X WHERE X.emfc = F.emfc AND X.scfc = F.scfc AND X.alfc = F.alfc "
    "AND X.numser = F.numser AND X.numfact = F.numfact AND X.tipcte = F.tipcte AND X.tipdoc = F.tipdoc), "
    "F.FacSaldosPend "
    "FROM ZEP.FACT F WHERE "
    "emfc = ? AND scfc = ? AND tipdoc = 2 AND AnioFact = ? AND (cancelfac IS NULL OR cancelfac = "
    "' ') AND ((ReciboFiscal = 1 AND (FolioFiscal IS NULL OR FolioFiscal = ' ' OR (numerbcopgo <> 0 AND "
    "ReferDePago <> 0) OR FacSaldosPend = 1)) OR (ReciboFiscal = 0 AND PagadoCon <> 0 AND numerbcopgo <> 0 AND "
    "ReferDePago <> 0)) "
    "ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc";

// Only DoctoB 0 and 5 have a caption. Another value, such as the 1 that Stamp tests for, gives a
// null string and so an empty cell.
QString tipoCobro(short doctoB) {
    if (doctoB == 0)
        return QStringLiteral("Cobranza");
    if (doctoB == 5)
        return QStringLiteral("Compensacion");
    return {};
}

} // namespace

// Chosen by branch number, with both ends of each range included: 19 gives 15, 20 gives 21 and 41
// gives 15 again. Branch 40, and numbers below 1 or above 52, fall through to 0. Stamp hands the
// result on as it is.
short WABCPORCOBRAR::StampingType(short branch) {
    if ((branch >= 1 && branch <= 19) || (branch >= 41 && branch <= 52))
        return 15;
    if (branch >= 20 && branch <= 39)
        return 21;
    return 0;
}

// Built at the first call and kept in a function static, so the reference the constructor passes
// to the base stays valid afterwards. Only the year can be typed; the other fields are filled by
// QVStart and showHeader.
const qv::screens::FormDecl& WABCPORCOBRAR::Declaration() {
    using qv::screens::DeclaredForm;
    using qv::screens::FormFieldKind;
    // The work area and the selected receipt are shown, never typed.
    const auto shown = [](const QString& name, const QString& caption, FormFieldKind kind, int digits, bool newRow) {
        return qv::screens::FormFieldDecl{.name = name, .caption = caption, .kind = kind, .digits = digits,
                                          .enabledWhen = qv::screens::Never,
                                          .newRow = newRow};
    };
    static const qv::screens::FormDecl decl{
        .object = QString::fromLatin1(Object),
        .caption = QStringLiteral("CFDI de Pagos Pendientes de Timbrar"),
        .helpTopic = QStringLiteral("HLP_WabcPorCobrar.htm"),
        .left = 45,
        .top = 375,
        .width = 15675,
        .height = 8775,
        .fields = {shown(kBranch, QStringLiteral("Sucursal :"), FormFieldKind::Whole, 2, true),
                   shown(QStringLiteral("edtQVVSucnombre"), QString(), FormFieldKind::Text, 0, false),
                   shown(kUnit, QStringLiteral("Unidad :"), FormFieldKind::Whole, 2, true),
                   shown(QStringLiteral("edtQVVUninombre"), QString(), FormFieldKind::Text, 0, false),
                   {.name = kYear, .caption = QStringLiteral("Año Fiscal :"), .kind = FormFieldKind::Whole,
                    .digits = 4},
                   shown(kReceipt, QStringLiteral("Recibo :"), FormFieldKind::Whole, 8, true),
                   shown(kSeries, QStringLiteral("Serie :"), FormFieldKind::Text, 0, true),
                   {.name = kClientType, .caption = QStringLiteral("Tipo de Cliente"), .kind = FormFieldKind::Radio,
                    .entries = {{.key = 2, .caption = QStringLiteral("Clientes Diversos")},
                                {.key = 3, .caption = QStringLiteral("Proveedores")}},
                    .enabledWhen = qv::screens::Never}},
        .buttons = {{.name = QStringLiteral("qvBtn7"), .text = QStringLiteral("Timbrar"),
                     .action = QStringLiteral("stamp"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn5"), .text = QStringLiteral("Cancelar Recibo"),
                     .action = QStringLiteral("cancel"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_refres"), .text = QStringLiteral("Actualizar"),
                     .action = QStringLiteral("refresh"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Salir"), .closes = true}},
        .actions = {QStringLiteral("stamp"), QStringLiteral("cancel"), QStringLiteral("refresh")},
    };
    return decl;
}

// Wires the panel: declaration and columns go to the base, hooks and button actions to this
// class's methods. The receipts are first read in QVStart. The action names given to On are those
// the buttons in Declaration carry, so a renamed one has to change in both places; the closing
// button has no action.
WABCPORCOBRAR::WABCPORCOBRAR()
    : DeclaredPanel(Declaration(),
                    {.grid = QStringLiteral("ctrS13gs"),
                     .columns = Columns(),
                     // The steps trap their own failures.
                     .rules = {.holdsFields = false, .traps = false},
                     .pageSize = kPageSize}),
      document_(std::make_shared<CFDI_Ing>()) {
    setMenuMode(MenuMode::OwnButtons);
    // Another year typed lists again when the grid takes the focus; a double
    // click and the confirm command take the receipt under the cursor.
    SetHooks({.refresh = [this] { Reload(); }, .confirm = [this] { SelectCurrent(); },
              .stale = [this] { return yearChanged(); }});
    On(QStringLiteral("stamp"), [this] { Stamp(); });
    On(QStringLiteral("cancel"), [this] { Cancel(); });
    On(QStringLiteral("refresh"), [this] { Refresh(); });
}

WABCPORCOBRAR::~WABCPORCOBRAR() = default;

// Puts the panel back to nothing selected. A fresh CFDI_Ing replaces the old one, so that nothing
// it held from an earlier stamping goes into the next.
void WABCPORCOBRAR::qv_Init_all() {
    sel_ = Selection();
    zavodFolio_ = 0;
    document_ = std::make_shared<CFDI_Ing>();
    DeclaredPanel::qv_Init_all();
}

// A branch or unit name that is not found shows as empty text and does not stop the start. year_
// has to be set before loadGrid, which binds it to the query, and showHeader then writes it into
// the year box, where Reload will look for it.
void WABCPORCOBRAR::QVStart() {
    DeclaredPanel::QVStart();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        using namespace qv::lookups;
        const QString object = QString::fromLatin1(Object);
        Form()->SetText(QStringLiteral("edtQVVSucnombre"),
                        qv::RTrim(ReadBranchName(frAV8emp, NameSource::View, {QStringLiteral("W07214"), object})
                                      .value_or(QString())));
        Form()->SetText(QStringLiteral("edtQVVUninombre"),
                        qv::RTrim(ReadUnitName(frAV8emp, frAV9suc, NameSource::Catalog,
                                               {QStringLiteral("W07215"), object})
                                      .value_or(QString())));
    });
    year_ = short(qv::Date::Today().year());
    loadGrid();
    showHeader();
}

// The reading is stopped before the store is cleared, so that no later page adds rows to a list
// already given up.
void WABCPORCOBRAR::QVRelease() {
    releaseList();
    Form()->Release();
    Store().clear();
    Shown();
}

// Copies the work area, year_ and sel_ into the form, in that direction only. The receipt number
// turns into a whole number for display, 00000123 into 123, while sel_.number keeps the text the
// queries compare with.
void WABCPORCOBRAR::showHeader() {
    Form()->SetWhole(kBranch, frAV8emp);
    Form()->SetWhole(kUnit, frAV9suc);
    Form()->SetWhole(kYear, year_);
    Form()->SetWhole(kReceipt, qv_stdfu_mod::ToLong(sel_.number));
    Form()->SetText(kSeries, qv::RTrim(sel_.series));
    Form()->SetKey(kClientType, int(sel_.tipcte));
}

// The receipts of the year, a page at a time. A stamped receipt stays while
// the balances of the documents it pays are still to apply; otherwise it,
// and one made before CFDI 3.3, stays only while its income ZAVOD is
// missing: the unit's vouchers are read once per list, at the first receipt
// that needs them.
void WABCPORCOBRAR::loadGrid() {
    // Qt keeps override cursors on a stack, so this one needs its restore at the end. The return
    // for an impossible year leaves only the trapped lambda: Shown and the restore still run, over
    // an empty list.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An earlier list may still have pages to read; its cursor and vouchers are let go before
    // W07212 is declared again.
    releaseList();
    Store().clear();
    qv::screens::Trapped([&] {
        // A year no date can have lists nothing.
        if (!qv::BoundsOfYear(year_))
            return;
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07212"), QString::fromLatin1(Object),
                                    QString::fromLatin1(ListSql));
        c.SetFetchSize(kPageSize);
        c.SetShort(1, frAV8emp).SetShort(2, frAV9suc);
        c.SetShort(3, year_);
        // The cursor stays open between pages, so it is remembered here for releaseList to let go
        // when the rows end, the list is loaded again or the panel is released.
        list_ = &c;
        // Called for one row at a time: false ends the reading, true goes on, also when the row
        // was passed over and not added. `fetched` lives in the lambda itself, hence `mutable`, so
        // that only the first call uses FetchFirst and the calls of later pages go on with
        // FetchNext.
        ReadPaged(c, [this, &c, fetched = false]() mutable {
            const int st = fetched ? c.FetchNext() : c.FetchFirst();
            fetched = true;
            if (st != 0) {
                releaseList();
                return false;
            }
            // Column numbers follow the SELECT of ListSql, counted from 1, not the order of the
            // grid: 2 is FolioFiscal, 13 numfact, 14 numser, 18 the sum and 19 FacSaldosPend. A
            // column put into the middle of the SELECT moves the numbers of those after it.
            const QString uuid = qv::Trim(c.GetText(2));
            const short tipcte = c.GetShort(3);
            const QString series = c.GetText(14);
            const QString number = c.GetText(13);
            const short doctoB = c.GetShort(15);
            const bool fiscal = c.GetShort(17) == 1;
            // FacSaldosPend 1 alone does not say this: a receipt is marked before it is sent, so
            // with a blank folio it is merely not stamped yet.
            const bool balancesPending = fiscal && !uuid.isEmpty() && c.GetShort(19) == 1;
            // Decides which rows need the voucher check. A fiscal receipt without folio is listed
            // at once. Stamped with FacSaldosPend 1, it is listed whether or not it has a ZAVOD.
            // Stamped with 0, or not fiscal, it is listed only when no voucher is found for its
            // series and number.
            if ((!uuid.isEmpty() || !fiscal) && !balancesPending) {
                if (!vouchers_)
                    vouchers_ = std::make_unique<revenue::payments::IncomeVouchers>(frAV8emp, frAV9suc);
                if (vouchers_->Has({series, number}))
                    return true;
            }
            AddRow({tipoCobro(doctoB), series, number, PanelGridModel::DateValue(c.GetDate(12)), c.GetLong(11),
                    c.GetText(10), PanelGridModel::MoneyValue(c.GetCurrency(18)),
                    PanelGridModel::MoneyValue(c.GetCurrency(9)), c.GetText(8), int(c.GetShort(7)), c.GetLong(6),
                    int(tipcte), int(doctoB), c.GetText(4), int(c.GetShort(5)), uuid});
            return true;
        });
    });
    Shown();
    // Puts the grid's cursor on the first receipt, in the series column. That is not yet a
    // selection: sel_ is filled by SelectCurrent.
    if (Model()->rowCount() > 0)
        Grid()->setCurrentIndex(Model()->index(0, 1));
    QApplication::restoreOverrideCursor();
}

// May be called with no list open, as loadGrid does the first time and QVRelease after the last
// row was read. The cursor is not owned here: it is marked closable, and only while the connection
// stands, and then the pointer is dropped, not deleted. The vouchers belong to one list, so the
// next one reads them afresh.
void WABCPORCOBRAR::releaseList() {
    StopReading();
    if (list_ && qvcsgral_MOD::Connected)
        list_->SetClosable();
    list_ = nullptr;
    vouchers_.reset();
}

void WABCPORCOBRAR::Reload() {
    // The year as typed, also when its box was not left.
    Form()->TakeAll();
    const short y = short(Form()->WholeOf(kYear));
    // A year of 0 keeps the one listed before, and showHeader writes that back into the box. The
    // box is the source here, so a caller that changes year_ itself has to write the box first.
    if (y != 0)
        year_ = y;
    loadGrid();
    showHeader();
}

// Copies the values out of the row, since the next Reload clears the store while sel_ stays in
// use. They are as old as the list: Stamp reads the receipt's state again before it acts, and the
// cancellation is decided under the receipt's row lock.
void WABCPORCOBRAR::SelectCurrent() {
    const QModelIndex at = Grid()->currentIndex();
    const qv::screens::Bookmark bm = at.isValid() ? Model()->bookmarkAt(at.row()) : qv::screens::NoBookmark;
    const qv::screens::GridStore& store = Store();
    // With no row under the cursor, as in an empty list, an earlier selection is kept.
    if (bm == qv::screens::NoBookmark)
        return;
    Selection s;
    s.selected = true;
    s.series = store.value(bm, cSerie).toString();
    s.number = store.value(bm, cFolio).toString();
    s.client = store.value(bm, cCliente).toInt();
    s.tipcte = short(store.value(bm, cTipcte).toInt());
    s.doctoB = short(store.value(bm, cDoctoB).toInt());
    s.comment = store.value(bm, cComent).toString();
    s.bank = short(store.value(bm, cBanco).toInt());
    s.account = store.value(bm, cCuenta).toString();
    s.area = short(store.value(bm, cArea).toInt());
    // The store holds the reference as a money cell value, so it is turned back into a currency
    // amount for the zero test in Stamp and for the ZAVOD request.
    s.reference = PanelGridModel::Money(store.value(bm, cRef));
    s.uuid = store.value(bm, cUuid).toString();
    sel_ = s;
    showHeader();
}

// Forgets the receipt and the typed year together. Only the member changes, not the year box.
void WABCPORCOBRAR::clearSelection() {
    sel_ = Selection();
    year_ = short(qv::Date::Today().year());
}

// The receipt's income ZAVOD as one unit of work on finan, with the date the
// receipt was paid as the income date.
bool WABCPORCOBRAR::makeZavod() {
    qv::Date paid;
    // The income date is the earliest cxcFechaPago among the receipt's receivable rows: with
    // payments on the 3rd, 10th and 12th of a month it is the 3rd. MIN without GROUP BY gives a
    // single row, so one fetch is enough.
    Cursor& d = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07216"), QString::fromLatin1(Object),
                                QStringLiteral("SELECT MIN(cxcFechaPago) FROM ZEP.FACTCXC WHERE emfc = ? AND scfc = ? "
                                               "AND numser = ? AND numfact = ? AND tipdoc = 2"));
    d.SetShort(1, frAV8emp).SetShort(2, frAV9suc).SetText(3, sel_.series).SetText(4, sel_.number);
    if (d.FetchFirst() == 0)
        paid = d.GetDateValue(1);
    d.SetClosable();
    const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
    revenue::payments::IncomeZavodRequest q;
    q.branch = frAV8emp;
    q.unit = frAV9suc;
    q.series = qv::RTrim(sel_.series);
    q.number = qv::RTrim(sel_.number);
    q.area = sel_.area;
    q.conceptText = qv::RTrim(sel_.comment);
    q.bank = sel_.bank;
    q.account = sel_.account;
    q.reference = sel_.reference;
    q.incomeDate = paid;
    q.uuid = sel_.uuid;
    // The first four characters of the server's date text are taken as the year; this machine's
    // clock decides only when the server gave no text. The same q.year opens the print page below,
    // so the page looks for the ZAVOD in the year it was made under.
    q.year = short(now.isEmpty() ? qv::Date::Today().year() : now.left(4).toInt());
    int folio = 0;
    const int made = revenue::payments::MakeIncomeZavod(q, folio);
    // Not a failure: `folio` then holds the number of the voucher that exists. The false answer
    // says only that this call made none; Stamp does not use it, since the reloaded list shows
    // what is left.
    if (made == revenue::payments::IncomeZavodThere) {
        // Another program (or press) made it meanwhile: the receipt has one.
        qv::ShowMessage(QStringLiteral("El Recibo %1-%2 ya tiene su ZAVOD %3; no se elaboró otro.")
                            .arg(q.series, q.number)
                            .arg(folio),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return false;
    }
    // Status 0 with a folio of 0 or less counts as not made too. The stamp and the balances stand
    // all the same: loadGrid goes on listing the receipt because its voucher is missing, and the
    // next Stamp comes back here without stamping again.
    if (made != 0 || folio <= 0) {
        const QString receipt = q.series + u'-' + q.number;
        const QString undone =
            QStringLiteral("no se elaboró el ZAVOD del Recibo %1, que sigue en la lista para elaborarlo después")
                .arg(receipt);
        // 103 means that the wait for another program was given up, and it gets a text about who
        // holds the records. Another status is told with its cause from IncomeZavodRefusal.
        qv::ShowMessage(made != 103 ? QStringLiteral("No fue posible elaborar el ZAVOD del Recibo %1%2; el recibo sigue "
                                                     "en la lista para elaborarlo después.")
                                          .arg(receipt, revenue::payments::IncomeZavodRefusal(made))
                                    : qv::data::HeldMessage(
                                          (wholeDatabaseHeld()
                                               ? QStringLiteral("La base de datos está ocupada por otra sesión; %1.")
                                               : QStringLiteral("Otro usuario está modificando los registros del "
                                                                "ZAVOD; %1."))
                                              .arg(undone),
                                          undone),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    zavodFolio_ = folio;
    // The folio is padded on the left to six places: 42 shows as four blanks and 42.
    qv::ShowMessage(QStringLiteral("Numero de ZAVOD Asignado -> ") + QStringLiteral("%1").arg(folio, 6),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
    revenue::payments::OpenZavodPrintPage(frAV29ServiD, frAV8emp, frAV9suc, q.year, folio);
    return true;
}

// What another program holds when a wait of the receipt's step is given
// up: on the server the rows it writes; on the embedded engine its write
// holds the whole database.
bool WABCPORCOBRAR::wholeDatabaseHeld() {
    return qv::data::WritesHoldWholeDatabase();
}

// The balances of the documents the stamped receipt pays, once; false when
// they are left for a later run (told, the receipt kept in the list).
bool WABCPORCOBRAR::applyBalances(bool wantsZavod) {
    const revenue::payments::Balances b = PFAC_RECI_ACT_MOD::Execute(frAV8emp, frAV9suc, sel_.series, sel_.number);
    // NotPending counts as success: under the row lock the balances were found not to be waiting,
    // so nothing is left to do. That is what lets Stamp be repeated without a balance applied
    // twice.
    if (b.state == revenue::payments::Balances::Applied || b.state == revenue::payments::Balances::NotPending)
        return true;
    const QString receipt = qv::RTrim(sel_.series) + u'-' + qv::RTrim(sel_.number);
    // A false answer makes Stamp stop before the ZAVOD, so the message adds that it was not made
    // either, but only for a receipt that still has to get one.
    const QString nor = wantsZavod ? QStringLiteral(" ni se elaboró su ZAVOD") : QString();
    // One arg call fills the three places together, so a percent sign followed by a digit inside
    // `why` is not taken for another place.
    const auto told = [&](const QString& why) {
        return QStringLiteral("El recibo %1 quedó timbrado, pero %2%3. El recibo sigue en la lista: vuelva a timbrarlo "
                              "cuando quede libre para completarlo (no se timbra de nuevo).")
            .arg(receipt, why, nor);
    };
    if (b.state == revenue::payments::Balances::Failed) {
        qv::ShowMessage(told(QStringLiteral("no se pudo actualizar el saldo de las facturas que paga (%1)").arg(b.cause)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    // The widest holder is named first: where a write holds the whole database, naming a receipt
    // or an invoice would mislead. After that receiptBusy tells whether `busy` is the receipt
    // itself; if not, it is one of the documents it pays, named by series and number.
    qv::ShowMessage(qv::data::HeldMessage(told((wholeDatabaseHeld() ? QStringLiteral("la base de datos está ocupada por "
                                                                                      "otra sesión")
                                                : b.receiptBusy     ? QStringLiteral("otro usuario está modificando el "
                                                                                      "recibo")
                                                                    : QStringLiteral("otro usuario está modificando la "
                                                                                      "factura %1")
                                                                          .arg(b.busy)) +
                                               QStringLiteral(": no se actualizó el saldo de las facturas que paga")),
                                          QStringLiteral("el recibo %1 quedó timbrado, pero no se actualizó el saldo de "
                                                         "las facturas que paga%2; sigue en la lista: vuelva a "
                                                         "timbrarlo cuando quede libre para completarlo (no se timbra "
                                                         "de nuevo)")
                                              .arg(receipt, nor)),
                    qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    return false;
}

// Finishes the selected receipt from wherever it stands, so it can be pressed again after a
// failure. A receipt with a folio, or one that is not fiscal, gets only the balances and ZAVOD it
// lacks; one without is marked, stamped and then given both, as far as it needs them. The returns
// below leave just the trapped lambda, so the list is read again whatever happened.
void WABCPORCOBRAR::Stamp() {
    if (qv::ShowMessage(QStringLiteral("Realizas el Timbrado del CFDI de Pagos ?"), qv::MsgButtons::YesNo,
                        qv::MsgIcon::Question, {}, qv::MsgAnswer::No) == qv::MsgAnswer::Yes) {
        qv::screens::Trapped([&] {
            // The row under the cursor does not count by itself: the receipt has to be taken with
            // Enter, a double click or the confirm command first.
            if (!sel_.selected) {
                qv::ShowMessage(QStringLiteral("Seleccione el Recibo con Enter antes de timbrarlo."),
                                qv::MsgButtons::Ok, qv::MsgIcon::Information);
                return;
            }
            // The receipt as it is now: another session may have stamped or
            // cancelled it since the list was read.
            Cursor& now = Cursor::Declare(
                qvmdlcon_MOD::ConnDefault, QStringLiteral("W07217"), QString::fromLatin1(Object),
                QStringLiteral("SELECT FolioFiscal, cancelfac, ReciboFiscal, DoctoB, FacSaldosPend FROM ZEP.FACT WHERE "
                               "emfc = ? AND scfc = ? AND numser = ? AND numfact = ? AND tipdoc = 2"));
            now.SetShort(1, frAV8emp).SetShort(2, frAV9suc).SetText(3, sel_.series).SetText(4, sel_.number);
            // 0 is a row, 101 no row, and another status a failed read. They are kept apart
            // because a receipt that is gone or cancelled is no longer pending, while after a
            // failed read nothing is known of it and the clerk is asked to try again. The columns
            // are read only when a row was fetched.
            const int read = now.FetchFirst();
            const bool found = read == 0;
            const QString uuid = found ? qv::Trim(now.GetText(1)) : QString();
            const bool cancelled = found && qv::Trim(now.GetText(2)) == u"X";
            const bool fiscal = found && now.GetShort(3) == 1;
            // A receipt of DoctoB 1 marks the documents it pays as paid once
            // it is stamped.
            const bool paysDocuments = found && now.GetShort(4) == 1;
            const bool balancesPending = found && now.GetShort(5) == 1;
            now.SetClosable();
            if (read != 0 && read != 101) {
                qv::ShowMessage(QStringLiteral("No se pudo leer el Recibo ") + qv::RTrim(sel_.series) + u'-' +
                                    qv::RTrim(sel_.number) + QStringLiteral("; no se timbró, intente de nuevo."),
                                qv::MsgButtons::Ok, qv::MsgIcon::Warning);
                return;
            }
            if (!found || cancelled) {
                qv::ShowMessage(QStringLiteral("El Recibo ") + qv::RTrim(sel_.series) + u'-' + qv::RTrim(sel_.number) +
                                    QStringLiteral(" ya no está pendiente."),
                                qv::MsgButtons::Ok, qv::MsgIcon::Information);
                return;
            }
            // Bank and reference must both be filled: bank 12 with reference 0 wants no ZAVOD.
            // ListSql makes the same test to keep stamped receipts in the list. Both values come
            // from the selection, not from the row just read.
            const bool wantsZavod = sel_.bank != 0 && !sel_.reference.isZero();
            // A receipt that is not fiscal takes this path even with a blank folio, and so never
            // reaches the stamping below.
            if (!uuid.isEmpty() || !fiscal) {
                // Stamped already, or made before CFDI 3.3 (nothing to stamp):
                // only what it still lacks is made, its balances first (a
                // give-up there ends the step). A voucher that cannot be
                // looked for is not made: a receipt never gets two (and one
                // another program makes meanwhile is found where it is made,
                // under the receipt's own lock).
                sel_.uuid = uuid;
                int voucher = 0, folio = 0;
                if (wantsZavod) {
                    // 0 is a voucher found, its number in `folio`, and 101 is none. It is asked
                    // before the balances are touched, so a lookup that fails stops the step with
                    // nothing written.
                    voucher = revenue::payments::FindIncomeZavod(frAV8emp, frAV9suc, qv::RTrim(sel_.series),
                                                                 qv::RTrim(sel_.number), &folio);
                    if (voucher != 0 && voucher != 101) {
                        qv::ShowMessage(QStringLiteral("No se pudo consultar el ZAVOD del recibo %1-%2; no se completó "
                                                       "el recibo, intente de nuevo.")
                                            .arg(qv::RTrim(sel_.series), qv::RTrim(sel_.number)),
                                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
                        return;
                    }
                }
                const bool zavodMissing = wantsZavod && voucher == 101;
                // The argument only words the message. When the balances cannot be applied the
                // return leaves the ZAVOD for the next run as well, which finds FacSaldosPend
                // still 1 and starts here again.
                if (fiscal && balancesPending && !applyBalances(zavodMissing))
                    return;
                if (zavodMissing)
                    makeZavod();
                else if (!(fiscal && balancesPending))
                    // Completed by another program meanwhile: what stands.
                    qv::ShowMessage(wantsZavod ? QStringLiteral("El Recibo %1-%2 ya tiene su ZAVOD %3; no se elaboró "
                                                                "otro.")
                                                     .arg(qv::RTrim(sel_.series), qv::RTrim(sel_.number))
                                                     .arg(folio)
                                               : QStringLiteral("El Recibo %1-%2 ya está completo.")
                                                     .arg(qv::RTrim(sel_.series), qv::RTrim(sel_.number)),
                                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
                return;
            }
            // Sent in a state that says its balances are still to apply, so
            // that a stamp whose balances are not applied now is completed by
            // a later run, never lost and never applied twice.
            if (paysDocuments && !balancesPending) {
                // A receipt already at FacSaldosPend 1, as after an earlier try that ended without
                // a folio, is not marked again. MarkPending commits before the stamping starts, so
                // the mark is still there if the program ends between the stamp and the balances.
                if (const int st = PFAC_RECI_ACT_MOD::MarkPending(frAV8emp, frAV9suc, sel_.series, sel_.number);
                    st != 0) {
                    const QString receipt = qv::RTrim(sel_.series) + u'-' + qv::RTrim(sel_.number);
                    // Three answers are told apart: stamped in another session meanwhile, the wait
                    // given up (103), and a failed read, write or commit with its cause. In each
                    // the receipt is not sent, because a stamp without the mark would leave no
                    // trace of balances still to apply.
                    qv::ShowMessage(st == PFAC_RECI_ACT_MOD::ReceiptStamped
                                        ? QStringLiteral("El Recibo %1 ya fue timbrado en otra sesión; no se timbró de "
                                                         "nuevo.")
                                              .arg(receipt)
                                    : st != 103 ? QStringLiteral("No se pudo preparar el recibo %1: %2; no se timbró.")
                                                      .arg(receipt, qv::data::RefusalCause(st))
                                    : qv::data::HeldMessage(
                                          wholeDatabaseHeld()
                                              ? QStringLiteral("La base de datos está ocupada por otra sesión; el "
                                                               "recibo %1 no se timbró, intente de nuevo.")
                                                    .arg(receipt)
                                              : QStringLiteral("Otro usuario está modificando el recibo %1; no se "
                                                               "timbró, intente de nuevo.")
                                                    .arg(receipt),
                                          QStringLiteral("el recibo %1 no se timbró, intente de nuevo").arg(receipt)),
                                    qv::MsgButtons::Ok, qv::MsgIcon::Warning);
                    return;
                }
            }
            short result = 0;
            QString got;
            PCFDI33_ING_MOD::Execute(*document_, frAV8emp, frAV9suc, sel_.series, sel_.number, got,
                                     StampingType(frAV8emp), result, frAV29ServiD, 0,
                                     PCFDI33_ING_MOD::Lookup::AskFirst);
            // Only 1 goes on. Otherwise the mark set above stays; a receipt at FacSaldosPend 1
            // with a blank folio is listed as not stamped, and the next press skips MarkPending
            // and sends it again.
            if (result != 1)
                return;
            // makeZavod puts sel_.uuid into its request, so the new folio has to be here before it
            // runs.
            sel_.uuid = got;
            // Applied only for a receipt of DoctoB 1. When the answer is false the ZAVOD waits
            // too: the next press finds the folio, takes the completing path above and goes
            // through both in the same order.
            if (paysDocuments && !applyBalances(wantsZavod))
                return;
            if (wantsZavod)
                makeZavod();
        });
    }
    // Runs after a No as well. sel_ is not cleared, so the receipt stays in the header and can be
    // stamped again at once, unlike after Cancel.
    Reload();
}

// Asks PELIMINARECING_MOD to cancel the selected receipt. That procedure decides on the receipt as
// it stands, so it is not read again here as it is in Stamp; the outcome only picks the message.
void WABCPORCOBRAR::Cancel() {
    const bool yes = qv::ShowMessage(QStringLiteral("Realizas la Cancelacion del Recibo de CFDI de pagos ?"),
                                     qv::MsgButtons::YesNo, qv::MsgIcon::Question, {}, qv::MsgAnswer::No) == qv::MsgAnswer::Yes;
    if (yes) {
        qv::screens::Trapped([&] {
            // A client type of 0 is turned away like a missing selection, since tipcte is one of
            // the values the cancellation is asked with.
            if (!sel_.selected || sel_.tipcte == 0) {
                qv::ShowMessage(QStringLiteral("Necesita el Tipo de Cliente!"), qv::MsgButtons::Ok,
                                qv::MsgIcon::Information);
                return;
            }
            using O = PELIMINARECING_MOD::Outcome;
            // Document type 2, as in the queries of this panel, and warehouse 0. The number goes
            // twice, as text and as value: 00000123 and 123.
            const PELIMINARECING_MOD::Cancellation c =
                PELIMINARECING_MOD::Execute(2, sel_.tipcte, sel_.client, sel_.number, frAV8emp, frAV9suc, 0,
                                            qv_stdfu_mod::ToLong(sel_.number), sel_.series);
            if (c.outcome == O::Cancelled)
                qv::ShowMessage(QStringLiteral("La Cancelacion del Folio Interno se Realizo con Exito ..."),
                                qv::MsgButtons::Ok, qv::MsgIcon::Information);
            else if (c.outcome == O::Busy)
                qv::ShowMessage(qv::data::HeldMessage(QStringLiteral("El Recibo está en uso en otra sesión; no se "
                                                                     "canceló."),
                                                      QStringLiteral("no se canceló el Recibo %1-%2")
                                                          .arg(qv::RTrim(sel_.series), qv::RTrim(sel_.number))),
                                qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            else if (c.outcome == O::Refused)
                qv::ShowMessage(QStringLiteral("No se canceló el Recibo %1-%2: %3. Intente de nuevo.")
                                    .arg(qv::RTrim(sel_.series), qv::RTrim(sel_.number), c.cause),
                                qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            else
                qv::ShowMessage(QStringLiteral("El Recibo ya no está pendiente de timbrar; no se canceló."),
                                qv::MsgButtons::Ok, qv::MsgIcon::Information);
        });
    }
    // Done whatever the answer or outcome, also after No: the clerk has to select a receipt again
    // before the next action.
    clearSelection();
    // Reload takes the year from the box; without this line the year typed before would replace
    // the one clearSelection has just set.
    Form()->SetWhole(kYear, year_);
    Reload();
}

// Starts over, where Reload keeps what is there: no receipt selected and the list of the current
// year, whatever year was typed.
void WABCPORCOBRAR::Refresh() {
    clearSelection();
    Form()->SetWhole(kYear, year_);
    Reload();
}

// The base has the first claim on a key, and Enter selects the receipt only when the base left it.
// Shift with Enter is not taken here. True tells the caller that the key was used; while Busy()
// nothing is taken, so a key cannot change sel_ under a running step.
bool WABCPORCOBRAR::QVKeyDown(QKeyEvent* e) {
    if (Busy())
        return false;
    if (DeclaredPanel::QVKeyDown(e))
        return true;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier)) {
        Guard([this] { SelectCurrent(); });
        return true;
    }
    return false;
}

// Tells the stale hook whether the box holds another year than the list. year_ is not changed here
// but in Reload, after which the answer is false again. A 0 is no change, in step with Reload,
// which would keep the old year for it.
bool WABCPORCOBRAR::yearChanged() {
    Form()->TakeAll();
    const short y = short(Form()->WholeOf(kYear));
    return y != 0 && y != year_;
}

} // namespace revenue
