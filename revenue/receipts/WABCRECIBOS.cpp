/*
 * Runs the panel that lists one warehouse's receipts for a year and opens the receipt screen to
 * add, modify or delete one. The boxes and the members mirror each other: readFields takes the
 * boxes into the members and marks a reload when the year or client differs, and showFields writes
 * the members back. The members then feed the query in loadGrid, whose rows fill the grid. Choose
 * copies the current row into the members and sets chosen, which Modify and Delete require before
 * they hand those values to TFACT. Those actions end by clearing the choice, so a receipt has to
 * be chosen again for the next one.
 */
#include "revenue/receipts/WABCRECIBOS.h"

#include "common/lookups/BranchUnitNames.h"
#include "revenue/receipts/PFOLREC_MOD.h"
#include "revenue/receipts/TFACT.h"
#include "revenue/receipts/WIMPFAC.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/ScreenTrap.h"

#include <QApplication>
#include <QDate>
#include <QModelIndex>
#include <QTableView>

namespace revenue {

using qv::data::Cursor;

namespace {

const char* const Object = "WABCRECIBOS";
// The form declaration, readFields, showFields and the change handlers all find a box by these
// names, so a box is renamed here and nowhere else.
const QString kBranch = QStringLiteral("edtQVVEmp");
const QString kBranchName = QStringLiteral("edtQVVSucnombre");
const QString kUnit = QStringLiteral("edtQVVSuc");
const QString kUnitName = QStringLiteral("edtQVVUninombre");
const QString kYear = QStringLiteral("edtQVVAyofact");
const QString kClient = QStringLiteral("edtQVVFnumcli");
const QString kReceipt = QStringLiteral("edtQVVFfactura3");
const QString kClientType = QStringLiteral("radQVVTipocli");

// The order is a contract with loadGrid, which passes each row's values by position, hidden
// columns included. The field names matter too: Choose reads numfact, tipcte, ncliente and numser
// from the store by name.
QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    return {
        {.field = QStringLiteral("emfc"), .caption = QStringLiteral("Sucusal"), .kind = K::Number, .length = 2,
         .picture = QStringLiteral("#0;-0"), .visible = false},
        {.field = QStringLiteral("scfc"), .caption = QStringLiteral("U. Operativa"), .kind = K::Number, .length = 2,
         .picture = QStringLiteral("0"), .visible = false},
        {.field = QStringLiteral("alfc"), .caption = QStringLiteral("Almacén"), .kind = K::Number, .length = 4,
         .picture = QStringLiteral("###0;-##0"), .visible = false},
        {.field = QStringLiteral("numser"), .caption = QStringLiteral("Nº de Serie"), .kind = K::Text, .length = 7},
        {.field = QStringLiteral("numfact"), .caption = QStringLiteral("Folio"), .kind = K::Text, .length = 8},
        {.field = QStringLiteral("tipcte"), .caption = QStringLiteral("Tipo de Cliente"), .kind = K::Number,
         .length = 1, .picture = QStringLiteral("0")},
        {.field = QStringLiteral("ncliente"), .caption = QStringLiteral("Cliente"), .kind = K::Number, .length = 6,
         .picture = QStringLiteral("#####0;-####0")},
        {.field = QStringLiteral("nomcliente"), .caption = QStringLiteral("Nombre"), .kind = K::Text, .length = 150},
        {.field = QStringLiteral("tipdoc"), .caption = QStringLiteral("Tipo de Documento"), .kind = K::Number,
         .length = 1, .picture = QStringLiteral("0")},
        {.field = QStringLiteral("ncliente2"), .caption = QStringLiteral("Cliente"), .kind = K::Number, .length = 6,
         .picture = QStringLiteral("#####0;-####0"), .visible = false},
    };
}
// Zero-based place of numser in Columns(). The three columns before it (0 to 2) are hidden, so
// this is the first cell of a row that can be seen; it moves if a column is put in front.
constexpr int ColNumser = 3;

// The receipts of a warehouse and year from a client number up, not paid
// through another form (cancelled ones included). The year is the year of
// the receipt's date (AnioFact), so that the index FACT_TIPDOC_ANIO gives the
// warehouse's receipts of the year in the list's order, a page without the
// year's receipts sorted first.
const char* const ListSql =
    "SELECT /*+ FIRST_ROWS(13) */ fecfact, PagadoCon, ncliente2, tipdoc, nomcliente, ncliente, tipcte, numfact, "
    "numser, alfc, scfc, emfc FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND tipdoc = 2 AND AnioFact = ? "
    "AND alfc = ? AND ncliente >= ? AND PagadoCon = 0 ORDER BY emfc, scfc, alfc, numser, "
    "numfact, tipcte, tipdoc ";

short CurrentYear() { return short(qv::Date::Today().year()); }

} // namespace

