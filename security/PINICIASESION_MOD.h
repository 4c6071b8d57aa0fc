#pragma once
// The interactive login of a program started by hand: the login screen, the
// first-use path (no account at all: the user maintenance registers the
// first administrator) and the version check.

#include <QString>

class Usuario;
class Sitios_SitioItem;

namespace PINICIASESION_MOD {
// answer "S" when the user may work; the user record and the chosen site are
// filled. version: the program's running version.
void Execute(const QString& application, const QString& version, Usuario& user, Sitios_SitioItem& site,
             QString& answer);
// The version check of a login; false (message shown, location opened) when outdated.
[[nodiscard]] bool VersionIsCurrent(const QString& runningVersion);
} // namespace PINICIASESION_MOD
