/*
 * Declares the screen that asks for a first and a last receipt folio and sends that range to a
 * print module. The static declaration describes the fields and buttons, the constructor binds the
 * button's action to print(), and print() reads the two values, picks one of two print modules by
 * branch and asks the form to close.
 */
#include "revenue/receipts/WIMPFAC.h"

#include "revenue/receipts/RREPREC_MOD.h"
#include "runtime/screens/ScreenTrap.h"

namespace revenue {

using namespace qv::screens;

namespace {
// These names tie the declaration to the entered values: print() reads each field through the same
// constant.
const QString kFirst = QStringLiteral("edtQVVNfac2");
const QString kLast = QStringLiteral("edtQVVNfac3");
} // namespace

const FormDecl& WIMPFAC::Declaration()
{
    static const FormDecl decl{
        .object = QStringLiteral("WIMPFAC"),
        .caption = QStringLiteral("Impresión de Recibos"),
        .helpTopic = QStringLiteral("HLP_Wimpfac.htm"),
        .top = 375,
        .width = 5025,
        .height = 1800,
        .fields = {{.name = kFirst, .caption = QStringLiteral("Número de Folio Inicial"), .kind = FormFieldKind::Whole,
                    .digits = 8, .calculator = true, .tooLong = TooLong::ClampWithBeep},
                   {.name = kLast, .caption = QStringLiteral("Número de Folio Final"), .kind = FormFieldKind::Whole,
                    .digits = 8, .calculator = true, .tooLong = TooLong::ClampWithBeep}},
        .buttons = {{.name = QStringLiteral("Btn_enter"), .text = QStringLiteral("Aceptar"),
                     .action = QStringLiteral("print")},
                    {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Salir"), .closes = true}},
        .actions = {QStringLiteral("print")},
    };
    return decl;
}

WIMPFAC::WIMPFAC() : RequestForm(Declaration())
{
    // The text "print" must match both the action of Btn_enter and the entry in the declaration's
    // action list.
    OnAction(QStringLiteral("print"), [this] { print(); });
}

WIMPFAC::~WIMPFAC() = default;

// Prints the range with the design of the branch and closes, whatever the print did.
void WIMPFAC::print()
{
    const int first = Values().WholeOf(kFirst);
    const int last = Values().WholeOf(kLast);
    Trapped([&] {
        // Branches 20 and 39 still take RREPRECS_MOD; 19 and 40 take RREPREC_MOD.
        if (frAV8emp >= 20 && frAV8emp < 40)
            RREPRECS_MOD::Execute(frAV8emp, frAV9suc, first, last);
        else
            RREPREC_MOD::Execute(frAV8emp, frAV9suc, first, last);
    });
    RequestClose();
}

} // namespace revenue
