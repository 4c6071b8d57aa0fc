// The installation an administrator makes: `cmake --install` into a prefix
// puts the programs, the database tool and the desktop entries in their
// places, the installed tool makes a demo database, and the installed UTERVAL,
// configured only through the system's configuration folder, reaches its
// login window on a real X server. The Debian package passes lintian.
#include "tests/support/BuildPaths.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
};

// Waits until the program has nothing left to handle: its main thread asleep
// and not woken once in a tenth of a second. A posted event, a timer that
// is due or a window-system event wakes it, so what it was going to show by
// now is shown. False when it keeps working past the deadline.
bool WaitHandledEverything(qint64 pid, int deadlineMs) {
    // The main thread's state and how often it was switched out.
    const auto sample = [pid] {
        QFile f(QStringLiteral("/proc/%1/task/%1/status").arg(pid));
        if (!f.open(QIODevice::ReadOnly)) return QString();
        QString state, switches;
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.startsWith("State:")) state = QString::fromLatin1(line.mid(6)).trimmed().left(1);
            else if (line.contains("ctxt_switches:")) switches += QString::fromLatin1(line).section(u':', 1).trimmed() + u' ';
        }
        return state + u' ' + switches;
    };
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < deadlineMs) {
        const QString before = sample();
        QThread::msleep(100);
        if (before.startsWith(u'S') && sample() == before) return true;
    }
    return false;
}

Outcome RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env = {},
               int timeoutMs = 60000) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!env.isEmpty()) p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {-1, program + QStringLiteral(" did not end in time: ") + QString::fromUtf8(p.readAll())};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

void WriteFile(const QString& path, const QByteArray& bytes, bool privateFile = false) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    if (privateFile) f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(bytes);
}

class InstallTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        prefix = root.filePath("usr");
        // stripped, as the package's programs are
        const Outcome install =
            RunProgram(QStringLiteral("cmake"), {"--install", BuildFile({}), "--prefix", prefix, "--strip"});
        ASSERT_EQ(install.exitCode, 0) << install.out.toStdString();
    }
    QString BuildFile(const QString& relative) { return zeptest::BuildFile(relative); }
    QString Installed(const QString& relative) const { return QDir(prefix).filePath(relative); }

    QTemporaryDir root;
    QString prefix;
};

TEST_F(InstallTest, ProgramsAndDesktopEntriesAreInTheirPlaces) {
    const char* programs[] = {"UTERVAL", "UMOSKARIN", "UPELDORIX", "UKRAVEN"};
    for (const char* program : programs) {
        SCOPED_TRACE(program);
        EXPECT_TRUE(QFileInfo(Installed(QStringLiteral("bin/") + program)).isExecutable());
        const QString entry = Installed(QStringLiteral("share/applications/zep-%1.desktop").arg(QString(program).toLower()));
        ASSERT_TRUE(QFileInfo::exists(entry));
        const QSettings desktop(entry, QSettings::IniFormat);
        EXPECT_EQ(desktop.value("Desktop Entry/Exec").toString(), program) << "the program of the PATH";
        EXPECT_EQ(desktop.value("Desktop Entry/Icon").toString(), "zep");
        const Outcome valid = RunProgram(QStringLiteral("desktop-file-validate"), {entry});
        EXPECT_EQ(valid.exitCode, 0) << "desktop-file-validate (scripts/setup installs it): " << valid.out.toStdString();
    }
    // the programs start the workbook reader from beside themselves
    EXPECT_TRUE(QFileInfo(Installed("bin/zepxls")).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(Installed("share/icons/hicolor/scalable/apps/zep.svg")));
    EXPECT_TRUE(QFileInfo::exists(Installed("share/icons/hicolor/48x48/apps/zep.png")));
    EXPECT_TRUE(QFileInfo::exists(Installed("share/doc/zep/copyright")));
    // the simulator and the stand-ins of outside programs stay in the build
    for (const char* left : {"zepsim", "UVESK", "Quenlith", "KAZOPT"})
        EXPECT_FALSE(QFileInfo::exists(Installed(QStringLiteral("bin/") + left))) << left;
    // the tax authority's schemas in the package's data folder
    EXPECT_TRUE(QFileInfo::exists(Installed("share/zep/sat-schemas/cfdi33-with-complements.xsd")));
    EXPECT_TRUE(QFileInfo::exists(Installed("share/zep/sat-schemas/www.sat.gob.mx/sitio_internet/cfd/3/cfdv32.xsd")));
    // a manual page per command, compressed
    for (const char* command : {"UTERVAL", "UMOSKARIN", "UPELDORIX", "UKRAVEN", "zepdb", "zepxls"}) {
        SCOPED_TRACE(command);
        const QString page = Installed(QStringLiteral("share/man/man1/%1.1.gz").arg(command));
        ASSERT_TRUE(QFileInfo::exists(page));
        const Outcome text = RunProgram(QStringLiteral("gzip"), {"-dc", page});
        EXPECT_TRUE(text.out.contains(QStringLiteral(".SH NAME\n%1 \\- ").arg(command))) << text.out.toStdString();
    }
}

