/*
 * Runs the panel where a supplier's delivery-note lines are listed, marked for a contra-recibo,
 * and given invoice numbers, CFDIs, adjustments and due dates. The filter fields form the key of
 * one statement over ZEP.CARGA1; Reload reads it, addLine turns each record into a grid row, and
 * readLine copies the current row back into line_, which the commands work from. Most commands go
 * through lineWrite: take in typed values, read the line, refuse or act, then reread. Reload does
 * its work only when reloadNeeded_ is set, so a forced reread is an askReload followed by Reload.
 * The supplier's RFC lives in rfc_, filled by the supplier lookup.
 */
#include "payables/contra_recibo_elaboration/WSELEC03.h"

#include "payables/contra_recibo_elaboration/BudgetCheck.h"
#include "payables/contra_recibo_elaboration/PBUSCA1_MOD.h"
#include "payables/contra_recibo_elaboration/PCPACTFACTURA_MOD.h"
#include "payables/contra_recibo_elaboration/PCPACTUALIZAPENALIZACION_MOD.h"
#include "payables/contra_recibo_elaboration/PMARCA_MOD.h"
#include "payables/contra_recibo_elaboration/WCPAJUSTE.h"
#include "payables/contra_recibo_elaboration/WCPREPOSITORIO.h"
#include "payables/contra_recibo_elaboration/WVENFOLIO.h"
#include "payables/contra_recibo_print/WCPIMPOCR.h"
#include "payables/lookups/DocumentTypes.h"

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
#include "runtime/ui/BesideMenu.h"
#include "runtime/ui/ShellAccess.h"
#include "runtime/core/Clock.h"

#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

