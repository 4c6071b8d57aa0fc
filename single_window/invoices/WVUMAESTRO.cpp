/*
 * Lists a supplier's documents from ZEP.FFACTURAS1 by the filters of a header form and hands the
 * clerk's actions on them to other screens. A changed filter goes through fieldChanged, which
 * lists again or sets outOfDate_; Reload reads the filters, lets invoicesOf choose and bind the
 * statement, and turns its rows into grid rows. The actions take branch, unit and supplier from
 * the form, and number and type from the current or ticked row. Add, change, delete, number and
 * tick end in Reload, so the grid shows what is then stored. branch_ must be set before the unit
 * list is filled, because unitEntries reads it.
 */
#include "single_window/invoices/WVUMAESTRO.h"

#include "common/lookups/BranchUnitNames.h"
#include "single_window/invoices/InvoiceKey.h"
#include "single_window/invoices/PVUSELECCION_MOD.h"
#include "single_window/invoices/TVUFACTURAS.h"
#include "single_window/invoices/WVUVENCIMIENTO.h"
#include "single_window/providers/WCPLISTAPROV.h"

#include "runtime/core/Clock.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BesideMenu.h"
#include "runtime/ui/ScreenTargets.h"

#include <QPointer>
#include <QString>
#include <QTableView>

#include <optional>

