/*
 * Shows the movement 151 remissions still open for invoicing, lets the user mark rows and hands
 * the marked ones over to become an invoice draft. One class serves three panels; a Variant value
 * decides their captions, buttons, fields and cursor name. QVStart fills the session's branch,
 * unit, dates and series, Reload pages the rows into the grid store, and the marks live in that
 * store's first column, where Sums, Spreadsheet and Invoice collect them. Values travel from the
 * form to the members through takeFields and back through showFields, so the actions end by
 * calling showFields. "Confirmar" starts disabled and opens once a client, or the invoice to
 * substitute, has been found.
 */
#include "revenue/mov151/WCONSULTA151.h"

#include "common/lookups/BranchUnitNames.h"
#include "revenue/collected_invoice_selection/CollectedInvoices.h"
#include "revenue/lookups/PTIPCLIEN_MOD.h"
#include "revenue/mov151/PBUSCASERIE_MOD.h"
#include "revenue/mov151/PBUSCATXTS_MOD.h"
#include "revenue/mov151/RCONSULTAEXCELMOV151_MOD.h"
#include "revenue/mov151/SelectionPanel.h"
#include "revenue/mov151/WSELECCIONACANAL.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BoxFocus.h"
#include "runtime/ui/ShellAccess.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QModelIndex>
#include <QPushButton>
#include <QTableView>

#include <cstddef>
#include <functional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace revenue {

using qv::Currency;
using qv::data::Cursor;
using qv::screens::Bookmark;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

namespace {

const char* const Object = "WCONSULTA151";
// The part before the semicolon formats positive amounts and the part after it negative ones. Both
// show two decimals, while computeVat keeps four in the members.
const QString AmountPicture = QStringLiteral("###,###,##0.00;-##,###,##0.00");

// The order is a contract: Reload hands AddRow thirteen values by position, and remissionAt,
// markedRows and Sums read cells through the Col constants. A column inserted or moved here must
// be moved in all of them, or values land under the wrong caption.
QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    // The one editable column. The rest mirror the database row, and a mark is the integer 1 in
    // this cell, 0 when unmarked.
    return {
        {.field = QStringLiteral("Seleccionado"), .caption = QStringLiteral("Selecciona"), .kind = K::Check,
         .length = 1, .editable = true},
        {.field = QStringLiteral("SucCve"), .caption = QStringLiteral("Sucursal"), .length = 2,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("UopCve"), .caption = QStringLiteral("Uni. Ope."), .length = 2,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("AlmCve"), .caption = QStringLiteral("Almacen"), .length = 4,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("OrdenDocto"), .caption = QStringLiteral("Documento"), .length = 6,
         .picture = QStringLiteral("#####0;-####0")},
        {.field = QStringLiteral("RCanCve"), .caption = QStringLiteral("Canal"), .length = 3,
         .picture = QStringLiteral("##0;-#0"), .sixteenBit = true},
        {.field = QStringLiteral("RMovCve"), .caption = QStringLiteral("Movimiento"), .length = 3,
         .picture = QStringLiteral("##0;-#0"), .sixteenBit = true},
        {.field = QStringLiteral("RFechaDoc"), .caption = QStringLiteral("Fecha"), .kind = K::Date, .length = 10,
         .picture = QStringLiteral("dd/mm/yy")},
        {.field = QStringLiteral("RDocNumDoc"), .caption = QStringLiteral("Numero"), .length = 7,
         .picture = QStringLiteral("######0;-#####0")},
        {.field = QStringLiteral("RSubTotal"), .caption = QStringLiteral("Sub Total"), .kind = K::Money, .length = 14,
         .picture = AmountPicture},
        {.field = QStringLiteral("RImporteIeps"), .caption = QStringLiteral("Importe Ieps"), .kind = K::Money,
         .length = 14, .picture = AmountPicture},
        {.field = QStringLiteral("RImporteIva"), .caption = QStringLiteral("Importe Iva"), .kind = K::Money,
         .length = 14, .picture = AmountPicture},
        {.field = QStringLiteral("RtotalDoc"), .caption = QStringLiteral("Total"), .kind = K::Money, .length = 14,
         .picture = AmountPicture},
    };
}

// The remissions of movement 151 open for invoicing of one branch and unit,
// read through the index REMISION_FACTZEP_MOV (unit, movement, date).
QString RemissionsSql()
{
    // Reload binds the six parameters in this order: branch, unit, first date, last date, first
    // channel, last channel. It then reads the result by position, so the select list cannot be
    // reordered alone. Both ends of each range are included, which lets one channel be asked for
    // as 12 to 12. An unassigned document may hold null or 0, hence the double test. Branch and
    // unit are fixed per run, so the sort needs just warehouse and document.
    return QStringLiteral("SELECT /*+ FIRST_ROWS(18) */ DocAsignado, DocPagar, DocImpIva, DocImpIeps, DocBasBon, "
                          "DocNumDoc, DocFec, MovCve, CanCve, DocOrd, AlmCve, UniCve, RegCve FROM "
                          "KELD2015.REMISION_FACTZEP WHERE RegCve = ? AND UniCve = ? AND MovCve = 151 "
                          "AND DocFec >= ? AND DocFec <= ? AND CanCve >= ? AND CanCve <= ? "
                          "AND (DocAsignado IS NULL OR DocAsignado = 0) ORDER BY AlmCve, DocOrd");
}

const QString& kFrom = mov151::kFromField;
const QString& kTo = mov151::kToField;
// These names are the keys under which Declaration creates the fields and by which takeFields,
// showFields, Invoice and FindInvoice reach them again; sharing the constants keeps both sides
// equal.
const QString kClient = QStringLiteral("Ncliente");
const QString kDiscount = QStringLiteral("Desctotmp");
const QString kFreight = QStringLiteral("Retbantmp");
const QString kIronSale = QStringLiteral("Factretentmp");
const QString kCost = QStringLiteral("Costodistribucion");
const QString kCostVat = QStringLiteral("Ivadistribucion");
const QString kCostVatAmount = QStringLiteral("Impivadistribucion");
const QString kCostTotal = QStringLiteral("Totaldistribucion");
const QString kComments = QStringLiteral("Comentfacttmp");
const QString kOriginSeries = QStringLiteral("Serieori");
const QString kOriginFolio = QStringLiteral("Factori");
const QString kOriginUuid = QStringLiteral("Foliofiscalori");
const QString kSum = QStringLiteral("Sumaseleccion");

