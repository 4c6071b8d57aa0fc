// The installation an administrator makes: `cmake --install` into a prefix
// puts the programs, the database tool and the desktop entries in their
// places, the installed tool makes a demo database, and the installed UTERVAL,
// configured only through the system's configuration folder, reaches its
// login window on a real X server. The Debian package passes lintian, and
// its version names the commit it was built from. An organisation's own
// database made by the earlier version, without the demo, is brought to this
// version's definitions and gets its first users, as the installed README
// tells, with the programs out of reach of the build.
#include "Installed.h"

#include "tests/support/BuildPaths.h"
#include "tests/support/TestDb.h"

#include "db/DefinitionsStamp.h"
#include "db/Schema.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLocale>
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

#include <libpq-fe.h>

namespace {

using installtest::Outcome;
using installtest::RunProgram;
using installtest::WritePrivate;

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
    // a manual page per command, compressed, headed by the package's
    // version and the date of its changelog entry
    QFile changelog(zeptest::SourceFile("install/changelog"));
    ASSERT_TRUE(changelog.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch signed_ =
        QRegularExpression(QStringLiteral("\n -- [^\n]*, (\\d{1,2} \\w{3} \\d{4}) ")).match(QString::fromUtf8(changelog.readAll()));
    ASSERT_TRUE(signed_.hasMatch());
    const QString date = QLocale(QLocale::English).toDate(signed_.captured(1), QStringLiteral("d MMM yyyy")).toString(Qt::ISODate);
    ASSERT_FALSE(date.isEmpty()) << signed_.captured(1).toStdString();
    for (const char* command : {"UTERVAL", "UMOSKARIN", "UPELDORIX", "UKRAVEN", "zepdb", "zepxls"}) {
        SCOPED_TRACE(command);
        const QString page = Installed(QStringLiteral("share/man/man1/%1.1.gz").arg(command));
        ASSERT_TRUE(QFileInfo::exists(page));
        const Outcome text = RunProgram(QStringLiteral("gzip"), {"-dc", page});
        EXPECT_TRUE(text.out.contains(QStringLiteral(".SH NAME\n%1 \\- ").arg(command))) << text.out.toStdString();
        EXPECT_TRUE(text.out.startsWith(QStringLiteral(".TH %1 1 \"%2\" \"zep %3\" ")
                                            .arg(QLatin1String(command), date, QString::fromLatin1(qv::db::PackageVersion()))))
            << text.out.section(u'\n', 0, 0).toStdString();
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
    ASSERT_TRUE(WritePrivate(QDir(system).filePath("UTERVAL.INI"),
                             QStringLiteral("[QVFiles]\nAuxPath=%1\n\n[Database]\nEngine=sqlite\nPath=%2\n\n"
                                            "[Datastore_Default]\nService=DEMO\n")
                                 .arg(root.filePath("srv"), data)
                                 .toUtf8()));
    ASSERT_TRUE(WritePrivate(QDir(system).filePath("PREFERENCIAS.XML"),
                             "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PREFERENCIAS><SITIOS><Sitio1_svc>DEMO</Sitio1_svc>"
                             "<Sitio1_srv>LOCAL</Sitio1_srv><Sitio1_dsc>Demo local</Sitio1_dsc></SITIOS></PREFERENCIAS>\n"));
    const QString home = root.filePath("home");
    ASSERT_TRUE(QDir().mkpath(home + "/.config"));

    const QString xwininfo = QStandardPaths::findExecutable("xwininfo");
    ASSERT_FALSE(xwininfo.isEmpty()) << "xwininfo (scripts/setup installs it)";
    QProcess server;
    QString display;
    ASSERT_NO_FATAL_FAILURE(installtest::StartXServer(server, QStringLiteral("1280x800x24"), display));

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
    QElapsedTimer clock;
    clock.start();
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

    // the project's version and the commit it was built from
    const QString commit = RunProgram(QStringLiteral("git"), {"-C", zeptest::SourceFile({}), "rev-parse", "--short=8", "HEAD"})
                               .out.trimmed();
    const QString version = RunProgram(QStringLiteral("dpkg-deb"), {"-f", deb, "Version"}).out.trimmed();
    EXPECT_TRUE(version.startsWith(QString::fromLatin1(qv::db::PackageVersion()) + QStringLiteral("+git")))
        << version.toStdString();
    EXPECT_TRUE(version.endsWith(u'.' + commit)) << version.toStdString() << " of commit " << commit.toStdString();
    // the version the package's own zepdb prints
    EXPECT_TRUE(RunProgram(zeptest::BuildFile("db/zepdb"), {"--version"}).out.startsWith(QStringLiteral("zepdb %1 (").arg(version)))
        << version.toStdString();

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
    for (const char* doc : {"README.md.gz", "settings.md.gz", "security.md.gz", "demo.md.gz", "departures.md.gz"})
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

// The package's version is the same whether the tree was cloned whole or
// with its last commit only (as CI clones it): worked out by the build's
// own step from a shallow clone of the tree's commit, it is the build's.
TEST(PackageTest, TheVersionIsTheSameFromAShallowClone) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString shallow = out.filePath("shallow");
    const Outcome cloned = RunProgram(QStringLiteral("git"),
                                      {"clone", "--quiet", "--depth", "1", "--no-local",
                                       QStringLiteral("file://") + zeptest::SourceFile({}), shallow},
                                      {}, 100000);
    ASSERT_EQ(cloned.exitCode, 0) << cloned.out.toStdString();
    const Outcome made = RunProgram(QStringLiteral("cmake"),
                                    {"-DSOURCE=" + shallow, "-DVERSION=" + QString::fromLatin1(qv::db::PackageVersion()),
                                     "-DTEXT=" + out.filePath("version"), "-DOUT=" + out.filePath("version.cpp"), "-P",
                                     zeptest::SourceFile("cmake/PackageVersion.cmake")});
    ASSERT_EQ(made.exitCode, 0) << made.out.toStdString();
    QFile fromShallow(out.filePath("version")), fromBuild(zeptest::BuildFile("package-version"));
    ASSERT_TRUE(fromShallow.open(QIODevice::ReadOnly));
    ASSERT_TRUE(fromBuild.open(QIODevice::ReadOnly));
    const QByteArray version = fromBuild.readAll();
    EXPECT_TRUE(version.startsWith(qv::db::PackageVersion() + QByteArray("+git"))) << version.toStdString();
    EXPECT_EQ(fromShallow.readAll(), version);
}

} // namespace

namespace {

using installtest::ServerStatement;
using installtest::Stop;

// An organisation's database made by the package's earlier version (1.0.0,
// whose definitions the data tests keep), without the demo, with the
// organisation's settings of the installed documents: the installed zepdb
// gives the clerks' accounts their rights and, run by the server's
// superuser, lets the first clerk's make the users' database users; the
// installed UTERVAL tells the first clerk that the database needs the new
// version's definitions, and what the administrator runs; the installed
// `zepdb upgrade` brings it up; the first clerk then makes the database's
// first user (who becomes the administrator) and a second clerk's from the
// login of the database without users, as README step 5 says (the second on
// the profile a new user stands on, "SOLO LAS OPCIONES MARCADAS EN
// PERMISOS", with two options ticked under "Permisos"), and each logs in with
// the user made: the second reaches an option ticked for it, and is refused
// one that is not.
class OrganisationDatabase : public installtest::InstalledDay {
protected:
    OrganisationDatabase()
        : InstalledDay({QStringLiteral("zep_org_"), QStringLiteral("ZEPORG"), QStringLiteral("Servidor central"),
                        {QStringLiteral("CAPTURA"), QStringLiteral("TESORERO")}}) {}
};

TEST_P(OrganisationDatabase, TheEarlierVersionsDatabaseIsBroughtUpAndGetsItsFirstUsers) {
    // The database as the earlier version's `zepdb create` made it, without
    // the demo; on the server owned by the account the README has make it.
    qv::db::Catalog earlier = qv::db::Catalog::FromFolder(zeptest::SourceFile("tests/data/definitions-1.0.0"));
    QString error;
    if (Pg()) {
        ASSERT_EQ(ServerStatement(QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(database, maker)), QString());
        ASSERT_TRUE(qv::db::CreatePostgres(earlier, On(maker), false, qv::db::Existing::Keep, &error)) << error.toStdString();
        const installtest::Outcome granted = Zepdb({"grant", "--pg", On(maker), accounts["ana"], accounts["luis"]});
        ASSERT_EQ(granted.exitCode, 0) << granted.out.toStdString();
        // the server's superuser lets the first clerk's account make the users' database users
        const installtest::Outcome roles = Zepdb({"roles", "--pg", superuser + " dbname=" + database, accounts["ana"]});
        ASSERT_EQ(roles.exitCode, 0) << roles.out.toStdString();
        EXPECT_TRUE(roles.out.contains(QStringLiteral("\"%1\" may save and delete the programs' users (their rows and their database users)").arg(accounts["ana"])))
            << roles.out.toStdString();
    } else {
        ASSERT_TRUE(qv::db::CreateSqlite(earlier, data, false, qv::db::Existing::Keep, &error)) << error.toStdString();
    }
    const QString upgrade = Pg() ? QStringLiteral("zepdb upgrade --pg \"dbname=%1 user=<administrador>\"").arg(database)
                                 : QStringLiteral("zepdb upgrade --sqlite %1").arg(data);
    try {
        // the new version's program on the earlier version's database
        auto clerk = Start("UTERVAL", "ana");
        clerk->Enter(User("CAPTURA"), "Captura1");
        clerk->AnswerUntil(upgrade);
        clerk->WaitEnd();
        EXPECT_EQ(clerk->answered.size(), 1) << clerk->answered.join(u'|').toStdString();
        EXPECT_TRUE(clerk->answered.value(0).contains(QStringLiteral("tiene las definiciones de una versión anterior del sistema")))
            << clerk->answered.join(u'|').toStdString();
        EXPECT_EQ(clerk->ExitCode(), 0) << clerk->Said().toStdString();
    } catch (const Stop&) {
    }
    const installtest::Outcome upgraded = Zepdb(QStringList{"upgrade"} + (Pg() ? QStringList{"--pg", On(maker)} : QStringList{"--sqlite", data}));
    ASSERT_EQ(upgraded.exitCode, 0) << upgraded.out.toStdString();
    EXPECT_TRUE(upgraded.out.contains(QStringLiteral("brought to the definitions %1 (zep %2)")
                                          .arg(qv::db::Catalog::Builtin().shortFingerprint(),
                                               QString::fromLatin1(qv::db::PackageVersion()))))
        << upgraded.out.toStdString();
    EXPECT_TRUE(upgraded.out.contains(QStringLiteral("added %1 of the system's own rows")
                                          .arg(qv::db::Catalog::Builtin().baseStatements.size())))
        << upgraded.out.toStdString();
    EXPECT_FALSE(upgraded.out.contains(QStringLiteral("WARNING"))) << upgraded.out.toStdString();

    // The database has no user: the first clerk makes the first (the
    // administrator) and the second clerk's, from the login.
    try {
        auto clerk = Start("UTERVAL", "ana");
        clerk->Enter(User("CAPTURA"), "Captura1");
        clerk->AnswerUntil("No esta autorizado para ingresar al SISTEMA");
        clerk->Click("Cancelar");
        clerk->AnswerUntil("No hay ADMINISTRADOR, se pondra al USUARIO que registre como ADMINISTRADOR");
        clerk->WaitScreen("WUSUARIOS");
        // README step 5: the first user; then each clerk's, on the profile
        // a new user stands on, with the options ticked under "Permisos"
        const struct {
            QString account;
            const char *name, *password;
            QStringList options;   // ticked for it
        } users[] = {{User("CAPTURA"), "ANA CAPTURISTA", "Captura1", {}},
                     {User("TESORERO"), "LUIS TESORERO", "Tesorero1", {"Vtabco", "Capdis"}}};
        for (const auto& u : users) {
            clerk->Do({{"op", "activate"}}, "the program's window");
            clerk->WaitUntil([](const QJsonObject& s) { return s["frameActive"].toBool(); }, "the window active");
            clerk->Do({{"op", "widget"}, {"name", "edtQVVUsuario"}}, "the account");
            clerk->Press(Qt::Key_A, true);
            clerk->TypeInto("edtQVVUsuario", u.account);
            clerk->Press(Qt::Key_Tab);
            clerk->TypeInto("edtQVVNombre", QString::fromLatin1(u.name));
            clerk->Press(Qt::Key_Tab);
            clerk->TypeInto("edtQVVPassword", QString::fromLatin1(u.password));
            clerk->Press(Qt::Key_Tab);
            clerk->TypeInto("edtQVVPwdconf", QString::fromLatin1(u.password));
            if (!u.options.isEmpty()) {
                clerk->Choose("dynQVVPercve", "SOLO LAS OPCIONES MARCADAS EN PERMISOS");
                clerk->Do({{"op", "tab"}, {"tabs", "cTab16"}, {"caption", "Permisos"}}, "the tab Permisos");
                for (const QString& option : u.options) {
                    int row = -1;
                    clerk->WaitUntil(
                        [&](const QJsonObject&) {
                            const QJsonArray ids =
                                clerk->Do({{"op", "rows"}, {"grid", "ctrS25gs"}, {"column", 0}}, "the options")["rows"].toArray();
                            for (int i = 0; i < ids.size() && row < 0; ++i)
                                if (ids[i].toString() == option) row = i;
                            return row >= 0;
                        },
                        "the option " + option + " listed");
                    clerk->Do({{"op", "cell"}, {"grid", "ctrS25gs"}, {"row", row}, {"column", 2}}, "the option's box");
                    clerk->Press(Qt::Key_Space);
                }
            }
            clerk->Click("Guardar");
            clerk->WaitUntil([](const QJsonObject& s) { return s["focus"].toString() == u"edtQVVUsuario"; },
                             "the account's box again, the user saved");
        }
        clerk->Click("Cerrar");
        clerk->WaitScreen("WLOGIN");
        // the first user logs in: the administrator reaches any option
        clerk->Login(User("CAPTURA"), "Captura1");
        clerk->Menu({"Catálogos", "Bancos"});
        clerk->WaitScreen("TVTABCO");
        clerk->Quit();
        EXPECT_EQ(clerk->ExitCode(), 0) << clerk->Said().toStdString();
    } catch (const Stop&) {
    }
    // the second clerk with the second user, in another program: the
    // options ticked for it open, any other is refused
    try {
        auto clerk = Start("UKRAVEN", "luis");
        clerk->Login(User("TESORERO"), "Tesorero1");
        clerk->Menu({"Catálogos", "Bancos"});
        clerk->WaitScreen("TVTABCO");
        clerk->Quit();
        EXPECT_EQ(clerk->ExitCode(), 0) << clerk->Said().toStdString();
    } catch (const Stop&) {
    }
    try {
        auto clerk = Start("UKRAVEN", "luis");
        clerk->Login(User("TESORERO"), "Tesorero1");
        clerk->Menu({"Catálogos", "Partidas"});
        clerk->AnswerUntil("No esta Autorizado para Utilizar esta Opcion");
        clerk->Quit();
        EXPECT_EQ(clerk->ExitCode(), 0) << clerk->Said().toStdString();
    } catch (const Stop&) {
    }
    // one column of a statement's rows on the organisation's database, joined by ","
    const auto peek = [&](const QString& sql) {
        QStringList values;
        PGconn* c = PQconnectdb((superuser + " dbname=" + database).toUtf8().constData());
        PGresult* r = PQexec(c, sql.toUtf8().constData());
        for (int i = 0; PQresultStatus(r) == PGRES_TUPLES_OK && i < PQntuples(r); ++i)
            values << QString::fromUtf8(PQgetvalue(r, i, 0));
        PQclear(r);
        PQfinish(c);
        return values.join(u',');
    };
    if (Pg()) {
        const QString captura = User("CAPTURA"), tesorero = User("TESORERO");
        EXPECT_EQ(peek("SELECT UsuCta || ' ' || PerCve FROM zep.usuarios ORDER BY 1"),
                  QStringLiteral("%1 1,%2 0").arg(captura, tesorero));
        EXPECT_EQ(peek("SELECT UsuCta || ' ' || OpcID FROM zep.usuario1 ORDER BY 1"),
                  QStringLiteral("%1 Capdis,%1 Vtabco").arg(tesorero));
        EXPECT_EQ(peek(QStringLiteral("SELECT r.rolname FROM pg_roles r JOIN pg_auth_members m ON m.member = r.oid WHERE "
                                      "m.roleid = 'zep_usuarios'::regrole AND r.rolname IN ('%1', '%2') AND "
                                      "r.rolcanlogin ORDER BY 1").arg(captura, tesorero)),
                  QStringLiteral("%1,%2").arg(captura, tesorero))
            << "each user's database user";
        EXPECT_EQ(peek(QStringLiteral("SELECT rolcreaterole FROM pg_roles WHERE rolname = '%1'").arg(accounts["ana"])), "f")
            << "no clerk's account makes roles itself";
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, OrganisationDatabase, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
