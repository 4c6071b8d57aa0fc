/*
 * Keeps one set of CFDI settings for the whole program and answers the questions that depend on
 * them: where the files go and how a print page is opened. The set is loaded at the first use and
 * can be replaced later as a whole. IsUuid stands apart and needs no settings.
 */
#include "revenue/cfdi/CfdiSettings.h"

#include "revenue/webcfdi/CfdiPrintPage.h"

#include "runtime/core/IniFile.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/ShellAccess.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace revenue::cfdi {

namespace {

// The INI file name must be known before the first call. If it is still empty then, the defaults
// stay in use until SetCurrent replaces them, as the load is not tried again.
Settings& store() {
    static Settings s = [] {
        return QV_DISP_MOD::IniFile.isEmpty() ? Settings{} : Load(QV_DISP_MOD::IniFile);
    }();
    return s;
}

const QString kSection = QStringLiteral("CFDI");

// A key that is not found leaves the value untouched, which is how the defaults survive.
void read(const qv::IniFile& ini, const char* key, QString& value) {
    if (const auto v = ini.Find(kSection, QString::fromLatin1(key))) value = *v;
}

// The key is the prefix joined to the part: "Fiscal" and "Street" read "FiscalStreet". One section
// can so hold several addresses.
void readAddress(const qv::IniFile& ini, const char* prefix, Address& a) {
    const QString p = QString::fromLatin1(prefix);
    const auto r = [&](const char* k, QString& v) {
        if (const auto x = ini.Find(kSection, p + QString::fromLatin1(k))) v = *x;
    };
    r("Street", a.street);
    r("Exterior", a.exterior);
    r("Colony", a.colony);
    r("Locality", a.locality);
    r("Municipality", a.municipality);
    r("State", a.state);
    r("PostalCode", a.postalCode);
}

} // namespace

const Settings& Current() { return store(); }
// The assignment goes into the same object, so references taken earlier from Current() see the new
// values.
void SetCurrent(const Settings& settings) { store() = settings; }

Settings Load(const QString& iniFile) {
    Settings s;
    const qv::IniFile ini(iniFile);
    read(ini, "CfdFolder", s.CfdFolder);
    read(ini, "AddendaNamespace", s.AddendaNamespace);
    read(ini, "AddendaSchemaLocation", s.AddendaSchemaLocation);
    read(ini, "OrganisationRfc", s.OrganisationRfc);
    read(ini, "OrganisationName", s.OrganisationName);
    read(ini, "AgencyRfc", s.AgencyRfc);
    read(ini, "AgencyName", s.AgencyName);
    read(ini, "SiblingName", s.SiblingName);
    readAddress(ini, "Fiscal", s.FiscalAddress);
    read(ini, "IssuerRegime", s.IssuerRegime);
    read(ini, "CreditorName", s.CreditorName);
    read(ini, "SpecialCustomerRfc", s.SpecialCustomerRfc);
    readAddress(ini, "SpecialCustomer", s.SpecialCustomerAddress);
    return s;
}

QString CfdFolderPath() {
    // ".\CFDs" and "./CFDs" alike: Windows separators become ours.
    QString path = Current().CfdFolder.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return QDir::cleanPath(
            QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("ZEP/CFDs")));
    // With the program started in /home/u/zep, ".\CFDs" becomes /home/u/zep/CFDs. A path that is
    // already absolute is kept, and cleanPath removes the "." and ".." parts.
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

bool OpenPrintPage(const QString& uuid, const QString& environment, bool tellUser) {
    const QString url = CfdiPrintPage::Url(environment, uuid);
    if (url.isEmpty()) {
        if (tellUser)
            qv::ShowMessage(QStringLiteral("No está configurado el servidor de impresión de CFDI."),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return false;
    }
    // The print host is a configured one: the shell may open it.
    const QString host = QUrl(url).host();
    // The host has to be on the list before the document is opened. It is added once, whatever its
    // case, and stays there for later openings.
    QStringList allowed = qv::AllowedHosts();
    if (!allowed.contains(host, Qt::CaseInsensitive)) {
        allowed << host;
        qv::SetAllowedHosts(allowed);
    }
    return clsQVShell().QVOpenDoc(url) == 0;
}

bool IsUuid(const QString& text) {
    const QString t = qv::Trim(text);
    if (t.size() != 36) return false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // The dashes stand after 8, 4, 4 and 4 digits, at positions 8, 13, 18 and 23 counted from
        // 0.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != QLatin1Char('-')) return false;
        } else if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                     (c >= QLatin1Char('A') && c <= QLatin1Char('F')))) {
            return false;
        }
    }
    return true;
}

} // namespace revenue::cfdi
