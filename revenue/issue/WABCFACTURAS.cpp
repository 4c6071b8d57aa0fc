/*
 * Runs the panel that lists the draft fiscal documents of one branch, unit and warehouse and lets
 * the clerk add, modify, delete, preview and issue them. Typed fields go into the QVV members
 * through fieldChanged, and showFields writes those members back to the form. The list comes from
 * one open statement, drafts_, which load declares and readDraft consumes draft by draft. Whoever
 * needs a fresh list sets reloadRequested_ and calls RefreshGrid, which reads nothing without that
 * flag. SelectDocument copies the key of the current row into the sel members, and modify, delete,
 * preview and issue work from those copies, not from the grid.
 */
#include "revenue/issue/WABCFACTURAS.h"

#include "common/lookups/BranchUnitNames.h"
#include "revenue/documents/DocumentAmounts.h"
#include "revenue/documents/LineInputRow.h"
#include "revenue/documents/StoredDocumentTotal.h"
#include "revenue/issue/IssueChain.h"
#include "revenue/issue/PBUSCADETALLE_MOD.h"
#include "revenue/issue/PBUSCAFOLIONC_MOD.h"
#include "common/drafts/PFOLFAC2_MOD.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/ScreenTargets.h"

#if ZEP_ISSUE_WITH_DRAFTS
#include "revenue/drafts/TFACTTMP.h"
#endif
#if ZEP_ISSUE_WITH_DRAFTSUPPORT
#include "revenue/draftsupport/PNUMSERIE_MOD.h"
#include "revenue/draftsupport/RREPFACPREV1_MOD.h"
#endif

#include <QApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QTableView>
#include <QVariant>

#include <optional>
#include <vector>
#include "runtime/data/IgnoreStatus.h"

namespace revenue {

using qv::data::Cursor;
using qv::screens::DeclaredForm;
using qv::screens::FormFieldKind;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

namespace {

// Goes into the form declaration and, beside a statement name such as W02252, into each cursor and
// name lookup of this panel.
const QString Object = QStringLiteral("WABCFACTURAS");
// The header's fields.
const QString kBranch = QStringLiteral("edtQVVEmp");
const QString kBranchName = QStringLiteral("edtQVVSucnombre");
const QString kUnit = QStringLiteral("edtQVVSuc");
const QString kUnitName = QStringLiteral("edtQVVUninombre");
const QString kYear = QStringLiteral("edtQVVAyofact1");
const QString kFilter = QStringLiteral("cmbQVVTipofiltro");
const QString kPerson = QStringLiteral("radQVVTipoper");
const QString kDocType = QStringLiteral("radQVVTipdoc");
const QString kClientType = QStringLiteral("radQVVTipocli");
const QString kClient = QStringLiteral("edtQVVFnumcli");
const QString kNumber = QStringLiteral("edtQVVFfactura3");
const QString kSubstitution = QStringLiteral("chkQVVTiposustitucion");
// Series and folio of the issued document a draft refers to. The key of the draft itself is held
// in selSeries and selNumber.
const QString kSeries = QStringLiteral("edtQVVNoserie");
const QString kFolio = QStringLiteral("edtQVVNofolio");
const QString kUuid = QStringLiteral("edtQVVFoliofiscalfact");

// Fields of the grid store (after "QV SF LINE"): the grid's sixteen columns in
// their order, then the warehouse of the draft, kept for the draft's key in a
// column never shown.
enum Col {
    // The order must match Columns() entry by entry, because readDraft fills a row by these
    // positions and the grid shows it by them. cCount comes out as 17 and sizes the row, so a new
    // column needs an entry in both places.
    cEmfc, cScfc, cNumser, cNumfact, cFecha, cCliente, cNombre, cTotal, cTipdoc, cCliente2, cTipcte,
    cNumfactx, cNumserx, cTipoRelacion, cFolioFiscalOrigen, cTipoCoreNE, cAlfc, cCount
};

// Seventeen entries in the order of Col. The first two are hidden, so the first column the clerk
// sees is the series at position 2, the column load puts the cursor on.
QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    // The literals hold accented letters, as in "Almacén", so they are decoded as UTF-8.
    const auto t = [](const char* s) { return QString::fromUtf8(s); };
    QList<PanelColumn> c = {
        {.field = t("emfctmp"), .caption = t("Sucursal"), .kind = K::Number, .length = 2, .picture = t("#0;-0"),
         .visible = false, .sixteenBit = true},
        {.field = t("scfctmp"), .caption = t("Unidad"), .kind = K::Number, .length = 2, .picture = t("#0;-0"),
         .visible = false, .sixteenBit = true},
        {.field = t("numsertmp"), .caption = t("Serie"), .kind = K::Text, .length = 7, .picture = t(">")},
        {.field = t("numfacttmp"), .caption = t("Folio"), .kind = K::Text, .length = 8, .picture = t(">")},
        {.field = t("fecfacttmp"), .caption = t("Fecha"), .kind = K::Date, .length = 10, .picture = t("dd/mm/yyyy")},
        {.field = t("nclientetmp"), .caption = t("Cliente"), .kind = K::Number, .length = 6,
         .picture = t("#####0;-####0")},
        {.field = t("nomclientetmp"), .caption = t("Nombre"), .kind = K::Text, .length = 150, .picture = t(">")},
        {.field = t("totfactmp"), .caption = t("Importe"), .kind = K::Money, .length = 18,
         .picture = t("###,###,###,##0.00;-##,###,###,##0.00")},
        {.field = t("tipdoctmp"), .caption = t("Docto."), .kind = K::Number, .length = 1, .picture = t("0"),
         .sixteenBit = true},
        {.field = t("ncliente2tmp"), .caption = t("Cliente"), .kind = K::Number, .length = 6,
         .picture = t("#####0;-####0"), .visible = false},
        {.field = t("tipctetmp"), .caption = t("Tipo de Cliente"), .kind = K::Number, .length = 1, .picture = t("0"),
         .sixteenBit = true},
        {.field = t("numfacttmpx"), .caption = t("Folio de Factura a Cancelar"), .kind = K::Text, .length = 8,
         .picture = t(">"), .visible = false},
        {.field = t("numsertmpx"), .caption = t("Numero de Serie para cancelar"), .kind = K::Text, .length = 7,
         .picture = t(">"), .visible = false},
        {.field = t("TipoRelacionTMP"), .caption = t("Tipo de Relacion"), .kind = K::Text, .length = 2,
         .visible = false},
        {.field = t("FolioFiscalOrigenTmp"), .caption = t("Folio Fiscal Origen"), .kind = K::Text, .length = 36,
         .visible = false},
        {.field = t("TipoCoreNE"), .caption = t("Tipo define Contra Recibo o Nota de Entrada"), .kind = K::Number,
         .length = 2, .picture = t("#0;-0"), .visible = false, .sixteenBit = true},
        {.field = t("alfctmp"), .caption = t("Almacén"), .kind = K::Number, .length = 4, .visible = false,
         .sixteenBit = true},
    };
    return c;
}

// A radio group's or list's key of a value (0: nothing chosen).
QVariant KeyOf(short value) { return value == 0 ? QVariant() : QVariant(int(value)); }

} // namespace

