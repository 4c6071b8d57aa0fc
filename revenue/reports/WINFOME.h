#pragma once
// "Cuentas por Cobrar por Sucursal y Vencimientos": the panels of the
// receivables reports 2 and 3. The user picks the report by branch or by the
// caller's operative unit, the output and the cut-off date; each run leaves
// the panel open for the next one.
//
// WINFOME2 also writes report 2 by branch as a spreadsheet ("Excel"): the
// name typed under "Nombre del Archivo" gets ".xls" (once), the file goes to
// the report folder, is announced and opened.
//
//     revenue::reports::WINFOME2 panel; panel.QVObjDsp(branch, unit);

#include "runtime/report/ReportPanel.h"

namespace revenue::reports {

class WINFOME2 : public qv::report::ReportPanel {
    Q_OBJECT
public:
    WINFOME2();
};

class WINFOME3 : public qv::report::ReportPanel {
    Q_OBJECT
public:
    WINFOME3();
};

} // namespace revenue::reports
