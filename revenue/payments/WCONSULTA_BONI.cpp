/*
 * Lists the invoices paid within a period for one branch and unit, grouped by RFC, and turns the
 * RFCs the user marks into payment receipts that are then stamped. Declaration() and Columns()
 * describe the form and the grid, and the constructor hands both to the panel frame and ties the
 * actions to methods. QVStart() must come before any listing or confirming, because it connects,
 * sets the period to today and obtains the series that the receipts use. Reload() fills the grid
 * through loadGrid() and then shows the total gathered there. Confirm() asks, lets process()
 * record and stamp one receipt per marked RFC, and reloads the list whatever the answer was.
 */
#include "revenue/payments/WCONSULTA_BONI.h"

#include "common/lookups/BranchUnitNames.h"
#include "revenue/payments/Compensation.h"
#include "revenue/payments/PaymentCfdi.h"
#include "revenue/payments/ReceiptNumbers.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/data/Status.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include <functional>
#include <vector>

namespace revenue {

using qv::Currency;
using qv::data::Cursor;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

namespace {

const char* const Object = "WCONSULTA_BONI";
const QString AmountPicture = QStringLiteral("###,###,##0.00;-##,###,##0.00");
// Serves two cases in the name column: the single row shown for a period without documents, and an
// RFC that has documents but is found in none of the three sources counterpartName() reads.
const QString NoName = QStringLiteral("No Existe Informacion que Procesar");
// These names tie the declaration to the code that reads and writes the boxes. The radio entries
// add their key to kShow, so key 0 is named radQVVVisualizas0 and key 1 radQVVVisualizas1.
const QString kBranch = QStringLiteral("edtQVVSuccve");
const QString kUnit = QStringLiteral("edtQVVUnicve");
const QString kFrom = QStringLiteral("edtQVVFechainicial");
const QString kTo = QStringLiteral("edtQVVFechafinal");
const QString kConcept = QStringLiteral("edtQVVCgconcepto");
const QString kShow = QStringLiteral("radQVVVisualizas");
const QString kTotal = QStringLiteral("edtQVVTotalgral");

// The order here must stay the same as the value list loadGrid() passes to AddRow(): mark, branch,
// unit, RFC, name, total. Moving a column in one place alone would put values under the wrong
// caption. The mark is the one column declared editable.
QList<PanelColumn> Columns() {
    using K = qv::screens::PanelCellKind;
    return {
        {.field = QStringLiteral("Seleccionado"), .caption = QStringLiteral("Seleccionado"), .kind = K::Check,
         .length = 1, .editable = true},
        {.field = QStringLiteral("SucCveM"), .caption = QStringLiteral("No. Suc."), .length = 2,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("UniCveM"), .caption = QStringLiteral("No.Unidad"), .length = 2,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("RFCFACT"), .caption = QStringLiteral("R.F.C."), .kind = K::Text, .length = 13},
        {.field = QStringLiteral("NomCliente"), .caption = QStringLiteral("Razon Social"), .kind = K::Text,
         .length = 100},
        {.field = QStringLiteral("TotalFact2"), .caption = QStringLiteral("Importe Total"), .kind = K::Money,
         .length = 14, .picture = AmountPicture},
    };
}

} // namespace

const qv::screens::FormDecl& WCONSULTA_BONI::Declaration() {
    using qv::screens::DeclaredForm;
    using qv::screens::FormFieldKind;
    // Built once, on the first call, and kept for the life of the program, so the reference
    // returned stays valid for every panel. The version and "Pagado Con" radios have one entry
    // each and are never enabled; they show a fixed choice. The keys of "Visualizas CFDI de Pagos"
    // matter to process(), which takes key 1 ("No") as quiet.
    static const qv::screens::FormDecl decl{
        .object = QString::fromLatin1(Object),
        .caption = QStringLiteral("Facturas/Bonificacion para la Generacion de CFDI de Pagos"),
        .helpTopic = QStringLiteral("HLP_WConsulta_Boni.htm"),
        .dateTitle = QStringLiteral("Consulta_Boni"),
        .dateWarning = true,
        .left = 45,
        .top = 375,
        .width = 16815,
        .height = 10215,
        // An impossible date stays in its box to be corrected; its value is the empty date.
        .fields = {{.name = kBranch, .caption = QStringLiteral("Sucursal :"), .kind = FormFieldKind::Whole,
                    .digits = 2, .readOnly = true},
                   {.name = QStringLiteral("edtQVVSucnombre"), .kind = FormFieldKind::Display, .length = 30,
                    .newRow = false},
                   {.name = kUnit, .caption = QStringLiteral("Uni. Ope. :"), .kind = FormFieldKind::Whole,
                    .digits = 2, .picture = QStringLiteral("0"), .readOnly = true},
                   {.name = QStringLiteral("edtQVVUninombre"), .kind = FormFieldKind::Display, .length = 30,
                    .newRow = false},
                   {.name = kFrom, .caption = QStringLiteral("Periodo de Pago de la Facturacion del :"),
                    .kind = FormFieldKind::Date, .emptyInvalidDate = false},
                   {.name = kTo, .caption = QStringLiteral("al"), .kind = FormFieldKind::Date,
                    .emptyInvalidDate = false},
                   {.name = kConcept, .caption = QStringLiteral("Concepto :"), .length = 300, .upper = true},
                   {.name = kShow, .caption = QStringLiteral("Visualizas CFDI de Pagos"), .kind = FormFieldKind::Radio,
                    .entries = {{.key = 0, .caption = QStringLiteral("Si"), .name = kShow + u'0'},
                                {.key = 1, .caption = QStringLiteral("No"), .name = kShow + u'1'}},
                    .initial = 0},
                   {.name = QStringLiteral("radQVVTipoversion"), .caption = QStringLiteral("CFDI Version"),
                    .kind = FormFieldKind::Radio,
                    .entries = {{.key = 2, .caption = QStringLiteral("CFDI 3.3"),
                                 .name = QStringLiteral("radQVVTipoversion2")}},
                    .initial = 2, .enabledWhen = qv::screens::Never},
                   {.name = QStringLiteral("radQVVPagadocon"), .caption = QStringLiteral("Pagado Con "),
                    .kind = FormFieldKind::Radio,
                    .entries = {{.key = 3, .caption = QStringLiteral("Compensacion"),
                                 .name = QStringLiteral("radQVVPagadocon3")}},
                    .initial = 3, .enabledWhen = qv::screens::Never},
                   {.name = kTotal, .caption = QStringLiteral("Total de Consulta"), .kind = FormFieldKind::Amount,
                    .digits = 14, .picture = AmountPicture, .readOnly = true, .below = true}},
        .ranges = {{.from = kFrom, .to = kTo}},
        // "Renovar" and the marks take the period as last left; "Confirmar" takes it again first.
        .buttons = {{.name = QStringLiteral("Confirmar"), .text = QStringLiteral("Confirmar"),
                     .action = QStringLiteral("confirm")},
                    {.name = QStringLiteral("Btn_refresh"), .text = QStringLiteral("Renovar"),
                     .action = QStringLiteral("reload"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn26"), .text = QStringLiteral("Marcar Todo"),
                     .action = QStringLiteral("markAll"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn27"), .text = QStringLiteral("Desmarcar Todo"),
                     .action = QStringLiteral("unmarkAll"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Salir"), .closes = true}},
        .actions = {QStringLiteral("confirm"), QStringLiteral("reload"), QStringLiteral("markAll"),
                    QStringLiteral("unmarkAll")},
    };
    return decl;
}

// Marking and unmarking everything is left to the frame, which is given the tick column and the
// two action names. The other two actions get their code in the body below. Button and action
// names must match those in Declaration(), since they are linked by text.
WCONSULTA_BONI::WCONSULTA_BONI()
    : DeclaredPanel(Declaration(),
                    {.grid = QStringLiteral("ctrS17gs"),
                     .columns = Columns(),
                     .tick = {.column = QStringLiteral("Seleccionado"), .markAll = QStringLiteral("markAll"),
                              .clearAll = QStringLiteral("unmarkAll")},
                     .side = {QStringLiteral("Confirmar"), QStringLiteral("Btn_refresh"), QStringLiteral("qvBtn26"),
                              QStringLiteral("qvBtn27"), QStringLiteral("Btn_cancel")},
                     .refreshAction = QStringLiteral("reload"),
                     .menu = {{.caption = QStringLiteral("Confirmar"), .id = QStringLiteral("Confirmar"),
                               .action = QStringLiteral("confirm")},
                              {.caption = QStringLiteral("Marcar Todo"), .id = QStringLiteral("MarcaTodo"),
                               .action = QStringLiteral("markAll")},
                              {.caption = QStringLiteral("Desmarcar Todo"), .id = QStringLiteral("Desmarca"),
                               .action = QStringLiteral("unmarkAll")}},
                     .selectsCells = true,
                     // The panel's menu entries run their actions; every other id is a standard command.
                     .menuPassesOthers = true}),
      document_(std::make_shared<CFDI_Ing>()) {
    // The reload action reaches Reload() through the refresh hook, while confirm is bound by name.
    // Both lambdas hold this, so they are valid only as long as the panel lives.
    SetHooks({.refresh = [this] { Reload(); }});
    On(QStringLiteral("confirm"), [this] { Confirm(); });
}

WCONSULTA_BONI::~WCONSULTA_BONI() = default;

// Takes the name without its edtQVV prefix: "Succve" finds edtQVVSuccve. The result is null when
// the widget is not a QLineEdit, as with the radio groups, so a caller has to test it.
QLineEdit* WCONSULTA_BONI::Field(const QString& name) const {
    return qobject_cast<QLineEdit*>(Form()->Widget(QStringLiteral("edtQVV") + name));
}

// Brings back the empty state before the frame's own initialisation runs. The document is
// replaced, not cleaned, so nothing left in the previous CFDI_Ing by an earlier stamp carries
// over.
void WCONSULTA_BONI::qv_Init_all() {
    series_.clear();
    total_ = Currency();
    document_ = std::make_shared<CFDI_Ing>();
    DeclaredPanel::qv_Init_all();
}

void WCONSULTA_BONI::QVStart() {
    DeclaredPanel::QVStart();
    qv::screens::Trapped([&] {
        // The name lookups, the server date and the series below all need the database, so the
        // connection comes first.
        qvcsgral_MOD::ConnectOnce();
        using namespace qv::lookups;
        const QString object = QString::fromLatin1(Object);
        // A lookup that gives no value leaves the name box as it was. The branch name is read from
        // the view and the unit name from the catalog.
        if (const auto n = ReadBranchName(frAV6succve, NameSource::View, {QStringLiteral("W07252"), object}))
            Form()->SetText(QStringLiteral("edtQVVSucnombre"), qv::RTrim(*n));
        if (const auto n =
                ReadUnitName(frAV6succve, frAV164UniCv, NameSource::Catalog, {QStringLiteral("W07253"), object}))
            Form()->SetText(QStringLiteral("edtQVVUninombre"), qv::RTrim(*n));
        // The day comes from the database server, not from the workstation clock, and datePart()
        // drops the time. Both ends of the period start on it, so the first listing covers one
        // day.
        const qv::Date today =
            qvdtfun_mod::IsoToDate(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault)).datePart();
        Form()->SetDate(kFrom, today);
        Form()->SetDate(kTo, today);
        // process() uses this series for the request, for the number told to the user and for the
        // stamp. It depends on the branch and unit and is not looked up again per receipt.
        PBUSCASERIEING_MOD::Execute(frAV6succve, frAV164UniCv, series_);
    });
    showFields();
    Form()->Widget(kFrom)->setFocus();
}

// The rows are emptied before Shown(), the same order loadGrid() keeps: change the store first,
// then have the grid follow it.
void WCONSULTA_BONI::QVRelease() {
    Form()->Release();
    Store().clear();
    Shown();
}

// The frame's refresh reloads; its confirm command is the Enter step, which
// does not confirm.
void WCONSULTA_BONI::QVMoveMnu(int n) {
    if (n == 7)
        QV_AXFUN::NextField();
    else
        DeclaredPanel::QVMoveMnu(n);
}

// The frame gets the key first, and this code acts only on what it did not take. Enter without
// Shift then moves to the next field and is reported as handled; other keys return false.
bool WCONSULTA_BONI::QVKeyDown(QKeyEvent* e) {
    if (DeclaredPanel::QVKeyDown(e))
        return true;
    // While a cell is being edited the focus is on the editor, a child of the grid, and not on the
    // grid itself. Both tests are needed so that Enter inside an edited cell does not jump to
    // another field.
    const bool inGrid = Grid()->hasFocus() || Grid()->isAncestorOf(QApplication::focusWidget());
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier) &&
        !inGrid) {
        QV_AXFUN::NextField();
        return true;
    }
    return false;
}

// The work area, the period as held (an impossible date shows blank) and the total.
void WCONSULTA_BONI::showFields() {
    Form()->SetWhole(kBranch, frAV6succve);
    Form()->SetWhole(kUnit, frAV164UniCv);
    // Writing back the value just read is deliberate: the box may hold text that is no date, while
    // DateOf() gives the empty date for it, and this makes the box show what the query really
    // used.
    Form()->SetDate(kFrom, Form()->DateOf(kFrom));
    Form()->SetDate(kTo, Form()->DateOf(kTo));
    Form()->SetAmount(kTotal, total_);
}

// ---------------------------------------------------------------- the grid

void WCONSULTA_BONI::Reload() {
    // loadGrid() has to run first because it recomputes total_, which showFields() then puts in
    // its box.
    loadGrid();
    showFields();
}

// The name of a counterpart: a provider of class 1 (the last one read), else
// a service provider of the catalogs, else a supplier of the catalogs.
QString WCONSULTA_BONI::counterpartName(const QString& rfc) {
    // The key is cut to 13 characters, the length of the grid's RFC column. The statements trim
    // the stored RFC too, so padding on either side does not prevent a match.
    const QString key = rfc.isEmpty() ? QStringLiteral(" ") : rfc.left(13);
    QString name;
    bool found = false;
    Cursor& p = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07255"), QString::fromLatin1(Object),
                                QStringLiteral("SELECT provnum, provrfc, provcls, provnom FROM ZEP.PROV WHERE (provcls = "
                                               "1) AND (RTRIM(LTRIM(provrfc)) = RTRIM(LTRIM(?))) ORDER BY provcls "));
    p.SetText(1, key);
    // A fetch returns 0 while there is a row. The loop runs to the end and overwrites the name
    // each time, which is why the last row wins; the two catalog lookups below stop at their first
    // row.
    for (int st = p.FetchFirst(); st == 0; st = p.FetchNext()) {
        name = qv::Trim(p.GetText(4));
        found = true;
    }
    p.SetClosable();
    if (found)
        return name;
    // Both catalog statements run on this connection, unlike the provider query above, which uses
    // the default one. They are reached only when the earlier source had no row, so a provider's
    // name takes precedence over a catalog's.
    const short catalog = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Conncataoracle);
    Cursor& s = Cursor::Declare(catalog, QStringLiteral("W07256"), QString::fromLatin1(Object),
                                QStringLiteral("SELECT ProvSRFC, ProvSRazon FROM CATALOGOS.PROVSERV WHERE "
                                               "RTRIM(LTRIM(ProvSRFC)) = RTRIM(LTRIM(?)) ORDER BY ProvSRFC "));
    s.SetText(1, key);
    if (s.FetchFirst() == 0) {
        name = qv::Trim(s.GetText(2));
        found = true;
    }
    s.SetClosable();
    if (found)
        return name;
    Cursor& v = Cursor::Declare(catalog, QStringLiteral("W07257"), QString::fromLatin1(Object),
                                QStringLiteral("SELECT ProvRFC, ProvRazon FROM CATALOGOS.PROVEEDOR WHERE "
                                               "RTRIM(LTRIM(ProvRFC)) = RTRIM(LTRIM(?)) ORDER BY ProvRFC "));
    v.SetText(1, key);
    if (v.FetchFirst() == 0) {
        name = qv::Trim(v.GetText(2));
        found = true;
    }
    v.SetClosable();
    // A row found with a blank name counts as found and gives a blank name; the fallback text is
    // for an RFC without any row in the three sources.
    return found ? name : NoName;
}

// The documents of the period grouped by RFC (in the statement's order): one
// row per RFC with its total; a period without documents gives one row
// without RFC, named "No Existe Informacion que Procesar".
void WCONSULTA_BONI::loadGrid() {
    // Override cursors stack in Qt, so this call is paired with the restoreOverrideCursor() at the
    // end of the method. An early return added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Store().clear();
    total_ = Currency();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        // The grouping below relies on ORDER BY: branch and unit are fixed by the WHERE, so the
        // rows of one RFC arrive together. The Get calls use the position in the select list, so
        // reordering the columns means changing their numbers too.
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("W07254"), QString::fromLatin1(Object),
            QStringLiteral("SELECT FechaPagoBon, UniBon, SucBon, IepsBon, IvaBon, SubTotalBon, RFCBon FROM ZEP.FACBONI "
                           "WHERE (SucBon = ? and UniBon = ?) AND (FechaPagoBon >= ? and FechaPagoBon < ?) ORDER BY "
                           "SucBon, UniBon, RFCBon, FechaPagoBon "));
        const qv::Date from = Form()->DateOf(kFrom);
        const qv::Date to = Form()->DateOf(kTo);
        // Both bounds are whole days; a blank end date selects nothing.
        const qv::Date upTo = to.isEmptyDay() ? to : qv::Date::fromDaySeconds(to.dayNumber() + 1, 0);
        // The upper bound is the day after the end date, compared with "<". For a period of 1 to
        // 31 March it is 1 April at 00:00, so a payment dated 31 March 18:45 is still included.
        c.SetShort(1, frAV6succve).SetShort(2, frAV164UniCv).SetDate(3, from.datePart()).SetDate(4, upTo);
        struct Group {
            short branch = 0, unit = 0;
            QString rfc;
            Currency total;
        };
        std::vector<Group> groups;
        Group current;
        bool any = false;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            // Subtotal plus IVA plus IEPS, columns 6, 5 and 4. A document of 1000.00 with 160.00
            // and 80.00 adds 1240.00 to its group and to the grand total.
            const Currency amount = c.GetCurrency(6) + c.GetCurrency(5) + c.GetCurrency(4);
            total_ += amount;
            const QString rfc = qv::Trim(c.GetText(7));
            // A change of RFC closes the running group; the any flag keeps the first row from
            // pushing an empty one. Rows A 100, A 50, B 30 push A with 150 when B arrives, and B
            // stays open with 30 until the loop ends. The RFC is trimmed beforehand so that
            // padding cannot split a group.
            if (any && rfc != current.rfc) {
                groups.push_back(current);
                current = Group();
            }
            any = true;
            current.rfc = rfc;
            current.branch = c.GetShort(3);
            current.unit = c.GetShort(2);
            current.total += amount;
        }
        c.SetClosable();
        // Done without testing any: it stores the last open group or, when there were no rows, the
        // untouched default group, and that one becomes the single row without RFC.
        groups.push_back(current);
        // The names are looked up in a second pass, after the document cursor is finished with,
        // because counterpartName() declares up to three cursors of its own for each RFC.
        for (const Group& g : groups) {
            const QString name = g.rfc.isEmpty() ? NoName : counterpartName(g.rfc);
            // The leading 0 is the mark, so every reload brings the rows back unmarked.
            AddRow({0, int(g.branch), int(g.unit), g.rfc, name, PanelGridModel::MoneyValue(g.total)});
        }
    });
    Shown();
    // The current cell is set on the mark of the first row, ready for ticking. Confirm() looks at
    // this current index for an open editor.
    if (Model()->rowCount() > 0)
        Grid()->setCurrentIndex(Model()->index(0, ColSeleccionado));
    QApplication::restoreOverrideCursor();
}