WCONSULTA151::Variant Remissions()
{
    // The object name is also the key by which Declaration picks the form, and the cursor name is
    // the one Reload declares its list under, so each panel lists through its own.
    return {.object = QString::fromLatin1(Object),
            .caption = QStringLiteral("Documentos Seleccionables del Movimineto 151"),
            .helpTopic = QStringLiteral("HLP_WConsulta151.htm"),
            .dateTitle = QStringLiteral("Consulta151"),
            .cursor = QStringLiteral("W06492")};
}

WCONSULTA151::Variant Pass()
{
    // The textFiles flag adds "BuscaTxt" and "Saldos Fact" to both the buttons and the menu.
    return {.object = QStringLiteral("WCONSULTA151PASE"),
            .caption = QStringLiteral("Consulta151 Pase"),
            .helpTopic = QStringLiteral("HLP_WConsulta151Pase.htm"),
            .dateTitle = QStringLiteral("Consulta151Pase"),
            .cursor = QStringLiteral("W07332"),
            .textFiles = true};
}

WCONSULTA151::Variant Substitution()
{
    // The substitution flag reaches beyond looks: it makes the client read-only, adds the fields
    // of the invoice being replaced, and sends Invoice through substitutable instead of the client
    // check.
    return {.object = QStringLiteral("WCFDI_SUSTITUYE"),
            .caption = QStringLiteral("Sustitucion de CFDI"),
            .helpTopic = QStringLiteral("HLP_WCFDI_Sustituye.htm"),
            .dateTitle = QStringLiteral("CFDI_Sustituye"),
            .cursor = QStringLiteral("W07412"),
            .substitution = true};
}

} // namespace

WCONSULTA151::WCONSULTA151() : WCONSULTA151(Remissions()) {}

WCONSULTA151PASE::WCONSULTA151PASE() : WCONSULTA151(Pass()) {}

WCFDI_SUSTITUYE::WCFDI_SUSTITUYE() : WCONSULTA151(Substitution()) {}

// Builds the three declarations on the first call and keeps them as function statics, so the
// returned reference stays valid for the panels built from it. An object name matching neither the
// pass nor the substitution panel gets the plain remissions form.
const qv::screens::FormDecl& WCONSULTA151::Declaration(const QString& object)
{
    using qv::screens::FormButtonDecl;
    using qv::screens::FormFieldDecl;
    using qv::screens::FormFieldKind;
    const auto make = [](const Variant& v) {
        // The fields are taken, not checked, before every action (an impossible date was told on leaving it).
        const auto button = [](const char* name, const char* text, const char* action) {
            // The last argument of each button is an action name that the constructor ties to a
            // method. A name changed here must change in the hooks and in MenuOf too, since they
            // are matched as text.
            return FormButtonDecl{.name = QString::fromLatin1(name), .text = QString::fromUtf8(text),
                                  .action = QString::fromLatin1(action), .checksFirst = false};
        };
        QList<FormButtonDecl> buttons{button("Canalprompt", "...", "channel")};
        if (v.substitution)
            buttons << button("Buscacfdi", "Buscar  CFDI", "findInvoice");
        buttons << button("UniOpera", "Selecciona U.O.", "units") << button("Btn_refres", "Renovar", "reload")
                << button("MarcaTodo", "Marca Todo", "markAll") << button("Desmarcar", "Desmarca Todo", "unmarkAll")
                << button("SumasDoc", "Sumas", "sums") << button("ConsultaExcel", "Consulta a Excel", "spreadsheet")
                << button("Confirmar", "Confirmar", "invoice");
        if (v.textFiles)
            buttons << button("BuscaTxt", "BuscaTxt", "findText") << button("Saldos Fact", "Saldos Fact", "balances");
        buttons << FormButtonDecl{.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Cerrar"),
                                  .closes = true};
        // Derived from the buttons so the two lists cannot drift apart. "Cerrar" closes the panel
        // and carries no action, so it is left out.
        QStringList actions;
        for (const FormButtonDecl& b : buttons)
            if (!b.closes)
                actions << b.action;

        // Fields that follow the period and client. The keys of the VAT list are the rates
        // themselves: takeFields parses "0.16" to a number and computeVat multiplies by it, so a
        // new entry needs a key that reads as a decimal fraction. The VAT amount and total are
        // read-only because computeVat derives them.
        QList<FormFieldDecl> after{
            {.name = kDiscount, .caption = QStringLiteral("Porcentaje de Descuento :"), .kind = FormFieldKind::Amount,
             .digits = 5, .picture = QStringLiteral("#0.00;-0.00")},
            {.name = kFreight, .caption = QStringLiteral("Factura para Fletes"), .kind = FormFieldKind::Tick,
             .newRow = false},
            {.name = kIronSale, .caption = QStringLiteral("Retension por Venta de Fierro"),
             .kind = FormFieldKind::Tick, .newRow = false},
            // Always global, shown ticked.
            {.name = QStringLiteral("Sumarizado"), .caption = QStringLiteral("GLOBAL"), .kind = FormFieldKind::Tick,
             .initial = true, .enabledWhen = qv::screens::Never, .newRow = false},
            {.name = kCost, .caption = QStringLiteral("CostoTotal de Distribucion y Transmision :"),
             .kind = FormFieldKind::Amount, .digits = 12, .picture = AmountPicture},
            {.name = kCostVat, .kind = FormFieldKind::List, .chars = 6,
             .entries = {{.key = QStringLiteral("0"), .caption = QStringLiteral("0 %")},
                         {.key = QStringLiteral("0.16"), .caption = QStringLiteral("16 %")}},
             .initial = QStringLiteral("0"), .newRow = false},
            {.name = kCostVatAmount, .caption = QStringLiteral("Importe I.V.A. :"), .kind = FormFieldKind::Amount,
             .digits = 12, .picture = QStringLiteral("#,###,##0.00;-####,##0.00"), .readOnly = true, .newRow = false},
            {.name = kCostTotal, .caption = QStringLiteral("Total :"), .kind = FormFieldKind::Amount, .digits = 12,
             .picture = AmountPicture, .readOnly = true, .newRow = false},
            {.name = kComments, .caption = QStringLiteral("Comentarios Adicionales"), .chars = 90, .lines = 3}};
        // Series and folio are typed by the user and searched by FindInvoice; the fiscal folio is
        // display text that FindInvoice fills from the invoice it found.
        if (v.substitution)
            after << FormFieldDecl{.name = kOriginSeries,
                                   .caption = QStringLiteral("Documento CFDI a Sustituir Numero de Serie :"),
                                   .length = 7}
                  << FormFieldDecl{.name = kOriginFolio, .caption = QStringLiteral("Folio :"), .length = 8,
                                   .newRow = false}
                  << FormFieldDecl{.name = kOriginUuid, .caption = QStringLiteral("Folio Fiscal :"),
                                   .kind = FormFieldKind::Display, .chars = 36, .newRow = false};
        after << FormFieldDecl{.name = kSum, .kind = FormFieldKind::Amount, .digits = 18,
                               .picture = QStringLiteral("###,###,###,##0.00;-##,###,###,##0.00"), .readOnly = true,
                               .below = true};
        return qv::screens::FormDecl{
            .object = v.object,
            .caption = v.caption,
            .helpTopic = v.helpTopic,
            .dateTitle = v.dateTitle,
            .dateWarning = true,
            .width = 18135,
            .height = 10335,
            .fields = mov151::SelectionFields(
                {// The client is the substituted invoice's.
                 {.name = kClient, .caption = QStringLiteral("Cliente :"), .kind = FormFieldKind::Whole, .digits = 6,
                  .readOnly = v.substitution},
                 {.name = QStringLiteral("Nomclientetmp"), .kind = FormFieldKind::Display, .chars = 40,
                  .newRow = false},
                 {.name = QStringLiteral("Rfcfacttmp"), .caption = QStringLiteral("R.F.C. :"),
                  .kind = FormFieldKind::Display, .chars = 14, .newRow = false},
                 {.name = QStringLiteral("Domiciliotmp"), .caption = QStringLiteral("Domicilio :"),
                  .kind = FormFieldKind::Display, .chars = 30},
                 {.name = QStringLiteral("Domicilio2tmp"), .kind = FormFieldKind::Display, .chars = 30,
                  .newRow = false},
                 {.name = QStringLiteral("Ciudadfacttmp"), .caption = QStringLiteral("Ciudad :"),
                  .kind = FormFieldKind::Display, .chars = 30},
                 {.name = QStringLiteral("Factcodpostmp"), .caption = QStringLiteral("Codigo Postal :"),
                  .kind = FormFieldKind::Display, .chars = 6, .newRow = false},
                 {.name = QStringLiteral("Tcanal"), .caption = QStringLiteral("Canal :"), .kind = FormFieldKind::Display,
                  .chars = 5},
                 {.name = QStringLiteral("Desccan"), .kind = FormFieldKind::Display, .chars = 30, .newRow = false}},
                after),
            .ranges = {mov151::PeriodRange()},
            .buttons = buttons,
            .actions = actions,
            // The client's name and address beside short keys, the options in a row of ticks.
            .rowsApart = true,
        };
    };
    // Each variant is turned into a form once per run of the program; later calls just compare
    // names and return.
    static const qv::screens::FormDecl remissions = make(Remissions());
    static const qv::screens::FormDecl pass = make(Pass());
    static const qv::screens::FormDecl substitution = make(Substitution());
    if (object == pass.object)
        return pass;
    if (object == substitution.object)
        return substitution;
    return remissions;
}

