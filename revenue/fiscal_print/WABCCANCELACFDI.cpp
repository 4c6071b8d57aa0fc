#include "revenue/fiscal_print/WABCCANCELACFDI.h"

#include "runtime/core/Message.h"

#include <QLabel>
#include <QVBoxLayout>

namespace revenue {

WABCCANCELACFDI::WABCCANCELACFDI() : QVScreen(QStringLiteral("WABCCANCELACFDI"))
{
    setCaption(QStringLiteral("Cancelacion de Documentos Fiscales"));
    setDesignedPlacement(45, 375, 9600, 4800);
    setMenuMode(MenuMode::OwnButtons);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Cancelacion de Documentos Fiscales"), this));
}

void WABCCANCELACFDI::QVStart()
{
    qv::ShowMessage(QStringLiteral("No es posible realizar cancelaciones de CFDI"), qv::MsgButtons::Ok,
                    qv::MsgIcon::Information);
    RequestClose();
}

} // namespace revenue
