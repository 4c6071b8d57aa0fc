/*
 * Lists the CFDI waiting for a contra-recibo, lets the clerk tick some, hands each ticked one to
 * the complement screen and numbers the result. Declaration describes the form once for all
 * instances; QVStart fills it from the parameters, and the changed and left callbacks then apply
 * the field rules. Refresh turns the supplier, the added RFCs and the period into one query whose
 * rows go to the grid store, and confirm reads the ticks back from that store. The outOfDate_ flag
 * links the two: an edit that alters the selection raises it, and confirm reloads before using the
 * rows. The period lives in from_ and to_, not in the fields, so leaving a date field is what
 * carries it into the next query.
 */
#include "single_window/portal/WVUSELECCIONCFDI2.h"

#include "single_window/portal/PBUSCAFOLIOFISCAL_MOD.h"
#include "single_window/portal/PBUSCANOMBREUO_MOD.h"
#include "single_window/portal/PMVASIGNACIONCFDI_MOD.h"
#include "single_window/portal/WVUCOMPLEMENTOCFDI2.h"
#include "single_window/portal/PortalDueDate.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "common/lookups/PZEPAREAS_MOD.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/ScreenTargets.h"
#include "runtime/core/Clock.h"

#include <QDate>
#include <QList>
#include <QPushButton>
#include <QTableView>
#include <QVariant>

