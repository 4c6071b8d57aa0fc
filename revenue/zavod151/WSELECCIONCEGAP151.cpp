/*
 * Lists issued invoices that have no ZAVOD voucher yet and makes one voucher of those the user
 * ticks, in two variants: movement 151 and services. A variant's texts and its services flag
 * choose the form, the query and the voucher function, and the rest of the code is common. Control
 * runs from QVStart (names, dates, own unit) through Reload, which pages invoices into the grid
 * store, to Elaborate, which turns ticked rows into keys and sends them off. The panel's members
 * are the working copy of the form: takeFields copies the form into them and showFields writes
 * them back, so a value typed but not taken is lost at the next showFields.
 */
#include "revenue/zavod151/WSELECCIONCEGAP151.h"

#include "common/lookups/BranchUnitNames.h"
#include "revenue/collected_invoice_selection/CollectedInvoices.h"
#include "revenue/mov151/PBUSCASERIE_MOD.h"
#include "revenue/mov151/SelectionPanel.h"
#include "revenue/mov151/WSELECCIONACANAL.h"
#include "revenue/zavod151/ServicesZavod.h"
#include "common/lookups/PZEPAREAS_MOD.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>

namespace revenue {

using qv::Currency;
using qv::data::Cursor;
using qv::screens::Bookmark;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

namespace {

const QString AmountPicture = QStringLiteral("###,###,##0.00;-##,###,##0.00");
const QString NoAccount = QStringLiteral("Sin Numeros de Cuenta");

// The order here is the order of the values Reload hands to AddRow, 17 of each. Adding or moving a
// column means changing that call too, and the Col... positions by which Elaborate reads the cells
// back.
QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    // The last argument marks the columns filled from 16-bit keys. The client number passes false
    // because it is held as a qint32.
    const auto number = [](const char* field, const char* caption, int length, bool sixteen) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromLatin1(caption),
                           .length = length, .picture = QStringLiteral("#####0;-####0"), .sixteenBit = sixteen};
    };
    const auto money = [](const char* field, const char* caption) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromLatin1(caption),
                           .kind = K::Money, .length = 14, .picture = AmountPicture};
    };
    return {
        {.field = QStringLiteral("Seleccionado"), .caption = QStringLiteral("Selecciona"), .kind = K::Check,
         .length = 1, .editable = true},
        number("emfc", "Sucursal", 2, true),
        number("scfc", "Uni. Ope.", 2, true),
        number("alfc", "Almacen", 4, true),
        {.field = QStringLiteral("numser"), .caption = QStringLiteral("Serie"), .kind = K::Text, .length = 7},
        {.field = QStringLiteral("numfact"), .caption = QStringLiteral("Factura"), .kind = K::Text, .length = 8},
        number("tipcte", "Tipo Cte.", 2, true),
        number("tipdoc", "Tipo Doc.", 2, true),
        {.field = QStringLiteral("fecfact"), .caption = QStringLiteral("Fecha"), .kind = K::Date, .length = 10,
         .picture = QStringLiteral("dd/mm/yyyy")},
        number("ncliente", "Cliente", 6, false),
        {.field = QStringLiteral("nomcliente"), .caption = QStringLiteral("Nombre"), .kind = K::Text, .length = 40},
        money("subtot", "Sub Total"),
        money("totiva", "I.V.A."),
        money("TotIeps", "I.E.P.S."),
        money("Descuento", "Descuento"),
        money("Retencion", "Retencion"),
        money("totfac", "Total"),
    };
}

