/*
 * Runs a form in which the clerk picks a document type, a folio and an amount, and passes them as
 * one document to PCPVALRNEDSCTO2_MOD. Show copies the caller's line into p_, QVStart closes the
 * form again when the line fails its checks, and the handlers for changed and left boxes keep the
 * budget item in step with type and rate. confirm reads the boxes afresh and decides which amount
 * of the document is filled. A new type needs a row in kTypes, a key in TypeEntries and a branch
 * in confirm.
 */
#include "payables/contra_recibo_elaboration/WCPAJUSTE.h"

#include "payables/contra_recibo_elaboration/PCPVALRNEDSCTO2_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

using qv::data::Cursor;
using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace payables {

namespace {

const QString kType = u"cmbQVVTipodocumento"_s;
const QString kFolio = u"edtQVVDocumento"_s;
const QString kAmount = u"edtQVVImprne"_s;
const QString kBudget = u"edtQVVPartida"_s;
const QString kRate = u"cmbQVVTasaieps"_s;

// Two markers that share the budget column with real item numbers: -1 takes the item handed over
// in frAV27parpre, 0 leaves the box as it stands.
constexpr int kLineBudget = -1;   // the chosen line's budget item
constexpr int kUnchanged = 0;

// Rows 98 and 99 are headings that the list lets the clerk pick like any other entry; confirm
// turns them away with its test for type >= 98. Row 0 is the prompt.
struct TypeRow {
    short key;
    const char* caption;
    int budget;
};

// Every document type in the order of the list.
const TypeRow kTypes[] = {
    {0, "Seleccione una opción.", kUnchanged},
    {99, "=== Documentos que SI forman parte del cálculo de la bonificación. ===", kUnchanged},
    {8, "Descuento Adicional Otorgado por el Proveedor.", kLineBudget},
    {9, "Diferencia en Precio Facturado.", kLineBudget},
    {10, "Redondeo por Diferencia en Factura.", kLineBudget},
    {98, "=== Documentos que NO forman parte del cálculo de la bonificación. ===", kUnchanged},
    {20, "Penalización por Incumplimiento.", 7232041},
    {21, "Recuperación Costo Análisis de Calidad.", 7212019},
    {22, "Depósitos Recibidos en Garantía.", 7211033},
    {23, "Otras Recuperaciones S/B.", kLineBudget},
    {24, "Reintegro Garantía de Cumplimiento.", 39908033},
    {25, "IEPS.", kUnchanged},
    {66, "IVA de Egresos.", 39908064},
    {67, "IVA de Ingresos.", 7211064},
};

// IEPS rates: the rate in ten-thousandths and its budget item.
struct RateRow {
    // The value as Currency holds it, with four decimals: 35000 is 3.5000. It is also the list
    // key, so two rows must not share a rate.
    qlonglong raw;
    const char* caption;
    int budget;
};
// The row with rate 0 is the prompt; rateChosen never copies its budget value to the box.
const RateRow kRates[] = {
    {0, "Seleccione una opción", kUnchanged},      {30000, "IEPS PAGADO 3%", 39908275},
    {35000, "IEPS PAGADO 3.5%", 39908076},         {40000, "IEPS PAGADO 4 %", 39908077},
    {60000, "IEPS PAGADO 6%", 39908078},           {70000, "IEPS PAGADO 7%", 39908079},
    {80000, "IEPS PAGADO 8%", 39908082},           {90000, "IEPS PAGADO 9%", 39908083},
};

void tell(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

QList<FormEntry> rateEntries()
{
    QList<FormEntry> out;
    for (const RateRow& r : kRates)
        out << FormEntry{.key = r.raw, .caption = QString::fromUtf8(r.caption)};
    return out;
}

// Types whose amount must be below zero. 24 is left out because it must be above zero, and 10
// because it may have either sign within its limit.
bool isNegativeType(int t) { return t == 8 || t == 9 || (t >= 20 && t <= 23); }

// The amount's sign and limit for the document type chosen: told as the
// clerk leaves the box (the keyboard then on the folio) and again at
// "Confirmar", which records nothing it refuses.
BoxRefusal amountRule(const DeclaredForm& f)
{
    // The first case that fits gives the message. Zero is refused for the negative types and for
    // 24. For type 10 the limits themselves are refused: 0.99 and -0.99 pass, 1.00 and -1.00 do
    // not. Types 25, 66 and 67 have no limit here, though confirm still refuses a zero amount.
    const int type = f.KeyNumber(kType);
    const qv::Currency amount = f.AmountOf(kAmount);
    const qv::Currency one = qv::Currency::fromRaw(10000);
    QString refusal;
    if (amount >= qv::Currency() && isNegativeType(type))
        refusal = u"El importe debe ser negativo..."_s;
    else if (amount <= qv::Currency() && type == 24)
        refusal = u"El importe debe ser positivo..."_s;
    else if (amount >= one && type == 10)
        refusal = u"El importe debe ser menor a $1.00 "_s;
    else if (amount <= qv::Currency() - one && type == 10)
        refusal = u"El importe debe ser menor a $-1.00 "_s;
    return {.text = refusal, .then = kFolio};
}

} // namespace

const FormDecl& WCPAJUSTE::Declaration()
{
    // Built once and shared by every dialog of this class, so nothing in it may hold the state of
    // one dialog; its functions get the form as an argument instead.
    static const FormDecl decl{
        .object = u"WCPAJUSTE"_s,
        .caption = u"Captura de ajustes"_s,
        .helpTopic = u"HLP_WCPAjuste.htm"_s,
        .left = 45,
        .top = 375,
        .width = 7425,
        .height = 2895,
        .fields = {
            {.name = kType, .caption = u"Documento:"_s, .kind = FormFieldKind::List, .chars = 60,
             .source = {.read = [](const DeclaredForm& f) {
                 // The types depend on the kind in p_, which belongs to a dialog, so the dialog is
                 // reached as the form's parent. A form with another parent, or none, gets an
                 // empty list.
                 const auto* screen = qobject_cast<const WCPAJUSTE*>(f.parent());
                 return screen ? screen->TypeEntries() : QList<FormEntry>{};
             }},
             .initial = 0},
            {.name = kFolio, .caption = u"Folio:"_s, .kind = FormFieldKind::Whole, .digits = 6,
             .picture = u"#####0;-####0"_s, .calculator = true, .tooLong = TooLong::ClampWithBeep},
            {.name = kAmount, .caption = u"Importe:"_s, .kind = FormFieldKind::Amount, .chars = 14, .digits = 12,
             .decimals = 2, .picture = u"###,###,##0.00;-##,###,##0.00"_s, .calculator = true,
             .tooLong = TooLong::ClampWithBeep, .rule = amountRule},
            {.name = kBudget, .caption = u"Partida Presupuestal"_s, .kind = FormFieldKind::Whole, .digits = 8,
             .picture = u"#######0;-######0"_s, .readOnly = true, .newRow = false},
            {.name = kRate, .caption = u"Tasa IEPS:"_s, .kind = FormFieldKind::List, .entries = rateEntries(),
             .initial = 0LL, .enabledWhen = [](const DeclaredForm& f) { return f.KeyNumber(kType) == 25; }},
        },
        .buttons = {{.name = u"Btn_enter"_s, .text = u"Confirmar"_s, .action = u"accept"_s},
                    {.name = u"Btn_cancel1"_s, .text = u"Cerrar"_s, .closes = true}},
        .actions = {u"accept"_s},
        .groupFields = true,
        .escapeCloses = true,
    };
    return decl;
}

WCPAJUSTE::WCPAJUSTE() : RequestForm(Declaration())
{
    OnAction(u"accept"_s, [this] { confirm(); });
    // Both handlers are told the field by name. Type and rate act as soon as they change, the
    // amount only when the clerk leaves its box.
    Values().changed = [this](const QString& field) {
        if (field == kType)
            typeChosen();
        else if (field == kRate)
            rateChosen();
    };
    Values().left = [this](const QString& field) {
        if (field == kAmount)
            amountLeft();
    };
}

void WCPAJUSTE::QVObjDsp(const Params& params)
{
    // The pointer clears itself when the local dialog is destroyed at the end of this method, so
    // the next call can open a new one. A call that comes in while Show is still running finds the
    // dialog open and returns.
    static QPointer<WCPAJUSTE> shown;
    if (shown && shown->isOpen())
        return;
    WCPAJUSTE dialog;
    shown = &dialog;
    dialog.Show(params);
}

int WCPAJUSTE::Show(const Params& params)
{
    // The parameters go in through the first function; the second is empty because nothing is
    // handed back to the caller.
    return Display([&] { p_ = params; }, [] {});
}

QList<FormEntry> WCPAJUSTE::TypeEntries() const
{
    // The order of the keys here, not that of kTypes, sets the order of the list. Kind 2 gives 0,
    // 99, 10; a kind other than 1 or 2 leaves the prompt alone.
    QList<short> keys{0};
    if (p_.frAV31Id == 1)
        keys << 99 << 8 << 9 << 10 << 98 << 20 << 21 << 22 << 23 << 24 << 25 << 66 << 67;
    else if (p_.frAV31Id == 2)
        keys << 99 << 10;
    QList<FormEntry> out;
    for (short k : keys)
        for (const TypeRow& t : kTypes)
            if (t.key == k)
                out << FormEntry{.key = int(k), .caption = QString::fromUtf8(t.caption)};
    return out;
}

void WCPAJUSTE::QVStart()
{
    // The check comes before the base class starts the form, so a refused line gets its message
    // and neither the start nor the folio is carried out.
    if (!checkContraRecibo()) {
        RequestClose();
        return;
    }
    RequestForm::QVStart();
    Values().SetWhole(kFolio, p_.frAV22notent);
    Values().ShowAll();
}

bool WCPAJUSTE::checkContraRecibo()
{
    // Tested first because it needs no database access.
    if (p_.frAV21tiporn != 1 && p_.frAV21tiporn != 2) {
        tell(u"Los ajustes se aplican exclusivamente en RNE..."_s);
        return false;
    }
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00102"_s, u"WCPAJUSTE"_s,
                                u"SELECT crecib, provnum, provcls, emprsuc, emprempr, facturnum, linea, notent, "
                                "tiporne, empralma, aniio FROM ZEP.CARGA1 WHERE emprempr = ? AND emprsuc = ? AND "
                                "provcls = 1 AND provnum = ? AND crecib = ? ORDER BY aniio, emprempr, emprsuc, "
                                "provcls, provnum, empralma, tiporne, notent, linea"_s);
    c.SetFetchSize(10);
    c.SetShort(1, p_.frAV6empremp);
    c.SetShort(2, p_.frAV7emprsuc);
    c.SetLong(3, p_.frAV9provnum);
    c.SetLong(4, p_.frAV10crecib);
    bool any = false;
    bool invoicedBonus = false;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        any = true;
        // Column 9 is tiporne and column 6 facturnum, counted in the order of the SELECT; raw
        // 10000 is 1.0000. One line of tiporne 19 with a facturnum of 1 or more settles the
        // matter, so the reading stops there.
        if (c.GetShort(9) == 19 && c.GetCurrency(6) >= qv::Currency::fromRaw(10000)) {
            invoicedBonus = true;
            break;
        }
    }
    c.SetClosable();
    if (invoicedBonus) {
        tell(u"¡NO SE PUEDE AGREGAR EL AJUSTE! La bonificación ya esta en el modulo de Facturación..."_s);
        return false;
    }
    if (!any) {
        tell(u"¡NO SE PUEDE AGREGAR EL AJUSTE! La causa puede ser que el contra recibo no existe o ya este "
             "pagado..."_s);
        return false;
    }
    return true;
}

