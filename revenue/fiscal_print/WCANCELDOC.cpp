/*
 * Lets the user cancel an invoice, credit note or charge note by number, with a reason. The accept
 * action runs confirm, which reads the entries, looks up the unit's series for the chosen type and
 * hands the work to PCANCELFAC_MOD. The result is then turned into one message, after which the
 * screen stays as it is, is emptied for another document, or closes.
 */
#include "revenue/fiscal_print/WCANCELDOC.h"

#include "revenue/fiscal_print/PCANCELFAC_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

namespace revenue {

using namespace qv::screens;

namespace {
// These names link the declared fields to the values read and reset in confirm, so both sides must
// use the same constants.
const QString kType = QStringLiteral("radQVVFtipdoc");
const QString kNumber = QStringLiteral("edtQVVFnfact");
const QString kReason = QStringLiteral("dynQVVCvemovcan");
} // namespace

const FormDecl& WCANCELDOC::Declaration()
{
    // The radio keys 1, 3 and 4 are the numbers confirm compares with tipdoc, so a changed key
    // needs the same change there. The number field takes 8 digits, at most 99999999, which fits
    // the int it is read into.
    static const FormDecl decl{
        .object = QStringLiteral("WCANCELDOC"),
        .caption = QStringLiteral("Cancelación de Documentos"),
        .helpTopic = QStringLiteral("HLP_Wcanceldoc.htm"),
        .top = 360,
        .width = 8025,
        .height = 3600,
        .fields = {{.name = kType, .caption = QStringLiteral("Tipo de Documento"), .kind = FormFieldKind::Radio,
                    .entries = {{.key = 1, .caption = QStringLiteral("Facturas")},
                                {.key = 3, .caption = QStringLiteral("Notas de Crédito")},
                                {.key = 4, .caption = QStringLiteral("Notas de Cargo")}}},
                   {.name = kNumber, .caption = QStringLiteral("Nº de Documento"), .kind = FormFieldKind::Whole,
                    .digits = 8, .tooLong = TooLong::ClampWithBeep},
                   {.name = kReason, .caption = QStringLiteral("Motivo de Cancelación"), .kind = FormFieldKind::List,
                    .source = {.table = QStringLiteral("ZEP.MOTCAN"), .key = QStringLiteral("cvemovcan"),
                               .caption = QStringLiteral("descmovcan"), .cursor = QStringLiteral("DC371Cvemovcan")}}},
        .acceptExit = true,
        .actions = {QStringLiteral("accept")},
    };
    return decl;
}

WCANCELDOC::WCANCELDOC() : RequestForm(Declaration())
{
    OnAction(QStringLiteral("accept"), [this] { confirm(); });
}

WCANCELDOC::~WCANCELDOC() = default;

// Clears the series and the document word along with the base's own state, so a restarted screen
// does not carry over those of an earlier document.
void WCANCELDOC::qv_Init_all()
{
    RequestForm::qv_Init_all();
    series_.clear();
    word_.clear();
}

void WCANCELDOC::confirm()
{
    const int number = Values().WholeOf(kNumber);
    const short tipdoc = short(Values().KeyNumber(kType));
    const short reason = short(Values().KeyNumber(kReason));
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W03712"), QStringLiteral("WCANCELDOC"),
        QStringLiteral("SELECT UopCve, SucCve, UopSerFact, UopSerNoCre, UopSerNoCar FROM ZEP.BCUOPERATIVAS "
                       "WHERE SucCve = ? and UopCve = ? ORDER BY SucCve, UopCve"));
    // The markers follow the WHERE clause: SucCve takes frAV1Emp and UopCve takes frAV2Suc,
    // whatever the parameter names suggest.
    c.SetShort(1, frAV1Emp).SetShort(2, frAV2Suc);
    if (c.FetchFirst() == 0) {
        // Columns count from 1 in the SELECT, so 3, 4 and 5 are the invoice, credit note and
        // charge note series. With tipdoc 3, for example, UopSerNoCre is read and the messages say
        // "Nota de Crédito".
        if (tipdoc == 1) {
            series_ = qv::RTrim(c.GetText(3));
            word_ = QStringLiteral("Factura");
        } else if (tipdoc == 3) {
            series_ = qv::RTrim(c.GetText(4));
            word_ = QStringLiteral("Nota de Crédito");
        } else if (tipdoc == 4) {
            series_ = qv::RTrim(c.GetText(5));
            word_ = QStringLiteral("Nota de Cargo");
        }
    }
    // Done before the entries are checked, so the early return below does not skip it.
    c.SetClosable();
    // Zero stands for a missing entry in all three. The return leaves what was typed, and nothing
    // has been sent to PCANCELFAC_MOD yet.
    if (number == 0 || tipdoc == 0 || reason == 0) {
        qv::ShowMessage(QStringLiteral("Falta Capturar Algún Dato!"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    const PCANCELFAC_MOD::Result r =
        PCANCELFAC_MOD::Execute(frAV1Emp, frAV2Suc, number, series_, tipdoc, reason);
    const QString n = QString::number(number);
    // Empties the three entries but leaves the screen open, ready for another document.
    const auto reset = [this] {
        Values().SetWhole(kNumber, 0);
        Values().SetKey(kType, QVariant());
        Values().SetKey(kReason, QVariant());
    };
    // The order of the tests matters: the first that holds decides the message. Busy and refused
    // results come before the cancel mark and the date, so neither can be reported as a completed
    // cancellation.
    if (r.found == 0) {
        qv::ShowMessage(QStringLiteral("No existe el Nº de Documento Solicitado!"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        reset();
    } else if (r.busy) {
        // nothing was cancelled: the screen stays for another try
        qv::ShowMessage(qv::data::HeldMessage(
                            QStringLiteral("Otro usuario está modificando la %1 Nº %2; no se canceló.").arg(word_, n),
                            QStringLiteral("no se canceló la %1 Nº %2").arg(word_, n)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    } else if (!r.refusal.isEmpty()) {
        // nothing was cancelled: the screen stays for another try
        qv::ShowMessage(QStringLiteral("No se canceló la %1 Nº %2: %3. Intente de nuevo.").arg(word_, n, r.refusal),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    } else if (r.cancelMark == u"X") {
        qv::ShowMessage(QStringLiteral("La %1 Nº %2 ya se encontraba cancelada!").arg(word_, n), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        reset();
    } else if (r.sameDay == 1) {
        // Reached only when the document was found, was neither busy nor refused, and carried no X
        // mark.
        qv::ShowMessage(QStringLiteral("La %1 Nº %2 ha sido cancelada").arg(word_, n), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        RequestClose();
    } else {
        // The date is written day first with a two-digit year: 5 March 2024 reads 05/03/24.
        qv::ShowMessage(QStringLiteral("La %1 Nº %2 no corresponde a la fecha del día de hoy,\r\npertenece al día %3. "
                                       "Debe utilizar el botón Cancela CFD con Nota de Crédito.")
                            .arg(word_, n, qvdtfun_mod::FormatDate(r.issueDate, QStringLiteral("dd/mm/yy"))),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        RequestClose();
    }
}

} // namespace revenue
