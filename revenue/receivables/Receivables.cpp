/*
 * Enters the receivables screens in the screen registry: the balance list by its declaration
 * alone, and the ageing, statement and report panels by a function giving the declared form
 * together with a factory that creates the panel. A static flag keeps repeated calls from adding
 * the entries again.
 */
#include "revenue/receivables/Receivables.h"

#include "revenue/receivables/WCONSULTA_CXC1.h"
#include "revenue/receivables/WCXC_EDOCTA.h"
#include "revenue/receivables/WLISTASELECCIONSALDO.h"
#include "revenue/receivables/WRES_CXC_RFC.h"
#include "revenue/receivables/WWPRPTFACTURASCXC.h"
#include "revenue/receivables/WWPRPTMOVCXC.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/ScreenDecl.h"

namespace revenue {

void RegisterReceivablesScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qv::screens::registry::Add(&WLISTASELECCIONSALDO::Declaration);
    // The declared header and totals of the ageing and statement panels.
    using qv::screens::registry::Add;
    // The unary plus turns the captureless lambda into a plain function pointer; the flag given to
    // Form picks the declaration that belongs to the panel created beside it.
    Add(+[]() -> const auto& { return WCONSULTA_CXC1::Form(true); }, [] { return new WCONSULTA_CXC1; });
    Add(+[]() -> const auto& { return WCONSULTA_CXC1::Form(false); }, [] { return new WCONSULTA_CXC3; });
    Add(+[]() -> const auto& { return WCXC_EDOCTA::Form(true); }, [] { return new WCXC_EDOCTA; });
    Add(+[]() -> const auto& { return WCXC_EDOCTA::Form(false); }, [] { return new WCXC_EDOCTAGLOBAL; });
    Add(&WRES_CXC_RFC::Declaration, [] { return new WRES_CXC_RFC; });
    Add(&WWPRPTMOVCXC::Declaration, [] { return new WWPRPTMOVCXC; });
    Add(&WWPRPTFACTURASCXC::Declaration, [] { return new WWPRPTFACTURASCXC; });
}

} // namespace revenue