void WCPAJUSTE::focusField(const QString& name)
{
    // The focus is moved once control is back in the event loop, so that the focus change still
    // being handled does not override it. The widget is the timer's context: if it is destroyed
    // first, the call is dropped.
    if (QWidget* w = Values().Widget(name))
        QTimer::singleShot(0, w, [w] { w->setFocus(); });
}

void WCPAJUSTE::typeChosen()
{
    DeclaredForm& f = Values();
    const int type = f.KeyNumber(kType);
    if (type == 0) {
        tell(u"Para continuar con la captura del ajuste debe seleccionar primero un tipo de documento..."_s);
        focusField(kType);
        return;
    }
    // The rate goes back to its prompt with each new type, so a rate picked earlier for type 25
    // does not stay beside another type.
    f.SetKey(kRate, 0LL);
    for (const TypeRow& t : kTypes)
        if (t.key == type) {
            // Type 20 puts 7232041 in the box and type 8 the line's own item. Type 25 changes
            // nothing here, since its item follows from the rate.
            if (t.budget == kLineBudget)
                f.SetWhole(kBudget, p_.frAV27parpre);
            else if (t.budget != kUnchanged)
                f.SetWhole(kBudget, t.budget);
        }
    f.ShowAll();
}

void WCPAJUSTE::rateChosen()
{
    DeclaredForm& f = Values();
    const qlonglong rate = f.KeyOf(kRate).toLongLong();
    // The prompt leaves the budget item alone, and the clerk is reminded only under type 25, the
    // one type for which the rate box is enabled.
    if (rate == 0) {
        if (f.KeyNumber(kType) == 25)
            tell(u"Para continuar con la captura del ajuste, debe elegir la tasa de IEPS correspondiente..."_s);
    } else {
        for (const RateRow& r : kRates)
            if (r.raw == rate)
                f.SetWhole(kBudget, r.budget);
    }
    f.ShowAll();
}

