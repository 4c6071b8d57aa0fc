#pragma once
// The session of the module launcher: the start values are checked with the
// directory, the site's sessions opened, the user record read there and the
// version checked; no screen, no setting, no log row.

#include <QString>

class Usuario;
class Sitios_SitioItem;

namespace PINICIASESIONMOD_MOD {
void Execute(const QString& systemName, const QString& version, short branch, short unit, short warehouse,
             const QString& account, const QString& password, const QString& server, const QString& service,
             Usuario& user, Sitios_SitioItem& site, QString& answer);
} // namespace PINICIASESIONMOD_MOD