using namespace qv::screens;
using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace single_window {

namespace {

const QString kObject = u"WVUMAESTRO"_s;
// The form finds its fields by these names, in the declaration and in each read or write below,
// and fieldChanged compares against them. Use the constants rather than the literal text, so that
// a renamed field stays the same one throughout.
const QString kBranch = u"dynQVVSuccve"_s;
const QString kUnit = u"cmbQVVUopcve"_s;
const QString kRfc = u"edtQVVFprovrfc"_s;
const QString kProvNum = u"edtQVVFprovnum"_s;
const QString kProvName = u"edtQVVFprovnombre"_s;
const QString kYear = u"edtQVVAnio"_s;
const QString kKind = u"cmbQVVEltipo"_s;
const QString kNumber = u"edtQVVCampo"_s;
const QString kStatus = u"cmbQVVFstatus"_s;

const QString kAmountPic = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kSmallPic = u"########0.00;-#######0.00"_s;

// The order here is a contract with two other places: the Column enum in the header and the values
// of AddRow in Reload. A column added or moved in one must be added or moved in all three, or
// cells land under the wrong caption and current() reads the wrong value. The last column,
// Fstatus, is hidden and holds the raw status letter, which change and ticked test instead of the
// caption shown under "Estatus".
QList<PanelColumn> columns()
{
    using K = PanelCellKind;
    // The kind and the length of 14 are the same for the amount columns; the picture is passed
    // because the large amounts group their thousands and the small ones do not.
    auto money = [](const QString& field, const QString& caption, const QString& picture) {
        return PanelColumn{.field = field, .caption = caption, .kind = K::Money, .length = 14, .picture = picture};
    };
    return {
        {.field = u"factpartida"_s, .caption = u"Partida"_s, .length = 8, .picture = u"#######0;-######0"_s},
        {.field = u"FactCR"_s, .caption = u"C-recibo"_s, .length = 6, .picture = u"#####0;-####0"_s},
        {.field = u"FactNumero"_s, .caption = u"No."_s, .kind = K::Text, .length = 20, .picture = u">"_s},
        {.field = u"Fatipodoc"_s, .caption = u"Documento"_s, .length = 1, .sixteenBit = true,
         .valueList = {{0, u"Seleccione una opción"_s}, {1, u"Factura"_s}, {2, u"Orden de servicio"_s},
                       {3, u"Recibo de honorarios"_s}, {4, u"Nota de crédito"_s}}},
        {.field = u"FFolioFiscal"_s, .caption = u"Folio Fiscal"_s, .kind = K::Text, .length = 36},
        {.field = u"FechaFact"_s, .caption = u"F/ Factura"_s, .kind = K::Date, .length = 10,
         .picture = u"dd/mm/yyyy"_s},
        {.field = u"Seleccion"_s, .caption = u"S/N"_s, .kind = K::Check, .length = 2, .editable = true},
        {.field = u"FactConcep"_s, .caption = u"Concepto"_s, .kind = K::Text, .length = 80, .picture = u">"_s},
        money(u"FImporteBru"_s, u"Imp. Bruto"_s, kAmountPic),
        {.field = u"Ftasaiva"_s, .caption = u"%IVA"_s, .kind = K::Text, .length = 5},
        money(u"FIVA"_s, u"$ IVA"_s, kAmountPic),
        money(u"FTUA"_s, u"TUA"_s, kSmallPic),
        money(u"FRetHotel"_s, u"$Retención"_s, kSmallPic),
        money(u"FReteniva"_s, u"$Ret. IVA"_s, kSmallPic),
        money(u"FRetenISR"_s, u"$ ISR"_s, kSmallPic),
        money(u"FIepsTotal"_s, u"I.E.P.S."_s, kSmallPic),
        money(u"FimpoTot"_s, u"TOTAL"_s, kAmountPic),
        {.field = u"FCEGAP"_s, .caption = u"ZAVOD"_s, .length = 6, .picture = u"#####0;-####0"_s},
        {.field = u"Estatus"_s, .caption = u"Estatus"_s, .kind = K::Text, .length = 6},
        {.field = u"FFecPres"_s, .caption = u"F/Presentación"_s, .kind = K::Date, .length = 10,
         .picture = u"dd/mm/yyyy"_s},
        {.field = u"FDiasVen"_s, .caption = u"Días"_s, .length = 2, .picture = u"#0;-0"_s, .sixteenBit = true},
        {.field = u"Fstatus"_s, .caption = u"Fstatus"_s, .kind = K::Text, .length = 1, .visible = false},
    };
}

// The rate as a percentage ("16%"); none for an empty rate.
QString rateText(const qv::Currency& rate)
{
    // A zero rate is shown as "0%", so the cell is not left blank.
    if (rate.isZero())
        return u"0%"_s;
    // A raw value of 1600 gives 16.0 and is shown as "16%"; 850 gives "8.5%". The 'g' format drops
    // trailing zeros and keeps four significant digits.
    return QString::number(rate.raw() / 100.0, 'g', 4) + u"%"_s;
}

void info(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

} // namespace

const FormDecl& WVUMAESTRO::Declaration()
{
    // Built at the first call and shared by every later one, so nothing in it may depend on a
    // particular panel. Values that differ from one opening to the next, such as branch, unit and
    // year, are set in QVStart.
    static const FormDecl decl{
        .object = kObject,
        .caption = u"Captura de facturas y elaboración de contra recibos"_s,
        .helpTopic = u"HLP_WVUmaestro.htm"_s,
        .top = 375,
        .width = 15060,
        .height = 5775,
        .fields = {
            {.name = kBranch, .caption = u"SUCURSAL:"_s, .kind = FormFieldKind::List,
             .source = {.cursor = u"DC48Succve"_s,
                        .sql = u"SELECT SucCve, SucDesc FROM ZEP.BCSUCURSALES ORDER BY SucDesc"_s}},
            {.name = kUnit, .caption = u"U.OPERATIVA:"_s, .kind = FormFieldKind::List,
             .source = {.read = [](const DeclaredForm& f) {
                 // The shared declaration cannot capture a panel, so the reader finds it as the
                 // form's parent. A form with another parent, or none, gets an empty unit list.
                 const auto* panel = qobject_cast<const WVUMAESTRO*>(f.parent());
                 return panel ? panel->unitEntries() : QList<FormEntry>();
             }},
             .newRow = false},
            {.name = kRfc, .caption = u"PROVEEDOR:"_s, .length = 13, .upper = true},
            {.name = kProvNum, .caption = QString(), .kind = FormFieldKind::Whole, .digits = 6,
             .picture = u"#####0;-####0"_s, .enabledWhen = Never, .newRow = false},
            {.name = kProvName, .caption = QString(), .chars = 40, .length = 80, .enabledWhen = Never,
             .newRow = false},
            {.name = kYear, .caption = u"AÑO:"_s, .kind = FormFieldKind::Whole, .digits = 4, .picture = u"###0;-##0"_s,
             .calculator = true},
            {.name = kKind, .caption = u"DOCUMENTO:"_s, .kind = FormFieldKind::List,
             .entries = {{.key = 0, .caption = u"Todo"_s}, {.key = 1, .caption = u"Factura"_s},
                         {.key = 2, .caption = u"Orden de servicio"_s}, {.key = 3, .caption = u"Recibo de honorarios"_s},
                         {.key = 4, .caption = u"Nota de crédito"_s}, {.key = 9, .caption = u"Contra recibo"_s}},
             .initial = 0,
             .newRow = false},
            {.name = kNumber, .caption = QString(), .length = 15, .upper = true, .newRow = false},
            {.name = kStatus, .caption = u"ESTATUS:"_s, .kind = FormFieldKind::List,
             .entries = {{.key = u"C"_s, .caption = u"Adeudos"_s}, {.key = u"P"_s, .caption = u"Pagos"_s}},
             .initial = u"C"_s},
        },
        .buttons = {{.name = u"Btn_prompt"_s, .text = u"..."_s, .action = u"prompt"_s},
                    {.name = u"Btn_refresh"_s, .text = u"Renovar"_s, .action = u"reload"_s},
                    {.name = u"Btn_insertar"_s, .text = u"Registro nuevo"_s, .action = u"add"_s},
                    {.name = u"Btn_contrarecibo"_s, .text = u"Generar contra recibo"_s, .action = u"number"_s},
                    {.name = u"Btn_imprimir"_s, .text = u"Imprimir contra recibo"_s, .action = u"print"_s},
                    {.name = u"Btn_modificar"_s, .text = u"Modificar"_s, .action = u"change"_s},
                    {.name = u"Btn_eliminar"_s, .text = u"Borrar"_s, .action = u"delete"_s},
                    {.name = u"Btn_cancel1"_s, .text = u"Cerrar"_s, .closes = true}},
        .actions = {u"prompt"_s, u"reload"_s, u"add"_s, u"number"_s, u"print"_s, u"change"_s, u"delete"_s},
    };
    return decl;
}

WVUMAESTRO::WVUMAESTRO()
    : DeclaredPanel(Declaration(), {.grid = u"ctrS5gs"_s, .columns = columns(), .tick = {.column = u"Seleccion"_s},
                                    .typing = true})
{
    // This is how a changed field reaches the panel: fieldChanged decides whether the grid is read
    // at once or only marked out of date.
    Form()->changed = [this](const QString& field) { fieldChanged(field); };
    // The menu's confirm and a double click list again what a changed filter
    // left out of date; F5, the menu's refresh and "Renovar" always.
    SetHooks({.refresh = [this] { Reload(); },
              .confirm = [this] {
                  if (outOfDate_)
                      Reload();
              },
              .stale = [this] { return outOfDate_; },
              .ticked = [this](Bookmark row, bool on) { ticked(row, on); }});
    On(u"prompt"_s, [this] { prompt(); });
    On(u"reload"_s, [this] { Reload(); });
    On(u"add"_s, [this] { add(); });
    On(u"number"_s, [this] { number(); });
    On(u"print"_s, [this] { print(); });
    // Changing and deleting share one method; the mode text is passed on to TVUFACTURAS and also
    // picks the refusal message.
    On(u"change"_s, [this] { change(u"UPD"_s); });
    On(u"delete"_s, [this] { change(u"DLT"_s); });
}

WVUMAESTRO::~WVUMAESTRO() = default;

void WVUMAESTRO::Open(short branch, short unit, const QString& user, short company)
{
    // A QPointer turns null when its panel is destroyed, so a closed panel leaves no dangling
    // pointer behind for the next call.
    static QPointer<WVUMAESTRO> open;
    qv::OpenBesideMenu(open, [&](WVUMAESTRO& panel) {
        // Set before QVObjDsp starts the panel, so that the entry kind is already in place when it
        // opens.
        panel.setEntryKind(EntryKind::NonWaiting);
        // A local copy, because user is const here and QVObjDsp is handed a variable it may write
        // to.
        QString u = user;
        panel.QVObjDsp(branch, unit, u, company);
    });
}

// Clears what an earlier opening left in the panel's own members before the base class resets the
// rest. A new member that lasts between calls belongs here too.
void WVUMAESTRO::qv_Init_all()
{
    outOfDate_ = false;
    branch_ = 0;
    branchName_.clear();
    DeclaredPanel::qv_Init_all();
}

void WVUMAESTRO::QVStart()
{
    // Comes before the base start and the FillList below, since unitEntries asks for the units of
    // branch_. With the 0 left by qv_Init_all the list would be read for branch 0.
    branch_ = frAV6UopSuc;
    DeclaredPanel::QVStart();
    Form()->SetKey(kBranch, int(frAV6UopSuc));
    // The list is filled before its key is set, so that the user's unit is among the entries when
    // it is selected.
    Form()->FillList(kUnit);
    Form()->SetKey(kUnit, int(frAV7Uop));
    Form()->SetWhole(kYear, qv::clock::Today().year());
    // Only the central branch looks at other branches.
    Form()->SetEnabled(kBranch, frAV6UopSuc == 1);
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        branchName_ = qv::RTrim(
            qv::lookups::ReadBranchName(frAV6UopSuc, qv::lookups::NameSource::Catalog, {u"W00483"_s, kObject})
                .value_or(QString()));
    });
    // Comes last, when branch, unit and year hold their opening values. It also sets outOfDate_
    // back to false, whatever the settings above did to it.
    Reload();
}