// The libraries an ELF file asks the dynamic loader for at its start.
QStringList NeededLibraries(const QString& file) {
    const Outcome dynamic = RunProgram(QStringLiteral("readelf"), {"-d", file});
    QStringList needed;
    static const QRegularExpression entry(QStringLiteral("\\(NEEDED\\)\\s+Shared library: \\[([^\\]]+)\\]"));
    for (auto m = entry.globalMatch(dynamic.out); m.hasNext();) needed << m.next().captured(1);
    return needed;
}

TEST_F(InstallTest, QtsNetworkAndPrintSupportComeWithTheirModulesNotWithThePrograms) {
    // The modules in the package's private folder, libraries to map, not
    // programs to run, each bringing its part of Qt; the programs do not
    // load those parts at start.
    const struct {
        const char* module;
        const char* qt;
    } modules[] = {
        {"lib/zep/modules/libzepnet.so", "libQt6Network.so.6"},         // the web-service calls
        {"lib/zep/modules/libzepprint.so", "libQt6PrintSupport.so.6"},  // the printers
    };
    for (const auto& m : modules) {
        SCOPED_TRACE(m.module);
        const QString module = Installed(QString::fromLatin1(m.module));
        ASSERT_TRUE(QFileInfo::exists(module));
        EXPECT_EQ(QFileInfo(module).permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther),
                  QFileDevice::Permissions());
        const QStringList moduleNeeds = NeededLibraries(module);
        EXPECT_TRUE(moduleNeeds.contains(QLatin1String(m.qt))) << moduleNeeds.join(' ').toStdString();
        for (const char* program : {"UTERVAL", "UMOSKARIN", "UPELDORIX", "UKRAVEN"}) {
            const QStringList needs = NeededLibraries(Installed(QStringLiteral("bin/") + program));
            EXPECT_TRUE(needs.contains("libQt6Widgets.so.6")) << program << ": " << needs.join(' ').toStdString();
            EXPECT_FALSE(needs.contains(QLatin1String(m.qt))) << program << ": " << needs.join(' ').toStdString();
        }
    }
}

// What an installed file names of the build's own folders (the build folder
// and the source folder): every text of the file, in 8 or 16 bits a
// character (a Qt string literal), that holds one of them, less the source
// places the sanitizers record for their reports (a source file, or a
// lambda's type named by its place), which nothing looks up.
QStringList BuildPlacesIn(const QString& file, const QStringList& folders) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("cannot read ") + file};
    const QByteArray bytes = f.readAll();
    QStringList found;
    for (const QString& folder : folders) {
        const QRegularExpression sourcePlace(QRegularExpression::escape(folder) +
                                             QStringLiteral("/[^\\s'\"():]*\\.(cpp|cc|c|h|hpp)(:\\d+(:\\d+)?)?"));
        for (const int width : {1, 2}) {
            const QByteArray needle =
                width == 1 ? folder.toUtf8()
                           : QByteArray(reinterpret_cast<const char*>(folder.utf16()), folder.size() * 2);
            const auto printable = [&](qsizetype i) {
                return i >= 0 && i + width <= bytes.size() && bytes[i] >= 0x20 && bytes[i] < 0x7f &&
                       (width == 1 || bytes[i + 1] == 0);
            };
            for (qsizetype at = bytes.indexOf(needle); at >= 0; at = bytes.indexOf(needle, at + needle.size())) {
                qsizetype from = at, to = at;
                while (printable(from - width)) from -= width;
                while (printable(to)) to += width;
                QString text;
                for (qsizetype i = from; i < to; i += width) text += QLatin1Char(bytes[i]);
                if (text.remove(sourcePlace).contains(folder) && !found.contains(text)) found << text;
            }
        }
    }
    return found;
}

TEST_F(InstallTest, NoInstalledFileNamesAFolderOfTheBuild) {
    // A program that found its schemas or its workbook reader in the build
    // would work on the build machine only.
    const QStringList folders{QDir(BuildFile({})).canonicalPath(), QDir(zeptest::SourceFile({})).canonicalPath()};
    int files = 0;
    QDirIterator it(prefix, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        ++files;
        const QStringList places = BuildPlacesIn(file, folders);
        EXPECT_TRUE(places.isEmpty()) << file.toStdString() << " names " << places.join(" | ").left(2000).toStdString();
    }
    EXPECT_GT(files, 20);
}

