/*
 * Keeps settings and registry-style values in one QSettings store, and hands files, addresses and
 * commands to the desktop. QVOpenDoc and QVPrintDoc ask MayOpen first; what passes goes to
 * openWithDesktop, which uses the installed opener or else the desktop's launcher. MayOpen judges
 * by the host list and the noted files, which live in function-local statics for the whole run, so
 * hosts and written files must be registered before the document is asked for.
 */
#include "runtime/ui/ShellAccess.h"

#include "runtime/core/Message.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/Waits.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

namespace qv {

namespace {
QSettings settings() { return QSettings(QStringLiteral("ZEP"), QStringLiteral("ZEP")); }

// Empty by default, which means the real desktop; openWithDesktop tests for that on each call.
DesktopOpener& openerSlot() {
    static DesktopOpener o;
    return o;
}
QStringList& hostsSlot() {
    static QStringList h;
    return h;
}
// Tells a list that was never loaded from one that was set to nothing: once true, the INI file is
// not read again, even if the list is empty.
bool& hostsLoaded() {
    static bool b = false;
    return b;
}
// Holds absolute paths with symbolic links left unresolved. NoteWrittenFile and MayOpen must build
// them the same way or the lookup misses.
QSet<QString>& writtenSlot() {
    static QSet<QString> s;
    return s;
}

// Hands the address to the desktop's launcher and learns whether it was
// taken: a launcher that finds no program for it (no web browser) ends with
// an error status, which the desktop services of the toolkit do not report.
bool desktopOpen(const QUrl& url) {
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // Without the launcher, or without an application object to own the process, the toolkit's own
    // answer has to do.
    if (launcher.isEmpty() || !QCoreApplication::instance()) return QDesktopServices::openUrl(url);
    auto* p = new QProcess(QCoreApplication::instance());
    p->setProgram(launcher);
    p->setArguments({url.toString(QUrl::FullyEncoded)});
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    // The deletion waits for the event loop, so p can still be read below after it has finished.
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    p->start();
    // A process that fails to start does not emit finished, so it has to be released here.
    if (!p->waitForStarted(5000)) {
        p->deleteLater();
        return false;
    }
    // Most desktops pass the address on and the launcher ends at once; one
    // still running after a moment is running the program itself.
    if (!p->waitForFinished(3000)) return true;
    // Reached only when the launcher ended within the 3 seconds: a crash or any status other than
    // 0 means the address was not taken.
    return p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
}

bool openWithDesktop(const QString& target) {
    // An installed opener gets the target as it stands and its answer is final; the desktop is not
    // tried after it.
    if (openerSlot()) return openerSlot()(target);
    const QUrl url = target.startsWith(QLatin1String("http"), Qt::CaseInsensitive)
                         ? QUrl(target)
                         : QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    return desktopOpen(url);
}

// A prefix test that takes in https as well; the exact scheme is checked in MayOpen.
bool isHttp(const QString& t) { return t.trimmed().startsWith(QLatin1String("http"), Qt::CaseInsensitive); }

// Expects file in canonical form already, since only the folder is resolved here. A folder that
// does not exist resolves to an empty path and contains nothing.
bool insideFolder(const QString& file, const QString& folder) {
    // An empty QDir path stands for the current directory, so a folder left unconfigured would
    // otherwise admit whatever lies there.
    if (folder.trimmed().isEmpty()) return false;
    const QString f = QDir(folder).canonicalPath();
    // The added slash keeps sibling folders out: with /srv/data, the file /srv/data/a.txt is
    // inside and /srv/data2/a.txt is not.
    return !f.isEmpty() && (file == f || file.startsWith(f + QLatin1Char('/')));
}
} // namespace

QString GetSetting(const QString& section, const QString& key, const QString& def) {
    // Section and key are joined as "Administracion/UserLogin"; def comes back when nothing is
    // stored there.
    return settings().value(section + QLatin1Char('/') + key, def).toString();
}
void SaveSetting(const QString& section, const QString& key, const QString& value) {
    QSettings s = settings();
    s.setValue(section + QLatin1Char('/') + key, value);
}
void DeleteSetting(const QString& section, const QString& key) {
    QSettings s = settings();
    // QSettings also removes whatever is stored beneath this key.
    s.remove(section + QLatin1Char('/') + key);
}

// The caller can hand the returned opener back later to restore it; an empty one brings back the
// real desktop.
DesktopOpener SetDesktopOpener(DesktopOpener opener) {
    DesktopOpener prev = std::move(openerSlot());
    openerSlot() = std::move(opener);
    return prev;
}

bool OpenHelpTopic(const QString& topic) {
    QString folder = QV_DISP_MOD::HelpPath;
    if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath() + QStringLiteral("/help/");
    const QString file = QDir(folder).filePath(topic);
    if (topic.trimmed().isEmpty() || !QFileInfo(file).isFile()) {
        ShowMessage(QStringLiteral("No se encontró el tema de ayuda \"%1\" en la carpeta de ayuda %2.")
                        .arg(topic, QDir::toNativeSeparators(folder)),
                    MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    // False here means the desktop did not take the file; unlike a missing topic, that shows no
    // message.
    return openWithDesktop(file);
}

void SetAllowedHosts(const QStringList& hosts) {
    hostsSlot().clear();
    // Blank entries are dropped and the rest trimmed and lowercased, because MayOpen looks for the
    // lowercased host by exact match. " Intranet, ,Docs" split at the commas leaves "intranet" and
    // "docs".
    for (const QString& h : hosts)
        if (!h.trimmed().isEmpty()) hostsSlot() << h.trimmed().toLower();
    hostsLoaded() = true;
}

QStringList AllowedHosts() {
    // Loaded on first use. While the INI file's name is still empty nothing is marked as loaded,
    // so an early call does not fix an empty list for the rest of the run.
    if (!hostsLoaded() && !QV_DISP_MOD::IniFile.isEmpty()) {
        SetAllowedHosts(QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, QStringLiteral("Shell"),
                                                  QStringLiteral("AllowedHosts"))
                            .split(QLatin1Char(',')));
    }
    return hostsSlot();
}

void NoteWrittenFile(const QString& path) {
    const QString c = QFileInfo(path).absoluteFilePath();
    writtenSlot().insert(c);
}

// Sorts the text into address or file and applies the rule for each. The reason is written only on
// refusal and may be null.
bool MayOpen(const QString& target, QString* reason) {
    const QString t = target.trimmed();
    if (isHttp(t)) {
        const QUrl url(t);
        const QString scheme = url.scheme().toLower();
        const QString host = url.host().toLower();
        // The whole host name must be listed, so a subdomain needs its own entry; port and path
        // play no part.
        if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
            AllowedHosts().contains(host))
            return true;
        if (reason)
            *reason = QStringLiteral("La dirección \"%1\" no pertenece a un servidor configurado; no se abre.").arg(t);
        return false;
    }
    const QFileInfo fi(t);
    // A folder fails here too, with the same message as a missing file.
    if (!fi.isFile()) {
        if (reason) *reason = QStringLiteral("No existe el archivo \"%1\".").arg(t);
        return false;
    }
    // The program's configured folders are its own; in the temporary folder,
    // which every user and program shares, only the files it wrote count.
    const QString canon = fi.canonicalFilePath();
    const QStringList folders = {QV_DISP_MOD::DataPath, QV_DISP_MOD::AuxPath};
    // Canonical form is used for the folders, so a link placed inside one is judged by where it
    // leads; the noted files are compared by absolute path, as they were stored.
    bool ok = writtenSlot().contains(fi.absoluteFilePath());
    for (const QString& f : folders) ok = ok || insideFolder(canon, f);
    if (!ok && reason)
        *reason = QStringLiteral("El archivo \"%1\" no fue generado por el programa; no se abre.").arg(t);
    return ok;
}

} // namespace qv

