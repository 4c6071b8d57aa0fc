/*
 * Builds the request form from one static declaration and reacts to it through callbacks on its
 * values. Leaving the area box runs the area rule and then areaCheck(), a change of payment form
 * runs paymentChanged(), and "Aceptar" runs accept(), which answers with messages only. The branch
 * and unit parameters feed both database reads, the signatories and the area name, so they must be
 * set before either is asked for. The registration of the payment screens also lives here.
 */
#include "single_window/payment/WVUSOLPAGSERV.h"

#include "single_window/payment/WMASELPAGO.h"
#include "single_window/payment/WMVSOLPAGO.h"
#include "single_window/payment/WVUPONECEGAP.h"
#include "single_window/payment/WVUSELECCCR.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"

#include <QPushButton>
#include <QWidget>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

// These names tie the declaration, the callbacks and the checks in accept() together; a field is
// found by its name alone, so the same constant must be used in each place.
const QString kNumber = u"edtQVVCorenume"_s;
const QString kArea = u"edtQVVAreacve"_s;
const QString kAreaName = u"edtQVVAreanom"_s;
const QString kPrepared = u"cmbQVVSolicita"_s;
const QString kReviewed = u"cmbQVVReviso"_s;
const QString kPayment = u"radQVVPago"_s;
const QString kAccount = u"edtQVVCuenta"_s;
const QString kBank = u"edtQVVBanco"_s;
const QString kBankBranch = u"edtQVVSucbco"_s;

// Key 2 is the "Transferencia" entry of the radio. The three bank fields are enabled by this test
// and accept() demands them by the same test, so nothing is asked for that cannot be typed.
bool transfer(const DeclaredForm& f)
{
    return f.KeyNumber(kPayment) == 2;
}

// The declaration is static and shared, so it cannot hold a screen; the list source finds its
// screen through the form's parent. With any other kind of parent the source adds nothing to the
// list.
QList<FormEntry> signatoriesOf(const DeclaredForm& form)
{
    const auto* screen = qobject_cast<const WVUSOLPAGSERV*>(form.parent());
    return screen ? screen->Signatories() : QList<FormEntry>();
}

// Key 0 is the prompt entry and the initial choice. accept() takes 0 as "nobody chosen", so no
// real signatory may carry that key.
FormFieldDecl signatoryList(const QString& name, const QString& caption)
{
    return {.name = name, .caption = caption, .kind = FormFieldKind::List, .chars = 40,
            .entries = {{.key = 0, .caption = u"= = Seleccione una opción = ="_s}},
            .source = {.read = signatoriesOf},
            .initial = 0};
}

// Shared by the rule and areaCheck(), so an unknown area and a blank one are refused in the same
// words.
const QString kNoArea = u"La clave de área NO existe, para continuar capture una clave valida..."_s;

// An area typed that the catalog lacks is refused as the box is left and
// again at "Aceptar" (a blank area is the accept's own check).
BoxRefusal areaRule(const DeclaredForm& f)
{
    const auto* screen = qobject_cast<const WVUSOLPAGSERV*>(f.parent());
    QString name;
    const int area = f.WholeOf(kArea);
    // The tests run left to right: area 0 gives no refusal and no catalog read, while a non-zero
    // area is looked up each time the rule is evaluated. An empty text means accepted.
    return {.text = area != 0 && screen && !screen->AreaName(area, name) ? kNoArea : QString()};
}

} // namespace

