/*
 * Ties a two-field form to the voucher run. A static declaration describes the form, and the
 * constructor hangs handlers on its two actions. Accepting passes the entered bank and date
 * straight to Execute, so the values are shown again only once the run has returned. Open keeps
 * track of one panel through a static pointer, while Register gives the screen registry its own
 * way to make one.
 */
#include "payables/discount_zavod/WCPGENCEGAPBANCO.h"

#include "payables/discount_zavod/PCREACEGAPDESCONZ2BANCO_MOD.h"

#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/ui/BesideMenu.h"

#include <QPointer>
#include "runtime/data/IgnoreStatus.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace payables {

namespace {
// Each name serves both the declaration and the lookup in the accept handler, so the two cannot
// drift apart.
const QString kDate = u"edtQVVFechacorte"_s;
const QString kBank = u"dynQVVCorebanco1"_s;
} // namespace

const FormDecl& WCPGENCEGAPBANCO::Declaration()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The action names must equal those given to OnAction in the constructor; Salir has no
    // action because it is marked as closing.
    static const FormDecl decl{
        .object = u"WCPGENCEGAPBANCO"_s,
        .caption = u"ZAVOD de Pago a Proveedores Descontados por Institución Financiera"_s,
        .helpTopic = u"HLP_WCPGenZAVODBanco.htm"_s,
        .dateTitle = u"CPGenZAVODBanco"_s,
        .left = 45,
        .top = 375,
        .width = 9555,
        .height = 2730,
        .fields = {
            {.name = kDate, .caption = u"FECHA DE DESCUENTO:"_s, .kind = FormFieldKind::Date, .chars = 10,
             .picture = u"dd/mm/yyyy"_s, .calendar = true},
            {.name = kBank, .caption = u"INSTITUCIÓN FINANCIERA:"_s, .kind = FormFieldKind::List, .chars = 60,
             .source = {.table = u"ZEP.BANFA"_s, .key = u"numbco"_s, .caption = u"nombco"_s,
                        .cursor = u"DC19Corebanco1"_s}},
        },
        .buttons = {
            {.name = u"Btn_enter"_s, .text = u"Aceptar"_s, .action = u"accept"_s,
             .picture = u"Qv_ls_comfirm.BMP"_s},
            {.name = u"Btn_refresh"_s, .text = u"Refrescar"_s, .action = u"refresh"_s,
             .picture = u"Qv_ls_refresh.bmp"_s},
            {.name = u"Btn_cancel1"_s, .text = u"Salir"_s, .closes = true, .picture = u"Qv_ls_exit.bmp"_s},
        },
        .actions = {u"accept"_s, u"refresh"_s},
        .nonWaiting = true,
        .escapeCloses = true,
    };
    return decl;
}

WCPGENCEGAPBANCO::WCPGENCEGAPBANCO() : RequestForm(Declaration())
{
    OnAction(u"accept"_s, [this] {
        // Neither value is checked first: no bank is key 0, a blank date the empty date.
        qv::data::IgnoreStatus(PCREACEGAPDESCONZ2BANCO_MOD::Execute(short(Values().KeyNumber(kBank)), Values().DateOf(kDate)), "the voucher tells the clerk its outcome; the form shows its values again");
        Values().ShowAll();
    });
    OnAction(u"refresh"_s, [this] { Values().ShowAll(); });
}

void WCPGENCEGAPBANCO::Open()
{
    // QPointer turns null by itself when the panel is deleted, so a later call never meets a
    // dangling pointer.
    static QPointer<WCPGENCEGAPBANCO> open;
    qv::OpenBesideMenu(open, [](WCPGENCEGAPBANCO& panel) { panel.QVObjDsp(); });
}

void WCPGENCEGAPBANCO::Register()
{
    static bool done = false;
    // Without this guard a second call would add the same panel to the registry again.
    if (done)
        return;
    done = true;
    registry::Add(&Declaration, [] { return new WCPGENCEGAPBANCO; });
}

} // namespace payables