namespace {

// The menu's entries of each panel, in their order.
QList<qv::screens::PanelMenuEntry> MenuOf(const WCONSULTA151::Variant& v)
{
    // Menu entries carry the same action names as the buttons, so a menu choice and a button press
    // end in the same method.
    const auto entry = [](const char* caption, const char* id, const char* action) {
        return qv::screens::PanelMenuEntry{.caption = QString::fromUtf8(caption), .id = QString::fromLatin1(id),
                                           .action = QString::fromLatin1(action)};
    };
    QList<qv::screens::PanelMenuEntry> out{entry("Confirmar", "Confirmar", "invoice"),
                                           entry("Selecciona U.O.", "UniOpera", "units")};
    // The substitution menu goes without the channel prompt; there FindInvoice brings the channel
    // from the invoice's own remissions.
    if (!v.substitution)
        out << entry("Prompt", "Prompt", "channel");
    out << entry("Consulta a Excel", "ConsultaExcel", "spreadsheet") << entry("Marca Todo", "MarcaTodo", "markAll")
        << entry("Desmarca Todo", "Desmarcar", "unmarkAll") << entry("Sumas", "SumasDoc", "sums");
    if (v.substitution)
        out << entry("Buscar  CFDI", "BuscaCFDI", "findInvoice");
    if (v.textFiles)
        out << entry("BuscaTxt", "BuscaTxt", "findText") << entry("Saldos Fact", "Saldos Fact", "balances");
    return out;
}

} // namespace

// The channel prompt and the invoice search sit by the fields; the others
// under the grid, the sum of the marked rows over them on the right.
WCONSULTA151::WCONSULTA151(Variant variant)
    : SelectionPanel(Declaration(variant.object),
                     {.grid = QStringLiteral("ctrS30gs"), .columns = Columns(),
                      .tick = {.column = QStringLiteral("Seleccionado")}, .menu = MenuOf(variant),
                      .top = {QStringLiteral("Canalprompt"), QStringLiteral("Buscacfdi")},
                      .belowAlignment = Qt::AlignRight}),
      variant_(std::move(variant))
{
    // The base class is built first, from variant, and only then is variant moved into variant_.
    // The body and the hooks below must therefore read variant_, as the parameter has already been
    // emptied.
    Form()->changed = [this](const QString& field) { fieldChanged(field); };
    // Ties action names to methods. All ten are registered for each of the three panels, whether
    // or not its form has the button, so the method bodies rely on the form to offer just what
    // suits the variant. Marking and unmarking share MarkAll, with 1 or 0 as the value to write.
    const QList<std::pair<const char*, std::function<void()>>> hooks{
        {"channel", [this] { ChooseChannel(); }},     {"findInvoice", [this] { FindInvoice(); }},
        {"units", [this] { SelectUnits(); }},         {"markAll", [this] { MarkAll(1); }},
        {"unmarkAll", [this] { MarkAll(0); }},        {"sums", [this] { Sums(); }},
        {"spreadsheet", [this] { Spreadsheet(); }},   {"invoice", [this] { Invoice(); }},
        {"findText", [this] { FindTextFile(); }},     {"balances", [this] { InvoiceBalances(); }}};
    for (const auto& [action, body] : hooks)
        OnTaken(QString::fromLatin1(action), body);

    // The cost's VAT is worked out when the VAT list is left.
    qv::OnLeave(Form()->Widget(kCostVat), this, [this] {
        // Leaving the list while another action is running computes nothing, so the totals are not
        // changed under that action.
        if (!Busy())
            step([this] { computeVat(); });
    });
    // Left for "Cerrar": the message of the check takes the click, so the
    // panel closes after the check as the click asked.
    qv::OnLeaveEdited(Field(kClient), this, [this] {
        // The substitution panel is excluded because its client comes from the invoice found and
        // is not typed. A panel that is busy or no longer open looks up nothing either.
        if (Busy() || variant_.substitution || !isOpen())
            return;
        // Taken before the lookup runs, because its message box moves the focus and the question
        // could not be answered afterwards. The answer is copied into the step for the same
        // reason.
        const bool closing = QApplication::focusWidget() == Button(QStringLiteral("Btn_cancel"));
        step([this, closing] {
            lookUpClient();
            if (closing)
                RequestClose();
        });
    });
}

