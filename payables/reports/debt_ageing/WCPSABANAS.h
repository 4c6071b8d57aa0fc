#pragma once
// "Reportes del Módulo de Cuentas por Pagar": the panel of the provider debt
// reports. The user picks one of seven kinds, the level (Global: the ageing
// sheet at a cut-off date; Detalle: the contra-recibo listing over a date
// range), the payment identification, the branch and unit, and for kinds 06
// and 07 at the Global level whether the sheet goes to the viewer or to a
// spreadsheet file, which is then opened. The panel stays open for further
// reports until the user closes it.

#include "runtime/core/Date.h"
#include "runtime/report/ReportPanel.h"

namespace payables {

class WCPSABANAS : public qv::report::ReportPanel {
    Q_OBJECT
public:
    WCPSABANAS();
    static const qv::report::ReportPanelDecl& Declaration();

    // "Sabana06_S12_U3_050309.XLS": kind, the work-area branch and unit, the day.
    static QString FileName(short kind, short branch, short unit, const qv::Date& day);
    // The Friday of the week of ZEP.PERIODOS that holds the day; the day itself
    // when no week holds it.
    static qv::Date WeekFriday(const qv::Date& day);

    // What the last run sent (the ranges and names the lists gave).
    short BranchFrom() const { return branchFrom_; }
    short BranchTo() const { return branchTo_; }
    short UnitFrom() const { return unitFrom_; }
    short UnitTo() const { return unitTo_; }
    const QString& BranchName() const { return branchName_; }
    const QString& UnitName() const { return unitName_; }

private:
    void startUp();
    void loadLists();
    void chosen(const QString& widget);
    void levelChanged();
    void kindChanged();
    bool generate();

    short branchFrom_ = 1, branchTo_ = 99, unitFrom_ = 1, unitTo_ = 9;
    QString branchName_, unitName_;
};

} // namespace payables
