// The settings places of a test are its own: a machine whose /etc/zep, whose
// user's ~/.config/ZEP and whose build folder beside the test program hold
// settings gives a test the same settings as an empty machine (none).
#include "tests/support/SettingsIsolation.h"

#include "runtime/core/IniFile.h"
#include "runtime/net/SOAPLocation.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

const QStringList kPrograms = {"UTERVAL", "UMOSKARIN", "UPELDORIX", "UKRAVEN"};

QString Clean(const QString& path) {
    const QFileInfo f(path);
    return f.exists() ? f.canonicalFilePath() : QDir::cleanPath(f.absoluteFilePath());
}

// What the programs read finds nothing: no INI file, no sites, no service
// locations, no printer settings, no per-user settings, no keys named by the
// environment. Run alone on any machine, and by the case below as a program
// started on a machine whose settings places are all filled with hostile
// files.
TEST(SettingsPlaces, AreTheTestsOwnAndEmpty) {
    const QStringList machine = zeptest::MachineSettingsFolders();
    for (const QString& folder : machine) std::printf("machine settings folder: %s\n", qPrintable(Clean(folder)));
    std::fflush(stdout);

    const QStringList places = qv::SettingsFolders();
    ASSERT_EQ(places.size(), 3);
    for (const QString& place : places) {
        EXPECT_TRUE(Clean(place).startsWith(Clean(zeptest::OwnSettingsRoot()) + u'/')) << place.toStdString();
        for (const QString& m : machine) EXPECT_NE(Clean(place), Clean(m));
    }
    for (const char* name : {"PREFERENCIAS.XML", "location.xml", "QVPRN.INI"})
        EXPECT_EQ(qv::FindSettingsFile(QString::fromLatin1(name)), QString()) << name;
    for (const QString& program : kPrograms) {
        EXPECT_EQ(QV_DISP_MOD::FindIniFile(qv::ProgramSettingsFolder(), program), QString()) << program.toStdString();
        EXPECT_TRUE(QSettings(QStringLiteral("ZEP"), program).allKeys().isEmpty()) << program.toStdString();
    }
    EXPECT_TRUE(QSettings(QStringLiteral("ZEP"), QStringLiteral("ZEP")).allKeys().isEmpty());
    for (const char* key : {"ZEP_SITE_KEY", "ZEP_SITE_KEY_FILE", "ZEP_DOCUMENT_KEY", "ZEP_DOCUMENT_KEY_FILE"})
        EXPECT_TRUE(qEnvironmentVariableIsEmpty(key)) << key;

    namespace soap = qv::net::SOAPParm_mod;
    soap::SetProgram(QStringLiteral("UTERVAL"));
    soap::SetLocationFile(QString());
    const qv::net::SOAPLocation* login = soap::FindLocation(QStringLiteral("WS_LOGIN_WSLoginLdap"));
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->Host, QString());   // the built-in entry, no host configured
    EXPECT_EQ(soap::FindLocation(QStringLiteral("Planted_WS")), nullptr);
    soap::ResetLocations();
}

bool Plant(const QString& path, const QByteArray& text) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

// Every settings file a program reads, each naming a planted host.
bool PlantSettings(const QString& folder) {
    const QByteArray ini = "[QVFiles]\nAuxPath=/planted\n\n[Database]\nEngine=postgres\nConnInfo=host=planted.example\n"
                           "\n[WebServiceHosts]\nrouter=planted.example\n";
    bool ok = true;
    for (const QString& program : kPrograms) ok = Plant(QDir(folder).filePath(program + ".INI"), ini) && ok;
    ok = Plant(QDir(folder).filePath("PREFERENCIAS.XML"),
               "<PREFERENCIAS><SITIOS><Sitio1_svc>planted</Sitio1_svc><Sitio1_srv>planted.example</Sitio1_srv>"
               "</SITIOS><WEBSERVICE3><WEBSERVER>planted.example</WEBSERVER></WEBSERVICE3></PREFERENCIAS>") && ok;
    ok = Plant(QDir(folder).filePath("location.xml"),
               "<QVLocations><QVLocation name=\"WS_LOGIN_WSLoginLdap\"><Common><host>planted.example</host></Common>"
               "</QVLocation><QVLocation name=\"Planted_WS\"><Common><host>planted.example</host></Common>"
               "</QVLocation></QVLocations>") && ok;
    ok = Plant(QDir(folder).filePath("QVPRN.INI"), "[Default]\nprinter=planted\n") && ok;
    return ok;
}

