/*
 * Lists the fiscal documents of one warehouse, year and type that hold no valid fiscal folio, and
 * lets one of them be corrected, stamped or have its folio cancelled. Changed filters go through
 * refresh, where readFields compares them with the members and load reads the list a page at a
 * time. A row must first be confirmed: confirm copies it into selection_, and modify, stamp and
 * cancelFolio work on that copy, not on the highlighted row. complement works on the filter's type
 * and year instead. modify and the refresh button drop the selection again.
 */
#include "revenue/pending_stamping/WABCPORTIMBRAR.h"

#include "common/cfd/CFD.h"
#include "common/lookups/BranchUnitNames.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/cfdi/PMARCACARGA1UID_MOD.h"
#include "revenue/pending_stamping/PBUSCADETALLEFACT_MOD.h"
#include "revenue/pending_stamping/PCANCELAFOLIOFACT_MOD.h"
#include "revenue/pending_stamping/TPORTIMBRAR.h"
#include "revenue/penalty/PCOMPLEMENTASSFSAT_MOD.h"
#include "revenue/documents/LineInputRow.h"
#include "revenue/documents/StoredDocumentTotal.h"
#include "revenue/queries/IssuedDocumentTotal.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/data/Status.h"

#include <QApplication>
#include <QDate>
#include <QModelIndex>
#include <QTableView>
#include <QVariantList>

#include <algorithm>
#include <vector>
#include <optional>

