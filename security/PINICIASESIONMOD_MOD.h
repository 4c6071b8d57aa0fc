#pragma once
// The session of the module launcher: the start values are checked with the
// directory, the site's sessions opened, the user record read there and the
// version checked; no screen, no setting, no log row.
//
// The work area of the start values is accepted only when the user's own
// record allows it: a user with a home branch works in that branch, one who
// also has a home unit in that unit (as the work-area selection of the
// interactive login fixes them). The start values come from a file or a
// command line anyone can write, so they are not trusted for more.

#include <QString>

class Usuario;
class Sitios_SitioItem;

namespace PINICIASESIONMOD_MOD {
void Execute(const QString& systemName, const QString& version, short branch, short unit, short warehouse,
             const QString& account, const QString& password, const QString& server, const QString& service,
             Usuario& user, Sitios_SitioItem& site, QString& answer);
// Whether the user's record allows the work area (branch, unit).
[[nodiscard]] bool WorkAreaAllowed(const Usuario& user, short branch, short unit);
} // namespace PINICIASESIONMOD_MOD
