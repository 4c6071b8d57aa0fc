// The boxes with a rule of treasury: each case types the refused value and
// saves every way a save comes (BoxRules.h).
#include "tests/boxrules/BoxRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using zeptest::boxrules::BoxRuleTest;

#include "tests/support/UserInput.h"

#include "treasury/available_cash/AvailableCash.h"
#include "treasury/available_cash/TCAPDISPONIBLE.h"

#include <memory>

namespace {

using zeptest::boxrules::Opened;

// "Captura de Disponible": a new week of branch 5 whose unit does not exist
// ("No existe 'Catálogo de Unidades Operativas'.").
ZEP_BOX_RULE(AvailableCashUnit)
{
    auto s = std::make_shared<Opened<treasury::TCAPDISPONIBLE>>();
    return {
        .name = "the available cash's unit",
        .covers = {u"screen: TCAPDISPONIBLE"_s},
        .program = u"UKRAVEN"_s,
        .resetTables = {u"ZEP.CAPDISPONIBLE"_s},
        .prepare = [](BoxRuleTest&) { treasury::RegisterAvailableCashScreens(); },
        .open =
            [s](BoxRuleTest& t) {
                s->screen = std::make_unique<treasury::TCAPDISPONIBLE>();
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short office = 1, unit = 1;
                QString login = u"TESORERO"_s;
                s->screen->QVObjDsp(office, unit, login);
                t.Pump();
                zeptest::Type(s->screen.get(), u"edtQVA47"_s, u"5"_s);
            },
        .box = u"edtQVA48"_s,
        .refused = u"99"_s,
        .refusal = u"No existe 'Catálogo de Unidades Operativas'."_s,
        .button = u"Btn_enter"_s,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.CAPDISPONIBLE WHERE SucCve = 5"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
    };
}

} // namespace
