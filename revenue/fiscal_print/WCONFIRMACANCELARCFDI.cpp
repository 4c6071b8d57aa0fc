/*
 * Takes one document from its caller, has the user confirm, and cancels its CFDI at the service
 * before touching the local record. QVStart shows the document and closes the screen if it was not
 * issued today. On acceptance confirm calls the service and ReadAnswer turns the XML it returns
 * into an Answer, which decides whether mark is called. The service comes first, so a mark that
 * cannot be written leaves a cancelled CFDI with a standing document. Cancelling again repairs
 * that: the service then reports an earlier cancellation and the mark is tried once more.
 */
#include "revenue/fiscal_print/WCONFIRMACANCELARCFDI.h"

#include "revenue/fiscal_print/PMARCADOCTOCANC_MOD.h"
#include "revenue/webcfdi/Web_CFDI_Main.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Error.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QLineEdit>
#include <QXmlStreamReader>

namespace revenue {

using namespace qv::screens;

namespace {
// Builds a display field. The caption is decoded as UTF-8 because captions such as "Nº de Serie :"
// hold characters outside ASCII; the control names are plain ASCII, so Latin-1 is enough for them.
FormFieldDecl shown(const char* name, const char* caption, int chars, bool newRow = true)
{
    return {.name = QString::fromLatin1(name), .caption = QString::fromUtf8(caption), .kind = FormFieldKind::Display,
            .chars = chars, .newRow = newRow};
}
} // namespace

const FormDecl& WCONFIRMACANCELARCFDI::Declaration()
{
    static const FormDecl decl{
        .object = QStringLiteral("WCONFIRMACANCELARCFDI"),
        .caption = QStringLiteral("Confirma Cancelar CFDI"),
        .helpTopic = QStringLiteral("HLP_WConfirmaCancelarCFDI.htm"),
        .top = 360,
        .width = 9525,
        .height = 3975,
        .fields = {shown("edtQVVSerie", "Nº de Serie :", 8), shown("edtQVVNumfact", "Nº de Documento :", 9, false),
                   shown("edtQVVNcliente", "Cliente :", 8), shown("edtQVVNomcliente", "", 40, false),
                   shown("edtQVVFoliofiscal", "Folio Fiscal :", 38),
                   {.name = QStringLiteral("edtQVVTipodedocumento"), .caption = QStringLiteral("Tipo De Documento :"),
                    .kind = FormFieldKind::Display, .chars = 16,
                    .enabledWhen = qv::screens::Never}},
        .acceptExit = true,
        .actions = {QStringLiteral("accept")},
        .groupFields = true,
    };
    return decl;
}

WCONFIRMACANCELARCFDI::WCONFIRMACANCELARCFDI() : RequestForm(Declaration())
{
    // The name must be the one listed in the actions of Declaration, or accepting the form would
    // not reach confirm.
    OnAction(QStringLiteral("accept"), [this] { confirm(); });
}

WCONFIRMACANCELARCFDI::~WCONFIRMACANCELARCFDI() = default;

// Null when the named control is not a line edit, so the result must be tested.
QLineEdit* WCONFIRMACANCELARCFDI::Field(const QString& name) const { return qobject_cast<QLineEdit*>(Control(name)); }

// Copies the caller's parameters to the fields and changes none of them, so it can be called again
// at any moment, as confirm, mark and QVMoveMnu do.
void WCONFIRMACANCELARCFDI::showFields()
{
    DeclaredForm& f = Values();
    f.SetText(QStringLiteral("edtQVVSerie"), qv::RTrim(frAV3Serie));
    f.SetText(QStringLiteral("edtQVVNumfact"), qv::RTrim(frAV4Numfact));
    f.SetText(QStringLiteral("edtQVVNcliente"), qv_stdfu_mod::FormatNumber(frAV6Ncliente, QStringLiteral("#####0;-####0")));
    f.SetText(QStringLiteral("edtQVVNomcliente"), frAV7Nomcliente.toUpper());
    f.SetText(QStringLiteral("edtQVVFoliofiscal"), qv::RTrim(frAV8Foliofiscal));
    // A type other than 1, 3 or 4 leaves the word empty and the field blank.
    QString word;
    if (frAV5Tipdoc == 1)
        word = QStringLiteral("Factura");
    else if (frAV5Tipdoc == 3)
        word = QStringLiteral("Nota de Credito");
    else if (frAV5Tipdoc == 4)
        word = QStringLiteral("Nota de Cargo");
    f.SetText(QStringLiteral("edtQVVTipodedocumento"), word);
}

void WCONFIRMACANCELARCFDI::QVStart()
{
    RequestForm::QVStart();
    showFields();
    // Today comes from the database server, so a wrong workstation clock cannot move the
    // cancellation period.
    const QString today = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10);
    // Both dates are compared as ISO text of ten characters: 2024-03-05 against 2024-03-05 goes
    // on, against 2024-03-06 it closes. When the server gives no date the document is turned away
    // too, since its day cannot be confirmed.
    if (today.isEmpty() || qvdtfun_mod::ToIsoDate(frAV9Fecfact).left(10) != today) {
        qv::ShowMessage(QStringLiteral("El Documento esta fuera del periodo de cancelación"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        RequestClose();
    }
}

namespace {
// The authority's answer for a CFDI it had cancelled already: its status 202
// ("UUID Previamente cancelado"), as the service passes it on.
bool SaysCancelledBefore(const QString& reason)
{
    // The code must stand alone: "202" and "202 - UUID" match, while "2021" does not, as its
    // fourth character is a digit. The size test comes first so that at(3) is not read on a text
    // of three characters.
    const QString r = reason.trimmed();
    if (r.startsWith(QLatin1String("202")) && (r.size() == 3 || !r.at(3).isDigit()))
        return true;
    // Catches an answer that carries the wording without the number in front, in upper or lower
    // case.
    return r.contains(QLatin1String("previamente cancelado"), Qt::CaseInsensitive);
}
} // namespace

// Reads the whole text before judging it, so XML that breaks off after a good Parametros element
// still ends as Unknown. If the element appears more than once the last one counts. ExitoCFDI is
// compared in upper case, so "true" and "TRUE" are the same.
WCONFIRMACANCELARCFDI::Answer WCONFIRMACANCELARCFDI::ReadAnswer(const QString& answer, QString* reason)
{
    // Trimmed because an XML declaration must be at the very start of the text; a blank line
    // before it would be a parse error.
    QXmlStreamReader r(answer.trimmed());
    QString exito, why;
    bool seen = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("Parametros")) {
            exito = r.attributes().value(QLatin1String("ExitoCFDI")).toString().trimmed().toUpper();
            why = r.attributes().value(QLatin1String("RespestaWebService")).toString().trimmed();
            seen = true;
        }
    }
    // Filled before the outcome is known, so the caller gets a text, possibly empty, with any
    // result.
    if (reason)
        *reason = why;
    // The loop also ends on a parse error, because atEnd is then true; hasError tells that case
    // from a normal end.
    if (!seen || r.hasError())
        return Answer::Unknown;
    if (exito == u"TRUE")
        return Answer::Cancelled;
    if (exito == u"FALSE")
        return SaysCancelledBefore(why) ? Answer::AlreadyCancelled : Answer::Refused;
    // A missing, empty or different ExitoCFDI proves neither a cancellation nor a refusal, so it
    // is not treated as either.
    return Answer::Unknown;
}

