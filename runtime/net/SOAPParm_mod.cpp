#include "runtime/net/SOAPParm_mod.h"

#include "runtime/core/IniFile.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/SOAPLocation.h"
#include "runtime/net/XmlReader.h"

#include <QDir>
#include <QMap>
#include <memory>
#include <vector>

namespace qv::net::SOAPParm_mod {

int SoapErrCode = 0;
QString SoapErrText;

namespace {

struct BuiltIn {
    const char* name;
    const char* role;
    int port;
    const char* path;
};

// Built-in location lists, one per program. The hosts are settings by role.
const BuiltIn kUterval[] = {
    {"raridevodizido_FolioErogacion_WS", "budget_test", 80, "/zepV3/servlet/"},
    {"org_tempuri_RelacionFacturas", "invoice_relation", 8280, "/cfdi/servlet/"},
    {"org_tempuri_RelFactPrc", "invoice_relation", 8280, "/cfdi/servlet/"},
    {"org_tempuri_RelFactPrc2", "invoice_relation", 8280, "/cfdi/servlet/"},
    {"Nostrel_OPEAlmacenaCFD", "cfd_storage", 80, "/Nostrel/servlet/"},
    {"TUVA_WSinfoContratosZep", "maize_contract", 80, "/tuva/servlet/"},
    {"Web_CFDI_BuscaUUID", "supplier_portal", 80, "/cfdi/servlet/"},
    {"Web_CFDI_Main", "cloud", 80, "/cfdi/servlet/"},
    {"Web_CFDI_Polizas", "cloud", 80, "/cfdi/servlet/"},
    {"Web_CFDI_RelacionFacturas", "supplier_portal", 80, "/cfdi/servlet/"},
    {"Web_CFDI_keld151", "supplier_portal", 80, "/cfdi/servlet/"},
    {"WS_LOGIN_WSLoginLdap", "router", 80, "/webservices-qv10/servlet/"},
};
const BuiltIn kUmoskarin[] = {
    {"Pelvanox_PenaContra", "cloud", 80, "/PelvanoxJavaEnvironment/servlet/"},
    {"raridevodizido_AmpliaReduceAdCecopre_WS", "systems", 80, "/zepV3/servlet/"},
    {"raridevodizido_AutorizacionCecopre_WS", "budget", 7003, "/zepV3/servlet/"},
    {"raridevodizido_BuscaDisponibilidadCxp_WS", "budget", 7003, "/zepV3/servlet/"},
    {"raridevodizido_BuscaDisponibleCECOPRENAL_WS", "budget", 7003, "/zepV3/servlet/"},
    {"raridevodizido_ZavodNacional_BCBC", "budget", 7003, "/zepV3/servlet/"},
    {"raridevodizido_CreaAdecRemanentePartIntCap_WS", "budget", 7003, "/zepV3/servlet/"},
    {"raridevodizido_FolioZavodNacional_WS", "budget", 7003, "/zepV3/servlet/"},
    {"raridevodizido_FolioErogacion_WS", "budget", 7003, "/zepV3/servlet/"},
    {"Web_CFDI_Polizas", "cloud", 80, "/cfdi/servlet/"},
    {"WS_LOGIN_WSLoginLdap", "router", 80, "/webservices-qv10/servlet/"},
};
const BuiltIn kUpeldorix[] = {
    {"raridevodizido_BuscaDisponibleCECOPRENAL_WS", "budget", 80, "/zepV3/servlet/"},
    {"raridevodizido_FolioZavodNacional_WS", "budget", 80, "/zepV3/servlet/"},
    {"Web_CFDI_Polizas", "cloud", 80, "/cfdi/servlet/"},
    {"WS_LOGIN_WSLoginLdap", "cloud", 80, "/cloud-webservices-qv10/servlet/"},
};
const BuiltIn kUkraven[] = {
    {"Nostrel_OPEAlmacenaCFD", "cfd_storage", 80, "/Nostrel/servlet/"},
    {"Web_CFDI_Main", "cloud", 80, "/cfdi/servlet/"},
    {"WS_LOGIN_WSLoginLdap", "router", 80, "/cloud-webservices-qv10/servlet/"},
};

// A location whose port the file names outside 1-65535: it is not used.
constexpr int kBadPort = -2;

struct State {
    QString program;
    QMap<QString, QString> hosts;
    QString locationFile;
    QString loadedFrom;                 // the file the table was read from
    QMap<QString, QString> badPorts;    // location (lower case) -> the port text it gave
    bool loaded = false;
    std::vector<std::unique_ptr<SOAPLocation>> table;
};

State& state() {
    static State s;
    return s;
}

SOAPLocation* lookup(const QString& name) {
    for (auto& l : state().table)
        if (l->Name.compare(name, Qt::CaseInsensitive) == 0)
            return l.get();
    return nullptr;
}

// The numeric value of a setting's text; 0 when it is not a number.
int numberOf(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    int j = i;
    while (j < t.size() && t[j].isDigit())
        ++j;
    bool ok = false;
    const int v = t.left(j).toInt(&ok);
    return ok ? v : 0;
}

void addBuiltIns() {
    auto& s = state();
    const BuiltIn* begin = nullptr;
    size_t n = 0;
    auto pick = [&](const auto& list) { begin = list; n = std::size(list); };
    if (s.program.compare(u"UTERVAL", Qt::CaseInsensitive) == 0) pick(kUterval);
    else if (s.program.compare(u"UMOSKARIN", Qt::CaseInsensitive) == 0) pick(kUmoskarin);
    else if (s.program.compare(u"UPELDORIX", Qt::CaseInsensitive) == 0) pick(kUpeldorix);
    else if (s.program.compare(u"UKRAVEN", Qt::CaseInsensitive) == 0) pick(kUkraven);
    for (size_t i = 0; i < n; ++i) {
        auto l = std::make_unique<SOAPLocation>();
        l->Name = QString::fromUtf8(begin[i].name);
        l->Host = s.hosts.value(QString::fromUtf8(begin[i].role));
        l->Port = begin[i].port;
        l->setBaseURL(QString::fromUtf8(begin[i].path));
        l->Secure = 0;
        l->Timeout = 0;
        l->CancelOnError = 0;
        l->Authentication = false;
        l->AuthenticationMethod = 0;
        l->GroupLocation = QStringLiteral("LOC:") + l->Host + QString::fromUtf8(begin[i].path);
        s.table.push_back(std::move(l));
    }
}

void applySetting(SOAPLocation& loc, const QString& name, const QString& value) {
    const QString n = name.toLower();
    if (n == u"host") loc.Host = value;
    else if (n == u"port") {
        // A number beyond what a port can be is a fault of the file, not a
        // port to be cut to an int.
        const QString t = value.trimmed();
        int i = (t.startsWith(u'-') || t.startsWith(u'+')) ? 1 : 0;
        int j = i;
        while (j < t.size() && t[j].isDigit())
            ++j;
        const bool tooLong = j - i > 5;
        const int v = tooLong ? 0 : numberOf(t);
        if (tooLong || v < 0 || v > 65535) {
            loc.Port = kBadPort;
            state().badPorts[loc.Name.toLower()] = t;
        } else {
            loc.Port = v;
            state().badPorts.remove(loc.Name.toLower());
        }
    }
    else if (n == u"baseurl") loc.setBaseURL(value);
    else if (n == u"secure") loc.Secure = numberOf(value);
    else if (n == u"timeout") loc.Timeout = numberOf(value);
    else if (n == u"cancelonerror") loc.CancelOnError = numberOf(value);
}

void readAuthentication(QVXmlReader& r, SOAPLocation& loc) {
    loc.AuthenticationMethod = 0;
    if (r.IsSimple())
        return;
    const QString name = r.Name();
    int res;
    while ((res = r.Read()) > 0) {
        if (r.NodeType() == XmlNodeType::EndElement && r.Name() == name)
            break;
        if (r.NodeType() != XmlNodeType::StartElement)
            continue;
        if (!r.IsSimple()) {
            r.SkipElement();
            continue;
        }
        const QString n = r.LocalName().toLower();
        if (n == u"authenticationmethod") loc.AuthenticationMethod = numberOf(r.Value());
        else if (n == u"authenticationrealm") loc.AuthenticationRealm = r.Value();
        else if (n == u"authenticationuser") loc.AuthenticationUser = r.Value();
        else if (n == u"authenticationpassword") loc.AuthenticationPassword = r.Value();
    }
    // A location that names a user authenticates with it.
    loc.Authentication = !loc.AuthenticationUser.trimmed().isEmpty();
}

} // namespace

int LastErrCode() { return SoapErrCode; }
QString LastErrText() { return SoapErrText; }
QString NewLine() { return QStringLiteral("\r\n"); }

void ApplyGroup(SOAPLocation& loc) {
    if (loc.GroupLocation.isEmpty())
        return;
    SOAPLocation* g = lookup(loc.GroupLocation);
    if (!g || g == &loc)
        return;
    loc.Host = g->Host;
    loc.Port = g->Port;
    loc.setBaseURL(g->BaseURL());
    loc.Secure = g->Secure;
    loc.Timeout = g->Timeout;
    loc.CancelOnError = g->CancelOnError;
    loc.Authentication = g->Authentication;
    loc.AuthenticationMethod = g->AuthenticationMethod;
    loc.AuthenticationRealm = g->AuthenticationRealm;
    loc.AuthenticationUser = g->AuthenticationUser;
    loc.AuthenticationPassword = g->AuthenticationPassword;
}

QString ReadLocation(QVXmlReader& r, SOAPLocation& loc) {
    const QString section = r.Name();
    if (section == u"Authentication") {  // beside the sections as well as inside one
        readAuthentication(r, loc);
        return section;
    }
    if (r.IsSimple()) {  // a setting written directly under "QVLocation"
        applySetting(loc, section, r.Value());
        return section;
    }
    int res;
    while ((res = r.Read()) > 0) {
        if (r.NodeType() == XmlNodeType::EndElement && r.Name() == section)
            break;
        if (r.NodeType() != XmlNodeType::StartElement)
            continue;
        if (r.Name() == u"Authentication")
            readAuthentication(r, loc);
        else if (r.IsSimple())
            applySetting(loc, r.LocalName(), r.Value());
        else
            r.SkipElement();
    }
    return section;
}

void LoadLocations(QVXmlReader& r) {
    auto& s = state();
    s.loaded = true;
    s.table.clear();
    addBuiltIns();
    if (!r.Sound())  // no file, or a file that is not well-formed
        return;
    int res;
    while ((res = r.Read()) > 0)
        if (r.NodeType() == XmlNodeType::StartElement && r.Name() == u"QVLocations")
            break;
    if (res <= 0 || r.IsSimple())
        return;
    while ((res = r.Read()) > 0) {
        if (r.NodeType() == XmlNodeType::EndElement && r.Name() == u"QVLocations")
            break;
        if (r.NodeType() != XmlNodeType::StartElement)
            continue;
        if (r.Name() != u"QVLocation") {
            r.SkipElement();
            continue;
        }
        const QString name = r.AttributeByName(QStringLiteral("name"));
        SOAPLocation* loc = lookup(name);
        if (loc) {
            ApplyGroup(*loc);
        } else {
            auto l = std::make_unique<SOAPLocation>();
            l->Name = name;
            l->Host = QStringLiteral("localhost");
            l->Port = 80;
            l->Secure = 0;
            l->Timeout = 0;
            l->CancelOnError = 0;
            l->AuthenticationMethod = 0;
            loc = l.get();
            s.table.push_back(std::move(l));
        }
        loc->GroupLocation.clear();
        if (r.IsSimple())
            continue;
        while ((res = r.Read()) > 0) {
            if (r.NodeType() == XmlNodeType::EndElement && r.Name() == u"QVLocation")
                break;
            if (r.NodeType() == XmlNodeType::StartElement)
                ReadLocation(r, *loc);
        }
        if (res <= 0)
            break;
    }
}

SOAPLocation* FindLocation(const QString& name) {
    auto& s = state();
    if (!s.loaded) {
        QVXmlReader r;
        // Beside the program or in the user's configuration folder, never the
        // folder the program was started in.
        const QString file =
            s.locationFile.isEmpty() ? qv::FindSettingsFile(QStringLiteral("location.xml")) : s.locationFile;
        r.OpenFile(file);
        LoadLocations(r);
        s.loadedFrom = file;
    }
    SOAPLocation* loc = lookup(name);
    if (!loc) {
        SoapErrCode = -20007;
        SoapErrText = QStringLiteral("Invalid location name.");
        return nullptr;
    }
    ApplyGroup(*loc);
    if (loc->Port == kBadPort) {
        const QString own = loc->Name.toLower();
        const QString given = s.badPorts.contains(own) ? s.badPorts.value(own)
                                                       : s.badPorts.value(loc->GroupLocation.toLower());
        SoapErrCode = -20007;
        SoapErrText = QStringLiteral("%1: the port \"%2\" of location %3 is not between 1 and 65535.")
                          .arg(QDir::toNativeSeparators(s.loadedFrom), given, loc->Name);
        return nullptr;
    }
    SoapErrCode = 0;
    SoapErrText.clear();
    return loc;
}

void ConfigureClient(const QString& name, QVHttpClient& c) {
    SOAPLocation* loc = FindLocation(name);
    if (!loc)
        return;
    if (!loc->Host.trimmed().isEmpty()) c.Host = loc->Host.trimmed();
    if (loc->Port != -1) c.Port = loc->Port;
    if (!loc->BaseURL().isEmpty()) c.BaseURL = loc->BaseURL();
    if (loc->Secure != -1) c.Secure = loc->Secure;
    if (loc->Timeout != -1) c.Timeout = loc->Timeout;
    if (loc->Authentication) {
        c.Authentication = true;
        c.AuthenticationMethod = loc->AuthenticationMethod;
        c.AuthenticationRealm = loc->AuthenticationRealm;
        c.AuthenticationUser = loc->AuthenticationUser;
        c.AuthenticationPassword = loc->AuthenticationPassword;
    }
}

void SetProgram(const QString& program) {
    state().program = program;
    ResetLocations();
}
QString Program() { return state().program; }

void SetHost(const QString& role, const QString& host) {
    state().hosts[role] = host.trimmed();
    ResetLocations();
}
QString Host(const QString& role) { return state().hosts.value(role); }

void LoadHostSettings(const QString& iniFile) {
    const qv::IniFile ini(iniFile);
    const QString section = QStringLiteral("WebServiceHosts");
    for (const QString& key : ini.Keys(section))
        state().hosts[key] = ini.Value(section, key).trimmed();
    ResetLocations();
}

void SetLocationFile(const QString& path) {
    state().locationFile = path;
    ResetLocations();
}

void ResetLocations() {
    state().loaded = false;
    state().table.clear();
    state().badPorts.clear();
}

QStringList KnownLocationNames() {
    QStringList names;
    auto add = [&](const auto& list) {
        for (const BuiltIn& b : list)
            if (!names.contains(QString::fromUtf8(b.name)))
                names << QString::fromUtf8(b.name);
    };
    add(kUterval);
    add(kUmoskarin);
    add(kUpeldorix);
    add(kUkraven);
    return names;
}

} // namespace qv::net::SOAPParm_mod