using namespace qv::screens;
using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace single_window {

namespace {

// These names are the only link between the declaration and the handlers: a field is created,
// read, compared and enabled through the same constant, so a change made here reaches them all.
const QString kObject = u"WVUSELECCIONCFDI2"_s;
const QString kBranch = u"edtQVVSuccve"_s;
const QString kBranchName = u"edtQVVSucnom"_s;
const QString kUnit = u"edtQVVUopcve"_s;
const QString kUnitName = u"edtQVVUninom"_s;
const QString kSupplier = u"edtQVVCfdiclaveproveedor"_s;
const QString kRfc = u"edtQVVCfdirfc"_s;
const QString kName = u"edtQVVFprovnombre"_s;
const QString kKindText = u"edtQVVTxttipomov"_s;
const QString kIssued = u"chkQVVNotacargo"_s;
const QString kRfcCaption = u"edtQVVTxtrfc"_s;
const QString kPresented = u"edtQVVFechapresenta"_s;
const QString kTerm = u"edtQVVDiasplazo"_s;
const QString kWorking = u"chkQVVHabilnat"_s;
const QString kFriday = u"chkQVVVenceviernes"_s;
const QString kDue = u"edtQVVFvencimiento"_s;
const QString kArea = u"edtQVVAreares"_s;
const QString kAreaName = u"edtQVVAreanom"_s;
const QString kConcept = u"edtQVVConcepto"_s;
const QString kFrom = u"edtQVVFechainicial"_s;
const QString kTo = u"edtQVVFechafinal"_s;
const QString kDeposit = u"chkQVVFgarantia"_s;
const QString kDepositAmount = u"edtQVVDepositoreintegro"_s;
const QString kAmountPic = u"###,###,##0.00;-##,###,##0.00"_s;
// Stands for an empty date on its way to the database. Its day part is also what shownDateTime
// recognises and shows as blank.
const QString kNoDate = u"0001-01-01 00:00:00"_s;

// Takes 1 to 8. The prefix before the number matters: fieldChanged recognises the added RFC fields
// by "edtQVVRfc", which neither kRfc nor kRfcCaption begins with.
QString extraName(int i) { return u"edtQVVRfc%1"_s.arg(i); }

// True for branches 0 and 1. It asks the form instead of a panel member because the shared
// declaration knows no instance; ComputeDueDate applies the same limit to frAV20SucCve, and the
// two must agree.
bool central(const DeclaredForm& f)
{
    return f.WholeOf(kBranch) <= 1;
}

// The order is a contract: it matches the Column enum, by which the store is read, and the value
// list that Refresh passes to AddRow. A column added or moved here has to be changed in all three
// places. CFDiCadena is hidden but kept in the row, because confirm passes it on as the document's
// XML.
QList<PanelColumn> columns()
{
    using K = PanelCellKind;
    auto money = [](const QString& field, const QString& caption) {
        return PanelColumn{.field = field, .caption = caption, .kind = K::Money, .length = 14, .picture = kAmountPic};
    };
    return {
        {.field = u"Seleccionado"_s, .caption = u"Sel."_s, .kind = K::Check, .length = 2, .editable = true},
        {.field = u"CFDiFolio"_s, .caption = u"Folio"_s, .kind = K::Text, .length = 20},
        {.field = u"CFDiuUID"_s, .caption = u"Folio Fiscal"_s, .kind = K::Text, .length = 36},
        {.field = u"CFDiRFC"_s, .caption = u"R.F.C."_s, .kind = K::Text, .length = 13},
        {.field = u"CFDiFecha"_s, .caption = u"Fecha"_s, .kind = K::Text, .length = 16},
        money(u"CFDiSubtotal"_s, u"Subtotal"_s),
        money(u"CFDiMontoImpuesto"_s, u"Impuestos"_s),
        money(u"CFDiMontoTotal"_s, u"Total"_s),
        {.field = u"CFDiTipo"_s, .caption = u"Tipo"_s, .length = 2, .picture = u"#0;-0"_s, .sixteenBit = true},
        {.field = u"CFDiVersion"_s, .caption = u"Versión"_s, .kind = K::Text, .length = 20},
        {.field = u"CFDiCadena"_s, .caption = QString(), .kind = K::Text, .length = 15360, .visible = false},
    };
}

// "yyyy-mm-dd hh:nn:ss" as "dd/mm/yyyy hh:nn".
QString shownDateTime(const QString& iso)
{
    // The last piece taken is characters 11 to 15, so a text under 16 characters cannot be cut up
    // and shows as blank, as does the no-date value. "2024-03-05 14:30:00" becomes "05/03/2024
    // 14:30"; the seconds are dropped.
    if (iso.size() < 16 || iso.startsWith(u"0001-01-01"_s))
        return {};
    return iso.mid(8, 2) + u'/' + iso.mid(5, 2) + u'/' + iso.left(4) + u' ' + iso.mid(11, 5);
}

// Joins a day and a time into a query bound: 5 March 2024 with "23:59:59" gives "2024-03-05
// 23:59:59". For an empty date the time is ignored and kNoDate returned.
QString isoDay(const qv::Date& d, const QString& time)
{
    if (d.isEmpty())
        return kNoDate;
    return d.toQDate().toString(u"yyyy-MM-dd"_s) + u' ' + time;
}

void info(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

} // namespace

const FormDecl& WVUSELECCIONCFDI2::Declaration()
{
    // Built on the first call and shared by later instances, so nothing in it may depend on one
    // panel's parameters. The conditions therefore receive the form as an argument and read what
    // they need from its fields.
    static const FormDecl decl = [] {
        FormDecl d{
            .object = kObject,
            .caption = u"Selecciona Documentos del Portal de C.F.D.I. "_s,
            .helpTopic = u"HLP_WVUSeleccionCFDI2.htm"_s,
            .dateTitle = u"VUSeleccionCFDI2"_s,
            .top = 375,
            .width = 17985,
            .height = 9660,
        };
        // Marks a field that the screen fills and the clerk only reads: it is read-only and also
        // disabled under any condition.
        auto shown = [](FormFieldDecl f) {
            f.readOnly = true;
            f.enabledWhen = Never;
            return f;
        };
        d.fields = {
            shown({.name = kBranch, .caption = u"Sucursal :"_s, .kind = FormFieldKind::Whole, .digits = 2,
                   .picture = u"#0;-0"_s}),
            shown({.name = kBranchName, .caption = QString(), .kind = FormFieldKind::Display, .length = 50,
                   .newRow = false}),
            shown({.name = kUnit, .caption = u"Unidad Operativa :"_s, .kind = FormFieldKind::Whole, .digits = 2,
                   .picture = u"#0;-0"_s}),
            shown({.name = kUnitName, .caption = QString(), .kind = FormFieldKind::Display, .length = 50,
                   .newRow = false}),
            shown({.name = kSupplier, .caption = u"Clave de Proveedor :"_s, .kind = FormFieldKind::Whole,
                   .digits = 6, .picture = u"#####0;-####0"_s}),
            shown({.name = kRfc, .caption = u"R.F.C. :"_s, .kind = FormFieldKind::Display, .length = 13,
                   .newRow = false}),
            shown({.name = kName, .caption = u"Nombre :"_s, .kind = FormFieldKind::Display, .length = 80}),
            shown({.name = kKindText, .caption = u"Documento :"_s, .kind = FormFieldKind::Display, .length = 25}),
            {.name = kIssued, .caption = u"Activar Comprobantes Emitidos por Velmora"_s, .kind = FormFieldKind::Tick,
             .newRow = false},
        };
        // Recognises kind 2 by the label QVStart writes into the field, since the number itself is
        // not on the form. Rewording "Orden de Servicio" there without changing it here would hide
        // the added RFC fields.
        const auto kindTwo = [](const DeclaredForm& f) { return f.TextOf(kKindText) == u"Orden de Servicio"_s; };
        d.fields.append(shown({.name = kRfcCaption, .caption = QString(), .kind = FormFieldKind::Display,
                               .length = 20, .visibleWhen = kindTwo}));
        // Eight is also the number of entries extraRfcs returns and of placeholders the query
        // keeps for them; the three have to change together.
        for (int i = 1; i <= 8; ++i)
            d.fields.append({.name = extraName(i), .caption = QString(), .length = 13, .upper = true,
                             .enabledWhen = kindTwo, .visibleWhen = kindTwo, .newRow = false});
        d.fields += QList<FormFieldDecl>{
            shown({.name = kPresented, .caption = u"Fecha Presentación de Facturas  :"_s,
                   .kind = FormFieldKind::Date}),
            {.name = kTerm, .caption = u"Días de Plazo :"_s, .kind = FormFieldKind::Whole, .digits = 2,
             .picture = u"#0;-0"_s},
            {.name = kWorking, .caption = u"Habiles"_s, .kind = FormFieldKind::Tick, .enabledWhen = central,
             .newRow = false},
            {.name = kFriday, .caption = u"Próximo Viernes"_s, .kind = FormFieldKind::Tick, .enabledWhen = central,
             .newRow = false},
            shown({.name = kDue, .caption = u"Vencimiento :"_s, .kind = FormFieldKind::Date, .newRow = false}),
            {.name = kArea, .caption = u"Area Responsable :"_s, .kind = FormFieldKind::Whole, .digits = 5,
             .picture = u"####0;-###0"_s},
            shown({.name = kAreaName, .caption = QString(), .kind = FormFieldKind::Display, .length = 60,
                   .newRow = false}),
            {.name = kConcept, .caption = u"Concepto :"_s, .length = 50, .upper = true},
            {.name = kFrom, .caption = u"Periodo a Consultar del :"_s, .kind = FormFieldKind::Date,
             .emptyInvalidDate = false},
            {.name = kTo, .caption = u"al :"_s, .kind = FormFieldKind::Date, .emptyInvalidDate = false,
             .newRow = false},
            {.name = kDeposit, .caption = u"Depósito"_s, .kind = FormFieldKind::Tick, .enabledWhen = central},
            {.name = kDepositAmount, .caption = QString(), .kind = FormFieldKind::Amount, .digits = 12,
             .picture = kAmountPic,
             .enabledWhen = [](const DeclaredForm& f) { return central(f) && f.Ticked(kDeposit); },
             .newRow = false},
        };
        // The names are those Button() looks up, and the action words are those registered in the
        // constructor, so they must stay in step with both. "Cerrar" needs no action because it
        // closes by itself.
        d.buttons = {{.name = u"Btn_enter"_s, .text = u"Confirmar"_s, .action = u"confirm"_s},
                     {.name = u"Btn_refresh"_s, .text = u"Renovar"_s, .action = u"refresh"_s},
                     {.name = u"Btn_cancel"_s, .text = u"Cerrar"_s, .closes = true}};
        d.actions = {u"confirm"_s, u"refresh"_s};
        return d;
    }();
    return decl;
}

WVUSELECCIONCFDI2::WVUSELECCIONCFDI2()
    : DeclaredPanel(Declaration(), {.grid = u"ctrS7gs"_s,
                                    .columns = columns(),
                                    .tick = {.column = u"Seleccionado"_s},
                                    .refreshAction = u"refresh"_s,
                                    .typing = true,
                                    // Leaving a field while a step runs still takes it and runs its rules.
                                    .rules = {.holdsFields = false}})
{
    // Two different moments: "changed" reacts to a new value, for staleness, ticks and enabled
    // states, while "left" runs the checks that may show a message or query the database.
    Form()->changed = [this](const QString& field) { fieldChanged(field); };
    Form()->left = [this](const QString& field) { fieldLeft(field); };
    // The panel learns through "stale" whether the rows still answer to the fields: fieldChanged
    // raises outOfDate_ and Refresh lowers it. The confirm hook and the button's action end in the
    // same confirm(), which therefore checks for itself whether confirming is allowed.
    SetHooks({.refresh = [this] { Refresh(); },
              .confirm = [this] { confirm(); },
              .stale = [this] { return outOfDate_; },
              .ticked = [this](Bookmark row, bool on) { ticked(row, on); }});
    On(u"confirm"_s, [this] { confirm(); });
}

WVUSELECCIONCFDI2::~WVUSELECCIONCFDI2() = default;

// Clears what an earlier opening may have left, so that an old period or unit name does not leak
// into the next one. The parameters are not touched.
void WVUSELECCIONCFDI2::qv_Init_all()
{
    DeclaredPanel::qv_Init_all();
    outOfDate_ = false;
    presented_ = from_ = to_ = qv::Date();
    unitName_.clear();
}

// Fills the form in a fixed order: the base start first, then the parameters, then what the
// database supplies, and only then ShowAll.
void WVUSELECCIONCFDI2::QVStart()
{
    DeclaredPanel::QVStart();
    DeclaredForm* form = Form();
    form->SetWhole(kBranch, frAV20SucCve);
    form->SetText(kBranchName, frAV22SucNom);
    form->SetWhole(kUnit, frAV21UopCve);
    form->SetWhole(kSupplier, frAV15CFDICl);
    form->SetText(kRfc, frAV12CFDiRf);
    form->SetText(kName, frAV18Fprovn.toUpper());
    static const QStringList kinds = {QString(), u"Factura"_s, u"Orden de Servicio"_s, u"Recibo de Honorarios"_s,
                                      u"Nota de Credito"_s};
    // Position 0 is a blank filler, so the kind is its own index: 3 gives "Recibo de Honorarios".
    // The range test keeps the index inside the five entries; 0 or 5 shows nothing.
    form->SetText(kKindText, frAV25FTipoD >= 1 && frAV25FTipoD <= 4 ? kinds[frAV25FTipoD] : QString());
    form->SetText(kRfcCaption, frAV25FTipoD == 2 ? u"RFC Agregados :"_s : QString());
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        // The presentation date comes from the connection and not from the workstation's clock.
        // Only the first ten characters, the day, are parsed; a text that is no date leaves
        // presented_ empty.
        const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
        const QDate day = QDate::fromString(now.left(10), u"yyyy-MM-dd"_s);
        presented_ = day.isValid() ? qv::Date::fromQDate(day) : qv::Date();
        PBUSCANOMBREUO_MOD::Execute(frAV20SucCve, frAV21UopCve, unitName_);
    });
    form->SetDate(kPresented, presented_);
    form->SetText(kUnitName, unitName_);
    form->ShowAll();
    // "Confirmar" waits for the term, the area and the period's start.
    Button(u"Btn_enter"_s)->setEnabled(false);
}

