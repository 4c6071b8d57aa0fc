/*
 * Checks an account and password against the directory service, opens the chosen site's database
 * sessions, reads the user record there and hands over to the work area screen. QVStart fills the
 * site list from the preferences file; the enter button or menu action 7 then runs loginStep,
 * which goes through its checks in a fixed order and stops at the first that fails. The outcome
 * travels in frAnswer, which becomes "S" only when the checks have passed, while frUser and frSite
 * are filled on the way. Refusals the clerk may correct go through refused(), which keeps the
 * screen for another try or closes it as the program's settings say.
 */
#include "security/WLOGIN.h"

#include "security/DatabaseDefinitions.h"
#include "security/PLOGIN_MOD.h"
#include "security/PCREASESIONDB_MOD.h"
#include "security/POBTENUSUARIO_MOD.h"
#include "security/PasswordKeys.h"
#include "security/STDlogin.h"
#include "security/SecurityProgram.h"
#include "security/WSELAREATRABAJO.h"
#include "security/WSLoginLdap.h"

#include "runtime/core/Error.h"
#include "runtime/core/ErrorTrap.h"
#include "runtime/core/IniFile.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Status.h"
#include "runtime/ui/BoxFocus.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/PressGuard.h"
#include "runtime/ui/QV_AXFUN.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Keeps the path given to SetPreferencesFile. As a static inside a function it is built at first
// use, so it is ready whenever prefsFile asks, and empty means that the search applies.
QString& prefsSetting() {
    static QString f;
    return f;
}
// The sites file: beside the program, else in the user's configuration
// folder; never the folder the program was started in. When there is none,
// the name beside the program (which the reader's message then names).
QString prefsFile() {
    if (!prefsSetting().isEmpty()) return prefsSetting();
    const QString name = QStringLiteral("PREFERENCIAS.XML");
    const QString found = qv::FindSettingsFile(name);
    if (!found.isEmpty()) return found;
    const QStringList folders = qv::SettingsFolders();
    return folders.isEmpty() ? name : QDir(folders.first()).filePath(name);
}
} // namespace

void WLOGIN::SetPreferencesFile(const QString& path) { prefsSetting() = path; }
QString WLOGIN::PreferencesFile() { return prefsFile(); }

WLOGIN::WLOGIN() : QVScreen(QStringLiteral("WLOGIN")) {
    setCaption(QStringLiteral("Acceso al Sistema"));
    setHelpTopic(QStringLiteral("HLP_WLogin.htm"));
    setMenuMode(MenuMode::OwnButtons);
    const auto& p = qv::security::Program();
    setDesignedPlacement(45, 375, p.loginWidth, p.loginHeight);

    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edtQVVUsuario = new QLineEdit(this);
    edtQVVUsuario->setObjectName(QStringLiteral("edtQVVUsuario"));
    // The limits match those of WUSUARIOS, 20 for the account and 32 for the password; a lower one
    // here would cut off an account or password that could be typed there.
    edtQVVUsuario->setMaxLength(20);
    edtQVVPassword = new QLineEdit(this);
    edtQVVPassword->setObjectName(QStringLiteral("edtQVVPassword"));
    edtQVVPassword->setMaxLength(32);
    edtQVVPassword->setEchoMode(QLineEdit::Password);
    cmbQVVSitios = new QComboBox(this);
    cmbQVVSitios->setObjectName(QStringLiteral("cmbQVVSitios"));
    cmbQVVSitios->setEditable(false);
    form->addRow(QStringLiteral("Usuario:"), edtQVVUsuario);
    form->addRow(QStringLiteral("Contraseña:"), edtQVVPassword);
    form->addRow(QStringLiteral("Sitio BD:"), cmbQVVSitios);
    lay->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Btn_enter = new QPushButton(QStringLiteral("&Ingresar"), this);
    Btn_enter->setObjectName(QStringLiteral("Btn_enter"));
    Btn_cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    Btn_cancel->setObjectName(QStringLiteral("Btn_cancel"));
    Btn_help = new QPushButton(QStringLiteral("Ay&uda"), this);
    Btn_help->setObjectName(QStringLiteral("Btn_help"));
    for (auto* b : {Btn_enter, Btn_cancel, Btn_help}) {
        // In a Qt dialog an auto-default button can be pressed by Enter from another field; with
        // this off, Enter in a box starts no login that way.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    lay->addLayout(buttons);

    // Every typed letter in upper case.
    connect(edtQVVUsuario, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText sends the cursor to the end, so the place is kept and put back; otherwise, after
        // a letter typed in the middle of "ABCD", the next one would land behind the D. setText
        // does not emit textEdited, so the handler does not call itself.
        const int pos = edtQVVUsuario->cursorPosition();
        edtQVVUsuario->setText(t.toUpper());
        edtQVVUsuario->setCursorPosition(pos);
    });
    // Trailing blanks are taken off in the box too; loginStep trims again and does not depend on
    // this having run.
    qv::OnLeaveEdited(edtQVVPassword, this, [this] { edtQVVPassword->setText(qv::RTrim(edtQVVPassword->text())); });
    // Each press runs once (a double click is one press), none while the
    // login's own step runs, and nothing pressed meanwhile afterwards.
    qv::GuardPresses(Btn_enter, this, [this] {
        HandlerScope scope(this);
        loginStep();
    });
    qv::GuardPresses(Btn_cancel, this, [this] {
        // The answer is set before the screen goes, so a cancelled login reads as a refused one.
        frAnswer = QStringLiteral("N");
        Unload();
    });
    qv::GuardPresses(Btn_help, this, [this] { ShowHelp(); });
}

