/*
 * Logs a user in from start values, without a login screen. Execute runs a chain of checks in a
 * fixed order: site key, directory, site session, database definitions, user record, version and
 * work area. The answer is "N" from the start and turns to "S" only after the last step, so each
 * early return is a refusal. The definitions, user and version checks come after the session move
 * because they must read the site's database. WorkAreaAllowed judges the user record just read.
 */
#include "security/PINICIASESIONMOD_MOD.h"

#include "security/DatabaseDefinitions.h"
#include "security/PCREASESIONDB_MOD.h"
#include "security/PINICIASESION_MOD.h"
#include "security/POBTENUSUARIO_MOD.h"
#include "security/PasswordKeys.h"
#include "security/STDlogin.h"
#include "security/SecurityProgram.h"
#include "security/Usuario.h"
#include "security/WSLoginLdap.h"

#include "runtime/core/Error.h"
#include "runtime/core/ErrorTrap.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/crypt/QVCrypt.h"

namespace PINICIASESIONMOD_MOD {

void Execute(const QString&, const QString& version, short branch, short unit, short warehouse,
             const QString& account, const QString& password, const QString& server, const QString& service,
             Usuario& user, Sitios_SitioItem& site, QString& answer) {
    const auto& p = qv::security::Program();
    answer = QStringLiteral("N");
    const QString acct = qv::security::NormalAccount(account);
    user.UsuCta = acct;
    QString keyProblem;
    if (!qv::crypt::QVCrypt::CheckSiteKey(&keyProblem)) {
        qv::ShowMessage(keyProblem, qv::MsgButtons::Ok, qv::MsgIcon::Critical);
        return;
    }

    std::shared_ptr<STDlogin> dir;
    try {
        WS_LOGIN_WSLoginLdap client;
        dir = client.execute(acct.toLower(), qv::RTrim(password));
    } catch (const qv::QvError& e) {
        // A directory service that fails is told apart from one that answers and refuses the
        // account, which gets the program's own refusal text below.
        qv::ShowMessage(QStringLiteral("Error: No fue posible validar la cuenta con el servicio de directorio (") +
                            QString::number(e.number()) + QStringLiteral(") ") + e.text(),
                        qv::MsgButtons::Ok, qv::MsgIcon::Critical);
        return;
    }
    // A missing answer, a zero idLogin and an empty account are refused alike, before a database
    // session is moved.
    if (!dir || dir->idLogin == 0 || acct.isEmpty()) {
        qv::ShowMessage(p.directoryRefusal, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }

    site.SitioSrv = server;
    site.SitioSvc = service;
    // Starts as refused, so only an explicit 0 from the session step lets the login go on.
    short session = 3;
    PCREASESIONDB_MOD::Execute(user, site, session);
    if (session != 0) return;
    if (const QString other = qv::security::DefinitionsRefusal(); !other.isEmpty()) {
        qv::ShowMessage(other, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return;
    }

    QString found;
    POBTENUSUARIO_MOD::Execute(p.launcherKeyTable, acct, user, found);
    // Comes before the test of found, so a clerk with an outdated program is told about the
    // version even if the account is not registered. VersionIsCurrent shows its own message.
    if (!PINICIASESION_MOD::VersionIsCurrent(version)) return;
    if (found == u"N") {
        qv::ShowMessage(QStringLiteral("ERROR: Usuario no se encuentra registrado."), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        return;
    }
    if (!WorkAreaAllowed(user, branch, unit)) {
        qv::ShowMessage(QStringLiteral("ERROR: El Área de Trabajo recibida (Sucursal %1, Unidad Operativa %2) no "
                                       "corresponde a la asignada al usuario %3.")
                            .arg(branch)
                            .arg(unit)
                            .arg(acct),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    try {
        // Deriving the database password can throw; the error is then trapped, the passwords in
        // the record are forgotten and the answer stays "N".
        user.UsuPwd = PENCRIPTAPLUS_MOD::DatabasePassword(p.launcherKeyTable, password);
    } catch (const qv::QvError& e) {
        int code = 0;
        QV_LOCFU_MOD::ErrorTrap(code, e);
        user.ForgetPasswords();
        return;
    }
    // The record takes the work area of the start values only now, after WorkAreaAllowed has
    // compared them with the home branch and unit.
    user.UsuSuc = branch;
    user.UsuUni = unit;
    user.UsuAlm = warehouse;
    answer = QStringLiteral("S");
    // From here on the session has an account, which PLOGIN_MOD needs to grant an option and
    // PREGOBJLOG_MOD to write a log row.
    qv::security::Session::Start(acct);
}

bool WorkAreaAllowed(const Usuario& user, short branch, short unit) {
    // as the work-area selection locks them: the home unit counts only under a home branch
    if (user.UsuSucOrigen <= 0) return true;
    // With home branch 3 and no home unit, (3, 7) is allowed and (4, 7) refused; with home unit 5
    // as well, (3, 7) is refused and (3, 5) allowed.
    if (branch != user.UsuSucOrigen) return false;
    return user.UsuUniOrigen <= 0 || unit == user.UsuUniOrigen;
}

} // namespace PINICIASESIONMOD_MOD
