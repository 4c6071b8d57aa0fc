#pragma once
// Database sessions of a site: the Default datastore and the program's
// finance datastore are moved to the site's server and service with the
// credentials of that environment (ZEP.ZEPBD, passwords enciphered under
// their key and the installation's site key).
//
// PostgreSQL: server = host, service = database name. Embedded engine: the
// service names the folder of the database files; it must be the folder the
// program is configured with (the embedded engine has no other sessions), and
// an empty service means that folder.
//
// A refused connection puts the previous session back (so the user can try
// again on the same datastores) and gives result 3. Both datastores move, or
// neither: when the site refuses the finance datastore, the Default one goes
// back to its session as well, the clerk is told which datastore the site
// refused, and the result is 3.

#include <QString>

class Usuario;
class Sitios_SitioItem;

namespace PCREASESIONDB_MOD {
// result: 0 connected, 2 no datastore attached, 3 refused. The payables
// program has its own form (PayablesSession.h), which this runs for it.
void Execute(const Usuario& user, const Sitios_SitioItem& site, short& result);
// Forgets the remembered session (tests, a new data layer).
void Reset();

// Shared by both forms:
// Moves one datastore to the connection data and credentials (0 connected, 2
// no datastore attached, 3 refused); on refusal the previous session is put
// back.
[[nodiscard]] int MoveDatastore(const QString& datastore, const QString& connectionData, const QString& user,
                  const QString& password);
// ";HOST=" + server + ";DBQ=" + service + ";" of the site.
QString ConnectionData(const Sitios_SitioItem& site);
// On the embedded engine, whether the site names a folder other than the
// program's database (such a site is refused: nothing is moved).
[[nodiscard]] bool OnAnotherEmbeddedDatabase(const Sitios_SitioItem& site);
} // namespace PCREASESIONDB_MOD