// Must be called once the service holds the CFDI as cancelled, because the Busy and Failed
// messages tell the clerk exactly that.
void WCONFIRMACANCELARCFDI::mark(const QString& done)
{
    const PMARCADOCTOCANC_MOD::Outcome o =
        PMARCADOCTOCANC_MOD::Execute(frAV1Emp, frAV2Suc, frAV3Serie, frAV4Numfact, frAV5Tipdoc);
    showFields();
    const QString document = qv::RTrim(frAV3Serie) + u'-' + qv::RTrim(frAV4Numfact);
    switch (o.mark) {
    case PMARCADOCTOCANC_MOD::Mark::Marked:
        qv::ShowMessage(done, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        break;
    case PMARCADOCTOCANC_MOD::Mark::Busy:
        qv::ShowMessage(qv::data::HeldMessage(QStringLiteral("El CFDI del documento %1 quedó cancelado en el servicio, "
                                                             "pero otro usuario está modificando el documento: no se "
                                                             "marcó como cancelado. Vuelva a cancelarlo cuando quede "
                                                             "libre para marcarlo.")
                                                  .arg(document),
                                              QStringLiteral("el CFDI del documento %1 quedó cancelado en el servicio, "
                                                             "pero no se marcó como cancelado: vuelva a cancelarlo "
                                                             "cuando quede libre para marcarlo")
                                                  .arg(document)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        // Leaves before the release warnings below, which belong to a document that was marked.
        return;
    case PMARCADOCTOCANC_MOD::Mark::Failed:
        qv::ShowMessage(QStringLiteral("El CFDI del documento %1 quedó cancelado en el servicio, pero no se pudo marcar "
                                       "como cancelado (%2). Vuelva a cancelarlo para marcarlo.")
                            .arg(document, o.refusal),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return;
    }
    // The mark stands even when some releases failed; each one is told in its own message after
    // the success.
    for (const QString& f : o.failedReleases)
        qv::ShowMessage(QStringLiteral("No fue posible liberar en el sistema comercial la ") + f, qv::MsgButtons::Ok,
                        qv::MsgIcon::Warning);
}

void WCONFIRMACANCELARCFDI::confirm()
{
    showFields();
    // Any answer but Yes closes the screen before the service is called, so nothing has changed
    // anywhere.
    if (qv::ShowMessage(QStringLiteral("Desea Cancelar Este Documento Fiscal ?"), qv::MsgButtons::YesNo,
                        qv::MsgIcon::Question, {}, qv::MsgAnswer::No)
        != qv::MsgAnswer::Yes) {
        RequestClose();
        return;
    }
    QString answer;
    QString failure;
    // The call can fail in two ways, by an error code left in the client or by an exception. Both
    // end as a text in failure, so one message below serves them.
    try {
        Web_CFDI_Main client;
        answer = client.execute(qv::RTrim(frAV8Foliofiscal), 5, qv::Currency::fromInt(2), QStringLiteral("1"));
        if (client.ErrCode() != 0)
            failure = client.ErrText();
    } catch (const qv::QvError& e) {
        // A fatal data error is not a failure of the service, so it goes on to the caller instead
        // of being told as one.
        if (e.number() == qv::ErrFatalData)
            throw;
        failure = e.text();
    }
    // The answer is not read after a failed call, and the document keeps its state.
    if (!failure.isEmpty()) {
        qv::ShowMessage(QStringLiteral("No fue posible cancelar el CFDI en el servicio; el documento no se marcó: ") +
                            failure,
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        RequestClose();
        return;
    }
    QString reason;
    switch (ReadAnswer(answer, &reason)) {
    case Answer::Cancelled:
        mark(QStringLiteral(" !!  El Documento fue cancelado Exitosamente  !!"));
        break;
    case Answer::AlreadyCancelled:
        // Cancelled at the service before: a document that still stands here
        // (its mark was kept from being written then) is marked now.
        if (PMARCADOCTOCANC_MOD::Standing(frAV1Emp, frAV2Suc, frAV3Serie, frAV4Numfact, frAV5Tipdoc))
            mark(QStringLiteral(" !!  El Documento se encuentra Cancelado !!"));
        else
            qv::ShowMessage(QStringLiteral(" !!  El Documento se encuentra Cancelado !!"), qv::MsgButtons::Ok,
                            qv::MsgIcon::Information);
        break;
    case Answer::Refused:
        qv::ShowMessage(QStringLiteral("No fue posible cancelar el CFDI en el servicio; el documento no se marcó: ") +
                            reason,
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        break;
    case Answer::Unknown:
        qv::ShowMessage(QStringLiteral("El servicio no dio una respuesta reconocible; el documento no se marcó."),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        break;
    }
    // Reached after each of the four outcomes, so another attempt starts by opening the screen
    // again, with its date check.
    RequestClose();
}

void WCONFIRMACANCELARCFDI::QVMoveMnu(int n)
{
    // Code 4 just shows the fields again; the other codes keep the behaviour of the base class.
    if (n == 4)
        showFields();
    else
        RequestForm::QVMoveMnu(n);
}

} // namespace revenue
