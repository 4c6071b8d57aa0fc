#pragma once
// "Documentos Emitidos" by client and branch: the document type, a client
// (0 all), the branch and unit of the report (proposed from the caller's),
// the dates and the output: "Pantalla" runs RFACEMI_MOD for that branch, unit
// and client, "Excel" writes "Facturas" + branch + unit + ".XLS" with
// RFACEMIEXCELDET_MOD. The caller's branch and unit come back unchanged.

#include "runtime/report/ReportPanel.h"

namespace revenue::reports {

class WFACEMIDETA : public qv::report::ReportPanel {
    Q_OBJECT
public:
    WFACEMIDETA();
};

} // namespace revenue::reports