// Reads the units of branch_, not of the form's branch field, so whoever changes the branch must
// update branch_ before filling the list. Units with a key of 0 or less are left out, which keeps
// 0 free to mean that no unit is chosen; change refuses to work with it.
QList<FormEntry> WVUMAESTRO::unitEntries() const
{
    QList<FormEntry> out;
    qvcsgral_MOD::ConnectOnce();
    Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00484"_s, kObject,
                                u"SELECT SucCve, UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? "
                                "ORDER BY SucCve, UopCve"_s);
    u.SetFetchSize(11);
    u.SetShort(1, branch_);
    for (int st = u.FetchFirst(); st == 0; st = u.FetchNext())
        if (u.GetShort(2) > 0)
            out << FormEntry{.key = int(u.GetShort(2)), .caption = qv::RTrim(u.GetText(3))};
    u.SetClosable();
    return out;
}

void WVUMAESTRO::fieldChanged(const QString& field)
{
    if (field == kBranch) {
        // The order matters: branch_ first, because filling the unit list reads it; then the unit
        // key is saved, the list filled and the key set again, so that a unit number found in both
        // branches stays selected.
        branch_ = short(Form()->KeyNumber(kBranch));
        const int unit = Form()->KeyNumber(kUnit);
        Form()->FillList(kUnit);
        Form()->SetKey(kUnit, unit);
        // A new branch lists at once, unlike the other filters, which only mark the grid out of
        // date.
        Guard([this] { Reload(); });
    } else if (field == kRfc) {
        // A typed RFC names its own supplier in the header: the number and
        // name of the catalog's provider of that RFC, none for an unknown one.
        supplierOfRfc();
        // Only the supplier's number and name are read while the RFC changes; the heavier invoice
        // list waits for the next refresh. The number and name fields are excluded below because
        // the program fills them itself and they are not filters.
        outOfDate_ = true;
    } else if (field != kProvNum && field != kProvName) {
        // A changed filter lists again at the grid's focus, Refresh or an action.
        outOfDate_ = true;
    }
}

