/*
 * Tells the user that CFDI cancellations are not possible as soon as the panel starts, then asks
 * it to close.
 */
#include "revenue/fiscal_print/WABCCANCELACFDI.h"

#include "runtime/core/Message.h"

namespace revenue {

using namespace qv::screens;

const FormDecl& WABCCANCELACFDI::Declaration()
{
    static const FormDecl decl{
        .object = QStringLiteral("WABCCANCELACFDI"),
        .caption = QStringLiteral("Cancelacion de Documentos Fiscales"),
        .top = 375,
        .width = 9600,
        .height = 4800,
    };
    return decl;
}

WABCCANCELACFDI::WABCCANCELACFDI() : RequestForm(Declaration()) {}

void WABCCANCELACFDI::QVStart()
{
    // The base start runs first, and the close is requested only after the message call, so the
    // notice precedes it.
    RequestForm::QVStart();
    qv::ShowMessage(QStringLiteral("No es posible realizar cancelaciones de CFDI"), qv::MsgButtons::Ok,
                    qv::MsgIcon::Information);
    RequestClose();
}

} // namespace revenue