// Built once, on the first call, and then shared by all instances, so whatever depends on one
// screen must go through a function such as areaRule, signatoriesOf or transfer. The radio keys 1
// and 2 and the account length of 18 are repeated as plain numbers in paymentChanged(), transfer()
// and accept(), and must change together with them.
const FormDecl& WVUSOLPAGSERV::Declaration()
{
    static const FormDecl decl{
        .object = u"WVUSOLPAGSERV"_s,
        .caption = u"Formato de solicitud de área para pago de servicios"_s,
        .helpTopic = u"HLP_WVUSolPagServ.htm"_s,
        .width = 8400,
        .height = 5400,
        .fields =
            {
                {.name = kNumber, .caption = u"No. de Contra recibo:"_s, .kind = FormFieldKind::Whole, .digits = 6,
                 .picture = u"#####0;-####0"_s, .calculator = true},
                {.name = kArea, .caption = u"Área responsable del gasto:"_s, .kind = FormFieldKind::Whole,
                 .digits = 5, .picture = u"###0;-##0"_s, .calculator = true, .rule = areaRule},
                {.name = kAreaName, .kind = FormFieldKind::Display, .chars = 40, .length = 60, .newRow = false},
                {.name = u"lblFirmas"_s, .caption = u"Firmas al calce:"_s, .kind = FormFieldKind::Note},
                signatoryList(kPrepared, u"Elaboró:"_s),
                signatoryList(kReviewed, u"Revisó:"_s),
                {.name = kPayment, .caption = u"Pago: "_s, .kind = FormFieldKind::Radio,
                 .entries = {{.key = 1, .caption = u"Cheque"_s}, {.key = 2, .caption = u"Transferencia"_s}}},
                {.name = kAccount, .caption = u"Cuenta:"_s, .length = 18, .enabledWhen = transfer},
                {.name = kBank, .caption = u"Banco:"_s, .length = 25, .enabledWhen = transfer},
                {.name = kBankBranch, .caption = u"Sucursal:"_s, .kind = FormFieldKind::Whole, .digits = 6,
                 .picture = u"#####0;-####0"_s, .calculator = true, .enabledWhen = transfer},
            },
        .buttons = {{.name = u"Btn_enter"_s, .text = u"Aceptar"_s, .action = u"accept"_s},
                    {.name = u"Btn_refresh"_s, .text = u"Renovar"_s, .action = u"refresh"_s},
                    {.name = u"Btn_cancel1"_s, .text = u"Cerrar"_s, .closes = true, .picture = u"QV_SALIR.BMP"_s}},
        .actions = {u"accept"_s, u"refresh"_s},
        .escapeCloses = true,
    };
    return decl;
}

WVUSOLPAGSERV::WVUSOLPAGSERV() : RequestForm(Declaration())
{
    OnAction(u"accept"_s, [this] { accept(); });
    OnAction(u"refresh"_s, [] {});   // the button is never enabled
    Values().left = [this](const QString& field) {
        if (field == kArea)
            areaCheck();
    };
    // Clearing the name at once keeps an old name from standing beside a new number: after 12 is
    // changed to 13, the name stays blank until the box is left and 13 has been looked up.
    Values().changed = [this](const QString& field) {
        if (field == kPayment)
            paymentChanged();
        else if (field == kArea)
            Values().SetText(kAreaName, QString());   // the name of the area left, once it is checked
    };
}

QList<FormEntry> WVUSOLPAGSERV::Signatories() const
{
    QList<FormEntry> entries;
    // Only when both are 0 is the read skipped; branch 0 with unit 3 still goes to the table.
    if (frAV20SucCve == 0 && frAV21UopCve == 0)
        return entries;
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00532"_s, u"WVUSOLPAGSERV"_s,
                                        u"SELECT numero, UopCve, SucCve, trabaja, emplea FROM ZEP.PERSONAS WHERE "
                                        "SucCve = ? AND UopCve = ? AND numero IN (2, 11) ORDER BY SucCve, UopCve, "
                                        "numero"_s);
    c.SetFetchSize(10).SetShort(1, frAV20SucCve).SetShort(2, frAV21UopCve);
    // The person's number becomes the entry's key and the fifth column its caption. The query
    // admits only 2 and 11, so no key collides with the prompt's 0.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        entries << FormEntry{.key = int(c.GetShort(1)), .caption = c.GetText(5)};
    c.SetClosable();
    return entries;
}

void WVUSOLPAGSERV::QVStart()
{
    // Must match a form with no payment chosen: paymentChanged() ignores a value equal to this
    // one, so a 1 left from before would make the first click on "Cheque" pass unnoticed.
    payment_ = 0;
    RequestForm::QVStart();
    Values().SetEnabled(kAreaName, false);
    if (QPushButton* refresh = Button(u"Btn_refresh"_s))
        refresh->setEnabled(false);
    Values().SetKey(kPrepared, 0);
    Values().SetKey(kReviewed, 0);
    Values().ShowAll();
}