// --- registry-style values ---

bool QVRegAcc::ParseKey(const QString& fullPath, QString* hive, QString* keyPath, QString* valueName,
                        bool showMessage) {
    static const char* const hives[] = {"HKEY_CLASSES_ROOT\\", "HKEY_CURRENT_USER\\",
                                        "HKEY_LOCAL_MACHINE\\", "HKEY_USERS\\"};
    const QString p = fullPath.trimmed();
    for (const char* h : hives) {
        const QString hs = QString::fromLatin1(h);
        // The hive is matched in any case and returned in the table's capitals, while key path and
        // value name keep the case they were typed in.
        if (p.toUpper().startsWith(hs)) {
            const QString rest = p.mid(hs.size());
            const int last = rest.lastIndexOf(QLatin1Char('\\'));
            // The last backslash divides key path from value name: "Software\ZEP\UserLogin" has it
            // at 12, giving "Software\ZEP" and "UserLogin". With none there is no key path, and
            // the outputs stay untouched.
            if (last < 0) break;
            *hive = hs.left(hs.size() - 1);
            *keyPath = rest.left(last);
            *valueName = rest.mid(last + 1);
            return true;
        }
    }
    if (showMessage) qv::ShowMessage(QStringLiteral("Invalid Registry Key"));
    return false;
}