// The per-user settings of organisation "ZEP" and the keys of the user's folder.
bool PlantUserSettings(const QString& zepFolder) {
    bool ok = PlantSettings(zepFolder);
    for (const QString& app : QStringList{"ZEP"} + kPrograms)
        ok = Plant(QDir(zepFolder).filePath(app + ".conf"), "[FileDialogs]\nLastFolder=/planted\n") && ok;
    ok = Plant(QDir(zepFolder).filePath("site.key"), "00112233445566778899AABBCCDDEEFF\n") && ok;
    return ok;
}

// The machine's places filled in (the installation folder beside the
// program, the system's folder an administrator filled, the user's folder),
// as the programs find them when they are no test: the case above, run as a
// copy of this program in such a folder, still finds nothing.
TEST(SettingsPlaces, AMachinesFilledSettingsPlacesAreIgnored) {
    // beside the program: a link to this program in a folder of settings
    // (in the build folder, where a link can be made)
    QTemporaryDir installed(QCoreApplication::applicationDirPath() + QStringLiteral("/planted-XXXXXX"));
    ASSERT_TRUE(installed.isValid());
    const QString program = installed.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    // a hard link (a symbolic one would run from the build folder), or a copy
    // where none can be made
    if (::link(QFile::encodeName(QCoreApplication::applicationFilePath()).constData(),
               QFile::encodeName(program).constData()) != 0)
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), program));
    ASSERT_TRUE(PlantSettings(installed.path()));

    QTemporaryDir machine;
    ASSERT_TRUE(machine.isValid());
    const QString system = machine.filePath("etc/zep");
    const QString home = machine.filePath("home/clerk");
    const QString xdg = machine.filePath("xdg");
    ASSERT_TRUE(PlantSettings(system));
    ASSERT_TRUE(PlantUserSettings(home + "/.config/ZEP"));
    ASSERT_TRUE(PlantUserSettings(xdg + "/ZEP"));

    struct Case {
        const char* what;
        bool xdg;
    };
    for (const Case& c : {Case{"the user's folder under HOME", false}, Case{"the user's folder of XDG_CONFIG_HOME", true}}) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("ZEP_TEST_SETTINGS_ROOT"));   // a run of its own, as under CTest
        env.insert(QStringLiteral("HOME"), home);
        if (c.xdg) env.insert(QStringLiteral("XDG_CONFIG_HOME"), xdg);
        else env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        env.insert(QStringLiteral("ZEP_SYSTEM_CONFIG_DIR"), system);   // where this administrator keeps /etc/zep
        env.insert(QStringLiteral("ZEP_SITE_KEY_FILE"), home + "/.config/ZEP/site.key");
        env.insert(QStringLiteral("ZEP_DOCUMENT_KEY"), QStringLiteral("00112233445566778899aabbccddeeff"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, {QStringLiteral("--gtest_filter=SettingsPlaces.AreTheTestsOwnAndEmpty")});
        ASSERT_TRUE(p.waitForFinished(60000)) << "the program did not end";
        const QString out = QString::fromLocal8Bit(p.readAll());
        EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
        // the planted files were in the very places the program would read
        for (const QString& folder : {installed.path(), system, (c.xdg ? xdg : home + "/.config") + "/ZEP"})
            EXPECT_TRUE(out.contains(QStringLiteral("machine settings folder: ") + Clean(folder) + u'\n'))
                << folder.toStdString() << "\n" << out.toStdString();
    }
}

} // namespace