// Built on the first call and returned by reference, hence the static inside. The names tie this
// table to the rest of the class: a field name is what fieldChanged and showFields work with, and
// a button's action needs its handler registered with On in the constructor. The keys 1, 3 and 4
// of the filter and of the document type are the tipdoc values stored with the drafts, so they
// cannot be renumbered here alone.
const qv::screens::FormDecl& WABCFACTURAS::Declaration()
{
    using qv::screens::TooLong;
    static const qv::screens::FormDecl decl{
        .object = Object,
        .caption = QStringLiteral("Módulo de Documentos Fiscales"),
        .helpTopic = QStringLiteral("HLP_Wabcfacturas.htm"),
        .left = 45,
        .top = 375,
        .width = 17310,
        .height = 9630,
        .fields =
            {
                {.name = kBranch, .caption = QStringLiteral("Sucursal :"), .kind = FormFieldKind::Whole, .digits = 2,
                 .enabledWhen = qv::screens::Never},
                {.name = kBranchName, .length = 60, .enabledWhen = qv::screens::Never, .newRow = false},
                {.name = kUnit, .caption = QStringLiteral("Unidad Ope. :"), .kind = FormFieldKind::Whole,
                 .digits = 2, .picture = QStringLiteral("0"), .enabledWhen = qv::screens::Never},
                {.name = kUnitName, .length = 50, .enabledWhen = qv::screens::Never, .newRow = false},
                // The list follows the year and the client as they are typed.
                {.name = kYear, .caption = QStringLiteral("Ejercicio Fiscal:"), .kind = FormFieldKind::Whole,
                 .digits = 4, .picture = QStringLiteral("####;-###"), .asTyped = true},
                {.name = kFilter, .caption = QStringLiteral("Filtrar por :"), .kind = FormFieldKind::List,
                 .entries = {{.key = 1, .caption = QStringLiteral("Facturas")},
                             {.key = 3, .caption = QStringLiteral("Notas de Crédito")},
                             {.key = 4, .caption = QStringLiteral("Notas de Cargo")}},
                 .newRow = false},
                {.name = kPerson, .caption = QStringLiteral("Tipo de Persona"), .kind = FormFieldKind::Radio,
                 .entries = {{.key = 1, .caption = QStringLiteral("Física")},
                             {.key = 2, .caption = QStringLiteral("Moral")}}},
                {.name = kDocType, .caption = QStringLiteral("Documentos"), .kind = FormFieldKind::Radio,
                 .entries = {{.key = 1, .caption = QStringLiteral("Factura")},
                             {.key = 3, .caption = QStringLiteral("Notas de Crédito")},
                             {.key = 4, .caption = QStringLiteral("Notas de Cargo")}},
                 .newRow = false},
                {.name = kClientType, .caption = QStringLiteral("Clientes"), .kind = FormFieldKind::Radio,
                 .entries = {{.key = 1, .caption = QStringLiteral("Empleados")},
                             {.key = 2, .caption = QStringLiteral("Clientes Diversos")},
                             {.key = 3, .caption = QStringLiteral("Proveedores")}}},
                {.name = kClient, .caption = QStringLiteral("Cliente"), .kind = FormFieldKind::Whole, .digits = 6,
                 .tooLong = TooLong::ClampWithBeep, .newRow = false, .asTyped = true},
                {.name = kNumber, .caption = QStringLiteral("Documento"), .kind = FormFieldKind::Whole, .digits = 8,
                 .tooLong = TooLong::ClampWithBeep, .asTyped = true},
                {.name = kSubstitution, .caption = QStringLiteral("Sustitución de Documento"),
                 .kind = FormFieldKind::Tick, .newRow = false},
                // The issued document a substitution, credit note or charge note refers to.
                {.name = QStringLiteral("lblQVVDoctoCancelar"), .caption = QStringLiteral("Documento a Cancelar"),
                 .kind = FormFieldKind::Note},
                {.name = kSeries, .caption = QStringLiteral("Serie"), .length = 7, .asTyped = true},
                {.name = kFolio, .caption = QStringLiteral("Folio"), .length = 8, .newRow = false, .asTyped = true},
                {.name = kUuid, .caption = QStringLiteral("Folio Fiscal"), .length = 36, .asTyped = true},
            },
        // Under the list; every field is taken as it is typed.
        .buttons = {{.name = QStringLiteral("Btn_cance1"), .text = QStringLiteral("Aceptar"),
                     .action = QStringLiteral("select"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn30"), .text = QStringLiteral("Agregar"),
                     .action = QStringLiteral("add"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn28"), .text = QStringLiteral("Modificar"),
                     .action = QStringLiteral("modify"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn27"), .text = QStringLiteral("Eliminar"),
                     .action = QStringLiteral("delete"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn58"), .text = QStringLiteral("Vista Previa"),
                     .action = QStringLiteral("preview"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn32"), .text = QStringLiteral("Emitir y Timbrar"),
                     .action = QStringLiteral("issue"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn57"), .text = QStringLiteral("Facturas por Penalización"),
                     .action = QStringLiteral("penalty"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_refres"), .text = QStringLiteral("Limpiar"),
                     .action = QStringLiteral("clear"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Salir"), .closes = true}},
        .actions = {QStringLiteral("select"), QStringLiteral("add"), QStringLiteral("modify"),
                    QStringLiteral("delete"), QStringLiteral("preview"), QStringLiteral("issue"),
                    QStringLiteral("penalty"), QStringLiteral("clear")},
    };
    return decl;
}

// ------------------------------------------------------------------ panel

WABCFACTURAS::WABCFACTURAS() : DeclaredPanel(Declaration(), {.grid = QStringLiteral("ctrS8gs"),
                                                               .columns = Columns(),
                                                               // Esc is no key of this panel: it closes
                                                               // through its exit button.
                                                               .escapeCloses = false})
{
    setMenuMode(MenuMode::OwnButtons);
    DeclaredForm* form = Form();
    form->changed = [this](const QString& field) { fieldChanged(field); };
    // Leaving the related folio looks the related document up.
    form->left = [this](const QString& field) {
        // The lookup needs series and folio together, and the folio comes second on the form, so
        // leaving the series starts nothing.
        if (field == kFolio && !Busy() && isOpen())
            FindRelatedDocument();
    };
    SetHooks({.refresh =
                  [this] {
                      // The flag has to be set before the call, since RefreshGrid returns without
                      // reading when it is false.
                      reloadRequested_ = true;
                      RefreshGrid();
                  },
              .confirm =
                  [this] {
                      if (isOpen())
                          SelectDocument();
                  }});
    // The eight names registered from here on are the actions listed in Declaration().
    On(QStringLiteral("select"), [this] { SelectDocument(); });
    On(QStringLiteral("add"), [this] { AddDocument(); });
    On(QStringLiteral("modify"), [this] { ModifyDocument(); });
    On(QStringLiteral("delete"), [this] { DeleteDocument(); });
    On(QStringLiteral("preview"), [this] { PreviewDocument(); });
    On(QStringLiteral("issue"), [this] { IssueDocument(); });
    On(QStringLiteral("penalty"), [this] { PenaltyInvoices(); });
    On(QStringLiteral("clear"), [this] { ClearFilters(); });
    // Moving through the rows rewrites the fields from the members but chooses no draft. That
    // takes SelectDocument, so the fields can describe another draft than the row the cursor is
    // on.
    connect(Grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (isInitialising())
            return;
        showFields();
    });
}

WABCFACTURAS::~WABCFACTURAS() = default;

// Looks the widget up by its Qt object name below the form's panel; null when nothing there has
// that name.
QWidget* WABCFACTURAS::Control(const QString& name) const { return Form()->Panel()->findChild<QWidget*>(name); }

// ------------------------------------------------------------------ lifecycle

void WABCFACTURAS::qv_Init_all()
{
    QVVTipocli = QVVTipdoc = QVVTipofiltro = QVVTipoper = QVVAyofact1 = QVVTiposustitucion = 0;
    QVVFnumcli = QVVFfactura3 = 0;
    QVVNoserie.clear();
    QVVNofolio.clear();
    QVVFoliofiscalfact.clear();
    QVVSucnombre.clear();
    QVVUninombre.clear();
    selNumber.clear();
    selNumberValue = 0;
    selSeries.clear();
    selClient2 = 0;
    selected = 0;
    selTipoRelacion.clear();
    selTipoCoreNE = previouslySubstituted = movement151 = relatedNotFound = 0;
    approvalNumber_ = 0;
    issuerCode_ = 0;
    reloadRequested_ = refreshing_ = markedToEnd_ = false;
    // The pointer is only forgotten here. Letting go of a statement that is still open is the work
    // of QVRelease.
    drafts_ = nullptr;
    draftsOnRow_ = false;
    // IssueDocument makes a new record when this one is empty.
    cfd_ = revenue::issue::NewCfdRecord();
    DeclaredPanel::qv_Init_all();
}

// The fields start before the panel shows; its own start follows.
void WABCFACTURAS::QVPrepare() { Form()->Start(); }

// Sets the fields' start state, reads the two names and makes the first load, which runs with year
// 0 because nothing has been typed yet.
void WABCFACTURAS::QVStart()
{
    Form()->SetEnabled(kSubstitution, true);
    Form()->SetEnabled(kSeries, true);
    Form()->SetEnabled(kFolio, true);
    // Start: names of the branch and unit, no substitution, no year.
    QVVTiposustitucion = 0;
    Form()->SetEnabled(kUuid, false);
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        using namespace qv::lookups;
        // When no name comes back the member keeps its value and the panel goes on without the
        // name.
        if (const auto n = ReadBranchName(frAV8emp, NameSource::View, {QStringLiteral("W02255"), Object}))
            QVVSucnombre = qv::RTrim(*n);
        if (const auto n = ReadUnitName(frAV8emp, frAV9suc, NameSource::Catalog, {QStringLiteral("W02256"), Object}))
            QVVUninombre = qv::RTrim(*n);
    });
    selected = 0;
    QVVAyofact1 = 0;
    approvalYear_ = 2009;
    reloadRequested_ = true;
    RefreshGrid();
}

void WABCFACTURAS::QVRelease()
{
    // Reading stops first, so that no further page asks readDraft for rows of a statement that is
    // being let go.
    StopReading();
    // SetClosable is called only while the connection is up. The pointer is dropped either way,
    // and from then on readDraft returns false at its first check.
    if (drafts_ && qvcsgral_MOD::Connected)
        drafts_->SetClosable();
    drafts_ = nullptr;
    draftsOnRow_ = false;
    Store().clear();
    Model()->rebind();
}

// Enter on the grid chooses the row and is swallowed. Ctrl+End and the focus event do their extra
// work here and then go on to the base class.
bool WABCFACTURAS::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid() && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !Busy()) {
            selectRow();
            return true;
        }
        // Moving to the last row reads every remaining draft first.
        if (k->key() == Qt::Key_End && (k->modifiers() & Qt::ControlModifier))
            LoadAll();
    }
    // A reload asked for meanwhile runs when the grid takes the focus.
    if (watched == Grid() && event->type() == QEvent::FocusIn)
        RefreshGrid();
    // Ctrl+End arrives here after LoadAll, so the base moves the cursor when the remaining rows
    // are already in. Passing the key on first would stop at the last row read so far.
    return DeclaredPanel::eventFilter(watched, event);
}

void WABCFACTURAS::selectRow()
{
    // The way of the Enter key into SelectDocument; nothing happens when the panel is not open.
    if (isOpen())
        Guard([this] { SelectDocument(); });
}

// ------------------------------------------------------------------ fields

void WABCFACTURAS::fieldChanged(const QString& field)
{
    // Copies one field from the form into its member. Year, client and filter are parameters of
    // the list, and they ask for a reload only when the value differs from the member, so an event
    // that repeats the same value reads nothing.
    const DeclaredForm& v = *Form();
    // The list follows the year and the client as they are typed.
    if (field == kYear) {
        // The field takes four digits, so the largest value, 9999, fits in a short.
        const short year = short(v.WholeOf(kYear));
        if (year != QVVAyofact1)
            reloadRequested_ = true;
        // The member is set before RefreshGrid because load takes the year from it, not from the
        // form. The client and the filter below follow the same order.
        QVVAyofact1 = year;
        RefreshGrid();
    } else if (field == kClient) {
        const int client = v.WholeOf(kClient);
        if (client != QVVFnumcli)
            reloadRequested_ = true;
        QVVFnumcli = client;
        RefreshGrid();
    } else if (field == kNumber) {
        // The number is no parameter of the list, so typing it asks for no reload.
        QVVFfactura3 = v.WholeOf(kNumber);
    } else if (field == kFilter) {
        // The key is compared with tipdoctmp in the list's statement: 3 lists the credit notes,
        // and 0, nothing chosen, is passed on as 0.
        const short filter = short(v.KeyNumber(kFilter));
        if (filter != QVVTipofiltro)
            reloadRequested_ = true;
        QVVTipofiltro = filter;
        RefreshGrid();
        // RefreshGrid shows the fields only when it has really loaded; this call covers the case
        // in which the filter did not change.
        showFields();
    } else if (field == kSeries) {
        // Kept in upper case because the searches in ZEP.FACT compare the series by equality: a
        // typed "ab" is searched as "AB".
        QVVNoserie = v.TextOf(kSeries).toUpper();
    } else if (field == kFolio) {
        QVVNofolio = v.TextOf(kFolio);
    } else if (field == kUuid) {
        QVVFoliofiscalfact = qv::RTrim(v.TextOf(kUuid));
    } else if (field == kClientType) {
        QVVTipocli = short(v.KeyNumber(kClientType));
        showFields();
    } else if (field == kPerson) {
        QVVTipoper = short(v.KeyNumber(kPerson));
        showFields();
    } else if (field == kDocType) {
        QVVTipdoc = short(v.KeyNumber(kDocType));
        documentTypeChosen();
    } else if (field == kSubstitution) {
        const short on = v.Ticked(kSubstitution) ? 1 : 0;
        // An event that repeats the current state ends here. substitutionClicked calls showFields,
        // which sets the tick again, so without this check the two could call each other in a
        // circle and repeat the search.
        if (on == QVVTiposustitucion)
            return;
        QVVTiposustitucion = on;
        substitutionClicked();
    }
}

void WABCFACTURAS::showFields()
{
    // Writes the members over whatever the form holds, so a typed value has to reach its member
    // before this runs or it is replaced by the old one. Branch and unit come from the work area
    // and have no member here.
    DeclaredForm& f = *Form();
    f.SetWhole(kBranch, frAV8emp);
    f.SetWhole(kUnit, frAV9suc);
    f.SetText(kBranchName, qv::RTrim(QVVSucnombre));
    f.SetText(kUnitName, qv::RTrim(QVVUninombre));
    f.SetWhole(kClient, QVVFnumcli);
    f.SetWhole(kNumber, QVVFfactura3);
    f.SetWhole(kYear, QVVAyofact1);
    // The single blank that clearSelection leaves in series and folio is trimmed away and shows as
    // an empty field.
    f.SetText(kSeries, qv::RTrim(QVVNoserie));
    f.SetText(kFolio, qv::RTrim(QVVNofolio));
    f.SetText(kUuid, qv::RTrim(QVVFoliofiscalfact));
    // KeyOf turns 0 into a null key, which leaves the group with nothing chosen.
    f.SetKey(kClientType, KeyOf(QVVTipocli));
    f.SetKey(kDocType, KeyOf(QVVTipdoc));
    f.SetKey(kPerson, KeyOf(QVVTipoper));
    f.SetKey(kFilter, KeyOf(QVVTipofiltro));
    f.SetTicked(kSubstitution, QVVTiposustitucion == 1);
}

// ------------------------------------------------------------------ grid

int WABCFACTURAS::CurrentRow() const { return Grid()->currentIndex().isValid() ? Grid()->currentIndex().row() : -1; }

// Carries out a reload that was asked for. Calling it without a request costs nothing, which is
// why the focus event and the field handlers call it freely.
void WABCFACTURAS::RefreshGrid()
{
    // Loading changes the grid and the fields, and their events can lead back here. Such a call is
    // turned away before reloadRequested_ is touched, so its request stays for the next call.
    if (refreshing_)
        return;
    refreshing_ = true;
    // Lowers the flag on each way out, an exception included; left raised, it would block the
    // reloads that follow.
    struct Done {
        bool& r;
        ~Done() { r = false; }
    } done{refreshing_};
    if (!reloadRequested_)
        return;
    // Cleared before the load and not after it, so that a request made during the load is not
    // lost. When the panel is closing the request is dropped without reading.
    reloadRequested_ = false;
    if (closeRequested())
        return;
    qv::screens::Trapped([&] { load(); });
    showFields();
}

void WABCFACTURAS::load()
{
    // Qt keeps override cursors on a stack, so this call needs exactly one restore, which the
    // guard below gives on each way out.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    qv::screens::GridStore& store = Store();
    PanelGridModel* model = Model();
    // Remembers the store's line value of the current row, or -1 when there is none. It has to be
    // taken before the store is cleared, and the row is searched by it once the new drafts are in.
    const qint32 keepLine = [&] {
        const int r = CurrentRow();
        return r >= 0 ? store.line(model->bookmarkAt(r)) : -1;
    }();
    // The order matters: the paged reading ends, the old rows go, and the old statement is let go
    // before a new one takes its place in drafts_.
    StopReading();
    store.clear();
    if (drafts_ && qvcsgral_MOD::Connected)
        drafts_->SetClosable();
    drafts_ = nullptr;
    draftsOnRow_ = false;
    // However the load ends, the grid shows what the store then holds.
    struct Rebind {
        PanelGridModel* model;
        bool done = false;
        ~Rebind()
        {
            if (!done)
                model->rebind();
        }
    } rebind{model};
    // The fiscal year as a range of dates; a year that no date can have lists
    // nothing.
    if (const std::optional<qv::YearBounds> year = qv::BoundsOfYear(QVVAyofact1)) {
        qvcsgral_MOD::ConnectOnce();
        // The drafts with their lines: one statement for the whole list, read
        // a page at a time; each draft's total comes from the lines read with it.
        // The drafts come in the key's order straight from the key (the date
        // compared as an expression, so that no planner reads and sorts a
        // year's drafts through the date's index first); a draft's lines follow
        // it in no order of their own, its total being their sum.
        drafts_ = &Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("W02252"), Object,
            QStringLiteral("SELECT /*+ FIRST_ROWS(14) */ H.alfctmp, H.TipoCoreNE, H.FolioFiscalOrigenTmp, "
                           "H.TipoRelacionTMP, H.numsertmpx, H.numfacttmpx, H.tipctetmp, H.ncliente2tmp, H.tipdoctmp, "
                           "H.factretentmp, H.retbantmp, H.DesctoTmp, H.nomclientetmp, H.nclientetmp, H.fecfacttmp, "
                           "H.numfacttmp, H.numsertmp, H.scfctmp, H.emfctmp, L.consfactmp, L.IvaIepsTmp, L.ivalintmp, "
                           "L.TasaIepsTmp, L.punitmp, L.cantidadtmp "
                           "FROM ZEP.FACTTMP H LEFT JOIN ZEP.FACTTMP1 L ON L.emfctmp = H.emfctmp "
                           "AND L.scfctmp = H.scfctmp AND L.alfctmp = H.alfctmp AND L.numsertmp = H.numsertmp "
                           "AND L.numfacttmp = H.numfacttmp AND L.tipctetmp = H.tipctetmp AND L.tipdoctmp = H.tipdoctmp "
                           "WHERE H.emfctmp = ? AND H.scfctmp = ? AND H.alfctmp = ? AND H.nclientetmp >= ? "
                           "AND COALESCE(H.fecfacttmp, H.fecfacttmp) >= ? AND COALESCE(H.fecfacttmp, H.fecfacttmp) <= ? "
                           "AND H.tipdoctmp = ? ORDER BY H.emfctmp, H.scfctmp, H.alfctmp, H.numsertmp, H.numfacttmp, "
                           "H.tipctetmp, H.tipdoctmp"));
        Cursor& c = *drafts_;
        c.SetFetchSize(PageSize);
        // The parameters follow the question marks: branch, unit, warehouse, lowest client, first
        // and last date of the year, document type.
        c.SetShort(1, frAV8emp);
        c.SetShort(2, frAV9suc);
        c.SetShort(3, frAV10alm);
        // The client is a lower limit, not an exact match: 1200 lists the drafts of client 1200
        // and of those with higher numbers, and 0 leaves out no client number from zero upwards.
        c.SetLong(4, QVVFnumcli);
        c.SetDateTime(5, year->first);
        c.SetDateTime(6, year->last);
        c.SetShort(7, QVVTipofiltro);
        // The rule for draftsOnRow_: while it is true, the cursor stands on the first row of a
        // draft that is not yet in the grid. readDraft relies on it and keeps it.
        draftsOnRow_ = c.FetchFirst() == 0;
        if (draftsOnRow_) {
            // The answer of readDraft says whether another draft is waiting, so the reading ends
            // with the draft for which it returns false.
            ReadPaged(c, [this] { return readDraft(); });
        } else {
            c.SetClosable();
            drafts_ = nullptr;
        }
    }
    // A line that is not among the rows read so far is not found. keep then stays NoBookmark, and
    // the current cell is set only when rowOf gives a row.
    qv::screens::Bookmark keep = qv::screens::NoBookmark;
    for (int i = 0; keepLine >= 0 && i < store.rowCount(); ++i)
        if (store.line(store.bookmarkAt(i)) == keepLine)
            keep = store.bookmarkAt(i);
    // The rebind is done by hand here because rowOf below needs the model on the new rows; the
    // mark keeps the guard from doing it a second time.
    rebind.done = true;
    model->rebind();
    const int keepRow = model->rowOf(keep);
    if (keepRow >= 0)
        Grid()->setCurrentIndex(model->index(keepRow, 2));
}

// Turns one draft and the lines joined to it into one grid row, and returns whether another draft
// follows. Take draft A with three lines and draft B with one: the first call collects three rows,
// meets B on its third fetch, adds A and returns true. The second call collects B's row, finds no
// further one, adds B, lets the statement go and returns false.
bool WABCFACTURAS::readDraft()
{
    if (!draftsOnRow_ || !drafts_)
        return false;
    Cursor& c = *drafts_;
    QVariantList v;
    for (int i = 0; i < cCount; ++i)
        v << QVariant();
    // The numbers are positions in the select list of load: 1 to 19 are the draft's own columns,
    // from alfctmp to emfctmp, and 20 to 25 the columns of its line. Changing that list means
    // renumbering here and in sameDraft.
    v[cAlfc] = c.GetShort(1);
    v[cTipoCoreNE] = c.GetShort(2);
    v[cFolioFiscalOrigen] = c.GetText(3);
    v[cTipoRelacion] = c.GetText(4);
    v[cNumserx] = c.GetText(5);
    v[cNumfactx] = c.GetText(6);
    v[cTipcte] = c.GetShort(7);
    v[cCliente2] = c.GetLong(8);
    v[cTipdoc] = c.GetShort(9);
    // Retentions and discount are not shown in the grid; they are read only because the total
    // depends on them.
    revenue::documents::StoredTerms terms;
    terms.factreten = c.GetShort(10);
    terms.retban = c.GetShort(11);
    terms.discountPercent = c.GetCurrency(12);
    v[cNombre] = c.GetText(13);
    v[cCliente] = c.GetLong(14);
    v[cFecha] = PanelGridModel::DateValue(c.GetDate(15));
    v[cNumfact] = c.GetText(16);
    v[cNumser] = c.GetText(17);
    v[cScfc] = c.GetShort(18);
    v[cEmfc] = c.GetShort(19);
    // The draft's lines follow it; a draft without lines has one row of nulls.
    std::vector<revenue::documents::LineInput> lines;
    // Compares the seven columns by which the lines are joined to their draft. Comparing fewer
    // would merge drafts: two with the same series and number but different tipctetmp are two
    // documents, and their lines would end up in one total.
    const auto sameDraft = [&] {
        return c.GetShort(19) == v[cEmfc].value<short>() && c.GetShort(18) == v[cScfc].value<short>()
               && c.GetShort(1) == v[cAlfc].value<short>() && c.GetShort(7) == v[cTipcte].value<short>()
               && c.GetShort(9) == v[cTipdoc].value<short>() && c.GetText(16) == v[cNumfact].toString()
               && c.GetText(17) == v[cNumser].toString();
    };
    // The row under the cursor belongs to the draft already, so it is taken before the first
    // fetch. sameDraft reads the cursor's columns and therefore runs only after a fetch that
    // brought a row.
    do {
        revenue::documents::AppendLineInput(c, 20, lines);
        draftsOnRow_ = c.FetchNext() == 0;
    } while (draftsOnRow_ && sameDraft());
    // The total can be worked out only now, when the last line of the draft has been read.
    v[cTotal] = PanelGridModel::MoneyValue(
        revenue::documents::StoredLinesTotal(revenue::documents::StoredDocument::Draft, lines, terms));
    AddRow(v);
    // After the last draft nothing is left to read, so the statement is let go at once and does
    // not wait for the next load or the panel's end.
    if (!draftsOnRow_) {
        c.SetClosable();
        drafts_ = nullptr;
    }
    return draftsOnRow_;
}

void WABCFACTURAS::releaseList()
{
    // Lets go of the statement but leaves the rows in the grid. Drafts not read yet will no longer
    // come from it, hence the request for a reload at the end.
    if (drafts_ && qvcsgral_MOD::Connected)
        drafts_->SetClosable();
    drafts_ = nullptr;
    draftsOnRow_ = false;
    StopReading();
    reloadRequested_ = true;
}

void WABCFACTURAS::LoadAll()
{
    // The grid stays on its cell while the rest comes in.
    const QModelIndex at = Grid()->currentIndex();
    ReadAll();
    // The index is built anew from the old row and column, because a QModelIndex is not meant to
    // be used after its model has changed.
    if (at.isValid())
        Grid()->setCurrentIndex(Model()->index(at.row(), at.column()));
}

// ------------------------------------------------------------------ routines

void WABCFACTURAS::clearSelection(bool keepPersonType, bool keepYear, bool keepFilter)
{
    // Forgets the chosen draft and empties the entry fields; the three flags keep the person type,
    // the year and the filter. It changes members and the enabled state only. Showing the result,
    // and asking for a reload where the list has to change, is left to the caller.
    selNumber = QStringLiteral(" ");
    QVVFfactura3 = 0;
    selNumberValue = 0;
    QVVTipocli = 0;
    QVVTipdoc = 0;
    if (!keepPersonType)
        QVVTipoper = 0;
    QVVFnumcli = 0;
    if (!keepYear)
        QVVAyofact1 = 0;
    if (!keepFilter)
        QVVTipofiltro = 0;
    selSeries.clear();
    selected = 0;
    // The blank counts as empty: AddDocument and the searches trim these two before using them.
    QVVNoserie = QStringLiteral(" ");
    QVVNofolio = QStringLiteral(" ");
    QVVFoliofiscalfact.clear();
    QVVTiposustitucion = 0;
    selTipoRelacion.clear();
    selTipoCoreNE = 0;
    // Takes back the locks that SelectDocument, documentTypeChosen and substitutionClicked set on
    // these fields.
    Form()->SetEnabled(kSubstitution, true);
    Form()->SetEnabled(kSeries, true);
    Form()->SetEnabled(kFolio, true);
    Form()->SetEnabled(kUuid, true);
}

void WABCFACTURAS::SelectDocument()
{
    // A reload that is still waiting runs first, so that the row is taken from the list as it is
    // now.
    RefreshGrid();
    const int r = CurrentRow();
    if (r < 0)
        return;
    const qv::screens::Bookmark bm = Model()->bookmarkAt(r);
    const qv::screens::GridStore& store = Store();
    selNumber = store.value(bm, cNumfact).toString();
    // The text is kept beside the number because it is the draft's key: "00000124" gives 124, and
    // the leading zeros cannot be had back from that. Text that is no number gives 0.
    selNumberValue = selNumber.trimmed().toInt();
    QVVFfactura3 = selNumberValue;
    QVVTipocli = store.value(bm, cTipcte).value<short>();
    QVVTipdoc = store.value(bm, cTipdoc).value<short>();
    // The client is also the lower limit of the list. Selecting asks for no reload, so the rows
    // stay as they are.
    QVVFnumcli = store.value(bm, cCliente).toInt();
    selClient2 = store.value(bm, cCliente2).toInt();
    selSeries = store.value(bm, cNumser).toString();
    // openSelectedDraft demands this mark, so filling in client type and document type by hand is
    // not enough to modify or delete.
    selected = 1;
    // These three describe the document the draft refers to, not the draft itself.
    QVVNoserie = store.value(bm, cNumserx).toString();
    QVVNofolio = store.value(bm, cNumfactx).toString();
    QVVFoliofiscalfact = store.value(bm, cFolioFiscalOrigen).toString();
    selTipoRelacion = store.value(bm, cTipoRelacion).toString();
    selTipoCoreNE = store.value(bm, cTipoCoreNE).value<short>();
    // "04" is the value substitutionClicked sets for a substitution. Such a draft already has its
    // related document, so tick, series and folio are locked. For other drafts only the tick is
    // locked, and series and folio keep the state they had.
    if (qv::RTrim(selTipoRelacion) == QStringLiteral("04")) {
        QVVTiposustitucion = 1;
        Form()->SetEnabled(kSubstitution, false);
        Form()->SetEnabled(kSeries, false);
        Form()->SetEnabled(kFolio, false);
    } else {
        QVVTiposustitucion = 0;
        Form()->SetEnabled(kSubstitution, false);
    }
    showFields();
}

void WABCFACTURAS::ClearFilters()
{
    // With no flag set the person type, the year and the filter go too, and the reload below runs
    // with year, client and filter at 0.
    clearSelection(false, false, false);
    selNumber = QStringLiteral(" ");
    QVVFoliofiscalfact.clear();
    reloadRequested_ = true;
    RefreshGrid();
    showFields();
}

void WABCFACTURAS::documentTypeChosen()
{
    // Only an invoice, type 1, can be a substitution. Choosing another type drops the related
    // document and the tick. Series and folio are not locked here, because AddDocument demands
    // them for credit notes (3) and charge notes (4).
    if (QVVTipdoc == 1) {
        Form()->SetEnabled(kSubstitution, true);
    } else {
        QVVNoserie = QStringLiteral(" ");
        QVVNofolio = QStringLiteral(" ");
        QVVFoliofiscalfact.clear();
        QVVTiposustitucion = 0;
        selTipoRelacion.clear();
        Form()->SetEnabled(kSubstitution, false);
    }
    showFields();
}

void WABCFACTURAS::substitutionClicked()
{
    // Ticking searches at once with the type, series and folio the members hold, so that client
    // and fiscal folio appear before the clerk goes on.
    if (QVVTiposustitucion == 1) {
        Form()->SetEnabled(kUuid, false);
        selTipoRelacion = QStringLiteral("04");
        FindSubstitutedDocument();
        // Once the panel has been told to close, nothing is loaded or shown any more.
        if (markedToEnd_)
            return;
    }
    if (reloadRequested_)
        RefreshGrid();
    showFields();
}

void WABCFACTURAS::FindSubstitutedDocument()
{
    // Searches the issued document by type, series and folio in the current branch and unit, and
    // leaves its answer in members: relatedNotFound, the fiscal folio, the client,
    // previouslySubstituted and movement151. The last two are reset first, so a search that finds
    // nothing does not hand on the answer of an earlier one.
    movement151 = 0;
    previouslySubstituted = 0;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W02257"), Object,
                                QStringLiteral("SELECT alfc, tipcte, numfact, numser, scfc, emfc, tipdoc, FolioFiscal, "
                                               "ncliente, cancelcfd, FacMov151 FROM ZEP.FACT WHERE emfc = ? AND scfc = ? "
                                               "AND tipdoc = ? AND numser = ? AND numfact = ? ORDER BY emfc, scfc"));
    c.SetFetchSize(10);
    c.SetShort(1, frAV8emp);
    c.SetShort(2, frAV9suc);
    // The type is part of the search, so series and folio of a document of another type count as
    // not found. FindRelatedDocument searches without it.
    c.SetShort(3, QVVTipdoc);
    c.SetText(4, QVVNoserie.trimmed());
    c.SetText(5, QVVNofolio.trimmed());
    bool found = false;
    // If several rows match, the last one read gives fiscal folio, client and
    // previouslySubstituted, while a single row with FacMov151 = 1 is enough to set movement151.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        found = true;
        QVVFoliofiscalfact = c.GetText(8).trimmed();
        QVVFnumcli = c.GetLong(9);
        previouslySubstituted = c.GetShort(10);
        if (c.GetShort(11) == 1)
            movement151 = 1;
    }
    c.SetClosable();
    if (!found) {
        relatedNotFound = 1;
        // The fiscal folio is emptied so that the one of an earlier search is not taken for this
        // document. The client stays as it was.
        QVVFoliofiscalfact.clear();
        movement151 = 0;
    } else {
        relatedNotFound = 0;
    }
    showFields();
}

void WABCFACTURAS::FindRelatedDocument()
{
    // The wider search, made when the clerk leaves the folio: the type is read, not asked for. It
    // sets the fiscal folio and relatedNotFound but leaves client, previouslySubstituted and
    // movement151 alone, so AddDocument calls FindSubstitutedDocument where it needs those.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W02258"), Object,
                                QStringLiteral("SELECT alfc, tipcte, numfact, numser, scfc, emfc, FolioFiscal, ncliente, "
                                               "tipdoc FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND numser = ? "
                                               "AND numfact = ? ORDER BY emfc, scfc"));
    c.SetFetchSize(10);
    c.SetShort(1, frAV8emp);
    c.SetShort(2, frAV9suc);
    c.SetText(3, QVVNoserie.trimmed());
    c.SetText(4, QVVNofolio.trimmed());
    bool found = false;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        found = true;
        QVVFoliofiscalfact = c.GetText(7).trimmed();
        const short t = c.GetShort(9);
        // A document of type 1 or 4 lowers the flag. One of another type, such as 3, still gives
        // its fiscal folio but leaves the flag as it was.
        if (t == 1 || t == 4)
            relatedNotFound = 0;
    }
    c.SetClosable();
    if (!found) {
        QVVFoliofiscalfact.clear();
        relatedNotFound = 1;
    }
    if (reloadRequested_)
        RefreshGrid();
    showFields();
}

