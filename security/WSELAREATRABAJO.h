#pragma once
// Work area of the run ("Seleccion de  Area de Trabajo"): branch, operative
// unit and warehouse in cascade. A home branch (and home unit) of the user
// record is preselected and locked.

#include "security/Usuario.h"

#include "runtime/ui/QVScreen.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace qv::security {

// Where a passed login ends (WLOGIN): the work area's screen, for the clerk
// to confirm the session's branch, unit and warehouse (into user); once it
// is up and painted, its own readings done, the program's first readings
// are planned ahead for the user record's work area (PlanFirstReadings of
// SecurityProgram.h) while the clerk reads it.
void ConfirmWorkArea(Usuario& user);

} // namespace qv::security

class WSELAREATRABAJO : public qv::QVScreen {
    Q_OBJECT
public:
    WSELAREATRABAJO();

    Usuario frUser;
    QV_SCREEN_PARAMS(frUser)

    void QVMoveMnu(int n) override;
    bool QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) override;

protected:
    void qv_Init_all() override;
    void QVPrepare() override;
    void QVStart() override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    void loadUnits();
    void loadWarehouses();
    void showSelections();
    void select();
    static void selectKey(QComboBox* c, int key);

    short branch_ = 0, unit_ = 0, warehouse_ = 0;
    QLabel* Lblwelcome;
    QComboBox* dynQVVSucursal;
    QComboBox* cmbQVVUnidad;
    QComboBox* cmbQVVAlmacen;
    QPushButton* Btn_enter;
    QPushButton* Btn_cancel;
    QPushButton* Btn_refresh;
    QPushButton* Btn_help;
};
