/*
 * Shows a small panel with two lists and runs the provider report with the keys chosen. Accepting
 * leaves the panel open for another run; only "Salir" is declared to close it, besides Escape.
 */
#include "payables/providers/WCPREPPROV.h"

#include "payables/providers/RCNCATPROV_MOD.h"

#include "runtime/ui/BesideMenu.h"

#include <QPointer>

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace payables {

namespace {
// The names link the declared fields to the values read on accept.
const QString kClass = u"cmbQVVProvcls"_s;
const QString kStatus = u"cmbQVVProvminsa"_s;
} // namespace

// The entry keys are list positions, which the report translates: "Factoraje" has key 2 and
// selects class 5. A changed key needs the same change in classRange or statusRange.
const FormDecl& WCPREPPROV::Declaration() {
    static const FormDecl decl{
        .object = u"WCPREPPROV"_s,
        .caption = u"Reporte de proveedores"_s,
        .helpTopic = u"HLP_WCPRepProv.htm"_s,
        .left = 45,
        .top = 510,
        .width = 4515,
        .height = 2115,
        .fields = {
            {.name = kClass, .caption = u"Proveedores:"_s, .kind = FormFieldKind::List,
             .entries = {{.key = 0, .caption = u"Todo"_s}, {.key = 1, .caption = u"Mercancía"_s},
                         {.key = 2, .caption = u"Factoraje"_s}, {.key = 3, .caption = u"Maíz"_s},
                         {.key = 4, .caption = u"Flujo de efectivo"_s}},
             .initial = 0},
            {.name = kStatus, .caption = u"Estatus:"_s, .kind = FormFieldKind::List,
             .entries = {{.key = 0, .caption = u"Todo"_s}, {.key = 1, .caption = u"Activos"_s},
                         {.key = 2, .caption = u"Inactivos"_s}, {.key = 3, .caption = u"Con bloqueo"_s}},
             .initial = 0},
        },
        .buttons = {{.name = u"Btn_enter"_s, .text = u"Aceptar"_s, .action = u"accept"_s},
                    {.name = u"Btn_cancel1"_s, .text = u"Salir"_s, .closes = true}},
        .actions = {u"accept"_s},
        .nonWaiting = true,
        .groupFields = true,
        .escapeCloses = true,
    };
    return decl;
}

WCPREPPROV::WCPREPPROV() : RequestForm(Declaration()) {
    // The lists are read at each accept, so a changed choice counts in the next run.
    OnAction(u"accept"_s, [this] {
        RCNCATPROV_MOD::Execute(short(Values().KeyNumber(kClass)), short(Values().KeyNumber(kStatus)));
    });
}

void WCPREPPROV::Open() {
    // A QPointer becomes null when the panel is destroyed, so a later call can open a new one.
    static QPointer<WCPREPPROV> open;
    qv::OpenBesideMenu(open, [](WCPREPPROV& panel) { panel.QVObjDsp(); });
}

} // namespace payables
