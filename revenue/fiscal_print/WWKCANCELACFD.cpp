/*
 * Takes a series and a number from the user and has PCANCELACFD_MOD cancel the document and draft
 * its credit note. All the work happens in that one call; the rest of the code turns its outcome
 * into a message. Only a completed cancellation closes the form, so after another outcome the user
 * can correct the fields or try again.
 */
#include "revenue/fiscal_print/WWKCANCELACFD.h"

#include "revenue/fiscal_print/PCANCELACFD_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Status.h"

namespace revenue {

using namespace qv::screens;

namespace {
const QString kSeries = QStringLiteral("edtQVVNumser");
const QString kNumber = QStringLiteral("edtQVVNumfact");
} // namespace

const FormDecl& WWKCANCELACFD::Declaration()
{
    // The number is declared without a kind, unlike the whole-number field of the reprint form,
    // because its leading zeros count: "00000015" has to stay text, as the two notes tell the
    // user.
    static const FormDecl decl{
        .object = QStringLiteral("WWKCANCELACFD"),
        .caption = QStringLiteral("Cancelación de Comprobante Fiscal Digital"),
        .helpTopic = QStringLiteral("HLP_WWkCancelaCFD.htm"),
        .top = 510,
        .width = 7695,
        .height = 3900,
        .fields = {{.name = kSeries, .caption = QStringLiteral("Número de Serie"), .length = 7, .upper = true},
                   {.name = kNumber, .caption = QStringLiteral("Número de Documento"), .length = 8},
                   {.name = QStringLiteral("lbl8"), .caption = QStringLiteral("Nota: En el número de documento debe"),
                    .kind = FormFieldKind::Note},
                   {.name = QStringLiteral("lbl9"),
                    .caption = QStringLiteral("anteponer ceros si es el caso (ejemplo: 00000015)"),
                    .kind = FormFieldKind::Note}},
        .buttons = {{.name = QStringLiteral("Btn_enter"), .text = QStringLiteral("Cancela CFD"),
                     .action = QStringLiteral("cancel")},
                    {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Cerrar"), .closes = true}},
        .actions = {QStringLiteral("cancel")},
    };
    return decl;
}

WWKCANCELACFD::WWKCANCELACFD() : RequestForm(Declaration())
{
    // The action name links three places: the button, the declaration's list of actions and this
    // handler. Renaming it means changing all three.
    OnAction(QStringLiteral("cancel"), [this] { cancel(); });
}

WWKCANCELACFD::~WWKCANCELACFD() = default;

void WWKCANCELACFD::cancel()
{
    // Trailing blanks are removed from both values before the lookup; the series is also
    // upper-cased here, so the call does not depend on the field's own setting.
    const QString series = qv::RTrim(Values().TextOf(kSeries)).toUpper();
    const QString number = qv::RTrim(Values().TextOf(kNumber));
    const PCANCELACFD_MOD::Result r = PCANCELACFD_MOD::Execute(frAV1Emp, frAV2Suc, series, number);
    // There is no default branch, so a new Outcome has to be given its own case here or the user
    // is told nothing.
    switch (r.outcome) {
    case PCANCELACFD_MOD::Outcome::Done:
        qv::ShowMessage(QStringLiteral("Se Canceló el CFD y se creó en previo una Nota de Crédito, favor de "
                                       "verificar."),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        RequestClose();
        break;
    case PCANCELACFD_MOD::Outcome::NotFound:
        qv::ShowMessage(QStringLiteral("No existe el Nº de Documento Solicitado!"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        break;
    case PCANCELACFD_MOD::Outcome::NoNumber:
        break;   // the allocator has told the user why
    // HeldMessage gets both the full sentence and a short form of what was not done; both must say
    // that neither the cancellation nor the credit note took place.
    case PCANCELACFD_MOD::Outcome::Busy:
        qv::ShowMessage(qv::data::HeldMessage(QStringLiteral("Otro usuario está modificando la Factura %1-%2; no se "
                                                             "canceló el CFD ni se creó la Nota de Crédito.")
                                                  .arg(series, PCANCELACFD_MOD::NumberText(number)),
                                              QStringLiteral("no se canceló el CFD ni se creó la Nota de Crédito")),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        break;
    case PCANCELACFD_MOD::Outcome::Failed:
        // The three values are put in by a single arg call, so a percent sign followed by a digit
        // inside the cause is not taken for a placeholder.
        qv::ShowMessage(QStringLiteral("No se canceló el CFD %1-%2 ni se creó la Nota de Crédito: %3. Intente de "
                                       "nuevo.")
                            .arg(series, PCANCELACFD_MOD::NumberText(number), r.cause),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        break;
    }
}

} // namespace revenue
