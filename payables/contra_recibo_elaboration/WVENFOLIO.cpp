/*
 * Dates and numbers the marked, still unnumbered lines of one supplier in ZEP.CARGA1. The entry
 * point stores the supplier's four key values in the dialog, the start step fetches the server's
 * day, and each confirmation then works from these and the chosen group, condition and days. A
 * confirmation first sums the lines itself, in two halves split by order date, and calls the
 * update procedure only when at least one half is positive. The tables are not written here, and
 * refusals are shown as messages that leave the dialog open for another try.
 */
#include "payables/contra_recibo_elaboration/WVENFOLIO.h"

#include "payables/contra_recibo_elaboration/PUPDATE_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/WindowActivation.h"

#include <QDate>
#include <QPointer>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace payables {

namespace {
const QString kGroup = u"cmbQVVRubro"_s;
const QString kCondition = u"cmbQVVTipovenc"_s;
const QString kDays = u"edtQVVDias"_s;
const QString kDate = u"edtQVVFecha"_s;
const QString kChoose = u"= = Seleccione una opción = ="_s;

// Lines ordered up to this day make one contra-recibo, the later ones another.
const qv::Date kLastEarlier = qv::Date::fromYmd(2008, 9, 30);

// The dialog QVObjDsp is running, or null. It lives on that method's stack, and QPointer clears
// itself when it is destroyed, so no reset is needed on return. A dialog started through Open
// directly is not recorded here.
QPointer<WVENFOLIO> shown;

void info(const QString& text)
{
    qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information);
}
} // namespace

const FormDecl& WVENFOLIO::Declaration()
{
    // Built on the first call and shared afterwards. Key 0 in both lists is the prompt entry,
    // which confirm treats as no choice, and the other keys are the numbers confirm works with.
    static const FormDecl decl{
        .object = u"WVENFOLIO"_s,
        .caption = u"Asignación de vencimiento y contra recibo"_s,
        .helpTopic = u"HLP_WVenFolio.htm"_s,
        .top = 510,
        .width = 6300,
        .height = 2760,
        .fields = {
            {.name = kGroup, .caption = u"Grupo :"_s, .kind = FormFieldKind::List,
             .entries = {{.key = 0, .caption = kChoose},
                         {.key = 100, .caption = u"PAR - Programa de abasto rural"_s},
                         {.key = 150, .caption = u"S/B - Tavorin sin bonificación del 1%"_s},
                         {.key = 511, .caption = u"S/B - Otros sin bonificación del 1%"_s}},
             .initial = 0},
            {.name = kCondition, .caption = u"Condición de pago :"_s, .kind = FormFieldKind::List,
             .entries = {{.key = 0, .caption = kChoose},
                         {.key = 2, .caption = u"Presentación Factura"_s},
                         {.key = 1, .caption = u"Recepción Mercancía"_s}},
             .initial = 0},
            {.name = kDays, .caption = u"Días de plazo :"_s, .kind = FormFieldKind::Whole, .digits = 2,
             .picture = u"#0;-0"_s, .calculator = true, .tooLong = TooLong::ClampWithBeep, .initial = 0},
            {.name = kDate, .caption = u"Fecha presentación de facturas :"_s, .kind = FormFieldKind::Date,
             .readOnly = true, .enabledWhen = Never},
            {.name = u"lbl14"_s,
             .caption = u"ADVERTENCIA:  Si elige \"CERO\" días de plazo de pago, el contra recibo vencerá este mismo día."_s,
             .kind = FormFieldKind::Note},
        },
        .buttons = {{.name = u"Btn_enter"_s, .text = u"Confirmar"_s, .action = u"accept"_s},
                    {.name = u"Btn_cancel1"_s, .text = u"Salir"_s, .closes = true}},
        .actions = {u"accept"_s},
        .escapeCloses = true,
    };
    return decl;
}

void WVENFOLIO::Register()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registry::Add(&Declaration, [] { return new WVENFOLIO; });
}

WVENFOLIO::WVENFOLIO() : RequestForm(Declaration())
{
    OnAction(u"accept"_s, [this] { confirm(); });
}

void WVENFOLIO::QVObjDsp(short branch, short unit, short provcls, std::int32_t provnum)
{
    if (shown)
        return;
    WVENFOLIO dialog;
    shown = &dialog;
    dialog.Open(branch, unit, provcls, provnum);
}

