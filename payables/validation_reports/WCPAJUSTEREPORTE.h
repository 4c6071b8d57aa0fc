#pragma once
// "Reporte de ajustes aplicados en Oficina Central": the panel of the
// payables reports menu that lists the adjustment lines of a date range,
// branch, unit and concept with the contra-recibos that carry them, on the
// viewer or as a spreadsheet written into the output folder and opened. Head
// office chooses any branch or all of them; every other branch only its own.

#include "payables/validation_reports/CentralAdjustments.h"

#include "runtime/core/Date.h"
#include "runtime/report/ReportPanel.h"

namespace payables {

class WCPAJUSTEREPORTE : public qv::report::ReportPanel {
    Q_OBJECT
public:
    explicit WCPAJUSTEREPORTE(short runSwitch = 1);
    static const qv::report::ReportPanelDecl& Declaration();

    // "Ajuste_OC_S3_U2_050326.XLS": the user's work area and the day.
    static QString FileName(short branch, short unit, const qv::Date& day);

    // The request of the last run.
    const payments::AdjustmentsRequest& LastRequest() const { return last_; }

private:
    void startUp();
    void chosen(const QString& widget);
    void units();
    bool enter();

    short runSwitch_ = 1;
    qv::Date today_;
    payments::AdjustmentsRequest last_;
};

} // namespace payables
