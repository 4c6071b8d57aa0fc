#pragma once
// WFACKELD, "Conexión con KELD (Facturación)": the commercial system's
// invoices of one year (read through the datastore `keld`), narrowed to a
// branch and to operative units from a given one up; the clerk ticks the ones
// to take under collection control and sends them (PLLENAFACTURAKELD_MOD). An
// invoice already taken is skipped without a message.

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/PanelGrid.h"

class QKeyEvent;

namespace revenue {

using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

class WFACKELD : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    WFACKELD();
    ~WFACKELD() override;
    // The year, branch and unit above the grid.
    static const qv::screens::FormDecl& Fields();

    enum Col { ColSeleccionado = 4, ColSerie = 5, ColFolio = 6 };

    short AV1Anio = 0, AV2Succve = 0, AV3Uopcve = 0;

    void Refresh();   // a pending reload runs
    void Reload();    // F5
    void Send();      // Btn_enter2

protected:
    void qv_Init_all() override;
    void QVStart() override;
    void QVRelease() override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    void readFields();
    void showFields();
    void loadGrid();
    void showName(const QString& field);

    bool reloadPending_ = false;
};

} // namespace revenue