// The issued invoices without ZAVOD, for 36 branch/unit pairs: of movement
// 151, or of services; each with its lines (in line order) for its amounts,
// so that a page is one statement. Those of movement 151 come in the list's
// order from FACT_MOV151 (the pairs and the period checked in the index);
// SQLite would otherwise read the period's whole and sort it with its lines.
QString InvoicesSql(bool services)
{
    // 36 pairs give 72 markers, and with the two dates in front of them the statement takes 74
    // values. Reload binds one pair per entry of pairs_, so that list has to hold 36 entries too,
    // the unused ones as 0/0.
    QStringList pairs;
    for (int i = 0; i < 36; ++i)
        pairs << QStringLiteral("(F.emfc = ? AND F.scfc = ?)");
    // ReadInvoice and ReadInvoiceWithLines read these columns by position: 1 to 13 are the
    // invoice, 14 to 18 its line. The left join keeps an invoice that has no lines, with 14 to 18
    // null. The ORDER BY names the whole invoice key before the line number, so the lines of one
    // invoice come together; the reader ends an invoice at the first row with another key and
    // would split it otherwise.
    return QStringLiteral("SELECT /*+ FIRST_ROWS(21)")
           + (services ? QString() : QStringLiteral(" INDEX(F FACT_MOV151)"))
           + QStringLiteral(" */ F.alfc, F.tipcte, F.tipdoc, F.factreten, F.retban, "
                          "F.DesctoFact, F.nomcliente, F.ncliente, F.fecfact, F.numfact, F.numser, F.scfc, F.emfc, "
                          "D.cantidad, D.puni, D.TasaIeps, D.IvaIeps, D.ivalin FROM ZEP.FACT F "
                          "LEFT JOIN ZEP.FACT1 D ON D.emfc = F.emfc AND D.scfc = F.scfc AND D.alfc = F.alfc "
                          "AND D.numser = F.numser AND D.numfact = F.numfact AND D.tipcte = F.tipcte "
                          "AND D.tipdoc = F.tipdoc WHERE "
                          "F.cancelfac <> 'X' AND F.fecfact >= ? AND F.fecfact <= ? AND (")
           + pairs.join(QStringLiteral(" OR "))
           + (services ? QStringLiteral(") AND (F.FacMov151 = 0 OR F.FacMov151 IS NULL) AND (F.ElaboroZavodServ = 0 "
                                        "OR F.ElaboroZavodServ IS NULL) AND F.tipdoc = 1")
                       : QStringLiteral(") AND F.FacMov151 = 1 AND F.ElaboroZavod151 = 0"))
           + QStringLiteral(" ORDER BY F.emfc, F.scfc, F.alfc, F.numser, F.numfact, F.tipcte, F.tipdoc, D.consfac");
}

Currency cents(const Currency& v) { return qv_stdfu_mod::Round(v, 2); }

// A listed invoice with the amounts its lines add up to.
struct Invoice {
    // reten and retban are the flags from which Reload chooses the retention. The seven key values
    // (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc) together tell one invoice from another.
    short emfc = 0, scfc = 0, alfc = 0, tipcte = 0, tipdoc = 0, reten = 0, retban = 0;
    QString numser, numfact, clientName;
    QVariant date;
    qint32 client = 0;
    // discountRate is a percentage (10 means 10 %), while the other four are amounts that start at
    // zero and grow line by line.
    Currency discountRate, subtot, totiva, ieps, discount;
};

// Takes the invoice part of the row the cursor stands on and does not move it, so the line columns
// of that same row can still be read afterwards.
Invoice ReadInvoice(Cursor& c)
{
    Invoice i;
    i.emfc = c.GetShort(13);
    i.scfc = c.GetShort(12);
    i.alfc = c.GetShort(1);
    i.tipcte = c.GetShort(2);
    i.tipdoc = c.GetShort(3);
    i.reten = c.GetShort(4);
    i.retban = c.GetShort(5);
    i.discountRate = c.GetCurrency(6);
    i.clientName = qv::RTrim(c.GetText(7));
    i.client = c.GetLong(8);
    i.date = PanelGridModel::DateValue(c.GetDate(9));
    // The number and the series are kept as read, without trimming: they are compared with the
    // following rows and later go into the voucher's invoice key. The client's name is trimmed
    // because it is just shown.
    i.numfact = c.GetText(10);
    i.numser = c.GetText(11);
    return i;
}

