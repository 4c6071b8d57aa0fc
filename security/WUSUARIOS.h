#pragma once
// The user maintenance panel "Usuarios del Sistema": account, name, password,
// profile, home work area and the options granted to the account. Saves and
// deletes go through PTRNUSER_MOD. A stored password is never shown or loaded
// into the panel: a blank password field keeps the stored one.

#include "security/Usuario.h"

#include "runtime/ui/QVScreen.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QLabel;

class WUSUARIOS : public qv::QVScreen {
    Q_OBJECT
public:
    WUSUARIOS();

    QString AV26Sistem;
    QString AV15Tipo;
    QV_SCREEN_PARAMS(AV26Sistem, AV15Tipo)

    void QVMoveMnu(int n) override;

    // Column of the grid: 0 "ID", 1 description, 2 "Sel".
    QTableWidget* grid() const { return ctrS25gs; }

protected:
    void qv_Init_all() override;
    void QVPrepare() override;
    void QVStart() override;
    bool QVKeyDown(QKeyEvent* e) override;

private:
    // A blank account told ("Error:No se permiten Cuentas NULAS"), the keyboard back in it.
    bool blankAccountRefused();
    void accountLeft();
    void passwordLeft();
    bool confirmationLeft();
    void loadUnits(short branch);
    void loadWarehouses(short branch, short unit);
    void loadOptions();
    void confirm();
    void deleteUser();
    void setAll(bool on);
    void status(const QString& text);
    bool firstUse() const;
    short adminProfile() const;
    bool profileIsAdmin(short profile) const;
    static void selectKey(QComboBox* c, int key);
    static int keyOf(const QComboBox* c);

    short storedProfile_ = 0;
    QString loadedAccount_;
    bool ownAccount_ = false;

    QLineEdit* edtQVVUsuario;
    QLineEdit* edtQVVNombre;
    QLineEdit* edtQVVPassword;
    QLineEdit* edtQVVPwdconf;
    QComboBox* dynQVVPercve;
    QComboBox* dynQVVSucursal;
    QComboBox* cmbQVVUnidad;
    QComboBox* cmbQVVAlmacen;
    QTabWidget* cTab16;
    QTableWidget* ctrS25gs;
    QLabel* lblOpciones;
    QPushButton* Btn_enter1;
    QPushButton* Btn_delete;
    QPushButton* Btn_cance1;
    QPushButton* Btn_help1;
    QPushButton* Btn_sel;
    QPushButton* Btn_desel;
};