// Gives eight entries in all cases, blank ones for kinds other than 2, because the query has a
// fixed number of placeholders to bind. Trimming and upper case match the UPPER(TRIM()) applied to
// the column.
QStringList WVUSELECCIONCFDI2::extraRfcs() const
{
    QStringList out;
    for (int i = 1; i <= 8; ++i)
        out << (frAV25FTipoD == 2 ? qv::Trim(Form()->TextOf(extraName(i))).toUpper() : QString());
    return out;
}

// Needs presented_, which QVStart sets. It runs when the term is left with a value above 0 and
// when either tick changes, so the due date follows the last of these edits.
void WVUSELECCIONCFDI2::ComputeDueDate()
{
    // Outside branches 0 and 1 both ticks count as off, whatever the boxes hold.
    const bool branchOne = frAV20SucCve <= 1;
    const PortalDueDate r = ComputePortalDueDate(presented_, Form()->WholeOf(kTerm),
                                                 branchOne && Form()->Ticked(kWorking),
                                                 branchOne && Form()->Ticked(kFriday));
    Form()->SetDate(kDue, r.due);
    if (r.movedOffHoliday)
        info(u"El Vencimiento en Viernes es Festivo se Recorre al proximo Viernes"_s);
}

void WVUSELECCIONCFDI2::fieldChanged(const QString& field)
{
    // An edit to the added RFCs or the issued tick only marks the rows as stale; the query waits
    // for a reload, so entering several RFCs does not run it once for each.
    if (field == kIssued || field.startsWith(u"edtQVVRfc"_s))
        outOfDate_ = true;
    else if (field == kWorking || field == kFriday)
        qv::screens::Trapped([&] { ComputeDueDate(); });
    else if (field == kDeposit)
        Form()->ApplyStates();
}