// An invoice and its lines (the rows up to the next invoice's), adding up
// every line's amount, its discount at the invoice's rate, its IEPS and its
// VAT, each to the cent. onRow: the cursor stands on a row not read yet.
Invoice ReadInvoiceWithLines(Cursor& c, bool& onRow)
{
    Invoice i = ReadInvoice(c);
    // Compares the row now under the cursor with the whole key, since a number can come back under
    // another series, warehouse, client type or document type.
    const auto same = [&] {
        return c.GetShort(13) == i.emfc && c.GetShort(12) == i.scfc && c.GetShort(1) == i.alfc
               && c.GetShort(2) == i.tipcte && c.GetShort(3) == i.tipdoc && c.GetText(10) == i.numfact
               && c.GetText(11) == i.numser;
    };
    // The first row is already under the cursor, so it is added up before anything is fetched. At
    // the end the cursor stands on the next invoice's first row, which the next call starts from,
    // or onRow is false and the rows are used up.
    do {
        // An invoice without lines comes as a single row with a null quantity and keeps all its
        // amounts at zero.
        if (!c.IsNull(14)) {
            // Example: 2 at 100.00, discount 10, IEPS 0.08, VAT 0.16. The amount is 200.00, the
            // discount 20.00 and the IEPS 180.00 * 0.08 = 14.40. With IvaIeps 1 the VAT base is
            // 194.40 and the VAT 31.104, rounded to 31.10; otherwise the base is 180.00 and the
            // VAT 28.80. The discount rate is divided by 100, the other two rates are fractions
            // already.
            const Currency amount = c.GetCurrency(14) * c.GetCurrency(15);
            const Currency d = cents(amount * i.discountRate / 100);
            const Currency lineIeps = cents((amount - d) * c.GetCurrency(16));
            const Currency base = c.GetShort(17) == 1 ? amount - d + lineIeps : amount - d;
            i.subtot += amount;
            i.discount += d;
            i.ieps += lineIeps;
            // Rounded on each line before it is added, so the sum can differ by cents from a VAT
            // worked out on the invoice's total.
            i.totiva += cents(base * c.GetCurrency(18));
        }
        onRow = c.FetchNext() == 0;
    } while (onRow && same());
    return i;
}

const QString& kBranch = mov151::kBranchField;
const QString& kBranchName = mov151::kBranchNameField;
const QString& kUnit = mov151::kUnitField;
const QString& kUnitName = mov151::kUnitNameField;
const QString& kFrom = mov151::kFromField;
const QString& kTo = mov151::kToField;
const QString kArea = QStringLiteral("Area");
const QString kAreaName = QStringLiteral("Areanombre");
const QString kConcept = QStringLiteral("Concepto");
const QString kBank = QStringLiteral("Banco");
const QString kAccount = QStringLiteral("Cuenta");
const QString kPaymentDate = QStringLiteral("Fechapago");
const QString kReference = QStringLiteral("Refpago");

// Shared by the area's rule and by checkArea, so an unknown area and area 0 are told in the same
// words.
const QString kAreaRefused = QStringLiteral("El Area Responsable es un Dato Obligatorio ... ");

// A responsible area typed is one the unit has (it has a name): where it is
// left and again at "Confirmar", so that no voucher is made for an area
// refused, however "Confirmar" was reached. Area 0 is no area typed: its
// leave tells it and leaves "Confirmar" unavailable.
qv::screens::BoxRefusal areaRule(const qv::screens::DeclaredForm& f)
{
    const auto* panel = qobject_cast<const WSELECCIONCEGAP151*>(f.parent());
    // The area is read from the form and not from area_, which still holds the former value until
    // takeFields runs. An empty text means the area is accepted; with no panel as the form's
    // parent nothing is refused.
    const bool unknown = panel && PZEPAREAS_MOD::Unknown(panel->frAV2Suc, panel->frAV3Uni, f.WholeOf(kArea));
    return {.text = unknown ? kAreaRefused : QString()};
}

WSELECCIONCEGAP151::Variant Invoices151()
{
    return {.object = QStringLiteral("WSELECCIONCEGAP151"),
            .caption = QStringLiteral("Seleccion de Facturas para Zavod Mov. 151"),
            .helpTopic = QStringLiteral("HLP_WSeleccionCegap151.htm"),
            .dateTitle = QStringLiteral("SeleccionZavod151")};
}

WSELECCIONCEGAP151::Variant ServiceInvoices()
{
    return {.object = QStringLiteral("WSELECCIONFACTURASERVICIO"),
            .caption = QStringLiteral("Facturas de Servicios Seleccionables para ZAVOD"),
            .helpTopic = QStringLiteral("HLP_WSeleccionFacturaServicio.htm"),
            .dateTitle = QStringLiteral("SeleccionFacturaServicio"),
            .services = true};
}

} // namespace

WSELECCIONCEGAP151::WSELECCIONCEGAP151() : WSELECCIONCEGAP151(Invoices151()) {}