namespace revenue {

using qv::data::Cursor;
using qv::screens::DeclaredForm;
using qv::screens::FormFieldKind;
using qv::screens::PanelCellKind;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

namespace {

const char* const kObject = "WABCPORTIMBRAR";

// The header's fields.
const QString kBranch = QStringLiteral("edtQVVEmp");
const QString kBranchName = QStringLiteral("edtQVVSucnombre");
const QString kUnit = QStringLiteral("edtQVVSuc");
const QString kUnitName = QStringLiteral("edtQVVUninombre");
const QString kDocument = QStringLiteral("edtQVVFfactura3");
const QString kClient = QStringLiteral("edtQVVFnumcli");
const QString kDocType = QStringLiteral("radQVVTipdoc");
const QString kClientType = QStringLiteral("radQVVTipocli");
const QString kPersonType = QStringLiteral("radQVVTipoper");
const QString kFilter = QStringLiteral("cmbQVVTipofiltro");
const QString kYear = QStringLiteral("edtQVVAyofact1");

// Positions in the grid's store, in the same order as the entries of Columns() and the values
// load() puts in a row. Inserting a column means changing all three, and also the literal index 7
// (cTotfac) that load() fills in last.
enum Col {
    cEmfc, cScfc, cNumser, cNumfact, cFecfact, cNcliente, cNomcliente, cTotfac, cOrigen, cTipoRelacion, cTipoCoreNe,
    cTipcte, cTipdoc, cNcliente2, cFacFolCore, cFacMov151
};

// Six columns are visible: series, number, date, client, client name and total. The hidden ones
// carry the rest of the document's key and data from load() to confirm(). The warehouse has no
// column, because the list is read for a single one and confirm() takes it from frAV10alm.
QList<PanelColumn> Columns()
{
    using K = PanelCellKind;
    return {
        {.field = QStringLiteral("emfc"), .caption = QStringLiteral("Suc."), .kind = K::Number, .length = 2,
         .picture = QStringLiteral("#0;-0"), .visible = false, .sixteenBit = true},
        {.field = QStringLiteral("scfc"), .caption = QStringLiteral("Uni. Ope."), .kind = K::Number, .length = 2,
         .picture = QStringLiteral("0"), .visible = false, .sixteenBit = true},
        {.field = QStringLiteral("numser"), .caption = QStringLiteral("Número Serie"), .kind = K::Text, .length = 7,
         .picture = QStringLiteral(">")},
        {.field = QStringLiteral("numfact"), .caption = QStringLiteral("Número Factura"), .kind = K::Text, .length = 8},
        {.field = QStringLiteral("fecfact"), .caption = QStringLiteral("Fecha / Documento"), .kind = K::Date,
         .length = 10, .picture = QStringLiteral("dd/mm/yyyy")},
        {.field = QStringLiteral("ncliente"), .caption = QStringLiteral("No. Cliente"), .kind = K::Number, .length = 6,
         .picture = QStringLiteral("#####0;-####0")},
        {.field = QStringLiteral("nomcliente"), .caption = QStringLiteral("Nombre de Cliente"), .kind = K::Text,
         .length = 150, .picture = QStringLiteral(">")},
        {.field = QStringLiteral("totfac"), .caption = QStringLiteral("Total de la Factura"), .kind = K::Money,
         .length = 20, .picture = QStringLiteral("$ ###,###,###,##0.00;- ###,###,###,##0.00")},
        {.field = QStringLiteral("FacFolioFiscalOrigen"), .caption = QStringLiteral("Folio Fiscal Origen"),
         .kind = K::Text, .length = 36, .visible = false},
        {.field = QStringLiteral("TipoRelacion"), .caption = QStringLiteral("Tipo de Relacion"), .kind = K::Text,
         .length = 2, .visible = false},
        {.field = QStringLiteral("FacTipoCoreNe"), .caption = QStringLiteral("Define Contra Recibo o Nota de Entrada"),
         .kind = K::Number, .length = 2, .picture = QStringLiteral("#0;-0"), .visible = false, .sixteenBit = true},
        {.field = QStringLiteral("tipcte"), .caption = QStringLiteral("Tipo de Cliente"), .kind = K::Number,
         .length = 1, .picture = QStringLiteral("0"), .visible = false, .sixteenBit = true},
        {.field = QStringLiteral("tipdoc"), .caption = QStringLiteral("Tipo de Documento"), .kind = K::Number,
         .length = 1, .picture = QStringLiteral("0"), .visible = false, .sixteenBit = true},
        {.field = QStringLiteral("ncliente2"), .caption = QStringLiteral("Número de Cliente 2"), .kind = K::Number,
         .length = 6, .picture = QStringLiteral("#####0;-####0"), .visible = false},
        {.field = QStringLiteral("FacFolCore"), .caption = QStringLiteral("Numero de Contra Recibo"),
         .kind = K::Number, .length = 6, .picture = QStringLiteral("#####0;-####0"), .visible = false},
        {.field = QStringLiteral("FacMov151"), .caption = QStringLiteral("Marca Movimiento 151"), .kind = K::Number,
         .length = 1, .picture = QStringLiteral("0"), .visible = false, .sixteenBit = true},
    };
}

// The documents of a warehouse, year and type that hold no fiscal folio and
// are in force, each with its lines when its total is not stored. A folio
// that does not even have the shape of a UUID (blank, cut short, anything
// else) counts as none; the rest is checked per row. The year is a range of
// dates and the shape test the expression of the index FACT_PORTIMBRAR, so
// that the index leads to the year's pending documents (FACT_PORTIMBRAR_ORDEN
// gives them in the list's order). The hint keeps SQLite on the latter: it
// counts the pending documents as half the table and would rather sort a
// year of them than read them in order.
const char* const ListSql =
    "SELECT /*+ FIRST_ROWS(12) INDEX(F FACT_PORTIMBRAR_ORDEN) */ F.FolioFiscal, F.alfc, F.FacMov151, F.FacFolCore, F.ncliente2, F.tipdoc, F.tipcte, "
    "F.FacTipoCoreNe, F.TipoRelacion, F.FacFolioFiscalOrigen, F.factreten, F.retban, F.DesctoFact, F.nomcliente, "
    "F.ncliente, F.fecfact, F.numfact, F.numser, F.scfc, F.emfc, F.TotalDocto, D.consfac, D.IvaIeps, D.ivalin, "
    "D.TasaIeps, D.puni, D.cantidad FROM ZEP.FACT F LEFT JOIN ZEP.FACT1 D ON F.TotalDocto IS NULL "
    "AND D.emfc = F.emfc AND D.scfc = F.scfc AND D.alfc = F.alfc AND D.numser = F.numser AND D.numfact = F.numfact "
    "AND D.tipcte = F.tipcte AND D.tipdoc = F.tipdoc "
    "WHERE F.emfc = ? AND F.scfc = ? AND F.alfc = ? AND F.tipdoc = ? "
    "AND CASE WHEN LENGTH(F.FolioFiscal) = 36 AND SUBSTR(F.FolioFiscal, 9, 1) = '-' "
    "AND SUBSTR(F.FolioFiscal, 14, 1) = '-' AND SUBSTR(F.FolioFiscal, 19, 1) = '-' "
    "AND SUBSTR(F.FolioFiscal, 24, 1) = '-' THEN 1 ELSE 0 END = 0 "
    "AND F.fecfact >= ? AND F.fecfact < ? AND F.ncliente >= ? AND (F.cancelfac IS NULL OR F.cancelfac = ' ') "
    "ORDER BY F.emfc, F.scfc, F.alfc, F.numser, F.numfact, F.tipcte, F.tipdoc, D.consfac";

} // namespace

// Gives the last day that is not listed, as ISO text; load() adds one day to it, so the default of
// 2017-11-14 makes 2017-11-15 the first day that can appear. The ini file can move the day without
// a rebuild, and it is read again at each load.
QString WABCPORTIMBRAR::ListedAfter()
{
    QString day = QStringLiteral("2017-11-14");
    if (!QV_DISP_MOD::IniFile.isEmpty()) {
        const QString set = QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, QStringLiteral("UTERVAL"),
                                                      QStringLiteral("PendingStampingAfter"))
                                .trimmed();
        // A missing, misspelt or impossible date such as 2018-02-30 is ignored and the default
        // stays, so the text returned can always be parsed as a date.
        if (QDate::fromString(set, Qt::ISODate).isValid())
            day = set;
    }
    return day;
}