WCONSULTA151::~WCONSULTA151() = default;

// Gives null when the named widget is not a line edit, as with a tick or a list, so it suits only
// names declared as typed fields.
QLineEdit* WCONSULTA151::Field(const QString& name) const { return qobject_cast<QLineEdit*>(Form()->Widget(name)); }
QCheckBox* WCONSULTA151::Check(const QString& name) const { return qobject_cast<QCheckBox*>(Form()->Widget(name)); }

// Puts the members back to the state of a panel not yet started. The own state goes first and the
// base class's reset last. Values that need the database, such as the dates, the series and the
// names, are left blank here for QVStart to fill.
void WCONSULTA151::qv_Init_all()
{
    sucName_.clear();
    uniName_.clear();
    client_ = 0;
    clientFound_ = 0;
    // Zero means no client has passed the lookup, which makes Invoice look up whatever is typed
    // before it goes on.
    foundClient_ = 0;
    clientName_.clear();
    rfc_.clear();
    address1_.clear();
    address2_.clear();
    city_.clear();
    postalCode_.clear();
    channel_ = 0;
    channelName_.clear();
    // The widest range, meaning no channel filter. ChooseChannel goes back to the same two numbers
    // when the channel is cleared.
    fromChannel_ = 1;
    toChannel_ = 9999;
    from_ = to_ = qv::Date();
    discount_ = cost_ = costVat_ = costVatAmount_ = costTotal_ = sum_ = Currency();
    series_.clear();
    unitsText_.clear();
    // The list has a fixed 37 slots because QVStart writes to them by index: slot 0 for the
    // session's branch and unit, slot 36 for the earlier pair stored with the unit. {0, 0} marks a
    // slot not in use.
    pairs_ = QList<QPair<short, short>>(37, {0, 0});
    lastRun_ = {};
    lastFile_.clear();
    invoiceFound_ = false;
    originSeries_.clear();
    originFolio_.clear();
    originUuid_.clear();
    // The invoice to substitute is typed again.
    Form()->SetEnabled(kOriginSeries, true);
    Form()->SetEnabled(kOriginFolio, true);
    inDrafts_.clear();
    SelectionPanel::qv_Init_all();
}

void WCONSULTA151::QVStart()
{
    // Every field as declared: no comments, the cost without VAT, only "GLOBAL" ticked.
    SelectionPanel::QVStart();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        // When no name comes back, sucName_ keeps the empty text left by qv_Init_all and the panel
        // still opens.
        if (const auto n = qv::lookups::ReadBranchName(frAV23Suc, qv::lookups::NameSource::View,
                                                       {QStringLiteral("W06493"), QString::fromLatin1(Object)}))
            sucName_ = qv::RTrim(*n);
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06494"), QString::fromLatin1(Object),
                                    QStringLiteral("SELECT UopCve, SucCve, UopRazon, UniAnt, SucAnt FROM "
                                                   "ZEP.BCUOPERATIVAS WHERE SucCve = ? AND UopCve = ? "
                                                   "ORDER BY SucCve, UopCve"));
        u.SetShort(1, frAV23Suc).SetShort(2, frAV24Uni);
        if (u.FetchFirst() == 0) {
            uniName_ = qv::RTrim(u.GetText(3));
            // The pair is branch first, unit second, while the select returns the unit in column 4
            // and the branch in column 5, so the indexes are swapped on purpose.
            pairs_[36] = {u.GetShort(5), u.GetShort(4)};
        }
        u.SetClosable();
        // Today is the database server's date, not the workstation's, so a wrong clock on the desk
        // does not shift the period. Both ends start on it, which gives a period of one day.
        const qv::Date today = qvdtfun_mod::IsoToDate(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault));
        from_ = to_ = today;
        // The series found here is kept until Invoice puts it in the draft.
        PBUSCASERIE_MOD::Execute(frAV23Suc, frAV24Uni, 1, series_);
    });
    pairs_[0] = {frAV23Suc, frAV24Uni};
    // Only branches 1 and 44 may list other units; elsewhere the button stays off and the list
    // covers the pairs set in this method.
    Button(QStringLiteral("UniOpera"))->setEnabled(frAV23Suc == 1 || frAV23Suc == 44);
    // Stays off until lookUpClient or FindInvoice has found what the draft needs.
    Button(QStringLiteral("Confirmar"))->setEnabled(false);
    showFields();
}

void WCONSULTA151::QVRelease()
{
    // Reading stops before the store is emptied, since the page reader adds rows to that store.
    // The model is rebound last so that the grid no longer refers to rows that are gone.
    StopReading();
    Store().clear();
    Model()->rebind();
}

// Returning true leaves the key to the focused widget. Shift with Enter is kept in whichever field
// it is pressed.
bool WCONSULTA151::keepsEnter(const QKeyEvent* e) const
{
    // Enter in the comments starts a line.
    return (e->modifiers() & Qt::ShiftModifier) || Form()->Widget(kComments)->hasFocus();
}

void WCONSULTA151::fieldChanged(const QString& field)
{
    // A changed period lists again when the grid gets the focus or Enter is pressed.
    if (field == kFrom || field == kTo)
        reloadRequested_ = true;
}

