#pragma once
// Per-user settings, help topics, and handing documents, addresses and
// programs to the desktop.
//
// Settings: QSettings of organisation "ZEP", application "ZEP"; values are
// addressed by section and key ("Administracion", "UserLogin"), or by a full
// registry-style path through QVRegAcc ("HKEY_CURRENT_USER\Software\...\Value").
//
// Documents and addresses: only http(s) addresses to a configured host, and
// the program's own files (inside its configured data and auxiliary folders,
// or noted with NoteWrittenFile, which is the only way a file of the shared
// temporary folder counts), are opened; others are refused with a message.
// When nothing on the machine opens what was asked (no web browser), a
// message gives the user the address to open elsewhere. Hosts are configured
// in the program's INI file, section "Shell", key "AllowedHosts"
// (comma-separated), or with SetAllowedHosts.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QWidget;

namespace qv {

// --- per-user settings ---
QString GetSetting(const QString& section, const QString& key, const QString& def = {});
void SaveSetting(const QString& section, const QString& key, const QString& value);
void DeleteSetting(const QString& section, const QString& key);

// --- help ---
// Opens a help topic file of the help folder; a clear message when it is missing.
// Returns true when the topic was handed to the viewer.
bool OpenHelpTopic(const QString& topic);
// How a file or address is handed to the desktop (default: QDesktopServices).
// Tests intercept it. Returns the previous opener.
using DesktopOpener = std::function<bool(const QString& fileOrUrl)>;
DesktopOpener SetDesktopOpener(DesktopOpener opener);

// --- what the shell may open ---
void SetAllowedHosts(const QStringList& hosts);
QStringList AllowedHosts();
// A file the program wrote (reports, exported spreadsheets, XML).
void NoteWrittenFile(const QString& path);
// Whether a text may be opened; when not, reason holds the message.
bool MayOpen(const QString& fileOrUrl, QString* reason = nullptr);

} // namespace qv

// Registry-style values over the per-user settings. The path is the hive, the
// key path and the value name separated by backslashes, for example
// "HKEY_CURRENT_USER\Software\ZEP\Administracion\UserLogin"; numbers read
// back as decimal text.
class QVRegAcc {
public:
    QString ReadRegKey(const QString& fullPath);
    long WriteRegKey(const QString& fullPath, const QVariant& value);
    long CreateRegKey(const QString& fullPath);
    // Splits a path; false (and the message "Invalid Registry Key") when it is not valid.
    static bool ParseKey(const QString& fullPath, QString* hive, QString* keyPath, QString* valueName,
                         bool showMessage = true);
};

class clsQVShell {
public:
    long QVExploreFolder(const QString& folder, QWidget* owner = nullptr);
    // 0 when handed to the desktop, -1 when refused, the file is missing or
    // nothing on the machine opens it (the user is told, with the address).
    long QVOpenDoc(const QString& docOrUrl, QWidget* owner = nullptr);
    long QVShellApp(const QString& target, const QString& modalFlag, QWidget* owner = nullptr);
    long QVPrintDoc(const QString& doc, QWidget* owner = nullptr);
    // Starts the command line (program and arguments, no command shell) and
    // waits for its end; 0 when done, non-zero when it could not start.
    long QVShellModal(const QString& commandLine);
};
