/*
 * Shows the dialog that asks for the series and folio of the note cancelling a document, and
 * passes both to PCANCELAFACT_MOD. The caller gives the document's key; QVStart shows it and
 * proposes the series from the unit's record. confirm tells the outcome in a message and closes,
 * except where the clerk can still correct the note.
 */
#include "revenue/collections/WWPCANCELAFACT.h"

#include "revenue/collections/PCANCELAFACT_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenTrap.h"

#include <QWidget>

namespace revenue {

using namespace qv::screens;

namespace {
const QString kDocument = QStringLiteral("edtQVVFacturacfd");
const QString kSeries = QStringLiteral("edtQVVNumserx");
const QString kFolio = QStringLiteral("edtQVVNumfactx");
} // namespace

const FormDecl& WWPCANCELAFACT::Declaration()
{
    static const FormDecl decl{
        .object = QStringLiteral("WWPCANCELAFACT"),
        .caption = QStringLiteral("Cancela CFD"),
        .helpTopic = QStringLiteral("HLP_WWPCancelaFact.htm"),
        .top = 510,
        .width = 6000,
        .height = 2400,
        .fields = {{.name = QStringLiteral("lbl4"),
                    .caption = QStringLiteral("Asigne los siguientes datos para cancelar el CFD:"),
                    .kind = FormFieldKind::Note},
                   {.name = kDocument, .kind = FormFieldKind::Display},
                   {.name = kSeries, .caption = QStringLiteral("Serie"), .length = 7, .upper = true},
                   {.name = kFolio, .caption = QStringLiteral("Folio"), .length = 8, .newRow = false}},
        .buttons = {{.name = QStringLiteral("Btn_enter"), .text = QStringLiteral("Aceptar"),
                     .action = QStringLiteral("accept")},
                    {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Cancelar"), .closes = true}},
        .actions = {QStringLiteral("accept")},
    };
    return decl;
}

WWPCANCELAFACT::WWPCANCELAFACT() : RequestForm(Declaration())
{
    OnAction(QStringLiteral("accept"), [this] { confirm(); });
}

void WWPCANCELAFACT::QVStart()
{
    RequestForm::QVStart();
    // Series " a " and folio "123 " are shown as "A-123"; the key passed on by confirm keeps the
    // caller's own text.
    Values().SetText(kDocument, (frAV7NumSer.trimmed() + QLatin1Char('-') + frAV8NumFact.trimmed()).toUpper());
    // The unit's series of the counter note is proposed.
    Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        qv::data::Cursor& c = qv::data::Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("W08911"), QStringLiteral("WWPCANCELAFACT"),
            QStringLiteral("SELECT UopCve, SucCve, UopSerNoCre, UopSerNoCar FROM ZEP.BCUOPERATIVAS "
                           "WHERE SucCve = ? AND UopCve = ?"));
        // Columns 3 and 4 are the unit's series for credit notes and for charge notes. Type 1, an
        // invoice, takes the first and type 3, a credit note, the second. For other types, or when
        // the unit has no row, the box is left for the clerk to fill.
        c.SetShort(1, frAV5Succve).SetShort(2, frAV6UopCve);
        if (c.FetchFirst() == 0) {
            if (frAV12TipDoc == 1)
                Values().SetText(kSeries, c.GetText(3).trimmed());
            else if (frAV12TipDoc == 3)
                Values().SetText(kSeries, c.GetText(4).trimmed());
        }
        c.SetClosable();
    });
}

void WWPCANCELAFACT::confirm()
{
    // Stays at Failed if an error ends the call inside Trapped, so the message below still has an
    // outcome to tell.
    PCANCELAFACT_MOD::Result r = PCANCELAFACT_MOD::Result::Failed;
    QString cause;
    const QString series = Values().TextOf(kSeries);
    const QString folio = Values().TextOf(kFolio);
    Trapped([&] {
        r = PCANCELAFACT_MOD::Execute({.branch = frAV5Succve, .unit = frAV6UopCve, .warehouse = frAV13Alfc,
                                       .series = frAV7NumSer, .folio = frAV8NumFact, .tipcte = frAV14TipCte,
                                       .tipdoc = frAV12TipDoc},
                                      series, folio, &cause);
    });
    qv::ShowMessage(PCANCELAFACT_MOD::Message(r, cause), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    // This is the one outcome that keeps the dialog open; the others, a failure included, close it
    // after the message.
    if (r == PCANCELAFACT_MOD::Result::NoCounterDocument) {
        // the clerk may correct the note
        if (QWidget* w = Values().Widget(kFolio))
            w->setFocus();
        return;
    }
    RequestClose();
}

} // namespace revenue