// Copies the form into the members the actions work on. The comments, the ticks and the origin
// series and folio have no copy here: Invoice and FindInvoice read them from the form. The derived
// VAT amount and total are not taken back either, so their unrounded members survive the
// two-decimal display.
void WCONSULTA151::takeFields()
{
    Form()->TakeAll();
    client_ = Form()->WholeOf(kClient);
    discount_ = Form()->AmountOf(kDiscount);
    cost_ = Form()->AmountOf(kCost);
    // Reads the key of the chosen entry, not its caption: "16 %" is stored as 0.16.
    costVat_ = Currency::fromText(Form()->KeyOf(kCostVat).toString());
    from_ = Form()->DateOf(kFrom);
    to_ = Form()->DateOf(kTo);
}

// The reverse of takeFields: repaints the form from the members, overwriting what the boxes hold.
// A value typed but not yet taken would be lost, so the fields have to be taken before an action
// ends here. The VAT list, comments and ticks are not touched, as the form itself is their only
// home.
void WCONSULTA151::showFields()
{
    const auto set = [&](const char* name, const QString& text) { Form()->SetText(QString::fromLatin1(name), text); };
    set("Suc", qv_stdfu_mod::FormatNumber(int(frAV23Suc), QStringLiteral("#0;-0")));
    set("Uni", qv_stdfu_mod::FormatNumber(int(frAV24Uni), QStringLiteral("#0;-0")));
    set("Sucnombre", sucName_.left(50));
    set("Uninombre", uniName_);
    Form()->SetWhole(kClient, client_);
    set("Nomclientetmp", qv::RTrim(clientName_).toUpper());
    set("Rfcfacttmp", qv::RTrim(rfc_).toUpper());
    set("Domiciliotmp", qv::RTrim(address1_).toUpper());
    set("Domicilio2tmp", qv::RTrim(address2_).toUpper());
    set("Ciudadfacttmp", qv::RTrim(city_).toUpper());
    set("Factcodpostmp", qv::RTrim(postalCode_));
    set("Tcanal", qv_stdfu_mod::FormatNumber(int(channel_), QStringLiteral("#####0;-####0")));
    set("Desccan", qv::RTrim(channelName_));
    Form()->SetDate(kFrom, from_);
    Form()->SetDate(kTo, to_);
    Form()->SetAmount(kDiscount, discount_);
    Form()->SetAmount(kCost, cost_);
    Form()->SetAmount(kCostVatAmount, costVatAmount_);
    Form()->SetAmount(kCostTotal, costTotal_);
    Form()->SetAmount(kSum, sum_);
}

void WCONSULTA151::lookUpClient()
{
    // A blank client ends here without touching foundClient_ or the button; Invoice tests for zero
    // again on its own.
    if (client_ == 0) {
        qv::ShowMessage(QStringLiteral("Es necesario el cliente de la factura"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        showFields();
        return;
    }
    int number = 0;
    // The lookup works on copies seeded with the current values. They reach the members only when
    // the client is found, so a refused number does not leave half-filled data behind.
    QString name = clientName_, rfc = rfc_, a1 = address1_, a2 = address2_, city = city_, ppc, method, use, cp;
    short found = 0, providerMethod = 0, form = 0;
    PTIPCLIEN_MOD::Execute(frAV23Suc, frAV24Uni, 1, 2, client_, number, name, rfc, a1, a2, city, found, ppc,
                           providerMethod, form, method, use, cp);
    clientFound_ = found;
    // Remembers which number passed, not just that one did. If 120 was found and 130 is typed
    // afterwards, Invoice sees 130 against 120 and looks up again before making a draft.
    foundClient_ = found == 1 ? client_ : 0;
    if (found == 1) {
        clientName_ = name;
        rfc_ = rfc;
        address1_ = a1;
        address2_ = a2;
        city_ = city;
        Button(QStringLiteral("Confirmar"))->setEnabled(true);
    } else {
        qv::ShowMessage(QStringLiteral("El Numero de Cliente proporcionado NO EXISTE !!"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        Button(QStringLiteral("Confirmar"))->setEnabled(false);
    }
    showFields();
}

void WCONSULTA151::computeVat()
{
    // Rounded to four decimals before adding, so that the total equals the parts. With a cost of
    // 1,234.56 and a rate of 0.16 the VAT is 197.5296 and the total 1,432.0896. Sums starts from
    // this total.
    costVatAmount_ = qv_stdfu_mod::Round(cost_ * costVat_, 4);
    costTotal_ = cost_ + costVatAmount_;
    showFields();
}

// Reads the list anew with the present units, period and channels. Marks live in the rows, so
// emptying the store drops them. The order matters: stop the old reader, empty the store, load the
// drafts, then start paging.
void WCONSULTA151::Reload()
{
    reloadRequested_ = false;
    // Each override is stacked by Qt, so this one needs the matching restore after the reading.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StopReading();
    Store().clear();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        // Remissions in a draft that still exists are not offered.
        inDrafts_.clear();
        // The drafts are read on a different connection from the remissions, so the two cannot be
        // joined in one statement; the keys are held in memory and compared row by row instead.
        Cursor& live = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("W06495"), QString::fromLatin1(Object),
            QStringLiteral("SELECT R.RFSucCve, R.RFUopCve, R.RFAlmCve, R.RFOrdenDocto FROM ZEP.REMISIONFACTURADA R "
                           "WHERE EXISTS (SELECT 1 FROM ZEP.FACTTMP T WHERE T.numsertmp = R.RFNumSer AND "
                           "T.numfacttmp = R.RFFolioFactTmp AND T.tipdoctmp = 1)"));
        for (int st = live.FetchFirst(); st == 0; st = live.FetchNext())
            inDrafts_.insert({live.GetShort(1), live.GetShort(2), live.GetShort(3), live.GetLong(4)});
        live.SetClosable();

        // One statement per branch and unit chosen, the units in order: the
        // rows come in the list's order (branch, unit, warehouse, document).
        // The filters are those of this reload, for every page.
        std::set<std::pair<short, short>> chosen;
        // The set both sorts the pairs and removes duplicates. With (1,5), (1,3) and 35 unused
        // slots the result is (0,0), (1,3), (1,5): the unused slots cost a single extra query, and
        // no unit is listed twice.
        for (const auto& pair : pairs_)
            chosen.insert({pair.first, pair.second});
        const std::vector<std::pair<short, short>> units(chosen.begin(), chosen.end());
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnKELD2015, variant_.cursor, variant_.object, RemissionsSql());
        // Matches the row count in the statement's optimizer hint.
        c.SetFetchSize(18);
        // Each call delivers one row or reports the end. The index of the unit and the open flag
        // belong to the closure and persist between calls, which is why it is mutable. Units,
        // dates and channels are copied, so a filter changed while paging does not mix two
        // selections. The cursor is held by reference, so reading must be stopped before it is
        // declared again.
        ReadPaged(c, [this, &c, units, from = from_, to = to_, fromChannel = fromChannel_, toChannel = toChannel_,
                   at = std::size_t(0), open = false]() mutable {
            for (;;) {
                int st = 0;
                if (!open) {
                    // All units are used up, so the cursor is released and false tells the pager
                    // there is nothing more.
                    if (at == units.size()) {
                        c.SetClosable();
                        return false;
                    }
                    c.SetShort(1, units[at].first).SetShort(2, units[at].second);
                    c.SetDate(3, from).SetDate(4, to);
                    c.SetShort(5, fromChannel).SetShort(6, toChannel);
                    st = c.FetchFirst();
                    open = true;
                } else {
                    st = c.FetchNext();
                }
                // This unit has no further rows: step to the next and go round again, without
                // reporting an end. Units with no remissions are passed over the same way.
                if (st != 0) {
                    open = false;
                    ++at;
                    continue;
                }
                const short reg = c.GetShort(13), uni = c.GetShort(12), alm = c.GetShort(11);
                const int ord = c.GetLong(10);
                // The loop goes on to the next fetch, so skipped rows do not count towards the
                // page.
                if (inDrafts_.count({reg, uni, alm, ord}) != 0)
                    continue;
                // Unmarked at first, then the values in the order of Columns. The select list runs
                // nearly the other way, hence the falling indexes: 13 is the branch and 2 the
                // total.
                AddRow({0, int(reg), int(uni), int(alm), ord, int(c.GetShort(9)), int(c.GetShort(8)),
                        PanelGridModel::DateValue(c.GetDate(7)), c.GetLong(6),
                        PanelGridModel::MoneyValue(c.GetCurrency(5)), PanelGridModel::MoneyValue(c.GetCurrency(4)),
                        PanelGridModel::MoneyValue(c.GetCurrency(3)), PanelGridModel::MoneyValue(c.GetCurrency(2))});
                return true;
            }
        }, PageSize + 1);   // the first page: a page and the row after it
    });
    ShownFromTheTop();
    QApplication::restoreOverrideCursor();
    showFields();
}

