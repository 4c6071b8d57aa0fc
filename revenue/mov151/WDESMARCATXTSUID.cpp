/*
 * Takes one typed fiscal folio and has PDESMARCATXTSUID_MOD unmark the remissions invoiced under
 * it. The button's action leads to unmark(), which reads the field, makes the call and ends in one
 * of two messages. Only the successful path empties the field.
 */
#include "revenue/mov151/WDESMARCATXTSUID.h"

#include "revenue/mov151/PDESMARCATXTSUID_MOD.h"
#include "runtime/core/Error.h"
#include "runtime/core/Message.h"
#include "runtime/data/IgnoreStatus.h"

namespace revenue {

using namespace qv::screens;

namespace {
const QString kFolio = QStringLiteral("edtQVVFoliofiscal");
} // namespace

const FormDecl& WDESMARCATXTSUID::Declaration()
{
    static const FormDecl decl{
        .object = QStringLiteral("WDESMARCATXTSUID"),
        .caption = QStringLiteral("Desmarca Txts a Partir de un Folio Fiscal"),
        .helpTopic = QStringLiteral("HLP_WDesmarcaTxtsUID.htm"),
        .top = 375,
        .width = 8415,
        .height = 2745,
        // The folio is taken as typed; the field shows it trimmed on the right.
        .fields = {{.name = QStringLiteral("lblFolio"),
                    .caption = QStringLiteral("Folio Fiscal para Desmarcar TXTs Mov. 151"),
                    .kind = FormFieldKind::Note},
                   {.name = kFolio, .chars = 38, .length = 36}},
        .buttons = {{.name = QStringLiteral("Btn_enter"), .text = QStringLiteral("Confirmar"),
                     .action = QStringLiteral("unmark")}},
        .actions = {QStringLiteral("unmark")},
        .nonWaiting = true,
        .escapeCloses = true,
    };
    return decl;
}

WDESMARCATXTSUID::WDESMARCATXTSUID() : RequestForm(Declaration())
{
    // The action name must equal the one the declaration gives the button, as that string is their
    // only link.
    OnAction(QStringLiteral("unmark"), [this] { unmark(); });
}

WDESMARCATXTSUID::~WDESMARCATXTSUID() = default;

void WDESMARCATXTSUID::unmark()
{
    const QString folio = Values().TextOf(kFolio);
    try {
        // The returned status is dropped on purpose; a thrown QvError is what leads to the failure
        // message.
        qv::data::IgnoreStatus(PDESMARCATXTSUID_MOD::Execute(folio), "the unmarking tells the clerk its outcome");
    } catch (const qv::QvError& e) {
        // A fatal data error is not reported here but passed on to the caller's handling. Other
        // errors are told to the user and end in this method.
        if (e.number() == qv::ErrFatalData)
            throw;
        Values().ShowAll();
        qv::ShowMessage(QStringLiteral("No fue posible desmarcar los Txts del folio fiscal; los anteriores al "
                                       "error quedaron desmarcados: %1 %2")
                            .arg(e.number())
                            .arg(e.text()),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        // Leaving here skips the clearing below, so the same folio can be confirmed again without
        // retyping.
        return;
    }
    Values().ShowAll();
    qv::ShowMessage(QStringLiteral("Los Txts del Mov. 151 Fueron Desmarcados ...."), qv::MsgButtons::Ok,
                    qv::MsgIcon::Information);
    Values().SetText(kFolio, QString());
}

} // namespace revenue