namespace {

// The supplier of an RFC in the header.
Cursor& supplierOf(const QString& rfc)
{
    // supplierOfRfc and PlanFirstReadings both get their cursor here, so the statement planned
    // ahead is the very one read later. The caller passes the RFC already trimmed, and closes the
    // cursor after reading.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00485"_s, kObject,
                                u"SELECT CPprovnum, CPprovrazonsocial FROM ZEP.CPPROVEEDORES "
                                "WHERE CPprovrfc = ?"_s);
    c.SetText(1, rfc);
    return c;
}

// The list of a supplier's invoices, bound. One statement per kind of
// search: every document, those of a number (any type), those of a
// contra-recibo.
Cursor& invoicesOf(short branch, short unit, const QString& rfc, const QString& status, const qv::YearBounds& year,
                   int kind, const QString& number)
{
    // Reload reads these columns by position, counted from 1: F.Fselect is 5, F.FechaFact is 20
    // and F.factpartida is 25. Inserting one in the middle shifts the later ones. The inner join
    // leaves out a document whose unit is not in BCUOPERATIVAS. The RFC is trimmed on the table's
    // side only, so the bound one must come trimmed. The date range is half open: a document dated
    // exactly year.end is not listed.
    const QString select =
        u"SELECT F.SucCve, F.UopCve, F.FProvrfc, U.UopRazon, F.Fselect, F.FDiasVen, F.FFecPres, F.Fstatus, "
        "F.FCEGAP, F.FimpoTot, F.FIepsTotal, F.FRetenISR, F.FReteniva, F.FRetHotel, F.FTUA, F.FIVA, F.Ftasaiva, "
        "F.FImporteBru, F.FactConcep, F.FechaFact, F.FFolioFiscal, F.Fatipodoc, F.FactNumero, F.FactCR, "
        "F.factpartida FROM ZEP.FFACTURAS1 F INNER JOIN ZEP.BCUOPERATIVAS U ON U.SucCve = F.SucCve AND "
        "U.UopCve = F.UopCve WHERE F.SucCve = ? AND F.UopCve = ? AND RTRIM(LTRIM(F.FProvrfc)) = ? AND "
        "F.Fstatus = ? "
        "AND F.FechaFact >= ? AND F.FechaFact < ? "_s;
    const QString order = u"ORDER BY F.SucCve, F.UopCve, F.FProvrfc, F.FactNumero, F.Fatipodoc"_s;
    // Kinds 1 to 4 search by number and do not filter by type: kind 1 with number "A15" also finds
    // a credit note numbered A15. Kind 9 searches by contra-recibo only when a number is given;
    // kind 9 without one lists the same as kind 0, every document that fits the other filters.
    const bool byNumber = kind >= 1 && kind <= 4;
    const bool byCr = kind == 9 && !number.isEmpty();
    // Each of the three statement texts has its own cursor name, so that one name stands for one
    // text. A further kind of search needs a further name.
    const QString name = byNumber ? u"W00482N"_s : byCr ? u"W00482C"_s : u"W00482"_s;
    const QString sql = select + (byNumber ? u"AND TRIM(F.FactNumero) = ? "_s
                                  : byCr   ? u"AND F.FactCR = ? "_s
                                           : QString())
                      + order;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, name, kObject, sql);
    c.SetFetchSize(11);
    c.SetShort(1, branch).SetShort(2, unit);
    c.SetText(3, rfc);
    c.SetText(4, status);
    c.SetDateTime(5, year.first);
    c.SetDateTime(6, year.end);
    // These tests must match the ones that built the text: the seventh mark exists only in the two
    // narrower statements, and the general one has six.
    if (byNumber)
        c.SetText(7, number);   // an empty number takes none
    else if (byCr)
        c.SetLong(7, qv_stdfu_mod::ToLong(number));
    return c;
}

} // namespace