void WCONSULTA151::SelectUnits()
{
    // Changes just the choice of units. The rows on show stay as they are until the next Reload
    // queries with the new pairs.
    mov151::PickUnits(frAV23Suc, unitsText_, pairs_);
    showFields();
}

void WCONSULTA151::ChooseChannel()
{
    WSELECCIONACANAL prompt;
    prompt.QVObjDsp(channel_, channelName_);
    // The filter is a range in the SQL, so one channel becomes a range of one: 12 gives 12 to 12.
    // Zero stands for no choice and opens the range to 1 to 9999.
    if (channel_ != 0) {
        fromChannel_ = toChannel_ = channel_;
    } else {
        fromChannel_ = 1;
        toChannel_ = 9999;
        channelName_.clear();
    }
    showFields();
}

// Returns bookmarks rather than row numbers, so callers can go back to the same rows through the
// store. They come in list order, and an unmarked list gives an empty result.
QList<Bookmark> WCONSULTA151::markedRows() const
{
    QList<Bookmark> out;
    // Only rows read can be marked.
    const qv::screens::GridStore& store = Store();
    for (int i = 0; i < store.rowCount(); ++i) {
        const Bookmark bm = store.bookmarkAt(i);
        if (store.value(bm, ColSeleccionado).toInt() == 1)
            out << bm;
    }
    return out;
}

revenue::mov151::Remission WCONSULTA151::remissionAt(Bookmark bm) const
{
    const qv::screens::GridStore& store = Store();
    // Filled by position: branch, unit, warehouse, document, channel. The cells narrowed to short
    // were read as short by Reload, so nothing is cut off.
    return {short(store.value(bm, ColSucCve).toInt()), short(store.value(bm, ColUopCve).toInt()),
            short(store.value(bm, ColAlmCve).toInt()), store.value(bm, ColOrdenDocto).toInt(),
            short(store.value(bm, ColRCanCve).toInt())};
}

// Walks the whole selection and writes only the mark column. The sum is not recalculated, so
// "Sumas" has to be pressed again to reflect the new marks.
void WCONSULTA151::MarkAll(int value)
{
    // Every row of the filters, those not read yet too.
    const QModelIndex current = Grid()->currentIndex();
    ForEachRow([value](qv::screens::GridStore& store, Bookmark bm) { store.setValue(bm, ColSeleccionado, value); });
    // Going through the rows may move the grid, so the cell the user was on is made current again,
    // if there was one.
    if (current.isValid())
        Grid()->setCurrentIndex(current);
    showFields();
}

void WCONSULTA151::Sums()
{
    // Starts from the distribution total instead of zero, so pressing the button twice does not
    // add up twice. With a cost total of 1,160.00 and marked rows of 500.00 and 250.00 the result
    // is 1,910.00.
    sum_ = costTotal_;
    for (const Bookmark bm : markedRows())
        sum_ += PanelGridModel::Money(Store().value(bm, ColRtotalDoc));
    showFields();
}

