/*
 * Asks for the request numbers and texts of a payment request and has it stored, for services when
 * frAV20CPprov is 1 and for maize otherwise. The two totals given by the caller decide which
 * numbers can be typed and which are required. The field conditions read these parameters through
 * the form's parent, so QVStart applies them once the screen has its parameters. confirm checks
 * the numbers, gathers the values into one PaymentRequest and closes the screen only if the
 * storing module reports success.
 */
#include "single_window/payment/WMVSOLPAGO.h"

#include "single_window/payment/PMAENVMAIZ_MOD.h"
#include "single_window/payment/PVUENVSER_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"


using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

const QString kCheque = u"edtQVVFolche"_s;
const QString kBank = u"edtQVVFolban"_s;
const QString kObservation1 = u"edtQVVMobserv1"_s;
const QString kObservation2 = u"edtQVVMobserv2"_s;
const QString kParagraph1 = u"edtQVVParrafo3"_s;
const QString kParagraph2 = u"edtQVVParrafo4"_s;
const QString kPrepared = u"cmbQVVElaboro"_s;
const QString kReviewed = u"cmbQVVReviso"_s;
const QString kAuthorised = u"cmbQVVAutorizo"_s;

// The declaration is static and shared by every instance, so its conditions are plain functions
// that receive just the form; the screen they belong to is found as the form's parent. The result
// is null when the parent is of another class, and the functions below test for that.
const WMVSOLPAGO* screenOf(const DeclaredForm& f)
{
    return qobject_cast<const WMVSOLPAGO*>(f.parent());
}
bool services(const DeclaredForm& f)
{
    const WMVSOLPAGO* s = screenOf(f);
    return s && s->frAV20CPprov == 1;
}
// Governs the cheque number and also both observation lines, so a request with a bank total alone
// cannot carry observations.
bool chequeAsked(const DeclaredForm& f)
{
    const WMVSOLPAGO* s = screenOf(f);
    return s && !s->frAV12t_cheq.isZero();
}
bool bankAsked(const DeclaredForm& f)
{
    const WMVSOLPAGO* s = screenOf(f);
    return s && !s->frAV11t_banc.isZero();
}
// For maize the list stays empty and no query is made; the field then offers just its fixed entry
// with key 0.
QList<FormEntry> signatoriesOf(const DeclaredForm& f)
{
    const WMVSOLPAGO* s = screenOf(f);
    return s && s->frAV20CPprov == 1 ? s->Signatories() : QList<FormEntry>();
}

// Builds the three signatory fields alike. Key 0 is the "select an option" entry and the initial
// value, so 0 means that nobody was chosen.
FormFieldDecl signatoryList(const QString& name, const QString& caption)
{
    return {.name = name, .caption = caption, .kind = FormFieldKind::List, .chars = 40,
            .entries = {{.key = 0, .caption = u"= = Seleccione una opción = ="_s}},
            .source = {.read = signatoriesOf},
            .initial = 0,
            .enabledWhen = services};
}

} // namespace

const FormDecl& WMVSOLPAGO::Declaration()
{
    static const FormDecl decl{
        .object = u"WMVSOLPAGO"_s,
        .caption = u"Envío y elaboración de la solicitud de pago"_s,
        .helpTopic = u"HLP_WMVsolpago.htm"_s,
        .left = 45,
        .top = 510,
        .width = 6885,
        .height = 6525,
        .fields =
            {
                {.name = kCheque, .caption = u"No. Solicitud Cheque:"_s, .kind = FormFieldKind::Whole, .digits = 6,
                 .picture = u"#####0;-####0"_s, .calculator = true, .enabledWhen = chequeAsked},
                {.name = kBank, .caption = u"No. Solicitud Banco:"_s, .kind = FormFieldKind::Whole, .digits = 6,
                 .picture = u"#####0;-####0"_s, .calculator = true, .enabledWhen = bankAsked, .newRow = false},
                {.name = kObservation1, .caption = u"Observaciones:"_s, .chars = 60, .length = 80,
                 .enabledWhen = chequeAsked},
                {.name = kObservation2, .chars = 60, .length = 80, .enabledWhen = chequeAsked},
                {.name = kParagraph1, .caption = u"Parrafo1:"_s, .chars = 60, .length = 200, .enabledWhen = services},
                {.name = kParagraph2, .caption = u"Parrafo2:"_s, .chars = 60, .length = 200, .enabledWhen = services},
                signatoryList(kPrepared, u"Elaboró:"_s),
                signatoryList(kReviewed, u"Revisó:"_s),
                signatoryList(kAuthorised, u"Autorizó:"_s),
            },
        .buttons = {{.name = u"Btn_enter"_s, .text = u"Aceptar"_s, .action = u"confirm"_s},
                    {.name = u"Btn_cancel1"_s, .text = u"Cerrar"_s, .closes = true, .picture = u"QV_SALIR.BMP"_s}},
        .actions = {u"confirm"_s},
        .escapeCloses = true,
    };
    return decl;
}