void WVUMAESTRO::PlanFirstReadings(short branch, short unit)
{
    // A supplier's first F5 on opening's filters (the year of the day, every
    // document, "Adeudos"); the supplier is the public's generic RFC: the
    // plan of any supplier's reading loads the same.
    const QString rfc = u"XAXX010101000"_s;
    // Uses the same two cursor builders as the real readings. The arguments repeat the opening
    // filters: status "C" and kind 0 from the declaration, the year from QVStart. If an opening
    // filter changes so that invoicesOf picks another statement, change it here too, or the plan
    // made ahead is for a statement the first reading does not use.
    supplierOf(rfc).PlanAhead();
    if (const std::optional<qv::YearBounds> year = qv::BoundsOfYear(qv::clock::Today().year()))
        invoicesOf(branch, unit, rfc, u"C"_s, *year, 0, QString()).PlanAhead();
}

void WVUMAESTRO::supplierOfRfc()
{
    const QString rfc = qv::Trim(Form()->TextOf(kRfc));
    // These defaults are what an empty or unknown RFC leaves in the header, so the former
    // supplier's number and name do not stay beside a new RFC. The 0 matters later: add opens the
    // portal capture only for a supplier with a number.
    int number = 0;
    QString name;
    if (!rfc.isEmpty())
        qv::screens::Trapped([&] {
            qvcsgral_MOD::ConnectOnce();
            Cursor& c = supplierOf(rfc);
            if (c.FetchFirst() == 0) {
                number = c.GetLong(1);
                name = qv::RTrim(c.GetText(2));
            }
            c.SetClosable();
        });
    Form()->SetWhole(kProvNum, number);
    Form()->SetText(kProvName, name);
}