WLOGIN::~WLOGIN() = default;

// Resets the four screen parameters. rightsRefused_ is left alone: once set it stays true for the
// life of this object.
void WLOGIN::qv_Init_all() {
    frApplication.clear();
    frUser.initialize();
    frSite.initialize();
    frAnswer.clear();
}

void WLOGIN::QVStart() {
    // Refusal is the starting answer. Only the end of loginStep changes it to "S", so a screen
    // closed in another way still answers "N".
    frAnswer = QStringLiteral("N");
    sites_.clear();
    cmbQVVSitios->clear();
    // looked for once: each look lists the settings folders (the program's
    // own is where it is installed, among every other program)
    const QString prefs = prefsFile();
    // Sites are numbered from 1 without gaps, and the first blank _svc entry ends the list: with
    // Sitio2_svc blank, Sitio1 is offered and a Sitio3 in the file is not reached.
    for (int n = 1;; ++n) {
        QString svc;
        POBTPREFS_MOD::Execute(prefs, QStringLiteral("SITIOS"), QStringLiteral("Sitio%1_svc").arg(n), svc);
        if (svc.trimmed().isEmpty()) break;
        Sitios_SitioItem s;
        s.SitioSvc = svc.trimmed();
        QString v;
        POBTPREFS_MOD::Execute(prefs, QStringLiteral("SITIOS"), QStringLiteral("Sitio%1_srv").arg(n), v);
        s.SitioSrv = v.trimmed();
        POBTPREFS_MOD::Execute(prefs, QStringLiteral("SITIOS"), QStringLiteral("Sitio%1_dsc").arg(n), v);
        s.SitioDsc = v.trimmed();
        sites_.push_back(s);
    }
    if (!sites_.empty()) {
        // The item's data is the place in sites_ plus one, which leaves 0 free for the entry shown
        // when there are no sites. The second site has index 1 and data 2, and loginStep gets back
        // to it with pos - 1.
        for (size_t i = 0; i < sites_.size(); ++i) cmbQVVSitios->addItem(sites_[i].SitioDsc, int(i + 1));
        cmbQVVSitios->setCurrentIndex(0);
    } else {
        // Data 0 fails the range check in loginStep, so this entry can be seen but never logged in
        // to.
        cmbQVVSitios->addItem(qv::security::Program().noSitesText, 0);
    }
    edtQVVUsuario->setText(frUser.UsuCta.toUpper());
    edtQVVPassword->clear();
    edtQVVUsuario->setFocus();
}

// Action 7 runs the same step as Btn_enter, action 4 only puts the account in upper case, and
// other numbers do nothing.
void WLOGIN::QVMoveMnu(int n) {
    if (n == 7) {
        HandlerScope scope(this);
        loginStep();
    } else if (n == 4) {
        edtQVVUsuario->setText(edtQVVUsuario->text().toUpper());
    }
}

bool WLOGIN::QVKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        frAnswer = QStringLiteral("N");
        RequestClose();
        return true;
    }
    return false;
}

// Takes the typed password out of the box and drops the site list. The combo's data then points at
// nothing until QVStart fills both again.
void WLOGIN::QVRelease() {
    edtQVVPassword->clear();
    sites_.clear();
}

