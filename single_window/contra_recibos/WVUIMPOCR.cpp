/*
 * Declares the form of the hand-captured prompt and feeds its parameters to the shared base. The
 * field names, the number rule and the elaborator source come from ContraReciboPrompt, and the
 * print button's action name must match the handler registered there.
 */
#include "single_window/contra_recibos/WVUIMPOCR.h"

#include "runtime/screens/FormBuilder.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

const FormDecl& WVUIMPOCR::Declaration()
{
    // Built on the first call and then reused. The field names are static objects defined in
    // another source file, so a call during static initialisation could find them not yet
    // constructed.
    static const FormDecl decl{
        .object = u"WVUIMPOCR"_s,
        .caption = u"Imprimir contra - recibo"_s,
        .helpTopic = u"HLP_WVUImpoCR.htm"_s,
        .dateTitle = u"VUImpoCR"_s,
        .left = 45,
        .top = 375,
        .width = 9585,
        .height = 4605,
        .fields = {{.name = kNumber, .caption = u"Contra-recibo:"_s, .kind = FormFieldKind::Whole, .digits = 6,
                    .picture = u"#####0;-####0"_s, .calculator = true, .rule = ContraReciboPrompt::NumberRule},
                   {.name = kPurchase, .caption = u"Tipo de compra:"_s, .kind = FormFieldKind::List,
                    .entries = PurchaseTypes(), .initial = u"0"_s, .newRow = false},
                   {.name = kNotes, .caption = u"Observaciones:"_s, .kind = FormFieldKind::Text, .chars = 60,
                    .length = 200, .upper = true},
                   {.name = kElaborator, .caption = u"Elaboro:"_s, .kind = FormFieldKind::List,
                    .source = {.read = ContraReciboPrompt::ElaboratorsOf}},
                   {.name = kElaboration, .caption = u"Elaboracion :"_s, .kind = FormFieldKind::Date,
                    .calendar = true, .emptyInvalidDate = false},
                   {.name = kDue, .caption = u"Vencimiento :"_s, .kind = FormFieldKind::Date, .calendar = true,
                    .emptyInvalidDate = false}},
        .buttons = {{.name = u"Btn_enter"_s, .text = u"Imprimir"_s, .action = u"print"_s},
                    {.name = u"Btn_cancel1"_s, .text = u"Salir"_s, .closes = true}},
        .actions = {u"print"_s},
        .escapeCloses = true,
    };
    return decl;
}

WVUIMPOCR::WVUIMPOCR() : ContraReciboPrompt(Declaration(), false) {}

void WVUIMPOCR::QVStart()
{
    // The members must be filled before the base QVStart, which reads the branch and unit for the
    // people query and the user for the right to the dates. The number starts at 0 and the status
    // empty, since both depend on what the clerk types.
    branch_ = frAV17SucCve;
    unit_ = frAV18UopCve;
    rfc_ = frAV30Fprovr;
    user_ = frAV40Usuari;
    company_ = frAV41No_Emp;
    number_ = 0;
    status_.clear();
    ContraReciboPrompt::QVStart();
}

} // namespace single_window