// Lists again from the form's filters. It is called at opening, after a change of branch, for a
// refresh and after most actions, so it must work with any filters: with a blank RFC or an
// impossible year it leaves the grid empty and runs no query.
void WVUMAESTRO::Reload()
{
    outOfDate_ = false;
    // The earlier reading is stopped before the rows are cleared, so that it cannot add rows of
    // the old filters to the new list.
    StopReading();
    Store().clear();
    // Comes before the first filter is read; the actions below keep the same order.
    Form()->TakeAll();
    // A blank RFC (bound as NULL) finds no invoice: nothing to ask.
    const QString rfc = qv::Trim(Form()->TextOf(kRfc));
    // A year no date can have (0, a negative one) finds none either.
    const std::optional<qv::YearBounds> year = qv::BoundsOfYear(Form()->WholeOf(kYear));
    if (!rfc.isEmpty() && year) qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = invoicesOf(branch_, short(Form()->KeyNumber(kUnit)), rfc, Form()->KeyOf(kStatus).toString(),
                               *year, Form()->KeyNumber(kKind), qv::Trim(Form()->TextOf(kNumber)));
        // The row reader captures only the panel and none of this method's locals, so it does not
        // depend on them still existing when a row arrives.
        ReadRows(c, [this](Cursor& row) {
            const QString status = row.GetText(8);
            // The numbers are positions in the SELECT of invoicesOf, and the order of the values
            // is that of the Column enum. For example, position 5 (Fselect) becomes 1 for "S" and
            // 0 for anything else, and fills ColSel. The status goes in twice: as a caption, where
            // an unknown letter is shown as it is, and raw at the end for the tests in change and
            // ticked.
            AddRow({row.GetLong(25), row.GetLong(24), row.GetText(23), int(row.GetShort(22)), row.GetText(21),
                    PanelGridModel::DateValue(row.GetDate(20)), row.GetText(5) == u"S"_s ? 1 : 0, row.GetText(19),
                    PanelGridModel::MoneyValue(row.GetCurrency(18)), rateText(row.GetCurrency(17)),
                    PanelGridModel::MoneyValue(row.GetCurrency(16)), PanelGridModel::MoneyValue(row.GetCurrency(15)),
                    PanelGridModel::MoneyValue(row.GetCurrency(14)), PanelGridModel::MoneyValue(row.GetCurrency(13)),
                    PanelGridModel::MoneyValue(row.GetCurrency(12)), PanelGridModel::MoneyValue(row.GetCurrency(11)),
                    PanelGridModel::MoneyValue(row.GetCurrency(10)), row.GetLong(9),
                    status == u"C"_s ? u"Adeudo"_s : status == u"P"_s ? u"Pago"_s : status,
                    PanelGridModel::DateValue(row.GetDate(7)), int(row.GetShort(6)), status});
        });
    });
    Shown();
    // Makes the first row current, so the row the clerk had chosen before a reload is no longer
    // the current one.
    if (Model()->rowCount() > 0)
        Grid()->setCurrentIndex(Model()->index(0, ColNumero));
}