WMVSOLPAGO::WMVSOLPAGO() : RequestForm(Declaration())
{
    OnAction(u"confirm"_s, [this] { confirm(); });
}

// Reads the people of the screen's own branch and unit; the key is numero and the caption is
// emplea, the fourth and third columns of the query. The loop ends at the first nonzero status, so
// the list holds whatever was read up to then.
QList<FormEntry> WMVSOLPAGO::Signatories() const
{
    QList<FormEntry> entries;
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00541"_s, u"WMVSOLPAGO"_s,
                                        u"SELECT UopCve, SucCve, emplea, numero FROM ZEP.PERSONAS WHERE SucCve = ? "
                                        "AND UopCve = ? ORDER BY SucCve, UopCve, numero"_s);
    c.SetFetchSize(10).SetShort(1, frAV13Succve).SetShort(2, frAV14UopCve);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        entries << FormEntry{.key = int(c.GetShort(4)), .caption = c.GetText(3)};
    c.SetClosable();
    return entries;
}

void WMVSOLPAGO::QVStart()
{
    RequestForm::QVStart();
    setWindowTitle(frAV20CPprov == 1 ? u"Envío y elaboración de la solicitud de pago de servicios"_s
                                     : u"Envío y elaboración de la solicitud de pago de maíz"_s);
    if (frAV20CPprov == 1) {
        // These keys are numero values of ZEP.PERSONAS, the same ones Signatories returns, and
        // preselect the three lists for services; the user can still choose others.
        Values().SetKey(kPrepared, 10);
        Values().SetKey(kReviewed, 1);
        Values().SetKey(kAuthorised, 2);
    }
    // The conditions depend on the totals and on frAV20CPprov, which are known by now, so the
    // fields are enabled or disabled before the values are shown.
    Values().ApplyStates();
    Values().ShowAll();
}

// Checks, builds and stores the request. A number is required just for a kind with a total: with
// cheques of 5,000 and no bank total, an empty cheque number stops here and the bank number is not
// asked for. With both totals, one missing number is enough for the joint message.
void WMVSOLPAGO::confirm()
{
    const DeclaredForm& f = Values();
    const bool cheque = !frAV12t_cheq.isZero(), bank = !frAV11t_banc.isZero();
    const int chequeNumber = f.WholeOf(kCheque), bankNumber = f.WholeOf(kBank);
    QString missing;
    if (cheque && bank && (chequeNumber == 0 || bankNumber == 0))
        missing = u"Para continuar es necesario capture el folio de solicitud de cheques y bancos."_s;
    else if (bank && !cheque && bankNumber == 0)
        missing = u"Para continuar es necesario capture el folio de solicitud de bancos."_s;
    else if (cheque && !bank && chequeNumber == 0)
        missing = u"Para continuar es necesario capture el folio de solicitud de cheques."_s;
    if (!missing.isEmpty()) {
        qv::ShowMessage(missing, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        Values().ShowAll();
        return;
    }
    // A number is passed only for a kind that has a total and is 0 otherwise, so a value left in a
    // disabled field does not reach the request.
    const PaymentRequest r{.supplierRfc = frAV19Crprov, .bankTotal = frAV11t_banc, .chequeTotal = frAV12t_cheq,
                           .branch = frAV13Succve, .unit = frAV14UopCve, .bankNumber = bank ? bankNumber : 0,
                           .chequeNumber = cheque ? chequeNumber : 0,
                           .observation1 = qv::RTrim(f.TextOf(kObservation1)),
                           .observation2 = qv::RTrim(f.TextOf(kObservation2))};
    // Both modules take the same request; the one for services also gets the two paragraphs and
    // the signatories' keys, where 0 means that none was chosen.
    const bool stored =
        frAV20CPprov == 1
            ? PVUENVSER_MOD::Execute(r, {.paragraph1 = f.TextOf(kParagraph1), .paragraph2 = f.TextOf(kParagraph2),
                                         .prepared = short(f.KeyNumber(kPrepared)),
                                         .reviewed = short(f.KeyNumber(kReviewed)),
                                         .authorised = short(f.KeyNumber(kAuthorised))})
            : PMAENVMAIZ_MOD::Execute(r);
    // A number stored before, or a request not made, keeps the screen open.
    if (stored)
        Unload();
    else
        Values().ShowAll();
}

} // namespace single_window
