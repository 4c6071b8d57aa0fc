/*
 * Registers the concentration screens and opens one of them, or runs a report, by its object name.
 * OpenConcentration() registers the screens first, then compares the name exactly and passes on
 * the caller's branch and unit where the object takes them.
 */
#include "treasury/concentration/Concentration.h"

#include "treasury/concentration/RCONCENTRACIONREC_MOD.h"
#include "treasury/concentration/RRESUMENCON_MOD.h"
#include "treasury/concentration/TCONCENTRACION.h"
#include "treasury/concentration/WABCCONCENTRACION.h"
#include "treasury/concentration/WREP_CONSOLIDA.h"
#include "treasury/concentration/WRESUMENCON.h"

#include "runtime/screens/FormDecl.h"
#include "runtime/screens/ScreenDecl.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace treasury {

// TCONCENTRACION is registered without a factory, unlike the three panels; OpenConcentration()
// builds it itself because it also needs a folio, year and mode.
void RegisterConcentrationScreens()
{
    qv::screens::registry::Add(&TCONCENTRACION::Declaration);
    qv::screens::registry::Add(&WABCCONCENTRACION::Declaration, [] { return new WABCCONCENTRACION; });
    qv::screens::registry::Add(&WREP_CONSOLIDA::Declaration, [] { return new WREP_CONSOLIDA; });
    qv::screens::registry::Add(&WRESUMENCON::Declaration, [] { return new WRESUMENCON; });
}

} // namespace treasury

namespace treasury {

bool OpenConcentration(const QString& object, short& branch, short& unit, QStringList& values)
{
    RegisterConcentrationScreens();
    if (object == u"WABCCONCENTRACION") {
        WABCCONCENTRACION panel;
        panel.QVObjDsp(branch, unit);
        return true;
    }
    if (object == u"TCONCENTRACION") {
        // folio, year and mode, handed back as the screen leaves them
        const QStringList v = values + QStringList(3 - std::min<qsizetype>(values.size(), 3), QString());
        // The list was padded to three texts: one value gets two empty ones, five get none and the
        // last two are ignored. An empty or non-numeric folio or year becomes 0.
        int folio = v[0].toInt();
        short year = v[1].toShort();
        QString mode = v[2];
        TCONCENTRACION screen;
        screen.QVObjDsp(branch, unit, folio, year, mode);
        // The caller's list is replaced by exactly three texts, so extra values are dropped.
        values = {QString::number(folio), QString::number(year), mode};
        return true;
    }
    if (object == u"WREP_CONSOLIDA") {
        WREP_CONSOLIDA panel;
        panel.QVObjDsp(branch, unit);
        return true;
    }
    if (object == u"WRESUMENCON") {
        WRESUMENCON::Open();
        return true;
    }
    if (object == u"RRESUMENCON_MOD") {
        RRESUMENCON_MOD::Execute(branch, unit);
        return true;
    }
    if (object == u"RCONCENTRACIONREC_MOD") {
        RCONCENTRACIONREC_MOD::Execute(branch, unit);
        return true;
    }
    return false;
}

} // namespace treasury