QVariant WVUMAESTRO::current(int column) const
{
    // With no current row the result is an empty QVariant, which reads as 0 or as empty text.
    // change counts on this to refuse when nothing is selected.
    const Bookmark bm = CurrentRow();
    return bm == NoBookmark ? QVariant() : Store().value(bm, column);
}

void WVUMAESTRO::prompt()
{
    // The list hands its choice back through these variables, and the header then shows them. The
    // invoices are not read here.
    WCPLISTAPROV list;
    QString rfc, name;
    int number = 0;
    short group = 0;
    list.QVObjDsp(rfc, number, name, group);
    // The new provider's documents show at the next refresh.
    Form()->SetText(kRfc, rfc);
    Form()->SetWhole(kProvNum, number);
    Form()->SetText(kProvName, name);
}

void WVUMAESTRO::add()
{
    Form()->TakeAll();
    const int kind = Form()->KeyNumber(kKind);
    const QString rfc = qv::Trim(Form()->TextOf(kRfc));
    const short branch = short(Form()->KeyNumber(kBranch)), unit = short(Form()->KeyNumber(kUnit));
    if (!rfc.isEmpty() && Form()->WholeOf(kProvNum) != 0 && kind >= 1 && kind <= 4) {
        qv::TargetArgs args{.branch = branch, .unit = unit, .user = frAV8Usuario};
        // The target is opened by name and gets plain texts, so their order is all that tells them
        // apart: RFC, supplier number, supplier name, type, branch name, company number.
        args.values = {rfc, QString::number(Form()->WholeOf(kProvNum)), Form()->TextOf(kProvName),
                       QString::number(kind), branchName_, QString::number(frAV25No_Emp)};
        if (!qv::OpenScreenTarget(u"WVUSELECCIONCFDI2"_s, args))
            info(u"Opción no disponible"_s);
    } else {
        TVUFACTURAS screen;
        // Locals, so that whatever the screen writes back leaves the panel's values as they were.
        // With no current row the type is 0 and the number is empty.
        short b = branch, u = unit, type = short(current(ColTipo).toInt());
        QString r = rfc, n = current(ColNumero).toString(), mode = u"INS"_s;
        screen.QVObjDsp(b, u, r, n, type, mode);
    }
    Reload();
}