// The name is overwritten in both cases, with the catalog's text or with blank, so a caller can
// show it without looking at the result. The area is searched within the screen's own branch and
// unit, and the same number elsewhere does not count.
bool WVUSOLPAGSERV::AreaName(int area, QString& name) const
{
    qvcsgral_MOD::ConnectOnce();
    short conn = qv::data::ConnHandle(u"CATALOGOS"_s);
    // A negative handle means there is no separate catalog connection; the default one then
    // serves, and the statement names the schema itself.
    if (conn < 0)
        conn = qvmdlcon_MOD::ConnDefault;
    auto& c = qv::data::Cursor::Declare(conn, u"W00533"_s, u"WVUSOLPAGSERV"_s,
                                        u"SELECT AREACVE, UNICVE, SUCCVE, AREANOM FROM CATALOGOS.AREAS WHERE "
                                        "SUCCVE = ? AND UNICVE = ? AND AREACVE = ? ORDER BY SUCCVE, UNICVE, AREACVE"_s);
    c.SetShort(1, frAV20SucCve).SetShort(2, frAV21UopCve).SetLong(3, area);
    const bool found = c.FetchFirst() == 0;
    name = found ? c.GetText(4) : QString();
    c.SetClosable();
    return found;
}

// The area left (its rule accepted it, or it is blank): its name shown; a
// blank one is told as the catalog lacks it, the keyboard back in the box.
void WVUSOLPAGSERV::areaCheck()
{
    QString name;
    // Unlike areaRule, this looks up 0 as well, which is how a blank box gets to the message
    // below.
    const bool found = AreaName(Values().WholeOf(kArea), name);
    Values().SetText(kAreaName, name);
    Values().ShowAll();
    if (found)
        return;
    qv::ShowMessage(kNoArea, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    if (QWidget* box = Values().Widget(kArea))
        box->setFocus();
}

void WVUSOLPAGSERV::paymentChanged()
{
    const int payment = Values().KeyNumber(kPayment);
    // Choosing the same form again stops here, so bank data already typed is not touched.
    if (payment == payment_)
        return;
    payment_ = payment;
    // A cheque needs no bank data, so what was typed for a transfer is dropped: going from 2 to 1
    // and back to 2 starts with an empty account, an empty bank and branch 0. Choosing 2 clears
    // nothing.
    if (payment == 1) {
        Values().SetText(kAccount, QString());
        Values().SetText(kBank, QString());
        Values().SetWhole(kBankBranch, 0);
    }
    // The enabled state of the bank fields depends on the payment form, so it is worked out again
    // after each real change.
    Values().ApplyStates();
    Values().ShowAll();
}

void WVUSOLPAGSERV::accept()
{
    const DeclaredForm& f = Values();
    // A 0 stands for "not given" in all five fields, lists and radio included. One missing value
    // is enough for the message, and the bank data is not looked at until these are complete.
    if (f.WholeOf(kArea) == 0 || f.WholeOf(kNumber) == 0 || f.KeyNumber(kReviewed) == 0
        || f.KeyNumber(kPrepared) == 0 || f.KeyNumber(kPayment) == 0) {
        // The account must have exactly 18 characters, so 17 brings the message; a bank typed as
        // blanks only counts as missing, because it is trimmed first.
        qv::ShowMessage(u"Para continuar debe capturar los datos que se solicitan en pantalla..."_s,
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    } else if (transfer(f)
               && (f.TextOf(kAccount).size() != 18 || qv::Trim(f.TextOf(kBank)).isEmpty()
                   || f.WholeOf(kBankBranch) == 0)) {
        qv::ShowMessage(u"Para continuar con la Solicitud de Pago debe capturar la Cuenta Clabe, Banco y Sucursal "
                        "del proveedor. La Cuenta Clabe es de 18 posiciones, si es necesario rellene con ceros hacia "
                        "la izquierda...."_s,
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    }
    Values().ShowAll();
}

void RegisterPaymentScreens()
{
    static bool done = false;
    // A second call returns here, so no screen is added to the registry twice.
    if (done)
        return;
    done = true;
    registry::Add(&WVUSOLPAGSERV::Declaration, [] { return new WVUSOLPAGSERV; });
    registry::Add(&WMVSOLPAGO::Declaration, [] { return new WMVSOLPAGO; });
    registry::Add(&WMASELPAGO::Declaration, [] { return new WMASELPAGO; });
    // This screen has two declarations: the list goes in without a factory, and the panel carries
    // the one that creates the screen.
    registry::Add(&WVUSELECCCR::Declaration);
    registry::Add(&WVUSELECCCR::Panel, [] { return new WVUSELECCCR; });
    RegisterZavodAssignmentScreens();
}

} // namespace single_window