// Opens the draft screen in mode INS, UPD or DLT. It returns false only in a build without drafts,
// after telling the clerk so.
bool WABCFACTURAS::openDraft(const QString& mode, short& tipdoc, QString& numberText, int& numberValue,
                             QString& series)
{
#if ZEP_ISSUE_WITH_DRAFTS
    TFACTTMP screen;
    // The members are handed over as local copies, so the panel's own values stay as they are
    // whatever the screen does with its arguments. Type, number and series are the variables of
    // the caller, which are copies too.
    short tipcte = QVVTipocli;
    int client = QVVFnumcli;
    short emfc = frAV8emp, scfc = frAV9suc, alfc = frAV10alm, person = QVVTipoper;
    QString m = mode, serx = QVVNoserie, folx = QVVNofolio, uuid = QVVFoliofiscalfact;
    QString branchName = QVVSucnombre, unitName = QVVUninombre, relation = selTipoRelacion, user = frAV67Usuari;
    screen.QVObjDsp(tipdoc, tipcte, client, numberText, emfc, scfc, alfc, m, numberValue, series, person, serx, folx,
                    uuid, branchName, unitName, relation, user);
    return true;
#else
    Q_UNUSED(mode);
    Q_UNUSED(tipdoc);
    Q_UNUSED(numberText);
    Q_UNUSED(numberValue);
    Q_UNUSED(series);
    qv::ShowMessage(QStringLiteral("La captura de documentos no está disponible en esta versión."), qv::MsgButtons::Ok,
                    qv::MsgIcon::Information);
    return false;
#endif
}

