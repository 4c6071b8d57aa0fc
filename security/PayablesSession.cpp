/*
 * Chooses the user and password with which the Default datastore moves to a site, and makes the
 * move through PCREASESIONDB_MOD. The three environments sit in one process-wide store, filled by
 * the first Current() or by SetCurrent, and Execute compares the site's service with them.
 */
#include "security/PayablesSession.h"

#include "security/PCREASESIONDB_MOD.h"
#include "security/Usuario.h"

#include "runtime/core/IniFile.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <optional>

namespace qv::security::PayablesSession {

namespace {

std::optional<Settings>& store() {
    static std::optional<Settings> s;
    return s;
}

// Service and user lose the blanks around them; the password is kept as written, since a blank can
// be part of it.
Environment readEnvironment(const qv::IniFile& ini, const QString& name) {
    const QString section = QStringLiteral("UMOSKARIN");
    return {ini.Value(section, QStringLiteral("Service") + name).trimmed(),
            ini.Value(section, QStringLiteral("User") + name).trimmed(),
            ini.Value(section, QStringLiteral("Password") + name)};
}

} // namespace

Settings LoadSettings(const QString& iniFile) {
    const qv::IniFile ini(iniFile);
    return {readEnvironment(ini, QStringLiteral("Development")), readEnvironment(ini, QStringLiteral("QA")),
            readEnvironment(ini, QStringLiteral("Production"))};
}

// The reference points into store(), so don't hold it across Reset(), which destroys the settings
// behind it.
const Settings& Current() {
    if (!store()) store() = LoadSettings(QV_DISP_MOD::IniFile);
    return *store();
}

void SetCurrent(const Settings& settings) { store() = settings; }
void Reset() { store().reset(); }

void Execute(const Usuario&, const Sitios_SitioItem& site, short& result) {
    if (PCREASESIONDB_MOD::OnAnotherEmbeddedDatabase(site)) {
        result = 3;   // a site on another embedded database: refused, nothing moved
        return;
    }
    // The Default datastore's own credentials, unless the service is one of
    // the configured environments. An empty configured name selects nothing.
    const auto configured = qv::data::CurrentSettings().datastores.value(QStringLiteral("Default"));
    QString user = configured.user, password = configured.password;
    const QString service = qv::RTrim(site.SitioSvc);
    const Settings& s = Current();
    // Checked in this order, the first match wins. With QA's service configured as "ABC", a site
    // service "ABC  " is trimmed to "ABC" and takes the QA user; "abc" does not match it.
    for (const Environment* e : {&s.development, &s.qa, &s.production}) {
        if (!service.isEmpty() && service == e->service) {
            user = e->user;
            password = e->password;
            break;
        }
    }
    result = short(PCREASESIONDB_MOD::MoveDatastore(QStringLiteral("Default"), PCREASESIONDB_MOD::ConnectionData(site),
                                                    user, password));
    password.fill(u' ');
}

} // namespace qv::security::PayablesSession
