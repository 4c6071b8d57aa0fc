#pragma once
// "Documentos Emitidos" for the tax authority: ranges of branches and units
// ("De", "A"), the dates and the output. "Pantalla" shows the invoices of the
// ranges on the viewer, "Excel" writes "DoctosEmitHacienda.XLS" in the report
// folder (RFACEMIEXCELSHCP_MOD). The entry takes no parameters and returns
// as soon as the panel is shown; the panel then works on its own.

#include "runtime/report/ReportPanel.h"

namespace revenue::reports {

class WFACEMISHCP : public qv::report::ReportPanel {
    Q_OBJECT
public:
    WFACEMISHCP();
    // The entry takes no parameters.
    int QVObjDsp() { return QVScreen::QVObjDsp(); }
};

} // namespace revenue::reports
