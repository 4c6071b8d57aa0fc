#pragma once
// WVUREPORTES, "CRS de ventanilla única": the filters of the contra-recibo
// validation report (date kind and range, services or maize, only factoring,
// status, ZAVOD, supplier, branch and unit) and its output: the viewer report
// RVUVALCRS_MOD ("Normal"; the panel stays open) or the spreadsheet
// "VU_CRS_ddmmyy.XLS" in the output folder ("Excel"; one table per
// contra-recibo, or per invoice when detailed), told, opened with the
// desktop's program, and the panel closes. A file that cannot be written is
// told and not opened.
//
//   WVUREPORTES panel;
//   panel.QVObjDsp(branch, unit, user, company);

#include "single_window/cr_reports/CrValidationSelection.h"

#include "runtime/core/Date.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QString>

namespace single_window {

class WVUREPORTES : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WVUREPORTES();
    ~WVUREPORTES() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV11SucCve = 0;   // the user's home branch
    short frAV12UopCve = 0;   // the user's unit (kept)
    QString frAV29Usuari;
    short frAV47No_Emp = 1;   // the company the reports select on
    QV_SCREEN_PARAMS(frAV11SucCve, frAV12UopCve, frAV29Usuari, frAV47No_Emp)

    // The generate action of the enter button and the menu's confirm.
    void Generate();
    // The spreadsheet's name for a day: "VU_CRS_" + ddmmyy + ".XLS".
    static QString FileName(const qv::Date& day);
    // The filters as the last generation handed them to a report.
    const cr_reports::CrFilter& LastFilter() const { return filter_; }
    short UserType() const { return userType_; }

protected:
    void qv_Init_all() override;
    void QVStart() override;

private:
    void prompt();
    void ranges();

    cr_reports::CrFilter filter_;
    short userType_ = 0;
    qv::Date today_;
};

} // namespace single_window
