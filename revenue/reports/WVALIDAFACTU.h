#pragma once
// "Validación de Documentos": the filters of the collection reports over the
// invoice copies (date kind, dates, payment form, channels, subprogramme,
// branch and unit ranges, status). Runs "Reporte de Cobranza (Clientes)" for
// the invoice date or "Reporte de Cobrados" for the payment date and stays
// open for the next run. Shown without waiting; branch and unit come back
// unchanged.
//
//     panel.QVObjDsp(branch, unit);   // returns once the panel is shown

#include "runtime/report/ReportPanel.h"

namespace revenue::reports {

class WVALIDAFACTU : public qv::report::ReportPanel {
    Q_OBJECT
public:
    WVALIDAFACTU();

private:
    // The payment-form flags of the last run ("Efectivo" keeps them).
    short cheque_ = 0, transfer_ = 0, cash_ = 0;
};

} // namespace revenue::reports
