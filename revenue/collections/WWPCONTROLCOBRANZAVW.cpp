/*
 * Runs the collections panel in its three variants, which share filters, grid and handlers and
 * differ in buttons, opening bounds and outputs. A change in a filter field goes through
 * storeField into b_, the bounds that list, report and client list are read with, and may raise
 * reloadRequested_. Refresh is where a pending reload is carried out: loadGrid builds the
 * statement from b_ and readPage brings rows into the store page by page. The actions take the
 * marked rows as documents, hand them to the collections functions, raise reloadRequested_ and end
 * in Refresh, so the list shows what the database holds afterwards.
 */
#include "revenue/collections/WWPCONTROLCOBRANZAVW.h"

#include "revenue/collections/CollectionExport.h"
#include "revenue/collections/CollectionReports.h"
#include "revenue/collections/Collections.h"
#include "revenue/collections/CollectionsList.h"
#include "revenue/collections/ListedDocuments.h"
#include "revenue/collections/PREPORTEPDF_MOD.h"
#include "revenue/collections/RRPTCOBROFACTURACION_MOD.h"
#include "revenue/collections/WWPSELECTFORMATO.h"
#include "revenue/collections/WASIGNARFECHAREVISION.h"
#include "revenue/collections/WWPAPLICACOBROFACTURA.h"
#include "revenue/collections/WWPCANCELAFACT.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BoxFocus.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/workbook/Workbook.h"
#include "runtime/data/Status.h"
#include "security/SecurityProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

#include <functional>
#include <limits>
#include <utility>

namespace revenue {

using qv::data::Cursor;
using qv::screens::Bookmark;
namespace col = revenue::collections;

namespace {

// Names the Collections declaration and also the cursors of the lists below, whichever variant is
// open.
const QString kObject = QStringLiteral("WWPCONTROLCOBRANZAVW");
const QString kAmount = QStringLiteral("#,###,###,##0.00;-####,###,##0.00");

// The order matters: Reload hides the warehouse number and name by position, 6 and 7 counting from
// 0, so a column put in before them shifts what it hides. The hidden code columns near the end are
// not spare: STATUS_V01 and TIPDOC_V01 decide which rows may be marked, while the visible
// STATUS_TEXT and TIPDOC_TEXT are for reading.
QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    const auto num = [](const char* f, const char* cap, bool visible = true, int len = 4) {
        return PanelColumn{.field = QString::fromLatin1(f), .caption = QString::fromUtf8(cap), .kind = K::Number,
                           .length = len, .picture = QStringLiteral("###0;-##0"), .visible = visible};
    };
    const auto text = [](const char* f, const char* cap, int len, bool visible = true) {
        return PanelColumn{.field = QString::fromLatin1(f), .caption = QString::fromUtf8(cap), .kind = K::Text,
                           .length = len, .visible = visible};
    };
    const auto date = [](const char* f, const char* cap) {
        return PanelColumn{.field = QString::fromLatin1(f), .caption = QString::fromUtf8(cap), .kind = K::Date,
                           .length = 10, .picture = QStringLiteral("dd/mm/yy")};
    };
    const auto money = [](const char* f, const char* cap) {
        return PanelColumn{.field = QString::fromLatin1(f), .caption = QString::fromUtf8(cap), .kind = K::Money,
                           .length = 16, .picture = kAmount};
    };
    return {
        text("SISNOM_V01", "Sistema", 4),
        num("SISCVE_V01", "CLAVE DEL SISTEMA. 1 - KELD, 2 - ZEP", false),
        num("SUCCVE_V01", "Suc.", false),
        text("SUCDESC_V01", "Sucursal", 60, false),
        num("UOPCVE_V01", "U.O."),
        text("UOPRAZON_V01", "Unidad Operativa", 50),
        num("NUMALM_V01", "Alm."),
        text("ALMDES_V01", "Almacén", 40),
        num("TIPCTE_V01", "TIPO DE CLIENTE", false),
        PanelColumn{.field = QStringLiteral("vSelectFactZEP"), .caption = QStringLiteral("Selecc."), .kind = K::Check,
                    .length = 1, .editable = true},
        text("TIPDOC_TEXT", "Tipo Documento", 15),
        text("SERIE_V01", "Serie", 7),
        text("FOLIO_V01", "Folio", 8),
        date("FECHA_V01", "Fecha"),
        PanelColumn{.field = QStringLiteral("CTECVE_V01"), .caption = QStringLiteral("CLAVE DEL CLIENTE"), .kind = K::Number,
                    .length = 6, .picture = QStringLiteral("#####0;-####0"), .visible = false},
        text("RFC_V01", "R.F.C.", 13),
        text("CTENOM_V01", "Cliente", 100),
        money("SUBTOTAL_V01", "Subtotal"),
        money("IVA_V01", "I.V.A"),
        money("RETENCION_V01", "Retención"),
        money("TOTAL_V01", "Total"),
        date("FECHAREVISION_V01", "Fecha Revisión"),
        num("CANCVE_V01", "Programa"),
        text("DESCCAN_V01", "Programa", 40),
        date("FECHAPAGO_V01", "Fecha Cobro"),
        text("FORMAPAGO_TEXT", "Forma Cobro", 13),
        PanelColumn{.field = QStringLiteral("REFPAGO_V01"), .caption = QStringLiteral("Referencia Cobro"),
                    .kind = K::Money, .length = 10, .picture = QStringLiteral("#########0;-########0")},
        num("CVEBANPAGO_V01", "CLAVE BANCO ABONO", false),
        text("NOMBANPAGO_V01", "Banco Abono", 15),
        text("CUENTAPAGO_V01", "Cuenta Abono", 18),
        text("STATUS_TEXT", "Status", 15),
        num("TIPDOC_V01", "Tipo Documento", false),
        num("FORMAPAGO_V01", "Forma Cobro", false),
        num("STATUS_V01", "Status", false),
        text("NUMSERX_V01", "Cancelada", 7, false),
        text("NUMFACTX_V01", "Con", 8, false),
    };
}

} // namespace