void WCPAJUSTE::amountLeft()
{
    // An amount its rule accepts (the engine told a refused one): the VAT's budget items.
    DeclaredForm& f = Values();
    // These two items repeat the rows 66 and 67 of kTypes; a change must be made in both places.
    const int type = f.KeyNumber(kType);
    if (type == 66)
        f.SetWhole(kBudget, 39908064);
    else if (type == 67)
        f.SetWhole(kBudget, 7211064);
    f.ShowAll();
}

void WCPAJUSTE::confirm()
{
    DeclaredForm& f = Values();
    const int type = f.KeyNumber(kType);
    const int budget = f.WholeOf(kBudget);
    const int folio = f.WholeOf(kFolio);
    const qv::Currency amount = f.AmountOf(kAmount);
    // Headings are refused here together with empty boxes. Type 0 is not: with the other boxes
    // filled it reaches the last branch below, which closes the form without recording.
    if (budget == 0 || folio == 0 || amount == qv::Currency() || type >= 98) {
        tell(u"Para continuar con la captura del ajuste debe capturar la partida presupuestal, folio o importe "
             "correspondiente..."_s);
        return;
    }
    PCPVALRNEDSCTO2_MOD::Document d{.parpre = budget, .rneTasa = p_.frAV41rnetas, .type = short(type),
                                     .folio = folio};
    // Just one of amount, ieps and vat is filled, by type. With type 25, an amount of 50.00 and
    // the 8% entry, ieps is 50.00 and iepsRate is 8.0000, from raw 80000.
    if (type == 10 || (type >= 20 && type <= 24) || type == 8 || type == 9) {
        d.amount = amount;
    } else if (type == 25) {
        d.ieps = amount;
        d.iepsRate = qv::Currency::fromRaw(f.KeyOf(kRate).toLongLong());
    } else if (type == 66 || type == 67) {
        d.vat = amount;
    } else {
        RequestClose();   // nothing chosen: nothing is recorded
        return;
    }
    // Not recorded for now (told): the capture stays for the clerk to confirm again.
    if (PCPVALRNEDSCTO2_MOD::Execute(p_, d) == PCPVALRNEDSCTO2_MOD::Result::TryAgain)
        return;
    // Reached only when the result is not TryAgain, so the clerk sees this hint once per finished
    // capture.
    if (type == 10)
        tell(u"Para aplicar el redondeo, debe seleccionar RNE que no tengan contra recibo..."_s);
    RequestClose();
}

} // namespace payables
