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

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QString>
#include <utility>

namespace treasury {

class WABCDIS : public qv::screens::DeclaredPanel {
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

    void Reload();
    void SelectPeriod();
    void Transfer();
    void PrintSelection();
    void Summary();
    // The period repair the panel holds (reached by no control).
    void RepairPeriods();

protected:
    void qv_Init_all() override;
    void QVStart() override;

private:
    void fieldChanged(const QString& field);
    void reloadIfPending();

    short lower_ = 0, upper_ = 0;
    bool pending_ = false;
};

} // namespace treasury
