/*
 * Takes a discount date and a bank from the form and has PELABCEGAPDESCONTADOSRESUMEN_MOD write
 * the voucher for them. The button and the panel's confirm hook both end in Generate, which reads
 * the fields, checks the bank, asks, runs the voucher and reports the result. The panel's four
 * parameters go to the voucher unchanged, beside the form's values.
 */
#include "single_window/nafin/WCEGAP_DESCONTADOS.h"

#include "single_window/nafin/NafinZavod.h"
#include "single_window/nafin/PELABCEGAPDESCONTADOSRESUMEN_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/ScreenTrap.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

const QString kObject = u"WCEGAP_DESCONTADOS"_s;
const QString kDate = u"edtQVVFechadescontado"_s;
const QString kBank = u"dynQVVBanco"_s;

void info(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

} // namespace

const FormDecl& WCEGAP_DESCONTADOS::Declaration()
{
    static const FormDecl decl{
        .object = kObject,
        .caption = u"Genera Zavod de Contra Recibos Descontados"_s,
        .helpTopic = u"HLP_WZavod_Descontados.htm"_s,
        .dateTitle = u"Zavod_Descontados"_s,
        .left = 45,
        .top = 375,
        .width = 10110,
        .height = 3525,
        .fields = {
            {.name = kDate, .caption = u"Fecha de Descuento en NAFIN :"_s, .kind = FormFieldKind::Date, .chars = 10,
             .calendar = true, .emptyInvalidDate = false},
            {.name = kBank, .caption = u"Institución Financiera :"_s, .kind = FormFieldKind::List, .chars = 40,
             .source = {.table = u"ZEP.BANFA"_s, .key = u"numbco"_s, .caption = u"nombco"_s,
                        .cursor = u"DC88Banco"_s}},
        },
        .buttons = {
            {.name = u"Btn_enter"_s, .text = u"Generar Zavod De Descontados"_s, .action = u"generate"_s},
            {.name = u"Btn_cancel"_s, .text = u"Salir"_s, .closes = true},
        },
        .actions = {u"generate"_s},
    };
    return decl;
}

WCEGAP_DESCONTADOS::WCEGAP_DESCONTADOS() : DeclaredPanel(Declaration(), {})
{
    // A key of 0 or below counts as no bank. The user is told here because Generate returns
    // without a message on the same condition.
    Form()->left = [this](const QString& field) {
        if (field == kBank && Form()->KeyNumber(kBank) <= 0)
            info(u"Selecciona una Institucion Bancaria ..."_s);
    };
    SetHooks({.refresh = [this] { Form()->ShowAll(); }, .confirm = [this] { Generate(); }});
    On(u"generate"_s, [this] { Generate(); });
}

WCEGAP_DESCONTADOS::~WCEGAP_DESCONTADOS() = default;

void WCEGAP_DESCONTADOS::QVStart()
{
    DeclaredPanel::QVStart();
    // The date starts as the server's, not the workstation's; ShowAll then puts it on the screen.
    Form()->SetDate(kDate, nafin::ServerToday());
    Form()->ShowAll();
}

void WCEGAP_DESCONTADOS::Generate()
{
    // The fields are taken first, so that the bank and the date used below are the ones now on the
    // form.
    Form()->TakeAll();
    const short institution = short(Form()->KeyNumber(kBank));
    if (institution <= 0)
        return;
    Form()->ShowAll();
    // Any answer but Yes ends here, before a voucher is written.
    if (qv::ShowMessage(u"Desea Generar el ZAVOD de DESCONTADOS ?"_s, qv::MsgButtons::YesNo, qv::MsgIcon::Question, {}, qv::MsgAnswer::No) !=
        qv::MsgAnswer::Yes)
        return;
    // Declared outside the trapped block so that the result can be read after it. If Execute
    // throws, the assignment does not happen and run keeps its initial values.
    nafin::ZavodRun run;
    Trapped([&] {
        run = PELABCEGAPDESCONTADOSRESUMEN_MOD::Execute(frAV14Servid, frAV9SucCve, frAV10UniCve, institution,
                                                        Form()->DateOf(kDate), frAV11Usuari);
    });
    // A folio is shown for a generated voucher and a text for a failure that has one; any other
    // result ends without a message.
    if (run.status == nafin::ZavodStatus::Generated)
        info(u"El Zavod Fue Generado con el Folio : "_s + qv_stdfu_mod::StrNumber(double(run.folio), 6, 0));
    else if (run.status == nafin::ZavodStatus::Failed && !run.message.isEmpty())
        info(run.message);
    Form()->ShowAll();
}

} // namespace single_window
