#pragma once
// The running program's table of web-service locations and the outcome of the
// last web-service or XML operation.
//
// The table is built at the first lookup: the program's built-in list (chosen
// with SetProgram; the hosts are deployment settings, see SetHost and
// LoadHostSettings), then the file "location.xml", root "QVLocations", which
// overrides and adds locations. The file is taken from the installation
// folder (beside the executable), else from the user's configuration folder
// (~/.config/ZEP), never from the folder the program was started in. A location named
// "LOC:" + host + base path in the file redirects every built-in location of
// that host and path.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace qv::net {

class QVXmlReader;
class QVHttpClient;
class SOAPLocation;

namespace SOAPParm_mod {

// Code and text of the last web-service or XML operation. Data types append
// their reading errors to the text.
extern int SoapErrCode;
extern QString SoapErrText;

int LastErrCode();
QString LastErrText();
// Line break used in the error texts (carriage return and line feed).
QString NewLine();

// The table's entry of that name (applying its group location), or nullptr
// with -20007 "Invalid location name.". The entry belongs to the table.
SOAPLocation* FindLocation(const QString& name);
// Sets host, port, base URL, secure flag, time-out and authentication of the
// client from the location; nothing when the name is unknown.
void ConfigureClient(const QString& name, QVHttpClient& client);
// Rebuilds the table from the built-in list and applies the opened location
// file (a reader that failed to open leaves the built-in list alone).
void LoadLocations(QVXmlReader& reader);
// Applies one section of a "QVLocation" element; returns the section's name.
QString ReadLocation(QVXmlReader& reader, SOAPLocation& location);
void ApplyGroup(SOAPLocation& location);

// --- Deployment -----------------------------------------------------------
// Which program's built-in list is used: "UTERVAL", "UMOSKARIN", "UPELDORIX"
// or "UKRAVEN" (an unknown name gives an empty list).
void SetProgram(const QString& program);
QString Program();
// Host of a role of the built-in lists: "router", "cloud", "budget",
// "budget_test", "systems", "supplier_portal", "cfd_storage",
// "maize_contract", "invoice_relation".
void SetHost(const QString& role, const QString& host);
QString Host(const QString& role);
// Reads the hosts from the section "WebServiceHosts" of an INI file
// (role=host lines).
void LoadHostSettings(const QString& iniFile);
// The location file; empty: "location.xml" where the top of this file says.
void SetLocationFile(const QString& path);
// Forgets the table: the next lookup builds it again (after a change of
// program, hosts or location file).
void ResetLocations();
// Names of every built-in location of the four programs, each once (a test
// or a demo writes a location file that points them all somewhere).
QStringList KnownLocationNames();

} // namespace SOAPParm_mod
} // namespace qv::net
