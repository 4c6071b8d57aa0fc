#include "treasury/concentration/Concentration.h"

#include "treasury/concentration/TCONCENTRACION.h"

#include "runtime/screens/ScreenDecl.h"

namespace treasury {

void RegisterConcentrationScreens()
{
    qv::screens::registry::Add(&TCONCENTRACION::Declaration());
}

} // namespace treasury