void WVUMAESTRO::change(const QString& mode)
{
    Form()->TakeAll();
    const short branch = short(Form()->KeyNumber(kBranch)), unit = short(Form()->KeyNumber(kUnit));
    const QString rfc = qv::Trim(Form()->TextOf(kRfc));
    const QString number = qv::Trim(current(ColNumero).toString());
    // Everything that identifies the document must be present, and its stored status must be "C";
    // a paid one ("P") is refused with the same message as no selection. Rows do not hold branch,
    // unit or RFC, so these come from the form and must still be the ones the row was listed with.
    if (branch != 0 && unit != 0 && !rfc.isEmpty() && Form()->WholeOf(kYear) != 0 && !number.isEmpty()
        && current(ColStatusKey).toString() == u"C"_s) {
        TVUFACTURAS screen;
        short b = branch, u = unit, type = short(current(ColTipo).toInt());
        QString r = rfc, n = number, m = mode;
        screen.QVObjDsp(b, u, r, n, type, m);
    } else {
        info(mode == u"UPD"_s ? u"Para modificar un registro debe seleccionar un documento"_s
                              : u"Para eliminar un registro debe seleccionar un documento"_s);
    }
    Reload();
}

void WVUMAESTRO::number()
{
    Form()->TakeAll();
    const QString rfc = qv::Trim(Form()->TextOf(kRfc));
    if (rfc.isEmpty()) {
        info(u"Para asignar el número de contra recibo, debe seleccionar un proveedor"_s);
    } else if (Form()->KeyOf(kStatus).toString() != u"C"_s) {
        info(u"Para asignar el número de contra recibo, debe seleccionar facturas que sean adeudos"_s);
    } else {
        WVUVENCIMIENTO panel;
        short b = short(Form()->KeyNumber(kBranch)), u = short(Form()->KeyNumber(kUnit));
        // The year field takes four digits, so even 9999 fits in a short.
        short year = short(Form()->WholeOf(kYear));
        QString r = rfc, user = frAV8Usuario;
        panel.QVObjDsp(b, u, r, year, user);
    }
    Reload();
}

void WVUMAESTRO::print()
{
    Form()->TakeAll();
    const QString rfc = qv::Trim(Form()->TextOf(kRfc));
    if (rfc.isEmpty()) {
        info(u"Para imprimir el número de contra recibo, debe seleccionar un proveedor"_s);
        return;
    }
    qv::TargetArgs args{.branch = short(Form()->KeyNumber(kBranch)), .unit = short(Form()->KeyNumber(kUnit)),
                        .user = frAV8Usuario};
    args.values = {rfc, QString::number(Form()->WholeOf(kYear)), u"1"_s};
    if (!qv::OpenScreenTarget(u"WVUIMPOCR"_s, args))
        info(u"Opción no disponible"_s);
    else
        frAV8Usuario = args.user;
}

void WVUMAESTRO::ticked(Bookmark row, bool on)
{
    const GridStore& s = Store();
    // Only a pending document without a contra-recibo can be marked or unmarked; an FactCR other
    // than 0 means that it already has one.
    if (s.value(row, ColCR).toInt() != 0 || s.value(row, ColStatusKey).toString() != u"C"_s) {
        info(u"Esta factura no se puede seleccionar ya tiene contra recibo"_s);
    } else {
        const InvoiceKey key{short(Form()->KeyNumber(kBranch)), short(Form()->KeyNumber(kUnit)),
                             qv::Trim(Form()->TextOf(kRfc)), s.value(row, ColNumero).toString(),
                             short(s.value(row, ColTipo).toInt())};
        // The mark is stored at once, as "S" or "N", and not kept in the grid. Status 103 is
        // reported as a document held by another user, any other value than 0 as a refusal with
        // its cause; in both cases the reload below puts the box back to the stored mark.
        if (const int st = PVUSELECCION_MOD::Execute(key, on ? u"S"_s : u"N"_s); st == 103)
            info(qv::data::HeldMessage(u"Otro usuario está modificando la factura %1; no se marcó."_s.arg(key.number),
                                       u"no se marcó la factura %1"_s.arg(key.number)));
        else if (st != 0)
            info(u"La factura %1 no se marcó: %2."_s.arg(key.number, qv::data::RefusalCause(st)));
    }
    // The stored mark is shown again.
    Reload();
}

} // namespace single_window
