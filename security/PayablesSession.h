#pragma once
// Database sessions of a site in the payables program (UMOSKARIN): only the
// Default datastore moves to the site's server and service. The credentials
// do not come from the database: three environments (development, QA,
// production) are configured, each with its service name, user and password;
// a site whose service (right-trimmed, compared exactly) is one of the three
// connects with that environment's user and password, any other site with
// the user and password the Default datastore is configured with. The other
// datastores keep their start-up connection.
//
// Settings: the program's INI file, section "UMOSKARIN", keys
// ServiceDevelopment, UserDevelopment, PasswordDevelopment, ServiceQA,
// UserQA, PasswordQA, ServiceProduction, UserProduction, PasswordProduction.
// The file holds passwords: readable by its owner only.

#include <QString>

class Usuario;
class Sitios_SitioItem;

namespace qv::security::PayablesSession {

struct Environment {
    QString service;    // the site's service that selects it
    QString user;
    QString password;
};

struct Settings {
    Environment development, qa, production;
};

// Reads the three environments from an INI file.
Settings LoadSettings(const QString& iniFile);
// The settings in use: read from the program's INI file at first use, or set.
const Settings& Current();
void SetCurrent(const Settings& settings);
// Forgets them: the next use reads the INI file again.
void Reset();

// result: 0 connected, 2 no datastore attached, 3 refused (the previous
// session is put back). The user record is accepted and not used.
void Execute(const Usuario& user, const Sitios_SitioItem& site, short& result);

} // namespace qv::security::PayablesSession
