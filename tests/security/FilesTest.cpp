// The files the programs trust: every reader of the program's INI file takes
// values as written, the web-service locations and the database sites come
// only from the installation's or the user's configuration folder, and the
// start values' parameter file is found and loses its password.

#include "tests/support/QtPrint.h"

#include "revenue/cfdi/CfdiSettings.h"
#include "runtime/core/Error.h"
#include "runtime/core/IniFile.h"
#include "runtime/data/DataLayer.h"
#include "runtime/net/SOAPLocation.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "security/WLOGIN.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ProgramIni, EveryReaderTakesValuesAsWritten) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("UTERVAL.INI");
    writeFile(ini, "[Database]\n"
                   "Engine=postgres\n"
                   "ConnInfo=host=db password=ab;cd\n"
                   "[Datastore_Default]\n"
                   "User=zep\n"
                   "Password=\" a\\b,c;d \"\n"
                   "Service=zep;prod\n"
                   "[UTERVAL]\n"
                   "PrivilegedUsers=ANA, LUIS\n"
                   "ServiceDevelopment=svc;dev\n"
                   "[WebServiceHosts]\n"
                   "cloud=cloud;1.example\n"
                   "[CFDI]\n"
                   "CfdFolder=.\\CFDs;x\n"
                   "OrganisationName=\" Org, S.A. \"\n");
    const QString savedIni = QV_DISP_MOD::IniFile;
    QV_DISP_MOD::IniFile = ini;

    // It holds passwords: refused while others can read it, naming it.
    ASSERT_TRUE(QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    try {
        qv::data::LoadDataSettings(ini);
        ADD_FAILURE() << "a settings file with passwords that others can read was taken";
    } catch (const qv::QvError& e) {
        EXPECT_TRUE(e.text().contains(QDir::toNativeSeparators(ini))) << e.text().toStdString();
    }
    ASSERT_TRUE(QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    const auto data = qv::data::LoadDataSettings(ini);
    qv::net::SOAPParm_mod::LoadHostSettings(ini);
    const auto cfdi = revenue::cfdi::Load(ini);
    struct Case {
        const char* reader;
        QString value, expected;
    };
    const Case cases[] = {
        {"[Database] ConnInfo", data.connInfo, "host=db password=ab;cd"},
        {"[Datastore_Default] Password", data.datastores.value("Default").password, " a\\b,c;d "},
        {"[Datastore_Default] Service", data.datastores.value("Default").service, "zep;prod"},
        // the shell's settings (and the other [QVFiles] and [Shell] readers) go through ReadIniValue
        {"shell ServiceDevelopment", QV_DISP_MOD::ReadIniValue(ini, "UTERVAL", "ServiceDevelopment"), "svc;dev"},
        {"shell PrivilegedUsers", QV_DISP_MOD::ReadIniValue(ini, "UTERVAL", "PrivilegedUsers"), "ANA, LUIS"},
        {"web-service host", qv::net::SOAPParm_mod::Host("cloud"), "cloud;1.example"},
        {"CFDI CfdFolder", cfdi.CfdFolder, ".\\CFDs;x"},
        {"CFDI OrganisationName", cfdi.OrganisationName, " Org, S.A. "},
        {"ReadIniValue", QV_DISP_MOD::ReadIniValue(ini, "database", "connINFO"), "host=db password=ab;cd"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.reader;
    EXPECT_EQ(data.engine, qv::data::Engine::Postgres);

    // written back by the data layer, read again unchanged
    ASSERT_TRUE(qv::data::SaveDataSettings(ini, data));
    EXPECT_EQ(qv::data::LoadDataSettings(ini).datastores.value("Default").password, " a\\b,c;d ");
    EXPECT_EQ(qv::IniFile(ini).Value("CFDI", "CfdFolder"), ".\\CFDs;x");   // the other sections stay

    QV_DISP_MOD::IniFile = savedIni;
    qv::net::SOAPParm_mod::SetHost("cloud", QString());
}

TEST(SettingsFiles, NeverTakenFromTheFolderTheProgramStartsIn) {
    namespace soap = qv::net::SOAPParm_mod;
    QTemporaryDir start;
    const QString savedCurrent = QDir::currentPath();
    const QString config = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath("ZEP");
    ASSERT_TRUE(QDir().mkpath(config));
    // the system's configuration folder of an installed package
    QTemporaryDir system;
    const QByteArray previousSystem = qgetenv("ZEP_SYSTEM_CONFIG_DIR");
    qputenv("ZEP_SYSTEM_CONFIG_DIR", system.path().toLocal8Bit());
    const auto locations = [](int port) {
        return QStringLiteral("<QVLocations><QVLocation name=\"WS_LOGIN_WSLoginLdap\"><Common><host>planted.example</host>"
                              "<port>%1</port></Common></QVLocation></QVLocations>")
            .arg(port)
            .toUtf8();
    };
    // a planted pair of files in the folder the program is started from
    writeFile(start.filePath("location.xml"), locations(1111));
    writeFile(start.filePath("PREFERENCIAS.XML"), "<PREFERENCIAS><SITIOS><Sitio1_svc>x</Sitio1_svc></SITIOS></PREFERENCIAS>");
    ASSERT_TRUE(QDir::setCurrent(start.path()));
    soap::SetProgram("UTERVAL");
    soap::SetLocationFile(QString());
    WLOGIN::SetPreferencesFile(QString());

    // each case adds its folder's files to those of the cases before it
    struct Case {
        const char* what;
        QString folder;
        int port;
        QString prefs;
        QString ini;
    };
    const Case cases[] = {
        {"only the planted files", {}, 80, QDir(qv::SettingsFolders().first()).filePath("PREFERENCIAS.XML"), {}},
        {"the user's configuration folder", config, 2222, QDir(config).filePath("PREFERENCIAS.XML"),
         QDir(config).filePath("UTERVAL.INI")},
        {"the system's folder, read before the user's", system.path(), 3333, system.filePath("PREFERENCIAS.XML"),
         system.filePath("UTERVAL.INI")},
    };
    writeFile(start.filePath("UTERVAL.INI"), "[QVFiles]\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.folder.isEmpty()) {
            writeFile(QDir(c.folder).filePath("location.xml"), locations(c.port));
            writeFile(QDir(c.folder).filePath("PREFERENCIAS.XML"), "<PREFERENCIAS/>");
            writeFile(QDir(c.folder).filePath("UTERVAL.INI"), "[QVFiles]\n");
        }
        EXPECT_EQ(QV_DISP_MOD::FindIniFile(qv::ProgramSettingsFolder(), "UTERVAL"), c.ini);
        soap::ResetLocations();
        const qv::net::SOAPLocation* l = soap::FindLocation("WS_LOGIN_WSLoginLdap");
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->Port, c.port);
        EXPECT_EQ(WLOGIN::PreferencesFile(), c.prefs);
        EXPECT_FALSE(WLOGIN::PreferencesFile().startsWith(start.path()));
    }
    // the installation folder is looked at first
    EXPECT_EQ(qv::SettingsFolders(), QStringList({qv::ProgramSettingsFolder(), system.path(), config}));
    qunsetenv("ZEP_SYSTEM_CONFIG_DIR");
    EXPECT_EQ(qv::SettingsFolders().value(1), "/etc/zep");
    qputenv("ZEP_SYSTEM_CONFIG_DIR", previousSystem);   // the test's own again

    QFile::remove(QDir(config).filePath("location.xml"));
    QFile::remove(QDir(config).filePath("PREFERENCIAS.XML"));
    QFile::remove(QDir(config).filePath("UTERVAL.INI"));
    QDir::setCurrent(savedCurrent);
    soap::ResetLocations();
}

TEST(StartValues, ParameterFileWithBlanksIsFoundAndLosesItsPassword) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("datos del lanzador"));
    const QString file = dir.filePath("datos del lanzador/inicio.txt");
    QByteArray program = "UTERVAL", arg = file.toLocal8Bit();
    char* argv[] = {program.data(), arg.data(), nullptr};
    const QString commandLine = QV_DISP_MOD::CommandLineText(2, argv);
    ASSERT_TRUE(commandLine.startsWith(u'"')) << commandLine.toStdString();   // quoted for its blanks

    struct Case {
        const char* what;
        QByteArray content;
        short branch;
        QString user;
        QByteArray after;
    };
    const Case cases[] = {
        {"seven values", "1\r\n1\r\n7\r\n\"captura\"\r\n\"Captura1\"\r\n\"LOCAL\"\r\n\"demo\"\r\n", 1, "captura",
         "1\r\n1\r\n7\r\n\"captura\"\r\n\"\"\r\n\"LOCAL\"\r\n\"demo\"\r\n"},
        {"branch that is no number", "uno\r\n1\r\n7\r\n\"captura\"\r\n\"Captura1\"\r\n", 0, "",
         "uno\r\n1\r\n7\r\n\"captura\"\r\n\"\"\r\n"},
        {"branch beyond 16 bits", "40000\r\n1\r\n7\r\n\"captura\"\r\n\"Captura1\"\r\n", 0, "",
         "40000\r\n1\r\n7\r\n\"captura\"\r\n\"\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(file, c.content);
        qv::StartValues v;
        QString cmd = commandLine;
        QV_DISP_MOD::ReadStartValues(cmd, v);
        EXPECT_EQ(v.SucCve, c.branch);
        EXPECT_EQ(v.User, c.user);
        EXPECT_EQ(readFile(file), c.after);
    }
}

} // namespace
