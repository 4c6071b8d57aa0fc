// The boxes with a rule of payables: each case types the refused value and
// saves every way a save comes (BoxRules.h).
#include "tests/boxrules/BoxRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using zeptest::boxrules::BoxRuleTest;

#include "tests/support/UserInput.h"

#include "payables/contra_recibo_elaboration/WCPAJUSTE.h"

#include "runtime/core/Date.h"

#include <QComboBox>

#include <memory>

namespace {

using zeptest::boxrules::Opened;

// The penalty for non-compliance of contra-recibo 3105's line: its amount
// must be negative (the type's rule), told as the amount is left and again
// at "Confirmar"; the leave hook gives the VAT types their budget items.
ZEP_BOX_RULE(AdjustmentAmountSign)
{
    auto s = std::make_shared<Opened<payables::WCPAJUSTE>>();
    const QStringList rows{
        u"DELETE FROM ZEP.CORE1 WHERE provnum = 820"_s,
        u"DELETE FROM ZEP.CARGA1 WHERE provnum = 820 AND tiporne = 20 AND notent = 7170"_s,
        u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, coreselec) "
        "SELECT 2026, 5, 1, 1, 820, periodo, 3105, 'C', 0 FROM ZEP.PERIODOS WHERE anio = 2026 AND fefi = "
        "'2026-11-06 00:00:00'"_s};
    return {
        .name = "an adjustment's amount against its type's sign",
        .covers = {u"form: WCPAJUSTE.edtQVVImprne"_s, u"left: payables/contra_recibo_elaboration/WCPAJUSTE.cpp"_s},
        .program = u"UMOSKARIN"_s,
        .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.CARGA"_s, u"ZEP.CORE1"_s},
        .prepare = [rows](BoxRuleTest& t) { t.Exec(rows); },
        .open =
            [s](BoxRuleTest& t) {
                s->screen = std::make_unique<payables::WCPAJUSTE>();
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                payables::WCPAJUSTE::Params p;
                p.frAV6empremp = 5;
                p.frAV7emprsuc = 1;
                p.frAV8provcls = 1;
                p.frAV9provnum = 820;
                p.frAV20empral = u"G01"_s;
                p.frAV21tiporn = 1;
                p.frAV22notent = 7101;
                p.frAV23linea = 1;
                p.frAV33rubro = 20;
                p.frAV34fchrne = qv::Date::fromYmd(2026, 10, 5);
                p.frAV10crecib = 3105;
                p.frAV27parpre = 21102;
                p.frAV31Id = 1;
                s->screen->Show(p);
                t.Pump();
                QComboBox* types = zeptest::ComboBox(s->screen.get(), u"cmbQVVTipodocumento"_s);
                ASSERT_NE(types, nullptr);
                zeptest::Choose(types, types->findText(u"Penalización"_s, Qt::MatchStartsWith));
                t.Pump();
                zeptest::Type(s->screen.get(), u"edtQVVDocumento"_s, u"7170"_s);
            },
        .box = u"edtQVVImprne"_s,
        .refused = u"50"_s,
        .refusal = u"El importe debe ser negativo..."_s,
        .button = u"Btn_enter"_s,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.CARGA1 WHERE provnum = 820 AND tiporne = 20 AND notent = 7170"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
        .back = rows,
    };
}

} // namespace
