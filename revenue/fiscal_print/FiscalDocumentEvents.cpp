/*
 * Registers, for five panel events, a function that opens the matching screen with the panel's
 * branch and unit. Opens() builds that function for four of them, and the fifth has a lambda of
 * its own.
 */
#include "revenue/fiscal_print/FiscalDocumentEvents.h"

#include "revenue/fiscal_print/WCANCELDOC.h"
#include "revenue/fiscal_print/WIMPCANCELDOC.h"
#include "revenue/fiscal_print/WSOLIMPFACTURAS.h"
#include "revenue/fiscal_print/WSOLREIMP.h"
#include "revenue/fiscal_print/WWKCANCELACFD.h"
#include "revenue/issue/WABCFACTURAS.h"

#include <QString>

namespace revenue::fiscal_print {

namespace {
template <class Screen>
WABCFACTURAS::EventScreen Opens()
{
    return [](short& branch, short& unit) {
        // A new screen is made for each event, so no screen object carries over from one opening
        // to the next.
        Screen screen;
        screen.QVObjDsp(branch, unit);
    };
}
} // namespace

void InstallFiscalDocumentEvents()
{
    WABCFACTURAS::SetEventScreen(QStringLiteral("U28V692"), Opens<WSOLIMPFACTURAS>());
    WABCFACTURAS::SetEventScreen(QStringLiteral("U29V692"), Opens<WCANCELDOC>());
    WABCFACTURAS::SetEventScreen(QStringLiteral("U30V692"), Opens<WSOLREIMP>());
    WABCFACTURAS::SetEventScreen(QStringLiteral("U31V692"), Opens<WIMPCANCELDOC>());
    // The credit-note cancellation takes the branch and unit by value.
    WABCFACTURAS::SetEventScreen(QStringLiteral("U32V692"), [](short& branch, short& unit) {
        WWKCANCELACFD screen;
        // Local copies, so whatever the screen does to its arguments does not reach the panel.
        short b = branch, u = unit;
        screen.QVObjDsp(b, u);
    });
}

} // namespace revenue::fiscal_print
