#pragma once
// WFACKELD, "Conexión con KELD (Facturación)": the commercial system's
// invoices of one year (read through the datastore `keld`), narrowed to a
// branch and to operative units from a given one up; the clerk ticks the ones
// to take under collection control and sends them (PLLENAFACTURAKELD_MOD). An
// invoice already taken is skipped without a message.

#include "runtime/screens/FormActions.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ListControls.h"
#include "runtime/ui/QVScreen.h"

class QPushButton;
class QTableView;

namespace qv::screens {
class DeclaredForm;
}

namespace revenue {

using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

class WFACKELD : public qv::QVScreen {
    Q_OBJECT
public:
    WFACKELD();
    ~WFACKELD() override;
    // The year, branch and unit above the grid.
    static const qv::screens::FormDecl& Fields();

    enum Col { ColSeleccionado = 4, ColSerie = 5, ColFolio = 6 };

    short AV1Anio = 0, AV2Succve = 0, AV3Uopcve = 0;

    PanelGridModel* Model() const { return model_; }
    QTableView* Grid() const { return grid_; }
    QPushButton* Button(const QString& name) const { return actions_.Button(name); }

    void Refresh();   // a pending reload runs
    void Reload();    // F5
    void Send();      // Btn_enter2
    void QVMoveMnu(int n) override;

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    bool QVKeyDown(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readFields();
    void showFields();
    void loadGrid();
    void showName(const QString& field);

    // The fields and the buttons; one step at a time (the steps trap their
    // own failures, and every field left is taken).
    qv::screens::FormActions actions_;
    qv::screens::GridStore store_;
    PanelGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    qv::screens::DeclaredForm* form_ = nullptr;
    qv::screens::QVSUBOR sorter_;
    bool reloadPending_ = false;
};

} // namespace revenue
