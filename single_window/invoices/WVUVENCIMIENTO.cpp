/*
 * Asks the clerk for a payment term and passes it, with the server's day, to PMVASIGNACION_MOD for
 * the branch, unit, provider and year set on the screen. The declaration names the fields and
 * actions, the constructor ties each action to code, and QVStart fills the values before the clerk
 * acts. The confirm step reads the term from the form but the date from presented_, which QVStart
 * must have set.
 */
#include "single_window/invoices/WVUVENCIMIENTO.h"

#include "single_window/invoices/PMVASIGNACION_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"

#include <QDate>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {
const QString kDate = u"edtQVVFecha"_s;
const QString kDays = u"edtQVVDias"_s;
const QString kUser = u"edtQVVUsuario"_s;
} // namespace

const FormDecl& WVUVENCIMIENTO::Declaration()
{
    static const FormDecl decl{
        .object = u"WVUVENCIMIENTO"_s,
        .caption = u"Vencimiento y condiciones de pago"_s,
        .helpTopic = u"HLP_WVUVencimiento.htm"_s,
        .top = 510,
        .width = 5280,
        .height = 2040,
        .fields = {
            {.name = kDate, .caption = u"Fecha presentación de facturas :"_s, .kind = FormFieldKind::Date,
             .readOnly = true, .enabledWhen = Never},
            {.name = kDays, .caption = u"Días de plazo :"_s, .kind = FormFieldKind::Whole, .digits = 2,
             .picture = u"#0;-0"_s, .calculator = true, .tooLong = TooLong::ClampWithBeep},
            {.name = kUser, .caption = QString(), .kind = FormFieldKind::Display, .length = 20},
        },
        .buttons = {{.name = u"Btn_enter"_s, .text = u"Confirmar"_s, .action = u"accept"_s},
                    {.name = u"Btn_refresh"_s, .text = u"Renovar"_s, .action = u"refresh"_s},
                    {.name = u"Btn_cancel1"_s, .text = u"Cerrar"_s, .closes = true}},
        .actions = {u"accept"_s, u"refresh"_s},
        .escapeCloses = true,
    };
    return decl;
}

WVUVENCIMIENTO::WVUVENCIMIENTO() : RequestForm(Declaration())
{
    OnAction(u"accept"_s, [this] { confirm(); });
    // Calls only ShowAll, so the server's day is not read again and presented_ stays as it is.
    OnAction(u"refresh"_s, [this] { Values().ShowAll(); });
}

// Returns the members to empty after the base's own reset, so Given() answers 0 until a confirm
// yields a number.
void WVUVENCIMIENTO::qv_Init_all()
{
    RequestForm::qv_Init_all();
    presented_ = qv::Date();
    given_ = 0;
}

void WVUVENCIMIENTO::QVStart()
{
    RequestForm::QVStart();
    // The presentation date is the server's day; none when it cannot be read.
    qvcsgral_MOD::ConnectOnce();
    const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
    // Only the first ten characters are parsed: "2024-03-15 10:20:00" gives 2024-03-15. An empty
    // or malformed answer becomes an empty date, which confirm refuses.
    const QDate day = QDate::fromString(now.left(10), u"yyyy-MM-dd"_s);
    presented_ = day.isValid() ? qv::Date::fromQDate(day) : qv::Date();
    Values().SetDate(kDate, presented_);
    Values().SetText(kUser, frUsuario.toUpper());
    Values().SetWhole(kDays, 0);
}

void WVUVENCIMIENTO::confirm()
{
    const int days = Values().WholeOf(kDays);
    // QVStart sets the term to 0, so 0 means nothing was entered.
    if (days == 0 || presented_.isEmpty()) {
        qv::ShowMessage(u"Para continuar debe capturar los datos que se solicitan en pantalla..."_s,
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    const int number = PMVASIGNACION_MOD::Execute(frSucCve, frUopCve, frProvrfc, frAnio, presented_, short(days));
    // A result of 0 leaves the number of an earlier confirm in place.
    if (number != 0)
        given_ = number;
    Values().ShowAll();
}

} // namespace single_window
