#pragma once
// WABCDIS, "Envío de Gastos a Sucursales C": head office's list of the
// branches' request lines ready for payment (unsent, needing no requesting
// area's authorisation or carrying its letter) of one programme and year,
// for the branches the office serves (branch 1 unit 1: branches 40 to 59;
// branch 20 unit 1: 21 to 39; any other: its own branch). The user ticks
// lines (one by one, all, or those of a payment period and date) and prints
// the capture validation of the ticked lines, or transfers them for payment
// (PENVIADIS_MOD) and gets the bank sending list of what was handed over
// (PENVBANDIS_MOD); "Resumen" prints the CODI summary.
//
//   treasury::WABCDIS panel;
//   panel.QVObjDsp(branch, unit);   // short&, short&

#include "runtime/core/Currency.h"
#include "runtime/screens/FormActions.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/ui/QVScreen.h"

#include <utility>

class QPushButton;
class QTableView;

namespace treasury {

class WABCDIS : public qv::QVScreen {
    Q_OBJECT
public:
    WABCDIS();
    ~WABCDIS() override;
    static const qv::screens::FormDecl& Declaration();

    short frAV1SucCve = 0;
    short frAV2UopCve = 0;
    QV_SCREEN_PARAMS(frAV1SucCve, frAV2UopCve)

    enum Column { ColSucCve, ColUopCve, ColPeriodo, ColFoldis, ColFoldis2, ColSeleccionado, ColFecdis,
                  ColFechaSolpago, ColPpartida, ColAreaRegistro, ColImportetotal, ColTotper, ColNomTpoProgram,
                  ColAyodis, ColTpoProgram, ColPeriodox };

    // The branches listed: lower and upper, both included.
    static std::pair<short, short> BranchRange(short branch, short unit);

    qv::screens::PanelGridModel* Model() const { return model_; }
    QTableView* Grid() const { return grid_; }

    void Reload();
    void SelectPeriod();
    void Transfer();
    void PrintSelection();
    void Summary();
    // The period repair the panel holds (reached by no control).
    void RepairPeriods();

    void QVMoveMnu(int n) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    bool QVKeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fieldChanged(const QString& field);
    void showTotals();
    void reloadIfPending();

    short lower_ = 0, upper_ = 0;
    bool pending_ = false;
    qv::screens::FormActions actions_;
    qv::screens::DeclaredForm* form_ = nullptr;
    qv::screens::GridStore store_;
    qv::screens::PanelGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    qv::screens::QVSUBOR sorter_;
};

} // namespace treasury
