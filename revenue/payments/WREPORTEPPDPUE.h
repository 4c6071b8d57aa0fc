#pragma once
// "Reporte PPDPUE": the branch and unit of the user's work area with their
// names, and the range of issue dates (today's date proposed for both); its
// "Generar Reporte" runs the report of the documents still to be collected by
// their way of payment (RREPORTEPPD_MOD) and the panel stays open for another
// run.
//
//     revenue::payments::WREPORTEPPDPUE panel; panel.QVObjDsp(branch, unit);

#include "runtime/report/ReportPanel.h"

namespace revenue::payments {

class WREPORTEPPDPUE : public qv::report::ReportPanel {
    Q_OBJECT
public:
    WREPORTEPPDPUE();
};

} // namespace revenue::payments
