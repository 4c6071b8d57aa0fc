#pragma once
// "Validación de contra recibos": the panel of the nine validation reports
// of contra-recibos. The user picks the report type (the date or fact that
// drives it), the date range, payment type, suppliers, branch and unit,
// status, folio, resource, bank and the output ("Normal" on the viewer,
// "Excel" as a spreadsheet in the output folder). Enter forms one request
// and runs the report of the type and output; after a spreadsheet the panel
// tells where the file went, opens it and closes; after a viewer report it
// stays for another run. Branch and unit come back unchanged.
//
//     WCPVALIDACR panel(1);
//     panel.QVObjDsp(branch, unit);   // returns when the user closes it

#include "payables/validation_reports/ValidationRequest.h"
#include "runtime/core/Date.h"
#include "runtime/report/ReportPanel.h"

#include <QString>

namespace payables::validation {

class WCPVALIDACR : public qv::report::ReportPanel {
    Q_OBJECT
public:
    // mode: 1 from the menu (every other mode runs nothing). waiting: QVObjDsp
    // returns when the panel closes; otherwise once it is shown.
    explicit WCPVALIDACR(short mode = 1, bool waiting = true);

    // The request of the panel's current choices, as Enter forms it.
    ValidationRequest Request();
    // The spreadsheet's name: the prefix, then day, month and two-digit year
    // of the date ("Pago_CRS_050327.XLS").
    static QString FileName(const QString& prefix, const qv::Date& date);

    // What the last Enter passed to its report.
    const ValidationRequest& LastRequest() const { return last_; }

    // Registers the reports of this panel kept in this library.
    static void RegisterReports();

private:
    bool enter();
    void typeRules();
    void branchRules();
    void supplierRules();

    short mode_;
    qv::Date date_;   // the day the panel opened
    QString nomEmpresa_, tituloSuc_, tituloUop_;
    short sucIni_ = 1, sucFin_ = 99, uopIni_ = 1, uopFin_ = 9;
    ValidationRequest last_;
};

} // namespace payables::validation