// The three declarations are built on the first call and kept, so the references handed to the
// constructor and to QVStart stay valid for the whole run.
const qv::screens::FormDecl& WWPCONTROLCOBRANZAVW::Declaration(Variant variant)
{
    using qv::screens::DeclaredForm;
    using qv::screens::FormButtonDecl;
    using qv::screens::FormDecl;
    using qv::screens::FormEntry;
    using qv::screens::FormFieldDecl;
    using qv::screens::FormFieldKind;
    using qv::screens::TooLong;
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    // A list the panel reads itself: "<Seleccione>" until it is read.
    const auto read = [s](const char* name, const QVariant& none) {
        return FormFieldDecl{
            .name = s(name),
            .kind = FormFieldKind::List,
            .entries = {{.key = none, .caption = s("<Seleccione>")}},
            .source = {.read = [list = s(name)](const DeclaredForm& f) {
                           // The declaration is shared by the panels of a variant, so the rows are
                           // looked up in the panel that owns the form, under the list's own name.
                           // setRows is what puts them there; before that the lookup gives an
                           // empty list.
                           const auto* panel = qobject_cast<const WWPCONTROLCOBRANZAVW*>(f.parent());
                           return panel ? panel->rows_.value(list) : QList<FormEntry>();
                       },
                       .fixedUntilFilled = true}};
    };
    const auto fixed = [s](const char* name, QList<FormEntry> entries) {
        return FormFieldDecl{.name = s(name), .kind = FormFieldKind::List, .entries = std::move(entries)};
    };
    // The caption, the "all" tick and its list (or box).
    const auto all = [s](const char* tick, const char* text, FormFieldDecl of, const char* caption,
                         bool newRow = true) {
        // The list is put on the row of its tick and named in allOf, which is how the form knows
        // what to empty and disable when the tick is set. The tick comes first in the result, and
        // newRow says whether the pair opens a row.
        of.caption = s(caption);
        of.newRow = false;
        return QList<FormFieldDecl>{{.name = s(tick), .caption = s(text), .kind = FormFieldKind::Tick,
                                     .newRow = newRow, .allOf = of.name},
                                    of};
    };
    const auto date = [s](const char* name, const char* caption, bool newRow = false) {
        return FormFieldDecl{.name = s(name), .caption = s(caption), .kind = FormFieldKind::Date, .calendar = true,
                             .newRow = newRow};
    };
    // Eight digits with clamping give 99999999 as the largest folio, the same upper end that
    // OpeningBounds sets for the follow-up and query variants.
    const auto folio = [s](const char* name, const char* caption) {
        return FormFieldDecl{.name = s(name), .caption = s(caption), .kind = FormFieldKind::Whole, .digits = 8,
                             .calculator = true, .tooLong = TooLong::ClampWithBeep, .newRow = false};
    };
    const auto make = [&](Variant v) {
        QList<FormFieldDecl> fields;
        fields << all("chkQVVVallsistema", "Todos",
                      fixed("cmbQVVVsistemafin", {{.key = 2, .caption = s("ZEP")}, {.key = 1, .caption = s("KELD")}}),
                      "Sistema:")
               << date("edtQVVVfechainicio", "Período facturación del:") << date("edtQVVVfechafin", "al");
        fields << all("chkQVVVallsuc", "Todas", read("cmbQVVVsuccvefin", -1), "Sucursal:")
               << all("chkQVVValluo", "Todas", read("cmbQVVVcveuofin", -1), "U. Operativa:", false);
        fields << all("chkQVVVallalm", "Todos", read("cmbQVVValmcvefin", -1), "Almacén:")
               << all("chkQVVVallseries", "Todas", FormFieldDecl{.name = s("edtQVVVseriefin"), .length = 8}, "Serie:",
                      false)
               << folio("edtQVVVfolioini", "Folio del:") << folio("edtQVVVfoliofin", "al");
        fields << all("chkQVVVallstatus", "Todos",
                      fixed("cmbQVVVstatusfacturafin", {{.key = 0, .caption = s("Pendiente de Cobro")},
                                                        {.key = 1, .caption = s("Cobradas")},
                                                        {.key = -1, .caption = s("Canceladas")}}),
                      "Estatus:")
               << all("chkQVVValltipdocto", "Todos",
                      fixed("cmbQVVVtipodocumentofin", {{.key = 1, .caption = s("Facturas")},
                                                        {.key = 3, .caption = s("Notas de Crétido")},
                                                        {.key = 4, .caption = s("Notas de Cargo")}}),
                      "Tipo documento:", false);
        fields << all("chkQVVVallcanal", "Todos", read("cmbQVVVcanalfin", -1), "Programa:")
               << date("edtQVVVfecharevini", "Período de revisión del:") << date("edtQVVVfecharevfin", "al");
        FormFieldDecl clients = read("cmbQVVVctenomini", s("all"));
        clients.chars = 40;
        fields << all("chkQVVVallcte", "Todos", clients, "Cliente:");
        // This field exists in two variants out of three, which is why showFilters asks for the
        // widget before it writes the text.
        if (v != Variant::Collections)
            fields << FormFieldDecl{.name = s("edtQVVRfc"), .caption = s("R.F.C.:"), .length = 13, .newRow = false};

        // The handlers take the focused field themselves, directly or through Refresh, and run the
        // form's check there; the buttons therefore ask for none beforehand.
        const auto button = [s](const char* name, const char* text, const char* action) {
            return FormButtonDecl{.name = s(name), .text = s(text), .action = s(action), .checksFirst = false};
        };
        QList<FormButtonDecl> buttons{button("Btnmarcar", "Marcar Todas", "markAll")};
        if (v == Variant::Collections)
            buttons << button("Btn_cance1", "Aplicar Cobro", "apply")
                    << button("Btnundo", "Quitar datos de Cobro", "undo")
                    << button("qvBtn80", "Quita Fecha de Revisión", "clearReview")
                    << button("Btnexcel", "Imprimir", "printOrExport");
        else if (v == Variant::FollowUp)
            buttons << button("Btn_cance1", "Asignar Fecha de Revisión", "assignReview")
                    << button("qvBtn81", "Cancelar Documento", "cancel") << button("Btnexcel", "Enviar a Excel", "export")
                    << button("qvBtn79", "PDF", "print");
        else
            buttons << button("Btnexcel", "Enviar a Excel", "export") << button("qvBtn78", "PDF", "print");
        buttons << button("Btn_refres", "Renovar", "reload")
                << FormButtonDecl{.name = s("Btn_cancel"), .text = s("Salir"), .closes = true};
        // The actions are derived from the buttons of the variant, so a button added above needs
        // an entry in the constructor's hooks and nothing else here. A closing button has no
        // action to connect.
        QStringList actions;
        for (const FormButtonDecl& b : buttons)
            if (!b.closes)
                actions << b.action;
        return FormDecl{.object = v == Variant::Collections ? kObject
                                  : v == Variant::FollowUp  ? s("WWSEGUIMIENTOX")
                                                            : s("WWCONSULTASX"),
                        .caption = v == Variant::Collections ? s("Control Cobranza")
                                   : v == Variant::FollowUp  ? s("Seguimiento")
                                                             : s("Consultas"),
                        .helpTopic = v == Variant::Collections ? s("HLP_WwpControlCobranzaVW.htm")
                                     : v == Variant::FollowUp  ? s("HLP_WWSeguimientoX.htm")
                                                               : s("HLP_WWConsultasX.htm"),
                        .dateTitle = v == Variant::Collections ? s("wpControlCobranzaVW")
                                     : v == Variant::FollowUp  ? s("WSeguimientoX")
                                                               : s("WConsultasX"),
                        .left = 45,
                        .top = 360,
                        .width = 15315,
                        .height = 8550,
                        .fields = fields,
                        .ranges = {{.from = s("edtQVVVfechainicio"), .to = s("edtQVVVfechafin")},
                                   {.from = s("edtQVVVfolioini"), .to = s("edtQVVVfoliofin")},
                                   {.from = s("edtQVVVfecharevini"), .to = s("edtQVVVfecharevfin")}},
                        .buttons = buttons,
                        .actions = actions};
    };
    static const FormDecl collections = make(Variant::Collections);
    static const FormDecl followUp = make(Variant::FollowUp);
    static const FormDecl query = make(Variant::Query);
    return variant == Variant::Collections ? collections : variant == Variant::FollowUp ? followUp : query;
}

WWPCONTROLCOBRANZAVW::WWPCONTROLCOBRANZAVW() : WWPCONTROLCOBRANZAVW(Variant::Collections) {}

WWPCONTROLCOBRANZAVW::WWPCONTROLCOBRANZAVW(Variant variant)
    : DeclaredPanel(Declaration(variant), {.grid = QStringLiteral("ctrS36gs"),
                                           .columns = Columns(),
                                           .tick = {.column = QStringLiteral("vSelectFactZEP")},
                                           .selectsCells = true,
                                           .datesSort = true,
                                           .escapeCloses = false,
                                           .rules = {.traps = false}}),
      variant_(variant)
{
    setMenuMode(MenuMode::OwnButtons);

    qv::screens::DeclaredForm* form = Form();
    // A change, a field being left and a pick from a calendar or calculator come in separately.
    // The first may narrow other lists through fieldChanged; the other two store the value of the
    // one field.
    form->changed = [this](const QString& field) { fieldChanged(field); };
    form->left = [this](const QString& field) {
        storeField(field);
        showFilters();
    };
    // A date from the calendar or a folio from the calculator goes into the
    // filter at once and asks no reload: the list shows it at the next refresh.
    form->picked = [this](const QString& field) {
        // The flag is put back to what it was, not cleared: a reload already asked for by another
        // field must still run, while this value alone asks for none.
        const bool pending = reloadRequested_;
        storeField(field);
        reloadRequested_ = pending;
    };
    // A list left takes what it shows.
    for (const qv::screens::FormFieldDecl& f : Declaration(variant_).fields)
        if (f.kind == qv::screens::FormFieldKind::List)
            qv::OnLeave(form->Widget(f.name), this, [this, name = f.name] {
                // Focus also moves while the panel is not open, and the bounds must not take
                // values from the lists then.
                if (!isOpen())
                    return;
                Form()->TakeAll();
                storeField(name);
            });
    // A mark is refused at once, while the click or the key that set it is
    // still being handled.
    SetHooks({.refresh = [this] { Reload(); }, .mayTick = [this](Bookmark bm, bool on) { return markAllowed(bm, on); }});
    // Holds the handlers of the three variants together. The loop below connects those the variant
    // declares; an action without an entry gives a null pointer and is skipped.
    const QMap<QString, void (WWPCONTROLCOBRANZAVW::*)()> hooks{
        {QStringLiteral("markAll"), &WWPCONTROLCOBRANZAVW::MarkAll},
        {QStringLiteral("apply"), &WWPCONTROLCOBRANZAVW::ApplyCollection},
        {QStringLiteral("undo"), &WWPCONTROLCOBRANZAVW::UndoCollection},
        {QStringLiteral("clearReview"), &WWPCONTROLCOBRANZAVW::ClearReview},
        {QStringLiteral("printOrExport"), &WWPCONTROLCOBRANZAVW::PrintOrExport},
        {QStringLiteral("assignReview"), &WWPCONTROLCOBRANZAVW::AssignReview},
        {QStringLiteral("cancel"), &WWPCONTROLCOBRANZAVW::CancelDocuments},
        {QStringLiteral("export"), &WWPCONTROLCOBRANZAVW::ExportWorkbook},
        {QStringLiteral("print"), &WWPCONTROLCOBRANZAVW::PrintReport},
        {QStringLiteral("reload"), &WWPCONTROLCOBRANZAVW::Reload},
    };
    for (const QString& a : Declaration(variant_).actions)
        if (const auto hook = hooks.value(a))
            On(a, [this, hook] { (this->*hook)(); });
}

