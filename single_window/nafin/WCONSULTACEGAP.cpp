/*
 * Declares a panel without fields whose refresh and enter actions do nothing, and opens it through
 * Open, which hands the caller's values to QVObjDsp.
 */
#include "single_window/nafin/WCONSULTACEGAP.h"

#include "runtime/screens/FormBuilder.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

const FormDecl& WCONSULTACEGAP::Declaration()
{
    static const FormDecl decl{
        .object = u"WCONSULTACEGAP"_s,
        .caption = u"Consulta ZAVOD"_s,
        .helpTopic = u"HLP_WConsultaCegap.htm"_s,
        .left = 45,
        .top = 360,
        .width = 15285,
        .height = 5025,
        .buttons = {
            {.name = u"Btn_refresh"_s, .text = u"Renovar"_s, .action = u"refresh"_s, .checksFirst = false},
            {.name = u"Btn_enter"_s, .text = u"Confirmar"_s, .action = u"enter"_s},
            {.name = u"Btn_cancel"_s, .text = u"Cerrar"_s, .closes = true},
        },
        .actions = {u"refresh"_s, u"enter"_s},
    };
    return decl;
}

WCONSULTACEGAP::WCONSULTACEGAP() : DeclaredPanel(Declaration(), {})
{
    // Nothing to show again and nothing to confirm: the panel has no fields.
    On(u"refresh"_s, [] {});
    On(u"enter"_s, [] {});
}

WCONSULTACEGAP::~WCONSULTACEGAP() = default;

int WCONSULTACEGAP::Open(short branch, short unit, const QString& user, const QString& environment)
{
    // The const texts are copied into named variables, so whatever the panel leaves in them is
    // dropped when Open returns. The result of QVObjDsp is passed on to the caller; the menu
    // target does not use it.
    QString account = user, service = environment;
    return QVObjDsp(branch, unit, account, service);
}

} // namespace single_window
