// The boxes with a rule of treasury: each case types the refused value and
// saves every way a save comes (BoxRules.h).
#include "tests/boxrules/BoxRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using zeptest::boxrules::BoxRuleTest;

#include "tests/support/UserInput.h"

#include "treasury/available_cash/AvailableCash.h"
#include "treasury/available_cash/TCAPDISPONIBLE.h"
#include "treasury/concentration/Concentration.h"
#include "treasury/concentration/TCONCENTRACION.h"
#include "treasury/expense_requests/RequestScreens.h"
#include "treasury/expense_requests/TDISPERSIONPRUEBA.h"

#include "runtime/core/Date.h"

#include <QApplication>
#include <QString>
#include <QTest>

#include <memory>

namespace {

using zeptest::boxrules::Opened;

// "Captura de Disponible": a new week of branch 5 whose unit does not exist
// ("No existe 'Catálogo de Unidades Operativas'.").
ZEP_BOX_RULE(AvailableCashUnit)
{
    // The rule returned below is used after this function has ended, so open, command and close
    // each capture this pointer by value. Through it they share one holder: the screen that open
    // puts there is the one command saves and close closes.
    auto s = std::make_shared<Opened<treasury::TCAPDISPONIBLE>>();
    return {
        .name = "the available cash's unit",
        .covers = {u"screen: TCAPDISPONIBLE"_s},
        .program = u"UKRAVEN"_s,
        .resetTables = {u"ZEP.CAPDISPONIBLE"_s},
        .prepare = [](BoxRuleTest&) { treasury::RegisterAvailableCashScreens(); },
        .open =
            [s](BoxRuleTest& t) {
                // The screen is made when open runs, not when the rule is built. command
                // dereferences s->screen, so it can run only after open.
                s->screen = std::make_unique<treasury::TCAPDISPONIBLE>();
                // Must be set before QVObjDsp: the call then comes back while the screen is still
                // open, and the lines after it can work on it.
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short office = 1, unit = 1;
                QString login = u"TESORERO"_s;
                s->screen->QVObjDsp(office, unit, login);
                // Lets the events of the opening run before anything is typed.
                t.Pump();
                // Branch 5 comes from this box, not from the office 1 passed at opening, and the
                // written query counts the rows of SucCve = 5. Change both together, or the count
                // looks at a branch the save does not touch.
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

// "Captura de Concentración" of branch 7, unit 3 to add: dated, programme
// "Oportunidades", a budget item the catalog does not hold.
ZEP_BOX_RULE(ConcentrationItem)
{
    auto s = std::make_shared<Opened<treasury::TCONCENTRACION>>();
    return {
        .name = "the concentration's budget item",
        .covers = {u"screen: TCONCENTRACION"_s},
        .program = u"UKRAVEN"_s,
        .resetTables = {u"ZEP.CONCENTRACIONTMP"_s, u"ZEP.CONCENTRACION"_s},
        .prepare = [](BoxRuleTest&) { treasury::RegisterConcentrationScreens(); },
        .open =
            [s](BoxRuleTest& t) {
                s->screen = std::make_unique<treasury::TCONCENTRACION>();
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                // Branch 7 and unit 3 return in the written query, and its third condition is the
                // refused item 99999999 itself, so a row counts only if that very value was saved.
                // The year agrees with the date typed below.
                short branch = 7, unit = 3, year = 2026;
                int folio = 4;
                QString mode = u"INS"_s;
                s->screen->QVObjDsp(branch, unit, folio, year, mode);
                t.Pump();
                zeptest::Type(s->screen.get(), u"edtQVA1788"_s, u"15/12/2026"_s);
                // The key goes to whichever widget has the focus, here the date box just typed in.
                // Leaving it by Tab ends the entry as a user would, before the programme is
                // chosen.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                // The entry is picked by its number, so a change in the order of the list would
                // pick another programme.
                zeptest::Choose(s->screen.get(), u"cmbQVA2730"_s, 4);   // "Oportunidades"
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                // What leaving the two boxes set off is worked through here, before the case types
                // the refused item.
                t.Pump();
            },
        .box = u"edtQVA186"_s,
        .refused = u"99999999"_s,
        .refusal = u"Partida No existe!"_s,
        .button = treasury::TCONCENTRACION::Declaration().enterButton,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.CONCENTRACION WHERE SucCve = 7 AND UopCve = 3 AND ppartida = 99999999"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
    };
}

// "Solicitud de Recursos" of branch 7, unit 3 to add (folio 900, paid a week
// from the day the case runs): a week the calendar of periods does not hold.
ZEP_BOX_RULE(ExpenseRequestPeriod)
{
    auto s = std::make_shared<Opened<treasury::TDISPERSIONPRUEBA>>();
    return {
        .name = "the expense request's week",
        .covers = {u"screen: TDISPERSIONPRUEBA"_s},
        .program = u"UKRAVEN"_s,
        .resetTables = {u"ZEP.DISPERSION1"_s, u"ZEP.DISPERSION"_s},
        .prepare = [](BoxRuleTest&) { treasury::RegisterRequestScreens(); },
        .open =
            [s](BoxRuleTest& t) {
                s->screen = std::make_unique<treasury::TDISPERSIONPRUEBA>();
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                // Counted from today, so the payment date lies ahead on whatever day the case
                // runs.
                const qv::Date day = qv::Date::Today().addDays(7);
                // The year is that of the payment date, not of today: a run on 28 December 2026
                // pays on 4 January 2027 and passes 2027.
                short branch = 7, unit = 3, year = short(day.year());
                // The written query looks for this folio under branch 7 and unit 3, so the three
                // values must stay the same in both places.
                int folio = 900;
                QString mode = u"INS"_s;
                qv::Date paid = day;
                s->screen->QVObjDsp(branch, unit, folio, year, paid, mode);
                t.Pump();
            },
        .box = u"edtQVA369"_s,
        .refused = u"97"_s,
        .refusal = u"No existe 'Catálogo de Períodos'."_s,
        .button = treasury::TDISPERSIONPRUEBA::Declaration().enterButton,
        .command = [s](BoxRuleTest&) { s->screen->QVMoveMnu(7); },
        .written = u"SELECT COUNT(*) FROM ZEP.DISPERSION WHERE SucCve = 7 AND UopCve = 3 AND foldis = 900"_s,
        .close = [s](BoxRuleTest& t) { s->Close(t); },
    };
}

} // namespace