WWPCONTROLCOBRANZAVW::~WWPCONTROLCOBRANZAVW() = default;

// Brings the panel back to its state before opening. The rows of the lists are cleared before the
// form starts, because the lists read them from rows_ and would otherwise show those of the
// previous opening. The day is read here once, and QVStart derives its date windows from it.
void WWPCONTROLCOBRANZAVW::qv_Init_all()
{
    b_ = Bounds();
    today_ = qv::Date::Today().datePart();
    reloadRequested_ = false;
    loads_ = 0;
    markAllValue_ = 1;
    page_ = nullptr;
    DeclaredPanel::qv_Init_all();
    rows_.clear();
    Form()->Start();   // the fixed lists, "<Seleccione>" in those read later
}

namespace {

// 0 and 1 both count as not pinned: branch 1 with unit 1 opens the panel over the whole range,
// while branch 1 with unit 5 pins it to that branch and unit.
bool pinnedTo(short branch, short unit) { return branch > 1 || unit > 1; }

} // namespace

// Gives the bounds a panel opens with; it depends on nothing but its arguments, so
// PlanFirstReading gets the same ones without a panel. Ranges include both ends: branch 3 with
// unit 2 gives 3 to 3 and 2 to 2. Bounds not set here keep the defaults of Bounds. A wide range
// must match what allBoxChanged sets for the same "all" tick, such as 0 to 9999 for the
// warehouses.
WWPCONTROLCOBRANZAVW::Bounds WWPCONTROLCOBRANZAVW::OpeningBounds(Variant variant, short branch, short unit,
                                                                const qv::Date& today)
{
    Bounds b;
    if (pinnedTo(branch, unit)) {
        b.sucLo = b.sucHi = branch;
        b.uopLo = b.uopHi = unit;
    } else {
        b.sucHi = b.uopHi = 99;
    }
    b.almLo = 0;
    b.almHi = 9999;
    b.cteLo.clear();
    b.cteHi = QString(300, QLatin1Char('Z'));
    // The invoicing window runs from the first of the month: opened on 17 May, it covers 1 to 17
    // May.
    b.fecIni = qv::Date::fromYmd(today.year(), today.month(), 1);
    b.fecFin = today;
    if (variant == Variant::Collections) {
        // The review window reaches back to 1 January, wider than the invoicing one.
        b.revIni = qv::Date::fromYmd(today.year(), 1, 1);
        b.revFin = today;
    } else {
        // no review window: the follow-up lists documents without review date
        b.revIni = b.revFin = qv::Date();
        b.folHi = 99999999;
        b.rfc.clear();
    }
    b.canHi = 99999;
    return b;
}

// Prepares the first page's statement before a panel is opened. It helps as long as it is the
// statement loadGrid will build, so it takes the same opening bounds, the same page size and no
// starting row. A change to how QVStart sets its bounds has to be followed here.
void WWPCONTROLCOBRANZAVW::PlanFirstReading(Variant variant, short branch, short unit)
{
    // The variant becomes a list kind through its number, so the two enumerations must keep the
    // same order. loadGrid relies on this too.
    const auto pages = col::ListPages(col::ListKind(int(variant)),
                                      OpeningBounds(variant, branch, unit, qv::Date::Today().datePart()));
    if (pages)
        pages(PageSize, nullptr).PlanAhead();
}

// Sets fields and bounds for an opening. The fields are first enabled one and all, since an
// earlier opening may have left some disabled; then the bounds are taken, ticks and lists are set
// to agree with them, and the lists are filled. showFilters comes last because the fill methods
// change bounds as well.
void WWPCONTROLCOBRANZAVW::QVStart()
{
    for (const qv::screens::FormFieldDecl& f : Declaration(variant_).fields)
        Form()->SetEnabled(f.name, true);
    const auto tick = [this](const char* name, bool on) { Form()->SetTicked(QString::fromLatin1(name), on); };
    const auto enable = [this](const char* name, bool on) { Form()->SetEnabled(QString::fromLatin1(name), on); };
    b_ = OpeningBounds(variant_, frAV70pSucCv, frAV71pUOCve, today_);
    if (pinnedTo(frAV70pSucCv, frAV71pUOCve)) {
        tick("chkQVVVallsuc", false);
        tick("chkQVVValluo", false);
        tick("chkQVVVallalm", false);
        enable("chkQVVVallsuc", false);
        enable("chkQVVValluo", false);
        fillUnits();   // which widens the unit's range: the opening's is given back
        // Must stand between the two fills: fillWarehouses reads the warehouses of the unit in
        // uopHi, and with the 99 left by fillUnits it would ask for those of unit 99.
        b_.uopLo = b_.uopHi = frAV71pUOCve;
        fillWarehouses();
    } else {
        for (const char* n : {"chkQVVVallsuc", "chkQVVValluo", "chkQVVVallalm"})
            tick(n, true);
    }
    // With "all systems" ticked, as it is a few lines below, no single client can be chosen, so
    // the client tick is set and locked along with its list. Clearing the system tick releases it
    // in allBoxChanged.
    tick("chkQVVVallcte", true);
    enable("chkQVVVallcte", false);
    enable("cmbQVVVctenomini", false);
    for (const char* n : {"chkQVVVallstatus", "chkQVVValltipdocto", "chkQVVVallseries", "chkQVVVallsistema",
                          "chkQVVVallcanal"})
        tick(n, true);
    for (const char* n : {"cmbQVVVstatusfacturafin", "cmbQVVVtipodocumentofin", "cmbQVVVsistemafin", "cmbQVVVcanalfin"})
        enable(n, false);
    enable("edtQVVVseriefin", false);
    markAllValue_ = 1;
    Button(QStringLiteral("Btnmarcar"))->setText(QStringLiteral("Marcar Todas"));
    fillBranches();
    fillChannels();
    for (const char* n : {"cmbQVVVsuccvefin", "cmbQVVVcveuofin", "cmbQVVValmcvefin"})
        enable(n, false);
    showFilters();
}

// Drops the page reader and the rows, then rebinds the model so that the grid does not go on
// showing rows the store no longer has.
void WWPCONTROLCOBRANZAVW::QVRelease()
{
    DeclaredPanel::QVRelease();
    page_ = nullptr;
    Store().clear();
    Model()->rebind();
}

// --- filters -------------------------------------------------------------------

