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
// again on the same datastores) and gives result 3.

#include <QString>

class Usuario;
class Sitios_SitioItem;

namespace PCREASESIONDB_MOD {
// result: 0 connected, 2 no datastore attached, 3 refused.
void Execute(const Usuario& user, const Sitios_SitioItem& site, short& result);
// Forgets the remembered session (tests, a new data layer).
void Reset();
} // namespace PCREASESIONDB_MOD