namespace {
// Backslashes become QSettings group separators, as in
// "Registry/HKEY_CURRENT_USER/Software/ZEP/UserLogin". The "Registry/" prefix keeps these values
// apart from the sections of GetSetting.
QString regSettingKey(const QString& hive, const QString& keyPath, const QString& value) {
    QString k = hive + QLatin1Char('/') + keyPath + QLatin1Char('/') + value;
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QStringLiteral("Registry/") + k;
}
} // namespace

// An invalid path, after its message, and a value that was never stored both give an empty string.
QString QVRegAcc::ReadRegKey(const QString& fullPath) {
    QString hive, key, value;
    if (!ParseKey(fullPath, &hive, &key, &value)) return {};
    QSettings s(QStringLiteral("ZEP"), QStringLiteral("ZEP"));
    return s.value(regSettingKey(hive, key, value)).toString();
}

long QVRegAcc::WriteRegKey(const QString& fullPath, const QVariant& v) {
    QString hive, key, value;
    if (!ParseKey(fullPath, &hive, &key, &value)) return 1;
    QSettings s(QStringLiteral("ZEP"), QStringLiteral("ZEP"));
    // Anything but a string is stored as a whole number in text, so true becomes "1".
    if (v.typeId() == QMetaType::QString) s.setValue(regSettingKey(hive, key, value), v.toString());
    else s.setValue(regSettingKey(hive, key, value), QString::number(v.toInt()));
    // Written out at once, so that the status covers this write and can be returned as 0 or 1.
    s.sync();
    return s.status() == QSettings::NoError ? 0 : 1;
}

// Stores nothing: a key comes into being with its first value, so only the path is checked.
long QVRegAcc::CreateRegKey(const QString& fullPath) {
    QString hive, key, value;
    return ParseKey(fullPath, &hive, &key, &value) ? 0 : 1;
}

// --- desktop shell ---

long clsQVShell::QVExploreFolder(const QString& folder, QWidget*) {
    // A path that is not a folder is passed over silently; the result is 0 either way.
    if (QFileInfo(folder).isDir()) qv::openWithDesktop(QFileInfo(folder).absoluteFilePath());
    return 0;
}

long clsQVShell::QVOpenDoc(const QString& target, QWidget*) {
    QString reason;
    if (!qv::MayOpen(target, &reason)) {
        // A file that does not exist gives -1 with no message from here.
        if (qv::isHttp(target) || QFileInfo(target.trimmed()).isFile()) qv::ShowMessage(reason, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return -1;
    }
    if (qv::openWithDesktop(target.trimmed())) return 0;
    // Nothing on this machine opens it (no web browser, no program for the
    // file): the user gets the address to open it elsewhere.
    const QString t = target.trimmed();
    qv::ShowMessage(qv::isHttp(t) ? QStringLiteral("No se pudo abrir la página en un navegador de este equipo. "
                                                   "Ábrala en otro navegador con la dirección:\r\n%1")
                                        .arg(t)
                                  : QStringLiteral("No se pudo abrir el archivo con un programa de este equipo. "
                                                   "Ábralo con otro programa desde:\r\n%1")
                                        .arg(QDir::toNativeSeparators(QFileInfo(t).absoluteFilePath())),
                    qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    return -1;
}

long clsQVShell::QVShellApp(const QString& target, const QString& modalFlag, QWidget* owner) {
    // Empty or non-numeric text converts to 0 and so counts as not modal.
    if (modalFlag.trimmed().toDouble() != 0) {
        QVShellModal(target);
        return 0;
    }
    if (qv::MayOpen(target)) {
        QVOpenDoc(target, owner);
        return 0;
    }
    // Double quotes keep a path with spaces together as one argument. The program runs detached,
    // so its end is not waited for.
    const QStringList parts = QProcess::splitCommand(target);
    if (!parts.isEmpty()) QProcess::startDetached(parts.first(), parts.mid(1));
    return 0;
}

long clsQVShell::QVPrintDoc(const QString& doc, QWidget*) {
    QString reason;
    if (!qv::MayOpen(doc, &reason)) {
        qv::ShowMessage(reason, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return 0;
    }
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    // With lp the file goes straight to the print system; without it the document is opened, to be
    // printed from its own program.
    if (!lp.isEmpty()) QProcess::startDetached(lp, {doc.trimmed()});
    else qv::openWithDesktop(doc.trimmed());
    return 0;
}

long clsQVShell::QVShellModal(const QString& commandLine) {
    const QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty()) return 2;
    // Only a result of -1 is turned into 2; any other exit status of the program is reported as 0.
    return qv::RunAndWait(parts.first(), parts.mid(1)) == -1 ? 2 : 0;
}