void WWPCONTROLCOBRANZAVW::fieldChanged(const QString& field)
{
    // The name's prefix tells the kind of field: chk for an "all" tick, cmb for a list, edt for a
    // box. A tick sets whole ranges, a list goes on to narrow its range, a box is just stored.
    if (field.startsWith(u"chk")) {
        allBoxChanged(field);
    } else {
        // Storing comes first: listChosen copies the bound written here to the other end of the
        // range.
        storeField(field);
        if (field.startsWith(u"cmb"))
            listChosen(field);
    }
    showFilters();
}

// The field that has the focus, taken as leaving it would (a date that is no
// date told).
void WWPCONTROLCOBRANZAVW::takeFocused()
{
    // Does nothing when the focus is outside the panel or on a widget that is not a form field,
    // such as the grid. Handlers call this at their start because a shortcut or a button may act
    // while a value just typed is still in its box, not yet in b_.
    QWidget* f = QApplication::focusWidget();
    if (!f || !isAncestorOf(f) || Form()->Widget(f->objectName()) != f)
        return;
    Form()->Check();
    storeField(f->objectName());
}

// Stores the date shown and asks for a reload if it differs from the bound. A text that is no date
// counts as the empty date, so it can change the bound too.
void WWPCONTROLCOBRANZAVW::readDateField(const QString& field, qv::Date& bound)
{
    const qv::Date before = bound;
    bound = Form()->DateOf(field);   // the empty date for one that is no date
    if (!(bound == before))
        reloadRequested_ = true;
}

// Moves one field's value into b_ and asks for a reload when it differs from what was there;
// storing the same value again costs no reading. For the lists it writes one end of the range, the
// upper one except for the client, and leaves the other end to listChosen. A name it does not know
// is ignored.
void WWPCONTROLCOBRANZAVW::storeField(const QString& n)
{
    if (n.startsWith(u"cmb")) {
        const QVariant key = Form()->KeyOf(n);
        const auto set = [&](auto& bound, auto value) {
            if (bound != value)
                reloadRequested_ = true;
            bound = value;
        };
        // The client goes into the lower end, unlike the other lists, and listChosen copies it
        // upwards. A list without a valid key gives an empty client here and 0 in the number
        // lists.
        if (n == u"cmbQVVVctenomini")
            set(b_.cteLo, key.isValid() ? key.toString() : QString());
        else if (n == u"cmbQVVVsuccvefin")
            set(b_.sucHi, short(key.toInt()));
        else if (n == u"cmbQVVVcveuofin")
            set(b_.uopHi, short(key.toInt()));
        else if (n == u"cmbQVVValmcvefin")
            set(b_.almHi, short(key.toInt()));
        else if (n == u"cmbQVVVsistemafin")
            set(b_.sisHi, short(key.toInt()));
        else if (n == u"cmbQVVVstatusfacturafin")
            set(b_.stHi, short(key.toInt()));
        else if (n == u"cmbQVVVtipodocumentofin")
            set(b_.docHi, key.toInt());
        else if (n == u"cmbQVVVcanalfin")
            set(b_.canHi, key.toInt());
        return;
    }
    if (n == u"edtQVVVfechainicio")
        readDateField(n, b_.fecIni);
    else if (n == u"edtQVVVfechafin")
        readDateField(n, b_.fecFin);
    else if (n == u"edtQVVVfecharevini")
        readDateField(n, b_.revIni);
    else if (n == u"edtQVVVfecharevfin")
        readDateField(n, b_.revFin);
    else if (n == u"edtQVVVfolioini" || n == u"edtQVVVfoliofin") {
        // A reference to whichever end the field stands for, so that comparing and storing are
        // written once for both.
        int& bound = n == u"edtQVVVfolioini" ? b_.folLo : b_.folHi;
        const int v = Form()->WholeOf(n);
        if (v != bound)
            reloadRequested_ = true;
        bound = v;
    } else if (n == u"edtQVVRfc") {
        // " abc1 " is stored as "ABC1". The comparison is made on that form, so retyping the same
        // text in lower case asks for no reload.
        const QString v = Form()->TextOf(n).trimmed().toUpper();
        if (v != b_.rfc)
            reloadRequested_ = true;
        b_.rfc = v;
    } else if (n == u"edtQVVVseriefin") {
        const QString v = Form()->TextOf(n);
        if (col::OneBlankIfEmpty(v) != col::OneBlankIfEmpty(b_.serLo))
            reloadRequested_ = true;
        b_.serLo = v;
        // Without the "all series" tick the range is the one series typed. With it, the upper end
        // set by allBoxChanged has to stay, or the range would shrink to that single series.
        if (!Form()->Ticked(QStringLiteral("chkQVVVallseries")))
            b_.serHi = v;
    }
}

// Narrows a range to the value chosen, which storeField has just put in one end: status 1 becomes
// 1 to 1. Branch and unit also lead on: a branch brings its units, a unit its warehouses. It must
// run after storeField, or it would copy the earlier value.
void WWPCONTROLCOBRANZAVW::listChosen(const QString& n)
{
    const auto ticked = [this](const char* box) { return Form()->Ticked(QString::fromLatin1(box)); };
    if (n == u"cmbQVVVsuccvefin") {
        // While the tick is set the list stands for nothing, so the key storeField took from it is
        // replaced by the whole range.
        if (ticked("chkQVVVallsuc")) {
            b_.sucLo = 0;
            b_.sucHi = 99;
        } else {
            b_.sucLo = b_.sucHi;
            fillUnits();
        }
    } else if (n == u"cmbQVVVcveuofin") {
        if (ticked("chkQVVValluo")) {
            b_.uopLo = 0;
            b_.uopHi = 99;
        } else {
            b_.uopLo = b_.uopHi;
            fillWarehouses();
        }
    } else if (n == u"cmbQVVValmcvefin") {
        b_.almLo = b_.almHi;
    } else if (n == u"cmbQVVVsistemafin") {
        // Choosing a system makes the next press of the button mark again, not clear. Flag and
        // text change together here, as they do in MarkAll and QVStart.
        markAllValue_ = 1;
        Button(QStringLiteral("Btnmarcar"))->setText(QStringLiteral("Marcar Todas"));
        b_.sisLo = b_.sisHi;
    } else if (n == u"cmbQVVVstatusfacturafin") {
        b_.stLo = b_.stHi;
    } else if (n == u"cmbQVVVtipodocumentofin") {
        b_.docLo = b_.docHi;
    } else if (n == u"cmbQVVVcanalfin") {
        b_.canLo = b_.canHi;
    } else if (n == u"cmbQVVVctenomini") {
        // The direction is reversed for the client because storeField keeps the name in the lower
        // end.
        b_.cteHi = b_.cteLo;
    }
}