// Checks the field just left and governs "Confirmar". A missing term or area switches the button
// off at once, but only leaving the period's start can switch it on, so after correcting either
// one the clerk passes through that date again.
void WVUSELECCIONCFDI2::fieldLeft(const QString& field)
{
    QPushButton* enter = Button(u"Btn_enter"_s);
    if (field == kTerm) {
        if (Form()->WholeOf(kTerm) > 0) {
            qv::screens::Trapped([&] { ComputeDueDate(); });
        } else {
            info(u"Los Dias de Plazo son un Dato Obligatorio ..."_s);
            enter->setEnabled(false);
        }
    } else if (field == kArea) {
        QString name;
        qv::screens::Trapped([&] {
            PZEPAREAS_MOD::Execute(frAV20SucCve, frAV21UopCve, Form()->WholeOf(kArea), name, 60);
        });
        Form()->SetText(kAreaName, qv::Trim(name));
        // An area without a name is treated as not given. Setting it back to 0 is what lets the
        // test made on leaving kFrom take a non-zero area as one whose name was found.
        if (qv::Trim(name).isEmpty()) {
            Form()->SetWhole(kArea, 0);
            info(u"El Area Responsable es un Dato Obligatorio ... "_s);
            enter->setEnabled(false);
        }
    } else if (field == kFrom) {
        // An emptied field does not erase the bound: from_ keeps the last date given and the next
        // Refresh still uses it. The end date below follows the same rule.
        if (!Form()->DateOf(kFrom).isEmpty())
            from_ = Form()->DateOf(kFrom);
        enter->setEnabled(Form()->WholeOf(kArea) != 0 && Form()->WholeOf(kTerm) > 0);
    } else if (field == kTo) {
        if (!Form()->DateOf(kTo).isEmpty())
            to_ = Form()->DateOf(kTo);
    }
}