// Built on the first call and shared from then on. The field names are the constants that
// readFields() and showFields() look up, and the action names must match those the constructor
// registers with on(). The keys of the filter's entries are bound to F.tipdoc in load(), so an
// entry added there needs the value stored in that column.
const qv::screens::FormDecl& WABCPORTIMBRAR::Declaration()
{
    static const qv::screens::FormDecl decl{
        .object = QString::fromLatin1(kObject),
        .caption = QStringLiteral("Documentos Fiscales Pendientes de Timbrar"),
        .helpTopic = QStringLiteral("HLP_WabcPorTimbrar.htm"),
        .left = 45,
        .top = 375,
        .width = 17250,
        .height = 8400,
        .fields = {
            {.name = kBranch, .caption = QStringLiteral("Sucursal :"), .kind = FormFieldKind::Whole, .digits = 3,
             .picture = QStringLiteral("#0;-0"), .enabledWhen = qv::screens::Never},
            {.name = kBranchName, .chars = 30, .length = 60, .enabledWhen = qv::screens::Never, .newRow = false},
            {.name = kUnit, .caption = QStringLiteral("Unidad :"), .kind = FormFieldKind::Whole, .digits = 3,
             .picture = QStringLiteral("0"), .enabledWhen = qv::screens::Never, .newRow = false},
            {.name = kUnitName, .chars = 30, .length = 50, .enabledWhen = qv::screens::Never, .newRow = false},
            {.name = kDocument, .caption = QStringLiteral("Documento"), .kind = FormFieldKind::Whole, .digits = 8},
            {.name = kClient, .caption = QStringLiteral("Cliente"), .kind = FormFieldKind::Whole, .digits = 6,
             .newRow = false, .asTyped = true},
            {.name = kDocType, .caption = QStringLiteral("Documentos"), .kind = FormFieldKind::Radio,
             .entries = {{.key = 1, .caption = QStringLiteral("Factura")},
                         {.key = 3, .caption = QStringLiteral("Notas de Crédito")},
                         {.key = 4, .caption = QStringLiteral("Notas de Cargo")}}},
            {.name = kClientType, .caption = QStringLiteral("Clientes"), .kind = FormFieldKind::Radio,
             .entries = {{.key = 1, .caption = QStringLiteral("Empleados")},
                         {.key = 2, .caption = QStringLiteral("Clientes Diversos")},
                         {.key = 3, .caption = QStringLiteral("Proveedores")}},
             .newRow = false},
            {.name = kPersonType, .caption = QStringLiteral("Tipo de Persona"), .kind = FormFieldKind::Radio,
             .entries = {{.key = 1, .caption = QStringLiteral("Física")}, {.key = 2, .caption = QStringLiteral("Moral")}},
             .newRow = false},
            {.name = kFilter, .caption = QStringLiteral("Filtrar por :"), .kind = FormFieldKind::List,
             .entries = {{.key = 1, .caption = QStringLiteral("Facturas")},
                         {.key = 4, .caption = QStringLiteral("Notas de Cargo")},
                         {.key = 3, .caption = QStringLiteral("Notas de Crédito")}}},
            {.name = kYear, .caption = QStringLiteral("Ejercicio Fiscal:"), .kind = FormFieldKind::Whole, .digits = 4,
             .newRow = false, .asTyped = true},
        },
        // Beside the list, then under it.
        .buttons = {{.name = QStringLiteral("qvBtn26"), .text = QStringLiteral("Modificar"),
                     .action = QStringLiteral("modify"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn28"), .text = QStringLiteral("Timbrar"),
                     .action = QStringLiteral("stamp"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn39"), .text = QStringLiteral("Cancelar Folio"),
                     .action = QStringLiteral("cancelFolio"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn40"), .text = QStringLiteral("Complemento  DUD - SAT"),
                     .action = QStringLiteral("complement"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_cance1"), .text = QStringLiteral("Aceptar"),
                     .action = QStringLiteral("confirm"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_refres"), .text = QStringLiteral("Refrescar"),
                     .action = QStringLiteral("refresh"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Salir"), .closes = true}},
        .actions = {QStringLiteral("modify"), QStringLiteral("stamp"), QStringLiteral("cancelFolio"),
                    QStringLiteral("complement"), QStringLiteral("confirm"), QStringLiteral("refresh")},
        // The branch's and the unit's names beside short keys, the options in a row of groups.
        .rowsApart = true,
    };
    return decl;
}

// The document's actions beside the list, before the panel's own under it
// in tab order; Esc closes nothing (the exit button does).
WABCPORTIMBRAR::WABCPORTIMBRAR()
    : DeclaredPanel(Declaration(), {.grid = QStringLiteral("ctrS7gs"),
                                    .columns = Columns(),
                                    .side = {QStringLiteral("qvBtn26"), QStringLiteral("qvBtn28"),
                                             QStringLiteral("qvBtn39"), QStringLiteral("qvBtn40")},
                                    .escapeCloses = false,
                                    .tabsAsDeclared = true})
{
    setMenuMode(MenuMode::OwnButtons);

    // F5 and the refresh command list again with the filters as they are; a
    // double click and the confirm command take the current row.
    SetHooks({.refresh = [this] { refresh(true); },
              .confirm = [this] {
                  // This hook does not pass through on(), so it repeats the same two steps itself:
                  // nothing on a closed panel, and the filters applied first.
                  if (!isOpen())
                      return;
                  // If a filter was changed but not yet applied, this rereads the list and puts
                  // the current row on its first document, which is then the one confirm() takes.
                  refresh();
                  confirm();
              }});
    // on() wraps each step so that it runs on an open panel with the filters already applied; the
    // steps themselves do not check either.
    on(QStringLiteral("modify"), &WABCPORTIMBRAR::modify);
    on(QStringLiteral("stamp"), &WABCPORTIMBRAR::stamp);
    on(QStringLiteral("cancelFolio"), &WABCPORTIMBRAR::cancelFolio);
    on(QStringLiteral("complement"), &WABCPORTIMBRAR::complement);
    on(QStringLiteral("confirm"), &WABCPORTIMBRAR::confirm);
    on(QStringLiteral("refresh"), &WABCPORTIMBRAR::refreshButton);

    // A new type chosen lists again; so does a box left, or the year or the
    // client typed; a radio button chosen is the document's type or the
    // client's or person's.
    Form()->changed = [this](const QString& field) {
        // The three radio groups just store their choice. The list is not read again for them,
        // because the query filters by the type in kFilter and never by these.
        if (field == kDocType)
            QVVTipdoc = short(Form()->KeyNumber(field));
        else if (field == kClientType)
            QVVTipocli = short(Form()->KeyNumber(field));
        else if (field == kPersonType)
            QVVTipoper = short(Form()->KeyNumber(field));
        else if (field == kFilter && !Busy())
            refresh();
        // The list follows the year and the client as they are typed.
        else if ((field == kYear || field == kClient) && !Busy())
            refresh(false, false);
    };
    // Leaving a box applies the filters and then writes the members back to the form, so what is
    // shown is what the list was read with. While the panel is busy nothing is done, as the fields
    // may be moving under a running step.
    Form()->left = [this](const QString&) {
        if (Busy())
            return;
        refresh();
        showFields();
    };
}

WABCPORTIMBRAR::~WABCPORTIMBRAR() = default;

// Puts the filters, the selection and the load state back to nothing before the base class does
// its own part. The branch, unit and warehouse are not touched here.
void WABCPORTIMBRAR::qv_Init_all()
{
    QVVAyofact1 = QVVTipofiltro = QVVTipocli = QVVTipdoc = QVVTipoper = 0;
    QVVFnumcli = QVVFfactura3 = 0;
    QVVSucnombre.clear();
    QVVUninombre.clear();
    selection_ = {};
    reloadPending_ = false;
    loads_ = 0;
    DeclaredPanel::qv_Init_all();
}

// Null while there is no form, so a caller can ask for a control before the panel is built.
QWidget* WABCPORTIMBRAR::Control(const QString& name) const { return Form() ? Form()->Widget(name) : nullptr; }

// The base class starts first because the steps after it use the form. The names are read before
// showFields(), which is what puts them on the screen.
void WABCPORTIMBRAR::QVStart()
{
    DeclaredPanel::QVStart();
    // stamp() dereferences this object without a check, so it has to exist from the start until
    // QVRelease() drops it.
    cfd_ = std::make_shared<CFD>();
    approvalNumber_ = 0;
    approvalYear_ = 2009;
    readNames();
    // Forced, because blank filters equal the zeroed members: readFields() would find no change
    // and the first load would be skipped.
    refresh(true);
    showFields();
}

void WABCPORTIMBRAR::QVRelease()
{
    Form()->Release();
    // The paged reading is stopped before the store is emptied; otherwise a page still to come
    // could add rows to a list that has been released.
    StopReading();
    Store().clear();
    Shown();
    cfd_.reset();
}

void WABCPORTIMBRAR::readNames()
{
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        using namespace qv::lookups;
        const QString object = QString::fromLatin1(kObject);
        // A lookup that yields nothing leaves the name as it stood, and the panel goes on without
        // it. The branch's name is read from the view and the unit's from the catalog.
        if (const auto n = ReadBranchName(frAV8emp, NameSource::View, {QStringLiteral("W07105"), object}))
            QVVSucnombre = qv::RTrim(*n);
        if (const auto n = ReadUnitName(frAV8emp, frAV9suc, NameSource::Catalog, {QStringLiteral("W07106"), object}))
            QVVUninombre = qv::RTrim(*n);
    });
}

// ------------------------------------------------------------------ fields

void WABCPORTIMBRAR::readFields()
{
    // The year and the type are narrowed to the 16 bits of their members before the comparison, so
    // both sides are compared in the same form.
    const short year = short(Form()->WholeOf(kYear));
    const int client = Form()->WholeOf(kClient);
    const short type = short(Form()->KeyNumber(kFilter));
    // The flag is raised here and not lowered, so a change once noticed stays pending until
    // refresh() loads or modify() discards it. With 2018 in the member and 2019 in the box, for
    // instance, the list is marked for reading again. The document number is left out of the test
    // because the query does not use it.
    if (year != QVVAyofact1 || client != QVVFnumcli || type != QVVTipofiltro)
        reloadPending_ = true;
    QVVAyofact1 = year;
    QVVFnumcli = client;
    QVVTipofiltro = type;
    QVVFfactura3 = Form()->WholeOf(kDocument);
}

// Writes the members to the form, the reverse of readFields(). A change made to a member alone is
// lost at the next readFields() unless this runs first.
void WABCPORTIMBRAR::showFields()
{
    Form()->SetWhole(kBranch, frAV8emp);
    Form()->SetWhole(kUnit, frAV9suc);
    Form()->SetText(kBranchName, QVVSucnombre);
    Form()->SetText(kUnitName, QVVUninombre);
    // A box being typed holds what it shows already: it is left as typed.
    if (Form()->WholeOf(kYear) != QVVAyofact1)
        Form()->SetWhole(kYear, QVVAyofact1);
    // With 12 typed and 12 already in the member, the box is not rewritten under the user's hands;
    // after confirm() sets another client the two differ and the box follows.
    if (Form()->WholeOf(kClient) != QVVFnumcli)
        Form()->SetWhole(kClient, QVVFnumcli);
    Form()->SetWhole(kDocument, QVVFfactura3);
    // A type that is none of the choices leaves them all unchosen.
    Form()->SetKey(kDocType, int(QVVTipdoc));
    Form()->SetKey(kClientType, int(QVVTipocli));
    Form()->SetKey(kPersonType, int(QVVTipoper));
    Form()->SetKey(kFilter, int(QVVTipofiltro));
}

// Clears both the members and the boxes of the year, client and document. If just one side were
// zeroed, the next readFields() would see a difference and mark the list for reading or bring the
// old value back. The filter's type and the person's type stay as they are, and the rows in the
// grid are not touched.
void WABCPORTIMBRAR::clearSelection()
{
    selection_ = {};
    QVVFfactura3 = 0;
    QVVTipocli = QVVTipdoc = 0;
    QVVFnumcli = 0;
    QVVAyofact1 = 0;
    Form()->SetWhole(kYear, 0);
    Form()->SetWhole(kClient, 0);
    Form()->SetWhole(kDocument, 0);
}

// ------------------------------------------------------------------ the list

void WABCPORTIMBRAR::refresh(bool force, bool takeAll)
{
    // Loading and showing fields can set off the form's own change and leave handlers, which call
    // back here; the nested call returns at once instead of starting a second load inside the
    // first.
    if (refreshing_)
        return;
    refreshing_ = true;
    // Lowers the flag on any way out, an exception included. A flag left up would make all later
    // refreshes return without doing anything.
    struct Done {
        bool& b;
        ~Done() { b = false; }
    } done{refreshing_};
    // The handler for a box still being typed passes false, so TakeAll is not run in the middle of
    // the entry and readFields() works with what the form holds at that moment.
    if (takeAll)
        Form()->TakeAll();
    readFields();
    // Unchanged filters cost no query. force is for the cases where the rows may have changed
    // though the filters did not, such as after stamping or cancelling a folio.
    if (reloadPending_ || force) {
        reloadPending_ = false;
        load();
        showFields();
    }
}

// A page at a time as the grid scrolls; each document with its lines, whose
// total is worked out as they arrive when the document has none stored.
void WABCPORTIMBRAR::load()
{
    ++loads_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A previous list may still have pages to read. It is stopped before the store is cleared, so
    // its rows cannot end up among those of the new filters.
    StopReading();
    Store().clear();
    Shown();
    qv::screens::Trapped([&] {
        // A year no date can have lists nothing.
        const std::optional<qv::YearBounds> year = qv::BoundsOfYear(QVVAyofact1);
        // Leaves just the lambda, so the code after it still runs and the wait cursor is taken
        // off. The list has been emptied by now and stays empty.
        if (!year)
            return;
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07102"), QString::fromLatin1(kObject),
                                    QString::fromLatin1(ListSql));
        c.SetFetchSize(PageSize);
        // The numbers follow the question marks of ListSql: branch, unit, warehouse, type, first
        // moment, end, lowest client. A condition added in the middle of the statement shifts
        // those after it.
        c.SetShort(1, frAV8emp).SetShort(2, frAV9suc).SetShort(3, frAV10alm).SetShort(4, QVVTipofiltro);
        // From the later of the year's first day and the day after the last one
        // no longer listed, to the next year's first day (whatever the time stored).
        const QDate after = QDate::fromString(ListedAfter(), Qt::ISODate).addDays(1);
        // An invalid date gives an empty text, which sorts before any other, so the maximum below
        // falls back to the first day of the year.
        const QString afterText = after.isValid() ? after.toString(Qt::ISODate) + QStringLiteral(" 00:00:00") : QString();
        // Both are ISO texts, whose alphabetical order is the order of time. With the default
        // cut-off, 2017 starts on 2017-11-15 and 2018 on its own first of January; for 2016 the
        // start lies after the end and nothing is found.
        c.SetDateTime(5, std::max(year->first, afterText));
        // The end is excluded by the query (fecfact < ?), so a document dated on the last day of
        // the year at 23:59 is still listed.
        c.SetDateTime(6, year->end);
        // The client is a lower bound, not an exact match: 500 lists client 500 and those numbered
        // above it, and 0 lets through all numbers from 0 up.
        c.SetLong(7, QVVFnumcli);
        // One document a call: its rows (one per line) up to the next document's.
        ReadPaged(c, [this, &c, onRow = c.FetchFirst() == 0]() mutable {
            // onRow lives in the lambda from one call to the next and tells whether the cursor
            // already stands on a row not yet used. When there is none, the cursor may be closed
            // and false ends the reading.
            if (!onRow) {
                c.SetClosable();
                return false;
            }
            // Everything needed from the header is copied before the loop below, which leaves the
            // cursor on the first row of the next document. From there these columns would give
            // another document's values.
            const QString folio = c.GetText(1);
            // The key takes branch, unit, warehouse, series, number, client type and document
            // type, in that order, while the statement selects them in nearly the opposite one;
            // hence positions 20, 19, 2, 18, 17, 7 and 6.
            const revenue::queries::DocumentKey key{c.GetShort(20), c.GetShort(19), c.GetShort(2), c.GetText(18),
                                                    c.GetText(17), c.GetShort(7), c.GetShort(6)};
            const revenue::documents::StoredTerms terms{c.GetCurrency(13), c.GetShort(12), c.GetShort(11)};
            // Null means that no total was stored, which is not the same as a stored 0. The join
            // brings lines under the same condition, so a document with a stored total comes as a
            // single row with empty line columns.
            const bool stored = !c.IsNull(21);
            qv::Currency total = stored ? c.GetCurrency(21) : qv::Currency();
            // One value per grid column, in the order of Col. The total is left empty at position
            // 7 because it may depend on lines not yet read.
            QVariantList values{int(key.emfc), int(key.scfc), key.numser, key.numfact,
                                PanelGridModel::DateValue(c.GetText(16)), c.GetLong(15), c.GetText(14), QVariant(),
                                c.GetText(10), c.GetText(9), int(c.GetShort(8)), int(key.tipcte), int(key.tipdoc),
                                c.GetLong(5), c.GetLong(4), int(c.GetShort(3))};
            std::vector<revenue::documents::LineInput> lines;
            // All seven parts of the key are compared, since two series can share a document
            // number. The statement orders by these same columns, so the lines of a document come
            // together and the first difference marks its end.
            const auto sameDocument = [&] {
                return c.GetShort(20) == key.emfc && c.GetShort(19) == key.scfc && c.GetShort(2) == key.alfc
                       && c.GetShort(7) == key.tipcte && c.GetShort(6) == key.tipdoc && c.GetText(17) == key.numfact
                       && c.GetText(18) == key.numser;
            };
            // The test comes last because the row at hand already belongs to this document. A
            // document with three lines goes round three times and stops on the fourth row, which
            // the next call starts from.
            do {
                // Column 22 is the first of the six line columns, consfac to cantidad; moving them
                // in the statement means changing this number.
                revenue::documents::AppendLineInput(c, 22, lines);
                onRow = c.FetchNext() == 0;
            } while (onRow && sameDocument());
            // Tested after the loop so that the rows of a skipped document are used up. Returning
            // earlier would leave the cursor inside it, and its next line would be taken for a new
            // document. True goes on reading without adding a row.
            if (revenue::cfdi::IsUuid(folio))
                return true;   // stamped: its folio only looked unusual
            if (!stored)
                total =
                    revenue::documents::StoredLinesTotal(revenue::documents::StoredDocument::Issued, lines, terms);
            values[7] = PanelGridModel::MoneyValue(total);
            AddRow(values);
            return true;
        });
    });
    Shown();
    // The series is the first visible column, as the two before it are hidden. On an empty list no
    // current row is set, and confirm() then finds no bookmark and does nothing.
    if (Model()->rowCount() > 0)
        Grid()->setCurrentIndex(Model()->index(0, cNumser));
    QApplication::restoreOverrideCursor();
}

// ------------------------------------------------------------------ actions

void WABCPORTIMBRAR::on(const QString& action, void (WABCPORTIMBRAR::*step)())
{
    // Joins a button's action to its step. The panel is checked when the action runs, not when it
    // is registered, so an action arriving after the panel closed has no effect.
    On(action, [this, step] {
        if (!isOpen())
            return;
        // Applies filters still unread, so the step sees current values. This may reread the list
        // but leaves selection_ alone: a document confirmed earlier remains the one acted on even
        // if it is no longer among the rows.
        refresh();
        (this->*step)();
    });
}

// Copies the current row into selection_, so that later steps do not depend on where the grid
// stands or on whether the list has been read again since.
void WABCPORTIMBRAR::confirm()
{
    const qv::screens::Bookmark bm = Model()->bookmarkAt(Grid()->currentIndex().row());
    if (bm == qv::screens::NoBookmark)
        return;
    const auto v = [&](int col) { return Store().value(bm, col); };
    Selection s;
    s.selected = true;
    // Same order of parts as the key in load(). The warehouse comes from the panel because the
    // grid does not hold it.
    s.key = {short(v(cEmfc).toInt()), short(v(cScfc).toInt()), frAV10alm, v(cNumser).toString(),
             v(cNumfact).toString(), short(v(cTipcte).toInt()), short(v(cTipdoc).toInt())};
    s.client = v(cNcliente).toInt();
    s.client2 = v(cNcliente2).toInt();
    s.coreFolio = v(cFacFolCore).toInt();
    s.tipoCoreNE = short(v(cTipoCoreNe).toInt());
    s.movement151 = short(v(cFacMov151).toInt());
    // The year is cut from the first four characters of the date cell, so a value starting with
    // 2018-03 gives 2018. stamp() passes it on with the rest of what the stamping spreads.
    s.year = short(v(cFecfact).toString().left(4).toInt());
    s.tipoRelacion = v(cTipoRelacion).toString().trimmed();
    selection_ = s;
    QVVFfactura3 = qv_stdfu_mod::ToLong(s.key.numfact);
    QVVTipocli = s.key.tipcte;
    QVVTipdoc = s.key.tipdoc;
    // The client's number also becomes the client filter. showFields() puts it in the box too, so
    // readFields() finds no difference and the list stays; the next forced load starts from this
    // client.
    QVVFnumcli = s.client;
    showFields();
}

void WABCPORTIMBRAR::modify()
{
    // The relation code 04 is turned into the text the correction screen receives; any other code
    // passes an empty one.
    const QString relation =
        selection_.tipoRelacion == u"04" ? QStringLiteral("SUSTITUCION DE DOCUMENTO") : QString();
    // The two types can be altered with the radio buttons after confirming, but they are tested
    // here just for being chosen. What the screen receives comes from selection_.key.
    if (QVVTipocli != 0 && QVVTipdoc != 0 && selection_.selected) {
        TPORTIMBRAR screen;
        // QVObjDsp takes its arguments by reference, so it is given local copies; whatever it
        // writes to them does not reach the selection or the panel's members.
        short tipdoc = selection_.key.tipdoc, tipcte = selection_.key.tipcte;
        int client = selection_.client;
        QString number = selection_.key.numfact, series = selection_.key.numser;
        short branch = frAV8emp, unit = frAV9suc, warehouse = frAV10alm;
        QString mode = QStringLiteral("UPD");
        int numberValue = QVVFfactura3;
        QString branchName = QVVSucnombre, unitName = QVVUninombre, relationText = relation;
        screen.QVObjDsp(tipdoc, tipcte, client, number, branch, unit, warehouse, mode, numberValue, series, branchName,
                        unitName, relationText);
    } else {
        qv::ShowMessage(QStringLiteral("Necesita el Tipo de Cliente y/o el Tipo de Documento!"));
    }
    // Done whether the screen was opened or refused, so a row must be confirmed again before the
    // next action and its data is then taken afresh from the grid.
    clearSelection();
    readFields();
    // Drops any change readFields() has just noted, so clearing the boxes does not empty the list.
    // The rows stay as they were read until a filter changes or a refresh is forced.
    reloadPending_ = false;
    showFields();
}

void WABCPORTIMBRAR::stamp()
{
    // Besides a confirmed row, stamping needs a series that is not blank and a document type.
    // Anything less stops here, before the question and any reading of the document.
    if (!selection_.selected || selection_.key.numser.trimmed().isEmpty() || selection_.key.tipdoc == 0) {
        qv::ShowMessage(QStringLiteral("Necesita Seleccionar el Registro a Imprimir!"));
        return;
    }
    if (qv::ShowMessage(QStringLiteral("Datos Correctos?"), qv::MsgButtons::YesNo, qv::MsgIcon::Question, {}, qv::MsgAnswer::No)
        != qv::MsgAnswer::Yes)
        return;
    qv::ShowMessage(QStringLiteral("A continuación se generará el Comprobante Fiscal Digital en formato XML y se "
                                   "permitirá la impresión del mismo"),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
    const revenue::documents::DocumentKey key = selection_.key;
    // The document as it is now: another user may have stamped or cancelled it.
    PBUSCADETALLEFACT_MOD::Header header;
    if (!PBUSCADETALLEFACT_MOD::ReadHeader(key, header)) {
        qv::ShowMessage(QStringLiteral("El documento %1 ya no existe; no se envió a timbrar.").arg(key.LongName()),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        refresh(true);
        return;
    }
    // The same test load() uses to leave stamped documents out, so a malformed folio that kept the
    // document on the list does not stop it here either. If stamping stored a folio, a second
    // press with the same selection ends at this point.
    if (revenue::cfdi::IsUuid(header.folioFiscal)) {
        qv::ShowMessage(QStringLiteral("El documento %1 ya tiene Folio Fiscal %2; no se envió de nuevo.")
                            .arg(key.LongName(), header.folioFiscal),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        refresh(true);
        return;
    }
    if (!header.cancelfac.isEmpty()) {
        qv::ShowMessage(QStringLiteral("El documento %1 está cancelado; no se envió a timbrar.").arg(key.LongName()),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        refresh(true);
        return;
    }
    qv::Currency total;
    // A document not found is given a total of zero, so it is refused by the same test as an empty
    // one; 0.00 and -5.00 are both turned away.
    if (!PBUSCADETALLEFACT_MOD::Execute(key, total))
        total = qv::Currency();   // not found: nothing to print
    if (total <= qv::Currency()) {
        qv::ShowMessage(QStringLiteral("Ese Documento no se puede imprimir porque tiene un valor de 0 o negativo"));
        // This refusal asks the panel to close, while the ones above reread the list and leave it
        // open.
        RequestClose();
        return;
    }
    // Filled in by the stamping call. It starts empty, so if no folio is handed back the test
    // below fails and the document is not marked.
    QString uuid;
    // Stored and spread, in one unit, to what the document charges.
    PCFDIV3_MOD::Execute(*cfd_, key, approvalNumber_, approvalYear_, uuid, issuerCode_, frAV58Servid, 0,
                         revenue::cfdi::UuidSpread{.coreFolio = selection_.coreFolio,
                                                   .year = selection_.year,
                                                   .client = selection_.client,
                                                   .tipoCoreNE = selection_.tipoCoreNE});
    uuid = uuid.trimmed();
    // Marking needs a well-formed folio; an empty or partial answer skips it and goes straight to
    // rereading the list.
    if (revenue::cfdi::IsUuid(uuid))
        PMARCACARGA1UID_MOD::Execute(key, uuid, 0);
    // Forced, since the filters are the same as before and an ordinary refresh would read nothing.
    // A document that now holds a valid folio drops off the list.
    refresh(true);
}

void WABCPORTIMBRAR::cancelFolio()
{
    if (QVVTipocli != 0 && QVVTipdoc != 0 && selection_.selected) {
        if (qv::ShowMessage(QStringLiteral("Desea Cancelar el Folio de Control Interno ?"), qv::MsgButtons::YesNo,
                            qv::MsgIcon::Question, {}, qv::MsgAnswer::No)
            == qv::MsgAnswer::Yes) {
            // Receives the reason for a refusal, which Refusal() turns into the message together
            // with the outcome and the document's key.
            QString cause;
            const auto outcome = PCANCELAFOLIOFACT_MOD::Execute(selection_.key, &cause);
            if (outcome == PCANCELAFOLIOFACT_MOD::Outcome::Cancelled)
                qv::ShowMessage(QStringLiteral("El Folio fue Cancelado con Exito !! "), qv::MsgButtons::Ok,
                                qv::MsgIcon::Information);
            else
                qv::ShowMessage(PCANCELAFOLIOFACT_MOD::Refusal(outcome, selection_.key, cause), qv::MsgButtons::Ok,
                                qv::MsgIcon::Warning);
        }
    } else {
        qv::ShowMessage(QStringLiteral("Necesita el Tipo de Cliente y/o el Tipo de Documento!"));
    }
    // Runs on every path, also after a No or a refusal, so the list shows the documents as they
    // now stand in the database.
    refresh(true);
}

// Works on all the documents of the filter's type and year, not on the confirmed one, so no
// selection is needed.
void WABCPORTIMBRAR::complement()
{
    // These messages do not return; more than one can appear in a row. With neither type nor year
    // chosen the user gets two, and the condition further down then keeps the update from running.
    if (QVVTipofiltro == 1)
        qv::ShowMessage(
            QStringLiteral("El complemento de informacion del SAT solo es para Notas de Credito y Notas de Cargo"));
    if (QVVTipofiltro == 0)
        qv::ShowMessage(
            QStringLiteral("Es preciso seleccionar el Tipo de Documento. Notas de Credito o Notas de Cargo"));
    if (QVVAyofact1 <= 1)
        qv::ShowMessage(QStringLiteral("Es preciso seleccionar el Año Fiscal"));
    if ((QVVTipofiltro == 3 || QVVTipofiltro == 4) && QVVAyofact1 != 0
        && qv::ShowMessage(QStringLiteral("Actualizar Documentos DUD con la Informacion Requerida por el SAT ?"),
                           qv::MsgButtons::YesNo, qv::MsgIcon::Question, {}, qv::MsgAnswer::No)
               == qv::MsgAnswer::Yes) {
        // Filled in by Execute with the number of documents updated; it is shown in the two
        // outcomes where the work was committed.
        short count = 0;
        const PCOMPLEMENTASSFSAT_MOD::Outcome done =
            PCOMPLEMENTASSFSAT_MOD::Execute(frAV8emp, frAV9suc, QVVTipofiltro, QVVAyofact1, count, 2);
        // Padded to four places, so 7 is shown with three blanks before it. A longer number such
        // as 12345 is not cut.
        const QString total = QStringLiteral("Total de Registros Actualizados -> ") +
                              QString::number(count).rightJustified(4, u' ');
        // The failed commit is tested first because nothing was written then, and neither the
        // count nor the list of busy documents would mean anything to the user.
        if (!done.committed) {
            qv::ShowMessage(QStringLiteral("No se pudo guardar el complemento de informacion del SAT: %1; no se "
                                           "actualizó ningún documento.")
                                .arg(done.cause),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        } else if (!done.busy.isEmpty()) {
            // success is told only of what was written: the count, and the
            // documents another program was writing, left as they were
            const QString busy = done.busy.join(QStringLiteral(", "));
            // Gives the count of what was updated and then the documents left out, with one
            // wording for a single document and another for several.
            qv::ShowMessage(
                total + u'\n' +
                    (done.busy.size() == 1
                         ? qv::data::HeldMessage(
                               QStringLiteral("Otro usuario está modificando el documento %1; no se actualizó.").arg(busy),
                               QStringLiteral("no se actualizó el documento %1").arg(busy))
                         : qv::data::HeldMessage(
                               QStringLiteral("Otro usuario está modificando los documentos %1; no se actualizaron.")
                                   .arg(busy),
                               QStringLiteral("no se actualizaron los documentos %1").arg(busy))),
                qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        } else {
            qv::ShowMessage(QStringLiteral("El Proceso de Actualizacion se realizo con Exito"));
            qv::ShowMessage(total);
        }
    }
    showFields();
}

// Starts over: the selection, year, client and type are all dropped before the forced load, so the
// list is read with blank filters and not with the former ones.
void WABCPORTIMBRAR::refreshButton()
{
    clearSelection();
    QVVTipofiltro = 0;
    // An empty value leaves the filter with no entry chosen. It matches the type 0 just set, which
    // is none of the entries' keys, so readFields() does not bring the old type back.
    Form()->SetKey(kFilter, QVariant());
    refresh(true);
}

} // namespace revenue