// An "all" tick changed by the user; the form has already emptied and
// disabled its list when ticked, and enabled it when cleared.
void WWPCONTROLCOBRANZAVW::allBoxChanged(const QString& n)
{
    // The branches below set the bounds of a tick and of the filters that hang from it, without
    // raising reloadRequested_ themselves; Reload raises it. Setting a tick gives the whole range.
    // Clearing most of them closes the range on one end until a value is chosen: branches 0 to 99
    // become 99 to 99, then 3 to 3 once branch 3 is picked.
    const bool set = Form()->Ticked(n);
    const auto tick = [this](const char* name) { Form()->SetTicked(QString::fromLatin1(name), true); };
    const auto enable = [this](const char* name, bool on) { Form()->SetEnabled(QString::fromLatin1(name), on); };
    // A warehouse is listed for one branch and one unit. Once either becomes "all", the list is
    // emptied and the range opened again, so that a warehouse chosen earlier does not go on
    // narrowing the list unseen.
    const auto allWarehouses = [&] {
        tick("chkQVVVallalm");
        setRows(QStringLiteral("cmbQVVValmcvefin"), {});
        b_.almLo = 0;
        b_.almHi = 9999;
        enable("cmbQVVValmcvefin", false);
    };
    if (n == u"chkQVVVallsuc") {
        if (set) {
            b_.sucLo = 0;
            b_.sucHi = 99;
            // Units are listed for a single branch, so "all branches" takes the unit filter back
            // to its whole range, and the warehouses with it.
            setRows(QStringLiteral("cmbQVVVcveuofin"), {});
            tick("chkQVVValluo");
            b_.uopLo = 0;
            b_.uopHi = 99;
            enable("cmbQVVVcveuofin", false);
            allWarehouses();
        } else {
            b_.sucLo = b_.sucHi;
        }
    } else if (n == u"chkQVVValluo") {
        if (set) {
            b_.uopLo = 0;
            b_.uopHi = 99;
            allWarehouses();
        } else {
            b_.uopLo = b_.uopHi;
        }
    } else if (n == u"chkQVVVallalm") {
        if (set) {
            b_.almLo = 0;
            b_.almHi = 9999;
        } else {
            b_.almLo = b_.almHi;
        }
    } else if (n == u"chkQVVVallsistema") {
        // Clients are read for one system, and fillClients gives an empty list while this tick is
        // set. The client filter is therefore opened and locked here, and clearing the tick just
        // unlocks it.
        if (set) {
            b_.sisLo = 0;
            b_.sisHi = 99;
            tick("chkQVVVallcte");
            enable("chkQVVVallcte", false);
            enable("cmbQVVVctenomini", false);
            b_.cteLo.clear();
            b_.cteHi = QString(300, QLatin1Char('Z'));
        } else {
            enable("chkQVVVallcte", true);
        }
    } else if (n == u"chkQVVVallstatus") {
        // The range starts at -1 because cancelled documents have that status; from 0 they would
        // be missing. Clearing the tick leaves the bounds as they are until a status is chosen,
        // and the document types below work the same way.
        if (set) {
            b_.stLo = -1;
            b_.stHi = 9;
        }
    } else if (n == u"chkQVVValltipdocto") {
        if (set) {
            b_.docLo = 0;
            b_.docHi = 99999;
        }
    } else if (n == u"chkQVVVallcanal") {
        if (set) {
            b_.canLo = 0;
            b_.canHi = 99999;
        } else {
            b_.canLo = b_.canHi;
        }
    } else if (n == u"chkQVVVallseries") {
        // Seven letters, the length of the grid's series column, form the upper end, with the
        // empty text as the lower one. Clearing the tick closes the range on the empty series
        // until one is typed.
        if (set) {
            b_.serHi = QStringLiteral("ZZZZZZZ");
            b_.serLo.clear();
        } else {
            b_.serHi = b_.serLo;
        }
    } else if (n == u"chkQVVVallcte") {
        if (set) {
            b_.cteLo.clear();
            b_.cteHi = QString(300, QLatin1Char('Z'));
        } else {
            // The client names are read at this moment, with the system, branch, unit, warehouse
            // and starting date in force. When those change later, the tick has to be set and
            // cleared again for the list to follow.
            b_.cteHi = b_.cteLo;
            fillClients();
        }
    }
}

// The filters' values shown again (only those that differ from what the
// fields hold: a date the user is being told about stays as it is).
void WWPCONTROLCOBRANZAVW::showFilters()
{
    // A value is written after comparing, so a field that already agrees is not set again. This
    // matters because the method runs after each change and also while the user is still in a box.
    const auto select = [this](const char* name, const QVariant& key) {
        const QString n = QString::fromLatin1(name);
        if (Form()->KeyOf(n) != key)
            Form()->SetKey(n, key);
    };
    // The lists show the same end that storeField writes: the upper one for numbers, the lower one
    // for the client. Reading the other end here would show a value the next storeField does not
    // put back.
    select("cmbQVVVsistemafin", int(b_.sisHi));
    select("cmbQVVVsuccvefin", int(b_.sucHi));
    select("cmbQVVVcveuofin", int(b_.uopHi));
    select("cmbQVVValmcvefin", int(b_.almHi));
    select("cmbQVVVstatusfacturafin", int(b_.stHi));
    select("cmbQVVVtipodocumentofin", b_.docHi);
    select("cmbQVVVcanalfin", b_.canHi);
    select("cmbQVVVctenomini", b_.cteLo);
    const auto date = [this](const char* name, const qv::Date& d) {
        const QString n = QString::fromLatin1(name);
        if (!(Form()->DateOf(n) == d))
            Form()->SetDate(n, d);
    };
    date("edtQVVVfechainicio", b_.fecIni);
    date("edtQVVVfechafin", b_.fecFin);
    date("edtQVVVfecharevini", b_.revIni);
    date("edtQVVVfecharevfin", b_.revFin);
    const auto whole = [this](const char* name, int v) {
        const QString n = QString::fromLatin1(name);
        if (Form()->WholeOf(n) != v)
            Form()->SetWhole(n, v);
    };
    whole("edtQVVVfolioini", b_.folLo);
    whole("edtQVVVfoliofin", b_.folHi);
    const auto text = [this](const QString& n, const QString& v) {
        if (Form()->Widget(n) && Form()->TextOf(n) != v)
            Form()->SetText(n, v);
    };
    text(QStringLiteral("edtQVVVseriefin"), b_.serLo);
    text(QStringLiteral("edtQVVRfc"), b_.rfc);
}

// The rows go into rows_ before the list is filled, because filling calls back into the
// declaration's read function, which looks them up there. In the other order the list would show
// the previous rows.
void WWPCONTROLCOBRANZAVW::setRows(const QString& list, const QList<qv::screens::FormEntry>& rows)
{
    rows_.insert(list, rows);
    Form()->FillList(list);
}

// Reads the branches into the list. The rows are collected outside Trapped and handed over after
// it, so an error leaves the list with what was read up to then, perhaps nothing. The other fill
// methods work the same way.
void WWPCONTROLCOBRANZAVW::fillBranches()
{
    QList<qv::screens::FormEntry> rows;
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        // Where RTRIM of blanks gives null, as in Oracle, the condition drops names made of blanks
        // and keeps rows whose name is null.
        Cursor& q = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06003"), kObject,
                                    QStringLiteral("SELECT SucDesc, SucCve FROM ZEP.VW_SUCURSAL_VOSK WHERE "
                                                   "NOT (RTRIM(SucDesc) IS NULL AND SucDesc IS NOT NULL) ORDER BY SucDesc"));
        q.SetFetchSize(15);
        for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
            rows << qv::screens::FormEntry{.key = int(q.GetShort(2)), .caption = q.GetText(1).left(60)};
        q.SetClosable();
    });
    setRows(QStringLiteral("cmbQVVVsuccvefin"), rows);
}

// Reads the units of the branch in sucHi, which must be a single branch by then and not the 99 of
// "all". As a side effect it opens the upper end of the unit range, so a caller that needs a given
// unit has to set it again afterwards, as QVStart does.
void WWPCONTROLCOBRANZAVW::fillUnits()
{
    QList<qv::screens::FormEntry> rows;
    b_.uopHi = 99;
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& q = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("W06004"), kObject,
            QStringLiteral("SELECT UopCve, UopRazon, SucCve FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? "
                           "AND RTRIM(UopRazon) IS NOT NULL AND INSTR(UPPER(UopRazon), 'ALIMENTARIO') = 0 "
                           "AND UopCve > 0 ORDER BY UopRazon"));
        q.SetFetchSize(15);
        q.SetShort(1, b_.sucHi);
        for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
            rows << qv::screens::FormEntry{.key = int(q.GetShort(1)), .caption = q.GetText(2).left(50)};
        q.SetClosable();
    });
    setRows(QStringLiteral("cmbQVVVcveuofin"), rows);
}

// Reads the warehouses of one branch and one unit, taken from the upper ends of their ranges; both
// must be narrowed before the call. It also sets the upper end of the warehouse range to 9999,
// which takes the place of a warehouse chosen earlier.
void WWPCONTROLCOBRANZAVW::fillWarehouses()
{
    QList<qv::screens::FormEntry> rows;
    b_.almHi = 9999;
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& q = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06006"), kObject,
                                    QStringLiteral("SELECT SucCve, UopCve, AlmCve, AlmDes FROM ZEP.VW_ALM_VOSK "
                                                   "WHERE SucCve = ? AND UopCve = ? ORDER BY AlmDes"));
        q.SetFetchSize(15);
        q.SetShort(1, b_.sucHi).SetShort(2, b_.uopHi);
        for (int st = q.FetchFirst(); st == 0; st = q.FetchNext())
            rows << qv::screens::FormEntry{.key = int(q.GetShort(3)), .caption = q.GetText(4).left(40)};
        q.SetClosable();
    });
    setRows(QStringLiteral("cmbQVVValmcvefin"), rows);
}

