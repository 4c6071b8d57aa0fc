/*
 * Shows a one-date form that stays open so that several non-working dates can be added in a row.
 * "Confirmar" runs confirm(), which refuses an empty date, passes the others to
 * PAGREGAFECHADESCANSO_MOD and adds the dates written to a counter. The caller reads that counter
 * through Added() once the form has closed.
 */
#include "single_window/catalogs/WAGREGADIADESCANSO.h"

#include "single_window/catalogs/NonWorkingDays.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/screens/FormBuilder.h"

#include <QLineEdit>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

const FormDecl& WAGREGADIADESCANSO::Declaration()
{
    static const FormDecl decl{
        .object = u"WAGREGADIADESCANSO"_s,
        .caption = u"Agrega Dia Descanso"_s,
        .dateTitle = u"AgregaDiaDescanso"_s,
        .width = 6810,
        .height = 1890,
        .fields = {{.name = u"edtQVVFechadescanso"_s, .caption = u"Fecha inhábil :"_s, .kind = FormFieldKind::Date,
                    .calendar = true, .emptyInvalidDate = false}},
        .buttons = {{.name = u"Btn_enter"_s, .text = u"Confirmar"_s, .action = u"accept"_s},
                    {.name = u"Btn_cancel"_s, .text = u"Cerrar"_s, .closes = true}},
        .actions = {u"accept"_s},
        .escapeCloses = true,
    };
    return decl;
}

WAGREGADIADESCANSO::WAGREGADIADESCANSO() : RequestForm(Declaration())
{
    OnAction(u"accept"_s, [this] { confirm(); });
}

void WAGREGADIADESCANSO::qv_Init_all()
{
    RequestForm::qv_Init_all();
    // The caller keeps one form object and opens it again, so the count of the last call has to be
    // dropped here.
    added_ = 0;
}

void WAGREGADIADESCANSO::confirm()
{
    const qv::Date day = Values().DateOf(u"edtQVVFechadescanso"_s);
    if (day.isEmpty()) {
        // A blank date would be stored as the empty date.
        qv::ShowMessage(u"Fecha inválida"_s, qv::MsgButtons::Ok, qv::MsgIcon::None, u"AgregaDiaDescanso"_s);
        // The cast gives null if the widget is not a line edit; the focus is then left where it
        // is.
        if (auto* box = qobject_cast<QLineEdit*>(Values().Widget(u"edtQVVFechadescanso"_s))) {
            box->setFocus();
            box->selectAll();
        }
        return;
    }
    const CalendarChange change = PAGREGAFECHADESCANSO_MOD::Execute(day);
    if (change.status != 0)
        qv::ShowMessage(CalendarRefusal(change, u"la fecha "_s + qvdtfun_mod::FormatDate(day, u"dd/mm/yyyy"_s),
                                        u"no se agregó"_s),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    // Added up over all confirmations: two new dates and one already there give 2.
    added_ += change.dates;
    Values().ShowAll();
}

} // namespace single_window