// Reads the list anew from the current fields and period. The store is emptied first and rows
// arrive with their tick at 0, so ticks do not survive a reload.
void WVUSELECCIONCFDI2::Refresh()
{
    outOfDate_ = false;
    Store().clear();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        // The issuer is the supplier when its characters 2 to 13 are the
        // supplier's, or it is one of the added RFCs (an empty one matches
        // nothing); with "Activar..." the receiver may be either as well.
        const QString issuer =
            u"(SUBSTR(UPPER(TRIM(CFDiRFC)), 2, 12) = ? OR UPPER(TRIM(CFDiRFC)) IN (?, ?, ?, ?, ?, ?, ?, ?))"_s;
        // Read once, because the tick decides three things that must agree: the SQL text, the
        // cursor's name and how many values are bound.
        const bool issued = Form()->Ticked(kIssued);
        // Placeholders are filled by position. The plain form takes 11 values: the RFC from its
        // second character, eight added RFCs and the two dates. The issued form takes 20, with the
        // whole RFC and the same eight again for the receiver before the dates.
        const QString sql =
            u"SELECT CFDiFolio, CFDiuUID, CFDiRFC, CFDiFecha, CFDiSubtotal, CFDiMontoImpuesto, CFDiMontoTotal, "
            "CFDiTipo, CFDiVersion, CFDiCadena FROM CFD.CFDI WHERE "_s
            + (issued ? u"CFDiTipo IN (4, 2, 1) AND (%1 OR UPPER(TRIM(CFDiRfcReceptor)) IN (?, ?, ?, ?, ?, ?, ?, ?, ?))"_s
                            .arg(issuer)
                      : u"CFDiTipo = 4 AND "_s + issuer)
            + u" AND (CFDiPolizaContraRecibo IS NULL OR CFDiPolizaContraRecibo = 0) AND CFDiFecha >= ? AND "
              "CFDiFecha <= ? ORDER BY CFDiRFC, CFDiFecha"_s;
        // The two SQL texts go under different names, so one name does not stand for two
        // statements with different numbers of parameters.
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnCFD, issued ? u"W51SEL1"_s : u"W51SEL0"_s, kObject, sql);
        const QString rfc = qv::Trim(frAV12CFDiRf).toUpper();
        const QStringList extra = extraRfcs();
        int p = 1;
        // mid counts from 0 and SUBSTR from 1, so both start at the second character:
        // "ABCD010203XY1" is bound as "BCD010203XY1".
        c.SetText(p++, rfc.mid(1, 12));
        for (const QString& e : extra)
            c.SetText(p++, e);
        if (issued) {
            // The receiver is compared in full, so here the RFC is bound with its first character.
            c.SetText(p++, rfc);
            for (const QString& e : extra)
                c.SetText(p++, e);
        }
        // The times make both end days count in full. With no end date given yet the upper bound
        // is kNoDate, and documents with ordinary dates all fall after it, so the list stays
        // empty.
        c.SetDateTime(p++, isoDay(from_, u"00:00:00"_s));
        c.SetDateTime(p++, isoDay(to_, u"23:59:59"_s));
        // A page at a time, the next ones as the grid scrolls to them; the
        // statement is released at the list's end, at a reload (which may
        // run the other statement) and when the panel closes before the end.
        ReadRows(c, [this](Cursor& row) {
            AddRow({0, row.GetText(1), row.GetText(2), row.GetText(3), shownDateTime(row.GetDate(4)),
                    PanelGridModel::MoneyValue(row.GetCurrency(5)), PanelGridModel::MoneyValue(row.GetCurrency(6)),
                    PanelGridModel::MoneyValue(row.GetCurrency(7)), int(row.GetShort(8)), row.GetText(9),
                    row.GetText(10)});
        });
    });
    Shown();
    if (Model()->rowCount() > 0)
        Grid()->setCurrentIndex(Model()->index(0, ColFolio));
}