void WWPCONTROLCOBRANZAVW::fillChannels()
{
    QList<qv::screens::FormEntry> rows;
    b_.canHi = 99999;
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        // The programmes come from the catalogue connection, or from the default one when that has
        // not been set up.
        const short conn = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Conncataoracle);
        Cursor& q = Cursor::Declare(conn, QStringLiteral("W06007"), kObject,
                                    QStringLiteral("SELECT CanalDes, CanalCve FROM CATALOGOS.CANAL ORDER BY CanalCve"));
        q.SetFetchSize(15);
        for (int st = q.FetchFirst(); st == 0; st = q.FetchNext()) {
            const int key = q.GetLong(2);
            // Code 12 with the name "Norte" is shown as "12 - Norte". The rows are ordered by
            // code, so the list runs by the number shown and not by name.
            rows << qv::screens::FormEntry{.key = key, .caption = QString::number(key) + QStringLiteral(" - ") + q.GetText(1).left(35)};
        }
        q.SetClosable();
    });
    setRows(QStringLiteral("cmbQVVVcanalfin"), rows);
}

// Reads the clients that fit the current filters. With "all systems" ticked the list is emptied
// without a query. Of the invoicing window the query uses the first day alone, so clients with
// documents after its last day are offered as well.
void WWPCONTROLCOBRANZAVW::fillClients()
{
    QList<qv::screens::FormEntry> rows;
    if (Form()->Ticked(QStringLiteral("chkQVVVallsistema"))) {
        setRows(QStringLiteral("cmbQVVVctenomini"), rows);
        return;
    }
    // Branch and unit are limited twice in the statement: once by the filters and once by the
    // panel's own values. The second pair keeps a pinned panel inside its branch and unit whatever
    // the filters hold; when not pinned it is 0 to 99. The test is the one pinnedTo makes.
    const bool pinned = frAV70pSucCv > 1 || frAV71pUOCve > 1;
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& q = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("W06005"), kObject,
            QStringLiteral("SELECT NOMCLIENTESC, FactDate, numalm, UopCve, SucCve, SISCVE_V01 FROM ZEP.VW_CATCTEKELD "
                           "WHERE SISCVE_V01 <= ? AND SucCve >= ? AND SucCve <= ? AND UopCve >= ? AND UopCve <= ? "
                           "AND SucCve >= ? AND SucCve <= ? AND UopCve >= ? AND UopCve <= ? "
                           "AND numalm >= ? AND numalm <= ? AND FactDate >= ? "
                           "AND RTRIM(LTRIM(NOMCLIENTESC)) IS NOT NULL AND RTRIM(REPLACE(NOMCLIENTESC, '*', '')) IS NOT NULL "
                           "AND RTRIM(REPLACE(NOMCLIENTESC, '.', '')) IS NOT NULL AND SISCVE_V01 >= ? "
                           "ORDER BY SISCVE_V01 DESC, NOMCLIENTESC, FactDate DESC, SucCve, UopCve, numalm"));
        q.SetFetchSize(15);
        // The two ends of the system range are far apart in the statement: parameter 1 is the
        // upper end and 13 the lower. Parameters 2 to 5 are the filters' ranges, 6 to 9 the
        // panel's own.
        q.SetShort(1, b_.sisHi).SetShort(2, b_.sucLo).SetShort(3, b_.sucHi).SetShort(4, b_.uopLo).SetShort(5, b_.uopHi)
            .SetShort(6, pinned ? frAV70pSucCv : short(0)).SetShort(7, pinned ? frAV70pSucCv : short(99))
            .SetShort(8, pinned ? frAV71pUOCve : short(0)).SetShort(9, pinned ? frAV71pUOCve : short(99))
            .SetShort(10, b_.almLo).SetShort(11, b_.almHi).SetDate(12, b_.fecIni).SetShort(13, b_.sisLo);
        for (int st = q.FetchFirst(); st == 0; st = q.FetchNext()) {
            const QString name = q.GetText(1);
            // The key keeps the name as it was read, since it becomes the client bound compared in
            // later queries; the trimmed text is just for show.
            rows << qv::screens::FormEntry{.key = name, .caption = name.trimmed()};
        }
        q.SetClosable();
    });
    setRows(QStringLiteral("cmbQVVVctenomini"), rows);
}

// --- grid ----------------------------------------------------------------------

void WWPCONTROLCOBRANZAVW::loadGrid()
{
    ++loads_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The previous list's reading is stopped before its state is taken apart, since the functions
    // given to ReadPaged use page_, last_ and the store. Resetting last_ makes the new list start
    // at its first row.
    StopReading();
    page_ = nullptr;
    Store().clear();
    last_.reset();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        // Still null when an error ends the call or when no source can have matching rows; the
        // grid is then left empty and no reading starts.
        page_ = col::ListPages(col::ListKind(int(variant_)), b_);
    });
    // No statement: no source can have such rows. What works on every row
    // (marking all, the workbook, a heading's order) reads the rest of the
    // list in one statement.
    if (page_)
        ReadPaged([this] { return readPage(PageSize); }, 0, [this] {
            // Reading the rest finishes the list, so the page reader is dropped on leaving, also
            // when an error cuts the reading short. The huge row limit in the next line stands for
            // "no limit".
            const auto ended = qScopeGuard([this] { page_ = nullptr; });
            readPage(std::numeric_limits<int>::max() / 2);
        });
    Model()->rebind();
    // An empty list has no cell to go to.
    if (Model()->rowCount() > 0)
        Grid()->setCurrentIndex(Model()->index(0, ColMark));
    QApplication::restoreOverrideCursor();
}

// The list's next rows, up to `rows`, read from where the rows loaded end
// (after the last row read, in the list's order); false at the list's end.
bool WWPCONTROLCOBRANZAVW::readPage(int rows)
{
    // With no reader left the list is finished; answering false tells that there is nothing more
    // to fetch.
    if (!page_)
        return false;
    // The position is the key of the last row read, not a count, so a page goes on from that row
    // even if rows before it have since been added or removed. A null pointer asks for the first
    // page.
    Cursor& c = page_(rows, last_ ? &*last_ : nullptr);
    int read = 0;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        ++read;
        // Kept row by row, so that last_ matches the last row in the store even when the fetch
        // stops halfway.
        last_ = col::ListRowKey(c);
        AddRow(col::ListRow(c));
    }
    c.SetClosable();
    // Fewer rows than asked for means the end: 20 rows out of a page of 50 finish the list. A list
    // of exactly 100 rows takes a third reading, which finds none, before it is known to be
    // finished.
    if (read < rows)
        page_ = nullptr;
    return bool(page_);
}

// Carries out a pending reload, if there is one, and is the common end of the handlers. The
// refreshing_ flag stops a second entry: loading can move the focus to the grid, and eventFilter
// answers that with another Refresh.
void WWPCONTROLCOBRANZAVW::Refresh()
{
    if (refreshing_)
        return;
    refreshing_ = true;
    // Comes before the test, because taking the focused field may be what asks for the reload.
    takeFocused();
    if (reloadRequested_) {
        // Cleared before loading and not after, so that a change arriving meanwhile is kept for
        // the next refresh.
        reloadRequested_ = false;
        if (!closeRequested())
            loadGrid();
        showFilters();
    }
    refreshing_ = false;
}

// Forces a reading even when no filter has changed, which is how documents changed by others come
// in. It raises the flag and leaves the loading to Refresh, so both go through the same guard.
void WWPCONTROLCOBRANZAVW::Reload()
{
    takeFocused();
    if (!Form()->Ticked(QStringLiteral("chkQVVVallseries")))
        b_.serHi = b_.serLo;
    // Applies when a single system is chosen: for 2, ZEP, the warehouse number and name are
    // hidden, for 1, KELD, they are shown. With a wider range the two columns stay as they were.
    if (b_.sisLo == b_.sisHi && (b_.sisHi == 1 || b_.sisHi == 2)) {
        Grid()->setColumnHidden(6, b_.sisHi == 2);
        Grid()->setColumnHidden(7, b_.sisHi == 2);
    }
    reloadRequested_ = true;
    Refresh();
}

