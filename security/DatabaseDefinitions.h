#pragma once
// Whether the database the login reached holds the definitions this program
// was built with: the fingerprint `zepdb create` and `zepdb upgrade` record
// in ZEP.ZEPDEFINICION, read once at the login (one small statement; the
// program's start reads nothing of it). A database of an earlier version is
// told to the clerk with what the database's administrator runs (`zepdb
// upgrade`), one of a later version with the version to install; either way
// the login ends as a refused one does.

#include <QString>

namespace qv::security {

// "" when the database holds these definitions; else what the clerk is told.
QString DefinitionsRefusal();

} // namespace qv::security
