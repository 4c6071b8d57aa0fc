#pragma once
// "Documentos Emitidos": the monthly issued-documents panel. The user picks
// the document type, the start and end dates and the output: "Pantalla"
// runs RFACEMI_MOD on the viewer, "Excel" writes "Documentos Emitidos " +
// branch + unit + ".XLS" with RFACEMIEXCEL_MOD in the report folder and tells
// where it was saved. Without an output nothing runs and the panel stays.
//
//     revenue::reports::WFACEMI panel; panel.QVObjDsp(branch, unit);

#include "runtime/report/ReportPanel.h"

namespace revenue::reports {

class WFACEMI : public qv::report::ReportPanel {
    Q_OBJECT
public:
    WFACEMI();
};

// The same by a date range (RFACEMIFECHAS_MOD, RFACEMIEXCELFECHAS_MOD).
class WFACEMIFECHAS : public qv::report::ReportPanel {
    Q_OBJECT
public:
    WFACEMIFECHAS();
};

} // namespace revenue::reports
