/*
 * Runs the login part of a program's start step on the shell: StartLogin picks the launcher or the
 * login screen, LoginRefused ends a refused screen login early, and EndStartStep finishes the
 * step. The outcome travels in shell.Answer; StartLogin's return value only tells which way was
 * taken.
 */
#include "security/ShellLogin.h"

#include "security/PINICIASESIONMOD_MOD.h"
#include "security/PINICIASESION_MOD.h"
#include "security/PLOGIN_MOD.h"
#include "security/SecurityProgram.h"
#include "security/Usuario.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/ui/ProgramShell.h"

namespace qv::security {

bool StartLogin(qv::ProgramShell& shell, const QString& version, Usuario& user, Sitios_SitioItem& site) {
    const ProgramParams& p = Program();
    StartValues& v = shell.frValues;
    shell.LauncherFlag = PREADADMSYS_MOD::Read(p.launcherFlagKey);
    if (qv::RTrim(shell.LauncherFlag) == u"S") {
        PINICIASESIONMOD_MOD::Execute(p.launcherSystemName, version, v.SucCve, v.UopCve, v.AlmCve, v.User,
                                      v.Password, v.Server, v.Service, user, site, shell.Answer);
        shell.Environment.clear();
        return true;
    }
    PINICIASESION_MOD::Execute(p.application, version, user, site, shell.Answer);
    return false;
}

bool LoginRefused(qv::ProgramShell& shell) {
    if (qv::RTrim(shell.Answer) != u"N") return false;
    WipePassword(shell.frValues.Password);
    shell.RequestClose();
    return true;
}

bool EndStartStep(qv::ProgramShell& shell, Usuario& user) {
    // The QString as first argument selects the overload of SecurityProgram.h, so this is not a
    // recursion.
    if (!EndStartStep(shell.frValues.Password, user, shell.Answer)) {
        shell.RequestClose();
        return false;
    }
    // The session's account, in normal form, replaces the user name the shell started with.
    shell.frValues.User = Session::Account();
    return true;
}

} // namespace qv::security