void WCONSULTA151::Invoice()
{
    // The client as its box shows it: one typed and not left yet is looked up
    // now as its leave looks it up (told, and "Confirmar" unavailable, when
    // it is none of the unit's); no draft is made for a client refused.
    if (!variant_.substitution && (client_ == 0 || client_ != foundClient_)) {
        lookUpClient();
        // Tested again because the lookup reports its result through foundClient_ and not by a
        // return value.
        if (client_ == 0 || client_ != foundClient_)
            return;
    }
    // "No" is the default answer, so a stray Enter does not generate an invoice.
    if (!qv::AskYesNo(QStringLiteral("Quiere Usted Generar la Factura ?"), {}, qv::MsgAnswer::No)) {
        showFields();
        return;
    }
    // Checked after the question, as close to the writing as possible, because the invoice may
    // have been cancelled or substituted since it was found.
    if (variant_.substitution && !substitutable(false)) {
        showFields();
        return;
    }
    // The list read to its end before the draft is written.
    ReadAll();
    const QList<Bookmark> marked = markedRows();
    revenue::mov151::RunInput in;
    in.draft.branch = frAV23Suc;
    in.draft.unit = frAV24Uni;
    in.draft.warehouse = 0;
    in.draft.series = series_;
    in.draft.clientType = 2;
    in.draft.client = client_;
    // Comments and ticks come straight from the form, as no member holds them.
    in.draft.comment = qv::RTrim(Form()->TextOf(kComments)).toUpper();
    in.draft.freight = Form()->Ticked(kFreight) ? 1 : 0;
    in.draft.ironSale = Form()->Ticked(kIronSale) ? 1 : 0;
    in.draft.discount = discount_;
    in.draft.rfc = qv::RTrim(rfc_).toUpper();
    // Cost and rate are passed on, not the VAT amount and total shown on the panel.
    in.cost = cost_;
    in.costVat = costVat_;
    if (variant_.substitution) {
        in.draft.originUuid = originUuid_;
        // The same value that substitutable filters on when it looks for a draft already replacing
        // this invoice; the two must stay equal.
        in.draft.relationType = QStringLiteral("04");
        in.draft.originFolio = originFolio_;
        in.draft.originSeries = originSeries_;
    }
    // Uses the list of marks taken earlier, so the remissions sent are exactly the rows unmarked
    // after success.
    for (const Bookmark bm : marked)
        in.remissions << remissionAt(bm);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The full name is needed: inside this method a plain Invoice would mean the member function
    // itself.
    lastRun_ = revenue::mov151::Invoice(in);
    QApplication::restoreOverrideCursor();
    // Marks are removed only after a finished run. After any other status they stay, so the user
    // can try again without choosing the rows anew.
    if (lastRun_.status == revenue::mov151::RunStatus::Done)
        for (const Bookmark bm : marked)
            Store().setValue(bm, ColSeleccionado, 0);
    Redrawn();
    if (const QString told = revenue::mov151::RunMessage(lastRun_); !told.isEmpty())
        qv::ShowMessage(told, qv::MsgButtons::Ok,
                        lastRun_.status == revenue::mov151::RunStatus::Done ? qv::MsgIcon::Information
                                                                            : qv::MsgIcon::Warning);
    showFields();
}

void WCONSULTA151::Spreadsheet()
{
    QList<revenue::mov151::Remission> items;
    for (const Bookmark bm : markedRows())
        items << remissionAt(bm);
    // Nothing marked means no file and no message.
    if (items.isEmpty()) {
        showFields();
        return;
    }
    // The file carries the panel's own branch and unit.
    const QString name = QStringLiteral("Documentos Mov.151_%1%2.XLS")
                             .arg(frAV23Suc, 2, 10, QLatin1Char('0'))
                             .arg(frAV24Uni, 2, 10, QLatin1Char('0'));
    // Made absolute from the current working directory, so the writer and the program that opens
    // the file are given the same place.
    lastFile_ = QDir::current().absoluteFilePath(name);
    // The document is opened only if the export reports success.
    if (RCONSULTAEXCELMOV151_MOD::Execute(lastFile_, frAV23Suc, frAV24Uni, from_, to_, toChannel_, pairs_[0].first,
                                          pairs_[0].second, unitsText_, items))
        clsQVShell().QVOpenDoc(lastFile_, this);
    showFields();
}