TEST_F(InstallTest, InstalledUtervalReachesItsLoginWithTheSystemSettings) {
    // the installed tool carries the table definitions and the demo rows
    const QString data = root.filePath("srv/data");
    const Outcome created = RunProgram(Installed("bin/zepdb"), {"create", "--sqlite", data, "--demo"});
    ASSERT_EQ(created.exitCode, 0) << created.out.toStdString();

    // the organisation's settings in the system's folder; nothing beside the
    // program nor in the user's folder
    const QString system = root.filePath("etc/zep");
    ASSERT_TRUE(QDir().mkpath(system));
    WriteFile(QDir(system).filePath("UTERVAL.INI"),
              QStringLiteral("[QVFiles]\nAuxPath=%1\n\n[Database]\nEngine=sqlite\nPath=%2\n\n[Datastore_Default]\n"
                             "Service=DEMO\n")
                  .arg(root.filePath("srv"), data)
                  .toUtf8(),
              true);
    WriteFile(QDir(system).filePath("PREFERENCIAS.XML"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PREFERENCIAS><SITIOS><Sitio1_svc>DEMO</Sitio1_svc>"
              "<Sitio1_srv>LOCAL</Sitio1_srv><Sitio1_dsc>Demo local</Sitio1_dsc></SITIOS></PREFERENCIAS>\n",
              true);
    const QString home = root.filePath("home");
    ASSERT_TRUE(QDir().mkpath(home + "/.config"));

    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    const QString xwininfo = QStandardPaths::findExecutable("xwininfo");
    ASSERT_FALSE(xvfb.isEmpty() || xwininfo.isEmpty()) << "Xvfb and xwininfo (scripts/setup installs them)";
    QProcess server;
    server.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x800x24"});
    ASSERT_TRUE(server.waitForStarted(10000));
    QElapsedTimer clock;
    clock.start();
    QString display;
    while (display.isEmpty() && clock.elapsed() < 20000 && server.state() == QProcess::Running) {
        server.waitForReadyRead(500);
        display = QString::fromLatin1(server.readAllStandardOutput()).trimmed();
    }
    ASSERT_FALSE(display.isEmpty()) << "Xvfb gave no display: " << server.readAllStandardError().toStdString();
    display.prepend(u':');

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "ZEP_SITE_KEY_FILE", "ZEP_DOCUMENT_KEY_FILE", "XDG_CONFIG_HOME"})
        env.remove(name);
    env.insert("DISPLAY", display);
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("ZEP_SYSTEM_CONFIG_DIR", system);
    env.insert("ZEP_SITE_KEY", "00112233445566778899AABBCCDDEEFF");
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(Installed("bin/UTERVAL"), {});
    ASSERT_TRUE(program.waitForStarted(10000));

    QProcessEnvironment xenv = QProcessEnvironment::systemEnvironment();
    xenv.insert("DISPLAY", display);
    // The login is a window of the program's frame ("Acceso al Sistema"
    // inside "Menú Principal"), which the X server does not list; a message
    // (a missing or unreadable setting, a database that does not open) is a
    // window of its own with the program's name, and no frame comes.
    const auto topLevels = [&] {
        const QString tree = RunProgram(xwininfo, {"-root", "-tree"}, xenv, 10000).out;
        QStringList shown;
        for (const QString& line : tree.split(u'\n'))
            if (line.contains("(\"UTERVAL\" \"UTERVAL\")")) shown << line.section(u'"', 1, 1);
        return shown;
    };
    QStringList shown;
    clock.restart();
    while (!shown.contains("Menú Principal") && clock.elapsed() < 60000 && program.state() == QProcess::Running) {
        QThread::msleep(300);
        shown = topLevels();
    }
    // the login is what the frame shows, with nothing in front of it
    EXPECT_TRUE(WaitHandledEverything(program.processId(), 20000)) << "the program never rests";
    shown = topLevels();
    const QString said = QString::fromUtf8(program.readAll());
    EXPECT_EQ(shown, QStringList{"Menú Principal"}) << "the program said: " << said.toStdString();
    program.kill();
    program.waitForFinished(10000);
    server.terminate();
    if (!server.waitForFinished(10000)) server.kill();
}

} // namespace