int WVENFOLIO::Open(short branch, short unit, short provcls, std::int32_t provnum)
{
    return Display(
        [&] {
            // These fields are filled in Display's callback because qv_Init_all zeroes them; a
            // value stored before that reset would be lost.
            frAV1empremp = branch;
            frAV2emprsuc = unit;
            frAV3provcls = provcls;
            frAV4provnum = provnum;
        },
        [] {});
}

void WVENFOLIO::qv_Init_all()
{
    RequestForm::qv_Init_all();
    frAV1empremp = frAV2emprsuc = frAV3provcls = 0;
    frAV4provnum = 0;
    presented_ = qv::Date();
}

void WVENFOLIO::QVStart()
{
    RequestForm::QVStart();
    // The presentation date is the server's day; none when it cannot be read.
    qvcsgral_MOD::ConnectOnce();
    // Only the first ten characters are parsed, so "2024-05-17 10:30:00" gives 17 May 2024. Text
    // that does not parse leaves the date empty, and confirm then refuses condition 2.
    const QDate day = QDate::fromString(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10), u"yyyy-MM-dd"_s);
    presented_ = day.isValid() ? qv::Date::fromQDate(day) : qv::Date();
    Values().SetDate(kDate, presented_);
    Values().ShowAll();
}

void WVENFOLIO::confirm()
{
    const short group = short(Values().KeyNumber(kGroup));
    const short condition = short(Values().KeyNumber(kCondition));
    short days = short(Values().WholeOf(kDays));
    // Condition 1 can go on without a presentation date, condition 2 cannot. Zero days passes, as
    // the note on the screen warns.
    if (group == 0 || !(condition == 1 || (condition == 2 && !presented_.isEmpty()))) {
        info(u"Para continuar es necesario proporcione los datos que se piden en pantalla..."_s);
        return;
    }
    // Group 100 stands for a range of budget items, rubro 10 to 130; any other group is a single
    // item, so 511 reads from 511 to 511.
    const short low = group == 100 ? 10 : group;
    const short high = group == 100 ? 130 : group;
    qv::data::Cursor& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00038"_s, u"WVENFOLIO"_s,
        u"SELECT imprne, ivarne, impcen, FechaPedido FROM ZEP.CARGA1 WHERE emprempr = ? AND emprsuc = ? "
        "AND provcls = ? AND provnum = ? AND selecc = 'S' AND status1 = 'C' AND crecib = 0 "
        "AND rubro >= ? AND rubro <= ? ORDER BY tiporne, FechaPedido"_s);
    c.SetShort(1, frAV1empremp).SetShort(2, frAV2emprsuc).SetShort(3, frAV3provcls).SetLong(4, frAV4provnum)
        .SetShort(5, low).SetShort(6, high);
    // Each confirmation sums afresh what is still to number.
    qv::Currency earlier, later;
    // Tells an empty selection from lines whose amounts cancel out, since both leave the sums at
    // zero but get different messages.
    bool read = false;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        read = true;
        // Columns count from 1 in SELECT order: an imprne of 1000, ivarne of 160 and impcen of 0
        // add 1160.
        const qv::Currency amount = c.GetCurrency(1) + c.GetCurrency(2) + c.GetCurrency(3);
        // The time is dropped before comparing, so an order of 30 September 2008 at 15:00 still
        // counts as earlier.
        if (c.GetDateValue(4).datePart() <= kLastEarlier)
            earlier = earlier + amount;
        else
            later = later + amount;
    }
    c.SetClosable();
    if (!read) {
        info(u"No hay documento(s) seleccionado(s) para asignar fecha de vencimiento y número de contra recibo..."_s);
    } else if (!(earlier > qv::Currency()) && !(later > qv::Currency())) {
        // Refused only when neither half is positive: 0 and -50 stop here, while -50 and 200 go
        // on.
        info(u"No se puede generar el contra recibo con importe negativo o con importe cero..."_s);
    } else {
        // The procedure gets local copies, so the dialog's own fields stay as they are for the
        // next confirmation.
        short branch = frAV1empremp, unit = frAV2emprsuc, cond = condition, g = group, cls = frAV3provcls;
        std::int32_t prov = frAV4provnum;
        qv::Date presented = presented_;
        PUPDATE_MOD::Execute(branch, unit, cond, days, presented, g, cls, prov);
        if (isEnabled() && !isActiveWindow())
            qv::ActivateWindow(this);
    }
    Values().ShowAll();
}

} // namespace payables
