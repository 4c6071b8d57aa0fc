#pragma once
// WIMPTRAMITE, "Reporte de Trámite": the year, the way of selecting request
// lines (period with branch and unit ranges, folio range, or procedure
// status) and its values; Enter runs the request status report with them and
// closes. A user of a branch other than 1 and 20 (head office) reports on the
// own branch and unit only, whatever ranges were typed. Values typed under
// one option and then hidden by another are passed all the same.
//
//   WIMPTRAMITE dialog; dialog.QVObjDsp(branch, unit, area, user);

#include "runtime/report/ReportPanel.h"

#include <QString>

namespace treasury::reports {

class WIMPTRAMITE : public qv::report::ReportPanel {
    Q_OBJECT
public:
    WIMPTRAMITE();
    static const qv::report::ReportPanelDecl& Declaration();

    int area = 0;     // the user's requesting area (back unchanged)
    QString user;     // the user's account (back unchanged)
    QV_SCREEN_PARAMS(branch, unit, area, user)

private:
    bool run();
};

} // namespace treasury::reports