// Goes through the store and not the model, so the rows come in the store's order whatever order
// the grid shows. Rows not yet loaded have no mark to find.
QList<Bookmark> WWPCONTROLCOBRANZAVW::markedRows() const
{
    QList<Bookmark> out;
    const int mark = Store().fieldIndex(QStringLiteral("vSelectFactZEP"));
    for (int i = 0; i < Store().rowCount(); ++i) {
        const Bookmark bm = Store().bookmarkAt(i);
        if (Store().value(bm, mark).toInt() == 1)
            out << bm;
    }
    return out;
}

// Turns the marked rows into documents. The actions need this before they refresh: loadGrid clears
// the store, and the marks and bookmarks go with it.
QList<col::ListedDocument> WWPCONTROLCOBRANZAVW::markedDocuments() const
{
    QList<col::ListedDocument> out;
    for (const Bookmark bm : markedRows())
        out << col::DocumentOfRow(Store(), bm);
    return out;
}

// Every change of a mark is checked: a cancelled document or one that is not
// an invoice keeps none, and says why (both messages for a cancelled note).
bool WWPCONTROLCOBRANZAVW::markAllowed(Bookmark bm, bool on) const
{
    // Both checks run whether the mark is being set or cleared, so the messages can appear in
    // either case; the last line refuses just the setting. A cancelled credit note, with status -1
    // and type 3, brings both messages one after the other.
    bool allowed = true;
    if (Store().value(bm, QStringLiteral("STATUS_V01")).toInt() == -1) {
        allowed = false;
        qv::ShowMessage(QStringLiteral("La factura se encuentra cancelada."), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    }
    if (Store().value(bm, QStringLiteral("TIPDOC_V01")).toInt() != 1) {
        allowed = false;
        qv::ShowMessage(QStringLiteral("El documento no es una factura."), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    }
    // A mark cleared stays cleared.
    return allowed || !on;
}

void WWPCONTROLCOBRANZAVW::MarkAll()
{
    // Only invoices that are not cancelled take a mark (no other row keeps one).
    const bool on = markAllValue_ != 0;
    // Applies the conditions of markAllowed row by row without its messages, so one press does not
    // bring a box for each row left out. Clearing has no condition and sets the mark of the rows
    // to 0.
    ForEachRow([on](qv::screens::GridStore& s, Bookmark bm) {
        const int mark = s.fieldIndex(QStringLiteral("vSelectFactZEP"));
        if (!on)
            s.setValue(bm, mark, 0);
        else if (s.value(bm, QStringLiteral("STATUS_V01")).toInt() >= 0
                 && s.value(bm, QStringLiteral("TIPDOC_V01")).toInt() == 1)
            s.setValue(bm, mark, 1);
    });
    // The flag says what the next press does: 1 marks, 0 clears. The button text must change with
    // it, or it would announce the opposite.
    if (markAllValue_ != 0) {
        markAllValue_ = 0;
        Button(QStringLiteral("Btnmarcar"))->setText(QStringLiteral("Desmarcar Todas"));
    } else {
        markAllValue_ = 1;
        Button(QStringLiteral("Btnmarcar"))->setText(QStringLiteral("Marcar Todas"));
    }
    Refresh();
}

// Asks for the collection data and applies them to the marked documents. The documents are taken
// from the store after the dialog closes. A form of 0 means it was left without confirming, and
// then nothing is written and no new reading is asked for.
void WWPCONTROLCOBRANZAVW::ApplyCollection()
{
    takeFocused();
    WWPAPLICACOBROFACTURA dialog;
    // Copies go into the dialog, so the panel's own branch and unit stay out of its reach.
    short branch = frAV70pSucCv, unit = frAV71pUOCve;
    QString account;
    qv::Date date;
    short form = 0, bank = 0;
    qint64 number = 0;
    dialog.QVObjDsp(branch, unit, account, date, form, number, bank);
    if (form > 0) {
        const col::CollectionData data{.date = date, .form = form, .number = number, .bank = bank, .account = account};
        const col::AppliedCollection done = col::ApplyCollection(
            markedDocuments(), data, [this] { return closeRequested(); },
            [] { qv::ShowMessage(QStringLiteral("Terminado"), qv::MsgButtons::Ok, qv::MsgIcon::Information); });
        // The outcomes are gathered into one message. Documents already collected are just
        // information; a refused one, or one held by somebody else, turns the whole message into a
        // warning. With nothing to tell, no box appears.
        QStringList told;
        if (!done.collected.isEmpty())
            told << QStringLiteral("Estos documentos ya estaban cobrados y no se modificaron: ") +
                        done.collected.join(QStringLiteral(", "));
        for (const QString& refused : done.refused)
            told << QStringLiteral("No se aplicó el cobro al documento %1.").arg(refused);
        if (done.busy.any())
            told << done.busy.Note(QStringLiteral("no se aplicó el cobro a"));
        if (!told.isEmpty())
            qv::ShowMessage(told.join(u'\n'), qv::MsgButtons::Ok,
                            done.busy.any() || !done.refused.isEmpty() ? qv::MsgIcon::Warning : qv::MsgIcon::Information);
        reloadRequested_ = true;
    }
    Refresh();
}

// Takes the collection data off the marked invoices. The right to do so is tested before the
// question is asked, and any answer but Yes leaves the data alone. Both early ways out still go
// through Refresh, since a filter value taken at the start may be waiting for a reload.
void WWPCONTROLCOBRANZAVW::UndoCollection()
{
    takeFocused();
    // The account that logged in, never one the user can edit.
    if (!col::MayUndoCollections(qv::security::Session::Account())) {
        qv::ShowMessage(QStringLiteral("No cuenta con los privilegios suficientes."), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        Refresh();
        return;
    }
    if (qv::ShowMessage(QStringLiteral("¿Está seguro de marcar las facturas seleccionadas como NO cobradas?"),
                        qv::MsgButtons::YesNo, qv::MsgIcon::Question, {}, qv::MsgAnswer::No) != qv::MsgAnswer::Yes) {
        Refresh();
        return;
    }
    // One press, one unit of work: every marked row or none.
    col::UndoneCollection undone;
    qv::screens::Trapped([&] { undone = col::UndoCollection(markedDocuments()); });
    // A document held by another user is told first, because it has a message of its own; the
    // general refusal with its cause comes up when nothing was held.
    if (!undone.busy.isEmpty())
        qv::ShowMessage(qv::data::HeldMessage(QStringLiteral("Otro usuario está modificando el documento %1; no se "
                                                             "quitaron los datos de cobro de ninguna factura.")
                                                  .arg(undone.busy),
                                              QStringLiteral("no se quitaron los datos de cobro de ninguna factura")),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    else if (undone.refused)
        qv::ShowMessage(QStringLiteral("No se quitaron los datos de cobro de ninguna factura: %1.").arg(undone.cause),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    // Raised after a refusal too, so the list shows how the documents stand now.
    reloadRequested_ = true;
    Refresh();
}

void WWPCONTROLCOBRANZAVW::ClearReview()
{
    takeFocused();
    // Each document on its own; one another program is writing, once the
    // clerk gives up waiting for it (or the wait runs out), ends the press
    // there, named with the ones after it.
    const col::LeftBusy busy = col::EachUntilBusy(
        markedDocuments(),
        [](const col::ListedDocument& d) {
            // Starts at -1 so that an error caught by Trapped reaches EachUntilBusy as a status
            // other than 0, the value this code takes for success. AssignReview does the same.
            int st = -1;
            qv::screens::Trapped([&] { st = col::ClearReview(d); });
            return st;
        },
        [this] { return closeRequested(); },
        [] {
            qv::ShowMessage(QStringLiteral("La factura ya no tiene fecha de revisión..."), qv::MsgButtons::Ok,
                            qv::MsgIcon::Information);
        });
    if (busy.any())
        qv::ShowMessage(busy.Note(QStringLiteral("no se quitó la fecha de revisión de")), qv::MsgButtons::Ok,
                        qv::MsgIcon::Warning);
    reloadRequested_ = true;
    Refresh();
}

void WWPCONTROLCOBRANZAVW::AssignReview()
{
    takeFocused();
    WASIGNARFECHAREVISION dialog;
    qv::Date date;
    short event = 0;
    dialog.QVObjDsp(date, event);
    // Event 1 is the dialog confirmed; with another value the date is not used and the marked
    // documents stay untouched.
    if (event == 1) {
        // every row of the list, whether the grid has shown it yet or not,
        // each on its own; one another program is writing, once the clerk
        // gives up waiting for it (or the wait runs out), ends the press
        // there, named with the ones after it
        const col::LeftBusy busy = col::EachUntilBusy(
            markedDocuments(),
            [&](const col::ListedDocument& d) {
                int st = -1;
                qv::screens::Trapped([&] { st = col::AssignReview(d, date); });
                return st;
            },
            [this] { return closeRequested(); });
        if (busy.any())
            qv::ShowMessage(busy.Note(QStringLiteral("no se asignó la fecha de revisión a")), qv::MsgButtons::Ok,
                            qv::MsgIcon::Warning);
        reloadRequested_ = true;
    }
    Refresh();
}

// Opens the cancelling dialog for the marked documents one after another. The list of documents is
// built once, before the first dialog. The closing test is made at each turn because the user may
// ask to leave while a dialog is up. Documents of the commercial system are gathered and told in
// one message at the end.
void WWPCONTROLCOBRANZAVW::CancelDocuments()
{
    takeFocused();
    QStringList notOwn;
    for (const col::ListedDocument& d : markedDocuments()) {
        if (closeRequested())
            break;
        // The commercial system cancels its own invoices: only own documents here.
        if (!d.own) {
            notOwn << d.Label();
            continue;
        }
        WWPCANCELAFACT screen;
        // The arguments below follow the dialog's parameter order, where the document type comes
        // before warehouse and client type; several are plain numbers, so a swap would still
        // compile.
        col::OwnKey k = d.ownKey;
        screen.QVObjDsp(k.branch, k.unit, k.series, k.folio, k.tipdoc, k.warehouse, k.tipcte);
    }
    if (!notOwn.isEmpty())
        qv::ShowMessage(QStringLiteral("Sólo se cancelan aquí documentos propios; no se modificaron: ") +
                            notOwn.join(QStringLiteral(", ")),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    reloadRequested_ = true;
    Refresh();
}

// --- outputs -------------------------------------------------------------------

void WWPCONTROLCOBRANZAVW::PrintOrExport()
{
    takeFocused();
    WWPSELECTFORMATO dialog;
    short format = 0;
    dialog.QVObjDsp(format);
    // 1 is the workbook and a higher number the report. At 0, the starting value when no format
    // was chosen, just a pending reload runs.
    if (format == 1)
        ExportWorkbook();
    else if (format > 1)
        PrintReport();
    else
        Refresh();
}

// Writes the list to a workbook file the user names. ReadAll has to come first, because the grid
// loads by pages and the file would otherwise hold just the rows loaded so far. Leaving the file
// dialog or declining to replace a file ends without writing.
void WWPCONTROLCOBRANZAVW::ExportWorkbook()
{
    takeFocused();
    ReadAll();
    // The query panel proposes the last file; the others start empty.
    if (variant_ != Variant::Query)
        exportName_.clear();
    // Starts in the folder of the last file where one is remembered, otherwise in the user's
    // documents folder. A folder that no longer exists falls back to the home folder.
    QString folder = exportName_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                           : QFileInfo(exportName_).absolutePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();   // never a folder the dialog would take for the file's name
    QString chosen;
    QVCMDDLG_MOD::SaveFileDialog(chosen, folder, QFileInfo(exportName_).fileName(), QStringLiteral("xlsx"),
                                 QStringLiteral("Enviar a Excel"));
    // The path can differ from the name chosen when the extension is added, which is why the two
    // are compared below. An empty one means there is no file to write.
    const QString path = col::WorkbookPath(chosen);
    if (path.isEmpty()) {
        Refresh();
        return;
    }
    // The dialog asked about the name it gave; a name the extension was added
    // to is asked about here.
    if (path != chosen.trimmed() && QFileInfo::exists(path)
        && qv::ShowMessage(QStringLiteral("El archivo %1 ya existe. ¿Desea reemplazarlo?")
                               .arg(QDir::toNativeSeparators(path)),
                           qv::MsgButtons::YesNo, qv::MsgIcon::Question) != qv::MsgAnswer::Yes) {
        Refresh();
        return;
    }
    // Remembered before saving, so the query panel proposes this name again even after a failed
    // save.
    exportName_ = path;
    // every row of the list, in the grid's order
    QList<Bookmark> rows;
    // Read through the model and not the store, so that the file follows the order a heading has
    // given the grid.
    for (int r = 0; r < Model()->rowCount(); ++r)
        rows << Model()->bookmarkAt(r);
    qv::workbook::Workbook book;
    col::FillWorkbook(book,
                      variant_ == Variant::Collections ? col::ExportLayout::Collections
                      : variant_ == Variant::FollowUp  ? col::ExportLayout::FollowUp
                                                       : col::ExportLayout::Query,
                      Store(), rows);
    QString error;
    if (book.Save(path, &error))
        qv::ShowMessage(QStringLiteral("El archivo fue generado exitosamente en ") + QDir::toNativeSeparators(path),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    else
        qv::ShowMessage(QStringLiteral("No se pudo generar el archivo ") + QDir::toNativeSeparators(path) +
                            QStringLiteral(": ") + error,
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    Refresh();
}

// Prints from the bounds, not from the rows in the grid: marks have no effect, and a filter just
// changed counts even if the list has not been read again. takeFocused therefore has to run before
// the bounds are copied.
void WWPCONTROLCOBRANZAVW::PrintReport()
{
    takeFocused();
    col::ReportBounds r;
    r.sisLo = b_.sisLo;
    r.sisHi = b_.sisHi;
    r.fecIni = b_.fecIni;
    r.fecFin = b_.fecFin;
    r.sucLo = b_.sucLo;
    r.sucHi = b_.sucHi;
    r.uopLo = b_.uopLo;
    r.uopHi = b_.uopHi;
    r.stLo = b_.stLo;
    r.stHi = b_.stHi;
    r.serLo = b_.serLo;
    r.serHi = b_.serHi;
    r.folLo = b_.folLo;
    r.folHi = b_.folHi;
    r.canLo = b_.canLo;
    r.canHi = b_.canHi;
    r.docLo = b_.docLo;
    r.docHi = b_.docHi;
    r.cteLo = b_.cteLo;
    r.cteHi = b_.cteHi;
    qv::screens::Trapped([&] {
        // Collections has a report of its own; follow-up and query share the other one.
        if (variant_ == Variant::Collections)
            RRPTCOBROFACTURACION_MOD::Execute(r);
        else
            PREPORTEPDF_MOD::Execute(r);
    });
    Refresh();
}

// Entry 4 reads the list again in any case, entry 7 just when a reload is pending. Other numbers
// do nothing.
void WWPCONTROLCOBRANZAVW::QVMoveMnu(int n)
{
    Guard([&] {
        if (n == 4)
            Reload();
        else if (n == 7)
            Refresh();
    });
}

// While an action is running no key is handled here. F5 is left to the base class, which has
// Reload as its refresh hook. Enter, on the keypad too, takes the value being typed and shows its
// result at once; with Shift it is passed over like the remaining keys.
bool WWPCONTROLCOBRANZAVW::QVKeyDown(QKeyEvent* e)
{
    if (Busy())
        return false;
    if (e->key() == Qt::Key_F5)
        return DeclaredPanel::QVKeyDown(e);
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier)) {
        Guard([this] {
            takeFocused();
            Refresh();
        });
        return true;
    }
    return false;
}

bool WWPCONTROLCOBRANZAVW::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the grid is the moment a changed filter takes effect, so several filters can be set
    // with one reading at the end. The tests for a running action and an open panel keep focus
    // moves made by the program from starting it. The event itself goes on to the base class.
    if (watched == Grid() && event->type() == QEvent::FocusIn && !Busy() && isOpen())
        Refresh();
    return DeclaredPanel::eventFilter(watched, event);
}

} // namespace revenue
