#include "payables/shell/PayablesTargets.h"

#include "payables/catalogs/RPERIODOS_MOD.h"
#include "payables/catalogs/TDATOS.h"
#include "payables/catalogs/TPERIODOS.h"
#include "payables/catalogs/TPERSONAS.h"
#include "payables/shell/UMOSKARIN.h"

using namespace Qt::StringLiterals;

void RegisterPayablesTargets() {
    payables::RegisterCatalogScreens();
    UMOSKARIN::RegisterTarget(u"TDATOS"_s, [](UMOSKARIN&, UMOSKARIN::Call& c) {
        payables::TDATOS screen;
        screen.QVObjDsp(c.args.branch, c.args.unit);
    });
    UMOSKARIN::RegisterTarget(u"TPERIODOS"_s, [](UMOSKARIN&, UMOSKARIN::Call&) {
        payables::TPERIODOS screen;
        screen.QVObjDsp();
    });
    UMOSKARIN::RegisterTarget(u"RPERIODOS_MOD"_s, [](UMOSKARIN&, UMOSKARIN::Call&) { RPERIODOS_MOD::Execute(); });
}
