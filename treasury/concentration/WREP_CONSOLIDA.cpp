#include "treasury/concentration/WREP_CONSOLIDA.h"

#include "treasury/concentration/ConsolidatedReport.h"
#include "treasury/concentration/RCONSOLIDADO_X_CONCEP_MOD.h"
#include "treasury/concentration/RCONSOLIDADO_X_DIA_MOD.h"
#include "treasury/concentration/RREPORTECONSOLIDADO_MOD.h"

#include "runtime/core/Date.h"

#include <QKeyEvent>
#include <QVBoxLayout>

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

WREP_CONSOLIDA::WREP_CONSOLIDA() : QVScreen(Object), actions_(this, Declaration())
{
    auto* outer = new QVBoxLayout(this);
    form_ = actions_.Build(outer);
    auto* buttons = new QHBoxLayout;
    actions_.AddButtons(buttons, [](const qv::screens::FormButtonDecl&) { return true; });
    buttons->addStretch(1);
    outer->addLayout(buttons);
    actions_.On(u"run"_s, [this] { RunReport(); });
}

WREP_CONSOLIDA::~WREP_CONSOLIDA() = default;

void WREP_CONSOLIDA::QVStart()
{
    form_->Start();
    form_->SetDate(kFirst, qv::Date::Today());
    form_->SetDate(kLast, qv::Date::Today());
}

void WREP_CONSOLIDA::RunReport()
{
    form_->TakeAll();
    const concentration::Range r = concentration::OfficeRange(SucCve, form_->DateOf(kFirst), form_->DateOf(kLast));
    switch (form_->KeyNumber(kKind)) {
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

void WREP_CONSOLIDA::QVMoveMnu(int n)
{
    if (n == 7)
        actions_.Guard([this] { RunReport(); });
}

bool WREP_CONSOLIDA::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (!actions_.Busy())
            Unload();
        return true;
    }
    return false;
}

} // namespace treasury