// ------------------------------------------------------------ confirmation

void WCONSULTA_BONI::Confirm() {
    // process() reads the marks from the model, so an editor still open on the current cell is
    // closed before the question is asked.
    if (Grid()->isPersistentEditorOpen(Grid()->currentIndex()))
        Grid()->closePersistentEditor(Grid()->currentIndex());
    // "No" is the default answer, so a stray Enter stamps nothing. The reload after it runs for
    // either answer, and so the marks are dropped even when the user declines.
    if (qv::ShowMessage(QStringLiteral("Realizas el Timbrado del CFDI de Pagos ?"), qv::MsgButtons::YesNo,
                        qv::MsgIcon::Question, {}, qv::MsgAnswer::No) == qv::MsgAnswer::Yes)
        process();
    Reload();
}

// Every marked RFC, in the grid's order: its receipt (one unit of work), the
// number told, the CFDI of payments stamped. A receipt that could not be
// made (nothing qualified, or an invoice held elsewhere) is not stamped.
void WCONSULTA_BONI::process() {
    // 0 means the user wants to see the CFDI: the assigned number is told and the stamping call
    // gets 0. 1 leaves the number out and shows "Proceso Terminado" instead. Warnings about a
    // receipt that was not made appear in both modes.
    const short quiet = short(Form()->KeyNumber(kShow) == 1 ? 1 : 0);
    const QString conceptText = Form()->TextOf(kConcept).toUpper();
    // The marked RFCs are copied before any receipt is made, so the work that follows does not
    // depend on the grid while messages are on screen.
    std::vector<QString> marked;
    for (int r = 0; r < Model()->rowCount(); ++r)
        if (Model()->ticked(r, ColSeleccionado))
            marked.push_back(Model()->cellText(r, ColRfc));
    // Each RFC is handled on its own with a fresh request and receipt. No outcome leaves the loop,
    // so one RFC whose invoices are busy does not keep the next ones from being processed.
    for (const QString& rfc : marked) {
        revenue::payments::CompensationRequest q;
        q.branch = frAV6succve;
        q.unit = frAV164UniCv;
        q.series = series_;
        q.rfc = rfc;
        q.conceptText = conceptText;
        q.from = Form()->DateOf(kFrom);
        q.to = Form()->DateOf(kTo);
        revenue::payments::CompensationReceipt receipt;
        const auto outcome = revenue::payments::RecordCompensationReceipt(q, receipt);
        // Stays 0 unless the stamping call below sets it, which lets the test after the branches
        // also cover receipts that never got as far as stamping.
        short stamped = 0;
        if (outcome == revenue::payments::Compensated::Recorded) {
            if (quiet == 0)
                qv::ShowMessage(QStringLiteral("El Numero de Recibo Asignado es Serie : ") + series_ +
                                    QStringLiteral(" Folio :") + receipt.number,
                                qv::MsgButtons::Ok, qv::MsgIcon::Information);
            QString uuid;
            // Runs only after the receipt was recorded, since it works from the number just
            // assigned. That number is new in this pass, so no lookup of an earlier stamp is asked
            // for. The same document_ object serves all the receipts of the run.
            PCFDI33_ING_MOD::Execute(*document_, frAV6succve, frAV164UniCv, series_, receipt.number, uuid,
                                     revenue::payments::CompensationStampingType(frAV6succve), stamped, frAV177Servi,
                                     quiet, PCFDI33_ING_MOD::Lookup::NotNeeded);
        } else if (outcome == revenue::payments::Compensated::Busy) {
            qv::ShowMessage(qv::data::HeldMessage(QStringLiteral("Las Facturas del R.F.C. %1 están en uso en otra "
                                                                 "sesión; no se generó el Recibo.")
                                                      .arg(rfc),
                                                  QStringLiteral("no se generó el Recibo de las Facturas del R.F.C. %1")
                                                      .arg(rfc)),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        } else if (outcome == revenue::payments::Compensated::NoNumber ||
                   outcome == revenue::payments::Compensated::NotSaved) {
            // Both values go into one arg() call, which replaces %1 and %2 together; a percent
            // sign followed by a digit inside the cause is therefore not taken for a placeholder.
            qv::ShowMessage(QStringLiteral("No se generó el Recibo de las Facturas del R.F.C. %1: %2. Intente de nuevo.")
                                .arg(rfc, receipt.cause),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        }
        // A receipt the database refused, or whose invoices another session
        // held, was not made: its one message says so, and no stamp of it
        // is told.
        const bool notMade = outcome == revenue::payments::Compensated::Busy ||
                             outcome == revenue::payments::Compensated::NoNumber ||
                             outcome == revenue::payments::Compensated::NotSaved;
        // Two cases get here: a receipt that was recorded but not stamped, and an RFC for which
        // nothing qualified, an outcome that enters none of the branches above and so has had no
        // message yet.
        if (stamped == 0 && !notMade)
            qv::ShowMessage(QStringLiteral("El Recibo No Fue Posible Timbrar ... "), qv::MsgButtons::Ok,
                            qv::MsgIcon::Information);
        if (quiet == 1)
            qv::ShowMessage(QStringLiteral("Proceso Terminado ... "), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    }
}

} // namespace revenue