void WCONSULTA151::FindTextFile()
{
    // The row is -1 when the grid has no current cell; the test below then skips the search and
    // goes straight to the closing message.
    const int row = Grid()->currentIndex().row();
    const Bookmark bm = Model()->bookmarkAt(row);
    // Works on the current row alone, and only if it is unmarked. A row already marked is left as
    // it is.
    if (row >= 0 && bm != qv::screens::NoBookmark && Store().value(bm, ColSeleccionado).toInt() == 0) {
        short found = 0;
        // The search goes by the document's number, not by the order number that remissionAt uses
        // as part of its key.
        PBUSCATXTS_MOD::Execute(short(Store().value(bm, ColSucCve).toInt()), short(Store().value(bm, ColUopCve).toInt()),
                                short(Store().value(bm, ColAlmCve).toInt()), Store().value(bm, ColRDocNumDoc).toInt(),
                                found);
        if (found == 1) {
            Store().setValue(bm, ColSeleccionado, 1);
            Shown();
            // Repainting may lose the current cell, so the found row is made current again on its
            // mark.
            Grid()->setCurrentIndex(Model()->index(row, ColSeleccionado));
        }
    }
    qv::ShowMessage(QStringLiteral("Fin de Busqueda 1"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    showFields();
}

void WCONSULTA151::FindInvoice()
{
    // Kept in locals until the invoice is found, so a failed search leaves originSeries_ and
    // originFolio_ as they were.
    const QString series = qv::RTrim(Form()->TextOf(kOriginSeries));
    const QString folio = qv::RTrim(Form()->TextOf(kOriginFolio));
    qvcsgral_MOD::ConnectOnce();
    // The channel of the remissions the invoice invoiced.
    Cursor& ch = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07414"), variant_.object,
                                 QStringLiteral("SELECT RFCanal FROM ZEP.REMISIONFACTURADA WHERE RFSucCve = ? AND "
                                                "RFUopCve = ? AND RFNumSer = ? AND RFFolioFact = ? ORDER BY "
                                                "RFSucCve, RFUopCve"));
    ch.SetFetchSize(15);
    ch.SetShort(1, frAV23Suc).SetShort(2, frAV24Uni).SetText(3, series).SetText(4, folio);
    // Reset first, so an invoice without remissions shows channel 0. If several rows come back,
    // the last one decides. Only the displayed channel changes; the range that Reload filters by
    // stays as it was.
    channel_ = 0;
    for (int st = ch.FetchFirst(); st == 0; st = ch.FetchNext())
        channel_ = ch.GetShort(1);
    ch.SetClosable();
    Cursor& cd = Cursor::Declare(qvmdlcon_MOD::Conncataoracle, QStringLiteral("W07415"), variant_.object,
                                 QStringLiteral("SELECT CanalCve, CanalDes FROM CATALOGOS.CANAL WHERE CanalCve = ?"));
    cd.SetShort(1, channel_);
    if (cd.FetchFirst() == 0)
        channelName_ = qv::RTrim(cd.GetText(2));
    cd.SetClosable();

    Cursor& f = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07413"), variant_.object,
                                QStringLiteral("SELECT FolioFiscal, ncliente, nomcliente, retban, factreten, "
                                               "DesctoFact, comentfact FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND "
                                               "numser = ? AND numfact = ? AND tipdoc = 1 AND FacMov151 = 1 AND "
                                               "cancelcfd = 0 ORDER BY emfc, scfc"));
    f.SetFetchSize(15);
    f.SetShort(1, frAV23Suc).SetShort(2, frAV24Uni).SetText(3, series).SetText(4, folio);
    // Cleared before the search, so an earlier success cannot stand in for this one. substitutable
    // reads the flag as well.
    invoiceFound_ = false;
    for (int st = f.FetchFirst(); st == 0; st = f.FetchNext()) {
        invoiceFound_ = true;
        originUuid_ = qv::RTrim(f.GetText(1));
        client_ = f.GetLong(2);
        // The name stored in the invoice serves as a fallback; the lookup further down replaces it
        // if the client is found.
        clientName_ = f.GetText(3);
        Form()->SetTicked(kFreight, f.GetShort(4) == 1);
        Form()->SetTicked(kIronSale, f.GetShort(5) == 1);
        discount_ = f.GetCurrency(6);
        Form()->SetText(kComments, qv::RTrim(f.GetText(7)).toUpper());
    }
    f.SetClosable();
    // Leaves before the client lookup and before the origin keys are stored, with "Confirmar"
    // closed.
    if (!invoiceFound_) {
        Button(QStringLiteral("Confirmar"))->setEnabled(false);
        qv::ShowMessage(QStringLiteral("El Numero de Documento NO EXISTE o NO es del MOV. 151 o ya fue previamente "
                                       "SUSTITUIDO"),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        showFields();
        return;
    }
    int number = 0;
    QString name = clientName_, rfc = rfc_, a1 = address1_, a2 = address2_, city = city_, ppc, method, use, cp;
    short found = 0, providerMethod = 0, form = 0;
    PTIPCLIEN_MOD::Execute(frAV23Suc, frAV24Uni, 1, 2, client_, number, name, rfc, a1, a2, city, found, ppc,
                           providerMethod, form, method, use, cp);
    // foundClient_ is not set here, as Invoice skips the client check on this panel. A client
    // missing from the catalogue does not stop the substitution; the data already held stays.
    if (found == 1) {
        clientName_ = name;
        rfc_ = rfc;
        address1_ = a1;
        address2_ = a2;
        city_ = city;
    }
    originSeries_ = series;
    originFolio_ = folio;
    Form()->SetText(kOriginUuid, originUuid_);
    // A substitute needs the replaced CFDI's fiscal folio.
    if (originUuid_.trimmed().size() < 36) {
        Button(QStringLiteral("Confirmar"))->setEnabled(false);
        qv::ShowMessage(QStringLiteral("Existe un Error en el Folio Fiscal"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
    } else {
        // The invoice found is the one the draft substitutes: its keys stay as found.
        Form()->SetEnabled(kOriginSeries, false);
        Form()->SetEnabled(kOriginFolio, false);
        Button(QStringLiteral("Confirmar"))->setEnabled(true);
    }
    showFields();
}

// Read again at "Confirmar": the invoice is still issued, not cancelled nor
// substituted, with the fiscal folio found, and no draft in capture already
// substitutes it.
bool WCONSULTA151::substitutable(bool /*quiet*/)
{
    qvcsgral_MOD::ConnectOnce();
    Cursor& f = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07416"), variant_.object,
                                QStringLiteral("SELECT FolioFiscal FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND "
                                               "numser = ? AND numfact = ? AND tipdoc = 1 AND FacMov151 = 1 AND "
                                               "cancelcfd = 0"));
    // Bound from the stored keys and not from the boxes, so the invoice checked is the one that
    // was found.
    f.SetShort(1, frAV23Suc).SetShort(2, frAV24Uni).SetText(3, originSeries_).SetText(4, originFolio_);
    // What could not be read is not taken for an answer: nothing is generated.
    const auto unread = [] {
        qv::ShowMessage(QStringLiteral("No fue posible revisar la factura que se sustituye; no se generó la factura. "
                                       "Intente de nuevo."),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    };
    // 0 means a row was read and 101 that there is none; other codes are treated as a failed read.
    // With no invoice found the query is skipped and 101 stands in as the answer.
    const int read = invoiceFound_ ? f.FetchFirst() : 101;
    // The text is read only if a row came back, and before the cursor is closed. A different
    // fiscal folio counts as no longer the same invoice.
    const bool still = read == 0 && qv::RTrim(f.GetText(1)) == originUuid_;
    f.SetClosable();
    // Separated from "no row" so that a database failure is not told to the user as a missing
    // invoice. "Confirmar" stays as it was, which allows another try.
    if (read != 0 && read != 101)
        return unread();
    if (!still) {
        Button(QStringLiteral("Confirmar"))->setEnabled(false);
        qv::ShowMessage(QStringLiteral("El Numero de Documento NO EXISTE o NO es del MOV. 151 o ya fue previamente "
                                       "SUSTITUIDO"),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return false;
    }
    Cursor& d = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07417"), variant_.object,
                                QStringLiteral("SELECT numsertmp, numfacttmp FROM ZEP.FACTTMP WHERE "
                                               "FolioFiscalOrigenTmp = ? AND TipoRelacionTMP = '04'"));
    d.SetText(1, originUuid_);
    // Here a row is the bad outcome: it is a draft that already substitutes this fiscal folio.
    const int drafts = d.FetchFirst();
    const bool pending = drafts == 0;
    // Built before the cursor closes, as series and folio joined by a hyphen, for example "A-123",
    // so the user can find that draft.
    const QString draft = pending ? qv::RTrim(d.GetText(1)) + QLatin1Char('-') + qv::RTrim(d.GetText(2)) : QString();
    d.SetClosable();
    if (drafts != 0 && drafts != 101)
        return unread();
    if (pending) {
        qv::ShowMessage(QStringLiteral("La factura en captura %1 ya sustituye a este CFDI; no se generó otra.").arg(draft),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    return true;
}

void WCONSULTA151::InvoiceBalances()
{
    // An empty answer means there is nothing to tell, and no message appears.
    if (const QString left = PACT_SALDOS_MOD::Execute(); !left.isEmpty())
        qv::ShowMessage(left, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    showFields();
}

} // namespace revenue