const qv::screens::FormDecl& WABCRECIBOS::Declaration()
{
    using qv::screens::DeclaredForm;
    using qv::screens::FormFieldKind;
    using qv::screens::TooLong;
    using qv::screens::CalculatorNumber;
    // Built once, on the first call, and shared by every panel after that. Branch, unit and their
    // names are never enabled because they show what the caller passed; the year, client, receipt
    // and client type are the boxes the user can change.
    static const qv::screens::FormDecl decl{
        .object = QString::fromLatin1(Object),
        .caption = QStringLiteral("Recibos de Ingresos Sin CFDI"),
        .helpTopic = QStringLiteral("HLP_Wabcrecibos.htm"),
        .left = 45,
        .top = 375,
        .width = 14250,
        .height = 8700,
        .fields = {{.name = kBranch, .caption = QStringLiteral("Sucursal :"), .kind = FormFieldKind::Whole,
                    .digits = 2, .picture = QStringLiteral("#0;-0"), .enabledWhen = qv::screens::Never},
                   {.name = kBranchName, .length = 60, .enabledWhen = qv::screens::Never, .newRow = false},
                   {.name = kUnit, .caption = QStringLiteral("Unidad Ope."), .kind = FormFieldKind::Whole,
                    .digits = 2, .picture = QStringLiteral("0"), .enabledWhen = qv::screens::Never},
                   {.name = kUnitName, .length = 50, .enabledWhen = qv::screens::Never, .newRow = false},
                   CalculatorNumber(kYear, QStringLiteral("Año."), 4, true),
                   CalculatorNumber(kClient, QStringLiteral("Cliente"), 6, false),
                   CalculatorNumber(kReceipt, QStringLiteral("Recibo"), 8, true),
                   {.name = kClientType, .caption = QStringLiteral("Clientes"), .kind = FormFieldKind::Radio,
                    .entries = {{.key = 1, .caption = QStringLiteral("Empleados")},
                                {.key = 2, .caption = QStringLiteral("Clientes Diversos")},
                                {.key = 3, .caption = QStringLiteral("Proveedores")},
                                {.key = 4, .caption = QStringLiteral("Empleado Externo")}}}},
        // Add, delete, modify and print beside the grid; OK, refresh and
        // close under it.
        .buttons = {{.name = QStringLiteral("qvBtn22"), .text = QStringLiteral("Agregar"),
                     .action = QStringLiteral("add"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn20"), .text = QStringLiteral("Eliminar"),
                     .action = QStringLiteral("delete"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn21"), .text = QStringLiteral("Modificar"),
                     .action = QStringLiteral("modify"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn24"), .text = QStringLiteral("Imprimir"),
                     .action = QStringLiteral("print"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_cance1"), .text = QStringLiteral("Aceptar"),
                     .action = QStringLiteral("choose"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_refres"), .text = QStringLiteral("Refrescar"),
                     .action = QStringLiteral("refresh"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Salir"), .closes = true}},
        .actions = {QStringLiteral("add"), QStringLiteral("delete"), QStringLiteral("modify"),
                    QStringLiteral("print"), QStringLiteral("choose"), QStringLiteral("refresh")},
    };
    return decl;
}

// Add, delete, modify and print beside the grid, before OK, refresh and
// close in tab order; Esc closes nothing (the exit button does). Every box
// left is taken, also while an action runs.
WABCRECIBOS::WABCRECIBOS()
    : DeclaredPanel(Declaration(), {.grid = QStringLiteral("ctrS7gs"),
                                    .columns = Columns(),
                                    .side = {QStringLiteral("qvBtn22"), QStringLiteral("qvBtn20"),
                                             QStringLiteral("qvBtn21"), QStringLiteral("qvBtn24")},
                                    .escapeCloses = false,
                                    .rules = {.holdsFields = false},
                                    .tabsAsDeclared = true})
{
    setMenuMode(MenuMode::OwnButtons);

    // A box left: every field taken (a changed year or client makes a
    // reload pending) and shown again. A value the calculator gave is taken
    // at once and makes no reload pending (F5 loads with it).
    Form()->left = [this](const QString&) {
        readFields();
        showFields();
    };
    Form()->picked = [this](const QString& field) { picked(field); };
    // The client type is taken as soon as it changes and marks no reload, since the list query
    // does not filter by it.
    Form()->changed = [this](const QString& field) {
        if (field == kClientType)
            Tipocli = short(Form()->KeyNumber(kClientType));
    };

    // F5 and the refresh command load; a double click and the confirm
    // command choose; the grid taking the focus runs a pending load.
    SetHooks({.refresh = [this] { Reload(); },
              .confirm = [this] { Choose(); },
              .stale = [this] { return reload_.Stale(); }});
    // Each name here has to match a button's action and an entry of the declaration's actions
    // list.
    On(QStringLiteral("add"), [this] { Add(); });
    On(QStringLiteral("delete"), [this] { Delete(); });
    On(QStringLiteral("modify"), [this] { Modify(); });
    On(QStringLiteral("print"), [this] { Print(); });
    On(QStringLiteral("choose"), [this] { Choose(); });
    On(QStringLiteral("refresh"), [this] { Refresh(); });
}

WABCRECIBOS::~WABCRECIBOS() = default;

// Empties the panel's own values and drops any pending reload. The branch, unit and warehouse
// received from the caller are not touched here.
void WABCRECIBOS::qv_Init_all()
{
    Ayofact = Tipocli = 0;
    Fnumcli = Ffactura3 = consecutive = 0;
    Sucnombre.clear();
    Uninombre.clear();
    numberText.clear();
    series.clear();
    chosen = false;
    reload_.Clear();
    DeclaredPanel::qv_Init_all();
}

void WABCRECIBOS::QVStart()
{
    DeclaredPanel::QVStart();
    // Set before the first load because the year is one of the query's filters; the client stays
    // as it is, and 0 lists from the lowest client number up.
    Ayofact = CurrentYear();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        using namespace qv::lookups;
        const QString object = QString::fromLatin1(Object);
        // A name that is not found leaves the text as it was. The cuts at 60 and 50 match the
        // lengths declared for the two name boxes.
        if (const auto n = ReadBranchName(frAV8emp, NameSource::View, {QStringLiteral("W03863"), object}))
            Sucnombre = n->left(60);
        if (const auto n = ReadUnitName(frAV8emp, frAV9suc, NameSource::Catalog, {QStringLiteral("W03864"), object}))
            Uninombre = n->left(50);
    });
    // The boxes must show the members before anything calls readFields, or the boxes' old contents
    // would replace the year just set. The load is then marked first because Run only carries out
    // a pending one.
    showFields();
    reload_.Mark();
    reload_.Run();
}

void WABCRECIBOS::QVRelease()
{
    // Reading stops before the store is emptied, so no further page of the list is added to a
    // store that is being cleared.
    StopReading();
    Form()->Release();
    Store().clear();
    Shown();
}

void WABCRECIBOS::readFields()
{
    // What the boxes show, also a box not left yet.
    Form()->TakeAll();
    const short year = short(Form()->WholeOf(kYear));
    const int client = Form()->WholeOf(kClient);
    // The comparison has to come before the assignments: with 2024 in Ayofact and 2023 in the box,
    // the reload is marked and then Ayofact becomes 2023. Assigned first, the two would always be
    // equal and the list would stay on the old year. The receipt number and client type mark
    // nothing, as the query uses neither.
    if (year != Ayofact || client != Fnumcli)
        reload_.Mark();
    Ayofact = year;
    Fnumcli = client;
    Ffactura3 = Form()->WholeOf(kReceipt);
    Tipocli = short(Form()->KeyNumber(kClientType));
}

void WABCRECIBOS::showFields()
{
    Form()->SetWhole(kBranch, frAV8emp);
    Form()->SetWhole(kUnit, frAV9suc);
    Form()->SetText(kBranchName, Sucnombre);
    Form()->SetText(kUnitName, Uninombre);
    Form()->SetWhole(kYear, Ayofact);
    Form()->SetWhole(kClient, Fnumcli);
    Form()->SetWhole(kReceipt, Ffactura3);
    // A type outside the group's keys (0 included) selects none.
    Form()->SetKey(kClientType, int(Tipocli));
}

// The calculator's value is the field's at once: no reload pending.
void WABCRECIBOS::picked(const QString& field)
{
    // Once the member equals its box, the next readFields finds no difference, which is what keeps
    // the reload from being marked.
    if (field == kYear)
        Ayofact = short(Form()->WholeOf(kYear));
    else if (field == kClient)
        Fnumcli = Form()->WholeOf(kClient);
    else if (field == kReceipt)
        Ffactura3 = Form()->WholeOf(kReceipt);
    showFields();
}

// Loads only when a reload is pending, unlike Reload, which loads in any case.
void WABCRECIBOS::RefreshGrid()
{
    reload_.Run();
}

void WABCRECIBOS::Reload()
{
    reload_.Force();
}

// A year can hold thousands of receipts: a page at a time as the grid scrolls.
void WABCRECIBOS::loadGrid()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The previous list's reading ends before the store is emptied; otherwise its later pages
    // could land among the new rows.
    StopReading();
    Store().clear();
    // The early return for an impossible year leaves only this lambda, so the code after it still
    // shows the emptied grid and restores the cursor, which must be undone once for each time it
    // is set.
    qv::screens::Trapped([&] {
        // A year no date can have lists nothing.
        if (!qv::BoundsOfYear(Ayofact))
            return;
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W03862"), QString::fromLatin1(Object),
                                    QString::fromLatin1(ListSql));
        // The numbers follow the question marks of ListSql: branch, unit, year, warehouse, lowest
        // client. The year is third, ahead of the warehouse.
        c.SetShort(1, frAV8emp).SetShort(2, frAV9suc).SetShort(3, Ayofact);
        c.SetShort(4, frAV10alm).SetLong(5, Fnumcli);
        // Released at the list's end, and at a reload or the panel's close before it.
        ReadRows(c, [this](Cursor& row) {
            // Result columns count from 1 in the order of the SELECT, which is nearly the reverse
            // of the grid's: 12 is emfc and goes first, 3 is ncliente2 and goes last. Columns 1
            // and 2, fecfact and PagadoCon, are not read. A change to the SELECT list must be
            // carried over to these numbers.
            AddRow({int(row.GetShort(12)), int(row.GetShort(11)), int(row.GetShort(10)), row.GetText(9),
                    row.GetText(8), int(row.GetShort(7)), row.GetLong(6), row.GetText(5), int(row.GetShort(4)),
                    row.GetLong(3)});
        });
    });
    Shown();
    // Makes the first row current so that Choose has a row to take without a click. An empty list
    // leaves no current row, a case Choose handles.
    if (Model()->rowCount() > 0)
        Grid()->setCurrentIndex(Model()->index(0, ColNumser));
    QApplication::restoreOverrideCursor();
}

// The values of the grid's current row become the chosen receipt.
void WABCRECIBOS::Choose()
{
    // The boxes are taken and a pending load is run before the current row is looked at, so the
    // row belongs to the year and client now on screen. When a load does run, the current row is
    // the first of the new list.
    readFields();
    RefreshGrid();
    const QModelIndex current = Grid()->currentIndex();
    const qv::screens::Bookmark bm = current.isValid() ? Model()->bookmarkAt(current.row()) : qv::screens::NoBookmark;
    if (bm == qv::screens::NoBookmark) {
        // With no current row nothing of an earlier choice may remain. The client type becomes 0,
        // the value that Modify and Delete refuse.
        numberText.clear();
        series.clear();
        consecutive = Ffactura3 = 0;
        Tipocli = 0;
        Fnumcli = 0;
    } else {
        // The number is kept both ways: the text "00000124" stays as stored, for the receipt
        // screen, while consecutive and the receipt box get 124. Text that is not a number gives
        // 0.
        numberText = Store().value(bm, QStringLiteral("numfact")).toString().trimmed();
        consecutive = numberText.toInt();
        Ffactura3 = consecutive;
        Tipocli = short(Store().value(bm, QStringLiteral("tipcte")).toInt());
        // The row's client goes into the member and, through showFields, into its box, so no
        // reload is marked and the list stays. A forced reload from here would list from this
        // client up.
        Fnumcli = Store().value(bm, QStringLiteral("ncliente")).toInt();
        series = Store().value(bm, QStringLiteral("numser")).toString().trimmed();
    }
    chosen = true;
    showFields();
}

// Goes back to the current year, client 0 and no chosen receipt. Members and boxes change
// together, so this marks no reload by itself; Modify, Delete and Refresh follow it with Reload.
void WABCRECIBOS::resetValues()
{
    numberText.clear();
    series.clear();
    chosen = false;
    Ffactura3 = 0;
    Tipocli = 0;
    Fnumcli = 0;
    Ayofact = CurrentYear();
    showFields();
}

void WABCRECIBOS::openReceipt(const QString& mode)
{
    TFACT screen;
    // QVObjDsp takes references and writes them back when it closes, so it gets local copies; what
    // it returns is dropped and the panel's own values stay as they were. Document type 2 is the
    // same one that ListSql selects.
    short tipdoc = 2, tipcte = Tipocli, emfc = frAV8emp, scfc = frAV9suc, alfc = frAV10alm;
    int client = Fnumcli, consec = consecutive;
    QString number = numberText, m = mode, serie = series, branchName = Sucnombre, unitName = Uninombre;
    screen.QVObjDsp(tipdoc, tipcte, client, number, emfc, scfc, alfc, m, consec, serie, branchName, unitName);
}

void WABCRECIBOS::Add()
{
    readFields();
    // The unit's receipt series.
    Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W03865"), QString::fromLatin1(Object),
                                QStringLiteral("SELECT UopCve, SucCve, UopRazon, UopSerRec FROM ZEP.BCUOPERATIVAS "
                                               "WHERE SucCve = ? and UopCve = ? ORDER BY SucCve, UopCve "));
    u.SetShort(1, frAV8emp).SetShort(2, frAV9suc);
    // FetchFirst returns 0 when the unit is found, and column 4 is its receipt series, UopSerRec.
    // It replaces the series of any chosen row, because a new receipt belongs to the unit's
    // series; if the unit is not found, the current series stays.
    if (u.FetchFirst() == 0)
        series = u.GetText(4).trimmed();
    u.SetClosable();
    // A new receipt needs a client type, which comes from the radio group or from a chosen row; 0
    // means none is selected.
    if (Tipocli == 0) {
        qv::ShowMessage(QStringLiteral("Necesita el Tipo de Cliente!"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    } else {
        PFOLREC_MOD::Execute(frAV8emp, frAV9suc, numberText, series, consecutive);
        // A folio has at most eight digits: 99999999 still opens the screen, while 100000000 gives
        // the warning and opens nothing.
        if (consecutive > 99999999)
            qv::ShowMessage(QStringLiteral("La serie %1 ya llegó al recibo 99999999: no admite más recibos.")
                                .arg(series),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        else
            openReceipt(QStringLiteral("INS"));
    }
    resetValues();
}

void WABCRECIBOS::Modify()
{
    readFields();
    // Both conditions are needed: the type alone can come from the radio group, while the number
    // and series of an existing receipt are filled by Choose. When either is missing no message is
    // shown, and the panel is just reset and reloaded.
    if (Tipocli != 0 && chosen)
        openReceipt(QStringLiteral("UPD"));
    // The reset comes before the load because the load reads the members. After a receipt of
    // client 350, the opposite order would list only clients from 350 up.
    resetValues();
    Reload();
}

void WABCRECIBOS::Delete()
{
    readFields();
    // Same test as in Modify, but a refusal here is told to the user. The receipt screen opens in
    // delete mode and the deletion itself is done there, not in this panel.
    if (Tipocli != 0 && chosen)
        openReceipt(QStringLiteral("DLT"));
    else
        qv::ShowMessage(QStringLiteral("Necesita el Tipo de Cliente!"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    resetValues();
    Reload();
}

void WABCRECIBOS::Print()
{
    readFields();
    WIMPFAC screen;
    // Copies again, so the print screen cannot alter the panel's branch and unit. Nothing is reset
    // afterwards: the reload keeps the year and client in the boxes, and a chosen receipt stays
    // chosen.
    short emp = frAV8emp, suc = frAV9suc;
    screen.QVObjDsp(emp, suc);
    Reload();
}

// Unlike the refresh hook, which loads with the values already held, this button first returns the
// panel to the current year and to client 0.
void WABCRECIBOS::Refresh()
{
    readFields();
    resetValues();
    Reload();
}

} // namespace revenue
