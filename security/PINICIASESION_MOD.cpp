#include "security/PINICIASESION_MOD.h"

#include "security/DatabaseDefinitions.h"
#include "security/PCHKVERSSRV_MOD.h"
#include "security/PLOGIN_MOD.h"
#include "security/POBTENUSUARIO_MOD.h"
#include "security/SecurityProgram.h"
#include "security/Usuario.h"
#include "security/WLOGIN.h"
#include "security/WUSUARIOS.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/crypt/QVCrypt.h"
#include "runtime/ui/StartProbe.h"

namespace PINICIASESION_MOD {

bool VersionIsCurrent(const QString& runningVersion) {
    QString current, newest, download;
    qv::Date released;
    PCHKVERSSRV_MOD::Execute(qv::security::Program().versionName, runningVersion, current, newest, released, download);
    if (qv::RTrim(current) == u"N") {
        PCHKVERSSRV_MOD::ReportOutdated(newest, released, download);
        return false;
    }
    return true;
}

void Execute(const QString& application, const QString& version, Usuario& user, Sitios_SitioItem& site,
             QString& answer) {
    QString app = application;
    QString keyProblem;
    if (!qv::crypt::QVCrypt::CheckSiteKey(&keyProblem)) {
        // a configuration error: no login can succeed without the site key
        qv::ShowMessage(keyProblem, qv::MsgButtons::Ok, qv::MsgIcon::Critical);
        answer = QStringLiteral("N");
        return;
    }
    bool rightsRefused = false;
    {
        qv::MarkStartPhase("shell");
        WLOGIN login;
        login.QVObjDsp(app, user, site, answer);
        rightsRefused = login.RightsRefused();
    }
    if (qv::RTrim(answer) != u"S") {
        // an account the server refuses reads no table: nothing more to ask
        if (rightsRefused) return;
        // Nothing is written in a database of other definitions than the
        // program's, nor any panel opened on it: the first use's either.
        if (const QString other = qv::security::DefinitionsRefusal(); !other.isEmpty()) {
            qv::ShowMessage(other, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            return;
        }
        if (POBTENUSUARIO_MOD::AnyUser()) return;
        // First use: nobody registered yet; the first account saved in the
        // user maintenance gets the administrator profile.
        qv::ShowMessage(QStringLiteral("No hay ADMINISTRADOR, se pondra al USUARIO que registre como ADMINISTRADOR"),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        PWRITEADMSYS_MOD::Execute(application, QStringLiteral("Administracion\\UserAdm"), QStringLiteral("<NONE>"));
        {
            QString sys = application, mode = QStringLiteral("U");
            WUSUARIOS users;
            users.QVObjDsp(sys, mode);
        }
        WLOGIN login;
        login.QVObjDsp(app, user, site, answer);
        if (qv::RTrim(answer) != u"S") return;
    }
    // The version is checked on every path that lets the user in.
    if (!VersionIsCurrent(version)) {
        answer = QStringLiteral("N");
        qv::security::Session::End();
        user.ForgetPasswords();
    }
}

} // namespace PINICIASESION_MOD