namespace {

// The Debian package made from the build: its dependencies and lintian's
// verdict (no error, no warning).
TEST(PackageTest, DebianPackageDependsOnItsLibrariesAndFontsAndPassesLintian) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const Outcome packed = RunProgram(QStringLiteral("cpack"),
                                      {"-G", "DEB", "-B", out.path(), "--config", zeptest::BuildFile("CPackConfig.cmake")},
                                      {}, 100000);
    ASSERT_EQ(packed.exitCode, 0) << packed.out.toStdString();
    const QStringList debs = QDir(out.path()).entryList({"*.deb"}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << packed.out.toStdString();
    const QString deb = QDir(out.path()).filePath(debs.first());

    const Outcome depends = RunProgram(QStringLiteral("dpkg-deb"), {"-f", deb, "Depends"});
    // (Qt's network module is needed by the module of the web-service calls,
    // its print support by the printing module)
    for (const char* needed : {"fonts-dejavu-core", "fonts-liberation", "libqt6widgets6", "libqt6network6",
                               "libqt6printsupport6", "libpq5", "libsqlite3-0", "libssl3", "libxlsxwriter4",
                               "libminizip1", "libxml2"})
        EXPECT_EQ(depends.out.count(QRegularExpression(QStringLiteral("(^|[ ,|])%1([ ,(]|$)")
                                                           .arg(QRegularExpression::escape(QString::fromLatin1(needed))))),
                  1)
            << needed << " once in: " << depends.out.toStdString();
    // nothing recommended that the programs do not use (a recommended
    // package's own recommendations come with it)
    EXPECT_EQ(RunProgram(QStringLiteral("dpkg-deb"), {"-f", deb, "Recommends"}).out.trimmed(), "");
    EXPECT_EQ(RunProgram(QStringLiteral("dpkg-deb"), {"-f", deb, "Suggests"}).out.trimmed(), "xdg-utils");
    const Outcome files = RunProgram(QStringLiteral("dpkg-deb"), {"-c", deb});
    EXPECT_TRUE(files.out.contains("./usr/bin/UTERVAL")) << files.out.toStdString();
    EXPECT_FALSE(files.out.contains("zepsim")) << "the simulator stays out of the package";

    for (const char* file : {"./usr/share/man/man1/UTERVAL.1.gz", "./usr/share/man/man1/zepdb.1.gz",
                             "./usr/share/zep/sat-schemas/cfdi33-with-complements.xsd", "./usr/lib/zep/modules/libzepnet.so",
                             "./usr/lib/zep/modules/libzepprint.so"})
        EXPECT_TRUE(files.out.contains(file)) << file;

    // The documents an administrator and a clerk are sent to are in the
    // package, and every document an installed file cites is there, named
    // where the package puts it (never a folder of the source tree).
    QTemporaryDir unpacked;
    ASSERT_TRUE(unpacked.isValid());
    ASSERT_EQ(RunProgram(QStringLiteral("dpkg-deb"), {"-x", deb, unpacked.path()}).exitCode, 0);
    for (const char* doc : {"README.md.gz", "settings.md.gz", "security.md.gz", "demo.md.gz"})
        EXPECT_TRUE(QFileInfo::exists(unpacked.filePath(QStringLiteral("usr/share/doc/zep/") + QLatin1String(doc))))
            << doc;
    const QRegularExpression cited(QStringLiteral("/usr/share/doc/zep/[A-Za-z0-9_./-]*[A-Za-z0-9_/]"));
    const QRegularExpression sourceTree(QStringLiteral("(^|[^/A-Za-z])(docs/[a-z]+\\.md|db/README\\.md)"));
    int citations = 0;
    for (QDirIterator it(unpacked.filePath("usr/share"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        if (!file.contains("/doc/") && !file.contains("/man/") && !file.endsWith(".desktop")) continue;
        QString text;
        if (file.endsWith(".gz")) {
            text = RunProgram(QStringLiteral("gzip"), {"-dc", file}).out;
        } else {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
            text = QString::fromUtf8(f.readAll());
        }
        const QString name = QDir(unpacked.path()).relativeFilePath(file);
        EXPECT_FALSE(text.contains(sourceTree)) << name.toStdString() << " cites a document of the source tree";
        for (auto m = cited.globalMatch(text); m.hasNext(); ++citations) {
            const QString path = m.next().captured(0);
            EXPECT_TRUE(QFileInfo::exists(unpacked.path() + path))
                << name.toStdString() << " cites " << path.toStdString() << ", which the package does not install";
        }
    }
    EXPECT_GT(citations, 10) << "the installed README and examples cite the installed documents";

    const Outcome lint = RunProgram(QStringLiteral("lintian"), {"--fail-on", "error,warning", deb}, {}, 100000);
    EXPECT_EQ(lint.exitCode, 0) << "lintian (scripts/setup installs it): " << lint.out.toStdString();
    EXPECT_FALSE(lint.out.contains(QRegularExpression("^[EW]: ", QRegularExpression::MultilineOption)))
        << lint.out.toStdString();
}

} // namespace
