/*
 * Builds a panel from a declared form with two dates and a three-way radio, then runs the report
 * the radio selects. The form's confirm hook and the "run" action of the "Confirmar" button both
 * end in RunReport. It takes the form's values, lets concentration::OfficeRange turn SucCve and
 * the dates into one range, and hands that same range to one of three report procedures.
 */
#include "treasury/concentration/WREP_CONSOLIDA.h"

#include "treasury/concentration/ConsolidatedReport.h"
#include "treasury/concentration/RCONSOLIDADO_X_CONCEP_MOD.h"
#include "treasury/concentration/RCONSOLIDADO_X_DIA_MOD.h"
#include "treasury/concentration/RREPORTECONSOLIDADO_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/screens/FormBuilder.h"


using qv::screens::FormFieldKind;
using namespace Qt::StringLiterals;

namespace treasury {

namespace {
const QString Object = u"WREP_CONSOLIDA"_s;
const QString kFirst = u"edtQVVFecini"_s;
const QString kLast = u"edtQVVFecfin"_s;
const QString kKind = u"radQVVReport"_s;
} // namespace

const qv::screens::FormDecl& WREP_CONSOLIDA::Declaration()
{
    static const qv::screens::FormDecl decl{
        .object = Object,
        .caption = u"Resumen Consolidado"_s,
        .helpTopic = u"HLP_WRep_Consolida.htm"_s,
        .dateTitle = u"Rep_Consolida"_s,
        .width = 11955,
        .height = 4215,
        .fields = {
            {.name = kFirst, .caption = u"Periodo de Información del :"_s, .kind = FormFieldKind::Date,
             .calendar = true},
            {.name = kLast, .caption = u"Al :"_s, .kind = FormFieldKind::Date, .calendar = true, .newRow = false},
            {.name = kKind, .caption = u"Tipo de Reporte"_s, .kind = FormFieldKind::Radio,
             .entries = {{.key = 1, .caption = u"Total Sumarizado "_s}, {.key = 2, .caption = u"Sumarizado por Dia"_s},
                         {.key = 3, .caption = u"Detalle por Concepto"_s}},
             .initial = 1},
        },
        // "Salir" closes the panel as Esc does (it has no close box).
        .buttons = {{.name = u"Reporte"_s, .text = u"Confirmar"_s, .action = u"run"_s},
                    {.name = u"Btn_cance1"_s, .text = u"Salir"_s, .closes = true}},
        .actions = {u"run"_s},
    };
    return decl;
}

WREP_CONSOLIDA::WREP_CONSOLIDA() : DeclaredPanel(Declaration(), {})
{
    // The hook and the action are separate ways in, so both are bound to the same method and
    // cannot drift apart.
    SetHooks({.confirm = [this] { RunReport(); }});
    On(u"run"_s, [this] { RunReport(); });
}

WREP_CONSOLIDA::~WREP_CONSOLIDA() = default;

void WREP_CONSOLIDA::QVStart()
{
    DeclaredPanel::QVStart();
    // Both ends start as today, so confirming an untouched form asks for a single day.
    Form()->SetDate(kFirst, qv::Date::Today());
    Form()->SetDate(kLast, qv::Date::Today());
}

void WREP_CONSOLIDA::RunReport()
{
    qv::screens::DeclaredForm& form = *Form();
    form.TakeAll();
    // The unit bounds come from the computed range; UopCve takes no part in it.
    const concentration::Range r = concentration::OfficeRange(SucCve, form.DateOf(kFirst), form.DateOf(kLast));
    // The cases are the entry keys of the radio's declaration: "Sumarizado por Dia" has key 2 and
    // runs RCONSOLIDADO_X_DIA_MOD. A new entry needs its own case, since an unlisted key runs
    // nothing.
    switch (form.KeyNumber(kKind)) {
    case 1:
        RREPORTECONSOLIDADO_MOD::Execute(r.branchFrom, r.branchTo, r.unitFrom, r.unitTo, r.first, r.last);
        break;
    case 2:
        RCONSOLIDADO_X_DIA_MOD::Execute(r.branchFrom, r.branchTo, r.unitFrom, r.unitTo, r.first, r.last);
        break;
    case 3:
        RCONSOLIDADO_X_CONCEP_MOD::Execute(r.branchFrom, r.branchTo, r.unitFrom, r.unitTo, r.first, r.last);
        break;
    default:
        break;
    }
}

} // namespace treasury
