#pragma once
// WABCCONCENTRACION, "Concentración": a branch and operative unit's
// concentrations not yet sent to head office. The user confirms a row (double
// click, OK or the menu's confirm) to modify or delete that concentration,
// adds a new one (proposed folio: the unit's highest + 1, this year), ticks
// rows while their total is shown, and sends the ticked ones ("Transferir",
// PENVIA2_MOD) in one unit of work; sent rows leave the list.
//
//   treasury::WABCCONCENTRACION panel;
//   panel.QVObjDsp(branch, unit);   // short&, short&

#include "runtime/screens/FormActions.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/ui/QVScreen.h"

#include <QString>

class QTableView;

namespace treasury {

class WABCCONCENTRACION : public qv::QVScreen {
    Q_OBJECT
public:
    WABCCONCENTRACION();
    ~WABCCONCENTRACION() override;
    static const qv::screens::FormDecl& Declaration();

    short SucCve = 0;
    short UopCve = 0;
    QV_SCREEN_PARAMS(SucCve, UopCve)

    enum Column { ColSucCve, ColUopCve, ColFolcon, ColNomProg, ColSeleccionado, ColFechacon, ColImportecon,
                  ColObscon, ColConcepcon, ColAyocon, ColConTpoProg };

    qv::screens::PanelGridModel* Model() const { return model_; }
    QTableView* Grid() const { return grid_; }
    int ConfirmedFolio() const { return folio_; }

    void Reload();
    void ConfirmRow();
    void Add();
    void Change(const QString& mode);   // "UPD" or "DLT" on the confirmed row
    void Send();

    void QVMoveMnu(int n) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    void openConcentration(int folio, short year, const QString& mode);
    void showFolio();
    void showTotal();

    int folio_ = 0;     // the confirmed row's folio (0: none)
    short year_ = 0;    // and its year
    qv::screens::FormActions actions_;
    qv::screens::DeclaredForm* form_ = nullptr;
    qv::screens::GridStore store_;
    qv::screens::PanelGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    qv::screens::QVSUBOR sorter_;
};

} // namespace treasury