// Looks the fiscal folio up again at the moment of ticking, since the row may have been read some
// time before. A document found is unticked in the store, which is where confirm looks, and the
// grid is then redrawn.
void WVUSELECCIONCFDI2::ticked(Bookmark bm, bool on)
{
    if (!on)
        return;   // a tick taken away checks nothing
    short found = 0;
    qv::screens::Trapped([&] { PBUSCAFOLIOFISCAL_MOD::Execute(Store().value(bm, ColUuid).toString(), found); });
    if (found == 1) {
        info(u"Este Documento Ya Tiene Contra Recibo"_s);
        Store().setValue(bm, ColSel, 0);
        Shown();
    }
}

// Runs the whole closing step: one complement screen after another for the ticked rows, then a
// single number for what was accepted.
void WVUSELECCIONCFDI2::confirm()
{
    // The button's state stands for the term and area checks. It is tested here because the
    // panel's confirm hook also leads to this method without going through the button.
    if (!Button(u"Btn_enter"_s)->isEnabled())
        return;
    // Comes before the staleness test, because an edit taken in at this point can still raise
    // outOfDate_.
    Form()->TakeAll();
    // A reload clears the ticks, so the loop below then finds none and the press ends with the
    // fresh list on screen. The clerk ticks again and confirms once more.
    if (outOfDate_)
        Refresh();
    // Two separate facts: confirmed says that a ticked row was met, accepted that at least one
    // complement screen recorded its document. With three ticked and one accepted, numbering still
    // goes ahead.
    bool confirmed = false, accepted = false;
    for (Bookmark bm = Store().first(); bm != NoBookmark; bm = Store().next(bm)) {
        if (Store().value(bm, ColSel).toInt() != 1)
            continue;
        confirmed = true;
        // A new screen for each document, so accepted_ starts false and one document's answer
        // cannot be taken for the next one's.
        WVUCOMPLEMENTOCFDI2 screen;
        PortalDocument d;
        d.branch = frAV20SucCve;
        d.unit = frAV21UopCve;
        d.area = Form()->WholeOf(kArea);
        d.rfc = frAV12CFDiRf;
        d.supplier = frAV15CFDICl;
        d.supplierName = frAV18Fprovn;
        d.uuid = qv::Trim(Store().value(bm, ColUuid).toString());
        d.folio = Store().value(bm, ColFolio).toString();
        d.type = frAV25FTipoD;
        d.branchName = frAV22SucNom;
        d.unitName = unitName_;
        d.xml = Store().value(bm, ColCadena).toString();
        d.total = PanelGridModel::Money(Store().value(bm, ColTotal));
        d.subtotal = PanelGridModel::Money(Store().value(bm, ColSubtotal));
        d.concepto = Form()->TextOf(kConcept);
        d.cfdiType = short(Store().value(bm, ColTipo).toInt());
        d.issuerRfc = qv::Trim(Store().value(bm, ColRfc).toString());
        d.deposit = Form()->Ticked(kDeposit) ? 1 : 0;
        // Has to be read inside the loop, because the field is zeroed at the end of each pass:
        // with 500.00 typed and two documents ticked, the first carries 500.00 and the second
        // 0.00.
        d.depositAmount = Form()->AmountOf(kDepositAmount);
        d.user = frAV29Usuari;
        d.due = Form()->DateOf(kDue);
        d.workingDays = Form()->Ticked(kWorking) ? 1 : 0;
        d.nextFriday = Form()->Ticked(kFriday) ? 1 : 0;
        d.version = qv::Trim(Store().value(bm, ColVersion).toString());
        d.company = frAV97No_Emp;
        // Accepted() has its answer only once the screen has closed, so the order of this call and
        // the test after it matters.
        screen.QVObjDsp(d);
        if (screen.Accepted())
            accepted = true;
        // A deposit goes with one document only.
        Form()->SetAmount(kDepositAmount, qv::Currency());
    }
    // Without a ticked row nothing was opened, so the list is left as it stands.
    if (!confirmed)
        return;
    if (!accepted) {   // nothing captured: nothing to number or print
        Refresh();
        return;
    }
    // Only what the complement screen accepted is numbered and printed.
    int number = 0;
    // The call names no documents, only the branch, unit, RFC, year, presentation date and term.
    // It therefore has to come after the loop, when the accepted documents are already recorded.
    qv::screens::Trapped([&] {
        number = PMVASIGNACIONCFDI_MOD::Execute(frAV20SucCve, frAV21UopCve, frAV12CFDiRf,
                                                short(qv::clock::Today().year()), presented_,
                                                short(Form()->WholeOf(kTerm)));
    });
    // Zero means that no number was obtained; printing and the message are then both skipped.
    if (number != 0) {
        qv::TargetArgs args{.branch = frAV20SucCve, .unit = frAV21UopCve, .user = frAV29Usuari};
        // The target receives its values as text and by position, so their order is part of the
        // call.
        args.values = {frAV12CFDiRf, QString::number(qv::clock::Today().year()), u"1"_s, QString::number(number),
                       u"C"_s, QString::number(frAV97No_Emp)};
        // When the print screen cannot be opened, the number is at least told to the clerk, who
        // would otherwise not learn it here.
        if (!qv::OpenScreenTarget(u"WVUIMPOCRCFDI"_s, args))
            info(u"El contra recibo que se le asigno al proveedor es: "_s + QString::number(number));
    }
    // Done last, so the list is read as the numbering left the table, and its rows come back
    // unticked.
    Refresh();
}

} // namespace single_window
