/*
 * Declares the form of the CFDI prompt and feeds its parameters to the shared base. Unlike the
 * hand-captured form it has no date fields, and its number box is read-only and carries no rule.
 */
#include "single_window/contra_recibos/WVUIMPOCRCFDI.h"

#include "runtime/screens/FormBuilder.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

const FormDecl& WVUIMPOCRCFDI::Declaration()
{
    static const FormDecl decl{
        .object = u"WVUIMPOCRCFDI"_s,
        .caption = u"VUImpo CRCFDI"_s,
        .helpTopic = u"HLP_WVUImpoCRCFDI.htm"_s,
        .left = 45,
        .top = 375,
        .width = 9855,
        .height = 4395,
        .fields = {{.name = kNumber, .caption = u"Contra-recibo:"_s, .kind = FormFieldKind::Whole, .digits = 6,
                    .picture = u"#####0;-####0"_s, .readOnly = true},
                   {.name = kPurchase, .caption = u"Tipo de compra:"_s, .kind = FormFieldKind::List,
                    .entries = PurchaseTypes(), .initial = u"0"_s, .newRow = false},
                   {.name = kNotes, .caption = u"Observaciones:"_s, .kind = FormFieldKind::Text, .chars = 60,
                    .length = 200, .upper = true},
                   {.name = kElaborator, .caption = u"Elaboro:"_s, .kind = FormFieldKind::List,
                    .source = {.read = ContraReciboPrompt::ElaboratorsOf}}},
        .buttons = {{.name = u"Btn_enter"_s, .text = u"Imprimir"_s, .action = u"print"_s},
                    {.name = u"qvBtn15"_s, .text = u"Salir"_s, .closes = true}},
        .actions = {u"print"_s},
        .escapeCloses = true,
    };
    return decl;
}

// The true flag makes the base skip the date boxes and the number lookup, use its own cursor names
// and choose the CFDI print members.
WVUIMPOCRCFDI::WVUIMPOCRCFDI() : ContraReciboPrompt(Declaration(), true) {}

void WVUIMPOCRCFDI::QVStart()
{
    branch_ = frAV17SucCve;
    unit_ = frAV18UopCve;
    rfc_ = frAV30Fprovr;
    user_ = frAV37Usuari;
    company_ = frAV36No_Emp;
    // Number and status come from the caller here and must be set before the base QVStart shows
    // the number. print() later takes number_ itself, not the content of the box.
    number_ = frAV7recibo;
    status_ = frAV23Fstatu;
    ContraReciboPrompt::QVStart();
}

} // namespace single_window
