#pragma once
// The login screen "Acceso al Sistema": account, password and database site.
// The directory service checks the account and password; the site's database
// sessions are opened and the user record is read there; a granted login
// starts the session, is logged and goes on to the work area.

#include "security/Usuario.h"

#include "runtime/ui/QVScreen.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qv::net {
class QVSCollection;
}

class WLOGIN : public qv::QVScreen {
    Q_OBJECT
public:
    WLOGIN();
    ~WLOGIN() override;

    QString frApplication;
    Usuario frUser;
    Sitios_SitioItem frSite;
    QString frAnswer;
    QV_SCREEN_PARAMS(frApplication, frUser, frSite, frAnswer)

    // The file of the sites: "PREFERENCIAS.XML" beside the program, else in
    // the user's configuration folder (~/.config/ZEP); a set path replaces
    // both (an empty one restores them).
    static void SetPreferencesFile(const QString& path);
    static QString PreferencesFile();

    void QVMoveMnu(int n) override;

    // The server refused the account the rights on the system's objects, or
    // the database holds other definitions than the program's: the clerk was
    // told, and no other try of the login can do better.
    bool RightsRefused() const { return rightsRefused_; }

protected:
    void qv_Init_all() override;
    void QVStart() override;
    bool QVKeyDown(QKeyEvent* e) override;
    void QVRelease() override;

private:
    void loginStep();
    void refused(const QString& message, bool focusAccount);

    QLineEdit* edtQVVUsuario;
    QLineEdit* edtQVVPassword;
    QComboBox* cmbQVVSitios;
    QPushButton* Btn_enter;
    QPushButton* Btn_cancel;
    QPushButton* Btn_help;
    std::vector<Sitios_SitioItem> sites_;
    bool rightsRefused_ = false;
};
