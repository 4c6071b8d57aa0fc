#pragma once
// The login steps the four programs' main objects share in their start step,
// on the shell's start values, login answer and launcher flag:
//
//   if (!StartLogin(*this, kVersion, LoggedUser, Site)) {   // the login screen logged in
//       ...the environment of the site's service...
//       if (LoginRefused(*this)) return;
//       ...the work area of the user record...
//   }
//   if (!EndStartStep(*this, LoggedUser)) return;
//   ...the work area's names...

#include <QString>

class Usuario;
class Sitios_SitioItem;

namespace qv {
class ProgramShell;
}

namespace qv::security {

// Reads the program's launcher flag into the shell's LauncherFlag. "S": the
// module launcher logs the user in with the shell's start values (which it
// may change) and no environment is named; true. Otherwise the login screen
// logs the user in (the answer "S" or "N" in the shell's Answer); false.
[[nodiscard]] bool StartLogin(qv::ProgramShell& shell, const QString& version, Usuario& user, Sitios_SitioItem& site);

// A login the login screen refused (answer "N"): the typed password is wiped
// and the shell asked to close; true. False for a passed login.
[[nodiscard]] bool LoginRefused(qv::ProgramShell& shell);

// The end of the start step (EndStartStep of SecurityProgram.h): a refused
// session asks the shell to close (false); a passed one sets the shell's user
// to the session's account (true).
[[nodiscard]] bool EndStartStep(qv::ProgramShell& shell, Usuario& user);

} // namespace qv::security