void WABCFACTURAS::prepareRelatedDraft(short tipdoc, QString& numberText, int& numberValue, QString& series,
                                       short& notFound)
{
    // The steps build on one another: the draft number, then the series, then the call that gets
    // both together with the related document. notFound carries the outcome: with 2 the caller
    // stops, and with 1 a credit note can still be opened as a new draft. The number is asked for
    // with a copy of the type, so the later calls get the type that came in.
    short t = tipdoc;
    PFOLFAC2_MOD::Execute(frAV8emp, frAV9suc, frAV10alm, t, numberText, numberValue);
    // No number (told already): no draft is made under none.
    if (numberText.isEmpty()) {
        notFound = 2;
        return;
    }
#if ZEP_ISSUE_WITH_DRAFTSUPPORT
    PNUMSERIE_MOD::Execute(frAV8emp, frAV9suc, tipdoc, series);
#endif
    PBUSCAFOLIONC_MOD::Execute(frAV8emp, frAV9suc, series, numberText, QVVNoserie, QVVNofolio, tipdoc, QVVTipocli,
                               notFound);
}

// Type 1 without the tick opens a new draft (INS). With the tick it needs an issued invoice that
// passes four checks and opens the prepared draft (UPD). Type 3 needs series and folio and decides
// the mode by what was found. Type 4 is prepared from the related document only if that one was
// found with movement151 = 1, and is a new draft otherwise. The early returns leave the clerk's
// entries in place, except for an invoice already substituted, which clears them.
void WABCFACTURAS::AddDocument()
{
    if (QVVTipocli == 0 || QVVTipdoc == 0) {
        qv::ShowMessage(QStringLiteral("Necesita el Tipo de Cliente y/o el Tipo de Documento!"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        return;
    }
    if (QVVTipoper == 0) {
        qv::ShowMessage(QStringLiteral("Debe seleccionar el Tipo de Persona"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        return;
    }
    // Both are needed, and a lone blank counts as missing: series "A" with folio " " gives false.
    const bool hasRelated = !QVVNoserie.trimmed().isEmpty() && !QVVNofolio.trimmed().isEmpty();
    short tipdoc = QVVTipdoc;
    QString numberText, series;
    int numberValue = 0;
    short notFound = 0;
    bool opened = false;
    auto info = [](const QString& t) { qv::ShowMessage(t, qv::MsgButtons::Ok, qv::MsgIcon::Information); };
    if (tipdoc == 1 && QVVTiposustitucion != 1) {
        PFOLFAC2_MOD::Execute(frAV8emp, frAV9suc, frAV10alm, tipdoc, numberText, numberValue);
        if (numberText.isEmpty())
            return;   // no number for the draft: told already
        opened = openDraft(QStringLiteral("INS"), tipdoc, numberText, numberValue, series);
    } else if (tipdoc == 1) {
        if (!hasRelated) {
            info(QStringLiteral("Proporcione la Serie y el Folio para continuar Factura"));
            return;
        }
        // The search is repeated because series and folio may have been typed after the tick, and
        // leaving the folio does not refresh previouslySubstituted.
        FindSubstitutedDocument();
        if (relatedNotFound) {
            info(QStringLiteral("La Serie o el Folio NO son correctas ... Factura"));
            return;
        }
        // A complete fiscal folio is a UUID in text form, 32 hexadecimal digits and 4 hyphens, 36
        // characters in all. This refuses a document that was found but has no complete one.
        if (QVVFoliofiscalfact.trimmed().size() != 36) {
            info(QStringLiteral("El Folio Fiscal No es CORRECTO ... Factura  "));
            return;
        }
        if (previouslySubstituted != 0) {
            info(QStringLiteral("El Documento Fue Previamente Sustituido"));
            clearSelection(false, false, true);
            showFields();
            return;
        }
        prepareRelatedDraft(tipdoc, numberText, numberValue, series, notFound);
        if (notFound == 2) return;   // no number, or the copy could not be written: told already
        // UPD and not INS, because prepareRelatedDraft comes before it and the screen opens on
        // that draft.
        opened = openDraft(QStringLiteral("UPD"), tipdoc, numberText, numberValue, series);
    } else if (tipdoc == 3) {
        if (!hasRelated) {
            info(QStringLiteral("Proporcione la Serie y el Folio para continuar N. Credito"));
            return;
        }
        relatedNotFound = 0;
        prepareRelatedDraft(tipdoc, numberText, numberValue, series, notFound);
        if (notFound == 2) return;   // no number, or the copy could not be written: told already
        // INS needs both conditions: notFound 1 with movement151 0 opens a new draft, while
        // notFound 0, or movement151 1, opens the prepared one with UPD.
        const QString mode = (notFound == 1 && movement151 != 1) ? QStringLiteral("INS") : QStringLiteral("UPD");
        opened = openDraft(mode, tipdoc, numberText, numberValue, series);
    } else if (tipdoc == 4) {
        if (!hasRelated) {
            info(QStringLiteral("Proporcione la Serie y el Folio para continuar N Cargo"));
            return;
        }
        FindSubstitutedDocument();
        // A related document that is missing or has movement151 at 0 does not stop a charge note;
        // the clerk starts it as a new draft.
        if (relatedNotFound || movement151 != 1) {
            PFOLFAC2_MOD::Execute(frAV8emp, frAV9suc, frAV10alm, tipdoc, numberText, numberValue);
            if (numberText.isEmpty())
                return;   // no number for the draft: told already
            opened = openDraft(QStringLiteral("INS"), tipdoc, numberText, numberValue, series);
        } else {
            prepareRelatedDraft(tipdoc, numberText, numberValue, series, notFound);
            if (notFound == 2) return;   // no number, or the copy could not be written: told already
            opened = openDraft(QStringLiteral("UPD"), tipdoc, numberText, numberValue, series);
        }
    } else {
        return;
    }
    Q_UNUSED(opened);
    clearSelection(false, false, true);
    showFields();
}

// Refuses, with a message, unless a row was chosen by SelectDocument. True tells the caller that
// the screen was called and the selection can be cleared.
bool WABCFACTURAS::openSelectedDraft(const QString& mode)
{
    if (QVVTipocli == 0 || QVVTipdoc == 0 || selected != 1) {
        qv::ShowMessage(QStringLiteral("Necesita el Tipo de Cliente y/o el Tipo de Documento!"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        return false;
    }
    short tipdoc = QVVTipdoc;
    // Copies, so that the call cannot change the remembered key.
    QString number = selNumber, series = selSeries;
    int value = selNumberValue;
    openDraft(mode, tipdoc, number, value, series);
    return true;
}

void WABCFACTURAS::ModifyDocument()
{
    // A refusal leaves the fields as they are, so the clerk can choose a row and try again.
    if (!openSelectedDraft(QStringLiteral("UPD")))
        return;
    clearSelection(true, true, true);
    showFields();
}

void WABCFACTURAS::DeleteDocument()
{
    if (!openSelectedDraft(QStringLiteral("DLT")))
        return;
    clearSelection(true, false, true);
    // The deleted draft has to leave the grid, and clearSelection asks for no reload by itself.
    reloadRequested_ = true;
    RefreshGrid();
}

void WABCFACTURAS::PreviewDocument()
{
#if ZEP_ISSUE_WITH_DRAFTSUPPORT
    RREPFACPREV1_MOD::Execute(frAV8emp, frAV9suc, 0, selSeries, selNumber, QVVTipocli, QVVTipdoc);
#else
    qv::ShowMessage(QStringLiteral("La vista previa no está disponible en esta versión."), qv::MsgButtons::Ok,
                    qv::MsgIcon::Information);
#endif
    // The selection is dropped after the preview too, so the next action needs the row to be
    // chosen again.
    clearSelection(true, true, true);
    showFields();
}

void WABCFACTURAS::IssueDocument()
{
    // Declared before the first check, so it runs on each way out: a refused selection or the
    // answer No clears the selection as well.
    struct After {
        WABCFACTURAS* p;
        ~After()
        {
            // With the panel on its way out, list and fields are left alone.
            if (p->markedToEnd_)
                return;
            // Clearing comes first because it sets the client to 0, and a waiting reload then
            // reads the list from that client on, with the year and the filter kept.
            p->clearSelection(true, true, true);
            p->RefreshGrid();
            p->showFields();
        }
    } after{this};
    // An empty series means that no row was chosen, since clearSelection empties it and
    // SelectDocument fills it.
    if (selSeries.trimmed().isEmpty() || QVVTipdoc == 0) {
        qv::ShowMessage(QStringLiteral("Necesita Seleccionar el Registro a Imprimir!"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        return;
    }
    if (qv::ShowMessage(QStringLiteral("Datos Correctos?"), qv::MsgButtons::YesNo, qv::MsgIcon::Question, {}, qv::MsgAnswer::No) !=
        qv::MsgAnswer::Yes)
        return;
    qv::ShowMessage(QStringLiteral("A continuación se generará el Comprobante Fiscal Digital en formato XML y se "
                                   "permitirá la impresión del mismo"),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
    // The total of the selected draft (its own key, not the grid's current row).
    qv::Currency total;
    // The total is read again by the draft's key. A draft changed since the list was loaded would
    // otherwise be judged by the older amount in the grid.
    PBUSCADETALLE_MOD::Execute(frAV8emp, frAV9suc, selSeries, QVVTipdoc, selNumber, total);
    if (total <= qv::Currency()) {
        qv::ShowMessage(QStringLiteral("Ese Documento no se puede imprimir porque tiene un valor de 0 o negativo"),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        // Set before RequestClose so that the guard above and substitutionClicked see it and leave
        // the panel alone.
        markedToEnd_ = true;
        RequestClose();
        return;
    }
    revenue::issue::IssueRequest r;
    r.branch = frAV8emp;
    r.unit = frAV9suc;
    r.series = selSeries;
    r.tipdoc = QVVTipdoc;
    // The number as text, with its leading zeros, as the draft's key holds it.
    r.draftNumber = selNumber;
    r.warehouse = frAV10alm;   // the panel lists the drafts of its warehouse
    r.tipcte = QVVTipocli;
    r.tipoCoreNE = selTipoCoreNE;
    r.environment = frAV58Servid;
    // Origin 0 stands for this panel, the one for which PFOLIOSDEF_MOD shows the notice with the
    // definitive folio.
    r.origin = 0;
    if (!cfd_)
        cfd_ = revenue::issue::NewCfdRecord();
    // The list is read again after the issue: its statement is let go first,
    // so that the issue's commit does not have to read the rest of it.
    releaseList();
    if (cfd_)
        qv::data::IgnoreStatus(revenue::issue::IssueDraft(*cfd_, r, approvalNumber_, approvalYear_, issuerCode_),
                               "the issue tells the clerk its outcome; the list is read again whatever it was");
    // releaseList has set this already, but a focus event on the grid during the issue can use the
    // request up. Set again here, it makes the guard's RefreshGrid read the list after the
    // outcome.
    reloadRequested_ = true;
}

void WABCFACTURAS::PenaltyInvoices()
{
    // The penalty panel belongs to another part of the program: opened by
    // its name, with copies of the work area.
    qv::TargetArgs args{.branch = frAV8emp, .unit = frAV9suc, .environment = frAV58Servid};
    // A false answer means the panel could not be opened, and the clerk is told so.
    if (!qv::OpenScreenTarget(QStringLiteral("WFACTPENALIZA"), args))
        qv::ShowMessage(QStringLiteral("Facturas por Penalización no está disponible en esta versión."),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    showFields();
}

// ------------------------------------------------------------------ events

namespace {
QMap<QString, WABCFACTURAS::EventScreen>& eventScreens()
{
    // Built on first use, so a screen can register itself during static start-up without depending
    // on the order in which source files are initialised.
    static QMap<QString, WABCFACTURAS::EventScreen> screens;
    return screens;
}
} // namespace

// A second registration for the same event replaces the first.
void WABCFACTURAS::SetEventScreen(const QString& event, EventScreen open) { eventScreens().insert(event, std::move(open)); }

// The five entry points differ only in the name they pass, and that name is the key under which
// SetEventScreen stores the screen.
void WABCFACTURAS::U28V692() { runEvent(QStringLiteral("U28V692")); }
void WABCFACTURAS::U29V692() { runEvent(QStringLiteral("U29V692")); }
void WABCFACTURAS::U30V692() { runEvent(QStringLiteral("U30V692")); }
void WABCFACTURAS::U31V692() { runEvent(QStringLiteral("U31V692")); }
void WABCFACTURAS::U32V692() { runEvent(QStringLiteral("U32V692")); }

void WABCFACTURAS::runEvent(const QString& event)
{
    // An event without a registered screen gives an empty function, and the call ends quietly at
    // the next check.
    const EventScreen open = eventScreens().value(event);
    if (!open || Busy() || !isOpen())
        return;
    Guard([&] { open(frAV8emp, frAV9suc); });
    // The panel may have been closed while the other screen was up; there is no list to read again
    // then.
    if (!isOpen())
        return;
    // The screen that was opened may have changed the drafts, so the list is read anew.
    RequestReload();
    qv::screens::Trapped([&] { RefreshGrid(); });
}

} // namespace revenue