WSELECCIONFACTURASERVICIO::WSELECCIONFACTURASERVICIO() : WSELECCIONCEGAP151(ServiceInvoices()) {}

// Both declarations are built once, on the first call, and live until the program ends, so the
// reference returned stays valid. They are shared by all panels of a variant and therefore must
// not hold on to one of them.
const qv::screens::FormDecl& WSELECCIONCEGAP151::Declaration(bool services)
{
    using qv::screens::DeclaredForm;
    using qv::screens::FormEntry;
    using qv::screens::FormFieldKind;
    // A list the panel reads itself (the banks with their numbers, the chosen bank's accounts).
    const auto read = [](QList<FormEntry> (WSELECCIONCEGAP151::*entries)() const) {
        // Captures just the member to call and finds the panel through the form's parent each time
        // the list is read. A form without such a parent gets an empty list.
        return qv::screens::FormListSource{.read = [entries](const DeclaredForm& f) {
            const auto* panel = qobject_cast<const WSELECCIONCEGAP151*>(f.parent());
            return panel ? (panel->*entries)() : QList<FormEntry>();
        }};
    };
    const auto make = [&](const Variant& v) {
        return qv::screens::FormDecl{
            .object = v.object,
            .caption = v.caption,
            .helpTopic = v.helpTopic,
            .dateTitle = v.dateTitle,
            .dateWarning = true,
            .width = 18135,
            .height = 10335,
            .fields = mov151::SelectionFields(
                {},
                {{.name = kArea, .caption = QStringLiteral("Area de Responsabilidad :"), .kind = FormFieldKind::Whole,
                  .digits = 4, .rule = areaRule},
                 {.name = kAreaName, .kind = FormFieldKind::Display, .chars = 50, .newRow = false},
                 {.name = kConcept, .caption = QStringLiteral("Concepto :"), .chars = 90, .length = 300,
                  .restOfRow = true},
                 {.name = kBank, .caption = QStringLiteral("Pago en Banco :"), .kind = FormFieldKind::List, .chars = 30,
                  .entries = {{.key = 0, .caption = QString()}}, .source = read(&WSELECCIONCEGAP151::bankEntries)},
                 {.name = kAccount, .caption = QStringLiteral("No. de Cuenta :"), .kind = FormFieldKind::List,
                  .chars = 24, .source = read(&WSELECCIONCEGAP151::accountEntries), .newRow = false},
                 {.name = kPaymentDate, .caption = QStringLiteral("Fecha Pago :"), .kind = FormFieldKind::Date,
                  .emptyInvalidDate = false},
                 {.name = kReference, .caption = QStringLiteral("Ref. Pago :"), .kind = FormFieldKind::Amount,
                  .digits = 10, .decimals = 0, .picture = QStringLiteral("#########0;-########0"), .newRow = false}}),
            .ranges = {mov151::PeriodRange()},
            // The fields are taken, not checked, before every action (an impossible date was told on
            // leaving it), but "Confirmar", which makes the voucher of what they show: they are checked
            // first (the area's rule, a date that is no date), whatever reached it.
            .buttons = {{.name = QStringLiteral("UniOpera"), .text = QStringLiteral("Selecciona U.O."),
                         .action = QStringLiteral("units"), .checksFirst = false},
                        {.name = QStringLiteral("Prompt"), .text = QStringLiteral("Prompt"),
                         .action = QStringLiteral("channel"), .checksFirst = false},
                        {.name = QStringLiteral("Btn_refres"), .text = QStringLiteral("Renovar"),
                         .action = QStringLiteral("reload"), .checksFirst = false},
                        {.name = QStringLiteral("Confirmar"), .text = QStringLiteral("Confirmar"),
                         .action = QStringLiteral("elaborate")},
                        {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Cerrar"), .closes = true}},
            .actions = {QStringLiteral("units"), QStringLiteral("channel"), QStringLiteral("reload"),
                        QStringLiteral("elaborate")},
            // The names beside short keys, the long concept on a row of its own.
            .rowsApart = true,
        };
    };
    static const qv::screens::FormDecl invoices = make(Invoices151());
    static const qv::screens::FormDecl serviceInvoices = make(ServiceInvoices());
    return services ? serviceInvoices : invoices;
}

// The base is built before variant_, so variant.services is still intact when Declaration reads
// it; the move comes afterwards. The action names in the menu have to match those in the
// declaration and in the OnTaken calls below.
WSELECCIONCEGAP151::WSELECCIONCEGAP151(Variant variant)
    : SelectionPanel(Declaration(variant.services),
                     {.grid = QStringLiteral("ctrS11gs"), .columns = Columns(),
                      .tick = {.column = QStringLiteral("Seleccionado")},
                      .menu = {{.caption = QStringLiteral("Confirmar"), .id = QStringLiteral("Confirmar"),
                                .action = QStringLiteral("elaborate")},
                               {.caption = QStringLiteral("Selecciona U.O."), .id = QStringLiteral("UniOpera"),
                                .action = QStringLiteral("units")},
                               {.caption = QStringLiteral("Prompt"), .id = QStringLiteral("Prompt"),
                                .action = QStringLiteral("channel")}}}),
      variant_(std::move(variant))
{
    Form()->changed = [this](const QString& field) { fieldChanged(field); };
    // An area left and taken by its rule is looked up (one refused is told
    // by the rule); left as "Confirmar" checks the fields, at once.
    Form()->left = [this](const QString& field) {
        if (field != kArea)
            return;
        // checkArea works on area_, not on the form. When the area is left while another step is
        // running, the fields are taken here first, or the name of the former area would be looked
        // up.
        if (Busy()) {
            takeFields();
            checkArea();
        } else {
            step([this] { checkArea(); });
        }
    };
    OnTaken(QStringLiteral("units"), [this] { SelectUnits(); });
    OnTaken(QStringLiteral("channel"), [this] { ChooseChannel(); });
    OnTaken(QStringLiteral("elaborate"), [this] { Elaborate(); });
}

WSELECCIONCEGAP151::~WSELECCIONCEGAP151() = default;

// Null when the widget of that name is not a line edit.
QLineEdit* WSELECCIONCEGAP151::Field(const QString& name) const { return qobject_cast<QLineEdit*>(Form()->Widget(name)); }

void WSELECCIONCEGAP151::qv_Init_all()
{
    sucName_.clear();
    uniName_.clear();
    areaName_.clear();
    from_ = to_ = paymentDate_ = qv::Date();
    accountsListed_ = false;
    area_ = 0;
    bank_ = 0;
    account_.clear();
    reference_ = Currency();
    unitsText_.clear();
    // One slot for each pair of markers in InvoicesSql. A shorter list would leave markers without
    // a value.
    pairs_ = QList<QPair<short, short>>(36, {0, 0});
    channel_ = 0;
    channelName_.clear();
    last_ = {};
    SelectionPanel::qv_Init_all();
}

void WSELECCIONCEGAP151::QVStart()
{
    // The connection comes before the base's start, during which the lists that read from the
    // database are filled.
    qv::screens::Trapped([] { qvcsgral_MOD::ConnectOnce(); });
    // The banks and, until a bank is chosen, no account.
    SelectionPanel::QVStart();
    qv::screens::Trapped([&] {
        using namespace qv::lookups;
        // A name that is not found leaves the text empty, as qv_Init_all set it, and the start
        // goes on.
        if (const auto n = ReadBranchName(frAV2Suc, NameSource::View, {QStringLiteral("W06513"), variant_.object}))
            sucName_ = qv::RTrim(*n);
        if (const auto n =
                ReadUnitName(frAV2Suc, frAV3Uni, NameSource::Catalog, {QStringLiteral("W06514"), variant_.object}))
            uniName_ = qv::RTrim(*n);
        // The date comes from the database server and not from the workstation. Period and payment
        // date all begin on that day, so the first list covers a single day.
        from_ = to_ = paymentDate_ = qvdtfun_mod::IsoToDate(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault));
        // The series is read here once and kept for the voucher; Elaborate passes it on without
        // reading it again.
        if (variant_.services)
            PBUSCASERIE_MOD::Execute(frAV2Suc, frAV3Uni, 1, series_);
    });
    // Until other units are picked the list covers the panel's own branch and unit, and the other
    // 35 slots stay 0/0.
    pairs_[0] = {frAV2Suc, frAV3Uni};
    // Stays unavailable until checkArea finds a name for the area.
    Button(QStringLiteral("Confirmar"))->setEnabled(false);
    showFields();
}

void WSELECCIONCEGAP151::QVRelease()
{
    // Reading is stopped before the store is emptied, because the reader adds rows to that same
    // store.
    StopReading();
    Store().clear();
    Model()->rebind();
}

void WSELECCIONCEGAP151::fieldChanged(const QString& field)
{
    // Just a flag is set here, so typing a date does not run the query at each change.
    if (field == kFrom || field == kTo) {
        // A changed period lists again when the grid gets the focus or Enter is pressed.
        reloadRequested_ = true;
    } else if (field == kBank) {
        // A bank chosen by the user lists its accounts; the held account stays until one is picked.
        if (!Busy())
            step([this] { loadAccounts(); });
    } else if (field == kAccount) {
        // takeFields does not read the account, so this is where a choice reaches account_. While
        // no bank's accounts are listed, the one entry has the key "0".
        account_ = Form()->KeyOf(kAccount).toString();
    } else if (field == kArea) {
        // Another area typed: "Confirmar" is available again, with the new
        // area's name, once its leave took it.
        areaName_.clear();
        Form()->SetText(kAreaName, areaName_);
        Button(QStringLiteral("Confirmar"))->setEnabled(false);
    }
}

void WSELECCIONCEGAP151::takeFields()
{
    // What is being typed counts as typed.
    Form()->TakeAll();
    from_ = Form()->DateOf(kFrom);
    to_ = Form()->DateOf(kTo);
    paymentDate_ = Form()->DateOf(kPaymentDate);
    // The field takes four digits, so its largest value, 9999, fits in a short.
    area_ = short(Form()->WholeOf(kArea));
    reference_ = Form()->AmountOf(kReference);
    bank_ = short(Form()->KeyNumber(kBank));
}

// The concept is not written here because no member holds it; its text stays in the form until
// Elaborate reads it.
void WSELECCIONCEGAP151::showFields()
{
    Form()->SetText(kBranch, QString::number(frAV2Suc));
    Form()->SetText(kUnit, QString::number(frAV3Uni));
    Form()->SetText(kBranchName, sucName_.left(60));
    Form()->SetText(kUnitName, uniName_.left(50));
    Form()->SetDate(kFrom, from_);
    Form()->SetDate(kTo, to_);
    Form()->SetDate(kPaymentDate, paymentDate_);
    Form()->SetWhole(kArea, area_);
    Form()->SetText(kAreaName, areaName_);
    Form()->SetAmount(kReference, reference_);
    Form()->SetKey(kBank, int(bank_));
    Form()->SetKey(kAccount, account_);
}

QList<qv::screens::FormEntry> WSELECCIONCEGAP151::bankEntries() const
{
    QList<qv::screens::FormEntry> out;
    // The form reads this list when it needs it, so the connection is asked for here as well.
    qvcsgral_MOD::ConnectOnce();
    Cursor& bl = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06517"), variant_.object,
                                 QStringLiteral("SELECT bnumban, bnomban FROM ZEP.BCBANCO ORDER BY bnumban"));
    for (int st = bl.FetchFirst(); st == 0; st = bl.FetchNext())
        out << qv::screens::FormEntry{.key = int(bl.GetShort(1)),
                                      .caption = QStringLiteral("%1 %2").arg(bl.GetShort(1)).arg(qv::RTrim(bl.GetText(2)))};
    bl.SetClosable();
    return out;
}

