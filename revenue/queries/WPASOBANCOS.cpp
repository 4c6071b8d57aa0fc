/*
 * Declares a one-field date dialog and ties its accept action to the handler that passes receipts
 * to the bank tables. The declaration lists the action "pass", Btn_enter refers to it and the
 * constructor binds the same text to pass(), so the spellings must stay equal. pass() reads the
 * typed day and hands it on with the panel's branch and unit; the result decides whether the panel
 * closes.
 */
#include "revenue/queries/WPASOBANCOS.h"

#include "revenue/queries/PBUSCAFACT_MOD.h"
#include "runtime/core/Date.h"
#include "runtime/core/Message.h"

#include <QLineEdit>
#include <QPushButton>

namespace revenue {

using namespace qv::screens;

namespace {
const QString kDate = QStringLiteral("edtQVVFecha");
const QString kTitle = QStringLiteral("pasobancos");
} // namespace

const FormDecl& WPASOBANCOS::Declaration()
{
    // Built once, on the first call, and shared by reference afterwards.
    static const FormDecl decl{
        .object = QStringLiteral("WPASOBANCOS"),
        .caption = QStringLiteral("Paso a Bancos"),
        .helpTopic = QStringLiteral("HLP_Wpasobancos.htm"),
        .dateTitle = kTitle,
        .left = 0,
        .top = 0,
        .width = 4200,
        .height = 1800,
        // A day that is no date stays in the box to be corrected.
        .fields = {{.name = kDate, .caption = QStringLiteral("Fecha:"), .kind = FormFieldKind::Date, .calendar = true,
                    .emptyInvalidDate = false}},
        .buttons = {{.name = QStringLiteral("Btn_enter"), .text = QStringLiteral("Aceptar"),
                     .action = QStringLiteral("pass")},
                    {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Salir"), .closes = true}},
        .actions = {QStringLiteral("pass")},
    };
    return decl;
}

WPASOBANCOS::WPASOBANCOS() : RequestForm(Declaration())
{
    setMenuMode(MenuMode::DefaultMenu);
    OnAction(QStringLiteral("pass"), [this] { pass(); });
}

WPASOBANCOS::~WPASOBANCOS() = default;

void WPASOBANCOS::pass()
{
    const qv::Date day = Values().DateOf(kDate);
    // An empty day stops here, before any database work, and the panel stays open.
    if (day.isEmptyDay()) {
        qv::ShowMessage(QStringLiteral("Capture la fecha de los recibos que se envían a bancos."), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information, kTitle);
        // The lookup by name may give null, so the focus moves just when there is a box.
        if (QWidget* w = Values().Widget(kDate))
            w->setFocus();
        return;
    }
    // A pass the database refused is told; the day stays typed for the next try.
    if (PBUSCAFACT_MOD::Execute(frAV6succve, frAV7uopcve, day))
        RequestClose();
}

} // namespace revenue