using namespace qv::screens;
using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace payables {

namespace {

// Declaration names the fields with these constants and the accessors, lookup and QVStart find
// them by the same constants, so a field is renamed here and nowhere else. The prefix edt or cmb
// is part of the key.
const QString kObject = u"WSELEC03"_s;
const QString kYear = u"edtQVVAnio"_s;
const QString kBranch = u"edtQVVSucursal"_s;
const QString kBranchName = u"edtQVVNomsucu"_s;
const QString kUnit = u"edtQVVUoper"_s;
const QString kUnitName = u"edtQVVNomuop"_s;
const QString kClass = u"cmbQVVProvcls"_s;
const QString kProvnum = u"edtQVVProvnum"_s;
const QString kProvName = u"edtQVVNomprov"_s;
const QString kRfc = u"edtQVVProvrfc"_s;
const QString kStatus = u"cmbQVVStatus"_s;
const QString kAvailable = u"edtQVVDisponible"_s;

// The part before the semicolon formats positive values and the part after it, with the minus
// sign, negative ones.
const QString kAmountPic = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kRatePic = u"0.00;-.00"_s;
const QString kDatePic = u"dd/mm/yyyy"_s;

// Holds the single open panel. The QPointer turns null by itself when the panel is destroyed, so
// Shown never returns a dangling pointer, and the reference lets Open's helper store a new panel
// in the same variable.
QPointer<WSELEC03>& openPanel()
{
    static QPointer<WSELEC03> p;
    return p;
}

// The order here is a contract: addLine supplies its values in this order and the Col constants
// index into it. A column inserted in one place only would shift the cells after it, so that
// readLine would take, say, an amount for a date.
QList<PanelColumn> columns()
{
    using K = PanelCellKind;
    // s16 matches how addLine reads the field: true where it uses GetShort (aniio, linea, dplazo),
    // false where it uses GetLong (parpre, notent, crecib). Changing the width of a column means
    // changing both.
    auto num = [](const QString& f, const QString& cap, int len, const QString& pic, bool s16,
                  bool visible = true) {
        return PanelColumn{.field = f, .caption = cap, .kind = K::Number, .length = len, .picture = pic,
                           .visible = visible, .sixteenBit = s16};
    };
    auto money = [](const QString& f, const QString& cap, int len, const QString& pic, bool visible = true) {
        return PanelColumn{.field = f, .caption = cap, .kind = K::Money, .length = len, .picture = pic,
                           .visible = visible};
    };
    // Text columns are shown unless told otherwise. The hidden columns of the list are the numeric
    // emprempr, emprsuc, provcls and provnum: readLine still needs them, because they are part of
    // the key handed to the CFDI lists.
    auto text = [](const QString& f, const QString& cap, int len, const QString& pic = {}, bool visible = true) {
        return PanelColumn{.field = f, .caption = cap, .kind = K::Text, .length = len, .picture = pic,
                           .visible = visible};
    };
    auto date = [](const QString& f, const QString& cap) {
        return PanelColumn{.field = f, .caption = cap, .kind = K::Date, .length = 10, .picture = kDatePic};
    };
    const QString n6 = u"#####0;-####0"_s;
    QList<PanelColumn> c = {
        num(u"aniio"_s, u"Año"_s, 4, u"###0;-##0"_s, true),
        text(u"empralma"_s, u"Almacén"_s, 5, u">"_s),
        date(u"fchrne"_s, u"F/ RNE"_s),
        num(u"rubro"_s, u"Rubro"_s, 3, u"##0;-#0"_s, true),
        text(u"descrip"_s, u"Grupo"_s, 15),
        num(u"linea"_s, u"Línea"_s, 2, u"#0;-0"_s, true),
        num(u"tiporne"_s, u"D"_s, 2, u"#0;-0"_s, true),
        text(u"documento"_s, u"octo."_s, 5),
        money(u"RneTasa"_s, u"% BON"_s, 4, kRatePic),
        num(u"parpre"_s, u"P.P."_s, 8, u"#######0;-######0"_s, false),
        text(u"factur"_s, u"Factura"_s, 15, u">"_s),
        num(u"notent"_s, u"R.N.E."_s, 6, n6, false),
        num(u"cpordensuministro"_s, u"O.Suministro"_s, 6, n6, false),
        money(u"imprne"_s, u"Importe"_s, 14, kAmountPic),
        money(u"ivarne"_s, u"IVA"_s, 14, kAmountPic),
        money(u"Tasaieps"_s, u"% IEPS"_s, 4, kRatePic),
        money(u"impieps"_s, u"Importe IEPS"_s, 12, u"########0.00;-#######0.00"_s),
        money(u"impcen"_s, u"Redondeo"_s, 4, kRatePic),
        money(u"netrne"_s, u"Total RNE"_s, 14, kAmountPic),
        money(u"netfac"_s, u"Total Factura"_s, 14, kAmountPic, false),
        money(u"impfac"_s, u"Importe/F"_s, 14, kAmountPic, false),
        money(u"ivafac"_s, u"IVA/F"_s, 14, kAmountPic, false),
        text(u"selecc"_s, u"Selección"_s, 1),
        num(u"crecib"_s, u"Recibo"_s, 6, n6, false),
        date(u"fchint"_s, u"F/Vento."_s),
        text(u"pedido"_s, u"Pedido"_s, 10, u">"_s),
        date(u"FechaPedido"_s, u"F/Pedido"_s),
        text(u"FacturUUID"_s, u"Factura CFDI 1"_s, 36),
        text(u"FacturUUID2"_s, u"Factura CFDI 2"_s, 36),
        text(u"FacturUUID3"_s, u"Factura CFDI 3"_s, 36),
        date(u"fechcr"_s, u"F/pago"_s),
        money(u"impnet"_s, u"Pago Neto"_s, 14, kAmountPic, false),
        date(u"presef"_s, u"Fecha PF"_s),
        num(u"dplazo"_s, u"Plazo"_s, 2, u"#0;-0"_s, true),
        text(u"conpag"_s, u"CP"_s, 2),
        money(u"facturnum"_s, u"Factura"_s, 10, u"#########0;-########0"_s),
        text(u"tipago"_s, u"Tipo de pago"_s, 2, {}, false),
        num(u"emprempr"_s, u"Número de sucursal"_s, 2, u"##;-#"_s, true, false),
        num(u"emprsuc"_s, u"Número de unidad operativa"_s, 2, u"#"_s, true, false),
        num(u"provcls"_s, u"Tipo de proveedor"_s, 2, u"#0;-0"_s, true, false),
        num(u"provnum"_s, u"Clave de proveedor"_s, 6, u"###0;-##0"_s, false, false),
        num(u"rnececopre"_s, u"CECOPRE"_s, 6, n6, false),
        num(u"rneareacecopre"_s, u"Área CECOPRE"_s, 6, n6, false),
        text(u"LinkDocumento"_s, u"Link del documento"_s, 218),
    };
    // The three cells the clerk types into.
    c[WSELEC03::ColParpre].editable = true;
    // An invoice number typed here is not stored by the grid itself; SetInvoiceNumber picks it up
    // through readLine and writes it.
    c[WSELEC03::ColFactur].editable = true;
    c[WSELEC03::ColLink].editable = true;
    return c;
}

// Shows a message with a single OK button; the budget checks and refusals use it, so none of them
// asks the clerk for a decision.
void info(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

QString number10(double value) { return qv_stdfu_mod::StrNumber(value, 10, 0); }

// The four refusals of ToggleMark. The last two differ by branch: branches above 1 need the
// invoice number and its first UUID, branch 1 needs the invoice number alone.
const QString kNoMark = u"Solamente puede seleccionar RNE, Devolución, Redondeo(RDF) y Penalización(PPI)..."_s;
const QString kHasNumber = u"No puede seleccionar este documento, ya tiene asignado un número de contra recibo..."_s;
const QString kNeedsUuid = u"No puede seleccionar este documento, antes debe tener número de factura y asignarle UUID..."_s;
const QString kNeedsInvoice = u"No puede seleccionar este documento, antes debe asignarle un número de factura..."_s;

} // namespace

// Built once, on the first call, and shared afterwards. The action strings of the buttons are the
// link to the code: the constructor binds the same strings with On, except "reload", which it
// passes as the refresh action. An action renamed on one side only would leave its button without
// a handler.
const FormDecl& WSELEC03::Declaration()
{
    static const FormDecl decl{
        .object = kObject,
        .caption = u"Elaboración de contra recibos"_s,
        .helpTopic = u"HLP_WSelec03.htm"_s,
        .left = 45,
        .top = 375,
        .width = 20460,
        .height = 8610,
        .fields = {
            {.name = kYear, .caption = u"Año:"_s, .kind = FormFieldKind::Whole, .digits = 4,
             .picture = u"###0;-##0"_s, .calculator = true, .tooLong = TooLong::ClampWithBeep},
            {.name = kBranch, .caption = u"Sucursal:"_s, .kind = FormFieldKind::Whole, .digits = 2,
             .picture = u"#0;-0"_s, .calculator = true, .tooLong = TooLong::ClampWithBeep, .newRow = false},
            {.name = kBranchName, .caption = QString(), .chars = 30, .length = 60, .upper = true,
             .enabledWhen = Never, .newRow = false},
            {.name = kUnit, .caption = u"Unidad:"_s, .kind = FormFieldKind::Whole, .digits = 2, .picture = u"0"_s,
             .calculator = true, .tooLong = TooLong::ClampWithBeep, .newRow = false},
            {.name = kUnitName, .caption = QString(), .chars = 30, .length = 50, .upper = true,
             .enabledWhen = Never, .newRow = false},
            {.name = kClass, .caption = u"Proveedor:"_s, .kind = FormFieldKind::List,
             .entries = {{.key = 1, .caption = u"Mrc. General"_s}}, .initial = 1, .enabledWhen = Never},
            {.name = kProvnum, .caption = QString(), .kind = FormFieldKind::Whole, .digits = 6,
             .picture = u"###0;-##0"_s, .calculator = true, .tooLong = TooLong::ClampWithBeep, .newRow = false},
            {.name = kProvName, .caption = QString(), .chars = 50, .length = 50, .enabledWhen = Never,
             .newRow = false},
            {.name = kRfc, .caption = QString(), .chars = 14, .length = 13, .upper = true, .enabledWhen = Never,
             .newRow = false},
            {.name = kStatus, .caption = u"N.Entrada:"_s, .kind = FormFieldKind::List,
             .entries = {{.key = u"C"_s, .caption = u"Pendientes de contrarrecibo"_s},
                         {.key = u"I"_s, .caption = u"Pendientes de pago"_s},
                         {.key = u"P"_s, .caption = u"Pagadas"_s}},
             .newRow = false},
            {.name = kAvailable, .caption = u"Disponible"_s, .kind = FormFieldKind::Amount, .digits = 18,
             .decimals = 2, .picture = u"###,###,###,##0.00;-##,###,###,##0.00"_s, .calculator = true,
             .below = true},
        },
        // The pictures come from the program's picture folder; a button whose
        // picture is missing shows its caption.
        .buttons = {{.name = u"Btn_refresh"_s, .text = u"Renovar"_s, .action = u"reload"_s,
                     .picture = u"Qv_ls_refresh1.bmp"_s},
                    {.name = u"Btn_mod"_s, .text = u"Factura"_s, .action = u"invoice"_s,
                     .picture = u"QV_Modificar_factura.bmp"_s},
                    {.name = u"Btn_redondeo"_s, .text = u"Redondeo"_s, .action = u"rounding"_s,
                     .picture = u"Redondeo.jpg"_s},
                    {.name = u"Btn_ajuste"_s, .text = u"Ajuste"_s, .action = u"adjustment"_s,
                     .picture = u"Qv_ls_ajuste.bmp"_s},
                    {.name = u"Btn_venci"_s, .text = u"Vencimiento"_s, .action = u"duedate"_s,
                     .picture = u"Qv_ls_vencimiento.bmp"_s},
                    {.name = u"Btn_print"_s, .text = u"Contra recibo"_s, .action = u"print"_s,
                     .picture = u"Qv_ls_recibo.bmp"_s},
                    {.name = u"Btn_repositorio"_s, .text = u"CFDI Proveedor"_s, .action = u"suppliercfdi"_s,
                     .picture = u"CFDI_Proveedor.jpg"_s},
                    {.name = u"Btn_velmora"_s, .text = u"CFDI Propio"_s, .action = u"owncfdi"_s,
                     .picture = u"CFDI_Velmora.jpg"_s},
                    {.name = u"Btn_uuid"_s, .text = u"Quitar CFDI"_s, .action = u"clearcfdi"_s,
                     .picture = u"CFDI_Quitar.jpg"_s},
                    {.name = u"Btn_penalizacion"_s, .text = u"CFDI Penalización"_s, .action = u"penalty"_s},
                    {.name = u"Btn_cancel"_s, .text = u"Salir"_s, .closes = true, .picture = u"QV_SALIR.BMP"_s}},
        .actions = {u"reload"_s, u"invoice"_s, u"rounding"_s, u"adjustment"_s, u"duedate"_s, u"print"_s,
                    u"suppliercfdi"_s, u"owncfdi"_s, u"clearcfdi"_s, u"penalty"_s},
        .nonWaiting = true,
    };
    return decl;
}

WSELEC03::WSELEC03()
    : DeclaredPanel(Declaration(), {.grid = u"ctrS13gs"_s, .columns = columns(), .refreshAction = u"reload"_s,
                                    .typing = true, .selectsCells = true, .datesSort = true})
{
    // The available budget is a result shown to the clerk and not a condition of the statement, so
    // a new value there must not make the listed lines count as out of date. A change to another
    // field does.
    Form()->changed = [this](const QString& field) {
        if (field != kAvailable)
            askReload();
    };
    // Names and RFC are looked up when the clerk leaves a field, not at each change, so a
    // half-typed number is not searched for.
    Form()->left = [this](const QString& field) { lookup(field); };
    // A click on "Selección" marks or unmarks the line, one on the link opens
    // it; a double click is the Enter action.
    SetHooks({.refresh = [this] { askReload(); Reload(); },
              .confirm = [this] { enterAction(); },
              .stale = [this] { return reloadNeeded_; },
              .clicked = [this](Bookmark, int column) {
                  // Once closing has been asked for, for example by the budget check in
                  // CheckBudgetByArea, further clicks must not start a mark or open a link.
                  if (closeRequested())
                      return;
                  if (column == ColSelecc)
                      ToggleMark();
                  else if (column == ColLink)
                      OpenDocumentLink();
              }});
    On(u"invoice"_s, [this] { SetInvoiceNumber(); });
    On(u"rounding"_s, [this] { OpenRounding(); });
    On(u"adjustment"_s, [this] { OpenAdjustment(); });
    On(u"duedate"_s, [this] { OpenDueDate(); });
    On(u"print"_s, [this] { OpenPrint(); });
    On(u"suppliercfdi"_s, [this] { OpenSupplierCfdiList(); });
    On(u"owncfdi"_s, [this] { OpenOwnCfdiList(); });
    On(u"clearcfdi"_s, [this] { ClearCfdi(); });
    On(u"penalty"_s, [this] { LinkPenaltyCfdi(); });
    setEntryKind(EntryKind::NonWaiting);
}

WSELEC03::~WSELEC03() = default;

// Hands the session's branch, unit, names and user to the panel; openPanel() is the place where
// that panel is remembered for Shown.
void WSELEC03::Open(short branch, short unit, const QString& branchName, const QString& unitName,
                    const QString& user)
{
    qv::OpenBesideMenu(openPanel(),
                       [&](WSELEC03& panel) { panel.QVObjDsp(branch, unit, branchName, unitName, user); });
}

// Returns null both when there is no panel and when it exists but is not loaded, so a caller has
// to test the result before using it.
WSELEC03* WSELEC03::Shown()
{
    QPointer<WSELEC03>& open = openPanel();
    return open && open->isLoaded() ? open.data() : nullptr;
}

QString WSELEC03::DocumentText(int tiporne) { return payables::DocumentTypeText(tiporne); }

// Short text for the "Grupo" column, derived from rubro alone: 30 gives PAR, 510 gives DAZ, 150
// gives S/B. A rubro outside the list leaves the cell empty instead of failing.
QString WSELEC03::GroupText(int rubro)
{
    switch (rubro) {
    case 10: case 30: case 50: case 70: case 90: case 110: case 130: return u"PAR"_s;
    case 510: return u"DAZ"_s;
    case 511: case 150: return u"S/B"_s;
    default: return QString();
    }
}

// Clears what would otherwise carry over from an earlier use of the panel. An old rfc_ would let
// the CFDI lists open for the wrong supplier, and a reloading_ left true would make Reload return
// at once each time.
void WSELEC03::qv_Init_all()
{
    line_ = Line();
    rfc_.clear();
    area_ = 0;
    reloadNeeded_ = reloading_ = firstLoadDone_ = false;
    DeclaredPanel::qv_Init_all();
}

// The base start comes first, since the fields are filled after it. The status gets no value here,
// so whether the first Reload finds lines depends on the key that field starts with.
void WSELEC03::QVStart()
{
    DeclaredPanel::QVStart();
    Form()->SetWhole(kYear, qv::clock::Today().year());
    Form()->SetWhole(kBranch, frAV1Sucursal);
    Form()->SetWhole(kUnit, frAV2Uoper);
    Form()->SetText(kBranchName, frAV3Nomsucu.toUpper());
    Form()->SetText(kUnitName, frAV4Nomuop.toUpper());
    Form()->SetKey(kClass, 1);
    // Only head office works with other branches and units.
    Form()->SetEnabled(kBranch, frAV1Sucursal == 1);
    // Branches other than 1 keep the branch and unit they were opened with; as both values go into
    // the statement's conditions, their list stays within their own unit.
    Form()->SetEnabled(kUnit, frAV1Sucursal == 1);
    // Asked for explicitly so that the first load does not depend on the assignments above having
    // reported a change.
    askReload();
    Reload();
}

// The statement is released before the rows are dropped, so nothing can still be reading into the
// store. The call of Shown is qualified because the static WSELEC03::Shown hides the base method
// of that name.
void WSELEC03::QVRelease()
{
    DeclaredPanel::QVRelease();   // the lines' statement released
    Store().clear();
    DeclaredPanel::Shown();
}

// These accessors read the form at each call and keep no copy, so they give the filter as it
// stands now, not as it was at the last reload. The casts to short lose nothing: branch and unit
// are fields of two digits.
short WSELEC03::branch() const { return short(Form()->WholeOf(kBranch)); }
short WSELEC03::unit() const { return short(Form()->WholeOf(kUnit)); }
short WSELEC03::provcls() const { return short(Form()->KeyNumber(kClass)); }
std::int32_t WSELEC03::provnum() const { return Form()->WholeOf(kProvnum); }
QString WSELEC03::status() const
{
    const QVariant key = Form()->KeyOf(kStatus);
    return key.isValid() ? qv::RTrim(key.toString()) : QString();
}

// Kind 1 looks up the branch, 2 the unit and 3 the supplier; leaving another field does nothing.
// The call gets local copies, and only the name belonging to the kind is written back, so a branch
// lookup cannot alter the supplier's name or RFC.
void WSELEC03::lookup(const QString& field)
{
    short kind = field == kBranch ? 1 : field == kUnit ? 2 : field == kProvnum ? 3 : 0;
    if (kind == 0)
        return;
    short b = branch(), u = unit(), cls = provcls();
    std::int32_t number = provnum();
    QString branchName = Form()->TextOf(kBranchName), unitName = Form()->TextOf(kUnitName);
    QString provName = Form()->TextOf(kProvName), second, third, rfc = rfc_;
    qv::Currency acc;
    qv::Date due;
    qv::screens::Trapped([&] {
        PBUSCA1_MOD::Execute(kind, b, u, branchName, unitName, cls, number, provName, second, third, acc, due, rfc);
    });
    if (kind == 1)
        Form()->SetText(kBranchName, branchName.toUpper());
    else if (kind == 2)
        Form()->SetText(kUnitName, unitName.toUpper());
    else {
        // This is the place where rfc_ gets its value. needsRfc tests it, so the CFDI lists stay
        // refused until the supplier number has been looked up and has given an RFC.
        rfc_ = rfc;
        Form()->SetText(kProvName, qv::RTrim(provName));
        Form()->SetText(kRfc, rfc.toUpper());
    }
}

// With status P the buttons that change a line are disabled, while refresh, print, the penalty
// CFDI and exit stay usable. It runs inside Reload, so the buttons follow the status whose lines
// are listed. A button that is not found is passed over.
void WSELEC03::refreshButtons()
{
    const bool paid = status() == u"P"_s;
    for (const char* name : {"Btn_mod", "Btn_redondeo", "Btn_ajuste", "Btn_venci", "Btn_repositorio", "Btn_velmora",
                             "Btn_uuid"})
        if (QPushButton* b = Button(QString::fromLatin1(name)))
            b->setEnabled(!paid);
}

// Rereads the lines, but only if reloadNeeded_ is set. reloading_ turns away a nested call, for
// instance one raised by a field event during the load, which would otherwise empty the store
// while it is being filled.
void WSELEC03::Reload()
{
    if (reloading_)
        return;
    reloading_ = true;
    // Must come before the test below: taking in a value still being typed can report a change,
    // and that change is what sets the flag. Tested first, a filter typed just before Enter would
    // not count until the next reload.
    Form()->TakeAll();
    if (reloadNeeded_) {
        // Lowered before the work starts, so a change that arrives during the load raises it again
        // and is not lost.
        reloadNeeded_ = false;
        refreshButtons();
        if (!closeRequested()) {
            // Reading from the previous statement ends before the store is emptied, so that its
            // rows cannot join the new list. line_ is reset as well, since the row it was copied
            // from is gone.
            StopReading();
            Store().clear();
            line_ = Line();
            const QString st = status();
            // The return for an empty status leaves only the lambda. The emptied grid is still
            // shown afterwards and reloading_ still drops to false, so the next reload is not
            // blocked.
            qv::screens::Trapped([&] {
                qvcsgral_MOD::ConnectOnce();
                Cursor& c = Cursor::Declare(
                    qvmdlcon_MOD::ConnDefault, u"W00442"_s, kObject,
                    u"SELECT facturnum, status1, rubro, fchrne, imprne, ivarne, dplazo, fchint, factur, impfac, "
                    "ivafac, crecib, fechcr, pedido, selecc, parpre, FechaPedido, LinkDocumento, linea, notent, "
                    "tiporne, empralma, provnum, provcls, emprsuc, emprempr, aniio, rneareacecopre, rnececopre, "
                    "tipago, conpag, presef, FacturUUID3, FacturUUID2, FacturUUID, impisr, impcen, impieps, Tasaieps, "
                    "cpordensuministro, RneTasa FROM ZEP.CARGA1 WHERE aniio = ? AND emprempr = ? AND emprsuc = ? "
                    "AND provcls = ? AND provnum = ? AND status1 = ? ORDER BY aniio, emprempr, emprsuc, provcls, "
                    "provnum, empralma, tiporne, notent, linea"_s);
                c.SetFetchSize(21);
                // Six markers, bound in the order of the WHERE clause: year, branch, unit,
                // supplier class, supplier number, status. The first five are the leading key
                // columns of the ORDER BY, so the visible order within one list comes from
                // empralma, tiporne, notent and linea.
                c.SetShort(1, short(Form()->WholeOf(kYear))).SetShort(2, branch()).SetShort(3, unit());
                c.SetShort(4, provcls()).SetLong(5, provnum()).SetText(6, st);
                // No status chosen: no lines.
                if (st.isEmpty())
                    return;
                ReadRows(c, [this](Cursor& row) { addLine(row); });
            });
            DeclaredPanel::Shown();
            if (Model()->rowCount() > 0)
                Grid()->setCurrentIndex(Model()->index(0, ColParpre));   // the first cell the clerk types into
        }
        firstLoadDone_ = true;
    }
    reloading_ = false;
}

// The numbers passed to the getters count the SELECT's columns from 1: 5 is imprne, 21 tiporne, 41
// RneTasa. A column added in the middle of the statement shifts the later numbers; one added at
// its end leaves them alone.
void WSELEC03::addLine(Cursor& c)
{
    const qv::Currency imprne = c.GetCurrency(5), ivarne = c.GetCurrency(6), impisr = c.GetCurrency(36),
                       impcen = c.GetCurrency(37), impieps = c.GetCurrency(38);
    // Tax amounts are added with the sign they are stored with. With imprne 1000.00, ivarne
    // 160.00, impieps 0 and impisr -100.00 the total is 1060.00. The rounding is kept apart: an
    // impcen of 0.01 makes both "Total Factura" and "Pago Neto" 1060.01, while "Total RNE" stays
    // 1060.00.
    const qv::Currency netrne = imprne + ivarne + impieps + impisr;
    const short tiporne = c.GetShort(21), rubro = c.GetShort(3);
    using M = PanelGridModel;
    AddRow({int(c.GetShort(27)), c.GetText(22), M::DateValue(c.GetDate(4)), int(rubro), GroupText(rubro),
            int(c.GetShort(19)), int(tiporne), DocumentText(tiporne), M::MoneyValue(c.GetCurrency(41)),
            c.GetLong(16), c.GetText(9), c.GetLong(20), c.GetLong(40), M::MoneyValue(imprne), M::MoneyValue(ivarne),
            M::MoneyValue(c.GetCurrency(39)), M::MoneyValue(impieps), M::MoneyValue(impcen), M::MoneyValue(netrne),
            M::MoneyValue(netrne + impcen), M::MoneyValue(c.GetCurrency(10)), M::MoneyValue(c.GetCurrency(11)),
            c.GetText(15), c.GetLong(12), M::DateValue(c.GetDate(8)), c.GetText(14), M::DateValue(c.GetDate(17)),
            c.GetText(35), c.GetText(34), c.GetText(33), M::DateValue(c.GetDate(13)), M::MoneyValue(netrne + impcen),
            M::DateValue(c.GetDate(32)), int(c.GetShort(7)), c.GetText(31), M::MoneyValue(c.GetCurrency(1)),
            c.GetText(30), int(c.GetShort(26)), int(c.GetShort(25)), int(c.GetShort(24)), c.GetLong(23),
            c.GetLong(29), c.GetLong(28), c.GetText(18)});
}

// Copies the current row into line_ and returns false, with line_ at its defaults, when there is
// no current row. The values come from the grid's store, so they include what the clerk has typed
// but not yet saved. The commands call it anew each time, because a reload or a move to another
// row makes the earlier copy out of date.
bool WSELEC03::readLine()
{
    line_ = Line();
    const Bookmark bm = CurrentRow();
    if (bm == NoBookmark)
        return false;
    auto v = [&](int col) { return Store().value(bm, col); };
    auto money = [&](int col) { return PanelGridModel::Money(v(col)); };
    auto date = [&](int col) { return qvdtfun_mod::IsoToDate(v(col).toString()); };
    // Cutting trailing blanks matters for the mark: WriteMark stores a single blank for "not
    // marked", and here it becomes the empty string that the tests on selecc expect.
    auto text = [&](int col) { return qv::RTrim(v(col).toString()); };
    Line& l = line_;
    l.aniio = short(v(ColAniio).toInt());
    l.empralma = text(ColEmpralma);
    l.fchrne = date(ColFchrne);
    l.rubro = short(v(ColRubro).toInt());
    l.linea = short(v(ColLinea).toInt());
    l.tiporne = short(v(ColTiporne).toInt());
    l.rneTasa = money(ColRneTasa);
    l.parpre = v(ColParpre).toInt();
    l.factur = text(ColFactur);
    l.notent = v(ColNotent).toInt();
    l.orden = v(ColOrden).toInt();
    l.imprne = money(ColImprne);
    l.ivarne = money(ColIvarne);
    l.tasaieps = money(ColTasaieps);
    l.impieps = money(ColImpieps);
    l.impcen = money(ColImpcen);
    l.netrne = money(ColNetrne);
    l.impfac = money(ColImpfac);
    l.ivafac = money(ColIvafac);
    l.selecc = text(ColSelecc);
    l.crecib = v(ColCrecib).toInt();
    l.fchint = date(ColFchint);
    l.pedido = text(ColPedido);
    l.fechaPedido = date(ColFechaPedido);
    l.uuid1 = text(ColUuid1);
    l.uuid2 = text(ColUuid2);
    l.uuid3 = text(ColUuid3);
    l.fechcr = date(ColFechcr);
    l.presef = date(ColPresef);
    l.dplazo = short(v(ColDplazo).toInt());
    l.conpag = text(ColConpag);
    l.facturnum = money(ColFacturnum);
    l.tipago = text(ColTipago);
    l.emprempr = short(v(ColEmprempr).toInt());
    l.emprsuc = short(v(ColEmprsuc).toInt());
    l.provcls = short(v(ColProvcls).toInt());
    l.provnum = v(ColProvnum).toInt();
    l.cecopre = v(ColCecopre).toInt();
    l.areaCecopre = v(ColAreaCecopre).toInt();
    l.link = text(ColLink);
    return true;
}

// Enter and a double click apply changed filters; with nothing changed, Reload leaves the rows as
// they are.
void WSELEC03::enterAction()
{
    Reload();
}

// Returning true ends the key's handling here, false lets it go on. F1 is therefore held back only
// when the focus is in the grid on a column without help; in the filter fields it passes through.
bool WSELEC03::QVKeyDown(QKeyEvent* e)
{
    if (Busy())
        return false;
    switch (e->key()) {
    case Qt::Key_F1: {
        // The grid's help covers the columns the clerk reads or types; the others have none.
        static const QList<int> helped = {ColEmpralma, ColFchrne, ColRubro, ColDescrip, ColLinea, ColTiporne,
                                          ColDocumento, ColParpre, ColFactur, ColNotent, ColImprne, ColIvarne,
                                          ColImpfac, ColIvafac, ColSelecc, ColCrecib, ColFchint, ColPedido,
                                          ColFechcr, ColDplazo, ColLink};
        return Grid()->hasFocus() && !helped.contains(Grid()->currentIndex().column());
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Shift+Enter moves on without applying the filters.
        if (!(e->modifiers() & Qt::ShiftModifier))
            Guard([this] { enterAction(); });
        return false;   // the field or cell moves on as well
    default:
        // F5 reloads, Esc closes.
        return DeclaredPanel::QVKeyDown(e);
    }
}

// ------------------------------------------------------------------ marking

void WSELEC03::ToggleMark()
{
    Form()->TakeAll();
    if (!readLine())
        return;
    // Stays 0 unless a check sets it to 1, and only 1 lets a type 1 line be marked. A shortage, or
    // a line for which no check runs, therefore leaves it unmarked.
    short budgetOk = 0;
    const Line& l = line_;
    const bool invoiced = !l.factur.isEmpty() && !l.uuid1.isEmpty();
    if (l.tiporne != 1 && l.tiporne != 2 && l.tiporne != 10 && l.tiporne != 20) {
        info(kNoMark);
    } else if (branch() > 1) {
        if (l.crecib != 0) {
            info(kHasNumber);
        } else if (l.selecc == u"S"_s) {
            WriteMark();
        } else if (l.tiporne == 1) {
            if (!invoiced) {
                info(kNeedsUuid);
            } else {
                // A line without a date gets year 0, which is below the server's year, so with
                // both CECOPRE numbers present it falls under the check by area.
                const int lineYear = l.fchrne.isEmpty() ? 0 : l.fchrne.year();
                // The year comes from the database server, so a wrong clock on the workstation
                // cannot choose the wrong check. Being a lambda, it is asked for only when both
                // CECOPRE numbers are above 0.
                auto serverYear = [] {
                    return qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(4).toInt();
                };
                bool abort = false;
                // Lines without CECOPRE numbers and lines of an earlier year are checked by area,
                // those of the current year by their CECOPRE. With cecopre 55, area 7 and server
                // year 2024, a line of 2023 goes to CheckBudgetByArea and one of 2024 to
                // CheckBudgetByCecopre.
                if (l.cecopre == 0 && l.areaCecopre == 0) {
                    CheckBudgetByArea(budgetOk, abort);
                } else if (l.cecopre > 0 && l.areaCecopre > 0 && lineYear < serverYear()) {
                    CheckBudgetByArea(budgetOk, abort);
                } else if (l.cecopre > 0 && l.areaCecopre > 0 && lineYear == serverYear()) {
                    CheckBudgetByCecopre(budgetOk);
                }
                if (abort)
                    return;   // the panel closes without marking
                if (budgetOk == 1)
                    WriteMark();
            }
        } else if (invoiced) {
            WriteMark();
        } else {
            info(kNeedsUuid);
        }
    } else if (branch() == 1) {
        if (l.crecib != 0)
            info(kHasNumber);
        else if (!l.factur.isEmpty())
            WriteMark();
        else
            info(kNeedsInvoice);
    }
    // Reached after a refusal too, so the grid shows the mark as the database holds it and not as
    // this method expected it to be.
    askReload();
    Reload();
}

// Flips the mark: "S" becomes empty and empty becomes "S". It makes no checks of its own, so
// ToggleMark has to settle them first.
void WSELEC03::WriteMark()
{
    QString mark = line_.selecc;
    if (mark == u"S"_s)
        mark = QString();
    else if (mark.isEmpty())
        mark = u"S"_s;
    line_.selecc = mark;
    // An unmarked line is written as one blank instead of an empty string; readLine trims it back
    // to empty.
    PMARCA_MOD::Execute(1, line_.aniio, branch(), unit(), provcls(), provnum(), line_.empralma, line_.linea,
                        line_.tiporne, line_.notent, mark.isEmpty() ? u" "_s : mark);
}

// Compares the line's amount with what is available for the unit's budget area, the line's date
// and its budget item. It sets budgetOk to 1 when the amount is covered, and sets abort when the
// unit's record carries no area, in which case the panel is also asked to close.
void WSELEC03::CheckBudgetByArea(short& budgetOk, bool& abort)
{
    qvcsgral_MOD::ConnectOnce();
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00443"_s, kObject,
                                u"SELECT cralmace, crsucurs, crempres, ap FROM ZEP.CONTROL2 WHERE crempres = ? AND "
                                "crsucurs = ? AND cralmace = 0 ORDER BY crempres, crsucurs, cralmace"_s);
    c.SetShort(1, branch()).SetShort(2, unit());
    const bool found = c.FetchFirst() == 0;
    // The area is copied out before the cursor is given up, and it is read only if a record was
    // found.
    const short ap = found ? c.GetShort(4) : 0;
    c.SetClosable();
    if (found) {
        area_ = ap;
        if (area_ == 0) {
            info(u"No existe área presupuestal, para buscar disponibilidad..."_s);
            abort = true;
            RequestClose();
            return;
        }
        info(u"AREA_CECOPRE"_s + number10(area_));
    }
    if (area_ == 0)
        return;
    // The calls work on local copies, so line_ and the filters keep their values whatever happens
    // to the arguments. The item is the one in the line's "P.P." cell, which the clerk can edit.
    short b = branch(), u = unit();
    qv::Date date = line_.fchrne;
    std::int32_t area = area_, item = line_.parpre;
    qv::Currency available = Form()->AmountOf(kAvailable);
    WWS::Execute(b, u, date, area, item, available);
    Form()->SetAmount(kAvailable, available);
    const qv::Currency difference = available - line_.imprne;
    info(u"RESULTADO"_s + qv_stdfu_mod::StrNumber(difference, 10, 0));
    // An amount equal to what is available is covered. With 500.00 available and an imprne of
    // 800.00 the difference shown is -300 and the procedure below settles budgetOk; with 800.00
    // available the line passes directly. The comparison uses imprne, without taxes.
    if (available < line_.imprne) {
        info(u"Insuficiencia presupuestal en la parida...  "_s + number10(line_.parpre));
        qv::Currency amount = line_.imprne;
        QString user = frAV5Usuario;
        PCPDISPONIBILIDAD_BIG_BANG_MOD::Execute(b, u, date, area, item, amount, user, budgetOk);
    } else {
        budgetOk = 1;
    }
}

// The same comparison as in CheckBudgetByArea, but against the CECOPRE and area recorded on the
// line, for the month and year of its date. It cannot abort: a shortage leaves the decision on
// budgetOk to PPRC01_MOD.
void WSELEC03::CheckBudgetByCecopre(short& budgetOk)
{
    short b = branch(), u = unit();
    // ToggleMark comes here only when the line's year equals the server's, so the zero for an
    // empty date is a guard for other callers.
    std::int32_t year = line_.fchrne.isEmpty() ? 0 : line_.fchrne.year();
    qv::Currency folio = qv::Currency::fromInt(line_.cecopre), area = qv::Currency::fromInt(line_.areaCecopre),
                 item = qv::Currency::fromInt(line_.parpre);
    short month = short(line_.fchrne.isEmpty() ? 0 : line_.fchrne.month());
    const qv::Currency available =
        qv::Currency::fromDouble(payables::BuscaDisponibleCECOPRENAL(b, u, year, folio, area, item, month));
    Form()->SetAmount(kAvailable, available);
    const qv::Currency difference = available - line_.imprne;
    info(u"RESULTADO"_s + qv_stdfu_mod::StrNumber(difference, 10, 0));
    if (available < line_.imprne) {
        info(u"Insuficiencia presupuestal en el CECOPRE...  "_s + number10(line_.cecopre));
        short b2 = branch(), u2 = unit();
        qv::Date date = line_.fchrne;
        std::int32_t cecopre = line_.cecopre, cecopreArea = line_.areaCecopre, budgetItem = line_.parpre;
        qv::Currency amount = line_.imprne;
        QString user = frAV5Usuario;
        PPRC01_MOD::Execute(b2, u2, date, cecopre, cecopreArea, budgetItem, amount, user, budgetOk);
    } else {
        budgetOk = 1;
    }
}

// ---------------------------------------------------- invoice, CFDI, penalty

void WSELEC03::lineCommand(const std::function<QString()>& refusal, const std::function<void()>& step)
{
    lineWrite(refusal, [&] {
        step();
        return true;
    });
}

// The common frame of the line commands. A refusal returns the message to show, or an empty string
// to allow the step; no refusal function means the step is allowed. After a refusal or a
// successful write the lines are reread, but after a failed write they are not, because rereading
// would overwrite the typed value.
void WSELEC03::lineWrite(const std::function<QString()>& refusal, const std::function<bool()>& write)
{
    Form()->TakeAll();
    // The result is not tested: without a current row line_ holds its defaults, and the refusal
    // function judges those.
    readLine();
    const QString refused = refusal ? refusal() : QString();
    if (!refused.isEmpty())
        info(refused);
    else if (!write())
        return;   // what the clerk typed stays in the line for the next try
    askReload();
    Reload();
}

void WSELEC03::SetInvoiceNumber()
{
    lineWrite(
        [this] {
            const QString st = status();
            const bool bonus = line_.tiporne == 19 && st == u"I"_s && line_.crecib > 0;
            const bool pending = (line_.tiporne == 1 || line_.tiporne == 2 || line_.tiporne == 20)
                                 && st == u"C"_s && line_.crecib == 0;
            return bonus || pending
                       ? QString()
                       : u"No puede agregar o modificar el número de factura. El documento no es válido (Solamente "
                         "RNE y Devolución), ya tiene número de contra recibo ó tiene estatus de pago..."_s;
        },
        [this] {
            // The closing 1 selects storing the number; ClearCfdi calls the same procedure with 2.
            // Its result goes back to lineWrite, which decides from it whether to reread.
            return PCPACTFACTURA_MOD::Execute(line_.aniio, branch(), unit(), provcls(), provnum(), line_.empralma,
                                              line_.rubro, line_.tiporne, line_.notent, line_.linea, line_.factur, 1);
        });
}

void WSELEC03::ClearCfdi()
{
    // a mark the database refused leaves the line as it was, told, for the next try
    lineWrite({}, [this] {
        return PCPACTFACTURA_MOD::Execute(line_.aniio, branch(), unit(), provcls(), provnum(), line_.empralma,
                                          line_.rubro, line_.tiporne, line_.notent, line_.linea, line_.factur, 2);
    });
}

namespace {
// Packs the key of the line with the supplier's RFC and the order number. The RFC is a separate
// argument because it comes from the supplier lookup and not from the grid row.
CfdiListLine listLine(short aniio, short emprempr, short emprsuc, short provcls, std::int32_t provnum,
                      const QString& empralma, short tiporne, std::int32_t notent, short linea, const QString& rfc,
                      std::int32_t orden)
{
    return CfdiListLine{.aniio = aniio, .emprempr = emprempr, .emprsuc = emprsuc, .provcls = provcls,
                        .provnum = provnum, .empralma = empralma, .tiporne = tiporne, .notent = notent,
                        .linea = linea, .rfc = rfc, .cpordensuministro = orden};
}
} // namespace

// Has the form lineWrite expects of a refusal: a message when the RFC is missing, an empty string
// when the list may open.
QString WSELEC03::needsRfc() const
{
    return qv::RTrim(rfc_).isEmpty() ? u"Para continuar es necesario el RFC del proveedor..."_s : QString();
}

void WSELEC03::OpenSupplierCfdiList()
{
    lineCommand([this] { return needsRfc(); }, [this] {
        // The list takes its line by reference, so it has to be a named object that lives until
        // the call returns. That is when the list closes, and the reread by lineCommand then shows
        // a UUID attached meanwhile.
        CfdiListLine l = listLine(line_.aniio, line_.emprempr, line_.emprsuc, line_.provcls, line_.provnum,
                                  line_.empralma, line_.tiporne, line_.notent, line_.linea, rfc_, line_.orden);
        WCPREPOSITORIO4::QVObjDsp(l);
    });
}

void WSELEC03::OpenOwnCfdiList()
{
    lineCommand([this] { return needsRfc(); }, [this] {
        CfdiListLine l = listLine(line_.aniio, line_.emprempr, line_.emprsuc, line_.provcls, line_.provnum,
                                  line_.empralma, line_.tiporne, line_.notent, line_.linea, rfc_, line_.orden);
        // The net amount is "Total RNE", without the rounding in impcen. Both it and the CFDI kind
        // are passed by reference, hence the local variables.
        qv::Currency net = line_.netrne;
        short type = 2;
        WCPREPOSITORIO2::QVObjDsp(l, net, type);
    });
}

void WSELEC03::LinkPenaltyCfdi()
{
    lineCommand({}, [this] {
        // Type 20 and warehouse 0 are fixed, whatever the selected line holds; year, branch, unit,
        // supplier and note number come from the line. No refusal is given, so the step also runs
        // with an empty RFC.
        short aniio = line_.aniio, b = line_.emprempr, u = line_.emprsuc, warehouse = 0, type = 20;
        QString rfc = rfc_;
        std::int32_t number = line_.provnum, notent = line_.notent;
        PCPACTUALIZAPENALIZACION_MOD::Execute(aniio, b, u, warehouse, rfc, number, type, notent);
    });
}

// Reads the line itself instead of going through lineCommand: opening a document changes nothing
// in the database, so no reread is needed. A missing row or an empty link ends it without a
// message.
void WSELEC03::OpenDocumentLink()
{
    if (!readLine() || line_.link.isEmpty())
        return;
    // Only an http(s) address of a configured host is handed to the desktop;
    // anything else is refused with its message.
    clsQVShell().QVOpenDoc(line_.link, this);
}

// ---------------------------------------- rounding, adjustment, due date, print

void WSELEC03::openAdjustmentDialog(short id)
{
    WCPAJUSTE::Params p;
    p.frAV6empremp = branch();
    p.frAV7emprsuc = unit();
    p.frAV8provcls = provcls();
    p.frAV9provnum = provnum();
    p.frAV20empral = line_.empralma;
    p.frAV21tiporn = line_.tiporne;
    p.frAV22notent = line_.notent;
    p.frAV23linea = line_.linea;
    p.frAV33rubro = line_.rubro;
    p.frAV34fchrne = line_.fchrne;
    p.frAV13factur = line_.factur;
    // The two invoice parameters differ: frAV13factur takes the internal invoice number, this one
    // the first CFDI's UUID.
    p.frAV43factur = line_.uuid1;
    p.frAV14fchint = line_.fchint;
    p.frAV10crecib = line_.crecib;
    p.frAV35fechcr = line_.fechcr;
    p.frAV36pedido = line_.pedido;
    p.frAV18fechap = line_.fechaPedido;
    p.frAV42cporde = line_.orden;
    p.frAV15dplazo = line_.dplazo;
    p.frAV37selecc = line_.selecc;
    p.frAV38status = status();
    p.frAV17conpag = line_.conpag;
    p.frAV16presef = line_.presef;
    p.frAV39tipago = line_.tipago;
    p.frAV41rnetas = line_.rneTasa;
    p.frAV27parpre = line_.parpre;
    p.frAV31Id = id;
    WCPAJUSTE::QVObjDsp(p);
}

// Rounding belongs before the contra-recibo: the list must show status C and the line needs both
// its invoice number and its first UUID. OpenAdjustment is the counterpart for lines that already
// have a contra-recibo number.
void WSELEC03::OpenRounding()
{
    lineCommand(
        [this] {
            return status() == u"C"_s && !line_.factur.isEmpty() && !line_.uuid1.isEmpty()
                       ? QString()
                       : u"Los ajustes por concepto de redondeo se aplican a la(s) RNE con factura interna y "
                         "electrónica. Y antes de asignar número de contra recibo..."_s;
        },
        [this] { openAdjustmentDialog(2); });
}

void WSELEC03::OpenAdjustment()
{
    lineCommand(
        [this] {
            return line_.crecib > 0 ? QString()
                                    : u"Los ajustes se aplican a la(s) RNE que tienen asignado número de contra "
                                      "recibo..."_s;
        },
        [this] {
            // This second condition sits in the step and not in the refusal because adjustmentOpen
            // needs a query and shows its own message. It runs only once the line is known to have
            // a contra-recibo number.
            if (adjustmentOpen())
                openAdjustmentDialog(1);
        });
}

bool WSELEC03::adjustmentOpen()
{
    // A bonus already passed to invoicing closes the contra-recibo to
    // adjustments; the last bonus line of the contra-recibo decides.
    bool open = true;
    const QString st = status();
    qvcsgral_MOD::ConnectOnce();
    // The statement selects by year, branch, unit and supplier alone; type, contra-recibo and
    // status are filtered in the loop. Its ORDER BY therefore determines which bonus line comes
    // last.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00444"_s, kObject,
                                u"SELECT tiporne, crecib, status1, facturnum FROM ZEP.CARGA1 WHERE aniio = ? AND "
                                "emprempr = ? AND emprsuc = ? AND provcls = ? AND provnum = ? ORDER BY aniio, "
                                "emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea"_s);
    c.SetShort(1, line_.aniio).SetShort(2, line_.emprempr).SetShort(3, line_.emprsuc);
    c.SetShort(4, line_.provcls).SetLong(5, line_.provnum);
    for (int rc = c.FetchFirst(); rc == 0; rc = c.FetchNext()) {
        // Only type 19 lines of the same contra-recibo count, and only while the panel lists
        // status I. Under another status no line matches and open stays true.
        const QString s = qv::RTrim(c.GetText(3));
        if (c.GetShort(1) != 19 || c.GetLong(2) != line_.crecib || s != u"I"_s || s != st)
            continue;
        // A facturnum of exactly 1 closes the contra-recibo. For contra-recibo 120, a single bonus
        // line with facturnum 1 gives false and one with 0 gives true.
        open = c.GetCurrency(4) != qv::Currency::fromInt(1);
        if (!open)
            info(u"¡NO SE PUEDE AGREGAR EL AJUSTE! La bonificación ya esta en el modulo de Facturación..."_s);
    }
    c.SetClosable();
    return open;
}

// Works on the supplier's lines as a whole: the dialog gets the filters but no line key. Only the
// status is tested, so the current row plays no part in the decision.
void WSELEC03::OpenDueDate()
{
    lineCommand(
        [this] {
            return status() == u"C"_s ? QString()
                                      : u"La aplicación de vencimiento a la(s) RNE es antes de la asignación de "
                                        "contra recibo..."_s;
        },
        [this] { WVENFOLIO::QVObjDsp(branch(), unit(), provcls(), provnum()); });
}

// Has no refusal, since a contra-recibo can be printed under any status; the status goes along as
// a parameter. The button stays enabled for paid lines for the same reason.
void WSELEC03::OpenPrint()
{
    lineCommand({}, [this] { WCPIMPOCR::QVObjDsp(branch(), unit(), provcls(), provnum(), status()); });
}

} // namespace payables
