#pragma once
// WDETAPLPAGOS, "Detalle de Aplicación de Pagos": asks a cut-off date and
// runs, by process type, the branch availability spreadsheet of the caller's
// branch and unit (1: "DETALLE DE APLICACIÓN DE PAGOS <branch><unit>.XLS" in
// the output folder) or the liquid-availability generation of every branch
// and unit under a period number it also asks (2). Neither runs without a
// date, nor the generation without a period: "Faltan Datos por Capturar!".

#include "runtime/report/ReportPanel.h"

namespace treasury {

class WDETAPLPAGOS : public qv::report::ReportPanel {
    Q_OBJECT
public:
    WDETAPLPAGOS();
    static const qv::report::ReportPanelDecl& Declaration();
    // The spreadsheet's file name for a branch and unit.
    static QString FileName(short branch, short unit);

    short frAV11Tipopr = 0;   // process type: 1 spreadsheet, 2 generation
    QV_SCREEN_PARAMS(branch, unit, frAV11Tipopr)

private:
    bool run();
};

} // namespace treasury
