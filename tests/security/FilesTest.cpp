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
#include <QFileDevice>
#include <QStandardPaths>
#include <QStringList>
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

// Several clerks on one machine, as the settings documents arrange it: the
// organisation's /etc/zep/<PROGRAM>.INI, readable by all and without a
// password, gives the settings; each clerk's own ~/.config/ZEP/<PROGRAM>.INI
// (readable by the clerk alone) gives the clerk's account and password. A key
// of the organisation's file is never overridden by the clerk's; a clerk's
// file with a password that others can read is refused, naming it; writing
// the settings back changes the file written only.
TEST(SettingsFiles, EachClerkCompletesTheMachinesSettingsWithTheirOwnAccount) {
    QTemporaryDir system, homes;
    const QByteArray previousSystem = qgetenv("ZEP_SYSTEM_CONFIG_DIR");
    const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("ZEP_SYSTEM_CONFIG_DIR", system.path().toLocal8Bit());
    const QString organisation = system.filePath("UTERVAL.INI");
    writeFile(organisation, "[Database]\nEngine=postgres\nConnInfo=host=db.example.org port=5432\n"
                            "[Datastore_Default]\nService=zep\n[CFDI]\nCfdFolder=/srv/zep/CFDs\n");
    ASSERT_TRUE(QFile::setPermissions(organisation, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                        QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const struct {
        const char* clerk;
        const char* account;
    } clerks[] = {{"ana", "ana_zep"}, {"luis", "luis_zep"}};
    for (const auto& c : clerks) {
        SCOPED_TRACE(c.clerk);
        const QString config = homes.filePath(QString::fromLatin1(c.clerk) + "/.config");
        ASSERT_TRUE(QDir().mkpath(config + "/ZEP"));
        qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
        const QString own = config + "/ZEP/UTERVAL.INI";
        writeFile(own, QStringLiteral("[Datastore_Default]\nUser=%1\nPassword=clave de %2\nService=otra\n"
                                      "[CFDI]\nCfdFolder=/tmp/mine\n")
                           .arg(QString::fromLatin1(c.account), QString::fromLatin1(c.clerk))
                           .toUtf8());
        ASSERT_TRUE(QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

        const QString found = QV_DISP_MOD::FindIniFile(qv::ProgramSettingsFolder(), "UTERVAL");
        EXPECT_EQ(found, organisation);
        const qv::data::DataSettings data = qv::data::LoadDataSettings(found);
        EXPECT_EQ(data.connInfo, "host=db.example.org port=5432");
        const qv::data::DatastoreSettings def = qv::data::SettingsOf(data, "KELD2015");
        EXPECT_EQ(def.user, QString::fromLatin1(c.account));
        EXPECT_EQ(def.password, QStringLiteral("clave de ") + QString::fromLatin1(c.clerk));
        EXPECT_EQ(def.service, "zep");   // the organisation's, never the clerk's
        EXPECT_EQ(qv::data::MissingAccountSetting(data, "UTERVAL"), "");
        EXPECT_EQ(revenue::cfdi::Load(found).CfdFolder, "/srv/zep/CFDs");
        EXPECT_EQ(qv::IniFile(found).Files(), QStringList({organisation, own}));

        // Written back: the organisation's file alone, with nothing of the clerk's.
        const QByteArray before = readFile(own);
        qv::IniFile written(organisation);
        ASSERT_TRUE(written.SetValue("Database", "CAFile", "/etc/zep/server-ca.crt"));
        ASSERT_TRUE(written.Save(organisation, false));
        EXPECT_FALSE(readFile(organisation).contains(c.account));
        EXPECT_EQ(readFile(own), before);

        // The clerk's password open to others is refused, naming the clerk's file.
        ASSERT_TRUE(QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
        try {
            qv::data::LoadDataSettings(found);
            ADD_FAILURE() << "a clerk's password that others can read was taken";
        } catch (const qv::QvError& e) {
            EXPECT_TRUE(e.text().contains(own)) << e.text().toStdString();
        }
    }
    // The electronic invoices of a program whose settings name no folder go
    // to the user's data folder, never to the folder it was started in.
    {
        QTemporaryDir data;
        const QByteArray previousData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        const revenue::cfdi::Settings previous = revenue::cfdi::Current();
        revenue::cfdi::Settings none = previous;
        none.CfdFolder.clear();
        revenue::cfdi::SetCurrent(none);
        EXPECT_EQ(revenue::cfdi::CfdFolderPath(), data.filePath("ZEP/CFDs"));
        revenue::cfdi::SetCurrent(previous);
        if (previousData.isEmpty()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", previousData);
    }
    // Without a clerk's file the account is missing, and said so.
    qputenv("XDG_CONFIG_HOME", homes.filePath("nobody/.config").toLocal8Bit());
    const QString missing =
        qv::data::MissingAccountSetting(qv::data::LoadDataSettings(organisation), "UTERVAL");
    EXPECT_TRUE(missing.contains("[Datastore_Default]")) << missing.toStdString();
    EXPECT_TRUE(missing.contains(homes.filePath("nobody/.config/ZEP/UTERVAL.INI"))) << missing.toStdString();
    qputenv("ZEP_SYSTEM_CONFIG_DIR", previousSystem);
    if (previousConfig.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", previousConfig);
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
