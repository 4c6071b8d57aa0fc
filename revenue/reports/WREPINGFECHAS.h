#pragma once
// "Reporte de Recibos de Ingresos": asks the start and end dates and runs the
// income receipts report of that range (RREPINGFECHAS_MOD asks the output).
//
//     revenue::reports::WREPINGFECHAS panel; panel.QVObjDsp(branch, unit);

#include "runtime/report/ReportPanel.h"

namespace revenue::reports {

class WREPINGFECHAS : public qv::report::ReportPanel {
    Q_OBJECT
public:
    WREPINGFECHAS();
};

} // namespace revenue::reports
