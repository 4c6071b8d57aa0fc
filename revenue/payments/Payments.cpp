/*
 * Registers three work panels, each as its declaration paired with a factory that makes a new
 * panel when called; a static flag makes a second call return without registering them again.
 */
#include "revenue/payments/Payments.h"

#include "revenue/payments/WABCPORCOBRAR.h"
#include "revenue/payments/WCONSULTA_BONI.h"
#include "revenue/payments/WSELECCCEGAPEXCEL.h"
#include "runtime/screens/FormDecl.h"

namespace revenue {

void RegisterPaymentScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    using qv::screens::registry::Add;
    Add(&WABCPORCOBRAR::Declaration, [] { return new WABCPORCOBRAR; });
    Add(&WCONSULTA_BONI::Declaration, [] { return new WCONSULTA_BONI; });
    Add(&payments::WSELECCCEGAPEXCEL::Declaration, [] { return new payments::WSELECCCEGAPEXCEL; });
}

} // namespace revenue