QList<qv::screens::FormEntry> WSELECCIONCEGAP151::accountEntries() const
{
    // Before a bank has been chosen no query runs and the list holds one entry saying there are no
    // accounts.
    if (!accountsListed_)
        return {{.key = QStringLiteral("0"), .caption = NoAccount}};
    QList<qv::screens::FormEntry> out;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06518"), variant_.object,
                                QStringLiteral("SELECT numecta FROM ZEP.BKCUENTABANCARIA WHERE bnumban = ? AND "
                                               "SucCve = ? AND UopCve = ? ORDER BY bnumban, SucCve, UopCve, bnumcta"));
    // Uses bank_ and not the form's list, so the bank must have been taken before the accounts are
    // read.
    c.SetShort(1, bank_).SetShort(2, frAV2Suc).SetShort(3, frAV3Uni);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        // The trimmed number serves as key and as caption, so account_ holds no trailing blanks
        // and can be found again when the list is refilled.
        const QString n = qv::RTrim(c.GetText(1));
        out << qv::screens::FormEntry{.key = n, .caption = n};
    }
    c.SetClosable();
    return out;
}

// The area left, taken by its rule: its name shown and "Confirmar"
// available. Area 0 has none: told, and "Confirmar" unavailable.
void WSELECCIONCEGAP151::checkArea()
{
    QString name;
    PZEPAREAS_MOD::Execute(frAV2Suc, frAV3Uni, area_, name);
    areaName_ = qv::RTrim(name);
    const bool named = !areaName_.isEmpty();
    // The name box is brought up to date before the message, so a refused area does not stand
    // beside the name of an earlier one.
    showFields();
    if (!named)
        qv::ShowMessage(kAreaRefused, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    Button(QStringLiteral("Confirmar"))->setEnabled(named);
}

void WSELECCIONCEGAP151::loadAccounts()
{
    // Set before FillList, which calls accountEntries; with the flag still false that would return
    // the "no accounts" entry again.
    accountsListed_ = true;
    Form()->FillList(kAccount);
    // Puts the held account back after the refill, as the list's entries are new.
    Form()->SetKey(kAccount, account_);
}

void WSELECCIONCEGAP151::Reload()
{
    reloadRequested_ = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The earlier reading ends before its rows are cleared; otherwise rows of the former period or
    // units could still be added to the new list.
    StopReading();
    Store().clear();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, variant_.services ? QStringLiteral("W06622") : QStringLiteral("W06512"), variant_.object,
                                    InvoicesSql(variant_.services));
        // About two lines an invoice: a page in few fetches.
        c.SetFetchSize(2 * (PageSize + 1));
        // Runs through the markers in the order of the statement: dates at 1 and 2, then branch
        // and unit of each pair from 3 to 74.
        int p = 0;
        c.SetDate(++p, from_);
        c.SetDate(++p, to_);
        for (const auto& pair : pairs_) {
            c.SetShort(++p, pair.first);
            c.SetShort(++p, pair.second);
        }
        // A page at a time, as the grid scrolls to it (the first one with
        // the row after it, as the grid first asks); each invoice with its lines.
        ReadPaged(c, [this, &c, onRow = c.FetchFirst() == 0]() mutable {
            // Each call adds one invoice. onRow belongs to the lambda and lasts between calls, so
            // a row fetched beyond one invoice, even at the end of a page, is still there for the
            // next. The cursor may be closed once the rows have run out, not before.
            if (!onRow) {
                c.SetClosable();
                return false;
            }
            const Invoice i = ReadInvoiceWithLines(c, onRow);
            Currency retention;
            // retban is tested first and wins when both flags are set. With a subtotal of 1,000.00
            // and VAT of 160.00, retban gives 40.00, reten alone gives 160.00 and neither gives
            // zero. The 4 % is taken on the subtotal before the discount.
            if (i.retban == 1)
                retention = i.subtot * Currency::fromText(QStringLiteral("0.04"));
            else if (i.reten == 1)
                retention = i.totiva;
            // Example with retban 1, no IEPS and a discount of 50.00: 1,000.00 + 160.00 + 0.00 -
            // 40.00 - 50.00 = 1,070.00.
            const Currency total = i.subtot + i.totiva + i.ieps - retention - i.discount;
            // The leading 0 is the tick, so an invoice arrives unselected; the other values follow
            // the order of Columns.
            AddRow({0, int(i.emfc), int(i.scfc), int(i.alfc), i.numser, i.numfact, int(i.tipcte), int(i.tipdoc),
                    i.date, i.client, i.clientName, PanelGridModel::MoneyValue(i.subtot),
                    PanelGridModel::MoneyValue(i.totiva), PanelGridModel::MoneyValue(i.ieps),
                    PanelGridModel::MoneyValue(i.discount), PanelGridModel::MoneyValue(retention),
                    PanelGridModel::MoneyValue(total)});
            return true;
        }, PageSize + 1);   // the first page: a page and the row after it
    });
    ShownFromTheTop();
    QApplication::restoreOverrideCursor();
    showFields();
}