// With singleAttempt set, the first refusal closes the screen with "N". Otherwise the screen stays
// open with what was typed, and focusAccount says whether the keyboard goes back to the account.
void WLOGIN::refused(const QString& message, bool focusAccount) {
    qv::ShowMessage(message, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    if (qv::security::Program().singleAttempt) {
        frAnswer = QStringLiteral("N");
        RequestClose();
        return;
    }
    if (focusAccount) QV_AXFUN::FocusFirstOf(this, {QStringLiteral("edtQVVUsuario")});
}

// The order of the steps matters: the directory is asked before the database is touched, so a
// wrong password opens no sessions, and frUser and frSite are changed only once the directory and
// the site have been accepted.
void WLOGIN::loginStep() {
    const QString account = qv::RTrim(edtQVVUsuario->text()).toUpper();
    QString password = qv::RTrim(edtQVVPassword->text());
    if (account.isEmpty() || password.isEmpty()) {
        refused(QStringLiteral("Usuario y Contraseña son obligatorios"), false);
        return;
    }

    // The directory decides whether account and password belong together.
    std::shared_ptr<STDlogin> dir;
    try {
        WS_LOGIN_WSLoginLdap client;
        // The directory gets the account in lower case and the database gets it in upper case:
        // "Abc1" is asked here as "abc1" and read on the site as "ABC1".
        dir = client.execute(account.toLower(), password);
    } catch (const qv::QvError& e) {
        // A directory that cannot be asked counts as a refusal, so with singleAttempt set it ends
        // the login as a wrong password would.
        refused(QStringLiteral("Error: No fue posible validar la cuenta con el servicio de directorio (") +
                    QString::number(e.number()) + QStringLiteral(") ") + e.text(),
                false);
        return;
    }
    if (!dir || dir->idLogin == 0) {
        refused(qv::security::Program().directoryRefusal, false);
        return;
    }

    // With nothing selected, currentData is an invalid QVariant and toInt gives 0, the same as the
    // entry for no sites. The upper bound keeps pos - 1 inside sites_.
    const int pos = cmbQVVSitios->currentData().toInt();
    if (pos < 1 || pos > int(sites_.size())) {
        refused(QStringLiteral("Error: No hay un Sitio de Base de Datos registrado para ingresar"), false);
        return;
    }
    frUser.UsuCta = account;
    frSite = sites_[size_t(pos - 1)];

    // The site's sessions first; the user record is read on the chosen site.
    short session = 3;
    QString found = QStringLiteral("N");
    try {
        PCREASESIONDB_MOD::Execute(frUser, frSite, session);
        // A database of other definitions than the program's is told, with
        // what its administrator does; the login ends as a refused one.
        if (const QString other = session == 0 ? qv::security::DefinitionsRefusal() : QString(); !other.isEmpty()) {
            password.fill(u' ');
            frUser.ForgetPasswords();
            rightsRefused_ = true;
            qv::ShowMessage(other, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            frAnswer = QStringLiteral("N");
            RequestClose();
            return;
        }
        if (session == 0) {
            POBTENUSUARIO_MOD::Execute(frApplication, account, frUser, found);
            if (qv::security::Program().keepsPwdIni) frUser.UsuPwdIni.clear();
            // Only for a user found on the site does the value derived from the typed password
            // take the place of UsuPwd; it goes back to the caller in frUser.
            if (found == u"S") frUser.UsuPwd = PENCRIPTAPLUS_MOD::DatabasePassword(frApplication, password);
        }
    } catch (const qv::QvError& e) {
        // shown by the standard trap (a fatal data-layer error ends the program there)
        password.fill(u' ');
        frUser.ForgetPasswords();
        // The server refuses the account its rights: said in words, and the
        // login ends as a refused one does (the administrator gives them).
        if (e.number() == qv::ErrFatalData && qvcsgral_MOD::NativeCode == 1031) {
            rightsRefused_ = true;
            qv::ShowMessage(e.text(), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            frAnswer = QStringLiteral("N");
            RequestClose();
            return;
        }
        // Other errors go to the standard trap. If it returns, the screen stays open with frAnswer
        // still "N", and the clerk can try again.
        int code = 0;
        QV_LOCFU_MOD::ErrorTrap(code, e);
        return;
    }
    password.fill(u' ');
    if (found == u"S" && session == 0) {
        frAnswer = QStringLiteral("S");
        // The session is started before the log entry and the work area; WUSUARIOS later takes the
        // clerk's own account from it.
        qv::security::Session::Start(account);
        PWRITEADMSYS_MOD::Execute(frApplication, QStringLiteral("Administracion\\UserLogin"), account);
        // The log entry is no condition of the login: a result other than 0 is told with its
        // cause, and the login goes on.
        if (const int logged =
                PREGOBJLOG_MOD::Execute(frApplication, QStringLiteral("***INICIO DE SESION***"), QStringLiteral("MNU"));
            logged != 0)
            qv::ShowMessage(QStringLiteral("No se registró el inicio de sesión en la bitácora del sistema: %1; la "
                                           "sesión sigue.")
                                .arg(qv::data::RefusalCause(logged)),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        edtQVVPassword->clear();
        // The confirmed branch, unit and warehouse are written into frUser, so this has to run
        // before the screen closes and hands frUser back.
        qv::security::ConfirmWorkArea(frUser);
        RequestClose();
        return;
    }
    // Reached when session is not 0 or the account is not on this site. One message serves both
    // cases, and the keyboard goes back to the account.
    refused(QStringLiteral("Error: No esta autorizado para ingresar al SISTEMA, verifique Cuenta y Contraseña"), true);
}