void WSELECCIONCEGAP151::SelectUnits()
{
    // The pairs are just handed over to be picked; the grid keeps its rows until the next Reload
    // uses them.
    mov151::PickUnits(frAV2Suc, unitsText_, pairs_);
    showFields();
}

void WSELECCIONCEGAP151::ChooseChannel()
{
    // The channel takes no part in the invoices listed.
    WSELECCIONACANAL prompt;
    prompt.QVObjDsp(channel_, channelName_);
    showFields();
}

void WSELECCIONCEGAP151::Elaborate()
{
    revenue::zavod151::Request q;
    q.branch = frAV2Suc;
    q.unit = frAV3Uni;
    // The list read to its end before the voucher is written.
    ReadAll();
    const qv::screens::GridStore& store = Store();
    for (int i = 0; i < store.rowCount(); ++i) {
        const Bookmark bm = store.bookmarkAt(i);
        // The ticks live in the store and not in the database, so the rows are gone through one by
        // one.
        if (store.value(bm, ColSeleccionado).toInt() != 1)
            continue;
        // All seven key values are taken, the same ones that join an invoice to its lines in
        // InvoicesSql.
        revenue::zavod151::InvoiceKey k;
        k.emfc = short(store.value(bm, ColEmfc).toInt());
        k.scfc = short(store.value(bm, ColScfc).toInt());
        k.alfc = short(store.value(bm, ColAlfc).toInt());
        k.numser = store.value(bm, ColNumser).toString();
        k.numfact = store.value(bm, ColNumfact).toString();
        k.tipcte = short(store.value(bm, ColTipcte).toInt());
        k.tipdoc = short(store.value(bm, ColTipdoc).toInt());
        q.invoices << k;
    }
    // With nothing ticked no voucher function is called. last_ is reset first, so the message does
    // not repeat the outcome of an earlier attempt.
    if (q.invoices.isEmpty()) {
        last_ = {};
        qv::ShowMessage(revenue::zavod151::OutcomeMessage(last_), qv::MsgButtons::Ok, qv::MsgIcon::Information);
        showFields();
        return;
    }
    // The server's date is asked for again here, as the panel may have been open since an earlier
    // day; the voucher's year is worked out from it and the payment date.
    const qv::Date server = qvdtfun_mod::IsoToDate(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault));
    q.year = revenue::zavod151::VoucherYear(server, paymentDate_);
    q.area = area_;
    // Read straight from the form, since no member keeps the concept.
    q.conceptText = Form()->TextOf(kConcept);
    q.bank = bank_;
    q.account = account_;
    q.reference = reference_;
    q.paymentDate = paymentDate_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (variant_.services) {
        revenue::zavod151::ServicesRequest sq;
        // Copies the part both requests share; the series is the one field a services request
        // adds, and it is set apart.
        static_cast<revenue::zavod151::Request&>(sq) = q;
        sq.series = series_;
        last_ = revenue::zavod151::MakeServicesVoucher(sq);
    } else {
        last_ = revenue::zavod151::MakeVoucher151(q);
    }
    QApplication::restoreOverrideCursor();
    const bool done = last_.outcome == revenue::zavod151::Outcome::Done;
    // Ticks are cleared only after a voucher was made, so a second "Confirmar" does not gather the
    // same invoices again. After any other outcome they stay, and the user can try again without
    // ticking anew.
    if (done)
        for (int i = 0; i < Store().rowCount(); ++i)
            Store().setValue(Store().bookmarkAt(i), ColSeleccionado, 0);
    Redrawn();
    // A voucher that was made but has portal failures is shown with the warning icon too, not just
    // one that was not made.
    qv::ShowMessage(revenue::zavod151::OutcomeMessage(last_), qv::MsgButtons::Ok,
                    done && last_.portalFailures.isEmpty() ? qv::MsgIcon::Information : qv::MsgIcon::Warning);
    // Services: no page under a label other than "Produccion" and "Ambiente QA".
    if (done && (!variant_.services
                 || !revenue::zavod151::ServicesPrintPage(frAV4Ambiente, frAV2Suc, frAV3Uni, q.year, last_.folio)
                         .isEmpty()))
        revenue::zavod151::OpenPrintPage(frAV4Ambiente, frAV2Suc, frAV3Uni, q.year, last_.folio);
    showFields();
}

} // namespace revenue
